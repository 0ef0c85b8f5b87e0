/*
 * Checks how a script list turns a cursor line and an anchor into a selection of whole commands,
 * and how keys, mouse and timer move that cursor. Most tests start from a fixture holding a shown,
 * focused list filled with sample lines, then send events and read back the cursor, the selection
 * ends and the top line. Indentation gives a line its level, and lines without the command marker
 * belong to a command above them. Dragging relies on a strict order of press, move and release,
 * since the press starts the scroll timer and the release stops it.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ScriptListBox.h"

namespace {

// A message with a continuation line, a branch with an else part, a wait and the final row.
const QStringList Branches = {
    "<>Messg:Hello",  // 0
    ":     :again",   // 1
    "<>Branch if S1", // 2
    "  <>Messg:a",    // 3
    "  <>Messg:b",    // 4
    "  <>",           // 5
    ":Else Case",     // 6
    "  <>",           // 7
    ":Branch End",    // 8
    "<>Wait: 1.0s",   // 9
    "<>",             // 10
};

// A branch that stands right before the final row.
const QStringList BranchLast = {
    "<>Branch if S1", // 0
    "  <>Messg:a",    // 1
    "  <>",           // 2
    ":Branch End",    // 3
    "<>",             // 4
};

struct ListFixture {
    ShownWindow Shown{300, 400};
    // Owned by the window it is created in, so the fixture does not delete it.
    TScriptListBox* Box = new TScriptListBox(&Shown.Window);
    explicit ListFixture(const QStringList& Lines, int Height = 300)
    {
        Box->setGeometry(0, 0, 250, Height);
        Box->SetItems(Lines);
        Box->show();
        // Focus is needed for two reasons: key events should find the list active, and the
        // highlight is painted only with focus.
        Box->setFocus();
    }
    QPoint LinePoint(int Line) const
    {
        return QPoint(10, (Line - Box->TopIndex()) * Box->LineHeight() + Box->LineHeight() / 2);
    }
    void Click(int Line, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::mouseClick(Box->viewport(), Qt::LeftButton, Mods, LinePoint(Line));
    }
    // Sends a single event with an exact button state. Button is the one that changed and Buttons
    // are those still held, so a move during a drag has NoButton and LeftButton. The position may
    // lie outside the viewport, which the scrolling tests depend on.
    void SendMouse(QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Buttons, QPoint Pos)
    {
        QMouseEvent e(Type, QPointF(Pos), Box->viewport()->mapToGlobal(QPointF(Pos)), Button, Buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(Box->viewport(), &e);
    }
};

} // namespace

TEST(ScriptListBox, LineModel)
{
    // A level is two blanks and an odd one is rounded away: four blanks give 2, three give 1, one
    // gives 0.
    EXPECT_EQ(TScriptListBox::IndentOfText("    <>Messg"), 2);
    EXPECT_EQ(TScriptListBox::IndentOfText("   <>"), 1);
    EXPECT_EQ(TScriptListBox::IndentOfText(" "), 0);
    EXPECT_TRUE(TScriptListBox::IsCommandText("  <>"));
    EXPECT_FALSE(TScriptListBox::IsCommandText("  :Else Case"));
    EXPECT_FALSE(TScriptListBox::IsCommandText("   <>")); // an odd blank breaks the pair
    TScriptListBox box;
    box.SetItems(Branches);
    // Indexes outside the list are answered with level 0 and "no command" instead of failing; 11
    // is one past the last line.
    EXPECT_EQ(box.IndentOf(-1), 0);
    EXPECT_EQ(box.IndentOf(11), 0);
    EXPECT_FALSE(box.IsCommandLine(11));
    EXPECT_EQ(box.width(), 121);
    EXPECT_EQ(box.height(), 97);
}

struct SelectionCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only,
    // as GoogleTest requires.
    const char* Name;
    // Points to one of the constant lists above, which outlive the parameters.
    const QStringList* Lines;
    int Click;                              // line clicked first; -2 clicks below the last line
    std::vector<std::pair<int, bool>> Keys; // then keys, with Shift or not
    // Expected cursor line and the inclusive ends of the selection; -1 for both ends means nothing
    // is selected.
    int Cursor, Start, End;
};

class ScriptListSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ScriptListSelection, ClickThenKeys)
{
    const SelectionCase& c = GetParam();
    ListFixture f(*c.Lines);
    if (c.Click == -2)
        QTest::mouseClick(f.Box->viewport(), Qt::LeftButton, {},
                          QPoint(10, f.Box->Count() * f.Box->LineHeight() + 5));
    else
        f.Click(c.Click);
    // Keys are sent one after another and only the final state is checked, so a case with two keys
    // also depends on the anchor surviving the first.
    for (const auto& [key, shift] : c.Keys)
        QTest::keyClick(f.Box, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(f.Box->ItemIndex(), c.Cursor);
    EXPECT_EQ(f.Box->SelStart(), c.Start);
    EXPECT_EQ(f.Box->SelEnd(), c.End);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptListSelection,
    ::testing::Values(
        SelectionCase{"MessageTakesItsContinuation", &Branches, 0, {}, 0, 0, 1},
        SelectionCase{"ContinuationSelectsNothing", &Branches, 1, {}, 1, -1, -1},
        SelectionCase{"BranchTakesChildrenElseAndEnd", &Branches, 2, {}, 2, 2, 8},
        SelectionCase{"ChildCommandAlone", &Branches, 3, {}, 3, 3, 3},
        SelectionCase{"EmptyLineEndingABranch", &Branches, 5, {}, 5, 5, 5},
        SelectionCase{"ElseLineSelectsNothing", &Branches, 6, {}, 6, -1, -1},
        SelectionCase{"FinalRowAlone", &Branches, 10, {}, 10, 10, 10},
        SelectionCase{"BelowTheLastLine", &Branches, -2, {}, 10, 10, 10},
        SelectionCase{"DownSkipsContinuation", &Branches, 0, {{Qt::Key_Down, false}}, 2, 2, 8},
        SelectionCase{"RightIsDown", &Branches, 3, {{Qt::Key_Right, false}}, 4, 4, 4},
        SelectionCase{"UpAtTheTopStays", &Branches, 0, {{Qt::Key_Up, false}}, 0, 0, 1},
        SelectionCase{"ShiftDownInsideABranch", &Branches, 3, {{Qt::Key_Down, true}}, 4, 3, 4},
        SelectionCase{"ShiftUpToTheEnclosingCommand", &Branches, 3, {{Qt::Key_Up, true}}, 2, 2, 8},
        // Leaving the branch lowers the level to 0; the range holds no command at level 0
        // but the wait.
        SelectionCase{"ShiftDownOutOfABranch", &Branches, 7, {{Qt::Key_Down, true}}, 9, 9, 9},
        SelectionCase{"ShiftEndStopsBeforeTheFinalRow", &Branches, 0, {{Qt::Key_End, true}}, 10, 0, 9},
        SelectionCase{"ShiftDownToTheFinalRow", &Branches, 9, {{Qt::Key_Down, true}}, 10, 9, 9},
        // From the final row under a top-level branch, Shift+Up keeps the final row alone
        // rather than ending the selection before it starts.
        SelectionCase{"ShiftUpFromTheFinalRow", &BranchLast, 4, {{Qt::Key_Up, true}}, 2, 4, 4},
        SelectionCase{
            "ShiftUpTwiceFromTheFinalRow", &BranchLast, 4, {{Qt::Key_Up, true}, {Qt::Key_Up, true}}, 1, 4, 4},
        SelectionCase{"ShiftHomeFromTheFinalRow", &BranchLast, 4, {{Qt::Key_Home, true}}, 0, 0, 3},
        SelectionCase{"EndSelectsTheFinalRow", &Branches, 0, {{Qt::Key_End, false}}, 10, 10, 10}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ScriptListBox, ShiftClickExtendsFromTheAnchor)
{
    ListFixture f(Branches);
    f.Click(3);
    f.Click(9, Qt::ShiftModifier);
    EXPECT_EQ(f.Box->Anchor(), 3);
    EXPECT_EQ(f.Box->SelStart(), 9); // level 0 from 3 to 9: the wait is its first command
    // The anchor is still 3, so the range is 0 to 3. Its last command at level 0 is the branch at
    // 2, whose block ends at 8.
    f.Click(0, Qt::ShiftModifier);
    EXPECT_EQ(f.Box->SelStart(), 0);
    EXPECT_EQ(f.Box->SelEnd(), 8);
}

TEST(ScriptListBox, SingleLineList)
{
    ListFixture f(QStringList{"<>"});
    // Setting the items already selects the line, without a click.
    EXPECT_EQ(f.Box->ItemIndex(), 0);
    EXPECT_EQ(f.Box->SelStart(), 0);
    EXPECT_EQ(f.Box->SelEnd(), 0);
    // There is no next line to go to, and the final row must stay selected although a Shift
    // selection normally leaves it out.
    QTest::keyClick(f.Box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.Box->SelStart(), 0);
    EXPECT_EQ(f.Box->SelEnd(), 0);
}

TEST(ScriptListBox, SameIndexDoesNothingExceptOnTheLastLine)
{
    ListFixture f(Branches);
    f.Box->SetItemIndex(3);
    // Clearing the ends by hand shows whether the next call selects again: -1 surviving means it
    // returned early.
    f.Box->SetSelStart(-1);
    f.Box->SetSelEnd(-1);
    f.Box->SetItemIndex(3);
    EXPECT_EQ(f.Box->SelStart(), -1);
    f.Box->SetItemIndex(10);
    f.Box->SetSelStart(-1);
    f.Box->SetSelEnd(-1);
    // On the last line the same index is processed anew, so the cleared selection comes back.
    f.Box->SetItemIndex(10);
    EXPECT_EQ(f.Box->SelStart(), 10);
    EXPECT_EQ(f.Box->SelEnd(), 10);
}

TEST(ScriptListBox, NewItemsKeepTheCursorAndReselect)
{
    ListFixture f(Branches);
    f.Click(3);
    QStringList lines = Branches;
    lines.insert(4, "  :     :more"); // the message at 3 gains a continuation line
    f.Box->SetItems(lines);
    EXPECT_EQ(f.Box->ItemIndex(), 3);
    EXPECT_EQ(f.Box->SelEnd(), 4);
    // The cursor at 3 no longer exists and is brought back to the only line left.
    f.Box->SetItems(QStringList{"<>"});
    EXPECT_EQ(f.Box->ItemIndex(), 0);
    EXPECT_EQ(f.Box->SelStart(), 0);
}

TEST(ScriptListBox, RightPressInsideTheSelectionKeepsIt)
{
    ListFixture f(Branches);
    f.Click(2);
    QTest::mousePress(f.Box->viewport(), Qt::RightButton, {}, f.LinePoint(4));
    EXPECT_EQ(f.Box->ItemIndex(), 2);
    EXPECT_EQ(f.Box->SelEnd(), 8);
    QTest::mouseRelease(f.Box->viewport(), Qt::RightButton, {}, f.LinePoint(4));
    QTest::mousePress(f.Box->viewport(), Qt::RightButton, {}, f.LinePoint(9));
    EXPECT_EQ(f.Box->ItemIndex(), 9);
    EXPECT_FALSE(f.Box->ScrollTimer()->isActive()); // only the left button captures
    QTest::mouseRelease(f.Box->viewport(), Qt::RightButton, {}, f.LinePoint(9));
}

TEST(ScriptListBox, ClickAndDoubleClickEvents)
{
    ListFixture f(Branches);
    int clicks = 0, doubles = 0;
    f.Box->OnClick = [&](QObject*) { ++clicks; };
    f.Box->OnDblClick = [&](QObject*) { ++doubles; };
    f.Click(3);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(f.Box->viewport(), Qt::LeftButton, {}, f.LinePoint(3));
    EXPECT_EQ(doubles, 1);
    // The second press of a double click must not leave the mouse captured, or later key moves
    // would be blocked.
    EXPECT_FALSE(f.Box->MouseCaptured());
}

TEST(ScriptListBox, DragMovesTheCursorAndReleaseStopsTheTimer)
{
    ListFixture f(Branches);
    f.SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, f.LinePoint(0));
    EXPECT_TRUE(f.Box->ScrollTimer()->isActive());
    EXPECT_EQ(f.Box->ScrollTimer()->interval(), 50);
    // x = 400 is beyond the 250-pixel-wide list; the line is chosen from y alone.
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(400, f.LinePoint(3).y()));
    EXPECT_EQ(f.Box->ItemIndex(), 3); // x plays no part
    f.SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, f.LinePoint(3));
    EXPECT_FALSE(f.Box->ScrollTimer()->isActive());
    // After the release a move no longer drags, so the cursor stays on 3.
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, f.LinePoint(5));
    EXPECT_EQ(f.Box->ItemIndex(), 3);
}

TEST(ScriptListBox, AutoScrollByOneOrTwoLines)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString("<>Messg:%1").arg(i);
    lines << "<>";
    ListFixture f(lines, 120);
    const int lh = f.Box->LineHeight();
    const int rows = f.Box->VisibleRows();
    ASSERT_GT(rows, 2);
    f.Box->SetTopIndex(20);
    // The press captures the mouse and puts the cursor on the top line, 20, which is where the
    // steps below start.
    f.SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, lh / 2));
    ASSERT_EQ(f.Box->ItemIndex(), 20);

    // Half a line above the area scrolls by one line, from 20 to 19. AutoScroll is called
    // directly, so each step happens exactly once and does not depend on the timer.
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, -lh / 2));
    f.Box->AutoScroll();
    EXPECT_EQ(f.Box->TopIndex(), 19);
    EXPECT_EQ(f.Box->ItemIndex(), 19);
    // More than a full line above scrolls by two, from 19 to 17, and the cursor goes with the new
    // top line.
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, -lh - 1));
    f.Box->AutoScroll();
    EXPECT_EQ(f.Box->TopIndex(), 17);
    EXPECT_EQ(f.Box->ItemIndex(), 17);

    // Below the client area (a partial line under the point would become the cursor line).
    const int below = std::max(f.Box->viewport()->height(), rows * lh);
    ASSERT_LT(below, (rows + 1) * lh);
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, below));
    f.Box->AutoScroll();
    EXPECT_EQ(f.Box->TopIndex(), 18);
    EXPECT_EQ(f.Box->ItemIndex(), 18 + rows - 1);
    // One whole line below the last full row is far enough for the two-line step, from 18 to 20.
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, (rows + 1) * lh));
    f.Box->AutoScroll();
    EXPECT_EQ(f.Box->TopIndex(), 20);

    // At the top there is nothing left to scroll to, so even the two-line step must stop at 0.
    f.Box->SetTopIndex(0);
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, -3 * lh));
    f.Box->AutoScroll();
    EXPECT_EQ(f.Box->TopIndex(), 0);
    EXPECT_EQ(f.Box->ItemIndex(), 0);
    f.SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 5));
}

TEST(ScriptListBox, TimerScrollsWhileHeld)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString("<>Messg:%1").arg(i);
    ListFixture f(lines, 120);
    f.Box->SetTopIndex(30);
    f.SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 2));
    f.SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, -f.Box->LineHeight() - 5));
    // The pointer is more than a line above, so each tick scrolls two lines and two ticks lead
    // from 30 to 26. The comparison allows for further ticks before the check runs.
    QTRY_VERIFY_WITH_TIMEOUT(f.Box->TopIndex() <= 26, 5000);
    f.SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 2));
    const int top = f.Box->TopIndex();
    // Longer than two timer intervals of 50 ms, so a timer still running would have moved the top
    // line.
    QTest::qWait(120);
    EXPECT_EQ(f.Box->TopIndex(), top);
}

TEST(ScriptListBox, ScrollBarAndPageKeys)
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QString("<>Messg:%1").arg(i);
    ListFixture f(lines, 120);
    const int rows = f.Box->VisibleRows();
    QScrollBar* bar = f.Box->verticalScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), 30 - rows);
    EXPECT_EQ(bar->pageStep(), rows);
    // The top line is limited so that the last page stays full: 30 lines with 7 rows allow at most
    // 23.
    f.Box->SetTopIndex(100);
    EXPECT_EQ(f.Box->TopIndex(), 30 - rows);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(f.Box->TopIndex(), 30 - rows - 1);

    f.Box->SetItemIndex(5); // above the top: it becomes the top line
    EXPECT_EQ(f.Box->TopIndex(), 5);
    QTest::keyClick(f.Box, Qt::Key_Home);
    EXPECT_EQ(f.Box->TopIndex(), 0);
    // A page key moves by half the visible rows plus one: with 7 rows, from 0 to 4, and later from
    // 29 back to 25.
    QTest::keyClick(f.Box, Qt::Key_PageDown);
    EXPECT_EQ(f.Box->ItemIndex(), rows / 2 + 1);
    QTest::keyClick(f.Box, Qt::Key_End);
    EXPECT_EQ(f.Box->ItemIndex(), 29);
    EXPECT_EQ(f.Box->TopIndex(), 30 - rows);
    QTest::keyClick(f.Box, Qt::Key_PageUp);
    EXPECT_EQ(f.Box->ItemIndex(), 29 - rows / 2 - 1);

    // Two lines fit into the view, so the bar is disabled and the old scroll position has to drop
    // to 0.
    f.Box->SetItems(QStringList{"<>a", "<>"});
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(f.Box->TopIndex(), 0);
}

TEST(ScriptListBox, HighlightOnlyWhileFocused)
{
    ListFixture f(Branches);
    QLineEdit other(&f.Shown.Window);
    other.setGeometry(260, 0, 30, 20);
    other.show();
    // Set again because the line edit has been shown in the same window, and the first picture
    // needs the list focused.
    f.Box->setFocus();
    f.Click(2);
    const QRgb highlight = f.Box->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
    const QRgb base = f.Box->Color().rgb() & 0xFFFFFF;
    const QPoint inside =
        f.Box->viewport()->mapTo(f.Box, QPoint(f.Box->viewport()->width() - 3, f.LinePoint(5).y()));
    const QPoint outside =
        f.Box->viewport()->mapTo(f.Box, QPoint(f.Box->viewport()->width() - 3, f.LinePoint(9).y()));
    QImage shot = Grab(*f.Box);
    EXPECT_EQ(PixelAt(shot, inside.x(), inside.y()), highlight);
    EXPECT_EQ(PixelAt(shot, outside.x(), outside.y()), base);
    other.setFocus();
    // Waits for the focus to leave before grabbing, as the second picture is meant to show the
    // unfocused state.
    QTRY_VERIFY(!f.Box->hasFocus());
    shot = Grab(*f.Box);
    EXPECT_EQ(PixelAt(shot, inside.x(), inside.y()), base);
}

TEST(ScriptListBox, KeyHandlersFollowAndCaptureBlocksMoves)
{
    ListFixture f(Branches);
    std::vector<int> keys;
    f.Box->OnKeyDown = [&](QObject*, int& Key, Qt::KeyboardModifiers) { keys.push_back(Key); };
    f.Click(0);
    QTest::keyClick(f.Box, Qt::Key_Down);
    // The press leaves the mouse captured, so the following Down must not move the cursor from 2
    // to 3.
    f.SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, f.LinePoint(2));
    QTest::keyClick(f.Box, Qt::Key_Down);
    EXPECT_EQ(f.Box->ItemIndex(), 2); // no move while the mouse is captured
    f.SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, f.LinePoint(2));
    // The handler received both keys, so the capture blocks the cursor move but not the
    // notification.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Down}));
}
