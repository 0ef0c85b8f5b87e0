// The true lower bound of a reader of the project files: every compressed integer of a file's
// bytes decoded by a plain loop over a contiguous buffer, with no stream class and no objects.
#pragma once

#include <cstdint>
#include <string>

inline uint32_t PlainDecodeSum(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    uint32_t sum = 0;
    while (p < end) {
        uint32_t value = 0;
        unsigned char b;
        do {
            b = *p++;
            value = (value << 7) | (b & 0x7Fu);
        } while ((b & 0x80u) && p < end);
        sum += value;
    }
    return sum;
}
