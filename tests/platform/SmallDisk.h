// A folder on a nearly full disk (and the listing of a folder), for tests of writes that fail half way: a
// small tmpfs mounted there when the test may mount one; otherwise the size of every file written while Run
// is active is limited with RLIMIT_FSIZE, which fails a write the same way (a short write, then an error).
#pragma once

#include "TestFolders.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

namespace ardtest {

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) : bytes_(bytes), folder_("smalldisk")
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Ends in "/".
    const std::string& Path() const { return folder_.Path(); }
    // The system's reason for a write that does not fit.
    const char* Reason() const { return mounted_ ? "No space left on device" : "File too large"; }

    // Runs f with the limit in force; exceptions pass on after the limit is lifted.
    void Run(const std::function<void()>& f) const
    {
        if (mounted_) {
            f();
            return;
        }
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = bytes_;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limited);
        try {
            f();
        } catch (...) {
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
            throw;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    size_t bytes_;
    TempFolder folder_;
    bool mounted_ = false;
};

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ardtest
