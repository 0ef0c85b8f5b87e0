// Monsters and their battle actions.
#pragma once

#include "Catalog.h"

#include <cstdint>
#include <string>

// One battle action: what to do, the condition for it, and switch settings. The kind bytes tell
// which of the other members matter, while the rest keep their values.
class TTavMonsterActItem : public TCatalogItem {
public:
    // The virtual call inside a constructor reaches this class's own Clear, by which time the
    // members exist.
    explicit TTavMonsterActItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    uint8_t ActionKind;  // 0 basic action, 1 skill, 2 transformation
    uint8_t BasicAction; // 0 normal hit to 7 nothing
    int32_t SkillId;
    int32_t TransformId;
    uint8_t
        ConditionKind; // 0 always, 1 switch, 2 turns, 3 group size, 4 HP, 5 MP, 6 party level, 7 exhaustion
    // From and To both start at 0 and are stored as given; nothing here orders them.
    int32_t ConditionFrom;
    int32_t ConditionTo;
    int32_t ConditionSwitchId;
    // The flag is separate from the id, which starts at 1 even while the flag is 0.
    uint8_t SwitchOnFlag;
    int32_t SwitchOnId;
    uint8_t SwitchOffFlag;
    int32_t SwitchOffId;
    int32_t Priority;
};

class TTavMonsterAct : public TCatalogOf<TTavMonsterActItem> {
public:
    TTavMonsterAct() { ReuseItems(); }
};

class TTavMonsterItem : public TCatalogItem {
public:
    // Differs from the attribute default, so the two rank arrays must not share one fallback.
    static constexpr uint8_t DefaultConditionRank = 1; // B
    static constexpr uint8_t DefaultAttributeRank = 2; // C

    explicit TTavMonsterItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    // Fields cleared, one action with id 1.
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    // Trims the rank arrays, then saves.
    void SaveToWriter(TBerWriter& writer) override;

    void SetConditionRankCount(int32_t n);
    void SetAttributeRankCount(int32_t n);
    int32_t GetConditionRank(int32_t id) const;
    int32_t GetAttributeRank(int32_t id) const;
    void SetConditionRank(int32_t id, int32_t rank);
    void SetAttributeRank(int32_t id, int32_t rank);

    // Name is not declared here, as it comes from the base class, yet this class clears and stores
    // it.
    std::string GraphicName;
    int32_t Hue;
    int32_t MaxHP;
    int32_t MaxMP;
    int32_t Attack;
    int32_t Defence;
    int32_t Mind;
    int32_t Agility;
    uint8_t Translucent;
    int32_t Experience;
    int32_t Money;
    int32_t DropItemId;
    int32_t DropRate;
    uint8_t CriticalHits;
    int32_t CriticalChance;
    uint8_t OftenMisses;
    uint8_t Flying;
    // Number of valid entries in ConditionRanks, where the byte at index id - 1 is the rank of
    // that id. Change both through SetConditionRankCount.
    int32_t ConditionRankCount;
    std::string ConditionRanks;
    int32_t AttributeRankCount;
    std::string AttributeRanks;
    TTavMonsterAct Actions;
};

class TTavMonster : public TCatalogOf<TTavMonsterItem> {
public:
    TTavMonster() { ReuseItems(); }
};
