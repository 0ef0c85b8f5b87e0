// Skills: texts, kind, MP cost, scope, effect values, lowered parameters, changed conditions
// and attack attributes.
#pragma once

#include "Catalog.h"
#include "TD_System.h"

#include <cstdint>
#include <string>

class TTavSkillItem : public TCatalogItem {
public:
    explicit TTavSkillItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    // Trims the flag arrays, then saves.
    void SaveToWriter(TBerWriter& writer) override;

    void SetConditionFlagCount(int32_t n);
    void SetAttributeFlagCount(int32_t n);
    // The flag of id 1 to count; 0 outside.
    int32_t GetConditionFlag(int32_t id) const;
    int32_t GetAttributeFlag(int32_t id) const;
    void SetConditionFlag(int32_t id, int32_t flag);
    void SetAttributeFlag(int32_t id, int32_t flag);

    std::string Description;
    std::string UseMessage1;
    std::string UseMessage2;
    int32_t FailureMessage;
    uint8_t Kind; // 0 normal, 1 teleport, 2 escape, 3 switch
    int32_t MPCost;
    uint8_t Scope; // 0 one enemy, 1 all enemies, 2 the user, 3 one ally, 4 all allies
    int32_t SwitchId;
    int32_t AnimationId;
    TTavSound Sound;
    uint8_t UsableInField;
    uint8_t UsableInBattle;
    int32_t AttackInfluence;
    int32_t MindInfluence;
    int32_t Variance;
    int32_t BaseEffect;
    int32_t SuccessRate;
    uint8_t AffectsHP;
    uint8_t AffectsMP;
    uint8_t AffectsAttack;
    uint8_t AffectsDefence;
    uint8_t AffectsMind;
    uint8_t AffectsAgility;
    uint8_t Absorb;
    uint8_t IgnoreDefence;
    int32_t ConditionFlagCount;
    std::string ConditionFlags;
    int32_t AttributeFlagCount;
    std::string AttributeFlags;
    uint8_t LowersAttributeDefence;
};

class TTavSkill : public TCatalogOf<TTavSkillItem> {
public:
    TTavSkill() { ReuseItems(); }
};
