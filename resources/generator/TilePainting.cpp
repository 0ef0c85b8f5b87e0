/*
 * Draws 16 x 16 tiles pixel by pixel onto the caller's canvas. For terrain, PatchDepth turns a
 * pixel into a signed distance from the patch's edge, PaintPatchCell picks a colour by that depth,
 * and PaintAutoTileBlock runs it with a different side and notch mask per cell. Object painters
 * lay shapes from back to front, later ones covering earlier ones, so the order of their calls
 * matters. The big tree and the house are painted whole on a scratch canvas, from which one cell
 * is copied. Scattered pixels come from Noise and Hash with seeds, and nothing is kept between
 * calls.
 */
#include "TilePainting.h"

#include <algorithm>
#include <cmath>

namespace samples {

namespace {

constexpr TColour Ink = Rgb(28, 24, 20); // outlines
constexpr TColour Bark = Rgb(112, 72, 40);
constexpr TColour BarkDark = Rgb(80, 50, 28);
constexpr TColour Wood = Rgb(168, 116, 64);
constexpr TColour WoodDark = Rgb(124, 82, 44);
constexpr TColour WoodLight = Rgb(204, 156, 96);
constexpr TColour StoneGrey = Rgb(148, 144, 136);
constexpr TColour StoneDark = Rgb(100, 96, 92);
constexpr TColour StoneLight = Rgb(188, 184, 176);
constexpr TColour Iron = Rgb(72, 72, 80);
constexpr TColour Gold = Rgb(232, 192, 64);

// Signed depth of a pixel centre inside a patch cell: negative outside, growing inwards.
double PatchDepth(double px, double py, int sides, int notches, double m, double r)
{
    constexpr double size = 16.0;
    // A side whose bit is not set is moved this far away, so it never wins the minimum below and
    // the patch runs on into the neighbouring cell.
    constexpr double far = 1e9;
    const double left = (sides & SideLeft) ? m : -far;
    const double right = (sides & SideRight) ? size - m : far;
    const double top = (sides & SideTop) ? m : -far;
    const double bottom = (sides & SideBottom) ? size - m : far;
    // The nearest side decides. With only SideLeft and m = 3, the pixel centre at px = 0.5 has
    // depth -2.5 and the one at px = 3.5 has 0.5.
    double d = std::min(std::min(px - left, right - px), std::min(py - top, bottom - py));

    // Rounded outer corners where two open sides meet.
    const auto corner = [&](bool both, double cx, double cy, bool inX, bool inY) {
        // Applies only in the r x r square next to the corner, where the distance to an arc
        // replaces the straight one. With m = r = 3 the arc's centre is (6, 6): the pixel at (3.5,
        // 3.5) has straight depth 0.5, but 3 - 3.54 = -0.54 puts it outside.
        if (both && inX && inY)
            d = std::min(d, r - std::hypot(px - cx, py - cy));
    };
    corner((sides & SideLeft) && (sides & SideTop), left + r, top + r, px < left + r, py < top + r);
    corner((sides & SideRight) && (sides & SideTop), right - r, top + r, px > right - r, py < top + r);
    corner((sides & SideLeft) && (sides & SideBottom), left + r, bottom - r, px<left + r, py> bottom - r);
    corner((sides & SideRight) && (sides & SideBottom), right - r, bottom - r, px > right - r,
           py > bottom - r);

    // Notches: a square of the margin's size at the corner, its inner corner rounded.
    const double rn = std::min(2.0, m);
    // The square is centred on the cell's own corner, so just a quarter of it lies in this cell.
    // rn is capped at m to keep the half extent m - rn from going negative.
    const auto notch = [&](int bit, double cx, double cy) {
        if (!(notches & bit))
            return;
        const double qx = std::abs(px - cx) - (m - rn), qy = std::abs(py - cy) - (m - rn);
        // Beyond the core in both directions the distance is round, otherwise straight. With m = 3
        // and rn = 2, (2.5, 0.5) gives 1.5 - 2 = -0.5, outside, while (2.5, 2.5) gives 2.12 - 2 =
        // 0.12, just inside.
        const double s = (qx > 0 && qy > 0) ? std::hypot(qx, qy) - rn : std::max(qx, qy) - rn;
        // Taking the minimum means a notch can remove area from the patch but never add any.
        d = std::min(d, s);
    };
    notch(NotchTopLeft, 0, 0);
    notch(NotchTopRight, size, 0);
    notch(NotchBottomLeft, 0, size);
    notch(NotchBottomRight, size, size);
    return d;
}

} // namespace

// The returned function holds copies of the arguments, so it can be kept in a TPatchStyle after
// this call returns.
TTexture Speckled(TColour base, TColour dark, TColour light, uint32_t seed, double darkShare,
                  double lightShare)
{
    return [=](int i, int j) {
        // Masking wraps the coordinates to 0..15, so the speckles repeat every 16 pixels and
        // neighbouring cells show the same pattern.
        const double n = Noise(i & 15, j & 15, seed);
        if (n < darkShare)
            return dark;
        // With the default shares, noise below 0.18 is dark and above 0.9 light. Dark is tested
        // first and wins if the two ranges overlap.
        if (n > 1.0 - lightShare)
            return light;
        return base;
    };
}

TTexture Flat(TColour c)
{
    return [c](int, int) { return c; };
}

// The texture is given tile-local coordinates, so the result does not depend on where the cell
// lies on the canvas.
void PaintCell(TArtCanvas& canvas, int x, int y, const TTexture& texture)
{
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            canvas.Set(x + i, y + j, texture(i, j));
}

void PaintPatchCell(TArtCanvas& canvas, int x, int y, int sides, int notches, const TPatchStyle& style)
{
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            // Depth is measured at the pixel's centre, hence the half pixel.
            const double d = PatchDepth(i + 0.5, j + 0.5, sides, notches, style.Margin, style.Radius);
            // Bands from the edge inwards: outside, rim, one more pixel of shade, then inside. At
            // a straight side with the default margin and rim width the depths run 0.5, 1.5, 2.5,
            // giving one rim pixel, one shade pixel and then the inside. If Rim is Clear, the
            // shade band reaches out to the edge itself.
            TColour c;
            if (d < 0)
                c = style.Outside(i, j);
            else if (d < style.RimWidth && style.Rim != Clear)
                c = style.Rim;
            else if (d < style.RimWidth + 1.0 && style.InnerShade != Clear)
                c = style.InnerShade;
            else
                c = style.Inside(i, j);
            canvas.Set(x + i, y + j, c);
        }
}

// Covers 48 x 64 pixels: a top row of three special cells and the 3 x 3 area below it.
void PaintAutoTileBlock(TArtCanvas& canvas, int x, int y, const TPatchStyle& style)
{
    PaintPatchCell(canvas, x, y, AllSides, 0, style);        // the icon: a lone patch
    canvas.FillRect(x + 16, y, 16, 16, Clear);               // no link marker
    // No side is open here, so the four inner corners share one cell, each in its own corner.
    PaintPatchCell(canvas, x + 32, y, 0, AllNotches, style); // inner corners
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The position in the 3 x 3 area gives the open sides: the top-left cell gets SideLeft
            // | SideTop = 3, the middle cell 0, which is plain inside.
            const int sides = (c == 0 ? SideLeft : 0) | (c == 2 ? SideRight : 0) | (r == 0 ? SideTop : 0) |
                              (r == 2 ? SideBottom : 0);
            PaintPatchCell(canvas, x + 16 * c, y + 16 + 16 * r, sides, 0, style);
        }
}

void PaintRoundTree(TArtCanvas& c, int x, int y, TColour leaves)
{
    // The trunk comes first so that the crown covers its upper end.
    c.FillRect(x + 7, y + 10, 3, 5, Bark);
    c.FillRect(x + 7, y + 10, 1, 5, BarkDark);
    c.FillEllipse(x + 8.5, y + 6.5, 6.5, 6.0, leaves);
    c.FillEllipse(x + 7.0, y + 5.0, 3.5, 3.0, Shade(leaves, 1.2));
    c.FillEllipse(x + 10.5, y + 9.0, 3.0, 2.2, Shade(leaves, 0.8));
    // The leaf colour is the hash seed, so trees of one colour have the same highlights. The
    // remainders keep them within columns 4..12 and rows 2..9 of the cell.
    for (int k = 0; k < 6; ++k)
        c.Set(x + 4 + int(Hash(k, 1, leaves) % 9), y + 2 + int(Hash(k, 2, leaves) % 8), Shade(leaves, 1.35));
    // Runs after all the shapes, so the outline follows the finished tree rather than its parts.
    c.Outline(x, y, 16, 16, Ink);
}

void PaintPineTree(TArtCanvas& c, int x, int y)
{
    const TColour needles = Rgb(40, 112, 64);
    c.FillRect(x + 7, y + 12, 2, 3, Bark);
    for (int j = 0; j < 12; ++j) {
        // j % 4 widens each tier row by row and then starts again, while j / 3 makes lower tiers
        // wider. Rows 0..4 give 1, 2, 3, 5, 2; the last row gives 1 + 3 + 3 = 7, so the tree is at
        // most 14 pixels wide and leaves a free column on each side for the outline.
        const int half = 1 + (j % 4) + j / 3;
        // The widest row of each tier is darkened, which separates it from the tier below.
        c.FillRect(x + 8 - half, y + 1 + j, 2 * half, 1, j % 4 == 3 ? Shade(needles, 0.75) : needles);
        c.Set(x + 8 - half, y + 1 + j, Shade(needles, 1.3));
    }
    c.Outline(x, y, 16, 16, Ink);
}

void PaintBush(TArtCanvas& c, int x, int y, TColour leaves)
{
    c.FillEllipse(x + 5.5, y + 10.0, 4.5, 4.0, leaves);
    c.FillEllipse(x + 10.5, y + 10.0, 4.5, 4.0, leaves);
    // The lighter top lobe overlaps both lower ones and joins them into one bush.
    c.FillEllipse(x + 8.0, y + 7.0, 4.5, 4.0, Shade(leaves, 1.1));
    c.FillEllipse(x + 7.0, y + 6.0, 2.0, 1.5, Shade(leaves, 1.3));
    c.Outline(x, y, 16, 16, Ink);
}

void PaintRock(TArtCanvas& c, int x, int y)
{
    c.FillEllipse(x + 8.0, y + 9.5, 6.5, 5.0, StoneGrey);
    c.FillEllipse(x + 6.5, y + 8.0, 3.5, 2.5, StoneLight);
    c.FillRect(x + 4, y + 12, 9, 2, StoneDark);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintPebbles(TArtCanvas& c, int x, int y)
{
    // Offsets of the top-left pixel of each 2 x 2 pebble; they must stay at or below 14 to fit in
    // the cell.
    const int spots[][2] = {{3, 4}, {10, 3}, {6, 10}, {12, 11}, {2, 13}};
    for (const auto& s : spots) {
        c.FillRect(x + s[0], y + s[1], 2, 2, StoneGrey);
        c.Set(x + s[0], y + s[1], StoneLight);
        c.Set(x + s[0] + 1, y + s[1] + 1, StoneDark);
    }
}

void PaintFlowers(TArtCanvas& c, int x, int y, TColour petals, uint32_t seed)
{
    for (int k = 0; k < 5; ++k) {
        // Centres fall in 2..13, so the petals and stem, one pixel further out, stay inside the
        // cell. The same seed gives the same arrangement.
        const int fx = x + 2 + int(Hash(k, 7, seed) % 12), fy = y + 2 + int(Hash(k, 9, seed) % 12);
        c.Set(fx, fy + 1, Rgb(40, 120, 40));
        c.Set(fx - 1, fy, petals);
        c.Set(fx + 1, fy, petals);
        c.Set(fx, fy - 1, petals);
        c.Set(fx, fy, Rgb(248, 232, 120));
    }
}

void PaintGrassTuft(TArtCanvas& c, int x, int y)
{
    const TColour blade = Rgb(64, 148, 56), tip = Rgb(120, 196, 88);
    for (int k = 0; k < 4; ++k) {
        const int bx = x + 3 + 3 * k;
        // Odd blades lean right and even ones left: the bases at 3, 6, 9, 12 end in tips at 2, 7,
        // 8, 13.
        c.Line(bx, y + 14, bx + (k % 2 ? 1 : -1), y + 6 + k % 3, blade);
        c.Set(bx + (k % 2 ? 1 : -1), y + 6 + k % 3, tip);
    }
}

void PaintStump(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 4, y + 8, 8, 6, Bark);
    c.FillEllipse(x + 8.0, y + 8.0, 4.0, 2.0, WoodLight);
    c.FillEllipse(x + 8.0, y + 8.0, 1.5, 0.8, WoodDark);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintSign(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 7, y + 8, 2, 7, WoodDark);
    // The board covers the top row of the post, so the post seems to stand behind it.
    c.FillRect(x + 2, y + 2, 12, 7, Wood);
    c.FillRect(x + 2, y + 2, 12, 1, WoodLight);
    c.FillRect(x + 4, y + 4, 8, 1, WoodDark);
    c.FillRect(x + 4, y + 6, 6, 1, WoodDark);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintFence(TArtCanvas& c, int x, int y, bool horizontal, bool vertical)
{
    if (horizontal) {
        // Rails span the full cell width so that they meet those of the next cell.
        c.FillRect(x, y + 6, 16, 2, Wood);
        c.FillRect(x, y + 11, 16, 2, Wood);
        c.FillRect(x, y + 6, 16, 1, WoodLight);
    }
    if (vertical) {
        c.FillRect(x + 7, y, 2, 16, Wood);
        c.FillRect(x + 7, y, 1, 16, WoodLight);
    }
    // The post is drawn last, over the rails, and is drawn even when both flags are false.
    c.FillRect(x + 6, y + 3, 4, 12, WoodDark);
    c.FillRect(x + 6, y + 3, 4, 1, WoodLight);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintWell(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 2, y + 1, 1, 8, WoodDark);
    c.FillRect(x + 13, y + 1, 1, 8, WoodDark);
    c.FillRect(x + 1, y + 1, 14, 2, Rgb(176, 64, 48));
    c.FillEllipse(x + 8.0, y + 10.5, 6.5, 4.5, StoneGrey);
    // The dark opening is smaller than the stone ellipse and lies over it, which leaves a ring of
    // stone as the rim.
    c.FillEllipse(x + 8.0, y + 9.5, 4.5, 2.5, Rgb(24, 40, 72));
    c.FillRect(x + 2, y + 12, 12, 2, StoneDark);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintBarrel(TArtCanvas& c, int x, int y)
{
    c.FillEllipse(x + 8.0, y + 9.0, 5.5, 6.5, Wood);
    c.FillRect(x + 3, y + 5, 11, 1, Iron);
    c.FillRect(x + 3, y + 12, 11, 1, Iron);
    c.FillEllipse(x + 8.0, y + 3.8, 4.5, 1.6, WoodLight);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintCrate(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 2, y + 3, 12, 12, Wood);
    c.FrameRect(x + 2, y + 3, 12, 12, WoodDark);
    c.Line(x + 3, y + 4, x + 12, y + 13, WoodDark);
    c.Line(x + 12, y + 4, x + 3, y + 13, WoodDark);
    c.FillRect(x + 3, y + 4, 10, 1, WoodLight);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintChest(TArtCanvas& c, int x, int y, bool open)
{
    const TColour lid = Rgb(152, 56, 40);
    // Both forms end at row 8, so the body from row 9 down fits either one.
    if (open) {
        c.FillRect(x + 2, y + 2, 12, 4, Shade(lid, 0.7));
        c.FillRect(x + 3, y + 6, 10, 3, Rgb(40, 24, 16));
        c.Set(x + 6, y + 7, Gold);
        c.Set(x + 9, y + 7, Gold);
    } else {
        c.FillRect(x + 2, y + 4, 12, 5, lid);
        c.FillRect(x + 2, y + 4, 12, 1, Shade(lid, 1.3));
    }
    c.FillRect(x + 2, y + 9, 12, 5, Shade(lid, 0.85));
    c.FillRect(x + 2, y + 9, 12, 1, Gold);
    c.FillRect(x + 7, y + 8, 2, 3, Gold);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintPot(TArtCanvas& c, int x, int y, TColour clay)
{
    c.FillEllipse(x + 8.0, y + 10.0, 5.0, 4.5, clay);
    c.FillRect(x + 5, y + 3, 6, 3, clay);
    c.FillRect(x + 4, y + 3, 8, 1, Shade(clay, 1.25));
    c.FillEllipse(x + 6.5, y + 9.0, 1.5, 2.0, Shade(clay, 1.3));
    c.Outline(x, y, 16, 16, Ink);
}

void PaintGrave(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 4, y + 5, 8, 10, StoneGrey);
    c.FillEllipse(x + 8.0, y + 5.5, 4.0, 3.5, StoneGrey);
    c.FillRect(x + 7, y + 5, 2, 6, StoneDark);
    c.FillRect(x + 5, y + 7, 6, 2, StoneDark);
    c.FillRect(x + 3, y + 14, 10, 1, StoneDark);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintLampTop(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 4, y + 5, 8, 9, Rgb(248, 224, 128));
    c.FillRect(x + 5, y + 6, 6, 7, Rgb(255, 248, 200));
    c.FillRect(x + 3, y + 3, 10, 2, Iron);
    c.FillRect(x + 7, y + 1, 2, 2, Iron);
    // This stub uses the same two columns as the pole in PaintLampFoot, so the two cells join when
    // the foot is placed directly below.
    c.FillRect(x + 7, y + 14, 2, 2, Iron);
    c.Outline(x, y, 16, 16, Ink);
}

void PaintLampFoot(TArtCanvas& c, int x, int y)
{
    c.FillRect(x + 7, y, 2, 13, Iron);
    c.FillRect(x + 5, y + 12, 6, 3, Iron);
    c.Set(x + 7, y + 2, Rgb(120, 120, 132));
    c.Outline(x, y, 16, 16, Ink);
}

void PaintBigTreePart(TArtCanvas& c, int x, int y, int part)
{
    // Each call paints the complete tree again. With the fixed colour and hash seed the result is
    // identical, so the four quarters fit together.
    TArtCanvas tree(32, 32);
    const TColour leaves = Rgb(52, 132, 56);
    tree.FillRect(13, 20, 6, 11, Bark);
    tree.FillRect(13, 20, 2, 11, BarkDark);
    tree.FillRect(10, 29, 12, 2, BarkDark);
    tree.FillEllipse(16.0, 13.0, 14.5, 11.5, leaves);
    tree.FillEllipse(11.0, 9.0, 7.0, 5.5, Shade(leaves, 1.18));
    tree.FillEllipse(21.0, 17.0, 7.0, 4.5, Shade(leaves, 0.82));
    for (int k = 0; k < 14; ++k)
        tree.Set(4 + int(Hash(k, 3, 5) % 24), 3 + int(Hash(k, 4, 5) % 18), Shade(leaves, 1.35));
    // Outlined before cutting, so no line runs along the seams between the cells.
    tree.Outline(0, 0, 32, 32, Ink);
    // part must be 0..3: the remainder picks the column and the quotient the row, so part 3 copies
    // from (16, 16).
    c.Blit(tree, (part % 2) * 16, (part / 2) * 16, 16, 16, x, y);
}

void PaintHousePart(TArtCanvas& c, int x, int y, int column, int row, TColour roof)
{
    TArtCanvas house(48, 48);
    const TColour wall = Rgb(232, 216, 176), wallDark = Rgb(196, 176, 136);
    // Roof: two rows of tiles, slanted ends.
    for (int j = 0; j < 30; ++j) {
        // The slanted ends: the inset is 6 for rows 0 and 1, shrinks by one every two rows and is
        // 0 from row 12 on.
        const int inset = std::max(0, 6 - j / 2);
        house.FillRect(inset, j, 48 - 2 * inset, 1, j % 5 == 4 ? Shade(roof, 0.75) : roof);
    }
    for (int k = 0; k < 48; k += 6)
        house.FillRect(k, 2, 1, 28, Shade(roof, 0.85));
    house.FillRect(6, 0, 36, 2, Shade(roof, 1.25));
    // The shadow under the eaves fills rows 30 and 31, the last of the two roof cells; the wall
    // starts at row 32 with the third.
    house.FillRect(0, 30, 48, 2, Shade(roof, 0.6));
    // Wall with two windows and a door.
    house.FillRect(1, 32, 46, 16, wall);
    house.FillRect(1, 46, 46, 2, wallDark);
    // The windows mirror each other: 5 pixels from the left edge and 48 - 35 - 8 = 5 from the
    // right.
    for (int wx : {5, 35}) {
        house.FillRect(wx, 35, 8, 7, Rgb(96, 144, 200));
        house.FrameRect(wx, 35, 8, 7, WoodDark);
        house.FillRect(wx + 4, 35, 1, 7, WoodDark);
    }
    // Columns 19..28 keep the door wholly inside the middle cell.
    house.FillRect(19, 34, 10, 14, Wood);
    house.FrameRect(19, 34, 10, 14, WoodDark);
    house.Set(26, 41, Gold);
    house.Outline(0, 0, 48, 48, Ink);
    c.Blit(house, column * 16, row * 16, 16, 16, x, y);
}

} // namespace samples
