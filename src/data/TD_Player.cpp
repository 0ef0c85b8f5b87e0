/*
 * Gives heroes their cleared state and field tables, and guards access to their parameter curves,
 * equipment and resistance ranks. Six curves of 50 levels lie end to end in one array, which Clear
 * fills from three built-in tables, each used for two kinds. Getters return 0 or the default rank
 * when asked for something out of range, and setters ignore it. Rank counts are cut to the stored
 * bytes after loading, and the rank strings are trimmed before saving.
 */
#include "TD_Player.h"

#include "TD_RankArray.h"

namespace {
// Default curves by level: maximum HP and MP, attack and defence, mind and agility.
constexpr uint16_t CurveA[50] = {40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112,
                                 120, 127, 135, 143, 151, 160, 168, 177, 186, 195, 205, 215, 225,
                                 236, 247, 258, 269, 281, 293, 305, 318, 331, 345, 359, 373, 388,
                                 404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600};
// Entry 0 is level 1 and entry 49 is level 50, so this curve runs from 15 to 150.
constexpr uint16_t CurveB[50] = {15,  16,  18,  19,  20,  22,  23,  25,  26,  28,  30, 31, 33,
                                 35,  37,  38,  40,  42,  44,  47,  49,  51,  53,  55, 58, 60,
                                 63,  65,  68,  71,  74,  77,  80,  83,  86,  89,  93, 96, 100,
                                 103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150};
constexpr uint16_t CurveC[50] = {20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,
                                 61,  64,  68,  72,  76,  81,  85,  89,  94,  98,  103, 108, 113,
                                 119, 124, 129, 135, 141, 147, 153, 160, 166, 173, 180, 187, 194,
                                 202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300};
} // namespace

// ---- TTavPlayerLearningItem

const TCatalogFieldTable& TTavPlayerLearningItem::Fields() const
{
    // The last argument of each entry equals the value Clear sets, so change both together.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavPlayerLearningItem>,
                                          {
                                              FieldInt<1, &TTavPlayerLearningItem::Level, 1>,
                                              FieldInt<2, &TTavPlayerLearningItem::SkillId, 1>,
                                          }};
    return table;
}

void TTavPlayerLearningItem::Clear()
{
    Level = 1;
    SkillId = 1;
}

// ---- TTavPlayerItem

const TCatalogFieldTable& TTavPlayerItem::Fields() const
{
    // Parameters and InitialEquipment are fixed arrays listed without a default, so their starting
    // values come from Clear alone. The numbers are identifiers with gaps, such as 5 to 7 and 24
    // to 31.
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavPlayerItem>,
        {
            FieldString<1, &TTavPlayerItem::Name, true>,
            FieldString<2, &TTavPlayerItem::Title, true>,
            FieldString<3, &TTavPlayerItem::CharSetName, true>,
            FieldInt<4, &TTavPlayerItem::CharSetIndex, 0>,
            FieldByte<5, &TTavPlayerItem::Translucent, 0>,
            FieldInt<7, &TTavPlayerItem::InitialLevel, 1>,
            FieldInt<8, &TTavPlayerItem::MaxLevel, 50>,
            FieldByte<9, &TTavPlayerItem::CriticalHits, 1>,
            FieldInt<10, &TTavPlayerItem::CriticalChance, 30>,
            FieldString<15, &TTavPlayerItem::FaceName, true>,
            FieldInt<16, &TTavPlayerItem::FaceIndex, 0>,
            FieldByte<21, &TTavPlayerItem::TwoWeapons, 0>,
            FieldByte<22, &TTavPlayerItem::FixedEquipment, 0>,
            FieldByte<23, &TTavPlayerItem::AIControl, 0>,
            FieldByte<24, &TTavPlayerItem::StrongDefence, 0>,
            FieldBuffer<31, &TTavPlayerItem::Parameters>,
            FieldInt<41, &TTavPlayerItem::ExpBase, 30>,
            FieldInt<42, &TTavPlayerItem::ExpAdditional, 30>,
            FieldInt<43, &TTavPlayerItem::ExpCorrection, 0>,
            FieldBuffer<51, &TTavPlayerItem::InitialEquipment>,
            FieldInt<56, &TTavPlayerItem::UnarmedAnimation, 1>,
            FieldList<63, &TTavPlayerItem::LearnedSkills>,
            FieldByte<66, &TTavPlayerItem::CustomCommand, 0>,
            FieldString<67, &TTavPlayerItem::CustomCommandName, true>,
            FieldInt<71, &TTavPlayerItem::ConditionRankCount, 0>,
            FieldBlock<72, &TTavPlayerItem::ConditionRanks, &TTavPlayerItem::ConditionRankCount>,
            FieldInt<73, &TTavPlayerItem::AttributeRankCount, 0>,
            FieldBlock<74, &TTavPlayerItem::AttributeRanks, &TTavPlayerItem::AttributeRankCount>,
        }};
    return table;
}

// Also called by the constructor, so a member added to the class needs a line here to have a
// defined first value.
void TTavPlayerItem::Clear()
{
    Name.clear();
    Title.clear();
    CharSetName.clear();
    CharSetIndex = 0;
    Translucent = 0;
    InitialLevel = 1;
    MaxLevel = 50;
    CriticalHits = 1;
    CriticalChance = 30;
    FaceName.clear();
    FaceIndex = 0;
    TwoWeapons = 0;
    FixedEquipment = 0;
    AIControl = 0;
    StrongDefence = 0;
    // Ordered by kind, 0 to 5: maximum HP and MP share the first table, attack and defence the
    // second, mind and agility the third.
    const uint16_t* curves[ParameterKinds] = {CurveA, CurveA, CurveB, CurveB, CurveC, CurveC};
    // Levels count from 1 but the arrays from 0. Kind 2 at level 1 lands at 50 * 2 + 1 - 1 = 100
    // and gets 15; kind 5 at level 50 lands at 299, the last entry, and gets 300.
    for (int k = 0; k < ParameterKinds; ++k)
        for (int level = 1; level <= MaxLevels; ++level)
            Parameters[static_cast<size_t>(MaxLevels * k + level - 1)] = curves[k][level - 1];
    ExpBase = 30;
    ExpAdditional = 30;
    ExpCorrection = 0;
    InitialEquipment.fill(0);
    UnarmedAnimation = 1;
    // Unlike a cleared monster, which gets one action, a cleared hero is given no first entry.
    LearnedSkills.Clear();
    CustomCommand = 0;
    CustomCommandName.clear();
    ConditionRankCount = 0;
    ConditionRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
}

void TTavPlayerItem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    // Run after the fields are read, because the count and the bytes are stored apart. A count of
    // 4 with 2 bytes becomes 2, and ids 3 and 4 then read as rank 2.
    ClampCountToBlock(ConditionRankCount, ConditionRanks.size());
    ClampCountToBlock(AttributeRankCount, AttributeRanks.size());
}

void TTavPlayerItem::SaveToWriter(TBerWriter& writer)
{
    // Heroes use rank 2 as the default for both arrays. Ranks 2, 4, 2 are saved as 2, 4, and the
    // hero in memory is shortened as well, so raise the count again before setting id 3.
    TrimRankArray(ConditionRanks, ConditionRankCount, DefaultRank, DbConditionLimit());
    TrimRankArray(AttributeRanks, AttributeRankCount, DefaultRank, DbAttributeLimit());
    SaveFields(writer);
}

int32_t TTavPlayerItem::GetParameter(int kind, int level) const
{
    // The two ranges are tested apart because a bad level can still give an index inside the
    // array: kind 1 at level 0 would give 49, which is kind 0 at level 50. The limit is the fixed
    // 50 levels and not the hero's own MaxLevel.
    if (kind < 0 || kind >= ParameterKinds || level < 1 || level > MaxLevels)
        return 0;
    return Parameters[static_cast<size_t>(MaxLevels * kind + level - 1)];
}

void TTavPlayerItem::SetParameter(int kind, int level, int32_t value)
{
    if (kind < 0 || kind >= ParameterKinds || level < 1 || level > MaxLevels)
        return;
    // Values outside 0 to 65535 wrap, so -1 is read back as 65535.
    Parameters[static_cast<size_t>(MaxLevels * kind + level - 1)] = static_cast<uint16_t>(value);
}

int32_t TTavPlayerItem::GetEquipment(int slot) const
{
    // Slots count from 0 to 4, while levels and rank ids start at 1. An empty slot and a bad slot
    // both read as 0 after Clear.
    return slot >= 0 && slot < EquipmentSlots ? InitialEquipment[static_cast<size_t>(slot)] : 0;
}

void TTavPlayerItem::SetEquipment(int slot, int32_t itemId)
{
    // Ids are held in 16 bits, so an item id above 65535 would come back as a different one.
    if (slot >= 0 && slot < EquipmentSlots)
        InitialEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
}

void TTavPlayerItem::SetConditionRankCount(int32_t n)
{
    // Ranks up to the smaller of the old and new counts survive; ids added beyond that start at
    // rank 2.
    ResizeRankArray(ConditionRanks, ConditionRankCount, n, DefaultRank);
}

void TTavPlayerItem::SetAttributeRankCount(int32_t n)
{
    ResizeRankArray(AttributeRanks, AttributeRankCount, n, DefaultRank);
}

int32_t TTavPlayerItem::GetConditionRank(int32_t id) const
{
    // An id past the count gives rank 2, so callers need not check it first.
    return GetRankEntry(ConditionRanks, ConditionRankCount, id, DefaultRank);
}

int32_t TTavPlayerItem::GetAttributeRank(int32_t id) const
{
    return GetRankEntry(AttributeRanks, AttributeRankCount, id, DefaultRank);
}

void TTavPlayerItem::SetConditionRank(int32_t id, int32_t rank)
{
    // Ignored when the id is outside the current count; the array is not extended to reach it.
    SetRankEntry(ConditionRanks, ConditionRankCount, id, static_cast<uint8_t>(rank));
}

void TTavPlayerItem::SetAttributeRank(int32_t id, int32_t rank)
{
    SetRankEntry(AttributeRanks, AttributeRankCount, id, static_cast<uint8_t>(rank));
}
