/*
 * Drives the picture picker dialogs through their public members and compares the name, index or
 * mode they hand back, along with the pixels of their preview boards. The fixture writes small
 * palette bitmaps whose indices encode position, so a pixel compared with the sheet's colour table
 * shows which part of the picture was drawn. Modal runs register a scripted answer first and then
 * call RunPicker, which blocks until that answer closes the dialog; other tests show a form
 * directly and read its state. Presets have to be assigned before the form is shown, because
 * showing it fills the list, resolves the name and draws the preview.
 */
#include "SelPictures.h"

#include "ListControls.h"
#include "MapGraphics.h"
#include "PaintBoxes.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "ShellFixture.h"

namespace {

// Answers the picker by running Work on it, then pressing OK (or Cancel).
template <class TForm> TModalAnswerer Answer(std::function<void(TForm&)> Work, bool Ok = true)
{
    // Work and Ok are captured by value because the lambda runs later, from inside the modal loop,
    // after this function has returned. The cast is to a reference, so a dialog of another type
    // throws std::bad_cast instead of being answered by mistake.
    return [Work, Ok](QDialog& Dialog) {
        auto& form = dynamic_cast<TForm&>(Dialog);
        if (Work)
            Work(form);
        (Ok ? form.ButtonOk : form.ButtonCancel)->click();
    };
}

void ClickRow(TIconListBox* List, int Row)
{
    // Moving the current row from code is not a click, so the click handler is called by hand
    // afterwards. The order matters: the handler has to find the new row already current.
    List->setCurrentRow(Row);
    List->OnClick(List);
}

// Pos is in the coordinates of Surface itself. For a scrolling preview the callers pass its
// viewport, since that is the widget which receives mouse events in a Qt scroll area.
void PressAt(QWidget* Surface, QPoint Pos, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mousePress(Surface, Button, Qt::NoModifier, Pos);
    QTest::mouseRelease(Surface, Button, Qt::NoModifier, Pos);
}

class PicturePickers : public ShellMaterials {
protected:
    void SetUp() override
    {
        ShellMaterials::SetUp();
        // The left half has palette index 7 and the right half index 9, so two pixels are enough
        // to tell that the picture was drawn unscaled and unshifted.
        const std::string picture = PaletteBmp(320, 160, [](int x, int) { return uint8_t(x < 160 ? 7 : 9); });
        project.Write("Backdrop/Castle.bmp", picture);
        project.Write("Backdrop/Forest2.bmp", picture);
        // The lower-case f checks that sorting ignores letter case as well as comparing numbers by
        // value. The package's castle.bmp duplicates the project's Castle.bmp in another case and
        // must not add a second row.
        project.Write("Backdrop/forest10.bmp", picture);
        package.Write("Backdrop/castle.bmp", picture);
        package.Write("Backdrop/Desert.bmp", picture);
    }
};

TEST_F(PicturePickers, PresetLookupAndReadBack)
{
    const struct {
        const char* preset;
        int row;
        const char* result;
    } cases[] = {
        {"castle", 0, "Castle"},     // letter case does not matter
        {"FOREST10", 2, "forest10"}, // natural order: Forest2 before forest10
        {"Desert", 3, "Desert"},     // only in the package: its marked row, returned without the mark
        {"DESERT", 3, "Desert"},     // the marked row, too, regardless of letter case
        {"Nowhere", 0, "Castle"},    // found nowhere: the first row
        {"", 0, "Castle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        std::string name = c.preset;
        // Starts at -1, which no case expects, so an answer that never ran cannot pass as a
        // selection.
        int selectedRow = -1;
        std::vector<std::string> rows;
        // The answer must be registered before RunPicker, which does not return until the dialog
        // closes. Row and list are copied out here because the form is gone once the run ends.
        TScopedModalAnswerer answers({Answer<TFormSelBackdrop>([&](TFormSelBackdrop& f) {
            selectedRow = f.ListBox1->currentRow();
            rows = f.Rows();
        })});
        // The first lambda presets the new form and the second reads the result back after OK.
        // Both use the same variable, so name goes in as the preset and comes out as the resolved
        // file name.
        EXPECT_TRUE(RunPicker(
            FormSelBackdrop, nullptr, [&](TFormSelBackdrop& f) { f.FileName = name; },
            [&](TFormSelBackdrop& f) { name = f.FileName; }));
        EXPECT_EQ(rows, (std::vector<std::string>{"Castle", "Forest2", "forest10", "Desert <Velk>"}));
        EXPECT_EQ(selectedRow, c.row);
        EXPECT_EQ(name, c.result);
        EXPECT_EQ(FormSelBackdrop, nullptr); // released after the run
    }
}

TEST_F(PicturePickers, CancelLeavesTheCallerUnchanged)
{
    std::string name = "Castle";
    // Selecting row 3, the package's Desert, before cancelling gives the form a different name. If
    // the read-back ran in spite of Cancel, name would change and the test would fail.
    TScopedModalAnswerer answers(
        {Answer<TFormSelBackdrop>([](TFormSelBackdrop& f) { ClickRow(f.ListBox1, 3); }, false)});
    EXPECT_FALSE(RunPicker(
        FormSelBackdrop, nullptr, [&](TFormSelBackdrop& f) { f.FileName = name; },
        [&](TFormSelBackdrop& f) { name = f.FileName; }));
    EXPECT_EQ(name, "Castle");
    EXPECT_EQ(answers.FormsShown(), 1);
}

TEST_F(PicturePickers, PreviewShowsThePictureAndBlackForMissingFiles)
{
    TFormSelBackdrop form;
    form.FileName = "Forest2";
    form.show();
    // Asserted before the pixels are read, as the sample positions rely on a 320-pixel board: x =
    // 10 lies in the left half (index 7) and x = 200 in the right half (index 9).
    ASSERT_EQ(form.Board.GetWidth(), 320);
    EXPECT_EQ(form.Board.Pixel(10, 10), form.Sheet.ColorTable[7]);
    EXPECT_EQ(form.Board.Pixel(200, 10), form.Sheet.ColorTable[9]);
    // Rules out a match of black against black, which would let the comparisons above pass with
    // nothing drawn.
    EXPECT_NE(form.Board.Pixel(10, 10), 0);

    // A file that cannot be read: an empty preview, and the name is still chosen.
    project.Write("Backdrop/Broken.bmp", "BMnot a picture");
    // Showing a visible widget does nothing in Qt, so the form is hidden first to make the next
    // show look up the new name and redraw.
    form.hide();
    form.FileName = "Broken";
    form.show();
    EXPECT_EQ(form.FileName, "Broken");
    for (int y = 0; y < form.Board.GetHeight(); y += 20)
        for (int x = 0; x < form.Board.GetWidth(); x += 20)
            ASSERT_EQ(form.Board.Pixel(x, y), 0);
}

TEST_F(PicturePickers, SelectedRowIsTheSeventhVisibleOne)
{
    // The contents are not real movies or pictures; the names alone matter here. Thirty entries
    // make the list long enough to scroll, and natural order puts number 15 at row 14.
    for (int i = 1; i <= 30; ++i)
        project.Write("Movie/Clip" + std::to_string(i) + ".avi", "x");
    for (int i = 1; i <= 30; ++i)
        project.Write("Title/Screen" + std::to_string(i) + ".bmp", "x");
    TFormSelTitle title;
    title.FileName = "Screen15";
    title.show();
    EXPECT_EQ(title.ListBox1->currentRow(), 14);
    // The scroll bar counts rows. Six rows stay above the selection, so the first visible row is
    // 14 - 6 = 8.
    EXPECT_EQ(title.ListBox1->verticalScrollBar()->value(), 8);

    TFormSelMovie movie; // movies keep four rows above the selection
    movie.FileName = "clip15";
    movie.show();
    EXPECT_EQ(movie.ListBox1->currentRow(), 14);
    // With four rows above the selection the first visible row is 14 - 4 = 10.
    EXPECT_EQ(movie.ListBox1->verticalScrollBar()->value(), 10);
    EXPECT_EQ(movie.FileName, "Clip15");
}

// Each whole-picture picker lists its own folder and draws the picture 1:1, at half size or
// fitted into its frame.
TEST_F(PicturePickers, WholePicturePickersListTheirFolderAndScaleThePreview)
{
    const struct {
        // A factory rather than a finished form, so that each dialog is created inside the loop,
        // after its picture has been written.
        std::function<std::unique_ptr<TFormSelWholePicture>()> Make;
        const char* Folder;
        const char* Name;
        const char* Title;
        // Expected preview size for the 480 x 480 test picture. It differs between pickers, so it
        // also shows which scaling each one applies.
        QSize Board;
    } cases[] = {
        {[] { return std::make_unique<TFormSelPanorama>(); },
         "Panorama",
         "FormSelPanorama",
         "Select Panorama",
         {320, 240}},
        {[] { return std::make_unique<TFormSelBackdrop>(); },
         "Backdrop",
         "FormSelBackdrop",
         "Select Battle Backdrop",
         {320, 160}},
        {[] { return std::make_unique<TFormSelBattle>(); },
         "Battle",
         "FormSelBattle",
         "Select Battle Animation Graphic",
         {240, 240}},
        {[] { return std::make_unique<TFormSelChipSet>(); },
         "ChipSet",
         "FormSelChipSet",
         "Select Chipset Graphic",
         {240, 128}},
        {[] { return std::make_unique<TFormSelTitle>(); },
         "Title",
         "FormSelTitle",
         "Select Title Graphic",
         {320, 240}},
        {[] { return std::make_unique<TFormSelGameOver>(); },
         "GameOver",
         "FormSelGameOver",
         "Select Game Over Graphic",
         {320, 240}},
        {[] { return std::make_unique<TFormSelPicture>(); },
         "Picture",
         "FormSelPicture",
         "Select Picture",
         {320, 240}},
        {[] { return std::make_unique<TFormSelSystem>(); },
         "System",
         "FormSelSystem",
         "Select System Graphic",
         {160, 128}},
    };
    const std::string picture = PaletteBmp(480, 480, [](int, int) { return uint8_t(5); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        // The folder is part of the file name, so a picker that listed another folder would not
        // find its preset, and the row's text would not match.
        const std::string name = std::string(c.Folder) + "Art";
        project.Write(std::string(c.Folder) + "/" + name + ".bmp", picture);
        std::unique_ptr<TFormSelWholePicture> form = c.Make();
        form->FileName = name;
        form->show();
        ASSERT_NE(form->ListBox1->currentItem(), nullptr);
        EXPECT_EQ(form->ListBox1->currentItem()->text().toStdString(), name);
        EXPECT_EQ(form->objectName().toStdString(), c.Name);
        EXPECT_EQ(form->windowTitle().toStdString(), c.Title);
        EXPECT_EQ(QSize(form->Board.GetWidth(), form->Board.GetHeight()), c.Board);
        // The picture's colour reaches the preview whatever its scale.
        EXPECT_EQ(form->Board.Pixel(c.Board.width() / 2, c.Board.height() / 4), form->Sheet.ColorTable[5]);
    }
}

// A preset that matches nothing normally falls back to the first row. With no rows to fall back
// to, the name is cleared rather than left at "Sky".
TEST_F(PicturePickers, EmptyFolderEverywhereGivesAnEmptyName)
{
    TFormSelPanorama form;
    form.FileName = "Sky";
    form.show();
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(form.FileName, "");
}

TEST_F(PicturePickers, WalkingGraphicShowsDownFacingMiddleFramesAndPicksByPress)
{
    // Each 24 x 32 cell of the sheet has its own palette index.
    project.Write("CharSet/Hero.bmp",
                  PaletteBmp(288, 256, [](int x, int y) { return uint8_t(1 + x / 24 + (y / 32) * 12); }));
    int index = 2;
    std::string name = "hero";
    TScopedModalAnswerer answers({Answer<TFormSelChar>([&](TFormSelChar& f) {
        // The board shows eight characters, four across and two down, each in a 48 x 64 cell. For
        // c = 1, r = 1 the expected index is 1 + 4 + 6 * 12 = 77, sampled at (72, 104).
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                // Middle frame (column 1 of the character) of the facing-down row (row 2).
                const int cell = 1 + (c * 3 + 1) + (r * 4 + 2) * 12;
                EXPECT_EQ(f.Board.Pixel(c * 48 + 24, r * 64 + 40), f.Sheet.ColorTable[cell]) << c << "," << r;
            }
        // 100 / 48 gives column 2 and 70 / 64 gives row 1, so the index is 1 * 4 + 2 = 6. It
        // differs from the preset 2, so the press must have changed it.
        PressAt(f.Preview->viewport(), QPoint(100, 70)); // column 2, row 1
        EXPECT_EQ(f.Index, 6);
    })});
    EXPECT_TRUE(RunPicker(
        FormSelChar, nullptr,
        [&](TFormSelChar& f) {
            f.FileName = name;
            f.Index = index;
        },
        [&](TFormSelChar& f) {
            name = f.FileName;
            index = f.Index;
        }));
    EXPECT_EQ(name, "Hero");
    EXPECT_EQ(index, 6);
}

TEST_F(PicturePickers, FacePressPicksTheCell)
{
    int index = 0;
    TScopedModalAnswerer answers({Answer<TFormSelFace>([](TFormSelFace& f) {
        // Faces are numbered row by row, four to a row: 2 * 4 + 3 = 11. Neither the preset 1 nor
        // the caller's initial 0 could produce that value.
        PressAt(f.Preview->viewport(), QPoint(150, 100)); // column 3, row 2
    })});
    RunPicker(
        FormSelFace, nullptr, [](TFormSelFace& f) { f.Index = 1; },
        [&](TFormSelFace& f) { index = f.Index; });
    EXPECT_EQ(index, 11);
}

TEST_F(PicturePickers, SystemGraphicRadioButtons)
{
    // The two settings start at opposite values and both get flipped, so an exchange of the two
    // groups or a missed read-back shows up in the final checks.
    int wallpaper = 1;
    int font = 0;
    TScopedModalAnswerer answers({Answer<TFormSelSystem>([](TFormSelSystem& f) {
        EXPECT_TRUE(f.RadioWallpaper[1]->isChecked());
        EXPECT_TRUE(f.RadioFont[0]->isChecked());
        f.RadioWallpaper[0]->click();
        f.RadioFont[1]->click();
    })});
    RunPicker(
        FormSelSystem, nullptr,
        [&](TFormSelSystem& f) {
            f.WallpaperMode = wallpaper;
            f.FontIndex = font;
        },
        [&](TFormSelSystem& f) {
            wallpaper = f.WallpaperMode;
            font = f.FontIndex;
        });
    EXPECT_EQ(wallpaper, 0);
    EXPECT_EQ(font, 1);
}

TEST_F(PicturePickers, EventGraphicTilePagesAndCharacters)
{
    project.Write("CharSet/Hero.bmp", PaletteBmp(288, 256, [](int, int) { return uint8_t(3); }));
    struct Result {
        std::string name;
        int tile;
        int direction;
    };
    const struct {
        const char* name;
        const char* preset;
        // Tiles are numbered through three pages of 48, listed as rows 0 to 2 ahead of the
        // characters. Index 100 is therefore on page 2, and changing 5 to the second page gives 48
        // + 5 = 53.
        int tileIndex;
        int clickRow; // -1: none
        // Row 3 is the Hero character, the first entry after the tile pages. The panel checks
        // below use 3 as the border between tiles and characters.
        int expectRowOnShow;
        Result result;
    } cases[] = {
        {"second page keeps the place in the page", "", 5, 1, 0, {"", 53, 2}},
        {"empty name opens on the tile's page", "", 100, -1, 2, {"", 100, 2}},
        {"a character leaves the tile index", "", 7, 3, 0, {"Hero", 7, 2}},
        {"unknown name: the first tile page", "Nowhere", 60, -1, 0, {"", 12, 2}},
        {"preset character", "HERO", 60, -1, 3, {"Hero", 60, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins as the preset values; the read-back lambda replaces them when the dialog is
        // accepted. For the unknown name, 60 must become 60 - 48 = 12, the same place on the first
        // page.
        Result got{c.preset, c.tileIndex, 2};
        TScopedModalAnswerer answers({Answer<TFormSelEvChar>([&](TFormSelEvChar& f) {
            EXPECT_EQ(f.ListBox1->currentRow(), c.expectRowOnShow);
            EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("*ChipSet 1"));
            EXPECT_EQ(f.TilePanel->isVisible(), c.expectRowOnShow < 3);
            EXPECT_EQ(f.CharPanel->isVisible(), c.expectRowOnShow >= 3);
            EXPECT_TRUE(f.RadioDirection[2]->isChecked());
            EXPECT_TRUE(f.RadioPattern[1]->isChecked());
            if (c.clickRow >= 0)
                ClickRow(f.ListBox1, c.clickRow);
        })});
        RunPicker(
            FormSelEvChar, nullptr,
            [&](TFormSelEvChar& f) {
                f.FileName = c.preset;
                f.TileIndex = c.tileIndex;
            },
            [&](TFormSelEvChar& f) {
                got = {f.FileName, f.TileIndex, f.Direction};
            });
        EXPECT_EQ(got.name, c.result.name);
        EXPECT_EQ(got.tile, c.result.tile);
    }
}

TEST_F(PicturePickers, EventGraphicPressesAndRadioButtons)
{
    project.Write("CharSet/Hero.bmp",
                  PaletteBmp(288, 256, [](int x, int y) { return uint8_t(1 + x / 24 + (y / 32) * 12); }));
    TFormSelEvChar form;
    form.FileName = "Hero";
    form.show();
    // The direction selects the row within a character and the pattern its column, so the preview
    // has to be redrawn from row 3, column 2 after these clicks.
    form.RadioDirection[3]->click(); // left
    form.RadioPattern[2]->click();   // right step
    EXPECT_EQ(form.Direction, 3);
    EXPECT_EQ(form.Pattern, 2);
    // Character 5 (column 1, row 1): sheet cell at x = 72 + 48, y = 128 + 96.
    EXPECT_EQ(form.Board.Pixel(48 + 24, 64 + 32), form.Sheet.ColorTable[1 + 5 + 7 * 12]);
    // 60 / 48 = 1 and 80 / 64 = 1, so the press lands on character 1 * 4 + 1 = 5.
    PressAt(form.Preview->viewport(), QPoint(60, 80));
    EXPECT_EQ(form.CharIndex, 5);

    ClickRow(form.ListBox1, 2); // third tile page
    ASSERT_TRUE(form.TilePanel->isVisible());
    // Tiles are 32 pixels square and six to a row: 70 / 32 = 2 and 40 / 32 = 1. The page starts at
    // 96, which makes the tile 96 + 6 + 2 = 104.
    PressAt(form.TilePreview->viewport(), QPoint(70, 40)); // column 2, row 1
    EXPECT_EQ(form.TileIndex, 96 + 6 + 2);
    EXPECT_EQ(form.FileName, "");

    // A double click on a radio button clicks OK.
    int result = -1;
    QObject::connect(&form, &QDialog::finished, [&](int r) { result = r; });
    // Returns to the character row first, because the tile page hides the panel that holds the
    // radio buttons.
    ClickRow(form.ListBox1, 3);
    QTest::mouseDClick(form.RadioPattern[0], Qt::LeftButton);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(PicturePickers, TilesAreDrawnOpaqueFromTheMapsTileSet)
{
    project.Write("ChipSet/World.bmp", PaletteBmp(480, 256, [](int, int) { return uint8_t(5); }));
    // The tile set and the map are declared before the forms that point to them, so they are
    // destroyed after those forms.
    TTavChipSetItem chipSet(1);
    chipSet.PictureName = "World";
    TTavPicturedMap map;
    map.ChipSetGraphic.SetChipSet(&chipSet);
    // Transparent mode is switched on beforehand so that the check after show proves the picker
    // turned it off on the map's own graphic, not on a copy.
    map.ChipSetGraphic.SetTransparentMode(true);

    TFormSelReplChip tiles;
    tiles.Map = &map;
    tiles.Layer = 1;
    tiles.ChipIndex = 0;
    tiles.show();
    EXPECT_FALSE(map.ChipSetGraphic.Sheet().Transparent);
    // A tile away from the frame shows the picture's colour.
    EXPECT_EQ(tiles.Board.Pixel(16, 100), map.ChipSetGraphic.Sheet().ColorTable[5]);
    EXPECT_NE(tiles.Board.Pixel(16, 100), 0);

    TFormSelEvChar events;
    events.ChipSetGraphic = &map.ChipSetGraphic;
    events.TileIndex = 50;
    events.show();
    EXPECT_EQ(events.TileBoard.Pixel(100, 100), map.ChipSetGraphic.Sheet().ColorTable[5]);

    // Without a tile-set picture the pages stay black.
    TFormSelEvChar bare;
    bare.show();
    EXPECT_EQ(bare.TileBoard.Pixel(100, 100), 0);
}

TEST(ReplaceTilePicker, ScrollsTheChosenRowFourRowsDownAndPicksByPress)
{
    const struct {
        int chip;
        // Expected scroll offset in pixels, with six 32-pixel tiles to a row. Tile 60 is in row
        // 10, so the offset is (10 - 4) * 32 = 192; tile 3 is in row 0, where the offset stops at
        // 0.
        int position;
    } cases[] = {{60, 192}, {3, 0}, {143, 608}, {30, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        TFormSelReplChip form;
        form.ChipIndex = c.chip;
        form.show();
        EXPECT_EQ(form.Frame->VertScrollBar()->Position(), c.position);
        EXPECT_EQ(form.PaintBox->y(), -c.position);
    }
    int chip = 60;
    // A plain lambda instead of Answer, because the double click has to close the dialog by
    // itself. Column 1 of row 6 is tile 6 * 6 + 1 = 37.
    TScopedModalAnswerer answers({[](QDialog& d) {
        auto& f = dynamic_cast<TFormSelReplChip&>(d);
        // The paint box is moved with the scroll position, so a press is in board pixels.
        PressAt(f.PaintBox, QPoint(40, 200 + 8)); // column 1, row 6
        EXPECT_EQ(f.ChipIndex, 37);
        QTest::mouseDClick(f.PaintBox, Qt::LeftButton, Qt::NoModifier, QPoint(40, 208));
    }});
    EXPECT_TRUE(RunPicker(
        FormSelReplChip, nullptr, [&](TFormSelReplChip& f) { f.ChipIndex = chip; },
        [&](TFormSelReplChip& f) { chip = f.ChipIndex; }));
    EXPECT_EQ(chip, 37);
}

} // namespace
