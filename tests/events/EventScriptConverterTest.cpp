/*
 * Checks the text that the script list shows for each event command, and how lists of such lines
 * are turned into rows. The fixture links one converter to a filled database, a map tree, a map,
 * an edited event and a monster group, and most tests pass it tables of lines with the exact text
 * expected. The converter works through pointers to these objects, so a test can rename or detach
 * one and see the effect in the next call. Later tests cover damaged lines, extreme numbers,
 * partial lists and the agreement with the command catalogue.
 */
#include "EventScriptConverter.h"

#include "DbFixture.h"
#include "EvCmdCodes.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "TD_MapTree.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The expected text is compared byte for byte. Trailing blanks and odd spellings belong to it and
// must not be tidied up.
struct TextCase {
    TTavEventScriptLine Line;
    std::string Expected;
};

// The fixture database (heroes Alder, Brisa, Corvin; items Potion, Sword, Shield; switches
// 1 "Switch1" and 2 unnamed; variables 1 unnamed and 2 "Var2"; ...), a map tree with map 3
// "Harbour", a map with events 7 "Guard" and 12 "Chest", the edited copy of event 12 renamed,
// and monster group 1 (two Slimes) with a third member whose monster does not exist.
class EventScriptConverterTest : public testing::Test {
protected:
    // The context is filled before the converter is linked to it. Event 12 exists twice, in the
    // map as "Chest" and as the edited copy "Chest (edited)", so the tests can tell which of the
    // two a name came from.
    void SetUp() override
    {
        ardtest::FillDataBase(db);
        tree.GetOrCreate(3)->Name = "Harbour";
        map.Events.GetOrCreate(7)->Name = "Guard";
        map.Events.GetOrCreate(12)->Name = "Chest";
        edited.Name = "Chest (edited)";
        group = DbMonGroup->GetById(1);
        group->Members.GetOrCreate(3)->MonsterId = 99;

        converter.EventNumber = 12;
        converter.Event = &edited;
        converter.MapTree = &tree;
        converter.Map = &map;
        converter.MonsterGroup = group;
    }

    // Runs through the whole table even when a row fails. The trace adds the command code to the
    // failure message, because the line number reported is the same for all rows.
    void ExpectTexts(const std::vector<TextCase>& cases)
    {
        for (const TextCase& c : cases) {
            SCOPED_TRACE("code " + std::to_string(c.Line.Code));
            EXPECT_EQ(converter.GetLineText(c.Line), c.Expected);
        }
    }

    TTavDataBase db;
    TTavMapTree tree;
    TTavMap map;
    TTavEventItem edited{12};
    TTavMonGroupItem* group = nullptr;
    TEventScriptConverter converter;
};

using L = TTavEventScriptLine;

TEST_F(EventScriptConverterTest, MessageSwitchVariableAndTimerCommands)
{
    // In 10210 and 10220 the first parameter selects the target: 0 is a single number, 1 a range
    // such as [0003*0007], 2 a number taken from a variable such as V[0004]. For 10220 the fourth
    // parameter is the operation, from 0 for Set to 5 for Mod, and the fifth the kind of operand:
    // {0, 1, 1, 3, 3, -5, 10} multiplies variable 1 by a random number from -5 to 10. Face and
    // enemy numbers are stored from 0 and shown from 1. The timer's 125 seconds become 125 / 60 =
    // 2 minutes and a two-digit 05.
    ExpectTexts({
        {L(10110, 0, "Hello"), "<>Messg:Hello"},
        {L(10120, 0, "", {1, 2, 0, 1}), "<>Set Message Options:Trnsp,Bot,Fix,  Enable Event Mov"},
        {L(10120, 0, "", {0, 0, 1, 0}), "<>Set Message Options:Norml,Top,Auto, Disable Event Mv"},
        {L(10130, 0, "Face1", {5, 1, 1}), "<>Select Face Graphic:  Face1, 6, Rgt,Mirrored"},
        {L(10130, 0, "Face1", {0, 0, 0}), "<>Select Face Graphic:  Face1, 1, Lft,Normal  "},
        {L(10130, 0, "", {5, 1, 1}), "<>Select Face Graphic:  Eras"},
        {L(10140, 0, "Yes/No", {2}), "<>Show Choice:  Yes/No"},
        {L(10150, 0, "", {3, 2}), "<>Input Number :  3 Dg.[0002:Var2]"},

        {L(10210, 0, "", {0, 1, 1, 0}), "<>Change Switch : [0001:Switch1]-ON Set   "},
        {L(10210, 0, "", {0, 2, 2, 1}), "<>Change Switch : [0002]-OFF Set   "},
        {L(10210, 0, "", {0, 99, 99, 0}), "<>Change Switch : [?]-ON Set   "},
        {L(10210, 0, "", {1, 3, 7, 1}), "<>Change Switch : [0003*0007] -OFF Set   "},
        {L(10210, 0, "", {2, 4, 0, 2}), "<>Change Switch : [V[0004]]-ON/OFF Triger"},

        {L(10220, 0, "", {0, 2, 2, 0, 0, -15, 0}), "<>Variable Ch:[0002:Var2] Set, -15"},
        {L(10220, 0, "", {1, 1, 5, 1, 1, 3, 0}), "<>Variable Ch:[0001*0005]  +  , Var.[0003]val."},
        {L(10220, 0, "", {2, 9, 0, 2, 2, 4, 0}), "<>Variable Ch:[V[0009]] -  , Var.[V[0004]]val."},
        {L(10220, 0, "", {0, 1, 1, 3, 3, -5, 10}), "<>Variable Ch:[0001] *  , Randm[-5*10]"},
        {L(10220, 0, "", {0, 1, 1, 4, 4, 2, 1}), "<>Variable Ch:[0001] /  , SwordEquipmNm"},
        {L(10220, 0, "", {0, 1, 1, 4, 4, 1, 0}), "<>Variable Ch:[0001] /  , PotionHold Num"},
        {L(10220, 0, "", {0, 1, 1, 5, 5, 3, 14}), "<>Variable Ch:[0001]Mod , Corvin  Other No."},
        {L(10220, 0, "", {0, 1, 1, 0, 5, 2, 0}), "<>Variable Ch:[0001] Set, Brisa  Level "},
        {L(10220, 0, "", {0, 1, 1, 0, 6, 10005, 3}), "<>Variable Ch:[0001] Set,  this Event   Dire"},
        {L(10220, 0, "", {0, 1, 1, 0, 6, 7, 0}), "<>Variable Ch:[0001] Set, Guard  Map ID  "},
        {L(10220, 0, "", {0, 1, 1, 0, 7, 8, 0}), "<>Variable Ch:[0001] Set, MIDI Play Pos.(Tick)"},
        {L(10220, 0, "", {0, 1, 1, 0, 7, 1, 0}), "<>Variable Ch:[0001] Set, Timer Time Remain "},
        {L(10220, 0, "", {0, 1, 1, 0, 8, 1, 4}), "<>Variable Ch:[0001] Set, 2:Slime  Attack"},
        {L(10220, 0, "", {0, 1, 1, 0, 8, 0, 7}), "<>Variable Ch:[0001] Set, 1:Slime  Agilit"},

        {L(10230, 0, "", {0, 0, 125, 1, 0}), "<>Timer Operation:Create    2m.05s."},
        {L(10230, 0, "", {0, 1, 7, 0, 0}), "<>Timer Operation:Create    V[0007]"},
        {L(10230, 0, "", {1, 0, 0, 1, 1}), "<>Timer Operation:StartTmr"},
        {L(10230, 0, "", {2, 0, 0, 1, 1}), "<>Timer Operation:StopTimr"},
    });
}

// Hero commands such as 10410 to 10480 begin with a selector: 0 means all members, 1 the hero
// whose id follows, 2 a hero whose number is in a variable. The party command 10330 has no choice
// for all members, and its second parameter decides between an id and a variable.
TEST_F(EventScriptConverterTest, MoneyItemPartyAndHeroStateCommands)
{
    // A flag in front of an amount tells a constant from a variable: in 10430, {2, 5, 0, 4, 0, 12}
    // reads as hero from V[0005], increase, ability 4, constant, 12. The words for the direction
    // differ by command, "Incr." for money and abilities but "Increase " for HP and MP. When
    // equipment is removed, the fourth parameter is a slot, with 5 for all of them, and not a
    // source flag.
    ExpectTexts({
        {L(10310, 0, "", {1, 0, 500}), "<>Change Money:  Money  500 Decr."},
        {L(10310, 0, "", {0, 1, 3}), "<>Change Money:  Money  V[0003] Incr."},
        {L(10320, 0, "", {0, 0, 1, 1, 2}), "<>Add/Remove Item:Potion->V[0002] Incr."},
        {L(10320, 0, "", {1, 1, 4, 0, 3}), "<>Add/Remove Item:V[0004]->3 Decr."},
        {L(10330, 0, "", {0, 0, 2}), "<>Change Hero's Party:Brisa->Add   "},
        {L(10330, 0, "", {1, 1, 6}), "<>Change Hero's Party:V[0006]->Remv"},

        {L(10410, 0, "", {0, 0, 0, 0, 100, 1}), "<>Change EXP :  All Members  EXP      100 Incr."},
        {L(10420, 0, "", {1, 3, 1, 1, 8, 0}), "<>Change Level: Corvin Level    V[0008] Decr."},
        {L(10430, 0, "", {2, 5, 0, 4, 0, 12}), "<>Chang.Ability:V[0005]  Mind  ->12 Incr."},
        {L(10430, 0, "", {1, 2, 1, 0, 1, 3}), "<>Chang.Ability:Brisa  Max HP->V[0003] Decr."},
        {L(10440, 0, "", {1, 1, 0, 0, 2}), "<>Change Skill :  Alder- Blaze->Memory"},
        {L(10440, 0, "", {0, 0, 1, 1, 9}), "<>Change Skill :  All Members - V[0009]->Forget"},
        {L(10450, 0, "", {1, 2, 0, 0, 3}), "<>Equipment:  Brisa- Shield Equip    "},
        {L(10450, 0, "", {2, 1, 0, 1, 4}), "<>Equipment:  V[0001]- V[0004] Equip    "},
        {L(10450, 0, "", {0, 0, 1, 5, 0}), "<>Equipment:  All Members - All    Empty      "},
        {L(10450, 0, "", {0, 0, 1, 0, 0}), "<>Equipment:  All Members - Arms Empty      "},
        {L(10460, 0, "", {1, 1, 1, 0, 50, 1}), "<>Change HP:Alder HP   50 Decr."},
        {L(10460, 0, "", {1, 1, 0, 0, 50, 0}), "<>Change HP:Alder HP   50 Increase "},
        {L(10470, 0, "", {0, 0, 0, 1, 2}), "<>Change MP:All Members  MP   V[0002] Increase "},
        {L(10480, 0, "", {1, 2, 0, 2}), "<>Condition:  Brisa->PoisonCondition "},
        {L(10480, 0, "", {0, 0, 1, 3}), "<>Condition:  All Members   Sleep Cancel   "},
        {L(10490, 0, "", {2, 4}), "<>Recover:V[0004] - Recovery "},
        {L(10500, 0, "", {1, 1, 120, 100, 0, 5, 0, 0}), "<>Take Damage :   AlderAttack 120 Damage    "},
    });
}

// Graphic indexes are stored from 0 and shown from 1, so face 15 reads Face1-16. A vehicle number
// without a name, such as 5, leaves out the name together with its arrow.
TEST_F(EventScriptConverterTest, AppearanceSystemBattleShopAndInnCommands)
{
    // In 10710 the background name appears only when the third parameter is 1: the second row
    // stores "Cave" with a 0 there and shows just V[0007]. The goods of a shop start at the fifth
    // parameter, and an id without an item gives "?". Transition 20 exists only in the erase list,
    // so the odd kind 5 gets an empty name for it. In C++ -1 % 2 is -1, so a test for oddness that
    // compares with 1 would send kind -1 to the wrong list.
    ExpectTexts({
        {L(10610, 0, "Hero", {2}), "<>Change Hero Name: Brisa Name - Hero Set  "},
        {L(10620, 0, "Knight", {1}), "<>Change Hero Degree: Alder Degree - Knight Set  "},
        {L(10630, 0, "Hero2", {3, 2, 1}), "<>Change Hero's Walk Graphic :  Corvin->Hero2-3 Set  "},
        {L(10640, 0, "Face1", {1, 15}), "<>Change Hero's Face Graphic: Alder->Face1-16 Set  "},
        {L(10650, 0, "Ship", {2, 0}), "<>Change Vehicle Graphic :  Airshp->Ship-1 Set  "},
        {L(10650, 0, "Boat", {0, 4}), "<>Change Vehicle Graphic :  Boat  ->Boat-5 Set  "},
        {L(10650, 0, "Ship", {5, 0}), "<>Change Vehicle Graphic :  Ship-1 Set  "},
        {L(10660, 0, "Battle2", {6, 0, 100, 100, 50}), "<>Change System BGM: Game Over     ->Battle2 Set  "},
        {L(10660, 0, "Inn1", {2, 0, 100, 100, 50}), "<>Change System BGM: Inn ->Inn1 Set  "},
        {L(10670, 0, "Beep", {11, 100, 100, 50}), "<>Change System SE:     Item Use    ->Beep Set  "},
        {L(10670, 0, "Beep", {0, 100, 100, 50}), "<>Change System SE:     Cursor Movem->Beep Set  "},
        {L(10680, 0, "System2", {0, 1}), "<>Change System Graphic :     System2"},
        // Even kinds take the erase transitions, odd kinds the show transitions.
        {L(10690, 0, "", {3, 4}), "<>Chang.Screen Transition:BattlStr/Show, Blind Open        "},
        {L(10690, 0, "", {2, 4}), "<>Chang.Screen Transition:BattleSt/Eras, Blind Close       "},
        {L(10690, 0, "", {0, 3}), "<>Chang.Screen Transition:Teleport/Eras, Random blocks Down    "},
        {L(10690, 0, "", {1, 3}), "<>Chang.Screen Transition:Teleport/Show, Random Blocks Down    "},
        {L(10690, 0, "", {4, 20}), "<>Chang.Screen Transition:BattlEnd/Eras, Leave     "},
        {L(10690, 0, "", {5, 20}), "<>Chang.Screen Transition:BattlEnd/Show, "},
        // A negative odd kind is odd too; it has no label of its own.
        {L(10690, 0, "", {-1, 0}), "<>Chang.Screen Transition:, Fade-in     "},

        {L(10710, 0, "Cave", {0, 2, 1, 2, 1, 1}), "<>Strt Combat:Bat x2, Cave, FirstStr"},
        {L(10710, 0, "Cave", {1, 7, 0, 0, 0, 0}), "<>Strt Combat:V[0007]"},
        {L(10710, 0, "", {0, 9, 0, 0, 0, 1}), "<>Strt Combat:?, FirstStr"},
        {L(10720, 0, "", {1, 0, 0, 0, 1, 3, 9}), "<>Call Shop:  (Purchase) Potion, Shield, ?"},
        {L(10720, 0, "", {0, 0, 0, 0, 2}), "<>Call Shop:  Sword"},
        // A sell-only shop lists no goods, also when goods are stored.
        {L(10720, 0, "", {2, 0, 0, 0, 1, 2}), "<>Call Shop:  (Sell)     "},
        {L(10730, 0, "", {0, 80, 1}), "<>Call Inn:    Cost   80"},
        {L(10740, 0, "", {3, 0, 1}), "<>Enter Hero Name:Corvin"},
    });
}

// Character ids 10001 to 10005 are the hero, the three vehicles and the event being edited; other
// ids are looked up in the map. Event 12 is shown under the name of its edited copy, and an id
// that the map does not have gives "?".
TEST_F(EventScriptConverterTest, PlaceScreenPictureAndCharacterCommands)
{
    // Durations are stored in tenths of a second, so 15 reads 1.5sec, and "(W)" is added when the
    // wait flag is set. In a picture move these two are the fifteenth and sixteenth parameters. A
    // position flag turns both coordinates into variables, as in (V[0003],V[0004]). For the pan
    // direction, 0x101 has the low byte 1 and reads "Rt". Transition -1 has a name of its own,
    // while a number past the end of its list leaves the text empty after the colon.
    ExpectTexts({
        {L(10810, 0, "", {3, 7, 12}), "<>Teleport: 0003:Harbour (007,012)"},
        {L(10810, 0, "", {8, 0, 0}), "<>Teleport: 0008:? (000,000)"},
        {L(10810, 0, "", {0, 1, 1}), "<>Teleport: 0000:? (001,001)"},
        {L(10820, 0, "", {1, 2, 3}), "<>Memory Place :    [0001], [0002], [0003]"},
        {L(10830, 0, "", {1, 2, 3}), "<>Goto Memorized Plac:V[0001] (V[0002],V[0003])"},
        {L(10840, 0), "<>Ride Vehicl:"},
        {L(10850, 0, "", {1, 0, 3, 4, 5}), "<>Setup Vehicle Place:Ship  , 0003:Harbour (004,005)"},
        {L(10850, 0, "", {2, 1, 1, 2, 3}), "<>Setup Vehicle Place:Airshp, V[0001] (V[0002],V[0003])"},
        {L(10860, 0, "", {7, 0, 10, 11}), "<>Setup Event's Place:  Guard, (010,011)"},
        {L(10860, 0, "", {10005, 1, 4, 5}), "<>Setup Event's Place:   this Event , (V[0004],V[0005])"},
        {L(10870, 0, "", {10001, 12}), "<>Swap 2 Events... :    Hero  , Chest (edited)"},
        {L(10870, 0, "", {10002, 10003}), "<>Swap 2 Events... :    Boat  , Ship  "},
        {L(10870, 0, "", {10004, 8}), "<>Swap 2 Events... :    Airshp, ?"},
        {L(10910, 0, "", {0, 3, 4, 2}), "<>Set Terrain's ID :    (003,004), [0002:Var2]"},
        {L(10920, 0, "", {1, 3, 4, 1}), "<>Set Event's ID :          (V[0003],V[0004]), [0001]"},

        {L(11010, 0, "", {-1}), "<>Erase Scren:CreatMovePlace"},
        {L(11010, 0, "", {13}), "<>Erase Scren:Hi-LowDiv\x84"},
        {L(11010, 0, "", {0}), "<>Erase Scren:Fade-Out      "},
        {L(11010, 0, "", {21}), "<>Erase Scren:"},
        {L(11020, 0, "", {-1}), "<>Show Screen:Set Move Place"},
        {L(11020, 0, "", {12}), "<>Show Screen:Empty LeftScroll"},
        {L(11020, 0, "", {19}), "<>Show Screen:Instant "},
        {L(11020, 0, "", {20}), "<>Show Screen:"},
        {L(11030, 0, "", {100, 50, 0, 200, 15, 1}), "<>Set Screen Tone:(R100,G050,B000,S200),1.5sec(W)"},
        {L(11040, 0, "", {31, 0, 5, 31, 5, 0}), "<>Flash Screen :    (R31,G00,B05,V31),0.5sec"},
        {L(11050, 0, "", {5, 9, 20, 1}), "<>Shake Screen :  Pow.5,Speed 9,2.0s.(W)"},
        {L(11060, 0, "", {0, 0, 1, 4, 1}), "<>Pan Screen :      Fix     "},
        {L(11060, 0, "", {1, 0, 1, 4, 1}), "<>Pan Screen :      Cancel Fix    "},
        {L(11060, 0, "", {2, 3, 5, 4, 1}), "<>Pan Screen :      Lf: 5 Chips, Spd:4(W)"},
        {L(11060, 0, "", {3, 0, 0, 6, 0}), "<>Pan Screen :      Return Position Spd:6"},
        // Only the low byte of the direction counts.
        {L(11060, 0, "", {2, 0x101, 2, 1, 0}), "<>Pan Screen :      Rt: 2 Chips, Spd:1"},
        {L(11070, 0, "", {0, 1}), "<>Call Weather Effect : None"},
        {L(11070, 0, "", {1, 0}), "<>Call Weather Effect : Ra, Lo"},
        {L(11070, 0, "", {2, 2}), "<>Call Weather Effect : Sn, Hi"},

        {L(11110, 0, "Sun", {1, 0, 160, -20, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}),
         "<>Show Picture :    1, Sun, (160,-20)"},
        {L(11110, 0, "Sun", {2, 1, 3, 4}), "<>Show Picture :    2, Sun, (V[0003],V[0004])"},
        {L(11120, 0, "", {3, 0, 10, 20, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 25, 1}),
         "<>Move Picture :    3, (10,20),2.5sec(W)"},
        {L(11120, 0, "", {4, 1, 5, 6, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 100, 0}),
         "<>Move Picture :    4, (V[0005],V[0006]),10.0sec"},
        {L(11130, 0, "", {20}), "<>Erase Picture :   20"},
        {L(11210, 0, "", {2, 7, 1, 0}), "<>Show Battle Anim.:Flame, Guard(W)"},
        {L(11210, 0, "", {5, 10001, 0, 0}), "<>Show Battle Anim.:?, Hero  "},

        {L(11310, 0, "", {0}), "<>Set Hero's Opacity:   Translucent   "},
        {L(11310, 0, "", {1}), "<>Set Hero's Opacity:   Non-Transparent   "},
        {L(11320, 0, "", {10001, 31, 31, 31, 31, 10, 0}), "<>Flash Character... :      Hero  , 1.0s."},
        {L(11320, 0, "", {7, 31, 31, 31, 31, 5, 1}), "<>Flash Character... :      Guard, 0.5s.(W)"},
        {L(11330, 0, "", {10005, 8, 1, 0, 0, 32, 7, 14}),
         "<>Move  Event... :         this Event , Up      , Switch-ON , FaceDown"},
        {L(11340, 0), "<>Move All        "},
        {L(11350, 0), "<>Stop All        "},
    });
}

// Two units of time meet here: a wait is stored in tenths of a second, so 25 reads 2.5s., but a
// fade-out in milliseconds, cut down to whole seconds, so 1999 reads 1s.
TEST_F(EventScriptConverterTest, WaitMusicMapSettingsAndMenuCommands)
{
    // The parameters of 11720 are loop across, loop down, then a scroll flag and speed for each
    // direction. A speed is shown only if both the loop and its scroll flag are set, with a plus
    // sign from 0 upwards: {1, 1, 1, -3, 1, 4} gives (-3) and (+4), while {1, 0, 0, 5, 1, 2} shows
    // neither 5 nor 2. Chip numbers in 11750 are shown one higher and with three digits, so 4 and
    // 143 become 005 and 144. Deleting a teleport target shows no coordinates, even though they
    // are stored.
    ExpectTexts({
        {L(11410, 0, "", {25}), "<>Wait:     2.5s."},
        {L(11410, 0, "", {0}), "<>Wait:     0.0s."},
        {L(11510, 0, "Town", {0, 100, 100, 50}), "<>Play BGM:  Town"},
        {L(11520, 0, "", {5000}), "<>Fade-Out BGM:        5s."},
        {L(11520, 0, "", {1999}), "<>Fade-Out BGM:        1s."},
        {L(11530, 0), "<>Memorize BGM   "},
        {L(11540, 0), "<>Play Memrized BGM"},
        {L(11550, 0, "Bell", {100, 100, 50}), "<>Play SE:      Bell"},
        {L(11560, 0, "Intro", {0, 10, 20, 320, 240}), "<>Play Movie:     Intro, (10,20), (320,240)"},
        {L(11560, 0, "Intro", {1, 1, 2, 160, 120}), "<>Play Movie:     Intro, (V[0001],V[0002]), (160,120)"},
        {L(11610, 0, "", {4, 1, 1, 1, 1}), "<>Enter Password: [0004:Var4]"},

        {L(11710, 0, "", {2}), "<>Change ChipSet:     Town"},
        {L(11710, 0, "", {3}), "<>Change ChipSet:     ?"},
        {L(11720, 0, "Sky", {1, 1, 1, -3, 1, 4}), "<>Change BG:  Sky, Hor.Loop(-3), VertLoop(+4)"},
        {L(11720, 0, "Sky", {1, 0, 0, 5, 1, 2}), "<>Change BG:  Sky, Hor.Loop"},
        {L(11720, 0, "Sky", {0, 1, 1, -3, 0, 0}), "<>Change BG:  Sky, VertLoop"},
        {L(11720, 0, "Sky", {0, 1, 0, 0, 1, 0}), "<>Change BG:  Sky, VertLoop(+0)"},
        {L(11720, 0, "Sky", {0, 0, 1, 1, 1, 1}), "<>Change BG:  Sky"},
        {L(11740, 0, "", {25}), "<>Encounter Rate:   25St"},
        {L(11750, 0, "", {1, 4, 143}), "<>Change 1 Chip:UpperChip  005 N. 144 Substitu"},
        {L(11750, 0, "", {0, 0, 9}), "<>Change 1 Chip:LowerChip  001 N. 010 Substitu"},

        {L(11810, 0, "", {0, 3, 4, 5, 1, 2}), "<>Set Teleport Place:   Add   0003:Harbour (004,005)"},
        {L(11810, 0, "", {1, 3, 0, 0, 0, 0}), "<>Set Teleport Place:   Delete0003:Harbour"},
        {L(11810, 0, "", {1, 6, 0, 0, 0, 0}), "<>Set Teleport Place:   Delete0006:?"},
        {L(11820, 0, "", {0}), "<>Disable Teleport:     Disable "},
        {L(11820, 0, "", {1}), "<>Disable Teleport:     Enable  "},
        {L(11830, 0, "", {3, 1, 2, 0, 0}), "<>Set Escape Place:     0003:Harbour (001,002)"},
        {L(11840, 0, "", {1}), "<>Disable Escape:       Enable  "},
        {L(11910, 0), "<>Call Save Menu      "},
        {L(11930, 0, "", {0}), "<>Disable Save:     Disable "},
        {L(11950, 0), "<>Call System Menu      "},
        {L(11960, 0, "", {1}), "<>Disable System Menu:    Enable  "},
    });
}

// The first parameter of 12010 selects the condition and with it the meaning of the others; kind
// 10 is unknown and leaves only the heading. For a hero, kind 5, the third parameter selects once
// more, from membership at 0 to a condition at 6.
TEST_F(EventScriptConverterTest, FlowControlCommands)
{
    // A variable branch stores the variable, a flag for constant or variable, the value and the
    // comparison: {1, 1, 1, 5, 4, 0} reads variable 1 less than V[0005]. The timer value 330 is
    // split into 5 minutes and 30 seconds. An event call takes a common event for 0, a map event
    // with its page for 1 and two variables for 2; only there are variable numbers written without
    // leading zeros.
    ExpectTexts({
        {L(12010, 0, "", {0, 1, 1, 0, 0, 1}), "<>FORK Optn:Switch [0001:Switch1] - OFF"},
        {L(12010, 0, "", {0, 2, 0, 0, 0, 0}), "<>FORK Optn:Switch [0002] - ON"},
        // Equality with a constant shows no comparison word; with a variable it does.
        {L(12010, 0, "", {1, 2, 0, 10, 0, 0}), "<>FORK Optn:Varbl[0002:Var2]-10"},
        {L(12010, 0, "", {1, 2, 1, 3, 0, 0}), "<>FORK Optn:Varbl[0002:Var2]-V[0003]Equivl"},
        {L(12010, 0, "", {1, 1, 0, 5, 1, 0}), "<>FORK Optn:Varbl[0001]-5abov"},
        {L(12010, 0, "", {1, 1, 0, 5, 2, 0}), "<>FORK Optn:Varbl[0001]-5less"},
        {L(12010, 0, "", {1, 1, 0, 5, 3, 0}), "<>FORK Optn:Varbl[0001]-5 more than"},
        {L(12010, 0, "", {1, 1, 1, 5, 4, 0}), "<>FORK Optn:Varbl[0001]-V[0005] less than"},
        {L(12010, 0, "", {1, 1, 0, 5, 5, 0}), "<>FORK Optn:Varbl[0001]-5Expt"},
        {L(12010, 0, "", {2, 330, 1}), "<>FORK Optn: Timer    5m.30s.less"},
        {L(12010, 0, "", {2, 59, 0}), "<>FORK Optn: Timer    0m.59s.abov"},
        {L(12010, 0, "", {3, 1000, 0}), "<>FORK Optn: Money  1000abov"},
        {L(12010, 0, "", {4, 1, 1}), "<>FORK Optn:Potion Item Not Got "},
        {L(12010, 0, "", {4, 2, 0}), "<>FORK Optn:Sword Item Got   "},
        {L(12010, 0, "Kai", {5, 2, 1}), "<>FORK Optn:Brisa Name = Kai"},
        {L(12010, 0, "", {5, 1, 0}), "<>FORK Optn:Alder is in the Party  "},
        {L(12010, 0, "", {5, 1, 2, 10}), "<>FORK Optn:Alder's Level  10abov"},
        {L(12010, 0, "", {5, 1, 3, 100}), "<>FORK Optn:Alder's HP 100abov"},
        {L(12010, 0, "", {5, 3, 4, 1}), "<>FORK Optn:Corvin- Heal Learnt     "},
        {L(12010, 0, "", {5, 3, 5, 2}), "<>FORK Optn:Corvin- Sword Equipped     "},
        {L(12010, 0, "", {5, 3, 6, 1}), "<>FORK Optn:Corvin- Down is in Condition"},
        {L(12010, 0, "", {6, 7, 2}), "<>FORK Optn:Guard- Dw Face Direct"},
        {L(12010, 0, "", {6, 10001, 3}), "<>FORK Optn:Hero  - Lf Face Direct"},
        {L(12010, 0, "", {7, 1}), "<>FORK Optn:Ship   Riding     "},
        {L(12010, 0, "", {8}), "<>FORK Optn:Start by Decision Key           "},
        {L(12010, 0, "", {9}), "<>FORK Optn:Play BGM One Loop    "},
        {L(12010, 0, "", {10}), "<>FORK Optn:"},

        {L(12110, 0, "", {5}), "<>LABEL:        5No"},
        {L(12120, 0, "", {100}), "<>GO TO Label:      100No"},
        {L(12210, 0), "<>CYCLE       "},
        {L(12220, 0), "<>BREAK Cycle       "},
        {L(12310, 0), "<>Stop Parall.Events"},
        {L(12320, 0), "<>Clear Timer       "},
        {L(12330, 0, "", {0, 2, 0}), "<>Call Event:         Clock"},
        {L(12330, 0, "", {1, 12, 3}), "<>Call Event:         Chest (edited)[3]"},
        {L(12330, 0, "", {1, 10005, 1}), "<>Call Event:          this Event [1]"},
        {L(12330, 0, "", {2, 4, 5}), "<>Call Event:         V[4][V[5]]"},
        {L(12410, 0, "Remember"), "<>Note: Remember"},
        {L(12420, 0), "<>Game Over     "},
        {L(12510, 0), "<>Goto Title Screen "},
    });
}

// Enemies are stored by their position from 0 and shown from 1, so parameter 0 reads "1:Slime".
// The battle branch 13310 has its own numbering of kinds: 2 is a hero and 3 an enemy, unlike the
// timer and money of 12010.
TEST_F(EventScriptConverterTest, BattleEventCommands)
{
    // In 13110 the second parameter is the direction and the third the source of the amount: {1,
    // 0, 1, 2, 0} raises the HP of enemy 2 by V[0002]. The animation target -1 stands for the
    // whole group and must not be treated as position 0 of the shown numbering.
    ExpectTexts({
        {L(13110, 0, "", {0, 1, 0, 30, 1}), "<>Change Enemy's HP:  1:Slime HP   30 Decr."},
        {L(13110, 0, "", {1, 0, 1, 2, 0}), "<>Change Enemy's HP:  2:Slime HP   V[0002] Increase "},
        // Member 3 names a monster that does not exist; member 6 is past the members.
        {L(13120, 0, "", {2, 0, 1, 6}), "<>Change Enemy's MP:  3:? MP   V[0006] Increase "},
        {L(13130, 0, "", {1, 0, 2}), "<>Set Enemy's Condition:2:Slime->PoisonCondition "},
        {L(13130, 0, "", {0, 1, 3}), "<>Set Enemy's Condition:1:Slime  Sleep Cancel   "},
        {L(13150, 0, "", {5}), "<>Enemy Appears:  6:?"},
        {L(13210, 0, "Forest"), "<>Change Battl.BG:Forest"},
        {L(13260, 0, "", {1, -1, 1}), "<>Show Battle Anim.:Slash, Whole Group (W)"},
        {L(13260, 0, "", {2, 0, 0}), "<>Show Battle Anim.:Flame, 1:Slime"},
        {L(13310, 0, "", {0, 1, 0, 0, 0, 0}), "<>FORK Optn:Switch [0001:Switch1] - ON"},
        {L(13310, 0, "", {1, 2, 1, 3, 0, 1}), "<>FORK Optn:Varbl[0002:Var2]-V[0003]Equivl"},
        {L(13310, 0, "", {1, 2, 0, 3, 0, 1}), "<>FORK Optn:Varbl[0002:Var2]-3"},
        {L(13310, 0, "", {2, 2, 0, 0, 0, 0}), "<>FORK Optn:Brisa-ActionPsb"},
        {L(13310, 0, "", {3, 0, 0, 0, 0, 0}), "<>FORK Optn:1:Slime-ActionPsb"},
        {L(13310, 0, "", {4, 0, 0, 0, 0, 0}), "<>FORK Optn:"},
        {L(13410, 0), "<>Stop Battl"},
    });
}

// The indent adds two blanks per level in front of the text, and a negative indent adds none.
// Commands begin with "<>" and continuation or branch lines with ":", which separates the two at a
// glance in the list.
TEST_F(EventScriptConverterTest, AuxiliaryLinesIndentsAndUnknownCodes)
{
    ExpectTexts({
        {L(20110, 1, "second line"), "  :      :second line"},
        {L(22410, 0, "more"), ":      :more"},
        {L(20140, 0, "Yes", {0}), ": [Yes] Case "},
        {L(20140, 2, "", {3}), "    : [] Case "},
        {L(20140, 0, "", {4}), ": CANCEL Case     "},
        {L(20141, 0), ":END Case "},
        {L(20710, 0), ": VICTORY   "},
        {L(20711, 0), ": ESCAPE    "},
        {L(20712, 0), ": DEFEAT    "},
        {L(20713, 0), ":END Case "},
        {L(20720, 0), ": DEAL Case   "},
        {L(20721, 0), ": CANCEL Case   "},
        {L(20722, 0), ":END Case "},
        {L(20730, 0), ": REST Case   "},
        {L(20731, 0), ": CANCEL Case   "},
        {L(20732, 0), ":END Case "},
        {L(22010, 1), "  : ELSE Case     "},
        {L(22011, 0), ":END Case "},
        {L(22210, 0), ":END Cycle    "},
        {L(23310, 0), ": ELSE Case     "},
        {L(23311, 0), ":END Case "},

        {L(0, 0), "<>"},
        {L(10, 3), "      <>"},
        {L(10310, 2, "", {0, 0, 7}), "    <>Change Money:  Money  7 Incr."},
        {L(10110, -3, "x"), "<>Messg:x"},
        {L(10115, 2), "    <>Do Nothing    "},
        {L(20999, 1), "  <>Do Nothing    "},
        {L(13111, 0), "<>Do Nothing    "},
        {L(-5, 0), "<>Do Nothing    "},
    });
}

// A line with fewer parameters than its command has reads 0 for the missing ones.
TEST_F(EventScriptConverterTest, ShortParameterListsReadZero)
{
    // Zero then goes through the usual rules and need not look empty: switch and variable 0 have
    // no entry and give "[?]", map 0 gives "0000:?", but enemy position 0 is the first Slime. In
    // 10210 {0, 3} the range end is absent and does no harm, since a single switch does not use
    // it. A move route with only its character shows the name and no steps.
    ExpectTexts({
        {L(10810, 0), "<>Teleport: 0000:? (000,000)"},
        {L(10220, 0), "<>Variable Ch:[?] Set, 0"},
        {L(10210, 0, "", {0, 3}), "<>Change Switch : [0003:Switch3]-ON Set   "},
        {L(10720, 0, "", {1}), "<>Call Shop:  (Purchase) "},
        {L(11120, 0, "", {3}), "<>Move Picture :    3, (0,0),0.0sec"},
        {L(11330, 0, "", {10001}), "<>Move  Event... :        Hero  "},
        {L(12010, 0, "", {1, 1}), "<>FORK Optn:Varbl[0001]-0"},
        {L(13260, 0), "<>Show Battle Anim.:?, 1:Slime"},
        {L(10130, 0, "F"), "<>Select Face Graphic:  F, 1, Lft,Normal  "},
    });
}

// A name is taken from the edited copy only if the id equals EventNumber, the copy is set and the
// map knows that id. In the other cases the map's own event decides.
TEST_F(EventScriptConverterTest, CharacterNamesOfTheEditedEvent)
{
    // Event 12 is the one being edited, so its unsaved name shows, while event 7 comes from the
    // map.
    const L swap(10870, 0, "", {12, 7});
    EXPECT_EQ(converter.GetLineText(swap), "<>Swap 2 Events... :    Chest (edited), Guard");

    // A new event that is not in the map yet: its own id shows "?".
    converter.EventNumber = 20;
    TTavEventItem newcomer(20);
    newcomer.Name = "Newcomer";
    converter.Event = &newcomer;
    // Id 20 matches EventNumber and the copy has a name, but the map has no event 20 and the text
    // stays "?". The next check shows that event 12 falls back to its name in the map as soon as
    // another event is being edited.
    EXPECT_EQ(converter.GetLineText(L(10860, 0, "", {20, 0, 1, 2})), "<>Setup Event's Place:  ?, (001,002)");
    EXPECT_EQ(converter.GetLineText(swap), "<>Swap 2 Events... :    Chest, Guard");

    // Without the edited copy the map's own name shows.
    converter.EventNumber = 12;
    converter.Event = nullptr;
    EXPECT_EQ(converter.GetLineText(swap), "<>Swap 2 Events... :    Chest, Guard");
}

// Each missing link affects only the names that need it. Numbers, the hero's fixed name and names
// from the database, such as the animation "Slash", still appear.
TEST_F(EventScriptConverterTest, MissingContextShowsPlaceholders)
{
    TEventScriptConverter bare; // as the common events page without a map, or a battle page
    EXPECT_EQ(bare.GetLineText(L(10810, 0, "", {3, 7, 12})), "<>Teleport: 0003:? (007,012)");
    EXPECT_EQ(bare.GetLineText(L(10870, 0, "", {10001, 7})), "<>Swap 2 Events... :    Hero  , ?");
    EXPECT_EQ(bare.GetLineText(L(13150, 0, "", {0})), "<>Enemy Appears:  1:?");
    // Without a group even the whole group is a numbered unknown.
    EXPECT_EQ(bare.GetLineText(L(13260, 0, "", {1, -1, 0})), "<>Show Battle Anim.:Slash, 0:?");

    // Only the group is detached here, so map names still come from the tree; a negative map id is
    // simply not found.
    converter.MonsterGroup = nullptr;
    EXPECT_EQ(converter.GetEnemyName(1), "2:?");
    EXPECT_EQ(converter.GetMapName(3), "Harbour");
    EXPECT_EQ(converter.GetMapName(-3), "?");
}

// A plain TEST without the fixture, so no database is filled. The lookups of heroes, switches and
// common events must cope with that and give "?".
TEST(EventScriptConverterNoDataBase, NamesShowQuestionMarks)
{
    TEventScriptConverter converter;
    EXPECT_EQ(converter.GetLineText(L(10330, 0, "", {0, 0, 1})), "<>Change Hero's Party:?->Add   ");
    EXPECT_EQ(converter.GetLineText(L(10210, 0, "", {0, 1, 1, 0})), "<>Change Switch : [?]-ON Set   ");
    EXPECT_EQ(converter.GetLineText(L(12330, 0, "", {0, 1, 0})), "<>Call Event:         ?");
}

TEST_F(EventScriptConverterTest, MoveRouteText)
{
    // The four parameters of 11330 before the route are the character and the settings of the
    // move; the step codes start at the fifth, and some codes are followed by arguments of their
    // own.
    const std::string label = "<>Move  Event... :        Hero  ";
    const std::string up = ", Up      ";

    // Only the low byte of each route parameter counts: 258 is move down.
    EXPECT_EQ(converter.GetLineText(L(11330, 0, "", {10001, 8, 0, 0, 258})), label + ", Down    ");
    // Arguments of switch, graphic and sound commands are skipped with them.
    EXPECT_EQ(
        converter.GetLineText(L(11330, 0, "", {10001, 8, 0, 0, 34, 2, 'A', 'b', 3, 35, 0, 100, 100, 50, 41})),
        label + ", Change Graphic  , Play SE     , Transp. Down");

    // The text stops after the name that brings it to 120 characters or more.
    L many(11330, 0, "", {10001, 8, 1, 0});
    // Twenty steps are far more than fit. The heading has 32 characters and each ", Up      " has
    // 10, so eight steps reach 112 and the ninth reaches 122, where the text ends.
    for (int i = 0; i < 20; ++i)
        many.Params.push_back(0);
    std::string nineUps = label;
    for (int i = 0; i < 9; ++i)
        nineUps += up;
    EXPECT_EQ(converter.GetLineText(many), nineUps);
    EXPECT_EQ(nineUps.size(), 122u);

    // The last name may run past 120; what follows is not read, a damaged tail included.
    L longer(11330, 1, "", {10001, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 32});
    std::string expected = "  " + label;
    for (int i = 0; i < 8; ++i)
        expected += up;
    expected += ", Escape from Hero";
    EXPECT_EQ(converter.GetLineText(longer), expected);
}

// A route is broken when a step asks for more arguments than are left, either a missing number or
// a name length beyond the remaining data. The whole text is then replaced, without indent,
// instead of showing the steps read so far.
TEST_F(EventScriptConverterTest, DamagedLinesGiveTheBrokenDataText)
{
    // A switch command without its switch id, a graphic name longer than the bytes left.
    EXPECT_EQ(converter.GetLineText(L(11330, 0, "", {10001, 8, 0, 0, 0, 32})), "<>Data Broken. Sorry! ");
    EXPECT_EQ(converter.GetLineText(L(11330, 2, "", {10001, 8, 0, 0, 34, 4, 'a'})), "<>Data Broken. Sorry! ");
    // An indent that no list reaches is not spelled out in blanks.
    EXPECT_EQ(converter.GetLineText(L(10110, 2000000000, "x")), "<>Data Broken. Sorry! ");
    // One broken line leaves the others alone.
    TTavEventScriptList list;
    // Code 33 comes without its switch id, so the first row is broken. The wait and the end line
    // after it must still get their usual texts.
    list.Add(11330, 0, "", {10001, 8, 0, 0, 33});
    list.Add(11410, 0, "", {10});
    list.Add(0, 0);
    EXPECT_EQ(converter.GetListTexts(list),
              (std::vector<std::string>{"<>Data Broken. Sorry! ", "<>Wait:     1.0s.", "<>"}));
}

// The shown number is one higher than the stored one, so INT_MAX becomes -2147483648. Signed
// overflow is undefined in C++, so the result may not be left to a plain signed addition.
TEST_F(EventScriptConverterTest, ExtremeValuesWrapAsThirtyTwoBitNumbers)
{
    EXPECT_EQ(converter.GetLineText(L(10130, 0, "F", {INT_MAX, 0, 0})),
              "<>Select Face Graphic:  F, -2147483648, Lft,Normal  ");
    EXPECT_EQ(converter.GetLineText(L(11720, 0, "Sky", {1, 0, 1, INT_MIN})),
              "<>Change BG:  Sky, Hor.Loop(-2147483648)");
    // Division and remainder both keep the sign: -15 / 10 is -1 and -15 % 10 is -5, which gives
    // "-1.-5".
    EXPECT_EQ(converter.GetLineText(L(11410, 0, "", {-15})), "<>Wait:     -1.-5s.");
    EXPECT_EQ(converter.GetLineText(L(13150, 0, "", {INT_MAX})), "<>Enemy Appears:  -2147483648:?");
}

TEST_F(EventScriptConverterTest, ListsOfCommonEventsAndBattlePages)
{
    // The fixture's scripts: a message, a branch on a switch with one command, the end line.
    const std::vector<std::string> common = converter.GetListTexts(DbCommonEvent->GetById(1)->Commands);
    // The script has six rows: the message, the branch, its one command, the empty row that ends
    // the body, the end of the branch and the end line. The body rows carry an indent of one
    // level, two blanks.
    EXPECT_EQ(common,
              (std::vector<std::string>{"<>Messg:Welcome.", "<>FORK Optn:Switch [0003:Switch3] - ON",
                                        "  <>Change Money:  Money  0 Incr.", "  <>", ":END Case ", "<>"}));
    const TTavEventScriptList& page = group->Pages.GetById(1)->Commands;
    EXPECT_EQ(converter.GetListTexts(page).front(), "<>Messg:The battle begins.");

    // The second argument is the first row, counted from 0, and the third the number of rows, so 1
    // and 2 give the branch and its command.
    EXPECT_EQ(converter.GetLineTexts(page, 1, 2),
              (std::vector<std::string>{"<>FORK Optn:Switch [0003:Switch3] - ON",
                                        "  <>Change Money:  Money  0 Incr."}));
    // Six rows have indexes 0 to 5, so asking for ten from index 5 returns the one that is left. A
    // start behind the end and a negative count give an empty result rather than an error.
    EXPECT_EQ(converter.GetLineTexts(page, 5, 10), (std::vector<std::string>{"<>"}));
    EXPECT_TRUE(converter.GetLineTexts(page, 7, 2).empty());
    EXPECT_TRUE(converter.GetLineTexts(page, 2, -1).empty());

    // The display version returns Qt strings, one per row, with the leading blanks kept.
    const QStringList shown = converter.GetListDisplayTexts(page);
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[2], QStringLiteral("  <>Change Money:  Money  0 Incr."));
}

// The return value tells whether the number of rows changed. With the same number the rows are
// overwritten and the result is false; with another number the list is built anew and the result
// is true.
TEST_F(EventScriptConverterTest, UpdateListRowsInPlaceOrAnew)
{
    TTavEventScriptList list;
    list.Add(10860, 0, "", {12, 0, 1, 1});
    list.Add(0, 0);
    QStringList rows{"old", "old"};
    EXPECT_FALSE(converter.UpdateListDisplayTexts(list, rows));
    EXPECT_EQ(rows, (QStringList{"<>Setup Event's Place:  Chest (edited), (001,001)", "<>"}));

    // A renamed event shows its new name on the next update.
    edited.Name = "Box";
    // The converter holds a pointer to the edited event and keeps no copy of its name, so the
    // change shows without linking it again.
    EXPECT_FALSE(converter.UpdateListDisplayTexts(list, rows));
    EXPECT_EQ(rows[0], QStringLiteral("<>Setup Event's Place:  Box, (001,001)"));

    QStringList stale{"a", "b", "c"};
    // Three stale rows stand against two lines, so the surplus row has to go and the caller is
    // told about it.
    EXPECT_TRUE(converter.UpdateListDisplayTexts(list, stale));
    EXPECT_EQ(stale, (QStringList{"<>Setup Event's Place:  Box, (001,001)", "<>"}));
}

// Every code of the catalogue has a text of its own, and its start is what the script list
// box reads: "<>" for commands, ":" for the auxiliary lines of 20000 and above.
TEST_F(EventScriptConverterTest, EveryCatalogueCodeHasItsOwnText)
{
    // Each code is tried with indent 1, no string and no parameters, so this also runs each
    // command's text with everything reading as zero. A code added to the catalogue without a text
    // fails here.
    for (const TEvCmdInfo& info : EvCmdInfos()) {
        const std::string text = converter.GetLineText(L(info.Code, 1));
        // rfind with position 0 can only match at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(text.rfind("  <>", 0), 0u) << info.Code;
        EXPECT_NE(text, std::string("  ") + EventScriptUnknownText) << info.Code;
        // Four characters are just the indent and the mark, so a real text has to be longer.
        EXPECT_GT(text.size(), 4u) << info.Code;
    }
    for (const TEvCmdAuxInfo& info : EvCmdAuxInfos()) {
        const std::string text = converter.GetLineText(L(info.Code, 1));
        // The auxiliary catalogue also holds codes that are not in the auxiliary range. They show
        // nothing but the indented "<>" mark.
        if (IsAuxiliaryCode(info.Code))
            EXPECT_EQ(text.rfind("  :", 0), 0u) << info.Code;
        else
            EXPECT_EQ(text, "  <>") << info.Code;
    }
}

TEST(EventScriptTransitionNames, EveryNumberOfBothLists)
{
    // The two lists are not mirror images and differ in small things, such as "Random blocks Down"
    // here and "Random Blocks Down" below. Each entry is therefore compared in full, blanks
    // included.
    const char* erase[] = {"Fade-Out      ",
                           "Whole Random Blocks   ",
                           "Random Blocks Up      ",
                           "Random blocks Down    ",
                           "Blind Close       ",
                           "Hi-Low Stripe     ",
                           "Left-Right Stripe ",
                           "Outside-Inside",
                           "Inside-Outside",
                           "Scroll Up     ",
                           "Scroll Down   ",
                           "Scroll Left   ",
                           "Scroll Right  ",
                           "Hi-LowDiv\x84",
                           "Lft-Rt Div",
                           "HiLow,LfRt Div",
                           "Zoom In   ",
                           "Mosaic  ",
                           "Roster Scroll   ",
                           "Instant ",
                           "Leave     "};
    const char* show[] = {"Fade-in     ",           "Random Blocks Whole   ",
                          "Random Blocks Up      ", "Random Blocks Down    ",
                          "Blind Open        ",     "Up-Down Stripe    ",
                          "Left-Right Stripe ",     "Outside-Center",
                          "Center-Outside",         "Scroll Down     ",
                          "Scroll Up       ",       "Scroll Right    ",
                          "Empty LeftScroll",       "VerticalComb",
                          "HorisontComb",           "Hi-Low ContrFrom",
                          "Zoom Out    ",           "Mosaic  ",
                          "Roster Scroll   ",       "Instant "};
    // The erase list has 21 names and the show list 20, so the two loops have different ends and
    // index 20 is valid only for erasing.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(GetEraseTransitionName(i), erase[i]) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(GetShowTransitionName(i), show[i]) << i;
    // Nine letters and the single byte 0x84 make 10. A conversion to UTF-8 on the way would make
    // the name longer.
    EXPECT_EQ(GetEraseTransitionName(13).size(), 10u);
    // Only -1 has a meaning below zero; -2 is out of range like a number past the end and gives an
    // empty name, so a check for negative numbers in general would be wrong.
    EXPECT_EQ(GetEraseTransitionName(-1), "CreatMovePlace");
    EXPECT_EQ(GetShowTransitionName(-1), "Set Move Place");
    EXPECT_EQ(GetEraseTransitionName(21), "");
    EXPECT_EQ(GetShowTransitionName(20), "");
    EXPECT_EQ(GetEraseTransitionName(-2), "");
}

} // namespace
