/*
 * Draws filled shapes, lines, curves and flood fills into one row-major array of 16-bit values,
 * where pixel (x, y) sits at y * width + x. The raster starts at 0 x 0, so SetSize has to come
 * before any drawing that should leave a mark. Curves are broken into short lines, and lines end
 * in single clipped pixel writes; the rectangle, ellipse and flood fills limit their own ranges
 * and write to the array directly.
 */
#include "CellMask.h"

#include "Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

void TCellMask::SetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid mask size");
    if (width == width_ && height == height_)
        return;
    // Emptied before the checks below, so a failure leaves array and dimensions agreeing on 0 x 0;
    // the old pixels are lost even then.
    pixels_.clear();
    width_ = 0;
    height_ = 0;
    // Multiplied in 64 bits because 100000 x 100000 would already overflow an int.
    if (int64_t(width) * height > MaxPicturePixels)
        throw EOutOfResources(OutOfResourcesMessage);
    try {
        pixels_.assign(size_t(width) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        throw EOutOfResources(OutOfResourcesMessage);
    }
    width_ = width;
    height_ = height;
}

void TCellMask::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), uint16_t(0));
}

uint16_t* TCellMask::ScanLine(int y)
{
    // A raster can have rows but no columns; it has no pixels to point at, so it raises too.
    if (y < 0 || y >= height_ || width_ == 0)
        throw EInvalidGraphicOperation(ScanLineRangeMessage);
    return pixels_.data() + size_t(y) * size_t(width_);
}

const uint16_t* TCellMask::ScanLine(int y) const
{
    return const_cast<TCellMask*>(this)->ScanLine(y);
}

uint16_t TCellMask::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void TCellMask::SetPixel(int x, int y, uint16_t value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = value;
}

void TCellMask::FillRect(const TRect& rect, uint16_t value)
{
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
    // Only the columns need this test: std::fill must not get a reversed range, while an empty row
    // range just skips the loop.
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = pixels_.data() + size_t(y) * size_t(width_);
        std::fill(row + left, row + right, value);
    }
}

void TCellMask::FillEllipse(const TRect& rect, uint16_t value)
{
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // A side of one pixel would make a or b zero and the divisions below meaningless, so thin
    // shapes are filled as rectangles.
    if (w <= 2 || h <= 2) {
        FillRect(rect, value);
        return;
    }
    // The ellipse runs through the centres of the rectangle's outer pixels. A pixel belongs to
    // it when its centre lies within half a pixel of the curve, measured along its row or along
    // its column (as a drawn outline would cover it), or inside.
    const double cx = rect.Left + (w - 1) / 2.0, cy = rect.Top + (h - 1) / 2.0;
    const double a = (w - 1) / 2.0, b = (h - 1) / 2.0;
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    for (int y = top; y < bottom; ++y) {
        const double dy = std::abs(y - cy);
        // The clamp to zero keeps rounding at the outermost rows from handing sqrt a negative
        // number.
        const double halfRow = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
        uint16_t* row = pixels_.data() + size_t(y) * size_t(width_);
        for (int x = left; x < right; ++x) {
            const double dx = std::abs(x - cx);
            const double halfColumn = b * std::sqrt(std::max(0.0, 1.0 - (dx / a) * (dx / a)));
            // In a 5 x 5 box a = b = 2. In row 0 halfRow is 0, so the row test takes only x = 2;
            // at x = 1 halfColumn is about 1.73 and dy = 2 is within 2.23, so the column test adds
            // x = 1 and x = 3.
            if (dx <= halfRow + 0.5 || dy <= halfColumn + 0.5)
                row[x] = value;
        }
    }
}

void TCellMask::FloodFill(int x, int y, uint16_t borderValue, uint16_t fillValue)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || Pixel(x, y) == borderValue)
        return;
    // Scan-line fill with an explicit stack of seeds; a visited map keeps pixels that already
    // hold the fill value from being walked again.
    std::vector<uint8_t> visited(pixels_.size(), 0);
    auto at = [this](int px, int py) { return size_t(py) * size_t(width_) + size_t(px); };
    // Does no range check, so every caller tests its coordinates first.
    auto open = [&](int px, int py) { return !visited[at(px, py)] && pixels_[at(px, py)] != borderValue; };
    std::vector<TPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const TPoint seed = seeds.back();
        seeds.pop_back();
        // A span filled after this seed was pushed may have covered it already.
        if (!open(seed.X, seed.Y))
            continue;
        int left = seed.X, right = seed.X;
        while (left > 0 && open(left - 1, seed.Y))
            --left;
        while (right + 1 < width_ && open(right + 1, seed.Y))
            ++right;
        for (int px = left; px <= right; ++px) {
            visited[at(px, seed.Y)] = 1;
            pixels_[at(px, seed.Y)] = fillValue;
        }
        // The span is as wide as it can get, so the region can only continue in the rows above and
        // below.
        for (const int ny : {seed.Y - 1, seed.Y + 1}) {
            if (ny < 0 || ny >= height_)
                continue;
            // One seed per run of open pixels next to the span.
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun)
                    seeds.push_back({px, ny});
                // Closed pixels end a run: if only column 3 is closed beside a span of 0 to 6,
                // seeds go in at 0 and 4.
                inRun = o;
            }
        }
    }
}

namespace {

// Clips the segment to the box [lo, hi] in both axes (Liang-Barsky). False when it misses.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double loX, double loY, double hiX,
                 double hiY)
{
    // The part of the segment still inside, as fractions of its length; each box edge can only
    // narrow it.
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - loX, hiX - x0, y0 - loY, hiY - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is either wholly outside it or not limited
        // by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        // Negative p means the segment enters across this edge, positive that it leaves. From x =
        // -11 to 9 with loX = -1, p = -20 and q = -10, so t0 becomes 0.5 and the start moves to x
        // = -1.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both new ends are measured from the old start, which the next lines overwrite.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

} // namespace

void TCellMask::DrawLine(TPoint a, TPoint b, uint16_t value)
{
    double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
    // Only the part near the raster is walked, however far the end points lie.
    if (!ClipSegment(x0, y0, x1, y1, -1.0, -1.0, double(width_), double(height_)))
        return;
    // The clip box is one pixel wider than the raster on each side; SetPixel drops what falls in
    // that margin.
    int64_t px = std::llround(x0), py = std::llround(y0);
    const int64_t ex = std::llround(x1), ey = std::llround(y1);
    const int64_t dx = std::llabs(ex - px), dy = -std::llabs(ey - py);
    const int sx = px < ex ? 1 : -1, sy = py < ey ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        SetPixel(int(px), int(py), value);
        // Tested after drawing, so a line whose ends coincide still sets its one pixel.
        if (px == ex && py == ey)
            break;
        // Both tests use the error from before the step, so x and y may move together. From (0, 0)
        // to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
}

void TCellMask::DrawBezier(TPoint p0, TPoint p1, TPoint p2, TPoint p3, uint16_t value)
{
    auto dist = [](TPoint u, TPoint v) { return std::hypot(double(u.X) - v.X, double(u.Y) - v.Y); };
    // About one step per pixel of the control polygon, which bounds the curve's length.
    const double length = dist(p0, p1) + dist(p1, p2) + dist(p2, p3);
    // At least one step keeps the division below valid when all points coincide; the upper limit
    // bounds the work, and samples further apart are still joined by lines.
    const int steps = int(std::clamp(std::ceil(length), 1.0, 65536.0));
    TPoint last = p0;
    SetPixel(p0.X, p0.Y, value);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1.0 - t;
        const double x = u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X;
        const double y = u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y;
        // The last sample is p3 itself, so rounding cannot miss the end point.
        const TPoint next = i == steps ? p3 : TPoint{int(std::lround(x)), int(std::lround(y))};
        if (next == last)
            continue;
        DrawLine(last, next, value);
        last = next;
    }
}
