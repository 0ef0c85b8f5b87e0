// The starter database that every new project copies: English names and texts, and every
// picture, music and sound named from the sample runtime package.
#pragma once

#include <vector>

class TTavDataBase;

namespace samples {

struct TSampleTileSet;

// Resets the database and fills every part. The chipsets take the tile sets' names and
// tables, in the order given (the first becomes chipset 1, which new maps use).
void FillStarterDataBase(TTavDataBase& db, const std::vector<const TSampleTileSet*>& tileSets);

} // namespace samples
