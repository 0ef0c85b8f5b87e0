#include "EvCmd10310.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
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
    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    row->addWidget(OperationButtons.Add(tr("Increase"), operation));
    row->addWidget(OperationButtons.Add(tr("Decrease"), operation));

    auto* amount = new QGroupBox(tr("Amount"), this);
    Operand = new TEvCmdOperand(tr("Constant"), tr("Variable"), amount);
    DialEdit1 = new TDialEdit(Operand);
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(999999);
    DialEdit1->SetValue(1);
    Operand->AddConstantControl(DialEdit1);
    DashBox1 = Operand->VariableBox;
    auto* amountLayout = new QVBoxLayout(amount);
    amountLayout->addWidget(Operand);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(amount);
    layout->addLayout(NewDialogButtons(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
    Operand->Buttons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Kind = Tag;
        UpdateControls();
    };
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Amount = DialEdit1->Value();
    };
    DashBox1->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        FValues.Variable = DashBox1->Number();
        UpdateControls();
    };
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
