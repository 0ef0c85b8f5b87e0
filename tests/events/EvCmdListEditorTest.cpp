#include "ButtonList.h"
#include "Clipboard.h"
#include "DbFixture.h"
#include "EvCmdCodes.h"
#include "EvCmdLineShape.h"
#include "EvCmdList.h"
#include "EvCmdListEditor.h"
#include "ModalDialogs.h"
#include "TD_DataBase.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 0 message, 1 its continuation, 2 branch, 3 wait (then-body), 4 empty, 5 else, 6 empty, 7 end,
// 8 comment, 9 end line.
void BuildPage(TTavEventScriptList& List)
{
    BuildLines(List, {{10110, 0},
                      {20110, 0},
                      {12010, 0},
                      {11410, 1},
                      {10, 1},
                      {22010, 0},
                      {10, 1},
                      {22011, 0},
                      {12410, 0},
                      {0, 0}});
}

// Chooses a command written at once from the picker: stop event processing.
TModalAnswerer ChooseStop()
{
    return [](QDialog& Form) {
        if (auto* map = dynamic_cast<TFormEvCmdList*>(&Form)) {
            map->PageControl1->setCurrentIndex(2);
            map->ButtonLists[2]->SetFocusIndex(24);
            QTest::keyClick(map->ButtonLists[2], Qt::Key_Return);
        } else if (auto* battle = dynamic_cast<TFormEvCmdList2*>(&Form)) {
            battle->ButtonList1->SetFocusIndex(26);
            QTest::keyClick(battle->ButtonList1, Qt::Key_Return);
        }
    };
}

class EvCmdListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ardtest::FillDataBase(db);
        QApplication::clipboard()->clear();
        BuildPage(page);
        editor.resize(300, 200);
        editor.SetCommands(&page);
    }
    void Select(int Line) { editor.SetItemIndex(Line); }

    TTavDataBase db;
    TTavEventScriptList page;
    TEvCmdListEditor editor{TEvCmdEventKind::MapEvent};
};

} // namespace

TEST(EvCmdClipboardBlock, RoundTripAndDamagedBlocks)
{
    TTavEventScriptList list;
    BuildPage(list);
    list.GetLine(0)->StringParam = "Hi";
    list.GetLine(3)->Params = {-5, 300};
    const std::string block = EncodeEvCmdBlock(list, 2, 6);
    ASSERT_GE(block.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(block[0]) | static_cast<uint8_t>(block[1]) << 8, int(block.size() - 4));
    TTavEventScriptList back;
    ASSERT_TRUE(DecodeEvCmdBlock(block, back));
    EXPECT_EQ(Shape(back), "12010@0 11410@1 10@1 22010@0 10@1 22011@0");
    EXPECT_EQ(back.GetLine(1)->Params, (std::vector<int32_t>{-5, 300}));
    // A block longer than its count (a padded memory block) reads its count's bytes only.
    ASSERT_TRUE(DecodeEvCmdBlock(block + std::string(3, '\x7f'), back));
    EXPECT_EQ(back.GetCount(), 6);

    auto packed = [](std::initializer_list<std::pair<int32_t, int32_t>> Lines) {
        TTavEventScriptList l;
        BuildLines(l, Lines);
        return EncodeEvCmdBlock(l, 0, l.GetCount());
    };
    std::string longCount = block;
    longCount[0] = static_cast<char>(static_cast<uint8_t>(longCount[0]) + 1);
    const struct {
        std::string Block;
        const char* Why;
    } damaged[] = {
        {"", "no header"},
        {std::string("\x03\x00\x00", 3), "header cut"},
        {longCount, "count beyond the bytes"},
        {block.substr(0, 4) + block.substr(4, block.size() - 6), "line cut short"},
        {packed({}), "no line"},
        {packed({{10110, 1}, {11410, 0}}), "line above the first one's indent"},
        {packed({{12010, 0}, {11410, 2}}), "two levels deeper at once"},
        {packed({{12010, 0}, {10, 1}, {-3, 0}}), "negative code"},
        {packed({{10110, -1}}), "negative indent"},
        {packed({{20110, 0}, {11410, 0}}), "starts with an auxiliary line"},
        {packed({{10, 0}}), "starts with an empty line"},
        {packed({{11410, 0}, {10, 0}}), "empty line at the top level"},
    };
    for (const auto& c : damaged) {
        back.Add(1, 0);
        EXPECT_FALSE(DecodeEvCmdBlock(c.Block, back)) << c.Why;
        EXPECT_EQ(back.GetCount(), 0) << c.Why;
    }
}

TEST(EvCmdListRules, SelectionsDecideTheEntries)
{
    TTavEventScriptList list;
    BuildPage(list);
    struct TCase {
        int Start, End;
        bool Clipboard;
        const char* Enabled; // I E X C V D A
    };
    const TCase cases[] = {
        {-1, -1, true, "......A"}, {0, 1, false, "IEXC.DA"}, // a message with its continuation
        {0, 1, true, "IEXCVDA"},                             // paste with command lines on the clipboard
        {2, 7, false, "IEXC.DA"},                            // the branch with its bodies
        {0, 7, false, "..XC.DA"},                            // two commands: copy, cut and delete only
        {9, 9, true, "I...V.A"},                             // the end line: insert and paste before it
        {4, 4, false, "I.....A"},                            // the empty line of a body
        {3, 4, false, "......A"},                            // a command and its body's empty line
        {8, 9, false, "......A"}, // a selection holding the end line and a second line: nothing
    };
    for (const TCase& c : cases) {
        const TEvCmdMenuRules r = EvCmdMenuRules(list, c.Start, c.End, c.Clipboard);
        std::string got;
        got += r.Insert ? 'I' : '.';
        got += r.Edit ? 'E' : '.';
        got += r.Cut ? 'X' : '.';
        got += r.Copy ? 'C' : '.';
        got += r.Paste ? 'V' : '.';
        got += r.Delete ? 'D' : '.';
        got += r.SelectAll ? 'A' : '.';
        EXPECT_EQ(got, c.Enabled) << c.Start << ".." << c.End;
    }
    TTavEventScriptList single;
    BuildLines(single, {{0, 0}});
    EXPECT_FALSE(EvCmdMenuRules(single, -1, -1, false).SelectAll);
    EXPECT_FALSE(EvCmdMenuRules(single, 0, 0, false).SelectAll);
}

TEST_F(EvCmdListEditorTest, ShowsTheConvertedTextsAndFollowsTheList)
{
    ASSERT_EQ(editor.Count(), 10);
    EXPECT_EQ(editor.Items()[4], "  <>");
    EXPECT_EQ(editor.Items()[9], "<>");
    EXPECT_TRUE(editor.Items()[5].startsWith(":"));

    // A rename shows in place: the cursor stays.
    Select(8);
    page.GetLine(8)->StringParam = "note";
    editor.RefreshTexts();
    EXPECT_EQ(editor.ItemIndex(), 8);
    EXPECT_EQ(editor.Items()[8], "<>Note: note");

    // Another list: the texts are built anew and the cursor goes to the first line.
    TTavEventScriptList other;
    BuildLines(other, {{11410, 0}, {0, 0}});
    editor.SetCommands(&other);
    EXPECT_EQ(editor.Count(), 2);
    EXPECT_EQ(editor.ItemIndex(), 0);
    editor.SetCommands(nullptr);
    EXPECT_EQ(editor.Count(), 0);
    EXPECT_FALSE(editor.UpdateMenuRules().SelectAll);
}

TEST_F(EvCmdListEditorTest, InsertThroughThePickerFollowsTheCursor)
{
    int modified = 0;
    editor.OnModified = [&] { ++modified; };
    Select(9);
    {
        TScopedModalAnswerer answers({ChooseStop(), ChooseStop()});
        editor.InsertCommand();
        editor.InsertCommand();
        EXPECT_EQ(answers.FormsShown(), 2);
    }
    // Both went before the end line, in order; the cursor stays on the end line.
    EXPECT_EQ(Shape(page),
              "10110@0 20110@0 12010@0 11410@1 10@1 22010@0 10@1 22011@0 12410@0 12310@0 12310@0 0@0");
    EXPECT_EQ(editor.ItemIndex(), 11);
    EXPECT_EQ(modified, 2);

    // Into a body: the new line takes the body's depth.
    Select(4);
    {
        TScopedModalAnswerer answers({ChooseStop()});
        editor.InsertCommand();
    }
    EXPECT_EQ(Shape(page),
              "10110@0 20110@0 12010@0 11410@1 12310@1 10@1 22010@0 10@1 22011@0 12410@0 12310@0 "
              "12310@0 0@0");
    EXPECT_EQ(editor.Count(), page.GetCount());
    EXPECT_EQ(editor.Items()[4], "  <>Stop Parall.Events");

    // A cancelled picker changes nothing.
    {
        TScopedModalAnswerer answers({});
        editor.InsertCommand();
        EXPECT_EQ(answers.FormsShown(), 1);
    }
    EXPECT_EQ(page.GetCount(), 13);
    EXPECT_EQ(modified, 3);
}

TEST_F(EvCmdListEditorTest, EditReplacesTheSelectedCommand)
{
    TFormEvCmdList* seen = nullptr;
    TScopedEvCmdDialog comment(EvCmd::Comment, [&](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
        struct TRewrite : TFormEvCmdBase {
            TRewrite(QWidget* O) : TFormEvCmdBase(O, EvCmd::Comment) {}
            bool Execute() override
            {
                EXPECT_EQ(Lines->GetCount(), 1);
                Lines->Clear();
                Lines->Add(EvCmd::Comment, 0, "one");
                Lines->Add(EvCmd::CommentLine, 0, "two");
                return true;
            }
        };
        seen = dynamic_cast<TFormEvCmdList*>(Owner);
        return std::make_unique<TRewrite>(Owner);
    });
    editor.SetContext({7, nullptr, nullptr, nullptr, nullptr});
    Select(8);
    editor.EditCommand();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(Shape(page), "10110@0 20110@0 12010@0 11410@1 10@1 22010@0 10@1 22011@0 12410@0 22410@0 0@0");
    EXPECT_EQ(editor.Items()[9], ":      :two");
    EXPECT_EQ(editor.SelStart(), 8);
    EXPECT_EQ(editor.SelEnd(), 9);

    // A command whose dialog does not exist, or the end line, is not edited.
    TScopedEvCmdDialog none(EvCmd::Wait, {});
    Select(3);
    editor.EditCommand();
    Select(10);
    editor.EditCommand();
    EXPECT_EQ(page.GetCount(), 11);
}

TEST_F(EvCmdListEditorTest, CopyCutAndPasteBetweenLists)
{
    Select(2); // the branch with both bodies
    editor.CopyCommands();
    ASSERT_TRUE(ClipboardHasBlock(ClipboardFormatCommands));

    TTavEventScriptList second;
    BuildLines(second, {{12210, 0}, {11410, 1}, {10, 1}, {22210, 0}, {0, 0}});
    TEvCmdListEditor other(TEvCmdEventKind::MapEvent);
    other.resize(300, 200);
    other.SetCommands(&second);
    other.SetItemIndex(2); // the loop body's empty line
    other.PasteCommands();
    EXPECT_EQ(Shape(second), "12210@0 11410@1 12010@1 11410@2 10@2 22010@1 10@2 22011@1 10@1 22210@0 0@0");
    EXPECT_EQ(other.ItemIndex(), 8); // still on the line it was pasted before
    EXPECT_EQ(other.Count(), second.GetCount());

    // Cut removes the block and puts it on the clipboard; pasting it back restores the page.
    Select(0);
    editor.CutCommands();
    EXPECT_EQ(Shape(page), "12010@0 11410@1 10@1 22010@0 10@1 22011@0 12410@0 0@0");
    Select(7);
    editor.PasteCommands();
    EXPECT_EQ(Shape(page), "12010@0 11410@1 10@1 22010@0 10@1 22011@0 12410@0 10110@0 20110@0 0@0");

    // A damaged block pastes nothing.
    ClipboardSetBlock(ClipboardFormatCommands, std::string("\x40\x00\x00\x00\x01", 5));
    editor.PasteCommands();
    EXPECT_EQ(page.GetCount(), 10);
}

TEST_F(EvCmdListEditorTest, PasteKeepsWhatTheKindOfEventOffers)
{
    TTavEventScriptList source;
    BuildLines(source, {{13310, 0}, {13410, 1}, {10, 1}, {23311, 0}});
    CopyEvCmdsToClipboard(source, 0, 4);
    Select(9);
    editor.PasteCommands(); // a battle branch has no place in a map event
    EXPECT_EQ(page.GetCount(), 10);

    Select(2);
    editor.CopyCommands(); // a branch has no place in a battle event
    TTavEventScriptList battlePage;
    BuildLines(battlePage, {{0, 0}});
    TEvCmdListEditor battle(TEvCmdEventKind::BattleEvent);
    battle.SetCommands(&battlePage);
    battle.PasteCommands();
    EXPECT_EQ(Shape(battlePage), "0@0");
    Select(0);
    editor.CopyCommands(); // a message does
    battle.PasteCommands();
    EXPECT_EQ(Shape(battlePage), "10110@0 20110@0 0@0");

    // The battle picker serves battle events.
    battle.SetItemIndex(2);
    TScopedModalAnswerer answers({ChooseStop()});
    battle.InsertCommand();
    EXPECT_EQ(Shape(battlePage), "10110@0 20110@0 12310@0 0@0");
}

TEST_F(EvCmdListEditorTest, DeleteAndSelectAll)
{
    Select(2);
    editor.DeleteCommands();
    EXPECT_EQ(Shape(page), "10110@0 20110@0 12410@0 0@0");
    EXPECT_EQ(editor.SelStart(), 2);
    EXPECT_EQ(editor.SelEnd(), 2);

    editor.SelectAllCommands();
    EXPECT_EQ(editor.SelStart(), 0);
    EXPECT_EQ(editor.SelEnd(), 2);
    editor.DeleteCommands();
    EXPECT_EQ(Shape(page), "0@0");
    // Only the end line is left: nothing to delete, nothing to select.
    editor.DeleteCommands();
    editor.SelectAllCommands();
    EXPECT_EQ(Shape(page), "0@0");
}

TEST_F(EvCmdListEditorTest, KeysActOnTheRulesOfTheMomentOnly)
{
    editor.show();
    editor.setFocus();
    // Every window that a key opens by mistake is cancelled and counted.
    TScopedModalAnswerer none({});
    // End: the end line; Delete must not remove it.
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(page.GetCount(), 10);
    // Up to the comment: Delete removes it.
    QTest::keyClick(&editor, Qt::Key_Up);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(Shape(page), "10110@0 20110@0 12010@0 11410@1 10@1 22010@0 10@1 22011@0 0@0");
    // Ctrl+A then Space: two commands cannot be edited; Ctrl+C copies them.
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Space);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(none.FormsShown(), 0);
    TTavEventScriptList copied;
    ASSERT_TRUE(PasteEvCmdsFromClipboard(copied));
    EXPECT_EQ(copied.GetCount(), 8);
    // Enter on the end line runs the picker (cancelled here).
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(none.FormsShown(), 1);
}

TEST_F(EvCmdListEditorTest, DoubleClickInsertsOnlyWhereInsertIsAllowed)
{
    editor.show();
    const int h = editor.LineHeight();
    // What the window system delivers: press, release, then the double click.
    auto doubleClick = [&](int Line) {
        const QPoint at(10, h * Line + h / 2);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, at);
    };
    TScopedModalAnswerer answers({ChooseStop()});
    // A continuation line selects nothing: no picker.
    doubleClick(1);
    EXPECT_EQ(answers.FormsShown(), 0);
    // The wait command inside the branch: a stop goes before it.
    doubleClick(3);
    EXPECT_EQ(answers.FormsShown(), 1);
    EXPECT_EQ(page.GetLine(3)->Code, EvCmd::StopEventProcessing);
    EXPECT_EQ(page.GetLine(3)->Indent, 1);
}

TEST_F(EvCmdListEditorTest, DataBaseChangeIsReportedWhateverTheResult)
{
    struct TRenamer : TFormEvCmdBase {
        explicit TRenamer(QWidget* O) : TFormEvCmdBase(O, EvCmd::Wait) {}
        bool Execute() override
        {
            DataBaseChanged = true;
            return false;
        }
    };
    TScopedEvCmdDialog wait(EvCmd::Wait, [](QWidget* O) { return std::make_unique<TRenamer>(O); });
    int changes = 0;
    int modified = 0;
    editor.OnDataBaseChanged = [&] { ++changes; };
    editor.OnModified = [&] { ++modified; };
    Select(3);
    editor.EditCommand();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(modified, 0);
    // The picker's own cancel after a cancelled dialog still reports it.
    TScopedModalAnswerer answers({[](QDialog& Form) {
        auto& picker = dynamic_cast<TFormEvCmdList&>(Form);
        picker.PageControl1->setCurrentIndex(1);
        picker.ButtonLists[1]->SetFocusIndex(29);
        QTest::keyClick(picker.ButtonLists[1], Qt::Key_Return);
    }});
    editor.InsertCommand();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(page.GetCount(), 10);
}

TEST_F(EvCmdListEditorTest, MenuOpensWithTheRulesOfItsLine)
{
    editor.show();
    const int h = editor.LineHeight();
    // The right button opens the menu on release, for the line under it.
    const QPoint endLine(10, h * 9 + h / 2);
    QTest::mousePress(editor.viewport(), Qt::RightButton, {}, endLine);
    EXPECT_FALSE(editor.CommandMenu->isVisible());
    QTest::mouseRelease(editor.viewport(), Qt::RightButton, {}, endLine);
    ASSERT_TRUE(editor.CommandMenu->isVisible());
    EXPECT_TRUE(editor.MenuInsert->isEnabled());
    EXPECT_FALSE(editor.MenuDelete->isEnabled());
    EXPECT_EQ(editor.CommandMenu->defaultAction(), editor.MenuInsert);
    editor.CommandMenu->hide();

    // A right press inside the selection keeps it; the menu key opens at the top left.
    Select(2);
    QTest::mousePress(editor.viewport(), Qt::RightButton, {}, QPoint(10, h * 5 + h / 2));
    QTest::mouseRelease(editor.viewport(), Qt::RightButton, {}, QPoint(10, h * 5 + h / 2));
    EXPECT_EQ(editor.SelStart(), 2);
    EXPECT_TRUE(editor.MenuEdit->isEnabled());
    editor.CommandMenu->hide();
    QTest::keyClick(&editor, Qt::Key_Menu);
    ASSERT_TRUE(editor.CommandMenu->isVisible());
    EXPECT_EQ(editor.CommandMenu->pos(), editor.viewport()->mapToGlobal(QPoint(0, 0)));
    editor.CommandMenu->hide();
}
