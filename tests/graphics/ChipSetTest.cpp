/*
 * Checks how tile ids are turned into pieces of a chip set picture and drawn. A synthetic picture
 * stores its own coordinates in its pixels, so a drawn square can be read back and traced to the 8
 * x 8 quarters it came from. The fixture saves that picture, binds a record that names it, and
 * ExpectQuarters compares each drawn pixel with the expected source quarter. Other tests cover
 * animation steps, empty tiles, assertions, links between blocks, reloading and the dimmed sheet.
 * The last test checks the lookup tables alone, without a picture.
 */
#include "GR_ChipSet.h"

#include "AppAssert.h"
#include "Bitmap.h"
#include "PictureFiles.h"
#include "TD_ChipSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaterialFixture.h"

namespace {

using Quarters = std::array<TPoint, 4>; // absolute, in 8-pixel units: TL, TR, BL, BR

// The index that a pixel of the synthetic picture holds: the left half of every 8 x 8 quarter
// names its column (1 + x), the right half its row (100 + y).
int SyntheticIndex(int px, int py)
{
    // With 60 columns and 32 rows the values run from 1 to 60 and from 100 to 131, so columns and
    // rows cannot be confused and no pixel starts as 0. Pixel (50, 9) lies in column 6 and gives
    // 7; pixel (54, 9) lies in row 1 and gives 101.
    return (px % 8) < 4 ? 1 + px / 8 : 100 + py / 8;
}

// Palette entry i packs to a 5-6-5 value from which i can be read back.
TPaletteEntry SyntheticColour(int i)
{
    // The low five bits go into red and the rest into green, scaled so that packing divides them
    // out again. Entry 100 becomes red 32 and green 12, which pack to 4 and 3. Entry 0 is black.
    return TPaletteEntry{uint8_t((i & 31) * 8), uint8_t((i >> 5) * 4), 0, 0};
}
// Reverses SyntheticColour after packing: red 4 and green 3 give 4 + 3 * 32 = 100. It holds only
// for colours drawn without tone, flash or blending.
int IndexOfColour(uint16_t v)
{
    return (v >> 11) | (((v >> 5) & 63) << 5);
}

// Fills one 16 x 16 cell with index 0, the index that a transparent sheet does not draw. The
// position is in picture pixels, not in 8-pixel units.
void ZeroCell(TBitmap& b, int px, int py)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.ScanLine(py + y)[px + x] = 0;
}

// Copies indices, not colours, so the two cells become identical in the picture data. Source and
// target must not overlap, because the copy goes straight through one bitmap.
void CopyCell(TBitmap& b, int fromX, int fromY, int toX, int toY)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.ScanLine(toY + y)[toX + x] = b.ScanLine(fromY + y)[fromX + x];
}

TBitmap SyntheticPicture()
{
    // The coordinate pattern has to fill the whole picture first; the blank and copied cells below
    // are exceptions laid over it.
    TBitmap b(ChipSetPictureWidth, ChipSetPictureHeight, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = SyntheticColour(i);
    b.SetPalette(palette);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.ScanLine(y)[x] = uint8_t(SyntheticIndex(x, y));
    ZeroCell(b, 192 + 16 * 1, 16 * 1); // plain lower tile 7
    ZeroCell(b, 288, 128);             // upper tile 0
    ZeroCell(b, 288 + 16 * 5, 128);    // upper tile 5
    CopyCell(b, 48, 192, 16, 128);     // block 6's link marker shows block 9's icon
    ZeroCell(b, 48 + 16, 128);         // block 7's marker is blank ...
    ZeroCell(b, 0, 192);               // ... and so is block 8's icon
    return b;
}

class ChipSetGraphic : public MaterialFixture {
protected:
    ChipSetGraphic() : MaterialFixture("ChipSet") {}
    void SetUp() override
    {
        MaterialFixture::SetUp();
        // The file must exist before SetChipSet, which loads the picture that the record names.
        SavePictureFile(SyntheticPicture(), MaterialPath("Synthetic.png"));
        record.PictureName = "Synthetic";
        graphic.SetChipSet(&record);
    }

    // Draws the id at (4, 4) on a fresh 40 x 40 board and checks that the square shows the four
    // quarters, each as its own half square, and that nothing else changed.
    void ExpectQuarters(int id, int count, int size, const Quarters& expected, const std::string& what)
    {
        TVesperBoard board;
        board.SetSize(40, 40);
        graphic.DrawTile(board, 4, 4, size, false, id, count);
        // Tiles are assembled from four quarters, so a size of 16 has quarters of 8 board pixels
        // and a size of 4 has quarters of 2.
        const int half = size / 2;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int lx = x - 4, ly = y - 4;
                // The board starts as 0 and is larger than the tile on all sides, so a tile drawn
                // too large or in the wrong place shows up here.
                if (lx < 0 || ly < 0 || lx >= size || ly >= size) {
                    ASSERT_EQ(board.Pixel(x, y), 0)
                        << what << " size " << size << ": outside at " << x << "," << y;
                    continue;
                }
                // The quarter index runs 0 top left, 1 top right, 2 bottom left, 3 bottom right.
                // At size 16 the point (9, 3) gives 0 * 2 + 1 = 1.
                const TPoint q = expected[size_t((ly / half) * 2 + lx / half)];
                const int shown = IndexOfColour(board.Pixel(x, y));
                // Both halves of a source quarter are uniform, so the check holds when the tile is
                // scaled. At size 4 each half is one pixel wide and still shows the column on the
                // left and the row on the right.
                const int wanted = (lx % half) < half / 2 ? 1 + q.X : 100 + q.Y;
                ASSERT_EQ(shown, wanted) << what << " size " << size << " quarter "
                                         << (ly / half) * 2 + lx / half << " at " << lx << "," << ly;
            }
    }

    TTavChipSetItem record{1};
    TTavChipSetGraphic graphic;
};

// The four quarters of an unbroken 16 x 16 cell whose top left is at (x, y) in 8-pixel units.
Quarters Block(int x, int y)
{
    return {TPoint{x, y}, TPoint{x + 1, y}, TPoint{x, y + 1}, TPoint{x + 1, y + 1}};
}

// Below 3000 an id is a water kind times 1000, plus corner bits times 50, plus a pattern. So 146
// is corner bits 2 with pattern 46: the top-right quarter comes from the corner pieces and the
// other three from the open pattern. From 4000 on, each auto-joining block takes 50 ids, and from
// 5000 and 10000 each id is one plain tile. Every row is drawn at count 0, which is the first
// animation frame.
TEST_F(ChipSetGraphic, QuartersOfEveryKindOfId)
{
    const struct {
        int id;
        Quarters quarters;
        const char* what;
    } cases[] = {
        {49, Block(0, 0), "water A icon"},
        {1049, Block(6, 0), "water B icon"},
        {2049, Block(0, 12), "deep water icon"},
        {4049, Block(0, 16), "icon of the first auto-joining block"},
        {750, Block(0, 10), "water A, all four corner pieces"},
        {1750, Block(0, 10), "water B corner pieces from the same columns"},
        {2750, Block(0, 12), "deep water corner pieces"},
        {0, Block(0, 8), "water A plain"},
        {1000, Block(0, 8), "water B plain water is not shifted"},
        {2000, Block(0, 14), "deep water plain"},
        {47, Block(0, 8), "pattern 47 is plain water"},
        {1048, Block(0, 8), "pattern 48 of water B is plain water"},
        {2047, Block(0, 14), "pattern 47 of deep water"},
        {1046, Block(6, 0), "water B open on all sides"},
        {16, {TPoint{0, 2}, {1, 8}, {0, 3}, {1, 9}}, "water A open to the left"},
        {1016, {TPoint{6, 2}, {1, 8}, {6, 3}, {1, 9}}, "water B open to the left"},
        {20, {TPoint{0, 4}, {1, 4}, {0, 9}, {1, 9}}, "water open at the top"},
        {24, {TPoint{0, 8}, {1, 2}, {0, 9}, {1, 3}}, "water open to the right"},
        {28, {TPoint{0, 8}, {1, 8}, {0, 5}, {1, 5}}, "water open at the bottom"},
        {5, {TPoint{0, 6}, {1, 8}, {0, 9}, {1, 7}}, "water inner corners top-left and bottom-right"},
        {2005, {TPoint{0, 6}, {1, 14}, {0, 15}, {1, 7}}, "deep water inner corners"},
        {4, {TPoint{0, 8}, {1, 8}, {0, 9}, {1, 7}}, "neighbour bit 4 is the bottom-right inner corner"},
        {200, {TPoint{0, 8}, {1, 8}, {0, 11}, {1, 9}}, "water corner bit 4 is the bottom-left corner piece"},
        {146, {TPoint{0, 0}, {1, 10}, {0, 1}, {1, 1}}, "a corner piece over an open pattern"},
        {3000, Block(6, 8), "first animated tile"},
        {3049, Block(6, 8), "id mod 50 of animated tiles is ignored"},
        {3149, Block(10, 8), "third animated tile"},
        {4000, Block(2, 20), "auto-joining inside"},
        {4047, Block(2, 20), "pattern 47 is the inside"},
        {4048, Block(2, 20), "pattern 48 is the inside"},
        {4016, Block(0, 20), "open to the left"},
        {4001, {TPoint{4, 16}, {3, 20}, {2, 21}, {3, 21}}, "inner corner top-left"},
        {4004, {TPoint{2, 20}, {3, 20}, {2, 21}, {5, 17}}, "inner corner bottom-right"},
        {4035, {TPoint{0, 18}, {1, 18}, {0, 19}, {5, 17}}, "open left and top with an inner corner"},
        {4032, {TPoint{0, 20}, {5, 20}, {0, 21}, {5, 21}}, "open left and right"},
        {4046, {TPoint{0, 18}, {5, 18}, {0, 23}, {5, 23}}, "open on all sides"},
        {4200, Block(14, 4), "block of kind 10"},
        {4550, Block(20, 28), "last auto-joining block"},
        {5000, Block(24, 0), "plain lower tile 0"},
        {5100, Block(44, 0), "plain lower tile 100"},
        {5143, Block(46, 14), "plain lower tile 143"},
        {10001, Block(38, 16), "upper tile 1"},
        {10143, Block(58, 30), "upper tile 143"},
        {10200, Block(58, 30), "ids above 10143 draw upper tile 143"},
        {19999, Block(58, 30), "the last upper id"},
    };
    // The expected quarters are picture positions, so one table serves all four sizes.
    for (const int size : {32, 16, 8, 4})
        for (const auto& c : cases)
            ExpectQuarters(c.id, 0, size, c.quarters, c.what);
}

// At speed 0 water moves on every 24 counts, at speed 1 every 12. Water animation 0 goes through
// frames 0, 1, 2, 1 and animation 1 through 0, 1, 2. So count 72 is step 3, which shows frame 1 in
// the first mode and frame 0 in the second. Animated tiles change every 6 counts over four frames
// whatever the record says, and blocks and plain tiles stand still.
TEST_F(ChipSetGraphic, AnimationFrames)
{
    const struct {
        int water, speed, id, count;
        Quarters quarters;
    } cases[] = {
        {0, 0, 0, 0, Block(0, 8)},      {0, 0, 0, 24, Block(2, 8)},     {0, 0, 0, 48, Block(4, 8)},
        {0, 0, 0, 72, Block(2, 8)},     {0, 0, 0, 96, Block(0, 8)},     {0, 0, 0, 23, Block(0, 8)},
        {1, 0, 0, 48, Block(4, 8)},     {1, 0, 0, 72, Block(0, 8)},     {0, 1, 0, 12, Block(2, 8)},
        {0, 1, 0, 36, Block(2, 8)},     {1, 1, 0, 24, Block(4, 8)},     {0, 0, 49, 24, Block(2, 0)},
        {0, 0, 750, 48, Block(4, 10)},  {0, 0, 1049, 48, Block(10, 0)}, {0, 0, 3000, 6, Block(6, 10)},
        {0, 0, 3000, 12, Block(6, 12)}, {0, 0, 3000, 18, Block(6, 14)}, {0, 0, 3000, 24, Block(6, 8)},
        {1, 1, 3100, 6, Block(10, 10)}, {0, 0, 4000, 48, Block(2, 20)}, {0, 0, 5000, 48, Block(24, 0)},
    };
    for (const auto& c : cases) {
        // The graphic keeps a pointer to the record, so these changes take effect at the next draw
        // without binding it again.
        record.WaterAnimation = c.water;
        record.AnimationSpeed = c.speed;
        ExpectQuarters(c.id, c.count, 16, c.quarters,
                       "id " + std::to_string(c.id) + " count " + std::to_string(c.count) + " water " +
                           std::to_string(c.water) + " speed " + std::to_string(c.speed));
    }
}

TEST_F(ChipSetGraphic, EmptyTilesAndIdsThatNameNothing)
{
    // Counts the pixels that a draw changes on a white 16 x 16 board. The synthetic palette has no
    // blue, so no drawn pixel can equal 0xFFFF: 0 means nothing was drawn and 256 means the full
    // square was.
    auto drawsOnto = [&](int id, bool transparent) {
        graphic.SetTransparentMode(transparent);
        TVesperBoard board;
        board.SetSize(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                board.ScanLine(y)[x] = 0xFFFF;
        graphic.DrawTile(board, 0, 0, 16, false, id, 0);
        int changed = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                changed += board.Pixel(x, y) != 0xFFFF;
        return changed;
    };
    // Two reasons for drawing nothing are kept apart. An empty tile is skipped only on a
    // transparent sheet and otherwise covers the square in black, while an id that names nothing
    // leaves the board alone even on an opaque sheet. The gaps start after three animated tiles
    // (3000 + 3 * 50) and after twelve blocks (4000 + 12 * 50).
    const struct {
        int id;
        bool transparent;
        int changed;
        const char* what;
    } cases[] = {
        {5007, true, 0, "an empty lower tile on a transparent sheet"},
        {5007, false, 256, "an empty lower tile drawn black on an opaque sheet"},
        {10000, true, 0, "upper tile 0"},
        {10005, true, 0, "an empty upper tile"},
        {10005, false, 256, "an empty upper tile on an opaque sheet"},
        {10001, true, 256, "a full upper tile"},
        {5001, true, 256, "a full lower tile"},
        {3150, false, 0, "3150"},
        {3999, false, 0, "3999"},
        {4600, false, 0, "4600"},
        {4999, false, 0, "4999"},
        {20000, false, 0, "20000"},
        {65535, false, 0, "65535"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawsOnto(c.id, c.transparent), c.changed) << c.what;
    graphic.SetTransparentMode(false);
    TVesperBoard board;
    board.SetSize(16, 16);
    graphic.DrawTile(board, 0, 0, 16, false, 5007, 0);
    // Colour 0 of the table is also what a fresh board holds, so this compares colours and does
    // not by itself show that a draw took place.
    EXPECT_EQ(board.Pixel(3, 3), graphic.Sheet().ColorTable[0]);

    // The emptiness queries look at the picture, not at the transparent mode, which is off here.
    // Tile 7 was blanked in SyntheticPicture and tile 6 was not.
    EXPECT_TRUE(graphic.IsLowerTileEmpty(FirstLowerTileKind + 7));
    EXPECT_FALSE(graphic.IsLowerTileEmpty(FirstLowerTileKind + 6));
    EXPECT_FALSE(graphic.IsLowerTileEmpty(KindWaterA));
    EXPECT_TRUE(graphic.IsUpperTileEmpty(0));
    EXPECT_TRUE(graphic.IsUpperTileEmpty(5));
    EXPECT_FALSE(graphic.IsUpperTileEmpty(143));
}

TEST_F(ChipSetGraphic, Assertions)
{
    TVesperBoard board;
    board.SetSize(16, 16);
    // Returns the line carried by the assertion that a draw raises, or 0 when the draw goes
    // through. The expected numbers are therefore tied to the layout of GR_ChipSet's source and
    // must follow when its assertions move.
    auto lineOf = [&](TTavChipSetGraphic& g, int id) {
        try {
            g.DrawTile(board, 0, 0, 16, false, id, 0);
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Module(), "GR_ChipSet");
            return e.Line();
        }
        return 0;
    };
    EXPECT_EQ(lineOf(graphic, -1), 488);
    // Loading a picture by name does not bind a record, and drawing needs one. With both faults
    // present the id check comes first, so -5 reports 488 and not 489.
    TTavChipSetGraphic unbound;
    unbound.LoadPicture("Synthetic");
    EXPECT_EQ(lineOf(unbound, 5000), 489);
    EXPECT_EQ(lineOf(unbound, -5), 488);

    // Lower ids past the last plain tile: said once, then drawn as nothing.
    EXPECT_EQ(lineOf(graphic, 5144), 583);
    // The report is given once per loaded picture, not once per id, so 9999 stays silent too.
    EXPECT_EQ(lineOf(graphic, 5144), 0);
    EXPECT_EQ(lineOf(graphic, 9999), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(board.Pixel(x, y), 0);
    graphic.LoadPicture("Missing");
    EXPECT_EQ(lineOf(graphic, 7000), 583) << "a new picture says it again";
}

// A block's link marker is compared with the icons of the auto-joining blocks from 6 upwards, and
// the first equal one is the link. The coordinate pattern makes each untouched cell unique, so
// only the cells altered in SyntheticPicture can match.
TEST_F(ChipSetGraphic, LinksBetweenAutoJoiningBlocks)
{
    EXPECT_EQ(graphic.GetAutotileLink(6), 9) << "the marker shows block 9's icon";
    EXPECT_EQ(graphic.GetAutotileLink(7), 8) << "a blank marker matches the first blank icon";
    for (int kind = 8; kind < 18; ++kind)
        EXPECT_EQ(graphic.GetAutotileLink(kind), -1) << kind;
    // Kinds outside 6 to 17 are not auto-joining blocks and give -1.
    EXPECT_EQ(graphic.GetAutotileLink(0), -1);
    EXPECT_EQ(graphic.GetAutotileLink(5), -1);
    EXPECT_EQ(graphic.GetAutotileLink(18), -1);

    // A picture that is not found leaves a blank sheet, so marker and icons are all equal and the
    // search ends at its first candidate, even for block 6 itself.
    graphic.LoadPicture("Missing");
    for (int kind = 6; kind < 18; ++kind)
        EXPECT_EQ(graphic.GetAutotileLink(kind), 6) << "in a blank picture every marker matches block 6";
    for (int kind = FirstLowerTileKind; kind < PaletteKindCount; ++kind)
        ASSERT_TRUE(graphic.IsLowerTileEmpty(kind)) << kind;
    EXPECT_TRUE(graphic.Sheet().IsRegionEmpty(graphic.Sheet().GetRect()));
    EXPECT_TRUE(graphic.DimmedSheet().IsRegionEmpty(graphic.DimmedSheet().GetRect()));
}

TEST_F(ChipSetGraphic, LoadingBindingAndTheDimmedCopy)
{
    EXPECT_EQ(graphic.PictureName(), "Synthetic");
    EXPECT_EQ(graphic.ChipSet(), &record);
    TVesperSheet& dimmed = graphic.DimmedSheet();
    // The dimmed sheet holds the same picture under a tone of 90 for the colours and 60 for the
    // saturation. The expected colour below is computed from that same tone.
    EXPECT_EQ(dimmed.ColorControl1().Red(), 90);
    EXPECT_EQ(dimmed.ColorControl1().Saturation(), 60);
    TVesperColorControl tone(nullptr), neutral(nullptr);
    tone.SetColorTone(90, 90, 90, 60, false);
    // The left column of plain lower tile 0, at pixel 192: 192 / 8 + 1 gives index 25.
    const int index = SyntheticIndex(24 * 8, 0);
    EXPECT_EQ(dimmed.ColorTable[size_t(index)],
              ComputeTableColour(SyntheticColour(index), tone, neutral, 100));
    EXPECT_NE(dimmed.ColorTable[size_t(index)], graphic.Sheet().ColorTable[size_t(index)]);

    TVesperBoard board;
    board.SetSize(16, 16);
    graphic.DrawTile(board, 0, 0, 16, true, 5000, 0);
    EXPECT_EQ(board.Pixel(0, 0), dimmed.ColorTable[size_t(index)]) << "drawn from the dimmed sheet";

    // The same name does not reload, even when the file changed.
    TBitmap other = SyntheticPicture();
    // Blanking tile 0 in the new file makes it visible which version is loaded: the tile is empty
    // only after a real reload.
    ZeroCell(other, 192, 0);
    SavePictureFile(other, MaterialPath("Synthetic.png"));
    graphic.LoadPicture("Synthetic");
    EXPECT_FALSE(graphic.IsLowerTileEmpty(FirstLowerTileKind));
    // Unbinding clears the picture name, so binding the same record again counts as a new name and
    // reads the file.
    graphic.SetChipSet(nullptr);
    EXPECT_EQ(graphic.PictureName(), "");
    graphic.SetChipSet(&record);
    EXPECT_TRUE(graphic.IsLowerTileEmpty(FirstLowerTileKind)) << "another name loads again";

    // Opacity and transparent mode have to reach both sheets, because DrawTile picks one of them
    // by its dimmed argument.
    graphic.SetOpacityStep(2);
    EXPECT_EQ(graphic.Sheet().Opacity, 195);
    EXPECT_EQ(graphic.DimmedSheet().Opacity, 195);
    graphic.SetTransparentMode(true);
    EXPECT_TRUE(graphic.Sheet().Transparent && graphic.DimmedSheet().Transparent);

    // Clear drops the record and the name but leaves a blank sheet of full width.
    graphic.Clear();
    EXPECT_EQ(graphic.PictureName(), "");
    EXPECT_EQ(graphic.ChipSet(), nullptr);
    EXPECT_TRUE(graphic.Sheet().IsRegionEmpty(graphic.Sheet().GetRect()));
    EXPECT_EQ(graphic.Sheet().Width(), 480);
}

TEST(TileTables, PatternMasksAndOrigins)
{
    for (int p = 0; p < 50; ++p) {
        const int m = PatternMaskTable[size_t(p)];
        // A side that differs has its two corners set too.
        const struct {
            int side, corners;
        } sides[] = {{NeighbourLeft, NeighbourTopLeft | NeighbourBottomLeft},
                     {NeighbourTop, NeighbourTopLeft | NeighbourTopRight},
                     {NeighbourRight, NeighbourTopRight | NeighbourBottomRight},
                     {NeighbourBottom, NeighbourBottomLeft | NeighbourBottomRight}};
        for (const auto& s : sides)
            EXPECT_TRUE(!(m & s.side) || (m & s.corners) == s.corners) << p << " side " << s.side;
        // Only patterns 0 to 46 must have distinct masks. Patterns 47 to 49 all have mask 0, so
        // they are left out of the comparison.
        for (int q = 0; q < p && p < 47; ++q)
            EXPECT_NE(PatternMaskTable[size_t(q)], m) << q << " and " << p;
    }
    EXPECT_EQ(PatternMaskTable[47] | PatternMaskTable[48] | PatternMaskTable[49], 0);
    // Every plain lower and upper tile has its own cell inside its area of the picture.
    std::vector<int> seen(60 * 32, 0);
    // Lower tiles use columns 24 to 35 in full height (96 tiles) and the top half of columns 36 to
    // 47 (48 tiles). Upper tiles use the bottom half of those columns and then columns 48 to 59 in
    // full.
    for (int t = 0; t < 144; ++t) {
        const TChipOrigin lower = LowerTileOrigin(t), upper = UpperTileOrigin(t);
        EXPECT_TRUE(lower.X >= 24 && lower.X < 48 && lower.Y < (lower.X >= 36 ? 16 : 32)) << t;
        EXPECT_TRUE(upper.X >= 36 && upper.X < 60 && upper.Y < 32 && (upper.X >= 48 || upper.Y >= 16)) << t;
        // Lower and upper tiles count in the same grid, so an origin shared between the two areas
        // is found as well as a repeat within one.
        ++seen[size_t(lower.Y * 60 + lower.X)];
        ++seen[size_t(upper.Y * 60 + upper.X)];
    }
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_LE(seen[i], 1) << i;
}

} // namespace
