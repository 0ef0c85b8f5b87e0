// Chipsets: a tile-set picture with the terrain and passage flags of every lower tile, the
// passage flags of every upper tile, and the water animation settings.
#pragma once

#include "Catalog.h"

#include <array>
#include <cstdint>
#include <string>

class TTavChipSetItem : public TCatalogItem {
public:
    static constexpr int LowerTileCount = 162;
    static constexpr int UpperTileCount = 144;

    // Passage flags.
    enum : uint8_t {
        PassDown = 0x01,
        PassLeft = 0x02,
        PassRight = 0x04,
        PassUp = 0x08,
        PassAll = 0x0F,
        StarMark = 0x10,
        SquareMark = 0x20,
        CounterMark = 0x40,
    };

    explicit TTavChipSetItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    // The three tables are written only when they differ from their cleared values.
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override;
    void Clear() override;

    bool TerrainChanged() const;
    bool LowerPassageChanged() const;
    // Upper tile 0 is not considered.
    bool UpperPassageChanged() const;

    // 0 outside the tile ranges; the setters ignore them.
    int32_t GetTerrain(int index) const;
    void SetTerrain(int index, int32_t terrainId);
    int32_t GetLowerPassage(int index) const;
    void SetLowerPassage(int index, int32_t flags);
    int32_t GetUpperPassage(int index) const;
    void SetUpperPassage(int index, int32_t flags);

    std::string PictureName;
    std::array<uint16_t, LowerTileCount> Terrain;
    std::array<uint8_t, LowerTileCount> LowerPassage;
    std::array<uint8_t, UpperTileCount> UpperPassage;
    int32_t WaterAnimation; // 0 first-second-third-second, 1 first-second-third
    int32_t AnimationSpeed; // 0 slow, 1 fast
};

class TTavChipSet : public TCatalogOf<TTavChipSetItem> {
public:
    TTavChipSet() { ReuseItems(); }
};
