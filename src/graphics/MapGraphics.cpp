#include "MapGraphics.h"

#include "Hourglass.h"
#include "TD_DataBase.h"

// ---- TChipSetRecordSource

const TTavChipSetItem* TChipSetRecordSource::Record() const
{
    return DbChipSet ? DbChipSet->GetById(ChipSetId) : nullptr;
}

std::string TChipSetRecordSource::ChipSetPictureName() const
{
    const TTavChipSetItem* record = Record();
    return record ? record->PictureName : std::string();
}

int TChipSetRecordSource::ChipSetWaterAnimation() const
{
    const TTavChipSetItem* record = Record();
    return record ? record->WaterAnimation : 0;
}

int TChipSetRecordSource::ChipSetAnimationSpeed() const
{
    const TTavChipSetItem* record = Record();
    return record ? record->AnimationSpeed : 0;
}

// ---- TTavPicturedMap

void TTavPicturedMap::BindChipSetGraphic()
{
    chipSetSource_.ChipSetId = ChipSetId;
    ChipSetGraphic.SetChipSet(chipSetSource_.Record() ? &chipSetSource_ : nullptr);
}

void TTavPicturedMap::ClearChipSetGraphic()
{
    ChipSetGraphic.Clear();
}

void TTavPicturedMap::ReloadChipSetGraphic()
{
    THourglass hourglass;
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
