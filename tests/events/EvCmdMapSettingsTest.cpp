/*
 * Drives the settings dialogs of the map-related event commands and checks the command line that
 * each run leaves behind. A test supplies a stored line or asks for a new command, and a lambda
 * then works the open dialog's controls and presses OK. Further lambdas answer the pickers, which
 * open while the first lambda is still in its click. Results are read back from the fixture's
 * lines as parameters and text. New commands take their starting values from remembered globals,
 * stored ones from their own parameters. The preview tests first save a generated picture in the
 * project folder and then compare rendered pixels.
 */
#include "Bitmap.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmd11610.h"
#include "EvCmd11710.h"
#include "EvCmd11720.h"
#include "EvCmd11740.h"
#include "EvCmd11750.h"
#include "EvCmd11810.h"
#include "EvCmd11820.h"
#include "EvCmd11830.h"
#include "EvCmd11840.h"
#include "EvCmd11930.h"
#include "EvCmd11960.h"
#include "EvCmdCodes.h"
#include "EvCmdPlaceFixture.h"
#include "PaintBoxes.h"
#include "PaintCheck.h"
#include "SelPictures.h"
#include "VesperPng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Adds generated pictures to the shared fixture, so that the preview checks can rely on colours
// and sizes set in the code.
class EvCmdMapSettings : public TEvCmdPlaceTest {
protected:
    // An 8-bit picture of one colour (palette entry 1), or of a pattern when Pattern is set.
    static TBitmap Picture(int Width, int Height, bool Pattern = false)
    {
        TBitmap b(Width, Height, TPixelFormat::pf8bit);
        TPalette256 palette;
        // The third component wraps modulo 256: entry 100 becomes 100, 155, 44, because 300 - 256
        // = 44.
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
        // Has to follow the loop, which would otherwise put 1, 254, 3 back into this entry.
        palette[1] = TPaletteEntry{200, 40, 120, 0};
        b.SetPalette(palette);
        // The pattern index also wraps modulo 256. Pixel (2, 3) gets 14 + 39 = 53, and pixel (40,
        // 0) gets 280 - 256 = 24.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                b.ScanLine(y)[x] = Pattern ? uint8_t(x * 7 + y * 13) : 1;
        return b;
    }
};

// Allows each channel to be off by up to 8, so an expected red of 200 accepts 192 to 208. Alpha is
// not compared. The picture's own colour is checked this way, while the black surround is compared
// exactly.
bool Near(QColor A, int R, int G, int B)
{
    return std::abs(A.red() - R) <= 8 && std::abs(A.green() - G) <= 8 && std::abs(A.blue() - B) <= 8;
}

} // namespace

TEST_F(EvCmdMapSettings, OkWithoutEditsWritesTheLineBack)
{
    using namespace EvCmd;
    // Several lines hold values that their dialog cannot show as they stand, such as chipset 9,
    // map 9 or speed 12. Pressing OK without an edit must bring them back unchanged, not clamped,
    // cleared or replaced by the nearest valid choice.
    const TLineCase cases[] = {
        {KeyInput, {3, 1, 0, 1, 0}},
        {ChangeChipSet, {2}},
        {ChangeChipSet, {9}}, // a chipset outside the list
        {ChangePanorama, {1, 0, 1, -8, 0, 0}, "Sky"},
        {ChangePanorama, {1, 1, 1, 8, 1, -3}, "Sea"},
        {ChangePanorama, {0, 0, 1, 5, 1, 6}, "Sky"},  // scrolling without the loops
        {ChangePanorama, {1, 0, 1, 12, 0, 0}, "Sky"}, // a speed outside the dial's range
        {ChangeEncounterRate, {0}},
        {ChangeEncounterRate, {999}},
        {ReplaceChip, {1, 143, 0}},
        {ReplaceChip, {0, 5, 7}},
        {SetTeleportPlace, {0, 2, 3, 4, 1, 5}},
        {SetTeleportPlace, {1, 2, 0, 0, 0, 1}},
        {SetEscapePlace, {2, 3, 4, 1, 5}},
        {SetEscapePlace, {9, 0, 0, 0, 1}}, // a map that no longer exists
        {ChangeTeleportPermission, {1}},
        {ChangeEscapePermission, {1}},
        {ChangeSavePermission, {0}},
        {ChangeMenuPermission, {1}},
    };
    ExpectOkKeepsLines(cases);
}

TEST_F(EvCmdMapSettings, MenusAndSavingAreWrittenAtOnce)
{
    for (int32_t code : {EvCmd::CallSaveMenu, EvCmd::CallSystemMenu}) {
        // The stray parameter 7 is there to be removed: confirming has to rewrite the line with an
        // empty parameter list, which an already empty line could not show.
        Given(code, {7});
        std::unique_ptr<TFormEvCmdBase> form = FindEvCmdDialog(code)(nullptr);
        form->Lines = &lines;
        // No answer for a dialog is set up here, so Execute has to return true without waiting for
        // a user.
        EXPECT_TRUE(form->Execute());
        ASSERT_EQ(lines.GetCount(), 1);
        EXPECT_EQ(lines.GetLine(0)->Code, code);
        EXPECT_TRUE(lines.GetLine(0)->Params.empty());
    }
}

TEST_F(EvCmdMapSettings, NewCommandsStartFromTheirRememberedValues)
{
    EXPECT_TRUE(RunNew(EvCmd::KeyInput,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd11610>(f);
                           EXPECT_EQ(d.DashBox1->Text(), "0001");
                           // The boxes all start checked, so the single click below produces the
                           // one 0 in the result. Box 2 lands in parameter 3, because parameter 0
                           // holds the variable.
                           for (QCheckBox* box : d.CheckBoxes)
                               EXPECT_TRUE(box->isChecked());
                           d.CheckBoxes[2]->click();
                           d.DashBox1->Click();
                           PressOk(f);
                       },
                       {PickNext(1)}));
    // The picker moved the variable from 1 to 2, which is the first value.
    EXPECT_EQ(Written(), (TParams{2, 1, 1, 0, 1}));

    EXPECT_TRUE(RunNew(EvCmd::ChangeEncounterRate, [](TFormEvCmdBase& f) {
        EXPECT_EQ(As<TFormEvCmd11740>(f).DialEdit1->Value(), 25);
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{25}));

    EXPECT_TRUE(RunNew(EvCmd::ChangeChipSet, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11710>(f);
        ASSERT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->currentText(), "Field");
        // The list counts from 0 and the chipset ids from 1, so entry 1 is written as 2.
        d.ComboBox1->setCurrentIndex(1);
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{2}));

    // Each permission command keeps its own value.
    EXPECT_TRUE(RunNew(EvCmd::ChangeSavePermission, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11930>(f);
        EXPECT_TRUE(d.PermissionButtons.Button(0)->isChecked());
        d.PermissionButtons.Button(1)->click();
        PressOk(f);
    }));
    // Confirming the save permission has to update its own remembered value and leave the menu's
    // at 0. The new menu command below starts from that 0 and writes it.
    EXPECT_EQ(LastSavePermission, 1);
    EXPECT_EQ(LastMenuPermission, 0);
    EXPECT_TRUE(RunNew(EvCmd::ChangeMenuPermission, PressOk));
    EXPECT_EQ(Written(), (TParams{0}));
}

TEST_F(EvCmdMapSettings, PanoramaNeedsAPictureAndShowsIt)
{
    // The file must exist before the dialog runs, as both the picker and the preview depend on it.
    SavePngFile(Picture(64, 32), project.MakeDir("Panorama") + "Sky.png");
    EXPECT_TRUE(RunNew(EvCmd::ChangePanorama,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd11720>(f);
                           // With no picture chosen there is nothing to confirm. The scrolling box
                           // and the speed dial wait in turn: the loop enables the box, and the
                           // box enables the dial.
                           EXPECT_FALSE(d.ButtonOk->isEnabled());
                           EXPECT_FALSE(d.CheckBox2->isEnabled());
                           EXPECT_FALSE(d.DialEdit1->isEnabled());
                           // The click returns after the picker has been answered, so the next
                           // line already sees the chosen picture.
                           d.Button1->click();
                           EXPECT_TRUE(d.ButtonOk->isEnabled());
                           // A small picture is centred in the 200 x 150 preview: columns 68 to 131,
                           // rows 59 to 90.
                           const QImage shown = ardtest::RenderOverMarker(d.ScrollFrame1->viewport());
                           ASSERT_EQ(shown.size(), QSize(200, 150));
                           // The probes sit on both sides of an edge. The left edge is (200 - 64)
                           // / 2 = 68 and the top edge is (150 - 32) / 2 = 59, so row 58 and
                           // column 67 must still be black.
                           EXPECT_EQ(shown.pixelColor(100, 58), QColor(Qt::black));
                           EXPECT_TRUE(Near(shown.pixelColor(100, 59), 200, 40, 120));
                           EXPECT_TRUE(Near(shown.pixelColor(68, 90), 200, 40, 120));
                           EXPECT_EQ(shown.pixelColor(67, 75), QColor(Qt::black));
                           EXPECT_EQ(shown.pixelColor(100, 91), QColor(Qt::black));
                           // The horizontal loop, its scrolling and speed; then the loop off again.
                           d.CheckBox1->click();
                           EXPECT_TRUE(d.CheckBox2->isEnabled());
                           EXPECT_FALSE(d.DialEdit1->isEnabled());
                           d.CheckBox2->click();
                           ASSERT_TRUE(d.DialEdit1->isEnabled());
                           d.DialEdit1->setText("-5");
                           // Turning the loop off disables the controls that depend on it but does
                           // not discard their state. The box stays checked and the dial shows an
                           // empty text, yet the speed -5 is kept for writing.
                           d.CheckBox1->click();
                           EXPECT_FALSE(d.CheckBox2->isEnabled());
                           EXPECT_TRUE(d.CheckBox2->isChecked());
                           EXPECT_FALSE(d.DialEdit1->isEnabled());
                           EXPECT_EQ(d.DialEdit1->text(), "");
                           PressOk(f);
                       },
                       {[](QDialog& p) {
                           auto& picker = dynamic_cast<TFormSelPanorama&>(p);
                           // The picker opens with Sky already selected, the one picture saved by
                           // this test.
                           EXPECT_EQ(picker.FileName, "Sky");
                           picker.ButtonOk->click();
                       }}));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->StringParam, "Sky");
    // Parameter 0 is the loop, now off. Parameters 2 and 3 still hold the scrolling flag and the
    // speed entered before it was switched off.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 0, 1, -5, 0, 0}));
}

TEST_F(EvCmdMapSettings, PanoramaNamesOutsideTheFolderLoadNothing)
{
    SavePngFile(Picture(64, 32), project.MakeDir("Panorama") + "Sky.png");
    // The first name would reach the saved picture if it were simply joined to the folder path, so
    // a width of 0 shows that it was not followed. Plain Sky is the counter-example that must
    // load.
    for (const char* name : {"../Panorama/Sky", "Sub/Sky", "..", "Sky"}) {
        TTavEventScriptLine line(EvCmd::ChangePanorama, 0, name, {0, 0, 0, 0, 0, 0});
        EXPECT_TRUE(RunCode(line, [&](TFormEvCmdBase& f) {
            auto& d = As<TFormEvCmd11720>(f);
            const bool loads = std::string(name) == "Sky";
            EXPECT_EQ(d.PanoramaSheet.Width(), loads ? 64 : 0) << name;
            const QImage shown = ardtest::RenderOverMarker(d.ScrollFrame1->viewport());

            // Point (100, 75) lies within the centred 64 x 32 picture, so it is black exactly when
            // nothing was loaded.
            EXPECT_EQ(shown.pixelColor(100, 75) == QColor(Qt::black), !loads) << name;
            PressOk(f);
        }));
        // A name that loads nothing is still the command's own data, and OK has to write it back
        // as it was.
        EXPECT_EQ(lines.GetLine(0)->StringParam, name);
    }
}

TEST_F(EvCmdMapSettings, ReplacedTilesAreDrawnFromTheMapsTileSet)
{
    // The pattern matters here: with a single colour, different tiles would look alike and a wrong
    // tile index would pass unnoticed.
    SavePngFile(Picture(480, 256, true), project.MakeDir("ChipSet") + "Field.png");
    // The map reads its tile graphic at this call, so the picture has to be saved first.
    map.ReloadChipSetGraphic();
    ASSERT_NE(map.ChipSetGraphic.ChipSet(), nullptr);
    Given(EvCmd::ReplaceChip, {0, 8, 20});
    EXPECT_TRUE(RunInContext(
        EvCmd::ReplaceChip,
        [this](TFormEvCmdBase& f) {
            auto& d = As<TFormEvCmd11750>(f);
            for (int tag = 0; tag < 2; ++tag) {
                TVesperBoard expected;
                expected.SetSize(32, 32);
                // The expected image is drawn by the map's own tile code. Frame 0 shows the old
                // tile 8, drawn as 5008, and frame 1 the new tile 20, drawn as 5020.
                map.ChipSetGraphic.DrawTile(expected, 0, 0, 32, false, 5000 + (tag == 0 ? 8 : 20), 0);
                const QImage shown = ardtest::RenderOverMarker(d.ScrollFrames[size_t(tag)]->viewport());
                // QImage equality also requires equal formats, so both sides are converted to
                // RGB32 before they are compared.
                const QImage want = expected.ToQImage().convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(shown.copy(0, 0, 32, 32).convertToFormat(QImage::Format_RGB32), want) << tag;
            }
            // The new tile chosen in the upper layer makes both tiles upper-layer tiles.
            d.Button2->click();
            EXPECT_TRUE(d.LayerButtons.Button(1)->isChecked());
            PressOk(f);
        },
        {[](QDialog& p) {
            auto& picker = dynamic_cast<TFormSelReplChip&>(p);
            EXPECT_EQ(picker.windowTitle(), "New tile");
            EXPECT_EQ(picker.Layer, 0);
            EXPECT_EQ(picker.ChipIndex, 20);
            picker.Layer = 1;
            picker.ChipIndex = 7;
            picker.ButtonOk->click();
        }}));
    // The layer is shared by both tiles: the picker's layer 1 becomes parameter 0, the old tile
    // keeps index 8 and the new one becomes 7.
    EXPECT_EQ(Written(), (TParams{1, 8, 7}));
}

TEST_F(EvCmdMapSettings, RemovingADestinationNeedsOnlyAMap)
{
    // These are remembered values for a new command: operation 0, and switch 4 turned on. The
    // place shown below, map 1 at (4, 5), is not among them.
    LastTeleportPlace = {0, 1, 4};
    EXPECT_TRUE(RunInContext(EvCmd::SetTeleportPlace,
                             [](TFormEvCmdBase& f) {
                                 auto& d = As<TFormEvCmd11810>(f);
                                 EXPECT_EQ(d.DashBox1->Text(), "0001:Field (004,005)");
                                 EXPECT_TRUE(d.DashBox2->isEnabled());
                                 EXPECT_EQ(d.DashBox2->Text(), "0004");
                                 // Removal identifies a destination by its map alone, so the cell
                                 // disappears from the text and the switch controls are disabled.
                                 d.OperationButtons.Button(1)->click();
                                 EXPECT_EQ(d.DashBox1->Text(), "0001:Field");
                                 EXPECT_FALSE(d.SwitchGroup->isEnabled());
                                 EXPECT_FALSE(d.DashBox2->isEnabled());
                                 d.DashBox1->Click();
                                 EXPECT_EQ(d.DashBox1->Text(), "0004:Dock");
                                 PressOk(f);
                             },
                             {[](QDialog& p) {
                                 auto& picker = Picker(p);
                                 EXPECT_TRUE(picker.ShowAreas);
                                 // No cell is required for a removal, so choosing the map node is
                                 // enough to enable OK in the picker.
                                 EXPECT_FALSE(picker.CellRequired);
                                 EXPECT_FALSE(picker.PosSetter->HasCell());
                                 ClickNode(picker, 4);
                                 EXPECT_TRUE(picker.ButtonOk->isEnabled());
                                 picker.ButtonOk->click();
                             }}));
    // The cell is written as 0, 0. The switch values 1 and 4 are still written although their
    // controls were disabled.
    EXPECT_EQ(Written(), (TParams{1, 4, 0, 0, 1, 4}));
}

TEST_F(EvCmdMapSettings, AMissingMapShowsAQuestionMarkAndNoCell)
{
    for (int32_t code : {EvCmd::SetTeleportPlace, EvCmd::SetEscapePlace}) {
        const bool teleport = code == EvCmd::SetTeleportPlace;
        // The teleport command carries its operation in front of the place and the escape command
        // does not. The other parameters have the same order, so both dialogs can be tested
        // through their common base class.
        Given(code, teleport ? TParams{0, 9, 3, 4, 0, 0} : TParams{9, 3, 4, 0, 0});
        EXPECT_TRUE(RunInContext(code,
                                 [](TFormEvCmdBase& f) {
                                     auto& d = dynamic_cast<TFormEvCmdArrivalPlace&>(f);
                                     EXPECT_EQ(d.DashBox1->Text(), "0009:? (003,004)");
                                     d.DashBox1->Click();
                                     EXPECT_EQ(d.DashBox1->Text(), "0002:Town (005,006)");
                                     d.CheckBox1->click();
                                     PressOk(f);
                                 },
                                 {[](QDialog& p) {
                                     auto& picker = Picker(p);
                                     EXPECT_TRUE(picker.CellRequired);
                                     // The stored cell (3, 4) belongs to a map that cannot be
                                     // found, so it is not preset. OK stays disabled until a map
                                     // and a cell on it have been chosen.
                                     EXPECT_FALSE(picker.PosSetter->HasCell());
                                     EXPECT_FALSE(picker.ButtonOk->isEnabled());
                                     ClickNode(picker, 2);
                                     ClickCell(picker, 5, 6);
                                     picker.ButtonOk->click();
                                 }}))
            << code;
        // The last two values go from 0, 0 to 1, 1 with a single click on the check box: the
        // switch is turned on and its number 0 is written as 1.
        EXPECT_EQ(Written(), teleport ? (TParams{0, 2, 5, 6, 1, 1}) : (TParams{2, 5, 6, 1, 1}));
    }
}

TEST_F(EvCmdMapSettings, APanoramaLargerThanThePreviewIsScaledDown)
{
    // 400 x 100 fits as 200 x 50, from row 50 to row 99.
    SavePngFile(Picture(400, 100), project.MakeDir("Panorama") + "Wide.png");
    // The width decides the scale: 200 / 400 is 0.5, while the height alone would allow 150 / 100.
    // The top is then (150 - 50) / 2 = 50.
    TTavEventScriptLine line(EvCmd::ChangePanorama, 0, "Wide", {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(RunCode(line, [](TFormEvCmdBase& f) {
        const QImage shown = ardtest::RenderOverMarker(As<TFormEvCmd11720>(f).ScrollFrame1->viewport());
        // Rows 49 and 100 are the first ones outside the scaled picture. Columns 0 and 199 show
        // that it fills the whole width.
        EXPECT_EQ(shown.pixelColor(0, 49), QColor(Qt::black));
        EXPECT_TRUE(Near(shown.pixelColor(0, 50), 200, 40, 120));
        EXPECT_TRUE(Near(shown.pixelColor(199, 99), 200, 40, 120));
        EXPECT_EQ(shown.pixelColor(199, 100), QColor(Qt::black));
        PressOk(f);
    }));
}
