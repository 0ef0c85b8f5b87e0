/*
 * Holds the stored form, cleared values and accessors of music, sound, battle test hero and system
 * records. The system record contains the others: its table hands over music and sound members as
 * nested records and the test party as a list, and its Clear clears them too. The test hero packs
 * neighbouring equipment slots into 32-bit words, so a word read is split one step late, by the
 * next DescribeField call or at the end of the load.
 */
#include "TD_System.h"

#include "TD_RankArray.h"

#include <algorithm>
#include <utility>

// ---- TTavMusic

const TCatalogFieldTable& TTavMusic::Fields() const
{
    // FileName clears to SoundOffName rather than to an empty text, and its entry passes false
    // where the texts that clear to empty pass true; change one only together with the other.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavMusic>,
                                          {
                                              FieldString<1, &TTavMusic::FileName, false>,
                                              FieldInt<2, &TTavMusic::FadeIn, 0>,
                                              FieldInt<3, &TTavMusic::Volume, 100>,
                                              FieldInt<4, &TTavMusic::Tempo, 100>,
                                              FieldInt<5, &TTavMusic::Balance, 50>,
                                          }};
    return table;
}

void TTavMusic::Clear()
{
    FileName = SoundOffName;
    FadeIn = 0;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TTavMusic::Assign(TCatalogBaseItem& source)
{
    // A source of another type gives null here and leaves this record untouched. A new member
    // needs its own line below to be copied.
    if (auto* s = dynamic_cast<TTavMusic*>(&source)) {
        FileName = s->FileName;
        FadeIn = s->FadeIn;
        Volume = s->Volume;
        Tempo = s->Tempo;
        Balance = s->Balance;
    }
}

// ---- TTavSound

const TCatalogFieldTable& TTavSound::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavSound>,
                                          {
                                              FieldString<1, &TTavSound::FileName, false>,
                                              FieldInt<3, &TTavSound::Volume, 100>,
                                              FieldInt<4, &TTavSound::Tempo, 100>,
                                              FieldInt<5, &TTavSound::Balance, 50>,
                                          }};
    return table;
}

void TTavSound::Clear()
{
    FileName = SoundOffName;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TTavSound::Assign(TCatalogBaseItem& source)
{
    if (auto* s = dynamic_cast<TTavSound*>(&source)) {
        FileName = s->FileName;
        Volume = s->Volume;
        Tempo = s->Tempo;
        Balance = s->Balance;
    }
}

// ---- TTavTestPlayerItem

namespace {
// The table entry of an equipment word (its write form; reading goes through DescribeField).
template <int Slot>
inline constexpr TCatalogField TestEquipmentField{
    11 + Slot, [](TCatalogBaseItem& item, TCatalogVarData& d) { item.DescribeField(11 + Slot, d, false); }};
} // namespace

const TCatalogFieldTable& TTavTestPlayerItem::Fields() const
{
    static const TCatalogFieldTable table{
        FieldInt<1, &TTavTestPlayerItem::HeroId, 1>,
        FieldInt<2, &TTavTestPlayerItem::Level, 1>,
        TestEquipmentField<0>,
        TestEquipmentField<1>,
        TestEquipmentField<2>,
        TestEquipmentField<3>,
        TestEquipmentField<4>,
    };
    return table;
}

// Fields 11 to 15 have no member of their own: data points at equipmentWord_, which all five
// share. A written word therefore has to be used before the next call, and a read word arrives
// only after this call returns, so pendingSlot_ remembers where it belongs.
void TTavTestPlayerItem::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    // A word read last is split into its two slots before the next field is read.
    if (reading)
        FlushEquipmentWord();
    if (id < 11 || id > 15) {
        TCatalogBaseItem::DescribeField(id, data, reading);
        return;
    }
    const int slot = id - 11;
    if (reading) {
        equipmentWord_ = 0;
        pendingSlot_ = slot;
    } else {
        // Ids 3 and 7 in slots 0 and 1 give 3 + 7 x 65536 = 458755 for field 11. The unsigned
        // casts matter, since an id of 32768 or more shifted as an int would reach the sign bit.
        // Slot 4 pairs with the spare sixth word.
        equipmentWord_ = static_cast<int32_t>(static_cast<uint32_t>(Equipment[slot]) |
                                              (static_cast<uint32_t>(Equipment[slot + 1]) << 16));
    }
    data.SetInteger(&equipmentWord_, 0);
}

void TTavTestPlayerItem::FlushEquipmentWord()
{
    if (pendingSlot_ < 0)
        return;
    // 458755 gives 3 for the pending slot and 7 for the next one. Neighbouring fields share a
    // slot, so the word read later decides it.
    const auto word = static_cast<uint32_t>(equipmentWord_);
    Equipment[pendingSlot_] = static_cast<uint16_t>(word & 0xFFFF);
    Equipment[pendingSlot_ + 1] = static_cast<uint16_t>(word >> 16);
    pendingSlot_ = -1;
}

void TTavTestPlayerItem::Clear()
{
    HeroId = 1;
    Level = 1;
    Equipment.fill(0);
    // Drops a word still waiting, which a later flush would otherwise write into the emptied
    // slots.
    pendingSlot_ = -1;
}

void TTavTestPlayerItem::LoadFromReader(TBerReader& reader)
{
    try {
        LoadFields(reader);
    } catch (...) {
        // The last word read has no following DescribeField call to split it, so it is stored here
        // even when the load fails.
        FlushEquipmentWord();
        throw;
    }
    FlushEquipmentWord();
}

int32_t TTavTestPlayerItem::GetEquipment(int slot) const
{
    return slot >= 0 && slot < EquipmentSlots ? Equipment[slot] : 0;
}

void TTavTestPlayerItem::SetEquipment(int slot, int32_t itemId)
{
    // The spare word at index 5 is out of reach here. Ids are cut to 16 bits, so 70000 is stored
    // as 4464.
    if (slot >= 0 && slot < EquipmentSlots)
        Equipment[slot] = static_cast<uint16_t>(itemId);
}

// ---- TTavSystem

namespace {
// Ids 31 to 38 for K from 0 to 7. The cast is unchecked, so these entries belong in a TTavSystem
// table alone.
template <int K>
inline constexpr TCatalogField MusicField{31 + K, [](TCatalogBaseItem& item, TCatalogVarData& d) {
                                              d.SetField(vkRecord, &static_cast<TTavSystem&>(item).Musics[K],
                                                         0);
                                          }};
template <int K>
inline constexpr TCatalogField SoundField{41 + K, [](TCatalogBaseItem& item, TCatalogVarData& d) {
                                              d.SetField(vkRecord, &static_cast<TTavSystem&>(item).Sounds[K],
                                                         0);
                                          }};
template <int K>
inline constexpr TCatalogField TransitionField{
    61 + K, [](TCatalogBaseItem& item, TCatalogVarData& d) {
        d.SetField(vkBuffer, &static_cast<TTavSystem&>(item).Transitions[K], 1);
    }};

// K runs from 0 to 11 and expands SoundField into ids 41 to 52. Music and transition entries are
// listed by hand, so raising MusicCount or TransitionCount needs a new line here; a twenty-first
// sound would run into 61, the first transition.
template <size_t... K> TCatalogFieldTable MakeSystemTable(std::index_sequence<K...>)
{
    return TCatalogFieldTable{
        FieldString<11, &TTavSystem::SmallShipGraphic, true>,
        FieldString<12, &TTavSystem::LargeShipGraphic, true>,
        FieldString<13, &TTavSystem::AirshipGraphic, true>,
        FieldInt<14, &TTavSystem::SmallShipIndex, 0>,
        FieldInt<15, &TTavSystem::LargeShipIndex, 0>,
        FieldInt<16, &TTavSystem::AirshipIndex, 0>,
        FieldString<17, &TTavSystem::TitleGraphic, true>,
        FieldString<18, &TTavSystem::GameOverGraphic, true>,
        FieldString<19, &TTavSystem::SystemGraphic, true>,
        FieldInt<21, &TTavSystem::PartySize, 1>,
        FieldBlock<22, &TTavSystem::PartyHeroes, &TTavSystem::PartySize>,
        MusicField<0>,
        MusicField<1>,
        MusicField<2>,
        MusicField<3>,
        MusicField<4>,
        MusicField<5>,
        MusicField<6>,
        MusicField<7>,
        SoundField<K>...,
        TransitionField<0>,
        TransitionField<1>,
        TransitionField<2>,
        TransitionField<3>,
        TransitionField<4>,
        TransitionField<5>,
        FieldInt<71, &TTavSystem::WallpaperMode, 0>,
        FieldInt<72, &TTavSystem::FontIndex, 0>,
        FieldInt<81, &TTavSystem::AnimationTargetMonsterId, 1>,
        FieldBuffer<82, &TTavSystem::AnimationGrid>,
        FieldString<84, &TTavSystem::BattleTestBackdrop, true>,
        FieldList<85, &TTavSystem::TestParty>,
        FieldInt<91, &TTavSystem::SaveCount, 0>,
    };
}
} // namespace

const TCatalogFieldTable& TTavSystem::Fields() const
{
    static const TCatalogFieldTable table = MakeSystemTable(std::make_index_sequence<SoundCount>());
    return table;
}

void TTavSystem::Clear()
{
    SmallShipGraphic.clear();
    LargeShipGraphic.clear();
    AirshipGraphic.clear();
    SmallShipIndex = 0;
    LargeShipIndex = 0;
    AirshipIndex = 0;
    TitleGraphic.clear();
    GameOverGraphic.clear();
    SystemGraphic.clear();
    PartySize = 1;
    // One hero with id 1, to match the PartySize of 1 above.
    PartyHeroes.assign(1, 1);
    for (auto& m : Musics)
        m.Clear();
    for (auto& s : Sounds)
        s.Clear();
    Transitions.fill(0);
    WallpaperMode = 0;
    FontIndex = 0;
    AnimationTargetMonsterId = 1;
    AnimationGrid = 1;
    BattleTestBackdrop.clear();
    TestParty.Clear();
    SaveCount = 0;
}

void TTavSystem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    ClampCountToBlock(PartySize, PartyHeroes.size());
}

// The raised count is what gets stored, and it stays in the item: after Clear the first save
// writes 1 and the second 2.
void TTavSystem::SaveToWriter(TBerWriter& writer)
{
    // A 32-bit counter: past its top it wraps round rather than overflow.
    SaveCount = static_cast<int32_t>(static_cast<uint32_t>(SaveCount) + 1);
    SaveFields(writer);
}

void TTavSystem::SetPartySize(int32_t n)
{
    n = std::max<int32_t>(n, 0);
    PartySize = n;
    PartyHeroes.resize(static_cast<size_t>(n));
}

int32_t TTavSystem::GetPartyMember(int index) const
{
    // PartySize is a public member and can be set without resizing the list, so both bounds are
    // checked.
    if (index < 0 || index >= PartySize || static_cast<size_t>(index) >= PartyHeroes.size())
        return 0;
    return PartyHeroes[static_cast<size_t>(index)];
}

void TTavSystem::SetPartyMember(int index, int32_t heroId)
{
    if (index < 0 || index >= PartySize || static_cast<size_t>(index) >= PartyHeroes.size())
        return;
    PartyHeroes[static_cast<size_t>(index)] = static_cast<uint16_t>(heroId);
    // Nobody moves up: clearing index 1 of the party 3, 5, 8 leaves just 3, since the 8 behind the
    // gap goes too.
    if (heroId == 0)
        SetPartySize(index);
}
