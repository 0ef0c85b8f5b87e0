/*
 * Edits which enemy gets or loses a condition. The values of the command live in FValues, while
 * the enemy is also exchanged with SharedEnemyMember, so the choice carries over to other dialogs
 * that use it, such as Show Enemy.
 */
#include "EvCmd13130.h"

#include "EvCmdBattleParts.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>

TEnemyConditionChange LastEnemyConditionChange;

TFormEvCmd13130::TFormEvCmd13130(QWidget* Owner)
    : TFormEvCmdValues<TEnemyConditionChange>(Owner, EvCmd::ChangeEnemyCondition,
                                              tr("Change Enemy Condition"), LastEnemyConditionChange)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(160);
    Content->addWidget(NewRowGroup(tr("Enemy"), {ComboBox1}, this));
    StoreOnSelect(ComboBox1, FValues.Enemy, 0);
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Inflict"), tr("Remove")}, RadioButtonB, this));
    StoreOnChoose(RadioButtonB, FValues.Operation);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setMinimumWidth(160);
    Content->addWidget(NewRowGroup(tr("Condition"), {ComboBox2}, this));
    // The last argument is the id of row 0: enemies count from 0, conditions from 1, so row 4
    // stores condition 5.
    StoreOnSelect(ComboBox2, FValues.Condition, 1);
}

void TFormEvCmd13130::FillLists()
{
    FillNames(ComboBox1, EnemyNames(MonsterGroup));
    FillNames(ComboBox2, DbStatus);
}

void TFormEvCmd13130::Restore()
{
    TFormEvCmdValues::Restore();
    // Comes after the base call so that the shared enemy wins over the one in the remembered
    // values.
    FValues.Enemy = SharedEnemyMember;
}

void TFormEvCmd13130::Remember()
{
    TFormEvCmdValues::Remember();
    SharedEnemyMember = FValues.Enemy;
}

void TFormEvCmd13130::ReadLine(const TTavEventScriptLine& Line)
{
    // Filled by position, so the order of the struct's fields has to match P0 to P2.
    FValues = {Line.GetParam(0), Line.GetParam(1), Line.GetParam(2)};
}

void TFormEvCmd13130::UpdateControls()
{
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FValues.Enemy);
    RadioButtonB.SetChecked(FValues.Operation);
    SelectEntryOfId(ComboBox2, FValues.Condition);
}

std::vector<int32_t> TFormEvCmd13130::Params() const
{
    return {FValues.Enemy, FValues.Operation, FValues.Condition};
}
