/*
 * Turns the bytes of a RIFF WAVE file into a clip of 16-bit samples. DecodeWave walks the chunks
 * in file order, lets ReadFormat check the format chunk and stops at the first data chunk, so the
 * format has to come before the data. Samples are converted only after both were found, and a
 * rejected input gives null, not a partial clip.
 */
#include "SoundWave.h"

#include <cstring>

namespace {

// The caller guarantees four bytes from at. Going through uint8_t keeps bytes of 0x80 and above
// from being sign-extended into the higher bits.
uint32_t Le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 384000;

struct TWaveFormat {
    uint16_t Channels = 0;
    uint32_t Rate = 0;
    uint16_t BlockAlign = 0;
    uint16_t Bits = 0;
};

// The caller has checked that size bytes are present at at. On false, f may already be partly
// filled and must not be used.
bool ReadFormat(const std::string& b, size_t at, uint32_t size, TWaveFormat& f)
{
    if (size < 16)
        return false;
    uint16_t tag = Le16(b, at);
    f.Channels = Le16(b, at + 2);
    f.Rate = Le32(b, at + 4);
    f.BlockAlign = Le16(b, at + 12);
    f.Bits = Le16(b, at + 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40)
            return false;
        tag = Le16(b, at + 24);
    }
    if (tag != kFormatPcm)
        return false;
    if (f.Channels < 1 || f.Channels > 2 || f.Rate < 1 || f.Rate > kMaxRate)
        return false;
    if (f.Bits != 8 && f.Bits != 16)
        return false;
    // Frames must be packed without padding, as the conversion loops index samples back to back:
    // 16-bit stereo needs 2 * 2 = 4. This also rules out zero, by which DecodeWave would divide.
    return f.BlockAlign == f.Channels * (f.Bits / 8);
}

} // namespace

bool LooksLikeWave(const std::string& bytes)
{
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::shared_ptr<const TSoundClip> DecodeWave(const std::string& bytes)
{
    if (!LooksLikeWave(bytes))
        return nullptr;
    TWaveFormat format;
    bool haveFormat = false;
    size_t dataAt = 0;
    size_t dataSize = 0;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t left = bytes.size() - body;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            // A format chunk that is cut short is refused, while a short data chunk is accepted
            // below.
            if (size > left || !ReadFormat(bytes, body, size, format))
                return nullptr;
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            dataAt = body;
            dataSize = size < left ? size : left;
            haveData = true;
            break;
        }
        // A chunk reaching the end of the bytes is the last one; stopping here also keeps at
        // within the buffer.
        if (size >= left)
            break;
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return nullptr;
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = dataSize / format.BlockAlign;
    if (frames == 0)
        return nullptr;

    auto clip = std::make_shared<TSoundClip>();
    clip->Rate = static_cast<int>(format.Rate);
    clip->Channels = format.Channels;
    const size_t count = frames * format.Channels;
    clip->Samples.resize(count);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + dataAt);
    if (format.Bits == 8) {
        // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < count; ++i)
            clip->Samples[i] = static_cast<int16_t>((p[i] - 128) * 256);
    } else {
        // Joins low and high byte; the cast restores the sign, so FF FF becomes -1.
        for (size_t i = 0; i < count; ++i)
            clip->Samples[i] = static_cast<int16_t>(p[2 * i] | p[2 * i + 1] << 8);
    }
    return clip;
}
