// Helpers shared by the map views, the map editor and the tile palette: the start-position
// marks, palette index <-> tile id conversion, the current pattern of tiles, the three-step
// undo ring of the two map layers and the event overlay that tells what stands on each cell.
// Consistency checks are assertions of module "MapEditUtils".
#pragma once

#include "TD_Map.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QColor>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TTavMapTree;
class TTavPicturedMap;

inline constexpr const char* MapEditUtilsModule = "MapEditUtils";

// Overlay values of the start positions: party, small ship, large ship, airship.
inline constexpr int StartPosPartyValue = 60001;
inline constexpr int StartPosAirshipValue = 60004;
inline constexpr int MaxEventId = 5000;
// Frame of the generic event mark in the start-position pictures.
inline constexpr int EventMarkFrame = 4;

// Fills the rectangle of the board (right and bottom exclusive), clipped to the board.
void FillBoardRect(TVesperBoard& board, const TRect& rect, uint16_t colour);

// The pictures of the start-position marks for cells of 32, 16, 8 and 4 pixels ("STARTPOS1" to
// "STARTPOS4"), five frames each: party, small ship, large ship, airship, generic event mark.
class TStartPosMark {
public:
    TStartPosMark();
    TStartPosMark(const TStartPosMark&) = delete;
    TStartPosMark& operator=(const TStartPosMark&) = delete;

    // Draws frame 0-4 one to one at (x, y); half blends it at opacity 128. A cell size other
    // than 32, 16, 8 or 4 draws nothing.
    void Draw(TVesperBoard& board, int x, int y, int frame, int cellSize, bool half);
    // The sheet of a cell size, nullptr for other sizes.
    TVesperSheet* SheetFor(int cellSize);

private:
    std::array<TVesperSheet, 4> sheets_;
};

// The palette kind of a lower-layer id (-1 for negative ids) and the base id of a kind.
int TileIdToPaletteIndex(int id);
int PaletteIndexToTileId(int index);

inline constexpr int MaxPatternSize = 6;

// The pattern of tiles chosen in the palette: up to 6 x 6 ids, indexed by column then row.
class TTavCurrentChip {
public:
    // Column or row outside 0..5 raise the assertions at lines 228 and 229.
    int32_t GetChip(int column, int row) const;
    // Lines 236 and 237.
    void SetChip(int column, int row, int32_t id);

    int32_t Chips[MaxPatternSize][MaxPatternSize] = {};
    int32_t Width = 1;
    int32_t Height = 1;
};

// Three snapshots of both layers; each undo restores the most recent one and drops it.
class TTavMapEditUndoManager {
public:
    static constexpr int Depth = 3;

    // Resizes all six snapshot layers.
    void SetSize(int width, int height);
    // Copies the map's layers into the next slot.
    void Push(const TTavMap& map);
    // Copies the given layers (a backup from before a stroke) into the next slot over the
    // map's width and height; cells the given layers lack get the layers' fill values.
    void PushLayers(const TTavMap& map, const TTavMapLayer& lower, const TTavMapLayer& upper);
    // Restores the latest snapshot into the map (cells inside both the snapshot and the map);
    // nothing without one.
    void Undo(TTavMap& map);

    // Read by the owner, and set to 0 to empty the ring.
    int UndoCount = 0;
    int NextSlot = 0;
    std::array<TTavMapLayer, Depth> LowerSnapshots{TTavMapLayer(0), TTavMapLayer(0), TTavMapLayer(0)};
    std::array<TTavMapLayer, Depth> UpperSnapshots{TTavMapLayer(TTavMap::UpperFillValue),
                                                   TTavMapLayer(TTavMap::UpperFillValue),
                                                   TTavMapLayer(TTavMap::UpperFillValue)};

private:
    void Store(const TTavMap& map, const TTavMapLayer& lower, const TTavMapLayer& upper);
};

// The one rule of what stands on a cell, for the overlay grid, the event menu and the status
// bar alike: the things that can stand on a cell in rising precedence, each with its cell and
// value: the map's events in list order (ids 1..5000, inside the map), then the start positions
// of the party, the small ship, the large ship and the airship on the map tree's active map (x
// not negative, inside the map). A later one wins its cell.
void ForEachCellOccupant(const TTavMapTree* mapTree, const TTavMap* map,
                         const std::function<void(int column, int row, int value)>& visit);
// The value that wins the cell: 0 for nothing, -1 outside the map (or without a map).
int EventValueAtCell(const TTavMapTree* mapTree, const TTavMap* map, int column, int row);

// What stands on each cell of the current map: 0 nothing, an event id 1..5000, or 60001..60004
// for the start positions of the party, the small ship, the large ship and the airship.
class TTavEventMap {
public:
    TTavEventMap();

    // Sizes the grid to the map and fills it from the map's events and the start positions on
    // the map tree's active map (a start position wins over an event on its cell).
    void Build(const TTavMapTree* mapTree, TTavPicturedMap* map);
    // -1 outside the map; without a map the assertion at line 422.
    int GetCell(int column, int row) const;
    // Draws the marker of a value at (x, y) for a cell size: the start-position marks, the
    // generic event mark below 16 pixels or with half set, otherwise the event's first page's
    // tile or character in a white square. An event the map does not hold raises line 461.
    void DrawMarker(TVesperBoard& board, int x, int y, int cellSize, int value, bool half);

    // Whether Build has been given a map.
    bool HasMap() const { return map_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TStartPosMark& Marks() { return marks_; }

private:
    std::vector<uint16_t> cells_;
    int width_ = 0;
    int height_ = 0;
    const TTavMapTree* mapTree_ = nullptr;
    TTavPicturedMap* map_ = nullptr;
    TStartPosMark marks_;
    TVesperBoard scratch_;
};

// The area frame: light yellow, dark grey one pixel inside, and the pair again four and five
// pixels inside.
void DrawDoubleFrame(QPainter& canvas, const QRect& rect);
// Four nested one-pixel frames from the outside in: dark grey, white, white, dark grey.
void DrawCursorFrame(QPainter& canvas, const QRect& rect);
