/*
 * Tests the drive, then the folder, and creates the folder only after asking, ending at the first
 * step that fails.
 */
#include "TargetFolder.h"

#include "Hourglass.h"
#include "Paths.h"
#include "Utilities.h"

#include <QString>

#include <filesystem>
#include <system_error>

bool PrepareTargetFolder(const std::string& Path, QWidget* Owner)
{
    if (!IsDriveReady(Path)) {
        ShowErrorBox(QString::fromLatin1(MsgDeviceNotReady), Owner);
        return false;
    }
    if (DirectoryExists(Path))
        return true;
    if (AskYesNo(QString::fromLatin1(MsgCreateFolder), Owner) == IDNO)
        return false;
    {
        THourglass wait;
        std::error_code ec;
        // The error_code form reports file system errors without throwing; the test that follows
        // decides the result.
        std::filesystem::create_directories(Path, ec);
    }
    if (DirectoryExists(Path))
        return true;
    ShowErrorBox(QString::fromLatin1(MsgFolderNotMade), Owner);
    return false;
}
