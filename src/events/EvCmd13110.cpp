/*
 * Configures the base amount dialog for enemy HP with a 9999 limit.
 */
#include "EvCmd13110.h"

#include "EvCmdCodes.h"

TEnemyAmountChange LastEnemyHPChange;

TFormEvCmd13110::TFormEvCmd13110(QWidget* Owner)
    : TFormEvCmdEnemyAmount(Owner, EvCmd::ChangeEnemyHP, tr("Change Enemy HP"), LastEnemyHPChange, 9999, true)
{
}
