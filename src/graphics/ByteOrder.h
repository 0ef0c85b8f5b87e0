// Reading and writing fixed-size integers in the byte orders of the picture formats.
#pragma once

#include <cstdint>

inline uint16_t GetLE16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t GetLE32(const uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never
    // reaches the sign bit of an int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint32_t GetBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void PutLE16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLE32(uint8_t* p, uint32_t v)
{
    // PutLE16 keeps only the low 16 bits, so 0x12345678 is stored as 78 56 34 12.
    PutLE16(p, v);
    PutLE16(p + 2, v >> 16);
}
inline void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
