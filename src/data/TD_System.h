// Music and sound settings, the battle test party and the system record of game-wide
// settings (vehicles, title and system pictures, initial party, system music and sounds,
// screen transitions, battle test and battle animation editor settings).
#pragma once

#include "Catalog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The music or sound name that stands for none.
inline constexpr const char* SoundOffName = "(OFF)";

class TTavMusic : public TCatalogBaseItem {
public:
    TTavMusic() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    // A direct copy of the fields, only from another music record.
    void Assign(TCatalogBaseItem& source) override;

    std::string FileName; // in the folder "Music"
    int32_t FadeIn;       // milliseconds
    int32_t Volume;       // percent, 0 to 100
    int32_t Tempo;        // percent, 50 to 150
    int32_t Balance;      // 0 left, 50 centre, 100 right
};

class TTavSound : public TCatalogBaseItem {
public:
    TTavSound() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    // A direct copy of the fields, only from another sound record.
    void Assign(TCatalogBaseItem& source) override;

    std::string FileName; // in the folder "Sound"
    int32_t Volume;
    int32_t Tempo;
    int32_t Balance;
};

// One hero of the battle test party.
class TTavTestPlayerItem : public TCatalogItem {
public:
    static constexpr int EquipmentSlots = 5;

    explicit TTavTestPlayerItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;

    // Slot 0 weapon, 1 shield or second weapon, 2 armour, 3 helmet, 4 accessory; 0 outside.
    int32_t GetEquipment(int slot) const;
    void SetEquipment(int slot, int32_t itemId);

    int32_t HeroId;
    int32_t Level;
    // Five item ids and a spare word. Fields 11 to 15 each store the 32 bits beginning at
    // word k (word k + 65536 x word k + 1); reading one sets both words.
    std::array<uint16_t, 6> Equipment;

private:
    void FlushEquipmentWord();
    int32_t equipmentWord_ = 0;
    int pendingSlot_ = -1; // the word whose read value equipmentWord_ holds
};

class TTavTestPlayer : public TCatalogOf<TTavTestPlayerItem> {
public:
    TTavTestPlayer() { ReuseItems(); }
};

class TTavSystem : public TCatalogBaseItem {
public:
    static constexpr int MusicCount = 8;
    static constexpr int SoundCount = 12;
    static constexpr int TransitionCount = 6;

    // Indexes into Musics.
    enum { msTitle, msBattle, msBattleEnd, msInn, msSmallShip, msLargeShip, msAirship, msGameOver };
    // Indexes into Sounds.
    enum {
        snCursor,
        snDecision,
        snCancel,
        snBuzzer,
        snBattleStart,
        snEscape,
        snEnemyAttack,
        snEnemyDamaged,
        snAllyDamaged,
        snEvasion,
        snEnemyDefeated,
        snItemUse
    };
    // Indexes into Transitions.
    enum {
        trTeleportErase,
        trTeleportShow,
        trBattleStartErase,
        trBattleStartShow,
        trBattleEndErase,
        trBattleEndShow
    };

    TTavSystem() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    // Counts the save, then saves.
    void SaveToWriter(TBerWriter& writer) override;

    void SetPartySize(int32_t n);
    // The hero id at index, 0 outside the party.
    int32_t GetPartyMember(int index) const;
    // Ignored outside the party; hero id 0 cuts the party to index members.
    void SetPartyMember(int index, int32_t heroId);

    std::string SmallShipGraphic;
    std::string LargeShipGraphic;
    std::string AirshipGraphic;
    int32_t SmallShipIndex;
    int32_t LargeShipIndex;
    int32_t AirshipIndex;
    std::string TitleGraphic;
    std::string GameOverGraphic;
    std::string SystemGraphic;
    int32_t PartySize;
    std::vector<uint16_t> PartyHeroes;
    std::array<TTavMusic, MusicCount> Musics;
    std::array<TTavSound, SoundCount> Sounds;
    std::array<uint8_t, TransitionCount> Transitions;
    int32_t WallpaperMode; // 0 stretched, 1 tiled
    int32_t FontIndex;
    int32_t AnimationTargetMonsterId;
    uint8_t AnimationGrid; // 1: cells move on an 8-pixel grid
    std::string BattleTestBackdrop;
    TTavTestPlayer TestParty;
    int32_t SaveCount;
};
