// Shared main of every test program. It isolates the run before anything else happens:
// test discovery runs these programs too, so the environment is set here, not in CMake.
#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolders.h"

namespace {

// Returns a fresh folder with a unique name, trying TMPDIR first and then /tmp. An empty TMPDIR
// counts as unset. If both fail the program exits with 2 before any test runs.
std::string MakePrivateRoot()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/ardentale-test-XXXXXX";
    // mkdtemp replaces the X characters in the string's own buffer, so tmpl then holds the real
    // path.
    if (!mkdtemp(tmpl.data())) {
        tmpl = "/tmp/ardentale-test-XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
    }
    return tmpl;
}

std::string MakeSub(const std::string& root, const char* name)
{
    std::string path = root + "/" + name;
    ::mkdir(path.c_str(), 0700);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept, while the audio driver below is always replaced.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // Must come before TMPDIR is redirected, since it reads the caller's value.
    const std::string root = MakePrivateRoot();
    setenv("XDG_CONFIG_HOME", MakeSub(root, "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", MakeSub(root, "runtime").c_str(), 1);
    setenv("TMPDIR", MakeSub(root, "tmp").c_str(), 1);
    setenv("HOME", MakeSub(root, "home").c_str(), 1);
    ardtest::SetScratchRoot(MakeSub(root, "scratch"));

    // Declared outside the block so that the application object is destroyed before its folders
    // are removed, while the result survives.
    int result;
    {
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName("Orrel");
        QCoreApplication::setApplicationName("Ardentale");
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }

    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
    return result;
}
