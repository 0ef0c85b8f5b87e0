/*
 * Describes a tile set's record to the catalog code and guards its per-tile tables by index. Clear
 * sets the default state, and when writing, DescribeField leaves out a table that still has it; a
 * record read back without that table keeps what Clear put there. The values in Clear, the three
 * Changed tests and the integer defaults in the field table therefore have to be changed together.
 */
#include "TD_ChipSet.h"

#include <algorithm>

const TCatalogFieldTable& TTavChipSetItem::Fields() const
{
    static const TCatalogFieldTable table{
        FieldString<1, &TTavChipSetItem::Name, true>,
        FieldString<2, &TTavChipSetItem::PictureName, true>,
        FieldBuffer<3, &TTavChipSetItem::Terrain>,
        FieldBuffer<4, &TTavChipSetItem::LowerPassage>,
        FieldBuffer<5, &TTavChipSetItem::UpperPassage>,
        FieldInt<11, &TTavChipSetItem::WaterAnimation, 0>,
        FieldInt<12, &TTavChipSetItem::AnimationSpeed, 0>,
    };
    return table;
}

void TTavChipSetItem::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    // Reading passes every id through. When writing, a table at its defaults is skipped: with all
    // 162 terrain entries at 1, field 3 adds nothing to data.
    if (!reading && ((id == 3 && !TerrainChanged()) || (id == 4 && !LowerPassageChanged()) ||
                     (id == 5 && !UpperPassageChanged())))
        return;
    TCatalogBaseItem::DescribeField(id, data, reading);
}

void TTavChipSetItem::Clear()
{
    Name.clear();
    PictureName.clear();
    Terrain.fill(1);
    LowerPassage.fill(PassAll);
    UpperPassage.fill(PassAll);
    // Tile 0 starts as 0x0F | 0x10 = 0x1F, unlike the other upper tiles, so UpperPassageChanged
    // begins at entry 1.
    UpperPassage[0] = PassAll | StarMark;
    WaterAnimation = 0;
    AnimationSpeed = 0;
}

bool TTavChipSetItem::TerrainChanged() const
{
    return std::any_of(Terrain.begin(), Terrain.end(), [](uint16_t t) { return t != 1; });
}

bool TTavChipSetItem::LowerPassageChanged() const
{
    return std::any_of(LowerPassage.begin(), LowerPassage.end(), [](uint8_t f) { return f != PassAll; });
}

bool TTavChipSetItem::UpperPassageChanged() const
{
    return std::any_of(UpperPassage.begin() + 1, UpperPassage.end(), [](uint8_t f) { return f != PassAll; });
}

int32_t TTavChipSetItem::GetTerrain(int index) const
{
    return index >= 0 && index < LowerTileCount ? Terrain[static_cast<size_t>(index)] : 0;
}

void TTavChipSetItem::SetTerrain(int index, int32_t terrainId)
{
    // The range test precedes the cast, since a negative index would become a huge size_t. Ids are
    // kept in 16 bits: 65537 is stored as 1.
    if (index >= 0 && index < LowerTileCount)
        Terrain[static_cast<size_t>(index)] = static_cast<uint16_t>(terrainId);
}

int32_t TTavChipSetItem::GetLowerPassage(int index) const
{
    return index >= 0 && index < LowerTileCount ? LowerPassage[static_cast<size_t>(index)] : 0;
}

void TTavChipSetItem::SetLowerPassage(int index, int32_t flags)
{
    if (index >= 0 && index < LowerTileCount)
        LowerPassage[static_cast<size_t>(index)] = static_cast<uint8_t>(flags);
}

int32_t TTavChipSetItem::GetUpperPassage(int index) const
{
    return index >= 0 && index < UpperTileCount ? UpperPassage[static_cast<size_t>(index)] : 0;
}

void TTavChipSetItem::SetUpperPassage(int index, int32_t flags)
{
    if (index >= 0 && index < UpperTileCount)
        UpperPassage[static_cast<size_t>(index)] = static_cast<uint8_t>(flags);
}
