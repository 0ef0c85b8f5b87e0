/*
 * Drives the tile palette form by calling its mouse and timer handlers directly, then reads back
 * its selection, scroll position and drawn board. Open hands the palette a map and a mode, and
 * Drag plays a whole press, wait, moves and release. The tests share one counter of OnChange
 * notices; mode changes raise notices as well as releases, so the counter is zeroed before a count
 * matters. Cells are 32 pixels square in a grid six columns wide, and a selection's right and
 * bottom edges are exclusive.
 */
#include "ChipSelector.h"

#include <QApplication>
#include <QWheelEvent>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;
using mapedtest::SameRegion;

// SetUp shows the palette without giving it a map, so a test that skips Open sees the empty state.
class TilePalette : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        palette.OnChange = [this](QObject*) { ++changes; };
        palette.show();
        // A height of 300 holds nine whole rows of 32 pixels, so grids of 24 or 27 rows have to
        // scroll.
        palette.resize(260, 300);
        // Lets the pending show and resize events run, so the layout is settled before a test
        // reads it.
        QApplication::processEvents();
    }
    void Open(int mode)
    {
        palette.Map = &map;
        palette.SetEditMode(mode);
        palette.MapChanged();
        // Zeroed last, because the mode change above raises a notice of its own.
        changes = 0;
    }
    // A press at the centre of a cell, the 150 ms wait, moves to cells, then the release.
    void Drag(QPoint from, std::initializer_list<QPoint> to, Qt::MouseButton button = Qt::LeftButton)
    {
        // The handlers take positions inside the visible frame, so the scroll offset comes off the
        // cell's place in the grid. Scrolled by 32, row 4 is pressed at 4 * 32 + 16 - 32 = 112.
        const QPoint scroll = palette.ScrollPosition(palette.EditMode());
        auto pixel = [&](QPoint cell) { return cell * 32 + QPoint(16, 16) - scroll; };
        palette.PaintBoxMouseDown(nullptr, button, {}, pixel(from));
        // Calling the handler ends the wait at once; moves before this tick would be ignored.
        palette.Timer1Timer();
        for (QPoint cell : to)
            palette.PaintBoxMouseMove(nullptr, {}, pixel(cell));
        // The release falls on the last cell moved to, or on the start cell when the list is
        // empty, which makes a plain click.
        palette.PaintBoxMouseUp(nullptr, button, {}, pixel(to.size() ? *(to.end() - 1) : from));
    }

    TFormChipSelector palette;
    int changes = 0;
};

TEST_F(TilePalette, CellsShowTheirModesTileIds)
{
    Open(csmLower);
    struct Case {
        int column, row, id;
    };
    // Rows 1 and 2 step by 50 from 4049: cell (5, 2) is the twelfth, 4049 + 11 * 50 = 4599. From
    // row 3 the ids step by one: (5, 26) is 23 * 6 + 5 = 143 places after 5000.
    const Case lower[] = {{0, 0, 49},   {1, 0, 1049}, {2, 0, 2049}, {3, 0, 3000}, {5, 0, 3100},
                          {0, 1, 4049}, {5, 2, 4599}, {0, 3, 5000}, {5, 26, 5143}};
    for (const Case& c : lower)
        EXPECT_EQ(palette.GetChipAt(c.column, c.row), c.id) << c.column << ", " << c.row;
    palette.SetEditMode(csmUpper);
    EXPECT_EQ(palette.GetChipAt(0, 0), 10000);
    EXPECT_EQ(palette.GetChipAt(5, 23), 10143);
    EXPECT_EQ(TFormChipSelector::GridSize(csmLower), QSize(6, 27));
    EXPECT_EQ(TFormChipSelector::GridSize(csmEvents), QSize(6, 24));
    EXPECT_EQ(TFormChipSelector::GridSize(csmNone), QSize(0, 0));
}

TEST_F(TilePalette, FindChipLocatesOnlyTheIdsTheGridShows)
{
    Open(csmLower);
    struct Case {
        int id;
        QPoint cell;
    };
    // The lookup is not a plain inverse of GetChipAt. 1000 finds the cell that shows 1049, but
    // 4100 finds nothing although 4149 has a cell. Ids between or past the blocks, other modes'
    // ids and negative ones give (-1, -1).
    const Case lower[] = {
        {4100, {-1, -1}}, {4149, {2, 1}},   {1049, {1, 0}},    {1000, {1, 0}},
        {2049, {2, 0}},   {3050, {4, 0}},   {5000, {0, 3}},    {5143, {5, 26}},
        {3500, {-1, -1}}, {5144, {-1, -1}}, {10003, {-1, -1}}, {-4, {-1, -1}},
    };
    for (const Case& c : lower)
        EXPECT_EQ(palette.FindChip(c.id), c.cell) << c.id;
    palette.SetEditMode(csmUpper);
    EXPECT_EQ(palette.FindChip(10005), QPoint(5, 0));
    EXPECT_EQ(palette.FindChip(10006), QPoint(0, 1));
    EXPECT_EQ(palette.FindChip(10143), QPoint(5, 23));
    EXPECT_EQ(palette.FindChip(10144), QPoint(-1, -1));
    EXPECT_EQ(palette.FindChip(5000), QPoint(-1, -1));
}

TEST_F(TilePalette, DragSelectsAtMostSixRowsAndNotifiesOnRelease)
{
    Open(csmLower);
    // The pointer reaches row 20, but six rows from 10 end at 15, so the exclusive bottom is 16.
    // Two moves and a release still give one notice.
    Drag({1, 10}, {{2, 14}, {3, 20}});
    EXPECT_EQ(palette.GetSelection(), (TRect{1, 10, 4, 16})) << "rows 10 to 15";
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(palette.Dragging());

    Drag({4, 8}, {{0, 0}});
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 3, 5, 9})) << "upwards too, at most start - 5";

    // Beyond the grid the cell is limited to it.
    Drag({4, 25}, {{9, 40}});
    // Column 9 becomes 5 and row 40 becomes 26, so the exclusive edges are 6 and 27.
    EXPECT_EQ(palette.GetSelection(), (TRect{4, 25, 6, 27}));
}

TEST_F(TilePalette, MovesBeforeTheFirstTimerTickAreIgnored)
{
    Open(csmUpper);
    palette.PaintBoxMouseDown(nullptr, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_TRUE(palette.Timer1->isActive());
    EXPECT_TRUE(palette.Timer2->isActive());
    palette.PaintBoxMouseMove(nullptr, {}, QPoint(100, 100));
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 0, 1, 1}));
    palette.Timer1Timer();
    EXPECT_FALSE(palette.Timer1->isActive());
    palette.PaintBoxMouseMove(nullptr, {}, QPoint(100, 100));
    // The same move counts now: 100 / 32 gives cell 3 both ways, so the exclusive edges are 4.
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 0, 4, 4}));
    palette.PaintBoxMouseUp(nullptr, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(palette.Timer2->isActive());
}

TEST_F(TilePalette, EventModeKeepsASingleCell)
{
    Open(csmEvents);
    Drag({2, 3}, {{5, 6}});
    EXPECT_EQ(palette.GetSelection(), (TRect{2, 3, 3, 4}));
    EXPECT_EQ(changes, 1);
}

TEST_F(TilePalette, AnotherButtonCancelsTheDragWithoutNotice)
{
    Open(csmLower);
    Drag({1, 1}, {{2, 2}});
    changes = 0;
    // A second drag from (0, 5) to (4, 8) is broken off by the right button, which must bring back
    // the selection made before it.
    palette.PaintBoxMouseDown(nullptr, Qt::LeftButton, {}, QPoint(16, 16 + 32 * 5));
    palette.Timer1Timer();
    palette.PaintBoxMouseMove(nullptr, {}, QPoint(16 + 32 * 4, 16 + 32 * 8));
    palette.PaintBoxMouseDown(nullptr, Qt::RightButton, {}, QPoint(0, 0));
    EXPECT_FALSE(palette.Dragging());
    EXPECT_FALSE(palette.Timer2->isActive());
    EXPECT_EQ(palette.GetSelection(), (TRect{1, 1, 3, 3}));
    // The left button's late release finds no drag to finish, so it must not raise a notice
    // either.
    palette.PaintBoxMouseUp(nullptr, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(changes, 0);
}

TEST_F(TilePalette, EachModeKeepsItsSelectionAndScrollPosition)
{
    Open(csmLower);
    Drag({1, 1}, {{3, 2}});
    // 96 pixels are three rows, which is why the top left point maps to row 3 once this mode
    // returns.
    palette.ScrollFrame1->VertScrollBar()->SetPosition(96);
    palette.SetEditMode(csmUpper);
    EXPECT_EQ(changes, 2) << "the release and the mode change";
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 0, 1, 1}));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 0);
    palette.ScrollFrame1->VertScrollBar()->SetPosition(32);
    Drag({4, 4}, {});
    palette.SetEditMode(csmLower);
    EXPECT_EQ(palette.GetSelection(), (TRect{1, 1, 4, 3}));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 96);
    EXPECT_EQ(palette.PointToCell(0, 0), QPoint(0, 3));
    palette.SetEditMode(csmUpper);
    EXPECT_EQ(palette.GetSelection(), (TRect{4, 4, 5, 5}));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 32);

    // This also leaves the mode at csmNone, so choosing the upper mode again is a real change and
    // shows the cleared values.
    palette.ResetSelections();
    EXPECT_EQ(palette.EditMode(), csmNone);
    palette.SetEditMode(csmUpper);
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 0, 1, 1}));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 0);
}

TEST_F(TilePalette, FrameIsSixColumnsWideUnlessTheFormIsNarrower)
{
    Open(csmLower);
    palette.resize(300, 320);
    EXPECT_EQ(palette.ScrollFrame1->ClientWidth(), 192);
    EXPECT_FALSE(palette.ScrollFrame1->HorzScrollBar()->Visible());
    EXPECT_EQ(palette.ScrollFrame1->height(), 320);
    palette.resize(120, 320);
    EXPECT_EQ(palette.ScrollFrame1->width(), 120);
    EXPECT_TRUE(palette.ScrollFrame1->HorzScrollBar()->Visible());
    EXPECT_EQ(palette.ScrollFrame1->HorzScrollBar()->PageSize(), palette.ScrollFrame1->ClientWidth());
}

TEST_F(TilePalette, WheelScrollsBySixteenPixels)
{
    Open(csmLower);
    auto turn = [&](int delta) {
        QWheelEvent event(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Synthesised wheel events do not travel up from the picture as the system's do.
        QApplication::sendEvent(&palette, &event);
    };
    turn(-120);
    turn(-120);
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 32);
    EXPECT_EQ(palette.ScrollPosition(csmLower).y(), 32);
    turn(120);
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Position(), 16);
    // Point 20 plus the scroll of 16 is 36, which lies in row 1.
    EXPECT_EQ(palette.PointToCell(0, 20), QPoint(0, 1));
}

TEST_F(TilePalette, WithoutAMapThePaletteIsEmptyAndClicksDoNothing)
{
    // The mode is set without Open, so Map has not been assigned by this test.
    palette.SetEditMode(csmLower);
    EXPECT_EQ(palette.PaintBox->size(), QSize(0, 0));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Range(), 0);
    changes = 0;
    palette.PaintBoxMouseDown(nullptr, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(palette.Dragging());
    palette.PaintBoxMouseUp(nullptr, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(palette.GetSelection(), (TRect{0, 0, 1, 1}));

    // A map without cells must act like no map at all, even after MapChanged.
    map.SetSize(0, 0);
    Open(csmUpper);
    EXPECT_EQ(palette.PaintBox->size(), QSize(0, 0));
    palette.PaintBoxMouseDown(nullptr, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(palette.Dragging());
}

TEST_F(TilePalette, BoardShowsTheTilesAndTheSelectionFrame)
{
    Open(csmLower);
    palette.SetSelection(TRect{0, 0, 1, 1});
    TVesperBoard expected;
    expected.SetSize(ChipSelectorBoardWidth, ChipSelectorBoardHeight);
    map.ChipSetGraphic.SetTransparentMode(false);
    // The ids come from GetChipAt, so this test checks only the drawing;
    // CellsShowTheirModesTileIds checks the ids.
    for (int row = 0; row < 27; ++row)
        for (int column = 0; column < 6; ++column)
            map.ChipSetGraphic.DrawTile(expected, column * 32, row * 32, 32, false,
                                        palette.GetChipAt(column, row), 0);
    // From x = 32, a width of 160 reaches 192 and covers columns 1 to 5. The selected cell in
    // column 0 is compared apart, because the frame is drawn over it.
    EXPECT_TRUE(SameRegion(palette.Board(), expected, Bounds(32, 0, 160, 27 * 32)));
    EXPECT_TRUE(SameRegion(palette.Board(), expected, Bounds(4, 4, 24, 24))) << "inside the frame";
    EXPECT_FALSE(SameRegion(palette.Board(), expected, Bounds(0, 0, 32, 32))) << "the frame";
    EXPECT_EQ(palette.PaintBox->size(), QSize(192, 27 * 32));
    EXPECT_EQ(palette.ScrollFrame1->VertScrollBar()->Range(), 27 * 32);

    // Moving the selection redraws the tiles under the old frame.
    palette.SetSelection(TRect{2, 2, 3, 3});
    EXPECT_TRUE(SameRegion(palette.Board(), expected, Bounds(0, 0, 32, 32)));
}

} // namespace
