/*
 * Edits a money change: ReadLine fills FValues from the line, UpdateControls shows it, and Params
 * turns it back into parameters in the same order.
 */
#include "EvCmd10310.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"

TMoneyChange LastMoneyChange;

TFormEvCmd10310::TFormEvCmd10310(QWidget* Owner)
    : TFormEvCmdValues<TMoneyChange>(Owner, EvCmd::ChangeMoney, tr("Change Money"), LastMoneyChange)
{
    Content->addWidget(
        NewRadioRow(tr("Operation"), {tr("Increase"), tr("Decrease")}, OperationButtons, this));
    StoreOnChoose(OperationButtons, FValues.Operation);
    AddDialOperand(tr("Amount"), 1, 999999, Operand, DialEdit1, FValues.Kind, FValues.Amount,
                   FValues.Variable);
    DashBox1 = Operand->VariableBox;
}

void TFormEvCmd10310::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Operation = Line.GetParam(0);
    // Starts at the kind in parameter 1; the value after it belongs to the amount or the variable,
    // depending on that kind.
    ReadKindAndValue(Line, 1, FValues.Kind, FValues.Amount, FValues.Variable);
}

void TFormEvCmd10310::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    RefreshDialOperand(Operand, DialEdit1, FValues.Kind, FValues.Amount, FValues.Variable);
}

std::vector<int32_t> TFormEvCmd10310::Params() const
{
    // Increasing by variable 12 gives {0, 1, 12}; the constant amount is not written.
    return {FValues.Operation, FValues.Kind, ValueOfKind(FValues.Kind, FValues.Amount, FValues.Variable)};
}
