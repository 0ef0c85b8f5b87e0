/*
 * Drives the map editor form and checks the cells, pattern, selection, undo ring and event map it
 * leaves behind. A test usually calls Open, changes some cells directly, chooses a pattern, and
 * then runs a stroke, pick or selection. Some tests call the editor's methods with cells; others
 * send Qt mouse and key events in view pixels, 32 to a cell, to check the path through the
 * widgets. A begun operation has to be ended or aborted, and the undo ring and the Modified flag
 * change at its end.
 */
#include "MapEditor.h"

#include "Clipboard.h"
#include "PaintBoxes.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <tuple>
#include <vector>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;

constexpr int Grass = 5000;     // plain kind 18
constexpr int WaterIcon = 49;   // water A
constexpr int DeepWater = 2000; // deep water, pattern 0
constexpr int AutoIcon = 4049;  // auto-joining kind 6

// The editor works on the fixture's own map and tree through pointers, so tests can write cells
// behind its back and read its results directly.
class MapEditor : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        editor.MapTree = &tree;
        editor.Map = &map;
    }
    // A w x h map of grass with an empty upper layer, in the given mode and tool.
    void Open(int w, int h, int mode, int tool)
    {
        // Only the layers are filled, so events set before Open stay. Tests that need events place
        // them first, since the calls below make the editor take up the map.
        map.SetSize(w, h);
        Fill(Grass, TTavMap::UpperFillValue);
        editor.show();
        // The fixed view of 320 x 240 pixels shows 10 x 7.5 cells at 32 pixels; the place of a
        // centred paste follows from it.
        editor.MapFrame->SetClientSize(320, 240);
        editor.resize(editor.MapFrame->size());
        QApplication::processEvents();
        editor.MapChanged();
        editor.SetEditMode(mode);
        editor.SetTool(tool);
        // Cleared last, so that a test sees the changes of its own operations and not those of the
        // setup.
        map.Modified = 0;
    }
    void Fill(int lower, int upper)
    {
        // Writes the cells directly: nothing is joined, no snapshot is pushed and the map is not
        // marked as modified.
        for (int y = 0; y < map.Height; ++y)
            for (int x = 0; x < map.Width; ++x) {
                map.LowerLayer.SetCell(x, y, lower);
                map.UpperLayer.SetCell(x, y, upper);
            }
    }
    void Pattern(int id, int mode)
    {
        // The pattern is changed in place through the reference, so the editor has to be told by
        // PatternChanged afterwards.
        TTavCurrentChip& p = editor.PatternOf(mode);
        p.Width = 1;
        p.Height = 1;
        p.SetChip(0, 0, id);
        editor.PatternChanged();
    }
    // A whole stroke: press at a, moves through the rest, release.
    void Stroke(std::vector<QPoint> cells)
    {
        // The list needs at least one cell. With a single cell the stroke is a press and a release
        // without a move.
        editor.BeginStroke(cells.front(), cells.front());
        for (size_t i = 1; i < cells.size(); ++i)
            editor.ContinueStroke(cells[i], cells[i]);
        editor.EndMouseOperation();
    }
    // The cells of a layer that differ from a value, as a list.
    static std::vector<QPoint> CellsNot(const TTavMapLayer& layer, int value)
    {
        // The cells come row by row, so expected lists must be in order of y and then x.
        std::vector<QPoint> r;
        for (int y = 0; y < layer.Height; ++y)
            for (int x = 0; x < layer.Width; ++x)
                if (layer.GetCell(x, y) != value)
                    r.push_back(QPoint(x, y));
        return r;
    }
    static std::vector<uint16_t> Snapshot(const TTavMap& m)
    {
        // Lower cells first and upper cells behind them, so that one comparison covers both
        // layers.
        std::vector<uint16_t> r = m.LowerLayer.Cells;
        r.insert(r.end(), m.UpperLayer.Cells.begin(), m.UpperLayer.Cells.end());
        return r;
    }

    // As a member of the derived class the editor is destroyed before the map and tree it points
    // to.
    TFormMapEditor editor;
};

// A set bit means open. The sides are 16 left, 32 top, 64 right and 128 bottom; the corners are 1
// top left, 2 top right, 4 bottom right and 8 bottom left. An open side implies its two corners,
// so 16 | 1 | 8 gives the same pattern as 16. The joining tests below build their expected ids
// from these bits.
TEST(MapEditorJoin, PatternTableSetsTheCornersOfOpenSides)
{
    // (mask, pattern): closed all round, open all round, one open side, open sides with stray
    // corner bits that the rule already implies.
    const std::pair<int, int> cases[] = {{0, 0},    {255, 46}, {16, 16}, {16 | 1 | 8, 16}, {239, 45},
                                         {191, 43}, {196, 38}, {5, 5},   {128 | 2, 30}};
    for (auto [mask, pattern] : cases)
        EXPECT_EQ(PatternOfMask(mask), pattern) << "mask " << mask;
}

TEST(MapEditorJoin, PickedIdsBecomeTheIconsOfTheirKind)
{
    // For the joining kinds the icon is the base id plus 49: 3060 belongs to base 3050 and gives
    // 3099, 4133 to 4100 and gives 4149. Plain tiles keep their id.
    EXPECT_EQ(PickedLowerIcon(0), 49);
    EXPECT_EQ(PickedLowerIcon(1788), 1049);
    EXPECT_EQ(PickedLowerIcon(3060), 3099);
    EXPECT_EQ(PickedLowerIcon(4133), 4149);
    EXPECT_EQ(PickedLowerIcon(5007), 5007);
}

TEST_F(MapEditor, WaterInGrassIsOpenAllRoundAndLeavesPlainNeighbours)
{
    Open(7, 7, memLower, metPen);
    Pattern(WaterIcon, memLower);
    Stroke({{3, 3}});
    // Water A has base 0, so the id is the pattern itself, 46 for open on all sides.
    EXPECT_EQ(map.LowerLayer.GetCell(3, 3), 46);
    EXPECT_EQ(CellsNot(map.LowerLayer, Grass), std::vector<QPoint>{QPoint(3, 3)});
}

TEST_F(MapEditor, AutoJoiningNeighboursRecomputeOnlyTheirFacingBits)
{
    Open(7, 7, memLower, metPen);
    Pattern(AutoIcon, memLower);
    Stroke({{2, 2}});
    EXPECT_EQ(map.LowerLayer.GetCell(2, 2), 4046);
    // The new cell lies to the right of the first, so it loses bit 16 (255 - 16 = 239) while the
    // first loses bit 64 (255 - 64 = 191).
    Stroke({{3, 2}});
    // Left side joined: mask 239; the first cell's right side closes: mask 191.
    EXPECT_EQ(map.LowerLayer.GetCell(3, 2), 4045);
    EXPECT_EQ(map.LowerLayer.GetCell(2, 2), 4043);
    // A neighbour whose pattern claims a side that is no longer true keeps its other bits.
    map.LowerLayer.SetCell(4, 4, 4000); // pattern 0: joined all round
    // The left, right and bottom of (4, 4) face grass as well, yet they stay joined, because only
    // the three bits towards the new cell are looked at again.
    Stroke({{4, 3}});
    // (4, 4) recomputes top, top-left and top-right (35): top joins, both diagonals do not.
    EXPECT_EQ(map.LowerLayer.GetCell(4, 4), 4000 + PatternOfMask(1 | 2));
}

TEST_F(MapEditor, WaterBesideDeepWaterGetsACornerPiece)
{
    Open(7, 7, memLower, metPen);
    // The three cells to the left of, above and diagonally above (3, 3).
    for (QPoint p : {QPoint(2, 3), QPoint(3, 2), QPoint(2, 2)})
        map.LowerLayer.SetCell(p.x(), p.y(), DeepWater);
    Pattern(WaterIcon, memLower);
    Stroke({{3, 3}});
    // Joined on the left, top and top-left (water kinds join); corner 1 from the deep water.
    EXPECT_EQ(map.LowerLayer.GetCell(3, 3), 50 * 1 + PatternOfMask(2 | 64 | 4 | 128 | 8));
    // Deep water corners select a block of 50 ids: corner bit 1 gives 50, and the open right and
    // bottom sides give pattern 38.
    EXPECT_EQ(map.LowerLayer.GetCell(3, 3), 88);
    // Water surrounded by deep water: no shore, all four corners.
    Fill(DeepWater, TTavMap::UpperFillValue);
    Stroke({{3, 3}});
    // All four corner bits make 1 + 2 + 4 + 8 = 15, so the id is 15 * 50 with pattern 0.
    EXPECT_EQ(map.LowerLayer.GetCell(3, 3), 750);
    EXPECT_EQ(map.LowerLayer.GetCell(3, 2), DeepWater);
}

TEST_F(MapEditor, CtrlOpensTheShoreTowardsTheOutside)
{
    Open(5, 5, memLower, metPen);
    Pattern(WaterIcon, memLower);
    Stroke({{0, 0}});
    // Left and top lie outside the map and join; right and bottom face grass and are open, which
    // is pattern 38.
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 38) << "outside counts as water";
    Fill(Grass, TTavMap::UpperFillValue);
    // The second argument is Ctrl. The cell is now open on all four sides, also towards the
    // outside.
    editor.SetModifiers(false, true);
    Stroke({{0, 0}});
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 46);
}

TEST_F(MapEditor, ShiftWritesTheIconBaseWithoutJoining)
{
    Open(5, 5, memLower, metPen);
    Pattern(AutoIcon, memLower);
    // The first argument is Shift. Without it this cell in the middle of grass would become 4046.
    editor.SetModifiers(true, false);
    Stroke({{2, 2}});
    EXPECT_EQ(map.LowerLayer.GetCell(2, 2), 4000);
}

TEST_F(MapEditor, APatternWithoutSizeDoesNotDivideByZero)
{
    Open(5, 5, memUpper, metRectangle);
    TTavCurrentChip& p = editor.PatternOf(memUpper);
    p.SetChip(0, 0, 10009);
    // A zero width or height would be the divisor when the pattern is tiled over a shape, so the
    // editor must take it as 1 there.
    p.Width = 0;
    p.Height = 0;
    Stroke({{1, 1}, {2, 2}});
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue).size(), 4u) << "taken as 1 x 1";
    editor.SetTool(metPen);
    // The pen runs over the cells of the pattern itself, and with a size of 0 there are none to
    // stamp.
    Stroke({{0, 4}, {4, 4}});
    EXPECT_EQ(map.UpperLayer.GetCell(0, 4), TTavMap::UpperFillValue) << "the pen stamps no cells";
}

TEST_F(MapEditor, PenDrawsALineOfStampsBetweenSamples)
{
    Open(8, 6, memUpper, metPen);
    Pattern(10001, memUpper);
    Stroke({{0, 0}, {5, 2}});
    // The line steps along its longer side and rounds the other: y is x * 2 / 5, so x = 2 gives
    // 0.8 and row 1, and x = 4 gives 1.6 and row 2.
    const std::vector<QPoint> line{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue), line);
    EXPECT_EQ(CellsNot(map.LowerLayer, Grass), std::vector<QPoint>{}) << "the upper layer only";
    // A steep line walks the rows, and a 2 x 1 pattern stamps tiled from the press.
    Fill(Grass, TTavMap::UpperFillValue);
    TTavCurrentChip& p = editor.PatternOf(memUpper);
    // The height of 1 and the tile at (0, 0) remain from the call of Pattern above.
    p.Width = 2;
    p.SetChip(1, 0, 10002);
    editor.PatternChanged();
    Stroke({{1, 0}, {1, 2}});
    for (int y = 0; y <= 2; ++y) {
        EXPECT_EQ(map.UpperLayer.GetCell(1, y), 10001) << y;
        EXPECT_EQ(map.UpperLayer.GetCell(2, y), 10002) << y;
    }
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue).size(), 6u);
}

TEST_F(MapEditor, RectangleFollowsTheDragAndRestoresWhatItLeaves)
{
    Open(8, 6, memUpper, metRectangle);
    map.UpperLayer.SetCell(3, 2, 10050);
    Pattern(10005, memUpper);
    editor.BeginStroke({1, 1});
    editor.ContinueStroke({3, 2});
    // Columns 1 to 3 in rows 1 and 2 make 6 cells, the one holding 10050 among them.
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue).size(), 6u);
    EXPECT_EQ(map.UpperLayer.GetCell(3, 2), 10005);
    editor.ContinueStroke({1, 1});
    editor.EndMouseOperation();
    EXPECT_EQ(map.UpperLayer.GetCell(1, 1), 10005);
    EXPECT_EQ(map.UpperLayer.GetCell(3, 2), 10050) << "restored from the backup";
    // What remains is the pressed cell and the old 10050, so the other cells of the larger
    // rectangle are empty again.
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue).size(), 2u);
}

TEST_F(MapEditor, EllipseIsRoundAndASlimOneIsARectangle)
{
    Open(9, 9, memUpper, metEllipse);
    Pattern(10007, memUpper);
    Stroke({{1, 1}, {2, 5}});
    // Two columns are too few for a round shape, so all 2 * 5 = 10 cells are filled, corners
    // included.
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue).size(), 10u) << "2 x 5 drawn as a rectangle";
    Fill(Grass, TTavMap::UpperFillValue);
    Stroke({{0, 0}, {4, 4}});
    EXPECT_EQ(map.UpperLayer.GetCell(0, 0), TTavMap::UpperFillValue) << "corner outside";
    EXPECT_EQ(map.UpperLayer.GetCell(4, 4), TTavMap::UpperFillValue);
    // The centre and the middle of each edge belong to the ellipse, so it reaches the full 5 x 5
    // box.
    for (QPoint p : {QPoint(2, 2), QPoint(0, 2), QPoint(2, 0), QPoint(4, 2), QPoint(2, 4)})
        EXPECT_EQ(map.UpperLayer.GetCell(p.x(), p.y()), 10007) << p.x() << "," << p.y();
}

TEST_F(MapEditor, LowerRectangleJoinsItsBorderWithTheSurroundings)
{
    Open(8, 8, memLower, metRectangle);
    Pattern(AutoIcon, memLower);
    Stroke({{2, 2}, {4, 4}});
    EXPECT_EQ(map.LowerLayer.GetCell(3, 3), 4000) << "inside, joined all round";
    // Left and top are open: 16 and 32 with their corners 1, 8 and 2. Right and bottom join the
    // rest of the rectangle.
    EXPECT_EQ(map.LowerLayer.GetCell(2, 2), 4000 + PatternOfMask(1 | 2 | 8 | 16 | 32)); // top-left corner
    EXPECT_EQ(map.LowerLayer.GetCell(3, 2), 4000 + PatternOfMask(32));                  // top edge
    EXPECT_EQ(map.LowerLayer.GetCell(1, 1), Grass);
}

TEST_F(MapEditor, FillTakesTheFourConnectedRegionOfTheSameKind)
{
    Open(6, 4, memLower, metFill);
    // Right half: kind 6 under several ids; one kind-6 cell touches it only diagonally.
    const int ids[] = {4000, 4046, 4012, 4033};
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 6; ++x)
            map.LowerLayer.SetCell(x, y, ids[(x + y) % 4]);
    // The region is decided by the kind and not by the id, so the different patterns of kind 6
    // count as one area.
    map.LowerLayer.SetCell(2, 1, 4012); // joins through (3, 1)
    map.LowerLayer.SetCell(1, 0, 4046); // touches (2, 1) only at a corner
    map.LowerLayer.SetCell(2, 3, 4000); // joins through (3, 3)
    Pattern(5007, memLower);
    Stroke({{4, 1}});
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 6; ++x)
            EXPECT_EQ(map.LowerLayer.GetCell(x, y), 5007) << x << "," << y;
    EXPECT_EQ(map.LowerLayer.GetCell(2, 3), 5007);
    EXPECT_EQ(map.LowerLayer.GetCell(2, 1), 5007);
    // Compares the kind, not the id, as this cell matters only for having escaped the fill with
    // 5007.
    EXPECT_EQ(TileIdToPaletteIndex(map.LowerLayer.GetCell(1, 0)), 6) << "not connected";
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), Grass);
}

TEST_F(MapEditor, FillOfALargeMapRunsWithoutRecursion)
{
    Open(500, 500, memUpper, metFill);
    Pattern(10003, memUpper);
    // The region is 250000 cells; a call per cell could use up the stack.
    Stroke({{250, 250}});
    EXPECT_EQ(CellsNot(map.UpperLayer, 10003), std::vector<QPoint>{});
}

TEST_F(MapEditor, UndoRestoresEachEarlierStateAndStopsAfterThree)
{
    Open(6, 6, memUpper, metPen);
    // The first entry is the state before any stroke, so states[i] is the map after i strokes.
    std::vector<std::vector<uint16_t>> states{Snapshot(map)};
    for (int i = 0; i < 4; ++i) {
        Pattern(10010 + i, memUpper);
        Stroke({{i, 0}, {i, 3}});
        states.push_back(Snapshot(map));
    }
    // Modified is a flag and not a count: four strokes leave it at 1.
    EXPECT_EQ(map.Modified, 1);
    for (int i = 3; i >= 1; --i) {
        editor.Undo();
        EXPECT_EQ(Snapshot(map), states[size_t(i)]) << "undo to state " << i;
    }
    // The ring kept the states before strokes 2, 3 and 4, so states[0] can no longer be reached.
    editor.Undo();
    EXPECT_EQ(Snapshot(map), states[1]) << "a fourth undo does nothing";
}

TEST_F(MapEditor, OnlyAFinishedStrokeMarksTheMapAndAnAbortRestoresIt)
{
    Open(6, 6, memLower, metPen);
    const auto before = Snapshot(map);
    Pattern(WaterIcon, memLower);
    editor.BeginStroke({2, 2});
    editor.ContinueStroke({4, 4});
    EXPECT_EQ(map.Modified, 0);
    // Aborting puts back both layers and pushes no snapshot, so the undo ring and the flag look as
    // if the stroke had never begun.
    editor.AbortMouseOperation();
    EXPECT_EQ(Snapshot(map), before);
    EXPECT_EQ(editor.UndoRing().UndoCount, 0);
    EXPECT_EQ(map.Modified, 0);
    Stroke({{2, 2}});
    EXPECT_EQ(map.Modified, 1);
    EXPECT_EQ(editor.UndoRing().UndoCount, 1);
    editor.MapChanged();
    EXPECT_EQ(editor.UndoRing().UndoCount, 0) << "another map empties the ring";
}

TEST_F(MapEditor, PickKeepsAtMostSixRowsAndNormalisesLowerIds)
{
    Open(10, 10, memLower, metPen);
    map.LowerLayer.SetCell(2, 1, 1788);
    map.LowerLayer.SetCell(3, 1, 4133);
    editor.BeginPick({2, 1});
    // Stopping the trigger timer by hand spares the wait that a drag through the view needs.
    editor.TriggerTimer->stop();
    // The drag covers rows 1 to 8, and the pattern keeps rows 1 to 6.
    editor.ContinuePick({3, 8});
    editor.EndMouseOperation();
    const TTavCurrentChip& p = editor.PatternOf(memLower);
    EXPECT_EQ(p.Width, 2);
    EXPECT_EQ(p.Height, 6) << "start + 5";
    EXPECT_EQ(p.GetChip(0, 0), 1049);
    EXPECT_EQ(p.GetChip(1, 0), 4149);
    EXPECT_EQ(p.GetChip(0, 1), Grass);
    // The origin is the pattern cell at the end of the drag: column 3 - 2 = 1, and row 5 because
    // of the limit.
    EXPECT_EQ(editor.PatternOrigin(), QPoint(1, 5));
    // With Shift the exact ids are kept.
    editor.SetModifiers(true, false);
    // Pressing and ending without a move picks the one cell under the press.
    editor.BeginPick({2, 1});
    editor.EndMouseOperation();
    EXPECT_EQ(editor.PatternOf(memLower).GetChip(0, 0), 1788);
}

TEST_F(MapEditor, SelectionMovesLeavingTheFillBehind)
{
    Open(8, 6, memLower, metSelect);
    Pattern(4046, memLower);
    map.LowerLayer.SetCell(1, 1, 5010);
    map.UpperLayer.SetCell(2, 1, 10020);
    editor.BeginStroke({1, 1}, {1, 1});
    // The selection follows the second point, which is the corner past the last cell: from (1, 1)
    // to (3, 2) gives 2 x 1 cells.
    editor.ContinueStroke({2, 1}, {3, 2});
    editor.EndMouseOperation();
    ASSERT_EQ(editor.Selection(), QRect(1, 1, 2, 1));
    EXPECT_TRUE(editor.Lifted());
    EXPECT_EQ(map.Modified, 0) << "lifting does not change the map";
    // A move needs all three calls; the change counts as done, with its snapshot and flag, after
    // the last one.
    editor.BeginSelectionMove();
    editor.MoveSelectionBy(0, 2);
    editor.EndSelectionMove();
    EXPECT_EQ(map.LowerLayer.GetCell(1, 3), 5010);
    EXPECT_EQ(map.UpperLayer.GetCell(2, 3), 10020);
    // The gap gets the plain base 4000 and is not joined, although the pattern holds 4046.
    EXPECT_EQ(map.LowerLayer.GetCell(1, 1), 4000) << "the lower pattern's base";
    EXPECT_EQ(map.UpperLayer.GetCell(2, 1), TTavMap::UpperFillValue);
    EXPECT_EQ(map.Modified, 1);
    // One undo takes back both the filled gap and the moved cells.
    editor.Undo();
    EXPECT_EQ(map.LowerLayer.GetCell(1, 1), 5010);
    EXPECT_EQ(map.LowerLayer.GetCell(1, 3), Grass);
}

TEST_F(MapEditor, CopyAndPasteCarryBothLayers)
{
    Open(10, 8, memLower, metSelect);
    map.LowerLayer.SetCell(0, 0, 5011);
    map.UpperLayer.SetCell(1, 0, 10033);
    editor.SetSelection(QRect(0, 0, 2, 1));
    editor.LiftSelection();
    editor.CopySelection();
    std::string bytes;
    // The block is width and height and then the lower and upper id of each cell, all 16 bits with
    // the low byte first. 93 13 is 0x1393 = 5011 and 31 27 is 0x2731 = 10033. That makes 4 + 2 * 4
    // = 12 bytes.
    ASSERT_TRUE(ClipboardGetBlock(ClipboardFormatTiles, bytes));
    const std::string expected("\x02\x00\x01\x00"
                               "\x93\x13\x10\x27"
                               "\x88\x13\x31\x27",
                               12);
    EXPECT_EQ(bytes, expected);
    editor.Deselect();
    editor.PasteSelection();
    // Centred in the view of 320 x 240 pixels: (160 div 32 - 1, 120 div 32 - 0).
    EXPECT_EQ(editor.Selection(), QRect(4, 3, 2, 1));
    EXPECT_EQ(map.LowerLayer.GetCell(4, 3), 5011);
    EXPECT_EQ(map.UpperLayer.GetCell(5, 3), 10033);
    EXPECT_EQ(map.Modified, 1);
    // Lifting, copying and deselecting pushed nothing; the one snapshot belongs to the paste.
    EXPECT_EQ(editor.UndoRing().UndoCount, 1);
}

TEST_F(MapEditor, PasteOfABlockLargerThanTheMapDropsTheRest)
{
    Open(4, 3, memLower, metSelect);
    TTileBlock block;
    block.Width = 9;
    block.Height = 7;
    // 9 * 7 = 63 cells for a map of 12. Both layers end up full, so the part that is kept leaves
    // no gap at any edge.
    block.Lower.assign(63, 5020);
    block.Upper.assign(63, 10040);
    ClipboardSetBlock(ClipboardFormatTiles, EncodeTileBlock(block));
    editor.PasteSelection();
    EXPECT_EQ(CellsNot(map.LowerLayer, 5020), std::vector<QPoint>{});
    EXPECT_EQ(CellsNot(map.UpperLayer, 10040), std::vector<QPoint>{});
}

TEST_F(MapEditor, DamagedTileBlocksAreRefused)
{
    Open(6, 6, memLower, metSelect);
    const auto before = Snapshot(map);
    // A block must have exactly 4 + width * height * 4 bytes: 2 x 2 needs 20 and 1 x 1 needs 8.
    // The lengths are written out because the bytes contain zeros, at which a plain literal would
    // end.
    const std::string damaged[] = {
        std::string("\x02", 1),                                // no whole header
        std::string("\x02\x00\x02\x00\x01\x00\x02\x00", 8),    // 2 x 2 announced, one cell given
        std::string("\xFF\xFF\xFF\xFF", 4),                    // 65535 x 65535 and nothing
        std::string("\x01\x00\x01\x00\x01\x00\x02\x00\x00", 9) // a byte too many
    };
    for (const std::string& bytes : damaged) {
        // Each block is tried twice, by the decoder alone and through a paste, which must leave
        // the map, the selection and the undo ring untouched.
        TTileBlock block;
        EXPECT_FALSE(DecodeTileBlock(bytes, block)) << bytes.size();
        ClipboardSetBlock(ClipboardFormatTiles, bytes);
        editor.PasteSelection();
        EXPECT_EQ(Snapshot(map), before);
        EXPECT_FALSE(editor.HasSelection());
    }
    EXPECT_EQ(map.Modified, 0);
    EXPECT_EQ(editor.UndoRing().UndoCount, 0);
}

TEST_F(MapEditor, PastedIdsNoTileSetNamesAreHandledAsIdsReadFromAFile)
{
    // Ids of every range, the same as a map file may hold them (neither is checked; lower ids
    // 5144 to 9999 raise the tile set's assertion when drawn, from either source): they are
    // drawn (as nothing where no tile has the id), joined and moved without fault.
    Open(8, 8, memLower, metSelect);
    const std::vector<uint16_t> odd = {0, 2999, 4999, 5143, 10000, 10144, 19999, 20000, 40000, 65535};
    TTileBlock block;
    block.Width = int(odd.size());
    block.Height = 1;
    block.Lower = odd;
    // The two layers get ids from each other's ranges too, so neither may rely on its values lying
    // where its own tiles are.
    block.Upper = {65535, 0, 5000, 5143, 10000, 10144, 20000, 30000, 4999, 1};
    ClipboardSetBlock(ClipboardFormatTiles, EncodeTileBlock(block));
    editor.PasteSelection();
    ASSERT_TRUE(editor.HasSelection());
    // Grabbing the widget makes it paint, which sends the odd ids through the drawing code.
    editor.grab();
    // Joining next to them on the lower layer, and drawing on the upper one.
    editor.SetTool(metPen);
    Pattern(WaterIcon, memLower);
    for (int x = 0; x < 8; ++x)
        Stroke({{x, 2}, {x, 3}});
    editor.SetEditMode(memUpper);
    Pattern(10004, memUpper);
    Stroke({{0, 4}, {7, 4}});
    editor.grab();
    // The result that matters is that the test gets this far without an assertion or a crash.
    EXPECT_EQ(map.LowerLayer.Width, 8);
}

TEST_F(MapEditor, ClearAndCutLeaveTheFill)
{
    Open(6, 6, memLower, metSelect);
    // A plain tile is its own base, so the emptied cells get exactly 5002.
    Pattern(5002, memLower);
    map.UpperLayer.SetCell(1, 1, 10099);
    editor.SetSelection(QRect(1, 1, 2, 2));
    editor.LiftSelection();
    // Cutting copies the block to the clipboard, fills its place and drops the selection, and the
    // whole is one step for undo.
    editor.CutSelection();
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x) {
            EXPECT_EQ(map.LowerLayer.GetCell(x, y), 5002);
            EXPECT_EQ(map.UpperLayer.GetCell(x, y), TTavMap::UpperFillValue);
        }
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_TRUE(ClipboardHasBlock(ClipboardFormatTiles));
    editor.Undo();
    EXPECT_EQ(map.UpperLayer.GetCell(1, 1), 10099);
}

TEST_F(MapEditor, ZoomStepsKeepTheEndSizes)
{
    Open(40, 30, memLower, metZoom);
    int notices = 0;
    editor.OnZoomChange = [&](QObject*) { ++notices; };
    // With the zoom tool a right click zooms out and a left click zooms in.
    QTest::mouseClick(editor.PaintBox, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(editor.CellSize, 16);
    QTest::mouseClick(editor.PaintBox, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(editor.CellSize, 32);
    EXPECT_EQ(notices, 2) << "one notice per zoom step";
    editor.OnZoomChange = nullptr;
    // Starts from 32 and halves each time; the second 4 shows that the smallest size is kept.
    for (int size : {16, 8, 4, 4}) {
        editor.ZoomAt({10, 10}, false);
        EXPECT_EQ(editor.CellSize, size);
    }
    editor.ZoomAt({10, 10}, true);
    EXPECT_EQ(editor.CellSize, 8);
}

TEST_F(MapEditor, MousePenStrokeThroughTheView)
{
    Open(10, 8, memUpper, metPen);
    Pattern(10004, memUpper);
    QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, QPoint(16, 16));
    ASSERT_TRUE(editor.Drawing());
    QApplication::processEvents();
    // Built by hand so that it carries the held left button. It goes to DummyPaintBox, which
    // receives the mouse while an operation runs; 16 + 96 = 112 lies in column 3.
    QMouseEvent move(QEvent::MouseMove, QPointF(16 + 96, 16), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor.DummyPaintBox, &move);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::LeftButton, {}, QPoint(16 + 96, 16));
    EXPECT_FALSE(editor.Drawing());
    const std::vector<QPoint> row{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue), row);
    EXPECT_EQ(map.Modified, 1);
    // Ctrl+Z on the view undoes it.
    QTest::keyClick(editor.MapFrame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CellsNot(map.UpperLayer, TTavMap::UpperFillValue), std::vector<QPoint>{});
}

TEST_F(MapEditor, RightDragPicksAPatternThroughTheView)
{
    Open(10, 8, memLower, metPen);
    map.LowerLayer.SetCell(1, 1, 5055);
    map.LowerLayer.SetCell(2, 1, 5056);
    QTest::mousePress(editor.PaintBox, Qt::RightButton, {}, QPoint(40, 40));
    ASSERT_TRUE(editor.Picking());
    // Moves are ignored until the trigger timer has run.
    QMouseEvent early(QEvent::MouseMove, QPointF(72, 40), QPointF(), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(editor.DummyPaintBox, &early);
    EXPECT_EQ(editor.CursorRect().width(), 1);
    // Long enough for the trigger timer to run out, and the wait processes events so that it can
    // fire.
    QTest::qWait(200);
    QMouseEvent move(QEvent::MouseMove, QPointF(72, 40), QPointF(), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(editor.DummyPaintBox, &move);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::RightButton, {}, QPoint(72, 40));
    const TTavCurrentChip& p = editor.PatternOf(memLower);
    EXPECT_EQ(p.Width, 2);
    EXPECT_EQ(p.Height, 1);
    EXPECT_EQ(p.GetChip(0, 0), 5055);
    EXPECT_EQ(p.GetChip(1, 0), 5056);
}

TEST_F(MapEditor, APickAfterAPickStartsAtTheClickedCell)
{
    Open(10, 8, memLower, metPen);
    map.LowerLayer.SetCell(1, 1, 5055);
    map.LowerLayer.SetCell(2, 1, 5056);
    map.LowerLayer.SetCell(5, 3, 5011);
    map.LowerLayer.SetCell(6, 3, 5012);
    // A 2 x 1 pick dragged rightwards leaves the pattern origin at its right cell.
    QTest::mousePress(editor.PaintBox, Qt::RightButton, {}, QPoint(40, 40));
    QTest::qWait(200);
    QMouseEvent move(QEvent::MouseMove, QPointF(72, 40), QPointF(), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(editor.DummyPaintBox, &move);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::RightButton, {}, QPoint(72, 40));
    // Checks the starting point of the test: without this offset the second pick would prove
    // nothing.
    ASSERT_EQ(editor.PatternOrigin(), QPoint(1, 0));
    // A plain right click on cell (5, 3) picks that cell.
    const QPoint cell53(5 * 32 + 8, 3 * 32 + 8);
    // No move follows, so the new pick must set the origin afresh; one carried over would shift
    // the picked area to the left of the click.
    QTest::mousePress(editor.PaintBox, Qt::RightButton, {}, cell53);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::RightButton, {}, cell53);
    const TTavCurrentChip& p = editor.PatternOf(memLower);
    EXPECT_EQ(p.Width, 1);
    EXPECT_EQ(p.Height, 1);
    EXPECT_EQ(p.GetChip(0, 0), 5011);
}

TEST_F(MapEditor, RightDoubleClickSwitchesTheLayerWithoutPickingInIt)
{
    Open(10, 8, memLower, metPen);
    map.LowerLayer.SetCell(2, 2, 5055);
    map.UpperLayer.SetCell(2, 2, 10021);
    Pattern(10007, memUpper);
    int switches = 0;
    editor.OnLayerSwitched = [&](QObject*) { ++switches; };
    const QPoint at(2 * 32 + 8, 2 * 32 + 8);
    // The first click of the double click picks in the lower layer, as any right click does.
    QTest::mousePress(editor.PaintBox, Qt::RightButton, {}, at);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::RightButton, {}, at);
    QTest::mouseDClick(editor.PaintBox, Qt::RightButton, {}, at);
    // The layer has changed by now, so a pick begun here would overwrite the upper pattern with
    // the tile under the mouse.
    EXPECT_FALSE(editor.Picking());
    // Released on the widget that would have the mouse, so that a wrongly started pick would be
    // completed and show up below.
    QTest::mouseRelease(editor.Picking() ? static_cast<QWidget*>(editor.DummyPaintBox) : editor.PaintBox,
                        Qt::RightButton, {}, at);
    EXPECT_EQ(editor.EditMode(), memUpper);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(editor.PatternOf(memLower).GetChip(0, 0), 5055);
    EXPECT_EQ(editor.PatternOf(memUpper).GetChip(0, 0), 10007) << "the upper pattern is kept";
    // The next press works as usual.
    QTest::mousePress(editor.PaintBox, Qt::RightButton, {}, at);
    EXPECT_TRUE(editor.Picking());
    QTest::mouseRelease(editor.DummyPaintBox, Qt::RightButton, {}, at);
    EXPECT_EQ(editor.PatternOf(memUpper).GetChip(0, 0), 10021);
}

TEST_F(MapEditor, DraggedEventsAndStartPositionsMoveOnlyOntoEmptyCells)
{
    // The map gets its size before the events are placed on it; Open sets the same size again.
    map.SetSize(8, 6);
    for (auto [id, x, y] : {std::tuple{1, 1, 1}, std::tuple{2, 3, 1}}) {
        TTavEventItem* event = map.Events.GetOrCreate(id);
        event->X = x;
        event->Y = y;
    }
    tree.StartPositions.Positions[0] = {1, 5, 4};
    Open(8, 6, memEvents, metSelect);
    // A refused move returns false and leaves the event, the event map and the flag as they were.
    EXPECT_FALSE(editor.MoveEventAt({1, 1}, {3, 1})) << "onto another event";
    EXPECT_EQ(map.Events.GetById(1)->X, 1);
    EXPECT_EQ(map.Modified, 0);
    // The map is 8 wide, so column 8 is the first one outside.
    EXPECT_FALSE(editor.MoveEventAt({1, 1}, {8, 1})) << "outside the map";
    EXPECT_TRUE(editor.MoveEventAt({1, 1}, {2, 4}));
    EXPECT_EQ(map.Events.GetById(1)->X, 2);
    EXPECT_EQ(map.Events.GetById(1)->Y, 4);
    // The event map follows at once, without a call of Build by the test.
    EXPECT_EQ(editor.EventMap().GetCell(2, 4), 1);
    EXPECT_EQ(editor.EventMap().GetCell(1, 1), 0);
    EXPECT_EQ(map.Modified, 1);
    // The party start changes only its x and y; its map stays.
    EXPECT_TRUE(editor.MoveEventAt({5, 4}, {0, 0}));
    EXPECT_EQ(tree.StartPositions.GetMapId(0), 1);
    EXPECT_EQ(tree.StartPositions.GetX(0), 0);
    EXPECT_EQ(tree.StartPositions.GetY(0), 0);
    EXPECT_EQ(editor.EventMap().GetCell(0, 0), StartPosPartyValue);

    // Through the mouse: press on event 2, drag one cell down, release.
    QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, QPoint(3 * 32 + 5, 32 + 5));
    ASSERT_TRUE(editor.EventDragging());
    QMouseEvent move(QEvent::MouseMove, QPointF(3 * 32 + 5, 2 * 32 + 5), QPointF(), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(editor.DummyPaintBox, &move);
    QTest::mouseRelease(editor.DummyPaintBox, Qt::LeftButton, {}, QPoint(3 * 32 + 5, 2 * 32 + 5));
    EXPECT_EQ(map.Events.GetById(2)->Y, 2);
    EXPECT_EQ(editor.CursorRect(), QRect(3, 2, 1, 1));
}

TEST_F(MapEditor, EventCursorMovesWithTheArrowsWithinTheMap)
{
    Open(5, 4, memEvents, metSelect);
    // The click puts the cursor on cell (0, 0), from where the arrow keys start.
    QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(editor.PaintBox, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(editor.MapFrame, Qt::Key_Right);
    QTest::keyClick(editor.MapFrame, Qt::Key_Down);
    EXPECT_EQ(editor.CursorRect(), QRect(1, 1, 1, 1));
    QTest::keyClick(editor.MapFrame, Qt::Key_Up);
    QTest::keyClick(editor.MapFrame, Qt::Key_Up);
    EXPECT_EQ(editor.CursorRect(), QRect(1, 0, 1, 1)) << "stops at the edge";
}

TEST_F(MapEditor, EventMenuFollowsWhatStandsAtTheCursor)
{
    map.SetSize(6, 5);
    map.Events.GetOrCreate(4)->X = 1;
    map.Events.GetById(4)->Y = 1;
    tree.StartPositions.Positions[1] = {1, 3, 3};
    Open(6, 5, memEvents, metSelect);
    int edits = 0, news = 0;
    QObject::connect(editor.Menu_Event_Edit, &QAction::triggered, [&edits] { ++edits; });
    QObject::connect(editor.Menu_Event_New, &QAction::triggered, [&news] { ++news; });
    struct Case {
        QPoint Cell;
        bool Edit, EditEnabled, New;
    };
    // The three cases are an event, a start position and an empty cell. A start position shows the
    // edit entry disabled, while deleting is enabled for it as for an event.
    for (const Case& c : {Case{{1, 1}, true, true, false}, Case{{3, 3}, true, false, false},
                          Case{{0, 4}, false, false, true}}) {
        QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, c.Cell * 32 + QPoint(4, 4));
        // Ends the drag that a press on an occupied cell begins, before the menu is prepared.
        editor.EndMouseOperation();
        editor.PopupMenu2Popup();
        EXPECT_EQ(editor.Menu_Event_Edit->isVisible(), c.Edit) << c.Cell.x();
        EXPECT_EQ(editor.Menu_Event_Edit->isEnabled(), c.EditEnabled) << c.Cell.x();
        EXPECT_EQ(editor.Menu_Event_New->isVisible(), c.New) << c.Cell.x();
        EXPECT_EQ(editor.Menu_Event_Delete->isEnabled(), c.Edit) << c.Cell.x();
        EXPECT_EQ(editor.Menu_SetPartyPosition->isVisible(), c.New) << c.Cell.x();
    }
    // The clipboard now holds a block in the tile format, which the event menu must not offer to
    // paste.
    ClipboardSetBlock(ClipboardFormatTiles, std::string(4, '\0'));
    editor.PopupMenu2Popup();
    EXPECT_FALSE(editor.Menu_Event_Paste->isEnabled()) << "no events on the clipboard";
    // Enter edits the event under the cursor, or makes a new one on an empty cell.
    QTest::keyClick(editor.MapFrame, Qt::Key_Return);
    EXPECT_EQ(news, 1);
    QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, QPoint(36, 36));
    editor.EndMouseOperation();
    QTest::keyClick(editor.MapFrame, Qt::Key_Return);
    EXPECT_EQ(edits, 1);
}

TEST_F(MapEditor, RightDoubleClickSwitchesTheLayer)
{
    Open(5, 4, memLower, metPen);
    int switched = 0;
    editor.OnLayerSwitched = [&switched](QObject*) { ++switched; };
    // Here the double click comes without a separate click before it, and still switches once,
    // with one notice.
    QTest::mouseDClick(editor.PaintBox, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(editor.EditMode(), memUpper);
    EXPECT_EQ(switched, 1);
}

} // namespace
