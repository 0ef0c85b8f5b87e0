// The base window of every view that shows a map (the map editor, the cell picker, the area
// rectangle view): the current map at a cell size of 32, 16, 8 or 4 pixels in a scroll frame,
// drawn cell by cell into a drawing board that reaches the screen in one block transfer.
// Scrolling moves the previous picture through a second board and draws only the uncovered
// cells; every map tree item keeps its view's scroll position (at cell size 32).
#pragma once

#include "ControlEvents.h"
#include "MapEditUtils.h"
#include "PaintBoxes.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>

class TTavMapTree;
class TTavPicturedMap;
class TWheelMaster;

// A paint box that draws nothing (what lies below shows through) and only takes the mouse.
class TTransparentPaintBox : public QWidget, public TMouseHandlers {
    Q_OBJECT
public:
    explicit TTransparentPaintBox(QWidget* Parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};

class TFormMapViewer : public QWidget {
    Q_OBJECT
public:
    explicit TFormMapViewer(QWidget* Parent = nullptr);
    ~TFormMapViewer() override;

    // Components.
    TScrollFrame* MapFrame;
    TOpaquePaintBox* Background;
    TOpaquePaintBox* PaintBox;
    TTransparentPaintBox* DummyPaintBox;
    QTimer* AutoScrollTimer;
    TWheelMaster* WheelMaster1;

    TNotifyEvent OnZoomChange;
    // Set by the owner before MapChanged.
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    int CellSize = 32;
    int ScrollX = 0;
    int ScrollY = 0;
    // When set, MapChanged keeps the scroll bars' positions.
    bool KeepScroll = false;

    // Takes up the map set by the owner.
    virtual void MapChanged();
    // Draws one cell onto the front board.
    virtual void DrawCell(int Column, int Row);
    // Brings the front board up to the current scroll position.
    virtual void ScrollView();
    // Clears both boards over the client area and draws every visible cell.
    virtual void RedrawAll();

    // Changes the cell size keeping the centre of the view.
    void SetZoom(int NewCellSize);
    void Layout();
    // Every cell touched by the pixel rectangle (right and bottom exclusive), limited to the map.
    void DrawCells(const QRect& Pixels);
    // The cells of the rectangle, corners inclusive, limited to the visible cells and the map.
    void DrawCellRange(const QRect& Cells);
    QRect CellRectToPixels(const QRect& Cells) const;
    // Repaints (without erasing) the picture's pixels of the cells moved by (Dx, Dy) cells.
    void InvalidateCells(const QRect& Cells, int Dx, int Dy);
    // The cells and, on looping maps, their copies at the other side.
    void InvalidateCellsWrapped(const QRect& Cells);
    // The cell under a pixel of the picture, also left of or above it.
    QPoint PointToCell(int X, int Y) const;
    // The nearest grid crossing.
    QPoint PointToGridPoint(int X, int Y) const;
    int ViewWidth() const;
    int ViewHeight() const;

    // The part of the picture waiting to be repainted; emptied when the picture paints.
    const QRegion& PendingRepaint() const { return FPending; }
    bool HasPendingRepaint() const { return !FPending.isEmpty(); }
    // Repaints the whole picture.
    void InvalidatePicture();

    TVesperBoard& FrontBoard() { return *FFront; }
    TVesperBoard& BackBoard() { return *FBack; }
    TVesperSheet& Panorama() { return FPanorama; }
    TTavEventMap& EventMap() { return FEventMap; }
    QPoint DrawnPosition() const { return QPoint(FDrawnX, FDrawnY); }
    // Whether the panorama shows behind the lower layer (its size is the map's x 16 and it
    // does not loop).
    bool PanoramaShown() const;

    // One auto-scroll step for the mouse at P in picture coordinates.
    void AutoScrollBy(const QPoint& P);

protected:
    // Handlers of the components.
    void MapFrameChange(QObject* Sender);
    void MapFrameResize(QObject* Sender);
    void PaintBoxPaint(QObject* Sender, QPainter& Canvas, const QRect& Clip);
    void BackgroundPaint(QObject* Sender, QPainter& Canvas, const QRect& Clip);
    void MiddleButtonDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void AutoScrollTimerTimer();
    void InvalidatePixels(const QRect& Pixels);
    // The panorama's square of a cell stretched into it, when the panorama shows; true then
    // (the lower layer is to be drawn transparent over it).
    bool DrawPanoramaCell(int Column, int Row, int Px, int Py);
    // The panorama rule, then the lower and the upper tile of a cell at (Px, Py).
    void DrawCellTiles(int Column, int Row, int Px, int Py);

    void resizeEvent(QResizeEvent* Event) override;

    std::unique_ptr<TVesperBoard> FFront;
    std::unique_ptr<TVesperBoard> FBack;
    bool FScrollEventsOn = true;
    int FDrawnX = 0;
    int FDrawnY = 0;
    TVesperSheet FPanorama;
    TTavEventMap FEventMap;
    QRegion FPending;
};
