/*
 * Draws the map editor's markers and frames, converts between tile ids and palette positions, and
 * keeps layer snapshots for undo. Snapshots of both layers go into a ring of slots, from which
 * Undo takes the newest first. For events, Build copies the occupants of the map into a grid of
 * values, GetCell reads a value and DrawMarker paints it. The grid and EventValueAtCell share one
 * walk over the occupants, so they agree on which of them owns a cell. As the grid is a copy,
 * Build has to run again after events or start positions change.
 */
#include "MapEditUtils.h"

#include "AppAssert.h"
#include "ControlPaint.h"
#include "MapGraphics.h"
#include "TD_MapTree.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

static void InitMapEditArt()
{
    // The macro makes sure that resources in a static library are registered. It declares a
    // function, so it must be expanded outside any namespace, hence this wrapper.
    Q_INIT_RESOURCE(MapEditArt);
}

void FillBoardRect(TVesperBoard& board, const TRect& rect, uint16_t colour)
{
    // The rectangle is clipped to the board, as the fill below writes straight into the scan
    // lines: columns -3 to 5 become 0 to 5.
    const int left = std::max(rect.Left, 0);
    const int right = std::min(rect.Right, board.GetWidth());
    const int top = std::max(rect.Top, 0);
    const int bottom = std::min(rect.Bottom, board.GetHeight());
    // A reversed range would make std::fill run past its end. An empty height needs no test, since
    // the loop then does not run.
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y)
        std::fill(board.ScanLine(y) + left, board.ScanLine(y) + right, colour);
}

// ---- TStartPosMark

static int CellSizeSlot(int cellSize)
{
    // The slots follow the order of the STARTPOS images, largest cells first. Other sizes give -1
    // and draw no mark.
    switch (cellSize) {
    case 32:
        return 0;
    case 16:
        return 1;
    case 8:
        return 2;
    case 4:
        return 3;
    default:
        return -1;
    }
}

TStartPosMark::TStartPosMark()
{
    // The static local runs the registration once, at the first construction, and before the
    // images are opened below.
    static const bool once = (InitMapEditArt(), true);
    (void)once;
    for (size_t i = 0; i < sheets_.size(); ++i) {
        TVesperSheet& sheet = sheets_[i];
        sheet.AutoSize = true;
        sheet.Transparent = true;
        const QImage image(QStringLiteral(":/mapeditor/STARTPOS%1").arg(i + 1));
        if (!image.isNull())
            sheet.LoadFromBitmap(TBitmap::FromQImage(image));
    }
}

TVesperSheet* TStartPosMark::SheetFor(int cellSize)
{
    const int slot = CellSizeSlot(cellSize);
    return slot < 0 ? nullptr : &sheets_[size_t(slot)];
}

void TStartPosMark::Draw(TVesperBoard& board, int x, int y, int frame, int cellSize, bool half)
{
    TVesperSheet* sheet = SheetFor(cellSize);
    if (!sheet)
        return;
    // The sheet is kept between calls, so the opacity is set every time, or a half-opaque draw
    // would affect the next one.
    sheet->Opacity = half ? 128 : 255;
    // The frames lie side by side: frame 3 at cell size 16 starts at x = 48.
    board.DrawSheet(x, y, Bounds(cellSize * frame, 0, cellSize, cellSize), *sheet);
}

// ---- conversions

int TileIdToPaletteIndex(int id)
{
    if (id < 0)
        return -1;
    // Each thousand is one palette entry, so 2500 gives 2.
    if (id < 3000)
        return id / 1000;
    // Steps of 50 from here: 3000, 3050 and 3100 give 3, 4 and 5.
    if (id < 4000)
        return (id - 3000) / 50 + 3;
    // Single tiles have an entry each: 5000 gives 18, 5001 gives 19.
    if (id > 4999)
        return id - 4982;
    // 4000 gives 6 and 4550 gives 17, the last entry before the single tiles.
    return (id - 4000) / 50 + 6;
}

int PaletteIndexToTileId(int index)
{
    // The result is the first id of the entry's group, so 2500 goes to 2 and comes back as 2000. A
    // negative index gives a negative id.
    if (index < 3)
        return index * 1000;
    // 3 gives 3000 and 5 gives 3100.
    if (index < 6)
        return index * 50 + 2850;
    if (index > 17)
        return index + 4982;
    // 6 gives 4000 and 17 gives 4550.
    return index * 50 + 3700;
}

// ---- TTavCurrentChip

int32_t TTavCurrentChip::GetChip(int column, int row) const
{
    AppAssert(column >= 0 && column < MaxPatternSize, MapEditUtilsModule, 228);
    AppAssert(row >= 0 && row < MaxPatternSize, MapEditUtilsModule, 229);
    // The column is the first index here, while the cells of a layer are stored row by row.
    return Chips[column][row];
}

void TTavCurrentChip::SetChip(int column, int row, int32_t id)
{
    AppAssert(column >= 0 && column < MaxPatternSize, MapEditUtilsModule, 236);
    AppAssert(row >= 0 && row < MaxPatternSize, MapEditUtilsModule, 237);
    Chips[column][row] = id;
}

// ---- TTavMapEditUndoManager

void TTavMapEditUndoManager::SetSize(int width, int height)
{
    for (int i = 0; i < Depth; ++i) {
        LowerSnapshots[size_t(i)].SetSize(width, height);
        UpperSnapshots[size_t(i)].SetSize(width, height);
    }
}

static void CopyCells(const TTavMapLayer& source, TTavMapLayer& dest, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A source smaller than the map is padded with the fill value: copying 20 columns into
            // 25 fills columns 20 to 24.
            const bool inside = x < source.Width && y < source.Height;
            dest.SetCell(
                x, y, inside ? source.Cells[size_t(y) * size_t(source.Width) + size_t(x)] : dest.FillValue);
        }
}

void TTavMapEditUndoManager::Store(const TTavMap& map, const TTavMapLayer& lower, const TTavMapLayer& upper)
{
    TTavMapLayer& lowerSlot = LowerSnapshots[size_t(NextSlot)];
    TTavMapLayer& upperSlot = UpperSnapshots[size_t(NextSlot)];
    // A ring not yet sized to this map is sized now rather than cut the snapshot short.
    if (lowerSlot.Width != map.Width || lowerSlot.Height != map.Height)
        lowerSlot.SetSize(map.Width, map.Height);
    if (upperSlot.Width != map.Width || upperSlot.Height != map.Height)
        upperSlot.SetSize(map.Width, map.Height);
    CopyCells(lower, lowerSlot, map.Width, map.Height);
    CopyCells(upper, upperSlot, map.Width, map.Height);
    // NextSlot is the slot to write next. Once the ring is full that is the oldest snapshot, which
    // is overwritten while UndoCount stays at Depth.
    NextSlot = (NextSlot + 1) % Depth;
    UndoCount = std::min(UndoCount + 1, Depth);
}

void TTavMapEditUndoManager::Push(const TTavMap& map)
{
    Store(map, map.LowerLayer, map.UpperLayer);
}

void TTavMapEditUndoManager::PushLayers(const TTavMap& map, const TTavMapLayer& lower,
                                        const TTavMapLayer& upper)
{
    // The map supplies only the size here; the cells come from the layers passed in, which need
    // not be its present ones.
    Store(map, lower, upper);
}

void TTavMapEditUndoManager::Undo(TTavMap& map)
{
    if (UndoCount <= 0)
        return;
    // Adding Depth keeps the remainder from going negative: slot 0 steps back to Depth - 1. The
    // slot taken is free again, so the next push overwrites it.
    NextSlot = (NextSlot + Depth - 1) % Depth;
    --UndoCount;
    const TTavMapLayer& lower = LowerSnapshots[size_t(NextSlot)];
    const TTavMapLayer& upper = UpperSnapshots[size_t(NextSlot)];
    // The map may have another size than the snapshot; only cells present in both are restored and
    // the rest keep their contents.
    const int width = std::min({map.Width, lower.Width, upper.Width});
    const int height = std::min({map.Height, lower.Height, upper.Height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            map.LowerLayer.SetCell(x, y, lower.Cells[size_t(y) * size_t(lower.Width) + size_t(x)]);
            map.UpperLayer.SetCell(x, y, upper.Cells[size_t(y) * size_t(upper.Width) + size_t(x)]);
        }
}

// ---- TTavEventMap

TTavEventMap::TTavEventMap()
{
    scratch_.SetSize(16, 16);
}

void ForEachCellOccupant(const TTavMapTree* mapTree, const TTavMap* map,
                         const std::function<void(int column, int row, int value)>& visit)
{
    if (!map)
        return;
    const int width = std::max(map->Width, 0);
    const int height = std::max(map->Height, 0);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    // Events are visited before start positions. Both users of this walk let the last visit win,
    // so a start position hides an event in the same cell.
    for (int i = 0; i < map->Events.GetCount(); ++i) {
        const TTavEventItem* event = map->Events.GetItem(i);
        // Ids beyond the event range would read as start positions or be cut to 16 bits.
        if (event->Id >= 1 && event->Id <= MaxEventId && inside(event->X, event->Y))
            visit(event->X, event->Y, event->Id);
    }
    if (!mapTree)
        return;
    // Start positions belong to the map shown; while an area is selected the tree's active id
    // is the area's, and start positions placed there are stored with the map's id.
    const TTavMapStartPosition& starts = mapTree->StartPositions;
    for (int i = 0; i < TTavMapStartPosition::Count; ++i) {
        const int x = starts.GetX(i), y = starts.GetY(i);
        if (starts.GetMapId(i) == map->Id && x >= 0 && inside(x, y))
            visit(x, y, StartPosPartyValue + i);
    }
}

int EventValueAtCell(const TTavMapTree* mapTree, const TTavMap* map, int column, int row)
{
    // -1 stands for outside the map, 0 for an empty cell.
    if (!map || column < 0 || row < 0 || column >= map->Width || row >= map->Height)
        return -1;
    int value = 0;
    ForEachCellOccupant(mapTree, map, [&](int x, int y, int v) {
        if (x == column && y == row)
            value = v;
    });
    return value;
}

void TTavEventMap::Build(const TTavMapTree* mapTree, TTavPicturedMap* map)
{
    mapTree_ = mapTree;
    // DrawMarker reads events and graphics through this pointer, so the map must outlive its use
    // here.
    map_ = map;
    width_ = map ? std::max(map->Width, 0) : 0;
    height_ = map ? std::max(map->Height, 0) : 0;
    cells_.assign(size_t(width_) * size_t(height_), 0);
    ForEachCellOccupant(mapTree, map, [this](int x, int y, int value) {
        cells_[size_t(y) * size_t(width_) + size_t(x)] = uint16_t(value);
    });
}

int TTavEventMap::GetCell(int column, int row) const
{
    AppAssert(map_ != nullptr, MapEditUtilsModule, 422);
    if (column < 0 || row < 0 || column >= width_ || row >= height_)
        return -1;
    return cells_[size_t(row) * size_t(width_) + size_t(column)];
}

void TTavEventMap::DrawMarker(TVesperBoard& board, int x, int y, int cellSize, int value, bool half)
{
    // Start positions have their own frames at every supported cell size, counted from the party's
    // value as frame 0.
    if (value >= StartPosPartyValue && value <= StartPosAirshipValue) {
        marks_.Draw(board, x, y, value - StartPosPartyValue, cellSize, half);
        return;
    }
    // Small cells and half-opaque markers get the general event frame instead of the event's own
    // graphic.
    if (cellSize < 16 || half) {
        marks_.Draw(board, x, y, EventMarkFrame, cellSize, half);
        return;
    }
    // The event is looked up in the map itself, not in the grid, so a value left over from a
    // removed event fails the assertion.
    const TTavEventItem* event = map_ ? map_->Events.GetById(value) : nullptr;
    AppAssert(event != nullptr, MapEditUtilsModule, 461);
    const bool small = cellSize == 16;
    // The white square is two pixels wider than the picture put on it (13 against 11, 23 against
    // 21), which leaves a border one pixel wide.
    FillBoardRect(board, small ? Bounds(x + 1, y + 1, 13, 13) : Bounds(x + 4, y + 4, 23, 23), 0xFFFF);
    // A damaged event may lack its first page: the white square alone marks it.
    const TTavEventPageItem* page = event->Pages.GetById(1);
    if (!page)
        return;
    // A page without a graphic name shows a tile of the upper layer.
    if (page->GraphicName.empty()) {
        TTavChipSetGraphic& tiles = map_->ChipSetGraphic;
        const int id = page->UpperTileId();
        if (!tiles.ChipSet() || id < 0)
            return;
        const uint16_t colour = tiles.Sheet().ColorTable[0];
        // The tile graphic belongs to the map, so its mode and opacity are set here rather than
        // relied on.
        tiles.SetTransparentMode(true);
        tiles.SetOpacityStep(0);
        if (small) {
            // A whole 16-pixel tile would cover the white border, so it is drawn on the scratch
            // board and only its middle 11 by 11 pixels are copied.
            FillBoardRect(scratch_, Bounds(0, 0, 16, 16), colour);
            tiles.DrawTile(scratch_, 0, 0, 16, false, id, 0);
            board.CopyFrom(x + 2, y + 2, scratch_, Bounds(2, 2, 11, 11));
        } else {
            FillBoardRect(board, Bounds(x + 5, y + 5, 21, 21), colour);
            tiles.DrawTile(board, x + 8, y + 8, 16, false, id, 0);
        }
        return;
    }
    TTavCharSetGraphic& characters = map_->CharSetGraphic;
    const int index = characters.IndexOf(page->GraphicName);
    if (index < 0)
        return;
    // A character sheet holds four characters per row, each 72 by 128 pixels: patterns of 24
    // across, directions of 32 down. GraphicIndex 5 with Pattern 1 and Direction 2 starts at (72 +
    // 24, 128 + 64) = (96, 192).
    const int x0 = (page->GraphicIndex % 4) * 72 + page->Pattern * 24;
    const int y0 = (page->GraphicIndex / 4) * 128 + 32 * page->Direction;
    TVesperSheet& sheet = characters.GetSheet(index);
    // The 24 by 32 figure is cropped, not scaled: 11 by 11 pixels from (6, 9) within it, or 21 by
    // 21 from (1, 6) for large cells.
    if (small)
        board.DrawSheet(x + 2, y + 2, Bounds(x0 + 6, y0 + 9, 11, 11), sheet);
    else
        board.DrawSheet(x + 5, y + 5, Bounds(x0 + 1, y0 + 6, 21, 21), sheet);
}

// ---- frames

void DrawDoubleFrame(QPainter& canvas, const QRect& rect)
{
    // Pairing a light line with a dark one keeps the frame visible on both bright and dark tiles.
    const QColor light(255, 255, 128), dark(32, 32, 32);
    FrameRectLine(canvas, rect, light);
    FrameRectLine(canvas, rect.adjusted(1, 1, -1, -1), dark);
    FrameRectLine(canvas, rect.adjusted(4, 4, -4, -4), light);
    FrameRectLine(canvas, rect.adjusted(5, 5, -5, -5), dark);
}

void DrawCursorFrame(QPainter& canvas, const QRect& rect)
{
    const QColor dark(32, 32, 32);
    // The four lines lie directly next to each other, white enclosed by dark, unlike the double
    // frame with its gap.
    FrameRectLine(canvas, rect, dark);
    FrameRectLine(canvas, rect.adjusted(1, 1, -1, -1), Qt::white);
    FrameRectLine(canvas, rect.adjusted(2, 2, -2, -2), Qt::white);
    FrameRectLine(canvas, rect.adjusted(3, 3, -3, -3), dark);
}
