// Free helpers used across the editor: the program's folder and ini file, the temporary
// folder, the trailing "/" rule of folder names, file splitting and tree deletion, a clamp,
// character tests, window placement computed on rectangles, the message boxes, and the
// drive tests of the game disk.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "MessageBoxService.h"

class QWidget;

// Paths and folders.

// The folder of the program file, with its trailing "/".
std::string GetApplicationDir();
// The editor's ini file: the program's name + ".ini" beside the program, or in
// ~/.config/Orrel/ (XDG_CONFIG_HOME honoured) when the program's folder is not writable.
std::string GetApplicationIniName();
// The same choice for a given program file and config folder (the latter's "Orrel/"
// sub-folder is created when it is chosen).
std::string ApplicationIniNameFor(const std::string& programFile, const std::string& configHome);
// The path unchanged when it ends in "/", else with "/" added; "" gives "/".
std::string AddBackslash(std::string_view path);
// The editor's private temporary folder, with a trailing "/".
std::string GetTempDir();
// Deletes the folder with everything in it, never following links; dot folders are left
// (and then the folder stays). Failures are ignored.
void DeleteDirectoryTree(const std::string& folder);
// Copies a file into volumes named like it with the extension ".001", ".002", ... in the
// destination folder: the first of at most firstSize bytes, the later ones of at most
// nextSize. Returns the number of volumes (0 for an empty file). Raises
// std::invalid_argument when a size is not positive, and the stream errors on I/O failure
// (volumes already written stay).
int SplitFile(const std::string& fileName, const std::string& destFolder, int64_t firstSize,
              int64_t nextSize);

// Numbers and characters.

// The minimum when the value is below it, else the maximum when above it, else the value.
int Clamp(int value, int minimum, int maximum);
bool IsAlpha(char c); // ASCII letters only
bool IsDigit(char c); // '0' to '9' only
// Moves the mouse to where it is, so that the window under it chooses its cursor again.
void RefreshMouseCursor();

// Window placement on rectangles (frame geometry, in screen coordinates). Each returns the
// new top-left corner of the window's frame, kept inside the work area.

// Left := min(Left, right edge - Width), then max(Left, left edge); the same for Top.
QPoint KeepOnScreen(const QRect& frame, const QRect& workArea);
// Centred on the owner (halves rounded toward zero), then kept on screen.
QPoint CenterOnOwner(const QRect& frame, const QRect& ownerFrame, const QRect& workArea);
// At (x, y) of the owner's client area, whose top-left corner is ownerClientOrigin on the
// screen; then kept on screen.
QPoint MoveToOwnerClientPos(const QRect& frame, const QPoint& ownerClientOrigin, int x, int y,
                            const QRect& workArea);

// Message boxes, captioned with the application title. They return the button's result
// (IDOK, IDCANCEL, IDYES, IDNO, ...).

int AppMessageBox(const QString& text, unsigned flags, QWidget* owner = nullptr);
int ShowErrorBox(const QString& text, QWidget* owner = nullptr); // MB_ICONERROR
int ShowInfoBox(const QString& text, QWidget* owner = nullptr);  // MB_ICONINFORMATION
int AskYesNo(const QString& text, QWidget* owner = nullptr);     // MB_YESNO | MB_ICONQUESTION

// Drives: a path's drive is the mounted file system (or known floppy mount point) that
// holds it; relative paths count from the current folder.

// The drive's root exists and a medium is mounted there.
bool IsDriveReady(const std::string& path);
// False when not ready; otherwise whether the drive's root holds no entry.
bool IsDriveEmpty(const std::string& path);
bool IsFloppyDrive(const std::string& path);
bool IsCdDrive(const std::string& path);
// The root of the path's drive with a trailing "/", or "" when none holds it.
std::string GetDriveRoot(const std::string& path);
// The root of the first floppy drive, without its trailing "/" (as "/media/floppy0");
// "" when there is none.
std::string FindFloppyDrive();
