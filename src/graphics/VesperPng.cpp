/*
 * Decodes and encodes PNG pictures on a TStream, with zlib doing the compression. Reading is one
 * pass over the chunks: IHDR sizes the bitmap and the row buffers, PLTE sets the palette, and IDAT
 * data is inflated row by row, unfiltered against the row above and copied into the bitmap. The
 * inflate state and both row buffers outlive a single chunk, since a row may begin in one IDAT and
 * end in the next. Writing goes the other way from a converted copy and cuts the deflated bytes
 * into IDAT chunks.
 */
#include "VesperPng.h"

#include "ByteOrder.h"
#include "Streams.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Deflated data is written out whenever this many bytes have gathered, so only the last IDAT chunk
// can be shorter.
constexpr uint32_t OutputBufferSize = 65536;

[[noreturn]] void InvalidPng()
{
    throw EInvalidGraphic("Invalid PNG Image");
}
[[noreturn]] void UnsupportedPng()
{
    throw EInvalidGraphic("Unsupported PNG Image");
}
[[noreturn]] void ZlibError()
{
    throw std::runtime_error("Zlib Error");
}

// Chunk types are four raw bytes without a terminator, hence memcmp and not a string comparison.
bool IsType(const uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

// Ends the zlib state on every way out, exceptions included. Create it only after the init call
// succeeded, and declare it after the z_stream it refers to.
struct TInflateGuard {
    z_stream& Z;
    ~TInflateGuard() { inflateEnd(&Z); }
};
struct TDeflateGuard {
    z_stream& Z;
    ~TDeflateGuard() { deflateEnd(&Z); }
};

// Reads the data of a chunk of the given length into buffer and makes it the inflate input.
void ReadChunkInput(TStream& stream, uint32_t length, std::vector<uint8_t>& buffer, z_stream& z)
{
    // The length comes straight from the file and could ask for almost 4 GB, so it is checked
    // before the buffer grows.
    stream.RequireRemaining(length);
    buffer.resize(length);
    stream.ReadBuffer(buffer.data(), length);
    // zlib keeps this pointer, so the buffer must stay untouched until inflate has used up the
    // input.
    z.next_in = buffer.data();
    z.avail_in = length;
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c; the three distances
// are already simplified. With a = 10, b = 20, c = 12 they are 8, 2 and 6, so b is chosen. Ties go
// to a, then b; the encoder relies on the same order.
int PaethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

} // namespace

void UnfilterPngRow(uint8_t* row, const uint8_t* previous, int bytesPerPixel, int length)
{
    uint8_t* x = row + 1;
    const uint8_t* p = previous + 1;
    const int bpp = bytesPerPixel;
    switch (row[0]) {
    case 1:
        // Works left to right in place, so x[i - bpp] is already restored. The first pixel has no
        // left neighbour and stays as it is. Sums wrap modulo 256, as the filters require.
        for (int i = bpp; i < length; ++i)
            x[i] = uint8_t(x[i] + x[i - bpp]);
        break;
    case 2:
        for (int i = 0; i < length; ++i)
            x[i] = uint8_t(x[i] + p[i]);
        break;
    case 3:
        // The sum is formed as int before halving, so 200 and 100 average to 150 and do not wrap
        // at 256.
        for (int i = 0; i < length; ++i)
            x[i] = uint8_t(x[i] + ((i < bpp ? 0 : x[i - bpp]) + p[i]) / 2);
        break;
    case 4:
        for (int i = 0; i < length; ++i) {
            const int a = i < bpp ? 0 : x[i - bpp];
            const int c = i < bpp ? 0 : p[i - bpp];
            x[i] = uint8_t(x[i] + PaethPredictor(a, p[i], c));
        }
        break;
    default:
        break;
    }
}

void ReadPng(TBitmap& bitmap, TStream& stream)
{
    uint8_t signature[8];
    stream.ReadBuffer(signature, 8);
    if (std::memcmp(signature, PngSignature, 8) != 0)
        InvalidPng();

    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        ZlibError();
    TInflateGuard guard{z};

    uint8_t header[13] = {};
    uint8_t paletteBytes[768] = {};
    bool haveHeader = false;
    int nextRow = 0, height = 0, bytesPerPixel = 0;
    bool truecolour = false;
    size_t rowSize = 0;
    std::vector<uint8_t> current, previous, input;

    for (;;) {
        uint8_t chunk[8];
        stream.ReadBuffer(chunk, 8);
        const uint32_t length = GetBE32(chunk);
        const uint8_t* type = chunk + 4;
        if (IsType(type, "IHDR")) {
            // A second header would describe rows of another size than the buffers in hand.
            if (length > 13 || haveHeader)
                InvalidPng();
            // Bytes that a shorter header lacks stay 0, so one of fewer than ten bytes fails the
            // depth and colour type test below.
            stream.ReadBuffer(header, length);
            const uint32_t width = GetBE32(header), rows = GetBE32(header + 4);
            const uint8_t depth = header[8], colourType = header[9], interlace = header[12];
            if ((colourType != 2 && colourType != 3) || depth != 8)
                UnsupportedPng();
            if (interlace != 0)
                UnsupportedPng();
            if (!PictureSizeAllowed(width, rows))
                InvalidPng();
            truecolour = colourType == 2;
            const int bits = truecolour ? 24 : 8;
            bytesPerPixel = (bits + 7) / 8;
            bitmap.Allocate(int(width), int(rows), truecolour ? TPixelFormat::pf24bit : TPixelFormat::pf8bit);
            height = int(rows);
            // One extra byte holds the row's filter type: 5 truecolour pixels need 5 * 24 / 8 + 1
            // = 16 bytes.
            rowSize = size_t(width) * bits / 8 + 1;
            current.assign(rowSize, 0);
            // The row above the first one counts as all zeros for the filters.
            previous.assign(rowSize, 0);
            haveHeader = true;
        } else if (IsType(type, "PLTE")) {
            if (length > 768)
                InvalidPng();
            stream.ReadBuffer(paletteBytes, length);
            TPalette256 palette;
            // All 256 entries are set even from a short chunk: 48 bytes fill entries 0 to 15, and
            // the rest come from the zeroed array as black unless an earlier PLTE filled them.
            for (int i = 0; i < 256; ++i)
                palette[i] =
                    TPaletteEntry{paletteBytes[3 * i], paletteBytes[3 * i + 1], paletteBytes[3 * i + 2], 0};
            bitmap.SetPalette(palette);
        } else if (IsType(type, "IDAT")) {
            // Rows need the header's row size.
            if (!haveHeader)
                InvalidPng();
            ReadChunkInput(stream, length, input, z);
            while (nextRow < height) {
                z.next_out = current.data();
                z.avail_out = uInt(rowSize);
                // Without input left the row begins with the next IDAT chunk.
                if (z.avail_in == 0)
                    break;
                inflate(&z, Z_NO_FLUSH);
                // The row continues in the next chunk: skip this chunk's CRC, read the next
                // header, which has to be another IDAT, and go on inflating. z still holds the
                // position reached in the row. The CRC of the last chunk entered is read at the
                // end of the outer loop.
                while (z.avail_out > 0) {
                    uint8_t crc[4];
                    stream.ReadBuffer(crc, 4);
                    stream.ReadBuffer(chunk, 8);
                    if (!IsType(chunk + 4, "IDAT"))
                        InvalidPng();
                    ReadChunkInput(stream, GetBE32(chunk), input, z);
                    inflate(&z, Z_NO_FLUSH);
                }
                UnfilterPngRow(current.data(), previous.data(), bytesPerPixel, int(rowSize - 1));
                uint8_t* line = bitmap.ScanLine(nextRow);
                std::memcpy(line, current.data() + 1, rowSize - 1);
                // Kept after unfiltering, because the next row's filter refers to restored bytes.
                // The red and blue swap below touches only the bitmap's line, so both row buffers
                // stay in PNG channel order.
                previous = current;
                if (truecolour)
                    for (size_t i = 0; i + 2 < rowSize - 1; i += 3)
                        std::swap(line[i], line[i + 2]);
                ++nextRow;
            }
        } else if (IsType(type, "IEND")) {
            if (length != 0)
                InvalidPng();
            break;
        } else {
            stream.RequireRemaining(length);
            stream.Seek(length, TSeekOrigin::soCurrent);
        }
        uint8_t crc[4];
        stream.ReadBuffer(crc, 4);
    }
}

void WritePngChunk(TStream& stream, const char* type, const uint8_t* data, uint32_t length)
{
    uint8_t head[8];
    PutBE32(head, length);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // An empty chunk may pass a null pointer, for which crc32 returns its start value and would
    // discard the CRC of the type.
    if (length > 0)
        crc = crc32(crc, data, length);
    uint8_t tail[4];
    PutBE32(tail, uint32_t(crc));
    stream.WriteBuffer(head, 8);
    if (length > 0)
        stream.WriteBuffer(data, length);
    stream.WriteBuffer(tail, 4);
}

void WritePng(const TBitmap& bitmap, TStream& stream)
{
    // The format conversion is done on a copy because the caller's bitmap is const.
    TBitmap copy(bitmap);
    const bool indexed = copy.BitsPerPixel() <= 8;
    copy.SetPixelFormat(indexed ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        ZlibError();
    TDeflateGuard guard{z};

    stream.WriteBuffer(PngSignature, 8);
    uint8_t header[13] = {};
    PutBE32(header, uint32_t(copy.Width()));
    PutBE32(header + 4, uint32_t(copy.Height()));
    header[8] = 8;
    header[9] = indexed ? 3 : 2;
    WritePngChunk(stream, "IHDR", header, 13);
    if (indexed) {
        uint8_t palette[768];
        const TPalette256 entries = copy.Palette256();
        for (int i = 0; i < 256; ++i) {
            palette[3 * i] = entries[i].Red;
            palette[3 * i + 1] = entries[i].Green;
            palette[3 * i + 2] = entries[i].Blue;
        }
        WritePngChunk(stream, "PLTE", palette, 768);
    }

    std::vector<uint8_t> output(OutputBufferSize);
    const size_t rowBytes = size_t(copy.Width()) * (indexed ? 1 : 3);
    std::vector<uint8_t> row(rowBytes + 1);
    z.next_out = output.data();
    z.avail_out = OutputBufferSize;
    // Must run after each deflate call that can fill the buffer, since deflate cannot go on
    // without output space.
    auto flushFullBuffer = [&] {
        if (z.avail_out == 0) {
            WritePngChunk(stream, "IDAT", output.data(), OutputBufferSize);
            z.next_out = output.data();
            z.avail_out = OutputBufferSize;
        }
    };
    for (int y = 0; y < copy.Height(); ++y) {
        // Filter type 0: rows are stored unfiltered.
        row[0] = 0;
        std::memcpy(row.data() + 1, copy.ScanLine(y), rowBytes);
        if (!indexed)
            for (size_t i = 1; i + 2 <= rowBytes; i += 3)
                std::swap(row[i], row[i + 2]);
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        // The row buffer is reused, so deflate must take in all of it before the next row
        // overwrites it.
        while (z.avail_in > 0) {
            if (deflate(&z, Z_NO_FLUSH) < 0)
                ZlibError();
            flushFullBuffer();
        }
    }
    // Z_FINISH has to be repeated until Z_STREAM_END, with room made in between, as the data still
    // held by deflate may exceed one buffer.
    for (;;) {
        const int result = deflate(&z, Z_FINISH);
        if (result < 0)
            ZlibError();
        if (result == Z_STREAM_END)
            break;
        flushFullBuffer();
    }
    // The stream can end with the buffer partly or completely full; both cases are written here.
    const uint32_t left = OutputBufferSize - z.avail_out;
    if (left > 0)
        WritePngChunk(stream, "IDAT", output.data(), left);
    WritePngChunk(stream, "IEND", nullptr, 0);
}

void LoadPngFile(TBitmap& bitmap, const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::fmOpenRead);
    ReadPng(bitmap, file);
}

void SavePngFile(const TBitmap& bitmap, const std::string& fileName)
{
    // The encoder runs as a callback on the stream that WriteFileAtomically supplies.
    WriteFileAtomically(fileName, [&bitmap](TStream& stream) { WritePng(bitmap, stream); });
}

void TVesperPng::LoadFromStream(TStream& stream)
{
    ReadPng(*this, stream);
}

void TVesperPng::SaveToStream(TStream& stream) const
{
    WritePng(*this, stream);
}
