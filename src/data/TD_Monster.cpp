/*
 * Gives monsters and their battle actions a cleared state, a field table and resistance ranks. A
 * field table ties a number to a member, and Clear sets the same defaults the tables name, so a
 * default has to be changed in both places. Loading reads the fields and then cuts each rank count
 * to the bytes that arrived; saving trims the rank strings before it writes the fields. The rank
 * methods hand a string, its count and a default rank to shared helpers, where ids start at 1.
 */
#include "TD_Monster.h"

#include "TD_RankArray.h"

// ---- TTavMonsterActItem

const TCatalogFieldTable& TTavMonsterActItem::Fields() const
{
    // Built once, on the first call, and shared by all actions, since it holds member pointers and
    // no action's data.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavMonsterActItem>,
                                          {
                                              FieldBuffer<1, &TTavMonsterActItem::ActionKind>,
                                              FieldBuffer<2, &TTavMonsterActItem::BasicAction>,
                                              FieldInt<3, &TTavMonsterActItem::SkillId, 1>,
                                              FieldInt<4, &TTavMonsterActItem::TransformId, 1>,
                                              FieldBuffer<5, &TTavMonsterActItem::ConditionKind>,
                                              FieldInt<6, &TTavMonsterActItem::ConditionFrom, 0>,
                                              FieldInt<7, &TTavMonsterActItem::ConditionTo, 0>,
                                              FieldInt<8, &TTavMonsterActItem::ConditionSwitchId, 1>,
                                              FieldByte<9, &TTavMonsterActItem::SwitchOnFlag, 0>,
                                              FieldInt<10, &TTavMonsterActItem::SwitchOnId, 1>,
                                              FieldByte<11, &TTavMonsterActItem::SwitchOffFlag, 0>,
                                              FieldInt<12, &TTavMonsterActItem::SwitchOffId, 1>,
                                              FieldInt<13, &TTavMonsterActItem::Priority, 50>,
                                          }};
    return table;
}

// Also runs from the constructor, where it gives the members their first values, as none has an
// initializer in the class.
void TTavMonsterActItem::Clear()
{
    ActionKind = 0;
    BasicAction = 0;
    SkillId = 1;
    TransformId = 1;
    ConditionKind = 0;
    ConditionFrom = 0;
    ConditionTo = 0;
    ConditionSwitchId = 1;
    SwitchOnFlag = 0;
    SwitchOnId = 1;
    SwitchOffFlag = 0;
    SwitchOffId = 1;
    Priority = 50;
}

// ---- TTavMonsterItem

const TCatalogFieldTable& TTavMonsterItem::Fields() const
{
    // The numbers identify fields and are not positions: they jump from 14 to 21 and from 34 to
    // 42. Each rank block names its count member, so the string and its count belong together.
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavMonsterItem>,
        {
            FieldString<1, &TTavMonsterItem::Name, true>,
            FieldString<2, &TTavMonsterItem::GraphicName, true>,
            FieldInt<3, &TTavMonsterItem::Hue, 0>,
            FieldInt<4, &TTavMonsterItem::MaxHP, 10>,
            FieldInt<5, &TTavMonsterItem::MaxMP, 10>,
            FieldInt<6, &TTavMonsterItem::Attack, 10>,
            FieldInt<7, &TTavMonsterItem::Defence, 10>,
            FieldInt<8, &TTavMonsterItem::Mind, 10>,
            FieldInt<9, &TTavMonsterItem::Agility, 10>,
            FieldByte<10, &TTavMonsterItem::Translucent, 0>,
            FieldInt<11, &TTavMonsterItem::Experience, 0>,
            FieldInt<12, &TTavMonsterItem::Money, 0>,
            FieldInt<13, &TTavMonsterItem::DropItemId, 0>,
            FieldInt<14, &TTavMonsterItem::DropRate, 100>,
            FieldByte<21, &TTavMonsterItem::CriticalHits, 0>,
            FieldInt<22, &TTavMonsterItem::CriticalChance, 30>,
            FieldByte<26, &TTavMonsterItem::OftenMisses, 0>,
            FieldByte<28, &TTavMonsterItem::Flying, 0>,
            FieldInt<31, &TTavMonsterItem::ConditionRankCount, 0>,
            FieldBlock<32, &TTavMonsterItem::ConditionRanks, &TTavMonsterItem::ConditionRankCount>,
            FieldInt<33, &TTavMonsterItem::AttributeRankCount, 0>,
            FieldBlock<34, &TTavMonsterItem::AttributeRanks, &TTavMonsterItem::AttributeRankCount>,
            FieldList<42, &TTavMonsterItem::Actions>,
        }};
    return table;
}

void TTavMonsterItem::Clear()
{
    Name.clear();
    GraphicName.clear();
    Hue = 0;
    MaxHP = MaxMP = Attack = Defence = Mind = Agility = 10;
    Translucent = 0;
    Experience = 0;
    Money = 0;
    DropItemId = 0;
    DropRate = 100;
    CriticalHits = 0;
    CriticalChance = 30;
    OftenMisses = 0;
    Flying = 0;
    ConditionRankCount = 0;
    ConditionRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
    // Emptied first, so that the action made on the next line starts from its own defaults and not
    // from an earlier monster's values.
    Actions.Clear();
    Actions.GetOrCreate(1);
}

void TTavMonsterItem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    // Count and block are separate fields and can disagree. A count of 5 with 3 bytes becomes 3,
    // and condition 4 then reads as the default rank 1.
    ClampCountToBlock(ConditionRankCount, ConditionRanks.size());
    ClampCountToBlock(AttributeRankCount, AttributeRanks.size());
}

void TTavMonsterItem::SaveToWriter(TBerWriter& writer)
{
    // Trimming changes the monster in memory too. Condition ranks 1, 3, 1, 1 shrink to 1, 3; ids 3
    // and 4 still read as 1, but setting them is ignored until the count is raised again.
    TrimRankArray(ConditionRanks, ConditionRankCount, DefaultConditionRank, DbConditionLimit());
    // The default here is 2, so a trailing attribute rank of 1 is kept where a trailing condition
    // rank of 1 is dropped.
    TrimRankArray(AttributeRanks, AttributeRankCount, DefaultAttributeRank, DbAttributeLimit());
    SaveFields(writer);
}

void TTavMonsterItem::SetConditionRankCount(int32_t n)
{
    // Growing from 2 to 4 gives ids 3 and 4 rank 1; shrinking discards the ranks past n.
    ResizeRankArray(ConditionRanks, ConditionRankCount, n, DefaultConditionRank);
}

void TTavMonsterItem::SetAttributeRankCount(int32_t n)
{
    ResizeRankArray(AttributeRanks, AttributeRankCount, n, DefaultAttributeRank);
}

int32_t TTavMonsterItem::GetConditionRank(int32_t id) const
{
    return GetRankEntry(ConditionRanks, ConditionRankCount, id, DefaultConditionRank);
}

int32_t TTavMonsterItem::GetAttributeRank(int32_t id) const
{
    return GetRankEntry(AttributeRanks, AttributeRankCount, id, DefaultAttributeRank);
}

void TTavMonsterItem::SetConditionRank(int32_t id, int32_t rank)
{
    // Never grows the array: an id above the count is ignored, so set the count first. Only the
    // low 8 bits of the rank are kept.
    SetRankEntry(ConditionRanks, ConditionRankCount, id, static_cast<uint8_t>(rank));
}

void TTavMonsterItem::SetAttributeRank(int32_t id, int32_t rank)
{
    SetRankEntry(AttributeRanks, AttributeRankCount, id, static_cast<uint8_t>(rank));
}
