/*
 * Holds 8-bit indexed pictures and turns their palette into the 5-6-5 colours used for drawing.
 * Loading copies pixels and palette from a bitmap and then rebuilds the colour table; a hue shift
 * rewrites the palette and rebuilds it too. The two colour controls store tone and flash values
 * and call back into their sheet when an update is wanted. Pixels are never recoloured: palette,
 * controls and brightness meet only in the table.
 */
#include "VesperSheet.h"

#include "PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

// ---- colour control ----

TVesperColorControl::TVesperColorControl(TVesperSheet* sheet) : sheet_(sheet) {}

void TVesperColorControl::SetColorTone(int red, int green, int blue, int saturation, bool update)
{
    SetColors(red, green, blue, saturation, flashRed_, flashGreen_, flashBlue_, flashStrength_, update);
}

void TVesperColorControl::SetFlash(int red, int green, int blue, int strength, bool update)
{
    SetColors(red_, green_, blue_, saturation_, red, green, blue, strength, update);
}

// Both other setters and Reset end here, passing the stored values for the half they leave alone.
// Values stored with update false are not applied by repeating them with update true, because
// equal values return early; the sheet's UpdateColorTable picks them up.
void TVesperColorControl::SetColors(int red, int green, int blue, int saturation, int flashRed,
                                    int flashGreen, int flashBlue, int strength, bool update)
{
    if (red == red_ && green == green_ && blue == blue_ && saturation == saturation_ &&
        flashRed == flashRed_ && flashGreen == flashGreen_ && flashBlue == flashBlue_ &&
        strength == flashStrength_)
        return;
    red_ = red;
    green_ = green;
    blue_ = blue;
    saturation_ = saturation;
    flashRed_ = flashRed;
    flashGreen_ = flashGreen;
    flashBlue_ = flashBlue;
    flashStrength_ = strength;
    // A control without a sheet just stores its values.
    if (update && sheet_)
        sheet_->UpdateColorTable();
}

void TVesperColorControl::Reset(bool update)
{
    SetColors(100, 100, 100, 100, 0, 0, 0, 0, update);
}

// ---- colour table ----

uint16_t PackColour565(int red, int green, int blue)
{
    // For example (40, 10, -3) is clamped to (31, 10, 0) and gives 63488 + 320 = 63808.
    return uint16_t(std::clamp(red, 0, 31) * 2048 + std::clamp(green, 0, 63) * 32 + std::clamp(blue, 0, 31));
}

namespace {

constexpr int ChannelMax[3] = {31, 63, 31};

// Moves a channel toward its maximum (percent above 100) or toward 0 (below 100).
int ApplyPercent(int c, int percent, int max)
{
    // With c = 10 and max = 31, 150 percent gives 10 + 50 * 21 / 100 = 20, 200 percent gives 31
    // and 50 percent gives 5. Percentages from 0 to 200 keep the channel within 0..max.
    if (percent > 100)
        return c + (percent - 100) * (max - c) / 100;
    if (percent < 100)
        return percent * c / 100;
    return c;
}

// Combines the two controls around the neutral 100: 120 and 70 give 90, while 150 and 180 would
// give 230 and stop at 200.
int SummedPercent(int a, int b)
{
    return std::clamp(a + b - 100, 0, 200);
}

// Mixes the flash colour in by k parts of 32, so 32 replaces the channel entirely. With k = 8,
// flash red 31 and a channel of 10 the result is (248 + 240) / 32 = 15.
void ApplyFlash(int ch[3], const TVesperColorControl& c)
{
    const int k = c.FlashStrength();
    if (k <= 0)
        return;
    ch[0] = (k * c.FlashRed() + (32 - k) * ch[0]) / 32;
    ch[1] = (k * 2 * c.FlashGreen() + (32 - k) * ch[1]) / 32;
    ch[2] = (k * c.FlashBlue() + (32 - k) * ch[2]) / 32;
}

} // namespace

// The order of steps matters: saturation, tone, flash of c1, flash of c2, brightness. The second
// flash covers the first, and brightness also dims or lightens the flashes.
uint16_t ComputeTableColour(const TPaletteEntry& entry, const TVesperColorControl& c1,
                            const TVesperColorControl& c2, int brightness)
{
    int ch[3] = {entry.Red / 8, entry.Green / 4, entry.Blue / 8};
    // References into ch, so the named formulas and the indexed loops change the same values.
    int& r = ch[0];
    int& g = ch[1];
    int& b = ch[2];

    const int tone[3] = {SummedPercent(c1.Red(), c2.Red()), SummedPercent(c1.Green(), c2.Green()),
                         SummedPercent(c1.Blue(), c2.Blue())};
    const int s = SummedPercent(c1.Saturation(), c2.Saturation());
    // Grey is on the 5-bit scale. Green has 6 bits, so its factor 3 weighs like 6, which makes the
    // weights 3, 6 and 1 tenths; white gives (93 + 189 + 31) / 10 = 31. The green formulas below
    // therefore use twice the grey.
    const int grey = (3 * r + 3 * g + b) / 10;
    if (s < 100) {
        r = ((100 - s) * grey + s * r) / 100;
        g = ((100 - s) * 2 * grey + s * g) / 100;
        b = ((100 - s) * grey + s * b) / 100;
    } else if (s > 100) {
        // Pushes each channel away from grey. With r = 20, grey = 15 and s = 150 the result is (50
        // * 20 + 50 * 30) / 100 = 25. The result can leave the channel's range, hence the clamps
        // before the tone step.
        const int w = 200 - s;
        const int k = s - 100;
        r = std::clamp((w * r + k * (3 * r - 2 * grey)) / 100, 0, 31);
        g = std::clamp((w * g + k * (3 * g - 4 * grey)) / 100, 0, 63);
        b = std::clamp((w * b + k * (3 * b - 2 * grey)) / 100, 0, 31);
    }
    for (int i = 0; i < 3; ++i)
        ch[i] = ApplyPercent(ch[i], tone[i], ChannelMax[i]);

    ApplyFlash(ch, c1);
    ApplyFlash(ch, c2);

    for (int i = 0; i < 3; ++i)
        ch[i] = ApplyPercent(ch[i], brightness, ChannelMax[i]);
    // Flash colours and strengths come from data; clamping keeps every channel in its field.
    return PackColour565(r, g, b);
}

// ---- sheet ----

TVesperSheet::TVesperSheet() : control1_(this), control2_(this) {}

void TVesperSheet::SetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid sheet size");
    if (width == width_ && height == height_)
        return;
    // The product is formed in size_t so that large sizes do not overflow int, and the new size is
    // recorded only once the allocation has succeeded.
    pixels_.assign(size_t(width) * size_t(height), 0);
    width_ = width;
    height_ = height;
}

void TVesperSheet::FreePixels()
{
    pixels_.clear();
    // clear alone would keep the capacity; this asks the vector to give the memory back.
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
}

// The size, both controls, brightness and drawing options stay as they are.
void TVesperSheet::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
    Palette.fill(TPaletteEntry{});
    ColorTable.fill(0);
}

void TVesperSheet::LoadFromBitmap(const TBitmap& bitmap, TPoint origin)
{
    // Checked before anything changes, so a refused bitmap leaves the sheet as it was.
    if (bitmap.PixelFormat() != TPixelFormat::pf8bit)
        throw EInvalidGraphic(IllegalImageFormatMessage);
    if (AutoSize)
        SetSize(bitmap.Width(), bitmap.Height());
    // Sheet column j reads bitmap column origin.X + j; only columns and rows the bitmap has are
    // copied, so an origin beyond the picture copies nothing.
    const int firstColumn = std::max(0, -origin.X);
    // With origin.X = -2, a bitmap 10 wide and a sheet 8 wide, columns 2 to 7 are filled from
    // bitmap columns 0 to 5.
    const int lastColumn = std::min(width_, bitmap.Width() - origin.X);
    const int firstRow = std::max(0, -origin.Y);
    const int lastRow = std::min(height_, bitmap.Height() - origin.Y);
    if (firstColumn < lastColumn)
        for (int i = firstRow; i < lastRow; ++i)
            std::memcpy(ScanLine(i) + firstColumn, bitmap.ScanLine(origin.Y + i) + origin.X + firstColumn,
                        size_t(lastColumn - firstColumn));
    // The palette is replaced even when no pixel was copied.
    Palette = bitmap.Palette256();
    UpdateColorTable();
}

void TVesperSheet::LoadFromFileAt(const std::string& fileName, TPoint origin, bool raiseErrors)
{
    // Clearing first means that parts the picture does not cover end up 0, whereas LoadFromBitmap
    // alone keeps their old pixels.
    Clear();
    if (fileName.empty())
        return;
    try {
        TBitmap bitmap;
        LoadPictureFile(bitmap, fileName);
        LoadFromBitmap(bitmap, origin);
    } catch (const std::exception&) {
        Clear();
        if (raiseErrors)
            throw;
    }
}

// Palette and Brightness are plain public fields, so whoever changes them directly must call this
// before the table reflects the change.
void TVesperSheet::UpdateColorTable()
{
    for (int i = 0; i < 256; ++i)
        ColorTable[i] = ComputeTableColour(Palette[i], control1_, control2_, Brightness);
}

namespace {

double RoundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

struct THsv {
    int H; // degrees
    int S; // 0..255
    int V; // 0..255
};

// Needs max greater than min, as it divides by their difference. Red 200, green 50, blue 100 gives
// 60 * -50 / 150 = -20, which wraps to 340.
double HueOf(int red, int green, int blue, int max, int min)
{
    const double d = max - min;
    double h;
    if (red == max)
        h = 60.0 * (green - blue) / d;
    else if (green == max)
        h = 60.0 * (2.0 + (blue - red) / d);
    else
        h = 60.0 * (4.0 + (red - green) / d);
    return h < 0 ? h + 360.0 : h;
}

TPaletteEntry HsvToRgb(const THsv& hsv)
{
    const int v = hsv.V;
    if (hsv.S == 0)
        return TPaletteEntry{uint8_t(v), uint8_t(v), uint8_t(v), 0};
    const double e = hsv.H / 60.0;
    const int sector = int(e);
    const double f = e - sector;
    // l is the spread between the highest and lowest channel, c the lowest channel, and m the part
    // of the spread covered within the 60 degree sector. H = 90, S = 255, V = 200 gives sector 1,
    // l = 200, m = 100, c = 0 and the colour (100, 200, 0).
    const double l = double(hsv.S) * v / 255.0;
    const double m = RoundHalfEven(f * l);
    const double c = v - l;
    double rgb[3];
    switch (sector) {
    case 0:
        rgb[0] = v, rgb[1] = m + c, rgb[2] = c;
        break;
    case 1:
        rgb[0] = v - m, rgb[1] = v, rgb[2] = c;
        break;
    case 2:
        rgb[0] = c, rgb[1] = v, rgb[2] = m + c;
        break;
    case 3:
        rgb[0] = c, rgb[1] = v - m, rgb[2] = v;
        break;
    case 4:
        rgb[0] = m + c, rgb[1] = c, rgb[2] = v;
        break;
    case 5:
        rgb[0] = v, rgb[1] = c, rgb[2] = v - m;
        break;
    default:
        rgb[0] = rgb[1] = rgb[2] = v;
    }
    TPaletteEntry out;
    out.Red = uint8_t(std::clamp(RoundHalfEven(rgb[0]), 0.0, 255.0));
    out.Green = uint8_t(std::clamp(RoundHalfEven(rgb[1]), 0.0, 255.0));
    out.Blue = uint8_t(std::clamp(RoundHalfEven(rgb[2]), 0.0, 255.0));
    out.Flags = 0;
    return out;
}

} // namespace

void TVesperSheet::ShiftHue(int degrees)
{
    // Zero degrees skips the conversion, whose rounding could alter the palette.
    if (degrees != 0) {
        for (int i = 1; i < 256; ++i) {
            TPaletteEntry& p = Palette[i];
            const int max = std::max({p.Red, p.Green, p.Blue});
            const int min = std::min({p.Red, p.Green, p.Blue});
            // Only greys get 0 here: max is at most 255, so any difference yields at least 1, and
            // HueOf is never called with max equal to min. Shifting (200, 50, 100) by 30 gives s =
            // 191, hue 340 + 30 = 370, wrapped to 10, and the colour (200, 75, 50).
            const int s = max == 0 ? 0 : (max - min) * 255 / max;
            const double h = s == 0 ? 0.0 : HueOf(p.Red, p.Green, p.Blue, max, min);
            // The remainder keeps the sign of the dividend, as callers pass 0..359.
            const int shifted = int(RoundHalfEven(h + degrees)) % 360;
            p = HsvToRgb(THsv{shifted, s, max});
        }
    }
    UpdateColorTable();
}

void TVesperSheet::FlipHorizontal()
{
    for (int y = 0; y < height_; ++y)
        std::reverse(ScanLine(y), ScanLine(y) + width_);
}

bool TVesperSheet::SameRegion(const TRect& a, const TRect& b) const
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // A negative width would turn into a huge size_t in memcmp.
    if (a.Width() <= 0)
        return true;
    for (int i = 0; i < a.Height(); ++i)
        if (std::memcmp(ScanLine(a.Top + i) + a.Left, ScanLine(b.Top + i) + b.Left, size_t(a.Width())) != 0)
            return false;
    return true;
}

// Tests the stored index, whatever the palette colour of entry 0 or the Transparent flag.
bool TVesperSheet::IsRegionEmpty(const TRect& rect) const
{
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        const uint8_t* row = ScanLine(y);
        for (int x = rect.Left; x < rect.Right; ++x)
            if (row[x] != 0)
                return false;
    }
    return true;
}
