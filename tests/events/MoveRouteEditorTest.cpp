/*
 * Exercises the move route editor from both ends: the packing of a route into script line
 * parameters and clipboard blocks, and the dialog as a user drives it. The dialog tests run a
 * modal form, so the steps are queued as answerers beforehand and run once the form opens; the
 * assertions after the call look at what reached the script line, the event page or the remembered
 * values. Those remembered values and the clipboard outlive a single dialog run, which is why the
 * fixture resets them around the tests. Within one test the same script line is often reopened by
 * a later run, so the order of the runs matters.
 */
#include "ButtonList.h"
#include "Clipboard.h"
#include "DbFixture.h"
#include "DialEdit.h"
#include "ED_MoveRoute.h"
#include "EvCmdCodes.h"
#include "ListControls.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The route's codes, blank-separated.
std::string Codes(const TTavMoveRoute& Route)
{
    std::string s;
    for (int i = 0; i < Route.GetCount(); ++i)
        s += (i ? " " : "") + std::to_string(Route.GetCommand(i)->Code);
    return s;
}

// Wraps a step for one form type as an answerer for any dialog. The cast is to a reference, so if
// a different form opens at that point it throws std::bad_cast instead of running the step on the
// wrong form.
template <class TForm> TModalAnswerer Answer(std::function<void(TForm&)> Work)
{
    return [Work](QDialog& Form) { Work(dynamic_cast<TForm&>(Form)); };
}

// Goes through the keyboard path: the focus index picks the button and Return triggers it. Index
// is the button's position, which need not equal the move code it adds; button 12, for example,
// adds code 28.
void Press(TButtonList& List, int Index)
{
    List.SetFocusIndex(Index);
    QTest::keyClick(&List, Qt::Key_Return);
}

class MoveRouteEditorTest : public ::testing::Test {
protected:
    // The remembered values and the system clipboard are shared by the whole process, so leftovers
    // from an earlier test would change the editor's starting target or enable Paste. Events 3 and
    // 9 are the only ones the tests put on the map.
    void SetUp() override
    {
        ardtest::FillDataBase(db);
        ResetMoveRouteRemembered();
        QApplication::clipboard()->clear();
        map.Events.GetOrCreate(3)->Name = "Door";
        map.Events.GetOrCreate(9)->Name = "Guard";
        edited.Name = "Guard (renamed)";
    }
    void TearDown() override { ResetMoveRouteRemembered(); }

    // Runs the editor on lines in command mode, answered by Work.
    bool RunCommand(std::function<void(TFormEDMoveRoute&)> Work, std::vector<TModalAnswerer> More = {})
    {
        // The editor's answer must come first because its form opens first. More holds the answers
        // for forms opened from inside it, in the order they appear.
        std::vector<TModalAnswerer> answers{Answer<TFormEDMoveRoute>(Work)};
        answers.insert(answers.end(), More.begin(), More.end());
        TScopedModalAnswerer answerer(answers);
        return EditMoveRouteCommand(nullptr, "Move Event...", lines, 9, &edited, nullptr, &map, dbChanged);
    }

    TTavDataBase db;
    TTavMap map{1};
    // Has the same id as "Guard" on the map but a different name, so a test can tell which of the
    // two the editor shows.
    TTavEventItem edited{9};
    TTavEventScriptList lines;
    bool dbChanged = false;
};

} // namespace

TEST(MoveRouteLine, PacksTheRouteOneBytePerParameter)
{
    TTavMoveRoute route;
    // Codes 0 to 29 take no arguments here, so each one packs into a single parameter: 4 leading
    // values plus 30 codes give 34, and the last, at index 33, is 29.
    for (int i = 0; i < 30; ++i)
        route.Add(i % 30);
    route.Repeating = 1;
    TTavEventScriptLine line;
    WriteMoveRouteLine(line, 10005, 4, route);
    EXPECT_EQ(line.Code, EvCmd::SetMoveRoute);
    EXPECT_EQ(line.StringParam, "");
    ASSERT_EQ(line.ParamCount(), 34);
    EXPECT_EQ(std::vector<int32_t>(line.Params.begin(), line.Params.begin() + 4),
              (std::vector<int32_t>{10005, 4, 1, 0}));
    EXPECT_EQ(line.Params[33], 29);

    // Arguments that pack above 127 are stored as bytes 0 to 255.
    TTavMoveRoute withArgs;
    // 200 is 1 * 128 + 72, so it is stored as 0x81 (1 with the high bit set to say more follows)
    // and then 0x48 (72). Index 4 holds the code 32 and index 5 the 0x81 checked below.
    withArgs.Add(TTavMoveCode::SwitchOn)->SwitchId = 200; // 81 48
    auto* sound = withArgs.Add(TTavMoveCode::PlaySoundEffect);
    sound->SoundName = "Bell";
    sound->SoundVolume = 90;
    sound->SoundTempo = 150;
    sound->SoundBalance = 50;
    WriteMoveRouteLine(line, 3, 8, withArgs);
    for (size_t i = 4; i < line.Params.size(); ++i)
        EXPECT_TRUE(line.Params[i] >= 0 && line.Params[i] <= 255) << i;
    EXPECT_EQ(line.Params[5], 0x81);

    TTavMoveRoute back;
    int32_t target = 0, frequency = 0;
    ASSERT_TRUE(ReadMoveRouteLine(line, target, frequency, back));
    EXPECT_EQ(target, 3);
    EXPECT_EQ(frequency, 8);
    EXPECT_EQ(Codes(back), "32 35");
    EXPECT_EQ(back.GetCommand(0)->SwitchId, 200);
    EXPECT_EQ(back.GetCommand(1)->SoundName, "Bell");
    EXPECT_EQ(back.GetCommand(1)->SoundTempo, 150);

    // Only the low byte of a parameter counts; a block cut inside a command is damaged.
    line.Params[4] += 0x100;
    // The first code is now 0x120, whose low byte is still 0x20, or 32. Reading into the already
    // filled route also shows that its old commands are replaced, not added to.
    ASSERT_TRUE(ReadMoveRouteLine(line, target, frequency, back));
    EXPECT_EQ(Codes(back), "32 35");
    // Drops the last byte of the sound command, so the block ends before that command is complete.
    line.Params.pop_back();
    EXPECT_FALSE(ReadMoveRouteLine(line, target, frequency, back));
}

TEST(MoveRouteLine, LineTextsAndClipboardBlocks)
{
    TTavMoveRouteItem c;
    const struct {
        int32_t Code;
        const char* Text;
    } texts[] = {{0, "<>Up      "},           {18, "<>Turn 180o    "}, {32, "<>Switch [0007]-ON"},
                 {33, "<>Switch [0007]-OFF"}, {34, "<>Change Hero-3"}, {35, "<>Sound Effect Bell"},
                 {41, "<>Transp. Down"}};
    for (const auto& t : texts) {
        c.Clear();
        c.Code = t.Code;
        c.SwitchId = 7;
        c.GraphicName = "Hero";
        // Stored counting from 0 but displayed counting from 1, hence "Hero-3" in the table.
        c.GraphicIndex = 2;
        c.SoundName = "Bell";
        EXPECT_EQ(GetMoveLineText(c), t.Text);
    }

    c.Clear();
    c.Code = TTavMoveCode::ChangeGraphic;
    c.GraphicName = "Hero";
    c.GraphicIndex = 2;
    const std::string block = EncodeMoveCommandBlock(c);
    // A four-byte count, low byte first, precedes the command: code 0x22 (34), name length 4,
    // "Hero" and index 2 make 7 bytes, 11 with the count. The explicit length is needed because
    // the zero bytes would otherwise end the string early.
    EXPECT_EQ(block, std::string("\x07\x00\x00\x00\x22\x04Hero\x02", 11));
    TTavMoveRouteItem back;
    ASSERT_TRUE(DecodeMoveCommandBlock(block, back));
    EXPECT_EQ(back.GraphicName, "Hero");
    EXPECT_EQ(back.GraphicIndex, 2);
    ASSERT_TRUE(DecodeMoveCommandBlock(block + "pad", back)); // longer than its count

    // Each block breaks one rule: a full four-byte count, no more bytes announced than present,
    // and exactly one complete command with a valid code inside them. In the third, the name
    // announces 4 characters and none follow.
    const struct {
        std::string Block;
        const char* Why;
    } damaged[] = {
        {std::string("\x01\x00\x00", 3), "header cut"},
        {std::string("\x05\x00\x00\x00\x22\x04", 6), "count beyond the bytes"},
        {std::string("\x02\x00\x00\x00\x22\x04", 6), "command cut short"},
        {std::string("\x02\x00\x00\x00\x01\x02", 6), "a second command"},
        {std::string("\x01\x00\x00\x00\x2a", 5), "code 42"},
        {std::string("\x00\x00\x00\x00", 4), "nothing"},
    };
    for (const auto& d : damaged) {
        back.Clear();
        // A marker value: a failed decode must leave the caller's item untouched, even if the
        // bytes began with a valid code.
        back.Code = 5;
        EXPECT_FALSE(DecodeMoveCommandBlock(d.Block, back)) << d.Why;
        EXPECT_EQ(back.Code, 5) << d.Why;
    }
}

TEST_F(MoveRouteEditorTest, NewCommandsStartFromTheLastConfirmedOne)
{
    std::vector<int32_t> targets;
    QString shown;
    EXPECT_TRUE(RunCommand([&](TFormEDMoveRoute& f) {
        EXPECT_EQ(f.Target, 10001);
        EXPECT_EQ(f.Frequency, 8);
        EXPECT_TRUE(f.FrequencyButtons[7]->isChecked());
        EXPECT_FALSE(f.CheckRepeating->isChecked());
        EXPECT_FALSE(f.CheckSkipBlocked->isChecked());
        targets = f.Targets();
        shown = f.TargetList->itemText(6);
        // Choose the door and frequency 2, add one step.
        f.TargetList->setCurrentIndex(5);
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the
        // signal is raised by hand to make the form take over the target.
        emit f.TargetList->activated(5);
        // The buttons count from 0 and the frequencies from 1, so button 1 means frequency 2.
        f.FrequencyButtons[1]->click();
        Press(*f.CommandButtons, 2);
        f.ButtonOk->click();
    }));
    EXPECT_EQ(targets, (std::vector<int32_t>{10001, 10002, 10003, 10004, 10005, 3, 9}));
    EXPECT_EQ(shown, "Guard (renamed)"); // the edited event under its unapplied name
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Params, (std::vector<int32_t>{3, 2, 0, 0, 2}));
    EXPECT_EQ(LastRouteTarget, 3);
    EXPECT_EQ(LastRouteFrequency, 2);

    // With no line left, the next run creates a new command, which has to take its target and
    // frequency from the remembered values.
    lines.Clear();
    EXPECT_TRUE(RunCommand([](TFormEDMoveRoute& f) {
        EXPECT_EQ(f.Target, 3);
        EXPECT_EQ(f.TargetList->currentIndex(), 5);
        EXPECT_TRUE(f.FrequencyButtons[1]->isChecked());
        f.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (std::vector<int32_t>{3, 2, 0, 0}));

    // A command whose target event was deleted shows the hero; Cancel keeps the line.
    map.Events.DeleteById(3);
    EXPECT_FALSE(RunCommand([](TFormEDMoveRoute& f) {
        EXPECT_EQ(f.Target, 10001);
        EXPECT_EQ(f.TargetList->currentIndex(), 0);
        f.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (std::vector<int32_t>{3, 2, 0, 0}));
    // The hero was only shown in place of the deleted event; cancelling does not make it the
    // remembered target.
    EXPECT_EQ(LastRouteTarget, 3);
}

TEST_F(MoveRouteEditorTest, ButtonsInsertAtTheCursorAndStopAtTheLimit)
{
    EXPECT_TRUE(RunCommand([](TFormEDMoveRoute& f) {
        // With the final line selected, presses append in order.
        Press(*f.CommandButtons, 0);  // up
        Press(*f.CommandButtons, 12); // speed up: code 28
        Press(*f.CommandButtons, 14); // face up: code 12
        EXPECT_EQ(Codes(f.Route), "0 28 12");
        EXPECT_EQ(f.Cursor(), 3);
        // With a command selected, the new one goes before it and the cursor stays on it.
        f.SetCursor(1);
        // Inserted at index 1, it pushes code 28 to index 2, and the cursor follows to 2. The
        // delete below therefore removes 28, not the new 27.
        Press(*f.CommandButtons, 31); // release facing: code 27
        EXPECT_EQ(Codes(f.Route), "0 27 28 12");
        EXPECT_EQ(f.Cursor(), 2);
        EXPECT_EQ(f.RouteList->item(1)->text(), "<>CancelFixDir");
        EXPECT_EQ(f.RouteList->item(4)->text(), "<>");
        f.DeleteCommand();
        EXPECT_EQ(Codes(f.Route), "0 27 12");
        f.SetCursor(3);
        f.DeleteCommand(); // the final line: nothing
        EXPECT_EQ(f.Route.GetCount(), 3);
        f.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (std::vector<int32_t>{10001, 8, 0, 0, 0, 27, 12}));

    // 200 commands: every button is disabled, a paste still goes in, OK refuses the longer
    // route with a message and stays open until it is short enough.
    TTavMoveRoute full;
    for (int i = 0; i < MaxMoveRouteCommands; ++i)
        full.Add(TTavMoveCode::MoveDown);
    // Overwrites the line left by the first run, so the editor opens on a route that is exactly at
    // the limit.
    WriteMoveRouteLine(*lines.GetLine(0), 10001, 8, full);
    TScopedMessageBoxAnswerer boxes;
    bool openAfterRefusal = false;
    EXPECT_TRUE(RunCommand([&](TFormEDMoveRoute& f) {
        for (int i = 0; i < TTavMoveCode::Count; ++i)
            EXPECT_EQ(f.CommandButtons->State(i), TButtonList::StateDisabled) << i;
        f.SetCursor(0);
        f.CopyCommand();
        f.PasteCommand();
        EXPECT_EQ(f.Route.GetCount(), MaxMoveRouteCommands + 1);
        f.ButtonOk->click();
        // Has to be read inside the step, straight after the refused OK, since the form is closed
        // by the time RunCommand returns.
        openAfterRefusal = f.isVisible();
        // The cursor is still on a command, so this brings the route from one over the limit back
        // to it and the second OK is accepted.
        f.DeleteCommand();
        f.ButtonOk->click();
    }));
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(lines.GetLine(0)->ParamCount(), 4 + MaxMoveRouteCommands);
}

TEST_F(MoveRouteEditorTest, DamagedRouteIsNotOpened)
{
    // Code 0x22 announces a name of 9 characters but only one follows, so the route can't be read.
    // The seven parameters must survive the refusal unchanged.
    lines.Add(EvCmd::SetMoveRoute, 0, {}, {10001, 3, 0, 0, 0x22, 0x09, 'a'});
    TScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(RunCommand([](TFormEDMoveRoute&) { ADD_FAILURE() << "opened"; }));
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(lines.GetLine(0)->ParamCount(), 7);
}

TEST_F(MoveRouteEditorTest, SwitchCommandsAndTheDataBaseFlag)
{
    // A cancelled switch picker adds nothing, but its renames reach the caller even when the
    // editor is cancelled too.
    EXPECT_FALSE(RunCommand(
        [](TFormEDMoveRoute& f) {
            // Opens the switch picker, whose queued answer runs to its end before Press returns;
            // the route can be checked right away.
            Press(*f.CommandButtons, 38);
            EXPECT_EQ(f.Route.GetCount(), 0);
            Press(*f.CommandButtons, 39);
            EXPECT_EQ(Codes(f.Route), "33");
            EXPECT_EQ(f.Route.GetCommand(0)->SwitchId, 4);
            EXPECT_EQ(f.RouteList->item(0)->text(), "<>Switch [0004]-OFF");
            f.ButtonCancel->click();
        },
        {Answer<TFormSelSwitch>([](TFormSelSwitch& p) {
             EXPECT_EQ(p.SelectedId, 1);
             p.OverEdit1->setText("Lamp");
             p.ButtonApply->click();
             p.ButtonCancel->click();
         }),
         Answer<TFormSelSwitch>([](TFormSelSwitch& p) {
             p.SelectedId = 4;
             p.ButtonOk->click();
         })}));
    EXPECT_TRUE(dbChanged);
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "Lamp");
    // The switch is remembered once its picker is confirmed, even though the editor itself was
    // then cancelled.
    EXPECT_EQ(LastRouteSwitch, 4);
    EXPECT_EQ(lines.GetCount(), 0);
}

TEST_F(MoveRouteEditorTest, PageModeLeavesTheCommandsRememberedValues)
{
    TTavEventPageItem page(1);
    page.MoveFrequency = 5;
    page.MoveRoute.Add(TTavMoveCode::MoveLeft);
    page.MoveRoute.Repeating = 0;
    bool changed = false;
    {
        // The inner block ends this answerer's life before the next one is set up for the second
        // run.
        TScopedModalAnswerer answers({Answer<TFormEDMoveRoute>([](TFormEDMoveRoute& f) {
            EXPECT_FALSE(f.TargetList->isEnabled());
            EXPECT_EQ(f.TargetList->currentText(), "This event");
            EXPECT_TRUE(f.FrequencyButtons[4]->isChecked());
            EXPECT_EQ(f.RouteList->item(0)->text(), "<>Left    ");
            f.CheckRepeating->click();
            f.FrequencyButtons[0]->click();
            Press(*f.CommandButtons, 1);
            f.ButtonOk->click();
        })});
        EXPECT_TRUE(EditPageMoveRoute(nullptr, QPoint(24, 40), page, changed));
    }
    EXPECT_EQ(page.MoveFrequency, 1);
    EXPECT_EQ(Codes(page.MoveRoute), "3 1");
    EXPECT_EQ(page.MoveRoute.Repeating, 1);
    // Reports changes to the database, not to the page, so editing the route alone leaves it
    // false.
    EXPECT_FALSE(changed);
    // The page was confirmed with frequency 1, yet the values remembered for commands keep their
    // defaults.
    EXPECT_EQ(LastRouteTarget, 10001);
    EXPECT_EQ(LastRouteFrequency, 8);

    // Cancel leaves the page as it was.
    {
        TScopedModalAnswerer answers({Answer<TFormEDMoveRoute>([](TFormEDMoveRoute& f) {
            // Empties only the editor's working copy; the page receives the route on OK.
            f.DeleteAllCommands();
            f.ButtonCancel->click();
        })});
        EXPECT_FALSE(EditPageMoveRoute(nullptr, QPoint(24, 40), page, changed));
    }
    EXPECT_EQ(Codes(page.MoveRoute), "3 1");
}

TEST_F(MoveRouteEditorTest, RouteMenuFollowsTheCursorAndTheClipboard)
{
    EXPECT_TRUE(RunCommand([](TFormEDMoveRoute& f) {
        Press(*f.CommandButtons, 4);
        Press(*f.CommandButtons, 5);
        f.UpdateRouteMenu();
        EXPECT_FALSE(f.MenuCopy->isEnabled()); // the final line
        EXPECT_FALSE(f.MenuPaste->isEnabled());
        f.SetCursor(0);
        QTest::keyClick(f.RouteList, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Codes(f.Route), "5");
        // With one command left, index 1 is the final line, so both pastes append after code 5 in
        // turn.
        f.SetCursor(1);
        QTest::keyClick(f.RouteList, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.RouteList, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Codes(f.Route), "5 4 4");
        f.SetCursor(0);
        QTest::keyClick(f.RouteList, Qt::Key_Delete);
        EXPECT_EQ(Codes(f.Route), "4 4");
        f.ButtonOk->click();
    }));
    // A damaged clipboard block pastes nothing.
    ClipboardSetBlock(ClipboardFormatMoveCommand, std::string("\x09\x00\x00\x00\x01", 5));
    EXPECT_TRUE(RunCommand([](TFormEDMoveRoute& f) {
        f.PasteCommand();
        EXPECT_EQ(Codes(f.Route), "4 4");
        f.ButtonOk->click();
    }));
}
