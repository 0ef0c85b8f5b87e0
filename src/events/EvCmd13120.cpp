/*
 * Configures the base amount dialog for enemy MP with a 999 limit.
 */
#include "EvCmd13120.h"

#include "EvCmdCodes.h"

TEnemyAmountChange LastEnemyMPChange;

TFormEvCmd13120::TFormEvCmd13120(QWidget* Owner)
    : TFormEvCmdEnemyAmount(Owner, EvCmd::ChangeEnemyMP, tr("Change Enemy MP"), LastEnemyMPChange, 999, false)
{
}
