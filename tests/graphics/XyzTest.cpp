/*
 * Checks the XYZ reader and writer byte by byte against a layout built here independently: an
 * eight-byte header followed by one zlib stream that holds a 768-byte palette and then one index
 * byte per pixel. Header and Zlib assemble input for the reader, Inflate opens what the writer
 * produced, and Read and Write run the codec on plain strings. The tests go from round trips
 * through short and damaged input to size limits and the file and class interfaces.
 */
#include "PictureTestUtil.h"
#include "Streams.h"
#include "TestFolders.h"
#include "VesperXyz.h"

#include <gtest/gtest.h>
#include <zlib.h>

using pictest::MakePalettePicture;
using pictest::MakeTrueColourPicture;

namespace {

// Each side takes two bytes, low byte first: 16385 becomes 01 40 and 65535 becomes FF FF. A larger
// side would lose its upper bits here.
std::string Header(int width, int height)
{
    return std::string("XYZ1") + char(width & 255) + char(width >> 8) + char(height & 255) +
           char(height >> 8);
}

std::string Zlib(const std::string& raw)
{
    // compressBound gives the worst-case length, and compress2 replaces size with the real one,
    // which the final resize cuts to.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 6);
    out.resize(size);
    return out;
}

std::string Inflate(const std::string& z)
{
    // The output may be at most 1 MiB; a longer picture makes uncompress fail the check. On
    // success size becomes the true length.
    std::string out(1 << 20, '\0');
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(z.data()), uLong(z.size())),
              Z_OK);
    out.resize(size);
    return out;
}

TBitmap Read(const std::string& bytes)
{
    return pictest::Decode(ReadXyz, bytes);
}
std::string Write(const TBitmap& bitmap)
{
    return pictest::Encode(WriteXyz, bitmap);
}

} // namespace

TEST(Xyz, RoundTripKeepsIndicesAndPalette)
{
    const TBitmap source = MakePalettePicture(61, 29);
    const TBitmap before = source;
    const std::string bytes = Write(source);
    EXPECT_EQ(source, before);
    EXPECT_EQ(bytes.substr(0, 8), Header(61, 29));
    const std::string raw = Inflate(bytes.substr(8));
    ASSERT_EQ(raw.size(), 768u + 61 * 29);
    EXPECT_EQ(raw.substr(3 * 200, 3), "\xC8\x37\x58"); // entry 200: 200, 55, 600 mod 256
    // Rows follow the palette without padding, so pixel (2, 1) lies one row of 61 bytes and two
    // columns after offset 768.
    EXPECT_EQ(uint8_t(raw[768 + 61 + 2]), source.PixelIndex(2, 1));
    EXPECT_EQ(Read(bytes), source);
}

TEST(Xyz, OnePixelHolds769BytesBeforeCompression)
{
    TBitmap one(1, 1, TPixelFormat::pf8bit);
    one.SetPalette(TPalette{{1, 2, 3, 0}, {4, 5, 6, 0}});
    one.ScanLine(0)[0] = 1;
    const std::string bytes = Write(one);
    const std::string raw = Inflate(bytes.substr(8));
    ASSERT_EQ(raw.size(), 769u);
    EXPECT_EQ(raw.substr(0, 6), "\1\2\3\4\5\6");
    // The two given colours fill six bytes, and the other 254 entries must be written as zeros:
    // 254 x 3 = 762.
    EXPECT_EQ(raw.substr(6, 762), std::string(762, '\0'));
    EXPECT_EQ(raw[768], 1);
    const TBitmap back = Read(bytes);
    EXPECT_EQ(back.Palette().size(), 256u);
    EXPECT_EQ(back.PixelColor(0, 0), 0x040506u);
}

TEST(Xyz, TrueColourIsReducedToEightBitsAndKeepsThatPalette)
{
    const TBitmap source = MakeTrueColourPicture(40, 40);
    // The expected picture comes from the bitmap's own reduction, made on a copy. The source must
    // still be 24-bit after writing.
    TBitmap reduced = source;
    reduced.SetPixelFormat(TPixelFormat::pf8bit);
    const TBitmap back = Read(Write(source));
    EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(back, reduced);
}

TEST(Xyz, ShortStreamThatEndsProperlyReadsZeros)
{
    std::string raw(768 + 4, '\0');
    raw[0] = 9;
    raw[768] = 1; // only the first of 3 x 2 pixels
    // Cutting to 769 bytes leaves the palette and one pixel, yet the zlib stream is complete. The
    // other five pixels must therefore read as index 0.
    raw.resize(769);
    const TBitmap b = Read(Header(3, 2) + Zlib(raw));
    EXPECT_EQ(b.PaletteEntry(0), (TPaletteEntry{9, 0, 0, 0}));
    EXPECT_EQ(b.PixelIndex(0, 0), 1);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(b.PixelIndex(i % 3, i / 3), 0);
}

TEST(Xyz, Errors)
{
    // These 774 bytes fit a 3 x 2 picture exactly; under a 2 x 2 header, which needs 772, they are
    // two too many.
    const std::string good = Zlib(std::string(768 + 6, '\1'));
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // nullptr: the stream's read error
    };
    const Case cases[] = {
        {"signature", "XYZ2" + Header(3, 2).substr(4) + good, "Invalid XYZ Image"},
        {"more data than the picture", Header(2, 2) + good, "Zlib Error"},
        {"broken stream", Header(3, 2) + std::string("\x78\x9c\xff\xff\xff\xff", 6), "Zlib Error"},
        {"stream cut short", Header(3, 2) + good.substr(0, good.size() - 6), "Zlib Error"},
        {"nothing after the header", Header(3, 2), "Zlib Error"},
        {"65535 x 65535", Header(65535, 65535) + good, "Invalid XYZ Image"},
        {"wider than 16384", Header(16385, 1) + good, "Invalid XYZ Image"},
        {"short header", Header(3, 2).substr(0, 6), nullptr},
        {"under four bytes", "XY", nullptr},
    };
    for (const Case& c : cases)
        pictest::ExpectFailure(c.name, c.message, [&] { Read(c.bytes); });
}

TEST(Xyz, WriterRefusesSidesAbove65535)
{
    for (auto [w, h] : {std::pair{65536, 1}, std::pair{1, 65536}}) {
        TMemoryStream stream;
        try {
            WriteXyz(TBitmap(w, h, TPixelFormat::pf8bit), stream);
            ADD_FAILURE() << w << " x " << h;
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Invalid XYZ Image");
        }
        // The size must be refused before the first byte goes out, so a failed write leaves the
        // stream empty.
        EXPECT_EQ(stream.Size(), 0);
    }
    // 65,535 still fits the header.
    const std::string bytes = Write(TBitmap(65535, 1, TPixelFormat::pf8bit));
    EXPECT_EQ(bytes.substr(0, 8), Header(65535, 1));
}

TEST(Xyz, FilesAndTheBitmapClass)
{
    ardtest::TempFolder folder("xyz");
    const TBitmap source = MakePalettePicture(20, 10);
    SaveXyzFile(source, folder.Path() + "a.xyz");
    TBitmap back;
    LoadXyzFile(back, folder.Path() + "a.xyz");
    EXPECT_EQ(back, source);

    TVesperXyz picture;
    TFileStream file(folder.Path() + "a.xyz", TFileMode::fmOpenRead);
    picture.LoadFromStream(file);
    EXPECT_EQ(static_cast<const TBitmap&>(picture), source);
    TMemoryStream out;
    picture.SaveToStream(out);
    // Loading and saving again must reproduce the file exactly, so header, palette and compression
    // all have to come out the same.
    EXPECT_EQ(out.Bytes(), folder.Read("a.xyz"));
}
