// Monster groups: members placed on the battle view, the terrains they appear on, and
// battle event pages (a start condition and a command list each).
#pragma once

#include "Catalog.h"
#include "TD_Event.h"

#include <cstdint>
#include <string>

class TTavMonGroupMonsterItem : public TCatalogItem {
public:
    explicit TTavMonGroupMonsterItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    int32_t MonsterId;
    int32_t X; // centre on the 320 x 160 battle view
    int32_t Y;
    uint8_t Invisible;
};

class TTavMonGroupMonster : public TCatalogOf<TTavMonGroupMonsterItem> {
public:
    TTavMonGroupMonster() { ReuseItems(); }
};

class TTavBattleEventTrigger : public TCatalogBaseItem {
public:
    enum : uint8_t {
        SwitchAFlag = 0x01,
        SwitchBFlag = 0x02,
        VariableFlag = 0x04,
        TurnFlag = 0x08,
        ExhaustionFlag = 0x10,
        EnemyHPFlag = 0x20,
        HeroHPFlag = 0x40,
    };

    TTavBattleEventTrigger() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    uint8_t Flags;
    int32_t SwitchAId;
    int32_t SwitchBId;
    int32_t VariableId;
    int32_t VariableValue;
    int32_t TurnA;
    int32_t TurnB;
    int32_t ExhaustionFrom;
    int32_t ExhaustionTo;
    int32_t EnemyIndex;
    int32_t EnemyHPFrom;
    int32_t EnemyHPTo;
    int32_t HeroId;
    int32_t HeroHPFrom;
    int32_t HeroHPTo;
};

class TTavBattleEventPageItem : public TTavBaseEventPageItem {
public:
    explicit TTavBattleEventPageItem(int32_t id) : TTavBaseEventPageItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    TTavBattleEventTrigger Trigger;
};

class TTavBattleEventPage : public TCatalogOf<TTavBattleEventPageItem> {
public:
    TTavBattleEventPage() { ReuseItems(); }
};

class TTavMonGroupItem : public TCatalogItem {
public:
    explicit TTavMonGroupItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    // No members, no terrain flags, one page with id 1.
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;

    // New entries are 1; a terrain beyond the flags reads as 1 (may appear).
    void SetTerrainFlagCount(int32_t n);
    int32_t GetTerrainFlag(int32_t terrainId) const;
    void SetTerrainFlag(int32_t terrainId, int32_t flag);

    TTavMonGroupMonster Members;
    int32_t TerrainFlagCount;
    std::string TerrainFlags;
    TTavBattleEventPage Pages;

private:
    void ClearExceptLists();
    void ResetPages();
};

class TTavMonGroup : public TCatalogOf<TTavMonGroupItem> {
public:
    TTavMonGroup() { ReuseItems(); }
};
