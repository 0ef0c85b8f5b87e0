/*
 * Reads and writes BMP data for TBitmap. Reading takes the file header, info header, channel
 * masks, palette and pixels in that order, as each part decides how the next is read. The picture
 * is built in a local bitmap and assigned to the target at the very end, so an exception leaves
 * the target untouched. Rows end up top-down and 16-bit pixels as 5-6-5, whatever the file holds.
 * Writing never compresses and uses a layout that the reader can copy back row by row.
 */
#include "BmpCodec.h"

#include "Bitmap.h"
#include "ByteOrder.h"
#include "Streams.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const char* const InvalidBitmapText = "Bitmap image is not valid";

[[noreturn]] void InvalidBitmap()
{
    throw EInvalidGraphic(InvalidBitmapText);
}

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// One colour channel given by a bit mask, scaled to 8 bits.
struct TChannel {
    uint32_t Mask = 0;
    int Shift = 0;
    int Width = 0;

    explicit TChannel(uint32_t mask) : Mask(mask)
    {
        // Without a set bit the search for the lowest one would never end properly; such a channel
        // keeps Width 0 and reads as 0.
        if (!mask)
            return;
        while (!((mask >> Shift) & 1))
            ++Shift;
        while (Width + Shift < 32 && ((mask >> (Shift + Width)) & 1))
            ++Width;
    }
    uint8_t Get(uint32_t pixel) const
    {
        if (!Width)
            return 0;
        uint32_t v = (pixel & Mask) >> Shift;
        if (Width >= 8)
            return uint8_t(v >> (Width - 8));
        // Repeat the bits so that the largest value becomes 255.
        uint32_t out = 0;
        // With 5 bits, 16 is repeated to 16 * 32 + 16 = 528, and the 2 surplus bits are shifted
        // off: 132. In the same way 31 gives 1023 and then 255.
        for (int filled = 0; filled < 8; filled += Width)
            out = (out << Width) | v;
        return uint8_t(out >> (((8 + Width - 1) / Width) * Width - 8));
    }
};

// Brings pixels with other masks to the layout TBitmap uses. The 16-bit way goes through 8 bits
// per channel, so a 5-bit green of 31 becomes 255 and then the 6-bit maximum 63.
void ConvertMaskedRow(const uint8_t* in, uint8_t* out, int width, int bits, const uint32_t masks[4])
{
    const TChannel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
    for (int x = 0; x < width; ++x) {
        const uint32_t v = bits == 16 ? GetLE16(in + 2 * x) : GetLE32(in + 4 * x);
        if (bits == 16) {
            PutLE16(out + 2 * x, ((r.Get(v) >> 3) << 11) | ((g.Get(v) >> 2) << 5) | (b.Get(v) >> 3));
        } else {
            out[4 * x] = b.Get(v);
            out[4 * x + 1] = g.Get(v);
            out[4 * x + 2] = r.Get(v);
            out[4 * x + 3] = a.Get(v);
        }
    }
}

// Decodes RLE8 or RLE4 data into a bottom-up picture; pixels outside the picture are dropped
// and the data simply ends where the bytes end.
void DecodeRle(TBitmap& bitmap, const std::vector<uint8_t>& data, int bits)
{
    const int w = bitmap.Width(), h = bitmap.Height();
    int x = 0, y = 0;
    size_t i = 0;
    auto put = [&](int index) {
        // y counts from the bottom row, hence the flip. x moves on even past the right edge and
        // does not wrap; only an end-of-line code brings it back to 0.
        if (x < w && y < h)
            bitmap.SetPixelIndex(x, h - 1 - y, index);
        ++x;
    };
    while (i + 1 < data.size() && y < h) {
        const int count = data[i], value = data[i + 1];
        i += 2;
        // A non-zero count is a run of one value; in 4 bits its two halves alternate, so count 3
        // with 0x1A gives 1, 10, 1.
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(bits == 8 ? value : (k & 1) ? (value & 0x0F) : (value >> 4));
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= data.size())
                break;
            // A jump to the right and up; the pixels passed over keep the index 0 from Allocate.
            x += data[i];
            y += data[i + 1];
            i += 2;
        } else {
            const size_t bytes = bits == 8 ? size_t(value) : size_t(value + 1) / 2;
            for (int k = 0; k < value; ++k) {
                const size_t at = i + (bits == 8 ? size_t(k) : size_t(k) / 2);
                if (at >= data.size())
                    return;
                put(bits == 8 ? data[at] : (k & 1) ? (data[at] & 0x0F) : (data[at] >> 4));
            }
            // Literal data is padded to an even length: 5 pixels in 4 bits take 3 bytes, so 4 are
            // skipped.
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

} // namespace

void ReadBmp(TBitmap& bitmap, TStream& stream)
{
    // The data offset in the header counts from here, so a BMP may sit inside a larger stream.
    const int64_t start = stream.Position();
    uint8_t fileHeader[14];
    stream.ReadBuffer(fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        InvalidBitmap();
    const uint32_t offBits = GetLE32(fileHeader + 10);

    uint8_t info[124] = {};
    stream.ReadBuffer(info, 4);
    const uint32_t headerSize = GetLE32(info);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 124))
        InvalidBitmap();
    stream.ReadBuffer(info + 4, headerSize - 4);

    const bool core = headerSize == 12;
    int64_t width, height;
    unsigned bits;
    uint32_t compression = BI_RGB, colorsUsed = 0, imageSize = 0;
    if (core) {
        width = GetLE16(info + 4);
        height = GetLE16(info + 6);
        bits = GetLE16(info + 10);
    } else {
        width = int32_t(GetLE32(info + 4));
        height = int32_t(GetLE32(info + 8));
        bits = GetLE16(info + 14);
        compression = GetLE32(info + 16);
        imageSize = GetLE32(info + 20);
        colorsUsed = GetLE32(info + 32);
    }
    const bool topDown = height < 0;
    // In 64 bits even the lowest 32-bit height can be negated, and the size check below sees a
    // positive number.
    height = height < 0 ? -height : height;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        InvalidBitmap();
    const bool masked = compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
        (masked && bits != 16 && bits != 32) || (!masked && !rle && compression != BI_RGB) ||
        (rle && topDown))
        InvalidBitmap();
    if (!PictureSizeAllowed(width, height))
        InvalidBitmap();

    uint32_t masks[4] = {0, 0, 0, 0};
    if (masked) {
        const int count = compression == BI_ALPHABITFIELDS ? 4 : 3;
        // After a 40-byte header the masks follow separately. They are read to the place where
        // longer headers hold them, so the loop below serves both.
        if (headerSize == 40) {
            stream.ReadBuffer(info + 40, 4 * count);
        }
        for (int k = 0; k < count; ++k)
            masks[k] = GetLE32(info + 40 + 4 * k);
        if (headerSize >= 56)
            masks[3] = GetLE32(info + 52);
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    }

    TPalette palette;
    if (bits <= 8) {
        uint32_t count = colorsUsed;
        if (count == 0 || count > (1u << bits))
            count = 1u << bits;
        const int entrySize = core ? 3 : 4;
        std::vector<uint8_t> table(size_t(count) * entrySize);
        stream.ReadBuffer(table.data(), int64_t(table.size()));
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = table.data() + i * entrySize;
            palette.push_back(TPaletteEntry{e[2], e[1], e[0], 0});
        }
    }
    // Skips gaps and surplus palette entries. An offset that points back into what was already
    // read is ignored, and the pixels are taken to follow at once.
    if (offBits >= stream.Position() - start)
        stream.SetPosition(start + offBits);

    const TPixelFormat format = static_cast<TPixelFormat>(bits);
    TBitmap result;
    result.Allocate(int(width), int(height), format);
    result.SetPalette(std::move(palette));
    if (rle) {
        int64_t size = stream.Remaining();
        // The stated size counts only when it is smaller than what is left; 0 means up to the end.
        if (imageSize > 0 && imageSize < size)
            size = imageSize;
        std::vector<uint8_t> data(static_cast<size_t>(size));
        stream.ReadBuffer(data.data(), size);
        DecodeRle(result, data, int(bits));
    } else {
        const int64_t stride = result.Stride();
        stream.RequireRemaining(stride * height);
        std::vector<uint8_t> row(static_cast<size_t>(std::max<int64_t>(stride, 4)));
        // Rows already in the bitmap's own channel layout are copied whole; the strides agree
        // because both sides pad to 4 bytes. Plain 16-bit files are 5-5-5 and so are converted.
        const bool convert =
            bits == 16
                ? !(masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
                : bits == 32 && masked && !(masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF);
        for (int64_t r = 0; r < height; ++r) {
            stream.ReadBuffer(row.data(), stride);
            uint8_t* out = result.ScanLine(int(topDown ? r : height - 1 - r));
            if (convert)
                ConvertMaskedRow(row.data(), out, int(width), int(bits), masks);
            else
                std::memcpy(out, row.data(), size_t(stride));
        }
    }
    bitmap.Assign(result);
}

void WriteBmp(const TBitmap& bitmap, TStream& stream)
{
    const int bits = bitmap.BitsPerPixel();
    const uint32_t colours = bits <= 8 ? 1u << bits : 0;
    const uint32_t maskBytes = bits == 16 ? 12 : 0;
    // Gives 54 for 24 and 32 bits, 66 with the 16-bit masks and 1078 with 256 colours. Masks and
    // palette never occur together, so both can start at offset 40 of the info header.
    const uint32_t offBits = 14 + 40 + maskBytes + colours * 4;
    const int64_t stride = bitmap.Stride();
    const int64_t imageSize = stride * bitmap.Height();
    if (offBits + imageSize > INT32_MAX)
        throw EInvalidGraphic(InvalidBitmapText);

    std::vector<uint8_t> head(offBits, 0);
    head[0] = 'B';
    head[1] = 'M';
    PutLE32(&head[2], uint32_t(offBits + imageSize));
    PutLE32(&head[10], offBits);
    uint8_t* info = &head[14];
    PutLE32(info, 40);
    PutLE32(info + 4, uint32_t(bitmap.Width()));
    PutLE32(info + 8, uint32_t(bitmap.Height()));
    PutLE16(info + 12, 1);
    PutLE16(info + 14, uint32_t(bits));
    // Without masks a 16-bit file would be taken as 5-5-5, as ReadBmp does.
    PutLE32(info + 16, bits == 16 ? BI_BITFIELDS : BI_RGB);
    PutLE32(info + 20, uint32_t(imageSize));
    if (bits == 16) {
        PutLE32(info + 40, 0xF800);
        PutLE32(info + 44, 0x07E0);
        PutLE32(info + 48, 0x001F);
    }
    // The colour count field stays 0, which means a full table, so missing entries are written as
    // black.
    for (uint32_t i = 0; i < colours; ++i) {
        const TPaletteEntry e = bitmap.PaletteEntry(int(i));
        uint8_t* q = info + 40 + 4 * i;
        q[0] = e.Blue;
        q[1] = e.Green;
        q[2] = e.Red;
    }
    stream.WriteBuffer(head.data(), int64_t(head.size()));
    // The height was written as a positive number, which means bottom row first.
    for (int y = bitmap.Height() - 1; y >= 0; --y)
        stream.WriteBuffer(bitmap.ScanLine(y), stride);
}
