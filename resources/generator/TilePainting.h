// Painting helpers for 16 x 16 tiles: textures, joined patches (a terrain with a rim against
// what lies outside it, as the water and auto-joining blocks need) and the objects of the
// upper layer.
#pragma once

#include "ArtCanvas.h"

#include <functional>

namespace samples {

// A colour for a pixel at tile-local coordinates (0..15 each way).
using TTexture = std::function<TColour(int, int)>;

// Sides of a cell where the patch ends (what lies beyond is outside it).
enum : int { SideLeft = 1, SideTop = 2, SideRight = 4, SideBottom = 8, AllSides = 15 };
// Corners of a cell where the outside reaches in diagonally (inner corners).
enum : int {
    NotchTopLeft = 1,
    NotchTopRight = 2,
    NotchBottomLeft = 4,
    NotchBottomRight = 8,
    AllNotches = 15
};

struct TPatchStyle {
    TTexture Inside;
    TTexture Outside;
    TColour Rim = Clear;        // the line between inside and outside (Clear: none)
    TColour InnerShade = Clear; // inside pixels just within the rim (Clear: none)
    double Margin = 3.0;        // depth of the outside at an open side, in pixels
    double Radius = 3.0;        // rounding of outer corners
    double RimWidth = 1.2;
};

// A texture of a base colour sprinkled with darker and lighter pixels.
TTexture Speckled(TColour base, TColour dark, TColour light, uint32_t seed, double darkShare = 0.18,
                  double lightShare = 0.1);
// A texture of one colour.
TTexture Flat(TColour c);

// Fills the 16 x 16 cell at (x, y) with the texture.
void PaintCell(TArtCanvas& canvas, int x, int y, const TTexture& texture);
// Paints one 16 x 16 cell of a patch: the sides and notches given are outside.
void PaintPatchCell(TArtCanvas& canvas, int x, int y, int sides, int notches, const TPatchStyle& style);
// The 48 x 64 auto-joining block at (x, y): icon, an empty link marker, the inner corners and
// the framed 3 x 3 area.
void PaintAutoTileBlock(TArtCanvas& canvas, int x, int y, const TPatchStyle& style);

// Objects drawn on a transparent 16 x 16 cell at (x, y).
void PaintRoundTree(TArtCanvas& c, int x, int y, TColour leaves);
void PaintPineTree(TArtCanvas& c, int x, int y);
void PaintBush(TArtCanvas& c, int x, int y, TColour leaves);
void PaintRock(TArtCanvas& c, int x, int y);
void PaintPebbles(TArtCanvas& c, int x, int y);
void PaintFlowers(TArtCanvas& c, int x, int y, TColour petals, uint32_t seed);
void PaintGrassTuft(TArtCanvas& c, int x, int y);
void PaintStump(TArtCanvas& c, int x, int y);
void PaintSign(TArtCanvas& c, int x, int y);
void PaintFence(TArtCanvas& c, int x, int y, bool horizontal, bool vertical);
void PaintWell(TArtCanvas& c, int x, int y);
void PaintBarrel(TArtCanvas& c, int x, int y);
void PaintCrate(TArtCanvas& c, int x, int y);
void PaintChest(TArtCanvas& c, int x, int y, bool open);
void PaintPot(TArtCanvas& c, int x, int y, TColour clay);
void PaintGrave(TArtCanvas& c, int x, int y);
void PaintLampTop(TArtCanvas& c, int x, int y);
void PaintLampFoot(TArtCanvas& c, int x, int y);
// A big tree of 2 x 2 cells; part 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
void PaintBigTreePart(TArtCanvas& c, int x, int y, int part);
// A house of 3 x 3 cells: row 0 and 1 the roof, row 2 the wall (column 1 the door).
void PaintHousePart(TArtCanvas& c, int x, int y, int column, int row, TColour roof);

} // namespace samples
