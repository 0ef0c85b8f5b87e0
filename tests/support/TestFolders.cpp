/*
 * Builds scratch folders for tests under one process-wide root string, which the test main
 * replaces before the first folder is made. A numbered folder is created in the constructor,
 * filled through relative names and removed in the destructor. The derived types only add a loop
 * that writes a map of files.
 */
#include "TestFolders.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ardtest {

namespace {
std::string& Root()
{
    // Read once, on the first call; without SetScratchRoot, folders land in the system temp
    // folder.
    static std::string root = fs::temp_directory_path().string();
    return root;
}
std::atomic<int> counter{0};
} // namespace

void SetScratchRoot(const std::string& path) { Root() = path; }
const std::string& ScratchRoot() { return Root(); }

TempFolder::TempFolder(const std::string& hint)
{
    fs::path p = fs::path(Root()) / (hint + "-" + std::to_string(++counter));
    // The counter restarts with each process, so a shared root may still hold a folder of this
    // name.
    fs::remove_all(p);
    fs::create_directories(p);
    path_ = p.string() + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // Tests may leave read-only entries behind; make the tree writable before removing it.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so a link's target outside the tree would be
        // altered. A folder gets its rights before the increment descends into it.
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes)
{
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here, because writing to an unopened stream leaves it failed.
    if (!out)
        throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

std::string TempFolder::MakeDir(const std::string& relative)
{
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p);
    std::string s = p.string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

// A missing file reads as an empty string; Exists tells the two apart.
std::string TempFolder::Read(const std::string& relative) const
{
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempFolder::Exists(const std::string& relative) const
{
    std::error_code ec;
    // Looks at the link itself, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(fs::path(path_) / relative, ec));
}

TempProject::TempProject(const std::map<std::string, std::string>& files) : TempFolder("Project")
{
    for (const auto& [name, bytes] : files)
        Write(name, bytes);
}

TempRuntimePackage::TempRuntimePackage(const std::map<std::string, std::string>& files)
    : TempFolder("RuntimePackage")
{
    for (const auto& [name, bytes] : files)
        Write(name, bytes);
}

} // namespace ardtest
