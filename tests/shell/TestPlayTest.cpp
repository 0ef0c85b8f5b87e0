/*
 * Checks how a test play starts the player, waits for it and handles the sound library around it.
 * In most tests a starter set with SetPlayerStarter takes the place of the real process and keeps
 * the command or fails the start. A recorder lists the sound library calls, which must come as a
 * release before the start and a create and wave set-up after it, whatever the start's outcome.
 * One test runs a real script to check the folder, the arguments and the wait, and the last tests
 * drive the waiting form by itself.
 */
#include "MelvaneBinding.h"
#include "MelvaneRecorder.h"
#include "MessageBoxService.h"
#include "ProcessWait.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "TestPlay.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TestFolders.h"

namespace {

using Words = std::vector<std::string>;

class TestPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        ResetPlayingMusic();
        // A known name, so a test can tell whether the music was touched: it reads "(OFF)" after a
        // failed start and stays "Theme" when the start is declined.
        PlayingMusic.FileName = "Theme";
    }
    void TearDown() override
    {
        // The recording starter holds this fixture's address, so it must not outlast the test.
        SetPlayerStarter(nullptr);
        ResetPlayingMusic();
        FreeSettings();
    }
    // Records every start and fails it.
    void RecordStarts()
    {
        // A null process is how a starter reports that the player did not start.
        SetPlayerStarter([this](const TPlayerStart& s) {
            starts.push_back(s);
            return std::unique_ptr<QProcess>();
        });
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project;
    std::vector<TPlayerStart> starts;
};

// Adds the slash only where it is missing, so "a" and "a/" both give "a/".
std::string Slashed(const std::string& folder)
{
    return folder.ends_with('/') ? folder : folder + "/";
}

TEST_F(TestPlayTest, CommandHoldsTheWordsInOrderWithAndWithoutLauncher)
{
    struct Case {
        bool showTitle, fullScreen;
        Words words;
    };
    const std::vector<Case> cases = {
        {false, true, {"TestPlay", "HideTitle", "FullScreen"}},
        {true, true, {"TestPlay", "ShowTitle", "FullScreen"}},
        {false, false, {"TestPlay", "HideTitle", "Window"}},
        {true, false, {"TestPlay", "ShowTitle", "Window"}},
    };
    const std::string folder = Slashed(project.Path());
    const std::string player = folder + "HOLMIR.exe";
    // An empty launcher means that the player is started directly.
    for (const std::string launcher : {"", "/usr/bin/launcher"}) {
        SettingsRegistry->WriteString(RegPlayerLauncher, launcher);
        for (const Case& c : cases) {
            SCOPED_TRACE(launcher + " " + c.words[1] + " " + c.words[2]);
            SetShowTitleFlag(c.showTitle);
            SetFullScreenFlag(c.fullScreen);
            starts.clear();
            RecordStarts();
            TScopedMessageBoxAnswerer answerer;
            // False because the recording starter fails each start; the answerer takes the error
            // box that follows.
            EXPECT_FALSE(TestPlay(nullptr));
            ASSERT_EQ(starts.size(), 1u);
            TPlayerStart expected{player, c.words, folder};
            if (!launcher.empty()) {
                expected.Program = launcher;
                // With a launcher the player's path moves in front of the words, for example
                // HOLMIR.exe with its folder, TestPlay, HideTitle, FullScreen. The working folder
                // stays the same.
                expected.Arguments.insert(expected.Arguments.begin(), player);
            }
            EXPECT_EQ(starts[0], expected);
        }
    }
}

TEST_F(TestPlayTest, PlayerFoundRegardlessOfLetterCase)
{
    project.Write("holmir.EXE", "x");
    // The command carries the name as it is spelled on disk, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(PlayerCommand(project.Path(), TestPlayWords(false, false)).Program,
              Slashed(project.Path()) + "holmir.EXE");
}

TEST_F(TestPlayTest, FailedStartShowsTheErrorAndRecreatesTheSoundLibrary)
{
    RecordStarts();
    TMelvaneRecording recording;
    std::vector<std::string> entriesAtStart;
    SetPlayerStarter([&](const TPlayerStart&) {
        // Copied at the moment of the start, which shows that the release had already happened and
        // the create had not.
        entriesAtStart = recording.Recorder().Entries();
        return std::unique_ptr<QProcess>();
    });
    TScopedMessageBoxAnswerer answerer;
    EXPECT_FALSE(TestPlay(nullptr, true, true));

    ASSERT_EQ(answerer.Requests().size(), 1u);
    EXPECT_EQ(answerer.Requests()[0].text, "Initialization failed. Test play impossible");
    // Only the icon bits are compared; the rest of the flags are left open.
    EXPECT_EQ(answerer.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(entriesAtStart, Words{"MelvaneRelease"});
    EXPECT_EQ(recording.Recorder().Entries(), (Words{"MelvaneRelease", "MelvaneCreate", "MelvaneInitWave"}));
    EXPECT_EQ(PlayingMusic.FileName, "(OFF)");
}

// An exception reaches the caller, but only after the sound library has been made again.
TEST_F(TestPlayTest, SoundLibraryRecreatedWhenTheStartRaises)
{
    SetPlayerStarter(
        [](const TPlayerStart&) -> std::unique_ptr<QProcess> { throw std::runtime_error("no"); });
    TMelvaneRecording recording;
    EXPECT_THROW(TestPlay(nullptr, false, false), std::runtime_error);
    EXPECT_EQ(recording.Recorder().Entries(), (Words{"MelvaneRelease", "MelvaneCreate", "MelvaneInitWave"}));
}

TEST_F(TestPlayTest, DecliningToSaveStartsNothingAndLeavesTheSoundAlone)
{
    RecordStarts();
    TMelvaneRecording recording;
    bool updated = false;
    // The first hook declines to save; the second only notes that it was called.
    TTestPlayHooks hooks{[] { return false; }, [&] { updated = true; }};
    EXPECT_FALSE(TestPlay(nullptr, false, false, hooks));
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(recording.Calls().empty());
    EXPECT_FALSE(updated);
    EXPECT_EQ(PlayingMusic.FileName, "Theme");
}

// A player that writes its folder and arguments into the project, started for real: once
// directly (an executable script) and once through a launcher (the shell running it).
TEST_F(TestPlayTest, RealPlayerRunsInTheProjectFolderAndIsWaitedFor)
{
    // The blank in the name shows that the path reaches the player in one piece.
    const std::string folder = project.MakeDir("My Game");
    // Writes the working folder on the first line and then one argument per line.
    const std::string script =
        "#!/bin/sh\npwd -P > started.txt\nfor a in \"$@\"; do echo \"$a\" >> started.txt; done\n";
    for (const std::string launcher : {"", "/bin/sh"}) {
        SCOPED_TRACE(launcher);
        // Run directly, the script needs its execute bit; through the shell it only has to be
        // readable. Removing started.txt keeps the first round's output from passing for the
        // second's.
        const std::string player = project.Write("My Game/HOLMIR.exe", script);
        ::chmod(player.c_str(), launcher.empty() ? 0755 : 0644);
        ::remove((folder + "started.txt").c_str());
        SettingsRegistry->WriteString(RegPlayerLauncher, launcher);
        ProjectFolder = folder;
        TMelvaneRecording recording;
        TScopedMessageBoxAnswerer answerer;
        EXPECT_TRUE(TestPlay(nullptr, true, false));
        EXPECT_TRUE(answerer.Requests().empty());
        // The wait returned only after the player had written everything.
        const std::string physical =
            QFileInfo(QString::fromStdString(folder)).canonicalFilePath().toStdString();
        // pwd -P resolves symbolic links, so the expected folder is the canonical one.
        EXPECT_EQ(project.Read("My Game/started.txt"), physical + "\nTestPlay\nShowTitle\nWindow\n");
        EXPECT_EQ(recording.Recorder().Entries(),
                  (Words{"MelvaneRelease", "MelvaneCreate", "MelvaneInitWave"}));
    }
}

TEST(ProcessWaitTest, RefusesTheUserUntilTheProcessEnds)
{
    // Sleeps far longer than the checks take, so it ends only by the kill below. Declared before
    // the form, it outlives the form's pointer to it.
    QProcess process;
    process.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());

    TFormProcessWait form;
    form.Process = &process;
    EXPECT_EQ(form.size(), QSize(120, 48));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.open();
    QTest::qWait(120); // a few ticks with the process still running
    // Three ways a user might dismiss the form; while the process runs, none may hide it or set a
    // result.
    form.close();
    form.reject();
    form.Action_AltF4->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.ModalResultSet());

    process.kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
    EXPECT_TRUE(form.ModalResultSet());
    // The result is Accepted even though the process was killed: the form reports that the wait is
    // over, not how the process ended.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A null process counts as one that has ended, so exec returns instead of blocking.
TEST(ProcessWaitTest, WithoutAProcessTheFirstTickEndsTheWait)
{
    TFormProcessWait form;
    EXPECT_EQ(form.exec(), QDialog::Accepted);
}

} // namespace
