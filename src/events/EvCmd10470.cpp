/*
 * Sets up the shared hero amount form for magic points, with no extra option.
 */
#include "EvCmd10470.h"

#include "EvCmdCodes.h"

THeroAmountChange LastMPChange;

TFormEvCmd10470::TFormEvCmd10470(QWidget* Owner)
    : TFormEvCmdHeroAmount(Owner, EvCmd::ChangeMP, LastMPChange,
                           THeroAmountForm{tr("Change MP"), {tr("Recover"), tr("Reduce")}, 999, false, {}, 0})
{
}
