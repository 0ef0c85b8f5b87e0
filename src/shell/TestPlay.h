// Test play: the editor releases the sound library, starts the project's player on the
// project's own files, waits for its end in the modal wait window and then creates the sound
// library again. The battle test starts the player the same way with other words.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;
class QWidget;

inline constexpr const char* PlayerFileName = "HOLMIR.exe";
inline constexpr const char* TestPlayFailedText = "Initialization failed. Test play impossible";

// A program start: the program, its arguments (each one word, no shell) and its working folder.
struct TPlayerStart {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;
    bool operator==(const TPlayerStart&) const = default;
};

// Releases the sound library for its lifetime, then creates it again and initialises its wave
// output, also when an error passes.
class TSoundLibraryPause {
public:
    TSoundLibraryPause();
    ~TSoundLibraryPause();
    TSoundLibraryPause(const TSoundLibraryPause&) = delete;
    TSoundLibraryPause& operator=(const TSoundLibraryPause&) = delete;
};

// "TestPlay", then "ShowTitle" or "HideTitle", then "FullScreen" or "Window".
std::vector<std::string> TestPlayWords(bool ShowTitle, bool FullScreen);
// The player of projectFolder with the words, started in that folder; with a player launcher
// set, the launcher is the program and the player's path its first argument.
TPlayerStart PlayerCommand(const std::string& projectFolder, const std::vector<std::string>& words);

// Starts the program and waits until it has started; null when it cannot be started.
using TPlayerStarter = std::function<std::unique_ptr<QProcess>(const TPlayerStart&)>;
std::unique_ptr<QProcess> StartPlayerProcess(const TPlayerStart& start);
// Test seam: the starter every player start goes through; null restores StartPlayerProcess.
void SetPlayerStarter(TPlayerStarter starter);

// Starts the command and, when it started, waits in the wait window (centred on owner, with
// the caption) until the process has ended. False when the start failed.
bool RunPlayerAndWait(QWidget* owner, const TPlayerStart& start, const QString& caption);

// The hooks of the main window that the test play command calls.
struct TTestPlayHooks {
    // Step before anything else: asks to save a modified map and saves it; false ends the
    // command without starting anything (answered No, or changes remain after saving).
    std::function<bool()> SaveModifiedMap;
    // Updates the main window's actions at once.
    std::function<void()> UpdateActions;
};

// The test play command on ProjectFolder with the stored title and full-screen options.
// Returns true when the player was started and has ended.
bool TestPlay(QWidget* owner, const TTestPlayHooks& hooks = {});
// The same with the options given.
bool TestPlay(QWidget* owner, bool ShowTitle, bool FullScreen, const TTestPlayHooks& hooks = {});
