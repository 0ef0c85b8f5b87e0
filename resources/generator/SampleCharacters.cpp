/*
 * Draws people, vehicles and faces from ellipses and rectangles and packs them into palette
 * pictures. A table of looks supplies the colours and features. MakeSheet walks through character,
 * facing and step, has a callback draw each pose into an empty cell and copies that cell to its
 * place; left facings are mirrored right ones. DrawFace works the same way with a 48 x 48 canvas
 * over a gradient. Within a picture the order of calls is the depth order, later shapes covering
 * earlier ones, and the outline comes last. The index of a look also ties it to its name and its
 * face.
 */
#include "SampleCharacters.h"

#include "ArtCanvas.h"
#include "SampleIds.h"

#include <functional>

namespace samples {

namespace {

// Three steps of 24 make a character 72 pixels wide and four facings of 32 make it 128 tall, which
// gives the 288 x 256 sheet for four by two characters. MakeSheet has these products as plain
// numbers, so a new cell size must be carried over there.
constexpr int CellWidth = 24;
constexpr int CellHeight = 32;
constexpr TColour Ink = Rgb(28, 22, 20);

// The values are the row numbers within a character's block, as MakeSheet multiplies them by
// CellHeight. Reordering them would swap the facings in the sheet.
enum TDirection { dirUp, dirRight, dirDown, dirLeft };
enum THeadgear { hgNone, hgHelmet, hgCap };

// The tables below fill this by position, so a field inserted in the middle shifts the values
// after it. The five colours without a default must be given; the rest may be left off from the
// end, which is why a robe needs the hair and headgear values spelled out before it.
struct TLook {
    TColour Hair;
    TColour Skin;
    TColour Tunic;
    TColour Pants;
    TColour Boots;
    bool LongHair = false;
    THeadgear Headgear = hgNone;
    bool Robe = false;
    bool Beard = false;
    TColour Eyes = Rgb(40, 32, 48);
    TColour Backdrop = Rgb(200, 216, 232); // behind the face
};

constexpr TColour SkinLight = Rgb(248, 212, 176);
constexpr TColour SkinWarm = Rgb(232, 184, 144);
constexpr TColour SkinDark = Rgb(168, 116, 80);
constexpr TColour Steel = Rgb(168, 176, 188);

const std::vector<TLook>& HeroLooks()
{
    // Built once, on the first call. The position of a row is the character index, shared with
    // HeroNames, the cells of the hero sheet and faces 0 to 7, so rows can't be moved alone.
    // MakeSheet asks for eight of them.
    static const std::vector<TLook> looks = {
        {Rgb(120, 72, 40), SkinLight, Rgb(56, 96, 184), Rgb(88, 72, 56), Rgb(72, 48, 32)},
        {Rgb(192, 64, 40), SkinLight, Rgb(64, 140, 72), Rgb(96, 80, 56), Rgb(88, 56, 36), true},
        {Rgb(232, 196, 88), SkinWarm, Rgb(184, 48, 48), Rgb(64, 64, 88), Rgb(56, 40, 32)},
        {Rgb(40, 36, 48), SkinLight, Rgb(112, 64, 152), Rgb(80, 48, 112), Rgb(48, 32, 56), true, hgNone,
         true},
        {Rgb(208, 208, 216), SkinWarm, Rgb(128, 88, 56), Rgb(96, 64, 40), Rgb(64, 44, 28), false, hgNone,
         true, true},
        {Rgb(240, 212, 120), SkinLight, Rgb(232, 232, 240), Rgb(216, 144, 168), Rgb(176, 96, 120), true,
         hgNone, true},
        {Rgb(72, 56, 48), SkinDark, Steel, Rgb(88, 88, 104), Rgb(64, 64, 72), false, hgHelmet},
        {Rgb(144, 88, 48), SkinWarm, Rgb(224, 136, 48), Rgb(104, 72, 48), Rgb(80, 52, 32), true},
    };
    return looks;
}

// The five people of the folk sheet; the vehicles follow them.
const std::vector<TLook>& FolkLooks()
{
    // The number of rows decides where MakeFolkSheet changes from people to vehicles. A sixth
    // person would take the cell of the first vehicle, and MakeFaceSet counts on five as well.
    static const std::vector<TLook> looks = {
        {Rgb(96, 64, 40), SkinWarm, Rgb(120, 144, 72), Rgb(112, 88, 56), Rgb(72, 52, 36), false, hgCap},
        {Rgb(168, 96, 48), SkinLight, Rgb(200, 96, 112), Rgb(200, 96, 112), Rgb(96, 60, 40), true, hgNone,
         true},
        {Rgb(224, 224, 224), SkinWarm, Rgb(112, 104, 144), Rgb(96, 88, 120), Rgb(64, 56, 48), false, hgNone,
         true, true},
        {Rgb(232, 176, 72), SkinLight, Rgb(88, 168, 216), Rgb(72, 80, 112), Rgb(72, 48, 32)},
        {Rgb(64, 48, 40), SkinWarm, Rgb(64, 96, 160), Rgb(72, 72, 88), Rgb(48, 48, 56), false, hgHelmet},
    };
    return looks;
}

// One step of a person facing up, right or down, drawn into a 24 x 32 cell at its origin.
void DrawPerson(TArtCanvas& c, const TLook& look, int direction, int step)
{
    // Left never gets here, since MakeSheet asks for right and mirrors the result. Facing up has
    // no branch of its own for the head, which then stays a plain ellipse of hair.
    const bool side = direction == dirRight;
    // Step 1 is the standing pose; steps 0 and 2 are the two strides.
    const int lift = step == 1 ? 0 : 2; // the raised foot of a step
    const TColour tunicShade = Shade(look.Tunic, 0.8);

    // Legs and feet (hidden under a robe except the feet).
    if (side) {
        // Moves the legs apart around x = 10. Step 0 puts the far leg at 7 and the near one at 13,
        // step 1 puts both at 10, and step 2 gives 12 and 8.
        const int front = step == 0 ? 3 : (step == 2 ? -2 : 0);
        // The leg ends above row 29, where the boot starts. The boot is one pixel wider on the
        // right, which makes a toe pointing in the walking direction.
        const auto leg = [&](int x, int top, TColour colour) {
            c.FillRect(x, top, 3, 29 - top, colour);
            c.FillRect(x, 29, 4, 2, look.Boots);
        };
        // The far leg is darker and is drawn first, so the near leg covers it where they cross.
        leg(10 - front, 24, Shade(look.Pants, 0.78));
        leg(10 + front, 24, look.Pants);
    } else {
        // Step 0 raises the foot on the left of the picture and step 2 the one on the right. The
        // raised leg is 3 rows high instead of 5 and its boot starts at row 27 instead of 29, so
        // leg and boot still meet.
        const int liftLeft = step == 0 ? lift : 0, liftRight = step == 2 ? lift : 0;
        c.FillRect(8, 24, 3, 5 - liftLeft, look.Pants);
        c.FillRect(13, 24, 3, 5 - liftRight, look.Pants);
        c.FillRect(8, 29 - liftLeft, 3, 2, look.Boots);
        c.FillRect(13, 29 - liftRight, 3, 2, look.Boots);
    }
    // Body.
    if (look.Robe) {
        // Stops above row 29 to leave standing boots visible; a raised boot at rows 27 and 28
        // vanishes under the cloth.
        for (int y = 17; y < 29; ++y) {
            // Integer division widens the robe in stairs. From the front the half width grows from
            // 4 at row 17 to 4 + 11 / 3 = 7 at row 28; from the side it goes from 3 to 5. Rows 26
            // to 28 form the darker hem.
            const int half = side ? 3 + (y - 17) / 4 : 4 + (y - 17) / 3;
            c.FillRect(12 - half, y, 2 * half, 1, y > 25 ? tunicShade : look.Tunic);
        }
    } else {
        c.FillRect(side ? 9 : 7, 17, side ? 7 : 10, 8, look.Tunic);
        c.FillRect(side ? 9 : 7, 22, side ? 7 : 10, 1, Shade(look.Pants, 0.7)); // belt
    }
    // Arms.
    if (side) {
        // The arm swings against the near leg: at step 0 that leg is forward and the arm is one
        // pixel back.
        const int swing = step == 0 ? -1 : (step == 2 ? 1 : 0);
        c.FillRect(11 + swing, 17, 3, 5, tunicShade);
        c.FillRect(11 + swing, 22, 3, 2, look.Skin);
    } else {
        // One value serves both arms with opposite signs, so one rises by a pixel while the other
        // drops.
        const int left = step == 0 ? -1 : (step == 2 ? 1 : 0);
        c.FillRect(5, 17 + left, 2, 5, tunicShade);
        c.FillRect(17, 17 - left, 2, 5, tunicShade);
        c.FillRect(5, 22 + left, 2, 2, look.Skin);
        c.FillRect(17, 22 - left, 2, 2, look.Skin);
    }
    // Long hair falls behind the shoulders.
    if (look.LongHair) {
        // Drawn after body and arms, so it lies over them, and before the head, which covers its
        // upper end. From behind it is one block, from the side it hangs at the back of the head,
        // and from the front it is a strand on either side.
        if (direction == dirUp)
            c.FillRect(7, 10, 10, 10, look.Hair);
        else if (side)
            c.FillRect(6, 9, 5, 10, look.Hair);
        else {
            c.FillRect(5, 9, 3, 10, look.Hair);
            c.FillRect(16, 9, 3, 10, look.Hair);
        }
    }
    // Head.
    c.FillEllipse(12.0, 10.0, 7.0, 6.8, look.Hair);
    // The face is laid over the hair ellipse and a flatter hair ellipse then covers the forehead,
    // so the skin must come between the two.
    if (direction == dirDown) {
        c.FillEllipse(12.0, 11.8, 5.8, 4.8, look.Skin);
        c.FillEllipse(12.0, 6.8, 6.2, 2.6, look.Hair);
        c.FillRect(9, 11, 1, 2, look.Eyes);
        c.FillRect(14, 11, 1, 2, look.Eyes);
        c.FillRect(11, 15, 2, 1, Shade(look.Skin, 0.8));
        if (look.Beard)
            c.FillEllipse(12.0, 15.5, 4.0, 2.6, look.Hair);
    } else if (side) {
        c.FillEllipse(14.5, 11.8, 4.5, 4.8, look.Skin);
        c.FillEllipse(13.5, 6.8, 5.5, 2.6, look.Hair);
        c.FillRect(16, 11, 1, 2, look.Eyes);
        if (look.Beard)
            c.FillEllipse(15.0, 15.5, 3.0, 2.4, look.Hair);
    }
    if (look.Headgear == hgHelmet) {
        c.FillEllipse(12.0, 7.5, 7.6, 5.0, Steel);
        c.FillRect(5, 8, 15, 2, Shade(Steel, 0.75));
        c.FillRect(8, 4, 3, 1, Shade(Steel, 1.2));
        // The nose guard shows only from the front.
        if (direction == dirDown)
            c.FillRect(11, 9, 2, 4, Shade(Steel, 0.75));
    } else if (look.Headgear == hgCap) {
        c.FillEllipse(12.0, 6.5, 7.0, 3.8, Shade(look.Tunic, 0.7));
        // From the side the brim starts at the middle and sticks out forwards; otherwise it spans
        // the head.
        c.FillRect(side ? 12 : 5, 8, side ? 8 : 14, 1, Shade(look.Tunic, 0.55));
    }
    // Has to come last: it colours transparent pixels next to opaque ones, so a shape added later
    // would have no edge.
    c.Outline(0, 0, CellWidth, CellHeight, Ink);
}

// The three vehicles: a rowing boat, a sailing ship and an airship.
void DrawVehicle(TArtCanvas& c, int vehicle, int direction, int step)
{
    // Up and down share one picture here, as only the side view is told apart. An index that is
    // neither of the two ships is drawn as the airship.
    const bool side = direction == dirRight;
    // Rows count downwards, so the hull sits one pixel lower in steps 0 and 2 than in the middle
    // one.
    const int bob = step == 1 ? 0 : 1;
    const TColour hull = Rgb(152, 96, 56), deck = Rgb(196, 140, 84), sail = Rgb(244, 240, 228);
    if (vehicle == SmallShipIndex) {
        if (side) {
            c.FillEllipse(12.0, 23.0 + bob, 11.0, 5.0, hull);
            c.FillEllipse(12.0, 21.5 + bob, 9.0, 2.5, deck);
            c.Line(4, 24 + bob, 1 + step, 29, Rgb(120, 80, 48));
        } else {
            c.FillEllipse(12.0, 18.0 + bob, 6.0, 11.0, hull);
            c.FillEllipse(12.0, 18.0 + bob, 4.0, 8.5, deck);
            c.FillRect(8, 18 + bob, 8, 1, hull);
        }
    } else if (vehicle == LargeShipIndex) {
        if (side) {
            c.FillEllipse(12.0, 25.0 + bob, 11.8, 6.0, hull);
            c.FillRect(1, 19 + bob, 22, 3, deck);
            c.FillRect(11, 2 + bob, 2, 18, Rgb(112, 72, 40));
            c.FillRect(6, 4 + bob, 12, 12, sail);
            c.FillRect(6, 9 + bob, 12, 2, Rgb(200, 56, 56));
        } else {
            c.FillEllipse(12.0, 19.0 + bob, 8.0, 12.5, hull);
            c.FillEllipse(12.0, 19.0 + bob, 6.0, 10.0, deck);
            c.FillRect(3, 10 + bob, 18, 8, sail);
            c.FillRect(3, 13 + bob, 18, 2, Rgb(200, 56, 56));
            c.FillRect(11, 8 + bob, 2, 12, Rgb(112, 72, 40));
        }
    } else {
        const TColour red = Rgb(208, 64, 56), cream = Rgb(240, 228, 200);
        // The airship rises a pixel at step 0 and sinks a pixel at step 2, with level flight
        // between.
        const int lift = step == 1 ? 0 : (step == 0 ? -1 : 1);
        // A striped balloon.
        const double rx = side ? 11.5 : 10.0, ry = side ? 7.5 : 9.0;
        // Twenty rows are enough for the lowest position: centre 10 + 1 plus radius 9 ends at 20.
        c.Paint(0, 0, CellWidth, 20, [&](int x, int y) {
            const double dx = (x + 0.5 - 12.0) / rx, dy = (y + 0.5 - 10.0 - lift) / ry;
            // Paint writes every pixel of its rectangle, so outside the balloon the present pixel
            // is handed back unchanged. The 0.5 above tests pixel centres.
            if (dx * dx + dy * dy > 1.0)
                return c.Get(x, y);
            // Stripes are two pixels wide: columns 0 and 1 are red, 2 and 3 cream.
            return ((x / 2) % 2) ? cream : red;
        });
        c.Line(6, 17 + lift, 9, 23 + lift, Rgb(96, 72, 48));
        c.Line(17, 17 + lift, 14, 23 + lift, Rgb(96, 72, 48));
        c.FillRect(8, 23 + lift, 8, 5, hull);
        c.FillRect(8, 23 + lift, 8, 1, deck);
        if (side)
            c.FillRect(1, 24 + lift + (step % 2), 2, 3, Rgb(120, 120, 128));
    }
    c.Outline(0, 0, CellWidth, CellHeight, Ink);
}

// A sheet of eight characters: each has 3 steps across and 4 facings down (up, right, down, left).
TBitmap MakeSheet(const std::function<void(TArtCanvas&, int, int, int)>& draw)
{
    TArtCanvas sheet(288, 256);
    for (int index = 0; index < 8; ++index)
        for (int direction = 0; direction < 4; ++direction)
            for (int step = 0; step < 3; ++step) {
                // A new canvas per pose starts out transparent, which Outline needs, and cuts off
                // anything that would spill into a neighbouring cell.
                TArtCanvas cell(CellWidth, CellHeight);
                const bool mirrored = direction == dirLeft;
                // The steps run backwards for the mirrored facing: left, step 0 is the flipped
                // picture of right, step 2.
                draw(cell, index, mirrored ? dirRight : direction, mirrored ? 2 - step : step);
                // Character 5 facing down at step 1 lands at x = 1 * 72 + 24 = 96 and y = 1 * 128
                // + 2 * 32 = 192.
                const int x = (index % 4) * 72 + step * CellWidth,
                          y = (index / 4) * 128 + direction * CellHeight;
                sheet.Blit(cell, 0, 0, CellWidth, CellHeight, x, y, mirrored);
            }
    return sheet.ToBitmap();
}

void DrawFace(TArtCanvas& sheet, int ox, int oy, const TLook& look)
{
    sheet.Gradient(ox, oy, 48, 48, Shade(look.Backdrop, 1.1), Shade(look.Backdrop, 0.85));
    // The figure gets its own canvas because the outline needs transparent surroundings. Drawn
    // straight onto the gradient it would find none.
    TArtCanvas f(48, 48);
    if (look.LongHair)
        f.FillEllipse(24.0, 26.0, 16.5, 19.0, Shade(look.Hair, 0.85));
    // The centre lies below the last row, so only the top of the ellipse shows, as shoulders; the
    // smaller one makes the collar.
    f.FillEllipse(24.0, 50.0, 20.0, 12.0, look.Tunic);
    f.FillEllipse(24.0, 50.0, 12.0, 6.0, Shade(look.Tunic, 1.15));
    f.FillRect(19, 32, 10, 9, Shade(look.Skin, 0.85));
    f.FillEllipse(24.0, 23.0, 13.0, 14.0, look.Skin);
    if (look.Beard)
        f.FillEllipse(24.0, 33.0, 9.0, 7.0, look.Hair);
    f.FillEllipse(24.0, 13.0, 14.5, 9.5, look.Hair);
    f.FillEllipse(16.0, 15.0, 5.5, 5.0, look.Hair);
    f.FillEllipse(32.0, 15.0, 5.5, 5.0, look.Hair);
    f.FillEllipse(21.0, 11.0, 5.0, 3.0, Shade(look.Hair, 1.2));
    if (look.Headgear == hgHelmet) {
        f.FillEllipse(24.0, 13.0, 15.5, 10.5, Steel);
        f.FillRect(9, 16, 30, 3, Shade(Steel, 0.75));
        f.FillRect(23, 16, 3, 8, Shade(Steel, 0.75));
    } else if (look.Headgear == hgCap) {
        f.FillEllipse(24.0, 11.0, 14.5, 8.0, Shade(look.Tunic, 0.7));
        f.FillRect(9, 15, 30, 2, Shade(look.Tunic, 0.55));
    }
    for (int side = 0; side < 2; ++side) {
        // Both eyes use the same offsets, so the irises sit half a pixel to the right in each and
        // the two eyes look the same way.
        const double ex = side ? 30.0 : 18.0;
        f.FillEllipse(ex, 25.0, 3.2, 2.8, Rgb(250, 250, 250));
        f.FillEllipse(ex + 0.5, 25.5, 1.6, 2.2, look.Eyes);
        f.Set(int(ex), 24, Rgb(255, 255, 255));
        f.Line(int(ex) - 3, 20, int(ex) + 2, 20, Shade(look.Hair, 0.7));
    }
    f.Set(24, 29, Shade(look.Skin, 0.78));
    f.Line(21, 33, 26, 33, Rgb(168, 72, 72));
    f.Outline(0, 0, 48, 48, Ink);
    // Clear pixels are skipped, which lets the gradient show around the figure.
    sheet.Blit(f, 0, 0, 48, 48, ox, oy);
}

} // namespace

const std::vector<std::string>& HeroNames()
{
    // In the order of HeroLooks; the starter database also takes its hero names from here.
    static const std::vector<std::string> names = {"Aldric", "Brenna", "Cole",    "Dara",
                                                   "Edwin",  "Fiona",  "Garrick", "Hana"};
    return names;
}

const std::vector<std::string>& FolkNames()
{
    // The first five follow FolkLooks and the last three are the vehicles, in the order in which
    // the indices continue.
    static const std::vector<std::string> names = {"Farmer", "Innkeeper", "Elder", "Child",
                                                   "Guard",  "Boat",      "Ship",  "Airship"};
    return names;
}

TBitmap MakeHeroSheet()
{
    return MakeSheet([](TArtCanvas& c, int index, int direction, int step) {
        DrawPerson(c, HeroLooks()[size_t(index)], direction, step);
    });
}

TBitmap MakeFolkSheet()
{
    return MakeSheet([](TArtCanvas& c, int index, int direction, int step) {
        // Vehicles keep their sheet index when passed on, and DrawVehicle compares it with the
        // ship constants.
        if (index < int(FolkLooks().size()))
            DrawPerson(c, FolkLooks()[size_t(index)], direction, step);
        else
            DrawVehicle(c, index, direction, step);
    });
}

TBitmap MakeFaceSet()
{
    TArtCanvas sheet(192, 192);
    const TColour backdrops[4] = {Rgb(196, 212, 236), Rgb(220, 200, 228), Rgb(208, 228, 200),
                                  Rgb(236, 216, 192)};
    for (int index = 0; index < 16; ++index) {
        // A copy, so the changes below don't reach the shared tables. Faces 8 to 12 take folk 0 to
        // 4, and 13 to 15 wrap round to folk 0 to 2.
        TLook look = index < 8 ? HeroLooks()[size_t(index)] : FolkLooks()[size_t((index - 8) % 5)];
        if (index >= 13) // three more faces: the folk with other hair and eyes
            look.Hair = Shade(look.Hair, 0.6), look.Eyes = Rgb(40, 96, 64), look.LongHair = !look.LongHair;
        // One backdrop colour per column of the sheet.
        look.Backdrop = backdrops[index % 4];
        DrawFace(sheet, (index % 4) * 48, (index / 4) * 48, look);
    }
    return sheet.ToBitmap();
}

} // namespace samples
