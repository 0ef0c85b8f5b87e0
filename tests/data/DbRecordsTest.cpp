// Field tables and overrides of the database records.
#include "RecordFields.h"
#include "TD_DataBase.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Ids = std::vector<int32_t>;

// ---- music, sound, test party, system

TEST(SystemRecords, ClearedSystemRecordStoresItsAlwaysWrittenFields)
{
    // Most fields are left out when they hold their default; the ids gathered here are written
    // even by a cleared record. Field 21, the party size, is not among them, while the member
    // block 22 is.
    TTavSystem sys;
    const std::string bytes = SavedBytes(sys);
    Ids expected{22};
    for (int id = 31; id <= 38; ++id)
        expected.push_back(id);
    for (int id = 41; id <= 52; ++id)
        expected.push_back(id);
    for (int id = 61; id <= 66; ++id)
        expected.push_back(id);
    expected.insert(expected.end(), {82, 85, 91});
    EXPECT_EQ(RecordIds(bytes), expected);
    // Members are 16-bit words, low byte first, so this is a party of one with hero 1.
    EXPECT_EQ(Hex(RecordField(bytes, 22)), "01 00");
    // A nested record: field 1, five characters, and the closing 00. Its other fields hold their
    // defaults and are left out.
    EXPECT_EQ(Hex(RecordField(bytes, 31)), "01 05 28 4F 46 46 29 00"); // only "(OFF)"
    EXPECT_EQ(Hex(RecordField(bytes, 52)), "01 05 28 4F 46 46 29 00");
    EXPECT_EQ(Hex(RecordField(bytes, 61)), "00");
    EXPECT_EQ(Hex(RecordField(bytes, 82)), "01");
    EXPECT_EQ(Hex(RecordField(bytes, 85)), "00");
    EXPECT_EQ(IntPayload(RecordField(bytes, 91)), 1);
}

// Assign raises the source's count just as a save does, then copies the raised value: two saves
// and one Assign leave 3 on both objects.
TEST(SystemRecords, EverySaveAndAssignCountsOnTheSource)
{
    TTavSystem sys;
    SavedBytes(sys);
    SavedBytes(sys);
    TTavSystem copy;
    copy.Assign(sys);
    EXPECT_EQ(sys.SaveCount, 3);
    EXPECT_EQ(copy.SaveCount, 3);

    // A count at the top of its range (a damaged or very old file) wraps round as a 32-bit
    // word does.
    sys.SaveCount = INT32_MAX;
    const std::string wrapped = SavedBytes(sys);
    EXPECT_EQ(sys.SaveCount, INT32_MIN);
    TTavSystem back;
    LoadBytes(back, wrapped);
    EXPECT_EQ(back.SaveCount, INT32_MIN);
}

// Slots run from 0 to PartySize - 1. Setting a slot outside that range does not enlarge the party,
// and reading one gives 0.
TEST(SystemRecords, PartyMembers)
{
    TTavSystem sys;
    sys.SetPartySize(3);
    sys.SetPartyMember(0, 4);
    sys.SetPartyMember(1, 5);
    sys.SetPartyMember(2, 6);
    sys.SetPartyMember(3, 7); // outside: ignored
    EXPECT_EQ(sys.GetPartyMember(2), 6);
    EXPECT_EQ(sys.GetPartyMember(3), 0);
    EXPECT_EQ(Hex(RecordField(SavedBytes(sys), 22)), "04 00 05 00 06 00");

    // A zero ends the party at that slot: of 4, 5, 6 only 4 remains, and the 6 behind the gap is
    // dropped too.
    sys.SetPartyMember(1, 0);
    EXPECT_EQ(sys.PartySize, 1);
    EXPECT_EQ(sys.GetPartyMember(0), 4);
    EXPECT_EQ(sys.GetPartyMember(1), 0);

    TTavSystem back;
    LoadBytes(back, SavedBytes(sys));
    EXPECT_EQ(back.PartySize, 1);
    EXPECT_EQ(back.GetPartyMember(0), 4);
}

// Each stored field is a 32-bit number with one slot in its low half and the next slot in its high
// half, so neighbouring fields repeat a slot. Slots 0 and 1 give 5 * 65536 + 3 = 327683 in field
// 11; slots 1 and 2 give 0 * 65536 + 5 = 5 in field 12. The fields after that are zero and left
// out.
TEST(SystemRecords, TestHeroEquipmentWordsShareTheirHighHalf)
{
    TTavTestPlayerItem hero(1);
    hero.SetEquipment(0, 3);
    hero.SetEquipment(1, 5);
    hero.SetEquipment(5, 9); // outside: ignored
    const std::string bytes = SavedBytes(hero);
    EXPECT_EQ(RecordIds(bytes), (Ids{11, 12}));
    EXPECT_EQ(IntPayload(RecordField(bytes, 11)), 327683);
    EXPECT_EQ(IntPayload(RecordField(bytes, 12)), 5);

    TTavTestPlayerItem back(1);
    // No stored field mentions this slot, so the expected 0 shows that a load clears the record
    // first.
    back.SetEquipment(4, 8); // overwritten by the load
    LoadBytes(back, bytes);
    const int32_t expected[] = {3, 5, 0, 0, 0};
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(back.GetEquipment(slot), expected[slot]) << slot;
    EXPECT_EQ(back.GetEquipment(-1), 0);
    EXPECT_EQ(back.GetEquipment(5), 0);
}

// Slot 4 has no real neighbour, so Equipment has a sixth word for the high half: field 15 becomes
// 2 * 65536 + 7 = 131079. Field 14 carries the 7 in its high half as well, which must not leak
// into slot 3 on load.
TEST(SystemRecords, TestHeroLastSlotAndSpareWord)
{
    TTavTestPlayerItem hero(1);
    hero.SetEquipment(4, 7);
    hero.Equipment[5] = 2; // the spare word travels in field 15's high half
    TTavTestPlayerItem back(1);
    LoadBytes(back, SavedBytes(hero));
    EXPECT_EQ(back.GetEquipment(4), 7);
    EXPECT_EQ(back.Equipment[5], 2);
    EXPECT_EQ(back.GetEquipment(3), 0);
}

TEST(SystemRecords, MusicAndSoundDefaults)
{
    TTavMusic music;
    // Only the name and a fade-in stored: the others come back as their defaults.
    LoadBytes(music, Bytes("01 04 54 75 6E 65 02 02 81 00 00"));
    EXPECT_EQ(music.FileName, "Tune");
    EXPECT_EQ(music.FadeIn, 128);
    EXPECT_EQ(music.Volume, 100);
    EXPECT_EQ(music.Tempo, 100);
    EXPECT_EQ(music.Balance, 50);

    TTavSound sound;
    sound.Volume = 70;
    // The name is written even when unchanged, the volume because 70 was set.
    EXPECT_EQ(RecordIds(SavedBytes(sound)), (Ids{1, 3}));
    EXPECT_EQ(TTavSound().FileName, "(OFF)");
}

TEST(SystemRecords, MusicAndSoundAssignOnlyFromTheirOwnClass)
{
    TTavMusic a, b;
    a.FileName = "Town";
    a.Tempo = 120;
    b.Assign(a);
    EXPECT_EQ(b.FileName, "Town");
    EXPECT_EQ(b.Tempo, 120);

    TTavSound s;
    // The argument may be of another record class, so Assign has to check what it got; a mismatch
    // leaves the target as it was and raises no error.
    s.Assign(a); // another class: nothing
    EXPECT_EQ(s.FileName, "(OFF)");
    b.Assign(s);
    EXPECT_EQ(b.FileName, "Town");
}

// ---- vocabulary

TEST(VocabularyRecord, ClearedRecordWritesAll120EmptyStrings)
{
    // Empty texts are stored too, each with length 0. The 120 ids lie between 1 and 153, so there
    // are gaps, and the order must be strictly ascending.
    TTavVocabulary voc;
    const auto entries = RecordEntries(SavedBytes(voc));
    ASSERT_EQ(entries.size(), 120u);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i].Payload.empty());
        if (i > 0) {
            EXPECT_LT(entries[i - 1].Id, entries[i].Id);
        }
    }
    EXPECT_EQ(entries.front().Id, 1);
    EXPECT_EQ(entries.back().Id, 153);
}

// Shop and inn holders give access to the record's own texts: what is set through them appears in
// the saved fields without a further step. The id functions count texts from 1 while the arrays
// count from 0, so Texts[10] of shop 2 is text 11, field 77.
TEST(VocabularyRecord, ShopAndInnHoldersAreTheirFields)
{
    TTavVocabulary voc;
    EXPECT_EQ(TTavVocabulary::ShopTextId(2, 11), 77);
    EXPECT_EQ(TTavVocabulary::InnTextId(1, 1), 85);
    voc.GetShop(2)->Texts[10] = "Sold.";
    voc.GetInn(1)->Texts[0] = "Stay for ";
    *voc.Text(95) = "G";
    const std::string bytes = SavedBytes(voc);
    EXPECT_EQ(RecordField(bytes, 77), "Sold.");
    EXPECT_EQ(RecordField(bytes, 85), "Stay for ");
    EXPECT_EQ(voc.GetShop(3), nullptr);
    EXPECT_EQ(voc.GetInn(2), nullptr);
    EXPECT_EQ(voc.Text(52), nullptr); // between shop types
    EXPECT_EQ(voc.Text(0), nullptr);

    TTavVocabulary back;
    *back.Text(1) = "stale";
    // 4D is 77, followed by five characters. Text 1 is not in the record and must come back empty,
    // not stale.
    LoadBytes(back, Bytes("4D 05 53 6F 6C 64 2E 00")); // only field 77
    EXPECT_EQ(back.GetShop(2)->Texts[10], "Sold.");
    EXPECT_EQ(*back.Text(1), "");
}

// ---- switches and variables

TEST(SwitchRecords, Captions)
{
    // Ids are padded with zeros to four digits, and longer ones are not cut. The colon appears
    // only when there is a name.
    struct Case {
        int32_t id;
        const char* name;
        const char* caption;
    } cases[] = {{7, "Door", "0007:Door"}, {12, "", "0012"}, {12345, "Big", "12345:Big"}};
    for (const auto& c : cases) {
        TTavSwitchItem sw(c.id);
        sw.Name = c.name;
        std::string text;
        sw.GetCaption(text);
        EXPECT_EQ(text, c.caption);
        TTavVariableItem var(c.id);
        var.Name = c.name;
        // The string still holds the switch's caption here, so GetCaption has to replace its
        // contents and not append to them.
        var.GetCaption(text);
        EXPECT_EQ(text, c.caption);
    }
}

TEST(SwitchRecords, UnnamedSwitchIsItsIdAndAnEmptyRecord)
{
    TTavSwitch list;
    list.GetOrCreate(1);
    // Count 1, id 1, then the closing 00 of a record without fields.
    EXPECT_EQ(Hex(SavedBytes(list)), "01 01 00");
}

// ---- heroes

TEST(HeroRecords, NewHeroCurves)
{
    // Kinds run from 0 to 5 and levels from 1 to 50; the last three cases lie just outside and
    // read as 0.
    TTavPlayerItem hero(1);
    struct Case {
        int kind, level, value;
    } cases[] = {{0, 1, 40}, {0, 50, 600}, {1, 50, 600}, {2, 1, 15}, {3, 50, 150},
                 {4, 1, 20}, {5, 50, 300}, {6, 1, 0},    {0, 0, 0},  {0, 51, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(hero.GetParameter(c.kind, c.level), c.value) << c.kind << " " << c.level;

    // The whole table is compared, so a write with a bad kind or level that landed in a
    // neighbouring entry would be noticed.
    const auto before = hero.Parameters;
    hero.SetParameter(6, 1, 99);
    hero.SetParameter(0, 51, 99);
    hero.SetParameter(-1, 1, 99);
    EXPECT_EQ(hero.Parameters, before);
    // Parameters are 16-bit words: 70000 - 65536 = 4464 is kept.
    hero.SetParameter(2, 10, 70000); // low 16 bits
    EXPECT_EQ(hero.GetParameter(2, 10), 70000 & 0xFFFF);
}

TEST(HeroRecords, NewHeroStoresCurvesEquipmentSkillsAndEmptyRankBlocks)
{
    TTavPlayerItem hero(1);
    const std::string bytes = SavedBytes(hero);
    EXPECT_EQ(RecordIds(bytes), (Ids{31, 51, 63, 72, 74}));
    // Six kinds of 50 levels at two bytes each give 600 bytes. The first word, 28 00, is 40: kind
    // 0 at level 1.
    EXPECT_EQ(RecordField(bytes, 31).size(), 600u);
    EXPECT_EQ(Hex(RecordField(bytes, 31).substr(0, 4)), "28 00 2B 00");
    // The rank block is present with length 0, which differs from "<absent>". Its count field 71
    // is the one left out.
    EXPECT_EQ(RecordField(bytes, 72), "");
}

// Trailing ranks equal to the default 2 are dropped first, and then the array is cut to the number
// of conditions. The order shows in 02 00 02 02 with one condition: dropping gives 02 00, cutting
// gives 02, and this 02 stays. Cutting first would have left nothing. Arrays shorter than the
// number of conditions are not filled up, as the 04 with five conditions shows.
TEST(HeroRecords, RankTrimming)
{
    struct Case {
        const char* ranks;
        int conditions; // in the database; -1: no database
        int count;      // field 71; -1: absent
        const char* block;
    } cases[] = {
        {"02 02 02 02", -1, -1, ""}, {"02 00 02 02", -1, 2, "02 00"},
        {"02 00 02 02", 1, 1, "02"}, {"02 00 02 02", 0, -1, ""},
        {"04", 5, 1, "04"},
    };
    for (const auto& c : cases) {
        // The hero finds the number of conditions through the global catalog. With this pointer
        // empty there is no catalog, and only the dropping of trailing defaults applies.
        std::unique_ptr<TTavDataBase> db;
        if (c.conditions >= 0) {
            db = std::make_unique<TTavDataBase>();
            TTavDataBase::ResetCatalog(*DbStatus, c.conditions);
        }
        TTavPlayerItem hero(1);
        const std::string ranks = Bytes(c.ranks);
        // The count comes first, because SetConditionRank ignores ids beyond it. Ids start at 1,
        // the string index at 0.
        hero.SetConditionRankCount(static_cast<int32_t>(ranks.size()));
        for (size_t i = 0; i < ranks.size(); ++i)
            hero.SetConditionRank(static_cast<int32_t>(i + 1), ranks[i]);
        const std::string bytes = SavedBytes(hero);
        const std::string count = RecordField(bytes, 71);
        // RecordField reports a missing field as the text "<absent>", which must not be decoded as
        // a number.
        EXPECT_EQ(count == "<absent>" ? -1 : IntPayload(count), c.count) << c.ranks << " / " << c.conditions;
        EXPECT_EQ(Hex(RecordField(bytes, 72)), c.block) << c.ranks << " / " << c.conditions;
        // The trimming also changed the record in memory.
        EXPECT_EQ(hero.ConditionRankCount, static_cast<int32_t>(Bytes(c.block).size()));
    }
}

// Reading an id outside the array, 0 included, gives the default rank 2; writing one is ignored
// and does not enlarge the array.
TEST(HeroRecords, RankLookups)
{
    TTavPlayerItem hero(1);
    hero.SetAttributeRankCount(2);
    hero.SetAttributeRank(1, 0);
    hero.SetAttributeRank(3, 0); // outside: ignored
    EXPECT_EQ(hero.GetAttributeRank(1), 0);
    EXPECT_EQ(hero.GetAttributeRank(2), 2);
    EXPECT_EQ(hero.GetAttributeRank(3), 2);
    EXPECT_EQ(hero.GetConditionRank(0), 2);
    EXPECT_EQ(hero.GetConditionRank(1), 2);
    // Shrinking throws the second entry away, so growing again must give it the default and not an
    // old value.
    hero.SetAttributeRankCount(1);
    hero.SetAttributeRankCount(2); // a new entry gets 2
    EXPECT_EQ(Hex(hero.AttributeRanks), "00 02");
}

// The skills are reached by GetOrCreate, each with a different field set, so a load that mixed up
// the two records would show.
TEST(HeroRecords, RoundTripWithSkillsAndEquipment)
{
    TTavPlayerItem hero(2);
    hero.Name = "Alder";
    hero.CriticalHits = 0;
    hero.SetEquipment(2, 14);
    hero.LearnedSkills.GetOrCreate(1)->Level = 3;
    hero.LearnedSkills.GetOrCreate(2)->SkillId = 9;
    TTavPlayerItem back(2);
    LoadBytes(back, SavedBytes(hero));
    EXPECT_EQ(back.Name, "Alder");
    EXPECT_EQ(back.CriticalHits, 0);
    EXPECT_EQ(back.GetEquipment(2), 14);
    EXPECT_EQ(back.GetEquipment(5), 0);
    ASSERT_EQ(back.LearnedSkills.GetCount(), 2);
    EXPECT_EQ(back.LearnedSkills.GetById(1)->Level, 3);
    EXPECT_EQ(back.LearnedSkills.GetById(2)->SkillId, 9);
}

// ---- skills

TEST(SkillRecords, NewSkillStores)
{
    // The fields a new skill stores in any case. Field 16 is a nested sound record that holds just
    // its "(OFF)" name, and 42 and 44 are the flag blocks, still empty.
    TTavSkillItem skill(1);
    std::string bytes = SavedBytes(skill);
    EXPECT_EQ(RecordIds(bytes), (Ids{8, 12, 16, 42, 44}));
    EXPECT_EQ(Hex(RecordField(bytes, 16)), "01 05 28 4F 46 46 29 00");
    skill.Name = "Fire";
    // The name joins the others once it is set and takes its place in ascending order of ids.
    EXPECT_EQ(RecordIds(SavedBytes(skill)), (Ids{1, 8, 12, 16, 42, 44}));
}

// Trailing zero flags are dropped: 00 01 00 00 becomes a count of 2 with 00 01. The zero before
// the set flag stays, because a flag's position is its id. With all flags zero the count field is
// missing, and ids beyond the count read as 0, so nothing is lost.
TEST(SkillRecords, FlagTrimming)
{
    TTavSkillItem skill(1);
    skill.SetConditionFlagCount(4);
    skill.SetConditionFlag(2, 1);
    skill.SetAttributeFlagCount(2); // all 0
    const std::string bytes = SavedBytes(skill);
    EXPECT_EQ(IntPayload(RecordField(bytes, 41)), 2);
    EXPECT_EQ(Hex(RecordField(bytes, 42)), "00 01");
    EXPECT_EQ(RecordField(bytes, 43), "<absent>");
    EXPECT_EQ(skill.GetAttributeFlag(3), 0);
    EXPECT_EQ(skill.GetConditionFlag(2), 1);
    EXPECT_EQ(skill.GetConditionFlag(3), 0);
}

// ---- items

TEST(ItemRecords, NewItemStores)
{
    // Fields 3, 15, 31 and 51 are written although they are zero; 62, 64 and 66 are the flag
    // blocks, which are written even when empty.
    TTavItemItem item(1);
    const std::string bytes = SavedBytes(item);
    EXPECT_EQ(RecordIds(bytes), (Ids{3, 15, 31, 51, 62, 64, 66}));
    for (int id : {3, 15, 31, 51})
        EXPECT_EQ(Hex(RecordField(bytes, id)), "00") << id;
}

TEST(ItemRecords, WeaponFlagsAndHeroDefault)
{
    TTavItemItem item(1);
    item.Kind = TTavItemItem::ikWeapon;
    item.SetConditionFlagCount(3);
    item.SetConditionFlag(3, 1);
    item.SetAttributeFlagCount(4);
    // A hero flag beyond the count reads as 1, not 0. Dropping trailing zeros, as is done for the
    // other two arrays, would therefore turn a stored 0 into a 1 on the next load.
    item.SetHeroFlagCount(3); // the hero flags are never trimmed
    const std::string bytes = SavedBytes(item);
    EXPECT_EQ(IntPayload(RecordField(bytes, 63)), 3);
    EXPECT_EQ(Hex(RecordField(bytes, 64)), "00 00 01");
    EXPECT_EQ(RecordField(bytes, 65), "<absent>");
    EXPECT_EQ(RecordField(bytes, 66), "");
    EXPECT_EQ(Hex(RecordField(bytes, 62)), "00 00 00");
    EXPECT_EQ(item.GetHeroFlag(2), 0);
    EXPECT_EQ(item.GetHeroFlag(5), 1);
    EXPECT_EQ(item.GetConditionFlag(4), 0);
}

TEST(ItemRecords, RoundTrip)
{
    TTavItemItem item(3);
    item.Name = "Seed";
    item.Kind = TTavItemItem::ikSeed;
    // Negative numbers travel as 32-bit patterns and take five BER bytes: -12 is 8F FF FF FF 74.
    item.MaxHPGain = -12;
    item.Uses = 0;
    item.HitRate = 90;
    TTavItemItem back(3);
    LoadBytes(back, SavedBytes(item));
    EXPECT_EQ(back.Kind, TTavItemItem::ikSeed);
    EXPECT_EQ(back.MaxHPGain, -12);
    EXPECT_EQ(back.Uses, 0);
    EXPECT_EQ(back.HitRate, 90);
}

// ---- monsters

TEST(MonsterRecords, NewMonsterStoresBlocksAndOneAction)
{
    TTavMonsterItem monster(1);
    const std::string bytes = SavedBytes(monster);
    // A new monster stores its two empty rank blocks and its action list; the counts 31 and 33 are
    // absent.
    EXPECT_EQ(RecordIds(bytes), (Ids{32, 34, 42}));
    // One action with id 1 holding fields 1, 2 and 5 of one zero byte each.
    EXPECT_EQ(Hex(RecordField(bytes, 42)), "01 01 01 01 00 02 01 00 05 01 00 00");
}

// Monsters have two defaults: 1 for conditions and 2 for attributes. So 01 01 03 keeps all three
// entries because the last differs, while 02 02 disappears along with its count field.
TEST(MonsterRecords, RankTrimmingAndDefaults)
{
    TTavMonsterItem monster(1);
    monster.SetConditionRankCount(3);
    monster.SetConditionRank(3, 3);
    monster.SetAttributeRankCount(2);
    EXPECT_EQ(Hex(monster.ConditionRanks), "01 01 03");
    EXPECT_EQ(Hex(monster.AttributeRanks), "02 02");
    std::string bytes = SavedBytes(monster);
    EXPECT_EQ(IntPayload(RecordField(bytes, 31)), 3);
    EXPECT_EQ(Hex(RecordField(bytes, 32)), "01 01 03");
    EXPECT_EQ(RecordField(bytes, 33), "<absent>");
    EXPECT_EQ(RecordField(bytes, 34), "");

    // With the last rank back at 1, the whole array consists of defaults: the count is left out
    // and the block is empty. Ids beyond the arrays still read as 1 and 2.
    monster.SetConditionRank(3, 1);
    bytes = SavedBytes(monster);
    EXPECT_EQ(RecordField(bytes, 31), "<absent>");
    EXPECT_EQ(RecordField(bytes, 32), "");
    EXPECT_EQ(monster.GetConditionRank(9), 1);
    EXPECT_EQ(monster.GetAttributeRank(9), 2);
}

TEST(MonsterRecords, ActionsRoundTrip)
{
    TTavMonsterItem monster(1);
    // A new monster already has the action with id 1, so this makes a second one. GetItem counts
    // from 0 and finds it at index 1; index 2 is past the end and gives null.
    TTavMonsterActItem* act = monster.Actions.GetOrCreate(2);
    act->ActionKind = 2;
    act->TransformId = 4;
    act->Priority = 50;
    act->ConditionKind = 4;
    act->ConditionFrom = 10;
    act->ConditionTo = 40;
    TTavMonsterItem back(1);
    LoadBytes(back, SavedBytes(monster));
    ASSERT_EQ(back.Actions.GetCount(), 2);
    EXPECT_EQ(back.Actions.GetItem(1)->TransformId, 4);
    EXPECT_EQ(back.Actions.GetItem(1)->ConditionTo, 40);
    EXPECT_EQ(back.Actions.GetItem(2), nullptr);
}

// ---- monster groups

TEST(MonGroupRecords, NewGroupStores)
{
    TTavMonGroupItem group(1);
    // The page in field 11 reads: count 1, id 1; field 2 with the four trigger bytes 01 01 00 00;
    // field 11 with the value 4; field 12 with four zero bytes; and the closing 00. Those four
    // bytes are the one command line that a new page holds.
    const std::string bytes = SavedBytes(group);
    EXPECT_EQ(RecordIds(bytes), (Ids{2, 5, 11}));
    EXPECT_EQ(Hex(RecordField(bytes, 2)), "00");
    EXPECT_EQ(RecordField(bytes, 5), "");
    // One page: the trigger's stream, size 4 and four zero bytes.
    EXPECT_EQ(Hex(RecordField(bytes, 11)), "01 01 02 04 01 01 00 00 0B 01 04 0C 04 00 00 00 00 00");
}

TEST(MonGroupRecords, TerrainFlagsAndPagesRoundTrip)
{
    TTavMonGroupItem group(1);
    // New terrain flags start at 1, and an id beyond the count also reads as 1, so a stored 0 is
    // the value that matters.
    group.SetTerrainFlagCount(2);
    group.SetTerrainFlag(2, 0);
    EXPECT_EQ(group.GetTerrainFlag(1), 1);
    EXPECT_EQ(group.GetTerrainFlag(2), 0);
    EXPECT_EQ(group.GetTerrainFlag(3), 1);
    group.Members.GetOrCreate(1)->X = 160;
    TTavBattleEventPageItem* page = group.Pages.GetOrCreate(2);
    page->Trigger.Flags = TTavBattleEventTrigger::HeroHPFlag;
    page->Trigger.HeroHPTo = 30;
    // A new page starts with one command line, which would otherwise stand before the two added
    // here and make the count 3.
    page->Commands.Clear();
    page->Commands.Add(10110, 0, "Help!");
    page->Commands.Add(0, 0);

    TTavMonGroupItem back(1);
    LoadBytes(back, SavedBytes(group));
    EXPECT_EQ(back.GetTerrainFlag(2), 0);
    EXPECT_EQ(back.Members.GetItem(0)->X, 160);
    ASSERT_EQ(back.Pages.GetCount(), 2);
    TTavBattleEventPageItem* p2 = back.Pages.FindById(2);
    EXPECT_EQ(p2->Trigger.HeroHPTo, 30);
    ASSERT_EQ(p2->Commands.GetCount(), 2);
    EXPECT_EQ(p2->Commands.GetLine(0)->StringParam, "Help!");
    // Page 1 was not touched and still has its single starting line.
    EXPECT_EQ(back.Pages.FindById(1)->Commands.GetCount(), 1);
}

// Each record is read into a fresh group and into one full of members and pages; both must then
// save the same bytes. The "name only" record (field 1 with the letter A) mentions neither members
// nor pages, so any leftovers would show there.
TEST(MonGroupRecords, ReadOverContentsKeepsNoneOfThem)
{
    TTavMonGroupItem source(1);
    source.Members.GetOrCreate(2)->MonsterId = 5;
    source.Pages.GetOrCreate(1)->Commands.Add(10110, 0, "Go");
    const std::pair<const char*, std::string> records[] = {
        {"full", SavedBytes(source)},
        {"name only", Bytes("01 01 41 00")},
    };
    for (const auto& [name, bytes] : records) {
        TTavMonGroupItem fresh(1);
        LoadBytes(fresh, bytes);
        TTavMonGroupItem used(1);
        for (int32_t id : {1, 2, 3})
            used.Members.GetOrCreate(id)->X = 10 * id;
        used.Pages.GetOrCreate(1)->Trigger.TurnA = 3;
        used.Pages.GetOrCreate(2)->Commands.Add(10110, 0, "Old");
        LoadBytes(used, bytes);
        EXPECT_EQ(Hex(SavedBytes(used)), Hex(SavedBytes(fresh))) << name;
    }

    // A record cut short leaves no members and the one page of a cleared group.
    TTavMonGroupItem used(1);
    used.Members.GetOrCreate(1);
    used.Pages.GetOrCreate(2);
    // The name claims four bytes and one follows. The error is raised after the group was cleared,
    // so the old contents are gone even though the load failed.
    EXPECT_THROW(LoadBytes(used, Bytes("01 04 41")), EReadError);
    EXPECT_EQ(used.Members.GetCount(), 0);
    ASSERT_EQ(used.Pages.GetCount(), 1);
    EXPECT_EQ(used.Pages.GetItem(0)->Id, 1);
}

// ---- terrains, attributes, conditions

TEST(StatusRecords, NewTerrainAndAttribute)
{
    TTavGroundItem ground(1);
    // A new terrain writes field 11 although it is zero; the rates of a new attribute are defaults
    // and are not stored.
    EXPECT_EQ(RecordIds(SavedBytes(ground)), (Ids{11}));
    EXPECT_EQ(Hex(RecordField(SavedBytes(ground), 11)), "00");
    TTavAttribItem attrib(1);
    EXPECT_EQ(RecordIds(SavedBytes(attrib)), (Ids{2}));
    EXPECT_EQ(attrib.RateA, 300);
    EXPECT_EQ(attrib.RateB, 200);
    EXPECT_EQ(attrib.RateC, 100);
    EXPECT_EQ(attrib.RateD, 50);
    EXPECT_EQ(attrib.RateE, 0);
}

// Clear chooses the values by the record's own id, so the id has to be kept through it. Condition
// 1 gets 1, 1, 5 and 100; ids 2 and 3 show the general values 0, 0, 6 and 50.
TEST(StatusRecords, ConditionOneClearsToTheIncapacitatedState)
{
    struct Case {
        int32_t id;
        int restriction, kind, colour, priority;
    } cases[] = {{1, 1, 1, 5, 100}, {2, 0, 0, 6, 50}, {3, 0, 0, 6, 50}};
    for (const auto& c : cases) {
        TTavStatusItem st(c.id);
        st.Name = "x";
        st.Clear();
        EXPECT_EQ(st.Restriction, c.restriction) << c.id;
        EXPECT_EQ(st.Kind, c.kind) << c.id;
        EXPECT_EQ(st.Colour, c.colour) << c.id;
        EXPECT_EQ(st.Priority, c.priority) << c.id;
        EXPECT_EQ(st.Name, "") << c.id;
    }
}

// The two messages are dropped while loading, not while saving: the same bytes read into condition
// 2 still deliver both.
TEST(StatusRecords, ConditionOneDropsItsAlreadyAndTurnMessages)
{
    TTavStatusItem source(1);
    source.AllyMessage = "falls";
    source.AlreadyMessage = "already down";
    source.TurnMessage = "lies still";
    const std::string bytes = SavedBytes(source);
    TTavStatusItem down(1);
    LoadBytes(down, bytes);
    EXPECT_EQ(down.AllyMessage, "falls");
    EXPECT_EQ(down.AlreadyMessage, "");
    EXPECT_EQ(down.TurnMessage, "");
    TTavStatusItem other(2);
    LoadBytes(other, bytes);
    EXPECT_EQ(other.AlreadyMessage, "already down");
    EXPECT_EQ(other.TurnMessage, "lies still");
}

// A load first clears the record, and condition 1 clears to 5 and 100. Were 6 and 50 left out for
// it as general defaults, they would come back as 5 and 100, so condition 1 stores both fields
// whatever they hold. In hex, 64 is 100, 32 is 50 and 28 is 40.
TEST(StatusRecords, ColourAndPriorityRoundTrip)
{
    struct Case {
        int32_t id, colour, priority;
        const char* field3; // hex payload or <absent>
        const char* field4;
    } cases[] = {
        {1, 5, 100, "05", "64"}, // condition 1's own values, as the table stores them
        {1, 6, 50, "06", "32"},  // equal to the general defaults: stored all the same
        {1, 7, 40, "07", "28"},  {2, 6, 50, "<absent>", "<absent>"}, {2, 5, 100, "05", "64"},
    };
    for (const auto& c : cases) {
        TTavStatusItem st(c.id);
        st.Colour = c.colour;
        st.Priority = c.priority;
        const std::string bytes = SavedBytes(st);
        const std::string f3 = RecordField(bytes, 3), f4 = RecordField(bytes, 4);
        EXPECT_EQ(f3 == "<absent>" ? f3 : Hex(f3), c.field3) << c.id << " " << c.colour;
        EXPECT_EQ(f4 == "<absent>" ? f4 : Hex(f4), c.field4) << c.id << " " << c.priority;
        TTavStatusItem back(c.id);
        LoadBytes(back, bytes);
        EXPECT_EQ(back.Colour, c.colour) << c.id;
        EXPECT_EQ(back.Priority, c.priority) << c.id;
    }
}

// ---- battle animations

TEST(AnimationRecords, NewAnimation)
{
    // A new animation has 20 frames and counts as changed, so its first save writes from the
    // fields.
    TTavAnimationItem anim(1);
    EXPECT_EQ(anim.GetFrameCount(), 20);
    EXPECT_EQ(anim.Position, 2);
    EXPECT_EQ(anim.Scope, 0);
    EXPECT_TRUE(anim.Changed);
    const std::string bytes = SavedBytes(anim);
    EXPECT_EQ(RecordIds(bytes), (Ids{6, 9, 10, 12}));
    EXPECT_EQ(Hex(RecordField(bytes, 6)), "00");
    EXPECT_EQ(Hex(RecordField(bytes, 10)), "02");
    std::string frames = "14";
    for (int id = 1; id <= 20; ++id) {
        // Each frame prints as its id, field 1 with one byte for an empty cell list, and the
        // closing 00. That is 15 characters and the terminator, which fills the buffer exactly.
        char buf[16];
        std::snprintf(buf, sizeof buf, " %02X 01 01 00 00", id);
        frames += buf;
    }
    EXPECT_EQ(Hex(RecordField(bytes, 12)), frames);
    // Saving keeps the written bytes in StoredBytes and clears the mark; later saves rely on both.
    EXPECT_FALSE(anim.Changed);
    EXPECT_EQ(anim.StoredBytes, bytes);
}

// While Changed is false, a save returns StoredBytes and does not look at the fields. Code that
// edits an animation must therefore set Changed, or the edit stays in memory and never reaches the
// file. The first cell is saved without a mark because a new animation is already marked.
TEST(AnimationRecords, UnmarkedEditsAreNotWritten)
{
    TTavAnimationItem anim(1);
    anim.Frames.GetById(1)->Cells.GetOrCreate(1)->X = 12;
    const std::string first = SavedBytes(anim);
    anim.Frames.GetById(1)->Cells.GetById(1)->X = 40; // not marked
    EXPECT_EQ(SavedBytes(anim), first);
    anim.Changed = true;
    const std::string second = SavedBytes(anim);
    EXPECT_NE(second, first);
    TTavAnimationItem back(1);
    LoadBytes(back, second);
    EXPECT_EQ(back.Frames.GetById(1)->Cells.GetById(1)->X, 40);
    // A load ends in the same state as a save: the bytes kept and the mark cleared.
    EXPECT_EQ(back.StoredBytes, second);
    EXPECT_FALSE(back.Changed);
}

TEST(AnimationRecords, ReadOverContentsKeepsNoneOfThem)
{
    TTavAnimationItem source(1);
    source.Name = "Fire";
    source.Frames.GetById(2)->Cells.GetOrCreate(1)->Zoom = 150;
    // The second record has a name and no field 12. The third has a field 12 of five bytes: count
    // 2, then ids 1 and 2, each with an empty record.
    const std::pair<const char*, std::string> records[] = {
        {"full", SavedBytes(source)},
        {"no frame list", Bytes("01 04 46 69 72 65 00")},
        {"frames without cells", Bytes("0C 05 02 01 00 02 00 00")},
    };
    for (const auto& [name, bytes] : records) {
        TTavAnimationItem fresh(1);
        LoadBytes(fresh, bytes);
        TTavAnimationItem used(1);
        used.SetFrameCount(25);
        used.Frames.GetById(2)->Cells.GetOrCreate(3)->X = 7;
        used.Frames.GetById(1)->Cells.GetOrCreate(1)->Y = 8;
        used.Timings.GetOrCreate(1)->Frame = 4;
        used.Changed = true;
        LoadBytes(used, bytes);
        EXPECT_EQ(used.StoredBytes, bytes) << name;
        // Both are marked so that the saves below write from the fields. Unmarked, they would just
        // return the stored bytes and agree even if old cells had remained.
        fresh.Changed = used.Changed = true;
        EXPECT_EQ(Hex(SavedBytes(used)), Hex(SavedBytes(fresh))) << name;
    }

    // A record cut short leaves the frames of a cleared animation.
    TTavAnimationItem used(1);
    used.SetFrameCount(25);
    used.Frames.GetById(2)->Cells.GetOrCreate(3)->X = 7;
    // The name claims four bytes and two follow. The animation has been cleared by then: 20 frames
    // again, without the old cell.
    EXPECT_THROW(LoadBytes(used, Bytes("01 04 46 69")), EReadError);
    ASSERT_EQ(used.GetFrameCount(), 20);
    EXPECT_EQ(used.Frames.GetById(2)->Cells.GetCount(), 0);
}

// A cell or frame read and written through its class's descriptors, as records of a class
// with its own field descriptions are.
template <class TRecord> struct TDescribed : TRecord {
    // The id is fixed at 1 because the tests compare record contents, which do not include the id.
    TDescribed() : TRecord(1) {}
    std::string Save()
    {
        TBerWriter writer;
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        this->SaveFields(writer);
        return writer.Take();
    }
    void Load(const std::string& bytes)
    {
        TBerReader reader(bytes);
        this->LoadFields(reader);
    }
};

// The order of these values is shared with SetCellValues and the tables in the test; a change in
// one must be made in all of them.
std::vector<int32_t> CellValues(const TTavAnimationCellItem& c)
{
    return {c.Visible, c.Pattern, c.X, c.Y, c.Zoom, c.Red, c.Green, c.Blue, c.Saturation, c.Transparency};
}

void SetCellValues(TTavAnimationCellItem& c, const std::vector<int32_t>& v)
{
    // The first value is stored in a single byte, so test values for it must stay within 0 to 255.
    c.Visible = static_cast<uint8_t>(v.at(0));
    int32_t* ints[] = {&c.Pattern, &c.X,    &c.Y,          &c.Zoom,        &c.Red,
                       &c.Green,   &c.Blue, &c.Saturation, &c.Transparency};
    // The pointers follow the order of CellValues from its second entry on; at() throws if a list
    // is too short.
    for (size_t k = 0; k < 9; ++k)
        *ints[k] = v.at(k + 1);
}

TEST(AnimationRecords, CellsAndFramesReadAndWriteAsTheirDescriptorsDo)
{
    using Values = std::vector<int32_t>;
    // The last row sits on both sides of the lengths where a BER number grows by a byte: 127 and
    // 128, 16383 and 16384, 2097151 and 2097152, 268435455 and 268435456. The lowest 32-bit value
    // is written as a subtraction because its positive part does not fit an int.
    const Values cells[] = {
        {1, 0, 0, 0, 100, 100, 100, 100, 100, 0},                          // all defaults
        {0, 3, 160, 120, 150, 0, 200, 50, 99, 40},                         // none
        {1, -1, -320, -2147483647 - 1, 2147483647, 100, 101, -100, 0, -5}, // negative and extreme
        {255, 127, 128, 16383, 16384, 2097151, 2097152, 268435455, 268435456, 1},
    };
    // Collects a copy of every cell in the loop, so that the whole set is then tested inside a
    // frame too.
    TDescribed<TTavAnimationPatternItem> frame;
    for (const Values& v : cells) {
        TTavAnimationCellItem cell(1);
        SetCellValues(cell, v);
        TDescribed<TTavAnimationCellItem> described;
        SetCellValues(described, v);
        const std::string bytes = SavedBytes(cell);
        EXPECT_EQ(Hex(bytes), Hex(described.Save()));

        TTavAnimationCellItem back(1);
        // A value that must vanish on load, also for the row of defaults, whose record does not
        // mention it.
        back.X = 77;
        LoadBytes(back, bytes);
        EXPECT_EQ(CellValues(back), v);
        SetCellValues(*frame.Cells.Append(), v);
    }
    // A frame of those cells, written and read back either way.
    TTavAnimationPatternItem plainFrame(1);
    // Written through the descriptors and read by the ordinary load; saving it the ordinary way
    // below covers the other direction.
    const std::string frameBytes = frame.Save();
    LoadBytes(plainFrame, frameBytes);
    ASSERT_EQ(plainFrame.Cells.GetCount(), 4);
    EXPECT_EQ(Hex(SavedBytes(plainFrame)), Hex(frameBytes));

    // Reading: unknown ids skipped, a byte of another length ignored, empty payloads, the
    // record read over a used cell; and damaged records raise the same error.
    const char* records[] = {
        "00",
        "01 01 00 03 05 81 80 80 80 00 00",
        "0B 02 7F 7F 02 01 05 63 00 03 05 8F FF FF FF 7F 00",
        "01 02 00 00 05 00 04 00 00",
        "0A 02 81 00 E7 07 00 09 01 0C 00",
    };
    for (const char* hex : records) {
        TTavAnimationCellItem plain(1);
        // Both cells start with the same odd zoom, so a path that forgot to clear it would differ
        // from the other.
        plain.Zoom = 5;
        LoadBytes(plain, Bytes(hex));
        TDescribed<TTavAnimationCellItem> described;
        described.Zoom = 5;
        described.Load(Bytes(hex));
        EXPECT_EQ(CellValues(plain), CellValues(described)) << hex;
    }
    // In order: no bytes at all, an id without a size, a payload cut short, a size far past the
    // end, a negative size, a missing payload, and a complete field without the closing 00. The
    // last one shows that the end of the data does not count as the end of a record.
    for (const char* hex : {"", "03", "03 05 01", "03 7F 00", "03 FF FF FF FF 7F 00", "02 01", "02 01 05"}) {
        TTavAnimationCellItem plain(1);
        EXPECT_THROW(LoadBytes(plain, Bytes(hex)), EReadError) << hex;
        TDescribed<TTavAnimationCellItem> described;
        EXPECT_THROW(described.Load(Bytes(hex)), EReadError) << hex;
    }
}

TEST(AnimationRecords, SetFrameCount)
{
    TTavAnimationItem anim(1);
    // Growing appends frames with the next ids: index 24 holds id 25. Shrinking removes from the
    // end, so frame 5 keeps its cell when 25 frames become 10, and 0 is allowed.
    anim.SetFrameCount(25);
    ASSERT_EQ(anim.GetFrameCount(), 25);
    EXPECT_EQ(anim.Frames.GetItem(24)->Id, 25);
    anim.Frames.GetById(5)->Cells.GetOrCreate(1);
    anim.SetFrameCount(10);
    ASSERT_EQ(anim.GetFrameCount(), 10);
    EXPECT_EQ(anim.Frames.GetItem(9)->Id, 10);
    EXPECT_EQ(anim.Frames.GetById(5)->Cells.GetCount(), 1);
    anim.SetFrameCount(0);
    EXPECT_EQ(anim.GetFrameCount(), 0);
}

TTavAnimationItem* AddAnimation(TTavAnimation& list, const std::string& name, int cellX)
{
    TTavAnimationItem* anim = list.Append();
    anim->Name = name;
    // A new animation already has its frames, so frame 1 can be used without a check.
    anim->Frames.GetById(1)->Cells.GetOrCreate(1)->X = cellX;
    // Set after the edits, so the next save writes from the fields even if the default mark were
    // to change.
    anim->Changed = true;
    return anim;
}

TEST(AnimationList, ReloadSkipsUnchangedItemsAndKeepsTheirFields)
{
    TTavAnimation list;
    AddAnimation(list, "Slash", 1);
    AddAnimation(list, "Flame", 2);
    // Besides giving the bytes, this clears the marks and fills StoredBytes, which the reload
    // compares with the stream.
    const std::string file = SavedBytes(list);

    // Edits that were not marked stay in memory over a reload of the same bytes.
    list.GetById(1)->Frames.GetById(1)->Cells.GetById(1)->X = 99;
    list.GetById(2)->Name = "Blaze";
    list.GetById(2)->Changed = true;
    TTavAnimationItem* first = list.GetById(1);
    LoadBytes(list, file);
    // The same object, not a replacement, so pointers to a skipped item stay valid over the
    // reload.
    EXPECT_EQ(list.GetById(1), first);
    EXPECT_EQ(list.GetById(1)->Frames.GetById(1)->Cells.GetById(1)->X, 99);
    EXPECT_EQ(list.GetById(2)->Name, "Flame"); // marked: parsed again
    // The cell still has X = 99 in memory, but the item is unmarked and so writes its stored
    // bytes, which are those of the file.
    EXPECT_EQ(SavedBytes(list), file);
}

// An item is skipped only if its stored bytes equal those in the stream. Both names have five
// letters and 1 and 7 take one byte each, so a comparison of lengths alone would wrongly keep
// "Slash".
TEST(AnimationList, ReloadParsesAnUnchangedItemWhenTheStreamHoldsOtherBytes)
{
    TTavAnimation list;
    AddAnimation(list, "Slash", 1);
    // Clears the mark; otherwise the item would be parsed for that reason and the byte comparison
    // would not be tested.
    SavedBytes(list);

    // Another file of the same shape (same record length) with other contents.
    TTavAnimation other;
    AddAnimation(other, "Smash", 7);
    const std::string otherFile = SavedBytes(other);
    ASSERT_EQ(otherFile.size(), SavedBytes(list).size());

    LoadBytes(list, otherFile);
    EXPECT_EQ(list.GetById(1)->Name, "Smash");
    EXPECT_EQ(list.GetById(1)->Frames.GetById(1)->Cells.GetById(1)->X, 7);
    EXPECT_EQ(list.GetById(1)->StoredBytes, other.GetById(1)->StoredBytes);
}

TEST(AnimationList, ReloadWithFewerItemsRemovesTheSurplus)
{
    TTavAnimation list;
    AddAnimation(list, "A", 1);
    const std::string oneItem = SavedBytes(list);
    AddAnimation(list, "B", 2);
    AddAnimation(list, "C", 3);
    // The first item matches its stored bytes and stays; the two items that the stream does not
    // have must go, although nothing in it mentions them.
    LoadBytes(list, oneItem);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItem(0)->Name, "A");
}

// After a failed load the list is empty, even of the first item, which could be read in full.
// Callers get either the complete list or none of it.
TEST(AnimationList, DamagedStreamClearsTheList)
{
    TTavAnimation list;
    AddAnimation(list, "A", 1);
    AddAnimation(list, "B", 2);
    const std::string file = SavedBytes(list);
    TMemoryStream cut(file.substr(0, file.size() - 3));
    EXPECT_THROW(list.LoadFromStream(cut), EReadError);
    EXPECT_EQ(list.GetCount(), 0);
    // The count itself is damaged: these five bytes are -1, which has to be refused before
    // anything is allocated or read for it.
    TMemoryStream huge(Bytes("8F FF FF FF 7F"));
    EXPECT_THROW(list.LoadFromStream(huge), EReadError);
}

TEST(AnimationList, RecordWhoseSubListRunsPastItsFieldIsWrittenAnew)
{
    // Item 6: an empty name, then a timing list whose field holds only its count 1; its item
    // (id 0, an empty record) is read from the record's closing byte and the byte after it.
    const std::string stream = Bytes("01 06  01 00 06 01 01 00  00");
    TTavAnimation list;
    LoadBytes(list, stream);
    TTavAnimationItem* anim = list.GetById(6);
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->Timings.GetCount(), 1);
    // The timing item used bytes outside the record, so the record's own bytes could not reproduce
    // it. The item therefore keeps no stored bytes and stays marked, which makes the next save
    // write it from its fields.
    EXPECT_TRUE(anim->Changed);
    EXPECT_TRUE(anim->StoredBytes.empty());

    const std::string saved = SavedBytes(list);
    TTavAnimation back;
    // The new form holds the timing item inside its own field, so it reads the same whatever
    // follows it and can be kept as stored bytes.
    LoadBytes(back, saved + Bytes("FF FF")); // other bytes after the record change nothing
    ASSERT_NE(back.GetById(6), nullptr);
    EXPECT_EQ(back.GetById(6)->Timings.GetCount(), 1);
    EXPECT_FALSE(back.GetById(6)->Changed);
    EXPECT_EQ(SavedBytes(back), saved);
}

// SaveItem and LoadItem move a single item through a stream and do not use the stored bytes: the
// save writes the unmarked edit too, and the load parses in every case. Both leave the item
// marked, so the next save of the list writes it from its fields.
TEST(AnimationList, ItemLoadAndSaveMarkTheItemChanged)
{
    TTavAnimation list;
    AddAnimation(list, "A", 1);
    SavedBytes(list);
    TTavAnimationItem* anim = list.GetItem(0);
    anim->Name = "Edited"; // not marked
    TMemoryStream copy;
    list.SaveItem(0, copy); // serialised from its fields
    EXPECT_TRUE(anim->Changed);
    EXPECT_EQ(RecordField(copy.Bytes(), 1), "Edited");

    TTavAnimation target;
    target.GetOrCreate(1);
    // Clears the target's mark, so it is parsed below because LoadItem asks for it and not because
    // of the mark.
    SavedBytes(target);
    // The stream stands at its end after the save and has to be rewound before it is read.
    copy.SetPosition(0);
    target.LoadItem(0, copy); // parsed although the item was unchanged
    EXPECT_EQ(target.GetItem(0)->Name, "Edited");
    EXPECT_TRUE(target.GetItem(0)->Changed);
}

// ---- chipsets

TEST(ChipSetRecords, TablesAreStoredOnlyWhenChanged)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*edit)(TTavChipSetItem&);
        Ids stored;
    } cases[] = {
        {"new", [](TTavChipSetItem&) {}, {}},
        {"terrain", [](TTavChipSetItem& c) { c.SetTerrain(7, 2); }, {3}},
        {"lower", [](TTavChipSetItem& c) { c.SetLowerPassage(161, 0); }, {4}},
        {"upper 0", [](TTavChipSetItem& c) { c.SetUpperPassage(0, 0); }, {}},
        {"upper 1", [](TTavChipSetItem& c) { c.SetUpperPassage(1, 0x4F); }, {5}},
        {"water", [](TTavChipSetItem& c) { c.WaterAnimation = 1; }, {11}},
    };
    for (const auto& c : cases) {
        TTavChipSetItem chip(1);
        // Fields 3, 4 and 5 are the terrain, lower and upper tables. A change of upper entry 0
        // alone does not cause the upper table to be stored, while any stored table carries entry
        // 0 along with the rest.
        c.edit(chip);
        const std::string bytes = SavedBytes(chip);
        EXPECT_EQ(RecordIds(bytes), c.stored) << c.what;
        TTavChipSetItem back(1);
        back.SetTerrain(0, 9); // overwritten by the load's Clear
        LoadBytes(back, bytes);
        for (int i = 0; i < TTavChipSetItem::LowerTileCount; ++i) {
            // ASSERT stops at the first wrong tile, so a broken table does not produce a message
            // for each of them.
            ASSERT_EQ(back.GetTerrain(i), chip.GetTerrain(i)) << c.what << " " << i;
            ASSERT_EQ(back.GetLowerPassage(i), chip.GetLowerPassage(i)) << c.what << " " << i;
        }
        for (int i = 1; i < TTavChipSetItem::UpperTileCount; ++i)
            ASSERT_EQ(back.GetUpperPassage(i), chip.GetUpperPassage(i)) << c.what << " " << i;
        // Entry 0 has to be checked apart: if the upper table was not stored, a change made there
        // is lost and the entry comes back as 31, as in the "upper 0" case.
        EXPECT_EQ(back.GetUpperPassage(0), chip.UpperPassageChanged() ? chip.GetUpperPassage(0) : 31)
            << c.what;
    }
}

TEST(ChipSetRecords, TerrainTableSizeAndWrongLength)
{
    TTavChipSetItem chip(1);
    chip.SetTerrain(7, 2);
    // 162 lower tiles with a 16-bit word each. Index 162 is thus the first one outside and reads
    // as 0, as do 144 for the upper tiles and -1.
    EXPECT_EQ(RecordField(SavedBytes(chip), 3).size(), 324u);
    EXPECT_EQ(chip.GetTerrain(162), 0);
    EXPECT_EQ(chip.GetUpperPassage(144), 0);
    EXPECT_EQ(chip.GetLowerPassage(-1), 0);

    // A terrain table of 4 bytes is ignored.
    TTavChipSetItem back(1);
    // Field 3 holds two words with the value 2, far short of 324 bytes. The table is not filled in
    // part: both entries keep the default 1, and reading goes on behind the field.
    LoadBytes(back, Bytes("03 04 02 00 02 00 00"));
    EXPECT_EQ(back.GetTerrain(0), 1);
    EXPECT_EQ(back.GetTerrain(1), 1);
}

// ---- common events

TEST(CommonEventRecords, NewCommonEventStores)
{
    TTavCommonEventItem ev(1);
    std::string bytes = SavedBytes(ev);
    EXPECT_EQ(RecordIds(bytes), (Ids{11, 21, 22}));
    EXPECT_EQ(Hex(RecordField(bytes, 11)), "05");
    // Field 21 gives the length of the command block in field 22, which is one line of four zero
    // bytes. Both are stored even for an event that was not edited.
    EXPECT_EQ(IntPayload(RecordField(bytes, 21)), 4);
    EXPECT_EQ(Hex(RecordField(bytes, 22)), "00 00 00 00");
    ev.Name = "Intro";
    EXPECT_EQ(RecordIds(SavedBytes(ev)), (Ids{1, 11, 21, 22}));
}

TEST(CommonEventRecords, CommandsRoundTrip)
{
    TTavCommonEventItem ev(1);
    ev.Trigger = TTavCommonEventItem::ctParallel;
    ev.SwitchFlag = 1;
    ev.SwitchId = 7;
    // Removes the line a new event starts with, so that the three lines added are the whole list.
    ev.Commands.Clear();
    ev.Commands.Add(10110, 0, "Hello", {});
    ev.Commands.Add(10220, 0, "", {1, -3});
    ev.Commands.Add(0, 0);
    TTavCommonEventItem back(1);
    LoadBytes(back, SavedBytes(ev));
    EXPECT_EQ(back.Trigger, TTavCommonEventItem::ctParallel);
    EXPECT_EQ(back.SwitchId, 7);
    ASSERT_EQ(back.Commands.GetCount(), 3);
    // A negative parameter has to survive the command block's own number format as well.
    EXPECT_EQ(back.Commands.GetLine(1)->GetParam(1), -3);
    EXPECT_EQ(back.CommandBlock, ev.CommandBlock);
}

} // namespace

namespace {

// Every record with per-condition and per-attribute arrays trims them to the database's
// numbers of conditions and attributes, also when there are none.
TEST(RankArrays, SaveTrimsToTheDatabaseCounts)
{
    struct Case {
        int conditions, attributes;
    } cases[] = {{0, 0}, {0, 2}, {3, 0}, {1, 5}};
    for (const auto& c : cases) {
        TTavDataBase db;
        TTavDataBase::ResetCatalog(*DbStatus, c.conditions);
        TTavDataBase::ResetCatalog(*DbAttrib, c.attributes);
        // A database with more conditions than array entries does not lengthen the array: 1 and 5
        // give 1 and 4.
        const int32_t wantC = std::min(c.conditions, 4), wantA = std::min(c.attributes, 4);

        TTavPlayerItem hero(1);
        hero.SetConditionRankCount(4);
        hero.SetAttributeRankCount(4);
        TTavSkillItem skill(1);
        skill.SetConditionFlagCount(4);
        skill.SetAttributeFlagCount(4);
        TTavItemItem item(1);
        item.SetConditionFlagCount(4);
        item.SetAttributeFlagCount(4);
        item.SetHeroFlagCount(4);
        TTavMonsterItem monster(1);
        monster.SetConditionRankCount(4);
        monster.SetAttributeRankCount(4);
        // The values all differ from the defaults (2 for hero ranks, 0 for flags, 1 and 2 for
        // monster ranks). Nothing is then dropped as a trailing default, and just the database
        // counts shorten the arrays.
        for (int32_t id = 1; id <= 4; ++id) {
            hero.SetConditionRank(id, 0);
            hero.SetAttributeRank(id, 0);
            skill.SetConditionFlag(id, 1);
            skill.SetAttributeFlag(id, 1);
            item.SetConditionFlag(id, 1);
            item.SetAttributeFlag(id, 1);
            monster.SetConditionRank(id, 4);
            monster.SetAttributeRank(id, 4);
        }
        // The bytes are not needed: saving trims the record in memory, and that is what the checks
        // below look at.
        SavedBytes(hero);
        SavedBytes(skill);
        SavedBytes(item);
        SavedBytes(monster);
        const std::string at = std::to_string(c.conditions) + "/" + std::to_string(c.attributes);
        EXPECT_EQ(hero.ConditionRankCount, wantC) << at;
        EXPECT_EQ(hero.AttributeRankCount, wantA) << at;
        EXPECT_EQ(skill.ConditionFlagCount, wantC) << at;
        EXPECT_EQ(skill.AttributeFlagCount, wantA) << at;
        EXPECT_EQ(item.ConditionFlagCount, wantC) << at;
        EXPECT_EQ(item.AttributeFlagCount, wantA) << at;
        // The reset database has one hero, yet all four flags stay, so hero flags are not cut to a
        // catalog.
        EXPECT_EQ(item.HeroFlagCount, 4) << at;
        EXPECT_EQ(monster.ConditionRankCount, wantC) << at;
        EXPECT_EQ(monster.AttributeRankCount, wantA) << at;
        // The count and the array must shrink together, or the next save would write a block that
        // does not fit its count.
        EXPECT_EQ(static_cast<int32_t>(monster.ConditionRanks.size()), wantC) << at;
    }
}

} // namespace

namespace {

// A count field that its block does not back (damaged data) is cut to the block on load, so
// the next save writes what is there rather than the count's worth of zeros.
TEST(RankArrays, DamagedCountsAreCutToTheirBlocks)
{
    // The count field holds 1000000000, the block two bytes 01 03.
    auto damaged = [](int countId, int blockId) {
        TMemoryStream s;
        WriteBER(s, countId);
        WriteBER(s, 1000000000, true);
        WriteBER(s, blockId);
        WriteBERString(s, Bytes("01 03"));
        WriteBER(s, 0);
        return s.Bytes();
    };
    struct Case {
        const char* what;
        int countId, blockId;
        // Two bytes make two entries where an entry is one byte, but a single party member, since
        // members take two bytes.
        int32_t count; // after the load: the block's entries
        std::function<int32_t(const std::string&)> load;
    } cases[] = {
        {"hero", 71, 72, 2,
         [](const std::string& b) {
             TTavPlayerItem r(1);
             LoadBytes(r, b);
             return r.ConditionRankCount;
         }},
        {"skill", 43, 44, 2,
         [](const std::string& b) {
             TTavSkillItem r(1);
             LoadBytes(r, b);
             return r.AttributeFlagCount;
         }},
        {"item heroes", 61, 62, 2,
         [](const std::string& b) {
             TTavItemItem r(1);
             LoadBytes(r, b);
             // Saving again writes a count of 2, so the damage does not return to the file.
             EXPECT_EQ(IntPayload(RecordField(SavedBytes(r), 61)), 2);
             return r.HeroFlagCount;
         }},
        {"monster", 31, 32, 2,
         [](const std::string& b) {
             TTavMonsterItem r(1);
             LoadBytes(r, b);
             return r.ConditionRankCount;
         }},
        {"group", 4, 5, 2,
         [](const std::string& b) {
             TTavMonGroupItem r(1);
             LoadBytes(r, b);
             // The block keeps its two bytes and is not padded with zeros towards the false count.
             EXPECT_EQ(Hex(RecordField(SavedBytes(r), 5)), "01 03");
             return r.TerrainFlagCount;
         }},
        {"party", 21, 22, 1,
         [](const std::string& b) {
             TTavSystem r;
             LoadBytes(r, b);
             // The bytes 01 03 read low byte first: 3 * 256 + 1 = 769.
             EXPECT_EQ(r.GetPartyMember(0), 0x0301);
             return r.PartySize;
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.load(damaged(c.countId, c.blockId)), c.count) << c.what;
}

} // namespace
