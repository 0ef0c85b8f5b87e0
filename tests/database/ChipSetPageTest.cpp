// The chipsets page: each table painted with the mouse and checked in the record (terrain with
// the left and right buttons and drags, passage cycles, the four directions, the counter), the
// fixed upper tile 0, the mode buttons and the terrain list, the remembered tab, the all-tiles
// dialog, the water settings, and the grids as painted.
#include "DbPageFixture.h"
#include "ED_ChipSet.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int ChipSetsTab = 9;
using C = TTavChipSetItem;

class ChipSetPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The list position and the last tab are globals that outlive the window, so a test would
        // otherwise start where the one before it stopped.
        EDChipSetListPosition = {};
        LastChipSetPage = 0;
        // Every tile of the picture is colour 5.
        project.Write("ChipSet/Field.bmp", dbpages::IndexedBmp(480, 256, [](int, int) { return 5; }));
    }
    TFormEDChipSet& Open()
    {
        TFormEDChipSet& page = PageTest::Open<TFormEDChipSet>(ChipSetsTab);
        // The hover follows the test's mouse events only.
        page.Timer1.stop();
        page.Timer2.stop();
        Select(page, 0);
        return page;
    }
    // The two tabs have a paint box each. Clicks and pixel checks go through here and so follow
    // the tab that is showing.
    TOpaquePaintBox* Grid(TFormEDChipSet& Page) { return Page.UpperTab() ? Page.PaintBox2 : Page.PaintBox1; }
    static QPoint At(int Column, int Row, QPoint InCell = {16, 16})
    {
        // Cells are 32 pixels wide and high, and the default point is the cell's centre. Column 2,
        // row 3 gives (80, 112).
        return QPoint(32 * Column, 32 * Row) + InCell;
    }
    void Click(TFormEDChipSet& Page, int Column, int Row, Qt::MouseButton Button = Qt::LeftButton,
               QPoint InCell = {16, 16})
    {
        // The move comes first, as with a real mouse, so the page knows the cell under the pointer
        // before the button goes down.
        QTest::mouseMove(Grid(Page), At(Column, Row, InCell));
        QTest::mouseClick(Grid(Page), Button, {}, At(Column, Row, InCell));
    }
    C& ChipSet() { return *DbChipSet->GetItem(0); }
    // The widget is painted into an image, and the mask drops the alpha byte so that the pixel
    // compares with plain colours.
    QRgb Painted(TFormEDChipSet& Page, QPoint P) { return Grid(Page)->grab().toImage().pixel(P) & 0xFFFFFF; }
    // The picture's colour 5 after its way through 16-bit colour, which rounds it. A comparison
    // with the palette's own colour could fail.
    const QRgb tile = dbpages::Shown565(dbpages::IndexedColour(5));
};

TEST(ChipSetRules, PassageCyclesAndQuadrants)
{
    struct Case {
        uint8_t From;
        bool Right, AutoTile;
        uint8_t To;
    };
    // The left button goes 0x0F, 0x00, 0x1F and round again, and the right button goes backwards.
    // Auto-joining tiles have 0x30 between 0x1F and 0x0F. Other bits stay: 0x4F becomes 0x40 and
    // keeps its counter bit. A tile with just some direction bits counts as passable and keeps
    // them, so the right button turns 0x45 into 0x55.
    const Case cases[] = {
        {0x0F, false, false, 0x00}, {0x00, false, false, 0x1F}, {0x1F, false, false, 0x0F},
        {0x1F, false, true, 0x30},  {0x30, false, true, 0x0F},  {0x0F, true, false, 0x1F},
        {0x1F, true, false, 0x00},  {0x00, true, false, 0x0F},  {0x0F, true, true, 0x30},
        {0x30, true, true, 0x1F},   {0x4F, false, false, 0x40}, {0x45, true, false, 0x55},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPassability(c.From, c.Right, c.AutoTile), c.To)
            << std::hex << int(c.From) << " right " << c.Right << " auto " << c.AutoTile;
    struct Point {
        int U, V;
        uint8_t Bit;
    };
    // The diagonals of the cell divide the quadrants, and the last three points fix who owns the
    // edges: the corner (31,0) is up and (0,0) is left, while (31,2), just below the diagonal, is
    // right.
    for (const Point p : {Point{16, 3, C::PassUp}, Point{29, 16, C::PassRight}, Point{3, 16, C::PassLeft},
                          Point{16, 29, C::PassDown}, Point{31, 0, C::PassUp}, Point{31, 2, C::PassRight},
                          Point{0, 0, C::PassLeft}})
        EXPECT_EQ(QuadrantDirection(p.U, p.V), p.Bit) << p.U << "," << p.V;
}

TEST_F(ChipSetPage, LeftButtonPaintsTheTerrainAlongADrag)
{
    TFormEDChipSet& page = Open();
    // Terrain numbers start at 1 and rows at 0, so row 1 paints terrain 2.
    page.ListBox1->setCurrentRow(1);
    QWidget* grid = page.PaintBox1;
    QTest::mouseMove(grid, At(1, 3));
    QTest::mousePress(grid, Qt::LeftButton, {}, At(1, 3));
    // The press alone paints, before any move or release. The grid has 6 tiles a row, so column 1
    // of row 3 is tile 3 * 6 + 1 = 19.
    EXPECT_EQ(ChipSet().GetTerrain(19), 2);
    EXPECT_TRUE(ApplyEnabled());
    QTest::mouseMove(grid, At(2, 3));
    QTest::mouseMove(grid, At(2, 4));
    // Beyond the right edge of the grid nothing is painted.
    QTest::mouseMove(grid, QPoint(200, 3 * 32 + 16));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(200, 3 * 32 + 16));
    // The button is up again, so passing over tile 28 must not paint it.
    QTest::mouseMove(grid, At(4, 4));
    EXPECT_EQ(ChipSet().GetTerrain(20), 2);
    EXPECT_EQ(ChipSet().GetTerrain(26), 2);
    for (int i : {21, 22, 23, 24, 27, 28})
        EXPECT_EQ(ChipSet().GetTerrain(i), 1) << i;
}

TEST_F(ChipSetPage, RightButtonPicksTheTerrainAndKeepsAChoiceOutsideTheList)
{
    // Tiles 20 and 21 get terrains the list has no row for, one below its range and one beyond it.
    ChipSet().SetTerrain(20, 0);
    ChipSet().SetTerrain(21, 9);
    TFormEDChipSet& page = Open();
    // The whole record is saved to bytes, so a change to any saved field shows, not just one to
    // the terrain.
    const std::string before = [&] {
        TMemoryStream s;
        ChipSet().SaveToStream(s);
        return s.Bytes();
    }();
    Click(page, 0, 3, Qt::RightButton); // tile 18: terrain 2
    EXPECT_EQ(page.ListBox1->currentRow(), 1);
    EXPECT_TRUE(ApplyEnabled()) << "a pick is reported though no data changed";
    for (int column : {2, 3}) { // terrain 0 and 9: no row
        Click(page, column, 3, Qt::RightButton);
        EXPECT_EQ(page.ListBox1->currentRow(), 1);
    }
    TMemoryStream after;
    ChipSet().SaveToStream(after);
    EXPECT_EQ(after.Bytes(), before);
    Click(page, 4, 3);
    EXPECT_EQ(ChipSet().GetTerrain(22), 2) << "the next paint uses the row kept";
}

TEST_F(ChipSetPage, PassageClicksCycleTheMarks)
{
    TFormEDChipSet& page = Open();
    page.SpeedButton2->click();
    EXPECT_FALSE(page.ListBox1->isEnabled());
    // An auto-joining tile (lower row 1) goes round in four clicks, a plain tile in three.
    const uint8_t autoCycle[] = {0x00, 0x1F, 0x30, 0x0F};
    for (uint8_t expected : autoCycle) {
        Click(page, 0, 1);
        EXPECT_EQ(ChipSet().GetLowerPassage(6), expected);
    }
    const uint8_t plainCycle[] = {0x00, 0x1F, 0x0F};
    for (uint8_t expected : plainCycle) {
        Click(page, 2, 3);
        EXPECT_EQ(ChipSet().GetLowerPassage(20), expected);
    }
    // Tile 2 * 6 + 5 = 17 joins automatically too, and the right button takes it through the same
    // four marks in reverse.
    const uint8_t rightCycle[] = {0x30, 0x1F, 0x00, 0x0F};
    for (uint8_t expected : rightCycle) {
        Click(page, 5, 2, Qt::RightButton);
        EXPECT_EQ(ChipSet().GetLowerPassage(17), expected);
    }
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(ChipSetPage, FourDirectionClicksToggleTheQuadrantsBit)
{
    TFormEDChipSet& page = Open();
    page.SpeedButton3->click();
    struct Step {
        QPoint InCell;
        uint8_t Flags;
    };
    // From 0x0F each click clears the bit of its quadrant: up takes 8 and leaves 0x07, right takes
    // 4, left takes 2, down takes 1. The second click on down sets its bit again, so a click
    // toggles.
    for (const Step s : {Step{{16, 4}, 0x07}, Step{{28, 16}, 0x03}, Step{{4, 16}, 0x01}, Step{{16, 28}, 0x00},
                         Step{{16, 28}, 0x01}}) {
        Click(page, 1, 4, Qt::LeftButton, s.InCell);
        EXPECT_EQ(ChipSet().GetLowerPassage(25), s.Flags);
    }
}

TEST_F(ChipSetPage, UpperTileZeroIgnoresEveryModeAndNeverHighlights)
{
    TFormEDChipSet& page = Open();
    page.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(page.UpperTab());
    for (QToolButton* mode : {page.SpeedButton4, page.SpeedButton5, page.SpeedButton6}) {
        mode->click();
        // The same pixel is read before and after the click in each mode, because the mark drawn
        // there may differ from mode to mode.
        const QRgb plain = Painted(page, At(0, 0, {12, 16}));
        Click(page, 0, 0);
        EXPECT_EQ(page.HoverX, -1);
        EXPECT_EQ(ChipSet().GetUpperPassage(0), 0x1F);
        EXPECT_EQ(Painted(page, At(0, 0, {12, 16})), plain) << "no highlight on tile 0";
    }
    EXPECT_FALSE(ApplyEnabled());
    // The counter mode toggles the counter bit of the other upper tiles.
    Click(page, 1, 0);
    // The loop above left the counter mode on. The click adds 0x40 to the tile's 0x0F and keeps
    // its direction bits.
    EXPECT_EQ(ChipSet().GetUpperPassage(1), 0x4F);
    page.SpeedButton4->click();
    Click(page, 5, 0); // star
    EXPECT_EQ(ChipSet().GetUpperPassage(5), 0x00);
    page.SpeedButton5->click();
    Click(page, 3, 1, Qt::LeftButton, {4, 16});
    // Column 3 of row 1 is tile 9. The point (4,16) lies in the left quadrant, so bit 2 goes and
    // 0x0F becomes 0x0D.
    EXPECT_EQ(ChipSet().GetUpperPassage(9), 0x0D);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(ChipSetPage, ModeButtonsSaveAndRestoreTheTerrainRowAndTheTabIsRemembered)
{
    TFormEDChipSet& page = Open();
    page.ListBox1->setCurrentRow(2);
    page.SpeedButton2->click();
    EXPECT_EQ(page.ListBox1->currentRow(), -1);
    EXPECT_FALSE(page.Button1->isEnabled());
    // Two other modes in a row before going back: the second change must not replace the saved row
    // 2 with the -1 the list shows meanwhile.
    page.SpeedButton3->click();
    page.SpeedButton1->click();
    EXPECT_TRUE(page.ListBox1->isEnabled());
    EXPECT_EQ(page.ListBox1->currentRow(), 2);
    EXPECT_TRUE(page.Button1->isEnabled());

    page.PageControl1->setCurrentIndex(1);
    // The remembered tab has to survive the window, so the window is destroyed and a new one
    // opened.
    window.reset();
    TFormEDChipSet& again = Open();
    EXPECT_EQ(again.PageControl1->currentIndex(), 1);
}

TEST_F(ChipSetPage, AllTilesTakeOneTerrainAndWaterSettingsRestartThePreview)
{
    TFormEDChipSet& page = Open();
    page.ListBox1->setCurrentRow(1);
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& dialog = dynamic_cast<TFormEDChipSetGroundAll&>(Form);
            // The dialog starts on the terrain chosen in the page. Its row 2 is terrain 3, the
            // value every lower tile must have afterwards.
            EXPECT_EQ(dialog.ComboBox1->currentIndex(), 1);
            EXPECT_EQ(dialog.ComboBox1->itemText(2), "0003:Sea");
            dialog.ComboBox1->setCurrentIndex(2);
            dialog.ButtonOk->click();
        }});
        page.Button1->click();
    }
    for (int i = 0; i < C::LowerTileCount; ++i)
        ASSERT_EQ(ChipSet().GetTerrain(i), 3) << i;
    EXPECT_TRUE(ApplyEnabled());

    // Turns the Apply button off again, so that its state at the end speaks for the water settings
    // and not for the terrain.
    Apply();
    // Any count but 0 would do. It makes the restart of the preview visible when the animation
    // type changes.
    page.WaterCount = 7;
    page.RadioButtonA2->setChecked(true);
    EXPECT_EQ(ChipSet().WaterAnimation, 1);
    EXPECT_EQ(page.WaterCount, 0);
    page.RadioButtonB2->setChecked(true);
    EXPECT_EQ(ChipSet().AnimationSpeed, 1);
    EXPECT_TRUE(page.RadioButtonA2->isChecked()) << "the pairs are separate choices";
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(page.PaintBox3->grab().toImage().pixel(16, 16) & 0xFFFFFF, tile);
}

TEST_F(ChipSetPage, GridsShowTheTilesTheirLinesAndTheMarks)
{
    // Tile 19 is closed before the page opens, to have an X beside the O of tile 20 in passage
    // mode.
    ChipSet().SetLowerPassage(19, 0);
    TFormEDChipSet& page = Open();
    // Each cell: the tile, a black line at its bottom and right, and the mark over it.
    EXPECT_EQ(Painted(page, At(0, 3, {2, 2})), tile);
    EXPECT_EQ(Painted(page, At(0, 3, {2, 31})), 0u);
    EXPECT_EQ(Painted(page, At(0, 3, {31, 2})), 0u);
    // Terrain mode: tile 18 shows "2", whose top bar "1" lacks; tile 19 shows "1".
    const QPoint topBar(12 + 3, 8 + 2);
    EXPECT_NE(Painted(page, At(0, 3, topBar)), tile);
    EXPECT_EQ(Painted(page, At(1, 3, topBar)), tile);
    // Passage mode: the X of tile 19 crosses its centre; the O of tile 20 leaves it free.
    page.SpeedButton2->click();
    const QPoint centre(16, 16);
    EXPECT_NE(Painted(page, At(1, 3, centre)), tile);
    EXPECT_EQ(Painted(page, At(2, 3, centre)), tile);
    // The cell under the mouse shows its mark highlighted.
    const QRgb yellow = dbpages::Shown565(PackColour565(255 >> 3, 224 >> 2, 0));
    EXPECT_NE(Painted(page, At(1, 3, centre)), yellow);
    // The pointer is near the corner while the pixel read is the centre, so the whole mark lights
    // up and not just the spot under the mouse.
    QTest::mouseMove(page.PaintBox1, At(1, 3, {3, 3}));
    EXPECT_EQ(Painted(page, At(1, 3, centre)), yellow);
    QTest::mouseMove(page.PaintBox1, At(3, 5));
    EXPECT_NE(Painted(page, At(1, 3, centre)), yellow);
    // Four directions: only the arrow of the quadrant under the mouse is highlighted.
    page.SpeedButton3->click();
    QTest::mouseMove(page.PaintBox1, At(3, 5, {16, 4}));
    const QPoint upArrow(8 + 8, 0 + 7);
    const QPoint downArrow(8 + 8, 16 + 7);
    EXPECT_EQ(Painted(page, At(3, 5, upArrow)), yellow);
    EXPECT_NE(Painted(page, At(3, 5, downArrow)), yellow);
    // The down arrow is drawn, since the pixel is not the bare tile, but it is not highlighted.
    EXPECT_NE(Painted(page, At(3, 5, downArrow)), tile);
}

} // namespace
