/*
 * Fills the map's picture hooks by passing tile-set and character picture work to its two graphic
 * members.
 */
#include "MapGraphics.h"

#include "Hourglass.h"
#include "TD_DataBase.h"

// ---- TTavPicturedMap

void TTavPicturedMap::BindChipSetGraphic()
{
    ChipSetGraphic.SetChipSet(DbChipSet ? DbChipSet->GetById(ChipSetId) : nullptr);
}

void TTavPicturedMap::ClearChipSetGraphic()
{
    ChipSetGraphic.Clear();
}

void TTavPicturedMap::ReloadChipSetGraphic()
{
    THourglass hourglass;
    // Clearing forgets the picture name; otherwise LoadPicture would skip a file whose name is
    // unchanged.
    ChipSetGraphic.Clear();
    BindChipSetGraphic();
}

void TTavPicturedMap::LoadCharSetGraphics()
{
    CharSetGraphic.ClearUseMarks();
    try {
        ForEachCharSetName([this](const std::string& name) { CharSetGraphic.Acquire(name); });
    } catch (...) {
        CharSetGraphic.TrimCache();
        throw;
    }
    CharSetGraphic.TrimCache();
}
