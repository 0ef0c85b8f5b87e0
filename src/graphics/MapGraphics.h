// The map shown in the editor: a map record together with its tile-set picture and its
// character picture cache. The record itself (layers, events, files) lives in the data
// library and knows no pictures; this subclass fills in its picture hooks, so everything that
// loads, copies or reloads the current map keeps its pictures up to date.
#pragma once

#include "GR_CharSet.h"
#include "GR_ChipSet.h"
#include "TD_ChipSet.h"
#include "TD_Map.h"

#include <cstdint>

class TTavPicturedMap : public TTavMap {
public:
    explicit TTavPicturedMap(int32_t id = 0) : TTavMap(id) {}

    // Empties the tile-set picture.
    void ClearChipSetGraphic() override;
    // With the hourglass: empties the tile-set picture and binds it again to ChipSetId's record
    // (after the chipset or its picture changed).
    void ReloadChipSetGraphic() override;
    // Marks the pictures of every event page as used (loading new ones), then trims the cache,
    // also when the walk fails.
    void LoadCharSetGraphics() override;

    TTavChipSetGraphic ChipSetGraphic;
    TTavCharSetGraphic CharSetGraphic;

protected:
    // Binds the tile-set picture to ChipSetId's record in DbChipSet; an absent chipset binds
    // none. The picture keeps a pointer to the record, so whoever reloads or resets the
    // database must call ReloadChipSetGraphic afterwards.
    void BindChipSetGraphic() override;
};
