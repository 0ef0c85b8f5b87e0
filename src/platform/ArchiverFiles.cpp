/*
 * Turns the text of a response list into an ordered list of archive members, reading the disk as
 * it goes. AddResponseList sends each line to SetBaseFolder or AddName; a name is split into
 * components, which Resolve matches against real folders one level per call. What the last
 * component matches goes through AddPath, and for folders AddTree, to Add. Add appends or replaces
 * entries and keeps index_, the map from case-folded stored path to position in entries_, in step
 * with them. A base folder must come before the first name.
 */
#include "ArchiverFiles.h"

#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Folds ASCII letters alone, so bytes from 0x80 up stay as they are and a folded text keeps its
// length. Add relies on that when it uses offsets from a stored path in its folded key.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldCase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), Fold);
    return s;
}

bool HasWildcard(const std::string& s)
{
    return s.find_first_of("?*") != std::string::npos;
}

[[noreturn]] void Refuse(int32_t code, const std::string& what)
{
    throw EArchiverError(code, what);
}

// Names of a folder's entries other than "." and ".." and the editor's temporary files
// (never packed: a save killed half way leaves one), sorted bytewise.
std::vector<std::string> ListFolder(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        Refuse(kArchiverReadFailed, "Cannot read the folder \"" + folder + "\". " + std::strerror(errno));
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure, and errno alone tells the two apart, so
    // it is cleared before each call.
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && !IsOwnTempFileName(name))
            names.push_back(name);
        errno = 0;
    }
    // Saved before closedir, which may set errno itself.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        Refuse(kArchiverReadFailed, "Cannot read the folder \"" + folder + "\". " + std::strerror(error));
    // Resolve's binary search needs this order, and it makes the member order independent of the
    // order in which the file system lists names.
    std::sort(names.begin(), names.end());
    return names;
}

// A stored component must survive the archive and an extraction on either system: no
// quote, CR or LF (refused throughout), no backslash (a separator on Windows) and no 0xFF
// byte (the separator inside the archive's folder names).
void CheckStoredComponent(const std::string& name, const std::string& path)
{
    if (name.find_first_of(std::string("\"\r\n\\\xFF", 5)) != std::string::npos)
        Refuse(kArchiverRefusedList, "The name \"" + path + "\" cannot be stored");
}

} // namespace

// Walks both strings once and, on a mismatch, returns to the latest "*" and lets it take one more
// byte. For "*.txt" and "a.b.txt" the first dot matches, "t" against "b" fails, and the star grows
// until it covers "a.b". Going back to the latest star is enough, so no recursion is needed.
bool ArchiverNameMatches(const std::string& pattern, const std::string& name)
{
    size_t p = 0, s = 0;
    size_t star = std::string::npos, resume = 0;
    while (s < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || (pattern[p] != '*' && Fold(pattern[p]) == Fold(name[s])))) {
            ++p;
            ++s;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; resume marks the name position from which it can be
            // widened later.
            star = p++;
            resume = s;
        } else if (star != std::string::npos) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left over may match nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void TArchiverFileList::AddResponseList(const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.find('\r') != std::string::npos)
            Refuse(kArchiverRefusedList, "A line of the response list holds a lone CR");
        const size_t quotes = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
        // The size test sends a line of two bare quotes to the refusal below instead of taking it
        // as an empty base folder.
        if (quotes == 2 && line.size() > 2 && line.front() == '"' && line.back() == '"')
            SetBaseFolder(line.substr(1, line.size() - 2));
        else if (quotes == 0)
            AddName(line);
        else
            Refuse(kArchiverRefusedList, "The response list line \"" + line + "\" is not understood");
    }
}

void TArchiverFileList::SetBaseFolder(const std::string& folder)
{
    if (folder.empty() || folder.front() != '/' || folder.find_first_of("\"\r\n") != std::string::npos)
        Refuse(kArchiverRefusedList, "The base folder \"" + folder + "\" is not a full path");
    // The closing slash lets Resolve and AddTree append an entry's name directly.
    base_ = folder.back() == '/' ? folder : folder + "/";
    ListFolder(base_); // an unreadable base folder fails the call here
}

void TArchiverFileList::AddName(const std::string& name)
{
    if (base_.empty())
        Refuse(kArchiverRefusedList, "The name \"" + name + "\" comes before any base folder");
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/')
        Refuse(kArchiverRefusedList, "The name \"" + name + "\" is not relative to the base folder");
    std::vector<std::string> components;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string c = path.substr(at, end - at);
        at = end + 1;
        // Doubled, trailing and "." parts drop out: "docs//./a.txt" gives "docs" and "a.txt".
        if (c.empty() || c == ".")
            continue;
        // Refusing ".." keeps a name from climbing above the base folder and keeps such parts out
        // of stored paths.
        if (c == ".." || c.find_first_of("\"\r\n") != std::string::npos)
            Refuse(kArchiverRefusedList, "The name \"" + name + "\" is refused");
        components.push_back(c);
    }
    if (components.empty())
        Refuse(kArchiverRefusedList, "The name \"" + name + "\" names no file");
    Resolve(components, 0, base_, std::string());
}

void TArchiverFileList::Resolve(const std::vector<std::string>& components, size_t index,
                                const std::string& folder, const std::string& storedPrefix)
{
    const std::string& pattern = components[index];
    const std::vector<std::string> names = ListFolder(folder);
    std::vector<std::string> matches;
    // Where "Readme" and "README" stand side by side, a plain name takes just the one spelt
    // exactly so. Without an exact match, every spelling that differs in case alone is taken.
    if (!HasWildcard(pattern) && std::binary_search(names.begin(), names.end(), pattern)) {
        matches.push_back(pattern);
    } else {
        for (const std::string& n : names)
            if (ArchiverNameMatches(pattern, n))
                matches.push_back(n);
    }
    const bool last = index + 1 == components.size();
    for (const std::string& m : matches) {
        if (last) {
            AddPath(folder + m, storedPrefix + m);
            continue;
        }
        struct stat st {};
        if (::stat((folder + m).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // A folder passed on the way down never reaches AddPath, so its name is checked here
            // before it becomes part of deeper stored paths.
            CheckStoredComponent(m, storedPrefix + m);
            Resolve(components, index + 1, folder + m + "/", storedPrefix + m + "/");
        }
    }
}

// Links are followed; what is neither a regular file nor a folder (a broken link, a device,
// a pipe) is skipped, since reading it could block or would not give a file's bytes.
void TArchiverFileList::AddPath(const std::string& path, const std::string& stored)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return;
    const std::string name = stored.substr(stored.rfind('/') + 1);
    if (S_ISDIR(st.st_mode)) {
        CheckStoredComponent(name, stored);
        AddTree(path + "/", stored + "/", st.st_mtime);
    } else if (S_ISREG(st.st_mode)) {
        CheckStoredComponent(name, stored);
        Add({stored, path, false, st.st_mtime});
    }
}

void TArchiverFileList::AddTree(const std::string& folder, const std::string& stored, int64_t mtime)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        Refuse(kArchiverReadFailed, "Cannot read the folder \"" + folder + "\". " + std::strerror(errno));
    // Device and inode identify a folder whatever path or link led to it.
    const std::pair<uint64_t, uint64_t> id{st.st_dev, st.st_ino};
    if (std::find(openFolders_.begin(), openFolders_.end(), id) != openFolders_.end())
        return; // a link back to a folder being taken
    // The folder goes in ahead of its contents, so Add can find its spelling for them, and an
    // empty folder still gets a member.
    Add({stored, folder, true, mtime});
    // Holds just the folders on the current way down. A link to a parent is stopped, while two
    // links side by side to one folder are both packed.
    openFolders_.push_back(id);
    for (const std::string& n : ListFolder(folder))
        AddPath(folder + n, stored + n);
    openFolders_.pop_back();
}

void TArchiverFileList::ExcludeFile(const std::string& path)
{
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return;
    // Compares file identity, not paths, so members that reach the target through a link are
    // dropped too.
    std::erase_if(entries_, [&](const TArchiverEntry& e) {
        struct stat st {};
        return !e.folder && ::stat(e.source.c_str(), &st) == 0 && st.st_dev == target.st_dev &&
               st.st_ino == target.st_ino;
    });
    // Erasing shifts the positions of later entries, so the index is rebuilt from scratch.
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(FoldCase(entries_[i].stored), i);
}

// Folders spelt differently in letter case are one folder (as on Windows): every stored
// path takes the spelling under which its folders first came, and a member replacing an
// earlier one keeps the earlier stored path.
void TArchiverFileList::Add(TArchiverEntry entry)
{
    const std::string key = FoldCase(entry.stored);
    for (size_t slash = entry.stored.find('/'); slash != std::string::npos;
         slash = entry.stored.find('/', slash + 1)) {
        // With "Docs/" already listed, "docs/a.txt" becomes "Docs/a.txt". The replaced prefix has
        // the same length, so slash stays a valid offset.
        const auto known = index_.find(key.substr(0, slash + 1));
        if (known != index_.end())
            entry.stored.replace(0, slash + 1, entries_[known->second].stored);
    }
    const auto found = index_.find(key);
    if (found != index_.end()) {
        // Position and stored path stay those of the earlier member; source and time come from the
        // new one.
        entry.stored = entries_[found->second].stored;
        entries_[found->second] = std::move(entry);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back(std::move(entry));
}
