// The tile palette beside the map view: the tiles of the current map's tile set as a grid of
// 32-pixel cells, six columns wide, from which the user selects a rectangle of up to 6 x 6.
// Each editing mode (lower layer, upper layer, events, none) keeps its own grid, scroll
// position and selection; the owner is told when a selection is finished or the mode changes.
#pragma once

#include "ControlEvents.h"
#include "MapViewer.h"
#include "PaintBoxes.h"
#include "VesperBoard.h"

#include <QColor>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>

class TTavPicturedMap;
class TWheelMaster;

inline constexpr int ChipSelectorColumns = 6;
inline constexpr int ChipSelectorCell = 32;
inline constexpr int ChipSelectorBoardWidth = 192;
inline constexpr int ChipSelectorBoardHeight = 1536;

enum TChipSelectorMode { csmLower = 0, csmUpper = 1, csmEvents = 2, csmNone = 3 };

class TFormChipSelector : public QWidget {
    Q_OBJECT
public:
    explicit TFormChipSelector(QWidget* Parent = nullptr);
    ~TFormChipSelector() override;

    // Components.
    TScrollFrame* ScrollFrame1;
    TOpaquePaintBox* Background;
    TOpaquePaintBox* PaintBox;
    TTransparentPaintBox* DummyPaintBox;
    QTimer* Timer1;
    QTimer* Timer2;
    TWheelMaster* WheelMaster1;

    TNotifyEvent OnChange;
    // Set by the main window.
    TTavPicturedMap* Map = nullptr;

    // Every mode's scroll position (0, 0) and selection (0, 0)-(1, 1), then the mode none.
    void ResetSelections();
    void SetEditMode(int Mode);
    int EditMode() const { return FMode; }
    void UpdateLayout();
    // After a map or tile set change.
    void MapChanged();
    void RefreshPalette();
    // The tile id shown at a cell of the current mode's grid.
    int GetChipAt(int Column, int Row) const;
    // The cell of an id in the current mode's grid; (-1, -1) when the grid does not show it.
    QPoint FindChip(int Id) const;
    // The selection in cells (right and bottom exclusive); a negative left means none.
    TRect GetSelection() const;
    void SetSelection(const TRect& R);
    void CancelDrag();
    void DrawChip(int Column, int Row);
    void DrawAllChips();
    void DrawSelection();
    void RedrawSelectionCells();
    QPoint PointToCell(int X, int Y) const;

    // The grid of a mode in cells (columns, rows).
    static QSize GridSize(int Mode);
    static QColor SelectionColor(int Mode);

    bool Dragging() const { return FDragging; }
    TVesperBoard& Board() { return FBoard; }
    QPoint ScrollPosition(int Mode) const
    {
        return QPoint(FModes[size_t(Mode)].HorzPos, FModes[size_t(Mode)].VertPos);
    }

    // Mouse handling of the picture and the background (positions in picture coordinates).
    void PaintBoxMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void PaintBoxMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint Pos);
    void PaintBoxMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void Timer1Timer();
    // One auto-scroll step for the mouse at P in picture coordinates.
    void AutoScrollBy(const QPoint& P);

protected:
    void EndSelection();
    void CancelSelection();
    void ScrollFrame1Change(QObject* Sender);
    void PaintBoxPaint(QObject* Sender, QPainter& Canvas, const QRect& Clip);
    void InvalidateCells(const TRect& Cells);
    void resizeEvent(QResizeEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    struct TModeState {
        int VertPos = 0;
        int HorzPos = 0;
        TRect Selection{0, 0, 1, 1};
    };
    TVesperBoard FBoard;
    int FMode = csmNone;
    bool FDragging = false;
    bool FWaiting = false; // until Timer1 fires, moves are ignored
    QPoint FAnchor;
    std::array<TModeState, 4> FModes{};
    TRect FSavedSelection;
    bool FLayingOut = false;
    bool FCaptured = false;
};
