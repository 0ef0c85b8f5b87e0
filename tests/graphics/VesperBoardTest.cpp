/*
 * Checks a board of 16-bit pixels by drawing onto it and reading it back. The usual path is to
 * fill a sheet with palette indices and a colour table, size the board, which also zeroes it, make
 * one draw call, then compare board pixels with the colours the sheet shows at the expected
 * places. A pixel still 0 counts as untouched, which is why FillSheet hands out only nonzero
 * colours. The case tables that draw sheets build a fresh board for each row but share one sheet.
 * Bounds takes left, top, width and height, while a braced TRect takes left, top, right and
 * bottom, the last two exclusive.
 */
#include "VesperBoard.h"

#include "AppAssert.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A sheet whose pixel (x, y) holds index 1 + (x + 7 * y) mod 255 (never 0) and whose colour
// table maps index i to 0x1000 + i, so that a board pixel tells which sheet pixel it shows.
void FillSheet(TVesperSheet& sheet, int width, int height)
{
    // The size has to be set before any ScanLine write, because it provides the rows being
    // written. Moving one column changes the index by 1 and moving one row changes it by 7, modulo
    // 255, so a picture shifted by a single pixel fails the comparison.
    sheet.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.ScanLine(y)[x] = uint8_t(1 + (x + 7 * y) % 255);
    // The table is written directly and the palette is left alone, so rebuilding the table from
    // the palette would lose these colours.
    for (int i = 0; i < 256; ++i)
        sheet.ColorTable[size_t(i)] = uint16_t(0x1000 + i);
}

// Goes through index and table as they are at the time of the call, so the expected colour follows
// the sheet's current table.
uint16_t ShownColour(const TVesperSheet& sheet, int x, int y)
{
    return sheet.ColorTable[sheet.ScanLine(y)[x]];
}

std::vector<uint16_t> PixelsOf(const TVesperBoard& board)
{
    // Flattens the board row by row without any row padding, so the result holds width x height
    // entries whatever the stride is, and none for a 0 x 0 board.
    std::vector<uint16_t> out;
    for (int y = 0; y < board.GetHeight(); ++y)
        for (int x = 0; x < board.GetWidth(); ++x)
            out.push_back(board.Pixel(x, y));
    return out;
}

// The stride is in bytes: two per pixel, rounded up to a multiple of 4. Width 5 needs 10 bytes and
// gets 12, width 7 needs 14 and gets 16, while width 6 fills its 12 exactly.
TEST(VesperBoard, SizeStrideAndClear)
{
    const struct {
        int width, height, stride;
    } cases[] = {{0, 0, 0}, {5, 1, 12}, {1, 1, 4}, {6, 3, 12}, {7, 2, 16}};
    for (const auto& c : cases) {
        TVesperBoard board;
        board.SetSize(c.width, c.height);
        EXPECT_EQ(board.Stride(), c.stride) << c.width << "x" << c.height;
        if (c.height > 0) {
            // Every pixel is made nonzero first, as a newly sized board is zero already and Clear
            // would have nothing to prove.
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    board.ScanLine(y)[x] = 0xABCD;
            board.Clear();
            EXPECT_EQ(PixelsOf(board), std::vector<uint16_t>(size_t(c.width * c.height), 0))
                << "a board of " << c.height << " rows clears";
        }
    }
    // Setting the size a board already has still wipes it. A sheet behaves differently and keeps
    // its pixels in that case, so the two calls are not interchangeable.
    TVesperBoard board;
    board.SetSize(3, 3);
    board.ScanLine(2)[2] = 7;
    board.SetSize(3, 3);
    EXPECT_EQ(board.Pixel(2, 2), 0) << "the same size clears";
    EXPECT_THROW(board.SetSize(-1, 2), EInvalidGraphicOperation);
}

// The visible part is the overlap of three rectangles: the requested source, the sheet and the
// board moved into source coordinates. The sheet is 6 x 5 and the board 8 x 7, so each kind of cut
// occurs, including positions that just miss, such as x = 8 or x = -6.
TEST(VesperBoard, DrawSheetClipsToTheOverlap)
{
    TVesperSheet sheet;
    FillSheet(sheet, 6, 5);
    const struct {
        const char* what;
        int x, y;
        TRect source;
    } cases[] = {
        {"inside", 2, 1, Bounds(0, 0, 6, 5)},
        {"part of the sheet", 3, 3, Bounds(2, 1, 3, 2)},
        {"negative position", -2, -3, Bounds(0, 0, 6, 5)},
        {"past the right and bottom edges", 6, 5, Bounds(0, 0, 6, 5)},
        {"source left of and above the sheet", 1, 1, Bounds(-2, -1, 5, 4)},
        {"source past the sheet", 0, 0, Bounds(3, 2, 10, 10)},
        {"entirely right of the board", 8, 0, Bounds(0, 0, 6, 5)},
        {"entirely left of the board", -6, 0, Bounds(0, 0, 6, 5)},
        {"entirely above the board", 0, -5, Bounds(0, 0, 6, 5)},
        {"entirely below the board", 0, 7, Bounds(0, 0, 6, 5)},
        {"source outside the sheet", 0, 0, Bounds(6, 0, 3, 3)},
        {"empty source", 1, 1, Bounds(2, 2, 0, 3)},
        {"negative source width", 1, 1, Bounds(2, 2, -3, 3)},
    };
    for (const auto& c : cases) {
        TVesperBoard board;
        board.SetSize(8, 7);
        board.DrawSheet(c.x, c.y, c.source, sheet);
        // Every board pixel shows the sheet pixel that lands there, or stays 0.
        for (int by = 0; by < 7; ++by)
            for (int bx = 0; bx < 8; ++bx) {
                // Maps a board pixel back to the sheet. With the source starting at (-2, -1) and
                // drawn at (1, 1), sheet pixel (0, 0) belongs at board (3, 2): -2 + 3 - 1 = 0 and
                // -1 + 2 - 1 = 0. Cutting the source must therefore move the drawing position too,
                // not just shrink the rectangle.
                const int sx = c.source.Left + bx - c.x, sy = c.source.Top + by - c.y;
                const bool covered = sx >= c.source.Left && sx < c.source.Right && sy >= c.source.Top &&
                                     sy < c.source.Bottom && sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                ASSERT_EQ(board.Pixel(bx, by), covered ? ShownColour(sheet, sx, sy) : 0)
                    << c.what << " at " << bx << "," << by;
            }
    }
}

// Transparency goes by index 0, not by colour: entry 0 is a visible green and still leaves the
// board's blue in place when Transparent is set. Opacity counts as 0 below 0 and as 255 above 255.
TEST(VesperBoard, TransparencyAndOpacity)
{
    TVesperSheet sheet;
    sheet.SetSize(2, 1);
    sheet.ScanLine(0)[0] = 0;
    sheet.ScanLine(0)[1] = 1;
    sheet.ColorTable[0] = 0x07E0;          // green
    sheet.ColorTable[1] = 31 << 11;        // red
    const uint16_t under = 31;             // blue
    // The two weights are opacity + 1 and 256 - opacity, each product rounded down. Green at 128
    // gives 129 x 63 / 256 = 31, and red at 254 gives 255 x 31 / 256 = 30, so 254 is already
    // distinguishable from full opacity.
    const uint16_t half = (15 << 11) | 15; // (129 x 31) / 256 red, (128 x 31) / 256 blue
    const struct {
        bool transparent;
        int opacity;
        uint16_t at0, at1;
    } cases[] = {
        {false, 255, 0x07E0, 31 << 11}, {true, 255, under, 31 << 11},       {false, 0, under, under},
        {true, 0, under, under},        {false, 128, (31 << 5) | 15, half}, {true, 128, under, half},
        {false, -50, under, under},     {false, 300, 0x07E0, 31 << 11},     {true, 254, under, 30 << 11},
    };
    for (const auto& c : cases) {
        TVesperBoard board;
        board.SetSize(2, 1);
        // The board is given a known blue, since blending results depend on what lies underneath.
        board.ScanLine(0)[0] = board.ScanLine(0)[1] = under;
        sheet.Transparent = c.transparent;
        sheet.Opacity = c.opacity;
        board.DrawSheet(0, 0, sheet.GetRect(), sheet);
        EXPECT_EQ(board.Pixel(0, 0), c.at0) << c.transparent << " " << c.opacity;
        EXPECT_EQ(board.Pixel(1, 0), c.at1) << c.transparent << " " << c.opacity;
    }
}

// Drawing has a side effect on its source: the board's Brightness is stored in the sheet and the
// colour table is rebuilt before pixels are copied. The table built beforehand would show the
// palette entry as 25, 25, 6; at 50 percent that becomes 12, 12, 3. A sheet drawn on boards of
// different brightness thus changes with each draw.
TEST(VesperBoard, PushesItsBrightnessIntoTheSheet)
{
    TVesperSheet sheet;
    sheet.SetSize(1, 1);
    sheet.ScanLine(0)[0] = 3;
    sheet.Palette[3] = {200, 100, 48, 0};
    sheet.UpdateColorTable();
    TVesperBoard board;
    board.SetSize(1, 1);
    board.Brightness = 50;
    board.DrawSheet(0, 0, sheet.GetRect(), sheet);
    EXPECT_EQ(sheet.Brightness, 50);
    EXPECT_EQ(board.Pixel(0, 0), (12 << 11) | (12 << 5) | 3);
}

TEST(VesperBoard, StretchDrawSheetScales)
{
    TVesperSheet sheet;
    FillSheet(sheet, 48, 48);
    TVesperBoard board;
    board.SetSize(40, 40);

    // Enlarging 16 to 32 shows each source pixel as a 2 x 2 block, with no smoothing. The two
    // checks after the loop look at columns 3 and 36, just outside the destination's range 4 to
    // 35.
    board.StretchDrawSheet(Bounds(4, 2, 32, 32), sheet, Bounds(8, 8, 16, 16));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(board.Pixel(4 + x, 2 + y), ShownColour(sheet, 8 + x / 2, 8 + y / 2)) << x << "," << y;
    EXPECT_EQ(board.Pixel(3, 2), 0);
    EXPECT_EQ(board.Pixel(36, 2), 0);

    board.Clear();
    // Shrinking 48 to 16 keeps the first pixel of each group of three in both directions and skips
    // the others; nothing is averaged.
    board.StretchDrawSheet(Bounds(0, 0, 16, 16), sheet, Bounds(0, 0, 48, 48));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(board.Pixel(x, y), ShownColour(sheet, 3 * x, 3 * y)) << x << "," << y;
    EXPECT_EQ(board.Pixel(16, 0), 0);
}

TEST(VesperBoard, StretchDrawSheetCutByTheBoardKeepsTheUnclippedMapping)
{
    TVesperSheet sheet;
    FillSheet(sheet, 10, 9);
    // The source lies wholly inside the 10 x 9 sheet, so only the board's edges cut the picture.
    // Ratios such as 23 to 7 are not whole, so a scale worked out anew from the cut rectangles
    // would pick different source pixels.
    const TRect source = Bounds(1, 2, 7, 5);
    // The same stretch drawn whole on a large board and cut by a small board's edges: the cut
    // picture is exactly the matching part of the whole one.
    const struct {
        TRect dest; // on the small board
    } cases[] = {
        {Bounds(-5, -3, 23, 13)}, {Bounds(4, 6, 23, 13)}, {Bounds(-9, 2, 30, 4)}, {Bounds(2, -1, 3, 11)}};
    for (const auto& c : cases) {
        TVesperBoard large, small;
        large.SetSize(60, 40);
        small.SetSize(12, 10);
        // This shift keeps each destination inside the 60 x 40 board: the smallest left edge
        // becomes -9 + 20 = 11 and the largest right edge 27 + 20 = 47, with rows running from 12
        // to 34. The large picture is therefore uncut and can serve as the reference.
        const int dx = 20, dy = 15;
        large.StretchDrawSheet(Bounds(c.dest.Left + dx, c.dest.Top + dy, c.dest.Width(), c.dest.Height()),
                               sheet, source);
        small.StretchDrawSheet(c.dest, sheet, source);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + dx, y + dy))
                    << c.dest.Left << "," << c.dest.Top << " at " << x << "," << y;
    }
}

// A zero width or height leaves no usable ratio between source and destination, so such input has
// to end in a plain return with the board unchanged. The edge cases sit on the exclusive limits: a
// destination at column 6 of a 6-wide board, or one from -8 with width 8, which ends at column 0.
TEST(VesperBoard, StretchDrawSheetDegenerateRangesDrawNothing)
{
    TVesperSheet sheet;
    FillSheet(sheet, 8, 8);
    const struct {
        const char* what;
        TRect dest, source;
    } cases[] = {
        {"zero-width source", Bounds(0, 0, 8, 8), Bounds(2, 2, 0, 4)},
        {"zero-height source", Bounds(0, 0, 8, 8), Bounds(2, 2, 4, 0)},
        {"zero-width destination", Bounds(1, 1, 0, 6), Bounds(0, 0, 4, 4)},
        {"zero-height destination", Bounds(1, 1, 6, 0), Bounds(0, 0, 4, 4)},
        {"source entirely past the sheet", Bounds(0, 0, 8, 8), Bounds(9, 0, 4, 4)},
        {"zero-width source past the sheet", Bounds(0, 0, 8, 8), Bounds(20, 0, 0, 4)},
        {"source entirely before the sheet", Bounds(0, 0, 8, 8), Bounds(-6, 0, 4, 4)},
        {"destination entirely past the board", Bounds(6, 0, 8, 8), Bounds(0, 0, 4, 4)},
        {"destination entirely before the board", Bounds(-8, 0, 8, 8), Bounds(0, 0, 4, 4)},
        {"destination below the board", Bounds(0, 6, 8, 8), Bounds(0, 0, 4, 4)},
        {"reversed destination", TRect{5, 5, 1, 1}, Bounds(0, 0, 4, 4)},
    };
    for (const auto& c : cases) {
        TVesperBoard board;
        board.SetSize(6, 6);
        board.StretchDrawSheet(c.dest, sheet, c.source);
        EXPECT_EQ(PixelsOf(board), std::vector<uint16_t>(36, 0)) << c.what;
    }
}

TEST(VesperBoard, StretchDrawSheetReadsOnlyInsideTheSheet)
{
    // Source columns and rows before the sheet: the rounding of the cut would pick column -1
    // and row -1; they are read from column and row 0.
    TVesperSheet sheet;
    FillSheet(sheet, 4, 4);
    TVesperBoard board;
    board.SetSize(4, 4);
    // Three source columns go to two board columns, and the first of the three is column -1, so
    // the cut falls inside a board pixel rather than between two.
    board.StretchDrawSheet(Bounds(0, 0, 2, 2), sheet, Bounds(-1, -1, 3, 3));
    EXPECT_EQ(board.Pixel(0, 0), ShownColour(sheet, 0, 0));
    EXPECT_EQ(board.Pixel(1, 1), 0) << "only the first pixel of the cut range is drawn";
}

// The position is the centre of the picture. Each edge is the centre minus or plus half x zoom,
// rounded, so at 50 with half 48 and zoom 0.5 the picture runs from 26 to 74. The source rectangle
// is then stretched into that range.
TEST(VesperBoard, DrawSheetScaled)
{
    TVesperSheet sheet;
    FillSheet(sheet, 96, 96);
    const struct {
        double x, y, half, zoom;
        TRect drawn; // where the 96 x 96 source lands
        int step;    // source pixels per board pixel
    } cases[] = {
        {100, 90, 48, 1.0, TRect{52, 42, 148, 138}, 1},
        // From round(51.5) = 52 to round(148.5) = 148 (halves to even): one to one.
        {100, 100, 24.25, 2.0, TRect{52, 52, 148, 148}, 1},
        {50, 50, 48, 0.5, TRect{26, 26, 74, 74}, 2},
    };
    for (const auto& c : cases) {
        TVesperBoard board;
        board.SetSize(200, 200);
        board.DrawSheetScaled(c.x, c.y, sheet, Bounds(0, 0, 96, 96), c.half, c.half, c.zoom);
        const TRect& d = c.drawn;
        // Source column and row shown by the last drawn pixel: 47 x 2 = 94 for the halved picture,
        // 95 for the one-to-one cases.
        const int last = (d.Width() - 1) * c.step;
        EXPECT_EQ(board.Pixel(d.Left, d.Top), ShownColour(sheet, 0, 0)) << c.zoom;
        EXPECT_EQ(board.Pixel(d.Right - 1, d.Bottom - 1), ShownColour(sheet, last, last)) << c.zoom;
        EXPECT_EQ(board.Pixel(d.Left - 1, d.Top), 0) << c.zoom;
        EXPECT_EQ(board.Pixel(d.Right, d.Bottom - 1), 0) << c.zoom;
        EXPECT_EQ(board.Pixel(d.Left, d.Bottom), 0) << c.zoom;
    }
}

TEST(VesperBoard, CopyFromClipsAndKeepsPixels)
{
    TVesperBoard source;
    source.SetSize(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            source.ScanLine(y)[x] = uint16_t(100 + 10 * y + x);
    TVesperBoard board;
    board.SetSize(4, 4);
    // Column 1 of the source would land on column -1, so board column 0 shows source column 2,
    // giving 102. Rows 2 and 3 receive source rows 0 and 1; the remaining source rows fall below
    // the board.
    board.CopyFrom(-1, 2, source, Bounds(1, 0, 4, 4));
    EXPECT_EQ(board.Pixel(0, 2), 102);
    EXPECT_EQ(board.Pixel(2, 3), 114);
    EXPECT_EQ(board.Pixel(3, 3), 0) << "the source ends at column 4";
    EXPECT_EQ(board.Pixel(0, 1), 0);

    // Within one board, overlapping downwards and to the right.
    source.CopyFrom(1, 1, source, Bounds(0, 0, 4, 3));
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            ASSERT_EQ(source.Pixel(x, y), 100 + 10 * (y - 1) + (x - 1)) << x << "," << y;
    EXPECT_EQ(source.Pixel(0, 3), 130) << "outside the target stays";
}

TEST(VesperBoard, DrawAndStretchDrawOntoACanvas)
{
    TVesperBoard board;
    board.SetSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            board.ScanLine(y)[x] = (x + y) % 2 ? 0xF800 : 0x001F;
    QImage canvas(6, 6, QImage::Format_RGB32);
    canvas.fill(QColor(0, 255, 0));
    {
        QPainter painter(&canvas);
        board.Draw(&painter, -2, -1);
    }
    // Takes a canvas position and the board pixel it should show. Full 5-bit red or blue must come
    // out as 255, not as 248.
    auto expectAt = [&](int cx, int cy, int bx, int by) {
        const QRgb expected = (bx + by) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(canvas.pixel(cx, cy), expected) << cx << "," << cy;
    };
    expectAt(0, 0, 2, 1);
    expectAt(1, 1, 3, 2);
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(0, 255, 0)) << "the board's own size, moved left";
    EXPECT_EQ(canvas.pixel(0, 2), qRgb(0, 255, 0));

    canvas.fill(QColor(0, 255, 0));
    {
        QPainter painter(&canvas);
        // Doubles the 4 x 3 board to 8 x 6 on a canvas only 6 wide, so the painter cuts the last
        // board column while the scale stays 2: canvas (3, 5) shows board (1, 2).
        board.StretchDraw(&painter, Bounds(0, 0, 8, 6));
    }
    expectAt(0, 0, 0, 0);
    expectAt(3, 5, 1, 2);
    expectAt(5, 1, 2, 0);

    // Painting on the canvas side draws into the board.
    {
        // GetCanvas shares the board's pixels instead of handing out a copy, so what is painted
        // there is read back through Pixel once the painter has ended.
        QPainter painter(&board.GetCanvas());
        painter.fillRect(0, 0, 1, 1, QColor(255, 255, 255));
    }
    EXPECT_EQ(board.Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(board.ToQImage().pixel(1, 0), qRgb(255, 0, 0));
}

TEST(VesperBoard, DrawingWithoutACanvasRaisesTheAssertions)
{
    TVesperBoard board;
    board.SetSize(2, 2);
    const struct {
        int line;
        bool stretch;
    } cases[] = {{1220, false}, {1240, true}};
    for (const auto& c : cases) {
        // A painter that was never begun on a device is inactive. Both calls must refuse it with
        // an assertion whose module name and line number are compared exactly, so these values
        // belong to the expected behaviour.
        QPainter idle;
        try {
            if (c.stretch)
                board.StretchDraw(&idle, Bounds(0, 0, 4, 4));
            else
                board.Draw(&idle, 0, 0);
            ADD_FAILURE() << "no assertion";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Module(), "VesperSheet");
            EXPECT_EQ(e.Line(), c.line);
        }
    }
}

} // namespace
