// The editor's own device-independent bitmap: a pixel format of 1, 4, 8, 16 (5-6-5), 24 (B, G, R)
// or 32 (B, G, R, X) bits, rows top-down, each row padded to a multiple of four bytes, and a
// palette of up to 256 entries used by the indexed formats. Changing the pixel format converts
// the pixels; reducing truecolour to an indexed format chooses the palette (the exact colours
// when they fit, a median-cut palette otherwise). Bitmaps load and save BMP files; the PNG and
// XYZ codecs work on them too.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class QImage;
class TStream;

// A picture that cannot be read or has an unusable form ("Invalid PNG Image", "Empty Bitmap" ...).
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// An operation on a bitmap that its state does not allow (a scan line out of range ...).
class EInvalidGraphicOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TPixelFormat : int {
    pf1bit = 1,
    pf4bit = 4,
    pf8bit = 8,
    pf16bit = 16,
    pf24bit = 24,
    pf32bit = 32
};

struct TPaletteEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Flags = 0;
    bool operator==(const TPaletteEntry&) const = default;
};
using TPalette = std::vector<TPaletteEntry>;
using TPalette256 = std::array<TPaletteEntry, 256>;

// Largest picture any reader accepts: a side above 16,384 or more than 64 Mi pixels is refused,
// so a tiny damaged header can never ask for gigabytes.
constexpr int64_t MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t(64) * 1024 * 1024;
inline bool PictureSizeAllowed(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
    TBitmap(const TBitmap&) = default;
    TBitmap(TBitmap&&) noexcept = default;
    TBitmap& operator=(const TBitmap&) = default;
    TBitmap& operator=(TBitmap&&) noexcept = default;
    virtual ~TBitmap() = default;

    void Assign(const TBitmap& source) { *this = source; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    TPixelFormat PixelFormat() const { return format_; }
    int BitsPerPixel() const { return static_cast<int>(format_); }
    bool IsIndexed() const { return BitsPerPixel() <= 8; }
    // Bytes per row, a multiple of 4.
    int64_t Stride() const { return stride_; }
    static int64_t StrideFor(int width, TPixelFormat format);

    // New sizes keep the pixels of the overlapping area; new pixels are 0. Negative sizes raise
    // EInvalidGraphicOperation.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Converts the pixels to the new format (see the file comment).
    void SetPixelFormat(TPixelFormat format);
    // Discards the pixels and sets format and size, every pixel 0; the palette stays. Readers
    // use it so that a picture about to be overwritten is not converted first.
    void Allocate(int width, int height, TPixelFormat format);

    // Row y, top-down; y outside the picture raises EInvalidGraphicOperation.
    uint8_t* ScanLine(int y);
    const uint8_t* ScanLine(int y) const;
    uint8_t* Bits() { return pixels_.data(); }
    const uint8_t* Bits() const { return pixels_.data(); }

    // Up to 256 entries; an indexed pixel beyond the palette reads as black.
    const TPalette& Palette() const { return palette_; }
    void SetPalette(TPalette palette);
    void SetPalette(const TPalette256& palette) { SetPalette(TPalette(palette.begin(), palette.end())); }
    TPaletteEntry PaletteEntry(int index) const;
    // The palette padded with black entries to 256.
    TPalette256 Palette256() const;

    // The colour of one pixel as 0xRRGGBB, whatever the format.
    uint32_t PixelColor(int x, int y) const;
    // The palette index of a pixel of an indexed bitmap (0 for other formats).
    int PixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, int index);

    // BMP; descendants for other formats override these two.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    // A copy for display: Indexed8 for indexed formats, RGB16, BGR888 or RGB32 otherwise.
    QImage ToQImage() const;
    // 8-bit for an indexed or grey image, 24-bit otherwise.
    static TBitmap FromQImage(const QImage& image);

    // Same format, size, palette and pixels (padding bytes and the fourth byte of 32-bit pixels aside).
    bool operator==(const TBitmap& other) const;

private:
    void ConvertToTrueColour(TPixelFormat format);
    void ConvertToIndexed(TPixelFormat format);

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    int64_t stride_ = 0;
    std::vector<uint8_t> pixels_;
    TPalette palette_;
};

// Chooses at most maxColours colours for the 24-bit (B, G, R) pixels given, and the index of
// each pixel. When the pixels hold no more distinct colours than that, the palette is exactly
// those colours in the order of their first appearance; otherwise a median-cut palette.
struct TQuantised {
    TPalette Palette;
    std::vector<uint8_t> Indices;
};
TQuantised QuantiseColours(const std::vector<uint32_t>& rgb, int maxColours);
