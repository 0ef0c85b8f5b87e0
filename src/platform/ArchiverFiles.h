// The archiver's response list: which files and folders go into the archive, and under
// which stored paths.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A refused or failed archiver call; code is the entry's non-zero result.
class EArchiverError : public std::runtime_error {
public:
    EArchiverError(int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int32_t Code() const { return code_; }

private:
    int32_t code_;
};

enum : int32_t {
    kArchiverRefusedCommand = 1,
    kArchiverRefusedList = 2,
    kArchiverReadFailed = 3,
    kArchiverWriteFailed = 4,
    kArchiverFailed = 5,
};

struct TArchiverEntry {
    std::string stored; // "/" between components; a folder's path ends in "/"
    std::string source; // full path on disk
    bool folder = false;
    int64_t mtime = 0;
};

// Collects the members named by a response list. Lines (CR LF, or LF alone) are either a
// base folder in double quotes, which the names after it are relative to, or a name: a file,
// a folder (taken with everything in it) or a pattern with "?" and "*", whose components may
// be separated by "/" or "\" and are matched without regard to ASCII letter case (an exact
// match of a plain name is preferred). Names that match nothing are skipped, and so are the
// editor's temporary files (IsOwnTempFileName), wherever they stand. A later member
// with the same stored path (letter case ignored) replaces the earlier one in its place.
// Raises EArchiverError for a refused line or name and for a folder that cannot be read.
class TArchiverFileList {
public:
    void AddResponseList(const std::string& text);
    void SetBaseFolder(const std::string& folder);
    void AddName(const std::string& name);

    // Drops the members read from this file (the archive being replaced is not packed into itself).
    void ExcludeFile(const std::string& path);

    const std::vector<TArchiverEntry>& Entries() const { return entries_; }

private:
    void Resolve(const std::vector<std::string>& components, size_t index, const std::string& folder,
                 const std::string& storedPrefix);
    void AddPath(const std::string& path, const std::string& stored);
    void AddTree(const std::string& folder, const std::string& stored, int64_t mtime);
    void Add(TArchiverEntry entry);

    std::string base_;
    std::vector<TArchiverEntry> entries_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::pair<uint64_t, uint64_t>> openFolders_; // device and inode, against link cycles
};

// Whether a name matches a pattern of "?" (one byte) and "*" (any bytes), ASCII case ignored.
bool ArchiverNameMatches(const std::string& pattern, const std::string& name);
