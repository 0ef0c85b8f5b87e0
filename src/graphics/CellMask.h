// A 16-bit raster for shapes on a cell grid: the map editor's shape tools draw into it one pixel
// per map cell (filled rectangles, filled ellipses, single pixels and a four-connected flood
// fill), and the hero curve dialog draws a cubic Bezier curve into it; both read the pixels
// back and only tell zero from non-zero (the flood fill keeps other marks apart while it runs).
#pragma once

#include "VesperSheet.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

// The raster cannot be had (the system is out of resources).
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
inline constexpr const char* OutOfResourcesMessage = "It is short of system resource";

// Message of a row outside the raster.
inline constexpr const char* ScanLineRangeMessage = "The index of the scanning line exceeded a range";
// The value the shape tools draw with (white).
inline constexpr uint16_t CellMaskWhite = 0x7FFF;

class TCellMask {
public:
    // A different size reallocates with every pixel 0; the same size keeps the pixels. A
    // negative size raises EInvalidGraphicOperation; a size beyond the largest picture
    // (MaxPicturePixels) or one that cannot be allocated raises EOutOfResources "It is short of
    // system resource" and leaves the raster empty.
    void SetSize(int width, int height);
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row y counted from the top; y outside the raster (any y while it is 0 x 0) raises
    // EInvalidGraphicOperation "The index of the scanning line exceeded a range".
    uint16_t* ScanLine(int y);
    const uint16_t* ScanLine(int y) const;

    // The pixel, 0 outside the raster.
    uint16_t Pixel(int x, int y) const;
    // Sets a pixel; outside the raster nothing happens.
    void SetPixel(int x, int y, uint16_t value);
    // Fills the rectangle (right and bottom exclusive), clipped to the raster.
    void FillRect(const TRect& rect, uint16_t value);
    // Fills the ellipse inscribed in the rectangle (right and bottom exclusive), its outline
    // included: every pixel whose centre lies inside or on the ellipse through the rectangle's
    // outer edges. The result is symmetric about both axes of the rectangle and touches all
    // four of its sides.
    void FillEllipse(const TRect& rect, uint16_t value);
    // Border fill: from (x, y), sets every pixel of the four-connected region of pixels that
    // differ from the border value to the fill value. Nothing happens when the start lies
    // outside or holds the border value. Iterative, so regions of any size are fine.
    void FloodFill(int x, int y, uint16_t borderValue, uint16_t fillValue);
    // A one-pixel cubic Bezier curve from p0 to p3 with the control points p1 and p2, drawn as
    // an eight-connected line through both end points, clipped to the raster.
    void DrawBezier(TPoint p0, TPoint p1, TPoint p2, TPoint p3, uint16_t value);
    // A one-pixel line from a to b, both end points included, clipped to the raster.
    void DrawLine(TPoint a, TPoint b, uint16_t value);

private:
    std::vector<uint16_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};
