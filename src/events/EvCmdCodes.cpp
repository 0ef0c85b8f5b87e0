/*
 * Describes the event commands in constant tables and uses them to look up, measure, copy, rewrite
 * and filter command lines in script lists. Lookups are binary searches by code, so the tables
 * must stay sorted. To rewrite a block command, TEvCmdBlockBodies first collects the bodies of the
 * old lines by slot, and WriteEvCmdBlock then places them under the new command. Functions that
 * rewrite a list build the new lines completely before Replace clears the target, which lets
 * source and target be the same list.
 */
#include "EvCmdCodes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace {

using G = TEvCmdGroup;
using W = TEvCmdWindow;
using L = TEvCmdLines;
using R = TEvCmdAuxRole;

// Code; name; dialog group; map picker index; battle picker index; window; lines written.
constexpr TEvCmdInfo kCommands[] = {
    {10110, "ShowMessage", G::Message, 0, 0, W::Dialog, L::TextLines},
    {10120, "SetMessageOptions", G::Message, 1, -1, W::Dialog, L::OneLine},
    {10130, "SelectFaceGraphic", G::Message, 2, 1, W::Dialog, L::OneLine},
    {10140, "ShowChoices", G::Message, 3, -1, W::Dialog, L::Block},
    {10150, "InputNumber", G::Message, 4, -1, W::Dialog, L::OneLine},
    {10210, "ChangeSwitch", G::SwitchVariableTimer, 5, 2, W::Dialog, L::OneLine},
    {10220, "ChangeVariable", G::SwitchVariableTimer, 6, 3, W::Dialog, L::OneLine},
    {10230, "TimerOperation", G::SwitchVariableTimer, 7, -1, W::Dialog, L::OneLine},
    {10310, "ChangeMoney", G::MoneyItemParty, 8, -1, W::Dialog, L::OneLine},
    {10320, "ChangeItems", G::MoneyItemParty, 9, 4, W::Dialog, L::OneLine},
    {10330, "ChangeParty", G::MoneyItemParty, 10, 5, W::Dialog, L::OneLine},
    {10410, "ChangeExp", G::HeroState, 11, -1, W::Dialog, L::OneLine},
    {10420, "ChangeLevel", G::HeroState, 12, -1, W::Dialog, L::OneLine},
    {10430, "ChangeAbility", G::HeroState, 13, -1, W::Dialog, L::OneLine},
    {10440, "ChangeSkills", G::HeroState, 14, 6, W::Dialog, L::OneLine},
    {10450, "ChangeEquipment", G::HeroState, 15, 7, W::Dialog, L::OneLine},
    {10460, "ChangeHP", G::HeroState, 16, 8, W::Dialog, L::OneLine},
    {10470, "ChangeMP", G::HeroState, 17, 9, W::Dialog, L::OneLine},
    {10480, "ChangeCondition", G::HeroState, 18, 10, W::Dialog, L::OneLine},
    {10490, "FullRecovery", G::HeroState, 19, 11, W::Dialog, L::OneLine},
    {10500, "TakeDamage", G::HeroState, 20, -1, W::Dialog, L::OneLine},
    {10610, "ChangeHeroName", G::HeroAppearance, 21, -1, W::Dialog, L::OneLine},
    {10620, "ChangeHeroTitle", G::HeroAppearance, 22, -1, W::Dialog, L::OneLine},
    {10630, "ChangeHeroWalkGraphic", G::HeroAppearance, 23, -1, W::Dialog, L::OneLine},
    {10640, "ChangeHeroFaceGraphic", G::HeroAppearance, 24, -1, W::Dialog, L::OneLine},
    {10650, "ChangeVehicleGraphic", G::HeroAppearance, 25, -1, W::Dialog, L::OneLine},
    {10660, "ChangeSystemBGM", G::SystemSetting, 26, -1, W::Dialog, L::OneLine},
    {10670, "ChangeSystemSE", G::SystemSetting, 27, -1, W::Dialog, L::OneLine},
    {10680, "ChangeSystemGraphic", G::SystemSetting, 28, -1, W::SystemGraphicPicker, L::OneLine},
    {10690, "ChangeScreenTransition", G::SystemSetting, 29, -1, W::Dialog, L::OneLine},
    {10710, "StartBattle", G::BattleShopInnName, 30, -1, W::Dialog, L::Block},
    {10720, "CallShop", G::BattleShopInnName, 31, -1, W::Dialog, L::Block},
    {10730, "CallInn", G::BattleShopInnName, 32, -1, W::Dialog, L::Block},
    {10740, "EnterHeroName", G::BattleShopInnName, 33, -1, W::Dialog, L::OneLine},
    {10810, "Teleport", G::PlaceVehicle, 34, -1, W::MapPlacePicker, L::OneLine},
    {10820, "MemorizePlace", G::PlaceVehicle, 35, -1, W::Dialog, L::OneLine},
    {10830, "GotoMemorizedPlace", G::PlaceVehicle, 36, -1, W::Dialog, L::OneLine},
    {10840, "RideVehicle", G::PlaceVehicle, 37, -1, W::WrittenAtOnce, L::OneLine},
    {10850, "SetVehiclePlace", G::PlaceVehicle, 38, -1, W::Dialog, L::OneLine},
    {10860, "SetEventPlace", G::PlaceVehicle, 39, -1, W::Dialog, L::OneLine},
    {10870, "SwapEvents", G::PlaceVehicle, 40, -1, W::Dialog, L::OneLine},
    {10910, "GetTerrainID", G::PlaceVehicle, 41, -1, W::Dialog, L::OneLine},
    {10920, "GetEventID", G::PlaceVehicle, 42, -1, W::Dialog, L::OneLine},
    {11010, "EraseScreen", G::Screen, 43, -1, W::Dialog, L::OneLine},
    {11020, "ShowScreen", G::Screen, 44, -1, W::Dialog, L::OneLine},
    {11030, "SetScreenTone", G::Screen, 45, 17, W::Dialog, L::OneLine},
    {11040, "FlashScreen", G::Screen, 46, 18, W::Dialog, L::OneLine},
    {11050, "ShakeScreen", G::Screen, 47, 19, W::Dialog, L::OneLine},
    {11060, "PanScreen", G::Screen, 48, -1, W::Dialog, L::OneLine},
    {11070, "SetWeatherEffect", G::Screen, 49, -1, W::Dialog, L::OneLine},
    {11110, "ShowPicture", G::PictureAnimation, 50, -1, W::Dialog, L::OneLine},
    {11120, "MovePicture", G::PictureAnimation, 51, -1, W::Dialog, L::OneLine},
    {11130, "ErasePicture", G::PictureAnimation, 52, -1, W::Dialog, L::OneLine},
    {11210, "ShowBattleAnimation", G::PictureAnimation, 53, -1, W::Dialog, L::OneLine},
    {11310, "SetHeroOpacity", G::CharacterAction, 54, -1, W::Dialog, L::OneLine},
    {11320, "FlashCharacter", G::CharacterAction, 55, -1, W::Dialog, L::OneLine},
    {11330, "SetMoveRoute", G::CharacterAction, 56, -1, W::MoveRouteEditor, L::OneLine},
    {11340, "ExecuteAllMoveRoutes", G::CharacterAction, 57, -1, W::WrittenAtOnce, L::OneLine},
    {11350, "CancelAllMoveRoutes", G::CharacterAction, 58, -1, W::WrittenAtOnce, L::OneLine},
    {11410, "Wait", G::WaitInputMap, 59, 21, W::Dialog, L::OneLine},
    {11510, "PlayBGM", G::SoundMovie, 60, 22, W::MusicPicker, L::OneLine},
    {11520, "FadeOutBGM", G::SoundMovie, 61, 23, W::Dialog, L::OneLine},
    {11530, "MemorizeBGM", G::SoundMovie, 62, -1, W::WrittenAtOnce, L::OneLine},
    {11540, "PlayMemorizedBGM", G::SoundMovie, 63, -1, W::WrittenAtOnce, L::OneLine},
    {11550, "PlaySE", G::SoundMovie, 64, 24, W::SoundPicker, L::OneLine},
    {11560, "PlayMovie", G::SoundMovie, 65, -1, W::Dialog, L::OneLine},
    {11610, "KeyInput", G::WaitInputMap, 66, -1, W::Dialog, L::OneLine},
    {11710, "ChangeChipSet", G::WaitInputMap, 67, -1, W::Dialog, L::OneLine},
    {11720, "ChangePanorama", G::WaitInputMap, 68, -1, W::Dialog, L::OneLine},
    {11740, "ChangeEncounterRate", G::WaitInputMap, 69, -1, W::Dialog, L::OneLine},
    {11750, "ReplaceChip", G::WaitInputMap, 70, -1, W::Dialog, L::OneLine},
    {11810, "SetTeleportPlace", G::WaitInputMap, 71, -1, W::Dialog, L::OneLine},
    {11820, "ChangeTeleportPermission", G::WaitInputMap, 72, -1, W::Dialog, L::OneLine},
    {11830, "SetEscapePlace", G::WaitInputMap, 73, -1, W::Dialog, L::OneLine},
    {11840, "ChangeEscapePermission", G::WaitInputMap, 74, -1, W::Dialog, L::OneLine},
    {11910, "CallSaveMenu", G::WaitInputMap, 75, -1, W::WrittenAtOnce, L::OneLine},
    {11930, "ChangeSavePermission", G::WaitInputMap, 76, -1, W::Dialog, L::OneLine},
    {11950, "CallSystemMenu", G::WaitInputMap, 77, -1, W::WrittenAtOnce, L::OneLine},
    {11960, "ChangeMenuPermission", G::WaitInputMap, 78, -1, W::Dialog, L::OneLine},
    {12010, "ConditionalBranch", G::FlowControl, 79, -1, W::Dialog, L::Block},
    {12110, "SetLabel", G::FlowControl, 80, -1, W::Dialog, L::OneLine},
    {12120, "JumpToLabel", G::FlowControl, 81, -1, W::Dialog, L::OneLine},
    {12210, "Loop", G::FlowControl, 82, -1, W::WrittenAtOnce, L::Block},
    {12220, "BreakLoop", G::FlowControl, 83, -1, W::WrittenAtOnce, L::OneLine},
    {12310, "StopEventProcessing", G::FlowControl, 84, 26, W::WrittenAtOnce, L::OneLine},
    {12320, "EraseEvent", G::FlowControl, 85, -1, W::WrittenAtOnce, L::OneLine},
    {12330, "CallEvent", G::FlowControl, 86, -1, W::Dialog, L::OneLine},
    {12410, "Comment", G::FlowControl, 87, 27, W::Dialog, L::TextLines},
    {12420, "GameOver", G::FlowControl, 88, 28, W::WrittenAtOnce, L::OneLine},
    {12510, "GotoTitleScreen", G::FlowControl, 89, -1, W::WrittenAtOnce, L::OneLine},
    {13110, "ChangeEnemyHP", G::BattleEvent, -1, 12, W::Dialog, L::OneLine},
    {13120, "ChangeEnemyMP", G::BattleEvent, -1, 13, W::Dialog, L::OneLine},
    {13130, "ChangeEnemyCondition", G::BattleEvent, -1, 14, W::Dialog, L::OneLine},
    {13150, "ShowEnemy", G::BattleEvent, -1, 15, W::Dialog, L::OneLine},
    {13210, "ChangeBattleBG", G::BattleEvent, -1, 16, W::BattleBackdropPicker, L::OneLine},
    {13260, "ShowBattleAnimationInBattle", G::BattleEvent, -1, 20, W::Dialog, L::OneLine},
    {13310, "BattleConditionalBranch", G::BattleEvent, -1, 25, W::Dialog, L::Block},
    {13410, "StopBattle", G::BattleEvent, -1, 29, W::WrittenAtOnce, L::OneLine},
};

// Owner 0 marks a line that belongs to no command. The other rows name the command whose picker
// positions and family also apply to the auxiliary line. Rows are ordered by their own code, not
// by owner.
constexpr TEvCmdAuxInfo kAuxiliaries[] = {
    {EvCmd::EndOfCommands, "EndOfCommands", 0, R::EndOfList},
    {EvCmd::EmptyCommand, "EmptyCommand", 0, R::EmptyLine},
    {EvCmd::MessageLine, "MessageLine", EvCmd::ShowMessage, R::Continuation},
    {EvCmd::ChoiceCase, "ChoiceCase", EvCmd::ShowChoices, R::BodyOpen},
    {EvCmd::ChoiceEnd, "ChoiceEnd", EvCmd::ShowChoices, R::BlockEnd},
    {EvCmd::BattleVictoryCase, "BattleVictoryCase", EvCmd::StartBattle, R::BodyOpen},
    {EvCmd::BattleEscapeCase, "BattleEscapeCase", EvCmd::StartBattle, R::BodyOpen},
    {EvCmd::BattleDefeatCase, "BattleDefeatCase", EvCmd::StartBattle, R::BodyOpen},
    {EvCmd::BattleEnd, "BattleEnd", EvCmd::StartBattle, R::BlockEnd},
    {EvCmd::ShopDealCase, "ShopDealCase", EvCmd::CallShop, R::BodyOpen},
    {EvCmd::ShopCancelCase, "ShopCancelCase", EvCmd::CallShop, R::BodyOpen},
    {EvCmd::ShopEnd, "ShopEnd", EvCmd::CallShop, R::BlockEnd},
    {EvCmd::InnRestCase, "InnRestCase", EvCmd::CallInn, R::BodyOpen},
    {EvCmd::InnCancelCase, "InnCancelCase", EvCmd::CallInn, R::BodyOpen},
    {EvCmd::InnEnd, "InnEnd", EvCmd::CallInn, R::BlockEnd},
    {EvCmd::BranchElse, "BranchElse", EvCmd::ConditionalBranch, R::BodyOpen},
    {EvCmd::BranchEnd, "BranchEnd", EvCmd::ConditionalBranch, R::BlockEnd},
    {EvCmd::LoopEnd, "LoopEnd", EvCmd::Loop, R::BlockEnd},
    {EvCmd::CommentLine, "CommentLine", EvCmd::Comment, R::Continuation},
    {EvCmd::BattleBranchElse, "BattleBranchElse", EvCmd::BattleConditionalBranch, R::BodyOpen},
    {EvCmd::BattleBranchEnd, "BattleBranchEnd", EvCmd::BattleConditionalBranch, R::BlockEnd},
};

// Each row holds the command, its closing code, the number of body slots and the code that opens
// each slot. An opener of 0 means that the body starts directly under the command, without a line
// of its own. The slots of ShowChoices share one opener, so its lines tell them apart by their
// first parameter.
constexpr TEvCmdBlockShape kBlocks[] = {
    {EvCmd::ShowChoices,
     EvCmd::ChoiceEnd,
     5,
     {EvCmd::ChoiceCase, EvCmd::ChoiceCase, EvCmd::ChoiceCase, EvCmd::ChoiceCase, EvCmd::ChoiceCase}},
    {EvCmd::StartBattle,
     EvCmd::BattleEnd,
     3,
     {EvCmd::BattleVictoryCase, EvCmd::BattleEscapeCase, EvCmd::BattleDefeatCase}},
    {EvCmd::CallShop, EvCmd::ShopEnd, 2, {EvCmd::ShopDealCase, EvCmd::ShopCancelCase}},
    {EvCmd::CallInn, EvCmd::InnEnd, 2, {EvCmd::InnRestCase, EvCmd::InnCancelCase}},
    {EvCmd::ConditionalBranch, EvCmd::BranchEnd, 2, {0, EvCmd::BranchElse}},
    {EvCmd::Loop, EvCmd::LoopEnd, 1, {0}},
    {EvCmd::BattleConditionalBranch, EvCmd::BattleBranchEnd, 2, {0, EvCmd::BattleBranchElse}},
};

} // namespace

// The tables are checked when the program is built: codes in ascending order, and every button
// of each picker taken by exactly one code.
namespace {

// Equal neighbours fail as well: with a duplicate code, FindByCode would reach just the first of
// the two rows.
template <typename T, size_t N> constexpr bool Ascending(const T (&table)[N])
{
    for (size_t i = 1; i < N; ++i)
        if (table[i - 1].Code >= table[i].Code)
            return false;
    return true;
}

// The member pointer lets one check serve both picker columns. The first loop demands exactly one
// command for each button; the second rejects indexes outside -1 to buttons - 1, which PickerCodes
// would otherwise use to write past its array.
constexpr bool EachButtonOnce(int TEvCmdInfo::*index, int buttons)
{
    for (int b = 0; b < buttons; ++b) {
        int users = 0;
        for (const TEvCmdInfo& c : kCommands)
            users += c.*index == b ? 1 : 0;
        if (users != 1)
            return false;
    }
    for (const TEvCmdInfo& c : kCommands)
        if (c.*index < -1 || c.*index >= buttons)
            return false;
    return true;
}

// A new command needs a higher count here, a place in the table by code, and picker positions that
// leave no gap or double use. The build stops otherwise.
static_assert(std::size(kCommands) == 98);
static_assert(std::size(kAuxiliaries) == 21);
static_assert(Ascending(kCommands) && Ascending(kAuxiliaries) && Ascending(kBlocks));
static_assert(EachButtonOnce(&TEvCmdInfo::MapIndex, MapPickerButtonCount));
static_assert(EachButtonOnce(&TEvCmdInfo::BattleIndex, BattlePickerButtonCount));

// lower_bound yields the first row whose code is not below the wanted one, so the code must be
// compared again. Searching kCommands for 10115 stops at 10120 and gives null; a code above the
// last row reaches end.
template <typename T, size_t N> const T* FindByCode(const T (&table)[N], int32_t code)
{
    const T* end = table + N;
    const T* it = std::lower_bound(table, end, code, [](const T& e, int32_t c) { return e.Code < c; });
    return it != end && it->Code == code ? it : nullptr;
}

// Turns one picker column round, from command to button into button to command, on the first call.
// Each pair of template arguments has its own static array, so the map and battle tables stay
// separate. The build checks above guarantee that each entry gets filled.
template <int TEvCmdInfo::*Index, int Buttons> const std::array<int32_t, Buttons>& PickerCodes()
{
    static const std::array<int32_t, Buttons> codes = [] {
        std::array<int32_t, Buttons> a{};
        // Commands absent from this picker have -1, which would become a huge subscript after the
        // cast.
        for (const TEvCmdInfo& c : kCommands)
            if (c.*Index >= 0)
                a[static_cast<size_t>(c.*Index)] = c.Code;
        return a;
    }();
    return codes;
}

// A list takes over the line objects added to it, so a line that is to appear in a second list
// needs its own copy.
std::unique_ptr<TTavEventScriptLine> CopyOf(const TTavEventScriptLine& line)
{
    auto copy = std::make_unique<TTavEventScriptLine>();
    copy->Assign(line);
    return copy;
}

// The lines passed in must be finished copies: Clear runs first, and anything still read from the
// old list after it would be gone.
void Replace(TTavEventScriptList& list, std::vector<std::unique_ptr<TTavEventScriptLine>> lines)
{
    list.Clear();
    for (auto& line : lines)
        list.Add(std::move(line));
}

// The owner of an auxiliary code, as a catalogue entry.
const TEvCmdInfo* OwnerInfo(int32_t code)
{
    // An unknown code and an auxiliary line without an owner both give null.
    const TEvCmdAuxInfo* aux = FindEvCmdAux(code);
    return aux && aux->Owner != 0 ? FindEvCmd(aux->Owner) : nullptr;
}

} // namespace

// ---- Catalogue

std::span<const TEvCmdInfo> EvCmdInfos()
{
    // The view refers to a constant table that lasts as long as the program, so callers may keep
    // it.
    return kCommands;
}

std::span<const TEvCmdAuxInfo> EvCmdAuxInfos()
{
    return kAuxiliaries;
}

std::span<const TEvCmdBlockShape> EvCmdBlockShapes()
{
    return kBlocks;
}

const TEvCmdInfo* FindEvCmd(int32_t code)
{
    return FindByCode(kCommands, code);
}

const TEvCmdAuxInfo* FindEvCmdAux(int32_t code)
{
    return FindByCode(kAuxiliaries, code);
}

const TEvCmdBlockShape* FindEvCmdBlockShape(int32_t code)
{
    return FindByCode(kBlocks, code);
}

bool IsMainCode(int32_t code)
{
    return FindEvCmd(code) != nullptr;
}

bool IsKnownEvCmdCode(int32_t code)
{
    return FindEvCmd(code) || FindEvCmdAux(code);
}

int32_t EvCmdOwnerOf(int32_t auxCode)
{
    // The result 0 covers three cases: a main command, an unknown code and an auxiliary line
    // without an owner.
    const TEvCmdAuxInfo* aux = FindEvCmdAux(auxCode);
    return aux ? aux->Owner : 0;
}

std::optional<TEvCmdFamily> EvCmdFamilyOf(int32_t code)
{
    // An auxiliary line is classed by its owner, so the end line of a shop falls into the family
    // of CallShop. Ownerless and unknown codes become 0 here and have no family.
    if (!IsMainCode(code))
        code = EvCmdOwnerOf(code);
    if (code == 0)
        return std::nullopt;
    using F = TEvCmdFamily;
    // Families follow the hundreds of the code: 10720 / 100 = 107 gives BattleShopInnName. They
    // are not the dialog groups of the table: 10910 is in the group PlaceVehicle but in the family
    // PlaceId.
    switch (code / 100) {
    case 101:
        return F::Messages;
    case 102:
        return F::SwitchVariableTimer;
    case 103:
        return F::MoneyItemParty;
    case 104:
    // Needed for 10500, the one hero state command outside the 104 range.
    case 105:
        return F::HeroState;
    case 106:
        return F::HeroAppearanceSystem;
    case 107:
        return F::BattleShopInnName;
    case 108:
        return F::PlaceVehicle;
    case 109:
        return F::PlaceId;
    case 110:
        return F::Screen;
    case 111:
        return F::Picture;
    case 112:
        return F::BattleAnimation;
    case 113:
        return F::CharacterAction;
    case 114:
        return F::Wait;
    case 115:
        return F::MusicSoundMovie;
    case 116:
        return F::KeyInput;
    case 117:
        return F::MapSetting;
    case 118:
        return F::TeleportEscape;
    case 119:
        return F::SaveMenu;
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
        return F::FlowControl;
    case 131:
    case 132:
    case 133:
    case 134:
        return F::BattleEvent;
    default:
        return std::nullopt;
    }
}

// The result 0 means that the command cannot spread its text over further lines;
// WriteEvCmdTextLines relies on it to refuse other codes.
int32_t EvCmdContinuationCode(int32_t code)
{
    if (code == EvCmd::ShowMessage)
        return EvCmd::MessageLine;
    if (code == EvCmd::Comment)
        return EvCmd::CommentLine;
    return 0;
}

int32_t MapPickerCode(int index)
{
    // Checked before the cast, since a negative index would turn into a huge subscript. Index 5
    // gives 10210.
    if (index < 0 || index >= MapPickerButtonCount)
        return 0;
    return PickerCodes<&TEvCmdInfo::MapIndex, MapPickerButtonCount>()[static_cast<size_t>(index)];
}

int32_t BattlePickerCode(int index)
{
    if (index < 0 || index >= BattlePickerButtonCount)
        return 0;
    return PickerCodes<&TEvCmdInfo::BattleIndex, BattlePickerButtonCount>()[static_cast<size_t>(index)];
}

int MapPickerIndex(int32_t code)
{
    // The result -1 stands both for a code without a catalogue entry and for a command the map
    // picker does not offer.
    const TEvCmdInfo* info = FindEvCmd(code);
    return info ? info->MapIndex : -1;
}

int BattlePickerIndex(int32_t code)
{
    const TEvCmdInfo* info = FindEvCmd(code);
    return info ? info->BattleIndex : -1;
}

bool IsEvCmdOffered(int32_t code, TEvCmdEventKind kind)
{
    // Each kind other than BattleEvent uses the map column. Auxiliary codes have no index in
    // either column and so are not offered: 10120 is offered on maps alone, 10130 in both pickers.
    return (kind == TEvCmdEventKind::BattleEvent ? BattlePickerIndex(code) : MapPickerIndex(code)) >= 0;
}

// ---- Lines of a command in a list

int EvCmdLineCount(const TTavEventScriptList& list, int index)
{
    // The index must name an existing line. The run takes in deeper lines and auxiliary lines at
    // the command's own depth, and ends before a shallower line, the next main command at that
    // depth or the end of the list. A loop with two body lines and its end line counts 4. The
    // result is at least 1, which FilterPastedEvCmds needs to move forward.
    const int32_t depth = list.GetLine(index)->Indent;
    int end = index + 1;
    for (; end < list.GetCount(); ++end) {
        const TTavEventScriptLine* line = list.GetLine(end);
        if (line->Indent < depth || (line->Indent == depth && !IsAuxiliaryCode(line->Code)))
            break;
    }
    return end - index;
}

void CopyEvCmdLines(const TTavEventScriptList& list, int index, TTavEventScriptList& out)
{
    // The length comes from the source before anything changes, and the copies exist before out is
    // cleared.
    const int count = EvCmdLineCount(list, index);
    std::vector<std::unique_ptr<TTavEventScriptLine>> copies;
    for (int i = index; i < index + count; ++i)
        copies.push_back(CopyOf(*list.GetLine(i)));
    Replace(out, std::move(copies));
}

// ---- Writing commands

TEvCmdBlockBodies::TEvCmdBlockBodies(const TTavEventScriptList& lines)
{
    // With an empty list, or a first line that is no block command, every body stays null.
    if (lines.GetCount() == 0)
        return;
    const TTavEventScriptLine& command = *lines.GetLine(0);
    const TEvCmdBlockShape* shape = FindEvCmdBlockShape(command.Code);
    if (!shape)
        return;
    // Held in 64 bits so that the subtraction further down cannot overflow, even with extreme
    // indents.
    const int64_t depth = command.Indent;
    // The slot that receives the following deeper lines, or -1 while there is none. Blocks such as
    // Loop start at slot 0 because no line announces their first body.
    int current = shape->Openers[0] == 0 ? 0 : -1;
    for (int i = 1; i < lines.GetCount(); ++i) {
        const TTavEventScriptLine& line = *lines.GetLine(i);
        if (line.Indent == depth) {
            // The search stops at SlotCount because the unused entries behind it hold no opener.
            const int32_t* opener =
                std::find(shape->Openers.begin(), shape->Openers.begin() + shape->SlotCount, line.Code);
            // Code 0 is tested separately: it would match the 0 that marks a body without an
            // opening line.
            if (line.Code == 0 || opener == shape->Openers.begin() + shape->SlotCount)
                continue; // a closing line
            // All choice cases have the same code, so the search would find slot 0 each time. The
            // case number in parameter 0 gives the real slot and keeps bodies in place when a case
            // in between is absent.
            current = line.Code == EvCmd::ChoiceCase ? line.GetParam(0)
                                                     : static_cast<int>(opener - shape->Openers.begin());
            if (current < 0 || current >= shape->SlotCount)
                current = -1; // a case index this block does not have
        } else if (line.Indent > depth && current >= 0) {
            // The list is created with its first line, so a slot without lines keeps a null body.
            // A second opener for the same slot appends to the list already there.
            auto& body = bodies_[static_cast<size_t>(current)];
            if (!body)
                body = std::make_unique<TTavEventScriptList>();
            auto copy = CopyOf(line);
            // Indents become relative to the command: under a command at depth 3, lines at 4 and 5
            // are stored as 1 and 2. WriteEvCmdBlock counts on this, as it writes the command at
            // 0.
            copy->Indent = static_cast<int32_t>(std::min<int64_t>(line.Indent - depth, INT32_MAX));
            body->Add(std::move(copy));
        }
    }
}

const TTavEventScriptList* TEvCmdBlockBodies::Body(int slot) const
{
    // Null means both a slot out of range and one without lines. The returned list remains owned
    // by this object and must not outlive it.
    if (slot < 0 || slot >= MaxEvCmdBodies)
        return nullptr;
    return bodies_[static_cast<size_t>(slot)].get();
}

std::vector<int> EvCmdBlockSlots(const TTavEventScriptLine& command, int choiceCount)
{
    switch (command.Code) {
    case EvCmd::ShowChoices: {
        std::vector<int> slots;
        // Even without choices one case is written, and at most four come from the texts.
        for (int i = 0; i < std::clamp(choiceCount, 1, 4); ++i)
            slots.push_back(i);
        // Slot 4 is the fifth case, whatever the number of choices: three choices with parameter 0
        // equal to 5 give the slots 0, 1, 2, 4.
        if (command.GetParam(0) == 5)
            slots.push_back(4);
        return slots;
    }
    case EvCmd::StartBattle: {
        const bool escape = command.GetParam(3) == 2;
        const bool defeat = command.GetParam(4) == 1;
        // A battle has bodies when escape or defeat has its own case, and then the victory case is
        // always among them. Escape alone gives 0, 1 and defeat alone 0, 2.
        if (!escape && !defeat)
            return {};
        std::vector<int> slots{0};
        if (escape)
            slots.push_back(1);
        if (defeat)
            slots.push_back(2);
        return slots;
    }
    case EvCmd::CallShop:
    case EvCmd::CallInn:
        // With parameter 2 at 0 there are no cases, and therefore no closing line either.
        if (command.GetParam(2) == 0)
            return {};
        return {0, 1};
    case EvCmd::ConditionalBranch:
    case EvCmd::BattleConditionalBranch:
        // Parameter 5 decides about the else body alone; the first body is always present.
        if (command.GetParam(5) == 0)
            return {0};
        return {0, 1};
    case EvCmd::Loop:
        return {0};
    default:
        return {};
    }
}

// Lines are written from indent 0, with bodies starting at 1, whatever depth the command had
// before. Bodies kept for a slot the new settings no longer use are dropped. A shop with both
// cases and nothing kept becomes six lines: command, deal case, empty line, cancel case, empty
// line, end.
void WriteEvCmdBlock(TTavEventScriptList& lines, const TTavEventScriptLine& command,
                     const TEvCmdBlockBodies& kept, const std::vector<std::string>& choiceTexts)
{
    std::vector<std::unique_ptr<TTavEventScriptLine>> out;
    out.push_back(CopyOf(command));
    out.back()->Indent = 0;
    const TEvCmdBlockShape* shape = FindEvCmdBlockShape(command.Code);
    const int choiceCount = std::clamp(static_cast<int>(choiceTexts.size()), 1, 4);
    // A code without a block shape gets no slots, so just the command line is written and shape is
    // not dereferenced below.
    const std::vector<int> slots = shape ? EvCmdBlockSlots(command, choiceCount) : std::vector<int>{};
    for (int slot : slots) {
        const int32_t opener = shape->Openers[static_cast<size_t>(slot)];
        if (opener == EvCmd::ChoiceCase) {
            // Slot 4 has no text of its own, nor has slot 0 when no texts were given; both then
            // get an empty string. The slot number is stored as parameter 0, where
            // TEvCmdBlockBodies looks for it.
            const bool choice = slot < static_cast<int>(choiceTexts.size()) && slot < 4;
            out.push_back(std::make_unique<TTavEventScriptLine>(
                opener, 0, choice ? choiceTexts[static_cast<size_t>(slot)] : std::string(),
                std::initializer_list<int32_t>{slot}));
        } else if (opener != 0) {
            out.push_back(std::make_unique<TTavEventScriptLine>(opener, 0));
        }
        const TTavEventScriptList* body = kept.Body(slot);
        for (int i = 0; body && i < body->GetCount(); ++i)
            out.push_back(CopyOf(*body->GetLine(i)));
        // Every body ends with its empty line, also a kept one that had lost it.
        if (!body || out.back()->Code != EvCmd::EmptyCommand || out.back()->Indent != 1)
            out.push_back(std::make_unique<TTavEventScriptLine>(EvCmd::EmptyCommand, 1));
    }
    // Without bodies the command stands alone, and a closing line would have nothing to close.
    if (!slots.empty())
        out.push_back(std::make_unique<TTavEventScriptLine>(shape->EndCode, 0));
    // Done last because command may itself be a line of the list that is cleared here.
    Replace(lines, std::move(out));
}

void WriteEvCmdTextLines(TTavEventScriptList& lines, const TTavEventScriptLine& command,
                         const std::vector<std::string>& texts)
{
    const int32_t continuation = EvCmdContinuationCode(command.Code);
    // Thrown before the list is touched, so it keeps its lines when the code is refused.
    if (continuation == 0)
        throw std::invalid_argument("Not a text command: " + std::to_string(command.Code));
    std::vector<std::unique_ptr<TTavEventScriptLine>> out;
    out.push_back(CopyOf(command));
    out.back()->Indent = 0;
    // The first text is stored in the command line itself and each further one in a continuation
    // line, so three texts give three lines. No texts leave a single line with an empty string.
    out.back()->StringParam = texts.empty() ? std::string() : texts.front();
    for (size_t i = 1; i < texts.size(); ++i)
        out.push_back(std::make_unique<TTavEventScriptLine>(continuation, 0, texts[i]));
    Replace(lines, std::move(out));
}

// ---- Paste filters

bool IsEvCmdPasteKept(int32_t code, TEvCmdEventKind kind)
{
    // A main command is judged by its own entry and an auxiliary line by its owner's. Where
    // neither exists info stays null: a battle event then keeps just the empty line, while a map
    // or common event keeps everything except the end line, unknown codes included.
    const TEvCmdInfo* info = FindEvCmd(code);
    if (!info)
        info = OwnerInfo(code);
    if (kind == TEvCmdEventKind::BattleEvent) {
        // An auxiliary line stays when its command is offered: the continuation lines of
        // messages and comments and the lines of the battle branch.
        return code == EvCmd::EmptyCommand || (info && info->BattleIndex >= 0);
    }
    // Map and common events: everything but the end line and the battle-only commands.
    return code != EvCmd::EndOfCommands && !(info && info->MapIndex < 0);
}

// A rejected line takes its whole run with it, so no body or closing line of a removed block is
// left behind. A kept line advances by one, so the lines of its body are judged one by one: in a
// map event, a StopBattle inside a kept branch is removed while the branch stays. Indents are not
// changed.
void FilterPastedEvCmds(TTavEventScriptList& lines, TEvCmdEventKind kind)
{
    std::vector<std::unique_ptr<TTavEventScriptLine>> kept;
    int i = 0;
    while (i < lines.GetCount()) {
        if (IsEvCmdPasteKept(lines.GetLine(i)->Code, kind)) {
            kept.push_back(CopyOf(*lines.GetLine(i)));
            ++i;
        } else {
            i += EvCmdLineCount(lines, i);
        }
    }
    // The old lines are read up to this point, so the list can be replaced only after the loop.
    Replace(lines, std::move(kept));
}
