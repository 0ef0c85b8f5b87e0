/*
 * Checks a sheet of 8-bit palette indices together with the 256-entry 5-6-5 colour table derived
 * from its palette. The palette is a plain array, so writing to it leaves the table stale until
 * UpdateColorTable, a control setter with its update flag, ShiftHue or a load rebuilds it. The
 * tests use this gap to tell whether a call recomputed. The later cases cover how pixels arrive
 * from pictures and files, what a failed load leaves behind, and how sizes, flips and region
 * comparisons treat the pixel storage.
 */
#include "VesperSheet.h"

#include "Bitmap.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PictureTestUtil.h"
#include "TestFolders.h"

namespace {

// Channels in table units: red and blue 0 to 31, green 0 to 63.
struct TRgb565 {
    int R, G, B;
};

uint16_t Pack(TRgb565 c)
{
    // Multiplying by 2048 and 32 shifts red by 11 bits and green by 5. Nothing is masked, so a
    // channel beyond its range would spill into its neighbour.
    return uint16_t(c.R * 2048 + c.G * 32 + c.B);
}

// The defaults are the neutral setting, so {} changes no colour and a case lists only the leading
// values it needs. The order matches the arguments of SetColors.
struct Controls {
    int r = 100, g = 100, b = 100, s = 100, fr = 0, fg = 0, fb = 0, k = 0;
};

Controls Flash(int red, int green, int blue, int strength)
{
    return Controls{100, 100, 100, 100, red, green, blue, strength};
}

// The two controls are combined by adding their percentages and subtracting 100: 150 + 150 gives
// 200, 50 + 100 gives 50 and 0 + 0 gives -100, which counts as 0. Below 100 a channel is scaled
// down; above 100 it moves towards its maximum, so brightness 150 takes green 25 to 25 + (63 - 25)
// / 2 = 44.
TEST(VesperSheet, ColourTableFromPaletteTonesFlashesAndBrightness)
{
    // Flash strength counts in 32nds and flash colours are 5-bit, green being doubled for the
    // table: 31 at strength 16 gives 62 x 16 / 32 = 31. Green 40 doubles to 80 and is cut to 63,
    // not to 62. The second flash is mixed over the result of the first, so a full red followed by
    // a half blue ends as 15, 0, 15; the reverse order would leave pure red.
    const struct {
        const char* what;
        TPaletteEntry entry;
        Controls c1, c2;
        int brightness;
        TRgb565 expected;
    } cases[] = {
        {"neutral: the palette reduced to 5-6-5", {200, 100, 50, 0}, {}, {}, 100, {25, 25, 6}},
        {"neutral keeps white", {255, 255, 255, 0}, {}, {}, 100, {31, 63, 31}},
        {"saturation 0 gives grey, green doubled", {255, 0, 0, 0}, {100, 100, 100, 0}, {}, 100, {9, 18, 9}},
        {"saturation 200", {200, 100, 50, 0}, {100, 100, 100, 150}, {100, 100, 100, 150}, 100, {31, 15, 0}},
        {"150 + 150: the maximum", {0, 0, 0, 0}, {150, 150, 150}, {150, 150, 150}, 100, {31, 63, 31}},
        {"tone 50 halves", {200, 100, 50, 0}, {50, 50, 50}, {}, 100, {12, 12, 3}},
        {"tone sums below 0 count as 0", {255, 255, 255, 0}, {0, 0, 0}, {0, 0, 0}, 100, {0, 0, 0}},
        {"flash 32 is the flash colour", {200, 100, 50, 0}, Flash(10, 20, 5, 32), {}, 100, {10, 40, 5}},
        {"flash 16 mixes half and half", {0, 0, 0, 0}, Flash(31, 31, 31, 16), {}, 100, {15, 31, 15}},
        {"flash 2 after 1", {0, 0, 0, 0}, Flash(31, 0, 0, 32), Flash(0, 0, 31, 16), 100, {15, 0, 15}},
        {"negative strength is no flash", {200, 100, 50, 0}, Flash(31, 31, 31, -5), {}, 100, {25, 25, 6}},
        {"flash colours clamped", {0, 0, 0, 0}, Flash(40, 40, 0, 32), {}, 100, {31, 63, 0}},
        {"strengths above 32 cannot go below 0", {255, 255, 255, 0}, Flash(0, 0, 0, 40), {}, 100, {0, 0, 0}},
        {"brightness 50", {200, 100, 50, 0}, {}, {}, 50, {12, 12, 3}},
        {"brightness 150", {200, 100, 50, 0}, {}, {}, 150, {28, 44, 18}},
        {"brightness below 0 is black", {200, 100, 50, 0}, {}, {}, -20, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        TVesperSheet sheet;
        sheet.Palette[7] = c.entry;
        sheet.Brightness = c.brightness;
        // Both controls are set with the update flag off, and the table is then built once from
        // the complete settings.
        sheet.ColorControl1().SetColors(c.c1.r, c.c1.g, c.c1.b, c.c1.s, c.c1.fr, c.c1.fg, c.c1.fb, c.c1.k,
                                        false);
        sheet.ColorControl2().SetColors(c.c2.r, c.c2.g, c.c2.b, c.c2.s, c.c2.fr, c.c2.fg, c.c2.fb, c.c2.k,
                                        false);
        sheet.UpdateColorTable();
        EXPECT_EQ(sheet.ColorTable[7], Pack(c.expected)) << c.what;
    }
}

TEST(VesperSheet, ControlSettersRecomputeOnlyOnChangeAndWhenAsked)
{
    TVesperSheet sheet;
    sheet.Palette[1] = {200, 200, 200, 0};
    sheet.ColorControl1().SetColorTone(50, 50, 50, 100, true);
    // 200 becomes 25, 50, 25 in table units, and tone 50 halves that, rounding down.
    const uint16_t dimmed = Pack({12, 25, 12});
    EXPECT_EQ(sheet.ColorTable[1], dimmed);

    // The palette changes behind the table's back: an unchanged setting does not recompute.
    sheet.Palette[1] = {0, 0, 0, 0};
    sheet.ColorControl1().SetColorTone(50, 50, 50, 100, true);
    EXPECT_EQ(sheet.ColorTable[1], dimmed);
    // A change without the update flag is stored but not applied.
    sheet.ColorControl1().SetFlash(31, 0, 0, 32, false);
    EXPECT_EQ(sheet.ColorTable[1], dimmed);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 32);
    // The palette entry is black by now and a full red flash is stored. Only a reset that both
    // drops the flash and rebuilds the table gives 0 here.
    sheet.ColorControl1().Reset(true);
    EXPECT_EQ(sheet.ColorTable[1], 0);
    EXPECT_EQ(sheet.ColorControl1().Red(), 100);
    EXPECT_EQ(sheet.ColorControl1().FlashRed(), 0);
}

TEST(VesperSheet, ShiftHue)
{
    TVesperSheet sheet;
    const TPaletteEntry colours[] = {{255, 0, 0, 9},     {10, 200, 90, 0}, {33, 66, 250, 0},
                                     {128, 128, 128, 0}, {250, 251, 3, 0}, {1, 2, 3, 0}};
    sheet.Palette[0] = {12, 34, 56, 7};
    for (int i = 0; i < 6; ++i)
        sheet.Palette[size_t(i + 1)] = colours[i];

    // A full turn still converts each colour to hue and back, so a channel may be off by 1 and
    // Flags is zeroed, as the entry starting with 9 shows.
    sheet.ShiftHue(360);
    for (int i = 0; i < 6; ++i) {
        const TPaletteEntry& p = sheet.Palette[size_t(i + 1)];
        EXPECT_LE(std::abs(p.Red - colours[i].Red), 1) << i;
        EXPECT_LE(std::abs(p.Green - colours[i].Green), 1) << i;
        EXPECT_LE(std::abs(p.Blue - colours[i].Blue), 1) << i;
        EXPECT_EQ(p.Flags, 0) << i;
    }
    EXPECT_EQ(sheet.Palette[0], (TPaletteEntry{12, 34, 56, 7})) << "entry 0 never changes";

    const struct {
        TPaletteEntry in;
        int degrees;
        TPaletteEntry out;
    } cases[] = {
        {{255, 0, 0, 0}, 120, {0, 255, 0, 0}},
        {{255, 0, 0, 0}, 240, {0, 0, 255, 0}},
        {{255, 0, 0, 0}, 60, {255, 255, 0, 0}},
        {{128, 128, 128, 0}, 90, {128, 128, 128, 0}},
        // Hue 0.5 + 2 = 2.5 rounds to the even 2 (3 would give green 16).
        {{130, 11, 10, 0}, 2, {130, 14, 10, 0}},
    };
    // The table is compared without a call to UpdateColorTable, as ShiftHue rebuilds it itself. In
    // the last case the hue of 2 puts green at 10 + 120 x 2 / 60 = 14.
    for (const auto& c : cases) {
        TVesperSheet s;
        s.Palette[5] = c.in;
        s.ShiftHue(c.degrees);
        EXPECT_EQ(s.Palette[5], c.out) << c.degrees;
        EXPECT_EQ(s.ColorTable[5], Pack({c.out.Red / 8, c.out.Green / 4, c.out.Blue / 8}));
    }

    TVesperSheet zero;
    zero.Palette[3] = {80, 40, 16, 0};
    zero.ShiftHue(0);
    EXPECT_EQ(zero.ColorTable[3], Pack({10, 10, 2})) << "0 degrees still recomputes the table";
}

TBitmap PictureOf(int width, int height)
{
    return pictest::MakePalettePicture(width, height);
}

// The origin is the picture pixel that goes to the sheet's top-left corner. From (3, 2) a 6 x 5
// picture has 3 columns and 3 rows left, so a 4 x 4 sheet gets a 3 x 3 block. An origin outside
// the picture copies no pixels and is not an error.
TEST(VesperSheet, LoadFromBitmapCopiesFromTheOrigin)
{
    const TBitmap picture = PictureOf(6, 5);
    const struct {
        TPoint origin;
        int copiedColumns, copiedRows; // from the top-left of the sheet
    } cases[] = {
        {{0, 0}, 4, 4}, {{3, 2}, 3, 3},     {{5, 4}, 1, 1},          {{6, 0}, 0, 0},
        {{0, 5}, 0, 0}, {{100, 100}, 0, 0}, {{70000, -70000}, 0, 0},
    };
    for (const auto& c : cases) {
        TVesperSheet sheet;
        sheet.SetSize(4, 4);
        // A filler value shows which pixels the load leaves alone: those beyond the picture keep
        // it instead of becoming 0.
        std::fill(sheet.Pixels(), sheet.Pixels() + 16, uint8_t(0xEE));
        sheet.LoadFromBitmap(picture, c.origin);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool copied = x < c.copiedColumns && y < c.copiedRows;
                // PixelIndex is reached only for positions inside the picture, even with an origin
                // like (70000, -70000).
                const int expected = copied ? picture.PixelIndex(c.origin.X + x, c.origin.Y + y) : 0xEE;
                EXPECT_EQ(sheet.ScanLine(y)[x], expected)
                    << c.origin.X << "," << c.origin.Y << " at " << x << "," << y;
            }
        EXPECT_EQ(sheet.Palette[9], picture.PaletteEntry(9)) << "the palette is taken in any case";
    }

    TVesperSheet negative;
    negative.SetSize(4, 4);
    // A negative origin moves the picture right and down: its pixel (0, 0) lands on sheet (2, 1).
    // Sheet (3, 0) would need picture row -1 and keeps the 0 it got from SetSize.
    negative.LoadFromBitmap(picture, {-2, -1});
    EXPECT_EQ(negative.ScanLine(0)[3], 0) << "nothing before the picture's first column";
    EXPECT_EQ(negative.ScanLine(1)[2], picture.PixelIndex(0, 0));
    EXPECT_EQ(negative.ScanLine(3)[3], picture.PixelIndex(1, 2));
}

TEST(VesperSheet, LoadFromBitmapSizesAndRefusesTrueColour)
{
    TVesperSheet sheet;
    // With AutoSize the sheet takes the picture's size, so no SetSize is needed first. The load
    // also rebuilds the colour table.
    sheet.AutoSize = true;
    const TBitmap picture = PictureOf(7, 3);
    sheet.LoadFromBitmap(picture);
    EXPECT_EQ(sheet.Width(), 7);
    EXPECT_EQ(sheet.Height(), 3);
    EXPECT_EQ(sheet.ScanLine(2)[6], picture.PixelIndex(6, 2));
    EXPECT_EQ(sheet.ColorTable[9], Pack({9 / 8, 246 / 4, 27 / 8}));

    try {
        sheet.LoadFromBitmap(pictest::MakeTrueColourPicture(4, 4));
        FAIL() << "a truecolour bitmap was taken";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "An image format is illegal");
    }
}

TEST(VesperSheet, LoadFromFileClearsOnFailure)
{
    ardtest::TempFolder folder;
    const std::string indexed = folder.Path() + "indexed.png";
    const std::string trueColour = folder.Path() + "true.png";
    SavePictureFile(PictureOf(5, 5), indexed);
    SavePictureFile(pictest::MakeTrueColourPicture(5, 5), trueColour);

    TVesperSheet sheet;
    sheet.SetSize(5, 5);
    sheet.LoadFromFileAt(indexed, {1, 1}, true);
    EXPECT_EQ(sheet.ScanLine(0)[0], PictureOf(5, 5).PixelIndex(1, 1));
    EXPECT_EQ(sheet.ScanLine(4)[4], 0) << "cleared before loading";

    // Reads all 25 pixels after a failure, so a failed load must empty the sheet without releasing
    // its storage. The assertions leave only this lambda, not the whole test.
    auto expectCleared = [&](const char* what) {
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(sheet.Pixels()[i], 0) << what;
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(sheet.Palette[size_t(i)], TPaletteEntry{}) << what;
            ASSERT_EQ(sheet.ColorTable[size_t(i)], 0) << what;
        }
    };
    // The last argument decides whether a failure is raised or swallowed; the sheet is emptied
    // either way.
    sheet.LoadFromFile(trueColour, false);
    expectCleared("a 24-bit picture");
    // A good load in between fills the sheet again, otherwise the next check would only see what
    // the previous failure had cleared.
    sheet.LoadFromFile(indexed, false);
    sheet.LoadFromFile(folder.Path() + "missing.png", false);
    expectCleared("a missing file");
    sheet.LoadFromFile(indexed, false);
    sheet.LoadFromFile("", true);
    expectCleared("no name");

    EXPECT_THROW(sheet.LoadFromFile(trueColour, true), EInvalidGraphic);
    expectCleared("a raised error");
    EXPECT_THROW(sheet.LoadFromFile(folder.Path() + "missing.png", true), std::exception);
}

TEST(VesperSheet, SizesFlipAndRegions)
{
    TVesperSheet sheet;
    sheet.SetSize(5, 3);
    // Sheet rows follow each other without padding, unlike board rows: in a width of 5, entry 14
    // is row 2, column 4.
    for (int i = 0; i < 15; ++i)
        sheet.Pixels()[i] = uint8_t(i + 1);
    sheet.SetSize(5, 3);
    EXPECT_EQ(sheet.ScanLine(2)[4], 15) << "the same size keeps the pixels";

    // The odd width has a middle column that is its own mirror image. Flipping twice restores the
    // order.
    sheet.FlipHorizontal();
    EXPECT_EQ(sheet.ScanLine(0)[0], 5);
    EXPECT_EQ(sheet.ScanLine(0)[2], 3) << "the middle column stays";
    EXPECT_EQ(sheet.ScanLine(1)[4], 6);
    sheet.FlipHorizontal();

    sheet.SetSize(8, 4);
    EXPECT_EQ(sheet.ScanLine(0)[0], 0) << "another size starts from zeros";
    EXPECT_TRUE(sheet.IsRegionEmpty(sheet.GetRect()));
    // Puts the same two-pixel pattern in the left and right halves, 4 columns apart, so regions
    // match at an offset of 4 but not of 3.
    sheet.ScanLine(1)[1] = 4;
    sheet.ScanLine(2)[2] = 9;
    sheet.ScanLine(1)[5] = 4;
    sheet.ScanLine(2)[6] = 9;
    // Regions of different sizes are unequal whatever they hold, while two of the same size
    // without any pixels are equal.
    const struct {
        TRect a, b;
        bool same;
    } regions[] = {
        {Bounds(0, 0, 4, 4), Bounds(4, 0, 4, 4), true},  {Bounds(1, 1, 2, 2), Bounds(5, 1, 2, 2), true},
        {Bounds(0, 0, 4, 4), Bounds(3, 0, 4, 4), false}, {Bounds(0, 0, 4, 4), Bounds(4, 0, 3, 4), false},
        {Bounds(0, 0, 4, 0), Bounds(1, 1, 4, 0), true},  {Bounds(0, 0, 0, 3), Bounds(1, 1, 0, 3), true},
    };
    for (const auto& r : regions)
        EXPECT_EQ(sheet.SameRegion(r.a, r.b), r.same) << r.a.Left << "," << r.b.Left;
    EXPECT_FALSE(sheet.IsRegionEmpty(Bounds(2, 2, 1, 1)));
    // Columns 2 to 4 of rows 0 and 1 lie just between the pixels set at (1, 1) and (5, 1), so
    // reading one column too far on either side would fail.
    EXPECT_TRUE(sheet.IsRegionEmpty(Bounds(2, 0, 3, 2)));
    EXPECT_TRUE(sheet.IsRegionEmpty(Bounds(1, 1, 0, 0)));

    sheet.FreePixels();
    EXPECT_EQ(sheet.Width(), 0);
    EXPECT_EQ(sheet.Height(), 0);
    EXPECT_THROW(sheet.SetSize(-1, 3), EInvalidGraphicOperation);
}

} // namespace
