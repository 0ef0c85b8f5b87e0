/*
 * Sets up the shared hero amount form for abilities, with amounts up to 999.
 */
#include "EvCmd10430.h"

#include "EvCmdCodes.h"

THeroAmountChange LastAbilityChange;

TFormEvCmd10430::TFormEvCmd10430(QWidget* Owner)
    : TFormEvCmdHeroAmount(
          Owner, EvCmd::ChangeAbility, LastAbilityChange,
          THeroAmountForm{tr("Change Ability"), {tr("Raise"), tr("Lower")}, 999, true, {}, 0})
{
}
