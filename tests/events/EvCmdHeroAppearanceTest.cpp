/*
 * Checks the dialogs that change a hero's name, title, walk graphic or face and a vehicle's
 * graphic, both in the lines they write and in the pixels of their previews. The fixture draws a
 * walker sheet and a face sheet in which a pixel's colour encodes the character, step and
 * direction or the face it belongs to, so one sampled pixel shows which cell was drawn. The tests
 * change the hero and system records before they open a dialog, then compare what it takes from
 * the record with what it keeps from the line. Animation is advanced by calling the timer handler
 * directly.
 */
#include "EvCmdDialogs2Test.h"

#include "DialEdit.h"
#include "EvCmd10610.h"
#include "EvCmd10620.h"
#include "EvCmd10630.h"
#include "EvCmd10640.h"
#include "EvCmd10650.h"
#include "EvCmdCharPreview.h"
#include "EvCmdCodes.h"
#include "PaintBoxes.h"
#include "SelPictures.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds on the fixture that sets up the project folder, settings and code page, so the sheets
// must be written after its SetUp.
class EvCmdHeroAppearance : public TEvCmdDialogs2Test {
protected:
    void SetUp() override
    {
        TEvCmdDialogs2Test::SetUp();
        // Character k of the sheet: its 72 x 128 block holds index 1 + 20 k + 4 x step + direction
        // (steps 24 pixels across, directions 32 down), with index 0 at the left edge of each step.
        project.Write("CharSet/Walkers.bmp", PaletteBmp(288, 256, [](int x, int y) {
                          // Four characters across and two down give numbers 0 to 7. Pixel (100,
                          // 70), for example, is character 1, step 1, direction 2 and gets index 1
                          // + 20 + 4 + 2 = 27. The highest index is 1 + 140 + 8 + 3 = 152, so a
                          // byte is enough.
                          const int character = x / 72 + (y / 128) * 4;
                          const int step = (x % 72) / 24;
                          const int direction = (y % 128) / 32;
                          return uint8_t(x % 24 < 2 ? 0 : 1 + 20 * character + 4 * step + direction);
                      }));
        // Face k of the sheet: index 1 + k, its right half 100 + k.
        project.Write("FaceSet/Faces.bmp", PaletteBmp(192, 192, [](int x, int y) {
                          // Sixteen faces use 1 to 16 on the left and 100 to 115 on the right. The
                          // ranges don't overlap, so a sample tells both the face and the half.
                          const int face = x / 48 + (y / 48) * 4;
                          return uint8_t((x % 48 < 24 ? 1 : 100) + face);
                      }));
    }
};

// The colour of a walker pixel: character, step column (0..2) and direction row (0..3).
QRgb Walker(int Character, int Step, int Direction)
{
    // Goes through the 16-bit rounding of the board, because the plain palette colour could differ
    // from the drawn one by a few levels.
    return BoardColourOf(1 + 20 * Character + 4 * Step + Direction);
}

QImage Grab(QWidget* W)
{
    // The fixed format makes the pixels opaque RGB values that compare exactly with those of
    // BoardColourOf.
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(EvCmdHeroAppearance, LinesReadAndWrittenBackUnchanged)
{
    // SetUp writes neither a Missing nor a Ships sheet, so those names must survive without a
    // picture. The empty title checks that an existing line isn't filled from the hero's record.
    ExpectRoundTrips({
        {EvCmd::ChangeHeroName, 0, "Ashen", {2}},
        {EvCmd::ChangeHeroTitle, 0, "", {3}},
        {EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {2, 5, 1}},
        {EvCmd::ChangeHeroWalkGraphic, 0, "Missing", {1, 0, 0}},
        {EvCmd::ChangeHeroFaceGraphic, 0, "Faces", {1, 12}},
        {EvCmd::ChangeVehicleGraphic, 0, "Ships", {2, 3}},
        {EvCmd::ChangeVehicleGraphic, 0, "Ships", {1, 7}},
    });
}

TEST_F(EvCmdHeroAppearance, NameAndTitleStartFromTheHero)
{
    // The title is set here so that hero 2 has a text for the title pass of the loop.
    DbPlayer->GetById(2)->Title = "Healer";
    struct TCase {
        int32_t Code;
        const char* Hero2Text;
        const char* Hero3Text;
    };
    // The title pass expects position 0 at its start, although the name pass has just ended on
    // hero 3. This shows that the two commands don't share a remembered hero.
    for (const TCase& c : {TCase{EvCmd::ChangeHeroName, "Brisa", "Corvin"},
                           TCase{EvCmd::ChangeHeroTitle, "Healer", "Wanderer"}}) {
        lines.Clear();
        // A new command for hero 2: OK without edits stores the hero's text; the hero is
        // remembered for the next new command.
        EXPECT_TRUE(RunCode<TEvCmdHeroTextForm>(c.Code, [&](TEvCmdHeroTextForm& d) {
            EXPECT_EQ(d.ComboBox1->count(), 3);
            EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
            // Choosing a hero replaces the text with that hero's own; position 1 is id 2.
            d.ComboBox1->setCurrentIndex(1);
            EXPECT_EQ(d.OverEdit1->text(), c.Hero2Text);
            d.ButtonOk->click();
        }));
        EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{c.Code, 0, c.Hero2Text, {2}}})) << c.Code;

        lines.Clear();
        EXPECT_TRUE(RunCode<TEvCmdHeroTextForm>(c.Code, [&](TEvCmdHeroTextForm& d) {
            // The list was cleared, so the hero 2 shown here can only come from the remembered
            // value.
            EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
            d.ComboBox1->setCurrentIndex(2);
            EXPECT_EQ(d.OverEdit1->text(), c.Hero3Text);
            // With the old text selected, the typed name replaces it instead of being added to it.
            d.OverEdit1->selectAll();
            QTest::keyClicks(d.OverEdit1, "Mara");
            d.ButtonOk->click();
        }));
        EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{c.Code, 0, "Mara", {3}}})) << c.Code;
    }
    // Each command remembers its own hero.
    EXPECT_EQ(LastHeroNameId, 3);
    EXPECT_EQ(LastHeroTitleId, 3);
}

TEST_F(EvCmdHeroAppearance, NameTypingStopsAtTwelveBytesButLongerTextsAreKept)
{
    // This text has 25 bytes. The limit stops typing but must not cut a text that is already
    // there.
    SetLines(lines, {{EvCmd::ChangeHeroName, 0, "A name longer than twelve", {1}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10610>(EvCmd::ChangeHeroName, [](TFormEvCmd10610& d) {
        EXPECT_EQ(d.OverEdit1->text(), "A name longer than twelve");
        d.OverEdit1->setFocus();
        // Moves to the end without selecting; a selection would be replaced by the X and the limit
        // would go untested.
        d.OverEdit1->end(false);
        QTest::keyClick(d.OverEdit1, Qt::Key_X);
        EXPECT_EQ(d.OverEdit1->text(), "A name longer than twelve");
        d.OverEdit1->selectAll();
        QTest::keyClicks(d.OverEdit1, "ABCDEFGHIJKLMN");
        // Fourteen letters were typed and the last two, M and N, were refused.
        EXPECT_EQ(d.OverEdit1->text(), "ABCDEFGHIJKL");
        // In the code page, one accented letter is one byte.
        d.OverEdit1->selectAll();
        // The text has 12 characters, which are 12 bytes in code page 1252 but 14 in UTF-8. It
        // fits in full, and the L typed next is one too many.
        d.OverEdit1->insert(QString::fromUtf8("\xC3\xA9l\xC3\xA9onore_de_"));
        QTest::keyClick(d.OverEdit1, Qt::Key_L);
        EXPECT_EQ(d.OverEdit1->text(), QString::fromUtf8("\xC3\xA9l\xC3\xA9onore_de_"));
        d.ButtonOk->click();
    }));
    // The line stores code page bytes, so the accented letter is the single byte E9.
    EXPECT_EQ(lines.GetLine(0)->StringParam, "\xE9l\xE9onore_de_");
}

TEST_F(EvCmdHeroAppearance, HeroIdsOutsideTheListSelectNothingAndAreKept)
{
    // A hero id past the heroes (or 0) selects no entry; OK keeps the id and the line's graphic.
    for (int32_t id : {7, 0}) {
        SetLines(lines, {{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {id, 4, 1}}});
        EXPECT_TRUE(RunCode<TFormEvCmd10630>(EvCmd::ChangeHeroWalkGraphic, [](TFormEvCmd10630& d) {
            EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
            EXPECT_TRUE(d.CheckBox1->isChecked());
            d.ButtonOk->click();
        }));
        EXPECT_EQ(LinesOf(lines),
                  (std::vector<TLineSpec>{{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {id, 4, 1}}}));
    }
    // A line with no parameters reads hero 0 and index 0.
    SetLines(lines, {{EvCmd::ChangeHeroFaceGraphic, 0, "Faces", {}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10640>(EvCmd::ChangeHeroFaceGraphic, [](TFormEvCmd10640& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    // Both missing parameters are written out as 0, so the line comes back longer than it was
    // read.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeHeroFaceGraphic, 0, "Faces", {0, 0}}}));
}

TEST_F(EvCmdHeroAppearance, WalkGraphicFollowsTheHeroAndAnimates)
{
    // Hero 2 gets values that differ from the line's index 1 and flag 0, so a switch to this hero
    // is visible in all that is checked later.
    TTavPlayerItem* brisa = DbPlayer->GetById(2);
    brisa->CharSetName = "Walkers";
    brisa->CharSetIndex = 6;
    brisa->Translucent = 1;
    SetLines(lines, {{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {1, 1, 0}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10630>(EvCmd::ChangeHeroWalkGraphic, [&](TFormEvCmd10630& d) {
        EXPECT_FALSE(d.CheckBox1->isChecked());
        // Count 0: the middle step facing down, doubled at (4, 0); index 0 shows colour 0.
        QImage shown = Grab(d.ScrollFrame1);
        // A step of 24 x 32 doubles to 48 x 64, and 4 pixels of margin on either side make the
        // width 56.
        ASSERT_EQ(shown.size(), QSize(56, 64));
        const QRgb colourZero = BoardColourOf(0);
        EXPECT_EQ(shown.pixel(2, 30), colourZero);
        EXPECT_EQ(shown.pixel(5, 30), colourZero); // the step's first columns are index 0
        // Column 20 is sheet column (20 - 4) / 2 = 8 of the step, past its empty edge. Character
        // 1, step 1, direction 2 gives index 27.
        EXPECT_EQ(shown.pixel(20, 30), Walker(1, 1, 2));
        EXPECT_EQ(shown.pixel(53, 30), colourZero);
        // The steps go middle, left, middle, right; after 16 counts the hero faces left.
        d.ScrollFrame1->Timer1Timer();
        EXPECT_EQ(Grab(d.ScrollFrame1).pixel(20, 30), Walker(1, 0, 2));
        // With the call above this makes 16 counts: the four-step cycle is back at the middle
        // step, and the direction has moved on from 2 to 3.
        for (int i = 0; i < 15; ++i)
            d.ScrollFrame1->Timer1Timer();
        EXPECT_EQ(Grab(d.ScrollFrame1).pixel(20, 30), Walker(1, 1, 3));

        // Another hero brings its graphic, index and flag; the flag draws at opacity 160.
        d.ScrollFrame1->Restart();
        d.ComboBox1->setCurrentIndex(1);
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_EQ(d.Index(), 6);
        const QRgb translucent = Grab(d.ScrollFrame1).pixel(20, 30);
        const QRgb opaque = Walker(6, 1, 2);
        EXPECT_NE(translucent, opaque);
        // A blend must lie between the background and the character in each channel, whichever of
        // the two is the larger.
        for (auto channel : std::initializer_list<int (*)(QRgb)>{&qRed, &qGreen, &qBlue}) {
            EXPECT_GE(channel(translucent), std::min(channel(opaque), channel(colourZero)));
            EXPECT_LE(channel(translucent), std::max(channel(opaque), channel(colourZero)));
        }
        // Between the two, nearer the character (160 of 255).
        EXPECT_LT(std::abs(qGreen(translucent) - qGreen(opaque)),
                  std::abs(qGreen(translucent) - qGreen(colourZero)));
        // With the flag cleared the same pixel shows the full colour, so the difference above came
        // from the flag alone.
        d.CheckBox1->click();
        EXPECT_EQ(Grab(d.ScrollFrame1).pixel(20, 30), opaque);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {2, 6, 0}}}));
}

TEST_F(EvCmdHeroAppearance, WalkGraphicPickerPresetAndTakenBack)
{
    SetLines(lines, {{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {1, 2, 0}}});
    std::string preset;
    int presetIndex = -1;
    EXPECT_TRUE(RunCode<TFormEvCmd10630>(EvCmd::ChangeHeroWalkGraphic,
                                         [](TFormEvCmd10630& d) {
                                             // Moves the count off 0 first; otherwise the check
                                             // after the picker could not show that the animation
                                             // restarts.
                                             d.ScrollFrame1->Timer1Timer();
                                             // Opens the picker and returns after the answerer
                                             // below has confirmed it with index 5, so the preview
                                             // can be checked right away.
                                             d.Button1->click();
                                             EXPECT_EQ(d.ScrollFrame1->Count, 0);
                                             EXPECT_EQ(Grab(d.ScrollFrame1).pixel(20, 30), Walker(5, 1, 2));
                                             d.ButtonOk->click();
                                         },
                                         {[&](QDialog& p) {
                                             auto& picker = dynamic_cast<TFormSelChar&>(p);
                                             preset = picker.FileName;
                                             presetIndex = picker.Index;
                                             // The picker had been given the line's own index 2,
                                             // and the new one must reach both the preview and the
                                             // written line.
                                             picker.Index = 5;
                                             picker.ButtonOk->click();
                                         }}));
    EXPECT_EQ(preset, "Walkers");
    EXPECT_EQ(presetIndex, 2);
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ChangeHeroWalkGraphic, 0, "Walkers", {1, 5, 0}}}));
}

TEST_F(EvCmdHeroAppearance, FacePreviewDoublesTheFace)
{
    DbPlayer->GetById(3)->FaceName = "Faces";
    DbPlayer->GetById(3)->FaceIndex = 9;
    SetLines(lines, {{EvCmd::ChangeHeroFaceGraphic, 0, "Faces", {1, 6}}});
    // Declared before the dialog so that it is destroyed after it. A Qt parent deletes its
    // children, and the smart pointer would then delete the form a second time.
    QWidget owner;
    // Created directly because RunCode passes no owner, and this test needs one to compare with.
    std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(EvCmd::ChangeHeroFaceGraphic)(&owner);
    QWidget* pickerOwner = nullptr;
    EXPECT_TRUE(Run<TFormEvCmd10640>(dynamic_cast<TFormEvCmd10640&>(*dialog),
                                     [](TFormEvCmd10640& d) {
                                         QImage shown = Grab(d.ScrollFrame1);
                                         // A face of 48 x 48 is drawn at double size. Column 47 is
                                         // sheet column 23, the last of the left half, and column
                                         // 48 is the first of the right half.
                                         ASSERT_EQ(shown.size(), QSize(96, 96));
                                         EXPECT_EQ(shown.pixel(0, 0), BoardColourOf(1 + 6));
                                         EXPECT_EQ(shown.pixel(47, 95), BoardColourOf(1 + 6));
                                         EXPECT_EQ(shown.pixel(48, 0), BoardColourOf(100 + 6));
                                         // Position 2 is hero 3, whose face 9 shows as index 109
                                         // in its right half.
                                         d.ComboBox1->setCurrentIndex(2);
                                         EXPECT_EQ(Grab(d.ScrollFrame1).pixel(95, 95),
                                                   BoardColourOf(100 + 9));
                                         d.Button1->click();
                                         EXPECT_EQ(Grab(d.ScrollFrame1).pixel(10, 10), BoardColourOf(1 + 15));
                                         d.ButtonOk->click();
                                     },
                                     {[&](QDialog& p) {
                                         auto& picker = dynamic_cast<TFormSelFace&>(p);
                                         // The face picker belongs to the dialog's own owner.
                                         pickerOwner = picker.parentWidget();
                                         // The picker starts from the face now shown, 9 from the
                                         // chosen hero, and not from the 6 of the line.
                                         EXPECT_EQ(picker.Index, 9);
                                         picker.Index = 15;
                                         picker.ButtonOk->click();
                                     }}));
    EXPECT_EQ(pickerOwner, &owner);
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeHeroFaceGraphic, 0, "Faces", {3, 15}}}));
}

TEST_F(EvCmdHeroAppearance, VehicleGraphicFromTheSystemOrTheLine)
{
    // The indices 3 and 7 both differ from the 4 of the line below, so the preview tells whether
    // the record or the line was used.
    DbSystem->SmallShipGraphic = "Walkers";
    DbSystem->SmallShipIndex = 3;
    DbSystem->AirshipGraphic = "Walkers";
    DbSystem->AirshipIndex = 7;
    // An edited airship line shows the airship and the line's own graphic.
    SetLines(lines, {{EvCmd::ChangeVehicleGraphic, 0, "Walkers", {2, 4}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10650>(EvCmd::ChangeVehicleGraphic, [](TFormEvCmd10650& d) {
        EXPECT_TRUE(d.RadioButtons.Button(2)->isChecked());
        EXPECT_FALSE(d.RadioButtons.Button(0)->isChecked());
        // Count 0: the middle step facing left, doubled at (8, 0) of a 64 x 64 board.
        QImage shown = Grab(d.ScrollFrame1);
        ASSERT_EQ(shown.size(), QSize(64, 64));
        // Column 30 is sheet column (30 - 8) / 2 = 11 of the step. Character 4, step 1, direction
        // 3 gives index 1 + 80 + 4 + 3 = 88.
        EXPECT_EQ(shown.pixel(30, 30), Walker(4, 1, 3));
        // The picture ends at 8 + 48 = 56, so column 60 lies in the right margin.
        EXPECT_EQ(shown.pixel(60, 30), BoardColourOf(0));
        // Sixteen counts turn the vehicle by one direction, and after 3 the direction wraps to 0.
        for (int i = 0; i < 16; ++i)
            d.ScrollFrame1->Timer1Timer();
        EXPECT_EQ(Grab(d.ScrollFrame1).pixel(30, 30), Walker(4, 1, 0));
        // Choosing a vehicle takes the system record's graphic of it.
        d.RadioButtons.Button(0)->click();
        EXPECT_EQ(d.Index(), 3);
        // The direction is still 0, so choosing a vehicle changes the graphic without restarting
        // the animation.
        EXPECT_EQ(Grab(d.ScrollFrame1).pixel(30, 30), Walker(3, 1, 0));
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeVehicleGraphic, 0, "Walkers", {0, 3}}}));
    EXPECT_EQ(LastVehicleGraphicKind, 0);

    // A new command starts at the remembered vehicle with the system record's graphic.
    LastVehicleGraphicKind = 2;
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd10650>(EvCmd::ChangeVehicleGraphic, [](TFormEvCmd10650& d) {
        EXPECT_TRUE(d.RadioButtons.Button(2)->isChecked());
        d.ButtonOk->click();
    }));
    // Index 7 comes from the airship's record, since a new command has no line to take a graphic
    // from.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeVehicleGraphic, 0, "Walkers", {2, 7}}}));
}
