/*
 * Checks how drives are listed, matched to paths and tested for a readable disk. The system
 * version is fed text files and a block folder from a temporary directory, so its results do not
 * depend on the machine's own drives. The fake version takes its entries directly but looks at
 * real folders to decide between ready and empty. The last test swaps the process-wide instance
 * and takes it back.
 */
#include "DriveInfo.h"

#include <gtest/gtest.h>

#include "TestFolders.h"

namespace {

TEST(DriveInfo, SystemLayerReadsMountsFstabAndRemovableFlags)
{
    ardtest::TempFolder dir;
    // The mount table writes a space in a path as the octal escape \040, which has to be decoded
    // before paths are compared.
    const std::string mounts = dir.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n"
                                                   "proc /proc proc rw 0 0\n"
                                                   "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                                                   "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
                                                   "/dev/fd1 /media/floppy1 vfat rw 0 0\n");
    const std::string fstab = dir.Write("fstab", "# comment\n/dev/fd0 /media/floppy0 auto noauto,user 0 0\n"
                                                 "/dev/fd1 /media/floppy1 auto noauto 0 0\n"
                                                 "UUID=x /home ext4 defaults 0 2\n");
    dir.Write("block/sda/removable", "0\n");
    dir.Write("block/sdb/removable", "1\n");
    // The flags sit under the disk's name, so the partition sdb1 gets its removable flag from
    // block/sdb.
    TSystemDriveInfo info(mounts, fstab, dir.Path() + "block");
    const auto drives = info.Drives();
    // Five mounts plus fd0, which only fstab names. fd1 is in both tables and is listed once, as
    // mounted; the /home line adds no drive.
    ASSERT_EQ(drives.size(), 6u);
    EXPECT_EQ(drives[0].kind, TDriveKind::Fixed);
    EXPECT_EQ(drives[2].root, "/media/usb stick/");
    EXPECT_EQ(drives[2].kind, TDriveKind::Removable);
    EXPECT_EQ(drives[3].kind, TDriveKind::CdRom);
    EXPECT_EQ(drives[4].kind, TDriveKind::Floppy);
    EXPECT_TRUE(drives[4].mounted);
    EXPECT_EQ(drives[5].root, "/media/floppy0/");
    EXPECT_EQ(drives[5].kind, TDriveKind::Floppy);
    EXPECT_FALSE(drives[5].mounted);

    EXPECT_EQ(info.DriveOf("/media/usb stick/game/")->device, "/dev/sdb1");
    EXPECT_EQ(info.DriveOf("/media/floppy0")->device, "/dev/fd0");
    // A plain prefix test would pick /media/floppy0 here; the path belongs to the root drive
    // instead.
    EXPECT_EQ(info.DriveOf("/media/floppy0x/a")->device, "/dev/sda1") << "whole folder names only";
    EXPECT_FALSE(info.IsReady("/media/floppy0/")) << "no disk mounted";
}

TEST(DriveInfo, ReadyAndEmptyOnFakeDrives)
{
    ardtest::TempFolder dir;
    const std::string empty = dir.MakeDir("empty");
    const std::string full = dir.MakeDir("full");
    dir.Write("full/.x");
    // The third entry claims to be mounted but has no folder; the fourth is marked as not mounted.
    TFakeDriveInfo info({{empty, "/dev/fd0", TDriveKind::Floppy, true},
                         {full, "/dev/fd1", TDriveKind::Floppy, true},
                         {dir.Path() + "gone/", "/dev/fd2", TDriveKind::Floppy, true},
                         {dir.Path() + "nodisk/", "/dev/fd3", TDriveKind::Floppy, false}});
    EXPECT_TRUE(info.IsReady(empty));
    // The deeper path does not exist; the answer concerns the root of the drive that holds it.
    EXPECT_TRUE(info.IsEmpty(empty + "deeper/path"));
    EXPECT_TRUE(info.IsReady(full));
    EXPECT_FALSE(info.IsEmpty(full)) << "a hidden entry counts";
    EXPECT_FALSE(info.IsReady(dir.Path() + "gone"));
    EXPECT_FALSE(info.IsEmpty(dir.Path() + "gone"));
    // With the folder now present, only the mounted flag can make this drive not ready.
    dir.MakeDir("nodisk");
    EXPECT_FALSE(info.IsReady(dir.Path() + "nodisk"));
    EXPECT_FALSE(info.IsEmpty(dir.Path() + "nodisk"));
    EXPECT_FALSE(info.IsReady("/elsewhere")) << "a path on no drive";
}

TEST(DriveInfo, InstalledReplacementIsUsedUntilRemoved)
{
    auto fake =
        std::make_unique<TFakeDriveInfo>(std::vector<TDriveEntry>{{"/fake/", "", TDriveKind::CdRom, true}});
    // Kept for comparing identity, because fake is null after the move.
    const TDriveInfo* raw = fake.get();
    SetDriveInfo(std::move(fake));
    EXPECT_EQ(&CurrentDriveInfo(), raw);
    // Passing null ends the replacement and hands its ownership back. Holding it in back keeps the
    // object alive while its address is compared.
    auto back = SetDriveInfo(nullptr);
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(&CurrentDriveInfo(), raw);
}

} // namespace
