/*
 * Shows the tiles of the current map's chip set as a scrollable grid and lets the user pick one
 * cell or drag a block of cells. Tiles and selection frame are painted into an off-screen board,
 * which the paint handler copies to the screen shifted by the scroll position. Each edit mode
 * keeps its own selection and scroll position in FModes, indexed by FMode. A press starts a drag,
 * moves stretch it from an anchor cell, and the release ends it and fires OnChange. The map is
 * only borrowed through a pointer, so MapChanged must be called after it changes.
 */
#include "ChipSelector.h"

#include "DrawHelpers.h"
#include "GR_ChipSet.h"
#include "MapGraphics.h"
#include "PaintHelpers.h"
#include "Utilities.h"
#include "WindowHelpers.h"

#include <QCursor>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

TFormChipSelector::TFormChipSelector(QWidget* Parent) : QWidget(Parent)
{
    ScrollFrame1 = new TScrollFrame(this);
    ScrollFrame1->VertScrollBar()->Increment = 16;
    ScrollFrame1->setFocusPolicy(Qt::StrongFocus);
    // The two paint boxes are children of Background and stay at its top left corner while
    // scrolling; only the painted content shifts. Mouse positions from all three surfaces
    // therefore share one origin and can go through the same handlers.
    Background = new TOpaquePaintBox(ScrollFrame1->viewport());
    PaintBox = new TOpaquePaintBox(Background);
    DummyPaintBox = new TTransparentPaintBox(Background);
    PaintBox->resize(0, 0);
    DummyPaintBox->resize(0, 0);
    Timer1 = new QTimer(this);
    Timer1->setInterval(150);
    Timer2 = new QTimer(this);
    Timer2->setInterval(40);
    WheelMaster1 = new TWheelMaster(this);
    FBoard.SetSize(ChipSelectorBoardWidth, ChipSelectorBoardHeight);

    ScrollFrame1->OnChange = [this](QObject* Sender) { ScrollFrame1Change(Sender); };
    // The viewport gets its size only once the frame is laid out (later than the palette's own
    // resize when the palette is placed before it is shown).
    ScrollFrame1->OnResize = [this](QObject*) { Background->setGeometry(ScrollFrame1->viewport()->rect()); };
    PaintBox->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        PaintBoxPaint(Sender, Canvas, Clip);
    };
    Background->OnPaint = [](QObject*, QPainter& Canvas, const QRect&) {
        FillHatchedBackground(Canvas, 0, 0);
    };
    // Background takes part too, so that a press beside or below the grid still starts a
    // selection.
    for (TMouseHandlers* surface :
         std::initializer_list<TMouseHandlers*>{Background, PaintBox, DummyPaintBox}) {
        surface->OnMouseDown = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                      QPoint Pos) { PaintBoxMouseDown(Sender, Button, Shift, Pos); };
        surface->OnMouseMove = [this](QObject* Sender, Qt::KeyboardModifiers Shift, QPoint Pos) {
            PaintBoxMouseMove(Sender, Shift, Pos);
        };
        surface->OnMouseUp = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                    QPoint Pos) { PaintBoxMouseUp(Sender, Button, Shift, Pos); };
    }
    WheelMaster1->OnScrolled = [this](QObject*) { ScrollFrame1->setFocus(); };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Runs for the whole drag and reads the global cursor position, so scrolling goes on at an
    // edge even while the mouse stands still.
    connect(Timer2, &QTimer::timeout, this, [this] {
        RefreshMouseCursor();
        AutoScrollBy(PaintBox->mapFromGlobal(QCursor::pos()));
    });
    resize(220, 400);
    ResetSelections();
}

TFormChipSelector::~TFormChipSelector() = default;

// An unknown mode or csmNone gives an empty grid, which makes the drawing loops do nothing and the
// mouse handler refuse a press.
QSize TFormChipSelector::GridSize(int Mode)
{
    switch (Mode) {
    case csmLower:
        return QSize(ChipSelectorColumns, 27);
    case csmUpper:
    case csmEvents:
        return QSize(ChipSelectorColumns, 24);
    default:
        return QSize(0, 0);
    }
}

QColor TFormChipSelector::SelectionColor(int Mode)
{
    switch (Mode) {
    case csmLower:
        return QColor(128, 255, 128);
    case csmUpper:
        return QColor(128, 192, 255);
    case csmEvents:
        return QColor(255, 255, 128);
    default:
        return QColor(0, 0, 0);
    }
}

// Puts every mode back to its default selection and scroll position. OnChange fires only if
// another mode than csmNone was active, because SetEditMode ignores the mode already set.
void TFormChipSelector::ResetSelections()
{
    for (TModeState& state : FModes)
        state = TModeState{};
    SetEditMode(csmNone);
}

void TFormChipSelector::SetEditMode(int Mode)
{
    // Rejecting values outside csmLower to csmNone keeps FMode usable as an index into FModes
    // everywhere else.
    if (Mode == FMode || Mode < csmLower || Mode > csmNone)
        return;
    FMode = Mode;
    UpdateLayout();
    FireNotify(OnChange, this);
}

// Fits the paint boxes and scroll ranges to the current mode and restores that mode's scroll
// position. Without a map everything shrinks to zero, but the stored positions are kept for the
// next map.
void TFormChipSelector::UpdateLayout()
{
    TModeState& state = FModes[size_t(FMode)];
    // Setting ranges and positions can report scroll changes; the flag makes ScrollFrame1Change
    // ignore them, which would otherwise overwrite the stored positions before they are restored.
    FLayingOut = true;
    if (Map && Map->Width > 0) {
        const int height = GridSize(FMode).height() * ChipSelectorCell;
        PaintBox->resize(ChipSelectorBoardWidth, height);
        DummyPaintBox->resize(ChipSelectorBoardWidth, height);
        // The ranges come before the positions, since a position is limited by the range in force
        // when it is set.
        ScrollFrame1->VertScrollBar()->SetRange(height);
        ScrollFrame1->HorzScrollBar()->SetRange(ChipSelectorBoardWidth);
        ScrollFrame1->VertScrollBar()->SetPosition(state.VertPos);
        ScrollFrame1->HorzScrollBar()->SetPosition(state.HorzPos);
    } else {
        PaintBox->resize(0, 0);
        DummyPaintBox->resize(0, 0);
        ScrollFrame1->VertScrollBar()->SetRange(0);
        ScrollFrame1->HorzScrollBar()->SetRange(0);
    }
    FLayingOut = false;
    // The bars may have cut the stored positions to the new ranges.
    if (Map && Map->Width > 0) {
        state.VertPos = ScrollFrame1->VertScrollBar()->Position();
        state.HorzPos = ScrollFrame1->HorzScrollBar()->Position();
    }
    RefreshPalette();
}

void TFormChipSelector::MapChanged()
{
    UpdateLayout();
}

// The tiles go first because DrawAllChips clears the board, and the selection frame with it.
void TFormChipSelector::RefreshPalette()
{
    DrawAllChips();
    DrawSelection();
    PaintBox->update();
}

// Turns a cell into a tile id; FindChip is the inverse and must be changed along with it. Cells
// are numbered row by row. Outside the lower mode the number is just added to UpperTileIdBase. In
// the lower mode the first 18 cells each stand for a whole kind of tile, and plain tiles follow:
// cell 18 gives 18 + 4982 = 5000.
int TFormChipSelector::GetChipAt(int Column, int Row) const
{
    const int index = Column + Row * ChipSelectorColumns;
    if (FMode != csmLower)
        return UpperTileIdBase + index;
    if (index < 2)
        return index * 1000 + IconPattern;
    if (index == 2)
        return 2049;
    if (index < 6)
        return AnimatedIdBase + PatternsPerKind * (index - 3);
    if (index < 18)
        return 4049 + PatternsPerKind * (index - 6);
    return index + 4982;
}

// Gives the cell that shows a tile id in the current mode, or (-1, -1) if none does. For example,
// id 5002 in the lower mode is cell number 5002 - 4982 = 20, which is then split into column and
// row.
QPoint TFormChipSelector::FindChip(int Id) const
{
    const QPoint none(-1, -1);
    auto cellOf = [](int index) { return QPoint(index % ChipSelectorColumns, index / ChipSelectorColumns); };
    if (FMode != csmLower) {
        if (Id < UpperTileIdBase || Id >= UpperTileIdEnd)
            return none;
        return cellOf(Id - UpperTileIdBase);
    }
    // Only ids the lower grid shows have a cell; others (damaged or of another layer) have none.
    if (Id < 0)
        return none;
    // Integer division drops the pattern, so any pattern of a kind finds its cell: 2049 / 1000
    // gives column 2.
    if (Id < WaterIdEnd)
        return QPoint(Id / 1000, 0);
    if (Id < AnimatedIdEnd)
        return QPoint((Id - AnimatedIdBase) / PatternsPerKind + 3, 0);
    if (Id >= AutoTileIdBase && Id < AutoTileIdEnd) {
        // Unlike the kinds above, an auto tile is found only by the one pattern the palette shows;
        // its other patterns have no cell.
        if (Id % PatternsPerKind != IconPattern)
            return none;
        return cellOf((Id - AutoTileIdBase) / PatternsPerKind + FirstAutoTileKind);
    }
    if (Id >= LowerTileIdBase && Id < LowerTileIdEnd)
        return cellOf(Id - 4982);
    return none;
}

TRect TFormChipSelector::GetSelection() const
{
    return FModes[size_t(FMode)].Selection;
}

// Replaces the current mode's selection without firing OnChange. The old frame is part of the
// board's pixels, so its cells must be redrawn before the new rectangle is stored; afterwards
// their place would be lost.
void TFormChipSelector::SetSelection(const TRect& R)
{
    RedrawSelectionCells();
    FModes[size_t(FMode)].Selection = R;
    DrawSelection();
}

// Ends a running drag as a release would: the selection reached so far stays and OnChange fires.
// CancelSelection, in contrast, goes back to the earlier selection.
void TFormChipSelector::CancelDrag()
{
    if (FDragging)
        EndSelection();
}

void TFormChipSelector::DrawChip(int Column, int Row)
{
    // Clearing first wipes an old selection frame and leaves the cell blank when there is no chip
    // set to draw from.
    FillBoardRect(
        FBoard, Bounds(Column * ChipSelectorCell, Row * ChipSelectorCell, ChipSelectorCell, ChipSelectorCell),
        0);
    if (!Map || Map->ChipSetId <= 0 || !Map->ChipSetGraphic.ChipSet())
        return;
    Map->ChipSetGraphic.SetTransparentMode(false);
    Map->ChipSetGraphic.DrawTile(FBoard, Column * ChipSelectorCell, Row * ChipSelectorCell, ChipSelectorCell,
                                 false, GetChipAt(Column, Row), 0);
}

void TFormChipSelector::DrawAllChips()
{
    FBoard.Clear();
    const QSize grid = GridSize(FMode);
    for (int row = 0; row < grid.height(); ++row)
        for (int column = 0; column < grid.width(); ++column)
            DrawChip(column, row);
}

// Cells are counted on the board, but the paint box shows the board shifted, so the scroll
// position is subtracted to get the area to repaint.
void TFormChipSelector::InvalidateCells(const TRect& Cells)
{
    const QPoint scroll = ScrollPosition(FMode);
    PaintBox->update(QRect(Cells.Left * ChipSelectorCell - scroll.x(),
                           Cells.Top * ChipSelectorCell - scroll.y(), Cells.Width() * ChipSelectorCell,
                           Cells.Height() * ChipSelectorCell));
}

void TFormChipSelector::DrawSelection()
{
    const TRect s = GetSelection();
    {
        QPainter canvas(&FBoard.GetCanvas());
        DrawSelectionFrame(canvas, SelectionColor(FMode),
                           QRect(s.Left * ChipSelectorCell, s.Top * ChipSelectorCell,
                                 s.Width() * ChipSelectorCell, s.Height() * ChipSelectorCell));
    }
    InvalidateCells(s);
}

// Erases the selection frame by drawing the tiles under it again. The loops are cut to the grid
// because SetSelection stores any rectangle unchecked.
void TFormChipSelector::RedrawSelectionCells()
{
    const TRect s = GetSelection();
    const QSize grid = GridSize(FMode);
    for (int row = std::max(s.Top, 0); row < std::min(s.Bottom, grid.height()); ++row)
        for (int column = std::max(s.Left, 0); column < std::min(s.Right, grid.width()); ++column)
            DrawChip(column, row);
    InvalidateCells(s);
}

QPoint TFormChipSelector::PointToCell(int X, int Y) const
{
    const QPoint scroll = ScrollPosition(FMode);
    return QPoint((X + scroll.x()) / ChipSelectorCell, (Y + scroll.y()) / ChipSelectorCell);
}

void TFormChipSelector::PaintBoxMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos)
{
    if (Button == Qt::MiddleButton) {
        WheelMaster1->Start(ScrollFrame1);
        return;
    }
    // A second button pressed during a drag cancels it and brings back the earlier selection. The
    // releases that follow find no drag and do nothing.
    if (FDragging) {
        CancelSelection();
        return;
    }
    if (QWidget::mouseGrabber())
        return;
    ScrollFrame1->setFocus();
    const QSize grid = GridSize(FMode);
    if (!Map || Map->Width <= 0 || grid.isEmpty())
        return;
    FDragging = true;
    // Qt lets only a visible widget grab the mouse; FCaptured remembers whether there is a grab to
    // release.
    if (DummyPaintBox->isVisible()) {
        DummyPaintBox->grabMouse();
        FCaptured = true;
    }
    // The old frame is erased while the old selection is still stored, and that selection is saved
    // for CancelSelection before the new one replaces it.
    RedrawSelectionCells();
    FSavedSelection = GetSelection();
    // A press on the background beyond the grid takes the nearest cell of the grid.
    const QPoint cell = PointToCell(Pos.x(), Pos.y());
    FAnchor = QPoint(std::clamp(cell.x(), 0, grid.width() - 1), std::clamp(cell.y(), 0, grid.height() - 1));
    FModes[size_t(FMode)].Selection = Bounds(FAnchor.x(), FAnchor.y(), 1, 1);
    DrawSelection();
    // Until Timer1 fires after 150 ms, moves are ignored, so a quick click with a slightly moving
    // mouse still picks a single cell.
    FWaiting = true;
    Timer1->start();
    Timer2->start();
}

void TFormChipSelector::Timer1Timer()
{
    Timer1->stop();
    FWaiting = false;
    RefreshMouseCursor();
}

// Stretches the selection from the anchor to the cell under the mouse, in any direction. The event
// mode is left out, so there a press picks just one cell.
void TFormChipSelector::PaintBoxMouseMove(QObject*, Qt::KeyboardModifiers, QPoint Pos)
{
    if (!FDragging || FWaiting || (FMode != csmLower && FMode != csmUpper))
        return;
    const QSize grid = GridSize(FMode);
    const QPoint cell = PointToCell(Pos.x(), Pos.y());
    const int column = std::clamp(cell.x(), 0, grid.width() - 1);
    int row = std::clamp(cell.y(), 0, grid.height() - 1);
    // Limits the height to MaxPatternSize rows above or below the anchor. The anchor lies in the
    // grid, so this second limit can't push the row out again.
    row = std::clamp(row, FAnchor.y() - (MaxPatternSize - 1), FAnchor.y() + (MaxPatternSize - 1));
    const QRect r = MakeRectFromPoints(FAnchor, QPoint(column, row));
    const TRect selection = Bounds(r.x(), r.y(), r.width(), r.height());
    if (selection == GetSelection())
        return;
    SetSelection(selection);
}

void TFormChipSelector::PaintBoxMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    if (FDragging)
        EndSelection();
}

// FDragging is cleared and the mouse released before OnChange fires, so the handler already sees a
// finished drag.
void TFormChipSelector::EndSelection()
{
    FDragging = false;
    if (FCaptured) {
        DummyPaintBox->releaseMouse();
        FCaptured = false;
    }
    Timer2->stop();
    FireNotify(OnChange, this);
}

// Restores the selection saved at the press. OnChange is not fired, as the listeners were never
// told of the unfinished one.
void TFormChipSelector::CancelSelection()
{
    FDragging = false;
    if (FCaptured) {
        DummyPaintBox->releaseMouse();
        FCaptured = false;
    }
    SetSelection(FSavedSelection);
    Timer2->stop();
}

// Scrolls when P, measured from the visible area's corner, comes within 16 pixels of an edge or
// passes it. With a page height of 200, y = 190 hands 190 - 200 + 16 = 6 to AutoScrollStep for
// scrolling down, and y = 5 hands it 16 - 5 = 11 for scrolling up.
void TFormChipSelector::AutoScrollBy(const QPoint& P)
{
    ScrollFrame1->ScrollBy(-AutoScrollStep(16 - P.x()), -AutoScrollStep(16 - P.y()));
    ScrollFrame1->ScrollBy(AutoScrollStep(P.x() - ScrollFrame1->HorzScrollBar()->PageSize() + 16),
                           AutoScrollStep(P.y() - ScrollFrame1->VertScrollBar()->PageSize() + 16));
}

// Remembers the user's scrolling for the current mode. The paint box itself does not move, so it
// has to be repainted at the new offset.
void TFormChipSelector::ScrollFrame1Change(QObject*)
{
    if (FLayingOut)
        return;
    TModeState& state = FModes[size_t(FMode)];
    state.HorzPos = ScrollFrame1->HorzScrollBar()->Position();
    state.VertPos = ScrollFrame1->VertScrollBar()->Position();
    PaintBox->update();
}

void TFormChipSelector::PaintBoxPaint(QObject*, QPainter& Canvas, const QRect&)
{
    const QPoint scroll = ScrollPosition(FMode);
    FBoard.Draw(&Canvas, -scroll.x(), -scroll.y());
}

// Gives the frame just the width that the board, its borders and the vertical bar need. A narrower
// palette gets a horizontal bar instead, and a wider one leaves the rest of its width unused.
void TFormChipSelector::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    const int borders = ScrollFrame1->width() - ScrollFrame1->contentsRect().width();
    const int bar = ScrollFrame1->verticalScrollBar()->sizeHint().width();
    const int full = ChipSelectorBoardWidth + borders + bar;
    if (width() < full) {
        ScrollFrame1->HorzScrollBar()->SetVisible(true);
        ScrollFrame1->setGeometry(0, 0, width(), height());
    } else {
        ScrollFrame1->HorzScrollBar()->SetVisible(false);
        ScrollFrame1->setGeometry(0, 0, full, height());
    }
    Background->setGeometry(ScrollFrame1->viewport()->rect());
    // The page sizes come last because they are read from the client area, which depends on the
    // geometry and the bar set above.
    ScrollFrame1->HorzScrollBar()->SetPageSize(ScrollFrame1->ClientWidth());
    ScrollFrame1->VertScrollBar()->SetPageSize(ScrollFrame1->ClientHeight());
}

void TFormChipSelector::wheelEvent(QWheelEvent* Event)
{
    // The wheel is ignored while any widget holds the mouse, which includes a drag in this
    // palette.
    if (QWidget::mouseGrabber())
        return;
    // Each wheel event scrolls 16 pixels, however large its delta is.
    ScrollFrame1->ScrollBy(0, Event->angleDelta().y() < 0 ? 16 : -16);
    Event->accept();
}
