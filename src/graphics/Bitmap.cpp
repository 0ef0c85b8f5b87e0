/*
 * Pixels live in one byte buffer of padded rows and are reached through small get and put helpers
 * that know how each format packs a row. Resizing and format conversion fill a new buffer or a
 * whole target bitmap first and then move it in, so size, stride, format and pixels change
 * together. Going down to an indexed format keeps the indices if they fit; otherwise the pixel
 * colours are collected and quantised, exactly or by median cut. Streams go through the BMP codec
 * unless a descendant overrides that, and the QImage conversions work row by row.
 */
#include "Bitmap.h"

#include "BmpCodec.h"
#include "Streams.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// The leftmost pixel sits in the highest bits of its byte. With 1 bit, x = 10 is byte 1 shifted
// right by 5; with 4 bits, x = 5 is the low half of byte 2. x is not checked, so callers keep it
// within the row.
int IndexAt(const uint8_t* row, int x, int bits)
{
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default:
        return row[x];
    }
}

// Changes only the bits of pixel x and leaves its neighbours in the same byte alone. An index too
// large for the format loses its high bits, so 17 stored in 4 bits becomes 1.
void PutIndex(uint8_t* row, int x, int bits, int index)
{
    switch (bits) {
    case 1: {
        const uint8_t mask = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (index & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
        break;
    }
    case 4:
        if (x & 1)
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F));
        else
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
        break;
    default:
        row[x] = uint8_t(index);
    }
}

uint32_t EntryColour(const TPaletteEntry& e)
{
    return (uint32_t(e.Red) << 16) | (uint32_t(e.Green) << 8) | e.Blue;
}

// Colour of a truecolour pixel as 0xRRGGBB.
uint32_t TrueColourAt(const uint8_t* row, int x, int bits)
{
    switch (bits) {
    case 16: {
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // Widens each channel by repeating its top bits in the freed low bits, so full intensity
        // stays full: a 5-bit 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132. A plain shift
        // would leave white at 248.
        return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
    case 24:
        return (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    default:
        return (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
    }
}

void PutTrueColour(uint8_t* row, int x, int bits, uint32_t rgb)
{
    const unsigned r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    switch (bits) {
    case 16: {
        const unsigned v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        row[2 * x] = uint8_t(v);
        row[2 * x + 1] = uint8_t(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = uint8_t(b);
        row[3 * x + 1] = uint8_t(g);
        row[3 * x + 2] = uint8_t(r);
        break;
    default:
        row[4 * x] = uint8_t(b);
        row[4 * x + 1] = uint8_t(g);
        row[4 * x + 2] = uint8_t(r);
        row[4 * x + 3] = 0;
    }
}

// Median cut over a histogram of 5-bit-per-channel cells.
struct TColourBox {
    // Inclusive cell coordinates from 0 to 31 in the order red, green, blue. Count is in pixels,
    // not cells.
    int Lo[3], Hi[3];
    uint64_t Count = 0;
};

// Never an empty buffer, so that every scan line is a valid address even without pixels.
size_t PixelBytes(int64_t stride, int height)
{
    return std::max<size_t>(size_t(stride * height), 4);
}

constexpr int CellOf(int r, int g, int b)
{
    return (r << 10) | (g << 5) | b;
}

// Recounts the box and pulls its bounds in to the outermost cells that hold pixels. Afterwards the
// first and last slice along each axis are populated, which SplitBox relies on to get two
// non-empty halves. A box without pixels keeps its bounds.
void ShrinkBox(TColourBox& box, const std::vector<uint32_t>& hist)
{
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    box.Count = 0;
    for (int r = box.Lo[0]; r <= box.Hi[0]; ++r)
        for (int g = box.Lo[1]; g <= box.Hi[1]; ++g)
            for (int b = box.Lo[2]; b <= box.Hi[2]; ++b) {
                const uint32_t n = hist[CellOf(r, g, b)];
                if (!n)
                    continue;
                box.Count += n;
                const int c[3] = {r, g, b};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], c[k]);
                    hi[k] = std::max(hi[k], c[k]);
                }
            }
    if (box.Count)
        for (int k = 0; k < 3; ++k) {
            box.Lo[k] = lo[k];
            box.Hi[k] = hi[k];
        }
}

// Splits box along its longest side at the population median; false when it is one cell.
bool SplitBox(TColourBox& box, TColourBox& upper, const std::vector<uint32_t>& hist)
{
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (box.Hi[k] - box.Lo[k] > box.Hi[axis] - box.Lo[axis])
            axis = k;
    if (box.Hi[axis] == box.Lo[axis])
        return false;
    std::vector<uint64_t> slice(32, 0);
    for (int r = box.Lo[0]; r <= box.Hi[0]; ++r)
        for (int g = box.Lo[1]; g <= box.Hi[1]; ++g)
            for (int b = box.Lo[2]; b <= box.Hi[2]; ++b) {
                const int c[3] = {r, g, b};
                slice[c[axis]] += hist[CellOf(r, g, b)];
            }
    uint64_t sum = 0;
    int cut = box.Lo[axis];
    // Stops one slice short of the upper end, so the upper part keeps at least the last slice.
    // With slices of 10, 1, 1 and 1 pixels the first already gives 20 >= 13, and the cut falls
    // right after it.
    for (int v = box.Lo[axis]; v < box.Hi[axis]; ++v) {
        sum += slice[v];
        cut = v;
        if (sum * 2 >= box.Count)
            break;
    }
    upper = box;
    box.Hi[axis] = cut;
    upper.Lo[axis] = cut + 1;
    ShrinkBox(box, hist);
    ShrinkBox(upper, hist);
    return true;
}

// Works in three passes: count the pixels per cell and sum their full 8-bit channels, split boxes
// until there are enough, then turn each box into one palette entry and look the pixels up by
// cell. Fewer than maxColours entries result when the boxes are all down to a single cell.
// maxColours must not exceed 256, as the indices are bytes.
TQuantised MedianCut(const std::vector<uint32_t>& rgb, int maxColours)
{
    std::vector<uint32_t> hist(32768, 0);
    std::vector<uint64_t> sums(32768 * 3, 0);
    for (uint32_t c : rgb) {
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        const int cell = CellOf(r >> 3, g >> 3, b >> 3);
        ++hist[cell];
        sums[3 * cell] += r;
        sums[3 * cell + 1] += g;
        sums[3 * cell + 2] += b;
    }
    std::vector<TColourBox> boxes(1);
    boxes[0] = TColourBox{{0, 0, 0}, {31, 31, 31}, 0};
    ShrinkBox(boxes[0], hist);
    while (int(boxes.size()) < maxColours) {
        // Split the box with the largest population times longest side.
        int best = -1;
        uint64_t bestWeight = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const TColourBox& b = boxes[i];
            const int side = std::max({b.Hi[0] - b.Lo[0], b.Hi[1] - b.Lo[1], b.Hi[2] - b.Lo[2]});
            // A box of one cell has side 0 and is passed over; on equal weight the earlier box
            // wins.
            if (side > 0 && b.Count * side > bestWeight) {
                best = i;
                bestWeight = b.Count * side;
            }
        }
        if (best < 0)
            break;
        TColourBox upper;
        if (!SplitBox(boxes[best], upper, hist))
            break;
        boxes.push_back(upper);
    }
    TQuantised result;
    std::vector<uint8_t> cellIndex(32768, 0);
    for (int i = 0; i < int(boxes.size()); ++i) {
        const TColourBox& box = boxes[i];
        uint64_t n = 0, s[3] = {0, 0, 0};
        for (int r = box.Lo[0]; r <= box.Hi[0]; ++r)
            for (int g = box.Lo[1]; g <= box.Hi[1]; ++g)
                for (int b = box.Lo[2]; b <= box.Hi[2]; ++b) {
                    const int cell = CellOf(r, g, b);
                    // Boxes do not overlap and shrinking drops only empty cells, so a cell that
                    // holds pixels belongs to exactly one box.
                    cellIndex[cell] = uint8_t(i);
                    n += hist[cell];
                    for (int k = 0; k < 3; ++k)
                        s[k] += sums[3 * cell + k];
                }
        TPaletteEntry e;
        if (n) {
            // The mean of the real colours, not the middle of the box; adding n / 2 rounds it, so
            // a sum of 11 over 4 pixels gives 13 / 4 = 3.
            e.Red = uint8_t((s[0] + n / 2) / n);
            e.Green = uint8_t((s[1] + n / 2) / n);
            e.Blue = uint8_t((s[2] + n / 2) / n);
        }
        result.Palette.push_back(e);
    }
    result.Indices.resize(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        const uint32_t c = rgb[i];
        result.Indices[i] = cellIndex[CellOf((c >> 19) & 31, (c >> 11) & 31, (c >> 3) & 31)];
    }
    return result;
}

} // namespace

// Hands out indices as new colours turn up and gives up on the exact palette at the first colour
// beyond maxColours. The median cut then starts over from all the pixels, so nothing of the
// partial result is kept. An empty input gives an empty palette.
TQuantised QuantiseColours(const std::vector<uint32_t>& rgb, int maxColours)
{
    TQuantised result;
    std::unordered_map<uint32_t, uint8_t> seen;
    result.Indices.reserve(rgb.size());
    for (uint32_t c : rgb) {
        auto it = seen.find(c);
        if (it == seen.end()) {
            if (int(seen.size()) == maxColours)
                return MedianCut(rgb, maxColours);
            it = seen.emplace(c, uint8_t(seen.size())).first;
            result.Palette.push_back(TPaletteEntry{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0});
        }
        result.Indices.push_back(it->second);
    }
    return result;
}

// ---- TBitmap

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format)
{
    SetSize(width, height);
}

// Rounds the bits of a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words
// or 16 bytes. The product is formed in 64 bits so that a large width cannot overflow it.
int64_t TBitmap::StrideFor(int width, TPixelFormat format)
{
    return ((int64_t(width) * static_cast<int>(format) + 31) / 32) * 4;
}

// Rows are copied one at a time because the old and new strides can differ. The members change
// only after the new buffer is filled, so a failed allocation leaves the bitmap as it was. The
// palette is not touched.
void TBitmap::SetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    if (width == width_ && height == height_)
        return;
    const int64_t stride = StrideFor(width, format_);
    std::vector<uint8_t> pixels(PixelBytes(stride, height), 0);
    const int64_t rowBytes = (int64_t(std::min(width, width_)) * BitsPerPixel() + 7) / 8;
    for (int y = 0; y < std::min(height, height_); ++y)
        std::memcpy(pixels.data() + y * stride, pixels_.data() + y * stride_, size_t(rowBytes));
    // Cutting a 1-bit row to 5 pixels copies a whole byte with pixels 5 to 7 still in it; left
    // there, they would show up again when the bitmap is widened.
    if (BitsPerPixel() < 8 && width < width_) {
        // Clear the bits of dropped pixels that share the last byte.
        for (int y = 0; y < std::min(height, height_); ++y)
            for (int x = width; x < int(rowBytes * 8 / BitsPerPixel()); ++x)
                PutIndex(pixels.data() + y * stride, x, BitsPerPixel(), 0);
    }
    pixels_ = std::move(pixels);
    stride_ = stride;
    width_ = width;
    height_ = height;
}

void TBitmap::Allocate(int width, int height, TPixelFormat format)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    // The size is 0 until the new buffer exists, so a failed allocation leaves an empty bitmap
    // rather than one whose rows have no memory.
    pixels_.clear();
    width_ = height_ = 0;
    format_ = format;
    stride_ = StrideFor(width, format);
    pixels_.assign(PixelBytes(stride_, height), 0);
    width_ = width;
    height_ = height;
}

uint8_t* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= height_)
        throw EInvalidGraphicOperation("Scan line index out of range");
    return pixels_.data() + y * stride_;
}

const uint8_t* TBitmap::ScanLine(int y) const
{
    return const_cast<TBitmap*>(this)->ScanLine(y);
}

// Extra entries are dropped here, and Palette256 counts on it when it copies the palette into its
// fixed array.
void TBitmap::SetPalette(TPalette palette)
{
    if (palette.size() > 256)
        palette.resize(256);
    palette_ = std::move(palette);
}

TPaletteEntry TBitmap::PaletteEntry(int index) const
{
    return index >= 0 && index < int(palette_.size()) ? palette_[index] : TPaletteEntry{};
}

TPalette256 TBitmap::Palette256() const
{
    TPalette256 p{};
    std::copy(palette_.begin(), palette_.end(), p.begin());
    return p;
}

// Only y is checked, by ScanLine; x must lie within the width.
int TBitmap::PixelIndex(int x, int y) const
{
    return IsIndexed() ? IndexAt(ScanLine(y), x, BitsPerPixel()) : 0;
}

void TBitmap::SetPixelIndex(int x, int y, int index)
{
    if (IsIndexed())
        PutIndex(ScanLine(y), x, BitsPerPixel(), index);
}

uint32_t TBitmap::PixelColor(int x, int y) const
{
    const uint8_t* row = ScanLine(y);
    if (IsIndexed())
        return EntryColour(PaletteEntry(IndexAt(row, x, BitsPerPixel())));
    return TrueColourAt(row, x, BitsPerPixel());
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == format_)
        return;
    if (static_cast<int>(format) <= 8)
        ConvertToIndexed(format);
    else
        ConvertToTrueColour(format);
}

void TBitmap::ConvertToTrueColour(TPixelFormat format)
{
    // The target starts without a palette, so the old one is gone once its colours are written
    // into the pixels.
    TBitmap target(width_, height_, format);
    const int bits = static_cast<int>(format);
    for (int y = 0; y < height_; ++y) {
        uint8_t* out = target.ScanLine(y);
        for (int x = 0; x < width_; ++x)
            PutTrueColour(out, x, bits, PixelColor(x, y));
    }
    *this = std::move(target);
}

void TBitmap::ConvertToIndexed(TPixelFormat format)
{
    const int bits = static_cast<int>(format);
    const int maxColours = 1 << bits;
    TBitmap target(width_, height_, format);
    bool indicesFit = IsIndexed();
    // The scan is needed only when the depth shrinks. From 8 to 4 bits a single index of 16 or
    // more sends the whole picture through quantising; otherwise each pixel keeps its index.
    for (int y = 0; indicesFit && y < height_ && BitsPerPixel() > bits; ++y)
        for (int x = 0; x < width_; ++x)
            if (PixelIndex(x, y) >= maxColours) {
                indicesFit = false;
                break;
            }
    if (indicesFit) {
        // Indexed to indexed: the indices and the palette stay.
        TPalette palette = palette_;
        // Entries past the limit can go because no pixel uses them.
        if (int(palette.size()) > maxColours)
            palette.resize(maxColours);
        target.SetPalette(std::move(palette));
        for (int y = 0; y < height_; ++y) {
            uint8_t* out = target.ScanLine(y);
            const uint8_t* in = ScanLine(y);
            for (int x = 0; x < width_; ++x)
                PutIndex(out, x, bits, IndexAt(in, x, BitsPerPixel()));
        }
    } else {
        std::vector<uint32_t> colours;
        colours.reserve(size_t(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                colours.push_back(PixelColor(x, y));
        TQuantised q = QuantiseColours(colours, maxColours);
        q.Palette.resize(maxColours);
        target.SetPalette(std::move(q.Palette));
        // Runs through the indices in the same row order in which the colours were collected.
        size_t i = 0;
        for (int y = 0; y < height_; ++y) {
            uint8_t* out = target.ScanLine(y);
            for (int x = 0; x < width_; ++x)
                PutIndex(out, x, bits, q.Indices[i++]);
        }
    }
    *this = std::move(target);
}

void TBitmap::LoadFromStream(TStream& stream)
{
    ReadBmp(*this, stream);
}

void TBitmap::SaveToStream(TStream& stream) const
{
    WriteBmp(*this, stream);
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::fmOpenRead);
    // A virtual call, so a descendant reads its own format here; SaveToFile works the same way.
    LoadFromStream(file);
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    WriteFileAtomically(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

QImage TBitmap::ToQImage() const
{
    if (IsIndexed()) {
        QImage image(width_, height_, QImage::Format_Indexed8);
        // A full table of 256 opaque colours, so that a pixel beyond the palette shows black here
        // too, as in PixelColor.
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = 0xFF000000u | EntryColour(PaletteEntry(i));
        image.setColorTable(table);
        for (int y = 0; y < height_; ++y) {
            uchar* out = image.scanLine(y);
            const uint8_t* in = ScanLine(y);
            for (int x = 0; x < width_; ++x)
                out[x] = uchar(IndexAt(in, x, BitsPerPixel()));
        }
        return image;
    }
    // On a little-endian machine these formats have the same byte order as the rows here, so whole
    // rows can be copied.
    const QImage::Format format = format_ == TPixelFormat::pf16bit   ? QImage::Format_RGB16
                                  : format_ == TPixelFormat::pf24bit ? QImage::Format_BGR888
                                                                     : QImage::Format_RGB32;
    QImage image(width_, height_, format);
    const size_t rowBytes = size_t(width_) * (BitsPerPixel() / 8);
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.scanLine(y), ScanLine(y), rowBytes);
    if (format_ == TPixelFormat::pf32bit) {
        // The fourth byte is padding here; Qt reads it as alpha in some paths.
        for (int y = 0; y < height_; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < width_; ++x)
                row[4 * x + 3] = 0xFF;
        }
    }
    return image;
}

TBitmap TBitmap::FromQImage(const QImage& source)
{
    QImage image = source;
    // One-bit images go through Indexed8, so they come out as 8-bit bitmaps with their colour
    // table.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_Indexed8);
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8) {
        TBitmap bitmap(image.width(), image.height(), TPixelFormat::pf8bit);
        TPalette palette;
        // Grayscale8 carries no colour table, so a ramp is made in which index and grey level are
        // the same.
        if (image.format() == QImage::Format_Grayscale8) {
            for (int i = 0; i < 256; ++i)
                palette.push_back(TPaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0});
        } else {
            for (QRgb c : image.colorTable())
                palette.push_back(TPaletteEntry{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), 0});
        }
        bitmap.SetPalette(std::move(palette));
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(bitmap.ScanLine(y), image.constScanLine(y), size_t(image.width()));
        return bitmap;
    }
    image = image.convertToFormat(QImage::Format_BGR888);
    TBitmap bitmap(image.width(), image.height(), TPixelFormat::pf24bit);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y), size_t(image.width()) * 3);
    return bitmap;
}

bool TBitmap::operator==(const TBitmap& other) const
{
    if (format_ != other.format_ || width_ != other.width_ || height_ != other.height_ ||
        palette_ != other.palette_)
        return false;
    // Compares pixel by pixel because unused bytes may differ. The palettes compared above must
    // match in length and Flags too, so one of 2 entries differs from the same one padded to 256,
    // even for truecolour.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (IsIndexed() ? PixelIndex(x, y) != other.PixelIndex(x, y)
                            : PixelColor(x, y) != other.PixelColor(x, y))
                return false;
    return true;
}
