/*
 * Turns mouse and key input on the map view into changes of the two tile layers, the events and
 * the start positions, and paints the cells with cursor, selection and drag marks on top. A press
 * on the picture copies both layers into the backups and hands the mouse to a dummy box; moves
 * then stamp joined tiles or rebuild a shape, and the release pushes the backups into the undo
 * ring or an abort copies them back. Selections use the same backups as the ground that shows when
 * a lifted or pasted block moves away. MapChanged has to size backups, shape mask and undo ring to
 * the map before a stroke, because later steps rely on equal sizes.
 */
#include "MapEditor.h"

#include "ChipSelector.h"
#include "AppAssert.h"
#include "Clipboard.h"
#include "ScreenCursors.h"
#include "GR_ChipSet.h"
#include "MapGraphics.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "TD_MapTree.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <new>

namespace {

// The hourglass for a long operation, restored also when an error passes.
struct THourglass {
    // Qt keeps override cursors on a stack, so one set needs exactly one restore. Copying is
    // deleted because a copy's destructor would restore a second time.
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// Neighbour offsets with their mask bits: top-left 1, top-right 2, bottom-right 4,
// bottom-left 8, left 16, top 32, right 64, bottom 128.
struct TNeighbour {
    // Bit is set in the centre cell's mask when this neighbour does not join. Facing covers more
    // than one bit for side neighbours: the one above has 140 = 128 + 8 + 4, its bottom side and
    // both bottom corners, because an open side also sets its corners and they must be recomputed
    // together.
    int Dx, Dy, Bit, Facing;
};
// Facing: the bits of that neighbour's own mask that look back at the centre cell.
constexpr TNeighbour Neighbours[8] = {
    {-1, -1, 1, 4}, {0, -1, 32, 140}, {1, -1, 2, 8},   {-1, 0, 16, 70},
    {1, 0, 64, 25}, {-1, 1, 8, 2},    {0, 1, 128, 35}, {1, 1, 4, 1},
};

// Maps each of the 256 neighbour masks to the number of the first of 47 patterns whose mask equals
// its normalised form. A form that matches none of them keeps pattern 0.
std::array<uint8_t, 256> BuildPatternTable()
{
    std::array<uint8_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        int m = mask;
        // An open side hides the two corners on it, so their bits are forced on: 16 becomes 25,
        // and 48 (left and top) becomes 59. Masks that differ only in hidden corners thus end at
        // the same pattern.
        if (mask & 16)
            m |= 1 | 8;
        if (mask & 32)
            m |= 1 | 2;
        if (mask & 64)
            m |= 2 | 4;
        if (mask & 128)
            m |= 8 | 4;
        for (int p = 0; p < 47; ++p)
            if (PatternMaskTable[size_t(p)] == m) {
                table[size_t(mask)] = uint8_t(p);
                break;
            }
    }
    return table;
}

// A menu entry whose shortcut works only while the view has the focus.
QAction* AddEntry(QMenu* Menu, const char* Text, const QKeySequence& Key = QKeySequence())
{
    QAction* entry = Menu->addAction(QString::fromLatin1(Text));
    entry->setShortcut(Key);
    // Both menus carry Ctrl+X, Ctrl+C, Ctrl+V and Delete. A window-wide context would make these
    // keys ambiguous; HandleKey picks the entry by edit mode instead.
    entry->setShortcutContext(Qt::WidgetShortcut);
    return entry;
}

// Brings v into 0..size - 1 (size above 0).
int Modulo(int v, int size)
{
    // The remainder in C++ takes the sign of v, so -1 with size 20 gives -1 here and 19 after the
    // correction. A size of 0 would divide by zero, hence the checks of width and height before
    // wrapping.
    v %= size;
    return v < 0 ? v + size : v;
}

} // namespace

// The table is built on the first call and kept. Bits above the low eight are cut off, so the
// index stays inside the table.
int PatternOfMask(int mask)
{
    static const std::array<uint8_t, 256> table = BuildPatternTable();
    return table[size_t(mask & 255)];
}

// Replaces a joined tile by the icon id of its kind, which ends in 49 or 99: 2130 gives 2049 and
// 4075 gives 4099. PutChip recognises such ids by the remainder 49 and takes the 49 off again, so
// a picked tile is joined afresh where it is drawn. Negative ids and ids from 5000 come back
// unchanged.
int PickedLowerIcon(int id)
{
    if (id < 0)
        return id;
    // Cut to the whole thousand, because PutChip adds up to 750 for corner pieces to its first
    // kinds; cutting to 50 would keep those corners in the icon.
    if (id < 3000)
        return id / 1000 * 1000 + 49;
    if (id < 5000)
        return id / 50 * 50 + 49;
    return id;
}

// Layout: width and height as 16-bit numbers, then the lower and upper id of each cell, 4 + 4 *
// cells bytes in all, so a 2 x 3 block takes 28. Lower and Upper must hold at least Width * Height
// entries; their order is kept as it is.
std::string EncodeTileBlock(const TTileBlock& block)
{
    const size_t cells = size_t(block.Width) * size_t(block.Height);
    std::string bytes(4 + 4 * cells, '\0');
    // Writes the low byte first by hand, so the format does not depend on the byte order of the
    // machine.
    auto put = [&bytes](size_t at, unsigned v) {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char((v >> 8) & 0xFF);
    };
    put(0, unsigned(block.Width));
    put(2, unsigned(block.Height));
    for (size_t i = 0; i < cells; ++i) {
        // Cell 0 has its lower id at byte 4 and its upper id at 6, cell 1 at 8 and 10.
        put(4 + 4 * i, block.Lower[i]);
        put(6 + 4 * i, block.Upper[i]);
    }
    return bytes;
}

// Reads what EncodeTileBlock wrote. On a wrong length it returns false and leaves the block
// untouched. Four bytes with a zero width or height pass as an empty block, which the caller has
// to sort out.
bool DecodeTileBlock(const std::string& bytes, TTileBlock& block)
{
    if (bytes.size() < 4)
        return false;
    // The casts to unsigned bytes matter where char is signed: a low byte of 0xFF would otherwise
    // extend to -1 and overwrite the high byte.
    auto get = [&bytes](size_t at) { return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8)); };
    const int w = get(0), h = get(2);
    const size_t cells = size_t(w) * size_t(h);
    // The length must match exactly before anything is resized, so the loop below cannot read past
    // the end of the bytes.
    if (bytes.size() != 4 + 4 * cells)
        return false;
    block.Width = w;
    block.Height = h;
    block.Lower.resize(cells);
    block.Upper.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
        block.Lower[i] = get(4 + 4 * i);
        block.Upper[i] = get(6 + 4 * i);
    }
    return true;
}

// ---- TFormMapEditor

TFormMapEditor::TFormMapEditor(QWidget* Parent) : TFormMapViewer(Parent)
{
    // This child box lies over the selected cells. A press on the selection therefore reaches it
    // and moves the block, while a press beside it reaches PaintBox.
    SelectArea = new TTransparentPaintBox(PaintBox);
    SelectArea->hide();
    SelectArea->setCursor(ScreenCursor(5, Qt::SizeAllCursor));
    PopupMenu1 = new QMenu(this);
    Menu_MapChips_Cut = AddEntry(PopupMenu1, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X));
    Menu_MapChips_Copy = AddEntry(PopupMenu1, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    Menu_MapChips_Paste = AddEntry(PopupMenu1, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    Menu_MapChips_Clear = AddEntry(PopupMenu1, "Clear", QKeySequence(Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Menu_MapChips_SelectAll = AddEntry(PopupMenu1, "Select all", QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // The event menu: its entries are carried out by the event layer, which connects to them.
    PopupMenu2 = new QMenu(this);
    Menu_Event_New = AddEntry(PopupMenu2, "New event");
    Menu_Event_Edit = AddEntry(PopupMenu2, "Edit event", QKeySequence(Qt::Key_Return));
    PopupMenu2->addSeparator();
    Menu_Event_Cut = AddEntry(PopupMenu2, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X));
    Menu_Event_Copy = AddEntry(PopupMenu2, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    Menu_Event_Paste = AddEntry(PopupMenu2, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    Menu_Event_Delete = AddEntry(PopupMenu2, "Delete", QKeySequence(Qt::Key_Delete));
    PopupMenu2->addSeparator();
    Menu_Event_MoveEvent = AddEntry(PopupMenu2, "Quick teleport event");
    Menu_SetPartyPosition = AddEntry(PopupMenu2, "Party start position");
    Menu_SetShipPosition = AddEntry(PopupMenu2, "Vehicle start position");
    connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
    FEventManager = std::make_unique<TTavEventManager>(this);
    // Changes made by the event layer come back through EventsChanged, which rebuilds the overlay
    // and marks the map as modified.
    FEventManager->OnChange = [this] { EventsChanged(); };
    // The event menu's entries run the event layer on the cursor cell; those after which
    // something else stands there fire the cursor notice.
    for (QAction* action : {Menu_Event_New, Menu_Event_Edit})
        connect(action, &QAction::triggered, this, [this] {
            RunEventEntry([this](int X, int Y) { FEventManager->EditEvent(X, Y, NewEventTile()); }, false);
        });
    // Ties a menu entry to the method that carries it out. The connection captures the row by
    // value, because the list in the loop is gone when the entry is triggered.
    struct TEventEntry {
        QAction* Action;
        void (TTavEventManager::*Run)(int X, int Y);
        bool Notice;
    };
    for (const TEventEntry& e :
         {TEventEntry{Menu_Event_Cut, &TTavEventManager::CutEvent, true},
          TEventEntry{Menu_Event_Copy, &TTavEventManager::CopyEvent, false},
          TEventEntry{Menu_Event_Paste, &TTavEventManager::PasteEvent, true},
          TEventEntry{Menu_Event_Delete, &TTavEventManager::DeleteEvent, true},
          TEventEntry{Menu_Event_MoveEvent, &TTavEventManager::NewTeleportEvent, false},
          TEventEntry{Menu_SetPartyPosition, &TTavEventManager::SetPartyStart, false},
          TEventEntry{Menu_SetShipPosition, &TTavEventManager::SetVehicleStart, false}})
        connect(e.Action, &QAction::triggered, this, [this, e] {
            RunEventEntry([this, e](int X, int Y) { (FEventManager.get()->*e.Run)(X, Y); }, e.Notice);
        });
    connect(Menu_MapChips_Cut, &QAction::triggered, this, [this] { CutSelection(); });
    connect(Menu_MapChips_Copy, &QAction::triggered, this, [this] {
        // CopySelection leaves the selection in place because CutSelection still needs it for
        // clearing, so dropping it is done here for the plain copy.
        CopySelection();
        Deselect();
    });
    connect(Menu_MapChips_Paste, &QAction::triggered, this, [this] { PasteSelection(); });
    connect(Menu_MapChips_Clear, &QAction::triggered, this, [this] { ClearSelection(); });
    connect(Menu_MapChips_SelectAll, &QAction::triggered, this, [this] { SelectAll(); });

    // While these 150 ms run, mouse moves do not widen a pick, so a quick right click with a
    // slight slip still picks a single cell.
    TriggerTimer = new QTimer(this);
    TriggerTimer->setInterval(150);
    TriggerTimer->setSingleShot(true);
    connect(TriggerTimer, &QTimer::timeout, this, [this] { TriggerTimerTimer(); });
    // Only asks for a repaint of the selection; how far the ants have moved is taken from the
    // clock in PaintOverlays.
    AnimateSelectionTimer = new QTimer(this);
    AnimateSelectionTimer->setInterval(50);
    connect(AnimateSelectionTimer, &QTimer::timeout, this, [this] { DrawSelectionAnts(); });
    AnimateSelectionTimer->start();

    // Without tracking, Qt sends moves only while a button is held, and the hover cursor would
    // stand still.
    PaintBox->setMouseTracking(true);
    // The overlays are painted after the picture, so cursor and selection can move without the
    // cells below being drawn again.
    PaintBox->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        PaintBoxPaint(Sender, Canvas, Clip);
        PaintOverlays(Canvas);
    };
    PaintBox->OnMouseDown = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                   QPoint Pos) {
        // The middle button is passed to the viewer's own handler and starts no stroke or pick.
        if (Button == Qt::MiddleButton) {
            if (IsLayerMode())
                EraseCursor();
            MiddleButtonDown(Sender, Button, Shift, Pos);
            return;
        }
        PaintBoxMouseDown(Button, Shift, Pos);
    };
    PaintBox->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, QPoint Pos) {
        PaintBoxMouseMove(Shift, Pos);
    };
    PaintBox->OnDblClick = [this](QObject*) { PaintBoxDblClick(); };
    // The dummy box takes the mouse while a stroke or a pick runs.
    DummyPaintBox->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
        // The box is shown while an operation has the mouse, so a press arriving here is another
        // button pressed during it, and that cancels the operation.
        if (Button != Qt::MiddleButton)
            AbortMouseOperation();
    };
    DummyPaintBox->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, QPoint Pos) {
        DummyPaintBoxMouseMove(Shift, Pos);
    };
    DummyPaintBox->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
        DummyPaintBoxMouseUp(Button);
    };
    DummyPaintBox->hide();
    SelectArea->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        // Global positions are used because the box moves along with the selection; positions
        // relative to it would jump after each cell.
        SelectAreaMouseDown(Button, SelectArea->mapToGlobal(Pos));
    };
    SelectArea->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, QPoint Pos) {
        SelectAreaMouseMove(SelectArea->mapToGlobal(Pos));
    };
    SelectArea->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
        SelectAreaMouseUp(Button);
    };
    // MapFrame is watched for keys, since a press on the map gives it the focus; PaintBox is
    // watched for leaving and for the right double click.
    MapFrame->installEventFilter(this);
    PaintBox->installEventFilter(this);
}

TFormMapEditor::~TFormMapEditor() = default;

// Every mode except memUpper gets the lower layer, event mode included. The map must be set.
TTavMapLayer& TFormMapEditor::Layer()
{
    return FMode == memUpper ? Map->UpperLayer : Map->LowerLayer;
}

bool TFormMapEditor::InMap(int X, int Y) const
{
    return Map && X >= 0 && Y >= 0 && X < Map->Width && Y < Map->Height;
}

void TFormMapEditor::SetEditMode(int Mode)
{
    if (Mode == FMode)
        return;
    FMode = Mode;
    if (FMode == memEvents) {
        // These corners give a width and height of 0 (-2 - -1 + 1), with left at -1. That is the
        // form of "no cursor" which the drawing code and InMap tests turn down.
        FCursor = QRect(QPoint(-1, -1), QPoint(-2, -2));
        FMouseCell = QPoint(-1, -1);
        Deselect();
    } else {
        RefreshMouseCursor();
    }
    if (OnCursorMove)
        OnCursorMove(this);
    RedrawMap();
}

void TFormMapEditor::SetTool(int Tool)
{
    // Done while the old tool is still set, because DrawSelectionAnts looks at FTool and would not
    // refresh the old frame after the change.
    Deselect();
    FTool = Tool;
    RedrawMap();
}

// The fill left under a lifted selection comes from the first tile of the lower pattern, so a new
// pattern means lifting again to put the new fill into the backups.
void TFormMapEditor::PatternChanged()
{
    FPatternOrigin = QPoint(0, 0);
    if (FLifted)
        LiftSelection();
}

void TFormMapEditor::MapChanged()
{
    Deselect();
    FLifted = false;
    // Backups, undo snapshots and shape mask take the size of the new map. ApplyShapeMask does
    // nothing when the mask has another size than the map.
    if (Map) {
        FBackupLower.SetSize(Map->Width, Map->Height);
        FBackupUpper.SetSize(Map->Width, Map->Height);
        FUndo.SetSize(Map->Width, Map->Height);
        FShapeMask.SetSize(Map->Width, Map->Height);
    }
    FCursor = QRect(QPoint(-1, -1), QPoint(-2, -2));
    FMouseCell = QPoint(-1, -1);
    FEventManager->MapTree = MapTree;
    FEventManager->Map = Map;
    TFormMapViewer::MapChanged();
    // Empties the ring, so that Undo cannot put tiles of the previous map into this one.
    FUndo.UndoCount = 0;
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::RedrawMap()
{
    RedrawAll();
    InvalidatePicture();
}

void TFormMapEditor::EventsChanged()
{
    // The overlay is rebuilt before the redraw, because DrawCell takes its markers from it.
    FEventMap.Build(MapTree, Map);
    RedrawMap();
    if (Map)
        Map->Modified = 1;
}

void TFormMapEditor::Undo()
{
    if (!Map || FUndo.UndoCount <= 0)
        return;
    THourglass hourglass;
    FUndo.Undo(*Map);
    // The lifted tiles and the backups belong to the state before the undo. Dropping the selection
    // keeps them from being written into the restored map.
    Deselect();
    FLifted = false;
    RedrawMap();
}

// ---- Drawing

void TFormMapEditor::DrawCell(int Column, int Row)
{
    if (!Map || Column < 0 || Row < 0 || Column >= Map->Width || Row >= Map->Height)
        return;
    // Position in the view: column 10 at cell size 32 with ScrollX 100 lies at pixel 220.
    const int px = Column * CellSize - ScrollX, py = Row * CellSize - ScrollY;
    TTavChipSetGraphic& tiles = Map->ChipSetGraphic;
    const bool panorama = DrawPanoramaCell(Column, Row, px, py);
    if (tiles.ChipSet()) {
        const bool draws = ToolDraws();
        // The lower tile is drawn with transparency only where a panorama lies behind it. The
        // upper tile is always drawn with it, so the lower one shows through.
        tiles.SetTransparentMode(panorama);
        const int lower = Map->LowerLayer.GetCell(Column, Row);
        // With a drawing tool the layer not being edited is dimmed: the lower one here while the
        // upper is edited, the upper one below while the lower is edited.
        if (lower >= 0)
            tiles.DrawTile(*FFront, px, py, CellSize, FMode == memUpper && draws, lower, 0);
        tiles.SetTransparentMode(true);
        const int upper = Map->UpperLayer.GetCell(Column, Row);
        if (upper >= 0) {
            if (FMode == memLower && draws) {
                // The opacity belongs to a sheet that later cells use too, so it is set back to
                // 255 directly after the tile.
                tiles.DimmedSheet().Opacity = 160;
                tiles.DrawTile(*FFront, px, py, CellSize, true, upper, 0);
                tiles.DimmedSheet().Opacity = 255;
            } else {
                tiles.DrawTile(*FFront, px, py, CellSize, false, upper, 0);
            }
        }
    }
    if (FMode == memEvents) {
        // Lines are drawn on the bottom and right edge only. The neighbours above and to the left
        // supply the other two, which keeps the grid one pixel wide.
        FillBoardRect(*FFront, Bounds(px, py + CellSize - 1, CellSize, 1), 0);
        FillBoardRect(*FFront, Bounds(px + CellSize - 1, py, 1, CellSize), 0);
    }
    // Values of 0 and below draw no marker. Outside event mode the markers are drawn in their half
    // form, so that the tiles stay readable.
    const int value = FEventMap.HasMap() ? FEventMap.GetCell(Column, Row) : 0;
    if (value > 0)
        FEventMap.DrawMarker(*FFront, px, py, CellSize, value, FMode != memEvents);
}

void TFormMapEditor::RedrawAll()
{
    TFormMapViewer::RedrawAll();
    UpdateSelectArea();
}

void TFormMapEditor::ScrollView()
{
    const bool moved = FDrawnX != ScrollX || FDrawnY != ScrollY;
    TFormMapViewer::ScrollView();
    if (moved)
        UpdateSelectArea();
}

// Cells may reach past the map. Each is brought back inside, so on a map 20 wide column -1 redraws
// column 19.
void TFormMapEditor::DrawCellsWrapped(const QRect& Cells)
{
    if (!Map || Map->Width <= 0 || Map->Height <= 0)
        return;
    for (int y = Cells.top(); y <= Cells.bottom(); ++y)
        for (int x = Cells.left(); x <= Cells.right(); ++x)
            DrawCell(Modulo(x, Map->Width), Modulo(y, Map->Height));
    InvalidateCellsWrapped(Cells);
}

// The overlays are painted over the board: the area frame, the cursor and the selection's ants.
void TFormMapEditor::PaintOverlays(QPainter& Canvas)
{
    if (!Map)
        return;
    if (MapTree) {
        if (const TTavMapTreeItem* item = MapTree->GetActiveItem()) {
            // Right and Bottom of the area are exclusive while QRect counts its last column and
            // row as inside, hence the - 1. An empty area is skipped.
            const TTavAreaRect& a = item->AreaRect;
            if (a.Right > a.Left && a.Bottom > a.Top)
                DrawDoubleFrame(Canvas, CellRectToPixels(
                                            QRect(QPoint(a.Left, a.Top), QPoint(a.Right - 1, a.Bottom - 1))));
        }
    }
    const bool cursorShown =
        FCursor.left() >= 0 && FCursor.width() > 0 && (FMode == memEvents || (IsLayerMode() && ToolDraws()));
    if (cursorShown) {
        QRect r(FCursor.left() * CellSize - ScrollX, FCursor.top() * CellSize - ScrollY,
                FCursor.width() * CellSize, FCursor.height() * CellSize);
        // The grid line left of a cell lies at px - 1, on the neighbour's last pixel, so the frame
        // is moved there in event mode.
        if (FMode == memEvents)
            r.translate(-1, -1);
        DrawSelectionFrame(Canvas, TFormChipSelector::SelectionColor(FMode), r);
    }
    if (FEventDrag && FMode == memEvents) {
        Canvas.setPen(QColor(160, 160, 160));
        Canvas.setBrush(Qt::NoBrush);
        // QPainter draws a one-pixel outline one pixel larger than the given size, so 31 fills a
        // cell of 32.
        Canvas.drawRect(FEventDragTarget.x() * CellSize - ScrollX, FEventDragTarget.y() * CellSize - ScrollY,
                        CellSize - 1, CellSize - 1);
    }
    if (FTool == metSelect && HasSelection() && IsLayerMode()) {
        const QRect r(FSelection.left() * CellSize - ScrollX, FSelection.top() * CellSize - ScrollY,
                      FSelection.width() * CellSize, FSelection.height() * CellSize);
        // The mask keeps the milliseconds within a non-negative int. Since the clock gives the
        // phase, no counter has to be kept between repaints.
        DrawMarchingRect(Canvas, int(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF), 16, Qt::white,
                         Qt::black, Qt::DotLine, r);
    }
}

// Paints nothing itself: it marks the cells of FCursor for repaint, with a margin of one cell for
// the frame, and PaintOverlays draws the frame later. EraseCursor must therefore run before
// FCursor changes and DrawCursor after it, or the old frame stays on the screen.
void TFormMapEditor::DrawCursor()
{
    if (FCursor.left() < 0 || FCursor.isEmpty())
        return;
    InvalidateCellsWrapped(FCursor.adjusted(-1, -1, 1, 1));
}

void TFormMapEditor::EraseCursor()
{
    DrawCursor();
}

void TFormMapEditor::DrawSelectionAnts()
{
    if (FTool == metSelect && HasSelection())
        InvalidateCells(FSelection.adjusted(-1, -1, 1, 1), 0, 0);
}

// The box is shown only for a selection of the select tool in a layer mode. Otherwise it has to be
// hidden, or it would take presses meant for PaintBox. It must be placed again whenever scroll
// position or cell size changes.
void TFormMapEditor::UpdateSelectArea()
{
    if (FTool == metSelect && HasSelection() && IsLayerMode()) {
        DrawSelectionAnts();
        SelectArea->setGeometry(FSelection.left() * CellSize - ScrollX, FSelection.top() * CellSize - ScrollY,
                                FSelection.width() * CellSize, FSelection.height() * CellSize);
        SelectArea->show();
        SelectArea->raise();
    } else {
        SelectArea->hide();
    }
}

void TFormMapEditor::RefreshMouseCursor()
{
    if (!IsLayerMode()) {
        PaintBox->setCursor(Qt::ArrowCursor);
        return;
    }
    // During the delay at the start of a pick a cursor of its own is shown; TriggerTimerTimer
    // calls here again to change back to the tool's cursor.
    if (FPicking && TriggerTimer->isActive()) {
        PaintBox->setCursor(ScreenCursor(6, Qt::PointingHandCursor));
        return;
    }
    // The tools' cursors by number, as the main window registered them.
    static const int numbers[] = {1, 2, 4, 8, 9, 3};
    const int number = FTool >= metSelect && FTool <= metFill ? numbers[FTool] : 1;
    PaintBox->setCursor(ScreenCursor(number, FTool == metSelect ? Qt::CrossCursor : Qt::PointingHandCursor));
}

// ---- Joining and stamping

int32_t TFormMapEditor::GetPatternChip(int X, int Y) const
{
    // The mode is the index of the pattern, clamped to the four that exist.
    const TTavCurrentChip& p = FPatterns[size_t(std::clamp(FMode, 0, 3))];
    const int w = std::clamp(int(p.Width), 1, MaxPatternSize),
              h = std::clamp(int(p.Height), 1, MaxPatternSize);
    // The pattern repeats from the anchor of the stroke over the whole map. With width 2 and
    // anchor 5, column 4 gives Modulo(-1, 2) = 1, the second column. Overlapping stamps of one
    // stroke therefore agree on each cell.
    return p.GetChip(Modulo(X - FPatternAnchor.x(), w), Modulo(Y - FPatternAnchor.y(), h));
}

// Wraps only along the axes on which the map loops. On the others the position stays as it is and
// PutChip drops it when it lies outside.
void TFormMapEditor::PutChipWrapped(int X, int Y, int Id, int Mask, bool Join, bool Redraw)
{
    if (!Map || Map->Width <= 0 || Map->Height <= 0)
        return;
    if (Map->LoopsHorizontally())
        X = Modulo(X, Map->Width);
    if (Map->LoopsVertically())
        Y = Modulo(Y, Map->Height);
    PutChip(X, Y, Id, Mask, Join, Redraw);
}

// Writes one tile into the edited layer. On the lower layer it works out which neighbours join and
// picks the matching pattern. Mask names the neighbour bits to work out anew; the other bits are
// kept from the pattern that Id already has. A cell outside the map or a negative id changes
// nothing.
void TFormMapEditor::PutChip(int X, int Y, int Id, int Mask, bool Join, bool Redraw)
{
    if (!InMap(X, Y) || Id < 0)
        return;
    auto write = [&](TTavMapLayer& layer, int id) {
        if (layer.GetCell(X, Y) == id)
            return;
        layer.SetCell(X, Y, id);
        if (Redraw) {
            DrawCell(X, Y);
            InvalidateCells(QRect(X, Y, 1, 1), 0, 0);
        }
    };
    if (FMode == memUpper) {
        write(Map->UpperLayer, Id);
        return;
    }
    TTavMapLayer& lower = Map->LowerLayer;
    // Turns the icon id of a kind back into its base, for example 4099 into 4050.
    if (Id < 5000 && Id % 50 == 49)
        Id -= 49;
    // With Shift held, or without Join, the id goes in as given and no neighbour is looked at.
    if (FShift || !Join) {
        write(lower, Id);
        return;
    }
    const int k = TileIdToPaletteIndex(Id);
    const int previous = Id < 5000 ? PatternMaskTable[size_t(Id % 50)] : 0;
    const TTavChipSetGraphic& tiles = Map->ChipSetGraphic;
    int computed = 0;
    std::array<int, 8> kinds{};
    for (size_t i = 0; i < 8; ++i) {
        const TNeighbour& n = Neighbours[i];
        const int e = TileIdToPaletteIndex(lower.GetCell(X + n.Dx, Y + n.Dy));
        kinds[i] = e;
        bool same;
        // A negative neighbour id has kind -1. It counts as joining, so the tile runs on there
        // without an edge, unless Ctrl is held.
        if (FCtrl && e == -1)
            same = false;
        else
            same = e == -1 || e == k || tiles.GetAutotileLink(e) == k || (k < 6 && e < 6);
        if (!same)
            computed |= n.Bit;
    }
    // Example for the cell above a stamped one, where Mask is 140: if it had mask 35 (open top)
    // and its bottom no longer joins, the bit 128 is added to the kept 35. PatternOfMask then adds
    // the hidden corners and looks up 175.
    const int mask = (computed & Mask) | (previous & ~Mask);
    int id = PaletteIndexToTileId(k);
    // Ids from 5000 have no patterns; they stay at the base id of their kind.
    if (Id < 5000)
        id += PatternOfMask(mask);
    if (k < 3) {
        // Sides and diagonals for the corner pieces, in the order of Neighbours.
        auto holds = [&](size_t i) {
            // For kind 2 each of the eight neighbours must have a kind below 2, and -1 counts as
            // such. For kinds 0 and 1 a side must be of kind 2, while a diagonal only has to join
            // according to the mask.
            if (k == 2)
                return kinds[i] < 2;
            if (Neighbours[i].Dx != 0 && Neighbours[i].Dy != 0)
                return (mask & Neighbours[i].Bit) == 0;
            return kinds[i] == 2;
        };
        const bool tl = holds(0), t = holds(1), tr = holds(2), l = holds(3), r = holds(4), bl = holds(5),
                   b = holds(6), br = holds(7);
        // A corner piece needs both its sides and the diagonal between them. Top left alone gives
        // 1 and adds 50 to the id; all four give 15 and add 750.
        int corners = 0;
        if (t && l && tl)
            corners |= 1;
        if (t && r && tr)
            corners |= 2;
        if (b && l && bl)
            corners |= 4;
        if (b && r && br)
            corners |= 8;
        id += 50 * corners;
    }
    write(lower, id);
}

// Puts the pattern's tile on a cell and then joins the eight cells around it to the change. The
// upper layer does not join, so it is finished after the first step.
void TFormMapEditor::StampChip(int X, int Y)
{
    PutChipWrapped(X, Y, GetPatternChip(X, Y), 255, true, true);
    if (FMode != memLower || !Map)
        return;
    for (const TNeighbour& n : Neighbours) {
        int nx = X + n.Dx, ny = Y + n.Dy;
        if (Map->LoopsHorizontally() && Map->Width > 0)
            nx = Modulo(nx, Map->Width);
        if (Map->LoopsVertically() && Map->Height > 0)
            ny = Modulo(ny, Map->Height);
        if (!InMap(nx, ny))
            continue;
        // The neighbour is written with its own id, and only the bits that face the stamped cell
        // are worked out again. Edges it has on its far sides stay as they were drawn.
        PutChip(nx, ny, Map->LowerLayer.GetCell(nx, ny), n.Facing, true, true);
    }
}

// The cells are tested before StampChip can wrap them, so the part of a pattern that hangs over
// the edge is left out even on a looping map.
void TFormMapEditor::StampPattern(int X, int Y)
{
    const TTavCurrentChip& p = GetCurrentChip();
    for (int row = 0; row < p.Height; ++row)
        for (int column = 0; column < p.Width; ++column)
            if (InMap(X + column, Y + row))
                StampChip(X + column, Y + row);
}

// Stamps the pattern on each step of a straight line between two mouse cells, so a fast mouse
// leaves no gaps. From (0,0) to (4,2) the error starts at 2 and the stamps fall on (0,0), (1,0),
// (2,1), (3,1) and (4,2). With A equal to B there is one stamp.
void TFormMapEditor::StampLine(QPoint A, QPoint B)
{
    const TTavCurrentChip& p = GetCurrentChip();
    const QRect span = QRect(A, B).normalized();
    // The extra cells cover the size of the pattern at the far end and the ring of neighbours that
    // StampChip joins again.
    InvalidateCellsWrapped(span.adjusted(-1, -1, p.Width + 1, p.Height + 1));
    const int dx = std::abs(B.x() - A.x()), dy = std::abs(B.y() - A.y());
    const int sx = B.x() >= A.x() ? 1 : -1, sy = B.y() >= A.y() ? 1 : -1;
    const int longer = std::max(dx, dy), shorter = std::min(dx, dy);
    int x = A.x(), y = A.y();
    int error = longer / 2;
    for (int step = 0; step <= longer; ++step) {
        StampPattern(x, y);
        if (dx >= dy)
            x += sx;
        else
            y += sy;
        error -= shorter;
        if (error < 0) {
            error += longer;
            if (dx >= dy)
                y += sy;
            else
                x += sx;
        }
    }
}

// ---- Shapes

void TFormMapEditor::DrawShape(const QRect& NewRect, const QRect& OldRect, bool Ellipse)
{
    if (!Map)
        return;
    // Includes the previous shape, so that cells it covered and the new one does not are put back.
    // The ring of one cell takes in the neighbours whose edges were joined to it.
    const QRect update = NewRect.united(OldRect).adjusted(-1, -1, 1, 1);
    FShapeMask.Clear();
    const TRect r = Bounds(NewRect.x(), NewRect.y(), NewRect.width(), NewRect.height());
    // A single cell is set directly. An ellipse needs more than two cells each way; smaller ones
    // are filled as rectangles.
    if (NewRect.width() == 1 && NewRect.height() == 1)
        FShapeMask.SetPixel(r.Left, r.Top, CellMaskWhite);
    else if (Ellipse && NewRect.width() > 2 && NewRect.height() > 2)
        FShapeMask.FillEllipse(r, CellMaskWhite);
    else
        FShapeMask.FillRect(r, CellMaskWhite);
    ApplyShapeMask(update, true);
}

void TFormMapEditor::DrawRectangleShape(const QRect& NewRect, const QRect& OldRect)
{
    DrawShape(NewRect, OldRect, false);
}

void TFormMapEditor::DrawEllipseShape(const QRect& NewRect, const QRect& OldRect)
{
    DrawShape(NewRect, OldRect, true);
}

void TFormMapEditor::FloodFillShape(QPoint Cell)
{
    if (!InMap(Cell.x(), Cell.y()))
        return;
    THourglass hourglass;
    const bool upper = FMode == memUpper;
    // The upper layer compares exact ids, the lower one kinds, so the differently joined tiles of
    // one kind count as one surface.
    const int reference = upper ? FBackupUpper.GetCell(Cell.x(), Cell.y())
                                : TileIdToPaletteIndex(FBackupLower.GetCell(Cell.x(), Cell.y()));
    FShapeMask.Clear();
    for (int y = 0; y < Map->Height; ++y)
        for (int x = 0; x < Map->Width; ++x) {
            const int v =
                upper ? Map->UpperLayer.GetCell(x, y) : TileIdToPaletteIndex(Map->LowerLayer.GetCell(x, y));
            if (v == reference)
                FShapeMask.SetPixel(x, y, 3);
        }
    FShapeMask.FloodFill(Cell.x(), Cell.y(), 0, CellMaskWhite);
    // Cells still holding 3 are of the same kind but were not reached from the clicked cell. They
    // must go back to 0, because ApplyShapeMask takes every value other than 0 as marked.
    for (int y = 0; y < Map->Height; ++y) {
        uint16_t* line = FShapeMask.ScanLine(y);
        for (int x = 0; x < Map->Width; ++x)
            if (line[x] == 3)
                line[x] = 0;
    }
    ApplyShapeMask(QRect(0, 0, Map->Width, Map->Height), false);
}

// Brings the marked cells into the layer in two passes. The first sets only the kinds and, with
// Restore, puts unmarked cells back from the backup; the second joins. Joining in the first pass
// would compare early cells with neighbours that are still to change.
void TFormMapEditor::ApplyShapeMask(const QRect& Cells, bool Restore)
{
    const int w = Map->Width, h = Map->Height;
    if (w <= 0 || h <= 0 || FShapeMask.Width() != w || FShapeMask.Height() != h)
        return;
    auto marked = [this, w, h](int x, int y) { return FShapeMask.Pixel(Modulo(x, w), Modulo(y, h)) != 0; };
    // Classify first: 2 inside (all eight neighbours marked), 1 border.
    std::vector<uint8_t> kind(size_t(w) * size_t(h), 0);
    for (int y = Cells.top(); y <= Cells.bottom(); ++y)
        for (int x = Cells.left(); x <= Cells.right(); ++x) {
            if (!marked(x, y))
                continue;
            bool inside = true;
            // The distinction decides the work of the second pass: a border cell must also rejoin
            // neighbours outside the shape, while all neighbours of an inside cell are marked and
            // get their own turn.
            for (const TNeighbour& n : Neighbours)
                inside = inside && marked(x + n.Dx, y + n.Dy);
            kind[size_t(Modulo(y, h)) * size_t(w) + size_t(Modulo(x, w))] = inside ? 2 : 1;
        }
    auto classOf = [&](int x, int y) {
        return kind[size_t(Modulo(y, h)) * size_t(w) + size_t(Modulo(x, w))];
    };
    TTavMapLayer& layer = Layer();
    const TTavMapLayer& backup = CurrentBackup();
    for (int y = Cells.top(); y <= Cells.bottom(); ++y)
        for (int x = Cells.left(); x <= Cells.right(); ++x) {
            const int mx = Modulo(x, w), my = Modulo(y, h);
            if (classOf(x, y) != 0) {
                if (FMode == memLower) {
                    const int chip = GetPatternChip(x, y);
                    const int k = TileIdToPaletteIndex(chip);
                    // A cell that already has the wanted kind keeps its tile until the second
                    // pass.
                    if (k != TileIdToPaletteIndex(layer.GetCell(mx, my))) {
                        // Plain kinds carry no pattern; the others take the base + 48 for now.
                        const int base = PaletteIndexToTileId(k);
                        layer.SetCell(mx, my, base < 5000 ? base + 48 : base);
                    }
                }
            } else if (Restore) {
                // Written without joining, so the cell gets back the edges it had before the
                // stroke.
                PutChipWrapped(mx, my, backup.GetCell(mx, my), 255, false, false);
            }
        }
    for (int y = Cells.top(); y <= Cells.bottom(); ++y)
        for (int x = Cells.left(); x <= Cells.right(); ++x) {
            const int mx = Modulo(x, w), my = Modulo(y, h);
            const int c = classOf(x, y);
            if (c == 1)
                StampChip(mx, my);
            else if (c == 2)
                PutChip(mx, my, GetPatternChip(mx, my), 255, true, false);
        }
    DrawCellsWrapped(Cells);
    UpdateSelectArea();
}

// ---- Strokes and picks

void TFormMapEditor::HoverAt(QPoint Cell)
{
    const TTavCurrentChip& p = GetCurrentChip();
    EraseCursor();
    // FPatternOrigin is the cell of the pattern that lies under the mouse. With origin (1,0) and
    // the mouse on column 5 the cursor starts at column 4.
    FCursor = QRect(Cell - FPatternOrigin, QSize(p.Width, p.Height));
    FMouseCell = Cell;
    DrawCursor();
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::BeginStroke(QPoint Cell, QPoint Grid)
{
    if (!Map || !IsLayerMode() || FTool == metZoom)
        return;
    HoverAt(Cell);
    FDragStart = FCursor.topLeft();
    EraseCursor();
    // The state before the first stamp serves three ends: restoring cells while a shape changes,
    // going back on an abort, and the undo step pushed at the end.
    FBackupLower.Assign(Map->LowerLayer);
    FBackupUpper.Assign(Map->UpperLayer);
    FPatternAnchor = Cell - FPatternOrigin;
    switch (FTool) {
    case metSelect:
        Deselect();
        FLifted = false;
        // The rubber band starts from a grid point, a crossing of cell borders, and not from a
        // cell. This allows a selection without any cells after a plain click.
        FRubberOrigin = Grid;
        AutoScrollTimer->start();
        break;
    case metPen:
        StampPattern(FCursor.left(), FCursor.top());
        break;
    case metRectangle:
    case metEllipse:
        // Shapes start at the cell under the mouse, not at the top left of the cursor: anchor plus
        // origin gives that cell again.
        FDragStart = FPatternAnchor + FPatternOrigin;
        StampChip(FDragStart.x(), FDragStart.y());
        break;
    case metFill:
        FDragStart = Cell;
        FloodFillShape(Cell);
        break;
    default:
        break;
    }
    FDrawing = true;
    DrawCursor();
}

void TFormMapEditor::ContinueStroke(QPoint Cell, QPoint Grid)
{
    if (!FDrawing || !Map)
        return;
    EraseCursor();
    const QPoint origin = FPatternOrigin;
    // FCursor still has the place of the last handled move, so adding the origin gives the
    // previous mouse cell.
    const QPoint previous = FCursor.topLeft() + origin;
    auto span = [](QPoint a, QPoint b) { return QRect(a, b).normalized(); };
    switch (FTool) {
    case metPen:
        StampLine(previous - origin, Cell - origin);
        break;
    case metRectangle:
        DrawRectangleShape(span(FDragStart, Cell), span(FDragStart, previous));
        break;
    case metEllipse:
        DrawEllipseShape(span(FDragStart, Cell), span(FDragStart, previous));
        break;
    case metSelect: {
        // Grid points run up to and including Width and Height, the border after the last cell.
        // Starting at 2 and ending at 5 selects columns 2 to 4, and so does the way back from 5 to
        // 2.
        const QPoint g(std::clamp(Grid.x(), 0, Map->Width), std::clamp(Grid.y(), 0, Map->Height));
        QRect s = QRect(FRubberOrigin, g - QPoint(1, 1)).normalized();
        if (FRubberOrigin.x() == g.x() || FRubberOrigin.y() == g.y())
            s = QRect();
        else
            s = QRect(QPoint(std::min(FRubberOrigin.x(), g.x()), std::min(FRubberOrigin.y(), g.y())),
                      QSize(std::abs(g.x() - FRubberOrigin.x()), std::abs(g.y() - FRubberOrigin.y())));
        if (s != FSelection) {
            Deselect();
            FSelection = s;
            UpdateSelectArea();
        }
        break;
    }
    default:
        break;
    }
    const TTavCurrentChip& p = GetCurrentChip();
    FCursor = QRect(Cell - origin, QSize(p.Width, p.Height));
    FMouseCell = Cell;
    if (FTool == metPen)
        DrawCursor();
}

// The pattern itself is left alone until the release. The old origin is saved because the pick
// replaces it, and AbortMouseOperation needs it back.
void TFormMapEditor::BeginPick(QPoint Cell)
{
    if (!Map || !IsLayerMode())
        return;
    FPicking = true;
    FSavedPatternOrigin = FPatternOrigin;
    EraseCursor();
    FCursor = QRect(Cell, QSize(1, 1));
    FDragStart = Cell;
    FPatternOrigin = QPoint(0, 0);
    DrawCursor();
    TriggerTimer->start();
    RefreshMouseCursor();
}

void TFormMapEditor::ContinuePick(QPoint Cell)
{
    if (!FPicking || !Map || Map->Width <= 0 || Map->Height <= 0)
        return;
    EraseCursor();
    // First kept inside the map, then within five cells of the start, because a pattern holds at
    // most 6 x 6 tiles.
    const int x = std::clamp(std::clamp(Cell.x(), 0, Map->Width - 1), FDragStart.x() - (MaxPatternSize - 1),
                             FDragStart.x() + (MaxPatternSize - 1));
    const int y = std::clamp(std::clamp(Cell.y(), 0, Map->Height - 1), FDragStart.y() - (MaxPatternSize - 1),
                             FDragStart.y() + (MaxPatternSize - 1));
    FCursor = QRect(FDragStart, QPoint(x, y)).normalized();
    // Dragging right or down leaves the mouse at the far end of the pattern. From column 3 to 5
    // the origin becomes 2, so the next hover puts the cursor at 5 - 2 = 3, where it already is.
    // Dragging left or up gives 0.
    FPatternOrigin = QPoint(std::max(0, x - FDragStart.x()), std::max(0, y - FDragStart.y()));
    DrawCursor();
}

void TFormMapEditor::EraseEventDragCursor()
{
    InvalidateCells(QRect(FEventDragTarget, QSize(1, 1)).adjusted(-1, -1, 1, 1), 0, 0);
}

// Gives the mouse back and tells whether an event was being dragged. The flag is cleared before
// the repaint request, because PaintOverlays draws the target frame for as long as it is set.
bool TFormMapEditor::EndCapture()
{
    DummyPaintBox->hide();
    DummyPaintBox->releaseMouse();
    if (!FEventDrag)
        return false;
    FEventDrag = false;
    EraseEventDragCursor();
    return true;
}

void TFormMapEditor::EndMouseOperation()
{
    if (EndCapture()) {
        // FCursor still marks the cell the drag began on. MoveEventAt moves it only on success, so
        // after a refused move the mouse cell below returns to the start.
        MoveEventAt(FCursor.topLeft(), FEventDragTarget);
        FMouseCell = FCursor.topLeft();
        DrawCursor();
        if (OnCursorMove)
            OnCursorMove(this);
    }
    if (FDrawing) {
        FDrawing = false;
        if (ToolDraws()) {
            // The layers from before the stroke are pushed, not the present ones. As this happens
            // at the release, an aborted stroke leaves no undo step.
            FUndo.PushLayers(*Map, FBackupLower, FBackupUpper);
            Map->Modified = 1;
        } else if (FTool == metSelect) {
            AutoScrollTimer->stop();
            LiftSelection();
        }
    }
    if (FPicking) {
        FPicking = false;
        TriggerTimer->stop();
        TTavCurrentChip& p = GetCurrentChip();
        p.Width = std::clamp(FCursor.width(), 1, MaxPatternSize);
        p.Height = std::clamp(FCursor.height(), 1, MaxPatternSize);
        for (int row = 0; row < p.Height; ++row)
            for (int column = 0; column < p.Width; ++column) {
                const int x = FCursor.left() + column, y = FCursor.top() + row;
                if (FMode == memUpper) {
                    p.SetChip(column, row, Map->UpperLayer.GetCell(x, y));
                } else {
                    const int id = Map->LowerLayer.GetCell(x, y);
                    // With Shift the exact tile is taken with its edges; otherwise the icon id
                    // makes PutChip join it anew.
                    p.SetChip(column, row, FShift ? id : PickedLowerIcon(id));
                }
            }
        if (OnPatternPicked)
            OnPatternPicked(this);
    }
    RefreshMouseCursor();
}

// Ends what is running without keeping it: a stroke is undone from the backups, a pick leaves the
// pattern as it was, and a dragged event stays on its cell because the result of EndCapture is not
// used.
void TFormMapEditor::AbortMouseOperation()
{
    EndCapture();
    if (FDrawing) {
        FDrawing = false;
        Map->LowerLayer.Assign(FBackupLower);
        Map->UpperLayer.Assign(FBackupUpper);
        if (FTool == metSelect) {
            Deselect();
            AutoScrollTimer->stop();
        }
        RedrawMap();
    }
    if (FPicking) {
        FPicking = false;
        TriggerTimer->stop();
        EraseCursor();
        const TTavCurrentChip& p = GetCurrentChip();
        FPatternOrigin = FSavedPatternOrigin;
        FCursor = QRect(FCursor.topLeft(), QSize(p.Width, p.Height));
        DrawCursor();
    }
    RefreshMouseCursor();
}

void TFormMapEditor::TriggerTimerTimer()
{
    TriggerTimer->stop();
    RefreshMouseCursor();
}

void TFormMapEditor::ZoomAt(QPoint Pixel, bool ZoomIn)
{
    const int old = CellSize;
    const int next = ZoomIn ? std::min(32, old * 2) : std::max(4, old / 2);
    if (next == old)
        return;
    const QPoint boxBefore = PaintBox->pos();
    // The point under the mouse is expressed for cells of 32 pixels, a scale common to all zoom
    // steps. At cell size 16 with ScrollX 100, pixel 60 gives 320.
    const int px = (Pixel.x() + ScrollX) * 32 / old, py = (Pixel.y() + ScrollY) * 32 / old;
    SetZoom(next);
    const QPoint boxAfter = PaintBox->pos();
    // Puts that point back under the mouse: 320 at size 32 and pixel 60 gives position 260. The
    // difference of the two box positions makes up for PaintBox having moved inside the frame when
    // the zoom changed.
    MapFrame->HorzScrollBar()->SetPosition(px * next / 32 + boxAfter.x() - Pixel.x() - boxBefore.x());
    MapFrame->VertScrollBar()->SetPosition(py * next / 32 + boxAfter.y() - Pixel.y() - boxBefore.y());
    MapFrameChange(MapFrame);
}

// ---- Event mode

bool TFormMapEditor::MoveEventAt(QPoint From, QPoint To)
{
    if (!Map || !FEventMap.HasMap() || !InMap(From.x(), From.y()) || !InMap(To.x(), To.y()))
        return false;
    const int value = FEventMap.GetCell(From.x(), From.y());
    // The target must be empty, and start positions count as occupied too. Dropping something on
    // its own cell is refused by the same test.
    if (value <= 0 || FEventMap.GetCell(To.x(), To.y()) != 0)
        return false;
    if (value >= StartPosPartyValue && value <= StartPosAirshipValue) {
        if (!MapTree)
            return false;
        // The four start values are consecutive, so 60003 gives index 2.
        const int index = value - StartPosPartyValue;
        MapTree->StartPositions.SetX(index, To.x());
        MapTree->StartPositions.SetY(index, To.y());
    } else {
        TTavEventItem* event = Map->Events.GetById(value);
        // The value comes from the overlay. A missing event means that the overlay and the event
        // list no longer agree.
        AppAssert(event != nullptr, MapEditorModule, 1654);
        event->X = To.x();
        event->Y = To.y();
    }
    FCursor = QRect(To, QSize(1, 1));
    EventsChanged();
    return true;
}

void TFormMapEditor::MoveEventCursor(int Dx, int Dy)
{
    if (!Map || !InMap(FCursor.left(), FCursor.top()))
        return;
    const int x = std::clamp(FCursor.left() + Dx, 0, Map->Width - 1);
    const int y = std::clamp(FCursor.top() + Dy, 0, Map->Height - 1);
    EraseCursor();
    FCursor = QRect(x, y, 1, 1);
    FMouseCell = QPoint(x, y);
    DrawCursor();
    // Keep the cursor visible.
    TScrollFrameBar* bars[2] = {MapFrame->HorzScrollBar(), MapFrame->VertScrollBar()};
    const int cells[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        TScrollFrameBar* bar = bars[i];
        // Past the far edge the cell is moved to the end of the page: with page 320, position 0
        // and size 32, cell 10 sets position 32. The second test handles the near edge; it comes
        // last and wins when the page is very small.
        if (cells[i] >= (bar->Position() + bar->PageSize()) / CellSize)
            bar->SetPosition(cells[i] * CellSize + CellSize - bar->PageSize());
        if (bar->Position() / CellSize >= cells[i])
            bar->SetPosition(cells[i] * CellSize);
    }
    MapFrameChange(MapFrame);
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::SwitchLayer()
{
    if (!IsLayerMode())
        return;
    SetEditMode(FMode == memLower ? memUpper : memLower);
    if (OnLayerSwitched)
        OnLayerSwitched(this);
}

// ---- Selections

void TFormMapEditor::SetSelection(const QRect& Cells)
{
    // Sets the frame only. The clip layers keep their old content until LiftSelection fills them.
    FSelection = Cells;
    UpdateSelectArea();
}

// Leaves the tiles on the map and does not touch FLifted, which the callers reset where needed.
// The repaint is requested while the old cells are still known.
void TFormMapEditor::Deselect()
{
    if (HasSelection())
        DrawSelectionAnts();
    FSelection = QRect();
    UpdateSelectArea();
}

// Copies the selected tiles into the clip layers and puts fill tiles in their place in the
// backups. The backups, which must equal the map beforehand, then show the map without the block;
// the map itself stays unchanged until the block is moved or cleared.
void TFormMapEditor::LiftSelection()
{
    FClipLower.SetSize(FSelection.width(), FSelection.height());
    FClipUpper.SetSize(FSelection.width(), FSelection.height());
    if (!HasSelection() || !Map)
        return;
    // Notes that the block has not moved yet and no undo step has been taken for it.
    FLifted = true;
    const int first = PatternOf(memLower).GetChip(0, 0);
    // Reduced to the start of its group of 50, so 4099 gives 4050. The fill is stored as it is,
    // without joining.
    const int fill = first < 5000 ? first - first % 50 : first;
    for (int row = 0; row < FSelection.height(); ++row)
        for (int column = 0; column < FSelection.width(); ++column) {
            const int x = FSelection.left() + column, y = FSelection.top() + row;
            FClipLower.SetCell(column, row, Map->LowerLayer.GetCell(x, y));
            FClipUpper.SetCell(column, row, Map->UpperLayer.GetCell(x, y));
            FBackupLower.SetCell(x, y, fill);
            FBackupUpper.SetCell(x, y, TTavMap::UpperFillValue);
        }
}

void TFormMapEditor::SelectAll()
{
    if (!Map)
        return;
    Deselect();
    // No stroke has made fresh backups here, so they are taken now; lifting writes its fill into
    // them.
    FBackupLower.Assign(Map->LowerLayer);
    FBackupUpper.Assign(Map->UpperLayer);
    FSelection = QRect(0, 0, Map->Width, Map->Height);
    LiftSelection();
    UpdateSelectArea();
    RefreshMouseCursor();
}

void TFormMapEditor::BeginSelectionMove()
{
    if (!Map || !HasSelection())
        return;
    // Only the first move of a lifted block pushes an undo step. Later moves of the same selection
    // belong to that step, and one undo takes them all back.
    if (FLifted) {
        FLifted = false;
        FUndo.Push(*Map);
        Map->Modified = 1;
    }
    FMovingSelection = true;
}

void TFormMapEditor::MoveSelectionBy(int Dx, int Dy)
{
    if (!Map || !HasSelection() || (Dx == 0 && Dy == 0))
        return;
    const QRect old = FSelection;
    const QRect now = old.translated(Dx, Dy);
    // Only cells the block has left are restored from the backups: moving columns 2 to 4 by one
    // restores column 2 and writes 3 to 5.
    for (int y = old.top(); y <= old.bottom(); ++y)
        for (int x = old.left(); x <= old.right(); ++x)
            if (!now.contains(x, y) && InMap(x, y)) {
                Map->LowerLayer.SetCell(x, y, FBackupLower.GetCell(x, y));
                Map->UpperLayer.SetCell(x, y, FBackupUpper.GetCell(x, y));
                DrawCell(x, y);
            }
    // The block is written from the clip layers and not from the map, so parts pushed over the
    // edge are not lost and return when it is moved back.
    for (int y = now.top(); y <= now.bottom(); ++y)
        for (int x = now.left(); x <= now.right(); ++x)
            if (InMap(x, y)) {
                Map->LowerLayer.SetCell(x, y, FClipLower.GetCell(x - now.left(), y - now.top()));
                Map->UpperLayer.SetCell(x, y, FClipUpper.GetCell(x - now.left(), y - now.top()));
                DrawCell(x, y);
            }
    InvalidateCells(old.united(now).adjusted(-1, -1, 1, 1), 0, 0);
    FSelection = now;
    UpdateSelectArea();
}

void TFormMapEditor::EndSelectionMove()
{
    if (!FMovingSelection)
        return;
    FMovingSelection = false;
    if (Map)
        Map->Modified = 1;
}

// Takes the tiles from the clip layers, so the selection must have been lifted or pasted before.
void TFormMapEditor::CopySelection()
{
    if (!HasSelection())
        return;
    TTileBlock block;
    block.Width = FClipLower.Width;
    block.Height = FClipLower.Height;
    const size_t cells = size_t(block.Width) * size_t(block.Height);
    block.Lower.resize(cells);
    block.Upper.resize(cells);
    for (int column = 0; column < block.Width; ++column)
        for (int row = 0; row < block.Height; ++row) {
            // Stored column by column: in a block 2 wide and 3 high, cell (1,0) has index 3.
            // PasteSelection uses the same formula.
            const size_t i = size_t(column) * size_t(block.Height) + size_t(row);
            block.Lower[i] = uint16_t(FClipLower.GetCell(column, row));
            block.Upper[i] = uint16_t(FClipUpper.GetCell(column, row));
        }
    ClipboardSetBlock(ClipboardFormatTiles, EncodeTileBlock(block));
}

void TFormMapEditor::PasteSelection()
{
    if (!Map)
        return;
    std::string bytes;
    TTileBlock block;
    if (!ClipboardGetBlock(ClipboardFormatTiles, bytes) || !DecodeTileBlock(bytes, block))
        return;
    // An empty block is well formed for DecodeTileBlock, but there is nothing to select.
    if (block.Width == 0 || block.Height == 0)
        return;
    Deselect();
    FClipLower.SetSize(block.Width, block.Height);
    FClipUpper.SetSize(block.Width, block.Height);
    // Centres the block in the visible part: with a view of 640, ScrollX 64, cell size 32 and
    // width 4, the left column is 12 - 2 = 10.
    const int left = (ViewWidth() / 2 + ScrollX) / CellSize - block.Width / 2;
    const int top = (ViewHeight() / 2 + ScrollY) / CellSize - block.Height / 2;
    FSelection = QRect(left, top, block.Width, block.Height);
    // Taken before the block is written and left without fill, so moving the pasted block away
    // uncovers the tiles that were there.
    FBackupLower.Assign(Map->LowerLayer);
    FBackupUpper.Assign(Map->UpperLayer);
    FUndo.Push(*Map);
    Map->Modified = 1;
    // The undo step was pushed just above. This keeps BeginSelectionMove from adding another, so
    // one undo removes the paste along with its moves.
    FLifted = false;
    for (int column = 0; column < block.Width; ++column)
        for (int row = 0; row < block.Height; ++row) {
            const size_t i = size_t(column) * size_t(block.Height) + size_t(row);
            FClipLower.SetCell(column, row, block.Lower[i]);
            FClipUpper.SetCell(column, row, block.Upper[i]);
            Map->LowerLayer.SetCell(left + column, top + row, block.Lower[i]);
            Map->UpperLayer.SetCell(left + column, top + row, block.Upper[i]);
        }
    DrawCellRange(FSelection);
    InvalidateCells(FSelection, 0, 0);
    UpdateSelectArea();
}

void TFormMapEditor::ClearSelection()
{
    if (!HasSelection() || !Map)
        return;
    // Pushed before the cells change. What appears next comes from the backups: the fill for a
    // lifted block, the former tiles for a pasted one.
    FUndo.Push(*Map);
    Map->Modified = 1;
    for (int y = FSelection.top(); y <= FSelection.bottom(); ++y)
        for (int x = FSelection.left(); x <= FSelection.right(); ++x)
            if (InMap(x, y)) {
                Map->LowerLayer.SetCell(x, y, FBackupLower.GetCell(x, y));
                Map->UpperLayer.SetCell(x, y, FBackupUpper.GetCell(x, y));
                DrawCell(x, y);
            }
    InvalidateCells(FSelection, 0, 0);
    FLifted = false;
    Deselect();
}

void TFormMapEditor::CutSelection()
{
    // The copy has to come first, because clearing ends by dropping the selection.
    CopySelection();
    ClearSelection();
}

// ---- Mouse and keys

void TFormMapEditor::PaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos)
{
    // PutChip and the pick read the Shift and Ctrl state from members, so it is refreshed with
    // each mouse event.
    SetModifiers(Shift & Qt::ShiftModifier, Shift & Qt::ControlModifier);
    if (!Map)
        return;
    if (!IsLayerMode()) {
        PaintBox->setCursor(Qt::ArrowCursor);
        return;
    }
    RefreshMouseCursor();
    HoverAt(PointToCell(Pos.x(), Pos.y()));
}

void TFormMapEditor::PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos)
{
    SetModifiers(Shift & Qt::ShiftModifier, Shift & Qt::ControlModifier);
    // Set by a double click: the press belonging to it must not start a stroke or a drag.
    if (FCancelNextPress) {
        FCancelNextPress = false;
        AbortMouseOperation();
        return;
    }
    if (!Map || QWidget::mouseGrabber())
        return;
    // Keys arrive through the event filter on MapFrame, so it needs the focus after a click on the
    // map.
    MapFrame->setFocus();
    const QPoint cell = PointToCell(Pos.x(), Pos.y());
    if (FMode == memEvents) {
        EraseCursor();
        FCursor = QRect(cell, QSize(1, 1));
        FMouseCell = cell;
        DrawCursor();
        if (OnCursorMove)
            OnCursorMove(this);
        if (Button == Qt::RightButton) {
            PopupMenu2->popup(PaintBox->mapToGlobal(Pos));
            return;
        }
        // A drag starts only on a cell with an event or a start position.
        if (Button == Qt::LeftButton && FEventMap.HasMap() && FEventMap.GetCell(cell.x(), cell.y()) > 0) {
            FEventDrag = true;
            FEventDragTarget = cell;
            DummyPaintBox->show();
            DummyPaintBox->raise();
            DummyPaintBox->grabMouse();
        }
        return;
    }
    if (!IsLayerMode())
        return;
    if (FTool == metZoom) {
        ZoomAt(Pos, Button == Qt::LeftButton);
        return;
    }
    if (Button == Qt::RightButton && FTool == metSelect) {
        // A right press on the selection itself goes to SelectArea. Here it fell beside it, so the
        // selection is dropped before the menu opens.
        Deselect();
        PopupMenu1->popup(PaintBox->mapToGlobal(Pos));
        return;
    }
    HoverAt(cell);
    // The dummy box takes the mouse before the stroke begins, so that the following moves and the
    // release reach the handlers that continue and finish it.
    DummyPaintBox->show();
    DummyPaintBox->raise();
    DummyPaintBox->grabMouse();
    if (Button == Qt::LeftButton)
        BeginStroke(cell, PointToGridPoint(Pos.x(), Pos.y()));
    else if (Button == Qt::RightButton)
        BeginPick(cell);
}

void TFormMapEditor::DummyPaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos)
{
    SetModifiers(Shift & Qt::ShiftModifier, Shift & Qt::ControlModifier);
    const QPoint cell = PointToCell(Pos.x(), Pos.y());
    if (FEventDrag) {
        // Called before and after the target changes, so both the old and the new cell are
        // repainted.
        EraseEventDragCursor();
        FEventDragTarget = cell;
        FMouseCell = cell;
        // The drag cursor is painted with the overlays.
        EraseEventDragCursor();
    }
    // Moves are skipped while a repaint is still waiting. The pen loses nothing by this, because
    // the next line starts at the last cell that was handled.
    if (FDrawing && !HasPendingRepaint())
        ContinueStroke(cell, PointToGridPoint(Pos.x(), Pos.y()));
    else if (FPicking && !TriggerTimer->isActive())
        ContinuePick(cell);
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::DummyPaintBoxMouseUp(Qt::MouseButton Button)
{
    if (Button == Qt::MiddleButton)
        return;
    EndMouseOperation();
}

void TFormMapEditor::PaintBoxDblClick()
{
    // With the zoom tool in a layer mode two quick clicks are meant to zoom twice, so the press is
    // let through there.
    if (!(FTool == metZoom && IsLayerMode()))
        FCancelNextPress = true;
    if (FMode == memEvents) {
        // The entries' visible and enabled states are read below and must fit the cursor cell
        // although the menu is not opened. On a start position neither branch runs, as editing is
        // disabled and the new entry hidden.
        PopupMenu2Popup();
        if (Menu_Event_Edit->isVisible() && Menu_Event_Edit->isEnabled())
            Menu_Event_Edit->trigger();
        else if (Menu_Event_New->isVisible())
            Menu_Event_New->trigger();
    }
}

void TFormMapEditor::SelectAreaMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (Button == Qt::LeftButton) {
        BeginSelectionMove();
        FMoveReference = Pos;
        SelectArea->grabMouse();
    } else if (Button == Qt::RightButton) {
        // A right press during a move calls it off: the latest snapshot goes back into the map,
        // which uses it up, and the restored map is pushed in its place.
        if (FMovingSelection) {
            FMovingSelection = false;
            SelectArea->releaseMouse();
            Undo();
            if (Map)
                FUndo.Push(*Map);
        } else {
            PopupMenu1->popup(Pos);
        }
    }
}

// Whole cell steps of the mouse from the reference on one axis: the reference moves by a cell
// each time the mouse passes half a cell from it.
static int WholeCellSteps(int Pos, int& Reference, int CellSize)
{
    // Example with cell size 32, reference 100 and mouse 150: the distance 50 moves the reference
    // to 132, the remaining 18 to 164, and the result is 2. The loops need a cell size above 0.
    int steps = 0;
    while (Pos - Reference > CellSize / 2) {
        Reference += CellSize;
        ++steps;
    }
    while (Reference - Pos > CellSize / 2) {
        Reference -= CellSize;
        --steps;
    }
    return steps;
}

void TFormMapEditor::SelectAreaMouseMove(QPoint Pos)
{
    if (!FMovingSelection)
        return;
    // The reference is changed in place, so the part of a cell left over counts towards the next
    // move.
    const int dx = WholeCellSteps(Pos.x(), FMoveReference.rx(), CellSize);
    const int dy = WholeCellSteps(Pos.y(), FMoveReference.ry(), CellSize);
    MoveSelectionBy(dx, dy);
}

void TFormMapEditor::SelectAreaMouseUp(Qt::MouseButton Button)
{
    if (Button != Qt::LeftButton)
        return;
    SelectArea->releaseMouse();
    EndSelectionMove();
}

int TFormMapEditor::NewEventTile() const
{
    // The chosen tile is passed on as its distance from the upper layer's fill value, so the fill
    // tile itself gives 0.
    return FPatterns[size_t(memEvents)].Chips[0][0] - int(TTavMap::UpperFillValue);
}

void TFormMapEditor::RunEventEntry(const std::function<void(int X, int Y)>& Entry, bool Notice)
{
    if (!InMap(FCursor.left(), FCursor.top()))
        return;
    // A drag, stroke or pick still running is ended first, so the entry does not start with the
    // mouse captured.
    AbortMouseOperation();
    UpdatePaintBox();
    Entry(FCursor.left(), FCursor.top());
    if (Notice && OnCursorMove)
        OnCursorMove(this);
}

// Gives 0 when no map is built into the overlay or the cursor is outside, which keeps GetCell from
// asserting or returning -1.
int TFormMapEditor::EventValueAtCursor() const
{
    if (!FEventMap.HasMap() || !InMap(FCursor.left(), FCursor.top()))
        return 0;
    return FEventMap.GetCell(FCursor.left(), FCursor.top());
}

// Fits the menu to the cursor cell. Start positions, from 60001 on, can be cut, copied and deleted
// but not edited; pasting and placing need an empty cell. The keys and the double click call this
// as well, since they use the entries without opening the menu.
void TFormMapEditor::PopupMenu2Popup()
{
    const int v = EventValueAtCursor();
    const bool empty = v <= 0;
    Menu_Event_New->setVisible(empty);
    Menu_Event_Edit->setVisible(!empty);
    Menu_Event_Edit->setEnabled(!empty && v < StartPosPartyValue);
    PopupMenu2->setDefaultAction(empty ? Menu_Event_New : Menu_Event_Edit);
    Menu_Event_Cut->setEnabled(!empty);
    Menu_Event_Copy->setEnabled(!empty);
    Menu_Event_Delete->setEnabled(!empty);
    Menu_Event_Paste->setEnabled(empty && ClipboardHasBlock(ClipboardFormatEvents));
    Menu_Event_MoveEvent->setVisible(empty);
    Menu_SetPartyPosition->setVisible(empty);
    Menu_SetShipPosition->setVisible(empty);
}

void TFormMapEditor::PopupMenu1Popup()
{
    const bool selection = HasSelection();
    Menu_MapChips_Cut->setEnabled(selection);
    Menu_MapChips_Copy->setEnabled(selection);
    Menu_MapChips_Clear->setEnabled(selection);
    Menu_MapChips_Paste->setEnabled(ClipboardHasBlock(ClipboardFormatTiles));
    Menu_MapChips_SelectAll->setEnabled(true);
}

// Returns true when the key is used up, and eventFilter then stops it from going further. Undo
// works in every mode; the rest depends on the mode and, for layers, on the select tool.
bool TFormMapEditor::HandleKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    const bool ctrl = Modifiers & Qt::ControlModifier;
    if (ctrl && Key == Qt::Key_Z) {
        Undo();
        return true;
    }
    if (FMode == memEvents && InMap(FCursor.left(), FCursor.top())) {
        QAction* entry = nullptr;
        if (ctrl && Key == Qt::Key_C)
            entry = Menu_Event_Copy;
        else if (ctrl && Key == Qt::Key_V)
            entry = Menu_Event_Paste;
        else if (ctrl && Key == Qt::Key_X)
            entry = Menu_Event_Cut;
        else if (Key == Qt::Key_Delete)
            entry = Menu_Event_Delete;
        else if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            entry = Menu_Event_Edit;
        if (entry) {
            PopupMenu2Popup();
            // Enter on an empty cell makes a new event, as the menu's default entry would.
            if (entry == Menu_Event_Edit && !entry->isVisible())
                entry = Menu_Event_New;
            if (entry->isEnabled())
                entry->trigger();
            // The key counts as used even when its entry is disabled, so it does not go on to
            // another handler.
            return true;
        }
    }
    if (FMode == memEvents) {
        const int dx = Key == Qt::Key_Left ? -1 : Key == Qt::Key_Right ? 1 : 0;
        const int dy = Key == Qt::Key_Up ? -1 : Key == Qt::Key_Down ? 1 : 0;
        if (dx == 0 && dy == 0)
            return false;
        MoveEventCursor(dx, dy);
        return true;
    }
    if (!IsLayerMode() || FTool != metSelect)
        return false;
    // Brings the enabled states up to date, because they are otherwise set only when the menu
    // opens.
    PopupMenu1Popup();
    QAction* action = nullptr;
    if (ctrl && Key == Qt::Key_A)
        action = Menu_MapChips_SelectAll;
    else if (ctrl && Key == Qt::Key_C)
        action = Menu_MapChips_Copy;
    else if (ctrl && Key == Qt::Key_V)
        action = Menu_MapChips_Paste;
    else if (ctrl && Key == Qt::Key_X)
        action = Menu_MapChips_Cut;
    else if (Key == Qt::Key_Delete)
        action = Menu_MapChips_Clear;
    if (!action)
        return false;
    if (action->isEnabled())
        action->trigger();
    return true;
}

bool TFormMapEditor::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    } else if (Event->type() == QEvent::MouseButtonDblClick && Watched == PaintBox &&
               static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton && FTool != metZoom) {
        SwitchLayer();
        // The double click's own press follows: it must not pick in the layer just switched to.
        FCancelNextPress = true;
    } else if (Event->type() == QEvent::Leave && Watched == PaintBox) {
        // The layer cursor follows the mouse and vanishes with it. In event mode the cursor marks
        // a chosen cell and stays, and during a pick it marks the tiles being picked.
        if (FMode != memEvents && !FPicking) {
            EraseCursor();
            FCursor = QRect(QPoint(-1, -1), QPoint(-2, -2));
            FMouseCell = QPoint(-1, -1);
        }
        if (OnCursorMove)
            OnCursorMove(this);
    }
    return TFormMapViewer::eventFilter(Watched, Event);
}
