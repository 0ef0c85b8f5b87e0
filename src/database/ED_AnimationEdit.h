// The edits of the battle animation page on the records, without widgets: placing, snapping,
// adding, deleting and reordering the cells of a frame, the cells' outlines and hit test,
// inserting and deleting frames with their timings, moving every cell when the anchor changes,
// and the order of the timing list. Every function that changes an animation leaves marking it
// changed to the page (its change report does that). Indexes outside the lists are refused.
#pragma once

#include "ED_AnimTools.h"

#include <QPoint>
#include <QRect>

class TTavAnimationItem;
class TTavAnimationCellItem;
class TTavAnimationPatternItem;
class TTavAnimationTimingItem;

constexpr int AnimationCellLimit = 320; // cells stay within -320..320 of the anchor

// 8 with the grid, else 1.
int AnimationGridStep(bool Grid);
// Rounds the cell's place to the grid (a remainder of exactly half a step rounds down) and
// keeps it within -320..320.
void SnapCell(TTavAnimationCellItem& Cell, bool Grid);

// Fewer than 8 cells, or one of them invisible.
bool CanAddCell(const TTavAnimationPatternItem& Frame);
// The first invisible cell, else a new cell while the frame has fewer than 8; the cell is reset
// to its defaults. The cell's index, or -1 when the frame has no room.
int AddCell(TTavAnimationPatternItem& Frame);
// Adds a cell (as AddCell) with the contents of Pasted at PastePoint, snapped; while another
// visible cell of the frame stands exactly there with the same zoom, the place moves by
// (8, 8). PastePoint becomes the place tried last. The new cell's index, or -1 without room.
int PasteCell(TTavAnimationPatternItem& Frame, TTavAnimationCellItem& Pasted, QPoint& PastePoint, bool Grid);
// Hides the cell, then removes the invisible cells at the end of the list. The index of the
// last cell left (-1 for none); Cell itself when it is not in the frame.
int DeleteCell(TTavAnimationPatternItem& Frame, int Cell);
// Raising swaps the cell with the next one (an invisible cell is appended behind the last
// one); lowering swaps it with the previous one and then drops a trailing invisible cell.
// Each returns the cell's new index, or Cell when the move is not allowed (raising needs
// 0..6, lowering above 0, both a cell of the frame).
int RaiseCell(TTavAnimationPatternItem& Frame, int Cell);
int LowerCell(TTavAnimationPatternItem& Frame, int Cell);
// Moves the cell by (Dx, Dy) and snaps it.
void MoveCell(TTavAnimationCellItem& Cell, int Dx, int Dy, bool Grid);

// The outline of a cell drawn at Origin: 96 x 96 scaled by the zoom and centred on the cell's
// place, each edge rounded to the nearest pixel (halves to even).
QRect CellOutline(QPoint Origin, const TTavAnimationCellItem& Cell);
// The visible cell under Point, searched from the last (drawn on top) to the first; with
// Deeper, the next one under it when there is one. -1 for none.
int CellAt(const TTavAnimationPatternItem& Frame, QPoint Origin, QPoint Point, bool Deeper);

// Adds (Height x Factor) div 2 (rounded toward zero) to the y of every cell of every frame.
void ShiftAllCellsY(TTavAnimationItem& Animation, int Height, int Factor);
// The anchor line moves by this factor when the scope or the base line changes, so that the
// cells stay where they were on the screen.
int ScopeChangeFactor(int OldScope, int NewScope, int BaseLine);
int BaseLineChangeFactor(int OldBaseLine, int NewBaseLine);

// Inserts a copy of frame Shown (0-based) after it; timings at frame numbers Shown + 1 and
// later move one on. False with 99 frames or no frame Shown.
bool InsertFrame(TTavAnimationItem& Animation, int Shown);
// Deletes frame Shown; timings after its frame number move one back. False with one frame
// left or no frame Shown.
bool DeleteFrame(TTavAnimationItem& Animation, int Shown);

// The order of the timing list: frame number, then the sound's name byte by byte ("(OFF)"
// after every name), then the sort value.
int CompareTiming(const TTavAnimationTimingItem& A, const TTavAnimationTimingItem& B);
// Sorts the timings by CompareTiming (equal ones keep their order) and numbers them 1 to n.
void SortTimings(TTavAnimationItem& Animation);
