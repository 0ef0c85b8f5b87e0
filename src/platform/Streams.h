// Byte streams: an abstract stream with position and size, a memory stream and a file
// stream. A read that cannot deliver every byte asked for raises EReadError, which the
// readers of every file format rely on to detect damaged or short input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
    void WriteBytes(const std::string& bytes)
    {
        WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    std::string ReadBytes(int64_t count);

protected:
    // The message of a short write; streams that know where and why add it.
    virtual std::string WriteErrorMessage() const { return "Stream write error"; }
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
    // Takes the bytes as the stream's contents and stands after them (as writing them to an
    // empty stream would, without the copy).
    void Adopt(std::string bytes);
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
    // The system's error code of the last failed write or flush; 0 when none failed.
    int LastWriteError() const { return lastWriteError_; }

protected:
    // "Stream write error in "<file>": <the system's reason>".
    std::string WriteErrorMessage() const override;

private:
    std::string path_;
    int fd_ = -1;
    int lastWriteError_ = 0;
};

// The message of a write to the file that failed with the system's error code:
// "Stream write error in "<file>": <reason>", or without the reason when the code is 0.
std::string WriteErrorText(const std::string& fileName, int errorCode);

// Whole-file helpers.
std::string ReadWholeFile(const std::string& path); // raises EFOpenError / EReadError
// Writes a file through a temporary file in the same folder that is renamed over the target,
// so a failure leaves the old file as it was. The writer fills the stream; any exception
// from it or from the disk removes the temporary file and is passed on. A failed write to
// the disk raises EWriteError naming the target and the system's reason. Before the
// temporary file is made, stale temporary files in the folder are removed
// (RemoveStaleTempFiles).
void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer);
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// Temporary files of the editor's writers are named "." + the target's name + ".ardtmp-" +
// the writing process's id + "-" + six letters or digits, so that they can be told from the
// user's files; names that begin so (files other writers make from such a name) count too.
bool IsOwnTempFileName(std::string_view name);
// Creates an empty temporary file for the target, named as above, beside it (mode 0600) and
// returns its path; removes stale temporary files in that folder first. Raises EFCreateError.
std::string CreateTempFileFor(const std::string& target);
// Moves a finished temporary file (flushed to disk by its writer) over the target: gives it
// the old file's permissions (or 0666 less the umask for a new file) and renames it. Raises
// EFCreateError, after removing the temporary file.
void CommitTempFile(const std::string& tempPath, const std::string& target);
// Removes from the folder the temporary files (named as above) of this user that are
// regular files and whose process no longer runs; other entries are never touched.
void RemoveStaleTempFiles(const std::string& folder);
