#include "EvCmd10330.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPartyChange LastPartyChange;

TFormEvCmd10330::TFormEvCmd10330(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeParty)
{
    setWindowTitle(tr("Change Party"));
    QGroupBox* operation =
        NewRadioRow(tr("Operation"), {tr("Join the party"), tr("Leave the party")}, OperationButtons, this);

    QGroupBox* hero = NewSelectionGroup(tr("Hero"), Hero, this);
    ComboBox1 = Hero->ComboBox1;
    DashBox1 = Hero->VariableBox;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(hero);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    const auto refresh = [this] { UpdateControls(); };
    StoreTagOnChoose(OperationButtons, FValues.Operation, updating);
    StoreTagOnChoose(Hero->Buttons, FValues.HeroKind, updating, refresh);
    Hero->StoreIdOnSelect(FValues.Hero, updating);
    StoreNumberOnPicked(DashBox1, FValues.HeroVariable, DataBaseChanged, refresh);
}

void TFormEvCmd10330::FormShow()
{
    TUpdating updating(*this);
    Hero->SetNamesOf(DbPlayer);
    FValues = LastPartyChange;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        ReadKindAndValue(line, 1, FValues.HeroKind, FValues.Hero, FValues.HeroVariable);
    }
    UpdateControls();
}

void TFormEvCmd10330::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    Hero->Refresh(FValues.HeroKind, FValues.Hero, FValues.HeroVariable);
}

void TFormEvCmd10330::ButtonOkClick()
{
    LastPartyChange = FValues;
    Lines->Clear();
    Lines->Add(EvCmd::ChangeParty, 0, {},
               {FValues.Operation, FValues.HeroKind,
                ValueOfKind(FValues.HeroKind, FValues.Hero, FValues.HeroVariable)});
}
