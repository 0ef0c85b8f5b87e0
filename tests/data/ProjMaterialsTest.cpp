/*
 * Checks how material names are compared, listed and resolved to files. The fixture supplies a
 * temporary project and a temporary runtime package, and the code under test finds them through
 * ProjectFolder and the settings store. Listing puts the project's names first and adds the
 * package's names with a mark; lookup likewise prefers the project. Names are held in the active
 * code page while the files on disk have UTF-8 names, so the code page is part of the shared state
 * that each fixture test starts from.
 */
#include "ProjMaterials.h"

#include "CodePage.h"
#include "ProjSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolders.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class ProjMaterials : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCodePage(1252);
        // The store has to exist before the package path can be written through SettingsRegistry
        // below.
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
    }
    void TearDown() override
    {
        // The settings, the project folder and the code page are global, so they are reset here to
        // keep one test from affecting the next.
        FreeSettings();
        ResetCodePage();
    }
    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;
};

TEST(MaterialNames, NaturalOrder)
{
    // A name is split into a prefix and its trailing digits. Prefixes compare without regard to
    // letter case, then the digits compare as a number: Slime2 comes before Slime10 because 2 <
    // 10, and A007 equals A7. A missing number counts as 0, so Town equals Town0.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Slime2", "Slime10", -1},
        {"Town", "Town0", 0},
        {"hero1", "HERO1", 0},
        {"A007", "A7", 0},
        {"A0010", "A9", 1},
        {"Hero", "Hero1", -1},
        {"Apple", "banana", -1},
        {"123", "45", -1}, // all digits: the whole name is the prefix
        // Runs longer than 32 bits, and longer than ten digits, still compare as numbers.
        {"photo_20240101123000", "photo_3", 1},
        {"photo_20240101123000", "photo_20240101123001", -1},
        {"x99999999999", "x100000000000", -1},
        {"x0000000000000000005", "x5", 0},
        {"x12345678901", "x9999999999", 1},
    };
    // Only the sign of the comparison is part of its contract, so the result is reduced to -1, 0
    // or 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CompareMaterialNames(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign; a sort needs this symmetry to give a stable
        // meaning to the order.
        EXPECT_EQ(sign(CompareMaterialNames(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
    // The result is the length of the prefix before the trailing digits. A name made of digits
    // only has no such prefix and yields its full length, which is why "2024" gives 4 and not 0.
    EXPECT_EQ(LastNonDigitPos("Hero10"), 4u);
    EXPECT_EQ(LastNonDigitPos("Hero"), 4u);
    EXPECT_EQ(LastNonDigitPos("2024"), 4u);
    EXPECT_EQ(LastNonDigitPos(""), 0u);
}

TEST(MaterialNames, MarkHelpersAndExtensionLists)
{
    EXPECT_TRUE(HasRuntimePackageMark("Hero <Velk>"));
    // The mark includes the blank before the bracket, so a name that merely ends in the same
    // letters is not taken for a package name.
    EXPECT_FALSE(HasRuntimePackageMark("Hero<Velk>"));
    EXPECT_FALSE(HasRuntimePackageMark(" <Velk"));
    EXPECT_EQ(StripRuntimePackageMark("Hero <Velk>"), "Hero");
    EXPECT_EQ(StripRuntimePackageMark(" <Velk>"), "");
    EXPECT_EQ(StripRuntimePackageMark("Hero"), "Hero");
    EXPECT_EQ(ImageExtensions, (Names{"bmp", "png", "xyz"}));
    EXPECT_EQ(MusicExtensions, (Names{"mid", "wav"}));
    EXPECT_EQ(SoundExtensions, (Names{"wav"}));
    EXPECT_EQ(MovieExtensions, (Names{"avi", "mpg"}));
    EXPECT_EQ(MaterialFolderNames.size(), 14u);
    // Pointers are compared, so the result must be the shared list itself and not an equal copy.
    EXPECT_EQ(MaterialFolderExtensions("Music"), &MusicExtensions);
    EXPECT_EQ(MaterialFolderExtensions("sound"), &SoundExtensions);
    EXPECT_EQ(MaterialFolderExtensions("Movie"), &MovieExtensions);
    EXPECT_EQ(MaterialFolderExtensions("CharSet"), &ImageExtensions);
    EXPECT_EQ(MaterialFolderExtensions("Title"), &ImageExtensions);
    EXPECT_EQ(MaterialFolderExtensions("Other"), nullptr);
}

TEST_F(ProjMaterials, ListMaterialFolderFiltersAndSorts)
{
    for (const char* f :
         {"Hero1.png", "Hero10.bmp", "Hero2.xyz", "Town.bmp", "town.PNG", "Slime.BMP", "notes.txt",
          ".hidden.png", "noext", "photo_20240101123000.png", "photo_3.png", "Caf\xC3\xA9.png"})
        project.Write(std::string("Picture/") + f);
    // A folder whose name ends in a listed extension must not show up as a material.
    project.MakeDir("Picture/Folder.png");
    Names list{"stale"};
    ListMaterialFolder(list, project.Path() + "Picture", ImageExtensions);
    // Town.bmp and town.PNG differ only in case and extension and merge into one entry. The UTF-8
    // bytes C3 A9 come back as E9, the same letter in code page 1252.
    EXPECT_EQ(list, (Names{"Caf\xE9", "Hero1", "Hero2", "Hero10", "photo_3", "photo_20240101123000", "Slime",
                           "Town"}));
    ListMaterialFolder(list, project.Path() + "Missing", ImageExtensions);
    EXPECT_TRUE(list.empty());
}

TEST_F(ProjMaterials, ProjectNamesFirstThenMarkedPackageNames)
{
    for (const char* f : {"Slime.png", "Hero2.bmp", "Hero10.bmp"})
        project.Write(std::string("Monster/") + f);
    for (const char* f : {"hero2.png", "Zed10.png", "Apple.xyz", "Zed9.bmp", "Slime.bmp"})
        package.Write(std::string("Monster/") + f);
    Names list;
    ListMaterials(list, "Monster", ImageExtensions);
    // The package's hero2 and Slime are dropped because the project has those names in some letter
    // case. The rest is sorted by itself after the project's names, so Apple follows Slime and
    // Zed9 precedes Zed10.
    EXPECT_EQ(list, (Names{"Hero2", "Hero10", "Slime", "Apple <Velk>", "Zed9 <Velk>", "Zed10 <Velk>"}));

    // The project's folder may be spelled in another case.
    fs::rename(project.Path() + "Monster", project.Path() + "monster");
    ListMaterials(list, "Monster", ImageExtensions);
    EXPECT_EQ(list.front(), "Hero2");
    EXPECT_EQ(list.size(), 6u);
}

TEST_F(ProjMaterials, EmptyPackagePathAddsNothingNew)
{
    project.Write("Music/Theme.mid");
    package.Write("Music/Extra.mid");
    SettingsRegistry->WriteString(RegRuntimePackagePath, "");
    const fs::path saved = fs::current_path();
    // With the project as working directory, an empty package path used as a relative one would
    // lead to the project's own Music folder.
    fs::current_path(project.Path());
    Names list;
    ListMaterials(list, "Music", MusicExtensions);
    // The working directory belongs to the whole process, so it is put back before the check.
    fs::current_path(saved);
    EXPECT_EQ(list, (Names{"Theme"}));
}

TEST_F(ProjMaterials, FindMaterialFileOrderAndShadowing)
{
    const std::string pbmp = project.Write("Picture/Hero.bmp");
    project.Write("Picture/Hero.png");
    const std::string ppng = project.Write("Picture/Town.PNG");
    package.Write("Picture/Town.bmp");
    const std::string kxyz = package.Write("Picture/Slime.xyz");
    const std::string pwav = project.Write("Music/Theme.wav");
    package.Write("Music/Theme.mid");
    const std::string cafe = project.Write("FaceSet/Caf\xC3\xA9.png");
    // This file exists, so "../secret" below gives an empty result because the name is refused,
    // not because nothing is there.
    project.Write("secret.bmp");

    // Three outcomes are covered: a match gives the full path, an unmatched plain name comes back
    // unchanged, and a name with path parts gives an empty string.
    const struct {
        const char* name;
        const char* folder;
        const TExtensionList* extensions;
        std::string expected;
    } cases[] = {
        {"Hero", "Picture", &ImageExtensions, pbmp},  // bmp before png
        {"hero", "picture", &ImageExtensions, pbmp},  // letter case of name and folder
        {"Town", "Picture", &ImageExtensions, ppng},  // the project shadows the package; upper-case extension
        {"Slime", "Picture", &ImageExtensions, kxyz}, // only in the package
        {"Theme", "Music", &MusicExtensions, pwav},   // the project's wav before the package's mid
        {"Caf\xE9", "FaceSet", &ImageExtensions, cafe}, // the name in the code page, the file in UTF-8
        {"Ghost", "Picture", &ImageExtensions, "Ghost"}, {"(OFF)", "Sound", &SoundExtensions, "(OFF)"},
        {"", "Picture", &ImageExtensions, ""},           {"../secret", "Picture", &ImageExtensions, ""},
        {"..", "Picture", &ImageExtensions, ""},         {"Picture/Hero", ".", &ImageExtensions, ""},
        {"sub\\Hero", "Picture", &ImageExtensions, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindMaterialFile(c.name, c.folder, *c.extensions), c.expected) << c.name;
}

TEST_F(ProjMaterials, DoubleByteNamesWhoseSecondByteLooksLikeABackslash)
{
    struct Case {
        int codePage;
        const char* name; // one character whose second byte is 0x5C
    };
    for (const Case& c : {Case{932, "\x95\x5C"}, Case{936, "\x81\x5C"}, Case{950, "\xA5\x5C"}}) {
        SCOPED_TRACE(c.codePage);
        SetCodePage(c.codePage);
        bool ok = false;
        // The conversion must read the two bytes as one character; taken singly, the 0x5C would
        // look like a path separator and the name would be refused.
        const std::string fileName = CodePageToFileName(c.name, &ok);
        ASSERT_TRUE(ok);
        const std::string file = project.Write("Picture/" + fileName + ".png");
        EXPECT_EQ(FindMaterialFile(c.name, "Picture", ImageExtensions), file);
        std::vector<std::string> listed;
        ListMaterials(listed, "Picture", ImageExtensions);
        EXPECT_EQ(listed, Names{c.name});
        // A backslash of its own is still refused.
        project.Write("Picture/a\\b.png");
        EXPECT_EQ(FindMaterialFile("a\\b", "Picture", ImageExtensions), "");
        // Clears the folder so that the next code page does not list this round's files.
        fs::remove_all(project.Path() + "Picture");
    }
}

} // namespace
