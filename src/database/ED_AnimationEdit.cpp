/*
 * Changes the cells, frames and timings of an animation record in place, keeping no state between
 * calls. The cell edits share one scheme: a deleted cell is hidden so that the others keep their
 * indexes, hidden cells at the end are dropped, and adding fills a hidden slot before it grows the
 * list. Moves and pastes pass through the same snapping, and the hit test uses the same rectangle
 * as the outline. Inserting or deleting a frame copies frame contents along the list and renumbers
 * the timings to match.
 */
#include "ED_AnimationEdit.h"

#include "TD_Animation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

namespace {

constexpr int GridStep = 8;
constexpr int HalfCell = 48;

// Negative indexes stop here; callers treat a null result as no such cell.
TTavAnimationCellItem* CellOf(TTavAnimationPatternItem& Frame, int Cell)
{
    return Cell >= 0 ? Frame.Cells.GetItem(Cell) : nullptr;
}

// Exchanges the contents, not the items, so both items keep their slots. Both indexes must exist,
// as neither pointer is tested.
void SwapCells(TTavAnimationPatternItem& Frame, int A, int B)
{
    TTavAnimationCellItem keep(0);
    keep.Assign(*Frame.Cells.GetItem(A));
    Frame.Cells.GetItem(A)->Assign(*Frame.Cells.GetItem(B));
    Frame.Cells.GetItem(B)->Assign(keep);
}

void DropTrailingInvisible(TTavAnimationPatternItem& Frame)
{
    // Stops at the first visible cell from the end, so hidden cells between visible ones stay and
    // no index shifts. RemoveShift is given the item's Id, not its index.
    while (Frame.Cells.GetCount() > 0 && Frame.Cells.GetItem(Frame.Cells.GetCount() - 1)->Visible == 0)
        Frame.Cells.RemoveShift(Frame.Cells.GetItem(Frame.Cells.GetCount() - 1)->Id);
}

int SnapValue(int Value, int Step)
{
    // Adding 1000 steps keeps the remainder positive for ordinary negative places; the next test
    // covers those further out. With step 8, 13 leaves 5, which becomes -3 and gives 16; 12 leaves
    // 4 and gives 8; -4 also leaves 4 and gives -8.
    int r = int((int64_t(Value) + 1000 * Step) % Step);
    if (r < 0)
        r += Step;
    if (r > Step / 2)
        r -= Step;
    // The limit of 320 is a multiple of 8, so a clamped place is still on the grid.
    return int(std::clamp<int64_t>(int64_t(Value) - r, -AnimationCellLimit, AnimationCellLimit));
}

int RoundedEdge(int Centre, int Zoom, int Sign)
{
    // Centre + Sign x 48 x Zoom / 100, to the nearest integer.
    return int(RoundHalfEvenDiv(int64_t(Centre) * 100 + Sign * int64_t(HalfCell) * Zoom, 100));
}

std::string_view SortName(const std::string& Name)
{
    // Static, so the view stays valid after the return. The other branch views the caller's
    // string, which must outlive the result.
    static const char off[] = "\xFF";
    return Name == SoundOffName ? std::string_view(off, 1) : std::string_view(Name);
}

} // namespace

int AnimationGridStep(bool Grid)
{
    return Grid ? GridStep : 1;
}

void SnapCell(TTavAnimationCellItem& Cell, bool Grid)
{
    const int step = AnimationGridStep(Grid);
    Cell.X = SnapValue(Cell.X, step);
    Cell.Y = SnapValue(Cell.Y, step);
}

bool CanAddCell(const TTavAnimationPatternItem& Frame)
{
    if (Frame.Cells.GetCount() < AnimationMaxCells)
        return true;
    for (int i = 0; i < Frame.Cells.GetCount(); ++i)
        if (Frame.Cells.GetItem(i)->Visible == 0)
            return true;
    return false;
}

int AddCell(TTavAnimationPatternItem& Frame)
{
    int index = -1;
    for (int i = 0; i < Frame.Cells.GetCount() && index < 0; ++i)
        if (Frame.Cells.GetItem(i)->Visible == 0)
            index = i;
    if (index < 0) {
        if (Frame.Cells.GetCount() >= AnimationMaxCells)
            return -1;
        index = Frame.Cells.IndexOf(Frame.Cells.Append());
    }
    // A reused slot still holds the contents of the cell that was hidden there.
    Frame.Cells.GetItem(index)->Clear();
    return index;
}

int PasteCell(TTavAnimationPatternItem& Frame, TTavAnimationCellItem& Pasted, QPoint& PastePoint, bool Grid)
{
    const int index = AddCell(Frame);
    if (index < 0)
        return -1;
    TTavAnimationCellItem& cell = *Frame.Cells.GetItem(index);
    cell.Assign(Pasted);
    cell.X = PastePoint.x();
    cell.Y = PastePoint.y();
    SnapCell(cell, Grid);
    PastePoint = QPoint(cell.X, cell.Y);
    // Another visible cell exactly there with the same size: one step down and to the right,
    // then test again. Eight cells at most, so the walk ends.
    for (bool moved = true; moved;) {
        moved = false;
        // Each step restarts the search at the first cell, because a cell already passed may stand
        // on the new place. With equal zooms at (16, 16) and (24, 24), a paste at (16, 16) ends at
        // (32, 32). The new cell is skipped, or it would collide with itself.
        for (int i = 0; i < Frame.Cells.GetCount(); ++i) {
            const TTavAnimationCellItem& other = *Frame.Cells.GetItem(i);
            if (i != index && other.Visible != 0 && other.X == PastePoint.x() && other.Y == PastePoint.y() &&
                other.Zoom == cell.Zoom) {
                PastePoint += QPoint(GridStep, GridStep);
                moved = true;
                break;
            }
        }
    }
    cell.X = PastePoint.x();
    cell.Y = PastePoint.y();
    SnapCell(cell, Grid);
    return index;
}

int DeleteCell(TTavAnimationPatternItem& Frame, int Cell)
{
    TTavAnimationCellItem* cell = CellOf(Frame, Cell);
    if (!cell)
        return Cell;
    // Hiding keeps the indexes of the cells behind it: deleting cell 1 of four visible ones leaves
    // four and returns 3.
    cell->Visible = 0;
    DropTrailingInvisible(Frame);
    return Frame.Cells.GetCount() - 1;
}

int RaiseCell(TTavAnimationPatternItem& Frame, int Cell)
{
    if (!CellOf(Frame, Cell) || Cell > AnimationMaxCells - 2)
        return Cell;
    // The last cell needs a slot to swap into; the hidden one appended here ends up below it as a
    // gap.
    if (Cell == Frame.Cells.GetCount() - 1)
        Frame.Cells.Append()->Visible = 0;
    SwapCells(Frame, Cell, Cell + 1);
    return Cell + 1;
}

int LowerCell(TTavAnimationPatternItem& Frame, int Cell)
{
    if (!CellOf(Frame, Cell) || Cell < 1)
        return Cell;
    // If the cell was last and the one before it hidden, the hidden one is now at the end and
    // goes: A, hidden, B becomes A, B.
    SwapCells(Frame, Cell, Cell - 1);
    // Only the last cell goes, and only when it is invisible.
    const int last = Frame.Cells.GetCount() - 1;
    if (Frame.Cells.GetItem(last)->Visible == 0)
        Frame.Cells.RemoveShift(Frame.Cells.GetItem(last)->Id);
    return Cell - 1;
}

void MoveCell(TTavAnimationCellItem& Cell, int Dx, int Dy, bool Grid)
{
    // The sum is taken in 64 bits so that it can't overflow before the snap limits it.
    Cell.X = int(std::clamp<int64_t>(int64_t(Cell.X) + Dx, INT32_MIN, INT32_MAX));
    Cell.Y = int(std::clamp<int64_t>(int64_t(Cell.Y) + Dy, INT32_MIN, INT32_MAX));
    SnapCell(Cell, Grid);
}

QRect CellOutline(QPoint Origin, const TTavAnimationCellItem& Cell)
{
    // Places and zooms from a file may be far outside the editor's ranges; the pixel
    // arithmetic stays within int.
    const int x = int(std::clamp<int64_t>(int64_t(Origin.x()) + Cell.X, -100000, 100000));
    const int y = int(std::clamp<int64_t>(int64_t(Origin.y()) + Cell.Y, -100000, 100000));
    const int zoom = std::clamp(Cell.Zoom, 0, 100000);
    const int left = RoundedEdge(x, zoom, -1);
    const int top = RoundedEdge(y, zoom, -1);
    const int right = RoundedEdge(x, zoom, 1);
    const int bottom = RoundedEdge(y, zoom, 1);
    // QRect includes its right and bottom pixels, hence the -1: a centre of 160 at zoom 100 spans
    // 112 to 207, 96 pixels. Zoom 0 gives an empty rectangle, which contains no point.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int CellAt(const TTavAnimationPatternItem& Frame, QPoint Origin, QPoint Point, bool Deeper)
{
    int hit = -1;
    for (int i = Frame.Cells.GetCount() - 1; i >= 0; --i) {
        const TTavAnimationCellItem& cell = *Frame.Cells.GetItem(i);
        if (cell.Visible == 0 || !CellOutline(Origin, cell).contains(Point))
            continue;
        if (hit >= 0 || !Deeper)
            return i;
        // The topmost hit is kept as the answer in case nothing visible lies under it.
        hit = i;
    }
    return hit;
}

void ShiftAllCellsY(TTavAnimationItem& Animation, int Height, int Factor)
{
    const int64_t delta = int64_t(Height) * Factor / 2;
    if (delta == 0)
        return;
    for (int f = 0; f < Animation.GetFrameCount(); ++f) {
        TTavAnimationPatternItem& frame = *Animation.Frames.GetItem(f);
        for (int i = 0; i < frame.Cells.GetCount(); ++i) {
            TTavAnimationCellItem& cell = *frame.Cells.GetItem(i);
            // Not snapped or held to 320, so cells keep their distances from one another. Hidden
            // cells move too.
            cell.Y = int(std::clamp<int64_t>(cell.Y + delta, INT32_MIN, INT32_MAX));
        }
    }
}

int ScopeChangeFactor(int OldScope, int NewScope, int BaseLine)
{
    if (OldScope == NewScope)
        return 0;
    return NewScope == 0 ? 1 - BaseLine : BaseLine - 1;
}

int BaseLineChangeFactor(int OldBaseLine, int NewBaseLine)
{
    return OldBaseLine - NewBaseLine;
}

bool InsertFrame(TTavAnimationItem& Animation, int Shown)
{
    const int count = Animation.GetFrameCount();
    if (count >= AnimationMaxFrames || Shown < 0 || Shown >= count)
        return false;
    // The list grows first so that the last frame has a slot to move into; copying from the back
    // keeps a frame from being overwritten before it is read.
    Animation.SetFrameCount(count + 1);
    for (int f = count; f > Shown; --f)
        Animation.Frames.GetItem(f)->Assign(*Animation.Frames.GetItem(f - 1));
    for (int i = 0; i < Animation.Timings.GetCount(); ++i) {
        TTavAnimationTimingItem& timing = *Animation.Timings.GetItem(i);
        // Timings count frames from 1. Inserting after index 1 moves a timing at frame 2 to 3, so
        // it goes with the copy; one at frame 1 stays.
        if (timing.Frame >= Shown + 1 && timing.Frame < INT32_MAX)
            ++timing.Frame;
    }
    return true;
}

bool DeleteFrame(TTavAnimationItem& Animation, int Shown)
{
    const int count = Animation.GetFrameCount();
    if (count <= 1 || Shown < 0 || Shown >= count)
        return false;
    for (int f = Shown; f < count - 1; ++f)
        Animation.Frames.GetItem(f)->Assign(*Animation.Frames.GetItem(f + 1));
    Animation.SetFrameCount(count - 1);
    for (int i = 0; i < Animation.Timings.GetCount(); ++i) {
        TTavAnimationTimingItem& timing = *Animation.Timings.GetItem(i);
        // A timing on the deleted frame keeps its number and so falls on the frame that takes its
        // place.
        if (timing.Frame > Shown + 1)
            --timing.Frame;
    }
    return true;
}

int CompareTiming(const TTavAnimationTimingItem& A, const TTavAnimationTimingItem& B)
{
    if (A.Frame != B.Frame)
        return A.Frame < B.Frame ? -1 : 1;
    const std::string_view a = SortName(A.Sound.FileName);
    const std::string_view b = SortName(B.Sound.FileName);
    // Byte by byte, as unsigned bytes.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return uint8_t(a[i]) < uint8_t(b[i]) ? -1 : 1;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (A.Extra != B.Extra)
        return A.Extra < B.Extra ? -1 : 1;
    return 0;
}

void SortTimings(TTavAnimationItem& Animation)
{
    Animation.Timings.SortAndRenumber([](const TCatalogItem* A, const TCatalogItem* B) {
        return CompareTiming(*static_cast<const TTavAnimationTimingItem*>(A),
                             *static_cast<const TTavAnimationTimingItem*>(B));
    });
}
