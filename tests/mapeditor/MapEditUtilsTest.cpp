/*
 * Checks the helpers under the map editor: tile id conversions, the pattern chip, the undo ring,
 * the event map with its markers, and the frames. Events and start positions are set first and
 * Build comes after them, since GetCell and DrawMarker work from what Build stored. Drawing is
 * tested by composing a second board or image from simpler steps and comparing pixels. Calls that
 * must assert go through AssertionLine, so the expected values there are positions in the
 * MapEditUtils source.
 */
#include "MapEditUtils.h"

#include "AppAssert.h"

#include <QImage>
#include <QPainter>

#include <functional>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;
using mapedtest::SameRegion;

// Runs the action and returns the line carried by the assertion it raises, or 0 when none is
// raised. A wrong module is recorded as a failure but the line is still returned; exceptions of
// other types pass through to the caller.
template <class F> int AssertionLine(F&& action)
{
    try {
        action();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Module(), "MapEditUtils");
        return e.Line();
    }
    return 0;
}

TEST(MapEditConversions, TileIdsGiveTheirKindAndBaseId)
{
    struct Case {
        int id, index, base;
    };
    // Kinds 0 to 2 span 1000 ids each, the next fifteen span 50 each, and from 5000 on each id is
    // its own kind. So 4149 gives 6 + 149 div 50 = 8 with base 4100, and 5143 gives 18 + 143 =
    // 161.
    const Case cases[] = {
        {0, 0, 0},        {1049, 1, 1000},  {2999, 2, 2000},   {3000, 3, 3000},
        {3149, 5, 3100},  {4000, 6, 4000},  {4149, 8, 4100},   {4599, 17, 4550},
        {5000, 18, 5000}, {5007, 25, 5007}, {5143, 161, 5143},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileIdToPaletteIndex(c.id), c.index) << c.id;
        EXPECT_EQ(PaletteIndexToTileId(TileIdToPaletteIndex(c.id)), c.base) << c.id;
    }
    // A negative id has to give -1; 0 would be mistaken for the first kind.
    EXPECT_EQ(TileIdToPaletteIndex(-1), -1);
    // Every kind survives the way there and back.
    for (int index = 0; index < 162; ++index)
        EXPECT_EQ(TileIdToPaletteIndex(PaletteIndexToTileId(index)), index) << index;
}

TEST(MapEditCurrentChip, ChecksColumnAndRow)
{
    TTavCurrentChip chip;
    EXPECT_EQ(chip.Width, 1);
    chip.SetChip(5, 5, 4049);
    EXPECT_EQ(chip.GetChip(5, 5), 4049);
    EXPECT_EQ(chip.Chips[5][5], 4049) << "indexed by column, then row";
    struct Case {
        int column, row, getLine, setLine;
    };
    // Both ends are tried, so valid columns and rows are 0 to 5. The line pairs tell a bad column
    // from a bad row; they must be updated when the assertions move in the source.
    const Case cases[] = {{6, 0, 228, 236}, {-1, 0, 228, 236}, {0, 6, 229, 237}, {0, -1, 229, 237}};
    for (const Case& c : cases) {
        EXPECT_EQ(AssertionLine([&] { chip.GetChip(c.column, c.row); }), c.getLine);
        EXPECT_EQ(AssertionLine([&] { chip.SetChip(c.column, c.row, 1); }), c.setLine);
    }
}

// A 3 x 2 map whose cells all hold value k (lower) and 10000 + k (upper).
void Paint(TTavMap& map, int k)
{
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) {
            // The offset by x here and by y in the upper layer makes neighbouring cells differ, so
            // an undo that mixes up rows, columns or layers is noticed. For k = 100 a lower row
            // reads 100, 101, 102 and the upper rows read 10100 and 10101.
            map.LowerLayer.SetCell(x, y, k + x);
            map.UpperLayer.SetCell(x, y, 10000 + k + y);
        }
}

bool Holds(const TTavMap& map, int k)
{
    // Paints a second map of the same size with k and compares the whole cell arrays, so a single
    // wrong cell in either layer gives false.
    TTavMap expected;
    expected.SetSize(map.Width, map.Height);
    Paint(expected, k);
    return map.LowerLayer.Cells == expected.LowerLayer.Cells &&
           map.UpperLayer.Cells == expected.UpperLayer.Cells;
}

TEST(MapEditUndo, RingKeepsTheLatestThreeSnapshots)
{
    TTavMap map;
    map.SetSize(3, 2);
    TTavMapEditUndoManager undo;
    undo.SetSize(3, 2);
    // The ring has room for three, so the fourth push takes the place of the first and the count
    // stays at 3.
    for (int k : {100, 200, 300, 400}) { // A, B, C, D
        Paint(map, k);
        undo.Push(map);
    }
    EXPECT_EQ(undo.UndoCount, 3);
    // Content that was never pushed, so the first undo has to write D back to pass.
    Paint(map, 999);
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 400));
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 300));
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 200));
    EXPECT_EQ(undo.UndoCount, 0);
    // With the count at 0 an undo must leave the map as it is.
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 200)) << "A was overwritten by D";
}

TEST(MapEditUndo, PushLayersStoresTheBackupAndEmptyingForgets)
{
    TTavMap map;
    map.SetSize(3, 2);
    Paint(map, 50);
    TTavMapLayer lower, upper(10000);
    lower.Assign(map.LowerLayer);
    upper.Assign(map.UpperLayer);
    Paint(map, 60); // the stroke
    TTavMapEditUndoManager undo;
    undo.SetSize(3, 2);
    // The map already holds the stroke here, so the state before it has to come from the two layer
    // copies. Undo then gives 50 and not 60.
    undo.PushLayers(map, lower, upper);
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 50));

    undo.Push(map);
    // Setting the count to 0 is enough to forget the snapshots; otherwise the undo below would
    // bring back 50.
    undo.UndoCount = 0;
    Paint(map, 70);
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 70));
}

TEST(MapEditUndo, RingNotSizedToTheMapStillRestoresIt)
{
    TTavMap map;
    map.SetSize(4, 3);
    Paint(map, 10);
    TTavMapEditUndoManager undo; // never sized
    // Push has to cope with a 4 x 3 map although SetSize was never called on the ring, and keep
    // all 12 cells of both layers.
    undo.Push(map);
    Paint(map, 20);
    undo.Undo(map);
    EXPECT_TRUE(Holds(map, 10));
}

class MapEditEventMap : public MapEditFixture {
protected:
    // The event gets its place in the map's list only; it appears in the event map after the next
    // Build.
    TTavEventItem* AddEvent(int id, int x, int y)
    {
        TTavEventItem* event = map.Events.GetOrCreate(id);
        event->X = x;
        event->Y = y;
        return event;
    }
    // Draws the marker of event 1 at 32 pixels into board, and the white square it starts
    // with into expected.
    void DrawEventOne(TVesperBoard& board, TVesperBoard& expected)
    {
        // Build runs here, so the caller must have finished the event, its pages and any character
        // graphics before calling.
        events.Build(&tree, &map);
        board.SetSize(32, 32);
        expected.SetSize(32, 32);
        events.DrawMarker(board, 0, 0, 32, 1, false);
        FillBoardRect(expected, Bounds(4, 4, 23, 23), 0xFFFF);
    }
    TTavEventMap events;
};

TEST_F(MapEditEventMap, BuildPlacesEventsAndStartPositions)
{
    AddEvent(3, 2, 2);
    AddEvent(4, 5, 5);
    AddEvent(7, 5, 5);                             // later in the list, same cell: wins
    AddEvent(8, 20, 0);                            // outside the map
    AddEvent(9, -1, 3);                            // outside the map
    AddEvent(12, 6, 6);                            // under the small ship
    tree.StartPositions.Positions[0] = {1, 2, 2};  // party over event 3
    tree.StartPositions.Positions[1] = {1, 6, 6};  // small ship
    tree.StartPositions.Positions[2] = {2, 7, 7};  // large ship on another map
    tree.StartPositions.Positions[3] = {1, -1, 0}; // airship with a negative x
    // Start positions win over events in the same cell, and their values are 60001 plus the index
    // in Positions: 60001 for the party, 60002 for the small ship.
    events.Build(&tree, &map);
    EXPECT_EQ(events.Width(), 20);
    EXPECT_EQ(events.GetCell(2, 2), 60001);
    EXPECT_EQ(events.GetCell(5, 5), 7);
    EXPECT_EQ(events.GetCell(6, 6), 60002);
    EXPECT_EQ(events.GetCell(7, 7), 0);
    // Event 9 has x = -1 and the airship too; neither may be pulled into column 0.
    EXPECT_EQ(events.GetCell(0, 3), 0);
    EXPECT_EQ(events.GetCell(0, 0), 0);
    // Outside the map the answer is -1, which keeps it apart from 0 for an empty cell.
    EXPECT_EQ(events.GetCell(20, 0), -1);
    EXPECT_EQ(events.GetCell(0, -1), -1);

    TTavEventMap empty;
    // Reading a cell before Build has run is an error and asserts.
    EXPECT_EQ(AssertionLine([&] { empty.GetCell(0, 0); }), 422);
}

TEST_F(MapEditEventMap, StartPositionsShowWhileAnAreaOfTheirMapIsSelected)
{
    TTavMapTreeItem* area = tree.AddMap(1, 2);
    area->Kind = TTavMapTreeItem::KindArea;
    tree.ActiveMapId = 2; // the area is selected; the map shown is still map 1
    tree.StartPositions.Positions[0] = {1, 3, 4};
    tree.StartPositions.Positions[1] = {2, 5, 5}; // never a map of its own
    // What counts is the id of the map passed in, 1, and not the active id 2. The small ship names
    // the area's id, so it stays hidden.
    events.Build(&tree, &map);
    EXPECT_EQ(events.GetCell(3, 4), 60001);
    EXPECT_EQ(events.GetCell(5, 5), 0);
    // The same answer comes straight from the tree and the map, without a built event map.
    EXPECT_EQ(EventValueAtCell(&tree, &map, 3, 4), 60001);
}

TEST_F(MapEditEventMap, StartPositionMarksHaveOneSheetPerCellSize)
{
    TStartPosMark& marks = events.Marks();
    const int sizes[] = {32, 16, 8, 4};
    for (int size : sizes) {
        ASSERT_NE(marks.SheetFor(size), nullptr);
        // Five square frames lie side by side, 160 x 32 for the largest size: frames 0 to 3 are
        // the start positions and 4 is the generic event mark.
        EXPECT_EQ(marks.SheetFor(size)->Width(), size * 5);
        EXPECT_EQ(marks.SheetFor(size)->Height(), size);
        EXPECT_TRUE(marks.SheetFor(size)->Transparent);
        EXPECT_FALSE(marks.SheetFor(size)->IsRegionEmpty(Bounds(0, 0, size * 5, size))) << size;
    }
    TVesperBoard board, untouched;
    board.SetSize(32, 32);
    untouched.SetSize(32, 32);
    marks.Draw(board, 0, 0, 0, 12, false);
    EXPECT_TRUE(SameRegion(board, untouched, Bounds(0, 0, 32, 32))) << "no sheet for 12-pixel cells";
    // Half blends the mark, so it differs from the full one.
    TVesperBoard full, half;
    full.SetSize(32, 32);
    half.SetSize(32, 32);
    marks.Draw(full, 0, 0, 1, 32, false);
    marks.Draw(half, 0, 0, 1, 32, true);
    EXPECT_FALSE(SameRegion(full, half, Bounds(0, 0, 32, 32)));
}

TEST_F(MapEditEventMap, MarkersDrawByValueAndCellSize)
{
    AddEvent(1, 1, 1)->Pages.GetItem(0)->GraphicName = "Nobody"; // not in the cache
    AddEvent(2, 2, 1)->Pages.GetItem(0)->GraphicIndex = 5;       // an upper tile
    events.Build(&tree, &map);
    TVesperBoard board, expected;
    auto reset = [&] {
        for (TVesperBoard* b : {&board, &expected}) {
            b->SetSize(40, 40);
            // A background that is neither black nor white shows pixels drawn outside the marker
            // as well as missing ones.
            FillBoardRect(*b, Bounds(0, 0, 40, 40), 0x1234);
        }
    };

    // Start positions use their frame; events below 16 pixels or half the generic mark.
    struct Case {
        int value, size;
        bool half;
        int frame;
    };
    const Case cases[] = {{60001, 32, false, 0}, {60004, 8, true, 3}, {60003, 16, false, 2},
                          {1, 8, false, 4},      {2, 4, false, 4},    {1, 32, true, 4}};
    for (const Case& c : cases) {
        reset();
        events.DrawMarker(board, 3, 4, c.size, c.value, c.half);
        events.Marks().Draw(expected, 3, 4, c.frame, c.size, c.half);
        EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 40, 40))) << c.value << " at " << c.size;
    }

    // A character that is not cached: only the white square.
    reset();
    events.DrawMarker(board, 3, 4, 32, 1, false);
    // The square starts 4 pixels into the cell: 3 + 4 = 7 and 4 + 4 = 8.
    FillBoardRect(expected, Bounds(7, 8, 23, 23), 0xFFFF);
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 40, 40)));
    reset();
    events.DrawMarker(board, 3, 4, 16, 1, false);
    FillBoardRect(expected, Bounds(4, 5, 13, 13), 0xFFFF);
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 40, 40)));

    // A tile: the white square, the tile-set's colour 0 behind the tile drawn at 16 pixels.
    reset();
    events.DrawMarker(board, 3, 4, 32, 2, false);
    FillBoardRect(expected, Bounds(7, 8, 23, 23), 0xFFFF);
    // The colour goes down before the tile, as the tile is drawn transparently and lets it show
    // through. Tile 10005 is 10000 plus the page's GraphicIndex 5.
    FillBoardRect(expected, Bounds(8, 9, 21, 21), map.ChipSetGraphic.Sheet().ColorTable[0]);
    map.ChipSetGraphic.SetTransparentMode(true);
    map.ChipSetGraphic.DrawTile(expected, 11, 12, 16, false, 10005, 0);
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 40, 40)));

    // At 16 pixels the inner 11 x 11 of the tile.
    reset();
    events.DrawMarker(board, 3, 4, 16, 2, false);
    TVesperBoard tile;
    tile.SetSize(16, 16);
    FillBoardRect(tile, Bounds(0, 0, 16, 16), map.ChipSetGraphic.Sheet().ColorTable[0]);
    map.ChipSetGraphic.DrawTile(tile, 0, 0, 16, false, 10005, 0);
    FillBoardRect(expected, Bounds(4, 5, 13, 13), 0xFFFF);
    // Two pixels are cut off at the left and top and three at the right and bottom, 16 - 2 - 11 =
    // 3.
    expected.CopyFrom(5, 6, tile, Bounds(2, 2, 11, 11));
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 40, 40)));

    // No event has id 99 and it is no start position value, so the marker cannot be drawn.
    EXPECT_EQ(AssertionLine([&] { events.DrawMarker(board, 0, 0, 32, 99, false); }), 461);
}

TEST_F(MapEditEventMap, CachedCharacterShowsItsFrame)
{
    SavePngFile(mapedtest::MakePicture(288, 256, 5), project.Path() + "CharSet/Hero.png");
    TTavEventPageItem* page = AddEvent(1, 0, 0)->Pages.GetItem(0);
    page->GraphicName = "Hero";
    page->GraphicIndex = 5; // column 1, row 1
    page->Pattern = 2;
    page->Direction = 3;
    // The picture must be saved and the page must name it before this call, which brings it into
    // the cache.
    map.LoadCharSetGraphics();
    TVesperBoard board, expected;
    DrawEventOne(board, expected);
    TVesperSheet& sheet = map.CharSetGraphic.GetSheet(map.CharSetGraphic.IndexOf("Hero"));
    // A character takes 72 x 128 pixels and a frame 24 x 32. Column 1 gives 72, pattern 2 adds 48,
    // row 1 gives 128 and direction 3 adds 96; the last 1 and 6 trim the frame to its 21 x 21
    // part.
    expected.DrawSheet(5, 5, Bounds(72 + 48 + 1, 128 + 96 + 6, 21, 21), sheet);
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 32, 32)));
    EXPECT_NE(board.Pixel(15, 15), 0xFFFF) << "the character covers the square";
}

TEST_F(MapEditEventMap, EventWithoutFirstPageShowsTheSquareOnly)
{
    TTavEventItem* event = AddEvent(1, 0, 0);
    event->Pages.Clear();
    // The page list is not empty, but it holds page 2 and no page 1.
    event->Pages.GetOrCreate(2);
    TVesperBoard board, expected;
    DrawEventOne(board, expected);
    EXPECT_TRUE(SameRegion(board, expected, Bounds(0, 0, 32, 32)));
}

TEST(MapEditFrames, DoubleAndCursorFramesNestTheirColours)
{
    QImage image(40, 40, QImage::Format_RGB32);
    // Samples row 20 from the left edge inwards, so inset 0 is the outermost pixel of the frame.
    auto at = [&](int inset) { return QColor(image.pixel(10 + inset, 20)); };
    const QColor blue(0, 0, 255);
    image.fill(blue);
    {
        // The inner scope ends the painter before the pixels are read and the image is filled
        // again.
        QPainter p(&image);
        DrawDoubleFrame(p, QRect(10, 10, 20, 20));
    }
    EXPECT_EQ(at(0), QColor(255, 255, 128));
    EXPECT_EQ(at(1), QColor(32, 32, 32));
    EXPECT_EQ(at(2), blue);
    EXPECT_EQ(at(4), QColor(255, 255, 128));
    EXPECT_EQ(at(5), QColor(32, 32, 32));
    EXPECT_EQ(at(6), blue);
    EXPECT_EQ(QColor(image.pixel(29, 20)), QColor(255, 255, 128)) << "right edge inside the rectangle";

    image.fill(blue);
    {
        QPainter p(&image);
        DrawCursorFrame(p, QRect(10, 10, 20, 20));
    }
    EXPECT_EQ(at(0), QColor(32, 32, 32));
    EXPECT_EQ(at(1), QColor(Qt::white));
    EXPECT_EQ(at(2), QColor(Qt::white));
    EXPECT_EQ(at(3), QColor(32, 32, 32));
    EXPECT_EQ(at(4), blue);
}

} // namespace
