// The test main must isolate every run from the user's own settings and folders.
#include <QGuiApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "TestFolders.h"

namespace {

std::string Env(const char* name)
{
    // getenv returns null for an unset variable, from which a std::string must not be built. Unset
    // and empty therefore look alike to the callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(Harness, EnvironmentIsPrivate)
{
    EXPECT_FALSE(Env("QT_QPA_PLATFORM").empty());
    EXPECT_EQ(Env("SDL_AUDIODRIVER"), "dummy");
    const std::string scratch = ardtest::ScratchRoot();
    // The parent of the scratch folder is the root that the private folders share. The slash added
    // in the comparison keeps a sibling whose name merely starts alike from matching.
    const std::string root = scratch.substr(0, scratch.rfind('/'));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "HOME"}) {
        SCOPED_TRACE(name);
        const std::string value = Env(name);
        EXPECT_EQ(value.rfind(root + "/", 0), 0u) << value;
        struct stat st {};
        ASSERT_EQ(::stat(value.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
}

TEST(Harness, SettingsLandInPrivateConfig)
{
    QSettings settings;
    EXPECT_EQ(settings.fileName().toStdString().rfind(Env("XDG_CONFIG_HOME") + "/", 0), 0u)
        << settings.fileName().toStdString();
}

TEST(Harness, TempFoldersHoldFilesAndVanish)
{
    std::string path;
    {
        ardtest::TempProject project({{"HOLMIR.ini", "[GameTitle]\r\n"}, {"Picture/a.png", "x"}});
        path = project.Path();
        ASSERT_EQ(path.back(), '/');
        EXPECT_EQ(project.Read("HOLMIR.ini"), "[GameTitle]\r\n");
        EXPECT_TRUE(project.Exists("Picture/a.png"));
        EXPECT_FALSE(project.Exists("Picture/b.png"));
        ::chmod((path + "Picture").c_str(), 0500);
    }
    // Picture was made read-only before the scope ended, so the clean-up has to cope with a folder
    // whose entries an ordinary user cannot remove as it stands.
    struct stat st {};
    EXPECT_NE(::stat(path.c_str(), &st), 0);
}

} // namespace
