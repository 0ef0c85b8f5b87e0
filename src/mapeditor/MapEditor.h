// The editor of the current map: the map view with three editing modes (lower layer, upper
// layer, events) and, in the layer modes, the select, zoom, pen, rectangle, ellipse and fill
// tools. Drawing writes the mode's pattern of tiles into the map; on the lower layer every
// written cell is joined with its eight neighbours. Strokes go through the three-step undo ring;
// the select tool lifts a rectangle of both layers that can be moved, copied (clipboard format
// 562), cut, cleared and pasted. The editing operations take cells, so they run without a mouse.
#pragma once

#include "CellMask.h"
#include "MapEventManager.h"
#include "MapViewer.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QAction;

inline constexpr const char* MapEditorModule = "MapEditor";
// Clipboard format of a block of tiles of both layers.
inline constexpr unsigned ClipboardFormatTiles = 562;
// Clipboard format of map events (written and read by the event layer).
inline constexpr unsigned ClipboardFormatEvents = 563;

enum TMapEditMode { memLower = 0, memUpper = 1, memEvents = 2, memNone = 3 };
enum TMapEditTool { metSelect = 0, metZoom = 1, metPen = 2, metRectangle = 3, metEllipse = 4, metFill = 5 };

// The joining pattern (0-46) of a neighbour mask (bits: top-left 1, top-right 2, bottom-right 4,
// bottom-left 8, left 16, top 32, right 64, bottom 128): the two corner bits of every open side
// are set, then the pattern with that mask is taken.
int PatternOfMask(int mask);
// The palette icon a picked lower id stands for: water ids the kind's base + 49, animated and
// auto-joining ids their block's base + 49, plain ids as they are.
int PickedLowerIcon(int id);

// A block of tiles of both layers as the clipboard holds it: width and height (u16), then per
// column from the left and within it per row from the top, the lower and the upper id (u16).
struct TTileBlock {
    int Width = 0;
    int Height = 0;
    // Column-major: index column x height + row.
    std::vector<uint16_t> Lower;
    std::vector<uint16_t> Upper;
};
std::string EncodeTileBlock(const TTileBlock& block);
// False when the bytes are not a whole block: shorter than the header, or a length other than
// 4 + 4 x width x height.
bool DecodeTileBlock(const std::string& bytes, TTileBlock& block);

class TFormMapEditor : public TFormMapViewer {
    Q_OBJECT
public:
    explicit TFormMapEditor(QWidget* Parent = nullptr);
    ~TFormMapEditor() override;

    // Components besides the view's.
    TTransparentPaintBox* SelectArea;
    QMenu* PopupMenu1;
    QAction* Menu_MapChips_Cut;
    QAction* Menu_MapChips_Copy;
    QAction* Menu_MapChips_Paste;
    QAction* Menu_MapChips_Clear;
    QAction* Menu_MapChips_SelectAll;
    QMenu* PopupMenu2;
    QAction* Menu_Event_New;
    QAction* Menu_Event_Edit;
    QAction* Menu_Event_Cut;
    QAction* Menu_Event_Copy;
    QAction* Menu_Event_Paste;
    QAction* Menu_Event_Delete;
    QAction* Menu_Event_MoveEvent;
    QAction* Menu_SetPartyPosition;
    QAction* Menu_SetShipPosition;
    QTimer* TriggerTimer;
    QTimer* AnimateSelectionTimer;

    TNotifyEvent OnCursorMove;
    TNotifyEvent OnPatternPicked;
    TNotifyEvent OnLayerSwitched;

    void SetEditMode(int Mode);
    int EditMode() const { return FMode; }
    void SetTool(int Tool);
    int Tool() const { return FTool; }
    TTavCurrentChip& GetCurrentChip() { return FPatterns[size_t(FMode)]; }
    TTavCurrentChip& PatternOf(int Mode) { return FPatterns[size_t(Mode)]; }
    void PatternChanged();
    void MapChanged() override;
    void RedrawMap();
    void Undo();
    void CancelDrag() { EndMouseOperation(); }
    bool IsLayerMode() const { return FMode == memLower || FMode == memUpper; }
    bool HasSelection() const { return !FSelection.isEmpty(); }
    // Rebuilds the event map, redraws and marks the map modified.
    void EventsChanged();
    QWidget* PaintBoxHandle() const { return PaintBox; }
    // Repaints the picture at once.
    void UpdatePaintBox() { PaintBox->repaint(); }

    void DrawCell(int Column, int Row) override;
    void RedrawAll() override;
    void ScrollView() override;

    // Modifier state as the last mouse event had it.
    void SetModifiers(bool Shift, bool Ctrl)
    {
        FShift = Shift;
        FCtrl = Ctrl;
    }

    // ---- Cell-level operations (what the mouse handlers run).
    // The hover step: the cursor rectangle follows the cell, moved by the pattern origin.
    void HoverAt(QPoint Cell);
    // A left press on a cell with the current tool (not zoom); Grid is the grid point nearest
    // the mouse for the select tool.
    void BeginStroke(QPoint Cell, QPoint Grid = QPoint());
    // A captured move to a cell (or grid point for the select tool).
    void ContinueStroke(QPoint Cell, QPoint Grid = QPoint());
    // A right press with a drawing tool: starts picking a pattern at the cell.
    void BeginPick(QPoint Cell);
    void ContinuePick(QPoint Cell);
    // Release: ends a stroke (pushing the backups, marking the map) or a pick.
    void EndMouseOperation();
    // Another button during a capture: a stroke is undone from the backups, a pick restored.
    void AbortMouseOperation();
    // The zoom tool at a pixel of the picture: steps the cell size and keeps the point.
    void ZoomAt(QPoint Pixel, bool ZoomIn);

    int32_t GetPatternChip(int X, int Y) const;
    void PutChip(int X, int Y, int Id, int Mask, bool Join, bool Redraw);
    void PutChipWrapped(int X, int Y, int Id, int Mask, bool Join, bool Redraw);
    void StampChip(int X, int Y);
    void StampPattern(int X, int Y);
    void StampLine(QPoint A, QPoint B);
    // Shapes with the new and the old rectangle in cells (right and bottom exclusive).
    void DrawRectangleShape(const QRect& NewRect, const QRect& OldRect);
    void DrawEllipseShape(const QRect& NewRect, const QRect& OldRect);
    void FloodFillShape(QPoint Cell);

    // ---- Event mode.
    // Moves what stands on the cell (a start position or an event) to the target when the
    // target is an empty cell of the map; true when something moved.
    bool MoveEventAt(QPoint From, QPoint To);
    bool EventDragging() const { return FEventDrag; }
    QPoint EventDragTarget() const { return FEventDragTarget; }
    // The event-mode cursor moves one cell within the map and stays visible.
    void MoveEventCursor(int Dx, int Dy);
    // Switches between the lower and the upper layer (right double click).
    void SwitchLayer();
    // The event layer, which carries out the event menu's entries on the cursor cell.
    TTavEventManager& EventManager() { return *FEventManager; }
    // The upper tile a new event's first page shows: the event mode's first pattern tile.
    int NewEventTile() const;

    // ---- Selections.
    QRect Selection() const { return FSelection; }
    void SetSelection(const QRect& Cells);
    void Deselect();
    void LiftSelection();
    bool Lifted() const { return FLifted; }
    void SelectAll();
    void BeginSelectionMove();
    // Moves the selection by whole cells: uncovered cells get the backups, covered ones the clip.
    void MoveSelectionBy(int Dx, int Dy);
    void EndSelectionMove();
    void CopySelection();
    void PasteSelection();
    void ClearSelection();
    void CutSelection();

    // ---- State, read by the owner and the tests.
    QRect CursorRect() const { return FCursor; }
    QPoint PatternOrigin() const { return FPatternOrigin; }
    QPoint MouseCell() const { return FMouseCell; }
    bool Drawing() const { return FDrawing; }
    bool Picking() const { return FPicking; }
    TTavMapEditUndoManager& UndoRing() { return FUndo; }
    const TTavMapLayer& BackupLower() const { return FBackupLower; }
    const TTavMapLayer& BackupUpper() const { return FBackupUpper; }
    const TTavMapLayer& ClipLower() const { return FClipLower; }
    const TTavMapLayer& ClipUpper() const { return FClipUpper; }
    // Whether the tool writes tiles (pen, rectangle, ellipse, fill).
    bool ToolDraws() const { return FTool >= metPen; }

protected:
    void PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos);
    void PaintBoxDblClick();
    void DummyPaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos);
    void DummyPaintBoxMouseUp(Qt::MouseButton Button);
    void SelectAreaMouseDown(Qt::MouseButton Button, QPoint Pos);
    void SelectAreaMouseMove(QPoint Pos);
    void SelectAreaMouseUp(Qt::MouseButton Button);

public:
    // Enables the layer menu's entries.
    void PopupMenu1Popup();
    // Shows, enables and chooses the default entry of the event menu for the cursor cell.
    void PopupMenu2Popup();
    // The event map's value at the cursor cell, 0 off the map.
    int EventValueAtCursor() const;

protected:
    void PaintOverlays(QPainter& Canvas);
    void TriggerTimerTimer();
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool HandleKey(int Key, Qt::KeyboardModifiers Modifiers);

    void UpdateSelectArea();
    // Releases the mouse capture; true when an event drag was running (it is ended).
    bool EndCapture();
    void EraseEventDragCursor();
    void DrawCursor();
    void EraseCursor();
    // Repaints the selection's outline (also every 50 ms).
    void DrawSelectionAnts();
    void RefreshMouseCursor();
    void ApplyShapeMask(const QRect& Cells, bool Restore);
    void DrawShape(const QRect& NewRect, const QRect& OldRect, bool Ellipse);
    TTavMapLayer& Layer();
    TTavMapLayer& CurrentBackup() { return FMode == memUpper ? FBackupUpper : FBackupLower; }
    bool InMap(int X, int Y) const;
    // Draws the map's cells of the rectangle (cells of the rectangle brought into the map on
    // looping axes).
    void DrawCellsWrapped(const QRect& Cells);

    int FMode = memNone;
    int FTool = metSelect;
    QRect FCursor{QPoint(-1, -1), QPoint(-2, -2)};
    QPoint FPatternOrigin;
    QPoint FSavedPatternOrigin;
    QPoint FMouseCell{-1, -1};
    QRect FSelection;
    QPoint FDragStart;
    QPoint FPatternAnchor;
    QPoint FRubberOrigin;
    bool FEventDrag = false;
    QPoint FEventDragTarget;
    bool FDrawing = false;
    bool FPicking = false;
    bool FCancelNextPress = false;
    bool FMovingSelection = false;
    QPoint FMoveReference;
    bool FLifted = false;
    bool FShift = false;
    bool FCtrl = false;
    std::array<TTavCurrentChip, 4> FPatterns{};
    TTavMapEditUndoManager FUndo;
    TCellMask FShapeMask;
    TTavMapLayer FBackupLower{0};
    TTavMapLayer FBackupUpper{TTavMap::UpperFillValue};
    TTavMapLayer FClipLower{0};
    TTavMapLayer FClipUpper{TTavMap::UpperFillValue};
    std::unique_ptr<TTavEventManager> FEventManager;

private:
    // Runs an event menu entry on the cursor cell after ending any mouse operation; Notice
    // fires OnCursorMove afterwards (what stands on the cell changed).
    void RunEventEntry(const std::function<void(int X, int Y)>& Entry, bool Notice);
};
