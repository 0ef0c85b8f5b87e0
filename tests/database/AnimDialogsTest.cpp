// The battle animation dialogs: OK commits in one step and marks the animation changed, Cancel
// leaves it as it was; remembered choices; the timing's sound through the sound picker.
#include "CodePage.h"
#include "ControlPaint.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "ED_AnimDialogs.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "ListControls.h"
#include "MelvaneRecorder.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintCheck.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "Slider.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "TestFolders.h"

namespace {

// The record as written from its fields.
std::string Bytes(TTavAnimationItem& a)
{
    // Setting the flag makes the save write the current field values. Saving then clears it, which
    // Build asserts, so a test that wants to know whether a dialog marked the animation changed
    // must read Changed before it calls this.
    a.Changed = true;
    TMemoryStream stream;
    a.SaveToStream(stream);
    return stream.Bytes();
}

template <class TForm> TForm& As(QDialog& Form)
{
    auto* form = qobject_cast<TForm*>(&Form);
    EXPECT_NE(form, nullptr);
    return *form;
}

// An animation of Count frames; frame f holds cell 0 at x = f + 1 and, in the first two
// frames, a second cell; saved, so that Changed is clear.
void Build(TTavAnimationItem& a, int Count)
{
    a.SetFrameCount(Count);
    for (int f = 0; f < Count; ++f) {
        TTavAnimationCellItem* cell = a.Frames.GetItem(f)->Cells.Append();
        cell->X = f + 1;
        // Only frames 0 and 1 have a cell at index 1, so a test can ask for a second cell that is
        // there (frame 1) or not there (frame 2). Pattern 3 gives that cell a value that differs
        // from the default 0.
        if (f < 2)
            a.Frames.GetItem(f)->Cells.Append()->Pattern = 3;
    }
    Bytes(a);
    // An ASSERT macro returns from the function it stands in, so this helper has to return void. A
    // failure here ends Build, not the test that called it.
    ASSERT_FALSE(a.Changed);
}

// Reads back the mark that Build left in cell 0. Build's marks start at 1, so 0 can stand for a
// frame without cells: after Build(a, 20), index 19 gives 20.
int MarkOf(const TTavAnimationItem& a, int Frame)
{
    const TTavAnimationCellItem* cell = a.Frames.GetItem(Frame)->Cells.GetItem(0);
    return cell ? cell->X : 0;
}

class AnimDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs keep their remembered choices in these globals, which outlive a single
        // dialog and a single test. Without the reset, a test that expects the first-time values
        // would depend on which tests ran before it.
        ComplementSettings = {};
        ManyCellSettings = {};
        FrameToolSettings = {};
        LastTimingFrame = 1;
    }
};

} // namespace

TEST_F(AnimDialogs, FrameCountCommitsOnOkOnly)
{
    TTavAnimationItem a(1);
    Build(a, 20);
    const std::string before = Bytes(a);
    int shown = 0;
    {
        // The answerer takes one callback for each dialog, used in the order in which the dialogs
        // open. The first call below therefore meets the Cancel and the second the OK, with the
        // same text typed in both.
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationFrameMax>(d);
                                        shown = f.DialEdit1->Value();
                                        f.DialEdit1->setText(QStringLiteral("25"));
                                        f.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationFrameMax>(d);
                                        f.DialEdit1->setText(QStringLiteral("25"));
                                        f.ButtonOk->click();
                                    }});
        EXPECT_FALSE(EditAnimationFrameCount(nullptr, a));
        EXPECT_FALSE(a.Changed);
        EXPECT_EQ(Bytes(a), before);
        // Cleared again so that the final expectation on Changed can be met only by the confirmed
        // dialog.
        a.Changed = false;
        EXPECT_TRUE(EditAnimationFrameCount(nullptr, a));
    }
    EXPECT_EQ(shown, 20);
    EXPECT_TRUE(a.Changed);
    EXPECT_EQ(a.GetFrameCount(), 25);
    // Growing from 20 to 25 frames keeps the old ones, so index 19 still carries mark 20. The
    // added frames come without cells, and index 24 reads as 0.
    EXPECT_EQ(MarkOf(a, 19), 20);
    EXPECT_EQ(MarkOf(a, 24), 0);
}

TEST_F(AnimDialogs, CellDialogCouplesToneAndCommitsACopy)
{
    TTavAnimationItem a(1);
    Build(a, 3);
    // The reference is held across both dialogs and read at the end, so the commit has to leave
    // this cell object in place and change its fields.
    TTavAnimationCellItem& cell = *a.Frames.GetItem(1)->Cells.GetItem(1);
    cell.Zoom = 150;
    cell.Green = 60;
    Bytes(a);
    const std::string before = Bytes(a);
    a.Changed = false;
    bool retinted = false;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationCell>(d);
                                        EXPECT_EQ(f.DialEdit5->Value(), 4); // pattern 3, shown 1-based
                                        EXPECT_EQ(f.DialEdit6->Value(), 150);
                                        EXPECT_EQ(f.DialEdit2->Value(), 60);
                                        // The slider works in steps of ten: the stored green of 60
                                        // puts it at position 6.
                                        EXPECT_EQ(f.Slider2->Position(), 6);
                                        // Moves red before cancelling, so that the byte comparison
                                        // after the dialog would show an edit that had leaked into
                                        // the animation.
                                        f.Slider1->SetPosition(5);
                                        f.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationCell>(d);
                                        f.Slider1->SetPosition(5); // edit = 10 x position
                                        EXPECT_EQ(f.DialEdit1->Value(), 50);
                                        f.DialEdit4->setText(QStringLiteral("137"));
                                        // Typing 137 moves the slider to 137 / 10 = 13, with the
                                        // remainder dropped. The slider must not write its 130
                                        // back into the edit, because the full 137 is expected in
                                        // the cell after OK.
                                        EXPECT_EQ(f.Slider4->Position(), 13);
                                        f.DialEdit5->setText(QStringLiteral("25"));
                                        f.DialEdit7->setText(QStringLiteral("40"));
                                        TColorBar expected;
                                        // The four values come from different places: red 50 from
                                        // the slider, green 60 from the record, blue 100 from the
                                        // default, and saturation 137 from the edit. A match shows
                                        // that the bar follows both kinds of input before anything
                                        // is committed.
                                        expected.SetTone(50, 60, 100, 137);
                                        retinted = f.ColorBar.ColorTable(0) == expected.ColorTable(0);
                                        f.ButtonOk->click();
                                    }});
        EXPECT_FALSE(EditAnimationCell(nullptr, a, 1, 1));
        EXPECT_EQ(Bytes(a), before);
        a.Changed = false;
        EXPECT_TRUE(EditAnimationCell(nullptr, a, 1, 1));
    }
    EXPECT_TRUE(a.Changed);
    EXPECT_TRUE(retinted);
    EXPECT_EQ(cell.Red, 50);
    EXPECT_EQ(cell.Saturation, 137);
    // The edit counts patterns from 1 and the record from 0, so the typed 25 is stored as 24.
    EXPECT_EQ(cell.Pattern, 24);
    EXPECT_EQ(cell.Transparency, 40);
    // Zoom and green were not touched in the dialog and must come through the commit with the
    // values they had on opening.
    EXPECT_EQ(cell.Zoom, 150);
    EXPECT_EQ(cell.Green, 60);
}

TEST_F(AnimDialogs, CellDialogOpensOnlyForAnExistingVisibleCell)
{
    TTavAnimationItem a(1);
    Build(a, 3);
    a.Frames.GetItem(0)->Cells.GetItem(1)->Visible = 0;
    // With no callbacks given, a dialog is not expected at all. The count after the loop checks
    // that the refusals came before a form was shown.
    TScopedModalAnswerer forms({});
    // In order: a hidden cell, a cell that frame 2 lacks because Build gives it only one, a frame
    // just past the three that exist, a negative frame and a negative cell.
    for (auto [frame, cell] : {std::pair{0, 1}, {2, 1}, {3, 0}, {-1, 0}, {0, -1}})
        EXPECT_FALSE(EditAnimationCell(nullptr, a, frame, cell)) << frame << ", " << cell;
    EXPECT_EQ(forms.FormsShown(), 0);
}

TEST_F(AnimDialogs, TimingDialogEnablesTheFlashAndCommitsNewAndBoundTimings)
{
    TTavAnimationItem a(1);
    Build(a, 10);
    a.Changed = false;
    QColor noFlash, flash;
    bool enabledWithoutFlash = true;
    TTavAnimationTimingItem* written = nullptr;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& f = As<TFormEDAnimationTiming>(d);
            // A new timing opens on LastTimingFrame, which SetUp put at 1. The upper limit is the
            // animation's frame count, here 10.
            EXPECT_EQ(f.DialEdit5->Value(), 1);
            EXPECT_EQ(f.DialEdit5->MaxValue(), 10);
            EXPECT_TRUE(f.RadioButton1->isChecked());
            EXPECT_EQ(f.DialEdit4->Value(), 31);
            // Joined with "or" so that either control being enabled too early is enough to fail
            // the expectation below.
            enabledWithoutFlash = f.DialEdit1->isEnabled() || f.Slider1->isEnabled();
            // Samples the preview before a flash scope is chosen; the same pixel is read again
            // once there is one. Without a flash it shows the plain workspace colour.
            noFlash = ardtest::RenderOverMarker(f.ScrollFrame1).pixelColor(30, 50);
            // This button stands for scope 2, as the written record shows. It comes before the
            // colour edits because the flash controls are disabled until a scope is chosen.
            f.RadioButton3->click();
            f.Slider1->SetPosition(10);
            f.DialEdit3->setText(QStringLiteral("2"));
            flash = ardtest::RenderOverMarker(f.ScrollFrame1).pixelColor(30, 50);
            EXPECT_EQ(ardtest::UnpaintedPixels(f.ScrollFrame1), 0);
            f.DialEdit5->setText(QStringLiteral("7"));
            f.ButtonOk->click();
        }});
        // The list is still empty, so index 0 equals the count and asks for a new timing. Further
        // down the same index names an existing one and edits it.
        written = EditAnimationTiming(nullptr, a, 0);
    }
    // The checks below read through this pointer, so the test has to stop here if it is null.
    ASSERT_NE(written, nullptr);
    EXPECT_FALSE(enabledWithoutFlash);
    EXPECT_EQ(noFlash, ClAppWorkSpace());
    // Each flash step is worth 8 in the preview: red 10 gives 80 and blue 2 gives 16. Green was
    // left alone, and its 248 corresponds to 31.
    EXPECT_EQ(flash, QColor(80, 248, 16));
    EXPECT_TRUE(a.Changed);
    ASSERT_EQ(a.Timings.GetCount(), 1);
    // The returned pointer is the item in the animation's own list, not a separate copy, so the
    // caller can use it to find the new timing.
    EXPECT_EQ(written, a.Timings.GetItem(0));
    EXPECT_EQ(written->Frame, 7);
    EXPECT_EQ(written->FlashScope, 2);
    EXPECT_EQ(written->FlashRed, 10);
    EXPECT_EQ(written->FlashBlue, 2);
    EXPECT_EQ(written->FlashPower, 31);

    // The bound timing is shown and replaced in place; Cancel leaves it. Its sound's name is
    // shown from the code page.
    SetCodePage(1252);
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, the "c" of "ckchen" would become part of the escape. In code page 1252 the byte
    // F6 is the letter ö.
    written->Sound.FileName = "Gl\xF6"
                              "ckchen";
    const std::string before = Bytes(a);
    a.Changed = false;
    // Scope -1 and frame 0 are values the dialog cannot report here, so a callback that never ran
    // would be noticed.
    int shownFrame = 0, shownScope = -1;
    QString shownSound;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& f = As<TFormEDAnimationTiming>(d);
            shownSound = f.DashBox1->Text();
            shownFrame = f.DialEdit5->Value();
            shownScope = f.RadioButton3->isChecked() ? 2 : 0;
            // Picks another scope before cancelling, to give Cancel something to discard.
            f.RadioButton2->click();
            f.ButtonCancel->click();
        }});
        EXPECT_EQ(EditAnimationTiming(nullptr, a, 0), nullptr);
    }
    // Undone right after the dialog, so that later tests do not run under code page 1252.
    ResetCodePage();
    EXPECT_EQ(shownSound, QString::fromUtf8("Gl\u00f6ckchen"));
    EXPECT_EQ(shownFrame, 7);
    EXPECT_EQ(shownScope, 2);
    // Has to come before the byte comparison, since Bytes sets the flag and the save clears it
    // again.
    EXPECT_FALSE(a.Changed);
    EXPECT_EQ(Bytes(a), before);
}

TEST_F(AnimDialogs, NewTimingOpensWithTheFrameOfTheLastDialogEvenACancelledOne)
{
    TTavAnimationItem a(1);
    Build(a, 10);
    a.Timings.Append()->Frame = 9;
    int newFrame = 0;
    {
        TScopedModalAnswerer forms(
            {[&](QDialog& d) {
                 auto& f = As<TFormEDAnimationTiming>(d);
                 f.DialEdit5->setText(QStringLiteral("4"));
                 f.ButtonCancel->click();
             },
             [&](QDialog& d) { newFrame = As<TFormEDAnimationTiming>(d).DialEdit5->Value(); }});
        EXPECT_EQ(EditAnimationTiming(nullptr, a, 0), nullptr);
        // The typed frame is remembered even though the dialog was cancelled. The remembered
        // choices of the other dialogs behave differently and change only on OK.
        EXPECT_EQ(LastTimingFrame, 4);
        // One timing exists, so index 1 equals the count and opens a new one. It starts at the
        // remembered 4, not at the 9 of the existing timing.
        EXPECT_EQ(EditAnimationTiming(nullptr, a, 1), nullptr);
    }
    EXPECT_EQ(newFrame, 4);
    EXPECT_EQ(a.Timings.GetItem(0)->Frame, 9);
}

TEST_F(AnimDialogs, NoNewTimingPastFiveHundred)
{
    TTavAnimationItem a(1);
    for (int i = 0; i < 500; ++i)
        a.Timings.Append();
    TScopedModalAnswerer forms({[](QDialog& d) { As<TFormEDAnimationTiming>(d).ButtonOk->click(); }});
    // Index 500 equals the count and so asks for a 501st timing, which is refused before a dialog
    // opens. The callback is left over for the edit of index 499 below, and the count of shown
    // forms has to be checked between the two calls.
    EXPECT_EQ(EditAnimationTiming(nullptr, a, 500), nullptr);
    EXPECT_EQ(forms.FormsShown(), 0);
    EXPECT_EQ(EditAnimationTiming(nullptr, a, 499), a.Timings.GetItem(499)); // the 500th can be edited
    EXPECT_EQ(a.Timings.GetCount(), 500);
}

TEST_F(AnimDialogs, TimingSoundComesFromThePicker)
{
    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;
    // Must come before SettingsRegistry is used two lines down, and is paired with FreeSettings at
    // the end of the test.
    CreateSettings(settings.Path() + "Ardentale.conf");
    ProjectFolder = project.Path();
    SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
    // The picker lists the file by its name without the extension. It becomes row 1, the row that
    // the callbacks below select.
    project.Write("Sound/Hit.wav", "RIFF");

    TTavAnimationItem a(1);
    Build(a, 5);
    TTavAnimationTimingItem* timing = a.Timings.Append();
    timing->Sound.Volume = 80;
    Bytes(a);
    TMelvaneRecording sound;
    QString boxAfterCancel, boxAfterOk, presetInPicker;
    {
        // The dialogs nest here. The timing dialog's callback is still running when each
        // DashBox1Click opens a picker, so the second callback answers the first click and the
        // third answers the second. That makes three forms for a single edit.
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationTiming>(d);
                                        f.DashBox1Click();
                                        boxAfterCancel = f.DashBox1->Text();
                                        f.DashBox1Click();
                                        boxAfterOk = f.DashBox1->Text();
                                        f.ButtonOk->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& p = dynamic_cast<TFormSelSound&>(d);
                                        p.ListBox1->setCurrentRow(1);
                                        // Selecting a row from code is not a click, so the handler
                                        // that takes over the chosen sound is called directly.
                                        p.ListBox1->OnClick(p.ListBox1);
                                        p.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& p = dynamic_cast<TFormSelSound&>(d);
                                        // Shows what the timing dialog handed to the picker the
                                        // second time: still "(OFF)", because the cancelled choice
                                        // of "Hit" was not taken over.
                                        presetInPicker = QString::fromStdString(p.Sound.FileName);
                                        p.ListBox1->setCurrentRow(1);
                                        p.ListBox1->OnClick(p.ListBox1);
                                        p.ImageButton1->click(); // preview
                                        p.ButtonOk->click();
                                    }});
        EXPECT_EQ(EditAnimationTiming(nullptr, a, 0), timing);
        EXPECT_EQ(forms.FormsShown(), 3);
    }
    EXPECT_EQ(boxAfterCancel, QStringLiteral("(OFF)"));
    EXPECT_EQ(presetInPicker, QStringLiteral("(OFF)"));
    EXPECT_EQ(boxAfterOk, QStringLiteral("Hit"));
    EXPECT_EQ(timing->Sound.FileName, "Hit");
    // Picking a file replaces the name only; the volume of 80 set before the dialog has to
    // survive.
    EXPECT_EQ(timing->Sound.Volume, 80);
    EXPECT_TRUE(a.Changed);
    // front() on an empty list is undefined, so the test stops here if the preview made no call.
    ASSERT_FALSE(sound.Calls().empty());
    EXPECT_EQ(sound.Calls().front().Entry, "MelvanePlaySoundEx");
    EXPECT_EQ(sound.Calls().front().Path, project.Path() + "Sound/Hit.wav");
    // Called while the temporary folders above are still in scope, because the settings file lies
    // in one of them.
    FreeSettings();
}

TEST_F(AnimDialogs, InterpolationCommitsOnOkAndRemembersTheLastFrame)
{
    TTavAnimationItem a(1);
    Build(a, 5);
    const std::string before = Bytes(a);
    int shownB = 0, shownD = 0;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationComplement>(d);
                                        // The default end is the last-frame mark, which the dialog
                                        // turns into the real frame number, 5 here. The cell range
                                        // opens with its end at 8.
                                        shownB = f.DialEdit2->Value();
                                        shownD = f.DialEdit4->Value();
                                        f.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationComplement>(d);
                                        f.DialEdit1->setText(QStringLiteral("5")); // swapped with B
                                        f.DialEdit2->setText(QStringLiteral("1"));
                                        f.DialEdit3->setText(QStringLiteral("1"));
                                        f.DialEdit4->setText(QStringLiteral("1"));
                                        f.CheckBox1->setChecked(false);
                                        f.ButtonOk->click();
                                    }});
        // The first call gets the cancelled dialog. The remembered settings are checked before the
        // second call, since its OK changes them.
        EXPECT_FALSE(RunAnimationComplement(nullptr, a));
        EXPECT_EQ(Bytes(a), before);
        EXPECT_EQ(ComplementSettings.FrameB, LastFrameMark); // Cancel remembers nothing
        EXPECT_TRUE(RunAnimationComplement(nullptr, a));
    }
    EXPECT_EQ(shownB, 5);
    EXPECT_EQ(shownD, 8);
    EXPECT_TRUE(a.Changed);
    // x from 1 in frame 1 to 5 in frame 5: already linear, so frames keep 1..5.
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(MarkOf(a, f), f + 1);
    // Settings hold zero-based indexes in ascending order: the typed 5 and 1 are swapped, and the
    // start is kept as 0. The end was the last frame of five, so the mark is stored in place of
    // index 4.
    EXPECT_EQ(ComplementSettings.FrameA, 0);
    EXPECT_EQ(ComplementSettings.FrameB, LastFrameMark);
    EXPECT_EQ(ComplementSettings.CellD, 0);
    EXPECT_FALSE(ComplementSettings.Pattern);

    // Reopened on an animation of another length, the end shows that animation's last frame.
    TTavAnimationItem other(2);
    Build(other, 12);
    other.Frames.GetItem(11)->Cells.GetItem(0)->X = 100;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& f = As<TFormEDAnimationComplement>(d);
            shownB = f.DialEdit2->Value();
            EXPECT_FALSE(f.CheckBox1->isChecked());
            f.DialEdit2->setText(QStringLiteral("11"));
            f.ButtonOk->click();
        }});
        EXPECT_TRUE(RunAnimationComplement(nullptr, other));
    }
    EXPECT_EQ(shownB, 12);
    // Frame 11 of 12 is not the last one, so its plain index 10 is remembered instead of the mark.
    EXPECT_EQ(ComplementSettings.FrameB, 10);
    EXPECT_EQ(MarkOf(other, 11), 100); // outside the chosen range now
}

TEST_F(AnimDialogs, BatchCellSettingCommitsAndRemembersItsChoices)
{
    TTavAnimationItem a(1);
    Build(a, 4);
    const std::string before = Bytes(a);
    bool zoomEnabledAtFirst = true;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationManyCell>(d);
                                        // Checks a frame and a cell and then cancels. The next
                                        // dialog must open with the frame unchecked.
                                        f.MarkListBox1->SetChecked(0, true);
                                        f.CheckBoxCell[0]->setChecked(true);
                                        f.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationManyCell>(d);
                                        EXPECT_EQ(f.MarkListBox1->count(), 4);
                                        EXPECT_EQ(f.MarkListBox1->item(2)->text(), QStringLiteral("< 003 >"));
                                        EXPECT_FALSE(f.MarkListBox1->GetChecked(0));
                                        // Read before CheckBox2 is clicked: a group's edits stay
                                        // disabled until its check box is on.
                                        zoomEnabledAtFirst = f.DialEdit6->isEnabled();
                                        f.MarkListBox1->SetChecked(0, true);
                                        f.MarkListBox1->SetChecked(3, true);
                                        f.CheckBoxCell[0]->setChecked(true);
                                        f.CheckBox2->click();
                                        EXPECT_TRUE(f.DialEdit6->isEnabled());
                                        f.DialEdit6->setText(QStringLiteral("250"));
                                        f.CheckBox4->click();
                                        // Position 2 stands for 20, in the same steps of ten as in
                                        // the cell dialog. Only blue is moved; the other tone
                                        // values stay as they opened.
                                        f.Slider3->SetPosition(2);
                                        f.ButtonOk->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationManyCell>(d);
                                        EXPECT_TRUE(f.MarkListBox1->GetChecked(3));
                                        EXPECT_FALSE(f.MarkListBox1->GetChecked(1));
                                        EXPECT_TRUE(f.CheckBox2->isChecked());
                                        EXPECT_EQ(f.DialEdit6->Value(), 250);
                                        EXPECT_EQ(f.DialEdit3->Value(), 20);
                                    }});
        EXPECT_FALSE(RunAnimationManyCell(nullptr, a));
        EXPECT_EQ(Bytes(a), before);
        EXPECT_FALSE(ManyCellSettings.Marks[0]);
        EXPECT_TRUE(RunAnimationManyCell(nullptr, a));
        // Checked before the third call, so that the flag is known to come from the confirmed
        // dialog.
        EXPECT_TRUE(a.Changed);
        EXPECT_FALSE(RunAnimationManyCell(nullptr, a)); // shows the remembered choices
    }
    EXPECT_FALSE(zoomEnabledAtFirst);
    for (int f = 0; f < 4; ++f) {
        const bool marked = f == 0 || f == 3;
        const TTavAnimationCellItem& c = *a.Frames.GetItem(f)->Cells.GetItem(0);
        // Only frames 0 and 3 were marked, so only they take zoom 250 and blue 20. Red stays at
        // 100 even there, because its slider was not moved, and the pattern group was never
        // checked.
        EXPECT_EQ(c.Zoom, marked ? 250 : 100) << f;
        EXPECT_EQ(c.Blue, marked ? 20 : 100) << f;
        EXPECT_EQ(c.Red, 100) << f;
        EXPECT_EQ(c.Pattern, 0) << f;
    }
    EXPECT_EQ(a.Frames.GetItem(0)->Cells.GetItem(1)->Zoom, 100); // cell 2 not checked
}

TEST_F(AnimDialogs, FrameOperationsCopyAndClearOnOk)
{
    // The id, name and graphic name are set to values of their own, so that the checks at the end
    // can tell whether committing the edited copy lost any of them.
    TTavAnimationItem a(7);
    a.Name = "Blast";
    a.GraphicName = "Fire";
    Build(a, 10);
    const std::string before = Bytes(a);
    bool destinationEnabled = true;
    QString destinationText;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationFrameTool>(d);
                                        EXPECT_EQ(f.DialEdit2->Value(), 10);
                                        EXPECT_TRUE(f.RadioButton1->isChecked());
                                        f.ButtonCancel->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationFrameTool>(d);
                                        // Once ordered, the source is frames 8 to 10 and the
                                        // destination frame 9. Frames 8 and 9 land on 9 and 10,
                                        // and the copy of frame 10 falls past the end.
                                        f.DialEdit1->setText(QStringLiteral("10")); // swapped with to
                                        f.DialEdit2->setText(QStringLiteral("8"));
                                        f.DialEdit3->setText(QStringLiteral("9"));
                                        f.ButtonOk->click();
                                    },
                                    [&](QDialog& d) {
                                        auto& f = As<TFormEDAnimationFrameTool>(d);
                                        // The reopened dialog shows the range as it was put in
                                        // order, not as it was typed.
                                        EXPECT_EQ(f.DialEdit1->Value(), 8);
                                        EXPECT_EQ(f.DialEdit2->Value(), 10);
                                        f.RadioButton2->click();
                                        destinationEnabled = f.DialEdit3->isEnabled();
                                        destinationText = f.DialEdit3->text();
                                        f.DialEdit1->setText(QStringLiteral("2"));
                                        f.DialEdit2->setText(QStringLiteral("3"));
                                        f.ButtonOk->click();
                                    }});
        EXPECT_FALSE(RunAnimationFrameTool(nullptr, a));
        EXPECT_EQ(Bytes(a), before);
        EXPECT_TRUE(RunAnimationFrameTool(nullptr, a));
        // The source ended on the last frame, so the mark is remembered, while the destination is
        // kept as the plain index 8 for frame 9.
        EXPECT_EQ(FrameToolSettings.To, LastFrameMark);
        EXPECT_EQ(FrameToolSettings.Destination, 8);
        EXPECT_TRUE(RunAnimationFrameTool(nullptr, a));
    }
    EXPECT_EQ(a.Id, 7); // the page's animation takes the edited copy whole
    EXPECT_EQ(a.Name, "Blast");
    EXPECT_EQ(a.GraphicName, "Fire");
    EXPECT_FALSE(destinationEnabled);
    EXPECT_TRUE(destinationText.isEmpty());
    EXPECT_TRUE(a.Changed);
    // The result of both runs: the copy turns the last three marks from 8, 9, 10 into 8, 8, 9, and
    // the clear then empties frames 2 and 3, which read as 0.
    const int expected[] = {1, 0, 0, 4, 5, 6, 7, 8, 8, 9};
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(MarkOf(a, f), expected[f]) << f;
    EXPECT_EQ(FrameToolSettings.Operation, 1);
    EXPECT_EQ(FrameToolSettings.To, 2);
    EXPECT_EQ(FrameToolSettings.Destination, 8); // kept while the edit was emptied

    // Back to copy: the destination edit shows the remembered frame again.
    int shownDestination = 0;
    {
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& f = As<TFormEDAnimationFrameTool>(d);
            // The remembered operation is the clear, so the dialog opens with the destination
            // emptied. Choosing copy has to bring index 8 back as frame 9.
            f.RadioButton1->click();
            shownDestination = f.DialEdit3->Value();
        }});
        RunAnimationFrameTool(nullptr, a);
    }
    EXPECT_EQ(shownDestination, 9);
}
