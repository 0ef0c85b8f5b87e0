/*
 * Paints the pictures of two sample tile sets, one for outdoors and one for interiors, and fills
 * the passage and terrain tables that go with them. Each Make function sets up one
 * TTileSetBuilder, whose methods paint a tile into a shared canvas and note its properties under
 * the matching index in the same call. The looks come from small functions that turn a pixel
 * position into a colour, so one texture can serve a whole cell, the inside of a patch or the
 * ground around it. Painting may come in nearly any order, but Finish has to be last, because only
 * then does the canvas become the set's bitmap.
 */
#include "SampleTileSets.h"

#include "ArtCanvas.h"
#include "GR_ChipSet.h"
#include "SampleIds.h"
#include "TD_ChipSet.h"
#include "TilePainting.h"

#include <cmath>
#include <functional>

namespace samples {

namespace {

constexpr uint8_t Pass = TTavChipSetItem::PassAll;
// No direction bit is set, so the tile can't be entered or left from any side.
constexpr uint8_t Block = 0;
// Passable like Pass, with the star bit on top. It is used for things such as tree crowns, lamp
// tops and wall hangings.
constexpr uint8_t Star = TTavChipSetItem::PassAll | TTavChipSetItem::StarMark;
// Carries only the counter bit and none of PassAll, unlike Star.
constexpr uint8_t Counter = TTavChipSetItem::CounterMark;

using TCellPainter = std::function<void(TArtCanvas&, int, int)>;
// A water texture for one of the three animation frames.
using TWaterTexture = std::function<TColour(int, int, int)>;

// Places the pieces of a tile set in the picture and fills its tables.
class TTileSetBuilder {
public:
    // Starts from a set in which each kind is plain and passable. A tile that is never given to
    // the methods below therefore keeps harmless defaults instead of undefined values.
    explicit TTileSetBuilder(const std::string& name) : canvas_(ChipSetPictureWidth, ChipSetPictureHeight)
    {
        set_.Name = name;
        set_.Terrain.fill(TerrainPlain);
        set_.LowerPassage.fill(Pass);
        set_.UpperPassage.fill(Pass);
        // Neither Make function calls Upper with 0, so the empty upper tile gets its entry here.
        set_.UpperPassage[0] = Star;
    }

    TArtCanvas& Canvas() { return canvas_; }

    // The water blocks: water A and B share the plain water and differ in their shores;
    // deep water has its own plain water and joins water A and B through the corner pieces.
    void Water(const TWaterTexture& shallow, const TWaterTexture& deep, const TTexture& shoreA, TColour rimA,
               const TTexture& shoreB, TColour rimB)
    {
        // Each frame is a column 16 pixels wide: water A takes x = 0, 16 and 32, water B takes x =
        // 48, 64 and 80.
        for (int f = 0; f < 3; ++f) {
            // The frame number is bound here, since a patch style takes a texture of position
            // only. The lambda refers to the caller's texture, so it must not outlive this call.
            const TTexture water = [&, f](int i, int j) { return shallow(i, j, f); };
            const TTexture deepWater = [&, f](int i, int j) { return deep(i, j, f); };
            // The second colour comes from pixel (0, 0) of frame 0 whatever the value of f, so the
            // shore keeps its tone while the water moves. With Waves that pixel is the base
            // colour, because its first stroke lies on row 2. Water A gets a lighter tone (1.12),
            // water B a darker one (0.85).
            const TPatchStyle a{water, shoreA, rimA, Shade(shallow(0, 0, 0), 1.12), 3.0, 3.0, 1.2};
            const TPatchStyle b{water, shoreB, rimB, Shade(shallow(0, 0, 0), 0.85), 3.0, 3.0, 1.2};
            const int xa = 16 * f, xb = 48 + 16 * f;
            // Sides and notches for the four cells of a column, from the top: shore all round,
            // shore left and right, shore above and below, and no sides but all four inner
            // corners.
            const int rows[4][2] = {
                {AllSides, 0}, {SideLeft | SideRight, 0}, {SideTop | SideBottom, 0}, {0, AllNotches}};
            for (int r = 0; r < 4; ++r) {
                PaintPatchCell(canvas_, xa, 16 * r, rows[r][0], rows[r][1], a);
                PaintPatchCell(canvas_, xb, 16 * r, rows[r][0], rows[r][1], b);
            }
            // Painted in A's columns only. From y = 64 down, the columns of water B belong to the
            // animated tiles, so a plain cell for B would collide with them.
            PaintCell(canvas_, xa, 64, water);
            // Corner pieces: shallow water that opens onto deep water at its corners, and deep
            // water that opens onto shallow water.
            const TPatchStyle shallowInDeep{water, deepWater, Clear, Shade(shallow(0, 0, 0), 0.92),
                                            4.0,   3.0,       0};
            // The same shape with inside and outside exchanged, so the two corner rows at y = 80
            // and y = 96 complement each other.
            const TPatchStyle deepInShallow{deepWater, water, Clear, Shade(deep(0, 0, 0), 1.12), 4.0, 3.0, 0};
            PaintPatchCell(canvas_, xa, 80, AllSides, 0, shallowInDeep);
            PaintPatchCell(canvas_, xa, 96, AllSides, 0, deepInShallow);
            PaintCell(canvas_, xa, 112, deepWater);
        }
    }

    // Animated tile k (0-2): four frames stacked downwards.
    void Animated(int k, const std::function<void(TArtCanvas&, int, int, int)>& frame, uint8_t passage,
                  int terrain)
    {
        // Tile k has its own column and frame f its own row: tile 2, frame 3 lies at x = 80, y =
        // 112. The tables hold one entry per tile, not per frame, so they are written once after
        // the loop.
        for (int f = 0; f < 4; ++f)
            frame(canvas_, 48 + 16 * k, 64 + 16 * f, f);
        set_.LowerPassage[size_t(FirstAnimatedKind + k)] = passage;
        set_.Terrain[size_t(FirstAnimatedKind + k)] = uint16_t(terrain);
    }

    void AutoTile(int k, const TPatchStyle& style, uint8_t passage, int terrain)
    {
        // Origins are counted in units of 8 pixels, half a cell, hence the factor 8 below. The
        // block's place and its table entries both derive from the same kind number, which keeps
        // picture and tables in step.
        const TChipOrigin o = TileBlockOrigins[size_t(FirstAutoTileKind + k)];
        PaintAutoTileBlock(canvas_, o.X * 8, o.Y * 8, style);
        set_.LowerPassage[size_t(FirstAutoTileKind + k)] = passage;
        set_.Terrain[size_t(FirstAutoTileKind + k)] = uint16_t(terrain);
    }

    void Lower(int t, const TCellPainter& paint, uint8_t passage, int terrain)
    {
        // The painter runs before this method returns and is not kept. That is why callers may
        // pass lambdas that capture their local textures by reference. Calling it twice with the
        // same t paints over the first tile and replaces its entries.
        const TChipOrigin o = LowerTileOrigin(t);
        paint(canvas_, o.X * 8, o.Y * 8);
        set_.LowerPassage[size_t(FirstLowerTileKind + t)] = passage;
        set_.Terrain[size_t(FirstLowerTileKind + t)] = uint16_t(terrain);
    }

    void Upper(int u, const TCellPainter& paint, uint8_t passage)
    {
        const TChipOrigin o = UpperTileOrigin(u);
        paint(canvas_, o.X * 8, o.Y * 8);
        // The upper layer has a passage table of its own, indexed from 0 without a first-kind
        // offset, and no terrain is recorded for it.
        set_.UpperPassage[size_t(u)] = passage;
    }

    // The water kinds' tables.
    void WaterTables(uint8_t passage, int shallowTerrain, int deepTerrain)
    {
        // Water only paints, so a set that uses it needs this call too. Without it the three kinds
        // would keep the constructor's passable plain ground.
        set_.LowerPassage[KindWaterA] = set_.LowerPassage[KindWaterB] = set_.LowerPassage[KindDeepWater] =
            passage;
        set_.Terrain[KindWaterA] = set_.Terrain[KindWaterB] = uint16_t(shallowTerrain);
        set_.Terrain[KindDeepWater] = uint16_t(deepTerrain);
    }

    TSampleTileSet Finish(int waterAnimation, int animationSpeed)
    {
        // The bitmap is made from the canvas as it stands now, so anything painted later would not
        // reach the returned set.
        set_.Picture = canvas_.ToBitmap();
        set_.WaterAnimation = waterAnimation;
        set_.AnimationSpeed = animationSpeed;
        return set_;
    }

private:
    TArtCanvas canvas_;
    TSampleTileSet set_;
};

// Water with short bright wave strokes that drift sideways from frame to frame.
TWaterTexture Waves(TColour base, TColour crest, TColour trough, int strokes)
{
    // Everything is captured by value, because the texture is used after this function has
    // returned.
    return [=](int i, int j, int f) {
        for (int k = 0; k < strokes; ++k) {
            // Spreads the strokes over the height of the cell: three strokes lie on rows 2, 7 and
            // 12, two on rows 2 and 10.
            const int row = (k * 16) / strokes + 2;
            // Each stroke starts 7 pixels further along than the one above and moves 3 pixels per
            // frame. Stroke 1 starts at 7, 10 and 13 in the three frames.
            const int start = (k * 7 + f * 3) & 15;
            // The distance wraps at 16, so a stroke leaving on the right goes on at the left and
            // neighbouring cells join. A start of 14 covers columns 14, 15 and 0.
            const int dx = (i - start) & 15;
            if (j == row && dx < 3)
                return crest;
            // The shadow lies one row lower and one pixel to the right of the crest, also three
            // pixels long.
            if (j == row + 1 && dx >= 1 && dx < 4)
                return trough;
        }
        return base;
    };
}

TTexture Grass()
{
    const TTexture speck = Speckled(Rgb(84, 164, 64), Rgb(68, 140, 54), Rgb(108, 184, 78), 11);
    return [speck](int i, int j) {
        // Lights up roughly one pixel in 29. Masking with 15 repeats the pattern every 16 pixels,
        // and the hash gives the same spots on each run.
        if (Hash(i & 15, j & 15, 12) % 29 == 0)
            return Rgb(128, 200, 92);
        return speck(i, j);
    };
}

// A patch style whose rim is a darker line of the inside colour.
TPatchStyle Patch(const TTexture& inside, const TTexture& outside, TColour rim, double margin = 3.0)
{
    // The rim is taken as the caller passes it, not worked out from the inside: the carpets, for
    // instance, pass a light gold. Styles that need a second edge colour or other widths are
    // written out as TPatchStyle instead.
    return TPatchStyle{inside, outside, rim, Clear, margin, 3.0, 1.2};
}

// Rows of bricks or stones.
TTexture Bricks(TColour face, TColour mortar, int h, int w, uint32_t seed)
{
    return [=](int i, int j) {
        const int row = j / h;
        // Odd rows move by half a brick. With w = 8 and h = 4 the upright joints fall on columns 7
        // and 15 in even rows and on 3 and 11 in odd ones, with level joints on rows 3, 7, 11 and
        // 15.
        const int off = (row % 2) * (w / 2);
        if (j % h == h - 1 || (i + off) % w == w - 1)
            return mortar;
        // The noise is asked for by brick number and row, not by pixel, so a whole brick gets a
        // single shade.
        const double n = Noise((i + off) / w + row * 7, row, seed);
        return Shade(face, 0.9 + 0.2 * n);
    };
}

// Boards running across the cell.
TTexture Planks(TColour wood, bool vertical)
{
    return [=](int i, int j) {
        // From here on a counts across the boards and b along them, so one set of rules serves
        // both directions. Vertical boards run down the picture.
        const int a = vertical ? i : j, b = vertical ? j : i;
        // A board is four pixels wide, the last of them being the dark gap.
        if (a % 4 == 3)
            return Shade(wood, 0.7);
        // Marks where two boards meet end to end, shifted by 5 from board to board so that the
        // joints don't line up: boards 0 to 3 have theirs at b = 0, 11, 6 and 1.
        if ((b + (a / 4) * 5) % 16 == 0)
            return Shade(wood, 0.8);
        return Noise(b / 3, a / 4, 77) > 0.5 ? wood : Shade(wood, 1.08);
    };
}

void Stairs(TArtCanvas& c, int x, int y, TColour step)
{
    // Each step is four rows: a bright edge, two plain rows and a dark one.
    for (int j = 0; j < 16; ++j)
        c.FillRect(x, y + j, 16, 1, j % 4 == 3 ? Shade(step, 0.6) : (j % 4 == 0 ? Shade(step, 1.2) : step));
    // The side strips are painted after the steps because they cover their ends.
    c.FillRect(x, y, 2, 16, Shade(step, 0.75));
    c.FillRect(x + 14, y, 2, 16, Shade(step, 0.75));
}

// A cliff face: rock in vertical strata, darker at the foot.
TTexture CliffFace(TColour rock)
{
    return [=](int i, int j) {
        const double n = Noise(i / 2, j / 5, 31);
        // Noise in blocks of 2 by 5 pixels gives the strata. The last term takes 0.015 off per
        // row, which adds up to 0.225 on the bottom row.
        TColour c = Shade(rock, 0.8 + 0.3 * n - 0.015 * j);
        // Thin cracks, five pixels apart, that step one pixel to the left every five rows: columns
        // 0, 5, 10 and 15 in rows 0 to 4, then 4, 9 and 14 in rows 5 to 9.
        if ((i + j / 5) % 5 == 0)
            c = Shade(rock, 0.65);
        return c;
    };
}

// Paints frame f of animated tile k with its top left corner at x, y. Any k other than 0 and 1
// gives the flowers, and f must be 0 to 3 because it indexes a table of four there.
void PaintFieldAnimated(TArtCanvas& c, int x, int y, int k, int f)
{
    switch (k) {
    case 0: { // a whirlpool turning round
        const TColour water = Rgb(64, 120, 216), light = Rgb(168, 208, 248), dark = Rgb(40, 80, 168);
        c.Paint(x, y, 16, 16, [&](int px, int py) {
            // Paint hands over canvas positions, so the cell's corner is taken off first. The
            // middle of 16 pixels lies between 7 and 8, at 7.5, so dx and dy are never both zero.
            const double dx = px - x - 7.5, dy = py - y - 7.5;
            const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
            // Twice the angle gives two arms, and the radius term bends them into a spiral. Each
            // frame moves the wave on by a quarter period, so after four frames the picture meets
            // the first one again without a jump.
            const double s = std::sin(a * 2 + r * 0.9 - f * 1.5708);
            if (r < 2)
                return dark;
            return s > 0.6 ? light : (s < -0.5 ? dark : water);
        });
        break;
    }
    case 1: // a waterfall: streaks running down
        c.Paint(x, y, 16, 16, [&](int px, int py) {
            const int i = px - x, j = py - y;
            // Streaks repeat every 8 rows and move 4 rows per frame, so frames 0 and 2 look alike,
            // as do 1 and 3. The (i * 5) % 7 term staggers the columns. Adding 32 keeps the sum
            // positive: the lowest case, j = 0 in frame 3, would otherwise be -12 and give a
            // negative remainder.
            const int phase = (j - f * 4 + (i * 5) % 7 + 32) % 8;
            if (i == 0 || i == 15)
                return Rgb(96, 88, 80);
            return phase < 2 ? Rgb(232, 244, 255) : (phase < 4 ? Rgb(136, 184, 240) : Rgb(80, 136, 224));
        });
        break;
    default: { // flowers nodding in the wind
        PaintCell(c, x, y, Grass());
        // Sideways shift of the flower heads per frame. The neutral position comes twice, so the
        // swing passes through the middle both ways.
        const int sway[4] = {0, 1, 0, -1};
        for (int n = 0; n < 4; ++n) {
            const int fx = x + 2 + (n % 2) * 8, fy = y + 3 + (n / 2) * 7;
            // The foot of the stem stays put and only its top follows the head, which makes the
            // flower bend rather than slide.
            c.Line(fx + 2, fy + 6, fx + 2 + sway[f], fy + 2, Rgb(48, 120, 40));
            const int hx = fx + 2 + sway[f], hy = fy + 1;
            const TColour petal = n % 2 ? Rgb(240, 96, 128) : Rgb(248, 216, 72);
            c.FillRect(hx - 1, hy - 1, 3, 3, petal);
            c.Set(hx, hy, Rgb(255, 248, 200));
        }
        break;
    }
    }
}

// The interior counterpart of PaintFieldAnimated, with the same arguments. Any k other than 0 and
// 1 gives the magic circle, and f must be 0 to 3 as it indexes the glow table.
void PaintInteriorAnimated(TArtCanvas& c, int x, int y, int k, int f)
{
    switch (k) {
    case 0: { // a brazier's fire
        c.FillRect(x, y, 16, 16, Rgb(88, 84, 80));
        c.FillRect(x + 2, y + 11, 12, 4, Rgb(60, 56, 52));
        const int lick[4] = {0, 1, -1, 1};
        for (int j = 0; j < 10; ++j) {
            // Half the flame's width in row j, widest at row 6 with 5. The last term narrows the
            // tip: rows 0 to 3 give 0, 1, 2 and 4. Row 0 would come out at -1, which the max turns
            // into an empty row.
            const int half = std::max(0, 5 - std::abs(j - 6) / 2 - (j < 3 ? 3 - j : 0));
            // Only the upper five rows sway, so the fire stays rooted in its bowl. Adding f to j
            // makes the same bend appear one row higher in each frame, as if it were climbing.
            const int cx = x + 8 + (j < 5 ? lick[(f + j) % 4] : 0);
            c.FillRect(cx - half, y + 1 + j, 2 * half, 1, j < 4 ? Rgb(255, 224, 96) : Rgb(240, 120, 40));
        }
        c.FillRect(x + 7, y + 7 + f % 2, 2, 3, Rgb(255, 252, 220));
        break;
    }
    case 1: { // a fountain's basin with rings spreading
        c.FillRect(x, y, 16, 16, Rgb(160, 156, 148));
        c.FillEllipse(x + 8.0, y + 8.0, 7.0, 7.0, Rgb(72, 128, 208));
        // The ring's radius grows from 1.5 through 2.9 and 4.3 to 5.7, which still lies within the
        // basin's radius of 7.
        const double ring = 1.5 + f * 1.4;
        c.Paint(x, y, 16, 16, [&](int px, int py) {
            // Paint wants a colour for each pixel, so those off the ring give back what is already
            // there. The basin must therefore be painted first.
            const TColour was = c.Get(px, py);
            const double r = std::hypot(px - x - 7.5, py - y - 7.5);
            return (std::abs(r - ring) < 0.6 && r < 6.5) ? Rgb(200, 228, 255) : was;
        });
        c.FillRect(x + 7, y + 7, 2, 2, Rgb(240, 248, 255));
        break;
    }
    default: { // a magic circle glowing brighter and fainter
        // Frames 1 and 3 share a value, so the light rises and falls evenly instead of dropping
        // back at the end.
        const double glow[4] = {0.6, 0.85, 1.1, 0.85};
        c.FillRect(x, y, 16, 16, Rgb(72, 64, 88));
        c.Paint(x, y, 16, 16, [&](int px, int py) {
            const double r = std::hypot(px - x - 7.5, py - y - 7.5);
            if (std::abs(r - 6.0) < 0.8 || std::abs(r - 3.0) < 0.6)
                return Shade(Rgb(160, 200, 248), glow[f]);
            return c.Get(px, py);
        });
        // The cross is drawn after the rings and lies over them, with the same glow factor so that
        // both pulse together.
        c.Line(x + 8, y + 2, x + 8, y + 13, Shade(Rgb(136, 168, 240), glow[f]));
        c.Line(x + 2, y + 8, x + 13, y + 8, Shade(Rgb(136, 168, 240), glow[f]));
        break;
    }
    }
}

} // namespace

// Builds the outdoor set. Patches border on grass throughout, so they can be laid on the plain
// grass tile without a seam. Several ground textures appear twice with the same colours and seed,
// once as an auto tile and once as a plain lower tile, and have to be changed together to keep
// matching.
TSampleTileSet MakeFieldTileSet()
{
    TTileSetBuilder b(FieldChipSet);
    const TTexture grass = Grass();
    const TTexture sand = Speckled(Rgb(224, 204, 144), Rgb(200, 180, 120), Rgb(240, 228, 176), 21);
    const TTexture rock = Speckled(Rgb(136, 128, 116), Rgb(108, 100, 92), Rgb(168, 160, 148), 23);

    // Water A has grassy banks and water B rocky ones. The deep water has two wave strokes instead
    // of three and so looks calmer.
    b.Water(Waves(Rgb(72, 136, 224), Rgb(176, 216, 252), Rgb(56, 112, 200), 3),
            Waves(Rgb(40, 80, 176), Rgb(96, 136, 216), Rgb(32, 64, 152), 2), grass, Rgb(232, 220, 168), rock,
            Rgb(92, 88, 84));
    b.WaterTables(Block, TerrainSea, TerrainDeepSea);
    // The whirlpool and waterfall block the way and count as sea, while the flowers (k = 2) are
    // walkable plain ground. The lambda takes k by value as the loop variable changes.
    for (int k = 0; k < 3; ++k)
        b.Animated(
            k, [k](TArtCanvas& c, int x, int y, int f) { PaintFieldAnimated(c, x, y, k, f); },
            k == 2 ? Pass : Block, k == 2 ? TerrainPlain : TerrainSea);

    const TColour pathRim = Rgb(128, 92, 56);
    b.AutoTile(0,
               Patch(Speckled(Rgb(184, 144, 96), Rgb(160, 124, 80), Rgb(204, 168, 120), 31), grass, pathRim),
               Pass, TerrainPlain);
    b.AutoTile(1,
               Patch(Speckled(Rgb(56, 132, 48), Rgb(40, 108, 40), Rgb(88, 160, 64), 32, 0.3, 0.15), grass,
                     Rgb(36, 96, 36)),
               Pass, TerrainPlain);
    b.AutoTile(2, Patch(sand, grass, Rgb(196, 176, 112)), Pass, TerrainDesert);
    b.AutoTile(3,
               Patch(Speckled(Rgb(240, 244, 252), Rgb(212, 220, 236), Rgb(255, 255, 255), 34), grass,
                     Rgb(180, 192, 212)),
               Pass, TerrainSnow);
    // Written out in full because it has a second edge colour and a rim value of 1.4, which Patch
    // does not offer.
    b.AutoTile(4,
               TPatchStyle{[](int i, int j) {
                               const double n = Noise(i / 3, j / 3, 35);
                               // Dark cracks wherever i + 2j is a multiple of 9, so each one
                               // slants two pixels to the left per row.
                               return (i + 2 * j) % 9 == 0 ? Rgb(92, 84, 76)
                                                           : Shade(Rgb(140, 128, 112), 0.85 + 0.3 * n);
                           },
                           grass, Rgb(72, 64, 56), Rgb(112, 100, 88), 3.0, 3.0, 1.4},
               Block, TerrainMountain);
    b.AutoTile(5,
               TPatchStyle{[](int i, int j) {
                               // Tree crowns packed together.
                               const int cx = (i / 8) * 8 + 4 + ((j / 8) % 2) * 2, cy = (j / 8) * 8 + 4;
                               // A pixel is measured only against the crown of its own 8 by 8
                               // block. Crowns in the upper half are centred on x = 4 and 12, in
                               // the lower half on 6 and 14. Inside radius 2 is the lit top, up to
                               // 4.2 the leaves, and beyond that the shade between trees.
                               const double r = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
                               if (r < 2.0)
                                   return Rgb(72, 152, 64);
                               return r < 4.2 ? Rgb(40, 116, 48) : Rgb(24, 84, 36);
                           },
                           grass, Rgb(20, 64, 28), Clear, 3.0, 3.0, 1.2},
               Pass, TerrainForest);
    b.AutoTile(6,
               Patch(
                   [](int i, int j) {
                       // The product of two sines makes rounded humps. The waves are about 7.9
                       // pixels wide and 15.7 high, close enough to 8 and 16 to fit the cell.
                       // Unlike the mountain in auto tile 4, these can be walked on, though both
                       // have the mountain terrain.
                       const double s = std::sin((i + 0.5) * 0.8) * std::sin((j + 0.5) * 0.4);
                       return s > 0.4 ? Rgb(132, 172, 80) : (s < -0.4 ? Rgb(92, 132, 56) : Rgb(112, 152, 68));
                   },
                   grass, Rgb(80, 116, 48)),
               Pass, TerrainMountain);
    b.AutoTile(7,
               Patch(Speckled(Rgb(88, 104, 64), Rgb(64, 80, 56), Rgb(72, 112, 136), 37, 0.2, 0.15), grass,
                     Rgb(60, 72, 44)),
               Pass, TerrainSwamp);
    b.AutoTile(8, Patch(Bricks(Rgb(176, 172, 164), Rgb(120, 116, 108), 4, 5, 38), grass, Rgb(104, 100, 96)),
               Pass, TerrainPlain);
    b.AutoTile(9,
               Patch(
                   [](int i, int j) {
                       // The hash is taken per block of 2 by 2 pixels, so blossoms are small
                       // squares. Three of its eleven values give a flower colour and the other
                       // eight the green.
                       const uint32_t h = Hash(i / 2, j / 2, 39) % 11;
                       if (h == 0)
                           return Rgb(240, 88, 112);
                       if (h == 1)
                           return Rgb(248, 224, 88);
                       if (h == 2)
                           return Rgb(248, 248, 248);
                       return Rgb(96, 176, 72);
                   },
                   grass, Rgb(72, 144, 56)),
               Pass, TerrainPlain);
    b.AutoTile(10,
               Patch([](int i, int j) { return j % 4 < 2 ? Rgb(148, 100, 60) : Rgb(120, 80, 48); }, grass,
                     Rgb(96, 64, 40)),
               Pass, TerrainPlain);
    b.AutoTile(11,
               Patch(Speckled(Rgb(56, 120, 52), Rgb(44, 100, 44), Rgb(72, 140, 60), 41), grass,
                     Rgb(48, 104, 44), 2.5),
               Pass, TerrainPlain);

    // Plain lower tiles.
    const auto cell = [](const TTexture& t) {
        // Turns a texture into a painter for one cell. The texture is copied into the lambda
        // because the reference parameter is gone once this returns.
        return [t](TArtCanvas& c, int x, int y) { PaintCell(c, x, y, t); };
    };
    b.Lower(0, cell(grass), Pass, TerrainPlain);
    b.Lower(
        1,
        [&](TArtCanvas& c, int x, int y) {
            PaintCell(c, x, y, grass);
            PaintFlowers(c, x, y, Rgb(240, 240, 248), 5);
        },
        Pass, TerrainPlain);
    b.Lower(
        2,
        [&](TArtCanvas& c, int x, int y) {
            PaintCell(c, x, y, grass);
            PaintPebbles(c, x, y);
        },
        Pass, TerrainPlain);
    b.Lower(3, cell(Speckled(Rgb(60, 132, 52), Rgb(48, 112, 44), Rgb(76, 148, 60), 51)), Pass, TerrainPlain);
    b.Lower(4, cell(Speckled(Rgb(184, 144, 96), Rgb(160, 124, 80), Rgb(204, 168, 120), 31)), Pass,
            TerrainPlain);
    b.Lower(
        5,
        [&](TArtCanvas& c, int x, int y) {
            PaintCell(c, x, y, Speckled(Rgb(184, 144, 96), Rgb(160, 124, 80), Rgb(204, 168, 120), 31));
            PaintPebbles(c, x, y);
        },
        Pass, TerrainPlain);
    b.Lower(6, cell(sand), Pass, TerrainDesert);
    b.Lower(7, cell(Speckled(Rgb(240, 244, 252), Rgb(212, 220, 236), Rgb(255, 255, 255), 34)), Pass,
            TerrainSnow);
    b.Lower(8, cell(Bricks(Rgb(176, 172, 164), Rgb(120, 116, 108), 4, 5, 38)), Pass, TerrainPlain);
    b.Lower(9, cell(Bricks(Rgb(184, 92, 64), Rgb(132, 108, 96), 4, 8, 52)), Pass, TerrainPlain);
    // The boards run up and down and the tile is open only to the left and right, so one walks
    // across the boards. The next tile is the same turned by a quarter.
    b.Lower(10, cell(Planks(Rgb(176, 124, 72), true)), TTavChipSetItem::PassLeft | TTavChipSetItem::PassRight,
            TerrainPlain);
    b.Lower(11, cell(Planks(Rgb(176, 124, 72), false)), TTavChipSetItem::PassUp | TTavChipSetItem::PassDown,
            TerrainPlain);
    b.Lower(
        12, [](TArtCanvas& c, int x, int y) { Stairs(c, x, y, Rgb(168, 160, 148)); }, Pass, TerrainPlain);
    b.Lower(
        13,
        [](TArtCanvas& c, int x, int y) {
            // The same rock as tiles 14 and 15, so the dark opening fits into a cliff face. Of the
            // three, this is the only one that can be entered.
            PaintCell(c, x, y, CliffFace(Rgb(136, 124, 108)));
            c.FillEllipse(x + 8.0, y + 11.0, 6.0, 8.0, Rgb(20, 16, 16));
        },
        Pass, TerrainMountain);
    b.Lower(14, cell(CliffFace(Rgb(136, 124, 108))), Block, TerrainMountain);
    b.Lower(
        15,
        [](TArtCanvas& c, int x, int y) {
            PaintCell(c, x, y, CliffFace(Rgb(136, 124, 108)));
            // Four strands from the top edge, 6, 9, 12 and 6 pixels long, each leaning one pixel
            // to the right.
            for (int k = 0; k < 4; ++k)
                c.Line(x + 2 + 4 * k, y, x + 3 + 4 * k, y + 6 + k % 3 * 3, Rgb(56, 128, 48));
        },
        Block, TerrainMountain);
    b.Lower(16, cell(Bricks(Rgb(160, 156, 148), Rgb(96, 92, 88), 5, 8, 53)), Block, TerrainPlain);
    b.Lower(17, cell(Speckled(Rgb(104, 100, 96), Rgb(88, 84, 80), Rgb(120, 116, 112), 54)), Block,
            TerrainPlain);
    b.Lower(18, cell([](int i, int j) { return j % 4 < 2 ? Rgb(148, 100, 60) : Rgb(120, 80, 48); }), Pass,
            TerrainPlain);
    b.Lower(19, cell(Speckled(Rgb(168, 216, 240), Rgb(144, 196, 228), Rgb(224, 244, 255), 55)), Pass,
            TerrainSnow);
    b.Lower(20, cell(Speckled(Rgb(88, 104, 64), Rgb(64, 80, 56), Rgb(72, 112, 136), 37, 0.2, 0.15)), Pass,
            TerrainSwamp);
    b.Lower(21, cell(Planks(Rgb(152, 108, 64), false)), Pass, TerrainPlain);

    // Upper tiles (0 stays empty).
    b.Upper(
        1, [](TArtCanvas& c, int x, int y) { PaintRoundTree(c, x, y, Rgb(56, 140, 56)); }, Block);
    b.Upper(
        2, [](TArtCanvas& c, int x, int y) { PaintRoundTree(c, x, y, Rgb(200, 120, 48)); }, Block);
    b.Upper(3, PaintPineTree, Block);
    b.Upper(
        4, [](TArtCanvas& c, int x, int y) { PaintBush(c, x, y, Rgb(64, 148, 60)); }, Block);
    b.Upper(5, PaintRock, Block);
    b.Upper(6, PaintPebbles, Pass);
    b.Upper(
        7, [](TArtCanvas& c, int x, int y) { PaintFlowers(c, x, y, Rgb(232, 64, 72), 61); }, Pass);
    b.Upper(
        8, [](TArtCanvas& c, int x, int y) { PaintFlowers(c, x, y, Rgb(248, 216, 64), 62); }, Pass);
    b.Upper(9, PaintGrassTuft, Pass);
    b.Upper(10, PaintStump, Block);
    b.Upper(11, PaintSign, Block);
    b.Upper(
        12, [](TArtCanvas& c, int x, int y) { PaintFence(c, x, y, true, false); }, Block);
    b.Upper(
        13, [](TArtCanvas& c, int x, int y) { PaintFence(c, x, y, false, true); }, Block);
    b.Upper(
        14, [](TArtCanvas& c, int x, int y) { PaintFence(c, x, y, false, false); }, Block);
    b.Upper(15, PaintWell, Block);
    b.Upper(16, PaintBarrel, Block);
    b.Upper(17, PaintCrate, Block);
    b.Upper(
        18, [](TArtCanvas& c, int x, int y) { PaintChest(c, x, y, false); }, Block);
    b.Upper(
        19, [](TArtCanvas& c, int x, int y) { PaintChest(c, x, y, true); }, Block);
    b.Upper(20, PaintGrave, Block);
    // Top and foot are separate tiles because their passage differs: one can pass at the top,
    // while the foot blocks.
    b.Upper(21, PaintLampTop, Star);
    b.Upper(27, PaintLampFoot, Block); // below the lamp's top in the palette
    b.Upper(
        22, [](TArtCanvas& c, int x, int y) { PaintPot(c, x, y, Rgb(184, 112, 72)); }, Block);
    // Pieces of several cells sit in the palette as they stand on the map (six per palette row).
    for (int part = 0; part < 4; ++part)
        b.Upper(
            24 + (part % 2) + 6 * (part / 2),
            [part](TArtCanvas& c, int x, int y) { PaintBigTreePart(c, x, y, part); },
            part < 2 ? Star : Block);
    // The two houses differ only in the roof colour. House 0 starts at tile 33 and house 1 at 51,
    // 18 tiles or three palette rows later, and both fill the right half of the palette.
    const TColour roofs[2] = {Rgb(184, 64, 48), Rgb(64, 96, 168)};
    for (int h = 0; h < 2; ++h)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // The middle cell of the bottom row, tile 46 in the first house and 64 in the
                // second, is the one part that can be entered.
                const bool door = row == 2 && col == 1;
                b.Upper(
                    33 + 18 * h + 6 * row + col,
                    [=](TArtCanvas& c, int x, int y) { PaintHousePart(c, x, y, col, row, roofs[h]); },
                    door ? Pass : Block);
            }
    return b.Finish(0, 0);
}

// Builds the indoor set in the same way. Here patches border on either floorboards or stone, so a
// patch should be laid on the floor its outside was painted with. Carpet, earth and light chequers
// again exist both as auto tile and plain tile.
TSampleTileSet MakeInteriorTileSet()
{
    TTileSetBuilder b(InteriorChipSet);
    const TTexture floorBoards = Planks(Rgb(180, 132, 84), false);
    const TTexture stone = Bricks(Rgb(156, 152, 144), Rgb(112, 108, 104), 8, 8, 71);

    // Here water A is edged with stone and water B with floorboards.
    b.Water(Waves(Rgb(72, 128, 200), Rgb(160, 200, 240), Rgb(56, 104, 176), 3),
            Waves(Rgb(32, 56, 112), Rgb(72, 104, 160), Rgb(24, 44, 96), 2), stone, Rgb(196, 192, 184),
            floorBoards, Rgb(120, 84, 52));
    b.WaterTables(Block, TerrainSea, TerrainDeepSea);
    // Fire and fountain block the way, while the magic circle (k = 2) can be stepped on. All three
    // count as floor, unlike the field's first two, which are sea.
    for (int k = 0; k < 3; ++k)
        b.Animated(
            k, [k](TArtCanvas& c, int x, int y, int f) { PaintInteriorAnimated(c, x, y, k, f); },
            k == 2 ? Pass : Block, TerrainFloor);

    const auto carpet = [](TColour base) {
        return [base](int i, int j) {
            // Two sets of diagonals, 8 pixels apart, cross into a diamond lattice. As 8 divides
            // 16, the lines carry on from one cell to the next.
            if ((i + j) % 8 == 0 || (i - j + 16) % 8 == 0)
                return Shade(base, 1.2);
            return base;
        };
    };
    b.AutoTile(0, Patch(carpet(Rgb(176, 40, 48)), floorBoards, Rgb(232, 192, 80), 2.5), Pass, TerrainFloor);
    b.AutoTile(1, Patch(carpet(Rgb(48, 72, 160)), floorBoards, Rgb(232, 192, 80), 2.5), Pass, TerrainFloor);
    b.AutoTile(2, Patch(carpet(Rgb(40, 128, 72)), floorBoards, Rgb(232, 192, 80), 2.5), Pass, TerrainFloor);
    b.AutoTile(3, Patch(stone, floorBoards, Rgb(96, 92, 88)), Pass, TerrainFloor);
    b.AutoTile(4,
               TPatchStyle{Speckled(Rgb(56, 52, 60), Rgb(44, 40, 48), Rgb(72, 68, 76), 75), floorBoards,
                           Rgb(120, 116, 124), Rgb(40, 36, 44), 3.0, 2.0, 1.4},
               Block, TerrainFloor);
    b.AutoTile(
        5,
        Patch(Speckled(Rgb(144, 112, 80), Rgb(124, 96, 68), Rgb(160, 128, 96), 76), stone, Rgb(108, 84, 60)),
        Pass, TerrainFloor);
    b.AutoTile(6, TPatchStyle{Flat(Rgb(12, 8, 16)), stone, Rgb(72, 68, 64), Rgb(28, 24, 32), 3.0, 3.0, 1.4},
               Block, TerrainFloor);
    // Seam lines on rows 7 and 15 and on column 15 divide each cell into two mats, one above the
    // other.
    b.AutoTile(
        7,
        Patch([](int i,
                 int j) { return (j % 8 == 7 || i % 16 == 15) ? Rgb(156, 148, 88) : Rgb(200, 192, 120); },
              floorBoards, Rgb(136, 128, 72)),
        Pass, TerrainFloor);
    b.AutoTile(
        8,
        Patch([](int i, int j) { return ((i / 8) + (j / 8)) % 2 ? Rgb(232, 228, 220) : Rgb(208, 204, 200); },
              stone, Rgb(168, 164, 160)),
        Pass, TerrainFloor);
    b.AutoTile(9,
               Patch(Speckled(Rgb(228, 208, 156), Rgb(208, 188, 136), Rgb(240, 224, 180), 79), stone,
                     Rgb(188, 168, 112)),
               Pass, TerrainDesert);
    b.AutoTile(10, Patch(Grass(), stone, Rgb(56, 112, 48)), Pass, TerrainPlain);
    b.AutoTile(11,
               Patch(
                   [](int i, int j) {
                       // The sum of two waves lies between -2 and 2. Above 0.8 is the brightest
                       // colour, down to -0.6 the orange, and the rest is the dark crust.
                       const double s = std::sin(i * 0.7 + j * 0.3) + std::sin(j * 0.9);
                       return s > 0.8 ? Rgb(255, 200, 64) : (s > -0.6 ? Rgb(232, 96, 32) : Rgb(176, 48, 24));
                   },
                   stone, Rgb(80, 40, 32)),
               Block, TerrainFloor);

    const auto cell = [](const TTexture& t) {
        return [t](TArtCanvas& c, int x, int y) { PaintCell(c, x, y, t); };
    };
    b.Lower(0, cell(floorBoards), Pass, TerrainFloor);
    b.Lower(1, cell(stone), Pass, TerrainFloor);
    // Squares of 8 pixels, starting dark at the top left. A cell holds two squares each way, so
    // the chequer continues across cell borders.
    b.Lower(2,
            cell([](int i, int j) { return ((i / 8) + (j / 8)) % 2 ? Rgb(232, 228, 220) : Rgb(48, 48, 56); }),
            Pass, TerrainFloor);
    b.Lower(3, cell([](int i, int j) {
                return ((i / 8) + (j / 8)) % 2 ? Rgb(232, 228, 220) : Rgb(208, 204, 200);
            }),
            Pass, TerrainFloor);
    b.Lower(4, cell(Speckled(Rgb(144, 112, 80), Rgb(124, 96, 68), Rgb(160, 128, 96), 76)), Pass,
            TerrainFloor);
    b.Lower(5, cell(Planks(Rgb(152, 96, 56), true)), Pass, TerrainFloor);
    // Walls: faces of brick, stone and wood, and the dark top seen from above.
    b.Lower(6, cell(Bricks(Rgb(180, 96, 72), Rgb(124, 100, 88), 4, 8, 81)), Block, TerrainFloor);
    b.Lower(7, cell(Bricks(Rgb(148, 144, 136), Rgb(96, 92, 88), 5, 8, 82)), Block, TerrainFloor);
    b.Lower(8, cell(Planks(Rgb(160, 112, 64), true)), Block, TerrainFloor);
    b.Lower(9, cell(Speckled(Rgb(48, 44, 52), Rgb(36, 32, 40), Rgb(60, 56, 64), 84)), Block, TerrainFloor);
    b.Lower(
        10,
        [&](TArtCanvas& c, int x, int y) {
            // Repeats the brick texture of wall tile 7, down to the seed, so the window can
            // replace any piece of that wall. The door in tile 14 does the same. Glass comes
            // first, then the frame and the bars over it.
            PaintCell(c, x, y, Bricks(Rgb(148, 144, 136), Rgb(96, 92, 88), 5, 8, 82));
            c.FillRect(x + 3, y + 3, 10, 9, Rgb(112, 168, 224));
            c.FrameRect(x + 3, y + 3, 10, 9, Rgb(88, 60, 36));
            c.FillRect(x + 8, y + 3, 1, 9, Rgb(88, 60, 36));
            c.FillRect(x + 3, y + 7, 10, 1, Rgb(88, 60, 36));
        },
        Block, TerrainFloor);
    b.Lower(
        11, [](TArtCanvas& c, int x, int y) { Stairs(c, x, y, Rgb(168, 160, 148)); }, Pass, TerrainFloor);
    b.Lower(
        12,
        [](TArtCanvas& c, int x, int y) {
            // Each row is 0.05 darker than the one above, with another 0.2 off on every fourth.
            // The factor falls from 1.0 on row 0 to 0.05 on row 15, so the steps sink into near
            // black.
            for (int j = 0; j < 16; ++j)
                c.FillRect(x, y + j, 16, 1,
                           Shade(Rgb(148, 140, 128), 1.0 - j * 0.05 - (j % 4 == 3 ? 0.2 : 0)));
        },
        Pass, TerrainFloor);
    b.Lower(13, cell(Flat(Rgb(8, 8, 12))), Block, TerrainFloor);
    b.Lower(
        14,
        [&](TArtCanvas& c, int x, int y) {
            PaintCell(c, x, y, Bricks(Rgb(148, 144, 136), Rgb(96, 92, 88), 5, 8, 82));
            c.FillRect(x + 3, y + 2, 10, 14, Rgb(132, 88, 48));
            c.FrameRect(x + 3, y + 2, 10, 14, Rgb(88, 56, 32));
            c.Set(x + 10, y + 9, Rgb(232, 192, 64));
        },
        Pass, TerrainFloor);
    b.Lower(15, cell(carpet(Rgb(176, 40, 48))), Pass, TerrainFloor);

    // Furniture and things on the upper layer.
    const TColour wood = Rgb(160, 108, 60), woodDark = Rgb(112, 72, 40), ink = Rgb(28, 24, 20);
    // Most of the furniture follows this pattern: the parts first, back to front, then Outline in
    // ink as the last step, once the shape is complete.
    b.Upper(
        1,
        [&](TArtCanvas& c, int x, int y) { // table
            c.FillRect(x + 1, y + 3, 14, 8, wood);
            c.FillRect(x + 1, y + 3, 14, 1, Shade(wood, 1.25));
            c.FillRect(x + 2, y + 11, 2, 4, woodDark);
            c.FillRect(x + 12, y + 11, 2, 4, woodDark);
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    b.Upper(
        2,
        [&](TArtCanvas& c, int x, int y) { // chair seen from the front
            c.FillRect(x + 4, y + 1, 8, 7, wood);
            c.FillRect(x + 3, y + 8, 10, 3, Shade(wood, 1.15));
            c.FillRect(x + 4, y + 11, 2, 4, woodDark);
            c.FillRect(x + 10, y + 11, 2, 4, woodDark);
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    b.Upper(
        3,
        [&](TArtCanvas& c, int x, int y) { // stool
            c.FillEllipse(x + 8.0, y + 8.0, 4.5, 2.5, Shade(wood, 1.15));
            c.FillRect(x + 5, y + 9, 2, 5, woodDark);
            c.FillRect(x + 9, y + 9, 2, 5, woodDark);
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    b.Upper(
        4,
        [&](TArtCanvas& c, int x, int y) { // bed, head end
            c.FillRect(x + 1, y + 1, 14, 15, woodDark);
            c.FillRect(x + 2, y + 4, 12, 12, Rgb(240, 240, 232));
            c.FillRect(x + 3, y + 5, 10, 5, Rgb(255, 255, 255));
            c.FillRect(x + 2, y + 12, 12, 4, Rgb(72, 104, 184));
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    // Tile 10 is 4 + 6, so it sits right below the head end in the palette. The blue blanket fills
    // the last four rows of the head end and goes on from row 0 here, which lets the halves join.
    b.Upper(
        10,
        [&](TArtCanvas& c, int x, int y) { // bed, foot end
            c.FillRect(x + 1, y, 14, 14, woodDark);
            c.FillRect(x + 2, y, 12, 12, Rgb(72, 104, 184));
            c.FillRect(x + 2, y + 4, 12, 1, Rgb(96, 128, 208));
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    // The upper half is tile 5 and the lower half tile 11, one palette row further down. Both fill
    // the full height of the cell so that no gap shows between them.
    for (int part = 0; part < 2; ++part)
        b.Upper(
            5 + 6 * part,
            [&, part](TArtCanvas& c, int x, int y) { // bookshelf
                c.FillRect(x + 1, y, 14, 16, woodDark);
                for (int shelf = 0; shelf < 2; ++shelf) {
                    const int sy = y + 2 + shelf * 7;
                    for (int k = 0; k < 6; ++k) {
                        // Counting the shelves 0 to 3 over both halves gives each its own row of
                        // books. The hash depends only on its arguments, so asking twice gives the
                        // same number and the colours stay the same on each run.
                        const TColour spine = Hash(k, shelf + part * 2, 91) % 3 == 0   ? Rgb(176, 48, 48)
                                              : Hash(k, shelf + part * 2, 91) % 3 == 1 ? Rgb(48, 96, 160)
                                                                                       : Rgb(64, 136, 72);
                        c.FillRect(x + 2 + 2 * k, sy, 2, 5, spine);
                    }
                    c.FillRect(x + 1, sy + 5, 14, 1, wood);
                }
                c.Outline(x, y, 16, 16, ink);
            },
            Block);
    b.Upper(
        6,
        [&](TArtCanvas& c, int x, int y) { // cupboard
            c.FillRect(x + 1, y + 1, 14, 15, wood);
            c.FrameRect(x + 2, y + 2, 6, 12, woodDark);
            c.FrameRect(x + 8, y + 2, 6, 12, woodDark);
            c.Set(x + 7, y + 8, Rgb(232, 192, 64));
            c.Set(x + 9, y + 8, Rgb(232, 192, 64));
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    b.Upper(
        7, [](TArtCanvas& c, int x, int y) { PaintPot(c, x, y, Rgb(184, 112, 72)); }, Block);
    b.Upper(
        8, [](TArtCanvas& c, int x, int y) { PaintPot(c, x, y, Rgb(96, 136, 184)); }, Block);
    b.Upper(9, PaintBarrel, Block);
    b.Upper(12, PaintCrate, Block);
    b.Upper(
        13, [](TArtCanvas& c, int x, int y) { PaintChest(c, x, y, false); }, Block);
    b.Upper(
        14, [](TArtCanvas& c, int x, int y) { PaintChest(c, x, y, true); }, Block);
    b.Upper(
        15,
        [&](TArtCanvas& c, int x, int y) { // candle stand
            c.FillRect(x + 7, y + 6, 2, 8, Rgb(200, 176, 96));
            c.FillRect(x + 5, y + 13, 6, 2, Rgb(160, 136, 72));
            c.FillRect(x + 7, y + 3, 2, 3, Rgb(248, 244, 232));
            c.FillRect(x + 7, y + 1, 2, 2, Rgb(255, 200, 64));
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    // Torch and painting are meant to hang on a wall, so they leave the way open and carry the
    // star mark instead of blocking.
    b.Upper(
        16,
        [&](TArtCanvas& c, int x, int y) { // torch on a wall
            c.FillRect(x + 7, y + 7, 2, 6, woodDark);
            c.FillEllipse(x + 8.0, y + 5.0, 2.5, 3.5, Rgb(240, 120, 40));
            c.FillEllipse(x + 8.0, y + 5.5, 1.2, 2.0, Rgb(255, 232, 120));
            c.Outline(x, y, 16, 16, ink);
        },
        Star);
    b.Upper(
        17,
        [&](TArtCanvas& c, int x, int y) { // painting
            c.FillRect(x + 2, y + 3, 12, 9, Rgb(200, 160, 64));
            c.FillRect(x + 3, y + 4, 10, 7, Rgb(120, 176, 224));
            c.FillRect(x + 3, y + 8, 10, 3, Rgb(72, 140, 64));
            c.Outline(x, y, 16, 16, ink);
        },
        Star);
    // Tiles 18 to 20 are the left end, middle and right end. Only the ends get a dark edge, so any
    // number of middle pieces can be set between them. They use Counter where other furniture uses
    // Block.
    for (int part = 0; part < 3; ++part)
        b.Upper(
            18 + part,
            [&, part](TArtCanvas& c, int x, int y) { // shop counter
                c.FillRect(x, y + 4, 16, 10, wood);
                c.FillRect(x, y + 4, 16, 2, Shade(wood, 1.25));
                if (part == 0)
                    c.FillRect(x, y + 4, 2, 10, woodDark);
                if (part == 2)
                    c.FillRect(x + 14, y + 4, 2, 10, woodDark);
                c.Outline(x, y, 16, 16, ink);
            },
            Counter);
    b.Upper(
        21,
        [](TArtCanvas& c, int x, int y) { // potted plant
            // The pot is moved down and the bush up by 4 pixels each. The bush comes second, so
            // its leaves cover the pot where they overlap.
            PaintPot(c, x, y + 4, Rgb(168, 96, 64));
            PaintBush(c, x, y - 4, Rgb(64, 148, 60));
        },
        Block);
    b.Upper(
        22,
        [&](TArtCanvas& c, int x, int y) { // clock
            c.FillRect(x + 4, y, 8, 16, woodDark);
            c.FillEllipse(x + 8.0, y + 4.5, 3.0, 3.0, Rgb(240, 232, 208));
            c.Line(x + 8, y + 4, x + 8, y + 2, ink);
            c.Line(x + 8, y + 4, x + 10, y + 4, ink);
            c.FillRect(x + 7, y + 9, 2, 5, Rgb(232, 192, 64));
            c.Outline(x, y, 16, 16, ink);
        },
        Block);
    // Lies flat on the floor, so it can be walked on and is drawn without the ink outline.
    b.Upper(
        23,
        [&](TArtCanvas& c, int x, int y) { // rug
            c.FillRect(x + 1, y + 3, 14, 10, Rgb(152, 56, 104));
            c.FrameRect(x + 2, y + 4, 12, 8, Rgb(232, 192, 80));
        },
        Pass);
    // Differs from the field set in the water animation value, 1 instead of 0. The animation speed
    // is 0 in both.
    return b.Finish(1, 0);
}

} // namespace samples
