/*
 * Edits a condition change: a target, an operation and one condition id, all kept in FValues. The
 * controls store into it and UpdateControls shows it again. ReadLine and Params must keep the same
 * parameter order, or a command would read back differently from how it was written.
 */
#include "EvCmd10480.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>

TConditionChange LastConditionChange;

TFormEvCmd10480::TFormEvCmd10480(QWidget* Owner)
    : TFormEvCmdValues<TConditionChange>(Owner, EvCmd::ChangeCondition, tr("Change Condition"),
                                         LastConditionChange)
{
    Target = AddHeroTarget(FValues.Target);
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Inflict"), tr("Remove")}, OperationButtons, this));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setMinimumContentsLength(16);
    Content->addWidget(NewRowGroup(tr("Condition"), {ComboBox2}, this));
    StoreOnChoose(OperationButtons, FValues.Operation);
    // List entries count from 0 and condition ids from 1, so entry 4 stands for id 5.
    StoreOnSelect(ComboBox2, FValues.Condition, 1);
}

void TFormEvCmd10480::FillLists()
{
    Target->FillHeroes();
    FillNames(ComboBox2, DbStatus);
}

void TFormEvCmd10480::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
    FValues.Operation = Line.GetParam(2);
    FValues.Condition = Line.GetParam(3);
}

void TFormEvCmd10480::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
    SelectEntryOfId(ComboBox2, FValues.Condition);
}

std::vector<int32_t> TFormEvCmd10480::Params() const
{
    return {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.Condition};
}
