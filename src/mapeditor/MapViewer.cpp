/*
 * Shows a map in a scroll frame and keeps an off-screen picture of its visible part. The owner
 * sets Map and MapTree and calls MapChanged, which picks the scroll position, lets Layout size the
 * boards, bars and paint boxes, and has the cells drawn. ScrollX and ScrollY hold the wanted
 * position, FDrawnX and FDrawnY the one the front board was drawn for. A scroll changes only the
 * first pair and asks for a repaint; PaintBoxPaint then has ScrollView close the gap before the
 * board goes to the screen.
 */
#include "MapViewer.h"

#include "ControlPaint.h"
#include "DrawHelpers.h"
#include "MapGraphics.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "ProjMaterials.h"
#include "TD_MapTree.h"
#include "Utilities.h"
#include "WindowHelpers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

// ---- TTransparentPaintBox

TTransparentPaintBox::TTransparentPaintBox(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TTransparentPaintBox::mousePressEvent(QMouseEvent* Event)
{
    MousePress(this, Event);
}

void TTransparentPaintBox::mouseMoveEvent(QMouseEvent* Event)
{
    MouseMove(this, Event);
}

void TTransparentPaintBox::mouseReleaseEvent(QMouseEvent* Event)
{
    MouseRelease(this, Event, rect());
}

void TTransparentPaintBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    MouseDoubleClick(this, Event);
}

// ---- TFormMapViewer

TFormMapViewer::TFormMapViewer(QWidget* Parent)
    : QWidget(Parent), FFront(std::make_unique<TVesperBoard>()), FBack(std::make_unique<TVesperBoard>())
{
    MapFrame = new TScrollFrame(this);
    MapFrame->HorzScrollBar()->Increment = 16;
    MapFrame->VertScrollBar()->Increment = 16;
    MapFrame->SetColor(ClAppWorkSpace());
    // The frame takes the keys of the view (and the focus after a click or the wheel scroller).
    MapFrame->setFocusPolicy(Qt::StrongFocus);
    // Creation order matters: Qt stacks later siblings on top, so DummyPaintBox covers PaintBox
    // and gets the mouse first. Both stay empty until Layout places them.
    Background = new TOpaquePaintBox(MapFrame->viewport());
    PaintBox = new TOpaquePaintBox(Background);
    DummyPaintBox = new TTransparentPaintBox(Background);
    PaintBox->resize(0, 0);
    DummyPaintBox->resize(0, 0);
    AutoScrollTimer = new QTimer(this);
    AutoScrollTimer->setInterval(40);
    WheelMaster1 = new TWheelMaster(this);
    FPanorama.AutoSize = true;

    MapFrame->OnChange = [this](QObject* Sender) { MapFrameChange(Sender); };
    MapFrame->OnResize = [this](QObject* Sender) { MapFrameResize(Sender); };
    PaintBox->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        PaintBoxPaint(Sender, Canvas, Clip);
    };
    Background->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        BackgroundPaint(Sender, Canvas, Clip);
    };
    // Shared by three surfaces, since the pointer may be over the map or over the hatched area
    // around a small one.
    auto middle = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos) {
        MiddleButtonDown(Sender, Button, Shift, Pos);
    };
    Background->OnMouseDown = middle;
    PaintBox->OnMouseDown = middle;
    DummyPaintBox->OnMouseDown = middle;
    WheelMaster1->OnScrolled = [this](QObject*) { MapFrame->setFocus(); };
    connect(AutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTimerTimer(); });
    resize(400, 300);
}

// Qt deletes the child widgets with their parent; Map and MapTree belong to the owner and are left
// alone.
TFormMapViewer::~TFormMapViewer() = default;

void TFormMapViewer::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    MapFrame->setGeometry(rect());
}

int TFormMapViewer::ViewWidth() const
{
    if (!Map)
        return 0;
    // The smaller of map and frame: at cell size 32 in a frame 400 wide, 5 cells give 160 and 20
    // cells give 400. The inner max keeps the upper bound from dropping below 0, which clamp
    // requires.
    return std::clamp(Map->Width * CellSize, 0, std::max(MapFrame->ClientWidth(), 0));
}

int TFormMapViewer::ViewHeight() const
{
    if (!Map)
        return 0;
    return std::clamp(Map->Height * CellSize, 0, std::max(MapFrame->ClientHeight(), 0));
}

void TFormMapViewer::MapChanged()
{
    ScrollX = 0;
    ScrollY = 0;
    // Built before Layout, because the drawing that Layout starts already asks the overlay for
    // each cell's marker.
    FEventMap.Build(MapTree, Map);
    if (MapTree && MapTree->HasMaps()) {
        if (KeepScroll) {
            ScrollX = MapFrame->HorzScrollBar()->Position();
            ScrollY = MapFrame->VertScrollBar()->Position();
        } else if (const TTavMapTreeItem* item = MapTree->GetActiveItem()) {
            const int w = MapFrame->ClientWidth() / 2, h = MapFrame->ClientHeight() / 2;
            // The item's position counts at cell size 32, so the view's centre is scaled, not its
            // corner. With w 200, item position 320 and cell size 16: (200 + 320) * 16 / 32 - 200
            // = 60.
            ScrollX = (w + item->ScrollX) * CellSize / 32 - w;
            ScrollY = (h + item->ScrollY) * CellSize / 32 - h;
        }
    }
    Layout();
    if (Map)
        FPanorama.LoadFromFile(FindMaterialFile(Map->PanoramaName, "Panorama", ImageExtensions), false);
    else
        FPanorama.LoadFromFile("", false);
    // Layout has drawn once already, but with the previous panorama. Without a map Layout returns
    // at once, and this call is what blanks the boards.
    RedrawAll();
    InvalidatePicture();
}

void TFormMapViewer::Layout()
{
    if (!Map)
        return;
    const int vw = ViewWidth(), vh = ViewHeight();
    const QPoint offset((MapFrame->ClientWidth() - vw) / 2, (MapFrame->ClientHeight() - vh) / 2);
    // The boards are resized only when one side is too small, so a shrinking view keeps them.
    if (FFront->GetWidth() < vw || FFront->GetHeight() < vh) {
        FFront->SetSize(vw, vh);
        FBack->SetSize(vw, vh);
    }
    // A map 640 pixels wide in a view of 400 scrolls from 0 to 240; one that fits is held at 0.
    ScrollX = std::clamp(ScrollX, 0, std::max(Map->Width * CellSize - vw, 0));
    ScrollY = std::clamp(ScrollY, 0, std::max(Map->Height * CellSize - vh, 0));
    RedrawAll();
    // While the bars are being set, MapFrameChange must ignore them, or it would store these
    // positions in the map tree item as if the user had scrolled.
    FScrollEventsOn = false;
    MapFrame->HorzScrollBar()->SetRange(Map->Width * CellSize);
    MapFrame->VertScrollBar()->SetRange(Map->Height * CellSize);
    MapFrame->HorzScrollBar()->SetPosition(ScrollX);
    MapFrame->VertScrollBar()->SetPosition(ScrollY);
    FScrollEventsOn = true;
    PaintBox->setGeometry(QRect(offset, QSize(vw, vh)));
    DummyPaintBox->setGeometry(QRect(offset, QSize(vw, vh)));
}

void TFormMapViewer::RedrawAll()
{
    const TRect client = Bounds(0, 0, MapFrame->ClientWidth(), MapFrame->ClientHeight());
    FillBoardRect(*FFront, client, 0);
    FillBoardRect(*FBack, client, 0);
    DrawCells(QRect(0, 0, client.Width(), client.Height()));
    // The board now matches the wanted position, so the next ScrollView has nothing to move.
    FDrawnX = ScrollX;
    FDrawnY = ScrollY;
}

void TFormMapViewer::DrawCells(const QRect& Pixels)
{
    if (!Map || Pixels.isEmpty())
        return;
    // QRect's right and bottom are the last pixels inside. With ScrollX 40 and cell size 32,
    // pixels 0 to 399 touch columns 40 / 32 = 1 to 439 / 32 = 13.
    const int left = std::max((Pixels.left() + ScrollX) / CellSize, 0);
    const int top = std::max((Pixels.top() + ScrollY) / CellSize, 0);
    const int right = std::min((Pixels.right() + ScrollX) / CellSize, Map->Width - 1);
    const int bottom = std::min((Pixels.bottom() + ScrollY) / CellSize, Map->Height - 1);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            DrawCell(column, row);
}

void TFormMapViewer::DrawCellRange(const QRect& Cells)
{
    if (!Map)
        return;
    const int firstColumn = ScrollX / CellSize, firstRow = ScrollY / CellSize;
    const int lastColumn = (ScrollX + ViewWidth() - 1) / CellSize;
    const int lastRow = (ScrollY + ViewHeight() - 1) / CellSize;
    const int left = std::max({Cells.left(), firstColumn, 0});
    const int top = std::max({Cells.top(), firstRow, 0});
    const int right = std::min({Cells.right(), lastColumn, Map->Width - 1});
    const int bottom = std::min({Cells.bottom(), lastRow, Map->Height - 1});
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            DrawCell(column, row);
}

QRect TFormMapViewer::CellRectToPixels(const QRect& Cells) const
{
    return QRect(Cells.x() * CellSize - ScrollX, Cells.y() * CellSize - ScrollY, Cells.width() * CellSize,
                 Cells.height() * CellSize);
}

void TFormMapViewer::InvalidatePixels(const QRect& Pixels)
{
    const QRect visible = Pixels & PaintBox->rect();
    if (visible.isEmpty())
        return;
    // Collected here as well as in Qt's update region, so that callers can ask what is still
    // waiting.
    FPending += visible;
    PaintBox->update(visible);
}

void TFormMapViewer::InvalidatePicture()
{
    InvalidatePixels(PaintBox->rect());
}

void TFormMapViewer::InvalidateCells(const QRect& Cells, int Dx, int Dy)
{
    InvalidatePixels(CellRectToPixels(Cells.translated(Dx, Dy)));
}

void TFormMapViewer::InvalidateCellsWrapped(const QRect& Cells)
{
    InvalidateCells(Cells, 0, 0);
    if (!Map)
        return;
    // A rectangle over an edge also shows at the opposite one: on a looping map 20 cells wide,
    // columns -1 to 1 are repeated at 19 to 21. When both axes wrap, the diagonal copy is needed
    // too.
    int dx = 0, dy = 0;
    if (Map->LoopsHorizontally()) {
        if (Cells.left() < 0)
            dx = Map->Width;
        else if (Cells.x() + Cells.width() > Map->Width)
            dx = -Map->Width;
    }
    if (Map->LoopsVertically()) {
        if (Cells.top() < 0)
            dy = Map->Height;
        else if (Cells.y() + Cells.height() > Map->Height)
            dy = -Map->Height;
    }
    if (dx != 0)
        InvalidateCells(Cells, dx, 0);
    if (dy != 0)
        InvalidateCells(Cells, 0, dy);
    if (dx != 0 && dy != 0)
        InvalidateCells(Cells, dx, dy);
}

QPoint TFormMapViewer::PointToCell(int X, int Y) const
{
    // Division truncates towards zero, so one cell is added before and taken off after. At cell
    // size 32, pixel -5 gives 27 / 32 - 1 = -1 instead of 0. This is exact up to one cell outside
    // the map.
    return QPoint((X + ScrollX + CellSize) / CellSize - 1, (Y + ScrollY + CellSize) / CellSize - 1);
}

QPoint TFormMapViewer::PointToGridPoint(int X, int Y) const
{
    // Half a cell is added to round to the nearest crossing: at cell size 32, pixel 47 gives 1 and
    // pixel 48 gives 2.
    return QPoint((X + ScrollX + CellSize / 2) / CellSize, (Y + ScrollY + CellSize / 2) / CellSize);
}

bool TFormMapViewer::PanoramaShown() const
{
    // The sizes must match exactly, 320 x 240 for a map of 20 x 15 cells, because DrawPanoramaCell
    // takes a 16 pixel square for each cell. The tests for more than 0 rule out an empty sheet.
    return Map && Map->UsePanorama && FPanorama.Width() == Map->Width * 16 &&
           FPanorama.Height() == Map->Height * 16 && FPanorama.Width() > 0 && FPanorama.Height() > 0 &&
           !Map->PanoramaLoopX && !Map->PanoramaLoopY;
}

bool TFormMapViewer::DrawPanoramaCell(int Column, int Row, int Px, int Py)
{
    if (!PanoramaShown())
        return false;
    FFront->StretchDrawSheet(Bounds(Px, Py, CellSize, CellSize), FPanorama,
                             Bounds(Column * 16, Row * 16, 16, 16));
    return true;
}

void TFormMapViewer::DrawCellTiles(int Column, int Row, int Px, int Py)
{
    TTavChipSetGraphic& tiles = Map->ChipSetGraphic;
    const bool panorama = DrawPanoramaCell(Column, Row, Px, Py);
    // A map whose chipset is missing shows no tiles rather than failing on every cell.
    if (!tiles.ChipSet())
        return;
    // The lower tile lets the background through only where a panorama was just drawn; the upper
    // one is always laid over what is there. A negative tile number draws nothing.
    tiles.SetTransparentMode(panorama);
    const int lower = Map->LowerLayer.GetCell(Column, Row);
    if (lower >= 0)
        tiles.DrawTile(*FFront, Px, Py, CellSize, false, lower, 0);
    tiles.SetTransparentMode(true);
    const int upper = Map->UpperLayer.GetCell(Column, Row);
    if (upper >= 0)
        tiles.DrawTile(*FFront, Px, Py, CellSize, false, upper, 0);
}

void TFormMapViewer::DrawCell(int Column, int Row)
{
    if (!Map || Column < 0 || Row < 0 || Column >= Map->Width || Row >= Map->Height)
        return;
    // The place follows ScrollX and ScrollY, not the drawn position. While the two differ, call
    // ScrollView first, or its later shift moves this cell out of place.
    const int px = Column * CellSize - ScrollX, py = Row * CellSize - ScrollY;
    DrawCellTiles(Column, Row, px, py);
    // Before the first MapChanged the overlay is not built yet.
    const int value = FEventMap.HasMap() ? FEventMap.GetCell(Column, Row) : 0;
    if (value > 0)
        FEventMap.DrawMarker(*FFront, px, py, CellSize, value, true);
}

// The strip of the client area (from, to exclusive) that a scroll from Drawn to Scroll
// uncovers on one axis.
static std::pair<int, int> UncoveredStrip(int Drawn, int Scroll, int Client)
{
    // With a client of 400, going from 100 to 132 uncovers 368 to 400, and going back uncovers 0
    // to 32. A jump longer than the client is clamped to the whole of it.
    int from = 0, to = Client;
    if (Drawn < Scroll)
        from = to - (Scroll - Drawn);
    else
        to = Drawn - Scroll;
    return {std::clamp(from, 0, Client), std::clamp(to, 0, Client)};
}

void TFormMapViewer::ScrollView()
{
    if (FDrawnX == ScrollX && FDrawnY == ScrollY)
        return;
    // After the swap the back board holds the old picture and serves as the source, so the shifted
    // copy never reads from the board it writes. Moving from 100 to 132 copies it 32 pixels to the
    // left.
    std::swap(FFront, FBack);
    FFront->CopyFrom(FDrawnX - ScrollX, FDrawnY - ScrollY, *FBack,
                     Bounds(0, 0, FBack->GetWidth(), FBack->GetHeight()));
    const int cw = MapFrame->ClientWidth(), ch = MapFrame->ClientHeight();
    if (FDrawnX != ScrollX) {
        const auto [left, right] = UncoveredStrip(FDrawnX, ScrollX, cw);
        // The corner points of a QRect are inclusive, hence the - 1 on the exclusive ends.
        DrawCells(QRect(QPoint(left, 0), QPoint(right - 1, ch - 1)));
    }
    if (FDrawnY != ScrollY) {
        const auto [top, bottom] = UncoveredStrip(FDrawnY, ScrollY, ch);
        DrawCells(QRect(QPoint(0, top), QPoint(cw - 1, bottom - 1)));
    }
    FDrawnX = ScrollX;
    FDrawnY = ScrollY;
}

void TFormMapViewer::SetZoom(int NewCellSize)
{
    if (NewCellSize == CellSize)
        return;
    const int w = MapFrame->ClientWidth() / 2, h = MapFrame->ClientHeight() / 2;
    const TTavMapTreeItem* item = MapTree ? MapTree->GetActiveItem() : nullptr;
    // Without a map tree item the centre comes from the view itself.
    const int sx = item ? item->ScrollX : (ScrollX + w) * 32 / CellSize - w;
    const int sy = item ? item->ScrollY : (ScrollY + h) * 32 / CellSize - h;
    // The centre stays put: with w 200 and sx 320, going to cell size 16 gives 16 * 520 / 32 - 200
    // = 60.
    ScrollX = NewCellSize * (sx + w) / 32 - w;
    ScrollY = NewCellSize * (sy + h) / 32 - h;
    CellSize = NewCellSize;
    // Layout needs the new CellSize. It may clamp the view, but the item keeps its unclamped
    // position, so zooming out and back in returns to the same spot.
    Layout();
    InvalidatePicture();
    FireNotify(OnZoomChange, this);
}

void TFormMapViewer::MapFrameChange(QObject*)
{
    // Until a map is taken up the bars do not describe it, and must not reach its item.
    if (!FScrollEventsOn || !Map || !FEventMap.HasMap())
        return;
    const int hx = MapFrame->HorzScrollBar()->Position(), vy = MapFrame->VertScrollBar()->Position();
    if (MapTree && MapTree->HasMaps())
        if (TTavMapTreeItem* item = MapTree->GetActiveItem()) {
            if (CellSize == 32) {
                item->ScrollX = hx;
                item->ScrollY = vy;
            } else {
                // Only the distance moved is scaled and added: 10 pixels at cell size 8 add 40.
                // This needs the old ScrollX and ScrollY, so it must come before they are updated
                // below.
                item->ScrollX += (hx - ScrollX) * 32 / CellSize;
                item->ScrollY += (vy - ScrollY) * 32 / CellSize;
            }
        }
    if (hx != ScrollX || vy != ScrollY) {
        ScrollX = hx;
        ScrollY = vy;
        // Nothing is drawn yet, so several scrolls before the next paint cost one shift. The
        // background is repainted too, as its hatching moves with the scroll position.
        InvalidatePicture();
        Background->update();
    }
}

void TFormMapViewer::MapFrameResize(QObject*)
{
    Background->setGeometry(MapFrame->viewport()->rect());
    MapFrame->HorzScrollBar()->SetPageSize(MapFrame->ClientWidth());
    MapFrame->VertScrollBar()->SetPageSize(MapFrame->ClientHeight());
    Layout();
}

void TFormMapViewer::PaintBoxPaint(QObject*, QPainter& Canvas, const QRect&)
{
    // Must come first, since the board may still show an earlier position.
    ScrollView();
    FFront->Draw(&Canvas, 0, 0);
    FPending = QRegion();
}

void TFormMapViewer::BackgroundPaint(QObject*, QPainter& Canvas, const QRect&)
{
    FillHatchedBackground(Canvas, ScrollX, ScrollY);
}

void TFormMapViewer::MiddleButtonDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint)
{
    if (Button == Qt::MiddleButton)
        WheelMaster1->Start(MapFrame);
}

void TFormMapViewer::AutoScrollBy(const QPoint& P)
{
    const int dx = -2 * AutoScrollStep(16 - P.x()), dy = -2 * AutoScrollStep(16 - P.y());
    if (dx != 0 || dy != 0)
        MapFrame->ScrollBy(dx, dy);
    const int ex = 2 * AutoScrollStep(P.x() - MapFrame->HorzScrollBar()->PageSize() + 16);
    const int ey = 2 * AutoScrollStep(P.y() - MapFrame->VertScrollBar()->PageSize() + 16);
    if (ex != 0 || ey != 0)
        MapFrame->ScrollBy(ex, ey);
}

void TFormMapViewer::AutoScrollTimerTimer()
{
    RefreshMouseCursor();
    // The pointer is polled, because a mouse held still at the edge sends no move events.
    AutoScrollBy(PaintBox->mapFromGlobal(QCursor::pos()));
}
