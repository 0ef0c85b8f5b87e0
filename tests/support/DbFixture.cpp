/*
 * Fills the database with a small, fixed set of records for tests to read, save or compare. Names
 * and numbers are derived from the id, so that records of one kind differ and a mix-up shows.
 * References between records stay inside the set: heroes, skills, items, monsters and groups all
 * use ids 1 to 3. Only the reset goes through the parameter, while the records are written through
 * the global tables, so both must belong to the same database.
 */
#include "DbFixture.h"

#include "TD_DataBase.h"

#include <string>

namespace ardtest {

namespace {
// A short script: a message, a branch on a switch with a body, and the end line.
void FillScript(TTavEventScriptList& list, const std::string& message)
{
    // Emptied first, so filling the same list again does not append a second script.
    list.Clear();
    list.Add(10110, 0, message, {});
    list.Add(12010, 0, "", {0, 3, 0});
    // The second argument is the nesting depth: 1 for the two lines in the branch's body, 0 for
    // the rest.
    list.Add(10310, 1, "", {0, 0, 0, 100});
    list.Add(10, 1, "", {});
    list.Add(22011, 0, "", {});
    list.Add(0, 0, "", {});
}
} // namespace

void FillDataBase(TTavDataBase& db)
{
    // Clears earlier records, so that the result does not depend on what was loaded before.
    db.Reset();
    const char* names[] = {"Alder", "Brisa", "Corvin"};

    // Values step with the id: recovery turns 2, 4, 6, rates 251, 252, 253 and encounter rates
    // 100, 150, 200. Only the third ground lets small ships pass.
    for (int id = 1; id <= 3; ++id) {
        TTavStatusItem* s = DbStatus->GetOrCreate(id);
        s->Name = id == 1 ? "Down" : id == 2 ? "Poison" : "Sleep";
        s->AllyMessage = "falls";
        s->RecoveryTurns = id * 2;
        TTavAttribItem* a = DbAttrib->GetOrCreate(id);
        a->Name = id == 1 ? "Sword" : id == 2 ? "Fire" : "Ice";
        a->Kind = id == 1 ? 0 : 1;
        a->RateA = 250 + id;
        TTavGroundItem* g = DbGround->GetOrCreate(id);
        g->Name = id == 1 ? "Plain" : id == 2 ? "Forest" : "Sea";
        g->BattleBackName = "Field" + std::to_string(id);
        g->EncounterRate = 100 + 50 * (id - 1);
        g->SmallShipPass = id == 3;
    }

    // A hero names a skill and an item that this same pass creates further down, so the references
    // hold once the pass is done.
    for (int id = 1; id <= 3; ++id) {
        TTavPlayerItem* h = DbPlayer->GetOrCreate(id);
        h->Name = names[id - 1];
        h->Title = "Wanderer";
        h->CharSetName = "Hero" + std::to_string(id);
        h->CharSetIndex = id;
        h->FaceName = "Face1";
        h->SetParameter(0, 1, 45 + id);
        h->SetEquipment(0, id);
        // The first entry sets only the skill and the second only the level, which leaves the
        // other field of each at its default.
        h->LearnedSkills.GetOrCreate(1)->SkillId = id;
        h->LearnedSkills.GetOrCreate(2)->Level = 5;
        // The count is set before the rank, here and for the flags below, so that the id written
        // lies within the count.
        h->SetConditionRankCount(3);
        h->SetConditionRank(2, 0);
        h->SetAttributeRankCount(3);
        h->SetAttributeRank(3, 4);

        TTavSkillItem* sk = DbSkill->GetOrCreate(id);
        sk->Name = id == 1 ? "Heal" : id == 2 ? "Blaze" : "Frost";
        sk->Description = "A skill";
        sk->MPCost = 3 * id;
        sk->Scope = static_cast<uint8_t>(id);
        sk->Sound.FileName = "Magic" + std::to_string(id);
        sk->SetConditionFlagCount(3);
        sk->SetConditionFlag(2, 1);
        sk->SetAttributeFlagCount(3);
        // Each skill flags the attribute of its own id, so the three flag lists differ.
        sk->SetAttributeFlag(id, 1);

        TTavItemItem* it = DbItem->GetOrCreate(id);
        it->Name = id == 1 ? "Potion" : id == 2 ? "Sword" : "Shield";
        it->Kind = id == 1   ? TTavItemItem::ikMedicine
                   : id == 2 ? TTavItemItem::ikWeapon
                             : TTavItemItem::ikShield;
        it->Price = 10 * id;
        it->HPRecoveryPoints = id == 1 ? 50 : 0;
        it->AttackChange = id == 2 ? 12 : 0;
        it->SetHeroFlagCount(3);
        it->SetHeroFlag(1, 1);
        it->SetConditionFlagCount(2);
        // Set for the sword alone; the potion and the shield write a 0 in the same place.
        it->SetConditionFlag(2, id == 2);

        TTavMonsterItem* m = DbMonster->GetOrCreate(id);
        m->Name = id == 1 ? "Slime" : id == 2 ? "Bat" : "Golem";
        m->GraphicName = m->Name;
        m->MaxHP = 20 * id;
        m->Experience = 5 * id;
        m->SetConditionRankCount(3);
        m->SetConditionRank(3, 3);
        m->SetAttributeRankCount(2);
        m->SetAttributeRank(1, 0);
        // Asked for as id 2 without an id 1 before it, so code that takes ids for positions shows
        // up.
        TTavMonsterActItem* act = m->Actions.GetOrCreate(2);
        act->ActionKind = 1;
        act->SkillId = id;
        act->Priority = 30;

        TTavMonGroupItem* grp = DbMonGroup->GetOrCreate(id);
        grp->Name = std::string(m->Name) + " x2";
        // Two of the same monster side by side, at X 160 and 220.
        for (int k = 1; k <= 2; ++k) {
            TTavMonGroupMonsterItem* member = grp->Members.GetOrCreate(k);
            member->MonsterId = id;
            member->X = 100 + 60 * k;
            member->Y = 80;
        }
        grp->SetTerrainFlagCount(3);
        grp->SetTerrainFlag(3, 0);
        TTavBattleEventPageItem* page = grp->Pages.GetOrCreate(1);
        // The first page has a turn trigger and a script; the second has a switch trigger and no
        // commands, so both kinds of page are there.
        page->Trigger.Flags = TTavBattleEventTrigger::TurnFlag;
        page->Trigger.TurnA = 2;
        FillScript(page->Commands, "The battle begins.");
        grp->Pages.GetOrCreate(2)->Trigger.Flags = TTavBattleEventTrigger::SwitchAFlag;
    }

    for (int id = 1; id <= 2; ++id) {
        TTavAnimationItem* an = DbAnimation->GetOrCreate(id);
        an->Name = id == 1 ? "Slash" : "Flame";
        an->GraphicName = "Anim" + std::to_string(id);
        an->Position = 1;
        // The frames have to exist before the loop fetches them by id.
        an->SetFrameCount(6);
        for (int f = 1; f <= 6; ++f) {
            TTavAnimationCellItem* cell = an->Frames.GetById(f)->Cells.GetOrCreate(1);
            // Frames count from 1 but patterns from 0: frame 1 shows pattern 0 at X 4 and zoom
            // 110, frame 6 pattern 5 at X 24 and zoom 160.
            cell->Pattern = f - 1;
            cell->X = 4 * f;
            cell->Zoom = 100 + 10 * f;
        }
        TTavAnimationTimingItem* t = an->Timings.GetOrCreate(1);
        t->Frame = 2;
        t->Sound.FileName = "Hit";
        t->FlashScope = 1;
        an->Changed = true;

        TTavChipSetItem* cs = DbChipSet->GetOrCreate(id);
        cs->Name = id == 1 ? "Field" : "Town";
        cs->PictureName = cs->Name;
        cs->SetTerrain(18, 2);
        cs->SetLowerPassage(19, 0);
        cs->SetUpperPassage(5, TTavChipSetItem::StarMark);
        cs->WaterAnimation = id - 1;
    }

    for (int id = 1; id <= 5; ++id) {
        // Odd ids name the switch and even ids the variable, as in Switch1 and Var2, so both
        // tables hold named and empty entries.
        DbSwitch->GetOrCreate(id)->Name = id % 2 ? "Switch" + std::to_string(id) : "";
        DbVariable->GetOrCreate(id)->Name = id % 2 ? "" : "Var" + std::to_string(id);
    }

    for (int id = 1; id <= 2; ++id) {
        TTavCommonEventItem* ce = DbCommonEvent->GetOrCreate(id);
        ce->Name = id == 1 ? "Intro" : "Clock";
        ce->Trigger = id == 1 ? TTavCommonEventItem::ctAutomatic : TTavCommonEventItem::ctParallel;
        ce->SwitchFlag = 1;
        // Each common event waits on the switch of its own id.
        ce->SwitchId = id;
        FillScript(ce->Commands, id == 1 ? "Welcome." : "Tick.");
    }

    *DbVocabulary->Text(1) = " appears!";
    *DbVocabulary->Text(95) = "G";
    DbVocabulary->GetShop(0)->Texts[0] = "Welcome to the shop.";
    DbVocabulary->GetInn(1)->Texts[0] = "A night costs ";

    DbSystem->TitleGraphic = "Title";
    DbSystem->SystemGraphic = "System";
    // The size comes before the member, so that the place written exists.
    DbSystem->SetPartySize(2);
    DbSystem->SetPartyMember(1, 2);
    DbSystem->Musics[TTavSystem::msBattle].FileName = "Battle1";
    DbSystem->Sounds[TTavSystem::snCursor].FileName = "Cursor";
    DbSystem->Transitions[TTavSystem::trBattleStartErase] = 17;
    // The tester is hero 2 at level 10 with items 2 and 3, the sword and the shield made above.
    TTavTestPlayerItem* tester = DbSystem->TestParty.GetOrCreate(1);
    tester->HeroId = 2;
    tester->Level = 10;
    tester->SetEquipment(0, 2);
    tester->SetEquipment(1, 3);
}

} // namespace ardtest
