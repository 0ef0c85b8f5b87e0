/*
 * Sets up the shared place id form for GetTerrainID, with remembered values of its own.
 */
#include "EvCmd10910.h"

#include "EvCmdCodes.h"

TPlaceId LastTerrainId;

TFormEvCmd10910::TFormEvCmd10910(QWidget* Owner)
    : TFormEvCmdPlaceId(Owner, EvCmd::GetTerrainID, tr("Get Terrain ID"), tr("Variable for the terrain id"),
                        LastTerrainId)
{
}
