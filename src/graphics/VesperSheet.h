// Picture sheets: 8-bit pictures (one palette index per pixel) with a 256-entry palette and a
// table of 256 ready-to-draw 16-bit 5-6-5 colours. The colour table is recomputed from the
// palette through two colour controls (a tone with saturation, and a flash colour with a
// strength) and a brightness, so recolouring a picture costs 256 colour computations, never
// one per pixel. Drawing boards (VesperBoard.h) copy and blend the table's colours.
#pragma once

#include "Bitmap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A rectangle as the drawing code uses it: right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
// The rectangle of the given size with its top-left at (left, top).
inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Message of a bitmap that a sheet cannot take (not 8 bits per pixel).
inline constexpr const char* IllegalImageFormatMessage = "An image format is illegal";

class TVesperSheet;

// Tone and flash applied to a sheet's colour table. Every setter compares the new values with
// the stored ones and returns at once when they are all equal; otherwise it stores them and,
// when asked to, recomputes the owning sheet's colour table.
class TVesperColorControl {
public:
    explicit TVesperColorControl(TVesperSheet* sheet);
    TVesperColorControl(const TVesperColorControl&) = delete;
    TVesperColorControl& operator=(const TVesperColorControl&) = delete;

    TVesperSheet* Sheet() const { return sheet_; }
    int Red() const { return red_; }
    int Green() const { return green_; }
    int Blue() const { return blue_; }
    int Saturation() const { return saturation_; }
    int FlashRed() const { return flashRed_; }
    int FlashGreen() const { return flashGreen_; }
    int FlashBlue() const { return flashBlue_; }
    int FlashStrength() const { return flashStrength_; }

    // Tone in percent per channel and saturation in percent (100 neutral).
    void SetColorTone(int red, int green, int blue, int saturation, bool update);
    // Flash colour in 5-bit units (green is doubled for its 6-bit channel), strength 0..32.
    void SetFlash(int red, int green, int blue, int strength, bool update);
    void SetColors(int red, int green, int blue, int saturation, int flashRed, int flashGreen, int flashBlue,
                   int strength, bool update);
    // Back to neutral: tone 100, saturation 100, no flash.
    void Reset(bool update);

private:
    TVesperSheet* sheet_;
    int red_ = 100;
    int green_ = 100;
    int blue_ = 100;
    int saturation_ = 100;
    int flashRed_ = 0;
    int flashGreen_ = 0;
    int flashBlue_ = 0;
    int flashStrength_ = 0;
};

class TVesperSheet {
public:
    TVesperSheet();
    TVesperSheet(const TVesperSheet&) = delete;
    TVesperSheet& operator=(const TVesperSheet&) = delete;

    // A different size frees the pixels and allocates width x height zero bytes; the same size
    // keeps them. A negative size raises EInvalidGraphicOperation.
    void SetSize(int width, int height);
    // No pixels, size 0 x 0.
    void FreePixels();
    // Zeroes the pixels, the palette and the colour table.
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect GetRect() const { return TRect{0, 0, width_, height_}; }
    // Row y (Pixels + y * Width); no bounds check.
    uint8_t* ScanLine(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    const uint8_t* ScanLine(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    uint8_t* Pixels() { return pixels_.data(); }
    const uint8_t* Pixels() const { return pixels_.data(); }

    // Takes the pixels and the palette of an 8-bit bitmap: sheet row i from bitmap row
    // origin.Y + i, starting at column origin.X; what the bitmap does not cover keeps its
    // value. Other pixel formats raise EInvalidGraphic "An image format is illegal".
    void LoadFromBitmap(const TBitmap& bitmap, TPoint origin = {});
    // Clears the sheet, then loads the picture file (PNG, XYZ or BMP) from the origin. Errors
    // leave the sheet cleared and pass to the caller only when raiseErrors is set. An empty
    // file name only clears.
    void LoadFromFileAt(const std::string& fileName, TPoint origin, bool raiseErrors);
    void LoadFromFile(const std::string& fileName, bool raiseErrors)
    {
        LoadFromFileAt(fileName, TPoint{}, raiseErrors);
    }

    // Recomputes all 256 colour-table entries from the palette, both controls and Brightness.
    void UpdateColorTable();
    // Rotates the hue of palette entries 1 to 255 (entry 0 is the transparent colour) by the
    // degrees (0..359), then recomputes the colour table (also for 0 degrees).
    void ShiftHue(int degrees);
    // Mirrors every row.
    void FlipHorizontal();
    // Whether two rectangles of the same size hold the same pixels. The rectangles must lie
    // inside the sheet.
    bool SameRegion(const TRect& a, const TRect& b) const;
    // Whether every pixel of the rectangle is 0 (an empty rectangle is). The rectangle must lie
    // inside the sheet.
    bool IsRegionEmpty(const TRect& rect) const;

    TVesperColorControl& ColorControl1() { return control1_; }
    TVesperColorControl& ColorControl2() { return control2_; }

    TPalette256 Palette{};
    // red * 2048 + green * 32 + blue (red and blue 0..31, green 0..63).
    std::array<uint16_t, 256> ColorTable{};
    // Index 0 is not drawn.
    bool Transparent = false;
    // 255 copies; lower values blend (values outside 0..255 count as the nearest end).
    int Opacity = 255;
    // Loading a bitmap first gives the sheet the bitmap's size.
    bool AutoSize = false;
    // Percent; 100 leaves colours unchanged. Boards push their own brightness here.
    int Brightness = 100;

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    TVesperColorControl control1_;
    TVesperColorControl control2_;
};

// The colour-table entry of one palette colour under the given tone controls and brightness.
uint16_t ComputeTableColour(const TPaletteEntry& entry, const TVesperColorControl& c1,
                            const TVesperColorControl& c2, int brightness);
// Packs 5-6-5 channels, each first clamped to its field (red and blue 0..31, green 0..63).
uint16_t PackColour565(int red, int green, int blue);
