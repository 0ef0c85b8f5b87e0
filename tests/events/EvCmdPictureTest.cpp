/*
 * Drives the dialogs that show, move and erase a picture and play a battle animation, and compares
 * what they write into the event lines with exact parameter lists. Each run opens a dialog, lets a
 * callback work its controls and press OK, while further callbacks answer the dialogs it opens in
 * turn. Show and move dialogs pass values on through SharedPictureSettings and SharedWaitFlag, so
 * the order of runs inside a test matters. Two tests also read painted pixels: one for the tone
 * sample, one for the animation preview, which runs on a clock the test sets by hand.
 */
#include "AnimationPreview.h"
#include "Bitmap.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmd11110.h"
#include "EvCmd11120.h"
#include "EvCmd11210.h"
#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"
#include "EvCmdPictureEx.h"
#include "EvCmdPlaceFixture.h"
#include "PaintCheck.h"
#include "SelPictures.h"
#include "Slider.h"
#include "VesperPng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class EvCmdPicture : public TEvCmdPlaceTest {
protected:
    void TearDown() override
    {
        // The clock is static and outlives the test, while the lambda installed by the preview
        // test refers to a local variable. Clearing it here keeps later previews from calling it.
        TAnimationPreview::DefaultClock = nullptr;
        TEvCmdPlaceTest::TearDown();
    }
};

// Answers the picture sub-dialog with Work, then OK.
TModalAnswerer PictureEx(std::function<void(TFormEvPictureEx&)> Work)
{
    // Work is captured by value because the answerer runs after this function has returned. The
    // cast to a reference throws if some other dialog opens. OK is clicked only after Work, so
    // checks inside Work see the dialog still open.
    return [Work](QDialog& d) {
        auto& f = dynamic_cast<TFormEvPictureEx&>(d);
        Work(f);
        f.ButtonOk->click();
    };
}

// Pixels of a widget that are not black.
int LitPixels(QWidget* Widget)
{
    const QImage image = ardtest::RenderOverMarker(Widget);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0;
    // The mask drops the alpha byte, so an opaque black pixel counts as unlit.
    return count;
}

} // namespace

TEST_F(EvCmdPicture, OkWithoutEditsWritesTheLineBack)
{
    using namespace EvCmd;
    // In the picture lines, value 0 is the picture number, 1 the position mode, 2 and 3 the
    // position, 4 the scrolling flag, 5 the zoom, 7 the transparent colour flag and 8 to 13 the
    // tone and effect. A move line adds two more, 14 for the duration and 15 for the wait flag.
    const TLineCase cases[] = {
        {ShowPicture, {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}, "Pic"},
        {ShowPicture, {20, 1, 3, 4, 1, 2000, 100, 0, 0, 200, 50, 150, 1, 9}, "Pic"},
        {ShowPicture, {5, 0, -640, 720, 0, 0, 5, 1, 100, 100, 100, 100, 2, 1}, "Sub"},
        {ShowPicture,
         {25, 0, 1000, -500, 0, 3000, 0, 1, 250, 100, 100, 100, 0, 0},
         "Pic"}, // outside the dials
        {MovePicture, {1, 0, 160, 120, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 1}},
        {MovePicture, {3, 1, 2, 5, 0, 50, 30, 0, 200, 0, 0, 100, 2, 4, 1000, 0}},
        {ErasePicture, {20}},
        {ShowBattleAnimation, {2, 10005, 1, 1}},
        {ShowBattleAnimation, {1, 10001, 0, 0}},
        {ShowBattleAnimation, {1, 3, 1, 0}},     // a map event
        {ShowBattleAnimation, {9, 10002, 0, 0}}, // an animation outside the list
    };
    ExpectOkKeepsLines(cases);
}

TEST_F(EvCmdPicture, ShowNeedsAFileAndAMoveStartsFromTheLastShow)
{
    EXPECT_TRUE(RunNew(EvCmd::ShowPicture,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd11110>(f);
                           // A new line has no picture file yet, so OK stays disabled until the
                           // picker below supplies one.
                           EXPECT_FALSE(d.ButtonOk->isEnabled());
                           EXPECT_EQ(d.DialEdit2->Value(), 100);
                           EXPECT_TRUE(d.TransparentColorButtons.Button(0)->isChecked());
                           EXPECT_EQ(d.DashBox2->Text(), "Colour(R100,G100,B100,S100)");
                           d.DashBox1->Click();
                           EXPECT_TRUE(d.ButtonOk->isEnabled());
                           EXPECT_EQ(d.DashBox1->Text(), "Face");
                           d.DialEdit1->setText("7");
                           d.DialEdit2->setText("50");
                           d.CheckBox1->click();
                           d.TransparentColorButtons.Button(1)->click();
                           d.PositionButtons.Button(1)->click();
                           // The second position mode disables the coordinate dials and enables
                           // the boxes that replace them.
                           EXPECT_FALSE(d.DialEditA1X->isEnabled());
                           EXPECT_TRUE(d.DashBoxA2Y->isEnabled());
                           PressOk(f);
                       },
                       {[](QDialog& p) {
                           auto& picker = dynamic_cast<TFormSelPicture&>(p);
                           picker.FileName = "Face";
                           picker.ButtonOk->click();
                       }}));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->StringParam, "Face");
    // Number 7 and zoom 50 come from the dials. Mode 1 writes its own pair, 1 and 1, in place of
    // coordinates. The check box sets value 4 to 1, and the second colour button turns value 7
    // from the default 1 to 0.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{7, 1, 1, 1, 1, 50, 0, 0, 100, 100, 100, 100, 0, 0}));

    EXPECT_TRUE(RunNew(EvCmd::MovePicture, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11120>(f);
        EXPECT_EQ(d.DialEdit1->Value(), 7);
        EXPECT_EQ(d.DialEdit2->Value(), 50);
        EXPECT_EQ(d.DialEdit4->Value(), 10);
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_TRUE(d.PositionButtons.Button(1)->isChecked());
        d.PositionButtons.Button(0)->click();
        d.DialEditA1X->setText("-20");
        d.DialEdit2->setText("80");
        d.CheckBox1->click();
        PressOk(f);
    }));
    // The number 7 is inherited from the show, -20 and 80 are typed here, and 10 is the untouched
    // duration. Value 4 is 0 although the shared scrolling setting stays on, and the last 0 is the
    // wait flag just switched off.
    EXPECT_EQ(Written(), (TParams{7, 0, -20, 120, 0, 80, 0, 0, 100, 100, 100, 100, 0, 0, 10, 0}));
    // The move keeps the show's scrolling and transparent colour.
    EXPECT_TRUE(SharedPictureSettings.FollowsScrolling);
    EXPECT_FALSE(SharedPictureSettings.TransparentColor);
    EXPECT_EQ(SharedPictureSettings.Zoom, 80);
    EXPECT_FALSE(SharedWaitFlag);
}

TEST_F(EvCmdPicture, TheLastEffectChosenIsTheOneWritten)
{
    TTavEventScriptLine line(EvCmd::ShowPicture, 0, "Pic",
                             {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0});
    EXPECT_TRUE(RunCode(line,
                        [](TFormEvCmdBase& f) {
                            auto& d = As<TFormEvCmd11110>(f);
                            d.DashBox2->Click();
                            EXPECT_EQ(d.DashBox2->Text(), "Colour(R150,G100,B100,S100),Ripple Pow.7");
                            PressOk(f);
                        },
                        {PictureEx([](TFormEvPictureEx& x) {
                            // With no effect chosen the speed dial is disabled and blank; choosing
                            // the first effect enables it with 5. Choosing the second unchecks the
                            // first, so only one effect can reach the line.
                            EXPECT_FALSE(x.Speed->Dial->isEnabled());
                            EXPECT_EQ(x.Speed->Dial->text(), "");
                            x.CheckBox1->click();
                            EXPECT_TRUE(x.Speed->Dial->isEnabled());
                            EXPECT_EQ(x.Speed->Dial->Value(), 5);
                            x.CheckBox2->click();
                            EXPECT_FALSE(x.CheckBox1->isChecked());
                            EXPECT_FALSE(x.Speed->Dial->isEnabled());
                            x.Strength->Dial->setText("7");
                            EXPECT_EQ(x.Strength->Slider->Position(), 7);
                            // Tone sliders move in steps of ten, so 150 puts the slider at 15,
                            // while the strength slider follows its dial one to one.
                            x.ToneGroup->Pairs[0]->Dial->setText("150");
                            EXPECT_EQ(x.ToneGroup->Pairs[0]->Slider->Position(), 15);
                        })}));
    ASSERT_EQ(lines.GetCount(), 1);
    // Only value 8 (100 to 150) and the last pair differ from the original line: effect 2 with
    // strength 7.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 0, 160, 120, 0, 100, 0, 1, 150, 100, 100, 100, 2, 7}));
}

TEST_F(EvCmdPicture, TheSampleShowsTheTone)
{
    TFormEvPictureEx form;
    // Set before show(), so the form has to bring these fields into its slider and sample by
    // itself: 200 must appear as position 20.
    form.Red = 200;
    form.Saturation = 0;
    form.show();
    TColorBar expected;
    expected.SetTone(200, 100, 100, 0);
    const QImage shown = ardtest::RenderOverMarker(form.ScrollFrame1);
    const QImage neutral = TColorBar().Board();
    const QImage toned = expected.Board();
    // The preview shows the ramps' first row of the toned bar, not the neutral one.
    ASSERT_GE(shown.width(), toned.width());
    EXPECT_EQ(shown.pixel(10, 5), toned.pixel(10, 5));
    // Without this check, a tone that changed nothing at this pixel would let the previous one
    // pass.
    EXPECT_NE(shown.pixel(10, 5), neutral.pixel(10, 5));
    EXPECT_EQ(form.ToneGroup->Pairs[0]->Slider->Position(), 20);

    // Moving a slider puts ten times its position into the dial and the field.
    form.ToneGroup->Pairs[1]->Slider->SetPosition(3);
    EXPECT_EQ(form.ToneGroup->Pairs[1]->Dial->Value(), 30);
    EXPECT_EQ(form.Green, 30);
}

TEST_F(EvCmdPicture, AnimationPreviewPlaysAfterItsLeadIn)
{
    TBitmap picture(480, 192, TPixelFormat::pf8bit);
    TPalette256 palette{};
    // The second component is 200 in each entry, so no palette colour is black and a drawn pixel
    // is sure to be counted as lit.
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = TPaletteEntry{uint8_t(i), 200, uint8_t(255 - i), 0};
    picture.SetPalette(palette);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 480; ++x)
            picture.ScanLine(y)[x] = uint8_t(1 + (x + y) % 200);
    SavePngFile(picture, project.MakeDir("Battle") + "Anim1.png");
    int64_t now = 1000;
    // Installed before the dialog opens, so the preview begins at 1000. Ten lead-in frames of 33
    // ms put frame 0 at 1330.
    TAnimationPreview::DefaultClock = [&now] { return now; };
    EXPECT_TRUE(RunInContext(EvCmd::ShowBattleAnimation, [&now](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11210>(f);
        TAnimationPreview* area = d.AnimationArea;
        EXPECT_EQ(area->PreviewFrame(), -10);
        EXPECT_EQ(LitPixels(area), 0);
        // 40 ms before the start, a little over one frame, which reads as frame -1.
        now = 1290;
        area->Tick();
        EXPECT_EQ(area->PreviewFrame(), -1);
        EXPECT_EQ(LitPixels(area), 0) << "still in the lead-in";
        now = 1330;
        area->Tick();
        EXPECT_EQ(area->PreviewFrame(), 0);
        EXPECT_GT(LitPixels(area), 100);
        // Six frames, then six blank ones, then frame 0 again without a lead-in.
        now = 1330 + 6 * 33;
        area->Tick();
        EXPECT_EQ(LitPixels(area), 0);
        // Six drawn and six blank frames make a cycle of 12 * 33 = 396 ms. At its end the start
        // time moves up to now, so the next cycle counts from there.
        now = 1330 + 12 * 33;
        area->Tick();
        EXPECT_EQ(area->PreviewFrame(), 0);
        EXPECT_EQ(area->PreviewStart(), now);
        EXPECT_GT(LitPixels(area), 100);
        // Another animation starts after a lead-in of two frames.
        d.ComboBox1->setCurrentIndex(1);
        EXPECT_EQ(area->PreviewFrame(), -2);
        EXPECT_EQ(area->PreviewStart(), now + 66);
        PressOk(f);
    }));
    // Index 1 in the animation list is written as animation 2.
    EXPECT_EQ(Written(), (TParams{2, 10001, 1, 0}));
}

TEST_F(EvCmdPicture, AnimationTargetsOfTheMap)
{
    Given(EvCmd::ShowBattleAnimation, {1, 2, 0, 1}); // event 2 is not on the map
    EXPECT_TRUE(RunInContext(EvCmd::ShowBattleAnimation, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11210>(f);
        // Five fixed targets come first, then the map's two events. The edited event appears under
        // its current name rather than the one saved in the map.
        ASSERT_EQ(d.ComboBox2->count(), 7);
        EXPECT_EQ(d.ComboBox2->itemText(5), "Door");
        EXPECT_EQ(d.ComboBox2->itemText(6), "Chest (edited)");
        // A target that cannot be found falls back to the first entry, so OK writes 10001 in place
        // of 2.
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{1, 10001, 0, 1}));

    EXPECT_TRUE(RunInContext(EvCmd::ShowBattleAnimation, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd11210>(f);
        // This run starts from the line just written, whose last value 1 checks this box.
        EXPECT_TRUE(d.CheckBox2->isChecked());
        d.ComboBox2->setCurrentIndex(6);
        d.CheckBox1->click();
        PressOk(f);
    }));
    // List index 6 is written as the event's id, 3, not as its position. The first check box turns
    // value 2 from 0 to 1, and the shared wait flag follows it.
    EXPECT_EQ(Written(), (TParams{1, 3, 1, 1}));
    EXPECT_TRUE(SharedWaitFlag);
}
