// A small painting surface for the sample artwork: true-colour pixels with a transparent
// state, the primitives the pictures are drawn with, and the conversion to the 8-bit palette
// pictures the editor reads (palette index 0 is the transparent colour).
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace samples {

// 0xRRGGBB.
using TColour = uint32_t;
inline constexpr TColour Clear = 0xFF000000; // a transparent pixel

constexpr TColour Rgb(int r, int g, int b)
{
    return (TColour(r & 255) << 16) | (TColour(g & 255) << 8) | TColour(b & 255);
}
inline int Red(TColour c)
{
    return int(c >> 16) & 255;
}
inline int Green(TColour c)
{
    return int(c >> 8) & 255;
}
inline int Blue(TColour c)
{
    return int(c) & 255;
}
// a + (b - a) * t per channel, t in 0..1.
TColour Mix(TColour a, TColour b, double t);
// Brighter above 1, darker below (channels clamped).
TColour Shade(TColour c, double factor);

// A deterministic hash of a position and a seed, for textures that look the same on every build.
uint32_t Hash(int x, int y, uint32_t seed);
// A value in 0..1 from the hash.
double Noise(int x, int y, uint32_t seed);

class TArtCanvas {
public:
    TArtCanvas(int width, int height, TColour fill = Clear);

    int Width() const { return width_; }
    int Height() const { return height_; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the canvas: ignored on writing, Clear on reading.
    void Set(int x, int y, TColour c);
    TColour Get(int x, int y) const;
    bool Opaque(int x, int y) const { return Get(x, y) != Clear; }

    void FillRect(int x, int y, int w, int h, TColour c);
    void FrameRect(int x, int y, int w, int h, TColour c);
    // Every pixel of the rectangle gets the function's colour at its canvas position.
    void Paint(int x, int y, int w, int h, const std::function<TColour(int, int)>& colour);
    void FillEllipse(double cx, double cy, double rx, double ry, TColour c);
    void Line(int x0, int y0, int x1, int y1, TColour c);
    // Vertical gradient from top to bottom colour.
    void Gradient(int x, int y, int w, int h, TColour top, TColour bottom);
    // Transparent pixels of the rectangle that touch an opaque one (four neighbours) get c.
    void Outline(int x, int y, int w, int h, TColour c);
    // Copies a rectangle of another canvas; transparent source pixels are skipped unless
    // copyClear is set. flip mirrors the rectangle left to right.
    void Blit(const TArtCanvas& source, int sx, int sy, int w, int h, int dx, int dy, bool flip = false,
              bool copyClear = false);
    // Capital letters, digits and a few signs in a 5 x 7 font, each dot scale x scale pixels.
    void Text(int x, int y, const std::string& text, TColour c, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);

    // An 8-bit bitmap: index 0 is the transparent colour (keyColour in the palette), opaque
    // pixels use indices 1 to 255, with their exact colours when they fit and a median-cut
    // palette otherwise.
    TBitmap ToBitmap(TColour keyColour = Rgb(0, 0, 0)) const;

private:
    int width_;
    int height_;
    std::vector<TColour> pixels_;
};

// Saves a bitmap in the runtime package (PNG), creating nothing but the file.
void SavePicture(const TBitmap& bitmap, const std::string& fileName);

} // namespace samples
