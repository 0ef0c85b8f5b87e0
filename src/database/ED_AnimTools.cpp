/*
 * Works out the frame and cell edits of the animation dialogs directly on the animation passed in.
 * Frame pairs go through FrameRange, so reversed or oversized limits still give a usable range,
 * and the interpolation rounds through RoundHalfEvenDiv. The range operations return early on an
 * animation without frames, and a completed operation sets Changed on the animation. Nothing here
 * redraws or asks for confirmation; that is left to the caller.
 */
#include "ED_AnimTools.h"

#include "TD_Animation.h"

#include <algorithm>
#include <utility>

TComplementSettings ComplementSettings;
TManyCellSettings ManyCellSettings;
TFrameToolSettings FrameToolSettings;

namespace {

// Orders the pair and keeps both inside 0..Count - 1 (Count > 0).
std::pair<int, int> FrameRange(int First, int Last, int Count)
{
    // Swapping comes before clamping, so a reversed pair keeps its meaning. With 10 frames,
    // (65535, 3) becomes (3, 65535) and then (3, 9), which is how LastFrameMark ends up as the
    // last frame.
    if (Last < First)
        std::swap(First, Last);
    return {std::clamp(First, 0, Count - 1), std::clamp(Last, 0, Count - 1)};
}

// A missing frame, a missing cell and a hidden cell all count as not visible.
bool HasVisibleCell(const TTavAnimationPatternItem* Frame, int Cell)
{
    const TTavAnimationCellItem* item = Frame ? Frame->Cells.GetItem(Cell) : nullptr;
    return item && item->Visible != 0;
}

} // namespace

int RememberEndFrame(int Frame, int FrameCount)
{
    // Storing the mark instead of the number keeps the choice "up to the end" when the next
    // animation has another length: frame 9 of 10 is remembered as the mark, frame 8 as 8.
    return Frame == FrameCount - 1 ? LastFrameMark : Frame;
}

int64_t RoundHalfEvenDiv(int64_t Numerator, int64_t Denominator)
{
    int64_t q = Numerator / Denominator;
    int64_t r = Numerator % Denominator;
    // C++ division truncates towards zero, so a negative remainder is turned into a floor division
    // first. For -7 / 2, q = -3 and r = -1 become q = -4 and r = 1; the tie then keeps the even
    // -4.
    if (r < 0) {
        --q;
        r += Denominator;
    }
    // Now Numerator = q * Denominator + r with 0 <= r < Denominator.
    if (2 * r > Denominator || (2 * r == Denominator && q % 2 != 0))
        ++q;
    return q;
}

void ChangeFrameCount(TTavAnimationItem& Animation, int Count)
{
    Animation.SetFrameCount(std::clamp(Count, 1, AnimationMaxFrames));
    Animation.Changed = true;
}

void ComplementCells(TTavAnimationItem& Animation, const TComplementSettings& Settings)
{
    const int count = Animation.GetFrameCount();
    if (count == 0)
        return;
    const auto [a, b] = FrameRange(Settings.FrameA, Settings.FrameB, count);
    // The cell limits are ordered and cut to 0..7; a pair wholly outside leaves c > d and the loop
    // does nothing.
    const int c = std::max(std::min(Settings.CellC, Settings.CellD), 0);
    const int d = std::min(std::max(Settings.CellC, Settings.CellD), AnimationMaxCells - 1);
    const int span = b - a;
    // A single frame has nothing between its ends, and span is the divisor below. This return also
    // leaves Changed untouched.
    if (span <= 0)
        return;
    TTavAnimationPatternItem* frameA = Animation.Frames.GetItem(a);
    TTavAnimationPatternItem* frameB = Animation.Frames.GetItem(b);
    for (int h = c; h <= d; ++h) {
        if (!HasVisibleCell(frameA, h) || !HasVisibleCell(frameB, h))
            continue;
        // Frame A itself is rewritten first (with its own values), so read both ends up front.
        const TTavAnimationCellItem* cellA = frameA->Cells.GetItem(h);
        const TTavAnimationCellItem* cellB = frameB->Cells.GetItem(h);
        const auto fields = [](const TTavAnimationCellItem& Cell) {
            return std::array<int32_t, 9>{Cell.Pattern, Cell.X,          Cell.Y,
                                          Cell.Zoom,    Cell.Red,        Cell.Green,
                                          Cell.Blue,    Cell.Saturation, Cell.Transparency};
        };
        const std::array<int32_t, 9> from = fields(*cellA);
        const std::array<int32_t, 9> to = fields(*cellB);
        for (int t = 0; t < span; ++t) {
            TTavAnimationPatternItem* frame = Animation.Frames.GetItem(a + t);
            // Hidden fillers make index h exist without showing the cells below it. Only cell h
            // itself is made visible.
            while (frame->Cells.GetCount() <= h)
                frame->Cells.Append()->Visible = 0;
            TTavAnimationCellItem& cell = *frame->Cells.GetItem(h);
            cell.Visible = 1;
            // The start value is multiplied by span so that one division does all the rounding.
            // From 0 to 5 over a span of 2, t = 1 gives 5 / 2, a tie that goes to 2; t = 0 gives
            // the start value exactly.
            const auto at = [&](size_t i) {
                return static_cast<int32_t>(
                    RoundHalfEvenDiv(int64_t(t) * (to[i] - from[i]) + int64_t(from[i]) * span, span));
            };
            if (Settings.Pattern)
                cell.Pattern = at(0);
            if (Settings.PlaceAndZoom) {
                cell.X = at(1);
                cell.Y = at(2);
                cell.Zoom = at(3);
            }
            if (Settings.ToneAndTransparency) {
                cell.Red = at(4);
                cell.Green = at(5);
                cell.Blue = at(6);
                cell.Saturation = at(7);
                cell.Transparency = at(8);
            }
        }
    }
    Animation.Changed = true;
}

void ApplyManyCellSettings(TTavAnimationItem& Animation, const TManyCellSettings& Settings)
{
    const int frames = std::min(Animation.GetFrameCount(), TManyCellSettings::MarkCount);
    for (int f = 0; f < frames; ++f) {
        if (!Settings.Marks[size_t(f)])
            continue;
        TTavAnimationPatternItem* frame = Animation.Frames.GetItem(f);
        for (int k = 0; k < AnimationMaxCells; ++k) {
            TTavAnimationCellItem* cell = frame->Cells.GetItem(k);
            if (!cell || cell->Visible == 0 || !Settings.Cells[size_t(k)])
                continue;
            if (Settings.SetPattern)
                cell->Pattern = Settings.Pattern;
            if (Settings.SetZoom)
                cell->Zoom = Settings.Zoom;
            if (Settings.SetTransparency)
                cell->Transparency = Settings.Transparency;
            if (Settings.SetTone) {
                cell->Red = Settings.Red;
                cell->Green = Settings.Green;
                cell->Blue = Settings.Blue;
                cell->Saturation = Settings.Saturation;
            }
        }
    }
    Animation.Changed = true;
}

void CopyFrames(TTavAnimationItem& Animation, int From, int To, int Destination)
{
    const int count = Animation.GetFrameCount();
    if (count == 0)
        return;
    const auto [from, to] = FrameRange(From, To, count);
    const int dst = std::clamp(Destination, 0, count - 1);
    const int n = to - from + 1;
    const auto copy = [&](int k) {
        Animation.Frames.GetItem(dst + k)->Assign(*Animation.Frames.GetItem(from + k));
    };
    // The direction keeps a source frame from being overwritten before it is read. Moving down
    // needs no end check, as dst + k stays below from + k. Moving up runs backwards and skips
    // targets past the end: with 5 frames, copying 0..3 to 2 writes frames 3 and 2 only.
    if (dst < from) {
        for (int k = 0; k < n; ++k)
            copy(k);
    } else if (dst > from) {
        for (int k = n - 1; k >= 0; --k)
            if (dst + k < count)
                copy(k);
    }
    Animation.Changed = true;
}

void ClearFrames(TTavAnimationItem& Animation, int From, int To)
{
    const int count = Animation.GetFrameCount();
    if (count == 0)
        return;
    const auto [from, to] = FrameRange(From, To, count);
    for (int f = from; f <= to; ++f)
        Animation.Frames.GetItem(f)->Cells.Clear();
    Animation.Changed = true;
}
