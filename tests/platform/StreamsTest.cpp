/*
 * Exercises in-memory and on-disk streams, the atomic file writer built on them, and the temporary
 * files that writer leaves beside its target while it works. The stream tests follow one position
 * through reads, writes, seeks and resizes, and check that short data raises an error. The atomic
 * tests make a write fail on purpose and then look at the folder, since the old contents must
 * survive and no temporary file may stay. The naming and clean-up tests go together: a leftover is
 * removed only when its name fits the pattern and the process id in it belongs to no running
 * process.
 */
#include "Streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SmallDisk.h"
#include "TestFolders.h"

namespace {

TEST(MemoryStream, ReadWriteSeekAndShortReads)
{
    TMemoryStream s;
    s.WriteBytes("abcdef");
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);
    s.SetPosition(2);
    EXPECT_EQ(s.ReadBytes(3), "cde");
    // Reading three bytes from position 2 ends at 5, so one of the six is left. Read may return
    // fewer bytes than asked, here 1 of 4, while ReadByte and ReadBytes throw when they cannot
    // deliver the full count.
    EXPECT_EQ(s.Remaining(), 1);
    char buf[4];
    EXPECT_EQ(s.Read(buf, 4), 1);
    EXPECT_THROW(s.ReadByte(), EReadError);
    s.SetPosition(1);
    // From position 1 only five bytes remain, so six is one too many. A negative count is refused
    // in the same way.
    EXPECT_THROW(s.ReadBytes(6), EReadError);
    EXPECT_THROW(s.ReadBytes(-1), EReadError);
    EXPECT_EQ(s.Position(), 1) << "a refused read leaves the position";
    // Seeking beyond the end is allowed and does not grow the stream by itself. The write at 10
    // does: bytes 6 to 9 become zeros and the size becomes 11.
    s.Seek(10, TSeekOrigin::soBeginning);
    s.WriteByte('z');
    EXPECT_EQ(s.Size(), 11);
    EXPECT_EQ(s.Bytes().substr(6, 4), std::string(4, '\0'));
    // Shrinking below the position, which is 11 here, pulls it back to the new end.
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.Bytes(), "abc");
}

TEST(MemoryStream, CopyFromWholeAndPart)
{
    TMemoryStream src(std::string("0123456789"));
    TMemoryStream dst;
    src.SetPosition(7);
    // A count of 0 means the whole source from its start, so the position 7 set before does not
    // matter and ten bytes arrive. Any other count starts at the current position: from 8 only two
    // bytes remain, and asking for five throws.
    EXPECT_EQ(dst.CopyFrom(src, 0), 10);
    EXPECT_EQ(dst.Bytes(), "0123456789");
    src.SetPosition(8);
    EXPECT_THROW(dst.CopyFrom(src, 5), EReadError);
}

TEST(FileStream, OpenCreateAndErrors)
{
    ardtest::TempFolder dir;
    const std::string path = dir.Path() + "f.bin";
    EXPECT_THROW(TFileStream(path, TFileMode::fmOpenRead), EFOpenError);
    {
        // Each stream has its own block, so it is destroyed before the file is opened again.
        TFileStream f(path, TFileMode::fmCreate);
        f.WriteBytes("hello");
    }
    {
        TFileStream f(path, TFileMode::fmOpenRead);
        EXPECT_EQ(f.Size(), 5);
        EXPECT_EQ(f.ReadBytes(5), "hello");
        EXPECT_THROW(f.ReadByte(), EReadError);
    }
    // The system lets a folder be opened read-only, so the stream has to refuse it itself.
    EXPECT_THROW(TFileStream(dir.Path(), TFileMode::fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(dir.Path() + "no/such/file", TFileMode::fmCreate), EFCreateError);
    EXPECT_EQ(ReadWholeFile(path), "hello");
}

TEST(FileStream, AtomicWriteReplacesOrKeepsOldFile)
{
    ardtest::TempFolder dir;
    const std::string path = dir.Write("data.bin", "old");
    ::chmod(path.c_str(), 0600);
    WriteFileAtomically(path, std::string("new bytes"));
    EXPECT_EQ(dir.Read("data.bin"), "new bytes");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; the permissions of the replaced file must carry over to
    // the new one.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_THROW(WriteFileAtomically(path,
                                     [](TStream& s) {
                                         s.WriteBytes("partial");
                                         throw EWriteError();
                                     }),
                 EWriteError);
    EXPECT_EQ(dir.Read("data.bin"), "new bytes");
    // No temporary file is left behind.
    int entries = 0;
    // The iterator also reports hidden names, so a count of 1 proves that only data.bin is there.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_THROW(WriteFileAtomically(dir.Path() + "missing/x.bin", std::string("x")), EFCreateError);
}

TEST(FileStream, TemporaryFileNamesAreRecognisable)
{
    struct Case {
        const char* name;
        bool own;
    };
    // An own name is a dot, the target name, ".ardtmp-", digits, a dash and six letters or digits,
    // with a further suffix allowed. In the third case the target name itself holds ".ardtmp-1",
    // so the search must not give up at the first marker.
    for (const Case& c : {
             Case{".HOLMIR.tdb.ardtmp-4711-a1B2c3", true},
             Case{".Ardentale.conf.ardtmp-9-zzzzzz.lock", true}, // derived from one of ours
             Case{".x.ardtmp-1.ardtmp-22-abcdef", true},
             Case{"HOLMIR.tdb", false},
             Case{"HOLMIR.tdb.ardtmp-4711-a1B2c3", false}, // not hidden
             Case{".ardtmp-4711-a1B2c3", false},           // no target name
             Case{".HOLMIR.tdb.ardtmp--a1B2c3", false},
             Case{".HOLMIR.tdb.ardtmp-12-a1B2", false},
             Case{".HOLMIR.tdb.ardtmp-12-a1B2c!", false},
             Case{".HOLMIR.tdb.Xf3k9Q", false},
         })
        EXPECT_EQ(IsOwnTempFileName(c.name), c.own) << c.name;

    ardtest::TempFolder dir;
    const std::string made = CreateTempFileFor(dir.Path() + "Map0001.tmu");
    EXPECT_TRUE(IsOwnTempFileName(made.substr(made.rfind('/') + 1))) << made;
    // Searching backwards from index 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(made.rfind(dir.Path(), 0), 0u) << "beside its target";
    EXPECT_TRUE(std::filesystem::is_regular_file(made));
}

TEST(FileStream, WritingAFolderRemovesStaleTemporaryFilesOfOursOnly)
{
    // The id of a process that has ended: a save killed half way left its file behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child still occupies its process id and would look alive.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string live = std::to_string(::getpid());

    ardtest::TempFolder dir;
    dir.Write(".HOLMIR.tdb.ardtmp-" + dead + "-Ab12Cd", std::string(1000, 'x'));
    dir.Write(".Map0001.tmu.ardtmp-" + dead + "-Ab12Cd.lock");
    dir.Write(".HOLMIR.tdb.ardtmp-" + live + "-Ab12Cd", "being written by this process");
    dir.Write(".HOLMIR.tdb.Ab12Cd", "not one of ours");
    dir.Write("notes.txt");
    // A folder and a link with matching names must both stay, because only regular files are
    // removed.
    dir.MakeDir(".Old.ardtmp-" + dead + "-Ab12Cd");
    const std::string target = dir.Write("elsewhere.bin");
    ASSERT_EQ(::symlink(target.c_str(), (dir.Path() + ".Link.ardtmp-" + dead + "-Ab12Cd").c_str()), 0);

    WriteFileAtomically(dir.Path() + "HOLMIR.tmt", std::string("tree"));
    EXPECT_EQ(ardtest::FolderEntries(dir.Path()), (std::vector<std::string>{
                                                      ".HOLMIR.tdb.Ab12Cd",
                                                      ".HOLMIR.tdb.ardtmp-" + live + "-Ab12Cd",
                                                      ".Link.ardtmp-" + dead + "-Ab12Cd",
                                                      ".Old.ardtmp-" + dead + "-Ab12Cd",
                                                      "HOLMIR.tmt",
                                                      "elsewhere.bin",
                                                      "notes.txt",
                                                  }));
    EXPECT_EQ(dir.Read("elsewhere.bin"), "") << "a link is never followed";
}

TEST(FileStream, FailedWriteNamesTheFileAndTheReason)
{
    ardtest::SmallDisk disk(64 * 1024);
    const std::string path = disk.Path() + "HOLMIR.tdb";
    WriteFileAtomically(path, std::string("old"));
    try {
        // The data is four times the size of the disk, so the write fails part way.
        disk.Run([&] { WriteFileAtomically(path, std::string(256 * 1024, 'x')); });
        ADD_FAILURE() << "a write that does not fit must fail";
    } catch (const EWriteError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Stream write error"), std::string::npos) << message;
        // The message must quote the target's path, not that of the temporary file being written.
        EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(disk.Reason()), std::string::npos) << message;
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(ardtest::FolderEntries(disk.Path()), (std::vector<std::string>{"HOLMIR.tdb"}))
        << "no temporary file is left";

    // A stream of its own names its file as well.
    try {
        disk.Run([&] {
            TFileStream f(disk.Path() + "big.bin", TFileMode::fmCreate);
            f.WriteBytes(std::string(256 * 1024, 'x'));
        });
        ADD_FAILURE() << "a write that does not fit must fail";
    } catch (const EWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(disk.Path() + "big.bin\": " + disk.Reason()), std::string::npos)
            << e.what();
    }
}

} // namespace
