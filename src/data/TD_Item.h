// Items: common items, the five kinds of equipment, medicine, books, seeds, special and
// switch items, in one record type.
#pragma once

#include "Catalog.h"

#include <cstdint>
#include <string>

// One record type serves every kind of item, so a record carries the fields of all kinds and Kind
// tells them apart. The number members are set only by Clear, which the constructor calls.
class TTavItemItem : public TCatalogItem {
public:
    // The values run from 0 (ikCommon) to 10 (ikSwitch) and are stored through Kind. Add new kinds
    // at the end: a name put in the middle would shift the later values and change the kind of
    // items already saved.
    enum : uint8_t {
        ikCommon,
        ikWeapon,
        ikShield,
        ikArmour,
        ikHelmet,
        ikAccessory,
        ikMedicine,
        ikBook,
        ikSeed,
        ikSpecial,
        ikSwitch
    };

    // A virtual call in a constructor reaches this class's own Clear, not an override in a derived
    // class.
    explicit TTavItemItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    // Trims the condition and attribute flags (not the hero flags), then saves.
    void SaveToWriter(TBerWriter& writer) override;

    void SetHeroFlagCount(int32_t n);
    void SetConditionFlagCount(int32_t n);
    void SetAttributeFlagCount(int32_t n);
    // A hero beyond the hero flags can use the item (1); other flags are 0 outside.
    int32_t GetHeroFlag(int32_t heroId) const;
    int32_t GetConditionFlag(int32_t id) const;
    int32_t GetAttributeFlag(int32_t id) const;
    void SetHeroFlag(int32_t heroId, int32_t flag);
    void SetConditionFlag(int32_t id, int32_t flag);
    void SetAttributeFlag(int32_t id, int32_t flag);

    std::string Description;
    uint8_t Kind;
    int32_t Price;
    int32_t Uses;
    int32_t AttackChange;
    int32_t DefenceChange;
    int32_t MindChange;
    int32_t AgilityChange;
    uint8_t TwoHanded;
    int32_t MPCost;
    int32_t HitRate;
    int32_t CriticalBonus;
    int32_t AnimationId;
    uint8_t FirstStrike;
    uint8_t AttackTwice;
    uint8_t AttackAll;
    uint8_t IgnoreEvasion;
    uint8_t PreventCritical;
    uint8_t RaiseEvasion;
    uint8_t HalfMPCost;
    uint8_t NoTerrainDamage;
    uint8_t Scope;
    int32_t HPRecoveryRate;
    int32_t HPRecoveryPoints;
    int32_t MPRecoveryRate;
    int32_t MPRecoveryPoints;
    uint8_t FieldOnly;
    uint8_t DeadOnly;
    int32_t MaxHPGain;
    int32_t MaxMPGain;
    int32_t AttackGain;
    int32_t DefenceGain;
    int32_t MindGain;
    int32_t AgilityGain;
    uint8_t UseMessage;
    int32_t SkillId;
    int32_t SwitchId;
    uint8_t UsableInField;
    uint8_t UsableInBattle;
    // Each count goes with the byte string after it, one byte per flag. Change them through the
    // setters above, which pass both to the same helper; changing one alone breaks the match.
    int32_t HeroFlagCount;
    std::string HeroFlags;
    int32_t ConditionFlagCount;
    std::string ConditionFlags;
    int32_t AttributeFlagCount;
    std::string AttributeFlags;
    int32_t ConditionChance;
};

class TTavItem : public TCatalogOf<TTavItemItem> {
public:
    TTavItem() { ReuseItems(); }
};
