/*
 * Edits the number of steps between encounters, which ReadLine takes from parameter 0 and Params
 * writes back unchanged.
 */
#include "EvCmd11740.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QLabel>

TEncounterRate LastEncounterRate;

TFormEvCmd11740::TFormEvCmd11740(QWidget* Owner)
    : TFormEvCmdValues<TEncounterRate>(Owner, EvCmd::ChangeEncounterRate, tr("Change Encounter Rate"),
                                       LastEncounterRate)
{
    DialEdit1 = NewDial(0, 999, this);
    // The same 25 as the default in TEncounterRate. It is set before StoreOnChange is attached, so
    // it cannot overwrite FValues.
    DialEdit1->SetValue(25);
    Content->addWidget(NewRowGroup(
        tr("Encounters"), {new QLabel(tr("Every"), this), DialEdit1, new QLabel(tr("steps"), this)}, this));
    StoreOnChange(DialEdit1, FValues.Steps);
}

void TFormEvCmd11740::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Steps = Line.GetParam(0);
}

void TFormEvCmd11740::UpdateControls()
{
    TUpdating updating(*this);
    DialEdit1->SetValue(FValues.Steps);
}

std::vector<int32_t> TFormEvCmd11740::Params() const
{
    return {FValues.Steps};
}
