#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return left > 0 ? left : 0;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError();
}

void TStream::RequireRemaining(int64_t count)
{
    if (count < 0 || count > Remaining())
        throw EReadError();
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    int64_t left = count;
    while (left > 0) {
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

void TStream::WriteByte(uint8_t value) { WriteBuffer(&value, 1); }

std::string TStream::ReadBytes(int64_t count)
{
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

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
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
        return;
    }
    if (fd_ < 0)
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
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
// other than an interruption occurred; returns the bytes moved.
template <class Buffer, class Op> int64_t TransferAll(Buffer* buffer, int64_t count, Op op)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = op(buffer + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}
} // namespace

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    return TransferAll(static_cast<char*>(buffer), count,
                       [this](char* p, size_t n) { return ::read(fd_, p, n); });
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    return TransferAll(static_cast<const char*>(buffer), count,
                       [this](const char* p, size_t n) { return ::write(fd_, p, n); });
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (r < 0)
        return ::lseek(fd_, 0, SEEK_CUR);
    return r;
}

void TFileStream::SetSize(int64_t newSize)
{
    if (::ftruncate(fd_, static_cast<off_t>(std::max<int64_t>(newSize, 0))) != 0)
        throw EWriteError();
    if (Position() > newSize)
        SetPosition(newSize);
}

void TFileStream::Flush()
{
    if (::fsync(fd_) != 0 && errno != EINVAL)
        throw EWriteError();
}

// ---- whole files

std::string ReadWholeFile(const std::string& path)
{
    TFileStream f(path, TFileMode::fmOpenRead);
    return f.ReadBytes(f.Size());
}

void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmpl = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(errno));
    ::close(fd);
    try {
        {
            TFileStream f(tmpl, TFileMode::fmOpenReadWrite);
            writer(f);
            f.Flush();
        }
        // Keep the old file's permissions when it exists; else the usual 0644 less umask.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            ::chmod(tmpl.c_str(), st.st_mode & 07777);
        else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::chmod(tmpl.c_str(), 0666 & ~mask);
        }
        if (::rename(tmpl.c_str(), path.c_str()) != 0)
            throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(errno));
    } catch (...) {
        ::unlink(tmpl.c_str());
        throw;
    }
}

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    WriteFileAtomically(path, [&](TStream& s) { s.WriteBytes(bytes); });
}
