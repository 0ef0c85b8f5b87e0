#include "EvCmd10920.h"

#include "EvCmdCodes.h"

// Kept apart from LastTerrainId, so the two commands remember their values separately.
TPlaceId LastEventId;

TFormEvCmd10920::TFormEvCmd10920(QWidget* Owner)
    : TFormEvCmdPlaceId(Owner, EvCmd::GetEventID, tr("Get Event ID"), tr("Variable for the event id"),
                        LastEventId)
{
}
