/*
 * Turns the play options into words, the words and the project folder into a command, and the
 * command into a process that a modal window waits for. The sound library is released just around
 * that run, by an object whose destructor brings it back on every way out. Starting goes through a
 * replaceable starter, so RunPlayerAndWait relies only on getting a process, or null for a failed
 * start.
 */
#include "TestPlay.h"

#include "FormPlacement.h"
#include "MelvaneBinding.h"
#include "Paths.h"
#include "ProcessWait.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "Utilities.h"

#include <QProcess>
#include <QStringList>

namespace {

// Built on first use, so it can be set or read at any time. An empty starter stands for
// StartPlayerProcess.
TPlayerStarter& CurrentStarter()
{
    static TPlayerStarter starter;
    return starter;
}

} // namespace

TSoundLibraryPause::TSoundLibraryPause()
{
    MelvaneRelease();
}

TSoundLibraryPause::~TSoundLibraryPause()
{
    MelvaneCreate();
    MelvaneInitWave();
}

std::vector<std::string> TestPlayWords(bool ShowTitle, bool FullScreen)
{
    return {"TestPlay", ShowTitle ? "ShowTitle" : "HideTitle", FullScreen ? "FullScreen" : "Window"};
}

TPlayerStart PlayerCommand(const std::string& projectFolder, const std::vector<std::string>& words)
{
    TPlayerStart start;
    start.WorkingFolder = AddBackslash(projectFolder);
    const std::string player = ResolveFileNoCase(start.WorkingFolder, PlayerFileName);
    const std::string launcher = GetPlayerLauncher();
    if (launcher.empty()) {
        start.Program = player;
    } else {
        start.Program = launcher;
        start.Arguments.push_back(player);
    }
    // The words go last, behind the player's path if there is a launcher. With a launcher "run",
    // the program is "run" and the arguments are the player, "TestPlay", "ShowTitle", "Window".
    start.Arguments.insert(start.Arguments.end(), words.begin(), words.end());
    return start;
}

std::unique_ptr<QProcess> StartPlayerProcess(const TPlayerStart& start)
{
    auto process = std::make_unique<QProcess>();
    QStringList arguments;
    for (const std::string& a : start.Arguments)
        arguments << QString::fromStdString(a);
    process->setProgram(QString::fromStdString(start.Program));
    process->setArguments(arguments);
    process->setWorkingDirectory(QString::fromStdString(start.WorkingFolder));
    // The player's output is not the editor's business.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // On failure the unique_ptr destroys the process object, so callers receive either a started
    // process or nothing.
    if (!process->waitForStarted())
        return nullptr;
    return process;
}

void SetPlayerStarter(TPlayerStarter starter)
{
    CurrentStarter() = std::move(starter);
}

bool RunPlayerAndWait(QWidget* owner, const TPlayerStart& start, const QString& caption)
{
    const TPlayerStarter& starter = CurrentStarter();
    std::unique_ptr<QProcess> process = starter ? starter(start) : StartPlayerProcess(start);
    if (!process)
        return false;
    {
        TFormProcessWait form(owner);
        CenterOnOwner(&form);
        form.setWindowTitle(caption);
        // The window only borrows the process; the inner scope ends the window first.
        form.Process = process.get();
        form.exec();
    }
    // The player has ended; collect it before the process object goes.
    process->waitForFinished(0);
    return true;
}

bool TestPlay(QWidget* owner, const TTestPlayHooks& hooks)
{
    return TestPlay(owner, GetShowTitleFlag(), GetFullScreenFlag(), hooks);
}

bool TestPlay(QWidget* owner, bool ShowTitle, bool FullScreen, const TTestPlayHooks& hooks)
{
    // Stops before the sound library is touched. A hook that is not set counts as agreement.
    if (hooks.SaveModifiedMap && !hooks.SaveModifiedMap())
        return false;
    if (hooks.UpdateActions)
        hooks.UpdateActions();
    PlayingMusic.FileName = "(OFF)";
    bool started = false;
    {
        TSoundLibraryPause pause;
        started = RunPlayerAndWait(owner, PlayerCommand(ProjectFolder, TestPlayWords(ShowTitle, FullScreen)),
                                   QStringLiteral("Test play"));
        // Still inside the pause: the sound library comes back only after this box has been
        // closed.
        if (!started)
            ShowErrorBox(QString::fromLatin1(TestPlayFailedText), owner);
    }
    return started;
}
