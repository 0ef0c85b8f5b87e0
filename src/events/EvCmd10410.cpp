/*
 * Sets up the shared hero amount form for experience, with amounts up to 999999 and LastExpChange
 * as its remembered values; the editing itself comes from TFormEvCmdHeroAmount.
 */
#include "EvCmd10410.h"

#include "EvCmdCodes.h"

THeroAmountChange LastExpChange;

TFormEvCmd10410::TFormEvCmd10410(QWidget* Owner)
    : TFormEvCmdHeroAmount(Owner, EvCmd::ChangeExp, LastExpChange,
                           THeroAmountForm{tr("Change Experience"),
                                           {tr("Increase"), tr("Decrease")},
                                           999999,
                                           false,
                                           tr("Show the level-up message"),
                                           0})
{
}
