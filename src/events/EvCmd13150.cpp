/*
 * Edits the single enemy index of the command. FEnemy starts from SharedEnemyMember or from the
 * script line and returns to the shared variable in Remember.
 */
#include "EvCmd13150.h"

#include "EvCmdBattleParts.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"

#include <QComboBox>

TFormEvCmd13150::TFormEvCmd13150(QWidget* Owner) : TFormEvCmdLine(Owner, EvCmd::ShowEnemy, tr("Show Enemy"))
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(160);
    Content->addWidget(NewRowGroup(tr("Enemy that appears"), {ComboBox1}, this));
    // The base 0 makes the row and the stored member index the same number, which UpdateControls
    // relies on when it selects the row.
    StoreOnSelect(ComboBox1, FEnemy, 0);
}

void TFormEvCmd13150::FillLists()
{
    FillNames(ComboBox1, EnemyNames(MonsterGroup));
}

void TFormEvCmd13150::Restore()
{
    FEnemy = SharedEnemyMember;
}

void TFormEvCmd13150::Remember()
{
    SharedEnemyMember = FEnemy;
}

void TFormEvCmd13150::ReadLine(const TTavEventScriptLine& Line)
{
    FEnemy = Line.GetParam(0);
}

void TFormEvCmd13150::UpdateControls()
{
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FEnemy);
}

std::vector<int32_t> TFormEvCmd13150::Params() const
{
    return {FEnemy};
}
