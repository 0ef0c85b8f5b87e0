// The two sample tile sets: their 480 x 256 pictures and the terrain and passage tables that
// the starter database's chipsets carry for them.
#pragma once

#include "Bitmap.h"

#include <array>
#include <cstdint>
#include <string>

namespace samples {

struct TSampleTileSet {
    std::string Name; // the chipset's name and its picture's material name
    TBitmap Picture;  // 480 x 256, 8 bits, index 0 transparent
    // By lower tile index (palette kind 0-161) and upper tile index (0-143).
    std::array<uint16_t, 162> Terrain{};
    std::array<uint8_t, 162> LowerPassage{};
    std::array<uint8_t, 144> UpperPassage{};
    int WaterAnimation = 0;
    int AnimationSpeed = 0;
};

// An outdoor set: grass, water with sandy and rocky shores, paths, forests, mountains,
// houses and trees.
TSampleTileSet MakeFieldTileSet();
// An indoor set: floors, carpets, walls, a pool, furniture.
TSampleTileSet MakeInteriorTileSet();

} // namespace samples
