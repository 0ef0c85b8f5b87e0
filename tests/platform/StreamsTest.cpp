#include "Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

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
    EXPECT_EQ(s.Remaining(), 1);
    char buf[4];
    EXPECT_EQ(s.Read(buf, 4), 1);
    EXPECT_THROW(s.ReadByte(), EReadError);
    s.SetPosition(1);
    EXPECT_THROW(s.ReadBytes(6), EReadError);
    EXPECT_THROW(s.ReadBytes(-1), EReadError);
    EXPECT_EQ(s.Position(), 1) << "a refused read leaves the position";
    s.Seek(10, TSeekOrigin::soBeginning);
    s.WriteByte('z');
    EXPECT_EQ(s.Size(), 11);
    EXPECT_EQ(s.Bytes().substr(6, 4), std::string(4, '\0'));
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.Bytes(), "abc");
}

TEST(MemoryStream, CopyFromWholeAndPart)
{
    TMemoryStream src(std::string("0123456789"));
    TMemoryStream dst;
    src.SetPosition(7);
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
        TFileStream f(path, TFileMode::fmCreate);
        f.WriteBytes("hello");
    }
    {
        TFileStream f(path, TFileMode::fmOpenRead);
        EXPECT_EQ(f.Size(), 5);
        EXPECT_EQ(f.ReadBytes(5), "hello");
        EXPECT_THROW(f.ReadByte(), EReadError);
    }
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
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_THROW(WriteFileAtomically(dir.Path() + "missing/x.bin", std::string("x")), EFCreateError);
}

} // namespace
