#include "EvCmdCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

// Lines written as "code@indent" or "code@indent:p0,p1,...", separated by blanks.
void Build(TTavEventScriptList& list, const std::string& text)
{
    list.Clear();
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        auto* line = list.Add(std::stoi(word), std::stoi(word.substr(word.find('@') + 1)));
        const size_t colon = word.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream params(word.substr(colon + 1));
        std::string p;
        while (std::getline(params, p, ','))
            line->Params.push_back(std::stoi(p));
    }
}

// The lines as "code@indent", blank-separated (parameters and strings left out).
std::string Shape(const TTavEventScriptList& list)
{
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TTavEventScriptLine* line = list.GetLine(i);
        out += (out.empty() ? "" : " ") + std::to_string(line->Code) + "@" + std::to_string(line->Indent);
    }
    return out;
}

TTavEventScriptLine Command(int32_t code, std::initializer_list<int32_t> params = {})
{
    return TTavEventScriptLine(code, 0, "", params);
}

std::string Written(const TTavEventScriptLine& command, const std::vector<std::string>& choices = {})
{
    TTavEventScriptList lines;
    WriteEvCmdBlock(lines, command, TEvCmdBlockBodies(), choices);
    return Shape(lines);
}

std::string Rewritten(const std::string& edited, const TTavEventScriptLine& command,
                      const std::vector<std::string>& choices = {})
{
    TTavEventScriptList lines;
    Build(lines, edited);
    const TEvCmdBlockBodies kept(lines);
    WriteEvCmdBlock(lines, command, kept, choices);
    return Shape(lines);
}

std::string Filtered(const std::string& pasted, TEvCmdEventKind kind)
{
    TTavEventScriptList lines;
    Build(lines, pasted);
    FilterPastedEvCmds(lines, kind);
    return Shape(lines);
}

// The codes of the battle picker, as the battle paste filter lists them.
const std::set<int32_t> kBattleCodes = {10110, 10130, 10210, 10220, 10320, 10330, 10440, 10450, 10460, 10470,
                                        10480, 10490, 11030, 11040, 11050, 11410, 11510, 11520, 11550, 12310,
                                        12410, 12420, 13110, 13120, 13130, 13150, 13210, 13260, 13310, 13410};
const std::set<int32_t> kBattleOnlyCodes = {13110, 13120, 13130, 13150, 13210, 13260, 13310, 13410};

std::vector<int32_t> KnownCodes()
{
    std::vector<int32_t> codes;
    for (const TEvCmdInfo& c : EvCmdInfos())
        codes.push_back(c.Code);
    for (const TEvCmdAuxInfo& a : EvCmdAuxInfos())
        codes.push_back(a.Code);
    return codes;
}

// ---- Catalogue

TEST(EvCmdCatalogue, MainCodesAndPickers)
{
    ASSERT_EQ(EvCmdInfos().size(), 98u);
    int both = 0, mapOnly = 0, battleOnly = 0;
    std::set<int32_t> battleOnlySeen, battleSeen;
    for (const TEvCmdInfo& c : EvCmdInfos()) {
        SCOPED_TRACE(c.Code);
        EXPECT_TRUE(c.Code >= 10110 && c.Code <= 13410 && c.Code % 10 == 0);
        EXPECT_TRUE(IsMainCode(c.Code));
        EXPECT_EQ(FindEvCmd(c.Code), &c);
        EXPECT_TRUE(EvCmdFamilyOf(c.Code).has_value());
        // Offered somewhere, and found back at its button.
        EXPECT_TRUE(c.MapIndex >= 0 || c.BattleIndex >= 0);
        if (c.MapIndex >= 0) {
            EXPECT_EQ(MapPickerCode(c.MapIndex), c.Code);
        }
        if (c.BattleIndex >= 0) {
            EXPECT_EQ(BattlePickerCode(c.BattleIndex), c.Code);
            battleSeen.insert(c.Code);
        }
        EXPECT_EQ(IsEvCmdOffered(c.Code, TEvCmdEventKind::MapEvent), c.MapIndex >= 0);
        EXPECT_EQ(IsEvCmdOffered(c.Code, TEvCmdEventKind::CommonEvent), c.MapIndex >= 0);
        EXPECT_EQ(IsEvCmdOffered(c.Code, TEvCmdEventKind::BattleEvent), c.BattleIndex >= 0);
        if (c.MapIndex >= 0 && c.BattleIndex >= 0)
            ++both;
        else if (c.MapIndex >= 0)
            ++mapOnly;
        else {
            ++battleOnly;
            battleOnlySeen.insert(c.Code);
        }
    }
    EXPECT_EQ(both, 22);
    EXPECT_EQ(mapOnly, 68);
    EXPECT_EQ(battleOnly, 8);
    EXPECT_EQ(battleOnlySeen, kBattleOnlyCodes);
    EXPECT_EQ(battleSeen, kBattleCodes);

    // The map picker lists its 90 commands in code order over its three pages.
    for (int i = 0; i + 1 < MapPickerButtonCount; ++i)
        EXPECT_LT(MapPickerCode(i), MapPickerCode(i + 1)) << i;
    for (int i = 0; i < MapPickerButtonCount; ++i)
        EXPECT_EQ(MapPickerIndex(MapPickerCode(i)), i);
    for (int i = 0; i < BattlePickerButtonCount; ++i)
        EXPECT_EQ(BattlePickerIndex(BattlePickerCode(i)), i);
    EXPECT_EQ(MapPickerCode(-1), 0);
    EXPECT_EQ(MapPickerCode(90), 0);
    EXPECT_EQ(BattlePickerCode(30), 0);
    EXPECT_EQ(MapPickerIndex(20110), -1);
    EXPECT_EQ(BattlePickerIndex(10120), -1);
}

TEST(EvCmdCatalogue, SpotChecks)
{
    struct Case {
        int32_t code;
        const char* name;
        TEvCmdGroup group;
        int mapIndex;
        int battleIndex;
        TEvCmdWindow window;
        TEvCmdLines lines;
        TEvCmdFamily family;
    };
    using G = TEvCmdGroup;
    using W = TEvCmdWindow;
    using L = TEvCmdLines;
    using F = TEvCmdFamily;
    const Case cases[] = {
        {10110, "ShowMessage", G::Message, 0, 0, W::Dialog, L::TextLines, F::Messages},
        {10140, "ShowChoices", G::Message, 3, -1, W::Dialog, L::Block, F::Messages},
        {10500, "TakeDamage", G::HeroState, 20, -1, W::Dialog, L::OneLine, F::HeroState},
        {10680, "ChangeSystemGraphic", G::SystemSetting, 28, -1, W::SystemGraphicPicker, L::OneLine,
         F::HeroAppearanceSystem},
        {10650, "ChangeVehicleGraphic", G::HeroAppearance, 25, -1, W::Dialog, L::OneLine,
         F::HeroAppearanceSystem},
        {10710, "StartBattle", G::BattleShopInnName, 30, -1, W::Dialog, L::Block, F::BattleShopInnName},
        {10810, "Teleport", G::PlaceVehicle, 34, -1, W::MapPlacePicker, L::OneLine, F::PlaceVehicle},
        {10920, "GetEventID", G::PlaceVehicle, 42, -1, W::Dialog, L::OneLine, F::PlaceId},
        {11030, "SetScreenTone", G::Screen, 45, 17, W::Dialog, L::OneLine, F::Screen},
        {11210, "ShowBattleAnimation", G::PictureAnimation, 53, -1, W::Dialog, L::OneLine,
         F::BattleAnimation},
        {11330, "SetMoveRoute", G::CharacterAction, 56, -1, W::MoveRouteEditor, L::OneLine,
         F::CharacterAction},
        {11410, "Wait", G::WaitInputMap, 59, 21, W::Dialog, L::OneLine, F::Wait},
        {11510, "PlayBGM", G::SoundMovie, 60, 22, W::MusicPicker, L::OneLine, F::MusicSoundMovie},
        {11550, "PlaySE", G::SoundMovie, 64, 24, W::SoundPicker, L::OneLine, F::MusicSoundMovie},
        {11740, "ChangeEncounterRate", G::WaitInputMap, 69, -1, W::Dialog, L::OneLine, F::MapSetting},
        {11960, "ChangeMenuPermission", G::WaitInputMap, 78, -1, W::Dialog, L::OneLine, F::SaveMenu},
        {12210, "Loop", G::FlowControl, 82, -1, W::WrittenAtOnce, L::Block, F::FlowControl},
        {12410, "Comment", G::FlowControl, 87, 27, W::Dialog, L::TextLines, F::FlowControl},
        {12510, "GotoTitleScreen", G::FlowControl, 89, -1, W::WrittenAtOnce, L::OneLine, F::FlowControl},
        {13210, "ChangeBattleBG", G::BattleEvent, -1, 16, W::BattleBackdropPicker, L::OneLine,
         F::BattleEvent},
        {13310, "BattleConditionalBranch", G::BattleEvent, -1, 25, W::Dialog, L::Block, F::BattleEvent},
        {13410, "StopBattle", G::BattleEvent, -1, 29, W::WrittenAtOnce, L::OneLine, F::BattleEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const TEvCmdInfo* info = FindEvCmd(c.code);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->Name, c.name);
        EXPECT_EQ(info->Group, c.group);
        EXPECT_EQ(info->MapIndex, c.mapIndex);
        EXPECT_EQ(info->BattleIndex, c.battleIndex);
        EXPECT_EQ(info->Window, c.window);
        EXPECT_EQ(info->Lines, c.lines);
        EXPECT_EQ(EvCmdFamilyOf(c.code), c.family);
    }
    // Pages of the map picker: page = index div 30, button = index mod 30.
    EXPECT_EQ(MapPickerCode(1 * EvCmdButtonsPerPage + 0), EvCmd::StartBattle);
    EXPECT_EQ(MapPickerCode(2 * EvCmdButtonsPerPage + 0), EvCmd::PlayBGM);
    EXPECT_EQ(MapPickerCode(2 * EvCmdButtonsPerPage + 29), EvCmd::GotoTitleScreen);
    EXPECT_EQ(BattlePickerCode(12), EvCmd::ChangeEnemyHP);
    EXPECT_EQ(BattlePickerCode(17), EvCmd::SetScreenTone);
    EXPECT_EQ(BattlePickerCode(26), EvCmd::StopEventProcessing);

    // The commands written at once, and the six that open a picker instead of a dialog.
    const std::set<int32_t> atOnce = {10840, 11340, 11350, 11530, 11540, 11910, 11950,
                                      12210, 12220, 12310, 12320, 12420, 12510, 13410};
    const std::set<int32_t> pickers = {10680, 10810, 11330, 11510, 11550, 13210};
    for (const TEvCmdInfo& c : EvCmdInfos()) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(c.Window == TEvCmdWindow::WrittenAtOnce, atOnce.count(c.Code) == 1);
        EXPECT_EQ(c.Window != TEvCmdWindow::Dialog && c.Window != TEvCmdWindow::WrittenAtOnce,
                  pickers.count(c.Code) == 1);
    }
}

TEST(EvCmdCatalogue, AuxiliaryCodes)
{
    ASSERT_EQ(EvCmdAuxInfos().size(), 21u);
    std::map<int32_t, int> endsPerBlock;
    for (const TEvCmdAuxInfo& a : EvCmdAuxInfos()) {
        SCOPED_TRACE(a.Code);
        EXPECT_FALSE(IsMainCode(a.Code));
        EXPECT_TRUE(IsKnownEvCmdCode(a.Code));
        EXPECT_EQ(FindEvCmdAux(a.Code), &a);
        if (a.Code == EvCmd::EndOfCommands || a.Code == EvCmd::EmptyCommand) {
            EXPECT_EQ(a.Owner, 0);
            EXPECT_FALSE(IsAuxiliaryCode(a.Code));
            EXPECT_FALSE(EvCmdFamilyOf(a.Code).has_value());
            continue;
        }
        // Its main code plus 10000, the last digit telling the case.
        EXPECT_TRUE(IsAuxiliaryCode(a.Code));
        EXPECT_EQ(a.Owner, (a.Code - 10000) / 10 * 10);
        EXPECT_EQ(EvCmdOwnerOf(a.Code), a.Owner);
        EXPECT_EQ(EvCmdFamilyOf(a.Code), EvCmdFamilyOf(a.Owner));
        const TEvCmdInfo* owner = FindEvCmd(a.Owner);
        ASSERT_NE(owner, nullptr);
        const TEvCmdBlockShape* shape = FindEvCmdBlockShape(a.Owner);
        switch (a.Role) {
        case TEvCmdAuxRole::Continuation:
            EXPECT_EQ(owner->Lines, TEvCmdLines::TextLines);
            EXPECT_EQ(EvCmdContinuationCode(a.Owner), a.Code);
            break;
        case TEvCmdAuxRole::BodyOpen:
            ASSERT_NE(shape, nullptr);
            EXPECT_NE(std::find(shape->Openers.begin(), shape->Openers.end(), a.Code), shape->Openers.end());
            break;
        case TEvCmdAuxRole::BlockEnd:
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->EndCode, a.Code);
            ++endsPerBlock[a.Owner];
            break;
        default:
            ADD_FAILURE();
        }
    }
    // Every block has one closing line; blocks and text commands are the only owners.
    EXPECT_EQ(EvCmdBlockShapes().size(), 7u);
    for (const TEvCmdBlockShape& s : EvCmdBlockShapes()) {
        EXPECT_EQ(endsPerBlock[s.Code], 1) << s.Code;
        EXPECT_EQ(FindEvCmd(s.Code)->Lines, TEvCmdLines::Block);
    }
    int textCommands = 0;
    for (const TEvCmdInfo& c : EvCmdInfos())
        textCommands += c.Lines == TEvCmdLines::TextLines ? 1 : 0;
    EXPECT_EQ(textCommands, 2);

    // Codes outside the catalogue.
    for (int32_t code : {10100, 10111, 13420, 20115, 29999, -1, 1}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IsKnownEvCmdCode(code));
        EXPECT_FALSE(IsMainCode(code));
        EXPECT_EQ(EvCmdOwnerOf(code), 0);
        EXPECT_FALSE(EvCmdFamilyOf(code).has_value());
    }
    EXPECT_TRUE(IsAuxiliaryCode(20115));
    EXPECT_EQ(EvCmdContinuationCode(EvCmd::ShowChoices), 0);
}

// ---- Lines of a command

TEST(EvCmdLines, ExtentOfCommands)
{
    TTavEventScriptList list;
    Build(list, "10110@0 20110@0 12010@0 10110@1 20110@1 10@1 22010@0 10@1 22011@0 12410@0 22410@0 0@0");
    const int expected[] = {2, 1, 7, 2, 1, 1, 3, 1, 1, 2, 1, 1};
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(EvCmdLineCount(list, i), expected[i]) << i;
    EXPECT_THROW(EvCmdLineCount(list, 12), std::out_of_range);
    EXPECT_THROW(EvCmdLineCount(list, -1), std::out_of_range);

    // A line higher up ends the command even when its code is auxiliary.
    Build(list, "12010@2 10@3 22011@1 10110@1");
    EXPECT_EQ(EvCmdLineCount(list, 0), 2);

    TTavEventScriptList out;
    Build(list, "10110@1 12210@1 10220@2 10@2 22210@1 10@1");
    CopyEvCmdLines(list, 1, out);
    EXPECT_EQ(Shape(out), "12210@1 10220@2 10@2 22210@1");
    // Copying into the source list itself leaves just the command.
    CopyEvCmdLines(list, 1, list);
    EXPECT_EQ(Shape(list), "12210@1 10220@2 10@2 22210@1");
}

// ---- Writing blocks

TEST(EvCmdBlocks, NewBlockShapes)
{
    struct Case {
        TTavEventScriptLine command;
        std::vector<std::string> choices;
        const char* lines;
    };
    const Case cases[] = {
        {Command(12010, {0, 1, 0, 0, 0, 0}), {}, "12010@0 10@1 22011@0"},
        {Command(12010, {0, 1, 0, 0, 0, 1}), {}, "12010@0 10@1 22010@0 10@1 22011@0"},
        {Command(13310, {0, 1, 0, 0, 0, 1}), {}, "13310@0 10@1 23310@0 10@1 23311@0"},
        {Command(13310), {}, "13310@0 10@1 23311@0"},
        {Command(12210), {}, "12210@0 10@1 22210@0"},
        {Command(10140, {2}), {"Yes", "No"}, "10140@0 20140@0 10@1 20140@0 10@1 20141@0"},
        {Command(10140, {5}),
         {"A", "", "C"},
         "10140@0 20140@0 10@1 20140@0 10@1 20140@0 10@1 20140@0 10@1 20141@0"},
        {Command(10140, {0}), {}, "10140@0 20140@0 10@1 20141@0"},
        {Command(10710, {0, 1, 0, 2, 1, 0}), {}, "10710@0 20710@0 10@1 20711@0 10@1 20712@0 10@1 20713@0"},
        {Command(10710, {0, 1, 0, 2, 0, 0}), {}, "10710@0 20710@0 10@1 20711@0 10@1 20713@0"},
        {Command(10710, {0, 1, 0, 0, 1, 0}), {}, "10710@0 20710@0 10@1 20712@0 10@1 20713@0"},
        {Command(10710, {0, 1, 0, 1, 0, 0}), {}, "10710@0"},
        {Command(10720, {0, 0, 1}), {}, "10720@0 20720@0 10@1 20721@0 10@1 20722@0"},
        {Command(10720, {0, 0, 0}), {}, "10720@0"},
        {Command(10730, {0, 5, 1}), {}, "10730@0 20730@0 10@1 20731@0 10@1 20732@0"},
        {Command(10730, {0, 5, 0}), {}, "10730@0"},
        {Command(10210, {0, 1, 1, 0}), {}, "10210@0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.command, c.choices), c.lines) << c.command.Code;

    // The case lines of choices: index in parameter 0, the choice text in the string; the
    // cancel branch has index 4 and no text. The command line keeps its own parameters.
    TTavEventScriptList lines;
    TTavEventScriptLine choices(10140, 3, "Yes/No", {5});
    WriteEvCmdBlock(lines, choices, TEvCmdBlockBodies(), {"Yes", "No"});
    ASSERT_EQ(lines.GetCount(), 8);
    EXPECT_EQ(lines.GetLine(0)->StringParam, "Yes/No");
    EXPECT_EQ(lines.GetLine(0)->Params, (std::vector<int32_t>{5}));
    EXPECT_EQ(lines.GetLine(0)->Indent, 0);
    const int caseLines[] = {1, 3, 5};
    const char* texts[] = {"Yes", "No", ""};
    for (int i = 0; i < 3; ++i) {
        const TTavEventScriptLine* line = lines.GetLine(caseLines[i]);
        EXPECT_EQ(line->Params, (std::vector<int32_t>{i == 2 ? 4 : i}));
        EXPECT_EQ(line->StringParam, texts[i]);
    }
    EXPECT_EQ(lines.GetLine(7)->ParamCount(), 0);
}

TEST(EvCmdBlocks, WrittenBlocksNestInAList)
{
    // Every shape the parameters call for, placed into a page's list at depth 2: the command
    // takes exactly its block, each body ends with its empty line one level deeper, and the
    // block is followed by a line at its own depth.
    std::vector<TTavEventScriptLine> commands;
    for (int p = 0; p < 6; ++p)
        commands.push_back(Command(10140, {p}));
    for (int esc : {0, 1, 2})
        for (int def : {0, 1})
            commands.push_back(Command(10710, {0, 1, 0, esc, def, 0}));
    for (int32_t code : {10720, 10730})
        for (int p : {0, 1, 2})
            commands.push_back(Command(code, {0, 0, p}));
    for (int32_t code : {12010, 13310})
        for (int p : {0, 1})
            commands.push_back(Command(code, {0, 0, 0, 0, 0, p}));
    commands.push_back(Command(12210));
    for (const TTavEventScriptLine& command : commands) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(std::to_string(command.Code) + " P" + std::to_string(command.GetParam(0)) + " n" +
                         std::to_string(n));
            TTavEventScriptList block;
            WriteEvCmdBlock(block, command, TEvCmdBlockBodies(), std::vector<std::string>(n, "x"));
            TTavEventScriptList page;
            Build(page, "12010@0 12210@1 10110@2 10@2 22210@1 10@1 22011@0 0@0");
            page.InsertLines(3, block, 0);
            EXPECT_EQ(EvCmdLineCount(page, 3), block.GetCount());
            EXPECT_EQ(page.GetLine(3)->Code, command.Code);
            EXPECT_EQ(page.GetLine(3)->Indent, 2);
            EXPECT_EQ(page.GetLine(3 + block.GetCount())->Code, EvCmd::EmptyCommand);
            EXPECT_EQ(page.GetLine(3 + block.GetCount())->Indent, 2);
            EXPECT_EQ(EvCmdLineCount(page, 0), page.GetCount() - 1);
            if (block.GetCount() > 1) {
                EXPECT_EQ(block.GetLine(block.GetCount() - 1)->Code,
                          FindEvCmdBlockShape(command.Code)->EndCode);
            }
            for (int i = 1; i < block.GetCount(); ++i) {
                const TTavEventScriptLine* line = block.GetLine(i);
                if (line->Indent != 0) {
                    EXPECT_GE(line->Indent, 1);
                    continue;
                }
                EXPECT_EQ(EvCmdOwnerOf(line->Code), command.Code);
                // Every body ends with its empty line one level deeper.
                if (i > 1) {
                    EXPECT_EQ(block.GetLine(i - 1)->Code, EvCmd::EmptyCommand);
                    EXPECT_EQ(block.GetLine(i - 1)->Indent, 1);
                }
            }
        }
    }
}

TEST(EvCmdBlocks, EditedBlocksKeepTheirBodies)
{
    // Choices edited from four down to two at depth 2: the first two bodies stay in place
    // (re-based to depth 1), the third and fourth are dropped.
    EXPECT_EQ(Rewritten("10140@2:0 20140@2:0 10110@3 10@3 20140@2:1 12210@3 10@4 22210@3 10@3 "
                        "20140@2:2 10220@3 10@3 20140@2:3 10230@3 10@3 20141@2",
                        Command(10140, {0}), {"a", "b"}),
              "10140@0 20140@0 10110@1 10@1 20140@0 12210@1 10@2 22210@1 10@1 20141@0");
    // The cancel branch dropped when the cancel case is no longer 5; a new cancel branch is
    // empty; one kept when it stays 5.
    const char* withCancel = "10140@0:5 20140@0:0 10@1 20140@0:4 10110@1 10@1 20141@0";
    EXPECT_EQ(Rewritten(withCancel, Command(10140, {0}), {"a"}), "10140@0 20140@0 10@1 20141@0");
    EXPECT_EQ(Rewritten(withCancel, Command(10140, {5}), {"a"}),
              "10140@0 20140@0 10@1 20140@0 10110@1 10@1 20141@0");
    EXPECT_EQ(Rewritten("10140@0:0 20140@0:0 10110@1 10@1 20141@0", Command(10140, {5}), {"a"}),
              "10140@0 20140@0 10110@1 10@1 20140@0 10@1 20141@0");

    // A branch: clearing the else flag drops the else body; setting it again gives an empty one.
    const char* branch = "12010@0 10110@1 10@1 22010@0 10220@1 10@1 22011@0";
    EXPECT_EQ(Rewritten(branch, Command(12010, {0, 1, 0, 0, 0, 0})), "12010@0 10110@1 10@1 22011@0");
    EXPECT_EQ(Rewritten("12010@0 10110@1 10@1 22011@0", Command(12010, {0, 1, 0, 0, 0, 1})),
              "12010@0 10110@1 10@1 22010@0 10@1 22011@0");
    EXPECT_EQ(Rewritten(branch, Command(12010, {0, 1, 0, 0, 0, 1})), branch);
    // The battle branch the same way with its own lines.
    EXPECT_EQ(Rewritten("13310@0 10@1 23310@0 13110@1 10@1 23311@0", Command(13310, {0, 1, 0, 0, 0, 1})),
              "13310@0 10@1 23310@0 13110@1 10@1 23311@0");

    // A loop edited again keeps its body and regains its closing line.
    EXPECT_EQ(Rewritten("12210@3 10110@4 20110@4 10@4", Command(12210)),
              "12210@0 10110@1 20110@1 10@1 22210@0");

    // Battle: escape stops the event and defeat leads to game over: the block becomes one line.
    const char* battle = "10710@0 20710@0 10110@1 10@1 20711@0 10220@1 10@1 20713@0";
    EXPECT_EQ(Rewritten(battle, Command(10710, {0, 1, 0, 1, 0, 0})), "10710@0");
    // Defeat branched as well: victory and escape bodies stay, defeat starts empty.
    EXPECT_EQ(Rewritten(battle, Command(10710, {0, 1, 0, 2, 1, 0})),
              "10710@0 20710@0 10110@1 10@1 20711@0 10220@1 10@1 20712@0 10@1 20713@0");
    // An inn confirmed unchanged writes back the same bodies with their relative depths.
    const char* inn = "10730@0 20730@0 12010@1 10@2 22011@1 10@1 20731@0 10@1 20732@0";
    EXPECT_EQ(Rewritten(inn, Command(10730, {0, 10, 1})), inn);

    // Lines before the first case line of a choice block belong to no body; a body that lost
    // its empty line regains it.
    EXPECT_EQ(Rewritten("10720@0 10110@1 20720@0 10110@1 20721@0 20722@0", Command(10720, {0, 0, 1})),
              "10720@0 20720@0 10110@1 10@1 20721@0 10@1 20722@0");
    TTavEventScriptList none;
    EXPECT_EQ(TEvCmdBlockBodies(none).Body(0), nullptr);
}

TEST(EvCmdBlocks, TextLines)
{
    TTavEventScriptList lines;
    WriteEvCmdTextLines(lines, TTavEventScriptLine(10110, 4), {"one", "two", "three", "four"});
    EXPECT_EQ(Shape(lines), "10110@0 20110@0 20110@0 20110@0");
    EXPECT_EQ(lines.GetLine(0)->StringParam, "one");
    EXPECT_EQ(lines.GetLine(3)->StringParam, "four");
    WriteEvCmdTextLines(lines, TTavEventScriptLine(12410, 0), {});
    EXPECT_EQ(Shape(lines), "12410@0");
    EXPECT_EQ(lines.GetLine(0)->StringParam, "");
    WriteEvCmdTextLines(lines, TTavEventScriptLine(12410, 0), {"note", "more"});
    EXPECT_EQ(Shape(lines), "12410@0 22410@0");
    EXPECT_THROW(WriteEvCmdTextLines(lines, TTavEventScriptLine(10140, 0), {"x"}), std::invalid_argument);
}

// ---- Paste filters

TEST(EvCmdPaste, KeptCodesPerKind)
{
    const std::set<int32_t> mapDropped = {0,     13110, 13120, 13130, 13150, 13210,
                                          13260, 13310, 13410, 23310, 23311};
    std::set<int32_t> battleKept = kBattleCodes;
    battleKept.insert({10, 20110, 22410, 23310, 23311});
    for (int32_t code : KnownCodes()) {
        SCOPED_TRACE(code);
        EXPECT_EQ(IsEvCmdPasteKept(code, TEvCmdEventKind::MapEvent), mapDropped.count(code) == 0);
        EXPECT_EQ(IsEvCmdPasteKept(code, TEvCmdEventKind::CommonEvent), mapDropped.count(code) == 0);
        EXPECT_EQ(IsEvCmdPasteKept(code, TEvCmdEventKind::BattleEvent), battleKept.count(code) == 1);
    }
    // Codes outside the catalogue: only the battle filter removes them.
    EXPECT_TRUE(IsEvCmdPasteKept(10100, TEvCmdEventKind::MapEvent));
    EXPECT_FALSE(IsEvCmdPasteKept(10100, TEvCmdEventKind::BattleEvent));
}

TEST(EvCmdPaste, Filters)
{
    using K = TEvCmdEventKind;
    struct Case {
        const char* pasted;
        K kind;
        const char* kept;
    };
    const Case cases[] = {
        // A branch in a battle page goes whole, with its bodies, else and end lines.
        {"10110@0 12010@0 10210@1 10@1 22010@0 10@1 22011@0 10210@0", K::BattleEvent, "10110@0 10210@0"},
        // A battle branch in a map or common event goes whole.
        {"13310@0 10110@1 10@1 23310@0 10@1 23311@0 11410@0", K::MapEvent, "11410@0"},
        {"13310@0 10@1 23311@0", K::CommonEvent, ""},
        // Copied from a battle page into a map event: messages and comments stay.
        {"10110@0 20110@0 13110@0 12410@0 22410@0 13310@0 11030@1 10@1 23311@0 11410@0", K::MapEvent,
         "10110@0 20110@0 12410@0 22410@0 11410@0"},
        // An auxiliary line that follows a removed command at its depth goes with it.
        {"10120@0 20110@0 10110@0 20110@0", K::BattleEvent, "10110@0 20110@0"},
        {"13110@0 20110@0 29999@0 10110@0", K::MapEvent, "10110@0"},
        {"10120@0 29999@0 10110@0", K::BattleEvent, "10110@0"},
        // A map-only block inside a kept battle branch: the branch keeps its body's empty line.
        {"13310@0 10710@1 20710@1 10@2 20711@1 10@2 20713@1 10@1 23311@0", K::BattleEvent,
         "13310@0 10@1 23311@0"},
        // End lines are never pasted.
        {"10110@0 0@0", K::MapEvent, "10110@0"},
        {"10110@0 0@0", K::BattleEvent, "10110@0"},
        // A line higher up than a removed one is not part of it and stays.
        {"13110@1 10110@0 10@0", K::MapEvent, "10110@0 10@0"},
        {"12010@2 10@3 22011@1 10110@1", K::BattleEvent, "10110@1"},
        {"", K::BattleEvent, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(c.pasted, c.kind), c.kept) << c.pasted;

    // Kept lines keep their strings and parameters.
    TTavEventScriptList lines;
    lines.Add(12420, 0);
    lines.Add(10110, 0, "Hi", {7});
    FilterPastedEvCmds(lines, K::MapEvent);
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(lines.GetLine(1)->StringParam, "Hi");
    EXPECT_EQ(lines.GetLine(1)->Params, (std::vector<int32_t>{7}));
}

} // namespace
