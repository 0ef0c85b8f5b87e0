#include "MelvaneSoundLibrary.h"

#include <gtest/gtest.h>

#include "SoundTestFiles.h"
#include "TestFolders.h"

using namespace soundtest;

namespace {

constexpr int kRate = 44100;

// A library rendering offline, created and initialised as the main window does.
class OfflineLibrary : public ::testing::Test {
protected:
    OfflineLibrary() : lib(TMelvaneSoundLibrary::TOutput::Offline, kRate)
    {
        lib.Create();
        lib.InitWave();
    }

    std::vector<float> Render(double seconds)
    {
        std::vector<float> out(2 * static_cast<size_t>(seconds * kRate));
        // In device-sized pieces, as the audio thread asks for them.
        for (size_t at = 0; at < out.size(); at += 2 * 1024) {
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
        const size_t window = Frames(0.01);
        double loudest = 0;
        for (size_t at = 0; at + window <= out.size() / 2; at += window)
            loudest = std::max(loudest, Rms(out, 0, at, at + window));
        bool quiet = false;
        for (size_t at = Frames(after); at + window <= out.size() / 2; at += window) {
            const double r = Rms(out, 0, at, at + window);
            if (r < 0.1 * loudest)
                quiet = true;
            else if (quiet && r >= 0.5 * loudest)
                return static_cast<double>(at) / kRate;
        }
        return -1;
    }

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
    EXPECT_EQ(Peak(Render(0.1)), 0.0);
}

TEST_F(OfflineLibrary, MidiTempo150EndsThePieceSooner)
{
    const std::string mid = folder.Write("Music/Theme.mid", OneNotePiece());
    double onset[2], again[2];
    const int speeds[2] = {100, 150};
    for (int i = 0; i < 2; ++i) {
        lib.InitMidi();
        lib.PlayMusic(mid.c_str());
        lib.FadeInMusic(0);
        lib.SetMusicVolume(100);
        lib.SetMusicSpeed(speeds[i]);
        lib.SetMusicPanpot(50);
        const auto out = Render(2.2);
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
