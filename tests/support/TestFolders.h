// Temporary folders with files in them, for tests that need a project folder or a
// runtime package folder on disk.
#pragma once

#include <map>
#include <string>

namespace ardtest {

// The per-process scratch folder that the test main creates; every TempFolder lives in it.
void SetScratchRoot(const std::string& path);
const std::string& ScratchRoot();

// A fresh folder that is deleted with the object. Path() ends in "/".
class TempFolder {
public:
    explicit TempFolder(const std::string& hint = "folder");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Writes a file (creating the folders in its relative name) and returns its full path.
    std::string Write(const std::string& relative, const std::string& bytes = std::string());
    // Creates a folder (and its parents) and returns its full path with a trailing "/".
    std::string MakeDir(const std::string& relative);
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
};

// A project folder: a TempFolder named like a project, with optional files.
class TempProject : public TempFolder {
public:
    explicit TempProject(const std::map<std::string, std::string>& files = {});
};

// A runtime package folder with its material sub-folders and optional files.
class TempRuntimePackage : public TempFolder {
public:
    explicit TempRuntimePackage(const std::map<std::string, std::string>& files = {});
};

} // namespace ardtest
