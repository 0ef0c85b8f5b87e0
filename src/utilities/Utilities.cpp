/*
 * Finds the program's folder, ini file and temporary folder, cuts files into numbered volumes,
 * places windows inside a work area, and wraps the message boxes and drive queries. Folder names
 * get a trailing "/" before a file name is appended to them. Drive queries make the path absolute
 * first and then ask CurrentDriveInfo(), and the message boxes meet in AppMessageBox, which adds
 * the title.
 */
#include "Utilities.h"

#include "DriveInfo.h"
#include "Paths.h"
#include "Streams.h"

#include <QCursor>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits.h>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

std::string ProgramFile()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the result is empty, which the callers take as the sign to fall back.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0)
        return std::string(buf, static_cast<size_t>(n));
    return std::string();
}

std::string FolderOf(const std::string& file)
{
    const auto slash = file.rfind('/');
    // "/opt/app/run" gives "/opt/app/", and a bare "run" gives "./", so a name can be appended in
    // both cases.
    return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

std::string NameOf(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The file name with its extension (from the last dot of the name) replaced.
std::string ChangeExtension(const std::string& name, const std::string& extension)
{
    // Expects a bare name: with folders in it, a dot in a folder's name could be taken for the
    // extension's. "Game.dat" and "Game" both become "Game.001".
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

std::string AbsolutePath(const std::string& path)
{
    // The error code keeps absolute() from throwing; on failure the path goes on as it came. The
    // normalising removes "." and ".." from the text alone, without looking at links.
    std::error_code ec;
    const auto abs = std::filesystem::absolute(path.empty() ? "." : path, ec);
    return ec ? path : abs.lexically_normal().string();
}

std::optional<TDriveEntry> DriveOfPath(const std::string& path)
{
    return CurrentDriveInfo().DriveOf(AbsolutePath(path));
}

} // namespace

std::string GetApplicationDir()
{
    const std::string program = ProgramFile();
    if (program.empty()) {
        char cwd[PATH_MAX];
        return AddBackslash(::getcwd(cwd, sizeof cwd) ? cwd : ".");
    }
    return FolderOf(program);
}

std::string ApplicationIniNameFor(const std::string& programFile, const std::string& configHome)
{
    const std::string iniName = NameOf(programFile) + ".ini";
    const std::string folder = FolderOf(programFile);
    // The choice rests on the folder being writable at this moment, not on an ini file existing in
    // either place.
    if (::access(folder.c_str(), W_OK) == 0)
        return folder + iniName;
    const std::string config = AddBackslash(configHome) + "Orrel/";
    std::error_code ec;
    // A failure to create the folder is not reported here; the name is returned all the same, and
    // the trouble shows when the file is opened.
    std::filesystem::create_directories(config, ec);
    return config + iniName;
}

std::string GetApplicationIniName()
{
    std::string configHome;
    // A variable that is set but empty counts as unset, so it falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        configHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        configHome = std::string(home) + "/.config";
    else
        configHome = GetTempDir();
    std::string program = ProgramFile();
    // Without the program's path this supplies a file name in the current folder, so that the ini
    // file still gets a name and a folder.
    if (program.empty())
        program = GetApplicationDir() + "ardentale";
    return ApplicationIniNameFor(program, configHome);
}

std::string AddBackslash(std::string_view path)
{
    // Paths are in the file system's encoding (UTF-8), where a "/" byte is always the
    // character itself; no double-byte code page uses it as a second byte either.
    return AddTrailingSlash(path);
}

std::string GetTempDir()
{
    return GetPrivateTempFolder();
}

void DeleteDirectoryTree(const std::string& folder)
{
    DeleteFolderTree(AddBackslash(folder));
}

int SplitFile(const std::string& fileName, const std::string& destFolder, int64_t firstSize, int64_t nextSize)
{
    // A size of 0 would never advance through the file.
    if (firstSize <= 0 || nextSize <= 0)
        throw std::invalid_argument("SplitFile: volume sizes must be positive");
    TFileStream source(fileName, TFileMode::fmOpenRead);
    const int64_t total = source.Size();
    const std::string folder = AddBackslash(destFolder);
    const std::string name = NameOf(fileName);
    // The buffer is as large as the larger volume, but at most 1 MiB (1 << 20); longer volumes are
    // copied in several rounds of the inner loop.
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(std::max(firstSize, nextSize), 1 << 20)));
    int volumes = 0;
    // With 2500 bytes, a first size of 1000 and a next size of 800, the volumes get 1000, 800 and
    // the remaining 700 bytes.
    while (source.Position() < total) {
        int64_t chunk = std::min(volumes == 0 ? firstSize : nextSize, total - source.Position());
        ++volumes;
        char ext[16];
        // The precision pads to at least three digits: volume 7 gives ".007" and volume 1000 gives
        // ".1000".
        std::snprintf(ext, sizeof ext, ".%.3d", volumes);
        TFileStream volume(folder + ChangeExtension(name, ext), TFileMode::fmCreate);
        while (chunk > 0) {
            const int64_t n = std::min<int64_t>(chunk, static_cast<int64_t>(buffer.size()));
            source.ReadBuffer(buffer.data(), n);
            volume.WriteBuffer(buffer.data(), n);
            chunk -= n;
        }
    }
    return volumes;
}

int Clamp(int value, int minimum, int maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

bool IsAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void RefreshMouseCursor()
{
    QCursor::setPos(QCursor::pos());
}

QPoint KeepOnScreen(const QRect& frame, const QRect& workArea)
{
    // Uses left + width because QRect's right() is one pixel less. In a work area from 0 to 1920,
    // a frame 400 wide at 1700 moves to 1520.
    int left = std::min(frame.left(), workArea.left() + workArea.width() - frame.width());
    int top = std::min(frame.top(), workArea.top() + workArea.height() - frame.height());
    // The left and top edges are applied last, so a frame larger than the work area keeps its
    // top-left corner visible and runs over at the right or bottom.
    left = std::max(left, workArea.left());
    top = std::max(top, workArea.top());
    return {left, top};
}

QPoint CenterOnOwner(const QRect& frame, const QRect& ownerFrame, const QRect& workArea)
{
    const int left = ownerFrame.left() + ownerFrame.width() / 2 - frame.width() / 2;
    const int top = ownerFrame.top() + ownerFrame.height() / 2 - frame.height() / 2;
    return KeepOnScreen(QRect(QPoint(left, top), frame.size()), workArea);
}

QPoint MoveToOwnerClientPos(const QRect& frame, const QPoint& ownerClientOrigin, int x, int y,
                            const QRect& workArea)
{
    return KeepOnScreen(QRect(ownerClientOrigin + QPoint(x, y), frame.size()), workArea);
}

int AppMessageBox(const QString& text, unsigned flags, QWidget* owner)
{
    return PresentMessageBox({text, ApplicationTitle(), flags, owner});
}

int ShowErrorBox(const QString& text, QWidget* owner)
{
    return AppMessageBox(text, MB_ICONERROR, owner);
}

int ShowInfoBox(const QString& text, QWidget* owner)
{
    return AppMessageBox(text, MB_ICONINFORMATION, owner);
}

int AskYesNo(const QString& text, QWidget* owner)
{
    return AppMessageBox(text, MB_YESNO | MB_ICONQUESTION, owner);
}

bool IsDriveReady(const std::string& path)
{
    return CurrentDriveInfo().IsReady(AbsolutePath(path));
}

bool IsDriveEmpty(const std::string& path)
{
    return CurrentDriveInfo().IsEmpty(AbsolutePath(path));
}

bool IsFloppyDrive(const std::string& path)
{
    const auto drive = DriveOfPath(path);
    return drive && drive->kind == TDriveKind::Floppy;
}

bool IsCdDrive(const std::string& path)
{
    const auto drive = DriveOfPath(path);
    return drive && drive->kind == TDriveKind::CdRom;
}

std::string GetDriveRoot(const std::string& path)
{
    const auto drive = DriveOfPath(path);
    return drive ? drive->root : std::string();
}

std::string FindFloppyDrive()
{
    for (const auto& d : CurrentDriveInfo().Drives()) {
        if (d.kind != TDriveKind::Floppy)
            continue;
        // Adding the slash first makes the cut below right whether or not the root came with one.
        // A root of "/" is kept whole, since cutting it would give the "no drive" answer.
        std::string root = AddBackslash(d.root);
        if (root.size() > 1)
            root.pop_back();
        return root;
    }
    return std::string();
}
