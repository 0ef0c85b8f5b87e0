// Byte streams: an abstract stream with position and size, a memory stream and a file
// stream. A read that cannot deliver every byte asked for raises EReadError, which the
// readers of every file format rely on to detect damaged or short input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") {}
    explicit EReadError(const std::string& msg) : EStreamError(msg) {}
};
class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError("Stream write error") {}
    explicit EWriteError(const std::string& msg) : EStreamError(msg) {}
};
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes and returns how many were read.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes up to count bytes and returns how many were written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(int64_t newSize) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    int64_t Size();
    // Bytes between the position and the end; never negative.
    int64_t Remaining();

    // All-or-nothing forms: raise EReadError / EWriteError when short.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Raises EReadError unless count bytes remain; used before allocating for a length read from data.
    void RequireRemaining(int64_t count);
    // Copies count bytes from source's position; count 0 copies the whole source from its start.
    int64_t CopyFrom(TStream& source, int64_t count);

    uint8_t ReadByte();
    void WriteByte(uint8_t value);
    void WriteBytes(const std::string& bytes) { WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size())); }
    std::string ReadBytes(int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : data_(std::move(bytes)) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;

    void Clear();
    const char* Memory() const { return data_.data(); }
    char* Memory() { return data_.data(); }
    const std::string& Bytes() const { return data_; }
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target) const;
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

private:
    std::string data_;
    int64_t pos_ = 0;
};

enum class TFileMode { fmOpenRead, fmOpenReadWrite, fmCreate };

class TFileStream : public TStream {
public:
    // Raises EFOpenError or EFCreateError when the file cannot be opened or created.
    TFileStream(const std::string& path, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;

    const std::string& FileName() const { return path_; }
    // Flushes to disk; raises EWriteError on failure.
    void Flush();

private:
    std::string path_;
    int fd_ = -1;
};

// Whole-file helpers.
std::string ReadWholeFile(const std::string& path); // raises EFOpenError / EReadError
// Writes a file through a temporary file in the same folder that is renamed over the target,
// so a failure leaves the old file as it was. The writer fills the stream; any exception
// from it or from the disk removes the temporary file and is passed on.
void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer);
void WriteFileAtomically(const std::string& path, const std::string& bytes);
