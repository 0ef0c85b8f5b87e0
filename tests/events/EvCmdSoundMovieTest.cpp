/*
 * Tests the commands for music, sound effects and movies against a project folder holding two
 * small files of each kind. Commands with a window of their own are run with RunCode; playing
 * music or a sound goes straight to a picker through RunPickerCommand. What is confirmed ends up
 * in the lines and also in globals such as PlayingMusic, LastFadeOutTime and LastPlayedSound, from
 * which the next new command starts. Calls to the sound library are checked through
 * TMelvaneRecording, which has to exist before the dialog makes them.
 */
#include "EvCmdDialogs2Test.h"

#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmd11510.h"
#include "EvCmd11520.h"
#include "EvCmd11550.h"
#include "EvCmd11560.h"
#include "EvCmdCodes.h"
#include "ImageButtons.h"
#include "ListControls.h"
#include "MelvaneRecorder.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "Slider.h"
#include "TD_DataBase.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EvCmdSoundMovie : public TEvCmdDialogs2Test {
protected:
    // The base set-up comes first because the files are written into its project. The tests look
    // at the file names only, so the same dummy content serves all six. The playing music is
    // global and is cleared on both sides of a test, so that a tune set by one test cannot become
    // the starting point of another.
    void SetUp() override
    {
        TEvCmdDialogs2Test::SetUp();
        ResetPlayingMusic();
        for (const char* name : {"Music/Dance.mid", "Music/Waltz.mid", "Sound/Bell.wav", "Sound/Step.wav",
                                 "Movie/Intro.avi", "Movie/Outro.avi"})
            project.Write(name, "data");
    }
    void TearDown() override
    {
        ResetPlayingMusic();
        TEvCmdDialogs2Test::TearDown();
    }
    // Runs a picker command (no window of its own) on `lines`, the picker answered by Work.
    bool RunPickerCommand(int32_t Code, TModalAnswerer Work)
    {
        // The lookup returns a function that creates the dialog. No parent is passed, so the
        // unique_ptr is its only owner.
        std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(Code)(nullptr);
        dialog->Lines = &lines;
        // Has to be in place before Execute, which does not return until the picker has been
        // closed by Work.
        TScopedModalAnswerer answers({std::move(Work)});
        const bool ok = dialog->Execute();
        // Also catches a command that opened no picker, in which case the checks inside Work would
        // never have run.
        EXPECT_EQ(answers.FormsShown(), 1);
        return ok;
    }
};

// The arguments after the name follow the order of the parameters in a PlayBGM line: fade-in in
// milliseconds, volume, tempo, balance.
void SetMusic(TTavMusic& M, const char* Name, int FadeIn, int Volume, int Tempo, int Balance)
{
    M.FileName = Name;
    M.FadeIn = FadeIn;
    M.Volume = Volume;
    M.Tempo = Tempo;
    M.Balance = Balance;
}

} // namespace

TEST_F(EvCmdSoundMovie, LinesReadAndWrittenBackUnchanged)
{
    // A movie line holds a switch, two position values, width and height. With the switch at 1,
    // the position values 3 and 4 are numbers of variables, not pixels.
    ExpectRoundTrips({
        {EvCmd::FadeOutBGM, 0, "", {7000}},
        {EvCmd::FadeOutBGM, 0, "", {25000}},
        {EvCmd::PlayMovie, 0, "Intro", {0, 10, 20, 100, 80}},
        {EvCmd::PlayMovie, 0, "Outro", {1, 3, 4, 320, 240}},
        {EvCmd::PlayBGM, 0, "Waltz", {3000, 80, 120, 30}},
        {EvCmd::PlaySE, 0, "Step", {60, 150, 0}},
    });
}

TEST_F(EvCmdSoundMovie, PlayBgmStartsOnTheMusicPlayingNow)
{
    // With no stored line the picker takes all its settings from this music, so a plain OK writes
    // exactly these values.
    SetMusic(PlayingMusic, "Dance", 2000, 90, 110, 60);
    std::string caption;
    EXPECT_TRUE(RunPickerCommand(EvCmd::PlayBGM, [&](QDialog& p) {
        auto& picker = dynamic_cast<TFormSelMusic&>(p);
        caption = picker.windowTitle().toStdString();
        EXPECT_TRUE(picker.IsPlaying);
        // Row 0 is the (OFF) entry, so Dance, the first file, is row 1. The slider shows the
        // fade-in of 2000 in seconds, as 2.
        EXPECT_EQ(picker.ListBox1->currentRow(), 1);
        EXPECT_EQ(picker.Slider1->Position(), 2);
        picker.ButtonOk->click();
    }));
    EXPECT_EQ(caption, "Play BGM");
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlayBGM, 0, "Dance", {2000, 90, 110, 60}}}));

    // Cancelled, the edited command stays; the music the user played keeps playing.
    SetLines(lines, {{EvCmd::PlayBGM, 1, "Dance", {0, 100, 100, 50}}});
    TMelvaneRecording sound;
    EXPECT_FALSE(RunPickerCommand(EvCmd::PlayBGM, [](QDialog& p) {
        auto& picker = dynamic_cast<TFormSelMusic&>(p);
        // Row 2 is Waltz. The button plays it at once and makes it the playing music, which Cancel
        // does not undo; Cancel only protects the stored line.
        ClickRow(picker.ListBox1, 2);
        picker.ImageButton1->click();
        picker.ButtonCancel->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlayBGM, 1, "Dance", {0, 100, 100, 50}}}));
    EXPECT_EQ(PlayingMusic.FileName, "Waltz");
}

TEST_F(EvCmdSoundMovie, FadeOutSliderInSeconds)
{
    SetLines(lines, {{EvCmd::FadeOutBGM, 0, "", {7000}}});
    EXPECT_TRUE(RunCode<TFormEvCmd11520>(EvCmd::FadeOutBGM, [](TFormEvCmd11520& d) {
        // The line holds milliseconds and the slider seconds: 7000 opens at 7, five key presses
        // lead to 12, and OK writes 12000.
        EXPECT_EQ(d.Slider1->Position(), 7);
        d.Slider1->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(d.Slider1, Qt::Key_Right);
        EXPECT_EQ(d.Slider1->Position(), 12);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::FadeOutBGM, 0, "", {12000}}}));
    EXPECT_EQ(LastFadeOutTime, 12000);

    // A new command starts at the remembered time.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd11520>(EvCmd::FadeOutBGM, [](TFormEvCmd11520& d) {
        EXPECT_EQ(d.Slider1->Position(), 12);
        ClickOk(d);
    }));
    // A plain OK has to turn the remembered position 12 back into the same 12000.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{12000}));
}

TEST_F(EvCmdSoundMovie, FadeOutPreviewAndPlayAgain)
{
    SetMusic(PlayingMusic, "Dance", 1000, 80, 120, 30);
    TMelvaneRecording sound;
    EXPECT_FALSE(RunCode<TFormEvCmd11520>(EvCmd::FadeOutBGM, [](TFormEvCmd11520& d) {
        // The first button fades out, the second starts the same music again. This works because
        // the fade leaves PlayingMusic set to Dance, so there is still something to play.
        d.ImageButton1->click();
        d.ImageButton2->click();
        d.ButtonCancel->click();
    }));
    // The order matters as well as the calls: MIDI is initialised and the file started before
    // fade-in, volume, speed and balance are applied to it.
    EXPECT_EQ(sound.Recorder().Entries(),
              (std::vector<std::string>{"MelvaneFadeOutMusic", "MelvaneInitMidi", "MelvanePlayMusic",
                                        "MelvaneFadeInMusic", "MelvaneSetMusicVolume", "MelvaneSetMusicSpeed",
                                        "MelvaneSetMusicPanpot"}));
    const std::vector<TMelvaneCall>& calls = sound.Calls();
    // Ends the test unless all seven calls are there, because the lines below index up to
    // calls[6].
    ASSERT_EQ(calls.size(), 7u);
    // The default fade-out time of five seconds, in milliseconds.
    EXPECT_EQ(calls[0].Values, (std::vector<int32_t>{5000}));
    // PlayingMusic holds the bare name "Dance"; folder and extension are added only when the file
    // is played.
    EXPECT_EQ(calls[2].Path, project.Path() + "Music/Dance.mid");
    EXPECT_EQ(calls[3].Values, (std::vector<int32_t>{1000}));
    EXPECT_EQ(calls[6].Values, (std::vector<int32_t>{30}));
    EXPECT_EQ(PlayingMusic.FileName, "Dance");

    // With nothing playing, playing again plays nothing.
    ResetPlayingMusic();
    // Drops the seven calls from the first part, so that an empty list afterwards speaks for the
    // second dialog alone.
    sound.Recorder().Clear();
    EXPECT_FALSE(RunCode<TFormEvCmd11520>(EvCmd::FadeOutBGM, [](TFormEvCmd11520& d) {
        d.ImageButton2->click();
        d.ButtonCancel->click();
    }));
    EXPECT_TRUE(sound.Calls().empty());
}

TEST_F(EvCmdSoundMovie, PlaySeRemembersTheLastConfirmedSound)
{
    EXPECT_TRUE(RunPickerCommand(EvCmd::PlaySE, [](QDialog& p) {
        auto& picker = dynamic_cast<TFormSelSound&>(p);
        // No sound is remembered yet, so the picker opens on (OFF) with balance 50, which is the
        // middle value.
        EXPECT_EQ(picker.ListBox1->currentRow(), 0);
        EXPECT_EQ(picker.Sound.Balance, 50);
        ClickRow(picker.ListBox1, 2); // (OFF), Bell, Step
        // The slider counts in tens: 7 is written as 70. Tempo 100 and balance 50 are the
        // untouched defaults.
        picker.Slider2->SetPosition(7);
        picker.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlaySE, 0, "Step", {70, 100, 50}}}));

    lines.Clear();
    EXPECT_FALSE(RunPickerCommand(EvCmd::PlaySE, [](QDialog& p) {
        auto& picker = dynamic_cast<TFormSelSound&>(p);
        EXPECT_EQ(picker.Sound.FileName, "Step");
        EXPECT_EQ(picker.Slider2->Position(), 7);
        // Selects Bell and then cancels. The remembered sound must stay Step, since only OK may
        // replace it.
        ClickRow(picker.ListBox1, 1);
        picker.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetCount(), 0);
    EXPECT_EQ(LastPlayedSound.FileName, "Step");
}

TEST_F(EvCmdSoundMovie, MemorizeAndReplayBgmAreWrittenAtOnce)
{
    for (int32_t code : {EvCmd::MemorizeBGM, EvCmd::PlayMemorizedBGM}) {
        SetLines(lines, {{code, 3, "", {}}});
        // An empty list of answers: these two commands must finish without opening a window, and
        // the count below confirms it.
        TScopedModalAnswerer none({});
        std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(code)(nullptr);
        dialog->Lines = &lines;
        EXPECT_TRUE(dialog->Execute());
        EXPECT_EQ(none.FormsShown(), 0);
        // The line started with 3 in its second field and ends with 0, which shows that Execute
        // really wrote a new line and did not just return true.
        EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{code, 0, "", {}}}));
    }
}

TEST_F(EvCmdSoundMovie, NewMovieNeedsAFileAndSwitchesThePosition)
{
    EXPECT_TRUE(RunCode<TFormEvCmd11560>(EvCmd::PlayMovie,
                                         [](TFormEvCmd11560& d) {
                                             // Without a file there is nothing to play, so OK is
                                             // locked until a movie has been picked, further down
                                             // in this callback.
                                             EXPECT_FALSE(d.ButtonOk->isEnabled());
                                             EXPECT_EQ(d.DialEdit1->Value(), 320);
                                             EXPECT_EQ(d.DialEdit2->Value(), 240);
                                             EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
                                             EXPECT_EQ(d.DialEditA1X->text(), "0");
                                             EXPECT_EQ(d.DialEditA1Y->text(), "0");
                                             EXPECT_FALSE(d.DashBoxA2X->isEnabled());
                                             EXPECT_EQ(d.DashBoxA2X->Text(), "");

                                             // Both kinds of position keep their own values, and
                                             // the unused one is only blanked. The direct 0 and 0
                                             // vanish here and are back in the next dialog once
                                             // its first button is clicked.
                                             d.RadioButtonA.Button(1)->click();
                                             EXPECT_FALSE(d.DialEditA1X->isEnabled());
                                             EXPECT_EQ(d.DialEditA1X->text(), "");
                                             EXPECT_EQ(d.DialEditA1Y->text(), "");
                                             EXPECT_EQ(d.DashBoxA2X->Text(), "0001");
                                             EXPECT_EQ(d.DashBoxA2Y->Text(), "0001");
                                             // Takes the first of the two answers below. The
                                             // answers are used in the order the windows open, so
                                             // this click has to stay ahead of the one on
                                             // DashBox1, which needs the movie picker.
                                             d.DashBoxA2Y->Click();
                                             EXPECT_EQ(d.DashBoxA2Y->Text(), "0004:Var4");

                                             d.DialEdit1->setText("155");
                                             d.DashBox1->Click();
                                             EXPECT_TRUE(d.ButtonOk->isEnabled());
                                             EXPECT_EQ(d.DashBox1->Text(), "Outro");
                                             d.ButtonOk->click();
                                         },
                                         {[](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelNumberBase&>(p);
                                              // Three steps from variable 1 lead to variable 4.
                                              for (int i = 0; i < 3; ++i)
                                                  picker.SelectNext();
                                              picker.ButtonOk->click();
                                          },
                                          [](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelMovie&>(p);
                                              EXPECT_EQ(picker.ListBox1->currentRow(), 0);
                                              ClickRow(picker.ListBox1, 1); // Intro, Outro
                                              picker.ButtonOk->click();
                                          }}));
    // Switch 1 for variables, x from variable 1, y from variable 4, then the typed width 155 and
    // the default height 240.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlayMovie, 0, "Outro", {1, 1, 4, 155, 240}}}));
    // Merely choosing a variable does not alter the database, unlike the renaming in the next
    // test.
    EXPECT_FALSE(changed);

    // The next new command starts from it; the direct position kept its own values meanwhile.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd11560>(EvCmd::PlayMovie, [](TFormEvCmd11560& d) {
        EXPECT_TRUE(d.ButtonOk->isEnabled());
        EXPECT_EQ(d.DashBoxA2Y->Text(), "0004:Var4");
        d.RadioButtonA.Button(0)->click();
        EXPECT_EQ(d.DialEditA1X->Value(), 0);
        // Only x is changed, so the line gets {0, 64, 0, 155, 240}: the direct y is still 0
        // although variable 4 was chosen for y, and the size is the remembered one.
        d.DialEditA1X->setText("64");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlayMovie, 0, "Outro", {0, 64, 0, 155, 240}}}));
}

TEST_F(EvCmdSoundMovie, MovieVariableRenameMarksTheDatabaseEvenWhenCancelled)
{
    SetLines(lines, {{EvCmd::PlayMovie, 0, "Intro", {1, 2, 3, 10, 10}}});
    EXPECT_FALSE(RunCode<TFormEvCmd11560>(EvCmd::PlayMovie,
                                          [](TFormEvCmd11560& d) {
                                              EXPECT_EQ(d.DashBoxA2X->Text(), "0002:Var2");
                                              d.DashBoxA2X->Click();
                                              d.ButtonCancel->click();
                                          },
                                          {[](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelNumberBase&>(p);
                                              // Selects the old name first, so that the typed text
                                              // replaces it instead of being added to it.
                                              picker.OverEdit1->selectAll();
                                              QTest::keyClicks(picker.OverEdit1, "Left");
                                              // Apply stores the new name in the database at once.
                                              // The two cancels that follow, in the picker and in
                                              // the dialog, can no longer take it back, so the
                                              // change flag must be set although the movie line
                                              // itself stays as it was.
                                              picker.ButtonApply->click();
                                              picker.ButtonCancel->click();
                                          }}));
    EXPECT_TRUE(changed);
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::PlayMovie, 0, "Intro", {1, 2, 3, 10, 10}}}));
}
