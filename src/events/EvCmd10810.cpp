/*
 * Has the user choose a teleport target in the picker, starting from the existing line if there is
 * one, and replaces the lines with the result.
 */
#include "EvCmd10810.h"

#include "EvCmdCodes.h"
#include "EvCmdPlace.h"
#include "TD_Event.h"

TFormEvCmd10810::TFormEvCmd10810(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::Teleport)
{
    setWindowTitle(tr("Teleport"));
}

bool TFormEvCmd10810::Execute()
{
    TEvCmdPlace place = DefaultEvCmdPlace(Map, Event, MapTree);
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        place = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
    }
    TMapPickerSetup setup;
    setup.Caption = windowTitle();
    // Lines is touched only after this point, so cancelling keeps the old command.
    if (!RunMapPlacePicker(*this, setup, place))
        return false;
    Lines->Clear();
    Lines->Add(EvCmd::Teleport, 0, {}, {place.MapId, place.X, place.Y});
    return true;
}
