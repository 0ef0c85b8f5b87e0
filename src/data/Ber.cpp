#include "Ber.h"

#include <typeinfo>

int BERSize(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    int n = 1;
    for (int k = 1; k <= 4; ++k)
        if ((v >> (7 * k)) != 0)
            n = k + 1;
    return n;
}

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
