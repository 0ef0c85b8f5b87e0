/*
 * Sets up the shared hero amount form for levels, passing 49 where the experience form passes
 * 999999.
 */
#include "EvCmd10420.h"

#include "EvCmdCodes.h"

THeroAmountChange LastLevelChange;

TFormEvCmd10420::TFormEvCmd10420(QWidget* Owner)
    : TFormEvCmdHeroAmount(
          Owner, EvCmd::ChangeLevel, LastLevelChange,
          THeroAmountForm{
              tr("Change Level"), {tr("Raise"), tr("Lower")}, 49, false, tr("Show the level-up message"), 0})
{
}
