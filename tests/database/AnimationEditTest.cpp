// The battle animation page's edits on the records: snapping, adding, pasting, deleting and
// reordering cells, outlines and hits, the anchor shift, frame insertion and deletion with
// their timings, and the timing order.
#include "ED_AnimationEdit.h"
#include "TD_Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Returns a reference to the new cell so that a test can chain one more change, such as a pattern
// or Visible = 0. Visible is not set here; the tests rely on an appended cell being visible by
// default.
TTavAnimationCellItem& AddVisible(TTavAnimationPatternItem& Frame, int X, int Y, int Zoom = 100)
{
    TTavAnimationCellItem& cell = *Frame.Cells.Append();
    cell.X = X;
    cell.Y = Y;
    cell.Zoom = Zoom;
    return cell;
}

// "V" for a visible cell, "-" for an invisible one, with each cell's pattern after it.
std::string Cells(const TTavAnimationPatternItem& Frame)
{
    std::string s;
    for (int i = 0; i < Frame.Cells.GetCount(); ++i) {
        const TTavAnimationCellItem& cell = *Frame.Cells.GetItem(i);
        // Every cell adds a trailing space, the last one too, so the expected strings end in a
        // space: "V1 -0 V2 ".
        s += (cell.Visible ? "V" : "-") + std::to_string(cell.Pattern) + " ";
    }
    return s;
}

TEST(AnimationEdit, SnapRoundsToTheGridAndKeepsTheRange)
{
    struct Case {
        int Value;
        bool Grid;
        int Snapped;
    };
    // On the grid a value goes to the nearest multiple of 8, and a tie goes to the lower one: 4
    // gives 0, 12 gives 8 and -4 gives -8. The limit of 320 either way holds with and without the
    // grid; 325 would round to 328 but ends at 320.
    for (const Case c :
         {Case{0, true, 0}, Case{3, true, 0}, Case{4, true, 0}, Case{5, true, 8}, Case{12, true, 8},
          Case{13, true, 16}, Case{-3, true, 0}, Case{-4, true, -8}, Case{-5, true, -8}, Case{325, true, 320},
          Case{-330, true, -320}, Case{7, false, 7}, Case{400, false, 320}, Case{-400, false, -320}}) {
        SCOPED_TRACE(std::to_string(c.Value) + (c.Grid ? " grid" : ""));
        TTavAnimationCellItem cell(1);
        cell.X = c.Value;
        cell.Y = c.Value;
        SnapCell(cell, c.Grid);
        EXPECT_EQ(cell.X, c.Snapped);
        EXPECT_EQ(cell.Y, c.Snapped);
    }
}

TEST(AnimationEdit, CellsAreAddedIntoInvisibleSlotsUpToEight)
{
    TTavAnimationPatternItem frame(1);
    for (int i = 0; i < 8; ++i)
        AddVisible(frame, i, 0).Pattern = i;
    EXPECT_FALSE(CanAddCell(frame));
    EXPECT_EQ(AddCell(frame), -1);
    EXPECT_EQ(frame.Cells.GetCount(), 8);

    // Hiding cell 3 leaves the count at eight, so room is judged by visible cells. The freed slot
    // is used again and its index returned.
    frame.Cells.GetItem(3)->Visible = 0;
    EXPECT_TRUE(CanAddCell(frame));
    EXPECT_EQ(AddCell(frame), 3);
    // This slot held pattern 3 and X 3 before, so the zeros below prove that old values do not
    // leak into the reused cell.
    const TTavAnimationCellItem& reused = *frame.Cells.GetItem(3);
    EXPECT_EQ(reused.Visible, 1);
    EXPECT_EQ(reused.Pattern, 0) << "reset to the defaults";
    EXPECT_EQ(reused.X, 0);

    // A full frame refuses a pasted cell too.
    TTavAnimationCellItem pasted(0);
    QPoint place(0, 0);
    EXPECT_EQ(PasteCell(frame, pasted, place, true), -1);
    EXPECT_EQ(frame.Cells.GetCount(), 8);
}

TEST(AnimationEdit, PastingAtAnOccupiedPlaceStepsDownAndRight)
{
    TTavAnimationPatternItem frame(1);
    // The zoom differs from the pasted 120, so the first paste may still land on (40, 0). The
    // later ones meet a pasted cell of their own zoom there and move on by 8 each way until a
    // place is free.
    AddVisible(frame, 40, 0, 150); // another size at the same place does not count
    TTavAnimationCellItem pasted(0);
    pasted.Pattern = 6;
    pasted.Zoom = 120;
    std::vector<QPoint> places;
    for (int n = 0; n < 3; ++n) {
        // Declared anew in each round because PasteCell writes the final place back into it; every
        // paste must start from the same point.
        QPoint place(43, 3); // snapped to (40, 0) on the grid
        const int index = PasteCell(frame, pasted, place, true);
        ASSERT_EQ(index, n + 1);
        const TTavAnimationCellItem& cell = *frame.Cells.GetItem(index);
        EXPECT_EQ(cell.Pattern, 6);
        EXPECT_EQ(QPoint(cell.X, cell.Y), place);
        places.push_back(place);
    }
    EXPECT_EQ(places, (std::vector<QPoint>{{40, 0}, {48, 8}, {56, 16}}));
}

TEST(AnimationEdit, DeletingHidesTheCellAndDropsTrailingInvisibleOnes)
{
    TTavAnimationPatternItem frame(1);
    AddVisible(frame, 0, 0).Pattern = 1;
    AddVisible(frame, 0, 0).Visible = 0;
    AddVisible(frame, 0, 0).Pattern = 3;
    // The result is the index of the last cell left in the frame: 2 here, then 0, then -1 once the
    // frame is empty.
    EXPECT_EQ(DeleteCell(frame, 1), 2) << "a hidden cell in the middle keeps its slot";
    // Hiding cell 2 leaves two invisible cells at the end, and both go, not just the one deleted.
    EXPECT_EQ(DeleteCell(frame, 2), 0);
    EXPECT_EQ(Cells(frame), "V1 ");
    EXPECT_EQ(DeleteCell(frame, 0), -1);
    EXPECT_EQ(frame.Cells.GetCount(), 0);
    EXPECT_EQ(DeleteCell(frame, 0), 0) << "no such cell: nothing happens";
}

TEST(AnimationEdit, RaisingAndLoweringSwapWithTheNeighbour)
{
    TTavAnimationPatternItem frame(1);
    AddVisible(frame, 0, 0).Pattern = 1;
    AddVisible(frame, 0, 0).Pattern = 2;
    EXPECT_EQ(RaiseCell(frame, 1), 2) << "the last cell gets an invisible one to swap with";
    EXPECT_EQ(Cells(frame), "V1 -0 V2 ");
    EXPECT_EQ(LowerCell(frame, 2), 1);
    EXPECT_EQ(Cells(frame), "V1 V2 ") << "the trailing invisible cell goes";
    EXPECT_EQ(LowerCell(frame, 1), 0);
    EXPECT_EQ(Cells(frame), "V2 V1 ");
    EXPECT_EQ(LowerCell(frame, 0), 0) << "the first cannot go lower";
    // With eight cells there is no room to append an invisible one, so the last cell stays put,
    // while the seventh can still swap with the eighth.
    while (frame.Cells.GetCount() < 8)
        AddVisible(frame, 0, 0);
    EXPECT_EQ(RaiseCell(frame, 7), 7) << "the eighth cannot go higher";
    EXPECT_EQ(RaiseCell(frame, 6), 7);
    EXPECT_EQ(frame.Cells.GetCount(), 8);
}

TEST(AnimationEdit, OutlinesFollowTheZoomAndTheHitTestReachesCellsBelow)
{
    TTavAnimationCellItem cell(1);
    cell.X = 10;
    cell.Y = -20;
    // At zoom 100 a cell reaches 48 pixels each way from its centre, here (110, 80). QRect takes
    // inclusive corners, so 62 to 157 is 96 pixels wide.
    EXPECT_EQ(CellOutline({100, 100}, cell), QRect(QPoint(62, 32), QPoint(157, 127)));
    cell.Zoom = 105; // 50.4 pixels each way
    EXPECT_EQ(CellOutline({100, 100}, cell), QRect(QPoint(60, 30), QPoint(159, 129)));
    cell.Zoom = 20;
    EXPECT_EQ(CellOutline({0, 0}, cell).size(), QSize(20, 20)) << "9.6 rounds to 10 on each side";

    // Around the origin, cell 0 covers x 52 to 147 and cell 1 covers 92 to 187. The hidden cell 2
    // covers 72 to 167 and would be on top at x 110 if the hit test did not skip it.
    TTavAnimationPatternItem frame(1);
    AddVisible(frame, 0, 0);
    AddVisible(frame, 40, 0);
    AddVisible(frame, 20, 0).Visible = 0;
    const QPoint origin(100, 100);
    EXPECT_EQ(CellAt(frame, origin, {110, 100}, false), 1) << "the later cell lies on top";
    EXPECT_EQ(CellAt(frame, origin, {110, 100}, true), 0) << "Ctrl reaches the one below";
    EXPECT_EQ(CellAt(frame, origin, {180, 100}, true), 1) << "with nothing below, the top one stays";
    EXPECT_EQ(CellAt(frame, origin, {52, 52}, false), 0) << "left and top edges belong to the cell";
    EXPECT_EQ(CellAt(frame, origin, {51, 52}, false), -1);
    EXPECT_EQ(CellAt(frame, origin, {148, 100}, false), 1) << "the right edge does not";
}

TEST(AnimationEdit, AnchorChangesMoveEveryCellOfEveryFrame)
{
    TTavAnimationItem a(1);
    a.SetFrameCount(2);
    AddVisible(*a.Frames.GetItem(0), 0, 10);
    AddVisible(*a.Frames.GetItem(1), 0, -5).Visible = 0;
    struct Case {
        const char* Name;
        int Factor;
        int Height;
        int Moved;
    };
    // A factor counts half target heights: 2 moves the cells by 96 of 96, -1 by -48. With height
    // 95, half is 47.5, which gives 47 or -47.
    for (const Case c : {Case{"foot to head", BaseLineChangeFactor(2, 0), 96, 96},
                         Case{"head to centre", BaseLineChangeFactor(0, 1), 96, -48},
                         Case{"one target at the feet to the screen", ScopeChangeFactor(0, 1, 2), 96, 48},
                         Case{"screen to one target at the head", ScopeChangeFactor(1, 0, 0), 95, 47},
                         Case{"odd height rounds toward zero", -1, 95, -47},
                         Case{"same scope", ScopeChangeFactor(1, 1, 0), 96, 0}}) {
        SCOPED_TRACE(c.Name);
        // The cases run one after another on the same animation and their shifts add up, so each
        // is measured from the Y it starts with.
        const int before0 = a.Frames.GetItem(0)->Cells.GetItem(0)->Y;
        const int before1 = a.Frames.GetItem(1)->Cells.GetItem(0)->Y;
        ShiftAllCellsY(a, c.Height, c.Factor);
        EXPECT_EQ(a.Frames.GetItem(0)->Cells.GetItem(0)->Y - before0, c.Moved);
        EXPECT_EQ(a.Frames.GetItem(1)->Cells.GetItem(0)->Y - before1, c.Moved) << "invisible cells too";
    }
}

TEST(AnimationEdit, InsertedAndDeletedFramesTakeTheirTimingsAlong)
{
    TTavAnimationItem a(1);
    a.SetFrameCount(5);
    // X holds the frame's original number, which lets xs() show where each frame went.
    for (int f = 0; f < 5; ++f)
        AddVisible(*a.Frames.GetItem(f), f + 1, 0);
    for (int frame : {2, 3, 4})
        a.Timings.Append()->Frame = frame;
    // Reads the first cell of each frame, so every frame must have one when this is called.
    auto xs = [&a] {
        std::vector<int> v;
        for (int f = 0; f < a.GetFrameCount(); ++f)
            v.push_back(a.Frames.GetItem(f)->Cells.GetItem(0)->X);
        return v;
    };
    auto frames = [&a] {
        std::vector<int> v;
        for (int i = 0; i < a.Timings.GetCount(); ++i)
            v.push_back(a.Timings.GetItem(i)->Frame);
        return v;
    };

    // InsertFrame counts from 0 but timings count frames from 1. The timings of frames 3 and 4
    // move to 4 and 5, and that of frame 2 stays.
    ASSERT_TRUE(InsertFrame(a, 2)); // at frame 3
    EXPECT_EQ(xs(), (std::vector<int>{1, 2, 3, 3, 4, 5})) << "frame 3 stays, frame 4 is its copy";
    EXPECT_EQ(frames(), (std::vector<int>{2, 4, 5}));

    // Timings after the deleted frame move down by one, 4 to 3 and 5 to 4.
    ASSERT_TRUE(DeleteFrame(a, 1)); // frame 2
    EXPECT_EQ(xs(), (std::vector<int>{1, 3, 3, 4, 5}));
    EXPECT_EQ(frames(), (std::vector<int>{2, 3, 4})) << "the deleted frame's timing keeps its number";

    EXPECT_FALSE(InsertFrame(a, 5)) << "no frame 6";
    a.SetFrameCount(AnimationMaxFrames);
    EXPECT_FALSE(InsertFrame(a, 0));
    EXPECT_EQ(a.GetFrameCount(), AnimationMaxFrames);
    a.SetFrameCount(1);
    EXPECT_FALSE(DeleteFrame(a, 0));
    EXPECT_EQ(a.GetFrameCount(), 1);
}

TEST(AnimationEdit, TimingsSortByFrameThenSoundWithNoSoundLastThenSortValue)
{
    TTavAnimationItem a(1);
    struct Timing {
        int Frame;
        const char* Sound;
        int Extra;
    };
    // "(OFF)" stands for no sound and must come last, although its bracket sorts before letters in
    // plain character order. "Hi" with 9 comes before "Hit" with 1 because the name is compared
    // before Extra.
    const Timing timings[] = {{2, "(OFF)", 0}, {2, "\xE9t\xE9", 0}, {1, "Zap", 0},  {2, "Hit", 5},
                              {2, "Hit", 1},   {2, "Hi", 9},        {2, "(OFF)", 0}};
    for (const Timing& t : timings) {
        TTavAnimationTimingItem& item = *a.Timings.Append();
        item.Frame = t.Frame;
        item.Sound.FileName = t.Sound;
        item.Extra = t.Extra;
    }
    // The marked timing was added first and must stay ahead of its equal, so the sort has to be
    // stable.
    a.Timings.GetItem(0)->FlashScope = 2; // tells the two equal timings apart
    SortTimings(a);
    std::vector<std::string> order;
    for (int i = 0; i < a.Timings.GetCount(); ++i) {
        const TTavAnimationTimingItem& t = *a.Timings.GetItem(i);
        // Sorting also renumbers the timings, so that each Id matches its new position counted
        // from 1.
        EXPECT_EQ(t.Id, i + 1);
        order.push_back(std::to_string(t.Frame) + " " + t.Sound.FileName + " " + std::to_string(t.Extra) +
                        (t.FlashScope ? "*" : ""));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1 Zap 0", "2 Hi 9", "2 Hit 1", "2 Hit 5", "2 \xE9t\xE9 0",
                                               "2 (OFF) 0*", "2 (OFF) 0"}));
}

} // namespace
