/*
 * Checks drawing into TCellMask, a raster of byte values that can be filled with rectangles,
 * ellipses, flood fills, lines and curves. Small results are compared as text through Picture;
 * large ones are checked by properties such as symmetry, one run per row, or connectedness counted
 * by ReachableFrom. Set underlies these checks and depends on Pixel returning 0 outside the mask,
 * so neighbours can be examined without a bounds test.
 */
#include "CellMask.h"

#include "Bitmap.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

bool Set(const TCellMask& mask, int x, int y)
{
    return mask.Pixel(x, y) != 0;
}

// The mask as text, one line per row: '#' for a set pixel.
std::string Picture(const TCellMask& mask)
{
    std::string out;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x)
            out += Set(mask, x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(CellMask, SizeAndScanLines)
{
    TCellMask mask;
    // Caught by hand because the message text matters too, which EXPECT_THROW doesn't compare.
    try {
        mask.ScanLine(0);
        FAIL() << "a 0 x 0 mask has rows";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "The index of the scanning line exceeded a range");
    }
    mask.SetSize(3, 2);
    mask.ScanLine(1)[2] = 5;
    EXPECT_EQ(mask.Pixel(2, 1), 5) << "rows count from the top";
    EXPECT_THROW(mask.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(mask.ScanLine(-1), EInvalidGraphicOperation);
    mask.SetSize(3, 2);
    EXPECT_EQ(mask.Pixel(2, 1), 5) << "the same size keeps the pixels";
    mask.Clear();
    EXPECT_EQ(mask.Pixel(2, 1), 0);
    // Writing outside the mask is ignored and reading there gives 0, unlike ScanLine, which
    // throws.
    mask.SetPixel(-1, 0, 9);
    mask.SetPixel(3, 0, 9);
    EXPECT_EQ(mask.Pixel(-1, 0), 0);
    EXPECT_EQ(Picture(mask), "...\n...\n");

    try {
        // The pixel count, 10,000,000,000, doesn't fit in 32 bits, so a size computed in int would
        // overflow before it could be refused.
        mask.SetSize(100000, 100000);
        FAIL() << "ten giga-pixels allocated";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "It is short of system resource");
    }
    // A failed SetSize leaves an empty mask rather than the old 3 x 2 one, so its rows can no
    // longer be used.
    EXPECT_EQ(mask.Width(), 0);
    EXPECT_THROW(mask.ScanLine(0), EInvalidGraphicOperation);
}

TEST(CellMask, FilledRectangleAndPixel)
{
    TCellMask mask;
    mask.SetSize(5, 4);
    // The right and bottom edges are exclusive and the rest is clipped: columns -2 to 2 and rows 1
    // to 8 leave columns 0 to 2 and rows 1 to 3.
    mask.FillRect(TRect{-2, 1, 3, 9}, CellMaskWhite);
    mask.SetPixel(4, 0, CellMaskWhite);
    EXPECT_EQ(Picture(mask), "....#\n###..\n###..\n###..\n");
    // First a rectangle of zero width, then one whose right and bottom lie before its left and
    // top.
    mask.FillRect(TRect{3, 0, 3, 4}, 1);
    mask.FillRect(TRect{4, 3, 2, 1}, 1);
    EXPECT_EQ(Picture(mask), "....#\n###..\n###..\n###..\n") << "empty rectangles fill nothing";
}

TEST(CellMask, SmallEllipses)
{
    // These pictures pin down the rounding at small sizes. At 2 x 5 the ellipse is too narrow to
    // lose its corners.
    const struct {
        int width, height;
        const char* picture;
    } cases[] = {
        {3, 3, ".#.\n###\n.#.\n"},
        {4, 4, ".##.\n####\n####\n.##.\n"},
        {5, 5, ".###.\n#####\n#####\n#####\n.###.\n"},
        {2, 5, "##\n##\n##\n##\n##\n"},
        {7, 3, ".#####.\n#######\n.#####.\n"},
    };
    for (const auto& c : cases) {
        TCellMask mask;
        mask.SetSize(c.width, c.height);
        mask.FillEllipse(Bounds(0, 0, c.width, c.height), CellMaskWhite);
        EXPECT_EQ(Picture(mask), c.picture) << c.width << "x" << c.height;
    }
}

TEST(CellMask, EllipsesAreSymmetricConvexAndTouchTheirRectangle)
{
    const int sizes[][2] = {{3, 4}, {6, 9}, {10, 3}, {100, 4}, {4, 100}, {33, 17}, {64, 64}, {499, 500}};
    for (const auto& s : sizes) {
        const int w = s[0], h = s[1];
        TCellMask mask;
        // A margin of two pixels on every side makes anything drawn outside the rectangle visible.
        mask.SetSize(w + 4, h + 4);
        mask.FillEllipse(Bounds(2, 2, w, h), CellMaskWhite);
        bool top = false, bottom = false, left = false, right = false;
        for (int y = 0; y < h + 4; ++y) {
            int runs = 0;
            for (int x = 0; x < w + 4; ++x) {
                const bool inside = x >= 2 && x < w + 2 && y >= 2 && y < h + 2;
                if (!inside) {
                    ASSERT_FALSE(Set(mask, x, y)) << w << "x" << h << " outside at " << x << "," << y;
                    continue;
                }
                // The ellipse spans columns 2 to w + 1, so mirrored columns add up to w + 3. Rows
                // mirror the same way with h + 3.
                ASSERT_EQ(Set(mask, x, y), Set(mask, w + 3 - x, y)) << w << "x" << h << " mirrored across";
                ASSERT_EQ(Set(mask, x, y), Set(mask, x, h + 3 - y)) << w << "x" << h << " mirrored down";
                // A set pixel whose left neighbour is clear starts a run. One run per row means no
                // holes or notches.
                if (Set(mask, x, y) && !Set(mask, x - 1, y))
                    ++runs;
                top |= y == 2 && Set(mask, x, y);
                bottom |= y == h + 1 && Set(mask, x, y);
                left |= x == 2 && Set(mask, x, y);
                right |= x == w + 1 && Set(mask, x, y);
            }
            if (y >= 2 && y < h + 2) {
                ASSERT_EQ(runs, 1) << w << "x" << h << " row " << y << " is one run";
            }
        }
        EXPECT_TRUE(top && bottom && left && right) << w << "x" << h;
        EXPECT_TRUE(Set(mask, 2 + w / 2, 2 + h / 2)) << "the centre";
        // Holds for the listed sizes, which are all at least 3 each way; a 2 x 5 ellipse does fill
        // its corner.
        EXPECT_FALSE(Set(mask, 2, 2)) << w << "x" << h << " the corner";
    }
}

TEST(CellMask, EllipseCutByTheMaskEdge)
{
    TCellMask whole, cut;
    whole.SetSize(30, 30);
    cut.SetSize(12, 9);
    whole.FillEllipse(Bounds(5, 8, 17, 13), 1);
    // The same ellipse moved by -10 both ways, so it sticks out on the left and top. Clipping may
    // only hide pixels, not change the shape, hence the comparison at x + 10, y + 10.
    cut.FillEllipse(Bounds(-5, -2, 17, 13), 1);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(cut.Pixel(x, y), whole.Pixel(x + 10, y + 10)) << x << "," << y;
}

TEST(CellMask, FloodFillStopsAtTheBorder)
{
    // 3 marks the cells that may be filled; 0 is the border. The two regions touch only at a
    // corner, which a four-connected fill does not cross.
    const char* rows[] = {
        "33300333", //
        "30300303", //
        "33300333", //
        "00033000", //
        "00033000", //
    };
    TCellMask mask;
    mask.SetSize(8, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            mask.SetPixel(x, y, rows[y][x] == '3' ? 3 : 0);

    mask.FloodFill(1, 1, 0, CellMaskWhite);
    EXPECT_EQ(mask.Pixel(1, 1), 0) << "a start on the border fills nothing";
    // Fills the ring of eight cells at the top left. Cell (2,2) meets (3,3) only diagonally, so
    // the lower block must keep its 3s.
    mask.FloodFill(0, 0, 0, CellMaskWhite);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const int expected = rows[y][x] == '0' ? 0 : (x < 3 && y < 3 ? CellMaskWhite : 3);
            EXPECT_EQ(mask.Pixel(x, y), expected) << x << "," << y;
        }
    mask.FloodFill(-1, 0, 0, CellMaskWhite);
    mask.FloodFill(8, 0, 0, CellMaskWhite);
    EXPECT_EQ(mask.Pixel(7, 0), 3) << "a start outside fills nothing";

    // Now the lower block is filled from inside, and the ring at the top right must stay
    // untouched.
    mask.FloodFill(4, 4, 0, CellMaskWhite);
    EXPECT_EQ(mask.Pixel(3, 3), CellMaskWhite);
    EXPECT_EQ(mask.Pixel(5, 0), 3);

    // Pixels that already hold the fill value belong to the region and are passed through.
    TCellMask line;
    line.SetSize(3, 1);
    line.SetPixel(0, 0, 3);
    line.SetPixel(1, 0, CellMaskWhite);
    line.SetPixel(2, 0, 3);
    // A fill that took CellMaskWhite for already visited would stop at the middle pixel and leave
    // the last one at 3.
    line.FloodFill(0, 0, 0, CellMaskWhite);
    EXPECT_EQ(line.Pixel(2, 0), CellMaskWhite);
}

TEST(CellMask, FloodFillOfALargeSerpentine)
{
    // A 500 x 500 map whose walls leave one winding corridor: the fill follows all of it.
    const int n = 500;
    TCellMask mask;
    mask.SetSize(n, n);
    mask.FillRect(Bounds(0, 0, n, n), 3);
    // Odd rows become walls, 250 of them, each with one open cell: at the right end for y = 1, at
    // the left for y = 3, and so on.
    for (int y = 1; y < n; y += 2) {
        mask.FillRect(Bounds(0, y, n, 1), 0);
        mask.SetPixel((y / 2) % 2 ? 0 : n - 1, y, 3); // the gap alternates sides
    }
    mask.FloodFill(0, 0, 0, CellMaskWhite);
    int filled = 0, left = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            filled += mask.Pixel(x, y) == CellMaskWhite;
            left += mask.Pixel(x, y) == 3;
        }
    EXPECT_EQ(left, 0);
    // 250 open rows of 500 cells plus 250 gaps make 125,250 cells on a single path.
    EXPECT_EQ(filled, 250 * n + 250) << "the corridor rows and the gaps";
}

// Pixels of the mask reachable from the start through eight-connected set pixels.
int ReachableFrom(const TCellMask& mask, TPoint start)
{
    // The start must lie inside the mask, as it is used as an index unchecked. It is also counted
    // whether or not it is set.
    std::vector<uint8_t> seen(size_t(mask.Width() * mask.Height()), 0);
    std::deque<TPoint> queue{start};
    seen[size_t(start.Y * mask.Width() + start.X)] = 1;
    int count = 0;
    while (!queue.empty()) {
        const TPoint p = queue.front();
        queue.pop_front();
        ++count;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.X + dx, y = p.Y + dy;
                // Set is asked first: it is false outside the mask, so the index is only computed
                // for valid positions. Marking a pixel when it is queued, not when it is taken
                // out, keeps it from being counted twice.
                if (Set(mask, x, y) && !seen[size_t(y * mask.Width() + x)]) {
                    seen[size_t(y * mask.Width() + x)] = 1;
                    queue.push_back({x, y});
                }
            }
    }
    return count;
}

TEST(CellMask, BezierCurveForAHeroParameter)
{
    // The curve generator's raster: 51 x 1000, y growing downward, points from level 1 to 50.
    const struct {
        int first, last, growth;
    } cases[] = {{1, 999, 2}, {500, 20, 8}, {30, 400, -2}, {100, 100, 4}};
    for (const auto& c : cases) {
        // For growth 2, t is 4, and the curve from (1,1) to (50,999) gets the control points
        // (20,240) and (36,559). The divisions truncate toward zero.
        const int t = 2 * c.growth, f = c.first, e = c.last;
        const TPoint p0{1, f}, p1{t + 16, f + ((e - f) * (16 - t)) / 50},
            p2{t + 32, f + ((e - f) * (32 - t)) / 50}, p3{50, e};
        TCellMask mask;
        mask.SetSize(51, 1000);
        mask.DrawBezier(p0, p1, p2, p3, CellMaskWhite);
        EXPECT_TRUE(Set(mask, p0.X, p0.Y));
        EXPECT_TRUE(Set(mask, p3.X, p3.Y));
        // Starts at the limit that lets the first column pass: 0 when y grows along the curve,
        // 1000 when it shrinks.
        int pixels = 0, previousTop = e > f ? 0 : 1000;
        for (int x = 0; x < 51; ++x) {
            int top = -1;
            for (int y = 0; y < 1000; ++y)
                if (Set(mask, x, y)) {
                    ++pixels;
                    if (top < 0)
                        top = y;
                }
            // The curve starts at x = 1, so column 0 must stay empty.
            if (x == 0) {
                EXPECT_EQ(top, -1);
                continue;
            }
            ASSERT_GE(top, 0) << "column " << x << " holds the curve";
            // Control points between the end points: the curve never turns back.
            if (e > f) {
                EXPECT_GE(top, previousTop) << x;
            } else if (e < f) {
                EXPECT_LE(top, previousTop) << x;
            }
            previousTop = top;
        }
        // Equal counts mean every set pixel can be reached from the first point, so the curve has
        // no gaps or stray pixels.
        EXPECT_EQ(ReachableFrom(mask, p0), pixels) << "one connected curve";
    }
}

TEST(CellMask, LinesFarOutsideAreClipped)
{
    TCellMask mask;
    mask.SetSize(10, 10);
    // Stepping through two thousand million columns would take far too long, so the line has to be
    // clipped before it is drawn.
    mask.DrawLine({-1000000000, 5}, {1000000000, 5}, 1);
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(Set(mask, x, 5)) << x;
    mask.Clear();
    // A straight curve along the diagonal, its points far beyond the mask.
    mask.DrawBezier({-2000000000, -2000000000}, {-1000000000, -1000000000}, {1000000000, 1000000000},
                    {2000000000, 2000000000}, 1);
    // The end points lie 4,000,000,000 apart, more than a 32-bit int holds, yet the visible part
    // must still hit the exact diagonal.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Set(mask, i, i)) << i;
    // Exactly ten pixels, so the diagonal isn't thickened by extra steps.
    EXPECT_EQ(ReachableFrom(mask, {0, 0}), 10);
    mask.Clear();
    mask.DrawLine({2, 3}, {2, 3}, 1);
    // A text row is 10 cells plus a line break, so row 3, column 2 is at position 35.
    EXPECT_EQ(Picture(mask).find('#'), size_t(3 * 11 + 2)) << "a line of one point is one pixel";
}

} // namespace
