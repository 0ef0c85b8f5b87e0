/*
 * Finds files and folders whose names may differ in letter case, provides folders reserved for the
 * current user, and deletes files and folder trees. Deletion works through an open descriptor of
 * the folder, so it stays in that folder even if the path is renamed meanwhile. IsPrivateFolder
 * decides whether a folder may be used, and DeleteFolderTree clears one that may not. A failed
 * search gives an empty string, while the private-folder functions throw when they cannot deliver.
 */
#include "Paths.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderPrefix(const std::string& folder)
{
    // Empty means the current folder and must stay empty, since AddTrailingSlash would turn it
    // into "/", the root.
    return folder.empty() ? std::string() : AddTrailingSlash(folder);
}

enum class TEntryKind { File, Folder };

bool IsKind(const std::string& path, TEntryKind kind)
{
    struct stat st {};
    // stat follows links, so a link to a file counts as a file.
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return kind == TEntryKind::Folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

QString Folded(std::string_view name)
{
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
}

std::string FindNoCase(const std::string& folder, std::string_view name, TEntryKind kind)
{
    if (!IsPlainFileName(name))
        return std::string();
    const std::string prefix = FolderPrefix(folder);
    const std::string exact = prefix + std::string(name);
    // The exact spelling wins and saves reading the folder.
    if (IsKind(exact, kind))
        return exact;
    DIR* dir = ::opendir(prefix.empty() ? "." : prefix.c_str());
    if (!dir)
        return std::string();
    const QString wanted = Folded(name);
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (Folded(entry) == wanted && IsKind(prefix + entry, kind))
            matches.push_back(entry);
    }
    ::closedir(dir);
    if (matches.empty())
        return std::string();
    // The order of readdir is not defined, so the smallest name in byte order is taken to give the
    // same answer each time: asked for "map.dat" with "Map.dat" and "MAP.DAT" present, it is
    // "MAP.DAT".
    return prefix + *std::min_element(matches.begin(), matches.end());
}

// Deletes the entries of the open folder fd; returns whether the folder is empty now.
bool ClearFolder(int fd, int depth)
{
    // A read-only folder's entries could not be removed; make it writable for its owner.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU && st.st_uid == ::geteuid())
        ::fchmod(fd, st.st_mode | S_IRWXU);
    // closedir closes the descriptor it was given, so the listing gets a duplicate, and fd stays
    // open for the deletions below and for the caller to close.
    const int listFd = ::dup(fd);
    if (listFd < 0)
        return false;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    // Names are collected first, because deleting entries during a readdir pass could disturb the
    // listing.
    std::vector<std::string> files, folders;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat es {};
        if (::fstatat(fd, name.c_str(), &es, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A link, even one to a folder, is an entry like a file: it is removed, never entered.
        (S_ISDIR(es.st_mode) ? folders : files).push_back(name);
    }
    ::closedir(dir);
    bool empty = true;
    for (const auto& name : files)
        if (::unlinkat(fd, name.c_str(), 0) != 0)
            empty = false;
    for (const auto& name : folders) {
        // A folder whose name starts with a dot is kept with its contents, and so are the folders
        // above it, as none of them is empty.
        if (name[0] == '.') {
            empty = false;
            continue;
        }
        // Each level keeps a descriptor open, so the depth is capped. O_NOFOLLOW makes the open
        // fail if the name has become a link since it was listed.
        const int sub =
            depth < 256 ? ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (sub < 0) {
            empty = false;
            continue;
        }
        const bool subEmpty = ClearFolder(sub, depth + 1);
        ::close(sub);
        if (!subEmpty || ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
            empty = false;
    }
    return empty;
}

// Not a pure test: a folder of our own with wider rights is narrowed, so mode 0755 (0755 & 077 is
// 055) becomes 0700 and passes. lstat is used so that a link to a folder is refused.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

std::string AddTrailingSlash(std::string_view path)
{
    std::string result(path);
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

bool IsPlainFileName(std::string_view name)
{
    // The length 3 is given so that the zero byte belongs to the forbidden set. Two dots are
    // refused anywhere, so "a..b" fails too.
    return !name.empty() && name != "." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool FileExists(const std::string& path)
{
    return IsKind(path, TEntryKind::File);
}

bool DirectoryExists(const std::string& path)
{
    return IsKind(path, TEntryKind::Folder);
}

std::string FindFileNoCase(const std::string& folder, std::string_view name)
{
    return FindNoCase(folder, name, TEntryKind::File);
}

std::string FindFolderNoCase(const std::string& folder, std::string_view name)
{
    const std::string found = FindNoCase(folder, name, TEntryKind::Folder);
    return found.empty() ? found : AddTrailingSlash(found);
}

std::string ResolveFileNoCase(const std::string& folder, std::string_view name)
{
    const std::string found = FindFileNoCase(folder, name);
    // Without a match the name is joined as given, so the result need not exist.
    return found.empty() ? FolderPrefix(folder) + std::string(name) : found;
}

// With TMPDIR "/var/tmp/" and user 1000 the result is "/var/tmp/ardentale-1000/".
std::string GetPrivateTempFolder()
{
    static std::optional<std::string> fallback;
    const char* env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    // Emptied so that the join below gives one leading slash, not two.
    if (base == "/")
        base.clear();
    const std::string path = base + "/ardentale-" + std::to_string(::geteuid());
    // A fresh folder made earlier is reused, so later calls agree on it, but only while it is
    // still private and belongs to the current TMPDIR.
    if (fallback && fallback->rfind(path + "-", 0) == 0 && IsPrivateFolder(*fallback))
        return AddTrailingSlash(*fallback);
    // An existing name is no failure yet; IsPrivateFolder decides whether it can be used.
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        if (IsPrivateFolder(path))
            return AddTrailingSlash(path);
    }
    // The usual name is taken by something we must not use: make a fresh folder instead.
    std::string tmpl = path + "-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("Cannot create a private temporary folder in " +
                                 (base.empty() ? "/" : base));
    fallback = tmpl;
    return AddTrailingSlash(tmpl);
}

// Keeps a folder that is already private together with its contents; anything else under that name
// is removed and replaced.
std::string GetPrivateSubFolder(const std::string& parent, const std::string& name)
{
    const std::string path = AddTrailingSlash(parent) + name;
    if (IsPrivateFolder(path))
        return AddTrailingSlash(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            DeleteFolderTree(path);
        else
            ::unlink(path.c_str());
    }
    // The name may exist again or still, so EEXIST is left to the check that follows.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("Cannot create the private folder " + path + ". " + std::strerror(errno));
    if (!IsPrivateFolder(path))
        throw std::runtime_error("The folder " + path + " is not private and cannot be replaced");
    return AddTrailingSlash(path);
}

bool DeleteFileInFolder(const std::string& folder, const std::string& name)
{
    return DeleteFilesInFolder(folder, {name}) == 1;
}

int DeleteFilesInFolder(const std::string& folder, const std::vector<std::string>& names)
{
    std::string path = folder;
    // A trailing slash would make open follow a link despite O_NOFOLLOW, so it is cut; "/" itself
    // stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int deleted = 0;
    // Names that are not plain are skipped, folders are not removed by unlinkat with flags 0, and
    // a name listed twice counts once.
    for (const std::string& name : names)
        if (IsPlainFileName(name) && ::unlinkat(fd, name.c_str(), 0) == 0)
            ++deleted;
    ::close(fd);
    return deleted;
}

void DeleteFolderTree(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Unlike in DeleteFilesInFolder, an empty path does not mean the current folder here.
    if (path.empty())
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The folder given is itself a link: remove the link, not what it points to.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(path.c_str());
        return;
    }
    const bool empty = ClearFolder(fd, 0);
    ::close(fd);
    if (empty)
        ::rmdir(path.c_str());
}
