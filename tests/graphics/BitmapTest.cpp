/*
 * Exercises TBitmap's row layout, resizing, pixel format conversion and exchange with QImage.
 * Pictures come from the shared picture helpers or are written byte by byte through ScanLine. Most
 * tests convert or resize a copy and compare it with expected bytes or with the untouched source
 * through PixelColor, PixelIndex and Palette, so they rely on copies being independent.
 */
#include "Bitmap.h"
#include "PictureTestUtil.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>

using pictest::MakePalettePicture;
using pictest::MakeTrueColourPicture;

TEST(Bitmap, StrideIsRowBytesRoundedToFour)
{
    struct Case {
        int width;
        TPixelFormat format;
        int64_t stride;
    };
    // Rows round up to whole 32-bit units: 33 one-bit pixels need 5 bytes and take 8, and 5 pixels
    // of 24 bits need 15 and take 16.
    const Case cases[] = {{1, TPixelFormat::pf1bit, 4},  {33, TPixelFormat::pf1bit, 8},
                          {9, TPixelFormat::pf4bit, 8},  {5, TPixelFormat::pf8bit, 8},
                          {3, TPixelFormat::pf16bit, 8}, {5, TPixelFormat::pf24bit, 16},
                          {3, TPixelFormat::pf32bit, 12}};
    for (const Case& c : cases) {
        TBitmap b(c.width, 2, c.format);
        EXPECT_EQ(b.Stride(), c.stride) << c.width << " x " << int(c.format);
        // A positive difference also fixes the row order: row 1 lies after row 0 in memory.
        EXPECT_EQ(b.ScanLine(1) - b.ScanLine(0), c.stride);
    }
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndZeroesTheRest)
{
    TBitmap b = MakePalettePicture(10, 6);
    const TBitmap before = b;
    // Narrower and taller at once, so rows 0 to 5 keep their first four pixels, and the new rows 6
    // and 7 must read as index 0.
    b.SetSize(4, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.PixelIndex(x, y), y < 6 ? before.PixelIndex(x, y) : 0) << x << "," << y;
    EXPECT_EQ(b.Palette(), before.Palette());

    // Sub-byte pixels cut off by a narrower size must not come back when it grows again.
    TBitmap bits(8, 1, TPixelFormat::pf1bit);
    bits.ScanLine(0)[0] = 0xFF;
    bits.SetWidth(3);
    bits.SetWidth(8);
    // The leftmost pixel is the highest bit, so keeping three of eight set pixels leaves 11100000,
    // which is 0xE0.
    EXPECT_EQ(bits.ScanLine(0)[0], 0xE0);
}

TEST(Bitmap, ScanLineOutsideThePictureIsRefused)
{
    TBitmap b(4, 3, TPixelFormat::pf8bit);
    EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);
    EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
    EXPECT_THROW(b.SetSize(-1, 3), EInvalidGraphicOperation);
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_THROW(empty.ScanLine(0), EInvalidGraphicOperation);
}

TEST(Bitmap, IndexedToTrueColourLooksUpThePalette)
{
    const TBitmap source = MakePalettePicture(7, 5);
    for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap b = source;
        b.SetPixelFormat(f);
        EXPECT_EQ(b.PixelFormat(), f);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(b.PixelColor(x, y), source.PixelColor(x, y));
    }
    TBitmap b = source;
    b.SetPixelFormat(TPixelFormat::pf16bit);
    // 5-6-5 keeps the top bits of each channel.
    const uint32_t c = source.PixelColor(3, 2);
    // Pixel 3 starts at byte 6, two bytes per pixel, low byte first.
    const uint16_t v = uint16_t(b.ScanLine(2)[6] | (b.ScanLine(2)[7] << 8));
    // Red, green and blue keep 5, 6 and 5 bits. For example 0xFF8040 gives 31, 32 and 8, packed as
    // 0xFC08.
    EXPECT_EQ(v, (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31));
}

TEST(Bitmap, TrueColourWithFewColoursGetsExactlyThoseColoursInOrderOfAppearance)
{
    TBitmap b(3, 2, TPixelFormat::pf24bit);
    const uint32_t colours[2][3] = {{0x102030, 0xFF0000, 0x102030}, {0x00FF00, 0xFF0000, 0x0000FF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = b.ScanLine(y) + 3 * x;
            // Colours are written as 0xRRGGBB, while a 24-bit pixel is stored blue first.
            p[0] = uint8_t(colours[y][x]);
            p[1] = uint8_t(colours[y][x] >> 8);
            p[2] = uint8_t(colours[y][x] >> 16);
        }
    b.SetPixelFormat(TPixelFormat::pf8bit);
    ASSERT_EQ(b.Palette().size(), 256u);
    EXPECT_EQ(b.PaletteEntry(0), (TPaletteEntry{0x10, 0x20, 0x30, 0}));
    EXPECT_EQ(b.PaletteEntry(1), (TPaletteEntry{0xFF, 0, 0, 0}));
    EXPECT_EQ(b.PaletteEntry(2), (TPaletteEntry{0, 0xFF, 0, 0}));
    EXPECT_EQ(b.PaletteEntry(3), (TPaletteEntry{0, 0, 0xFF, 0}));
    // Only four colours occur, so the entries after them are padding up to 256.
    EXPECT_EQ(b.PaletteEntry(4), (TPaletteEntry{}));
    const int expected[2][3] = {{0, 1, 0}, {2, 1, 3}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.PixelIndex(x, y), expected[y][x]);
}

TEST(Bitmap, TrueColourWithManyColoursIsReducedCloseToTheOriginal)
{
    const TBitmap source = MakeTrueColourPicture(64, 64);
    TBitmap b = source;
    b.SetPixelFormat(TPixelFormat::pf8bit);
    ASSERT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    // Counting distinct indices catches a reduction that leaves most of the palette unused.
    std::set<int> used;
    int64_t total = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            used.insert(b.PixelIndex(x, y));
            const uint32_t a = source.PixelColor(x, y), c = b.PixelColor(x, y);
            for (int shift : {0, 8, 16})
                total += std::abs(int((a >> shift) & 255) - int((c >> shift) & 255));
        }
    EXPECT_GT(used.size(), 200u);
    // Mean error per channel: 256 colours spread over the whole cube are about 40 apart.
    EXPECT_LT(double(total) / (64 * 64 * 3), 12.0) << total;
}

TEST(Bitmap, IndexedNarrowingKeepsIndicesThatFit)
{
    TBitmap b(5, 2, TPixelFormat::pf8bit);
    TPalette palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(TPaletteEntry{uint8_t(i * 16), 0, 0, 0});
    b.SetPalette(palette);
    // The indices are 0, 3, 6, 9 and 12. All fit in four bits and pack left pixel first, giving
    // the bytes 0x03 and 0x69.
    for (int x = 0; x < 5; ++x)
        b.ScanLine(1)[x] = uint8_t(x * 3);
    b.SetPixelFormat(TPixelFormat::pf4bit);
    EXPECT_EQ(b.Palette(), palette);
    EXPECT_EQ(b.ScanLine(1)[0], 0x03);
    EXPECT_EQ(b.ScanLine(1)[1], 0x69);
    EXPECT_EQ(b.PixelIndex(4, 1), 12);
    // Widening must also leave the palette at 16 entries, not pad it to 256.
    b.SetPixelFormat(TPixelFormat::pf8bit);
    EXPECT_EQ(b.PixelIndex(4, 1), 12);
    EXPECT_EQ(b.Palette(), palette);
}

TEST(Bitmap, QImageShowsTheSameColours)
{
    const TBitmap pictures[] = {MakePalettePicture(9, 4), MakeTrueColourPicture(9, 4)};
    for (const TBitmap& source : pictures)
        for (TPixelFormat f : {TPixelFormat::pf4bit, TPixelFormat::pf8bit, TPixelFormat::pf16bit,
                               TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
            // Each format starts from a fresh copy. The image is compared with the converted
            // bitmap, so colours lost in the conversion don't matter here.
            TBitmap b = source;
            b.SetPixelFormat(f);
            const QImage image = b.ToQImage();
            ASSERT_EQ(image.size(), QSize(9, 4));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 9; ++x)
                    ASSERT_EQ(image.pixel(x, y), 0xFF000000u | b.PixelColor(x, y)) << int(f);
        }
}

TEST(Bitmap, FromQImageKeepsIndicesOrColours)
{
    const TBitmap indexed = MakePalettePicture(6, 3);
    EXPECT_EQ(TBitmap::FromQImage(indexed.ToQImage()), indexed);

    const TBitmap truecolour = MakeTrueColourPicture(6, 3);
    // A 32-bit image with opaque alpha must still come back equal to the source bitmap.
    QImage argb = truecolour.ToQImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(TBitmap::FromQImage(argb), truecolour);
}
