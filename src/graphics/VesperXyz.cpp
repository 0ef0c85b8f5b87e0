/*
 * Reads and writes a paletted picture as an 8-byte header followed by one zlib stream. Reading
 * checks the header, sizes the bitmap, unpacks the whole body into memory and then copies out the
 * palette and rows. Writing runs the same steps backwards on an 8-bit copy. The file and class
 * entry points hand their work to ReadXyz and WriteXyz, so the layout is kept in those two
 * functions, and errors leave them as exceptions.
 */
#include "VesperXyz.h"

#include "ByteOrder.h"
#include "Streams.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int PaletteBytes = 768;
constexpr int MaxXyzSide = 65535;

[[noreturn]] void InvalidXyz()
{
    throw EInvalidGraphic("Invalid XYZ Image");
}
[[noreturn]] void ZlibError()
{
    throw std::runtime_error("Zlib Error");
}

} // namespace

void ReadXyz(TBitmap& bitmap, TStream& stream)
{
    uint8_t header[8];
    stream.ReadBuffer(header, 4);
    // The mark is checked before the other four bytes are read, so a foreign file of four to seven
    // bytes is reported as an invalid picture and not as a read error.
    if (std::memcmp(header, "XYZ1", 4) != 0)
        InvalidXyz();
    stream.ReadBuffer(header + 4, 4);
    const int width = GetLE16(header + 4), height = GetLE16(header + 6);
    if (!PictureSizeAllowed(width, height))
        InvalidXyz();
    // The bitmap takes its new size before the body is unpacked, so a caller that catches a later
    // zlib error holds a bitmap already changed.
    bitmap.Allocate(width, height, TPixelFormat::pf8bit);

    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        ZlibError();
    // Declared once inflateInit has succeeded, so inflateEnd runs on each way out, also when a
    // read or an allocation throws.
    struct TGuard {
        z_stream& Z;
        ~TGuard() { inflateEnd(&Z); }
    } guard{z};

    const size_t pixelBytes = size_t(width) * size_t(height);
    // The zero fill matters: a stream that ends properly but early leaves the remaining pixels at
    // index 0.
    std::vector<uint8_t> output(pixelBytes + PaletteBytes, 0);
    const int64_t inputSize = std::max<int64_t>(stream.Size() - 8, 0);
    if (inputSize > int64_t(UINT_MAX))
        ZlibError();
    std::vector<uint8_t> input(static_cast<size_t>(inputSize));
    stream.ReadBuffer(input.data(), inputSize);
    z.next_in = input.data();
    z.avail_in = uInt(input.size());
    z.next_out = output.data();
    z.avail_out = uInt(output.size());
    if (inflate(&z, Z_FINISH) < 0)
        ZlibError();

    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = TPaletteEntry{output[3 * i], output[3 * i + 1], output[3 * i + 2], 0};
    bitmap.SetPalette(palette);
    // File rows lie without padding after the 768 palette bytes: at width 320, row 2 starts at 768
    // + 2 * 320 = 1408. Copying by row leaves the bitmap free to space its own rows differently.
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.ScanLine(y), output.data() + PaletteBytes + size_t(y) * width, size_t(width));
}

void WriteXyz(const TBitmap& bitmap, TStream& stream)
{
    // The header holds 16 bits a side; a larger picture would read back with another size.
    if (bitmap.Width() > MaxXyzSide || bitmap.Height() > MaxXyzSide)
        InvalidXyz();
    TBitmap copy(bitmap);
    copy.SetPixelFormat(TPixelFormat::pf8bit);

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        ZlibError();
    struct TGuard {
        z_stream& Z;
        ~TGuard() { deflateEnd(&Z); }
    } guard{z};

    uint8_t header[8] = {'X', 'Y', 'Z', '1'};
    PutLE16(header + 4, uint32_t(copy.Width()));
    PutLE16(header + 6, uint32_t(copy.Height()));
    stream.WriteBuffer(header, 8);

    const size_t width = size_t(copy.Width());
    std::vector<uint8_t> input(width * size_t(copy.Height()) + PaletteBytes);
    const TPalette256 palette = copy.Palette256();
    for (int i = 0; i < 256; ++i) {
        input[3 * i] = palette[i].Red;
        input[3 * i + 1] = palette[i].Green;
        input[3 * i + 2] = palette[i].Blue;
    }
    for (int y = 0; y < copy.Height(); ++y)
        std::memcpy(input.data() + PaletteBytes + y * width, copy.ScanLine(y), width);

    // deflateBound needs the initialised stream and gives the worst-case size, which lets a single
    // deflate call finish. The cap is there because avail_out is an unsigned int.
    std::vector<uint8_t> output(std::min<uLong>(deflateBound(&z, uLong(input.size())), UINT_MAX));
    z.next_in = input.data();
    z.avail_in = uInt(input.size());
    z.next_out = output.data();
    z.avail_out = uInt(output.size());
    // One call must finish the stream; anything less would write a picture that cannot be read.
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        ZlibError();
    stream.WriteBuffer(output.data(), int64_t(output.size() - z.avail_out));
}

void LoadXyzFile(TBitmap& bitmap, const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::fmOpenRead);
    ReadXyz(bitmap, file);
}

void SaveXyzFile(const TBitmap& bitmap, const std::string& fileName)
{
    WriteFileAtomically(fileName, [&bitmap](TStream& stream) { WriteXyz(bitmap, stream); });
}

void TVesperXyz::LoadFromStream(TStream& stream)
{
    ReadXyz(*this, stream);
}

void TVesperXyz::SaveToStream(TStream& stream) const
{
    WriteXyz(*this, stream);
}
