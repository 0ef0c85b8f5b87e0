/*
 * Runs the sound library without an audio device and judges it by the samples it produces. Each
 * test writes small generated MIDI or WAV files to a temporary folder, issues calls to the
 * library, then pulls audio through Render and measures loudness, peak or frequency. Time passes
 * for the library only while Render is called, so fades, loops and endings fall at exact places in
 * the output. Music settings are made after PlayMusic, and a setting made later acts on the next
 * rendered piece.
 */
#include "MelvaneSoundLibrary.h"
#include "SoundMidi.h"

#include <gtest/gtest.h>

#include "SoundTestFiles.h"
#include "TestFolders.h"

using namespace soundtest;

namespace {

// Frames per second of the rendered output; one frame holds a left and a right sample.
constexpr int kRate = 44100;

// A library rendering offline, created and initialised as the main window does.
class OfflineLibrary : public ::testing::Test {
protected:
    OfflineLibrary() : lib(TMelvaneSoundLibrary::TOutput::Offline, kRate)
    {
        lib.Create();
        lib.InitWave();
    }

    // Advances the library by the given time and returns interleaved stereo samples. Half a second
    // is 22050 frames, or 44100 floats, asked for as 21 pieces of 1024 frames and a last one of
    // 546. Successive calls continue where the previous one stopped.
    std::vector<float> Render(double seconds)
    {
        std::vector<float> out(2 * static_cast<size_t>(seconds * kRate));
        // In device-sized pieces, as the audio thread asks for them.
        for (size_t at = 0; at < out.size(); at += 2 * 1024) {
            // The position counts floats but Render takes frames, hence the halving; the minimum
            // keeps the last piece inside the buffer.
            const int frames = static_cast<int>(std::min<size_t>(1024, (out.size() - at) / 2));
            lib.Render(out.data() + at, frames);
        }
        return out;
    }

    static size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

    // Seconds from the start of out to the first 10 ms window, after `after` seconds, that
    // reaches half the loudest window: the next note onset.
    static double NextOnset(const std::vector<float>& out, double after)
    {
        // A window is 441 frames, which also limits how finely an onset can be placed.
        const size_t window = Frames(0.01);
        double loudest = 0;
        for (size_t at = 0; at + window <= out.size() / 2; at += window)
            loudest = std::max(loudest, Rms(out, 0, at, at + window));
        // A note already sounding at the start of the search must first fall below a tenth of the
        // loudest window; otherwise its own tail would pass for a new onset.
        bool quiet = false;
        for (size_t at = Frames(after); at + window <= out.size() / 2; at += window) {
            const double r = Rms(out, 0, at, at + window);
            if (r < 0.1 * loudest)
                quiet = true;
            else if (quiet && r >= 0.5 * loudest)
                return static_cast<double>(at) / kRate;
        }
        // No onset was found, a value that fails the comparisons with expected times.
        return -1;
    }

    // Declared before lib and so destroyed after it: the files outlive the library that may be
    // playing them.
    ardtest::TempFolder folder{"sound"};
    TMelvaneSoundLibrary lib;
};

TEST_F(OfflineLibrary, GeneratedMidiPlaysAndStops)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    EXPECT_EQ(lib.GetMusicPlaying(), 1);
    const auto out = Render(0.3);
    EXPECT_GT(Rms(out, 0, 0, Frames(0.25)), 0.01);
    EXPECT_GT(Rms(out, 1, 0, Frames(0.25)), 0.01);
    EXPECT_LT(Peak(out), 1.0) << "no clipping at full volume";
    EXPECT_GT(lib.GetMidiTick(), 0);

    lib.StopMusic();
    EXPECT_EQ(lib.GetMusicPlaying(), 0);
    // Exactly zero, so the released note has no audible tail after the stop.
    EXPECT_EQ(Peak(Render(0.1)), 0.0);
}

TEST_F(OfflineLibrary, MidiTempo150EndsThePieceSooner)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    double onset[2], again[2];
    const int speeds[2] = {100, 150};
    for (int i = 0; i < 2; ++i) {
        // Each round opens MIDI and closes it again, so the second tempo starts from a fresh
        // state.
        lib.InitMidi();
        lib.PlayMusic(mid.c_str());
        lib.FadeInMusic(0);
        lib.SetMusicVolume(100);
        lib.SetMusicSpeed(speeds[i]);
        lib.SetMusicPanpot(50);
        // Long enough to hold the third start of the piece at tempo 100, which falls at 2.0 s.
        const auto out = Render(2.2);
        // Searching from 0.05 s passes over the first note. At tempo 150 the next starts are due
        // at about 0.667 s and 1.333 s.
        onset[i] = NextOnset(out, 0.05);
        again[i] = NextOnset(out, onset[i] + 0.05);
        lib.StopMusic();
        lib.TermMidi();
    }
    // The piece lasts one second at tempo 100; it loops, so its second start shows its end.
    EXPECT_NEAR(onset[0], 1.0, 0.05);
    EXPECT_NEAR(onset[1], 1.0 / 1.5, 0.05);
    EXPECT_NEAR(again[0], 2.0, 0.05) << "the loop keeps the tempo";
    EXPECT_NEAR(again[1], 2.0 / 1.5, 0.05) << "the loop keeps the tempo";
}

} // namespace

namespace {

TEST_F(OfflineLibrary, SoundBalanceFavoursItsSide)
{
    const std::string hit = folder.Write("Sound/Hit.wav", ToneWave(22050, 440, 0.5));
    // The far side weakens in proportion to the balance while the near side leads: at 25 the right
    // has 25/50 of the left's level, a ratio of 2.
    struct {
        int balance;
        double leftToRight; // expected ratio of left to right loudness; -1: right only
    } cases[] = {{0, 0}, {25, 2.0}, {50, 1.0}, {75, 0.5}, {100, -1}};
    for (const auto& c : cases) {
        lib.PlaySoundEx(hit.c_str(), 100, 100, c.balance);
        const auto out = Render(0.4);
        const double left = Rms(out, 0, 0, Frames(0.4)), right = Rms(out, 1, 0, Frames(0.4));
        // The two ends are checked apart because one side is exactly zero there, which leaves no
        // useful ratio.
        if (c.balance == 0) {
            EXPECT_GT(left, 0.1);
            EXPECT_EQ(right, 0.0);
        } else if (c.balance == 100) {
            EXPECT_EQ(left, 0.0);
            EXPECT_GT(right, 0.1);
        } else {
            EXPECT_NEAR(left / right, c.leftToRight, 0.01) << c.balance;
        }
        // Only 0.4 s of the 0.5 s sound has been rendered; without the stop its rest would mix
        // into the next case.
        lib.StopSound();
    }
}

TEST_F(OfflineLibrary, MusicPanpotAndVolume)
{
    // At 441 Hz one period takes exactly 100 samples and the file holds whole periods, so looping
    // causes no jump in the wave.
    const std::string tone = folder.Write("Music/Tone.wav", ToneWave(kRate, 441, 1.0));
    lib.PlayMusic(tone.c_str());
    lib.SetMusicVolume(100);
    // The first 0.1 s is left out to give the level time to settle. A sine of amplitude 0.5 has an
    // RMS of about 0.354.
    const double full = Rms(Render(0.5), 0, Frames(0.1), Frames(0.5));
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.01);

    lib.SetMusicVolume(50);
    lib.SetMusicPanpot(100);
    auto out = Render(0.5);
    // Volume 50 halves the amplitude to an RMS of about 0.177; moving the panpot fully right does
    // not make that side louder.
    EXPECT_NEAR(Rms(out, 1, Frames(0.1), Frames(0.5)), full / 2, 0.01);
    EXPECT_EQ(Rms(out, 0, Frames(0.1), Frames(0.5)), 0.0) << "panpot 100 silences the left";

    lib.SetMusicVolume(0);
    out = Render(0.2);
    EXPECT_EQ(Rms(out, 1, Frames(0.1), Frames(0.2)), 0.0);
    EXPECT_EQ(lib.GetMusicPlaying(), 1) << "volume 0 keeps the music going";

    // Settings made right after a start apply from its first sample: no burst at the old ones.
    lib.SetMusicVolume(100);
    // Lets the old music sound at full volume, so that a restart still using the old level would
    // show up below.
    Render(0.1);
    lib.PlayMusic(tone.c_str());
    lib.SetMusicVolume(0);
    // The window is kept to 10 ms so that it looks at the very start of the new music.
    EXPECT_EQ(Peak(Render(0.01)), 0.0);
}

TEST_F(OfflineLibrary, FadeInRampsTowardsTheVolumeSetAfterIt)
{
    const std::string tone = folder.Write("Music/Tone.wav", ToneWave(kRate, 441, 1.0));
    lib.InitMidi();
    lib.PlayMusic(tone.c_str());
    lib.FadeInMusic(1000);
    // The volume comes after the fade-in has begun; it must become the target of the ramp and not
    // cut the ramp short.
    lib.SetMusicVolume(40);
    const auto out = Render(1.5);
    const double steady = 0.4 * 0.5 / std::sqrt(2.0);
    // Over the first tenth of the one-second ramp the level rises from 0 to 0.1 and averages 0.05.
    // The tolerance also covers the RMS of such a slope, which is about 0.058.
    EXPECT_NEAR(Rms(out, 0, 0, Frames(0.1)), steady * 0.05, steady * 0.03) << "starts from silence";
    // This window is centred on 0.5 s, halfway up the ramp, where half of the final level of about
    // 0.141 is due.
    EXPECT_NEAR(Rms(out, 0, Frames(0.45), Frames(0.55)), steady * 0.5, steady * 0.03);
    EXPECT_NEAR(Rms(out, 0, Frames(1.1), Frames(1.5)), steady, steady * 0.02) << "ends at the volume";
}

TEST_F(OfflineLibrary, FadeOutEndsInSilenceAndLeavesMidiOpen)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    const std::string tone = folder.Write("Music/Tone.wav", ToneWave(kRate, 441, 1.0));
    // A steady WAV shows the ramp; the MIDI piece shows the synthesiser going quiet too.
    lib.PlayMusic(tone.c_str());
    Render(0.1);
    lib.FadeOutMusic(500);
    auto out = Render(0.7);
    // The windows are centred on 0.05 s and 0.4 s of a 0.5 s fade, where a straight ramp stands at
    // 0.9 and 0.2. The expected quotient is therefore about 0.22.
    const double early = Rms(out, 0, 0, Frames(0.1)), late = Rms(out, 0, Frames(0.35), Frames(0.45));
    EXPECT_GT(early, 0.25);
    EXPECT_NEAR(late / early, 0.2 / 0.9, 0.05) << "a straight ramp down";
    EXPECT_EQ(Rms(out, 0, Frames(0.5), Frames(0.7)), 0.0);
    EXPECT_EQ(lib.GetMusicPlaying(), 0) << "the music ends with the fade";

    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    lib.FadeOutMusic(200);
    out = Render(0.5);
    EXPECT_GT(Rms(out, 0, 0, Frames(0.1)), 0.01);
    // The fade lasts 0.2 s and 10 ms are allowed on top. The offset is doubled because the
    // iterator steps over floats, two for each frame.
    EXPECT_EQ(Peak(std::vector<float>(out.begin() + 2 * Frames(0.21), out.end())), 0.0);
    EXPECT_EQ(lib.GetMusicPlaying(), 0);

    // MIDI stays open: the replay of the fade-out command plays at once.
    lib.PlayMusic(mid.c_str());
    // No InitMidi precedes this replay, and the level must be back up although the last fade ended
    // at zero.
    EXPECT_GT(Rms(Render(0.2), 0, 0, Frames(0.2)), 0.01);
}

TEST_F(OfflineLibrary, WaveMusicLoopsAndSpeedResamples)
{
    // 0.25 s of a 400 Hz tone at 8000 Hz, played at the output rate.
    const std::string tone = folder.Write("Music/Short.wav", ToneWave(8000, 400, 0.25));
    // The 0.25 s file has to repeat four times to fill the second rendered next; it holds 100
    // whole periods, so the joins keep the frequency steady.
    lib.PlayMusic(tone.c_str());
    auto out = Render(1.0);
    EXPECT_GT(Rms(out, 0, Frames(0.8), Frames(1.0)), 0.25) << "loops past its end";
    EXPECT_NEAR(Frequency(out, 0, 0, Frames(1.0), kRate), 400, 4);

    const int speeds[] = {50, 150};
    for (int speed : speeds) {
        // The speed changes while the music runs. Wave music is resampled, so its pitch moves with
        // it: 200 Hz at speed 50 and 600 Hz at 150.
        lib.SetMusicSpeed(speed);
        out = Render(1.0);
        EXPECT_NEAR(Frequency(out, 0, 0, Frames(1.0), kRate), 400 * speed / 100.0, 4) << speed;
    }
}

TEST_F(OfflineLibrary, SoundsOverlapWithTheirOwnSettingsAndStopTogether)
{
    // 8-bit mono at 11025 Hz and 16-bit stereo at 48000 Hz, each 0.2 s long.
    std::vector<int> eight(2205), stereo(2 * 9600);
    for (size_t i = 0; i < eight.size(); ++i)
        eight[i] = 128 + static_cast<int>(60 * std::sin(2 * M_PI * 500 * i / 11025.0));
    for (size_t i = 0; i < stereo.size() / 2; ++i)
        stereo[2 * i] = stereo[2 * i + 1] = static_cast<int>(8000 * std::sin(2 * M_PI * 300 * i / 48000.0));
    const std::string a = folder.Write("Sound/A.wav", WaveFile(11025, 1, 8, eight));
    const std::string b = folder.Write("Sound/B.wav", WaveFile(48000, 2, 16, stereo));

    lib.PlaySoundEx(a.c_str(), 100, 100, 50);
    // Each sound is first measured alone at full volume, as a reference for the mix.
    const double aAlone = Rms(Render(0.1), 0, 0, Frames(0.1));
    lib.StopSound();
    lib.PlaySoundEx(b.c_str(), 100, 100, 50);
    const double bAlone = Rms(Render(0.1), 0, 0, Frames(0.1));
    lib.StopSound();

    lib.PlaySoundEx(a.c_str(), 100, 100, 50);
    // Volume 50 halves the amplitude of this sound and so quarters its power, which is the
    // division by 4 in the expected sum. Its tempo moves it from 300 to 450 Hz, still apart from
    // the other's 500 Hz.
    lib.PlaySoundEx(b.c_str(), 50, 150, 50);
    EXPECT_EQ(lib.SoundsPlaying(), 2);
    auto out = Render(0.1);
    // Different frequencies add in power.
    const double both = Rms(out, 0, 0, Frames(0.1));
    EXPECT_NEAR(both, std::sqrt(aAlone * aAlone + bAlone * bAlone / 4), 0.01);

    // At tempo 150 the second ends after 0.2 / 1.5 s, the first after 0.2 s.
    out = Render(0.05);
    // 0.15 s have now been rendered: past the second sound's end at about 0.133 s, but before the
    // first one's at 0.2 s.
    EXPECT_EQ(lib.SoundsPlaying(), 1);

    lib.PlaySoundEx(b.c_str(), 100, 100, 0);
    // The sound is stopped before any of it was rendered, together with the first one that is
    // still playing.
    lib.StopSound();
    EXPECT_EQ(lib.SoundsPlaying(), 0);
    EXPECT_EQ(Peak(Render(0.1)), 0.0);
}

} // namespace

namespace {

// Names and files callers may hand the library that it cannot play.
struct TUnplayable {
    // Added to failure messages to tell the cases apart.
    const char* what;
    std::string path;
};

// Writes the broken files into the given folder and returns their paths, so the folder has to
// outlive the list.
std::vector<TUnplayable> Unplayables(ardtest::TempFolder& folder)
{
    // Valid MIDI to cut down: its first 14 bytes are the complete header chunk, 8 bytes of tag and
    // length and 6 of content, with no track after it.
    const std::string good = OneNotePiece();
    return {
        {"(OFF)", "(OFF)"},
        {"empty name", ""},
        {"bare name, no file", "Battle1"},
        {"missing file", folder.Path() + "Music/Gone.mid"},
        {"folder", folder.MakeDir("Music/Folder.mid")},
        {"empty file", folder.Write("Music/Empty.mid", "")},
        {"text", folder.Write("Music/Text.wav", "just some text, not a sound")},
        {"MIDI header only", folder.Write("Music/Head.mid", good.substr(0, 14))},
        {"MIDI with SMPTE time",
         folder.Write("Music/Smpte.mid", MidiFile(Bytes("\x00\xFF\x2F\x00"), 0xE728))},
        {"WAV without data", folder.Write("Music/NoData.wav", ToneWave(8000, 400, 0.1).substr(0, 36))},
        {"WAV of floats", folder.Write("Music/Float.wav",
                                       [] {
                                           std::string w = ToneWave(8000, 400, 0.1);
                                           // Byte 20 is the low byte of the WAV format tag, where
                                           // 3 means floating point samples; the rest of the file
                                           // stays as it was.
                                           w[20] = 3;
                                           return w;
                                       }())},
    };
}

TEST_F(OfflineLibrary, UnplayableMusicStopsThePreviousAndPlaysNothing)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    for (const auto& u : Unplayables(folder)) {
        lib.InitMidi();
        lib.PlayMusic(mid.c_str());
        // An assertion, because the zero expected below proves a stop only if music was playing
        // before.
        ASSERT_EQ(lib.GetMusicPlaying(), 1);
        lib.PlayMusic(u.path.c_str());
        // These calls routinely follow PlayMusic, and after a failed start they must not bring the
        // previous music back.
        lib.FadeInMusic(1000);
        lib.SetMusicVolume(100);
        EXPECT_EQ(lib.GetMusicPlaying(), 0) << u.what;
        EXPECT_EQ(Peak(Render(0.05)), 0.0) << u.what;
        EXPECT_EQ(lib.CheckValidMidi(u.path.c_str()), 0) << u.what;
        // Both checks are asked about each file, whatever its name suggests, and both must refuse
        // it.
        EXPECT_EQ(lib.CheckValidWave(u.path.c_str()), 0) << u.what;
    }
    lib.PlayMusic(nullptr);
    EXPECT_EQ(lib.GetMusicPlaying(), 0);
}

TEST_F(OfflineLibrary, UnplayableSoundsPlayNothing)
{
    auto cases = Unplayables(folder);
    // Valid as music but not as a sound effect, so this case is added here and is absent from the
    // shared list.
    cases.push_back({"a MIDI file", folder.Write("Sound/Theme.mid", OneNotePiece())});
    for (const auto& u : cases) {
        lib.PlaySoundEx(u.path.c_str(), 100, 100, 50);
        lib.PlaySound(u.path.c_str());
        // Caching must cope with the same bad input as playing, and must not start anything
        // either.
        lib.CacheSound(u.path.c_str());
        EXPECT_EQ(lib.SoundsPlaying(), 0) << u.what;
    }
    lib.PlaySoundEx(nullptr, 100, 100, 50);
    EXPECT_EQ(Peak(Render(0.05)), 0.0);
}

TEST_F(OfflineLibrary, FormatIsTakenFromTheContentNotTheName)
{
    const std::string wavNamedMid = folder.Write("Music/Odd.mid", ToneWave(kRate, 441, 0.5));
    const std::string midNamedWav = folder.Write("Music/Odd.wav", OneNotePiece());
    // A tone of amplitude 0.5 gives an RMS near 0.354, so the bound of 0.25 shows it was played as
    // a wave at full level.
    lib.PlayMusic(wavNamedMid.c_str());
    EXPECT_GT(Rms(Render(0.1), 0, 0, Frames(0.1)), 0.25);
    lib.PlayMusic(midNamedWav.c_str());
    EXPECT_GT(Rms(Render(0.1), 0, 0, Frames(0.1)), 0.01) << "MIDI opens on demand";
}

TEST_F(OfflineLibrary, ValuesOutOfRangeAreClamped)
{
    const std::string tone = folder.Write("Music/Tone.wav", ToneWave(kRate, 441, 1.0));
    lib.PlayMusic(tone.c_str());
    // Each of the three values lies outside its range: 1000 counts as 100, 10 as 50 and -20 as 0.
    lib.SetMusicVolume(1000);
    lib.SetMusicSpeed(10);
    lib.SetMusicPanpot(-20);
    const auto out = Render(0.5);
    EXPECT_NEAR(Rms(out, 0, Frames(0.1), Frames(0.5)), 0.5 / std::sqrt(2.0), 0.01) << "volume 100";
    EXPECT_EQ(Rms(out, 1, Frames(0.1), Frames(0.5)), 0.0) << "panpot 0";
    // Had speed 10 been taken as given, the tone would be at 44.1 Hz; with the lower limit of 50
    // it is at 220.5 Hz.
    EXPECT_NEAR(Frequency(out, 0, 0, Frames(0.5), kRate), 441 * 0.5, 4) << "speed 50";
    // Negative fade times count as zero, so neither call leaves a ramp running.
    lib.FadeInMusic(-5);
    lib.FadeOutMusic(-5);
    EXPECT_EQ(lib.GetMusicPlaying(), 0) << "a fade-out of no time stops at once";
}

TEST_F(OfflineLibrary, LifecycleCallsInAnyOrderAreHarmless)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    const std::string hit = folder.Write("Sound/Hit.wav", ToneWave(22050, 440, 0.5));
    // Calls the library's entries without checking results, with opens and closes doubled, and
    // leaves music, sounds and MIDI stopped. It runs once on a released library and once on a
    // created one.
    auto everyEntry = [&] {
        lib.GetVersion();
        lib.InitWave();
        lib.TermWave();
        lib.InitMidi();
        lib.InitMidi();
        lib.CheckValidMidi(mid.c_str());
        lib.CheckValidWave(hit.c_str());
        lib.PlayMusic(mid.c_str());
        lib.FadeInMusic(100);
        lib.FadeOutMusic(100);
        lib.SetMusicVolume(50);
        lib.SetMusicSpeed(120);
        lib.SetMusicPanpot(30);
        lib.GetMusicPlaying();
        lib.GetMusicLooping();
        lib.GetMidiTick();
        lib.PlaySound(hit.c_str());
        lib.PlaySoundEx(hit.c_str(), 80, 100, 50);
        lib.CacheSound(hit.c_str());
        lib.ReserveSound(hit.c_str());
        lib.CancelSound(hit.c_str());
        lib.StopSound();
        lib.StopMusic();
        lib.TermMidi();
        lib.TermMidi();
    };
    // The fixture has already created the library, so the first call releases it and the second
    // finds nothing left to release.
    lib.Release();
    lib.Release();
    everyEntry();
    lib.PlayMusic(mid.c_str());
    lib.PlaySoundEx(hit.c_str(), 100, 100, 50);
    EXPECT_EQ(lib.GetMusicPlaying(), 0) << "nothing plays between release and create";
    EXPECT_EQ(lib.SoundsPlaying(), 0);
    // A rate of 0 marks the released state; rendering is still allowed then and gives silence.
    EXPECT_EQ(lib.OutputRate(), 0);
    EXPECT_EQ(Peak(Render(0.05)), 0.0);

    // Created again (after a test play), everything works once more.
    lib.Create();
    // A second Create on a live library must leave it usable.
    lib.Create();
    lib.InitWave();
    everyEntry();
    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    // Opening MIDI again while it is open must not restart the synthesiser under the running
    // music.
    lib.InitMidi();
    EXPECT_EQ(lib.GetMusicPlaying(), 1) << "a second open keeps the music";
    lib.PlaySoundEx(hit.c_str(), 100, 100, 50);
    EXPECT_GT(Rms(Render(0.1), 0, 0, Frames(0.1)), 0.1);
    lib.Release();
    EXPECT_EQ(lib.GetMusicPlaying(), 0);
}

TEST_F(OfflineLibrary, ChosenSoundFontAndItsFallback)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    // An empty choice asks for the automatic search, whose result is the reference for the
    // fallback.
    const std::string automatic = FindGeneralMidiSoundFont("");
    ASSERT_FALSE(automatic.empty()) << "a General MIDI soundfont is installed";
    // A chosen file that does not exist gives way to the automatic one, unlike the existing but
    // broken file used below.
    EXPECT_EQ(FindGeneralMidiSoundFont(folder.Path() + "none.sf2"), automatic);

    // A chosen file that is no soundfont leaves MIDI silent, nothing more.
    lib.SetSoundFont(folder.Write("Broken.sf2", "RIFF junk"));
    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    EXPECT_EQ(lib.GetMusicPlaying(), 0);
    EXPECT_EQ(Peak(Render(0.1)), 0.0);

    // Choosing again takes effect at the next open.
    lib.SetSoundFont("");
    // Since InitMidi leaves an open synthesiser alone, MIDI is closed first so that the new choice
    // is picked up.
    lib.TermMidi();
    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    EXPECT_GT(Rms(Render(0.1), 0, 0, Frames(0.1)), 0.01);
}

} // namespace
