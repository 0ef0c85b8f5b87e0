#include "Melvane.h"
#include "MelvaneSoundLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "SoundTestFiles.h"
#include "Streams.h"
#include "TestFolders.h"

using namespace soundtest;

namespace {

// Chooses SDL's audio driver for one test; the test main's dummy driver comes back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

TEST(MelvaneDevice, DiskDriverReceivesMusicAndSound)
{
    ardtest::TempFolder folder("disk");
    const std::string file = folder.Path() + "out.raw";
    AudioDriver driver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // The driver keeps its own pace (one buffer's duration per chunk), so the calls below
    // land close together in the output however busy the machine is.
    unsetenv("SDL_DISKAUDIODELAY");

    const std::string mid = folder.Write("Theme.mid", OneNotePiece());
    const std::string hit = folder.Write("Hit.wav", ToneWave(22050, 440, 0.5));
    TMelvaneSoundLibrary lib;
    lib.Create();
    lib.InitWave();
    ASSERT_TRUE(lib.HasDevice());
    const int rate = lib.OutputRate();
    EXPECT_GT(rate, 0);
    lib.InitMidi();
    // The driver writes silence as fast as it can until the music starts; what follows this
    // point carries it. The music loops every second with one note, so two seconds hold at
    // least one note whatever the speed of the driver.
    std::error_code ec;
    const auto frame = 2 * sizeof(float);
    const auto started = std::filesystem::file_size(file, ec) / frame;
    lib.PlayMusic(mid.c_str());
    lib.FadeInMusic(0);
    lib.SetMusicVolume(100);
    lib.SetMusicSpeed(100);
    lib.SetMusicPanpot(50);
    lib.PlaySoundEx(hit.c_str(), 100, 100, 0);
    // Everything from the calls on lies between started and two seconds after the last call.
    const auto called = std::filesystem::file_size(file, ec) / frame;

    const auto wanted = (called + 2 * static_cast<uintmax_t>(rate)) * frame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::filesystem::file_size(file, ec) < wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lib.Release();

    const std::string bytes = ReadWholeFile(file);
    ASSERT_GE(bytes.size(), wanted);
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    const size_t to = called + 2 * static_cast<size_t>(rate);
    const double left = Rms(out, 0, started, to), right = Rms(out, 1, started, to);
    EXPECT_GT(right, 0.003) << "the music is heard on both sides";
    EXPECT_GT(left, 2 * right) << "the sound is panned left";
}

TEST(MelvaneDevice, WithoutAnAudioDeviceEverythingWorksSilently)
{
    ardtest::TempFolder folder("nodevice");
    AudioDriver driver("no-such-driver");
    const std::string mid = folder.Write("Theme.mid", OneNotePiece());
    const std::string hit = folder.Write("Hit.wav", ToneWave(22050, 440, 0.5));
    TMelvaneSoundLibrary lib;
    lib.Create();
    lib.InitWave();
    EXPECT_FALSE(lib.HasDevice());
    lib.InitMidi();
    lib.PlayMusic(mid.c_str());
    lib.SetMusicVolume(50);
    EXPECT_EQ(lib.GetMusicPlaying(), 1) << "the state is kept as if heard";
    EXPECT_EQ(lib.PlaySoundEx(hit.c_str(), 100, 100, 50), 1);
    lib.FadeOutMusic(100);
    lib.StopSound();
    lib.StopMusic();
    lib.TermMidi();
    lib.Release();
    lib.Release();
}

TEST(MelvaneLibrary, EntriesAreFoundByName)
{
    const char* const names[] = {
        "MelvaneGetVersion",      "MelvaneCreate",          "MelvaneRelease",       "MelvaneInitWave",
        "MelvaneTermWave",        "MelvaneInitMidi",        "MelvaneTermMidi",      "MelvaneCheckValidMidi",
        "MelvaneCheckValidWave",  "MelvanePlayMusic",       "MelvaneStopMusic",     "MelvaneFadeInMusic",
        "MelvaneFadeOutMusic",    "MelvaneSetMusicVolume",  "MelvaneSetMusicSpeed", "MelvaneSetMusicPanpot",
        "MelvaneGetMusicPlaying", "MelvaneGetMusicLooping", "MelvaneGetMidiTick",   "MelvanePlaySound",
        "MelvanePlaySoundEx",     "MelvaneStopSound",       "MelvaneCacheSound",    "MelvaneReserveSound",
        "MelvaneCancelSound",
    };
    for (const char* name : names)
        EXPECT_NE(MelvaneGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(MelvaneGetProcAddress("MelvaneNoSuchEntry"), nullptr);
    EXPECT_EQ(MelvaneGetProcAddress("melvanecreate"), nullptr) << "names match exactly";
    EXPECT_EQ(MelvaneGetProcAddress(nullptr), nullptr);

    auto version = reinterpret_cast<TMelvaneNoneProc>(MelvaneGetProcAddress("MelvaneGetVersion"));
    EXPECT_EQ(version(), 0x0100);
    EXPECT_NE(MelvaneModuleHandle(), nullptr);
}

TEST(MelvaneLibrary, SoundFontChoiceIsKept)
{
    SetMelvaneSoundFont("/some/where/GM.sf2");
    EXPECT_EQ(MelvaneSoundFont(), "/some/where/GM.sf2");
    SetMelvaneSoundFont("");
    EXPECT_EQ(MelvaneSoundFont(), "");
}

} // namespace
