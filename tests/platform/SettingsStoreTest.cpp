/*
 * Checks a settings store that keeps typed values in a configuration file: where the file lies,
 * whether values come back unchanged, and what happens when a write fails. Values are mostly
 * written through one store and read through another on the same file. After a failed write the
 * store and the file must still agree, and the store must remain usable.
 */
#include "SettingsStore.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "SmallDisk.h"
#include "Streams.h"
#include "TestFolders.h"

namespace {

TEST(SettingsStore, UserStoreLiesInThePrivateConfigFolder)
{
    TSettingsStore store;
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(store.FileName(), config + "/Orrel/Ardentale.conf");
    store.WriteBool("ShowTitleFlag", true);
    TSettingsStore again;
    // Both stores are open at once: the second sees the value written by the first, and below the
    // first sees the deletion made by the second.
    EXPECT_TRUE(again.ReadBool("ShowTitleFlag", false));
    again.DeleteValue("ShowTitleFlag");
    EXPECT_FALSE(store.ValueExists("ShowTitleFlag"));
}

TEST(SettingsStore, ValuesRoundTripThroughTheFile)
{
    ardtest::TempFolder dir;
    const std::string file = dir.Path() + "s.conf";
    // The byte 0xE9 alone is not valid UTF-8, so a plain UTF-8 conversion would damage this text.
    const std::string latin1 = "C:\\Spi\xE9le\\";
    // The length is needed because the data begins with a NUL; 19 covers the 18 bytes written out
    // and the closing NUL. "@ByteArray(" is also the mark QSettings puts before byte arrays in its
    // files, so data that looks like it must survive.
    const std::string binary("\x00\x01\xFF\r\n@ByteArray(x)", 19);
    {
        TSettingsStore store(file);
        EXPECT_EQ(store.ReadString("RuntimePackagePath", "none"), "none");
        EXPECT_TRUE(store.ReadBool("FullScreenFlag", true));
        EXPECT_FALSE(store.ReadBinary("TFormTavMain_Placement"));
        store.WriteString("RuntimePackagePath", "/opt/velk pkg/");
        store.WriteString("MaterialPath", latin1);
        store.WriteString("Empty", "");
        store.WriteInteger("Number", -123456);
        store.WriteBool("FullScreenFlag", false);
        store.WriteBinary("TFormTavMain_Placement", binary);
    }
    TSettingsStore store(file);
    EXPECT_EQ(store.ReadString("RuntimePackagePath", ""), "/opt/velk pkg/");
    EXPECT_EQ(store.ReadString("MaterialPath", ""), latin1);
    EXPECT_TRUE(store.ValueExists("Empty"));
    // A stored empty string is a value and must not be taken for a missing one.
    EXPECT_EQ(store.ReadString("Empty", "d"), "");
    EXPECT_EQ(store.ReadInteger("Number", 0), -123456);
    EXPECT_FALSE(store.ReadBool("FullScreenFlag", true));
    EXPECT_EQ(store.ReadBinary("TFormTavMain_Placement"), binary);
    // An integer stored as text (as a person would write it) is read as a number.
    store.WriteString("Text", "42");
    EXPECT_EQ(store.ReadInteger("Text", 0), 42);
    store.WriteString("Word", "yes");
    EXPECT_EQ(store.ReadInteger("Word", 5), 5);
}

TEST(SettingsStore, RefusedWriteRaises)
{
    ardtest::TempFolder dir;
    const std::string blocker = dir.Write("blocker");
    TSettingsStore store(blocker + "/s.conf");
    EXPECT_THROW(store.WriteBool("FullScreenFlag", true), ESettingsError);
    // Once the way is clear, writes succeed again.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    store.WriteBool("FullScreenFlag", false);
    // The default is the opposite of the stored value, so a lost write would show.
    EXPECT_FALSE(TSettingsStore(blocker + "/s.conf").ReadBool("FullScreenFlag", true));
}

// The temporary folder in TMPDIR for as long as it lives.
class ScopedTempDir {
public:
    // The old value is copied before setenv runs, since that may invalidate the pointer from
    // getenv. TMPDIR must be set already.
    explicit ScopedTempDir(const std::string& folder) : old_(std::getenv("TMPDIR"))
    {
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTempDir() { ::setenv("TMPDIR", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(SettingsStore, WriteThatDoesNotFitRaisesAndKeepsTheFile)
{
    // The store's file on the full disk, or the temporary folder where its bytes are prepared.
    for (const bool fileOnFullDisk : {true, false}) {
        SCOPED_TRACE(fileOnFullDisk ? "the file on the full disk" : "the temporary folder on the full disk");
        ardtest::SmallDisk disk(64 * 1024);
        ardtest::TempFolder elsewhere;
        const std::string folder = fileOnFullDisk ? disk.Path() : elsewhere.Path();
        // Declared after the disk and so destroyed before it: TMPDIR is restored while the folder
        // still exists.
        std::unique_ptr<ScopedTempDir> temp;
        if (!fileOnFullDisk)
            temp = std::make_unique<ScopedTempDir>(disk.Path());
        const std::string file = folder + "Ardentale.conf";
        TSettingsStore store(file);
        // These small values fit and give the file contents that the failing write could destroy.
        store.WriteString("ProjectBasePath", "/home/user/Games/");
        store.WriteBool("FullScreenFlag", false);
        const std::string before = ReadWholeFile(file);

        // Where Run works by limiting file sizes, the limit holds for the whole process, so the
        // outcome is noted inside and checked after the limit is lifted.
        bool raised = false;
        disk.Run([&] {
            try {
                // 256 KiB is four times what the disk or the limit allows.
                store.WriteBinary("TFormTavMain_Placement", std::string(256 * 1024, 'x'));
            } catch (const ESettingsError&) {
                raised = true;
            }
        });
        EXPECT_TRUE(raised);
        EXPECT_TRUE(ReadWholeFile(file) == before) << "the old file stays whole";
        EXPECT_EQ(ardtest::FolderEntries(folder), (std::vector<std::string>{"Ardentale.conf"}))
            << "nothing left beside it";
        EXPECT_FALSE(store.ValueExists("TFormTavMain_Placement")) << "the store shows what the file holds";
        EXPECT_EQ(store.ReadString("ProjectBasePath", ""), "/home/user/Games/");

        // A small write must succeed after the failure, and the settings from before must still be
        // in the file next to it.
        store.WriteInteger("MapEditZoom", 2);
        TSettingsStore again(file);
        EXPECT_EQ(again.ReadInteger("MapEditZoom", 0), 2);
        EXPECT_FALSE(again.ReadBool("FullScreenFlag", true));
    }
}

} // namespace
