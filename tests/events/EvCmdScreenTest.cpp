/*
 * Opens each screen effect dialog on a shared list of lines, works its sliders, dials and buttons
 * in a callback, and compares the lines after OK or Cancel. RunCode returns whether the dialog was
 * confirmed. Confirmed values become the starting point of the next new command, and some are
 * shared between commands: erase and show use one transition, and the wait flag carries over from
 * shake to flash. For that reason many tests run one dialog, clear the lines and open another.
 */
#include "EvCmdDialogs2Test.h"

#include "DialEdit.h"
#include "EvCmd11010.h"
#include "EvCmd11020.h"
#include "EvCmd11030.h"
#include "EvCmd11040.h"
#include "EvCmd11050.h"
#include "EvCmd11060.h"
#include "EvCmd11070.h"
#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"
#include "Slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EvCmdScreen : public TEvCmdDialogs2Test {};

// Renders the widget into one fixed pixel format, so that two grabs can be compared as whole
// images and single pixels read as plain colours.
QImage Grab(QWidget* W)
{
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest value of a colour channel over the image.
int MaxChannel(const QImage& Image, int (*Channel)(QRgb))
{
    // Starts from 0, the lowest channel value, so a result of 0 proves that no pixel contains the
    // colour, while one bright pixel is enough to raise it. An empty image gives 0 as well.
    int most = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            most = std::max(most, Channel(Image.pixel(x, y)));
    return most;
}

} // namespace

TEST_F(EvCmdScreen, LinesReadAndWrittenBackUnchanged)
{
    // A transition is stored as its list index minus one, so -1 is the first entry and 19 the last
    // of 21. The 25 has no entry at all and must still come back unchanged after a plain OK.
    ExpectRoundTrips({
        {EvCmd::EraseScreen, 0, "", {-1}},
        {EvCmd::EraseScreen, 0, "", {19}},
        {EvCmd::ShowScreen, 0, "", {0}},
        {EvCmd::ShowScreen, 0, "", {25}},
        {EvCmd::SetScreenTone, 0, "", {100, 50, 200, 0, 25, 1}},
        // Values outside the dials' ranges are shown clamped and kept unless edited.
        {EvCmd::SetScreenTone, 0, "", {250, 0, 0, 0, 1000, 0}},
        {EvCmd::FlashScreen, 0, "", {0, 0, 0, 0, 5, 0}},
        {EvCmd::FlashScreen, 0, "", {31, 10, 5, 20, 100, 1}},
        {EvCmd::ShakeScreen, 0, "", {1, 9, 0, 1}},
        {EvCmd::PanScreen, 0, "", {2, 3, 100, 6, 1}},
        {EvCmd::PanScreen, 0, "", {0, 1, 50, 2, 0}},
        {EvCmd::SetWeatherEffect, 0, "", {2, 2}},
        {EvCmd::SetWeatherEffect, 0, "", {0, 1}},
    });
}

TEST_F(EvCmdScreen, EraseAndShowShareTheirTransition)
{
    EXPECT_TRUE(RunCode<TFormEvCmd11010>(EvCmd::EraseScreen, [](TFormEvCmd11010& d) {
        ASSERT_EQ(d.ComboBox1->count(), 21);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        // Index 6 is written as 5, since the first entry stands for -1.
        d.ComboBox1->setCurrentIndex(6);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::EraseScreen, 0, "", {5}}}));

    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd11020>(EvCmd::ShowScreen, [](TFormEvCmd11020& d) {
        // The show dialog has no line of its own here, so index 6 can only come from the
        // transition confirmed in the erase dialog.
        EXPECT_EQ(d.ComboBox1->currentIndex(), 6);
        EXPECT_EQ(d.ComboBox1->itemText(6), "Horizontal stripes");
        d.ComboBox1->setCurrentIndex(0);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ShowScreen, 0, "", {-1}}}));
    // Going back to the first entry must also reach the shared value, otherwise the next erase
    // would still start with 5.
    EXPECT_EQ(SharedScreenTransition, -1);
}

TEST_F(EvCmdScreen, ToneSlidersAndDialsFollowEachOther)
{
    SetLines(lines, {{EvCmd::SetScreenTone, 0, "", {100, 100, 100, 100, 10, 1}}});
    // Kept outside the callback, because the second dialog compares its first picture with this
    // one.
    QImage neutral;
    EXPECT_TRUE(RunCode<TFormEvCmd11030>(EvCmd::SetScreenTone, [&](TFormEvCmd11030& d) {
        TEvCmdSliderDial& red = *d.ToneGroup->Pairs[0];
        // A tone slider counts in tens: the stored 100 sits at position 10.
        EXPECT_EQ(red.Slider->Position(), 10);
        neutral = Grab(d.ScrollFrame1);
        // Makes sure the neutral preview contains red at all; without it the later check for a
        // maximum of 0 would prove nothing.
        EXPECT_GT(MaxChannel(neutral, qRed), 100);
        // The red slider to 13: the dial shows 130.
        red.Slider->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(red.Slider, Qt::Key_Right);
        EXPECT_EQ(red.Dial->Value(), 130);
        // Typing into a dial moves its slider; a red of 0 takes the red from the preview.
        red.Dial->setText("0");
        EXPECT_EQ(red.Slider->Position(), 0);
        EXPECT_EQ(MaxChannel(Grab(d.ScrollFrame1), qRed), 0);
        // Puts back the 130 that the typed 0 replaced, since this value is expected in the line.
        red.Dial->setText("130");
        d.ToneGroup->Pairs[3]->Dial->setText("45");
        // The slider can only show 45 as 4, with the remainder dropped. The position must not flow
        // back into the dial, or the line would get 40 instead of the 45 expected below.
        EXPECT_EQ(d.ToneGroup->Pairs[3]->Slider->Position(), 4);
        d.CheckBox1->click();
        d.DialEdit5->setText("300");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::SetScreenTone, 0, "", {130, 100, 100, 45, 300, 0}}}));
    // The click cleared the stored wait of 1, and confirming passes that on to the flag the other
    // screen commands start from.
    EXPECT_FALSE(SharedWaitFlag);

    // A new tone starts from the last one; its preview is drawn from the start.
    lines.Clear();
    EXPECT_FALSE(RunCode<TFormEvCmd11030>(EvCmd::SetScreenTone, [&](TFormEvCmd11030& d) {
        EXPECT_FALSE(d.CheckBox1->isChecked());
        // The remembered red of 130 puts the slider at 13. The preview has to differ from the
        // neutral picture before anything is touched, which shows that it is drawn on opening and
        // not just on a change.
        EXPECT_EQ(d.ToneGroup->Pairs[0]->Slider->Position(), 13);
        EXPECT_NE(Grab(d.ScrollFrame1), neutral);
        d.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetCount(), 0);
}

TEST_F(EvCmdScreen, FlashSampleShowsTheColourAlsoWhenItIsBlack)
{
    // A flash colour value is shown multiplied by eight: {31, 16, 2} becomes (248, 128, 16). The
    // fourth value, 9 in the second case, leaves the sample alone.
    struct TCase {
        TParams Params;
        QColor Sample;
    };
    for (const TCase& c :
         {TCase{{0, 0, 0, 0, 5, 0}, QColor(0, 0, 0)}, TCase{{31, 16, 2, 9, 5, 1}, QColor(248, 128, 16)}}) {
        SetLines(lines, {{EvCmd::FlashScreen, 0, "", c.Params}});
        EXPECT_TRUE(RunCode<TFormEvCmd11040>(EvCmd::FlashScreen, [&](TFormEvCmd11040& d) {
            // Here a slider position equals the stored value, unlike the tone sliders, which count
            // in tens.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.FlashGroup->Pairs[size_t(i)]->Slider->Position(), c.Params[size_t(i)]);
            const QImage sample = Grab(d.ScrollFrame1);
            EXPECT_EQ(QColor(sample.pixel(sample.width() / 2, sample.height() / 2)), c.Sample);
            d.ButtonOk->click();
        }));
        EXPECT_EQ(lines.GetLine(0)->Params, c.Params);
    }
    // Moving the green slider recolours the sample; the strength does not show.
    EXPECT_TRUE(RunCode<TFormEvCmd11040>(EvCmd::FlashScreen, [](TFormEvCmd11040& d) {
        // This run continues from the line the loop left behind, {31, 16, 2, 9, 5, 1}. Green goes
        // from 16 to 31 and therefore shows as 248, while red and blue stay at 248 and 16.
        d.FlashGroup->Pairs[1]->Slider->SetPosition(31);
        EXPECT_EQ(d.FlashGroup->Pairs[1]->Dial->Value(), 31);
        const QImage before = Grab(d.ScrollFrame1);
        EXPECT_EQ(QColor(before.pixel(10, 10)), QColor(248, 248, 16));
        d.FlashGroup->Pairs[3]->Dial->setText("0");
        // Setting the strength from 9 to 0 must leave every pixel as it was; the new strength
        // appears only in the written line.
        EXPECT_EQ(Grab(d.ScrollFrame1), before);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{31, 31, 2, 0, 5, 1}));
}

TEST_F(EvCmdScreen, ShakeAndTheSharedWaitFlag)
{
    EXPECT_TRUE(RunCode<TFormEvCmd11050>(EvCmd::ShakeScreen, [](TFormEvCmd11050& d) {
        // With no stored line the dialog opens on its defaults 5, 5 and 2 with waiting on. One key
        // press to the left makes the first value 4, the second is set to 9, and the untouched 2
        // is written as it stands.
        EXPECT_EQ(d.Slider1->Position(), 5);
        EXPECT_EQ(d.Slider2->Position(), 5);
        EXPECT_EQ(d.DialEdit1->Value(), 2);
        EXPECT_TRUE(d.CheckBox1->isChecked());
        d.Slider1->setFocus();
        QTest::keyClick(d.Slider1, Qt::Key_Left);
        d.Slider2->SetPosition(9);
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ShakeScreen, 0, "", {4, 9, 2, 0}}}));
    // The flash starts without waiting too.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd11040>(EvCmd::FlashScreen, [](TFormEvCmd11040& d) {
        // The flash has not been opened in this test before, so its cleared box comes from the
        // shake dialog through the shared flag.
        EXPECT_FALSE(d.CheckBox1->isChecked());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{31, 31, 31, 31, 5, 0}));
}

TEST_F(EvCmdScreen, PanEnablesWhatTheOperationUses)
{
    // The values are operation, direction, distance, speed and wait. Operation 0 uses none of the
    // others, yet they are filled in here to see whether they survive.
    SetLines(lines, {{EvCmd::PanScreen, 0, "", {0, 3, 40, 2, 1}}});
    EXPECT_TRUE(RunCode<TFormEvCmd11060>(EvCmd::PanScreen, [](TFormEvCmd11060& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
        EXPECT_TRUE(d.RadioButtonB.Button(3)->isChecked());
        // The casts give the list one element type; the braces could not be deduced from four
        // different pointer types.
        for (QWidget* w : {static_cast<QWidget*>(d.DirectionGroup), static_cast<QWidget*>(d.DialEdit1),
                           static_cast<QWidget*>(d.ComboBox1), static_cast<QWidget*>(d.CheckBox1)})
            EXPECT_FALSE(w->isEnabled());
        // A disabled field is shown blank, with -1 as the selection, but its value is kept apart
        // from the display. That is why 40 and index 1 reappear as soon as the operation is
        // switched to moving.
        EXPECT_EQ(d.DialEdit1->text(), "");
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        // Moving takes everything; returning the speed and the wait.
        d.RadioButtonA.Button(2)->click();
        EXPECT_TRUE(d.DialEdit1->isEnabled());
        EXPECT_EQ(d.DialEdit1->Value(), 40);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
        d.RadioButtonA.Button(3)->click();
        EXPECT_FALSE(d.DialEdit1->isEnabled());
        EXPECT_FALSE(d.RadioButtonB.Button(0)->isEnabled());
        EXPECT_TRUE(d.ComboBox1->isEnabled());
        // Index 5 is speed 6, since the list counts from 0 and the line from 1.
        d.ComboBox1->setCurrentIndex(5);
        // Leaves the returning operation by way of another one, so the new speed has to survive
        // its field being blanked again before OK.
        d.RadioButtonA.Button(1)->click();
        d.RadioButtonA.Button(0)->click();
        d.ButtonOk->click();
    }));
    // Lock keeps the hidden direction, distance, speed and wait.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PanScreen, 0, "", {0, 3, 40, 6, 1}}}));

    // A new command starts with them; returning writes the stored distance.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd11060>(EvCmd::PanScreen, [](TFormEvCmd11060& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
        d.RadioButtonA.Button(3)->click();
        // Lock was confirmed with its speed hidden, and the 6 was remembered all the same:
        // returning shows index 5. Index 3 then writes speed 4.
        EXPECT_EQ(d.ComboBox1->currentIndex(), 5);
        d.ComboBox1->setCurrentIndex(3);
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PanScreen, 0, "", {3, 3, 40, 4, 0}}}));
}

TEST_F(EvCmdScreen, WeatherStrengthOnlyForRainOrSnow)
{
    EXPECT_TRUE(RunCode<TFormEvCmd11070>(EvCmd::SetWeatherEffect, [](TFormEvCmd11070& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
        EXPECT_FALSE(d.StrengthGroup->isEnabled());
        EXPECT_TRUE(d.RadioButtonB.Button(1)->isChecked());
        d.RadioButtonA.Button(2)->click();
        EXPECT_TRUE(d.StrengthGroup->isEnabled());
        // Sets strength 2 while the group is enabled, then goes back to no weather. The disabled
        // group must keep the 2, because it is still written as the second value.
        d.RadioButtonB.Button(2)->click();
        d.RadioButtonA.Button(0)->click();
        EXPECT_FALSE(d.RadioButtonB.Button(0)->isEnabled());
        d.ButtonOk->click();
    }));
    // No weather still writes the last strength.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::SetWeatherEffect, 0, "", {0, 2}}}));
    // A damaged weather checks no button and is written back.
    SetLines(lines, {{EvCmd::SetWeatherEffect, 0, "", {7}}});
    EXPECT_TRUE(RunCode<TFormEvCmd11070>(EvCmd::SetWeatherEffect, [](TFormEvCmd11070& d) {
        // None of the three buttons stands for 7, so none may be checked. OK must not turn the
        // unknown value into a valid weather.
        for (int tag = 0; tag < 3; ++tag)
            EXPECT_FALSE(d.RadioButtonA.Button(tag)->isChecked());
        d.ButtonOk->click();
    }));
    // The stored line had just one value. The absent strength is filled with 0, not with the 2
    // remembered from the dialog confirmed above.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::SetWeatherEffect, 0, "", {7, 0}}}));
}
