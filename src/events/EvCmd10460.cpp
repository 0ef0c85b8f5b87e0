/*
 * Sets up the shared hero amount form for hit points, adding the knock-out option.
 */
#include "EvCmd10460.h"

#include "EvCmdCodes.h"

THeroAmountChange LastHPChange;

TFormEvCmd10460::TFormEvCmd10460(QWidget* Owner)
    : TFormEvCmdHeroAmount(
          Owner, EvCmd::ChangeHP, LastHPChange,
          THeroAmountForm{
              tr("Change HP"), {tr("Recover"), tr("Reduce")}, 999, false, tr("A hero may be knocked out"), 1})
{
}
