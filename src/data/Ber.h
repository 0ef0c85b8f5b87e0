// Compressed integers and length-prefixed byte strings: the two primitives every project
// file and clipboard block is built from.
//
// An integer is a 32-bit word written as 1 to 5 bytes, most significant 7-bit group first,
// every byte but the last with its high bit set. Negative values are written as their
// unsigned bit pattern (five bytes). A string is its byte length as such an integer,
// followed by its bytes as they stand (no terminator, no conversion).
#pragma once

#include "Streams.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Number of bytes (1 to 5) that WriteBER uses for the groups of value.
inline int BERSize(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5;
}

// Reads one compressed integer. Runs longer than five bytes are read whole; the groups
// shifted past bit 31 are lost. Raises EReadError at the end of the stream.
int32_t ReadBER(TStream& stream);
// Writes value; withSize first writes the byte count (1 to 5) as one byte.
void WriteBER(TStream& stream, int32_t value, bool withSize = false);

// Reads a length and that many bytes. A negative length or one beyond what is left in the
// stream raises EReadError before anything is allocated; the string is then unchanged.
void ReadBERString(TStream& stream, std::string& str);
void WriteBERString(TStream& stream, const std::string& str);

// A read position on a read-only view of bytes held elsewhere (a file read once into memory,
// a memory stream's buffer, a block): the same reads as above, decoded in place. A read or a
// check that needs more bytes than the view holds raises EReadError and moves nothing. The
// position may be set past the end; every read there fails.
//
// Soft limits (TLimit) mark a point before the end that the reads of one part should stay
// within: passing it is allowed but noted, so that a caller can tell whether the part's bytes
// alone would have read the same. Limits nest; a read past several notes each of them.
class TBerReader {
public:
    TBerReader(const char* data, size_t size, size_t position = 0)
        : data_(reinterpret_cast<const uint8_t*>(data)), pos_(position), limit_(size), size_(size)
    {
    }
    explicit TBerReader(std::string_view bytes) : TBerReader(bytes.data(), bytes.size()) {}

    const char* Data() const { return reinterpret_cast<const char*>(data_); }
    size_t Size() const { return size_; }
    size_t Position() const { return pos_; }
    void SetPosition(size_t position) { pos_ = position; }
    size_t Remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
    bool AtEnd() const { return pos_ >= size_; }

    int32_t ReadBER()
    {
        if (pos_ < limit_) {
            const uint8_t b = data_[pos_];
            if (b < 0x80) {
                ++pos_;
                return b;
            }
            // An integer of up to five bytes, with the bytes known to be there (negative
            // values take all five).
            if (limit_ - pos_ >= 5) {
                const uint8_t* p = data_ + pos_;
                uint32_t value = b & 0x7Fu;
                for (int k = 1; k < 5; ++k) {
                    value = (value << 7) | (p[k] & 0x7Fu);
                    if (!(p[k] & 0x80u)) {
                        pos_ += static_cast<size_t>(k) + 1;
                        return static_cast<int32_t>(value);
                    }
                }
            }
        }
        return ReadLongBER();
    }
    // A negative length or one beyond the bytes left raises EReadError before the string
    // changes.
    void ReadBERString(std::string& str)
    {
        const int32_t length = ReadBER();
        Require(length);
        str.assign(reinterpret_cast<const char*>(data_) + pos_, static_cast<size_t>(length));
        pos_ += static_cast<size_t>(length);
    }
    uint8_t ReadByte()
    {
        Require(1);
        return data_[pos_++];
    }
    void ReadBuffer(void* buffer, int64_t count)
    {
        Require(count);
        if (count > 0)
            std::memcpy(buffer, data_ + pos_, static_cast<size_t>(count));
        pos_ += static_cast<size_t>(count);
    }
    // Raises EReadError unless count (not negative) bytes are left; used before allocating or
    // skipping for a length read from data.
    void Require(int64_t count)
    {
        if (count < 0 || pos_ > limit_ || static_cast<uint64_t>(count) > limit_ - pos_)
            Reach(count);
    }
    // Whether count bytes are left, without an error.
    bool HasBytes(size_t count);

    // A soft limit for as long as it lives (see above).
    class TLimit {
    public:
        TLimit(TBerReader& reader, size_t limit);
        ~TLimit();
        TLimit(const TLimit&) = delete;
        TLimit& operator=(const TLimit&) = delete;
        // Whether a read or check since the limit was set reached past it.
        bool Passed() const { return reader_.passed_[level_]; }

    private:
        TBerReader& reader_;
        int level_;
    };

private:
    static constexpr int MaxLimits = 4;

    int32_t ReadLongBER();
    // A read or check of count bytes from the position that the effective limit stops:
    // notes the soft limits it passes, then raises EReadError when the view is too short.
    void Reach(int64_t count);
    void UpdateLimit();

    const uint8_t* data_;
    size_t pos_;
    size_t limit_; // the nearest soft limit not yet passed, else the size
    size_t size_;
    int levels_ = 0;
    size_t limits_[MaxLimits] = {};
    bool passed_[MaxLimits] = {};
};

// Bytes appended to one growing buffer: the same writes as above, and parts whose byte length
// goes before them (a record's sub-record, a database chunk) without writing them twice.
class TBerWriter {
    static_assert(std::endian::native == std::endian::little);

public:
    TBerWriter() = default;
    explicit TBerWriter(size_t reserve) { buf_.reserve(reserve); }
    // Writes into the room of a buffer no longer needed (its bytes are dropped).
    explicit TBerWriter(std::string&& buffer) : buf_(std::move(buffer)) { buf_.clear(); }

    size_t Size() const { return size_; }
    const char* Data() const { return buf_.data(); }

    void WriteBER(int32_t value, bool withSize = false)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        if (v < 0x80) {
            if (withSize) {
                char* p = Room(2);
                p[0] = 1;
                p[1] = static_cast<char>(v);
                size_ += 2;
                return;
            }
            *Room(1) = static_cast<char>(v);
            ++size_;
            return;
        }
        char* p = Room(1 + 8);
        size_ = static_cast<size_t>(PutBER(p, value, withSize) - buf_.data());
    }
    // Direct writes for small records of a known greatest size: Reserve gives room for count
    // bytes at the end, the Put functions write there and return where they stopped, and
    // Commit takes the bytes up to that point as written.
    static constexpr size_t MaxBERBytes = 6; // a compressed integer with its byte count
    char* Reserve(size_t count) { return Room(count + 8); }
    void Commit(const char* end) { size_ = static_cast<size_t>(end - buf_.data()); }
    static char* PutByte(char* p, uint8_t value)
    {
        *p = static_cast<char>(value);
        return p + 1;
    }
    // As WriteBER; writes eight bytes at p whatever the integer's size (Reserve leaves room
    // for that).
    static char* PutBER(char* p, int32_t value, bool withSize = false)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        if (v < 0x80) {
            if (withSize)
                *p++ = 1;
            *p++ = static_cast<char>(v);
            return p;
        }
        // The 7-bit groups spread over the bytes of one word, lowest group first, every
        // group but the lowest marked as continued; then byte-swapped so that the highest
        // group comes first, and stored in one go.
        const uint64_t w = v;
        const int n = BERSize(value);
        const uint64_t groups = (w & 0x7Fu) | ((w & (0x7Fu << 7)) << 1) | ((w & (0x7Fu << 14)) << 2) |
                                ((w & (0x7Fu << 21)) << 3) | ((w & (0xFull << 28)) << 4);
        const uint64_t marks = 0x8080808000ull & ((uint64_t{1} << (8 * n)) - 1);
        const uint64_t bytes = __builtin_bswap64(groups | marks) >> (8 * (8 - n));
        if (withSize)
            *p++ = static_cast<char>(n);
        std::memcpy(p, &bytes, 8);
        return p + n;
    }

    void WriteBERString(std::string_view str)
    {
        WriteBER(static_cast<int32_t>(str.size()));
        WriteBuffer(str.data(), str.size());
    }
    void WriteBuffer(const void* data, size_t count)
    {
        if (count == 0)
            return;
        std::memcpy(Room(count), data, count);
        size_ += count;
    }
    void WriteByte(uint8_t value)
    {
        *Room(1) = static_cast<char>(value);
        ++size_;
    }
    void WriteZeros(size_t count);

    // Begins a part whose byte length (a compressed integer) goes before it, keeping room for
    // a length of expectedBytes; EndLength, given what BeginLength returned, writes the length
    // of what was written since (a length of another byte count moves the part once).
    struct TLengthMark {
        size_t Position;
        int Room;
    };
    TLengthMark BeginLength(int expectedBytes = 1);
    void EndLength(TLengthMark mark);

    // The bytes written; the writer is empty afterwards.
    std::string Take();

private:
    char* Room(size_t count)
    {
        if (buf_.size() - size_ < count)
            Grow(count);
        return buf_.data() + size_;
    }
    void Grow(size_t count);

    // Its capacity is the room reserved, left unfilled; its size runs a short way ahead of
    // the size_ bytes written, so that the zeros a string's resize writes go into memory
    // that the writes then reach while it is still in the cache.
    std::string buf_;
    size_t size_ = 0;
};

// Runs read on a reader over the stream's bytes from its position (a memory stream's own
// buffer; the rest of another stream read once) and then sets the stream's position to where
// the reader stopped, also when read raises.
void ReadFromStream(TStream& stream, const std::function<void(TBerReader&)>& read);
// Runs write on a writer and writes what it produced to the stream at its position.
void WriteToStream(TStream& stream, const std::function<void(TBerWriter&)>& write);
