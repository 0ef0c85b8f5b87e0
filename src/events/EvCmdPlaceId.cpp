/*
 * Edits a command that reads a cell of the edited map and puts an id into a variable. The place
 * part lives in FPlace and the result variable in FResult; both are shown by UpdateControls and
 * joined again in Params.
 */
#include "EvCmdPlaceId.h"

#include "TD_Event.h"

#include <QGroupBox>

TFormEvCmdPlaceId::TFormEvCmdPlaceId(QWidget* Owner, int32_t Code, const QString& Title,
                                     const QString& ResultTitle, TPlaceId& Last)
    : TFormEvCmdPlaceBase(Owner, Code, Title), FLast(Last)
{
    AddPlace(tr("Place"), false, true);
    Place->OnPickPlace = [this] { DashBox1Click(); };
    DashBox4 = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    Content->addWidget(NewRowGroup(ResultTitle, {DashBox4}, this));
    StoreOnPicked(DashBox4, FResult);
}

void TFormEvCmdPlaceId::Restore()
{
    FPlace.Kind = FLast.Kind;
    FResult = FLast.Result;
    FPlace.RestoreVariables(false);
    // The direct cell is not part of FLast, so it starts from the default place each time.
    FPlace.Place = DefaultEvCmdPlace(Map, Event, MapTree);
}

void TFormEvCmdPlaceId::ReadLine(const TTavEventScriptLine& Line)
{
    FPlace.Read(Line, 0, false);
    // Without a map id the place takes parameters 0 to 2, which leaves 3 for the result.
    FResult = Line.GetParam(3);
}

void TFormEvCmdPlaceId::UpdateControls()
{
    TUpdating updating(*this);
    Place->Refresh(MapTree);
    DashBox4->SetNumber(FResult);
}

void TFormEvCmdPlaceId::DashBox1Click()
{
    TMapPickerSetup setup;
    setup.Caption = Place->title();
    // The parameters hold no map id, so a cell of another map could not be stored.
    setup.MapLocked = true;
    PickPlace(setup);
}

void TFormEvCmdPlaceId::Remember()
{
    FLast = {FPlace.Kind, FResult};
    FPlace.RememberVariables(false);
}

std::vector<int32_t> TFormEvCmdPlaceId::Params() const
{
    std::vector<int32_t> params = FPlace.Params(false);
    params.push_back(FResult);
    return params;
}
