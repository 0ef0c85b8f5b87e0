// Event command codes: the catalogue of every code an event script may hold.
//
// A main code (10110 to 13410) is a command the user creates through a dialog; its first three
// digits name its family. An auxiliary code is written by a command's dialog around it: a
// continuation text line, a line opening one body of a block (a case, an else) or the line
// closing the block. Every code of 20000 and above is auxiliary and belongs to the command
// before it; 10 is the empty line that ends every body and 0 the end line of every list.
//
// Nesting: a command at depth d keeps its continuation and auxiliary lines at depth d, directly
// after it; the lines of its bodies stand at depth d + 1 and each body ends with an empty line
// (code 10) at depth d + 1. So the lines of every command are followed by a line at the
// command's own depth with a code below 20000: the next command, the body's empty line or the
// list's end line.
#pragma once

#include "TD_Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace EvCmd {

// Lines that belong to no command.
inline constexpr int32_t EndOfCommands = 0;
inline constexpr int32_t EmptyCommand = 10;

// Main codes.
inline constexpr int32_t ShowMessage = 10110;
inline constexpr int32_t SetMessageOptions = 10120;
inline constexpr int32_t SelectFaceGraphic = 10130;
inline constexpr int32_t ShowChoices = 10140;
inline constexpr int32_t InputNumber = 10150;
inline constexpr int32_t ChangeSwitch = 10210;
inline constexpr int32_t ChangeVariable = 10220;
inline constexpr int32_t TimerOperation = 10230;
inline constexpr int32_t ChangeMoney = 10310;
inline constexpr int32_t ChangeItems = 10320;
inline constexpr int32_t ChangeParty = 10330;
inline constexpr int32_t ChangeExp = 10410;
inline constexpr int32_t ChangeLevel = 10420;
inline constexpr int32_t ChangeAbility = 10430;
inline constexpr int32_t ChangeSkills = 10440;
inline constexpr int32_t ChangeEquipment = 10450;
inline constexpr int32_t ChangeHP = 10460;
inline constexpr int32_t ChangeMP = 10470;
inline constexpr int32_t ChangeCondition = 10480;
inline constexpr int32_t FullRecovery = 10490;
inline constexpr int32_t TakeDamage = 10500;
inline constexpr int32_t ChangeHeroName = 10610;
inline constexpr int32_t ChangeHeroTitle = 10620;
inline constexpr int32_t ChangeHeroWalkGraphic = 10630;
inline constexpr int32_t ChangeHeroFaceGraphic = 10640;
inline constexpr int32_t ChangeVehicleGraphic = 10650;
inline constexpr int32_t ChangeSystemBGM = 10660;
inline constexpr int32_t ChangeSystemSE = 10670;
inline constexpr int32_t ChangeSystemGraphic = 10680;
inline constexpr int32_t ChangeScreenTransition = 10690;
inline constexpr int32_t StartBattle = 10710;
inline constexpr int32_t CallShop = 10720;
inline constexpr int32_t CallInn = 10730;
inline constexpr int32_t EnterHeroName = 10740;
inline constexpr int32_t Teleport = 10810;
inline constexpr int32_t MemorizePlace = 10820;
inline constexpr int32_t GotoMemorizedPlace = 10830;
inline constexpr int32_t RideVehicle = 10840;
inline constexpr int32_t SetVehiclePlace = 10850;
inline constexpr int32_t SetEventPlace = 10860;
inline constexpr int32_t SwapEvents = 10870;
inline constexpr int32_t GetTerrainID = 10910;
inline constexpr int32_t GetEventID = 10920;
inline constexpr int32_t EraseScreen = 11010;
inline constexpr int32_t ShowScreen = 11020;
inline constexpr int32_t SetScreenTone = 11030;
inline constexpr int32_t FlashScreen = 11040;
inline constexpr int32_t ShakeScreen = 11050;
inline constexpr int32_t PanScreen = 11060;
inline constexpr int32_t SetWeatherEffect = 11070;
inline constexpr int32_t ShowPicture = 11110;
inline constexpr int32_t MovePicture = 11120;
inline constexpr int32_t ErasePicture = 11130;
inline constexpr int32_t ShowBattleAnimation = 11210;
inline constexpr int32_t SetHeroOpacity = 11310;
inline constexpr int32_t FlashCharacter = 11320;
inline constexpr int32_t SetMoveRoute = 11330;
inline constexpr int32_t ExecuteAllMoveRoutes = 11340;
inline constexpr int32_t CancelAllMoveRoutes = 11350;
inline constexpr int32_t Wait = 11410;
inline constexpr int32_t PlayBGM = 11510;
inline constexpr int32_t FadeOutBGM = 11520;
inline constexpr int32_t MemorizeBGM = 11530;
inline constexpr int32_t PlayMemorizedBGM = 11540;
inline constexpr int32_t PlaySE = 11550;
inline constexpr int32_t PlayMovie = 11560;
inline constexpr int32_t KeyInput = 11610;
inline constexpr int32_t ChangeChipSet = 11710;
inline constexpr int32_t ChangePanorama = 11720;
inline constexpr int32_t ChangeEncounterRate = 11740;
inline constexpr int32_t ReplaceChip = 11750;
inline constexpr int32_t SetTeleportPlace = 11810;
inline constexpr int32_t ChangeTeleportPermission = 11820;
inline constexpr int32_t SetEscapePlace = 11830;
inline constexpr int32_t ChangeEscapePermission = 11840;
inline constexpr int32_t CallSaveMenu = 11910;
inline constexpr int32_t ChangeSavePermission = 11930;
inline constexpr int32_t CallSystemMenu = 11950;
inline constexpr int32_t ChangeMenuPermission = 11960;
inline constexpr int32_t ConditionalBranch = 12010;
inline constexpr int32_t SetLabel = 12110;
inline constexpr int32_t JumpToLabel = 12120;
inline constexpr int32_t Loop = 12210;
inline constexpr int32_t BreakLoop = 12220;
inline constexpr int32_t StopEventProcessing = 12310;
inline constexpr int32_t EraseEvent = 12320;
inline constexpr int32_t CallEvent = 12330;
inline constexpr int32_t Comment = 12410;
inline constexpr int32_t GameOver = 12420;
inline constexpr int32_t GotoTitleScreen = 12510;
inline constexpr int32_t ChangeEnemyHP = 13110;
inline constexpr int32_t ChangeEnemyMP = 13120;
inline constexpr int32_t ChangeEnemyCondition = 13130;
inline constexpr int32_t ShowEnemy = 13150;
inline constexpr int32_t ChangeBattleBG = 13210;
inline constexpr int32_t ShowBattleAnimationInBattle = 13260;
inline constexpr int32_t BattleConditionalBranch = 13310;
inline constexpr int32_t StopBattle = 13410;

// Auxiliary codes, each written by one main code.
inline constexpr int32_t MessageLine = 20110;
inline constexpr int32_t ChoiceCase = 20140;
inline constexpr int32_t ChoiceEnd = 20141;
inline constexpr int32_t BattleVictoryCase = 20710;
inline constexpr int32_t BattleEscapeCase = 20711;
inline constexpr int32_t BattleDefeatCase = 20712;
inline constexpr int32_t BattleEnd = 20713;
inline constexpr int32_t ShopDealCase = 20720;
inline constexpr int32_t ShopCancelCase = 20721;
inline constexpr int32_t ShopEnd = 20722;
inline constexpr int32_t InnRestCase = 20730;
inline constexpr int32_t InnCancelCase = 20731;
inline constexpr int32_t InnEnd = 20732;
inline constexpr int32_t BranchElse = 22010;
inline constexpr int32_t BranchEnd = 22011;
inline constexpr int32_t LoopEnd = 22210;
inline constexpr int32_t CommentLine = 22410;
inline constexpr int32_t BattleBranchElse = 23310;
inline constexpr int32_t BattleBranchEnd = 23311;

// Every code from here up is auxiliary.
inline constexpr int32_t FirstAuxiliaryCode = 20000;

} // namespace EvCmd

// Family of a command, by the first three digits of its code.
enum class TEvCmdFamily {
    Messages,             // 101
    SwitchVariableTimer,  // 102
    MoneyItemParty,       // 103
    HeroState,            // 104, 105
    HeroAppearanceSystem, // 106
    BattleShopInnName,    // 107
    PlaceVehicle,         // 108
    PlaceId,              // 109
    Screen,               // 110
    Picture,              // 111
    BattleAnimation,      // 112
    CharacterAction,      // 113
    Wait,                 // 114
    MusicSoundMovie,      // 115
    KeyInput,             // 116
    MapSetting,           // 117
    TeleportEscape,       // 118
    SaveMenu,             // 119
    FlowControl,          // 120 to 125
    BattleEvent,          // 131 to 134
};

// The group of dialogs that fixes a command's parameters.
enum class TEvCmdGroup {
    Message,             // messages, choices, number input
    SwitchVariableTimer, // switches, variables, timer
    FlowControl,         // branch, label, loop, stop, call, comment, game over, title
    MoneyItemParty,      // money, items, party
    HeroState,           // experience, level, abilities, skills, equipment, HP, MP, condition
    BattleShopInnName,   // battle, shop, inn, name entry
    PlaceVehicle,        // teleport, places, vehicles, ids at a place
    PictureAnimation,    // pictures, battle animation on the map
    WaitInputMap,        // wait, key input, map settings, teleport and escape places, save, menu
    HeroAppearance,      // hero names and graphics, vehicle graphic
    SystemSetting,       // system music, sound, graphic, screen transitions
    SoundMovie,          // music, sound, movie
    Screen,              // erase, show, tone, flash, shake, pan, weather
    CharacterAction,     // opacity, flash, move routes
    BattleEvent,         // the commands of battle events only
};

// What opens when the command is chosen.
enum class TEvCmdWindow {
    Dialog,
    WrittenAtOnce, // no window: the line is written at once
    SystemGraphicPicker,
    MapPlacePicker,
    MoveRouteEditor,
    MusicPicker,
    SoundPicker,
    BattleBackdropPicker,
};

// The lines a command's dialog writes.
enum class TEvCmdLines {
    OneLine,
    TextLines, // the command line, then a continuation line per further text line
    Block,     // the command line, then its bodies between auxiliary lines (TEvCmdBlockShape)
};

struct TEvCmdInfo {
    int32_t Code;
    const char* Name;
    TEvCmdGroup Group;
    int MapIndex;    // button index in the map and common-event picker; -1 when not offered
    int BattleIndex; // button index in the battle picker; -1 when not offered
    TEvCmdWindow Window;
    TEvCmdLines Lines;
};

enum class TEvCmdAuxRole {
    EndOfList,    // 0
    EmptyLine,    // 10, last line of every body
    Continuation, // a further text line of its command
    BodyOpen,     // opens a body of its block: a case or an else
    BlockEnd,     // closes its block
};

struct TEvCmdAuxInfo {
    int32_t Code;
    const char* Name;
    int32_t Owner; // the main code that writes it; 0 for 0 and 10
    TEvCmdAuxRole Role;
};

// Up to five bodies per block.
inline constexpr int MaxEvCmdBodies = 5;

// The shape of a block command: its body slots in writing order, each opened by an auxiliary
// line (or, for slot 0 of a branch or loop, by the command line itself), and its closing line.
// Slots: 10140 choices 0 to 3 and the cancel branch 4; 10710 victory, escape, defeat; 10720
// deal, no deal; 10730 stay, no stay; 12010 and 13310 then, else; 12210 the loop body.
struct TEvCmdBlockShape {
    int32_t Code;
    int32_t EndCode;
    int SlotCount;
    std::array<int32_t, MaxEvCmdBodies> Openers; // 0: the body follows the command line directly
};

// Event kinds that differ in the commands they offer and the lines they accept on paste.
enum class TEvCmdEventKind { MapEvent, CommonEvent, BattleEvent };

inline constexpr int EvCmdButtonsPerPage = 30;
inline constexpr int MapPickerButtonCount = 90;
inline constexpr int BattlePickerButtonCount = 30;

// ---- Catalogue

// The 98 main codes in code order.
std::span<const TEvCmdInfo> EvCmdInfos();
// The 21 codes of the auxiliary table in code order: 0, 10 and the 19 codes of 20000 and above.
std::span<const TEvCmdAuxInfo> EvCmdAuxInfos();
// The 7 block commands in code order.
std::span<const TEvCmdBlockShape> EvCmdBlockShapes();

// nullptr for a code that is not in the catalogue.
const TEvCmdInfo* FindEvCmd(int32_t code);
const TEvCmdAuxInfo* FindEvCmdAux(int32_t code);
const TEvCmdBlockShape* FindEvCmdBlockShape(int32_t code);

bool IsMainCode(int32_t code);
// The rule the paste filters and the list texts rely on: every code of 20000 and above.
inline bool IsAuxiliaryCode(int32_t code)
{
    return code >= EvCmd::FirstAuxiliaryCode;
}
// A code of the catalogue: one of the 98 main codes or the 21 codes of the auxiliary table.
// Exactly these codes have a list text of their own.
bool IsKnownEvCmdCode(int32_t code);
// The main code that writes an auxiliary line; 0 for 0, 10 and codes outside the catalogue.
int32_t EvCmdOwnerOf(int32_t auxCode);
// The family of a main or auxiliary code of the catalogue (an auxiliary one: its owner's).
// Nothing for any other code.
std::optional<TEvCmdFamily> EvCmdFamilyOf(int32_t code);
// The continuation code of a text command (20110 for 10110, 22410 for 12410); 0 for others.
int32_t EvCmdContinuationCode(int32_t code);

// Pickers: the map and common-event picker has pages "1" to "3" of 30 buttons each (page =
// index div 30, button = index mod 30); the battle picker has one page of 30.
// The code at a button index; 0 outside the picker.
int32_t MapPickerCode(int index);
int32_t BattlePickerCode(int index);
// The button index of a code; -1 when the picker does not offer it.
int MapPickerIndex(int32_t code);
int BattlePickerIndex(int32_t code);
// Whether the picker of that kind of event offers the code.
bool IsEvCmdOffered(int32_t code, TEvCmdEventKind kind);

// ---- Lines of a command in a list

// The number of lines of the command at index (at least 1): the line itself and the lines after
// it that stand deeper or are auxiliary lines at its own depth. It ends before the first later
// line at the command's depth with a code below 20000, before any line that stands higher up,
// or at the end of the list. Raises std::out_of_range for an index outside the list.
int EvCmdLineCount(const TTavEventScriptList& list, int index);
// Replaces out with copies of the lines of the command at index, indents as they stand.
void CopyEvCmdLines(const TTavEventScriptList& list, int index, TTavEventScriptList& out);

// ---- Writing commands (the command line at depth 0, bodies at depth 1)

// The bodies of an edited block command, sorted by the auxiliary lines around them.
class TEvCmdBlockBodies {
public:
    TEvCmdBlockBodies() = default;
    // Line 0 of lines is the block command (depth d). Every later line deeper than d is copied
    // into the current body, re-based so that depth d + 1 becomes 1; a line at depth d that
    // opens a body of this block (a case line: 20140 by its case index) makes that body
    // current; other lines at depth d (closing lines) and lines higher up are dropped. The
    // first body of a branch or loop is current from the start; a line of a choice, battle,
    // shop or inn block before its first case line belongs to no body and is dropped.
    explicit TEvCmdBlockBodies(const TTavEventScriptList& lines);

    // The kept lines of a body slot (with their closing empty line); nullptr when the slot
    // had no lines.
    const TTavEventScriptList* Body(int slot) const;

private:
    std::array<std::unique_ptr<TTavEventScriptList>, MaxEvCmdBodies> bodies_;
};

// The body slots that a block command writes for its parameters, in writing order; empty when
// the command is written as one line. choiceCount (1 to 4) applies to 10140 only.
std::vector<int> EvCmdBlockSlots(const TTavEventScriptLine& command, int choiceCount = 1);

// Replaces lines with the lines of command: the command line at depth 0 and, for a block
// command, for each slot its parameters call for: the opening line (none for the first body of
// a branch or loop), the kept body one level deeper or one empty line (code 10) at depth 1 when
// none was kept; then the closing line. Bodies of slots no longer called for are dropped. For
// 10140 the choice texts (1 to 4; none counts as one empty choice, more than 4 are ignored)
// give the choice count and the texts of the case lines; the cancel case (P0 = 5) gets a case
// line with case index 4 and an empty text.
void WriteEvCmdBlock(TTavEventScriptList& lines, const TTavEventScriptLine& command,
                     const TEvCmdBlockBodies& kept, const std::vector<std::string>& choiceTexts = {});

// Replaces lines with a text command (10110 or 12410): the command line with command's
// parameters and the first text (empty without texts), then one continuation line per further
// text. Raises std::invalid_argument for a code that has no continuation lines.
void WriteEvCmdTextLines(TTavEventScriptList& lines, const TTavEventScriptLine& command,
                         const std::vector<std::string>& texts);

// ---- Paste filters

// Whether a pasted line with this code stays (before its removal with a removed command is
// considered). Map and common events drop 0 and the lines of battle events only; battle events
// keep 10, the 30 codes of their picker and the continuation and branch lines of those.
bool IsEvCmdPasteKept(int32_t code, TEvCmdEventKind kind);
// Walks the pasted lines from the first: a line that is not kept is removed together with its
// command's lines (EvCmdLineCount), and the walk goes on at the line that ended them.
void FilterPastedEvCmds(TTavEventScriptList& lines, TEvCmdEventKind kind);
