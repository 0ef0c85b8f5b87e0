// Small builders for the picture tests.
#pragma once

#include "Bitmap.h"
#include "Streams.h"

#include <gtest/gtest.h>

#include <string>

namespace pictest {

// An 8-bit picture whose pixel (x, y) is (x * 7 + y * 13) mod 256, with a palette that tells
// the entries apart (red = i, green = 255 - i, blue = i * 3 mod 256).
inline TBitmap MakePalettePicture(int width, int height)
{
    TBitmap b(width, height, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    b.SetPalette(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.ScanLine(y)[x] = uint8_t(x * 7 + y * 13);
    return b;
}

// A 24-bit picture with a different colour almost everywhere; rows hold B, G, R.
inline TBitmap MakeTrueColourPicture(int width, int height)
{
    TBitmap b(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.ScanLine(y) + 3 * x;
            p[0] = uint8_t(x * 5 + y);     // blue
            p[1] = uint8_t(y * 9);         // green
            p[2] = uint8_t(x * 3 + y * 2); // red
        }
    return b;
}

inline std::string Be32(uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

using TReader = void (*)(TBitmap&, TStream&);
using TWriter = void (*)(const TBitmap&, TStream&);

inline TBitmap Decode(TReader reader, const std::string& bytes)
{
    TMemoryStream stream(bytes);
    TBitmap bitmap;
    reader(bitmap, stream);
    return bitmap;
}

inline std::string Encode(TWriter writer, const TBitmap& bitmap)
{
    TMemoryStream stream;
    writer(bitmap, stream);
    return stream.Bytes();
}

// Expects action to raise the stream's read error (message nullptr) or an error with exactly
// that text: "Zlib Error" as a general error, every other text as an invalid-graphic error.
template <class F> void ExpectFailure(const std::string& name, const char* message, F&& action)
{
    try {
        action();
        ADD_FAILURE() << name << ": no error";
    } catch (const EReadError&) {
        EXPECT_EQ(message, nullptr) << name;
    } catch (const std::runtime_error& e) {
        ASSERT_NE(message, nullptr) << name << ": " << e.what();
        EXPECT_STREQ(e.what(), message) << name;
        EXPECT_EQ(dynamic_cast<const EInvalidGraphic*>(&e) != nullptr, std::string(message) != "Zlib Error")
            << name;
    }
}

} // namespace pictest
