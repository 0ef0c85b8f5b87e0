/*
 * Paints the sample pictures in code: each Make function draws on a fixed-size TArtCanvas and
 * returns it as a TBitmap. Painting runs from back to front, so the order of calls decides what
 * stays visible. The landscapes take their ridges from HillLine, and scattered details come from
 * Hash or Noise with fixed seeds. SystemTextColour supplies the swatches of the system graphic, so
 * the lookup and the picture cannot disagree.
 */
#include "SamplePictures.h"

#include "ArtCanvas.h"

#include <cmath>

namespace samples {

namespace {

constexpr TColour Ink = Rgb(28, 22, 20);

// Rolling hills: the ground line of layer k at x.
double HillLine(int x, double base, double height, double wave, double phase)
{
    // Smaller y is higher on the picture. The result stays between base - 1.3 * height and base +
    // 0.3 * height; base 88 with height 22 gives 59.4 to 94.6.
    return base - height * (0.5 + 0.5 * std::sin(x * wave + phase)) -
           height * 0.3 * std::sin(x * wave * 2.7 + phase);
}

// Needs bottom greater than top, because their difference is the divisor that keeps cy within top
// to bottom - 1.
void Clouds(TArtCanvas& c, int count, int top, int bottom, uint32_t seed)
{
    for (int k = 0; k < count; ++k) {
        const double cx = Hash(k, 1, seed) % uint32_t(c.Width()),
                     cy = top + Hash(k, 2, seed) % uint32_t(bottom - top);
        const double w = 18 + Hash(k, 3, seed) % 26;
        // The bluish ellipse goes first and reaches 7 pixels below cy; the lighter puffs end at cy
        // + 6 and cy + 5, so it stays visible as a shaded underside.
        c.FillEllipse(cx, cy + 2, w, 5, Rgb(214, 226, 240));
        c.FillEllipse(cx - w * 0.4, cy, w * 0.5, 6, Rgb(244, 248, 252));
        c.FillEllipse(cx + w * 0.3, cy - 2, w * 0.55, 7, Rgb(250, 252, 255));
    }
}

void Stars(TArtCanvas& c, int count, int height, uint32_t seed)
{
    for (int k = 0; k < count; ++k) {
        const int x = int(Hash(k, 5, seed) % uint32_t(c.Width())),
                  y = int(Hash(k, 6, seed) % uint32_t(height));
        // Every fifth star, starting with the first, is pure white; the others are dimmer.
        c.Set(x, y, k % 5 == 0 ? Rgb(255, 255, 255) : Rgb(200, 208, 232));
    }
}

} // namespace

// n must be 0 to 19, as it indexes the table directly. Colour 13 also fills the square at x 48, y
// 64 of the system graphic.
uint32_t SystemTextColour(int n)
{
    static const TColour colours[20] = {
        Rgb(248, 248, 248), Rgb(152, 200, 248), Rgb(248, 200, 96), Rgb(248, 96, 96),   Rgb(160, 160, 168),
        Rgb(232, 72, 72),   Rgb(176, 112, 224), Rgb(96, 208, 112), Rgb(248, 240, 120), Rgb(112, 160, 248),
        Rgb(248, 152, 200), Rgb(88, 200, 200),  Rgb(216, 136, 64), Rgb(136, 224, 176), Rgb(200, 200, 248),
        Rgb(248, 176, 128), Rgb(120, 120, 136), Rgb(184, 232, 88), Rgb(224, 168, 248), Rgb(64, 64, 72)};
    return colours[n];
}

TBitmap MakeSystemGraphic()
{
    TArtCanvas c(160, 80);
    // Window wallpaper.
    c.Gradient(0, 0, 32, 32, Rgb(64, 88, 176), Rgb(24, 32, 96));
    // Window frame: a bevelled border around a transparent middle.
    c.FillRect(32, 0, 32, 32, Clear);
    // Three nested one-pixel frames, the middle one light, give the bevel.
    for (int k = 0; k < 3; ++k)
        c.FrameRect(32 + k, k, 32 - 2 * k, 32 - 2 * k, k == 1 ? Rgb(248, 248, 248) : Rgb(152, 160, 192));
    // Gold 4 x 4 studs, two pixels in from each corner, drawn over the innermost frame.
    for (const auto& corner : {std::pair{32, 0}, std::pair{56, 0}, std::pair{32, 24}, std::pair{56, 24}})
        c.FillRect(corner.first + 2, corner.second + 2, 4, 4, Rgb(232, 200, 96));
    // Cursor: a bright rounded frame.
    c.FillRect(65, 1, 30, 30, Rgb(72, 104, 200));
    c.FrameRect(64, 0, 32, 32, Rgb(248, 248, 248));
    c.FrameRect(65, 1, 30, 30, Rgb(184, 208, 248));
    // Clearing the corner pixels rounds the cursor, so it has to follow both frames.
    c.Set(64, 0, Clear), c.Set(95, 0, Clear), c.Set(64, 31, Clear), c.Set(95, 31, Clear);
    // Scroll arrows (up and down) and the shadow colour.
    for (int j = 0; j < 6; ++j) {
        // Row j is 1 + 2 * j wide around x 104: the up arrow grows from 1 pixel at y 1 to 11 at y
        // 6, and the down arrow mirrors it from y 15 up to y 10.
        c.FillRect(104 - j, 1 + j, 1 + 2 * j, 1, Rgb(248, 248, 248));
        c.FillRect(104 - j, 15 - j, 1 + 2 * j, 1, Rgb(248, 248, 248));
    }
    c.FillRect(112, 0, 16, 16, Rgb(24, 16, 24));
    // Battle gauges: an empty and a full bar.
    c.FillRect(96, 16, 32, 8, Rgb(40, 40, 48));
    c.Gradient(96, 24, 32, 8, Rgb(248, 232, 120), Rgb(216, 136, 40));
    // Timer digits.
    for (int d = 0; d < 10; ++d)
        c.Text(128 + (d % 5) * 6, 1 + (d / 5) * 9, std::string(1, char('0' + d)), Rgb(248, 248, 248));
    // A strip of the wallpaper's colours for the menus' background.
    c.Gradient(0, 32, 160, 16, Rgb(40, 56, 136), Rgb(16, 24, 72));
    // Text colours.
    for (int n = 0; n < 20; ++n)
        c.FillRect((n % 10) * 16, 48 + (n / 10) * 16, 16, 16, SystemTextColour(n));
    return c.ToBitmap();
}

TBitmap MakePanorama()
{
    TArtCanvas c(320, 240);
    c.Gradient(0, 0, 320, 240, Rgb(96, 152, 232), Rgb(208, 232, 248));
    Clouds(c, 9, 20, 110, 3);
    // The near hills are tested first because they hide the far ones. Pixels above both ridges
    // return their present colour, which keeps the sky and clouds.
    c.Paint(0, 120, 320, 120, [&c](int x, int y) {
        const double far = HillLine(x, 168, 40, 0.021, 0.5), near = HillLine(x, 200, 24, 0.034, 2.0);
        if (y > near)
            return Mix(Rgb(72, 140, 72), Rgb(48, 104, 56), (y - near) / 40.0);
        if (y > far)
            return Mix(Rgb(132, 164, 200), Rgb(108, 140, 180), (y - far) / 50.0);
        return c.Get(x, y);
    });
    return c.ToBitmap();
}

TBitmap MakeMeadowBackdrop()
{
    TArtCanvas c(320, 160);
    c.Gradient(0, 0, 320, 80, Rgb(104, 160, 232), Rgb(200, 228, 248));
    Clouds(c, 5, 10, 50, 8);
    c.Paint(0, 40, 320, 120, [](int x, int y) {
        const double far = HillLine(x, 88, 22, 0.025, 1.0);
        // The ridge can dip to about y 94, below the 80 rows of the sky gradient, so the ratio is
        // capped at 1.
        if (y < far)
            return Mix(Rgb(104, 160, 232), Rgb(200, 228, 248), std::min(1.0, y / 80.0));
        if (y < 96)
            return Mix(Rgb(120, 168, 96), Rgb(96, 152, 80), (y - far) / 30.0);
        // Integer division gives each 3 x 2 block one noise value, which makes the grass grainy;
        // depth still decides 80 percent of the blend.
        const double n = Noise(x / 3, y / 2, 9);
        return Mix(Rgb(100, 168, 72), Rgb(64, 132, 52), (y - 96) / 64.0 * 0.8 + n * 0.2);
    });
    return c.ToBitmap();
}

TBitmap MakeCaveBackdrop()
{
    TArtCanvas c(320, 160);
    c.Paint(0, 0, 320, 160, [](int x, int y) {
        const double n = Noise(x / 6, y / 6, 17);
        // Light is 1.0 at the middle column and falls to about 0.38 at the left edge.
        const double light = 1.0 - std::abs(x - 160) / 260.0;
        if (y > 112 + 6 * std::sin(x * 0.05))
            return Shade(Rgb(96, 84, 72), (0.6 + 0.3 * n) * light + 0.2);
        return Shade(Rgb(72, 68, 80), (0.5 + 0.4 * n) * light + 0.15);
    });
    for (int k = 0; k < 9; ++k) {
        // Stalactites hang 34 pixels apart with up to 11 pixels of jitter. They are 10 to 35 rows
        // long and at most 11 wide, so neighbours cannot touch.
        const int x = 20 + 34 * k + int(Hash(k, 1, 4) % 12), len = 10 + int(Hash(k, 2, 4) % 26);
        for (int j = 0; j < len; ++j)
            c.FillRect(x - (len - j) / 6, j, 2 * ((len - j) / 6) + 1, 1, Rgb(56, 52, 64));
    }
    return c.ToBitmap();
}

TBitmap MakeBattlePicture()
{
    TArtCanvas c(480, 192);
    // Slash: an arc that sweeps across and fades.
    for (int f = 0; f < 5; ++f) {
        const int ox = f * 96;
        // The arc's head moves 1.2 radians per cell, from -1.2 in the first to 3.6 in the last.
        const double end = -2.4 + 1.2 * (f + 1);
        for (double a = -2.4; a < end; a += 0.01) {
            // The stroke is 6 pixels to each side at the head and thins behind it. More than 4.5
            // radians back the width is negative and the inner loop draws nothing, so the last
            // cell has lost the arc's beginning. The largest radius, 40, keeps the arc inside its
            // 96-pixel cell.
            const double fade = 1.0 - (end - a) / 3.0;
            const double width = 2.0 + 4.0 * fade;
            for (double w = -width; w <= width; w += 0.5) {
                const double r = 34 + w;
                const int x = ox + 48 + int(std::lround(std::cos(a) * r)),
                          y = 48 + int(std::lround(std::sin(a) * r));
                const double edge = std::abs(w) / width;
                c.Set(x, y, Mix(Rgb(255, 255, 255), Rgb(144, 200, 248), edge * (f == 4 ? 1.0 : 0.7)));
            }
        }
    }
    // Burst: a flare that grows, with rays, then breaks into sparks.
    for (int f = 0; f < 5; ++f) {
        const int ox = f * 96, oy = 96;
        const double radius = 8 + 7 * f;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const double r = std::hypot(x - 47.5, y - 47.5), a = std::atan2(y - 47.5, x - 47.5);
                // Eight rays; adding f turns them a little from cell to cell.
                const double ray = 0.5 + 0.5 * std::cos(a * 8 + f);
                // Reach varies from 0.75 to 1.2 times the radius. In the last cell that is 27 to
                // 43.2, still inside the half cell of 48.
                const double reach = radius * (0.75 + 0.45 * ray);
                // In the last cell, low noise drops whole 3 x 3 blocks, leaving scattered sparks.
                if (r > reach || (f == 4 && Noise(x / 3, y / 3, 6) < 0.55))
                    continue;
                const double t = r / reach;
                c.Set(ox + x, oy + y,
                      t < 0.35 ? Rgb(255, 252, 224) : (t < 0.7 ? Rgb(255, 208, 88) : Rgb(240, 112, 40)));
            }
    }
    return c.ToBitmap();
}

TBitmap MakeSlime()
{
    TArtCanvas c(64, 48);
    const TColour body = Rgb(72, 184, 96);
    c.FillEllipse(32.0, 30.0, 26.0, 16.0, body);
    c.FillEllipse(32.0, 22.0, 17.0, 15.0, body);
    c.FillEllipse(32.0, 38.0, 24.0, 7.0, Shade(body, 0.8));
    c.FillEllipse(24.0, 17.0, 6.0, 4.0, Rgb(200, 248, 208));
    for (int side = 0; side < 2; ++side) {
        const double ex = side ? 39.0 : 25.0;
        c.FillEllipse(ex, 27.0, 3.5, 4.5, Rgb(255, 255, 255));
        // Both pupils shift the same way, so the slime looks to the right.
        c.FillEllipse(ex + 0.8, 28.0, 2.0, 3.0, Rgb(24, 32, 40));
    }
    c.Line(28, 36, 36, 36, Rgb(32, 96, 48));
    // The outline comes last, when the whole shape is in place.
    c.Outline(0, 0, 64, 48, Ink);
    return c.ToBitmap();
}

TBitmap MakeBat()
{
    TArtCanvas c(96, 56);
    const TColour wing = Rgb(96, 64, 120), body = Rgb(72, 48, 88);
    for (int side = 0; side < 2; ++side)
        c.Paint(side ? 48 : 2, 8, 46, 40, [&](int x, int y) {
            // Measuring outward from the body on both sides mirrors the wings.
            const double u = side ? (x - 48) / 46.0 : (47 - x) / 46.0; // 0 at the body, 1 at the tip
            const double top = 24 - 18 * u;
            // Three bumps along the wing's lower edge; their meeting points at one third and two
            // thirds of the span are where the dark ribs fall.
            const double scallop = 36 - 8 * u + 5 * std::abs(std::sin(u * 3.14159 * 3));
            if (y < top || y > scallop)
                return c.Get(x, y);
            return (std::fmod(u * 3, 1.0) < 0.06) ? Shade(wing, 0.7) : wing;
        });
    // Drawn after the wings so that the body covers their roots.
    c.FillEllipse(48.0, 30.0, 10.0, 13.0, body);
    c.FillEllipse(48.0, 18.0, 8.0, 7.0, body);
    c.FillRect(41, 9, 3, 6, body);
    c.FillRect(52, 9, 3, 6, body);
    c.FillRect(44, 17, 2, 2, Rgb(248, 224, 64));
    c.FillRect(50, 17, 2, 2, Rgb(248, 224, 64));
    c.Set(46, 23, Rgb(248, 248, 248));
    c.Set(50, 23, Rgb(248, 248, 248));
    c.Outline(0, 0, 96, 56, Ink);
    return c.ToBitmap();
}

TBitmap MakeTitle()
{
    TArtCanvas c(320, 240);
    c.Gradient(0, 0, 320, 240, Rgb(16, 20, 64), Rgb(160, 96, 144));
    Stars(c, 90, 120, 21);
    c.FillEllipse(252.0, 46.0, 16.0, 16.0, Rgb(248, 240, 208));
    // A second disc in the sky's colour at row 42 bites into the moon and leaves a crescent.
    c.FillEllipse(258.0, 42.0, 14.0, 14.0, Mix(Rgb(16, 20, 64), Rgb(160, 96, 144), 42 / 240.0));
    // Hills and a castle.
    c.Paint(0, 120, 320, 120, [&](int x, int y) {
        const double far = HillLine(x, 176, 30, 0.02, 0.3), near = HillLine(x, 204, 20, 0.03, 1.7);
        if (y > near)
            return Mix(Rgb(24, 40, 40), Rgb(12, 20, 24), (y - near) / 40.0);
        if (y > far)
            return Rgb(40, 48, 72);
        return c.Get(x, y);
    });
    const TColour wall = Rgb(28, 28, 48), lit = Rgb(248, 208, 96);
    c.FillRect(120, 120, 80, 50, wall);
    for (int k = 0; k < 5; ++k)
        c.FillRect(120 + 16 * k, 114, 8, 6, wall);
    for (int t : {104, 196}) {
        c.FillRect(t, 96, 20, 74, wall);
        // The roof widens by two pixels per row; its last row is 22 wide and overhangs the
        // 20-pixel tower by one on each side.
        for (int j = 0; j < 12; ++j)
            c.FillRect(t + 10 - j, 84 + j, 2 * j, 1, Rgb(72, 40, 64));
        c.FillRect(t + 8, 112, 4, 6, lit);
    }
    for (int k = 0; k < 3; ++k)
        c.FillRect(136 + 20 * k, 136, 6, 8, lit);
    c.FillEllipse(160.0, 170.0, 9.0, 14.0, Rgb(12, 12, 24));
    const std::string title = "ADVENTURE";
    // The scale passed to TextWidth must match the one in both Text calls, or the title is off
    // centre.
    const int x = (320 - TArtCanvas::TextWidth(title, 3)) / 2;
    c.Text(x + 2, 202, title, Rgb(40, 24, 24), 3);
    c.Text(x, 200, title, Rgb(248, 224, 144), 3);
    return c.ToBitmap();
}

TBitmap MakeGameOver()
{
    TArtCanvas c(320, 240);
    c.Paint(0, 0, 320, 240, [](int x, int y) {
        // 200 is the distance from the centre to the top left corner, so the blend reaches its
        // darkest colour there.
        const double r = std::hypot(x - 160.0, y - 120.0) / 200.0;
        return Mix(Rgb(112, 16, 24), Rgb(8, 4, 8), std::min(1.0, r));
    });
    const std::string text = "GAME OVER";
    const int x = (320 - TArtCanvas::TextWidth(text, 4)) / 2;
    // The black copy goes first, offset by 3 pixels, so that the light text leaves it showing as a
    // shadow.
    c.Text(x + 3, 107, text, Rgb(0, 0, 0), 4);
    c.Text(x, 104, text, Rgb(232, 216, 208), 4);
    return c.ToBitmap();
}

} // namespace samples
