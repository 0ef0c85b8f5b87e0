/*
 * Binds a place group to the dialog's own place values and builds on that the dialog for three
 * variable numbers. The group writes a pick straight into FPlace and then calls back, and
 * UpdateControls shows FPlace again. AddPlace has to run before UpdateControls, which uses the
 * group it creates.
 */
#include "EvCmdPlaceForm.h"

#include "TD_Event.h"

TFormEvCmdPlaceBase::TFormEvCmdPlaceBase(QWidget* Owner, int32_t Code, const QString& Title)
    : TFormEvCmdLine(Owner, Code, Title)
{
}

TEvCmdPlaceOperand* TFormEvCmdPlaceBase::AddPlace(const QString& Title, bool WithMap, bool WithKind)
{
    Place = new TEvCmdPlaceOperand(Title, FPlace, WithMap, WithKind, this);
    Place->Updating = UpdatingCheck();
    Place->OnChange = [this](bool NamesChanged) {
        // Set but never cleared here, so a later pick without a rename keeps an earlier mark.
        if (NamesChanged)
            DataBaseChanged = true;
        UpdateControls();
    };
    Content->addWidget(Place);
    return Place;
}

void TFormEvCmdPlaceBase::PickPlace(const TMapPickerSetup& Setup)
{
    if (RunMapPlacePicker(*this, Setup, FPlace.Place))
        UpdateControls();
}

TFormEvCmdPlaceVariables::TFormEvCmdPlaceVariables(QWidget* Owner, int32_t Code, const QString& Title)
    : TFormEvCmdPlaceBase(Owner, Code, Title)
{
    AddPlace(tr("Variables"), true, false);
}

void TFormEvCmdPlaceVariables::Restore()
{
    FPlace.RestoreVariables(true);
}

void TFormEvCmdPlaceVariables::ReadLine(const TTavEventScriptLine& Line)
{
    for (int i = 0; i < 3; ++i)
        FPlace.Variables[size_t(i)] = Line.GetParam(i);
}

void TFormEvCmdPlaceVariables::UpdateControls()
{
    TUpdating updating(*this);
    Place->Refresh(MapTree);
}

void TFormEvCmdPlaceVariables::Remember()
{
    FPlace.RememberVariables(true);
}

std::vector<int32_t> TFormEvCmdPlaceVariables::Params() const
{
    // FPlace.Params would put the kind in front, and this command stores none.
    return {FPlace.Variables[0], FPlace.Variables[1], FPlace.Variables[2]};
}
