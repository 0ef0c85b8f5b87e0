/*
 * Draws pictures in memory, one colour per pixel, and turns the result into an 8-bit palette
 * bitmap. The drawing methods write through Set, which drops pixels outside the canvas, so shapes
 * may hang over the edges. The colour Clear marks transparent pixels: Get answers it outside the
 * canvas, Blit can skip it, and ToBitmap gives it palette index 0. Hash and Noise depend on their
 * arguments alone, so a texture built on them comes out the same on every run.
 */
#include "ArtCanvas.h"

#include "PictureFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace samples {

namespace {

// Rounds to the nearest integer before limiting, so 254.5 becomes 255, 300 becomes 255 and -3
// becomes 0.
int ClampChannel(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// The 5 x 7 font: seven rows of five dots per glyph.
const std::map<char, std::array<const char*, 7>>& Font()
{
    // Built on the first call and shared afterwards. Every row needs its five characters, because
    // Text reads columns 0 to 4 without looking at the length. Lower-case letters have no glyph.
    static const std::map<char, std::array<const char*, 7>> font = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
        {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
    };
    return font;
}

} // namespace

// t = 0 gives a and t = 1 gives b; red 100 and 200 at t = 0.25 give 125. Values of t outside that
// range carry on along the same line until a channel hits 0 or 255.
TColour Mix(TColour a, TColour b, double t)
{
    return Rgb(ClampChannel(Red(a) + (Red(b) - Red(a)) * t),
               ClampChannel(Green(a) + (Green(b) - Green(a)) * t),
               ClampChannel(Blue(a) + (Blue(b) - Blue(a)) * t));
}

// Factors above 1 lighten until a channel reaches 255, so 200 at 1.5 stops there. The channels are
// limited separately, which can shift the hue, and a channel of 0 stays 0.
TColour Shade(TColour c, double factor)
{
    return Rgb(ClampChannel(Red(c) * factor), ClampChannel(Green(c) * factor),
               ClampChannel(Blue(c) * factor));
}

// The arithmetic is unsigned, so overflow wraps and negative coordinates are well defined.
// Changing a constant or a shift changes every texture drawn with it.
uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// Uses the low 16 bits and includes both ends, 0.0 and 1.0. Code that scales the result to an
// index must allow for exactly 1.0.
double Noise(int x, int y, uint32_t seed)
{
    return (Hash(x, y, seed) & 0xFFFF) / 65535.0;
}

// Pixels lie row by row from the top. Neither size may be negative, as the conversion to size_t
// would make it huge.
TArtCanvas::TArtCanvas(int width, int height, TColour fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill)
{
}

// Setting Clear erases a pixel.
void TArtCanvas::Set(int x, int y, TColour c)
{
    if (Inside(x, y))
        pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

TColour TArtCanvas::Get(int x, int y) const
{
    return Inside(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : Clear;
}

void TArtCanvas::FillRect(int x, int y, int w, int h, TColour c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

// The frame lies inside the w by h rectangle. Both must be at least 1, since the far edges are
// placed at x + w - 1 and y + h - 1.
void TArtCanvas::FrameRect(int x, int y, int w, int h, TColour c)
{
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// The function receives canvas coordinates, not offsets into the rectangle, and is called even for
// pixels that Set then drops.
void TArtCanvas::Paint(int x, int y, int w, int h, const std::function<TColour(int, int)>& colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, colour(i, j));
}

void TArtCanvas::FillEllipse(double cx, double cy, double rx, double ry, TColour c)
{
    // Keeps the divisions below from dividing by zero.
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Measures from the pixel's centre, hence the 0.5. With cx = 4 and rx = 4, pixel 0
            // lies at -0.875 and pixel 7 at 0.875, both within reach, while pixel 8 at 1.125 is
            // out: eight pixels wide and symmetric.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                Set(x, y, c);
        }
}

// Bresenham's line for every direction, both ends included. From (0, 0) to (3, 1) it sets (0, 0),
// (1, 0), (2, 1) and (3, 1).
void TArtCanvas::Line(int x0, int y0, int x1, int y1, TColour c)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once before err changes, because both tests must judge the same value; when both
        // hold, the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TArtCanvas::Gradient(int x, int y, int w, int h, TColour top, TColour bottom)
{
    // Dividing by h - 1 makes the last row exactly the bottom colour: five rows use 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes the top colour instead of dividing by zero.
    for (int j = 0; j < h; ++j)
        FillRect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0.0));
}

void TArtCanvas::Outline(int x, int y, int w, int h, TColour c)
{
    // Edge pixels are collected first and painted afterwards. Painted at once, they would count as
    // opaque for the next pixels and the outline would spread.
    std::vector<std::pair<int, int>> edge;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (Opaque(i, j))
                continue;
            // Neighbours outside the rectangle don't count, so a picture in an adjoining cell
            // causes no outline here. Diagonal neighbours are not looked at.
            const auto in = [&](int a, int b) { return a >= x && b >= y && a < x + w && b < y + h; };
            const bool touches = (in(i - 1, j) && Opaque(i - 1, j)) || (in(i + 1, j) && Opaque(i + 1, j)) ||
                                 (in(i, j - 1) && Opaque(i, j - 1)) || (in(i, j + 1) && Opaque(i, j + 1));
            if (touches)
                edge.emplace_back(i, j);
        }
    for (const auto& [i, j] : edge)
        Set(i, j, c);
}

// Flipping mirrors within the copied rectangle: with w = 4 the first column written comes from sx
// + 3. With copyClear, transparent source pixels erase the target, including those read from
// outside the source. When copying within one canvas the rectangles should not overlap, as later
// reads would see pixels already written.
void TArtCanvas::Blit(const TArtCanvas& source, int sx, int sy, int w, int h, int dx, int dy, bool flip,
                      bool copyClear)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const TColour c = source.Get(sx + (flip ? w - 1 - i : i), sy + j);
            if (c != Clear || copyClear)
                Set(dx + i, dy + j, c);
        }
}

void TArtCanvas::Text(int x, int y, const std::string& text, TColour c, int scale)
{
    int pen = x;
    for (char ch : text) {
        const auto it = Font().find(ch);
        if (it != Font().end())
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (it->second[size_t(j)][i] == '#')
                        FillRect(pen + i * scale, y + j * scale, scale, scale, c);
        // Five dots and one of spacing. The pen also moves for a character without a glyph, which
        // leaves a gap and keeps TextWidth right.
        pen += 6 * scale;
    }
}

int TArtCanvas::TextWidth(const std::string& text, int scale)
{
    // The spacing after the last character is taken off: three characters at scale 2 are 3 * 6 * 2
    // - 2 = 34 wide.
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

TBitmap TArtCanvas::ToBitmap(TColour keyColour) const
{
    std::vector<uint32_t> opaque;
    opaque.reserve(pixels_.size());
    for (TColour c : pixels_)
        if (c != Clear)
            opaque.push_back(c);
    // At most 255 colours, which leaves one of the 256 palette entries for transparency.
    TQuantised q = QuantiseColours(opaque, 255);

    TBitmap bitmap;
    bitmap.Allocate(width_, height_, TPixelFormat::pf8bit);
    TPalette palette;
    // The key colour takes index 0, so the quantised colours move up by one. An opaque pixel that
    // happens to have the key colour still gets an index of at least 1 and stays distinct.
    palette.push_back(
        TPaletteEntry{uint8_t(Red(keyColour)), uint8_t(Green(keyColour)), uint8_t(Blue(keyColour)), 0});
    palette.insert(palette.end(), q.Palette.begin(), q.Palette.end());
    palette.resize(256);
    bitmap.SetPalette(std::move(palette));
    // Walks the quantiser's indices, one for each opaque pixel. The loops must visit the pixels in
    // the order in which they were collected above, and next moves on only at opaque ones. The
    // highest index, 254, becomes 255 and still fits a byte.
    size_t next = 0;
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width_; ++x)
            row[x] =
                pixels_[size_t(y) * size_t(width_) + size_t(x)] == Clear ? 0 : uint8_t(q.Indices[next++] + 1);
    }
    return bitmap;
}

void SavePicture(const TBitmap& bitmap, const std::string& fileName)
{
    SavePictureFile(bitmap, fileName);
}

} // namespace samples
