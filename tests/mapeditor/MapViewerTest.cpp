/*
 * Shows a map view in real widgets and compares the front board it has drawn with a picture
 * composed tile by tile straight from the map's layers. SetUp connects the view to the fixture's
 * map and tree, and a test then calls Open, which gives the map its size and the frame its client
 * area before the view is told of the map. What has to be in place for the first drawing, such as
 * a stored scroll position, an event or a panorama, is set before Open. After that the tests move
 * the bars, zoom or invalidate, and read back positions, drawn cells and pixels. A counting
 * subclass tells which cells were redrawn, because correct pixels alone would not reveal needless
 * drawing.
 */
#include "MapViewer.h"

#include "ControlPaint.h"
#include "PaintBoxes.h"

#include <QImage>

#include <QApplication>

#include <set>
#include <utility>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;
using mapedtest::SameRegion;

// Counts the cells the view draws.
class CountingViewer : public TFormMapViewer {
public:
    void DrawCell(int Column, int Row) override
    {
        // Records the cell and passes the call on, so the board is still painted. A cell drawn
        // twice counts once, since this is a set, and its order is by column, then by row.
        Drawn.insert({Column, Row});
        TFormMapViewer::DrawCell(Column, Row);
    }
    std::set<std::pair<int, int>> Drawn;
};

class MapView : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        view.MapTree = &tree;
        view.Map = &map;
    }
    void Open(int width, int height, QSize client)
    {
        map.SetSize(width, height);
        FillLayers();
        view.show();
        // The client area is fixed first and the view then takes the frame's outer size, borders
        // included. The pending show and resize events must be handled before MapChanged, which
        // lays the map out in the final client area.
        view.MapFrame->SetClientSize(client.width(), client.height());
        view.resize(view.MapFrame->size());
        QApplication::processEvents();
        view.MapChanged();
    }
    // The picture the view should show: every cell of the map drawn at its place.
    void Expected(TVesperBoard& board)
    {
        // The board gets the front board's size so that both can be compared at the same
        // coordinates.
        board.SetSize(view.FrontBoard().GetWidth(), view.FrontBoard().GetHeight());
        TTavChipSetGraphic& tiles = map.ChipSetGraphic;
        const int size = view.CellSize;
        for (int row = 0; row < map.Height; ++row)
            for (int column = 0; column < map.Width; ++column) {
                // Map pixels less the scroll position: column 3 at cell size 16 with ScrollX 40
                // starts at 48 - 40 = 8.
                const int px = column * size - view.ScrollX, py = row * size - view.ScrollY;
                // Only cells wholly outside are left out. At size 32 a cell at -32 is skipped,
                // while one at -31 still shows its last pixel column.
                if (px <= -size || py <= -size || px >= board.GetWidth() || py >= board.GetHeight())
                    continue;
                // The panorama goes down first because the lower layer is drawn over it. Its
                // source is 16 pixels per cell at every zoom, so column 3, row 2 comes from (48,
                // 32).
                if (view.PanoramaShown())
                    board.StretchDrawSheet(Bounds(px, py, size, size), view.Panorama(),
                                           Bounds(column * 16, row * 16, 16, 16));
                // The lower layer is opaque unless a panorama lies beneath it, while the upper
                // layer is always transparent. The graphic belongs to the map and is not a copy,
                // so the mode set last, transparent, remains after this method.
                tiles.SetTransparentMode(view.PanoramaShown());
                tiles.DrawTile(board, px, py, size, false, map.LowerLayer.GetCell(column, row), 0);
                tiles.SetTransparentMode(true);
                tiles.DrawTile(board, px, py, size, false, map.UpperLayer.GetCell(column, row), 0);
            }
    }
    TRect ViewRect() const { return Bounds(0, 0, view.ViewWidth(), view.ViewHeight()); }

    CountingViewer view;
};

TEST_F(MapView, SmallMapSitsCentredInALargerFrame)
{
    // 20 by 15 cells at 32 pixels make 640 by 480, which leaves margins of (800 - 640) / 2 = 80
    // and (600 - 480) / 2 = 60.
    Open(20, 15, QSize(800, 600));
    EXPECT_EQ(view.ViewWidth(), 640);
    EXPECT_EQ(view.ViewHeight(), 480);
    EXPECT_EQ(view.PaintBox->geometry(), QRect(80, 60, 640, 480));
    EXPECT_EQ(view.DummyPaintBox->geometry(), view.PaintBox->geometry());
    EXPECT_EQ(view.ScrollX, 0);
    EXPECT_EQ(view.ScrollY, 0);
    EXPECT_EQ(view.FrontBoard().GetWidth(), 640);

    // On screen: the hatch around the picture, the front board inside it.
    const QImage screen = view.Background->grab().toImage();
    // Pixel (5, 5) lies in the margin. The hatch mixes two colours, so either of them is accepted.
    const QColor corner = screen.pixelColor(5, 5);
    EXPECT_TRUE(corner == ClBtnFace() || corner == ClBtnShadow()) << corner.name().toStdString();
    // This format holds full alpha in every pixel, so the values can be compared as whole numbers.
    // The points are the first, an inner and the last pixel of the picture, moved by the margins.
    const QImage board = view.FrontBoard().ToQImage().convertToFormat(QImage::Format_RGB32);
    for (QPoint p : {QPoint(0, 0), QPoint(100, 37), QPoint(639, 479)})
        EXPECT_EQ(screen.pixel(p + QPoint(80, 60)), board.pixel(p)) << p.x() << ", " << p.y();
}

TEST_F(MapView, CellRangesAreLimitedToTheVisibleCells)
{
    Open(80, 60, QSize(320, 224));
    view.MapFrame->ScrollBy(40, 40);
    // Opening and scrolling have drawn cells already, and those must not be counted.
    view.Drawn.clear();
    view.DrawCellRange(QRect(QPoint(-5, -5), QPoint(200, 200)));
    // Columns 1 to 11 (pixels 40 to 359), rows 1 to 8 (pixels 40 to 263).
    EXPECT_EQ(int(view.Drawn.size()), 11 * 8);
    // Columns sort before rows, so the first entry is the top left cell and the last one the
    // bottom right cell.
    EXPECT_EQ(*view.Drawn.begin(), std::make_pair(1, 1));
    EXPECT_EQ(*view.Drawn.rbegin(), std::make_pair(11, 8));
    view.Drawn.clear();
    // This rectangle is in view pixels. Cell (0, 0) is scrolled out of sight, so the one cell
    // drawn is the one under pixel (0, 0), which is map pixel 40 and so cell (1, 1).
    view.DrawCells(QRect(0, 0, 1, 1));
    EXPECT_EQ(int(view.Drawn.size()), 1);
}

TEST_F(MapView, EveryCellSizeDrawsTheTilesOfTheVisibleCells)
{
    // The item's position is read when the map is opened, so it is set first. 100 and 60 are no
    // multiples of 32, which leaves partly visible cells at the edges.
    tree.GetById(1)->ScrollX = 100;
    tree.GetById(1)->ScrollY = 60;
    Open(40, 30, QSize(300, 200));
    for (int size : {32, 16, 8, 4}) {
        view.SetZoom(size);
        EXPECT_EQ(view.CellSize, size);
        TVesperBoard expected;
        Expected(expected);
        EXPECT_TRUE(SameRegion(view.FrontBoard(), expected, ViewRect())) << "cell size " << size;
        // The range is the whole map in pixels even where the map is narrower than the frame: at
        // size 4 it is 160 in a client width of 300.
        EXPECT_EQ(view.MapFrame->HorzScrollBar()->Range(), 40 * size);
        EXPECT_EQ(view.MapFrame->HorzScrollBar()->Position(), view.ScrollX);
    }
}

TEST_F(MapView, ScrollingDrawsOnlyTheUncoveredCells)
{
    Open(80, 60, QSize(320, 224));
    for (int size : {32, 8}) {
        view.SetZoom(size);
        // 320 and 224 divide evenly by both sizes, so the view holds whole cells: 10 by 7 at 32
        // and 40 by 28 at 8. The steps then expect 7, 20 and 16 cells at size 32.
        const int columns = view.ViewWidth() / size, rows = view.ViewHeight() / size;
        struct Step {
            int dx, dy;
            int expectedCells; // the uncovered strips
        };
        // The steps build on each other. The last one can move left and up only because the first
        // two moved right and down.
        const Step steps[] = {
            {size, 0, rows},                    // one column on the right
            {0, 2 * size, 2 * columns},         // two rows at the bottom
            {-size, -size, rows + columns - 1}, // a column and a row, the corner once
        };
        for (const Step& s : steps) {
            view.Drawn.clear();
            view.MapFrame->ScrollBy(s.dx, s.dy);
            view.ScrollView();
            EXPECT_EQ(int(view.Drawn.size()), s.expectedCells) << size << ": " << s.dx << ", " << s.dy;
            TVesperBoard expected;
            // The whole view is compared, not just the new strips, because the count would not
            // show that the kept pixels were moved to the wrong place.
            Expected(expected);
            EXPECT_TRUE(SameRegion(view.FrontBoard(), expected, ViewRect()))
                << size << ": " << s.dx << ", " << s.dy;
            EXPECT_EQ(view.DrawnPosition(), QPoint(view.ScrollX, view.ScrollY));
        }
        view.Drawn.clear();
        view.ScrollView();
        EXPECT_TRUE(view.Drawn.empty()) << "nothing to do at the drawn position";
    }
}

TEST_F(MapView, ZoomingKeepsTheCentreAndTheItemFollowsTheBars)
{
    int zoomNotices = 0;
    // Set before Open, so the total of two at the end also shows that opening gives no notice.
    view.OnZoomChange = [&](QObject*) { ++zoomNotices; };
    Open(100, 100, QSize(320, 240));
    view.MapFrame->HorzScrollBar()->SetPosition(640);
    view.MapFrame->VertScrollBar()->SetPosition(320);
    EXPECT_EQ(view.ScrollX, 640);
    EXPECT_EQ(tree.GetById(1)->ScrollX, 640) << "at cell size 32 the item takes the bar positions";
    // The centre is cell (25, 13): (640 + 160) / 32 = 25 and (320 + 120) / 32 = 13, rounded down.
    const QPoint centre((view.ScrollX + 160) / 32, (view.ScrollY + 120) / 32);

    view.SetZoom(16);
    EXPECT_EQ(QPoint((view.ScrollX + 160) / 16, (view.ScrollY + 120) / 16), centre);
    view.MapFrame->HorzScrollBar()->SetPosition(view.ScrollX + 16);
    // The item keeps the position that has the same centre at cell size 32. ScrollX goes from 240
    // to 256 here, and (256 + 160) * 2 - 160 = 672.
    EXPECT_EQ(tree.GetById(1)->ScrollX, 672) << "a step of 16 at cell size 16 is 32 at cell size 32";
    // The step is taken back so that zooming in again must return exactly to 640.
    view.MapFrame->HorzScrollBar()->SetPosition(view.ScrollX - 16);

    view.SetZoom(32);
    EXPECT_EQ(view.ScrollX, 640);
    EXPECT_EQ(view.ScrollY, 320);
    view.SetZoom(32);
    EXPECT_EQ(zoomNotices, 2) << "an unchanged size is no change";

    // A new view of the same map opens where the item says.
    CountingViewer other;
    // The new view shares only the map and the tree with the first, so it can learn the position
    // from the item alone.
    other.MapTree = &tree;
    other.Map = &map;
    other.show();
    other.MapFrame->SetClientSize(320, 240);
    other.resize(other.MapFrame->size());
    QApplication::processEvents();
    other.MapChanged();
    EXPECT_EQ(other.ScrollX, 640);
    EXPECT_EQ(other.ScrollY, 320);
}

TEST_F(MapView, KeepScrollTakesTheBarsInsteadOfTheItem)
{
    Open(100, 100, QSize(320, 240));
    view.MapFrame->HorzScrollBar()->SetPosition(200);
    view.MapFrame->VertScrollBar()->SetPosition(96);
    tree.GetById(1)->ScrollX = 1000;
    view.KeepScroll = true;
    view.MapChanged();
    EXPECT_EQ(QPoint(view.ScrollX, view.ScrollY), QPoint(200, 96));
    view.KeepScroll = false;
    view.MapChanged();
    // The item still holds 1000, so the call with KeepScroll did not write the bars' 200 into it.
    EXPECT_EQ(view.ScrollX, 1000);
}

TEST_F(MapView, PanoramaShowsOnlyAtTheMapsSizeWithoutLooping)
{
    // 20 by 15 cells at 16 pixels need a picture of 320 by 240. Sky has that size, and Odd is 20
    // pixels too narrow.
    SavePngFile(mapedtest::MakePicture(320, 240, 9), project.Path() + "Panorama/Sky.png");
    SavePngFile(mapedtest::MakePicture(300, 240, 9), project.Path() + "Panorama/Odd.png");
    struct Case {
        const char* name;
        uint8_t loopX, loopY;
        bool shown;
    };
    const Case cases[] = {
        {"Sky", 0, 0, true}, {"Odd", 0, 0, false}, {"Sky", 1, 0, false}, {"Sky", 0, 1, false}};
    for (const Case& c : cases) {
        map.UsePanorama = 1;
        map.PanoramaName = c.name;
        map.PanoramaLoopX = c.loopX;
        map.PanoramaLoopY = c.loopY;
        Open(20, 15, QSize(400, 300));
        EXPECT_EQ(view.PanoramaShown(), c.shown) << c.name << int(c.loopX) << int(c.loopY);
        TVesperBoard expected;
        Expected(expected);
        EXPECT_TRUE(SameRegion(view.FrontBoard(), expected, ViewRect())) << c.name;
    }
    // The panorama does show through the lower layer's transparent pixels.
    map.PanoramaLoopY = 0;
    map.PanoramaName = "Sky";
    Open(20, 15, QSize(400, 300));
    // Expected asks the view whether the panorama is shown, so the flag stays off while the opaque
    // picture is composed and is turned on only afterwards.
    map.UsePanorama = 0;
    view.RedrawAll();
    TVesperBoard opaque;
    Expected(opaque);
    map.UsePanorama = 1;
    view.RedrawAll();
    // The comparisons in the loop would also pass with a lower layer that has no transparent
    // pixels. This difference proves that it has some.
    EXPECT_FALSE(SameRegion(view.FrontBoard(), opaque, ViewRect()));
}

TEST_F(MapView, MarkersOfEventsAndStartPositionsAreDrawnHalf)
{
    map.Events.GetOrCreate(1)->X = 2;
    tree.StartPositions.Positions[0] = {1, 3, 0};
    Open(20, 15, QSize(640, 480));
    TVesperBoard expected;
    Expected(expected);
    // The markers go over the finished tiles. At cell size 32 the event in column 2 is at x 64 and
    // the start position in column 3 at x 96.
    view.EventMap().DrawMarker(expected, 64, 0, 32, 1, true);
    view.EventMap().Marks().Draw(expected, 96, 0, 0, 32, true);
    EXPECT_TRUE(SameRegion(view.FrontBoard(), expected, ViewRect()));
}

TEST_F(MapView, MissingChipsetDrawsNoTiles)
{
    map.ChipSetId = 7;
    map.ReloadChipSetGraphic();
    Open(20, 15, QSize(640, 480));
    TVesperBoard black;
    black.SetSize(640, 480);
    EXPECT_TRUE(SameRegion(view.FrontBoard(), black, ViewRect()));
}

TEST_F(MapView, WrappedInvalidationCoversTheCopyAtTheOtherSide)
{
    struct Case {
        uint8_t scrollType;
        QRect cells;
        QRect copy; // pixels that must be pending, or empty
    };
    // Rectangles are x, y, width, height. In the first case columns 18 to 20 are invalid; on a map
    // 20 wide, column 20 wraps to 0, and row 2 starts at pixel 32. In the second, column -1 wraps
    // to 19, which is pixel 19 * 16 = 304.
    const Case cases[] = {
        {2, QRect(18, 2, 3, 1), QRect(0, 32, 16, 16)},   // past the right edge: column 0 too
        {2, QRect(-1, 2, 2, 1), QRect(304, 32, 16, 16)}, // left of column 0: column 19 too
        {1, QRect(3, 14, 1, 2), QRect(48, 0, 16, 16)},   // past the bottom: row 0 too
        {3, QRect(19, 14, 2, 2), QRect(0, 0, 16, 16)},   // both ways: the diagonal copy
        {0, QRect(18, 2, 3, 1), QRect()},                // no loop: no copy
    };
    for (const Case& c : cases) {
        map.SetScrollType(c.scrollType);
        Open(20, 15, QSize(400, 300));
        // At 16 the map is 320 by 240 and fits the frame, so no wrapped copy can be scrolled out
        // of sight.
        view.SetZoom(16);
        QApplication::processEvents();
        // Painting now empties the pending region, so what is pending later comes from the
        // invalidation alone.
        view.repaint();
        ASSERT_FALSE(view.HasPendingRepaint());
        view.InvalidateCellsWrapped(c.cells);
        // Cells beyond the map have no pixels in the paint box, so they are cut off: 288 to 335
        // becomes 288 to 319.
        const QRect own = view.CellRectToPixels(c.cells) & view.PaintBox->rect();
        EXPECT_TRUE(view.PendingRepaint().contains(own)) << int(c.scrollType);
        if (c.copy.isEmpty())
            EXPECT_EQ(view.PendingRepaint(), QRegion(own)) << int(c.scrollType);
        else
            EXPECT_TRUE(view.PendingRepaint().contains(c.copy)) << int(c.scrollType);
        view.SetZoom(32);
    }
}

TEST_F(MapView, PointsMapToCellsAndGridCrossings)
{
    Open(100, 100, QSize(320, 240));
    view.MapFrame->HorzScrollBar()->SetPosition(64);
    struct Case {
        QPoint pixel, cell, grid;
    };
    // Cells round down and crossings round to the nearest, which is (map pixel + 16) / 32. View
    // pixel 15 is map pixel 79, giving cell 2 and crossing 2; view pixel 31 is map pixel 95, still
    // cell 2 but crossing 3.
    const Case cases[] = {
        {{-1, -1}, {1, -1}, {2, 0}}, // scrolled by two cells horizontally
        {{0, 0}, {2, 0}, {2, 0}},
        {{15, 16}, {2, 0}, {2, 1}},
        {{31, 31}, {2, 0}, {3, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.PointToCell(c.pixel.x(), c.pixel.y()), c.cell) << c.pixel.x() << ", " << c.pixel.y();
        EXPECT_EQ(view.PointToGridPoint(c.pixel.x(), c.pixel.y()), c.grid)
            << c.pixel.x() << ", " << c.pixel.y();
    }
    view.MapFrame->HorzScrollBar()->SetPosition(0);
    EXPECT_EQ(view.PointToCell(-1, 5), QPoint(-1, 0)) << "pixel -1 is cell -1, not 0";
    EXPECT_EQ(view.CellRectToPixels(QRect(3, 2, 2, 1)), QRect(96, 64, 64, 32));
}

TEST_F(MapView, AutoScrollStepsNearTheEdges)
{
    Open(100, 100, QSize(320, 240));
    // Starting at 400 leaves room in both directions, so no step is cut short by the end of a bar.
    view.MapFrame->HorzScrollBar()->SetPosition(400);
    view.MapFrame->VertScrollBar()->SetPosition(400);
    struct Case {
        QPoint mouse;
        QPoint delta;
    };
    // The zone is 16 pixels wide. Mouse x 330 is 330 - (320 - 16) = 26 into it, and 2 x (26 / 2) =
    // 26. An odd depth loses one pixel to the integer division, as 15 gives 14.
    const Case cases[] = {
        {{160, 120}, {0, 0}},    // inside: no scroll
        {{0, 120}, {-16, 0}},    // at the left edge: 2 x (16 / 2)
        {{-100, 120}, {-40, 0}}, // far beyond: at most 40
        {{319, 239}, {14, 14}},  // right and bottom edges: 2 x (15 / 2)
        {{330, 250}, {26, 26}},
    };
    for (const Case& c : cases) {
        // The position is not reset between the cases, so each is measured from where the one
        // before it ended.
        const QPoint before(view.ScrollX, view.ScrollY);
        view.AutoScrollBy(c.mouse);
        EXPECT_EQ(QPoint(view.ScrollX, view.ScrollY) - before, c.delta) << c.mouse.x() << ", " << c.mouse.y();
    }
    EXPECT_EQ(view.AutoScrollTimer->interval(), 40);
}

} // namespace
