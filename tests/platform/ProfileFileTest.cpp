/*
 * Checks reading and editing of INI files. Reads are lenient and fall back to the caller's default
 * when the file, section, key or a valid number is missing. Writes change the line concerned,
 * leave the other bytes alone and show up in later reads through the same object. What cannot be
 * stored, or a file that cannot be read or written, raises EIniFileException and leaves the disk
 * as it was.
 */
#include "ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "TestFolders.h"

namespace {

TEST(ProfileFile, MissingFileReadsDefaultsAndNamesIgnoreCase)
{
    ardtest::TempFolder dir;
    TProfileFile none(dir.Path() + "missing.ini");
    EXPECT_EQ(none.ReadString("HOLMIR", "GameTitle", "Untitled"), "Untitled");
    EXPECT_EQ(none.ReadInteger("HOLMIR", "MapEditZoom", 3), 3);
    EXPECT_TRUE(none.ReadBool("A", "B", true));
    EXPECT_FALSE(none.SectionExists("HOLMIR"));

    // Blanks around a key or value are dropped, while quotes keep the blanks inside them. Line
    // ends may be mixed within one file.
    TProfileFile ini(dir.Write("a.ini",
                               "; comment\r\n[holmir]\r\n  gametitle =  My Game  \r\nQuoted=\"  x \"\r\n"
                               "Num=0x1F\r\nBad=12abc\r\nDup=1\r\nDup=2\r\n[Other]\nGameTitle=No\n"));
    EXPECT_EQ(ini.ReadString("HOLMIR", "GameTitle", "Untitled"), "My Game");
    EXPECT_EQ(ini.ReadString("Holmir", "QUOTED", ""), "  x ");
    // 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("HOLMIR", "Num", 0), 31);
    // The whole text has to be a number; the leading 12 is not taken by itself.
    EXPECT_EQ(ini.ReadInteger("HOLMIR", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("HOLMIR", "Dup", 0), 1) << "the first of two keys counts";
    EXPECT_EQ(ini.ReadString("other", "gametitle", ""), "No");
    EXPECT_TRUE(ini.ValueExists("HOLMIR", "num"));
    EXPECT_FALSE(ini.ValueExists("HOLMIR", "Missing"));
}

TEST(ProfileFile, StrToIntDefCases)
{
    // Hex may fill all 32 bits and wraps, so 0XFFFFFFFF is -1, but $100000000 needs 33 bits and
    // gives the default. Decimal must fit the signed range, so 2147483648 fails by one. The
    // default 9 is not the value of any valid row, which keeps the two outcomes apart.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {{"0", 0},
                 {"-12", -12},
                 {" 42 ", 42},
                 {"$ff", 255},
                 {"0XFFFFFFFF", -1},
                 {"2147483647", INT32_MAX},
                 {"-2147483648", INT32_MIN},
                 {"2147483648", 9},
                 {"", 9},
                 {"1e3", 9},
                 {"0x", 9},
                 {"$100000000", 9}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntDef(c.text, 9), c.expected) << c.text;
}

TEST(ProfileFile, WriteKeepsEveryOtherLineByteForByte)
{
    ardtest::TempFolder dir;
    const std::string before = "; made by hand\n[Ardentale]\nProjectBasePath=/old/\n\n  ; note\r\n"
                               "[Setup]\r\nDiskNumber=2\r\n\r\n[Last]\r\nx=\xE9t\xE9";
    // The text mixes LF and CRLF, has notes and blank lines, holds bytes that are not UTF-8 and
    // ends without a line break. Writing it anew from parsed values would lose these.
    TProfileFile ini(dir.Write("e.ini", before));
    // The key is found whatever its case, and the spelling in the file stays.
    ini.WriteString("ARDENTALE", "projectbasepath", "/new/");
    ini.WriteString("Ardentale", "OpenedProjectFolder", "Game \x82\xA0");
    // The new key goes before the blank line that separates the sections, not after it.
    ini.WriteInteger("Setup", "GameTitle", -5);
    // The last line has no line end, so it must get one first; otherwise the new key would become
    // part of the value of x.
    ini.WriteBool("Last", "Flag", true);
    ini.WriteString("New", "Key", "v");
    // A changed line keeps its own line end; a new key goes after the section's last line.
    EXPECT_EQ(dir.Read("e.ini"), "; made by hand\n[Ardentale]\nProjectBasePath=/new/\n\n  ; note\r\n"
                                 "OpenedProjectFolder=Game \x82\xA0\r\n"
                                 "[Setup]\r\nDiskNumber=2\r\nGameTitle=-5\r\n\r\n"
                                 "[Last]\r\nx=\xE9t\xE9\r\nFlag=1\r\n[New]\r\nKey=v\r\n");
    EXPECT_EQ(ini.ReadString("ardentale", "OPENEDPROJECTFOLDER", ""), "Game \x82\xA0");
    EXPECT_EQ(ini.ReadString("Last", "x", ""), "\xE9t\xE9");

    ini.DeleteKey("setup", "gametitle");
    ini.DeleteKey("Setup", "NoSuchKey");
    EXPECT_FALSE(ini.ValueExists("Setup", "GameTitle"));
    EXPECT_EQ(ini.ReadInteger("Setup", "DiskNumber", 0), 2);
}

TEST(ProfileFile, NewFileIsWrittenWithCrLf)
{
    ardtest::TempFolder dir;
    TProfileFile ini(dir.Path() + "HOLMIR.ini");
    ini.DeleteKey("HOLMIR", "FullPackageFlag");
    EXPECT_FALSE(dir.Exists("HOLMIR.ini")) << "deleting from a missing file creates nothing";
    // The first '=' ends the key, so a value may contain more of them.
    ini.WriteString("HOLMIR", "GameTitle", "A=B");
    ini.WriteBool("HOLMIR", "FullPackageFlag", true);
    EXPECT_EQ(dir.Read("HOLMIR.ini"), "[HOLMIR]\r\nGameTitle=A=B\r\nFullPackageFlag=1\r\n");
    EXPECT_EQ(ini.ReadString("HOLMIR", "GameTitle", ""), "A=B");
}

TEST(ProfileFile, LineBreaksAndFailedWritesAreRefused)
{
    ardtest::TempFolder dir;
    const std::string path = dir.Write("r.ini", "[S]\r\nK=old\r\n");
    TProfileFile ini(path);
    // A line break in a value would start a new line in the file, which would then be read as a
    // key or section of its own. The same holds for section and key names.
    EXPECT_THROW(ini.WriteString("S", "K", "two\r\nlines"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "K", "a\nb"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S\r", "K", "v"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "K\n", "v"), EIniFileException);
    EXPECT_EQ(dir.Read("r.ini"), "[S]\r\nK=old\r\n");

    // The parent of this path is a regular file, so the INI file can be neither opened nor
    // created.
    TProfileFile blocked(dir.Write("file") + "/sub.ini");
    EXPECT_EQ(blocked.ReadString("S", "K", "d"), "d");
    EXPECT_THROW(blocked.WriteString("S", "K", "v"), EIniFileException);
}

TEST(ProfileFile, FileThatExistsButCannotBeReadIsNeverReplaced)
{
    // The next write must not replace what could not be read by a file of one line; reads
    // give their defaults.
    ardtest::TempFolder dir;
    const std::string path = dir.Path() + "HOLMIR.ini";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link that leads round in a circle", [&] { ASSERT_EQ(::symlink("HOLMIR.ini", path.c_str()), 0); }},
        {"a folder standing where the file should be",
         [&] { dir.Write("HOLMIR.ini/GameTitle.txt", "kept"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left; a link is removed without being followed.
        std::filesystem::remove_all(path);
        c.make();
        TProfileFile ini(path);
        EXPECT_EQ(ini.ReadString("HOLMIR", "GameTitle", "Untitled"), "Untitled");
        EXPECT_FALSE(ini.SectionExists("HOLMIR"));
        EXPECT_THROW(ini.WriteString("HOLMIR", "MapEditMode", "1"), EIniFileException);
        // On a missing file this call quietly does nothing. Here something stands at the path, so
        // it must raise instead.
        EXPECT_THROW(ini.DeleteKey("HOLMIR", "FullPackageFlag"), EIniFileException);
        // The form with an error code is needed because looking up the circular link fails, and
        // the other form would throw.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(path, ec)) << "left as it was";
    }
    // The folder case runs last, so its contents are still there to be checked after the loop.
    EXPECT_EQ(dir.Read("HOLMIR.ini/GameTitle.txt"), "kept");
}

} // namespace
