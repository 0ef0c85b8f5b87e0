/*
 * Pure integer calculations without shared state; products that could outgrow an int are formed in
 * 64 bits where sizes are fitted or ratios taken.
 */
#include "DrawHelpers.h"

#include "Utilities.h"

#include <algorithm>
#include <cstdint>
#include <limits>

QRect ScaleRect(const QRect& R, int Factor)
{
    return QRect(R.x() * Factor, R.y() * Factor, R.width() * Factor, R.height() * Factor);
}

QRect MakeRectFromPoints(const QPoint& A, const QPoint& B)
{
    const int left = std::min(A.x(), B.x());
    const int top = std::min(A.y(), B.y());
    // For (3,5) and (1,2) this gives x 1, y 2, width 3 and height 4, so both cells lie inside.
    return QRect(left, top, std::max(A.x(), B.x()) + 1 - left, std::max(A.y(), B.y()) + 1 - top);
}

static int64_t SafeDiv(int64_t A, int64_t B)
{
    return B == 0 ? 0 : A / B;
}

// A 200 x 100 picture in a 100 x 100 box takes the else branch: height 100 * 100 / 200 = 50, width
// 100, placed at (0,25). A picture that fits keeps its size.
QRect FitRectCentered(const QSize& Box, const QSize& Picture)
{
    const int64_t bw = Box.width(), bh = Box.height();
    int64_t w = Picture.width(), h = Picture.height();
    if (w > bw || h > bh) {
        // box width / box height > picture width / picture height, compared without dividing.
        if (bw * h > w * bh) {
            w = SafeDiv(w * bh, h);
            h = bh;
        } else {
            h = SafeDiv(h * bw, w);
            w = bw;
        }
    }
    return QRect(int((bw - w) / 2), int((bh - h) / 2), int(w), int(h));
}

int AutoScrollStep(int Distance)
{
    return Clamp(Distance / 2, 0, 20);
}

std::string RangeToStr(int Low, int High)
{
    if (Low == High)
        return std::to_string(Low);
    return std::to_string(Low) + " ?" + std::to_string(High);
}

int MulDiv(int A, int B, int C)
{
    if (C == 0)
        return -1;
    int64_t p = int64_t(A) * B;
    const int64_t c = C;
    const bool negative = (p < 0) != (c < 0);
    const int64_t ap = p < 0 ? -p : p;
    const int64_t ac = c < 0 ? -c : c;
    // Adding half the divisor to the magnitude rounds halves away from zero: 7 / 2 becomes (7 + 1)
    // / 2 = 4, and -7 / 2 becomes -4 once the sign is restored.
    int64_t q = (ap + ac / 2) / ac;
    if (negative)
        q = -q;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return int(q);
}
