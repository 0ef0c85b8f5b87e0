/*
 * Tests reading and writing of BMP data in memory through ReadBmp and WriteBmp. Written files are
 * read back, checked byte by byte at fixed offsets, and loaded by Qt as an independent reader.
 * Input that the writer isn't asked to produce, such as top-down rows, run-length data and damaged
 * headers, is assembled by BmpFile from little-endian fields and passed to Read.
 */
#include "BmpCodec.h"
#include "PictureTestUtil.h"
#include "Streams.h"
#include "TestFolders.h"

#include <QImage>
#include <gtest/gtest.h>

using pictest::MakePalettePicture;
using pictest::MakeTrueColourPicture;

namespace {

std::string Le16(uint32_t v)
{
    // The braces build a string of exactly these two characters, zero bytes included. Bits above
    // the low 16 are dropped, which Le32 relies on when it passes its whole value for the low
    // half.
    return std::string{char(v), char(v >> 8)};
}
std::string Le32(uint32_t v)
{
    return Le16(v) + Le16(v >> 16);
}

// A BMP with a 40-byte header; extra stands between the header and the palette (masks).
std::string BmpFile(int32_t width, int32_t height, int bits, uint32_t compression, const std::string& palette,
                    const std::string& pixels, uint32_t coloursUsed = 0, const std::string& extra = "")
{
    // The fields are header size, width, height, planes, bits per pixel, compression, image size,
    // two resolutions, colours used and important colours. Together they take 40 bytes. Negative
    // sizes keep their two's complement bits through the casts.
    const std::string info = Le32(40) + Le32(uint32_t(width)) + Le32(uint32_t(height)) + Le16(1) +
                             Le16(bits) + Le32(compression) + Le32(uint32_t(pixels.size())) + Le32(0) +
                             Le32(0) + Le32(coloursUsed) + Le32(0);
    // The pixel offset counts everything before the pixels: with a 16-byte palette and no masks it
    // is 14 + 40 + 16 = 70.
    const uint32_t offset = uint32_t(14 + info.size() + extra.size() + palette.size());
    return "BM" + Le32(offset + uint32_t(pixels.size())) + Le32(0) + Le32(offset) + info + extra + palette +
           pixels;
}

TBitmap Read(const std::string& bytes)
{
    return pictest::Decode(ReadBmp, bytes);
}
std::string Write(const TBitmap& bitmap)
{
    return pictest::Encode(WriteBmp, bitmap);
}

// Palette of four entries B, G, R, 0.
const std::string FourColours = std::string("\x00\x00\xFF\x00", 4) + std::string("\x00\xFF\x00\x00", 4) +
                                std::string("\xFF\x00\x00\x00", 4) + std::string("\x10\x20\x30\x00", 4);

} // namespace

TEST(Bmp, EveryFormatRoundTripsWithItsDepthAndPalette)
{
    for (TPixelFormat f : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                           TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        // A width of 13 leaves padding at the end of the row in every format except 32-bit: 24-bit
        // rows hold 39 bytes and take 40.
        TBitmap source = MakeTrueColourPicture(13, 7);
        source.SetPixelFormat(f);
        // The palette is cut to 1 << int(f) entries so that it can compare equal after reading. It
        // must already hold at least that many for the iterator range to be valid.
        if (source.IsIndexed())
            source.SetPalette(TPalette(source.Palette().begin(), source.Palette().begin() + (1 << int(f))));
        const TBitmap back = Read(Write(source));
        EXPECT_EQ(back.PixelFormat(), f);
        EXPECT_EQ(back, source) << int(f);
    }
}

TEST(Bmp, WriterLayoutIsBottomUpWithFullPalette)
{
    TBitmap b = MakePalettePicture(3, 2);
    b.SetPalette(TPalette{{0x11, 0x22, 0x33, 0}});
    const std::string bytes = Write(b);
    // File header, info header, 256 palette entries of four bytes, then two rows of 3 pixels
    // padded to 4 bytes: 1086 in all, with the pixels at 1078.
    ASSERT_EQ(bytes.size(), 14u + 40 + 1024 + 8);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes.substr(2, 4), Le32(1086));
    EXPECT_EQ(bytes.substr(10, 4), Le32(1078));
    EXPECT_EQ(bytes.substr(28, 2), Le16(8));
    // The single entry is stored blue, green, red, zero. The next one is zero because the writer
    // fills up the palette.
    EXPECT_EQ(bytes.substr(54, 8), std::string("\x33\x22\x11\x00\x00\x00\x00\x00", 8));
    // The first row in the file is the bottom row.
    EXPECT_EQ(uint8_t(bytes[1078]), b.PixelIndex(0, 1));
    EXPECT_EQ(uint8_t(bytes[1082]), b.PixelIndex(0, 0));

    TBitmap high(2, 1, TPixelFormat::pf16bit);
    const std::string h = Write(high);
    EXPECT_EQ(h.substr(30, 4), Le32(3)); // bit fields
    // The three masks directly follow the 40-byte header, at offset 54, in the order red, green,
    // blue.
    EXPECT_EQ(h.substr(54, 12), Le32(0xF800) + Le32(0x07E0) + Le32(0x001F));
}

TEST(Bmp, QtReadsOurFiles)
{
    ardtest::TempFolder folder("bmp");
    for (TPixelFormat f :
         {TPixelFormat::pf4bit, TPixelFormat::pf8bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit}) {
        TBitmap b = MakeTrueColourPicture(21, 9);
        b.SetPixelFormat(f);
        const std::string path = folder.Write("p.bmp", Write(b));
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path), "BMP")) << int(f);
        // Qt widens 5-6-5 channels by shifting alone, without repeating the top bits.
        const int tolerance = f == TPixelFormat::pf16bit ? 7 : 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 21; ++x)
                for (int shift : {0, 8, 16})
                    ASSERT_NEAR(int((image.pixel(x, y) >> shift) & 255),
                                int((b.PixelColor(x, y) >> shift) & 255), tolerance)
                        << int(f);
    }
}

TEST(Bmp, HandBuiltFiles)
{
    // Top-down 24-bit: negative height.
    TBitmap b = Read(BmpFile(1, -2, 24, 0, "", std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8)));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
    // Each row is three bytes, blue first, plus one byte of padding. With a negative height the
    // first row in the file is row 0.
    EXPECT_EQ(b.PixelColor(0, 0), 0x030201u);
    EXPECT_EQ(b.PixelColor(0, 1), 0x060504u);

    // 16-bit without masks is 5-5-5 and becomes 5-6-5.
    b = Read(BmpFile(2, 1, 16, 0, "", Le16(0x7C00) + Le16(0x03E0)));
    // 0x7C00 is full five-bit red and 0x03E0 full five-bit green. Green has to be widened to six
    // bits so that 31 becomes 63 and still reads as 0xFF.
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf16bit);
    EXPECT_EQ(b.PixelColor(0, 0), 0xFF0000u);
    EXPECT_EQ(b.PixelColor(1, 0), 0x00FF00u);

    // 32-bit with masks in another order (R in the low byte).
    b = Read(BmpFile(1, 1, 32, 3, "", std::string("\x10\x20\x30\x00", 4), 0,
                     Le32(0xFF) + Le32(0xFF00) + Le32(0xFF0000)));
    // The bytes 10 20 30 00 form the value 0x00302010, and the red mask 0xFF picks out 0x10.
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(b.PixelColor(0, 0), 0x102030u);

    // Two palette entries in use; pixel data found through the offset.
    b = Read(BmpFile(3, 1, 8, 0, FourColours.substr(0, 8), std::string("\1\0\1\0", 4), 2));
    // Only 8 palette bytes are present, so the pixels start at 62. A reader that assumed 256
    // entries would run past them. Index 1 is green and index 0 red.
    EXPECT_EQ(b.Palette().size(), 2u);
    EXPECT_EQ(b.PixelColor(0, 0), 0x00FF00u);
    EXPECT_EQ(b.PixelColor(1, 0), 0xFF0000u);

    // 12-byte core header with R, G, B triples... stored B, G, R.
    const std::string core = std::string("BM") + Le32(0) + Le32(0) + Le32(14 + 12 + 6) + Le32(12) + Le16(2) +
                             Le16(1) + Le16(1) + Le16(1) + std::string("\x01\x02\x03\x04\x05\x06", 6) +
                             std::string("\x40\0\0\0", 4);
    // The core header has 16-bit sizes and three-byte palette entries. The pixel byte 0x40 is
    // 01000000, so the second pixel uses entry 1. The file size field is zero and must not matter.
    b = Read(core);
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf1bit);
    EXPECT_EQ(b.PixelColor(0, 0), 0x030201u);
    EXPECT_EQ(b.PixelColor(1, 0), 0x060504u);
}

TEST(Bmp, Rle8AndRle4)
{
    // 6 x 3, bottom row first: a run, an absolute run with padding, end of line, a delta, end.
    const std::string rle8 = std::string("\x03\x01", 2) + std::string("\x00\x03\x02\x03\x02\x00", 6) +
                             std::string("\x00\x00", 2) + std::string("\x00\x02\x02\x01", 4) +
                             std::string("\x02\x03", 2) + std::string("\x00\x01", 2);
    // The bottom row gets 1 1 1, then 2 3 2 with a padding byte. After the end of line, the delta
    // moves 2 right and 1 up, from file row 1 to the top row, where two 3s are drawn. Skipped
    // pixels stay 0.
    TBitmap b = Read(BmpFile(6, 3, 8, 1, FourColours, rle8, 4));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    const int expected8[3][6] = {{0, 0, 3, 3, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 3, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b.PixelIndex(x, y), expected8[y][x]) << "RLE8 " << x << "," << y;

    // RLE4: a run of alternating nibbles, an absolute run of three, a run past the right edge.
    const std::string rle4 = std::string("\x03\x12", 2) + std::string("\x00\x03\x32\x10\x00\x00", 6) +
                             std::string("\x09\x33", 2) + std::string("\x00\x01", 2);
    // The run 03 12 alternates nibbles as 1 2 1. The absolute run takes 3 2 1 from two bytes,
    // already an even count, so 00 00 after it ends the line. Of the nine 3s, only six fit and the
    // rest must not wrap.
    b = Read(BmpFile(6, 2, 4, 2, FourColours, rle4, 4));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf4bit);
    const int expected4[2][6] = {{3, 3, 3, 3, 3, 3}, {1, 2, 1, 3, 2, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b.PixelIndex(x, y), expected4[y][x]) << "RLE4 " << x << "," << y;

    // Data that runs out, deltas far outside, and no end marker: whatever fits is drawn.
    b = Read(BmpFile(4, 2, 8, 1, FourColours, std::string("\x02\x01\x00\x02\xFF\xFF\x05\x02\x00", 9), 4));
    // Two 1s are drawn, then the delta moves 255 right and 255 up, so the five 2s fall outside.
    // The last zero begins an escape that has no second byte.
    EXPECT_EQ(b.PixelIndex(0, 1), 1);
    EXPECT_EQ(b.PixelIndex(2, 1), 0);
}

TEST(Bmp, Errors)
{
    struct Case {
        const char* name;
        std::string bytes;
        // True for files that end too early, where no message text is given; false for content
        // refused with the fixed message.
        bool readError;
    };
    const std::string pixels(8, '\0');
    // Eight pixel bytes are enough for the 1 x 1 cases, so those fail on the header alone. A size
    // of 16384 x 4097 is one row over 64 Mi pixels, and its message shows that the limit is
    // checked before pixels are read. INT32_MIN has no positive 32-bit counterpart. The palette
    // case ends right after the headers, at byte 54.
    const Case cases[] = {
        {"magic", "BN" + BmpFile(1, 1, 24, 0, "", pixels).substr(2), false},
        {"header size 20", BmpFile(1, 1, 24, 0, "", pixels).replace(14, 4, Le32(20)), false},
        {"7 bits", BmpFile(1, 1, 7, 0, "", pixels), false},
        {"JPEG inside", BmpFile(1, 1, 24, 4, "", pixels), false},
        {"RLE8 on 4 bits", BmpFile(1, 1, 4, 1, FourColours, pixels), false},
        {"bit fields on 24 bits", BmpFile(1, 1, 24, 3, "", pixels, 0, std::string(12, '\xFF')), false},
        {"top-down RLE", BmpFile(1, -1, 8, 1, FourColours, pixels), false},
        {"negative width", BmpFile(-1, 1, 24, 0, "", pixels), false},
        {"wider than 16384", BmpFile(16385, 1, 8, 0, FourColours, pixels), false},
        {"more than 64 Mi pixels", BmpFile(16384, 4097, 1, 0, "", pixels), false},
        {"most negative height", BmpFile(1, INT32_MIN, 24, 0, "", pixels), false},
        {"pixels cut short", BmpFile(4, 4, 24, 0, "", pixels), true},
        {"palette cut short", BmpFile(4, 4, 8, 0, "", "").substr(0, 60), true},
        {"header cut short", BmpFile(4, 4, 8, 0, "", "").substr(0, 30), true},
    };
    for (const Case& c : cases)
        pictest::ExpectFailure(c.name, c.readError ? nullptr : "Bitmap image is not valid",
                               [&] { Read(c.bytes); });
}
