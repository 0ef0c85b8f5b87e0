#include "EvCmd10330.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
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
    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    row->addWidget(OperationButtons.Add(tr("Join the party"), operation));
    row->addWidget(OperationButtons.Add(tr("Leave the party"), operation));

    auto* hero = new QGroupBox(tr("Hero"), this);
    Hero = new TEvCmdSelection(tr("Fixed"), tr("Variable"), hero);
    ComboBox1 = Hero->ComboBox1;
    DashBox1 = Hero->VariableBox;
    auto* heroLayout = new QVBoxLayout(hero);
    heroLayout->addWidget(Hero);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(hero);
    layout->addLayout(NewDialogButtons(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
    Hero->Buttons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.HeroKind = Tag;
        UpdateControls();
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!Updating() && Index >= 0)
            FValues.Hero = Index + 1;
    });
    DashBox1->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        FValues.HeroVariable = DashBox1->Number();
        UpdateControls();
    };
}

void TFormEvCmd10330::FormShow()
{
    TUpdating updating(*this);
    QStringList names;
    if (DbPlayer)
        for (int i = 0; i < DbPlayer->GetCount(); ++i)
            names.append(CodePageToUnicode(DbPlayer->GetItem(i)->Name));
    Hero->SetNames(names);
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
