// Paths and folders on POSIX: a folder name ends in "/" when file names are joined to it;
// the editor's private temporary folder; file lookup that tolerates the letter case of
// projects copied from case-insensitive file systems; and deletion of a folder tree that
// never follows a symbolic link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The path unchanged when it ends in "/", else the path followed by "/"; "" gives "/".
std::string AddTrailingSlash(std::string_view path);

// A name read from data that may be joined to a folder: not empty, not ".", no "/" or "\",
// no "..", no NUL byte. Other names are never looked up, so data cannot reach outside its folder.
bool IsPlainFileName(std::string_view name);

bool FileExists(const std::string& path);      // a file (or a link to one)
bool DirectoryExists(const std::string& path); // a folder (or a link to one)

// The file `name` in `folder` (which may lack its trailing "/"): the exact name when such a
// file exists, else the first (in byte order) entry of the folder whose name equals it
// without regard to letter case. Returns the full path, or "" when there is none or the name
// is not a plain file name.
std::string FindFileNoCase(const std::string& folder, std::string_view name);
// The same for a sub-folder; the result ends in "/".
std::string FindFolderNoCase(const std::string& folder, std::string_view name);
// The existing file found as above, or folder + name when there is none (for creating it).
std::string ResolveFileNoCase(const std::string& folder, std::string_view name);

// The per-user private temporary folder, with a trailing "/": $TMPDIR (else /tmp) +
// "/ardentale-<uid>/", created with mode 0700. An existing one is used only when it is a
// real folder (not a link) owned by the user; its mode is narrowed to 0700. When that path
// is taken by something else, a fresh private folder is made with mkdtemp and used for the
// rest of the run. Raises std::runtime_error when no private folder can be made.
std::string GetPrivateTempFolder();

// The sub-folder `name` of a private folder (such as the one above), checked the same way: a
// real folder owned by the user, its mode narrowed to 0700. Whatever else stands there (a
// link, a file, a folder of another owner) is removed without following links and a fresh
// folder made. Returns it with a trailing "/"; raises std::runtime_error when no private
// folder can be made there.
std::string GetPrivateSubFolder(const std::string& parent, const std::string& name);

// Deletes the entry `name` (a file or a link, never followed) of the folder; a folder that
// is itself a link is not entered, so nothing outside it is touched. False when nothing was
// deleted.
bool DeleteFileInFolder(const std::string& folder, const std::string& name);
// The same for several names, the folder opened once; returns how many were deleted.
int DeleteFilesInFolder(const std::string& folder, const std::vector<std::string>& names);

// Deletes the folder and everything in it. Files (read-only ones too) and links are
// removed; a link is never followed, so nothing outside the tree is touched. Sub-folders
// whose names begin with "." are left, and then the folder itself stays too. Failures are
// ignored: what cannot be deleted stays.
void DeleteFolderTree(const std::string& folder);
