#include "Utilities.h"

#include "DriveInfo.h"
#include "Streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolders.h"

namespace fs = std::filesystem;

namespace {

TEST(Utilities, AddBackslashClampAndCharacters)
{
    // A slash is added unless the last character already is one. A backslash does not count as a
    // separator, and doubled slashes are not collapsed.
    const std::pair<const char*, const char*> paths[] = {
        {"", "/"}, {"/", "/"}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"Game\\", "Game\\/"}, {"a//", "a//"}};
    for (const auto& [in, out] : paths)
        EXPECT_EQ(AddBackslash(in), out) << in;

    // The first case has its bounds reversed: 5 with minimum 10 and maximum 3 gives 10, so the
    // minimum wins.
    const struct {
        int value, minimum, maximum, expected;
    } clamps[] = {{5, 10, 3, 10}, {7, 3, 5, 5},  {4, 3, 5, 4},
                  {3, 3, 5, 3},   {-1, 0, 0, 0}, {INT32_MIN, -5, 5, -5}};
    for (const auto& c : clamps)
        EXPECT_EQ(Clamp(c.value, c.minimum, c.maximum), c.expected)
            << c.value << " " << c.minimum << " " << c.maximum;

    // Covers all 256 byte values, including those that are negative where char is signed; only
    // ASCII letters and digits may match.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(IsAlpha(ch), (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
        EXPECT_EQ(IsDigit(ch), c >= '0' && c <= '9') << c;
    }
}

TEST(Utilities, ApplicationFolderAndIniName)
{
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(GetApplicationDir(), fs::path(exe).parent_path().string() + "/");
    // The ending is appended to the whole file name; an extension would not be replaced.
    EXPECT_EQ(GetApplicationIniName(), GetApplicationDir() + fs::path(exe).filename().string() + ".ini");

    ardtest::TempFolder dir;
    // Only the folder is created, not the program file, so the choice rests on the folder.
    const std::string writable = dir.MakeDir("bin") + "ardentale";
    EXPECT_EQ(ApplicationIniNameFor(writable, dir.Path() + "config"), dir.Path() + "bin/ardentale.ini");
    // A program folder that cannot be written to (its parent is a file): the ini goes to the config folder.
    const std::string blocked = dir.Write("file") + "/bin/ardentale";
    EXPECT_EQ(ApplicationIniNameFor(blocked, dir.Path() + "config"),
              dir.Path() + "config/Orrel/ardentale.ini");
    // The config folder did not exist before, so the call above must have created it with its
    // sub-folder.
    EXPECT_TRUE(dir.Exists("config/Orrel"));
}

TEST(Utilities, TempDirIsThePrivateFolder)
{
    const std::string temp = GetTempDir();
    EXPECT_EQ(temp, std::string(std::getenv("TMPDIR")) + "/ardentale-" + std::to_string(geteuid()) + "/");
    struct stat st {};
    // lstat does not follow links, so a link in place of the folder would show its own mode and
    // not 0700.
    ASSERT_EQ(lstat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Utilities, DeleteDirectoryTreeCases)
{
    ardtest::TempFolder dir;
    dir.Write("outside/keep", "k");
    // Read-only files and folders go, links are removed without being entered.
    dir.Write("a/file");
    chmod(dir.Write("a/sub/readonly").c_str(), 0444);
    // If deletion followed this link, the file outside/keep would be lost.
    fs::create_directory_symlink(dir.Path() + "outside", dir.Path() + "a/sub/link");
    DeleteDirectoryTree(dir.Path() + "a");
    EXPECT_FALSE(dir.Exists("a"));
    EXPECT_EQ(dir.Read("outside/keep"), "k");

    // A sub-folder whose name begins with a dot is left, and so the folder itself stays.
    dir.Write("b/.dot/x");
    dir.Write("b/.dotfile");
    // The trailing slash is deliberate: the call above passes the folder without one, and both
    // forms must work.
    DeleteDirectoryTree(dir.Path() + "b/");
    EXPECT_TRUE(dir.Exists("b/.dot/x"));
    // The dot rule spares folders only; a file whose name begins with a dot is deleted.
    EXPECT_FALSE(dir.Exists("b/.dotfile"));
}

TEST(Utilities, SplitFileVolumes)
{
    // The first volume holds up to 640000 bytes and each later one up to 1440000. So 2000000 bytes
    // give 640000 and 1360000, an exact fit adds no empty volume, and an empty file gives none at
    // all.
    const struct {
        int64_t size;
        std::vector<int64_t> volumes;
    } cases[] = {{0, {}},
                 {640000, {640000}},
                 {640001, {640000, 1}},
                 {2000000, {640000, 1360000}},
                 {640000 + 1440000 + 5, {640000, 1440000, 5}}};
    for (const auto& c : cases) {
        ardtest::TempFolder dir;
        std::string bytes(static_cast<size_t>(c.size), '\0');
        // The added i / 251 keeps the pattern from repeating every 256 bytes, so parts that are
        // shifted or swapped do not join back to the original.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + i / 251);
        const std::string src = dir.Write("work/Game.lzh", bytes);
        // Creates the output folder and leaves an old second volume there, which must be replaced
        // and not appended to.
        dir.Write("out/Game.002", "stale");
        ASSERT_EQ(SplitFile(src, dir.Path() + "out", 640000, 1440000), static_cast<int>(c.volumes.size()))
            << c.size;
        std::string joined;
        for (size_t v = 0; v < c.volumes.size(); ++v) {
            char name[32];
            // Pads to three digits, so the first volume is Game.001, with the number in place of
            // the source's extension.
            std::snprintf(name, sizeof name, "out/Game.%.3zu", v + 1);
            const std::string part = dir.Read(name);
            EXPECT_EQ(static_cast<int64_t>(part.size()), c.volumes[v]) << name;
            joined += part;
        }
        EXPECT_EQ(joined, bytes) << c.size;
        EXPECT_FALSE(dir.Exists("out/Game.001") && c.volumes.empty());
    }
}

TEST(Utilities, SplitFileNamesAndRefusals)
{
    ardtest::TempFolder dir;
    const std::string src = dir.Write("archive", std::string(1001, 'x'));
    // One byte per volume turns 1001 bytes into 1001 files, enough to pass the three-digit limit.
    EXPECT_EQ(SplitFile(src, dir.Path(), 1, 1), 1001);
    EXPECT_EQ(dir.Read("archive.999"), "x");
    EXPECT_EQ(dir.Read("archive.1000"), "x") << "past 999 the number takes four digits";
    EXPECT_EQ(dir.Read("archive.1001"), "x");

    // A volume size of zero could never use up the source, so it is refused for the first volume
    // and for the later ones.
    EXPECT_THROW(SplitFile(src, dir.Path(), 0, 1440000), std::invalid_argument);
    EXPECT_THROW(SplitFile(src, dir.Path(), 640000, 0), std::invalid_argument);
    EXPECT_THROW(SplitFile(dir.Path() + "missing", dir.Path(), 10, 10), EFOpenError);
    // archive is a file here, so nothing can be created beneath it.
    EXPECT_THROW(SplitFile(src, dir.Path() + "archive/x", 10, 10), EFCreateError);
}

TEST(Utilities, Placement)
{
    const QRect screen(0, 0, 800, 600);
    // Larger than the screen: top-left corner.
    EXPECT_EQ(CenterOnOwner(QRect(0, 0, 1000, 700), QRect(100, 100, 400, 300), screen), QPoint(0, 0));
    // Halves are rounded toward zero.
    EXPECT_EQ(CenterOnOwner(QRect(0, 0, 101, 51), QRect(100, 100, 401, 301), screen), QPoint(250, 225));
    // Pushed back inside from the right and bottom, and from the left and top.
    EXPECT_EQ(CenterOnOwner(QRect(0, 0, 200, 200), QRect(700, 500, 200, 200), screen), QPoint(600, 400));
    EXPECT_EQ(KeepOnScreen(QRect(-30, -40, 200, 100), screen), QPoint(0, 0));
    // The right edge would be at 990, so x becomes 800 - 200 = 600; y already fits and is kept.
    EXPECT_EQ(KeepOnScreen(QRect(790, 10, 200, 100), screen), QPoint(600, 10));
    // A work area that does not start at the origin (a panel at the top).
    EXPECT_EQ(KeepOnScreen(QRect(10, 0, 100, 100), QRect(0, 28, 800, 572)), QPoint(10, 28));
    // The offsets are added to the owner's client origin: 104 + 16 = 120 and 130 + 32 = 162.
    EXPECT_EQ(MoveToOwnerClientPos(QRect(0, 0, 100, 100), QPoint(104, 130), 16, 32, screen),
              QPoint(120, 162));
    // The sum (716, 582) would overrun the screen both ways, so it is pulled back to 800 - 100 and
    // 600 - 100.
    EXPECT_EQ(MoveToOwnerClientPos(QRect(0, 0, 100, 100), QPoint(700, 550), 16, 32, screen),
              QPoint(700, 500));
}

TEST(Utilities, MessageBoxesUseTheirFlagsAndTheTitle)
{
    SetApplicationTitle("Ardentale ");
    // Answers are handed out in this order, one for each box, so the list must match the calls
    // below.
    TScopedMessageBoxAnswerer answers({IDOK, IDOK, IDYES, IDNO, IDCANCEL});
    EXPECT_EQ(ShowErrorBox("Device not ready"), IDOK);
    EXPECT_EQ(ShowInfoBox("Done"), IDOK);
    EXPECT_EQ(AskYesNo("A folder doesn't exist. Create it?"), IDYES);
    EXPECT_EQ(AppMessageBox("Delete?", 0x34), IDNO);
    EXPECT_EQ(AppMessageBox("Map was changed. Save it?", 0x33), IDCANCEL);
    const auto& r = answers.Requests();
    // Stops the test on a wrong count, because the code below indexes the requests.
    ASSERT_EQ(r.size(), 5u);
    // The first three values are supplied by the helpers themselves; 0x34 and 0x33 must pass
    // through unchanged.
    const unsigned flags[] = {0x10, 0x40, 0x24, 0x34, 0x33};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].flags, flags[i]);
        // The trailing space of the title is kept.
        EXPECT_EQ(r[i].caption, "Ardentale ");
    }
    EXPECT_EQ(r[2].text, "A folder doesn't exist. Create it?");
}

// Installs a fake drive list for its own lifetime. The destructor clears whatever is installed, so
// two of these must not overlap; the drive test gives each its own block.
struct FakeDrives {
    explicit FakeDrives(std::vector<TDriveEntry> drives)
    {
        SetDriveInfo(std::make_unique<TFakeDriveInfo>(drives));
    }
    ~FakeDrives() { SetDriveInfo(nullptr); }
};

TEST(Utilities, DriveTests)
{
    ardtest::TempFolder dir;
    const std::string hd = dir.MakeDir("hd");
    const std::string floppy = dir.MakeDir("floppy");
    const std::string cd = dir.MakeDir("cd");
    dir.Write("hd/file");
    {
        // Each drive is an ordinary folder acting as a mount point, and the last field says
        // whether a disk is in it.
        FakeDrives drives(
            {{hd, "/dev/sda1", TDriveKind::Fixed, true}, {cd, "/dev/sr0", TDriveKind::CdRom, true}});
        EXPECT_EQ(FindFloppyDrive(), "") << "no floppy drive";
        EXPECT_FALSE(IsFloppyDrive(floppy));
        // The sub-folder does not exist; a path belongs to a drive by its name alone.
        EXPECT_TRUE(IsCdDrive(cd + "sub/"));
        EXPECT_TRUE(IsDriveReady(hd + "a/b/"));
        EXPECT_FALSE(IsDriveEmpty(hd));
        EXPECT_EQ(GetDriveRoot(hd + "x/../y"), hd);
    }
    {
        FakeDrives drives({{hd, "/dev/sda1", TDriveKind::Fixed, true},
                           {floppy, "/dev/fd0", TDriveKind::Floppy, false},
                           {cd, "/dev/fd1", TDriveKind::Floppy, true}});
        // The result has no trailing slash, unlike MakeDir's. With two floppy drives listed, the
        // first is returned even though it holds no disk.
        EXPECT_EQ(FindFloppyDrive() + "/", floppy);
        EXPECT_TRUE(IsFloppyDrive(floppy + "deep/"));
        EXPECT_FALSE(IsDriveReady(floppy)) << "no disk";
        EXPECT_FALSE(IsDriveEmpty(floppy)) << "a drive without a disk is not empty";
        // The cd folder is listed as a floppy drive in this block; it has a disk and no files.
        EXPECT_TRUE(IsDriveEmpty(cd));
        const fs::path saved = fs::current_path();
        fs::current_path(dir.Path());
        EXPECT_TRUE(IsFloppyDrive("cd")) << "relative paths count from the current folder";
        // The current folder belongs to the whole process and must be put back before the
        // temporary one is deleted.
        fs::current_path(saved);
    }
}

} // namespace
