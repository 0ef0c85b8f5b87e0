/*
 * Packs 32-bit integers into 7-bit groups and unpacks them, either directly on a stream or in
 * memory through TBerReader and TBerWriter. The reader checks against a single bound, limit_; a
 * read that would cross it goes to Reach, which notes the soft limits passed and raises when the
 * view itself is too short. The writer appends to one buffer and fills in a part's length once the
 * part is complete. ReadFromStream and WriteToStream connect the two to streams.
 */
#include "Ber.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

int32_t ReadBER(TStream& stream)
{
    // Memory streams, which every record load goes through, are decoded in place.
    if (typeid(stream) == typeid(TMemoryStream)) {
        auto* memory = static_cast<TMemoryStream*>(&stream);
        const std::string& bytes = memory->Bytes();
        size_t pos = static_cast<size_t>(memory->TMemoryStream::Seek(0, TSeekOrigin::soCurrent));
        uint32_t value = 0;
        uint8_t b;
        do {
            if (pos >= bytes.size()) {
                memory->TMemoryStream::Seek(static_cast<int64_t>(pos), TSeekOrigin::soBeginning);
                throw EReadError();
            }
            b = static_cast<uint8_t>(bytes[pos++]);
            value = (value << 7) | (b & 0x7Fu);
        } while (b & 0x80u);
        memory->TMemoryStream::Seek(static_cast<int64_t>(pos), TSeekOrigin::soBeginning);
        return static_cast<int32_t>(value);
    }
    uint32_t value = 0;
    uint8_t b;
    do {
        b = stream.ReadByte();
        value = (value << 7) | (b & 0x7Fu);
    } while (b & 0x80u);
    return static_cast<int32_t>(value);
}

void WriteBER(TStream& stream, int32_t value, bool withSize)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const int n = BERSize(value);
    uint8_t bytes[6];
    int len = 0;
    if (withSize)
        bytes[len++] = static_cast<uint8_t>(n);
    // For 300, n is 2: the loop writes the upper group 2 with its high bit set, 82 in hex, and the
    // last byte is 2C. With withSize an 02 goes before them.
    for (int k = n - 1; k >= 1; --k)
        bytes[len++] = static_cast<uint8_t>(((v >> (7 * k)) & 0x7Fu) | 0x80u);
    bytes[len++] = static_cast<uint8_t>(v & 0x7Fu);
    stream.WriteBuffer(bytes, len);
}

void ReadBERString(TStream& stream, std::string& str)
{
    const int32_t length = ReadBER(stream);
    stream.RequireRemaining(length);
    std::string bytes(static_cast<size_t>(length), '\0');
    stream.ReadBuffer(bytes.data(), length);
    str = std::move(bytes);
}

void WriteBERString(TStream& stream, const std::string& str)
{
    WriteBER(stream, static_cast<int32_t>(str.size()));
    stream.WriteBuffer(str.data(), static_cast<int64_t>(str.size()));
}

// ---- TBerReader

int32_t TBerReader::ReadLongBER()
{
    const size_t start = pos_;
    uint32_t value = 0;
    uint8_t b;
    size_t p = pos_;
    // The usual integer of up to five bytes, with the bytes known to be there.
    if (pos_ < limit_ && limit_ - pos_ >= 5) {
        for (int k = 0; k < 5; ++k) {
            b = data_[p++];
            value = (value << 7) | (b & 0x7Fu);
            if (!(b & 0x80u)) {
                pos_ = p;
                return static_cast<int32_t>(value);
            }
        }
    }
    // Reached with fewer than five bytes before the limit, or after five continued bytes, in which
    // case value and p carry on from there.
    do {
        if (p >= limit_) {
            // Reach counts from pos_, so pos_ is moved to the byte wanted. On return limit_ lies
            // further on; on an error the position goes back to the integer's first byte.
            pos_ = p;
            try {
                Reach(1);
            } catch (...) {
                pos_ = start;
                throw;
            }
        }
        b = data_[p++];
        value = (value << 7) | (b & 0x7Fu);
    } while (b & 0x80u);
    pos_ = p;
    return static_cast<int32_t>(value);
}

void TBerReader::Reach(int64_t count)
{
    if (count < 0)
        throw EReadError();
    // A limit equal to end is not passed: from position 10, a read of 5 keeps a limit at 15 but
    // passes one at 14. The notes are made before the size check, so they stand even when this
    // raises.
    const uint64_t end = static_cast<uint64_t>(pos_) + static_cast<uint64_t>(count);
    for (int i = 0; i < levels_; ++i)
        if (!passed_[i] && limits_[i] < end)
            passed_[i] = true;
    UpdateLimit();
    if (end > size_)
        throw EReadError();
}

void TBerReader::UpdateLimit()
{
    limit_ = size_;
    for (int i = 0; i < levels_; ++i)
        if (!passed_[i] && limits_[i] < limit_)
            limit_ = limits_[i];
}

// The check goes through Require, so merely asking about bytes beyond a soft limit marks that
// limit as passed.
bool TBerReader::HasBytes(size_t count)
{
    try {
        Require(static_cast<int64_t>(count));
    } catch (const EReadError&) {
        return false;
    }
    return true;
}

TBerReader::TLimit::TLimit(TBerReader& reader, size_t limit) : reader_(reader), level_(reader.levels_)
{
    if (level_ >= MaxLimits)
        throw std::logic_error("TBerReader: soft limits nested too deep");
    reader_.limits_[level_] = limit;
    reader_.passed_[level_] = false;
    ++reader_.levels_;
    reader_.UpdateLimit();
}

TBerReader::TLimit::~TLimit()
{
    // This drops the limit and any set after it, so limits must end in the reverse order of their
    // creation, as nested scopes do.
    reader_.levels_ = level_;
    reader_.UpdateLimit();
}

// ---- TBerWriter

void TBerWriter::Grow(size_t count)
{
    // Afterwards at least count bytes follow size_. With size_ 1000, capacity 1024 and count 100,
    // at least 2048 bytes are reserved. Growing can move the buffer, so a pointer from Room or
    // Reserve may not survive another write.
    constexpr size_t Ahead = 64 * 1024;
    const size_t want = size_ + std::max(count, Ahead);
    if (size_ + count > buf_.capacity())
        buf_.reserve(std::max<size_t>({buf_.capacity() * 2, size_ + count, 256}));
    buf_.resize(std::min(want, buf_.capacity()));
}

void TBerWriter::WriteZeros(size_t count)
{
    if (count == 0)
        return;
    // The room past size_ can hold bytes of earlier writes, such as those left when EndLength
    // shortens a length, so it has to be cleared.
    std::memset(Room(count), 0, count);
    size_ += count;
}

TBerWriter::TLengthMark TBerWriter::BeginLength(int expectedBytes)
{
    const int room = std::clamp(expectedBytes, 1, 5);
    const TLengthMark mark{size_, room};
    std::memset(Room(static_cast<size_t>(room)), 0, static_cast<size_t>(room));
    size_ += static_cast<size_t>(room);
    return mark;
}

void TBerWriter::EndLength(TLengthMark mark)
{
    // Most records are shorter than 128 bytes and fit the one byte kept for their length; a
    // part whose length takes another count of bytes moves once.
    const size_t start = mark.Position + static_cast<size_t>(mark.Room);
    // Nested parts must end innermost first, since this length counts their final bytes. A
    // 300-byte part marked at 10 with one byte kept starts at 11; its length takes two bytes, so
    // it moves to 12 and size_ becomes 312.
    const size_t length = size_ - start;
    const int32_t value = static_cast<int32_t>(length);
    const int n = BERSize(value);
    if (n != mark.Room) {
        if (n > mark.Room)
            Room(static_cast<size_t>(n - mark.Room));
        std::memmove(buf_.data() + mark.Position + n, buf_.data() + start, length);
        size_ = mark.Position + static_cast<size_t>(n) + length;
    }
    const uint32_t v = static_cast<uint32_t>(value);
    char* p = buf_.data() + mark.Position;
    for (int k = n - 1; k >= 1; --k)
        *p++ = static_cast<char>(((v >> (7 * k)) & 0x7Fu) | 0x80u);
    *p = static_cast<char>(v & 0x7Fu);
}

std::string TBerWriter::Take()
{
    buf_.resize(size_);
    std::string bytes = std::move(buf_);
    buf_.clear();
    size_ = 0;
    return bytes;
}

// ---- streams

void ReadFromStream(TStream& stream, const std::function<void(TBerReader&)>& read)
{
    // Here the reader works directly on the stream's buffer, so read must not change the stream's
    // contents.
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        TBerReader reader(memory->Memory(), memory->Bytes().size(), static_cast<size_t>(memory->Position()));
        try {
            read(reader);
        } catch (...) {
            memory->SetPosition(static_cast<int64_t>(reader.Position()));
            throw;
        }
        memory->SetPosition(static_cast<int64_t>(reader.Position()));
        return;
    }
    const int64_t start = stream.Position();
    const std::string rest = stream.ReadBytes(stream.Remaining());
    TBerReader reader(rest);
    try {
        read(reader);
    } catch (...) {
        stream.SetPosition(start + static_cast<int64_t>(reader.Position()));
        throw;
    }
    stream.SetPosition(start + static_cast<int64_t>(reader.Position()));
}

void WriteToStream(TStream& stream, const std::function<void(TBerWriter&)>& write)
{
    // The stream is touched only after write returns, so a write that raises adds nothing to it.
    TBerWriter writer;
    write(writer);
    stream.WriteBuffer(writer.Data(), static_cast<int64_t>(writer.Size()));
}
