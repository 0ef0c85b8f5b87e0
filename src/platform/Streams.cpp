/*
 * Provides byte streams over memory and file descriptors, and replaces whole files by way of
 * temporary ones. The TStream helpers are built on the Read, Write and Seek of the concrete stream
 * and turn short transfers into exceptions. WriteFileAtomically creates a temporary file beside
 * the target, lets the caller fill it, flushes it and renames it over the target, in that order.
 * Creating a temporary file first clears leftovers of processes that have ended, recognised by the
 * process id in their names.
 */
#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// Measures by seeking to the end and back, so the position moves for a moment and the stream must
// not be used by another thread meanwhile.
int64_t TStream::Size()
{
    const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

int64_t TStream::Remaining()
{
    const int64_t left = Size() - Position();
    // The position may lie beyond the end after a seek, which counts as nothing left.
    return left > 0 ? left : 0;
}

// Delivers all count bytes or throws; when it throws, part of them may already have been consumed.
// A count of zero succeeds without calling Read.
void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(WriteErrorMessage());
}

void TStream::RequireRemaining(int64_t count)
{
    if (count < 0 || count > Remaining())
        throw EReadError();
}

// A count of zero means the whole source from its start; a positive count copies from the source's
// current position. An exception midway leaves the bytes copied so far in this stream.
int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    int64_t left = count;
    while (left > 0) {
        // Copies in blocks of at most 64 KiB: 150000 bytes go as 65536, 65536 and 18928.
        const int64_t n = std::min<int64_t>(left, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

uint8_t TStream::ReadByte()
{
    uint8_t b;
    ReadBuffer(&b, 1);
    return b;
}

void TStream::WriteByte(uint8_t value)
{
    WriteBuffer(&value, 1);
}

std::string TStream::ReadBytes(int64_t count)
{
    // Checked before the string is allocated, so an absurd length read from a damaged file throws
    // instead of claiming memory.
    RequireRemaining(count);
    std::string s(static_cast<size_t>(count), '\0');
    ReadBuffer(s.data(), count);
    return s;
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const int64_t size = static_cast<int64_t>(data_.size());
    if (count <= 0 || pos_ >= size)
        return 0;
    // Comparing with size - pos_ rather than adding count to pos_ cannot overflow for a huge
    // count.
    const int64_t n = std::min(count, size - pos_);
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const int64_t end = pos_ + count;
    // Writing past the end fills the gap with zero bytes: with 4 bytes held and the position at
    // 10, writing 2 gives 12 bytes, of which 4 to 9 are zero.
    if (end > static_cast<int64_t>(data_.size()))
        data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = pos_;
    else if (origin == TSeekOrigin::soEnd)
        base = static_cast<int64_t>(data_.size());
    const int64_t target = base + offset;
    // A target before the start becomes 0, but one past the end is kept; the data grows only when
    // something is written there.
    pos_ = target < 0 ? 0 : target;
    return pos_;
}

void TMemoryStream::SetSize(int64_t newSize)
{
    data_.resize(static_cast<size_t>(std::max<int64_t>(newSize, 0)));
    if (pos_ > static_cast<int64_t>(data_.size()))
        pos_ = static_cast<int64_t>(data_.size());
}

void TMemoryStream::Clear()
{
    data_.clear();
    pos_ = 0;
}

// Leaves the position at the end, so further writes append; a reader has to seek to the start
// first. The Load methods rewind instead.
void TMemoryStream::Adopt(std::string bytes)
{
    data_ = std::move(bytes);
    pos_ = static_cast<int64_t>(data_.size());
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    // If reading throws, the assignment does not happen and the old contents stay.
    data_ = source.ReadBytes(source.Size());
    pos_ = 0;
}

void TMemoryStream::SaveToStream(TStream& target) const
{
    target.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TMemoryStream::LoadFromFile(const std::string& path)
{
    data_ = ReadWholeFile(path);
    pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& path) const
{
    // Creating the stream empties an existing file at path before the data is written.
    TFileStream f(path, TFileMode::fmCreate);
    SaveToStream(f);
}

// ---- TFileStream

TFileStream::TFileStream(const std::string& path, TFileMode mode) : path_(path)
{
    switch (mode) {
    case TFileMode::fmOpenRead:
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        break;
    case TFileMode::fmOpenReadWrite:
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        break;
    case TFileMode::fmCreate:
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(errno));
        // No directory check is needed on this path, as opening a directory for writing already
        // fails.
        return;
    }
    if (fd_ < 0)
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    // Opening a directory read-only succeeds, so it has to be detected here. The destructor does
    // not run when a constructor throws, hence the explicit close.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError("Cannot open file \"" + path + "\". Is a directory");
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {
// Repeats a read or write call until count bytes moved, the end was reached or an error
// other than an interruption occurred; returns the bytes moved, and in error the system's
// error code of the call that failed (0 when none failed).
template <class Buffer, class Op> int64_t TransferAll(Buffer* buffer, int64_t count, Op op, int& error)
{
    int64_t done = 0;
    error = 0;
    while (done < count) {
        // Each round asks only for the rest: if 4 of 10 bytes moved, the next call requests 6 at
        // offset 4.
        const ssize_t n = op(buffer + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}
} // namespace

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    // The error code is not passed on; callers notice a failure as a short count, which ReadBuffer
    // turns into EReadError.
    int error = 0;
    return TransferAll(
        static_cast<char*>(buffer), count, [this](char* p, size_t n) { return ::read(fd_, p, n); }, error);
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    int error = 0;
    const int64_t done = TransferAll(
        static_cast<const char*>(buffer), count,
        [this](const char* p, size_t n) { return ::write(fd_, p, n); }, error);
    // Kept because WriteBuffer sees only the short count and later asks WriteErrorMessage for the
    // reason.
    if (done < count)
        lastWriteError_ = error ? error : ENOSPC; // a write that moves nothing: the disk is full
    return done;
}

std::string TFileStream::WriteErrorMessage() const
{
    return WriteErrorText(path_, lastWriteError_);
}

std::string WriteErrorText(const std::string& fileName, int errorCode)
{
    std::string text = "Stream write error in \"" + fileName + "\"";
    if (errorCode != 0)
        text += std::string(": ") + std::strerror(errorCode);
    return text;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    // A refused seek, such as one to before the start, leaves the position alone, and the
    // unchanged position is returned. The memory stream goes to 0 in that case.
    if (r < 0)
        return ::lseek(fd_, 0, SEEK_CUR);
    return r;
}

void TFileStream::SetSize(int64_t newSize)
{
    if (::ftruncate(fd_, static_cast<off_t>(std::max<int64_t>(newSize, 0))) != 0) {
        lastWriteError_ = errno;
        throw EWriteError(WriteErrorMessage());
    }
    // Truncating does not move the file offset; left beyond the new end, the next write would
    // leave a hole of zeros.
    if (Position() > newSize)
        SetPosition(newSize);
}

void TFileStream::Flush()
{
    // EINVAL means the descriptor's kind of file cannot be synchronised, such as a pipe, and is
    // not treated as a write failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        lastWriteError_ = errno;
        throw EWriteError(WriteErrorMessage());
    }
}

// ---- whole files

std::string ReadWholeFile(const std::string& path)
{
    TFileStream f(path, TFileMode::fmOpenRead);
    // The size is taken once: bytes appended afterwards are not read, and a file that shrinks
    // before the read ends throws EReadError.
    return f.ReadBytes(f.Size());
}

namespace {

// CreateTempFileFor writes this mark and TempFileOwnerPid looks for it, so the layout of the name
// has to change in both together.
constexpr std::string_view TempMark = ".ardtmp-";
// Target names are cut to this many bytes in temporary names, which must stay within the
// file system's limit of 255.
constexpr size_t TempNameStem = 200;

// Keeps the trailing slash, so that folder and name join again directly: "a/b.txt" splits into
// "a/" and "b.txt". A bare name gives an empty folder.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The process id in a temporary file's name, or -1 when the name is not one.
long TempFileOwnerPid(std::string_view name)
{
    // The expected shape is a dot, the target's name, the mark, the process id, a hyphen and six
    // letters or digits: ".save.dat.ardtmp-1234-Ab3xYz" gives 1234.
    if (name.size() < 2 || name.front() != '.')
        return -1;
    // The target's name may hold the mark itself: try every place it occurs.
    for (size_t at = name.find(TempMark, 1); at != std::string_view::npos; at = name.find(TempMark, at + 1)) {
        size_t p = at + TempMark.size();
        long pid = 0;
        size_t digits = 0;
        // Reads ten digits at most; an eleventh then fails the hyphen test below, so an overlong
        // number is no match.
        while (p < name.size() && name[p] >= '0' && name[p] <= '9' && digits < 10) {
            pid = pid * 10 + (name[p] - '0');
            ++p;
            ++digits;
        }
        if (digits == 0 || p >= name.size() || name[p] != '-' || name.size() - p - 1 < 6)
            continue;
        bool letters = true;
        for (size_t k = p + 1; k < p + 7; ++k)
            letters = letters && IsAsciiAlnum(name[k]);
        // A mark at index 1 would leave no target name between it and the leading dot.
        if (letters && at > 1)
            return pid;
    }
    return -1;
}

// Signal 0 delivers nothing and only tests whether the process exists. Any error but ESRCH, such
// as a lack of permission, means that it does. Zero and negative ids are excluded because kill
// would address process groups.
bool ProcessRuns(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

bool IsOwnTempFileName(std::string_view name)
{
    return TempFileOwnerPid(name) >= 0;
}

// Clears up as far as it can: a folder that cannot be opened or a file that cannot be removed is
// passed over silently, so saving is not held up by it.
void RemoveStaleTempFiles(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // closedir also closes the descriptor it was given, so the listing gets a duplicate and fd
    // stays usable for the calls relative to the folder.
    const int listFd = ::dup(fd);
    DIR* dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        ::close(fd);
        return;
    }
    // Names are collected first and removed after the scan, so the folder does not change while
    // readdir walks it.
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        const long pid = TempFileOwnerPid(e->d_name);
        if (pid < 0 || ProcessRuns(pid))
            continue;
        struct stat st {};
        // Only regular files owned by the effective user qualify; a symbolic link is judged as
        // itself and not by what it points to.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            stale.emplace_back(e->d_name);
    }
    ::closedir(dir);
    for (const auto& name : stale)
        ::unlinkat(fd, name.c_str(), 0);
    ::close(fd);
}

std::string CreateTempFileFor(const std::string& target)
{
    // The temporary file shares the target's folder because rename cannot move a file across file
    // systems.
    const std::string folder = FolderOf(target);
    RemoveStaleTempFiles(folder);
    // The name takes at most 1 + 200 + 8 + 7 = 216 bytes plus the digits of the process id, which
    // stays below the limit.
    std::string tmpl = folder + "." + NameOf(target).substr(0, TempNameStem) + std::string(TempMark) +
                       std::to_string(::getpid()) + "-XXXXXX";
    // mkstemp replaces the X characters in tmpl itself, so tmpl then holds the real name. The file
    // is created readable by its owner only, which is why CommitTempFile sets the permissions.
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(errno));
    ::close(fd);
    return tmpl;
}

void CommitTempFile(const std::string& tempPath, const std::string& target)
{
    // Keep the old file's permissions when it exists; else the usual 0666 less umask.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        ::chmod(tempPath.c_str(), st.st_mode & 07777);
    else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022
        // the file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tempPath.c_str(), 0666 & ~mask);
    }
    // The rename replaces the target in one step, so other programs see either the old file or the
    // complete new one.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(tempPath.c_str());
        throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(error));
    }
}

// If the writer or the flush throws, the temporary file is removed, the target stays as it was and
// the exception goes on to the caller.
void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer)
{
    const std::string tmp = CreateTempFileFor(path);
    try {
        TFileStream f(tmp, TFileMode::fmOpenReadWrite);
        try {
            writer(f);
            // The data must reach the disk before the rename; otherwise a crash could leave the
            // target's name on an incomplete file.
            f.Flush();
        } catch (const EWriteError&) {
            // The temporary file's name means nothing to the user: name the target.
            if (f.LastWriteError() != 0)
                throw EWriteError(WriteErrorText(path, f.LastWriteError()));
            throw;
        }
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // By now the stream has been closed at the end of its block. The call stands outside the try
    // because CommitTempFile removes the temporary file itself when the rename fails.
    CommitTempFile(tmp, path);
}

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    WriteFileAtomically(path, [&](TStream& s) { s.WriteBytes(bytes); });
}
