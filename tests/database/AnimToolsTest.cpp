// The computations of the battle animation dialogs on small animations built in code.
#include "ED_AnimTools.h"
#include "TD_Animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Appends to the end of the frame, so the order of calls decides the cell's index. Frame counts
// from 0. The reference lets a test set further fields on the cell it has just added.
TTavAnimationCellItem& AddCell(TTavAnimationItem& a, int Frame, int X, bool Visible = true)
{
    TTavAnimationCellItem* cell = a.Frames.GetItem(Frame)->Cells.Append();
    cell->X = X;
    cell->Visible = Visible ? 1 : 0;
    return *cell;
}

// Gives null where the frame has no cell at that index, which FrameMarks relies on to recognise an
// emptied frame.
const TTavAnimationCellItem* CellAt(const TTavAnimationItem& a, int Frame, int Cell)
{
    return a.Frames.GetItem(Frame)->Cells.GetItem(Cell);
}

// Frame f holds one cell whose x is its frame number (1-based), so copies can be told apart.
TTavAnimationItem& NumberFrames(TTavAnimationItem& a, int Count)
{
    a.SetFrameCount(Count);
    for (int f = 0; f < Count; ++f)
        AddCell(a, f, f + 1);
    // Cleared after the setup, so that a later check of Changed shows the effect of the tested
    // call alone.
    a.Changed = false;
    return a;
}

// Puts the animation into one list that can be compared at once: the x of cell 0 for each frame,
// or 0 where there is none. NumberFrames starts at 1, so 0 cannot be mistaken for a mark.
std::vector<int> FrameMarks(const TTavAnimationItem& a)
{
    std::vector<int> marks;
    for (int f = 0; f < a.GetFrameCount(); ++f) {
        const TTavAnimationCellItem* cell = CellAt(a, f, 0);
        marks.push_back(cell ? cell->X : 0);
    }
    return marks;
}

// Frames and cells are zero-based here, unlike in the dialogs' edits. The ends may come in either
// order, and the three groups are on unless a test turns them off.
TComplementSettings Range(int A, int B, int C, int D, bool Pattern = true, bool Place = true,
                          bool Tone = true)
{
    TComplementSettings s;
    s.FrameA = A;
    s.FrameB = B;
    s.CellC = C;
    s.CellD = D;
    s.Pattern = Pattern;
    s.PlaceAndZoom = Place;
    s.ToneAndTransparency = Tone;
    return s;
}

} // namespace

TEST(AnimTools, RoundHalfEvenDivision)
{
    struct Case {
        int64_t n, d, expected;
    };
    // The first entry names its type so that the list's element type can be deduced; the others
    // follow it. Ties go to the even neighbour (1/2 gives 0, 3/2 and 5/2 give 2), and everything
    // else to the nearest: 7/4 gives 2, -5/4 gives -1.
    for (const Case c : {Case{1, 2, 0},
                         {3, 2, 2},
                         {5, 2, 2},
                         {-1, 2, 0},
                         {-3, 2, -2},
                         {5, 4, 1},
                         {-5, 4, -1},
                         {7, 4, 2},
                         {-7, 4, -2},
                         {100, 4, 25},
                         {2, 3, 1},
                         {-2, 3, -1},
                         {0, 7, 0}})
        EXPECT_EQ(RoundHalfEvenDiv(c.n, c.d), c.expected) << c.n << " / " << c.d;
}

TEST(AnimTools, InterpolationWritesFrameAToBeforeBAndLeavesB)
{
    TTavAnimationItem a(1);
    AddCell(a, 0, 0).Zoom = 100;
    TTavAnimationCellItem& last = AddCell(a, 4, 100);
    last.Zoom = 200;
    last.Red = 0;
    last.Transparency = 50;
    // The frames between start with an x and a pattern that neither end has, so a value left
    // unwritten would show up in the checks.
    for (int f = 1; f < 4; ++f)
        AddCell(a, f, -7).Pattern = 9;
    a.Changed = false;
    // Cells 0 to 7 are asked for, but only cell 0 exists in both end frames. Its x goes from 0 to
    // 100 over four steps, 25 for each frame.
    ComplementCells(a, Range(0, 4, 0, 7));
    const int xs[] = {0, 25, 50, 75, 100};
    const int zooms[] = {100, 125, 150, 175, 200};
    const int reds[] = {100, 75, 50, 25, 0};
    const int transparencies[] = {0, 12, 25, 38, 50}; // 12.5 -> 12, 37.5 -> 38
    for (int f = 0; f < 5; ++f) {
        const TTavAnimationCellItem& c = *CellAt(a, f, 0);
        EXPECT_EQ(c.X, xs[f]) << f;
        EXPECT_EQ(c.Zoom, zooms[f]) << f;
        EXPECT_EQ(c.Red, reds[f]) << f;
        EXPECT_EQ(c.Transparency, transparencies[f]) << f;
        EXPECT_EQ(c.Pattern, 0) << f;
    }
    EXPECT_TRUE(a.Changed);
}

TEST(AnimTools, InterpolationRoundsHalvesToEvenAndKeepsUncheckedGroups)
{
    TTavAnimationItem a(1);
    TTavAnimationCellItem& first = AddCell(a, 0, 0);
    first.Pattern = 0;
    first.Y = 3;
    TTavAnimationCellItem& end = AddCell(a, 2, 1);
    end.Pattern = 5;
    end.Y = 0;
    end.Red = 0;
    TTavAnimationCellItem& middle = AddCell(a, 1, 40);
    middle.Pattern = 20;
    middle.Red = 33;
    // With these two groups off, the middle cell keeps pattern 20 and red 33, although the end
    // frames differ in both and would give other values.
    ComplementCells(a, Range(0, 2, 0, 0, /*Pattern*/ false, /*Place*/ true, /*Tone*/ false));
    EXPECT_EQ(middle.X, 0); // one half rounds to the even 0
    EXPECT_EQ(middle.Y, 2); // 1.5 rounds to 2
    EXPECT_EQ(middle.Pattern, 20);
    EXPECT_EQ(middle.Red, 33);
}

TEST(AnimTools, InterpolationAppendsInvisibleCellsUpToTheChosenOne)
{
    TTavAnimationItem a(1);
    // Both end frames get two hidden cells before the visible one, so the cell to interpolate has
    // index 2 and the frames between must be filled up to it.
    for (int f : {0, 3}) {
        AddCell(a, f, 0, false);
        AddCell(a, f, 0, false);
        AddCell(a, f, f == 0 ? 0 : 30);
    }
    AddCell(a, 1, 99, false);              // frame 1 has one invisible cell, frame 2 none
    ComplementCells(a, Range(3, 0, 2, 2)); // the frame pair is taken in order
    for (int f : {1, 2}) {
        ASSERT_EQ(a.Frames.GetItem(f)->Cells.GetCount(), 3) << f;
        EXPECT_EQ(CellAt(a, f, 0)->Visible, 0) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Visible, 0) << f;
        EXPECT_EQ(CellAt(a, f, 2)->Visible, 1) << f;
        // Frames 0 and 3 hold x 0 and 30, so each step adds 10: frame 1 gets 10 and frame 2 gets
        // 20.
        EXPECT_EQ(CellAt(a, f, 2)->X, 10 * f) << f;
    }
    EXPECT_EQ(CellAt(a, 1, 0)->X, 99); // cells below the chosen one are left alone
}

TEST(AnimTools, InterpolationSkipsUnusablePairsAndEmptyRanges)
{
    TTavAnimationItem a(1);
    AddCell(a, 0, 0);
    AddCell(a, 0, 0);
    AddCell(a, 2, 20);
    AddCell(a, 2, 20, false); // cell 1 is invisible in frame B
    AddCell(a, 1, 7);
    AddCell(a, 1, 7);
    // The cell range 1 to 0 is taken in order. Cell 0 gets the midpoint of 0 and 20; cell 1 is
    // skipped and keeps its 7.
    ComplementCells(a, Range(0, 2, 1, 0));
    EXPECT_EQ(CellAt(a, 1, 0)->X, 10);
    EXPECT_EQ(CellAt(a, 1, 1)->X, 7);

    // One frame (A = B), cells past 8 and frames past the end: nothing to divide by, no crash.
    ComplementCells(a, Range(1, 1, 0, 20));
    EXPECT_EQ(CellAt(a, 1, 0)->X, 10);
    ComplementCells(a, Range(19, LastFrameMark, -3, 50));
    EXPECT_EQ(a.GetFrameCount(), 20);
    // The range starts and ends on the last frame, so there is nothing between to fill, and no
    // cells may be appended.
    EXPECT_EQ(a.Frames.GetItem(19)->Cells.GetCount(), 0);
}

TEST(AnimTools, BatchSettingChangesCheckedVisibleCellsOfMarkedFrames)
{
    TTavAnimationItem a(1);
    a.SetFrameCount(3);
    for (int f = 0; f < 3; ++f) {
        AddCell(a, f, 0);
        AddCell(a, f, 0);
        AddCell(a, f, 0, false);
    }
    TManyCellSettings s;
    s.Marks[0] = s.Marks[2] = true;
    s.Marks[500] = true; // past the end: ignored
    // Of the three checked cells only index 1 can change: cell 2 is hidden and cell 7 does not
    // exist.
    s.Cells[1] = s.Cells[2] = s.Cells[7] = true;
    s.SetPattern = s.SetTone = true;
    s.Pattern = 24;
    s.Red = 0;
    s.Green = 10;
    s.Blue = 200;
    s.Saturation = 50;
    s.Zoom = 300; // its group is not checked
    a.Changed = false;
    ApplyManyCellSettings(a, s);
    EXPECT_TRUE(a.Changed);
    for (int f = 0; f < 3; ++f) {
        const bool marked = f != 1;
        EXPECT_EQ(CellAt(a, f, 0)->Pattern, 0) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Pattern, marked ? 24 : 0) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Red, marked ? 0 : 100) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Green, marked ? 10 : 100) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Blue, marked ? 200 : 100) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Saturation, marked ? 50 : 100) << f;
        EXPECT_EQ(CellAt(a, f, 1)->Zoom, 100) << f;
        EXPECT_EQ(CellAt(a, f, 2)->Pattern, 0) << f; // invisible
        // Batch setting never adds cells, unlike interpolation, so the checked cell 7 must not
        // bring the count above 3.
        EXPECT_EQ(a.Frames.GetItem(f)->Cells.GetCount(), 3) << f;
    }
}

TEST(AnimTools, FrameCopyOrdersOverlappingRangesAndDropsFramesPastTheEnd)
{
    struct Case {
        int from, to, dst;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 2, 1, {1, 1, 2, 3, 5, 6, 7, 8, 9, 10}},   // runs from the end: frame 1 is not repeated
        {1, 3, 0, {2, 3, 4, 4, 5, 6, 7, 8, 9, 10}},   // runs from the start
        {7, 9, 8, {1, 2, 3, 4, 5, 6, 7, 8, 8, 9}},    // frame 10 is dropped
        {2, 0, 5, {1, 2, 3, 4, 5, 1, 2, 3, 9, 10}},   // from and to taken in order
        {3, 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},   // onto itself
        {-5, 40, 50, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}}, // indexes kept inside the animation
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the copy works in place and would carry its result
        // into the next one.
        TTavAnimationItem a(1);
        NumberFrames(a, 10);
        CopyFrames(a, c.from, c.to, c.dst);
        EXPECT_EQ(FrameMarks(a), c.expected) << c.from << ".." << c.to << " -> " << c.dst;
        // Holds for the copy onto itself as well, where no frame differs afterwards.
        EXPECT_TRUE(a.Changed);
        EXPECT_EQ(a.GetFrameCount(), 10);
    }
}

TEST(AnimTools, FrameClearEmptiesTheRangeOnly)
{
    TTavAnimationItem a(1);
    NumberFrames(a, 5);
    ClearFrames(a, 3, 1);
    EXPECT_EQ(FrameMarks(a), (std::vector<int>{1, 0, 0, 0, 5}));
    // Clearing removes the cells themselves; hiding them would leave a count of 1.
    EXPECT_EQ(a.Frames.GetItem(2)->Cells.GetCount(), 0);
    ClearFrames(a, 4, LastFrameMark);
    EXPECT_EQ(FrameMarks(a), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(a.Changed);
}

TEST(AnimTools, FrameCountStaysInRangeAndKeepsTimings)
{
    TTavAnimationItem a(1);
    // Placed on frame 20 so that it lies beyond the end once the animation shrinks to a single
    // frame. The timing must keep its frame number even then.
    a.Timings.Append()->Frame = 20;
    a.Changed = false;
    ChangeFrameCount(a, 25);
    EXPECT_EQ(a.GetFrameCount(), 25);
    // Ids count from 1, so the frame at index 24 has id 25.
    EXPECT_EQ(a.Frames.GetItem(24)->Id, 25);
    EXPECT_TRUE(a.Changed);
    // Counts outside the range are brought to its nearest end: 0 becomes 1, and 500 becomes
    // AnimationMaxFrames.
    ChangeFrameCount(a, 0);
    EXPECT_EQ(a.GetFrameCount(), 1);
    ChangeFrameCount(a, 500);
    EXPECT_EQ(a.GetFrameCount(), AnimationMaxFrames);
    ASSERT_EQ(a.Timings.GetCount(), 1);
    EXPECT_EQ(a.Timings.GetItem(0)->Frame, 20);
}

TEST(AnimTools, RememberedEndFrameMarksTheLast)
{
    EXPECT_EQ(RememberEndFrame(9, 10), LastFrameMark);
    EXPECT_EQ(RememberEndFrame(8, 10), 8);
    // In a one-frame animation index 0 is also the last frame. The mark wins, so a longer
    // animation opened next would show its own last frame rather than frame 1.
    EXPECT_EQ(RememberEndFrame(0, 1), LastFrameMark);
}
