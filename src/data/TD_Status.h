// Terrains, attributes and conditions.
#pragma once

#include "Catalog.h"

#include <cstdint>
#include <string>

class TTavGroundItem : public TCatalogItem {
public:
    explicit TTavGroundItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    int32_t Damage;
    int32_t EncounterRate;
    std::string BattleBackName;
    uint8_t SmallShipPass;
    uint8_t LargeShipPass;
    uint8_t AirshipPass;
    uint8_t AirshipLand;
    uint8_t CharacterDisplay; // 0 normal, 1 lower third, 2 lower half, 3 wholly semi-transparent
};

class TTavAttribItem : public TCatalogItem {
public:
    explicit TTavAttribItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    uint8_t Kind; // 0 weapon, 1 magic
    int32_t RateA;
    int32_t RateB;
    int32_t RateC;
    int32_t RateD;
    int32_t RateE;
};

// A condition. Condition 1 is the incapacitated state: its cleared values differ, its colour
// and priority are always stored, and its already-in and turn messages are never kept.
class TTavStatusItem : public TCatalogItem {
public:
    explicit TTavStatusItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override;
    void Clear() override;
    // The record load; for condition 1 the messages 53 and 54 are emptied afterwards.
    void LoadFromReader(TBerReader& reader) override;

    uint8_t Kind; // 0 battle only, 1 also on the map
    int32_t Colour;
    int32_t Priority;
    uint8_t Restriction; // 0 none, 1 cannot act, 2 attacks enemies, 3 attacks allies
    int32_t RateA;
    int32_t RateB;
    int32_t RateC;
    int32_t RateD;
    int32_t RateE;
    int32_t RecoveryTurns;
    int32_t RecoveryChance;
    int32_t ShockRecovery;
    uint8_t HalveAttack;
    uint8_t HalveDefence;
    uint8_t HalveMind;
    uint8_t HalveAgility;
    int32_t HitRate;
    uint8_t BlockAttackSkills;
    int32_t AttackSkillLimit;
    uint8_t BlockMindSkills;
    int32_t MindSkillLimit;
    std::string AllyMessage;
    std::string EnemyMessage;
    std::string AlreadyMessage;
    std::string TurnMessage;
    std::string RecoveryMessage;
    int32_t BattleHPRate;
    int32_t BattleHPPoints;
    int32_t MapHPSteps;
    int32_t MapHPPoints;
    int32_t BattleMPRate;
    int32_t BattleMPPoints;
    int32_t MapMPSteps;
    int32_t MapMPPoints;
};

class TTavGround : public TCatalogOf<TTavGroundItem> {
public:
    TTavGround() { ReuseItems(); }
};
class TTavAttrib : public TCatalogOf<TTavAttribItem> {
public:
    TTavAttrib() { ReuseItems(); }
};
class TTavStatus : public TCatalogOf<TTavStatusItem> {
public:
    TTavStatus() { ReuseItems(); }
};
