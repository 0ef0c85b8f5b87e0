/*
 * Describes monster groups: their members, their terrain flags and their battle event pages, each
 * page with a trigger and a block of commands. Each type offers a field table for the catalog code
 * and a Clear that sets its defaults. A group is kept with at least one page whenever it is
 * cleared or loaded from a record without pages. Terrain flags are a byte array with a separate
 * count, and the two are passed together to the shared array helpers so that they change as a
 * pair.
 */
#include "TD_MonGroup.h"

#include "TD_RankArray.h"

// ---- TTavMonGroupMonsterItem

const TCatalogFieldTable& TTavMonGroupMonsterItem::Fields() const
{
    // The last argument of each entry equals the value Clear sets, so a default has to be changed
    // in both places.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavMonGroupMonsterItem>,
                                          {
                                              FieldInt<1, &TTavMonGroupMonsterItem::MonsterId, 1>,
                                              FieldInt<2, &TTavMonGroupMonsterItem::X, 0>,
                                              FieldInt<3, &TTavMonGroupMonsterItem::Y, 0>,
                                              FieldByte<4, &TTavMonGroupMonsterItem::Invisible, 0>,
                                          }};
    return table;
}

void TTavMonGroupMonsterItem::Clear()
{
    MonsterId = 1;
    X = 0;
    Y = 0;
    Invisible = 0;
}

// ---- TTavBattleEventTrigger

const TCatalogFieldTable& TTavBattleEventTrigger::Fields() const
{
    // Ids default to 1 and the percentage-like ranges to 0 through 100, the same values as in
    // Clear. Flags is stored as a raw buffer and has no default in the table.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavBattleEventTrigger>,
                                          {
                                              FieldBuffer<1, &TTavBattleEventTrigger::Flags>,
                                              FieldInt<2, &TTavBattleEventTrigger::SwitchAId, 1>,
                                              FieldInt<3, &TTavBattleEventTrigger::SwitchBId, 1>,
                                              FieldInt<4, &TTavBattleEventTrigger::VariableId, 1>,
                                              FieldInt<5, &TTavBattleEventTrigger::VariableValue, 0>,
                                              FieldInt<6, &TTavBattleEventTrigger::TurnA, 0>,
                                              FieldInt<7, &TTavBattleEventTrigger::TurnB, 0>,
                                              FieldInt<8, &TTavBattleEventTrigger::ExhaustionFrom, 0>,
                                              FieldInt<9, &TTavBattleEventTrigger::ExhaustionTo, 100>,
                                              FieldInt<10, &TTavBattleEventTrigger::EnemyIndex, 0>,
                                              FieldInt<11, &TTavBattleEventTrigger::EnemyHPFrom, 0>,
                                              FieldInt<12, &TTavBattleEventTrigger::EnemyHPTo, 100>,
                                              FieldInt<13, &TTavBattleEventTrigger::HeroId, 1>,
                                              FieldInt<14, &TTavBattleEventTrigger::HeroHPFrom, 0>,
                                              FieldInt<15, &TTavBattleEventTrigger::HeroHPTo, 100>,
                                          }};
    return table;
}

void TTavBattleEventTrigger::Clear()
{
    // No flag is set by default, while the other members still get usable values: the From and To
    // pairs span 0 to 100 and the ids start at 1.
    Flags = 0;
    SwitchAId = SwitchBId = VariableId = 1;
    VariableValue = 0;
    TurnA = TurnB = 0;
    ExhaustionFrom = 0;
    ExhaustionTo = 100;
    EnemyIndex = 0;
    EnemyHPFrom = 0;
    EnemyHPTo = 100;
    HeroId = 1;
    HeroHPFrom = 0;
    HeroHPTo = 100;
}

// ---- TTavBattleEventPageItem

const TCatalogFieldTable& TTavBattleEventPageItem::Fields() const
{
    // The size and the block are separate fields, and the block's entry also names the size
    // member, so the two belong together.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavBattleEventPageItem>,
                                          {
                                              FieldRecord<2, &TTavBattleEventPageItem::Trigger>,
                                              FieldInt<11, &TTavBattleEventPageItem::CommandBlockSize, 0>,
                                              FieldBlock<12, &TTavBattleEventPageItem::CommandBlock,
                                                         &TTavBattleEventPageItem::CommandBlockSize>,
                                          }};
    return table;
}

void TTavBattleEventPageItem::Clear()
{
    // The trigger belongs to this type alone; the rest is left to the base class.
    Trigger.Clear();
    TTavBaseEventPageItem::Clear();
}

// ---- TTavMonGroupItem

const TCatalogFieldTable& TTavMonGroupItem::Fields() const
{
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavMonGroupItem>,
        {
            FieldString<1, &TTavMonGroupItem::Name, true>,
            FieldList<2, &TTavMonGroupItem::Members>,
            FieldInt<4, &TTavMonGroupItem::TerrainFlagCount, 0>,
            FieldBlock<5, &TTavMonGroupItem::TerrainFlags, &TTavMonGroupItem::TerrainFlagCount>,
            FieldList<11, &TTavMonGroupItem::Pages>,
        }};
    return table;
}

void TTavMonGroupItem::Clear()
{
    // Leaves the lists out, because LoadFromReader needs the same reset without losing the members
    // and pages.
    ClearExceptLists();
    Members.Clear();
    ResetPages();
}

void TTavMonGroupItem::ClearExceptLists()
{
    Name.clear();
    TerrainFlagCount = 0;
    TerrainFlags.clear();
}

void TTavMonGroupItem::ResetPages()
{
    // Afterwards the group holds exactly one page, with id 1, rather than an empty list.
    Pages.Clear();
    Pages.GetOrCreate(1);
}

void TTavMonGroupItem::LoadFromReader(TBerReader& reader)
{
    // The members and pages are read where they stand, reset only when the record has none.
    ClearExceptLists();
    // Both marks must be set before reading starts, as the check afterwards tells a list found in
    // the record from one left over from earlier contents. Without it, a reused item would keep
    // the old members when the record has none.
    Members.MarkUnaccessed();
    Pages.MarkUnaccessed();
    ReadFieldsThen(reader, [this] {
        if (!Members.AccessedSinceMark())
            Members.Clear();
        // Uses ResetPages rather than a plain Clear, so that a record without pages still yields
        // page 1.
        if (!Pages.AccessedSinceMark())
            ResetPages();
    });
    // The count and the flag bytes come from separate fields and may disagree in a damaged record,
    // so the count is checked against the bytes really held once both are read.
    ClampCountToBlock(TerrainFlagCount, TerrainFlags.size());
}

void TTavMonGroupItem::SetTerrainFlagCount(int32_t n)
{
    // Count and array are handed over together, so callers should resize through here rather than
    // set TerrainFlagCount themselves.
    ResizeRankArray(TerrainFlags, TerrainFlagCount, n, 1);
}

int32_t TTavMonGroupItem::GetTerrainFlag(int32_t terrainId) const
{
    return GetRankEntry(TerrainFlags, TerrainFlagCount, terrainId, 1);
}

void TTavMonGroupItem::SetTerrainFlag(int32_t terrainId, int32_t flag)
{
    // The flag is cut down to one byte: 1 stays 1, but 256 is stored as 0 and -1 as 255.
    SetRankEntry(TerrainFlags, TerrainFlagCount, terrainId, static_cast<uint8_t>(flag));
}
