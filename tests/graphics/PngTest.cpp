/*
 * Tests the PNG reader and writer through round trips and through files assembled by hand. Small
 * helpers build such a file from signature, chunks and compressed rows, so that a test can place
 * one odd or broken part among valid ones; Chunks goes the other way and takes written output
 * apart to check its layout. Random data comes from generators with fixed seeds, so runs repeat.
 * One test hands the output to Qt and to the pngcheck program, which can reveal a mistake that
 * reader and writer share.
 */
#include "PictureTestUtil.h"
#include "Streams.h"
#include "TestFolders.h"
#include "VesperPng.h"

#include <QImage>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>

using pictest::Be32;
using pictest::MakePalettePicture;
using pictest::MakeTrueColourPicture;

namespace {

const std::string Signature("\x89PNG\r\n\x1a\n", 8);

std::string Chunk(const std::string& type, const std::string& data)
{
    // The CRC covers type and data, while the length in front counts the data alone. An empty
    // chunk therefore still takes 12 bytes.
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return Be32(uint32_t(data.size())) + body + Be32(uint32_t(crc));
}

// The defaults describe an 8-bit palette picture without interlacing. Two sizes of four bytes and
// five single bytes make the required 13; the two fixed zeros are the compression and filter
// methods.
std::string Ihdr(uint32_t width, uint32_t height, int depth = 8, int colourType = 3, int interlace = 0)
{
    return Chunk("IHDR", Be32(width) + Be32(height) +
                             std::string{char(depth), char(colourType), 0, 0, char(interlace)});
}

std::string Zlib(const std::string& raw)
{
    // compressBound gives the worst case, and compress2 then puts the real length into size.
    // Without the resize below, padding zeros would become part of the IDAT.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 9);
    out.resize(size);
    return out;
}

const std::string Iend = Chunk("IEND", "");

TBitmap Read(const std::string& bytes)
{
    return pictest::Decode(ReadPng, bytes);
}
std::string Write(const TBitmap& bitmap)
{
    return pictest::Encode(WritePng, bitmap);
}

struct TChunkInfo {
    std::string Type;
    uint32_t Length;
};

// The chunks of a PNG, checking each CRC on the way.
std::vector<TChunkInfo> Chunks(const std::string& png)
{
    std::vector<TChunkInfo> chunks;
    EXPECT_EQ(png.substr(0, 8), Signature);
    // A chunk takes 12 bytes besides its data: length, type and CRC. IHDR starts at 8 and takes
    // 25, so the next chunk starts at 33. The walk must end exactly at the end of the file, so
    // that trailing bytes are noticed too.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const uint8_t*>(png.data() + at);
        const uint32_t length = (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        const uLong crc = crc32(0, p + 4, length + 4);
        EXPECT_EQ(png.substr(at + 8 + length, 4), Be32(uint32_t(crc)));
        chunks.push_back({png.substr(at + 4, 4), length});
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Raw rows of a 3 x 2 palette picture, filter byte 0 each: indices 1 2 3 / 4 5 6.
const std::string SmallRows("\0\1\2\3\0\4\5\6", 8);
// Seven entries of three bytes. Entry i is 0x10 + i, 0x20 + i, 0x30 + i, so a shifted or swapped
// entry shows.
const std::string
    SmallPalette("\x10\x20\x30\x11\x21\x31\x12\x22\x32\x13\x23\x33\x14\x24\x34\x15\x25\x35\x16\x26\x36", 21);

void ExpectSmallPicture(const TBitmap& b)
{
    ASSERT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 2);
    // Pixel i lies in column i % 3 and row i / 3: for i = 4 that is (1, 1), which holds 5.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.PixelIndex(i % 3, i / 3), i + 1);
    EXPECT_EQ(b.PaletteEntry(6), (TPaletteEntry{0x16, 0x26, 0x36, 0}));
}

} // namespace

TEST(Png, PaletteRoundTripKeepsIndicesAndPalette)
{
    const TBitmap source = MakePalettePicture(37, 19);
    // The copy reveals a writer that changes its source, for instance by swapping colour bytes in
    // place.
    const TBitmap before = source;
    const TBitmap back = Read(Write(source));
    EXPECT_EQ(source, before);
    EXPECT_EQ(back, source);
}

TEST(Png, TrueColourRoundTripKeepsPixelsAndLeavesTheCallerBgr)
{
    const TBitmap source = MakeTrueColourPicture(41, 23);
    const TBitmap before = source;
    const std::string png = Write(source);
    // Offset 25 is 8 bytes of signature, 4 of length, 4 of type, 8 of width and height, and 1 of
    // depth.
    EXPECT_EQ(png[25], 2); // colour type
    const TBitmap back = Read(png);
    EXPECT_EQ(source, before);
    ASSERT_EQ(back.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(back, source);
    // Rows of the bitmap hold B, G, R; the file holds R, G, B.
    EXPECT_EQ(back.ScanLine(0)[0], source.ScanLine(0)[0]);
}

TEST(Png, OtherFormatsAreWrittenAsPaletteOrTrueColour)
{
    struct Case {
        TPixelFormat format;
        char colourType;
    };
    const Case cases[] = {{TPixelFormat::pf1bit, 3},
                          {TPixelFormat::pf4bit, 3},
                          {TPixelFormat::pf16bit, 2},
                          {TPixelFormat::pf32bit, 2}};
    for (const Case& c : cases) {
        TBitmap source = MakeTrueColourPicture(13, 5);
        source.SetPixelFormat(c.format);
        const std::string png = Write(source);
        EXPECT_EQ(png[25], c.colourType) << int(c.format);
        const TBitmap back = Read(png);
        // The comparison is with the converted source, since the conversion itself may already
        // have reduced the colours.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(back.PixelColor(x, y), source.PixelColor(x, y)) << int(c.format);
        // Palette formats must keep their indices as well as their colours, and the palette read
        // back has 256 entries even for a 1-bit source.
        if (c.colourType == 3) {
            ASSERT_EQ(back.Palette().size(), 256u);
            EXPECT_EQ(back.PixelIndex(7, 3), source.PixelIndex(7, 3));
        }
    }
}

TEST(Png, SmallPictureIsOneIdatBetweenFullPaletteAndEmptyIend)
{
    const std::string png = Write(MakePalettePicture(16, 16));
    const std::vector<TChunkInfo> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].Type, "IHDR");
    EXPECT_EQ(chunks[0].Length, 13u);
    EXPECT_EQ(chunks[1].Type, "PLTE");
    EXPECT_EQ(chunks[1].Length, 768u);
    EXPECT_EQ(chunks[2].Type, "IDAT");
    EXPECT_EQ(chunks[3].Type, "IEND");
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    // These 21 bytes are the length 13, the type, width and height 16, depth 8, colour type 3 and
    // three zeros. The explicit string length is needed because of the zero bytes inside.
    EXPECT_EQ(png.substr(8, 21), std::string("\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x03\0\0\0", 21));
}

TEST(Png, LargePictureIsCutIntoIdatsOf65536Bytes)
{
    // A row is 300 * 3 = 900 bytes plus its filter byte, so 500 rows give 450,500 bytes. That
    // fills six blocks of 65536 and part of a seventh; a true-colour file has no PLTE, which
    // leaves IHDR, seven IDATs and IEND.
    TBitmap noise(300, 500, TPixelFormat::pf24bit);
    std::mt19937 random(7);
    for (int y = 0; y < noise.Height(); ++y)
        for (int i = 0; i < 900; ++i)
            noise.ScanLine(y)[i] = uint8_t(random());
    const std::string png = Write(noise);
    const std::vector<TChunkInfo> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 1u + 7u + 1u); // 450,500 bytes of noise do not compress
    // The loop covers chunks 1 to 6, the full ones; the last IDAT stands just before IEND and is
    // checked after it.
    for (size_t i = 1; i + 2 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].Type, "IDAT");
        EXPECT_EQ(chunks[i].Length, 65536u);
    }
    EXPECT_LT(chunks[chunks.size() - 2].Length, 65536u);
    EXPECT_EQ(Read(png), noise);
}

TEST(Png, DataOfExactly65536BytesEndsWithAFullIdatAndNoEmptyOne)
{
    // Random indices 0 to 15 cost about half a byte each; the first n pixels are random and the
    // rest 0, and n is searched so that the stream is exactly one output buffer long.
    TBitmap picture(1024, 140, TPixelFormat::pf8bit);
    std::mt19937 random(11);
    std::vector<uint8_t> noise(size_t(1024) * 140);
    for (uint8_t& v : noise)
        v = uint8_t(random() & 15);
    // Predicts the writer's stream length for n random pixels, using filter byte 0 on each row and
    // the default compression level. The writer must use the same settings, or the length found
    // here will not match its IDAT.
    auto compressedSize = [&](size_t n) {
        std::string rows;
        for (size_t y = 0; y < 140; ++y) {
            rows += '\0';
            for (size_t x = 0; x < 1024; ++x)
                rows += y * 1024 + x < n ? char(noise[y * 1024 + x]) : '\0';
        }
        uLongf size = compressBound(uLong(rows.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  uLong(rows.size()), Z_DEFAULT_COMPRESSION);
        return size;
    };
    // With 143,360 random pixels at about half a byte each, the full picture exceeds 65536 bytes,
    // so the target lies between the ends. The bisection moves lo to counts that compress to less
    // than 65536 and hi to the others.
    size_t lo = 0, hi = noise.size();
    while (hi - lo > 16) {
        const size_t mid = (lo + hi) / 2;
        (compressedSize(mid) < 65536 ? lo : hi) = mid;
    }
    // The compressed size does not grow evenly with n, so bisection alone may miss the exact
    // value. Each count from 64 below lo up to 128 above it is tried, and the assertion stops the
    // test if none fits.
    size_t n = lo > 64 ? lo - 64 : 0;
    while (n < lo + 128 && compressedSize(n) != 65536)
        ++n;
    ASSERT_EQ(compressedSize(n), 65536u);
    for (size_t i = 0; i < n; ++i)
        picture.ScanLine(int(i / 1024))[i % 1024] = noise[i];
    const std::string png = Write(picture);
    const std::vector<TChunkInfo> chunks = Chunks(png);
    // Four chunks mean that no empty IDAT follows the full one, which a writer could add when its
    // buffer fills just as the stream ends.
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[2].Type, "IDAT");
    EXPECT_EQ(chunks[2].Length, 65536u);
    EXPECT_EQ(chunks[3].Type, "IEND");
    // Pixel n - 1 is the last random one, so reading it back shows that the end of the noise
    // survived.
    EXPECT_EQ(Read(png).PixelIndex(int((n - 1) % 1024), int((n - 1) / 1024)), noise[n - 1]);
}

TEST(Png, IdatSplitAnywhereWithEmptyAndUnknownChunks)
{
    const std::string z = Zlib(SmallRows);
    ASSERT_GT(z.size(), 6u);
    // Split after the first byte of the zlib header, inside the first row and inside the second,
    // with empty IDATs among them, and unknown chunks before, between and after.
    std::string png = Signature + Chunk("abCD", "x") + Ihdr(3, 2) + Chunk("tEXt", "Comment\0hi") +
                      Chunk("PLTE", SmallPalette) + Chunk("zzZZ", std::string(100, 'q')) +
                      Chunk("IDAT", z.substr(0, 1)) + Chunk("IDAT", "") + Chunk("IDAT", z.substr(1, 1));
    // The remaining bytes go one to a chunk, with an empty IDAT after each index divisible by 3.
    // The reader must carry its decompression state across chunks and must not take an empty one
    // for the end of the data.
    for (size_t i = 2; i < z.size(); ++i)
        png += Chunk("IDAT", z.substr(i, 1)) + (i % 3 == 0 ? Chunk("IDAT", "") : "");
    png += Chunk("IDAT", "") + Chunk("tIME", "1234567") + Iend;
    ExpectSmallPicture(Read(png));

    // Each row in its own chunk, and an unknown chunk between them at the row boundary.
    z_stream s{};
    // One deflate stream serves both rows, so the second part is not a zlib stream of its own and
    // decodes only after the first.
    deflateInit(&s, 9);
    std::string parts[2];
    for (int r = 0; r < 2; ++r) {
        std::string out(64, '\0');
        std::string in = SmallRows.substr(size_t(r) * 4, 4);
        s.next_in = reinterpret_cast<Bytef*>(in.data());
        s.avail_in = 4;
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = 64;
        // The full flush pushes out everything for row 0, so the reader can finish that row before
        // it meets the unknown chunk. Without it, the row could still be incomplete there, which
        // the reader rejects as an invalid image. Z_FINISH then ends the stream with its checksum.
        deflate(&s, r == 0 ? Z_FULL_FLUSH : Z_FINISH);
        parts[r] = out.substr(0, 64 - s.avail_out);
    }
    deflateEnd(&s);
    ExpectSmallPicture(Read(Signature + Ihdr(3, 2) + Chunk("PLTE", SmallPalette) + Chunk("IDAT", parts[0]) +
                            Chunk("fOoO", "") + Chunk("IDAT", parts[1]) + Iend));
}

TEST(Png, IdatsAfterTheLastRowAreReadAndIgnored)
{
    // The last IDAT holds no zlib data, so the test passes only if the reader stops unpacking once
    // both rows are complete.
    const std::string png = Signature + Ihdr(3, 2) + Chunk("PLTE", SmallPalette) +
                            Chunk("IDAT", Zlib(SmallRows)) + Chunk("IDAT", "garbage") + Iend;
    ExpectSmallPicture(Read(png));
}

TEST(Png, ShortPaletteLeavesTheOtherEntriesBlack)
{
    // Six bytes are two palette entries. The rows still use indices up to 6, so pixels may refer
    // to entries that the file does not define.
    const std::string png = Signature + Ihdr(3, 2) + Chunk("PLTE", SmallPalette.substr(0, 6)) +
                            Chunk("IDAT", Zlib(SmallRows)) + Iend;
    const TBitmap b = Read(png);
    ASSERT_EQ(b.Palette().size(), 256u);
    EXPECT_EQ(b.PaletteEntry(0), (TPaletteEntry{0x10, 0x20, 0x30, 0}));
    EXPECT_EQ(b.PaletteEntry(1), (TPaletteEntry{0x11, 0x21, 0x31, 0}));
    for (int i = 2; i < 256; ++i)
        EXPECT_EQ(b.PaletteEntry(i), TPaletteEntry{}) << i;
}

TEST(Png, UnfilterTable)
{
    // Three bytes per pixel, three pixels; expected rows from an independent implementation.
    const uint8_t previous[10] = {0, 130, 183, 14, 238, 127, 26, 80, 57, 190};
    const uint8_t raw[9] = {240, 126, 194, 52, 127, 6, 110, 208, 143};
    struct Case {
        uint8_t filter;
        uint8_t expected[9];
    };
    // Sums wrap at 256: with Up, 240 + 130 = 370 gives 114. With Average, the fourth byte is 52 +
    // (49 + 238) / 2 = 195, where 49 is the decoded byte three places to the left. Filter numbers
    // above 4 leave the row as it is.
    const Case cases[] = {
        {0, {240, 126, 194, 52, 127, 6, 110, 208, 143}},  {1, {240, 126, 194, 36, 253, 200, 146, 205, 87}},
        {2, {114, 53, 208, 34, 254, 32, 190, 9, 77}},     {3, {49, 217, 201, 195, 43, 119, 247, 2, 41}},
        {4, {114, 53, 208, 34, 180, 214, 144, 79, 101}},  {5, {240, 126, 194, 52, 127, 6, 110, 208, 143}},
        {255, {240, 126, 194, 52, 127, 6, 110, 208, 143}}};
    for (const Case& c : cases) {
        uint8_t row[10];
        row[0] = c.filter;
        std::copy(raw, raw + 9, row + 1);
        UnfilterPngRow(row, previous, 3, 9);
        EXPECT_EQ(std::vector<uint8_t>(row + 1, row + 10), std::vector<uint8_t>(c.expected, c.expected + 9))
            << "filter " << int(c.filter);
    }
}

TEST(Png, FilteredRowsDecode)
{
    // Row 0 Sub, row 1 Paeth, row 2 Average, on a 2 x 3 truecolour picture.
    const std::string rows = std::string("\1\x10\x20\x30\x01\x01\x01", 7) +
                             std::string("\4\x01\x01\x01\x00\x00\x00", 7) +
                             std::string("\3\x00\x00\x00\x02\x02\x02", 7);
    // In row 1 the second red byte has left 0x11, up 0x11 and upper left 0x10. The estimate 0x12
    // is equally near to left and up, and Paeth prefers left. In row 2 the first red byte has no
    // left neighbour: 0x11 / 2 = 8.
    const TBitmap b = Read(Signature + Ihdr(2, 3, 8, 2) + Chunk("IDAT", Zlib(rows)) + Iend);
    ASSERT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(b.PixelColor(0, 0), 0x102030u);
    EXPECT_EQ(b.PixelColor(1, 0), 0x112131u);
    EXPECT_EQ(b.PixelColor(0, 1), 0x112131u); // Paeth takes up
    EXPECT_EQ(b.PixelColor(1, 1), 0x112131u); // Paeth takes left
    EXPECT_EQ(b.PixelColor(0, 2), 0x081018u); // half of up
    EXPECT_EQ(b.PixelColor(1, 2), 0x0E1A26u); // (left + up) / 2 + 2
}

TEST(Png, Errors)
{
    const std::string idat = Chunk("IDAT", Zlib(SmallRows));
    const std::string plte = Chunk("PLTE", SmallPalette);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // nullptr: the stream's read error
    };
    // Broken structure and excessive sizes count as invalid, well-formed variants that the reader
    // does not handle as unsupported, and data that ends too early as a read error. A PLTE of 771
    // bytes would be 257 entries. The size 8192 x 8193 keeps both sides within 16384 but has
    // 67,117,056 pixels, more than 67,108,864. The huge chunk lengths must end in a read error as
    // well, also for a chunk that would be skipped.
    const Case cases[] = {
        {"signature", "\x89PNG\r\n\x1a\x0b" + Ihdr(3, 2) + plte + idat + Iend, "Invalid PNG Image"},
        {"long IHDR", Signature + Chunk("IHDR", std::string(14, '\0')) + Iend, "Invalid PNG Image"},
        {"long PLTE", Signature + Ihdr(3, 2) + Chunk("PLTE", std::string(771, '\0')) + Iend,
         "Invalid PNG Image"},
        {"IEND with data", Signature + Ihdr(3, 2) + plte + idat + Chunk("IEND", "x"), "Invalid PNG Image"},
        {"row continues into another chunk",
         Signature + Ihdr(3, 2) + plte + Chunk("IDAT", Zlib(SmallRows).substr(0, 5)) + Chunk("tEXt", "a") +
             Iend,
         "Invalid PNG Image"},
        {"second IHDR", Signature + Ihdr(3, 2) + Ihdr(300, 2) + plte + idat + Iend, "Invalid PNG Image"},
        {"IDAT before IHDR", Signature + idat + Ihdr(3, 2) + Iend, "Invalid PNG Image"},
        {"wider than 16384", Signature + Ihdr(16385, 1) + Iend, "Invalid PNG Image"},
        {"higher than 16384", Signature + Ihdr(1, 16385) + Iend, "Invalid PNG Image"},
        {"more than 64 Mi pixels", Signature + Ihdr(8192, 8193) + Iend, "Invalid PNG Image"},
        {"4 Gi wide", Signature + Ihdr(0xFFFFFFFF, 0xFFFFFFFF, 8, 2) + Iend, "Invalid PNG Image"},
        {"grey", Signature + Ihdr(3, 2, 8, 0) + Iend, "Unsupported PNG Image"},
        {"alpha", Signature + Ihdr(3, 2, 8, 6) + Iend, "Unsupported PNG Image"},
        {"depth 4", Signature + Ihdr(3, 2, 4, 3) + Iend, "Unsupported PNG Image"},
        {"depth 16", Signature + Ihdr(3, 2, 16, 2) + Iend, "Unsupported PNG Image"},
        {"interlaced", Signature + Ihdr(3, 2, 8, 3, 1) + Iend, "Unsupported PNG Image"},
        {"no IEND", Signature + Ihdr(3, 2) + plte + idat, nullptr},
        {"short signature", Signature.substr(0, 5), nullptr},
        {"IDAT longer than the file", Signature + Ihdr(3, 2) + Be32(0x7FFFFFF0) + "IDAT" + "abc", nullptr},
        {"unknown chunk longer than the file", Signature + Be32(0xFFFFFFF0) + "abCD" + "abc", nullptr},
    };
    for (const Case& c : cases)
        pictest::ExpectFailure(c.name, c.message, [&] { Read(c.bytes); });
}

TEST(Png, FailureKeepsWhatWasSet)
{
    // The header was taken before the second one failed.
    TMemoryStream stream(Signature + Ihdr(3, 2) + Chunk("PLTE", SmallPalette) + Ihdr(5, 5) + Iend);
    // ReadPng is called directly because the Read helper would lose its bitmap when the error is
    // thrown. The size 3 x 2 and the palette must remain, and nothing of the 5 x 5 header may be
    // applied.
    TBitmap b;
    EXPECT_THROW(ReadPng(b, stream), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.PaletteEntry(2), (TPaletteEntry{0x12, 0x22, 0x32, 0}));
}

TEST(Png, OutputIsReadByQtAndPngcheck)
{
    ardtest::TempFolder folder("png");
    struct Case {
        const char* name;
        TBitmap picture;
    };
    TBitmap big = MakeTrueColourPicture(700, 300);
    // Changes the blue byte of every third pixel by the top byte of a product that wraps at 32
    // bits. This breaks the regular pattern, so the picture compresses less well.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 700; x += 3)
            big.ScanLine(y)[3 * x] ^= uint8_t(x * y * 2654435761u >> 24);
    const Case cases[] = {{"palette.png", MakePalettePicture(480, 256)},
                          {"truecolour.png", MakeTrueColourPicture(33, 17)},
                          {"big.png", big}};
    for (const Case& c : cases) {
        const std::string path = folder.Path() + c.name;
        SavePngFile(c.picture, path);
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG")) << c.name;
        ASSERT_EQ(image.size(), QSize(c.picture.Width(), c.picture.Height()));
        // A sample of every seventh row and fifth column is enough here. The mask drops the alpha
        // byte that Qt sets in its pixel values.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 5)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, c.picture.PixelColor(x, y)) << c.name;
        // pngcheck must be installed: a shell that cannot find it returns a nonzero status, and
        // the test fails. The quotes keep a path with spaces in one piece.
        const std::string command = "pngcheck -q '" + path + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
    }
    TVesperPng loaded;
    // The stream is declared after the folder and so is closed before the folder object is
    // destroyed.
    TFileStream file(folder.Path() + "palette.png", TFileMode::fmOpenRead);
    loaded.LoadFromStream(file);
    // The cast selects the comparison of plain bitmaps, as the expected picture is not a
    // TVesperPng.
    EXPECT_EQ(static_cast<const TBitmap&>(loaded), MakePalettePicture(480, 256));
}

TEST(Png, FilesLoadAndSave)
{
    ardtest::TempFolder folder("pngfile");
    const TBitmap source = MakePalettePicture(10, 10);
    SavePngFile(source, folder.Path() + "a.png");
    TBitmap back;
    LoadPngFile(back, folder.Path() + "a.png");
    EXPECT_EQ(back, source);
    EXPECT_THROW(LoadPngFile(back, folder.Path() + "missing.png"), EFOpenError);
    // A folder that is a file cannot hold the new file; nothing is left behind.
    EXPECT_ANY_THROW(SavePngFile(source, folder.Path() + "a.png/b.png"));
}
