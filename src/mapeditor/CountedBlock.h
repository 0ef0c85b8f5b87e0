// The private clipboard blocks that begin with their byte count (map events, event commands,
// move commands): a 32-bit little-endian count n, then n bytes. A block may be longer than its
// count (a memory block rounded up); the bytes past the count are not read.
#pragma once

#include <cstdint>
#include <string>

inline std::string MakeCountedBlock(const std::string& Bytes)
{
    const uint32_t n = static_cast<uint32_t>(Bytes.size());
    std::string block;
    block.reserve(4 + Bytes.size());
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return block + Bytes;
}

// The n bytes of a counted block; false (Bytes empty) when it is shorter than its header or
// its count.
inline bool ReadCountedBlock(const std::string& Block, std::string& Bytes)
{
    Bytes.clear();
    if (Block.size() < 4)
        return false;
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | static_cast<uint8_t>(Block[static_cast<size_t>(i)]);
    if (n > Block.size() - 4)
        return false;
    Bytes = Block.substr(4, n);
    return true;
}
