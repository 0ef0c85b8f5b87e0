#include "VesperBoard.h"

#include "AppAssert.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* ModuleName = "VesperSheet";

// Mixes a colour into the board pixel per 5-6-5 field with weight a (1..255) out of 256.
inline uint16_t BlendColour(uint16_t c, uint16_t d, int a)
{
    const int na = 257 - a;
    const int r = (a * (c >> 11) + na * (d >> 11)) >> 8;
    const int g = (a * ((c >> 5) & 63) + na * ((d >> 5) & 63)) >> 8;
    const int b = (a * (c & 31) + na * (d & 31)) >> 8;
    return uint16_t((r << 11) | (g << 5) | b);
}

// One destination span: the four cases (copy or blend, with or without index 0 skipped) each
// get their own loop; fetch(i) is the palette index for destination column i.
template <bool Skip, bool Mix, class Fetch>
inline void DrawSpanAs(uint16_t* dest, int count, Fetch fetch, const uint16_t* table, int a)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t index = fetch(i);
        if constexpr (Skip)
            if (index == 0)
                continue;
        if constexpr (Mix)
            dest[i] = BlendColour(table[index], dest[i], a);
        else
            dest[i] = table[index];
    }
}

template <class Fetch> inline void DrawSpan(uint16_t* dest, int count, Fetch fetch, const TVesperSheet& sheet)
{
    const int opacity = std::clamp(sheet.Opacity, 0, 255);
    const uint16_t* table = sheet.ColorTable.data();
    const int a = opacity + 1;
    if (opacity > 254) {
        if (sheet.Transparent)
            DrawSpanAs<true, false>(dest, count, fetch, table, a);
        else
            DrawSpanAs<false, false>(dest, count, fetch, table, a);
    } else {
        if (sheet.Transparent)
            DrawSpanAs<true, true>(dest, count, fetch, table, a);
        else
            DrawSpanAs<false, true>(dest, count, fetch, table, a);
    }
}

// Cuts the range (p, n) against 0..limit and carries the matching range (q, m) of the other
// rectangle along proportionally. False when nothing of the range is left.
bool CutRange(int& p, int& n, int limit, int& q, int& m)
{
    if (n <= 0 || m <= 0)
        return false;
    if (p < 0) {
        const int64_t oldN = n;
        n += p;
        if (n <= 0)
            return false;
        m = int(int64_t(m) * n / oldN);
        q = int(q - int64_t(p) * m / n);
        p = 0;
    }
    if (p >= limit)
        return false;
    if (int64_t(p) + n > limit) {
        m = int(int64_t(m) * (limit - p) / n);
        if (m == 0)
            m = 1;
        n = limit - p;
    }
    return n > 0 && m > 0;
}

// Source index per destination column or row of a stretch, clamped to the sheet.
void BuildStretchTable(std::vector<int>& table, int destFrom, int destTo, int destStart, int destLength,
                       int sourceStart, int sourceLength, int sheetLength)
{
    table.resize(size_t(destTo - destFrom));
    for (int d = destFrom; d < destTo; ++d) {
        const int64_t s = sourceStart + int64_t(d - destStart) * sourceLength / destLength;
        table[size_t(d - destFrom)] = int(std::clamp<int64_t>(s, 0, sheetLength - 1));
    }
}

// One axis of ClipCopyRect: the source range against 0..sourceLimit (moving the destination
// along), then the destination against 0..destLimit (moving the source along).
void ClipCopyAxis(int& start, int64_t& length, int& dest, int sourceLimit, int destLimit)
{
    if (start < 0) {
        dest -= start;
        length += start;
        start = 0;
    }
    if (start + length > sourceLimit)
        length = sourceLimit - int64_t(start);
    if (dest < 0) {
        start -= dest;
        length += dest;
        dest = 0;
    }
    if (dest + length > destLimit)
        length = destLimit - int64_t(dest);
}

} // namespace

bool ClipCopyRect(TRect& source, int& x, int& y, int sourceWidth, int sourceHeight, int destWidth,
                  int destHeight)
{
    int left = source.Left, top = source.Top;
    int64_t width = int64_t(source.Right) - source.Left, height = int64_t(source.Bottom) - source.Top;
    ClipCopyAxis(left, width, x, sourceWidth, destWidth);
    ClipCopyAxis(top, height, y, sourceHeight, destHeight);
    if (width <= 0 || height <= 0)
        return false;
    source = Bounds(left, top, int(width), int(height));
    return true;
}

TVesperBoard::TVesperBoard() = default;

void TVesperBoard::SetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid board size");
    if (width != width_ || height != height_) {
        canvas_ = QImage();
        pixels_.clear();
        width_ = width;
        height_ = height;
        // Rows are padded to a multiple of four bytes, as the canvas side expects.
        stride_ = (2 * width + 3) & ~3;
        pixels_.assign(size_t(stride_ / 2) * size_t(height), 0);
    }
    Clear();
}

void TVesperBoard::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), uint16_t(0));
}

QImage& TVesperBoard::GetCanvas()
{
    // A fresh wrapper each time: a copy of an earlier one held elsewhere must not make a
    // painter on this one detach into a private copy.
    if (width_ > 0 && height_ > 0)
        canvas_ =
            QImage(reinterpret_cast<uchar*>(pixels_.data()), width_, height_, stride_, QImage::Format_RGB16);
    else
        canvas_ = QImage();
    return canvas_;
}

QImage TVesperBoard::ReadOnlyImage() const
{
    if (width_ <= 0 || height_ <= 0)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, stride_,
                  QImage::Format_RGB16);
}

QImage TVesperBoard::ToQImage() const
{
    return ReadOnlyImage().copy();
}

void TVesperBoard::Draw(QPainter* canvas, int x, int y) const
{
    AppAssert(canvas != nullptr && canvas->isActive(), ModuleName, 1220);
    if (width_ > 0 && height_ > 0)
        canvas->drawImage(QPoint(x, y), ReadOnlyImage());
}

void TVesperBoard::StretchDraw(QPainter* canvas, const TRect& rect) const
{
    AppAssert(canvas != nullptr && canvas->isActive(), ModuleName, 1240);
    if (width_ > 0 && height_ > 0)
        canvas->drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ReadOnlyImage());
}

void TVesperBoard::CopyFrom(int x, int y, const TVesperBoard& source, TRect sourceRect)
{
    if (!ClipCopyRect(sourceRect, x, y, source.width_, source.height_, width_, height_))
        return;
    const size_t bytes = size_t(sourceRect.Width()) * 2;
    const int rows = sourceRect.Height();
    // Copying within one board: walk the rows in the direction that never overwrites a row
    // before it is read; memmove takes care of overlap within a row.
    const bool upwards = &source == this && y > sourceRect.Top;
    for (int k = 0; k < rows; ++k) {
        const int i = upwards ? rows - 1 - k : k;
        std::memmove(ScanLine(y + i) + x, source.ScanLine(sourceRect.Top + i) + sourceRect.Left, bytes);
    }
}

void TVesperBoard::PushBrightness(TVesperSheet& sheet) const
{
    if (sheet.Brightness != Brightness) {
        sheet.Brightness = Brightness;
        sheet.UpdateColorTable();
    }
}

void TVesperBoard::DrawSheet(int x, int y, TRect sourceRect, TVesperSheet& sheet)
{
    if (!ClipCopyRect(sourceRect, x, y, sheet.Width(), sheet.Height(), width_, height_))
        return;
    PushBrightness(sheet);
    for (int i = 0; i < sourceRect.Height(); ++i) {
        const uint8_t* src = sheet.ScanLine(sourceRect.Top + i) + sourceRect.Left;
        DrawSpan(
            ScanLine(y + i) + x, sourceRect.Width(), [src](int c) { return src[c]; }, sheet);
    }
}

void TVesperBoard::StretchDrawSheet(TRect dest, TVesperSheet& sheet, TRect source)
{
    if (dest.Width() == source.Width() && dest.Height() == source.Height()) {
        DrawSheet(dest.Left, dest.Top, source, sheet);
        return;
    }
    int sl = source.Left, sw = source.Width(), st = source.Top, sh = source.Height();
    int dl = dest.Left, dw = dest.Width(), dt = dest.Top, dh = dest.Height();
    if (!CutRange(sl, sw, sheet.Width(), dl, dw) || !CutRange(st, sh, sheet.Height(), dt, dh) ||
        !CutRange(dl, dw, width_, sl, sw) || !CutRange(dt, dh, height_, st, sh))
        return;
    PushBrightness(sheet);

    // Nearest pixel from the unclipped rectangles, kept inside the sheet.
    thread_local std::vector<int> columns, rows;
    BuildStretchTable(columns, dl, dl + dw, dest.Left, dest.Width(), source.Left, source.Width(),
                      sheet.Width());
    BuildStretchTable(rows, dt, dt + dh, dest.Top, dest.Height(), source.Top, source.Height(),
                      sheet.Height());
    const int* cols = columns.data();
    for (int i = 0; i < dh; ++i) {
        const uint8_t* src = sheet.ScanLine(rows[size_t(i)]);
        DrawSpan(
            ScanLine(dt + i) + dl, dw, [src, cols](int c) { return src[cols[c]]; }, sheet);
    }
}

void TVesperBoard::DrawSheetScaled(double x, double y, TVesperSheet& sheet, const TRect& source,
                                   double halfWidth, double halfHeight, double zoom)
{
    if (zoom == 1.0) {
        DrawSheet(int(std::nearbyint(x - halfWidth)), int(std::nearbyint(y - halfHeight)), source, sheet);
        return;
    }
    const TRect dest{int(std::nearbyint(x - zoom * halfWidth)), int(std::nearbyint(y - zoom * halfHeight)),
                     int(std::nearbyint(x + zoom * halfWidth)), int(std::nearbyint(y + zoom * halfHeight))};
    StretchDrawSheet(dest, sheet, source);
}
