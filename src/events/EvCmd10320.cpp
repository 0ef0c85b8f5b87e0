/*
 * Edits an item change whose item and count can each be fixed or come from a variable. ReadLine
 * and Params must agree on the parameter order, and UpdateControls shows the values held in
 * FValues.
 */
#include "EvCmd10320.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

TItemChange LastItemChange;

TFormEvCmd10320::TFormEvCmd10320(QWidget* Owner)
    : TFormEvCmdValues<TItemChange>(Owner, EvCmd::ChangeItems, tr("Change Items"), LastItemChange)
{
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Add"), tr("Remove")}, OperationButtons, this));
    StoreOnChoose(OperationButtons, FValues.Operation);
    AddSelection(tr("Item"), Item, FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    ComboBox1 = Item->ComboBox1;
    DashBox1 = Item->VariableBox;
    AddDialOperand(tr("Count"), 1, 99, Count, DialEdit1, FValues.CountKind, FValues.Count,
                   FValues.CountVariable);
    DashBox2 = Count->VariableBox;
}

void TFormEvCmd10320::FillLists()
{
    // The fixed choice offers the names of the item database.
    Item->SetNamesOf(DbItem);
}

void TFormEvCmd10320::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Operation = Line.GetParam(0);
    ReadKindAndValue(Line, 1, FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    // Each kind and value pair takes two parameters, so the item uses 1 and 2 and the count starts
    // at 3.
    ReadKindAndValue(Line, 3, FValues.CountKind, FValues.Count, FValues.CountVariable);
}

void TFormEvCmd10320::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    Item->Refresh(FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    RefreshDialOperand(Count, DialEdit1, FValues.CountKind, FValues.Count, FValues.CountVariable);
}

std::vector<int32_t> TFormEvCmd10320::Params() const
{
    // Adding item 5 as often as variable 8 says gives {0, 0, 5, 1, 8}.
    return {FValues.Operation, FValues.ItemKind,
            ValueOfKind(FValues.ItemKind, FValues.Item, FValues.ItemVariable), FValues.CountKind,
            ValueOfKind(FValues.CountKind, FValues.Count, FValues.CountVariable)};
}
