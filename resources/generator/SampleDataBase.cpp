/*
 * Fills an emptied database with a small playable set: conditions, terrains, animations, skills,
 * items, heroes, monsters, texts and system settings, then the tile sets handed in. Most functions
 * hold a local table whose row order gives the ids, and copy it into entries fetched with
 * GetOrCreate from the global tables; special cases are set on single entries afterwards. Entries
 * refer to one another by id through the enums, with 0 for none. Most of these references are just
 * numbers, but the system settings read heroes already filled in, so the order of the calls
 * matters there.
 */
#include "SampleDataBase.h"

#include "SampleCharacters.h"
#include "SampleIds.h"
#include "SampleTileSets.h"
#include "TD_DataBase.h"

#include <cmath>
#include <string>

namespace samples {

namespace {

// Ids start at 1, while the name arrays start at 0, hence the id - 1 in the loops. A new value
// goes before the Count entry, which must then be set to it, and the matching table needs a row at
// the same place.
enum TConditionId { CondDown = 1, CondPoison, CondSleep, CondConfusion, CondCount = CondConfusion };
enum TAttributeId { AttrSword = 1, AttrFire, AttrIce, AttrThunder, AttrHoly, AttrCount = AttrHoly };
enum TAnimationId { AnimSlash = 1, AnimFire, AnimFrost, AnimSpark, AnimHeal, AnimCount = AnimHeal };
// Same order as the rows of the table in FillSkills; hero skill lists and the monster action store
// these values.
enum TSkillId {
    SkHeal = 1,
    SkFire,
    SkFrost,
    SkSpark,
    SkCure,
    SkSleep,
    SkEscape,
    SkPowerStrike,
    SkCount = SkPowerStrike
};
// Same order as the rows in FillItems. There is no count here, because that loop takes its length
// from the table.
enum TItemId {
    ItPotion = 1,
    ItEther,
    ItAntidote,
    ItShortSword,
    ItLongSword,
    ItOakStaff,
    ItBuckler,
    ItLeather,
    ItRobe,
    ItCap,
    ItRing,
    ItTent
};

// Sets name and volume only; the other settings of the sound keep their values.
void SetSound(TTavSound& sound, const char* name, int volume = 100)
{
    sound.FileName = name;
    sound.Volume = volume;
}

void SetMusic(TTavMusic& music, const char* name)
{
    music.FileName = name;
}

// The default curves scaled: one factor per parameter (HP, MP, attack, defence, mind, agility).
void ScaleCurves(TTavPlayerItem& hero, const double (&factor)[6])
{
    // Reads and writes the same curve, so it must run once per hero, on fresh default values: a
    // second call would multiply again. All levels are scaled, including those above the hero's
    // own maximum.
    for (int kind = 0; kind < TTavPlayerItem::ParameterKinds; ++kind)
        for (int level = 1; level <= TTavPlayerItem::MaxLevels; ++level)
            hero.SetParameter(kind, level,
                              std::max(1, int(std::lround(hero.GetParameter(kind, level) * factor[kind]))));
}

void FillConditionsAndAttributes()
{
    // Indexed with id - 1, so the order must follow TConditionId.
    const char* conditions[] = {"Down", "Poison", "Sleep", "Confused"};
    for (int id = 1; id <= CondCount; ++id) {
        TTavStatusItem* s = DbStatus->GetOrCreate(id);
        s->Name = conditions[id - 1];
    }
    // The entries exist since the loop above, so the results are used without a check. Fields not
    // named here keep the values of a new entry.
    TTavStatusItem* down = DbStatus->GetById(CondDown);
    // The messages begin with a space or an apostrophe, so that a name can be put directly in
    // front: "Bat" and " is defeated." make a sentence. Dropping the space would glue the words
    // together.
    down->AllyMessage = " has fallen.";
    down->EnemyMessage = " is defeated.";
    down->RecoveryMessage = " gets up again.";
    TTavStatusItem* poison = DbStatus->GetById(CondPoison);
    poison->Kind = 1; // lasts on the map
    poison->Colour = 7;
    poison->RecoveryChance = 10;
    poison->BattleHPRate = 5;
    poison->MapHPSteps = 4;
    poison->MapHPPoints = 1;
    poison->AllyMessage = " is poisoned.";
    poison->EnemyMessage = " is poisoned.";
    poison->AlreadyMessage = " is already poisoned.";
    poison->RecoveryMessage = "'s poison fades.";
    // Sleep and confusion differ from poison in having a restriction and a number of turns; their
    // Kind is left at its default, where poison is set to 1.
    TTavStatusItem* sleep = DbStatus->GetById(CondSleep);
    sleep->Colour = 9;
    sleep->Restriction = 1;
    sleep->RecoveryTurns = 3;
    sleep->RecoveryChance = 50;
    sleep->ShockRecovery = 100;
    sleep->AllyMessage = " falls asleep.";
    sleep->EnemyMessage = " falls asleep.";
    sleep->TurnMessage = " is sleeping.";
    sleep->RecoveryMessage = " wakes up.";
    TTavStatusItem* confused = DbStatus->GetById(CondConfusion);
    confused->Colour = 10;
    confused->Restriction = 3;
    confused->RecoveryTurns = 2;
    confused->RecoveryChance = 40;
    confused->AllyMessage = " is confused.";
    confused->EnemyMessage = " is confused.";
    confused->RecoveryMessage = " comes round.";

    const char* attributes[] = {"Sword", "Fire", "Ice", "Thunder", "Holy"};
    for (int id = 1; id <= AttrCount; ++id) {
        TTavAttribItem* a = DbAttrib->GetOrCreate(id);
        a->Name = attributes[id - 1];
        // Only the sword attribute gets kind 0; the four elements get 1.
        a->Kind = id == AttrSword ? 0 : 1;
    }
}

void FillTerrains()
{
    // The rows below are filled by position, and three booleans stand side by side, so a swapped
    // pair would compile without complaint.
    struct TTerrain {
        const char* Name;
        int EncounterRate;
        const char* Backdrop;
        bool SmallShip, LargeShip, AirshipLand;
        int Damage;
        uint8_t Display;
    };
    // The row order gives the terrain ids, so Plain is 1 and Swamp 8. The small ship passes only
    // on Sea, the large one on Sea and Deep Sea, and the airship lands on Plain, Desert and Snow.
    const TTerrain terrains[] = {
        {"Plain", 100, MeadowBackdrop, false, false, true, 0, 0},
        {"Forest", 150, MeadowBackdrop, false, false, false, 0, 1},
        {"Mountain", 200, CaveBackdrop, false, false, false, 0, 0},
        {"Sea", 100, MeadowBackdrop, true, true, false, 0, 0},
        {"Deep Sea", 100, MeadowBackdrop, false, true, false, 0, 0},
        {"Desert", 120, MeadowBackdrop, false, false, true, 0, 0},
        {"Snow", 120, MeadowBackdrop, false, false, true, 0, 0},
        {"Swamp", 150, MeadowBackdrop, false, false, false, 1, 1},
        {"Floor", 100, CaveBackdrop, false, false, false, 0, 0},
    };
    // The bound comes from a constant shared with other code, not from the table, so the table
    // needs at least TerrainCount rows; it has nine. Raising the constant without adding a row
    // would read past the end.
    for (int id = 1; id <= TerrainCount; ++id) {
        const TTerrain& t = terrains[id - 1];
        TTavGroundItem* g = DbGround->GetOrCreate(id);
        g->Name = t.Name;
        g->EncounterRate = t.EncounterRate;
        g->BattleBackName = t.Backdrop;
        g->SmallShipPass = t.SmallShip;
        g->LargeShipPass = t.LargeShip;
        g->AirshipLand = t.AirshipLand;
        g->Damage = t.Damage;
        g->CharacterDisplay = t.Display;
    }
}

void FillAnimations()
{
    // FirstCell is the first picture cell used: the slash starts at 0, and the other four share
    // the run from 5 and differ in colour, sound and flash.
    struct TAnimation {
        const char* Name;
        int FirstCell;
        int Red, Green, Blue;
        const char* Sound;
        int FlashRed, FlashGreen, FlashBlue;
    };
    const TAnimation animations[] = {
        {"Slash", 0, 100, 100, 100, BlowSound, 31, 31, 31},
        {"Fire", 5, 130, 80, 60, BlowSound, 31, 12, 4},
        {"Frost", 5, 60, 110, 160, DecideSound, 16, 24, 31},
        {"Spark", 5, 120, 120, 60, BlowSound, 31, 31, 12},
        {"Heal", 5, 70, 140, 90, DecideSound, 12, 31, 16},
    };
    for (int id = 1; id <= AnimCount; ++id) {
        const TAnimation& a = animations[id - 1];
        TTavAnimationItem* an = DbAnimation->GetOrCreate(id);
        an->Name = a.Name;
        an->GraphicName = BattleName;
        an->Position = 1; // centred on the target
        // Must come before the loop, which looks up frames 1 to 8 and uses them without a check.
        an->SetFrameCount(8);
        for (int f = 1; f <= 8; ++f) {
            TTavAnimationCellItem* cell = an->Frames.GetById(f)->Cells.GetOrCreate(1);
            // Runs through five cells and holds the last: with first cell 5 the frames show 5, 6,
            // 7, 8, 9, 9, 9, 9.
            cell->Pattern = a.FirstCell + std::min(f - 1, 4);
            cell->Red = a.Red;
            cell->Green = a.Green;
            cell->Blue = a.Blue;
            // The slash keeps its size; the others grow from 90 in frame 1 to 160 in frame 8.
            cell->Zoom = a.FirstCell == 0 ? 100 : 80 + 10 * f;
            // The fade begins once the last cell is reached: 0 up to frame 5, then 25, 50 and 75.
            // Even the last frame is therefore not fully faded.
            cell->Transparency = f > 5 ? (f - 5) * 25 : 0;
        }
        // Two separate timing entries, one carrying the sound at frame 1 and one the flash at
        // frame 3, so that either can be moved alone.
        TTavAnimationTimingItem* sound = an->Timings.GetOrCreate(1);
        sound->Frame = 1;
        SetSound(sound->Sound, a.Sound, 90);
        TTavAnimationTimingItem* flash = an->Timings.GetOrCreate(2);
        flash->Frame = 3;
        flash->FlashScope = 1;
        flash->FlashRed = a.FlashRed;
        flash->FlashGreen = a.FlashGreen;
        flash->FlashBlue = a.FlashBlue;
        flash->FlashPower = 24;
        an->Changed = true;
    }
}

void FillSkills()
{
    // Judging by the rows, scope 0 is one enemy, 1 all enemies and 3 one ally; Flee is the one
    // with 2. Attribute 0 means none.
    struct TSkill {
        const char* Name;
        const char* Description;
        const char* Message;
        int MPCost;
        uint8_t Scope;
        int Animation;
        int BaseEffect;
        bool Field, Battle;
        int Attribute;
    };
    const TSkill skills[] = {
        {"Heal", "Restores the HP of one ally.", " casts Heal!", 4, 3, AnimHeal, 40, true, true, 0},
        {"Fire", "Burns one enemy.", " casts Fire!", 4, 0, AnimFire, 30, false, true, AttrFire},
        {"Frost", "Freezes one enemy.", " casts Frost!", 5, 0, AnimFrost, 34, false, true, AttrIce},
        {"Spark", "Strikes all enemies with lightning.", " casts Spark!", 9, 1, AnimSpark, 26, false, true,
         AttrThunder},
        {"Cure", "Cures one ally of poison.", " casts Cure!", 3, 3, AnimHeal, 0, true, true, 0},
        {"Slumber", "Puts one enemy to sleep.", " casts Slumber!", 4, 0, AnimSpark, 0, false, true, 0},
        {"Flee", "Leads the party out of a dungeon.", " calls for a retreat!", 6, 2, AnimHeal, 0, true, false,
         0},
        {"Power Strike", "A mighty blow against one enemy.", " strikes hard!", 6, 0, AnimSlash, 20, false,
         true, AttrSword},
    };
    // Runs to SkCount, so the enum and the table must grow together.
    for (int id = 1; id <= SkCount; ++id) {
        const TSkill& s = skills[id - 1];
        TTavSkillItem* sk = DbSkill->GetOrCreate(id);
        sk->Name = s.Name;
        sk->Description = s.Description;
        sk->UseMessage1 = s.Message;
        sk->MPCost = s.MPCost;
        sk->Scope = s.Scope;
        sk->AnimationId = s.Animation;
        sk->BaseEffect = s.BaseEffect;
        sk->UsableInField = s.Field;
        sk->UsableInBattle = s.Battle;
        SetSound(sk->Sound, DecideSound, 80);
        // Attribute ids start at 1, which leaves 0 free as the mark for none. The flag list is
        // sized before a flag in it is set, here for all five attributes.
        if (s.Attribute) {
            sk->SetAttributeFlagCount(AttrCount);
            sk->SetAttributeFlag(s.Attribute, 1);
        }
        // True for skills aimed at enemies that have an effect value: Fire with scope 0 and effect
        // 30 qualifies, Slumber with effect 0 doesn't.
        const bool harms = s.Scope <= 1 && s.BaseEffect > 0;
        sk->AffectsHP = harms;
        // Moves the weight from mind to attack for the one physical skill; the other skills keep
        // the default influences.
        if (id == SkPowerStrike) {
            sk->AttackInfluence = 5;
            sk->MindInfluence = 0;
        }
    }
    // Cure and Slumber have a base effect of 0 and work through a condition flag instead. It can
    // only be set after the loop has made the entries, and the list is sized first.
    DbSkill->GetById(SkCure)->SetConditionFlagCount(CondCount);
    DbSkill->GetById(SkCure)->SetConditionFlag(CondPoison, 1);
    DbSkill->GetById(SkSleep)->SetConditionFlagCount(CondCount);
    DbSkill->GetById(SkSleep)->SetConditionFlag(CondSleep, 1);
    DbSkill->GetById(SkSleep)->SuccessRate = 70;
    DbSkill->GetById(SkEscape)->Kind = 2;
}

void FillItems()
{
    // The three numbers at the end are changes to attack, defence and mind, so consumables leave
    // them at 0. What a medicine does is set after the loop.
    struct TItem {
        const char* Name;
        const char* Description;
        uint8_t Kind;
        int Price;
        int Attack, Defence, Mind;
    };
    const TItem items[] = {
        {"Potion", "Restores 50 HP.", TTavItemItem::ikMedicine, 20, 0, 0, 0},
        {"Ether", "Restores 20 MP.", TTavItemItem::ikMedicine, 60, 0, 0, 0},
        {"Antidote", "Cures poison.", TTavItemItem::ikMedicine, 15, 0, 0, 0},
        {"Short Sword", "A light blade.", TTavItemItem::ikWeapon, 80, 8, 0, 0},
        {"Long Sword", "A knight's blade.", TTavItemItem::ikWeapon, 300, 18, 0, 0},
        {"Oak Staff", "A staff that helps spells.", TTavItemItem::ikWeapon, 60, 4, 0, 5},
        {"Buckler", "A small round shield.", TTavItemItem::ikShield, 50, 0, 4, 0},
        {"Leather Armour", "Hardened leather.", TTavItemItem::ikArmour, 90, 0, 7, 0},
        {"Linen Robe", "A light robe for mages.", TTavItemItem::ikArmour, 70, 0, 3, 3},
        {"Cap", "A padded cap.", TTavItemItem::ikHelmet, 30, 0, 2, 0},
        {"Silver Ring", "A ring that sharpens the mind.", TTavItemItem::ikAccessory, 150, 0, 1, 4},
        {"Tent", "A tent for a night outdoors.", TTavItemItem::ikCommon, 100, 0, 0, 0},
    };
    // Takes its length from the table, so a new row is picked up without touching a count. It
    // still needs an ItemId at the same position to be referred to.
    for (int id = 1; id <= int(std::size(items)); ++id) {
        const TItem& i = items[id - 1];
        TTavItemItem* it = DbItem->GetOrCreate(id);
        it->Name = i.Name;
        it->Description = i.Description;
        it->Kind = i.Kind;
        it->Price = i.Price;
        it->AttackChange = i.Attack;
        it->DefenceChange = i.Defence;
        it->MindChange = i.Mind;
        // Applies to the staff too, as it is also of the weapon kind.
        if (i.Kind == TTavItemItem::ikWeapon)
            it->AnimationId = AnimSlash;
    }
    // The amounts are repeated in words in the descriptions above, "Restores 50 HP." and "Restores
    // 20 MP.", so text and number have to be changed together.
    DbItem->GetById(ItPotion)->HPRecoveryPoints = 50;
    DbItem->GetById(ItEther)->MPRecoveryPoints = 20;
    DbItem->GetById(ItAntidote)->SetConditionFlagCount(CondCount);
    DbItem->GetById(ItAntidote)->SetConditionFlag(CondPoison, 1);
    // AttrSword is 1, so a list of one flag is enough for the swords. A flag for a later attribute
    // would need a longer list first.
    DbItem->GetById(ItShortSword)->SetAttributeFlagCount(AttrSword);
    DbItem->GetById(ItShortSword)->SetAttributeFlag(AttrSword, 1);
    DbItem->GetById(ItLongSword)->SetAttributeFlagCount(AttrSword);
    DbItem->GetById(ItLongSword)->SetAttributeFlag(AttrSword, 1);
    DbItem->GetById(ItTent)->Uses = 1;
}

void FillHeroes()
{
    // Curves holds the factors in the order ScaleCurves uses. A skill pair whose level is 0 is an
    // unused place.
    struct THero {
        const char* Title;
        double Curves[6];
        int Weapon, Shield, Armour, Helmet, Accessory;
        int Skills[3][2]; // level, skill
    };
    // Row n belongs to the nth hero name, sheet character and face, so moving a row gives the
    // title and equipment to another person.
    const THero heroes[] = {
        {"Swordsman",
         {1.2, 0.4, 1.15, 1.1, 0.7, 1.0},
         ItShortSword,
         ItBuckler,
         ItLeather,
         ItCap,
         0,
         {{5, SkPowerStrike}, {0, 0}, {0, 0}}},
        {"Ranger",
         {1.0, 0.7, 1.0, 0.9, 0.9, 1.25},
         ItShortSword,
         0,
         ItLeather,
         0,
         0,
         {{1, SkHeal}, {8, SkCure}, {0, 0}}},
        {"Fighter",
         {1.3, 0.3, 1.25, 1.2, 0.6, 0.9},
         ItLongSword,
         ItBuckler,
         ItLeather,
         ItCap,
         0,
         {{10, SkPowerStrike}, {0, 0}, {0, 0}}},
        {"Mage",
         {0.8, 1.4, 0.7, 0.8, 1.35, 1.0},
         ItOakStaff,
         0,
         ItRobe,
         0,
         ItRing,
         {{1, SkFire}, {3, SkFrost}, {9, SkSpark}}},
        {"Sage",
         {0.85, 1.3, 0.7, 0.85, 1.3, 0.85},
         ItOakStaff,
         0,
         ItRobe,
         0,
         0,
         {{1, SkHeal}, {4, SkSleep}, {7, SkEscape}}},
        {"Priestess",
         {0.9, 1.25, 0.75, 0.85, 1.25, 1.0},
         ItOakStaff,
         0,
         ItRobe,
         0,
         ItRing,
         {{1, SkHeal}, {2, SkCure}, {6, SkSleep}}},
        {"Knight",
         {1.35, 0.35, 1.2, 1.35, 0.6, 0.8},
         ItLongSword,
         ItBuckler,
         ItLeather,
         ItCap,
         0,
         {{12, SkPowerStrike}, {0, 0}, {0, 0}}},
        {"Scout",
         {0.95, 0.6, 1.0, 0.85, 0.85, 1.35},
         ItShortSword,
         0,
         ItLeather,
         ItCap,
         0,
         {{6, SkEscape}, {0, 0}, {0, 0}}},
    };
    // HeroNames must have at least as many entries as this table; both have eight.
    for (int id = 1; id <= int(std::size(heroes)); ++id) {
        const THero& h = heroes[id - 1];
        TTavPlayerItem* hero = DbPlayer->GetOrCreate(id);
        hero->Name = HeroNames()[size_t(id - 1)];
        hero->Title = h.Title;
        hero->CharSetName = HeroCharSet;
        // Database ids count from 1 but sheet and face positions from 0: hero 1 uses character 0
        // and face 0.
        hero->CharSetIndex = id - 1;
        hero->FaceName = FaceSetName;
        hero->FaceIndex = id - 1;
        hero->MaxLevel = 50;
        // Works on the curves the new entry came with. The factors are relative, so 1.2 means a
        // fifth more than the default at each level, apart from rounding.
        ScaleCurves(*hero, h.Curves);
        // The array order is the slot order, 0 for the weapon up to 4 for the accessory. An item
        // id of 0 leaves the slot empty.
        const int equipment[5] = {h.Weapon, h.Shield, h.Armour, h.Helmet, h.Accessory};
        for (int slot = 0; slot < 5; ++slot)
            hero->SetEquipment(slot, equipment[slot]);
        hero->UnarmedAnimation = AnimSlash;
        // Counts only used pairs, so the entries are numbered without gaps: the mage gets 1 to 3,
        // the swordsman just 1.
        int learned = 0;
        for (const auto& skill : h.Skills)
            if (skill[0]) {
                TTavPlayerLearningItem* l = hero->LearnedSkills.GetOrCreate(++learned);
                l->Level = skill[0];
                l->SkillId = skill[1];
            }
    }
}

void FillMonsters()
{
    struct TMonster {
        const char* Name;
        const char* Graphic;
        int Hue;
        int HP, MP, Attack, Defence, Mind, Agility;
        int Experience, Money, Drop;
        bool Flying;
    };
    // Two pictures serve four monsters, and the Hue value sets the second of each pair apart.
    const TMonster monsters[] = {
        {"Slime", SlimeMonster, 0, 18, 0, 9, 6, 5, 6, 3, 4, ItPotion, false},
        {"Bat", BatMonster, 0, 14, 0, 11, 5, 5, 14, 4, 5, 0, true},
        {"Fire Slime", SlimeMonster, 150, 36, 10, 15, 10, 12, 9, 9, 12, ItEther, false},
        {"Vampire Bat", BatMonster, 300, 40, 8, 20, 12, 10, 22, 14, 18, ItAntidote, true},
    };
    for (int id = 1; id <= int(std::size(monsters)); ++id) {
        const TMonster& m = monsters[id - 1];
        TTavMonsterItem* mon = DbMonster->GetOrCreate(id);
        mon->Name = m.Name;
        mon->GraphicName = m.Graphic;
        mon->Hue = m.Hue;
        mon->MaxHP = m.HP;
        mon->MaxMP = m.MP;
        mon->Attack = m.Attack;
        mon->Defence = m.Defence;
        mon->Mind = m.Mind;
        mon->Agility = m.Agility;
        mon->Experience = m.Experience;
        mon->Money = m.Money;
        mon->DropItemId = m.Drop;
        // A monster that drops something gets a rate of 25. The plain bat has drop id 0 and gets
        // 100, which has no item to apply to.
        mon->DropRate = m.Drop ? 25 : 100;
        mon->Flying = m.Flying;
    }
    // Fire slimes cast Fire now and then; vampire bats are hard to put to sleep.
    TTavMonsterActItem* cast = DbMonster->GetById(3)->Actions.GetOrCreate(2);
    // Entry 2 is filled and entry 1 left as it is, so the spell is an addition to the first
    // action. Fire needs 4 MP, and the monster has 10, enough for two casts.
    cast->ActionKind = 1;
    cast->SkillId = SkFire;
    cast->Priority = 30;
    // The list is made just long enough to hold the rank being set: CondSleep is 3, so it has
    // three places. The attribute list below is sized in the same way, AttrIce also being 3.
    DbMonster->GetById(4)->SetConditionRankCount(CondSleep);
    DbMonster->GetById(4)->SetConditionRank(CondSleep, 3);
    DbMonster->GetById(3)->SetAttributeRankCount(AttrIce);
    DbMonster->GetById(3)->SetAttributeRank(AttrIce, 0); // weak against ice

    // Members are monster ids packed to the left, with 0 for the unused places at the end.
    struct TGroup {
        const char* Name;
        int Members[3];
    };
    const TGroup groups[] = {
        {"Slime x2", {1, 1, 0}},   {"Bat x3", {2, 2, 2}},       {"Slime and Bat", {1, 2, 0}},
        {"Fire Slime", {3, 0, 0}}, {"Vampire Bats", {4, 4, 0}},
    };
    for (int id = 1; id <= int(std::size(groups)); ++id) {
        const TGroup& g = groups[id - 1];
        TTavMonGroupItem* grp = DbMonGroup->GetOrCreate(id);
        grp->Name = g.Name;
        // Looks at the places from the right, so {1, 1, 0} gives 2 and {3, 0, 0} gives 1. A gap
        // such as {1, 0, 2} would count as 3 and pass id 0 to the lookup below.
        const int count = g.Members[2] ? 3 : (g.Members[1] ? 2 : 1);
        for (int k = 0; k < count; ++k) {
            TTavMonGroupMonsterItem* member = grp->Members.GetOrCreate(k + 1);
            member->MonsterId = g.Members[k];
            // Spreads the group evenly around x = 160 with 112 pixels between neighbours: one
            // stands at 160, two at 104 and 216, three at 48, 160 and 272.
            member->X = 160 + (2 * k - (count - 1)) * 56;
            // Flying monsters are placed 32 pixels higher. The lookup needs the monsters to exist,
            // which is why the groups are made after them.
            member->Y = DbMonster->GetById(g.Members[k])->Flying ? 72 : 104;
        }
    }
}

void FillVocabulary()
{
    // Pairs of text number and text. The numbers have gaps, and a text not listed stays as it was,
    // so entries can be added in any order. Many are sentence parts, where the space at the start
    // or end belongs to the text: "Found " expects something after it.
    TTavVocabulary& v = *DbVocabulary;
    const std::pair<int, const char*> texts[] = {
        {1, " appeared!"},
        {2, "You caught them off guard!"},
        {3, "The party escaped."},
        {4, "The party could not escape!"},
        {5, "Victory!"},
        {6, "The party was defeated..."},
        {7, " experience points gained."},
        {8, "Found "},
        {9, "!"},
        {10, " was found!"},
        {11, " attacks!"},
        {12, "A critical hit!"},
        {13, "A painful blow!"},
        {14, " defends."},
        {15, " is watching."},
        {16, " gathers strength."},
        {17, " explodes!"},
        {18, " ran away."},
        {19, " changed shape!"},
        {20, " damage dealt!"},
        {21, "It had no effect."},
        {22, " damage taken!"},
        {23, "No damage was taken."},
        {24, " but nothing happened."},
        {25, "It did not work."},
        {26, "The spell fizzled out."},
        {27, "The attack missed!"},
        {28, " was used."},
        {29, " restored."},
        {30, " rose."},
        {31, " fell."},
        {32, " drained."},
        {33, " drained."},
        {34, " resistance up."},
        {35, " resistance down."},
        {36, " reached!"},
        {37, " was learned!"},
        {92, "Owned"},
        {93, "Equipped"},
        {95, "G"},
        {101, "Fight"},
        {102, "Auto"},
        {103, "Escape"},
        {104, "Attack"},
        {105, "Defend"},
        {106, "Item"},
        {107, "Skill"},
        {108, "Equipment"},
        {110, "Save"},
        {112, "Quit Game"},
        {114, "New Game"},
        {115, "Continue"},
        {117, "Quit"},
        {123, "Level"},
        {124, "HP"},
        {125, "MP"},
        {126, "Normal"},
        {127, "E"},
        {128, "L"},
        {129, "H"},
        {130, "M"},
        {131, "MP Cost"},
        {132, "Attack"},
        {133, "Defence"},
        {134, "Mind"},
        {135, "Agility"},
        {136, "Weapon"},
        {137, "Shield"},
        {138, "Armour"},
        {139, "Helmet"},
        {140, "Accessory"},
        {146, "Save to which file?"},
        {147, "Load which file?"},
        {148, "File"},
        {151, "Do you want to quit the game?"},
        {152, "Yes"},
        {153, "No"},
    };
    // Text returns a pointer to the stored string, and the assignment writes through it.
    for (const auto& [id, text] : texts)
        *v.Text(id) = text;

    // Each row has eleven texts, and their position is their meaning, which is why "How many?" may
    // appear twice. If TextCount grew, the new places would hold null pointers until the rows were
    // extended.
    const char* shops[3][TTavVocabularyShop::TextCount] = {
        {"Welcome! What can I do for you?", "Anything else?", "Buy", "Sell", "Leave", "What would you like?",
         "How many?", "Thank you!", "What will you sell?", "How many?", "A fine deal!"},
        {"Good day! Have a look around.", "Something else?", "Buy", "Sell", "Leave", "Which one?",
         "How many do you need?", "There you are.", "Show me what you have.", "How many?",
         "Here is your money."},
        {"Hmm? Looking for something rare?", "Anything more?", "Buy", "Sell", "Leave", "Take your pick.",
         "How many?", "Use it well.", "What have you got?", "How many?", "Pleasure doing business."},
    };
    // ShopTypes is the bound, so the table needs a row for each type; it has three.
    for (int type = 0; type < TTavVocabulary::ShopTypes; ++type)
        for (int k = 0; k < TTavVocabularyShop::TextCount; ++k)
            v.GetShop(type)->Texts[size_t(k)] = shops[type][k];
    // The first two texts enclose the price: "A night costs ", the amount, " for the party."
    const char* inns[2][TTavVocabularyInn::TextCount] = {
        {"A night costs ", " for the party.", "Will you stay?", "Stay", "Leave"},
        {"Rest for just ", ". A good bed!", "Would you like a room?", "Yes", "No"},
    };
    for (int type = 0; type < TTavVocabulary::InnTypes; ++type)
        for (int k = 0; k < TTavVocabularyInn::TextCount; ++k)
            v.GetInn(type)->Texts[size_t(k)] = inns[type][k];
}

void FillSystem()
{
    TTavSystem& s = *DbSystem;
    // All three vehicles come from the folk sheet; the indices below pick the character and must
    // match the cells where MakeFolkSheet draws them.
    s.SmallShipGraphic = s.LargeShipGraphic = s.AirshipGraphic = FolkCharSet;
    s.SmallShipIndex = SmallShipIndex;
    s.LargeShipIndex = LargeShipIndex;
    s.AirshipIndex = AirshipIndex;
    s.TitleGraphic = TitleName;
    s.GameOverGraphic = GameOverName;
    s.SystemGraphic = SystemName;
    // The size is set before the places are filled. Places count from 0 and hero ids from 1, so
    // the party is heroes 1 and 2.
    s.SetPartySize(2);
    s.SetPartyMember(0, 1);
    s.SetPartyMember(1, 2);
    // Two pieces of music cover all the uses here: only the battle has its own, and the rest share
    // the theme.
    SetMusic(s.Musics[TTavSystem::msTitle], ThemeMusic);
    SetMusic(s.Musics[TTavSystem::msBattle], BattleMusic);
    SetMusic(s.Musics[TTavSystem::msBattleEnd], ThemeMusic);
    SetMusic(s.Musics[TTavSystem::msSmallShip], ThemeMusic);
    SetMusic(s.Musics[TTavSystem::msLargeShip], ThemeMusic);
    SetMusic(s.Musics[TTavSystem::msAirship], ThemeMusic);
    // Four sounds are spread over twelve events in the same way, at the default volume of 100.
    SetSound(s.Sounds[TTavSystem::snCursor], CursorSound);
    SetSound(s.Sounds[TTavSystem::snDecision], DecideSound);
    SetSound(s.Sounds[TTavSystem::snCancel], CancelSound);
    SetSound(s.Sounds[TTavSystem::snBuzzer], CancelSound);
    SetSound(s.Sounds[TTavSystem::snBattleStart], BlowSound);
    SetSound(s.Sounds[TTavSystem::snEscape], CancelSound);
    SetSound(s.Sounds[TTavSystem::snEnemyAttack], BlowSound);
    SetSound(s.Sounds[TTavSystem::snEnemyDamaged], BlowSound);
    SetSound(s.Sounds[TTavSystem::snAllyDamaged], BlowSound);
    SetSound(s.Sounds[TTavSystem::snEvasion], CursorSound);
    SetSound(s.Sounds[TTavSystem::snEnemyDefeated], DecideSound);
    SetSound(s.Sounds[TTavSystem::snItemUse], DecideSound);
    s.BattleTestBackdrop = MeadowBackdrop;
    s.AnimationTargetMonsterId = 1;
    // The test party is the starting party at level 5.
    for (int id = 1; id <= 2; ++id) {
        TTavTestPlayerItem* tester = s.TestParty.GetOrCreate(id);
        tester->HeroId = id;
        tester->Level = 5;
        // Read back from the database instead of repeating the tables, so a change to a hero's
        // equipment shows up here too. It requires FillHeroes to have run, as the result is used
        // without a check.
        const TTavPlayerItem* hero = DbPlayer->GetById(id);
        for (int slot = 0; slot < TTavTestPlayerItem::EquipmentSlots; ++slot)
            tester->SetEquipment(slot, hero->GetEquipment(slot));
    }
}

} // namespace

// The fill functions take no argument because they write through the global tables; db itself is
// used only for the reset. Pointers in tileSets are followed without a check and must not be null.
void FillStarterDataBase(TTavDataBase& db, const std::vector<const TSampleTileSet*>& tileSets)
{
    // Has to come first, since the steps below only create or overwrite single entries and don't
    // remove others.
    db.Reset();
    FillConditionsAndAttributes();
    FillTerrains();
    FillAnimations();
    FillSkills();
    FillItems();
    FillHeroes();
    FillMonsters();
    FillVocabulary();
    // Must follow FillHeroes, whose equipment it copies for the test party.
    FillSystem();

    for (size_t k = 0; k < tileSets.size(); ++k) {
        const TSampleTileSet& set = *tileSets[k];
        // Position 0 in the list becomes id 1.
        TTavChipSetItem* cs = DbChipSet->GetOrCreate(int32_t(k + 1));
        cs->Name = set.Name;
        // Entry and picture share one name, which is also the file name under which the generator
        // saves the picture, so a different name here would no longer match the file.
        cs->PictureName = set.Name;
        // The tile tables are taken over as the set delivers them, without any check of their
        // length.
        cs->Terrain = set.Terrain;
        cs->LowerPassage = set.LowerPassage;
        cs->UpperPassage = set.UpperPassage;
        cs->WaterAnimation = set.WaterAnimation;
        cs->AnimationSpeed = set.AnimationSpeed;
    }

    // Three names for ids 1 to 3; the loop bound is written out and must follow the table.
    const char* switches[] = {"Intro seen", "Bridge repaired", "Boss defeated"};
    for (int id = 1; id <= 3; ++id)
        DbSwitch->GetOrCreate(id)->Name = switches[id - 1];
    DbVariable->GetOrCreate(1)->Name = "Steps";
    DbVariable->GetOrCreate(2)->Name = "Coins found";
}

} // namespace samples
