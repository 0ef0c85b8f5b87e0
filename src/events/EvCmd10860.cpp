/*
 * Edits the event in FEvent and its new cell in FPlace, which the shared place form shows and
 * changes. The place has no map id here, so each FPlace call passes false.
 */
#include "EvCmd10860.h"

#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QComboBox>

TEventPlace LastEventPlace;

// Events takes ComboBox1 in the initializer list, so the class must go on declaring ComboBox1
// before Events.
TFormEvCmd10860::TFormEvCmd10860(QWidget* Owner)
    : TFormEvCmdPlaceBase(Owner, EvCmd::SetEventPlace, tr("Set Event Place")), ComboBox1(new QComboBox(this)),
      Events(ComboBox1)
{
    ComboBox1->setMinimumContentsLength(16);
    Content->addWidget(NewRowGroup(tr("Event"), {ComboBox1}, this));
    // The event's id is stored, not its list index, so the order of the list does not matter to
    // the line.
    Events.StoreIdOnSelect(FEvent, UpdatingCheck());
    AddPlace(tr("Place"), false, true);
    Place->OnPickPlace = [this] { DashBox1Click(); };
}

void TFormEvCmd10860::FillLists()
{
    Events.Fill({{tr("This event"), EvCmdCharacter::ThisEvent}}, *this);
}

void TFormEvCmd10860::Restore()
{
    FEvent = LastEventPlace.Event;
    FPlace.Kind = LastEventPlace.Kind;
    FPlace.RestoreVariables(false);
    FPlace.Place = DefaultEvCmdPlace(Map, Event, MapTree);
}

void TFormEvCmd10860::ReadLine(const TTavEventScriptLine& Line)
{
    FEvent = Line.GetParam(0);
    FPlace.Read(Line, 1, false);
}

void TFormEvCmd10860::UpdateControls()
{
    TUpdating updating(*this);
    Events.Select(FEvent, EvCmdCharacter::ThisEvent);
    Place->Refresh(MapTree);
}

void TFormEvCmd10860::DashBox1Click()
{
    TMapPickerSetup setup;
    setup.Caption = Place->title();
    // The line has no parameter for a map, so a cell picked on another map could not be expressed.
    setup.MapLocked = true;
    PickPlace(setup);
}

void TFormEvCmd10860::Remember()
{
    LastEventPlace = {FEvent, FPlace.Kind};
    FPlace.RememberVariables(false);
}

std::vector<int32_t> TFormEvCmd10860::Params() const
{
    // This event moved directly to 10, 7 gives 10005, 0, 10, 7.
    std::vector<int32_t> params{FEvent};
    const std::vector<int32_t> place = FPlace.Params(false);
    params.insert(params.end(), place.begin(), place.end());
    return params;
}
