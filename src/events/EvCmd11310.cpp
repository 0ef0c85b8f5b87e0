/*
 * Edits the single choice of the hero opacity command.
 */
#include "EvCmd11310.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"

int32_t LastHeroOpacity = 0;

TFormEvCmd11310::TFormEvCmd11310(QWidget* Owner)
    : TFormEvCmdLine(Owner, EvCmd::SetHeroOpacity, tr("Set Hero Opacity"))
{
    Content->addWidget(
        NewRadioRow(tr("The hero becomes"), {tr("Transparent"), tr("Visible")}, RadioButtonA, this));
    StoreOnChoose(RadioButtonA, FChoice, true);
}

void TFormEvCmd11310::ReadLine(const TTavEventScriptLine& Line)
{
    FChoice = Line.GetParam(0);
}

void TFormEvCmd11310::UpdateControls()
{
    TUpdating updating(*this);
    // The value doubles as the button number: 0 selects Transparent, the first caption given to
    // NewRadioRow, and 1 selects Visible, so the captions must keep their order.
    RadioButtonA.SetChecked(FChoice);
}
