#include "EvCmd10310.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TMoneyChange LastMoneyChange;

TFormEvCmd10310::TFormEvCmd10310(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeMoney)
{
    setWindowTitle(tr("Change Money"));
    QGroupBox* operation =
        NewRadioRow(tr("Operation"), {tr("Increase"), tr("Decrease")}, OperationButtons, this);
    QGroupBox* amount = NewDialOperand(tr("Amount"), 1, 999999, Operand, DialEdit1, this);
    DashBox1 = Operand->VariableBox;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(amount);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    const auto refresh = [this] { UpdateControls(); };
    StoreTagOnChoose(OperationButtons, FValues.Operation, updating);
    StoreTagOnChoose(Operand->Buttons, FValues.Kind, updating, refresh);
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Amount = DialEdit1->Value();
    };
    StoreNumberOnPicked(DashBox1, FValues.Variable, DataBaseChanged, refresh);
}

void TFormEvCmd10310::FormShow()
{
    TUpdating updating(*this);
    FValues = LastMoneyChange;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        ReadKindAndValue(line, 1, FValues.Kind, FValues.Amount, FValues.Variable);
    }
    UpdateControls();
}

void TFormEvCmd10310::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    Operand->Refresh(true, FValues.Kind, FValues.Variable);
    if (Operand->ConstantEnabled())
        DialEdit1->SetValue(FValues.Amount);
}

void TFormEvCmd10310::ButtonOkClick()
{
    LastMoneyChange = FValues;
    Lines->Clear();
    Lines->Add(
        EvCmd::ChangeMoney, 0, {},
        {FValues.Operation, FValues.Kind, ValueOfKind(FValues.Kind, FValues.Amount, FValues.Variable)});
}
