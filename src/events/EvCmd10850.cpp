/*
 * Edits a vehicle's number in FVehicle and its destination in FPlace, which the shared place form
 * shows and changes. Restore prepares a new command, ReadLine takes over an existing one, and
 * Params joins both parts into one parameter list.
 */
#include "EvCmd10850.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"

TVehiclePlace LastVehiclePlace;

TFormEvCmd10850::TFormEvCmd10850(QWidget* Owner)
    : TFormEvCmdPlaceBase(Owner, EvCmd::SetVehiclePlace, tr("Set Vehicle Place"))
{
    Content->addWidget(
        NewRadioRow(tr("Vehicle"), {tr("Small ship"), tr("Big ship"), tr("Airship")}, VehicleButtons, this));
    StoreOnChoose(VehicleButtons, FVehicle);
    AddPlace(tr("Place"), true, true);
    Place->OnPickPlace = [this] { DashBox1Click(); };
}

void TFormEvCmd10850::Restore()
{
    FVehicle = LastVehiclePlace.Vehicle;
    FPlace.Kind = LastVehiclePlace.Kind;
    FPlace.RestoreVariables(true);
    // The direct cell is not remembered between commands; it starts from the default for the
    // edited map and event.
    FPlace.Place = DefaultEvCmdPlace(Map, Event, MapTree);
}

void TFormEvCmd10850::ReadLine(const TTavEventScriptLine& Line)
{
    FVehicle = Line.GetParam(0);
    // The place follows the vehicle, so it is read from parameter 1. The true includes the map id
    // and has to match the other FPlace calls here.
    FPlace.Read(Line, 1, true);
}

void TFormEvCmd10850::UpdateControls()
{
    TUpdating updating(*this);
    VehicleButtons.SetChecked(FVehicle);
    Place->Refresh(MapTree);
}

void TFormEvCmd10850::DashBox1Click()
{
    TMapPickerSetup setup;
    setup.Caption = Place->title();
    PickPlace(setup);
}

void TFormEvCmd10850::Remember()
{
    LastVehiclePlace = {FVehicle, FPlace.Kind};
    FPlace.RememberVariables(true);
}

std::vector<int32_t> TFormEvCmd10850::Params() const
{
    // Vehicle 2 placed directly on map 5 at 10, 7 gives 2, 0, 5, 10, 7.
    std::vector<int32_t> params{FVehicle};
    const std::vector<int32_t> place = FPlace.Params(true);
    params.insert(params.end(), place.begin(), place.end());
    return params;
}
