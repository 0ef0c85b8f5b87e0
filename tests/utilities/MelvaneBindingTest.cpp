/*
 * Checks the binding through its global functions: loading and freeing, the probe that decides
 * where the library is found, the playback state, and the recorder that takes calls in its place.
 * All of this state is shared by the whole process, so every test uses the fixture, whose
 * destructor restores it. Tests can therefore free the library or swap the probe and simply
 * return.
 */
#include "MelvaneBinding.h"
#include "MelvaneRecorder.h"

#include <gtest/gtest.h>

#include "TestFolders.h"

namespace {

// A one-note MIDI piece, enough for the library to report music playing.
std::string TinyMidi()
{
    // The track length 0x0D covers 13 bytes: 4 for note on, 5 for note off with its two-byte
    // delay, and 4 for the end event. The array spells out only 12 of them. The delay 0x83 0x60 is
    // 3 * 128 + 96 = 480 ticks, equal to the division 0x01E0, so the note lasts one quarter.
    const char bytes[] = "MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                         "MTrk\0\0\0\x0D\x00\x90\x3C\x40\x83\x60\x80\x3C\x00\x00\xFF\x2F";
    return std::string(bytes, sizeof bytes); // the terminating zero ends the last event
}

// Puts the binding back as the program has it: loaded, default probe, no override.
class MelvaneBinding : public ::testing::Test {
protected:
    ~MelvaneBinding() override
    {
        // The probe is reset before loading, because loading asks it. This also drops a probe that
        // refers to a test's local variables, which are gone by now.
        SetMelvaneLibraryProbe(nullptr);
        SetMelvaneBackend(nullptr);
        LoadMelvaneLibrary();
    }
};

TEST_F(MelvaneBinding, LoadedAtInitialisationAndFreedToDoNothing)
{
    ASSERT_NE(MelvaneLibrary, nullptr);
    EXPECT_EQ(MelvaneGetVersion(), 0x0100);
    FreeMelvaneLibrary();
    EXPECT_EQ(MelvaneLibrary, nullptr);
    EXPECT_EQ(MelvaneGetVersion(), 0) << "entries do nothing while not loaded";
    EXPECT_EQ(MelvaneCreate(), 0);
    EXPECT_EQ(MelvanePlaySoundEx("(OFF)", 100, 100, 50), 0);
    // Freeing twice in a row must be harmless, and one load must be enough to recover.
    FreeMelvaneLibrary();
    LoadMelvaneLibrary();
    EXPECT_EQ(MelvaneGetVersion(), 0x0100);
}

TEST_F(MelvaneBinding, StartUpLoadsFromThePackageFolderWhenTheSearchPathFails)
{
    std::vector<std::string> asked;
    FreeMelvaneLibrary();
    SetMelvaneLibraryProbe([&asked](const std::string& folder) {
        asked.push_back(folder);
        // The plain load asks with an empty folder name, so this probe fails it and accepts any
        // named folder.
        return !folder.empty(); // only in the runtime package folder
    });
    LoadMelvaneLibrary();
    EXPECT_EQ(MelvaneLibrary, nullptr);
    LoadMelvaneLibrary("/opt/package/");
    EXPECT_NE(MelvaneLibrary, nullptr);
    EXPECT_EQ(MelvaneGetVersion(), 0x0100);
    LoadMelvaneLibrary("/elsewhere/");
    // Two entries for three loads: the second load asks only for its own folder without trying the
    // empty name again, and the third asks nothing because the library is already loaded.
    EXPECT_EQ(asked, (std::vector<std::string>{"", "/opt/package/"})) << "loaded: nothing more is looked for";

    FreeMelvaneLibrary();
    SetMelvaneLibraryProbe([](const std::string&) { return false; });
    LoadMelvaneLibrary("/opt/package/");
    EXPECT_EQ(MelvaneLibrary, nullptr) << "the start-up check sees the library missing";
}

TEST_F(MelvaneBinding, FreeingEndsThePlaybackState)
{
    ardtest::TempFolder folder("binding");
    const std::string mid = folder.Write("Theme.mid", TinyMidi());
    MelvaneCreate();
    MelvaneInitWave();
    MelvaneInitMidi();
    MelvanePlayMusic(mid.c_str());
    EXPECT_EQ(MelvaneGetMusicPlaying(), 1);
    FreeMelvaneLibrary();
    LoadMelvaneLibrary();
    EXPECT_EQ(MelvaneGetMusicPlaying(), 0);
    // Loading alone does not bring playback back; without a new MelvaneCreate the call is accepted
    // but nothing plays.
    MelvanePlayMusic(mid.c_str());
    EXPECT_EQ(MelvaneGetMusicPlaying(), 0) << "released until created again";
    // Releasing without a matching create, and twice, must be harmless.
    MelvaneRelease();
    MelvaneRelease();
}

TEST_F(MelvaneBinding, RecorderTakesTheCallsInOrder)
{
    {
        // While this object lives, calls go to the recorder and not to the library, so the paths
        // below need no files.
        TMelvaneRecording rec;
        // The music picker's play, a slider, its stop; the sound picker's play and stop.
        MelvaneInitMidi();
        MelvanePlayMusic("/p/Music/Town.mid");
        MelvaneFadeInMusic(3000);
        MelvaneSetMusicVolume(80);
        MelvaneSetMusicSpeed(120);
        MelvaneSetMusicPanpot(50);
        MelvaneSetMusicVolume(70);
        MelvaneStopMusic();
        MelvaneTermMidi();
        MelvanePlaySoundEx("/p/Sound/Hit.wav", 90, 100, 20);
        MelvaneStopSound();
        EXPECT_EQ(rec.Recorder().Text(), "MelvaneInitMidi()\n"
                                         "MelvanePlayMusic(/p/Music/Town.mid)\n"
                                         "MelvaneFadeInMusic(3000)\n"
                                         "MelvaneSetMusicVolume(80)\n"
                                         "MelvaneSetMusicSpeed(120)\n"
                                         "MelvaneSetMusicPanpot(50)\n"
                                         "MelvaneSetMusicVolume(70)\n"
                                         "MelvaneStopMusic()\n"
                                         "MelvaneTermMidi()\n"
                                         "MelvanePlaySoundEx(/p/Sound/Hit.wav, 90, 100, 20)\n"
                                         "MelvaneStopSound()\n");
        // Index 9 is the tenth call, after the nine music calls. The text argument is kept apart
        // from the numbers.
        EXPECT_EQ(rec.Calls()[9], (TMelvaneCall{"MelvanePlaySoundEx", "/p/Sound/Hit.wav", {90, 100, 20}}));
        EXPECT_EQ(MelvaneGetVersion(), 0) << "the recorder plays nothing and answers 0";

        {
            // Recordings nest: the inner one takes the calls until its scope ends, and the outer
            // one sees none of them.
            TMelvaneRecording inner;
            MelvaneCreate();
            EXPECT_EQ(inner.Recorder().Entries(), std::vector<std::string>{"MelvaneCreate"});
        }
        MelvaneRelease();
        EXPECT_EQ(rec.Calls().back().Entry, "MelvaneRelease") << "the outer recording resumes";
        rec.Recorder().Clear();
        EXPECT_TRUE(rec.Calls().empty());
    }
    EXPECT_EQ(MelvaneGetVersion(), 0x0100) << "the library again";
}

TEST_F(MelvaneBinding, RecorderWorksWhileTheLibraryIsNotLoaded)
{
    FreeMelvaneLibrary();
    TMelvaneRecording rec;
    // A null name is left out of the recorded text, together with its comma.
    MelvanePlaySound(nullptr);
    MelvanePlaySoundEx(nullptr, 1, 2, 3);
    EXPECT_EQ(rec.Recorder().Text(), "MelvanePlaySound()\nMelvanePlaySoundEx(1, 2, 3)\n");
}

} // namespace
