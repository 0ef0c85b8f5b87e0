/*
 * Describes the stored fields of an item record, gives them their starting values, and loads,
 * saves and edits them. Three sets of per-id flags (heroes, conditions, attributes) are each kept
 * as a byte string with a separate count, and the rank array helpers change the two together.
 * Loading reads the fields and then checks each count against its block; saving trims two of the
 * sets first and then writes the fields. Hero flags follow their own rule, because a hero outside
 * the array counts as able to use the item, so they are not trimmed.
 */
#include "TD_Item.h"

#include "TD_RankArray.h"

// Each entry ties a field id to a member and, where one is given, to its default. The defaults
// have to agree with the values set in Clear, for example HitRate 90 and Uses 1. Each flag count
// comes just before its block, and the block takes its size from that count.
const TCatalogFieldTable& TTavItemItem::Fields() const
{
    // Built on the first call and then shared by all items, so the returned reference stays valid.
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavItemItem>,
        {
            FieldString<1, &TTavItemItem::Name, true>,
            FieldString<2, &TTavItemItem::Description, true>,
            FieldBuffer<3, &TTavItemItem::Kind>,
            FieldInt<5, &TTavItemItem::Price, 0>,
            FieldInt<6, &TTavItemItem::Uses, 1>,
            FieldInt<11, &TTavItemItem::AttackChange, 0>,
            FieldInt<12, &TTavItemItem::DefenceChange, 0>,
            FieldInt<13, &TTavItemItem::MindChange, 0>,
            FieldInt<14, &TTavItemItem::AgilityChange, 0>,
            FieldBuffer<15, &TTavItemItem::TwoHanded>,
            FieldInt<16, &TTavItemItem::MPCost, 0>,
            FieldInt<17, &TTavItemItem::HitRate, 90>,
            FieldInt<18, &TTavItemItem::CriticalBonus, 0>,
            FieldInt<20, &TTavItemItem::AnimationId, 1>,
            FieldByte<21, &TTavItemItem::FirstStrike, 0>,
            FieldByte<22, &TTavItemItem::AttackTwice, 0>,
            FieldByte<23, &TTavItemItem::AttackAll, 0>,
            FieldByte<24, &TTavItemItem::IgnoreEvasion, 0>,
            FieldByte<25, &TTavItemItem::PreventCritical, 0>,
            FieldByte<26, &TTavItemItem::RaiseEvasion, 0>,
            FieldByte<27, &TTavItemItem::HalfMPCost, 0>,
            FieldByte<28, &TTavItemItem::NoTerrainDamage, 0>,
            FieldBuffer<31, &TTavItemItem::Scope>,
            FieldInt<32, &TTavItemItem::HPRecoveryRate, 0>,
            FieldInt<33, &TTavItemItem::HPRecoveryPoints, 0>,
            FieldInt<34, &TTavItemItem::MPRecoveryRate, 0>,
            FieldInt<35, &TTavItemItem::MPRecoveryPoints, 0>,
            FieldByte<37, &TTavItemItem::FieldOnly, 0>,
            FieldByte<38, &TTavItemItem::DeadOnly, 0>,
            FieldInt<41, &TTavItemItem::MaxHPGain, 0>,
            FieldInt<42, &TTavItemItem::MaxMPGain, 0>,
            FieldInt<43, &TTavItemItem::AttackGain, 0>,
            FieldInt<44, &TTavItemItem::DefenceGain, 0>,
            FieldInt<45, &TTavItemItem::MindGain, 0>,
            FieldInt<46, &TTavItemItem::AgilityGain, 0>,
            FieldBuffer<51, &TTavItemItem::UseMessage>,
            FieldInt<53, &TTavItemItem::SkillId, 1>,
            FieldInt<55, &TTavItemItem::SwitchId, 1>,
            FieldByte<57, &TTavItemItem::UsableInField, 1>,
            FieldByte<58, &TTavItemItem::UsableInBattle, 0>,
            FieldInt<61, &TTavItemItem::HeroFlagCount, 0>,
            FieldBlock<62, &TTavItemItem::HeroFlags, &TTavItemItem::HeroFlagCount>,
            FieldInt<63, &TTavItemItem::ConditionFlagCount, 0>,
            FieldBlock<64, &TTavItemItem::ConditionFlags, &TTavItemItem::ConditionFlagCount>,
            FieldInt<65, &TTavItemItem::AttributeFlagCount, 0>,
            FieldBlock<66, &TTavItemItem::AttributeFlags, &TTavItemItem::AttributeFlagCount>,
            FieldInt<67, &TTavItemItem::ConditionChance, 0>,
        }};
    return table;
}

// The constructor relies on this for the first values of the number members, which have no
// initialisers of their own. A new member therefore needs a line here as well as one in the field
// table.
void TTavItemItem::Clear()
{
    Name.clear();
    Description.clear();
    Kind = ikCommon;
    Price = 0;
    Uses = 1;
    AttackChange = DefenceChange = MindChange = AgilityChange = 0;
    TwoHanded = 0;
    MPCost = 0;
    HitRate = 90;
    CriticalBonus = 0;
    AnimationId = 1;
    FirstStrike = AttackTwice = AttackAll = IgnoreEvasion = 0;
    PreventCritical = RaiseEvasion = HalfMPCost = NoTerrainDamage = 0;
    Scope = 0;
    HPRecoveryRate = HPRecoveryPoints = MPRecoveryRate = MPRecoveryPoints = 0;
    FieldOnly = 0;
    DeadOnly = 0;
    MaxHPGain = MaxMPGain = AttackGain = DefenceGain = MindGain = AgilityGain = 0;
    UseMessage = 0;
    SkillId = 1;
    SwitchId = 1;
    UsableInField = 1;
    UsableInBattle = 0;
    HeroFlagCount = 0;
    HeroFlags.clear();
    ConditionFlagCount = 0;
    ConditionFlags.clear();
    AttributeFlagCount = 0;
    AttributeFlags.clear();
    ConditionChance = 0;
}

void TTavItemItem::LoadFromReader(TBerReader& reader)
{
    // The fields come first, since the checks below compare the counts with the bytes that were
    // read.
    LoadFields(reader);
    ClampCountToBlock(HeroFlagCount, HeroFlags.size());
    ClampCountToBlock(ConditionFlagCount, ConditionFlags.size());
    ClampCountToBlock(AttributeFlagCount, AttributeFlags.size());
}

void TTavItemItem::SaveToWriter(TBerWriter& writer)
{
    // Trimming changes the item itself and must come before SaveFields, so that the stored counts
    // and blocks agree. The database limits bound the ids that matter. The hero flags are left
    // out: a missing entry there reads as 1, so dropping zeros from the end would let barred
    // heroes use the item.
    TrimRankArray(ConditionFlags, ConditionFlagCount, 0, DbConditionLimit());
    TrimRankArray(AttributeFlags, AttributeFlagCount, 0, DbAttributeLimit());
    SaveFields(writer);
}

void TTavItemItem::SetHeroFlagCount(int32_t n)
{
    ResizeRankArray(HeroFlags, HeroFlagCount, n, 0);
}

void TTavItemItem::SetConditionFlagCount(int32_t n)
{
    ResizeRankArray(ConditionFlags, ConditionFlagCount, n, 0);
}

void TTavItemItem::SetAttributeFlagCount(int32_t n)
{
    ResizeRankArray(AttributeFlags, AttributeFlagCount, n, 0);
}

int32_t TTavItemItem::GetHeroFlag(int32_t heroId) const
{
    // The last argument is the answer for a hero outside the array: 1 here, 0 in the two getters
    // below.
    return GetRankEntry(HeroFlags, HeroFlagCount, heroId, 1);
}

int32_t TTavItemItem::GetConditionFlag(int32_t id) const
{
    return GetRankEntry(ConditionFlags, ConditionFlagCount, id, 0);
}

int32_t TTavItemItem::GetAttributeFlag(int32_t id) const
{
    return GetRankEntry(AttributeFlags, AttributeFlagCount, id, 0);
}

void TTavItemItem::SetHeroFlag(int32_t heroId, int32_t flag)
{
    // The flag is cut to its low eight bits to fit the byte string: 256 is stored as 0 and -1 as
    // 255.
    SetRankEntry(HeroFlags, HeroFlagCount, heroId, static_cast<uint8_t>(flag));
}

void TTavItemItem::SetConditionFlag(int32_t id, int32_t flag)
{
    SetRankEntry(ConditionFlags, ConditionFlagCount, id, static_cast<uint8_t>(flag));
}

void TTavItemItem::SetAttributeFlag(int32_t id, int32_t flag)
{
    SetRankEntry(AttributeFlags, AttributeFlagCount, id, static_cast<uint8_t>(flag));
}
