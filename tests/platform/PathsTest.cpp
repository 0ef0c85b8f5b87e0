/*
 * Checks the path helpers against real files and folders: which names count as plain, lookup that
 * ignores case, private temporary folders, and deletion. Links, loose modes and foreign files are
 * put in the way first, and then the tests look both at the result and at the files that had to
 * survive. TMPDIR must be set, because its value goes straight into a std::string.
 */
#include "Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolders.h"

namespace fs = std::filesystem;

namespace {

TEST(Paths, PlainFileNames)
{
    for (const char* ok : {"Hero", "Hero.png", "a b", ".hidden", "x.y.z", "(OFF)"})
        EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    // Two dots in a row are refused even inside a name, as in "a..b", while the single dots of
    // "x.y.z" pass. A backslash counts as a separator like the slash.
    for (const char* bad : {"", ".", "..", "../Hero", "a/b", "sub\\Hero", "a..b", "/etc/passwd"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    // The length is given because a C string would end at the NUL and test the plain name "a".
    EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

TEST(Paths, FindFileNoCasePrefersTheExactName)
{
    ardtest::TempFolder dir;
    // The two names differ in case alone, so this needs a file system that tells case apart;
    // elsewhere the second write would land in the first file.
    dir.Write("Picture/hero.PNG", "1");
    dir.Write("Picture/HERO.png", "2");
    dir.Write("Picture/Town.bmp", "3");
    dir.MakeDir("Picture/Sub.bmp");
    dir.Write("outside.png");
    const std::string pic = dir.Path() + "Picture";
    EXPECT_EQ(FindFileNoCase(pic, "Town.bmp"), pic + "/Town.bmp");
    EXPECT_EQ(FindFileNoCase(pic + "/", "TOWN.BMP"), pic + "/Town.bmp");
    EXPECT_EQ(FindFileNoCase(pic, "hero.PNG"), pic + "/hero.PNG") << "exact match first";
    // Neither file has exactly this name. "HERO.png" wins because 'H' (0x48) sorts before 'h'
    // (0x68).
    EXPECT_EQ(FindFileNoCase(pic, "Hero.png"), pic + "/HERO.png") << "first case match in byte order";
    EXPECT_EQ(FindFileNoCase(pic, "sub.bmp"), "") << "folders are not files";
    // The file does exist at that place, so the empty result comes from the name and not from a
    // failed search.
    EXPECT_EQ(FindFileNoCase(pic, "../outside.png"), "");
    EXPECT_EQ(FindFileNoCase(pic, "Missing.png"), "");
    EXPECT_EQ(FindFileNoCase(dir.Path() + "nowhere", "Town.bmp"), "");
    EXPECT_EQ(FindFolderNoCase(dir.Path(), "PICTURE"), pic + "/");
    EXPECT_EQ(ResolveFileNoCase(pic, "town.BMP"), pic + "/Town.bmp");
    // Unlike FindFileNoCase, which answers "" for a missing file, this gives the path under which
    // a new file can be made, in the spelling asked for.
    EXPECT_EQ(ResolveFileNoCase(pic, "New.bmp"), pic + "/New.bmp");
}

TEST(Paths, PrivateTempFolder)
{
    const std::string base = std::getenv("TMPDIR");
    const std::string expected = base + "/ardentale-" + std::to_string(geteuid()) + "/";
    EXPECT_EQ(GetPrivateTempFolder(), expected);
    struct stat st {};
    ASSERT_EQ(lstat(expected.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());

    // A loose mode is narrowed.
    chmod(expected.c_str(), 0777);
    EXPECT_EQ(GetPrivateTempFolder(), expected);
    ASSERT_EQ(lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Paths, PrivateTempFolderRefusesALinkPlantedInItsPlace)
{
    ardtest::TempFolder dir;
    // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
    const std::string saved = std::getenv("TMPDIR");
    const std::string victim = dir.MakeDir("victim");
    const std::string base = dir.MakeDir("tmp");
    const std::string usual = base + "ardentale-" + std::to_string(geteuid());
    fs::create_directory_symlink(victim, usual);
    setenv("TMPDIR", base.c_str(), 1);
    const std::string got = GetPrivateTempFolder();
    // Restored before the checks, so that a failing ASSERT, which leaves the test at once, cannot
    // leave TMPDIR changed for later tests.
    setenv("TMPDIR", saved.c_str(), 1);
    EXPECT_NE(got, usual + "/");
    // rfind with position 0 tests for a prefix: the fallback is the usual name followed by "-" and
    // more.
    EXPECT_EQ(got.rfind(usual + "-", 0), 0u) << got;
    struct stat st {};
    ASSERT_EQ(lstat(got.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Paths, PrivateSubFolderIsCheckedLikeItsParent)
{
    ardtest::TempFolder dir;
    const std::string parent = dir.MakeDir("private");
    const std::string sub = parent + "HOLMIRTMP";
    const std::string outside = dir.Write("outside/Map0001.tmu", "someone else's");
    // plant prepares what stands at the place of the subfolder before the call. keepsContents
    // tells whether Map0002.tmu must still be there afterwards: a folder of the same user keeps
    // its files even if its mode was loose, anything else makes way for an empty folder.
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool keepsContents;
    };
    std::vector<Case> cases = {
        {"missing", [] {}, false},
        {"a private folder", [&] { dir.Write("private/HOLMIRTMP/Map0002.tmu", "parked"); }, true},
        {"a folder open to others",
         [&] {
             dir.Write("private/HOLMIRTMP/Map0002.tmu", "parked");
             ::chmod(sub.c_str(), 0777);
         },
         true},
        {"a link to a folder elsewhere", [&] { fs::create_directory_symlink(dir.Path() + "outside", sub); },
         false},
        {"a file", [&] { dir.Write("private/HOLMIRTMP", "not a folder"); }, false},
    };
    if (::geteuid() == 0) // only root can give a folder away
        cases.push_back({"a folder of another user",
                         [&] {
                             dir.Write("private/HOLMIRTMP/Map0002.tmu", "planted");
                             // A failing ASSERT here leaves just the lambda; the checks in the
                             // loop still run.
                             ASSERT_EQ(::chown(sub.c_str(), 65534, 65534), 0);
                         },
                         false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all takes away a link itself and not its target, so the folder outside lasts
        // through the cases.
        fs::remove_all(sub);
        c.plant();
        // The name stays the same in each case. Here the obstacle is replaced, whereas
        // GetPrivateTempFolder moves to another name.
        EXPECT_EQ(GetPrivateSubFolder(parent, "HOLMIRTMP"), sub + "/");
        struct stat st {};
        // Without a slash at the end, lstat looks at the entry itself, so a link left in place
        // would fail the folder check.
        ASSERT_EQ(::lstat(sub.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(fs::exists(sub + "/Map0002.tmu"), c.keepsContents);
        EXPECT_EQ(dir.Read("outside/Map0001.tmu"), "someone else's");
    }
}

TEST(Paths, DeleteFileInFolderNeverGoesThroughALink)
{
    ardtest::TempFolder dir;
    dir.Write("real/a.tmu", "a");
    dir.Write("outside/a.tmu", "kept");
    fs::create_directory_symlink(dir.Path() + "outside", dir.Path() + "alias");
    EXPECT_TRUE(DeleteFileInFolder(dir.Path() + "real/", "a.tmu"));
    EXPECT_FALSE(dir.Exists("real/a.tmu"));
    EXPECT_FALSE(DeleteFileInFolder(dir.Path() + "real", "a.tmu"));
    // The linked folder holds a file of this name, so a delete that went through the link would
    // succeed and lose it.
    EXPECT_FALSE(DeleteFileInFolder(dir.Path() + "alias/", "a.tmu"));
    EXPECT_FALSE(DeleteFileInFolder(dir.Path() + "real/", "../outside/a.tmu"));
    EXPECT_EQ(dir.Read("outside/a.tmu"), "kept");
}

TEST(Paths, DeleteFolderTreeNeverFollowsLinks)
{
    ardtest::TempFolder dir;
    const std::string outside = dir.Write("outside/keep.txt", "keep");
    const std::string tree = dir.MakeDir("tree");
    dir.Write("tree/a.txt");
    chmod(dir.Write("tree/sub/readonly.txt").c_str(), 0444);
    dir.Write("tree/sub/deeper/.dotfile");
    // Done after the file is written, as nothing can be added afterwards. An ordinary user cannot
    // remove entries from a folder of mode 0555 either, so the delete has to give itself write
    // permission first.
    chmod((tree + "sub/deeper").c_str(), 0555);
    fs::create_directory_symlink(dir.Path() + "outside", tree + "link-to-folder");
    fs::create_symlink(outside, tree + "sub/link-to-file");
    // A test that follows links reports a dangling one as missing; the tree cannot be removed
    // unless the link itself is seen.
    fs::create_symlink(dir.Path() + "nowhere", tree + "dangling");
    DeleteFolderTree(tree);
    EXPECT_FALSE(dir.Exists("tree"));
    EXPECT_EQ(dir.Read("outside/keep.txt"), "keep");

    // A folder given as a link: the link goes, its target stays.
    fs::create_directory_symlink(dir.Path() + "outside", dir.Path() + "alias");
    DeleteFolderTree(dir.Path() + "alias/");
    EXPECT_FALSE(dir.Exists("alias"));
    EXPECT_TRUE(dir.Exists("outside/keep.txt"));
}

TEST(Paths, DeleteFolderTreeLeavesDotFolders)
{
    ardtest::TempFolder dir;
    // Folders whose names begin with a dot stay at any depth, and with them the parents that hold
    // them. A plain file with such a name goes, as .dotfile in the test before shows.
    dir.Write("tree/.git/config");
    dir.Write("tree/file");
    dir.Write("tree/sub/.keep/x");
    DeleteFolderTree(dir.Path() + "tree");
    EXPECT_TRUE(dir.Exists("tree/.git/config"));
    EXPECT_TRUE(dir.Exists("tree/sub/.keep/x"));
    EXPECT_FALSE(dir.Exists("tree/file"));
    // A missing folder is no error: the call just has to return without throwing.
    DeleteFolderTree(dir.Path() + "missing");
}

} // namespace
