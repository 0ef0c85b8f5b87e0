/*
 * Gives a skill record its stored form, its cleared values and its two per-id flag arrays. The
 * field table tells the inherited load and save which member belongs to each field number, and
 * Clear supplies the values a record starts with. Each flag array is a count with a byte block:
 * the load brings the two into agreement, the save shortens them, and the accessors reach them
 * through the rank array functions, with 0 as the value outside.
 */
#include "TD_Skill.h"

#include "TD_RankArray.h"

const TCatalogFieldTable& TTavSkillItem::Fields() const
{
    // The last argument of an integer or byte entry is its default and has to equal what Clear
    // sets: a Variance of 4 may be left out of the data and is 4 again after a load because Clear
    // put it there.
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavSkillItem>,
        {
            FieldString<1, &TTavSkillItem::Name, true>,
            FieldString<2, &TTavSkillItem::Description, true>,
            FieldString<3, &TTavSkillItem::UseMessage1, true>,
            FieldString<4, &TTavSkillItem::UseMessage2, true>,
            FieldInt<7, &TTavSkillItem::FailureMessage, 0>,
            FieldBuffer<8, &TTavSkillItem::Kind>,
            FieldInt<11, &TTavSkillItem::MPCost, 0>,
            FieldBuffer<12, &TTavSkillItem::Scope>,
            FieldInt<13, &TTavSkillItem::SwitchId, 1>,
            FieldInt<14, &TTavSkillItem::AnimationId, 1>,
            FieldRecord<16, &TTavSkillItem::Sound>,
            FieldByte<18, &TTavSkillItem::UsableInField, 1>,
            FieldByte<19, &TTavSkillItem::UsableInBattle, 0>,
            FieldInt<21, &TTavSkillItem::AttackInfluence, 0>,
            FieldInt<22, &TTavSkillItem::MindInfluence, 3>,
            FieldInt<23, &TTavSkillItem::Variance, 4>,
            FieldInt<24, &TTavSkillItem::BaseEffect, 0>,
            FieldInt<25, &TTavSkillItem::SuccessRate, 100>,
            FieldByte<31, &TTavSkillItem::AffectsHP, 0>,
            FieldByte<32, &TTavSkillItem::AffectsMP, 0>,
            FieldByte<33, &TTavSkillItem::AffectsAttack, 0>,
            FieldByte<34, &TTavSkillItem::AffectsDefence, 0>,
            FieldByte<35, &TTavSkillItem::AffectsMind, 0>,
            FieldByte<36, &TTavSkillItem::AffectsAgility, 0>,
            FieldByte<37, &TTavSkillItem::Absorb, 0>,
            FieldByte<38, &TTavSkillItem::IgnoreDefence, 0>,
            FieldInt<41, &TTavSkillItem::ConditionFlagCount, 0>,
            FieldBlock<42, &TTavSkillItem::ConditionFlags, &TTavSkillItem::ConditionFlagCount>,
            FieldInt<43, &TTavSkillItem::AttributeFlagCount, 0>,
            FieldBlock<44, &TTavSkillItem::AttributeFlags, &TTavSkillItem::AttributeFlagCount>,
            FieldByte<45, &TTavSkillItem::LowersAttributeDefence, 0>,
        }};
    return table;
}

// Runs from the constructor and is the only place that gives the numeric members a first value, so
// a new member needs a line here.
void TTavSkillItem::Clear()
{
    Name.clear();
    Description.clear();
    UseMessage1.clear();
    UseMessage2.clear();
    FailureMessage = 0;
    Kind = 0;
    MPCost = 0;
    Scope = 0;
    SwitchId = 1;
    AnimationId = 1;
    Sound.Clear();
    UsableInField = 1;
    UsableInBattle = 0;
    AttackInfluence = 0;
    MindInfluence = 3;
    Variance = 4;
    BaseEffect = 0;
    SuccessRate = 100;
    AffectsHP = AffectsMP = AffectsAttack = AffectsDefence = AffectsMind = AffectsAgility = 0;
    Absorb = 0;
    IgnoreDefence = 0;
    ConditionFlagCount = 0;
    ConditionFlags.clear();
    AttributeFlagCount = 0;
    AttributeFlags.clear();
    LowersAttributeDefence = 0;
}

void TTavSkillItem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    // A stored count of 10 over a block of 6 bytes becomes 6.
    ClampCountToBlock(ConditionFlagCount, ConditionFlags.size());
    ClampCountToBlock(AttributeFlagCount, AttributeFlags.size());
}

void TTavSkillItem::SaveToWriter(TBerWriter& writer)
{
    // Flags 1, 0, 1, 0, 0 are saved as three entries when no limit applies. The item itself is
    // shortened, so setting id 5 after the save is ignored until the count is raised again.
    TrimRankArray(ConditionFlags, ConditionFlagCount, 0, DbConditionLimit());
    TrimRankArray(AttributeFlags, AttributeFlagCount, 0, DbAttributeLimit());
    SaveFields(writer);
}

void TTavSkillItem::SetConditionFlagCount(int32_t n)
{
    ResizeRankArray(ConditionFlags, ConditionFlagCount, n, 0);
}

void TTavSkillItem::SetAttributeFlagCount(int32_t n)
{
    ResizeRankArray(AttributeFlags, AttributeFlagCount, n, 0);
}

int32_t TTavSkillItem::GetConditionFlag(int32_t id) const
{
    return GetRankEntry(ConditionFlags, ConditionFlagCount, id, 0);
}

int32_t TTavSkillItem::GetAttributeFlag(int32_t id) const
{
    return GetRankEntry(AttributeFlags, AttributeFlagCount, id, 0);
}

void TTavSkillItem::SetConditionFlag(int32_t id, int32_t flag)
{
    // Keeps the low 8 bits, so 256 is stored as 0; an id past the count does not grow the array.
    SetRankEntry(ConditionFlags, ConditionFlagCount, id, static_cast<uint8_t>(flag));
}

void TTavSkillItem::SetAttributeFlag(int32_t id, int32_t flag)
{
    SetRankEntry(AttributeFlags, AttributeFlagCount, id, static_cast<uint8_t>(flag));
}
