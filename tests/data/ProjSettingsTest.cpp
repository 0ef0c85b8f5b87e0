/*
 * Checks that settings reach the right file and come back unchanged. Three places are involved:
 * the settings store, the editor ini and an ini inside each project folder. Tests write through
 * the setters, then read through the getters or compare the raw file text. ProjectFolder is global
 * state tied to the store's lifetime: freeing the settings clears it, while creating the store on
 * first use must leave it alone.
 */
#include "ProjSettings.h"

#include "ProfileFile.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include "TestFolders.h"

namespace {

// Each test gets its own settings file and editor ini, and leaves no store behind.
class ProjSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSettings(dir.Path() + "Ardentale.conf");
        SetEditorIniName(dir.Path() + "ardentale.ini");
    }
    void TearDown() override
    {
        FreeSettings();
        SetEditorIniName("");
    }
    ardtest::TempFolder dir;
};

TEST_F(ProjSettings, StoreDefaultsAndRoundTrips)
{
    EXPECT_EQ(GetRuntimePackagePath(), "");
    EXPECT_TRUE(GetFullScreenFlag());
    EXPECT_FALSE(GetShowTitleFlag());
    EXPECT_EQ(GetMaterialPath(), "");
    EXPECT_FALSE(GetIncludeVelkOption());
    EXPECT_EQ(GetPlayerLauncher(), "");
    EXPECT_FALSE(GetFormPlacement("TFormTavMain"));

    SettingsRegistry->WriteString(RegRuntimePackagePath, "/opt/Velk");
    // The getter supplies the closing slash, and a path that already has one does not get a
    // second.
    EXPECT_EQ(GetRuntimePackagePath(), "/opt/Velk/");
    SettingsRegistry->WriteString(RegRuntimePackagePath, "/opt/Velk/");
    EXPECT_EQ(GetRuntimePackagePath(), "/opt/Velk/");

    SetFullScreenFlag(false);
    SetShowTitleFlag(true);
    SetMaterialPath("/home/u/Bilder/\xE9t\xE9/");
    SetIncludeVelkOption(true);
    SetApplicationPath("/usr/lib/ardentale/");
    // The length is given because the text contains zero bytes, which would otherwise end it after
    // the first byte: 4 leading bytes plus 9 for " geometry" make 13.
    const std::string placement("\x01\x00\x00\xff geometry", 13);
    SetFormPlacement("TFormTavMain", placement);
    ProjectFolder = "/somewhere/";

    // A fresh store on the same file sees every value; freeing the settings clears the
    // project folder.
    FreeSettings();
    EXPECT_EQ(ProjectFolder, "");
    CreateSettings(dir.Path() + "Ardentale.conf");
    EXPECT_FALSE(GetFullScreenFlag());
    EXPECT_TRUE(GetShowTitleFlag());
    EXPECT_EQ(GetMaterialPath(), "/home/u/Bilder/\xE9t\xE9/");
    EXPECT_TRUE(GetIncludeVelkOption());
    EXPECT_EQ(SettingsRegistry->ReadString(RegApplicationPath, ""), "/usr/lib/ardentale/");
    EXPECT_EQ(GetFormPlacement("TFormTavMain"), placement);
    // Placements are stored under the form's name followed by _Placement.
    EXPECT_TRUE(SettingsRegistry->ValueExists("TFormTavMain_Placement"));
}

TEST_F(ProjSettings, EditorIniDefaultsToTheProgramFolder)
{
    EXPECT_EQ(GetProjectBasePath(), GetApplicationDir());
    EXPECT_EQ(GetOpenedProjectFolder(), GetApplicationDir());
    // Reading defaults must not create the ini file.
    EXPECT_FALSE(dir.Exists("ardentale.ini"));

    SetProjectBasePath("/data/Projects/");
    SetOpenedProjectFolder("Project1");
    EXPECT_EQ(dir.Read("ardentale.ini"),
              "[Ardentale]\r\nProjectBasePath=/data/Projects/\r\nOpenedProjectFolder=Project1\r\n");
    SetOpenedProjectFolder("");
    EXPECT_EQ(GetOpenedProjectFolder(), "") << "an emptied key is not the default";
    EXPECT_EQ(GetProjectBasePath(), "/data/Projects/");
}

TEST_F(ProjSettings, ProjectIniKeys)
{
    const std::string project = dir.MakeDir("Game1");
    // MakeDir returns a path with a closing slash. Both spellings are used below and must lead to
    // the same ini file.
    const std::string noSlash = project.substr(0, project.size() - 1);
    EXPECT_EQ(GetGameTitle(noSlash), "Untitled");
    EXPECT_EQ(GetMapEditMode(project), 0);
    EXPECT_EQ(GetMapEditZoom(project), 0);

    SetGameTitle(noSlash, "The \x93Quest\x94");
    SetMapEditMode(project, 2);
    SetMapEditZoom(project, 3);
    EXPECT_EQ(GetGameTitle(project), "The \x93Quest\x94");
    EXPECT_EQ(GetMapEditMode(noSlash), 2);
    EXPECT_EQ(GetMapEditZoom(project), 3);
    EXPECT_EQ(dir.Read("Game1/HOLMIR.ini"),
              "[HOLMIR]\r\nGameTitle=The \x93Quest\x94\r\nMapEditMode=2\r\nMapEditZoom=3\r\n");

    // A project copied from a case-insensitive file system keeps its own file name.
    const std::string other = dir.MakeDir("Game2");
    dir.Write("Game2/holmir.INI", "[holmir]\r\ngametitle=Old\r\n");
    EXPECT_EQ(GetGameTitle(other), "Old");
    SetGameTitle(other, "New");
    // Section, key and file name are matched without regard to case, and the write keeps their
    // existing spelling instead of adding a second GameTitle.
    EXPECT_EQ(dir.Read("Game2/holmir.INI"), "[holmir]\r\ngametitle=New\r\n");
    EXPECT_FALSE(dir.Exists("Game2/HOLMIR.ini"));

    // A plain file stands where a folder is needed, so the ini cannot be written and the setter
    // must report it.
    EXPECT_THROW(SetGameTitle(dir.Write("plainfile") + "/x", "T"), EIniFileException);
}

TEST_F(ProjSettings, FullPackageFlagIsPresentOnlyWhileSet)
{
    ProjectFolder = dir.MakeDir("Game");
    SetFullPackageFlag(false);
    EXPECT_FALSE(dir.Exists("Game/HOLMIR.ini")) << "clearing a missing key creates no file";
    const std::string before = "[HOLMIR]\r\nGameTitle=G\r\n";
    dir.Write("Game/HOLMIR.ini", before);
    SetFullPackageFlag(false);
    EXPECT_EQ(dir.Read("Game/HOLMIR.ini"), before);
    SetFullPackageFlag(true);
    EXPECT_EQ(dir.Read("Game/HOLMIR.ini"), before + "FullPackageFlag=1\r\n");
    SetFullPackageFlag(false);
    // Clearing removes the key instead of storing 0, which brings the file back to its earlier
    // bytes.
    EXPECT_EQ(dir.Read("Game/HOLMIR.ini"), before);
}

} // namespace

namespace {

TEST(ProjSettingsLifetime, StoreCreatedOnFirstUseKeepsTheOpenProject)
{
    ardtest::TempFolder dir;
    // Removes any store left by earlier tests so that the read below has to create one. It must
    // come before the assignment, since freeing also clears ProjectFolder.
    FreeSettings();
    ProjectFolder = dir.Path();
    // The first read creates the store lazily; the open project must survive that.
    (void)GetRuntimePackagePath();
    EXPECT_NE(SettingsRegistry, nullptr);
    EXPECT_EQ(ProjectFolder, dir.Path());
    FreeSettings();
    EXPECT_TRUE(ProjectFolder.empty());
}

} // namespace
