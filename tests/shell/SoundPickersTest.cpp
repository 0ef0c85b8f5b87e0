/*
 * Drives the music and sound pickers as a user would and checks which calls reach the sound
 * library, with a recorder standing in its place. A picker works on its own copy of the caller's
 * record, filled in before it shows and copied back on OK. PlayingMusic is a separate record
 * shared by the whole process: it tells a newly opened picker what is still playing, and it is
 * reset around each test. A recording has to exist before anything plays, so the tests create it
 * ahead of the form.
 */
#include "SelMusic.h"

#include "ImageButtons.h"
#include "ListControls.h"
#include "MelvaneRecorder.h"
#include "Slider.h"

#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"

namespace {

using Entries = std::vector<std::string>;

// Adds a small set of music and sound files to the temporary project and package, so the rows in
// the pickers' lists are known.
class SoundPickers : public ShellMaterials {
protected:
    void SetUp() override
    {
        // The base class comes first because it sets up the settings, the project folder and the
        // package path that the pickers work with.
        ShellMaterials::SetUp();
        // PlayingMusic is global and outlives the fixture; without the reset, a picker could open
        // as if an earlier test's music were still playing.
        ResetPlayingMusic();
        // The contents are just the first four bytes of each format. That is enough, because the
        // calls are recorded and nothing has to decode the files. Field goes into the package
        // alone, to test the lookup outside the project.
        project.Write("Music/Battle.mid", "MThd");
        project.Write("Music/Town.wav", "RIFF");
        package.Write("Music/Field.mid", "MThd");
        project.Write("Sound/Hit.wav", "RIFF");
    }
    void TearDown() override
    {
        ResetPlayingMusic();
        ShellMaterials::TearDown();
    }
    // Values are in the record's own units, not slider positions: fade in milliseconds, the others
    // as the library receives them.
    static void SetMusic(TTavMusic& m, const char* name, int fade, int volume, int tempo, int balance)
    {
        m.FileName = name;
        m.FadeIn = fade;
        m.Volume = volume;
        m.Tempo = tempo;
        m.Balance = balance;
    }
    static void ExpectMusic(const TTavMusic& m, const char* name, int fade, int volume, int tempo,
                            int balance)
    {
        EXPECT_EQ(m.FileName, name);
        EXPECT_EQ(m.FadeIn, fade);
        EXPECT_EQ(m.Volume, volume);
        EXPECT_EQ(m.Tempo, tempo);
        EXPECT_EQ(m.Balance, balance);
    }
    // Runs the music picker over the caller's record, the answerer working it; true on OK.
    bool RunMusic(TTavMusic& Caller, std::function<void(TFormSelMusic&)> Work, bool Ok)
    {
        // The cast to a reference throws if another dialog opens. Work runs before the button is
        // clicked, so it sees the form live and its changes are in place when OK copies them out.
        TScopedModalAnswerer answers({[&](QDialog& d) {
            auto& f = dynamic_cast<TFormSelMusic&>(d);
            Work(f);
            (Ok ? f.ButtonOk : f.ButtonCancel)->click();
        }});
        // The first function loads the form before it is shown, and the second stores the result.
        // Cancel skips the second, so the caller's record is untouched even when Work has changed
        // the form's copy.
        return RunPicker(
            FormSelMusic, nullptr, [&](TFormSelMusic& f) { f.Music.Assign(Caller); },
            [&](TFormSelMusic& f) { Caller.Assign(f.Music); });
    }
};

TEST_F(SoundPickers, PlayingMusicStartsSilent)
{
    // The values that a stop must also bring back; later tests compare against the same set.
    ExpectMusic(PlayingMusic, "(OFF)", 0, 100, 100, 50);
}

TEST_F(SoundPickers, SlidersShowTheRecordAndWriteTheirScale)
{
    TTavMusic caller;
    SetMusic(caller, "Battle", 3000, 85, 120, 30);
    TMelvaneRecording sound;
    EXPECT_TRUE(RunMusic(
        caller,
        [&](TFormSelMusic& f) {
            // The fade slider counts whole seconds, so 3000 ms is position 3.
            EXPECT_EQ(f.Slider1->Position(), 3);
            EXPECT_EQ(f.Slider2->Position(), 8); // 85 div 10
            EXPECT_EQ(f.Slider3->Position(), 7); // (120 - 50) div 10
            EXPECT_EQ(f.Slider4->Position(), 3);
            EXPECT_EQ(f.Music.Volume, 85); // showing the value changes nothing
            EXPECT_FALSE(f.IsPlaying);
            // The slider already stands at 8, so setting 8 is no move. Going to 9 and back makes
            // it write its own scale, and the volume ends as 8 * 10 = 80 in place of 85.
            f.Slider2->SetPosition(8);
            f.Slider2->SetPosition(9);
            f.Slider2->SetPosition(8);
            f.Slider1->SetPosition(10);
        },
        true));
    // Tempo and balance keep their exact values because their sliders were not moved.
    ExpectMusic(caller, "Battle", 10000, 80, 120, 30);
    // Nothing plays, so nothing went to the library; the now-playing record took the values.
    EXPECT_TRUE(sound.Calls().empty());
    EXPECT_EQ(PlayingMusic.Volume, 80);
    EXPECT_EQ(PlayingMusic.FadeIn, 10000);
}

TEST_F(SoundPickers, PlayThenCancelKeepsTheMusicPlayingAndTheCallerUnchanged)
{
    TTavMusic caller;
    SetMusic(caller, "Battle", 0, 100, 100, 50);
    TMelvaneRecording sound;
    EXPECT_FALSE(RunMusic(
        caller,
        [&](TFormSelMusic& f) {
            // Changing the row from code does not stand for a click, so the handler is called by
            // hand after each change.
            f.ListBox1->setCurrentRow(1); // rows: (OFF), Battle, Town, Field <Velk>
            f.ListBox1->OnClick(f.ListBox1);
            f.ListBox1->setCurrentRow(3);
            f.ListBox1->OnClick(f.ListBox1);
            // The row's text carries a suffix for the package, but the record gets the bare name.
            EXPECT_EQ(f.Music.FileName, "Field");
            // Moved before playing starts, so these two go into the record alone: a fade of 2 *
            // 1000 = 2000 ms and a tempo of 3 * 10 + 50 = 80.
            f.Slider1->SetPosition(2);
            f.Slider3->SetPosition(3);
            f.ImageButton1->click();
            EXPECT_TRUE(f.IsPlaying);
            // Drops the calls made by the play button, so what follows is the sliders' output and
            // indexes into Calls() start at 0.
            sound.Recorder().Clear();
            f.Slider2->SetPosition(4); // while playing: sent at once
            f.Slider3->SetPosition(10);
            f.Slider4->SetPosition(0);
        },
        false));
    ExpectMusic(caller, "Battle", 0, 100, 100, 50);
    ExpectMusic(PlayingMusic, "Field", 2000, 40, 150, 0);
    // One call for each slider move and no restart of the music. The values are 4 * 10 = 40, 10 *
    // 10 + 50 = 150 and 0 * 10 = 0.
    EXPECT_EQ(sound.Recorder().Entries(),
              (Entries{"MelvaneSetMusicVolume", "MelvaneSetMusicSpeed", "MelvaneSetMusicPanpot"}));
    EXPECT_EQ(sound.Calls()[0].Values, std::vector<int32_t>{40});
    EXPECT_EQ(sound.Calls()[1].Values, std::vector<int32_t>{150});
    EXPECT_EQ(sound.Calls()[2].Values, std::vector<int32_t>{0});
}

TEST_F(SoundPickers, PlayCallsTheLibraryInOrder)
{
    TTavMusic caller;
    // Lower case on purpose: the file is found regardless of case, and the record then takes the
    // file's own spelling, "Town".
    SetMusic(caller, "town", 5000, 70, 90, 60);
    TMelvaneRecording sound;
    RunMusic(
        caller, [](TFormSelMusic& f) { f.ImageButton1->click(); }, true);
    // The order matters: MIDI is initialised before the play call, and the fade and the three
    // settings follow it. The text is compared whole, so an extra or swapped call fails.
    EXPECT_EQ(sound.Recorder().Text(), "MelvaneInitMidi()\n"
                                       "MelvanePlayMusic(" +
                                           project.Path() +
                                           "Music/Town.wav)\n"
                                           "MelvaneFadeInMusic(5000)\n"
                                           "MelvaneSetMusicVolume(70)\n"
                                           "MelvaneSetMusicSpeed(90)\n"
                                           "MelvaneSetMusicPanpot(60)\n");
    ExpectMusic(PlayingMusic, "Town", 5000, 70, 90, 60);
    EXPECT_EQ(caller.FileName, "Town");
}

// The play sequence that the picker and the fade-out command's replay share: the package's
// file when the project lacks it, and the now-playing record left to the caller.
TEST_F(SoundPickers, StartMusicPlaysThePackageFileAndLeavesThePlayingRecord)
{
    TTavMusic music;
    SetMusic(music, "field", 3000, 20, 130, 90);
    TMelvaneRecording sound;
    StartMusic(music);
    EXPECT_EQ(sound.Recorder().Text(), "MelvaneInitMidi()\n"
                                       "MelvanePlayMusic(" +
                                           package.Path() +
                                           "Music/Field.mid)\n"
                                           "MelvaneFadeInMusic(3000)\n"
                                           "MelvaneSetMusicVolume(20)\n"
                                           "MelvaneSetMusicSpeed(130)\n"
                                           "MelvaneSetMusicPanpot(90)\n");
    // The caller has to record what it started; a picker opened now would not show this music as
    // playing.
    ExpectMusic(PlayingMusic, "(OFF)", 0, 100, 100, 50);
}

TEST_F(SoundPickers, StopAndShiftStop)
{
    TTavMusic caller;
    SetMusic(caller, "Battle", 0, 100, 100, 50);
    TMelvaneRecording sound;
    // Cancel does not stop the music, so Battle is still playing for the steps below.
    RunMusic(
        caller, [](TFormSelMusic& f) { f.ImageButton1->click(); }, false);
    ASSERT_EQ(PlayingMusic.FileName, "Battle");

    // Shift + stop fades out over 5 s; the next picker still shows the music as playing.
    sound.Recorder().Clear();
    TTavMusic listen; // a listen-only caller copies nothing in
    // One handler for each of the two picker runs, used in order.
    TScopedModalAnswerer answers({[&](QDialog& d) {
                                      auto& f = dynamic_cast<TFormSelMusic&>(d);
                                      QTest::mouseClick(f.ImageButton2, Qt::LeftButton, Qt::ShiftModifier);
                                  },
                                  [&](QDialog& d) {
                                      auto& f = dynamic_cast<TFormSelMusic&>(d);
                                      // This is a new form that was given no record, so its state
                                      // and its selected row come from PlayingMusic.
                                      EXPECT_TRUE(f.IsPlaying);
                                      EXPECT_EQ(f.Music.FileName, "Battle");
                                      EXPECT_EQ(f.ListBox1->currentRow(), 1);
                                      EXPECT_TRUE(f.ButtonOk->isHidden());
                                      EXPECT_EQ(f.ButtonCancel->text(), QStringLiteral("&Cancel"));
                                      QTest::mouseClick(f.ImageButton2, Qt::LeftButton);
                                  }});
    for (int run = 0; run < 2; ++run) {
        RunPicker(
            FormSelMusic, nullptr, [](TFormSelMusic& f) { f.ListenOnly = true; }, [](TFormSelMusic&) {});
        if (run == 0) {
            // The fade-out is the only call: no stop and no MIDI shutdown follow, and the
            // now-playing record keeps its name.
            EXPECT_EQ(sound.Recorder().Text(), "MelvaneFadeOutMusic(5000)\n");
            EXPECT_EQ(PlayingMusic.FileName, "Battle");
            sound.Recorder().Clear();
        }
    }
    EXPECT_EQ(sound.Recorder().Entries(), (Entries{"MelvaneStopMusic", "MelvaneTermMidi"}));
    ExpectMusic(PlayingMusic, "(OFF)", 0, 100, 100, 50);
}

TEST_F(SoundPickers, PlayWithOffStopsAndResets)
{
    // Every field differs from the silent values, so the final check can tell a full reset from a
    // partial one.
    SetMusic(PlayingMusic, "Battle", 1000, 50, 60, 70);
    TTavMusic caller;
    SetMusic(caller, "(OFF)", 0, 100, 100, 50);
    TMelvaneRecording sound;
    RunMusic(
        caller,
        [](TFormSelMusic& f) {
            EXPECT_EQ(f.ListBox1->currentRow(), 0);
            EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("(OFF)"));
            f.ImageButton1->click();
        },
        true);
    // Both calls go out although nothing was played through the library in this test.
    EXPECT_EQ(sound.Recorder().Entries(), (Entries{"MelvaneStopMusic", "MelvaneTermMidi"}));
    ExpectMusic(PlayingMusic, "(OFF)", 0, 100, 100, 50);
}

TEST_F(SoundPickers, DoubleClickAndEnterInTheListPlay)
{
    TMelvaneRecording sound;
    TFormSelMusic form;
    // Set before show(), so that a row with a playable name is selected when the keys and clicks
    // arrive.
    form.Music.FileName = "Battle";
    form.show();
    form.ListBox1->OnDblClick(form.ListBox1);
    EXPECT_TRUE(form.isVisible()); // not closed
    // Return must be taken by the list; if it reached the dialog's default button, the form would
    // close.
    QTest::keyClick(form.ListBox1, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    const Entries entries = sound.Recorder().Entries();
    // One play for the double click and one for Return. Only the play calls are counted, because
    // each one brings other calls with it.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "MelvanePlayMusic"), 2);
}

TEST_F(SoundPickers, SoundPickerPlaysWithItsSettingsAndSendsNothingOnSliders)
{
    TTavSound caller;
    caller.FileName = "HIT";
    caller.Volume = 55;
    caller.Tempo = 149;
    caller.Balance = 100;
    TMelvaneRecording sound;
    TScopedModalAnswerer answers({[&](QDialog& d) {
        auto& f = dynamic_cast<TFormSelSound&>(d);
        // Sounds have no fade-in, so this form has no first slider, and code shared with the music
        // picker must allow for null.
        EXPECT_EQ(f.Slider1, nullptr);
        EXPECT_EQ(f.Slider2->Position(), 5);
        // (149 - 50) div 10 = 9. The slider can't show the odd 9, but the record keeps 149, and
        // that is what gets played below.
        EXPECT_EQ(f.Slider3->Position(), 9);
        EXPECT_EQ(f.Slider4->Position(), 10);
        f.Slider2->SetPosition(6);
        // Unlike music, a sound takes its settings once, as arguments of the play call, so moving
        // a slider has nothing to send.
        EXPECT_TRUE(sound.Calls().empty());
        f.ImageButton1->click();
        f.ImageButton2->click();
        f.ListBox1->setCurrentRow(0);
        f.ListBox1->OnClick(f.ListBox1);
        f.ImageButton1->click(); // "(OFF)": stops
        f.ButtonOk->click();
    }});
    RunPicker(
        FormSelSound, nullptr, [&](TFormSelSound& f) { f.Sound.Assign(caller); },
        [&](TFormSelSound& f) { caller.Assign(f.Sound); });
    // The volume is the slider's 6 * 10 = 60. The first stop comes from the stop button, the
    // second from playing "(OFF)".
    EXPECT_EQ(sound.Recorder().Text(), "MelvanePlaySoundEx(" + project.Path() +
                                           "Sound/Hit.wav, 60, 149, 100)\n"
                                           "MelvaneStopSound()\n"
                                           "MelvaneStopSound()\n");
    EXPECT_EQ(caller.FileName, "(OFF)");
    EXPECT_EQ(caller.Volume, 60);
}

} // namespace
