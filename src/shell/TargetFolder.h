// The last steps of the dialogs that choose a folder to write into (the project base folder and
// the game disk's target): a ready drive, and the folder itself, created when the user agrees.
#pragma once

#include <string>

class QWidget;

inline constexpr const char* MsgDeviceNotReady = "Device not ready";
inline constexpr const char* MsgCreateFolder = "A folder doesn't exist. Create it?";
inline constexpr const char* MsgFolderNotMade = "A folder couldn't be made";

// Refuses a path whose drive is not ready; asks whether a missing folder is to be made and
// makes it with its parents unless the answer is No. Each refusal shows its message on Owner.
// True when the folder exists.
bool PrepareTargetFolder(const std::string& Path, QWidget* Owner);
