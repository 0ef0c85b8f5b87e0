// The sample character sheets (288 x 256: eight characters of three steps in four facings)
// and the face set (192 x 192: sixteen faces of 48 x 48).
#pragma once

#include "Bitmap.h"

#include <string>
#include <vector>

namespace samples {

// The names of the characters of a sheet, by character index.
const std::vector<std::string>& HeroNames();
const std::vector<std::string>& FolkNames();

TBitmap MakeHeroSheet();
// Townsfolk, and the three vehicles at SmallShipIndex, LargeShipIndex and AirshipIndex.
TBitmap MakeFolkSheet();
// Faces 0 to 7 belong to the heroes of the hero sheet, 8 to 15 to other people.
TBitmap MakeFaceSet();

} // namespace samples
