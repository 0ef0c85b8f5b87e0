#include "SettingsStore.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestFolders.h"

namespace {

TEST(SettingsStore, UserStoreLiesInThePrivateConfigFolder)
{
    TSettingsStore store;
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(store.FileName(), config + "/Orrel/Ardentale.conf");
    store.WriteBool("ShowTitleFlag", true);
    TSettingsStore again;
    EXPECT_TRUE(again.ReadBool("ShowTitleFlag", false));
    again.DeleteValue("ShowTitleFlag");
    EXPECT_FALSE(store.ValueExists("ShowTitleFlag"));
}

TEST(SettingsStore, ValuesRoundTripThroughTheFile)
{
    ardtest::TempFolder dir;
    const std::string file = dir.Path() + "s.conf";
    const std::string latin1 = "C:\\Spi\xE9le\\";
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
    EXPECT_FALSE(TSettingsStore(blocker + "/s.conf").ReadBool("FullScreenFlag", true));
}

} // namespace
