// Heroes: names, graphics, levels, parameter and experience curves, initial equipment,
// skills learned by level, a custom battle command and resistance ranks.
#pragma once

#include "Catalog.h"

#include <array>
#include <cstdint>
#include <string>

class TTavPlayerLearningItem : public TCatalogItem {
public:
    explicit TTavPlayerLearningItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    int32_t Level;
    int32_t SkillId;
};

class TTavPlayerLearning : public TCatalogOf<TTavPlayerLearningItem> {
public:
    TTavPlayerLearning() { ReuseItems(); }
};

class TTavPlayerItem : public TCatalogItem {
public:
    static constexpr int ParameterKinds = 6; // max HP, max MP, attack, defence, mind, agility
    static constexpr int MaxLevels = 50;
    static constexpr int EquipmentSlots = 5;
    static constexpr uint8_t DefaultRank = 2; // C

    explicit TTavPlayerItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    // Trims the rank arrays, then saves.
    void SaveToWriter(TBerWriter& writer) override;

    // Kind 0 to 5, level 1 to 50; 0 outside.
    int32_t GetParameter(int kind, int level) const;
    // Stores the low 16 bits; ignored outside.
    void SetParameter(int kind, int level, int32_t value);
    int32_t GetEquipment(int slot) const;
    void SetEquipment(int slot, int32_t itemId);

    void SetConditionRankCount(int32_t n);
    void SetAttributeRankCount(int32_t n);
    int32_t GetConditionRank(int32_t id) const;
    int32_t GetAttributeRank(int32_t id) const;
    void SetConditionRank(int32_t id, int32_t rank);
    void SetAttributeRank(int32_t id, int32_t rank);

    std::string Title;
    std::string CharSetName;
    int32_t CharSetIndex;
    uint8_t Translucent;
    int32_t InitialLevel;
    int32_t MaxLevel;
    uint8_t CriticalHits;
    int32_t CriticalChance;
    std::string FaceName;
    int32_t FaceIndex;
    uint8_t TwoWeapons;
    uint8_t FixedEquipment;
    uint8_t AIControl;
    uint8_t StrongDefence;
    // Curve k at level L is Parameters[50 k + L - 1].
    std::array<uint16_t, ParameterKinds * MaxLevels> Parameters;
    int32_t ExpBase;
    int32_t ExpAdditional;
    int32_t ExpCorrection;
    std::array<uint16_t, EquipmentSlots> InitialEquipment;
    int32_t UnarmedAnimation;
    TTavPlayerLearning LearnedSkills;
    uint8_t CustomCommand;
    std::string CustomCommandName;
    int32_t ConditionRankCount;
    std::string ConditionRanks;
    int32_t AttributeRankCount;
    std::string AttributeRanks;
};

class TTavPlayer : public TCatalogOf<TTavPlayerItem> {
public:
    TTavPlayer() { ReuseItems(); }
};
