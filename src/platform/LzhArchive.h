// Writing LZH archives: level-2 member headers with their CRC-16, folder members (-lhd-),
// compressed members (-lh5-) and stored members (-lh0-) where compression would not make a
// member smaller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "LzhEncoder.h"
#include "Streams.h"

// Raised for a member that an LZH archive cannot hold (too long a path, too large a file).
class ELzhError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The CRC-16 of LZH archives (polynomial 0x8005, reflected, initial value 0), continued from crc.
uint16_t LzhCrc16(uint16_t crc, const void* data, size_t size);

class TLzhArchiveWriter {
public:
    // Members are written to out from its current position; out must allow seeking back,
    // since each member's header is completed after its data.
    explicit TLzhArchiveWriter(TStream& out);

    // storedPath: components joined by "/", a folder's path ending in "/"; mtime in seconds
    // since 1970 (clamped to what the header holds).
    void AddFolder(const std::string& storedPath, int64_t mtime);
    // Reads the source file from its start to its end; raises the stream errors of
    // TFileStream when it cannot be read.
    void AddFile(const std::string& storedPath, const std::string& sourcePath, int64_t mtime);
    // Writes the end mark. Nothing may be added afterwards.
    void Finish();

    // Codes per compressed block (see TLh5Encoder); tests use tiny blocks.
    void SetBlockCodes(size_t codes) { blockCodes_ = codes; }

private:
    struct Member;
    std::string Header(const Member& m) const;
    bool TryCompress(TStream& in, int64_t expectedSize, uint16_t& crc, uint32_t& original, uint32_t& packed);
    void Store(TStream& in, uint16_t& crc, uint32_t& original);

    TStream& out_;
    size_t blockCodes_ = kLh5DefaultBlockCodes;
    bool finished_ = false;
};
