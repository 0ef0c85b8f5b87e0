/*
 * Turns tile ids into source rectangles of one tile-set picture, measured in 8-pixel units, and
 * draws them. Free functions work out origins, quarter offsets and animation offsets from numbers
 * alone. SetChipSet binds the record and hands its picture name to LoadPicture, which fills both
 * sheets and has Analyse note links and empty cells. DrawTile then picks a branch by id range,
 * reads those notes and draws one cell or four quarters, so a record must be bound first.
 */
#include "GR_ChipSet.h"

#include "AppAssert.h"
#include "ProjMaterials.h"
#include "TD_ChipSet.h"

namespace {

constexpr const char* ModuleName = "GR_ChipSet";

// The neighbour-mask corner bit of each quarter (top-left, top-right, bottom-left,
// bottom-right).
constexpr int QuarterNeighbourCorner[4] = {NeighbourTopLeft, NeighbourTopRight, NeighbourBottomLeft,
                                           NeighbourBottomRight};
// The water corner bit of each quarter, same order.
constexpr int QuarterWaterCorner[4] = {WaterCornerTopLeft, WaterCornerTopRight, WaterCornerBottomLeft,
                                       WaterCornerBottomRight};

struct TQuarterSides {
    bool Horizontal; // the quarter's own left (left quarters) or right (right quarters) side
    bool Vertical;   // its top (top quarters) or bottom (bottom quarters) side
    bool Corner;     // its corner bit
};

// q is 0 for the left column, r is 0 for the top row, and index is 2r + q. Index 1 is the
// top-right quarter, so it tests the right and top neighbours and the top-right corner.
TQuarterSides SidesOf(int mask, int q, int r, int index)
{
    return TQuarterSides{(mask & (q == 0 ? NeighbourLeft : NeighbourRight)) != 0,
                         (mask & (r == 0 ? NeighbourTop : NeighbourBottom)) != 0,
                         (mask & QuarterNeighbourCorner[index]) != 0};
}

// Cell column or row of a framed 3 x 3 area: open on the low side only, the high side only,
// both (by the quarter's own side) or neither.
int FrameCell(bool lowOpen, bool highOpen, int quarter, int low, int high, int neither)
{
    // Open on both sides, the tile is a strip one tile wide, so each quarter takes the edge on its
    // own side.
    if (lowOpen && highOpen)
        return quarter == 0 ? low : high;
    if (lowOpen)
        return low;
    if (highOpen)
        return high;
    return neither;
}

int Mask(int pattern)
{
    return (pattern >= 0 && pattern < int(PatternMaskTable.size())) ? PatternMaskTable[size_t(pattern)] : 0;
}

} // namespace

const std::array<TChipOrigin, 18> TileBlockOrigins = {{
    {0, 0},
    {0, 0},
    {0, 0},
    {6, 8},
    {8, 8},
    {10, 8},
    {0, 16},
    {6, 16},
    {0, 24},
    {6, 24},
    {12, 0},
    {18, 0},
    {12, 8},
    {18, 8},
    {12, 16},
    {18, 16},
    {12, 24},
    {18, 24},
}};

const std::array<uint8_t, 50> PatternMaskTable = {{
    0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 25,
    27, 29, 31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95, 175,
    59, 63, 103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0,
}};

TChipOrigin LowerTileOrigin(int t)
{
    // A strip is six tiles across and 16 rows down, 96 tiles in all. Tile 100 is the fifth tile of
    // the second strip: x = 24 + 12 + 8 = 44, y = 0.
    return TChipOrigin{uint8_t(24 + 12 * (t / 96) + 2 * (t % 6)), uint8_t(2 * ((t % 96) / 6))};
}

TChipOrigin UpperTileOrigin(int u)
{
    // Upper tiles follow straight after the 144 lower ones, 48 tiles into the second strip. Upper
    // tile 0 lands at (36, 16) and upper tile 48 starts the next strip at (48, 0).
    return TChipOrigin{uint8_t(36 + 12 * ((u + 48) / 96) + 2 * (u % 6)), uint8_t(2 * (((u + 48) % 96) / 6))};
}

TQuarterOffsets AutoTileQuarterOffsets(int pattern)
{
    TQuarterOffsets out;
    if (pattern == IconPattern) {
        for (int i = 0; i < 4; ++i)
            out[size_t(i)] = TPoint{i & 1, i >> 1};
        return out;
    }
    const int mask = Mask(pattern); // 47 and 48 have mask 0, the plain inside
    const bool left = mask & NeighbourLeft, right = mask & NeighbourRight;
    const bool top = mask & NeighbourTop, bottom = mask & NeighbourBottom;
    for (int i = 0; i < 4; ++i) {
        const int q = i & 1, r = i >> 1;
        const TQuarterSides sides = SidesOf(mask, q, r, i);
        // Only the diagonal neighbour differs, so the quarter shows an inner corner. With just the
        // top-left bit set, quarter 0 gets (4, 0) and the other three come from the middle cell at
        // (2, 4).
        if (!sides.Horizontal && !sides.Vertical && sides.Corner) {
            out[size_t(i)] = TPoint{4 + q, r};
            continue;
        }
        // The framed area fills cell columns 0-2 but cell rows 1-3, below the icon row. With only
        // the left side differing, quarters 0 and 1 become (0, 4) and (1, 4).
        const int column = FrameCell(left, right, q, 0, 2, 1);
        const int row = FrameCell(top, bottom, r, 1, 3, 2);
        out[size_t(i)] = TPoint{2 * column + q, 2 * row + r};
    }
    return out;
}

TQuarterOffsets WaterQuarterOffsets(int waterKind, int pattern, int cornerBits)
{
    const bool deep = waterKind == KindDeepWater;
    const int shift = waterKind == KindWaterB ? 6 : 0; // water B's own pieces, not its plain water
    const int plainRow = deep ? 14 : 8;
    const int mask = Mask(pattern);
    TQuarterOffsets out;
    for (int i = 0; i < 4; ++i) {
        const int q = i & 1, r = i >> 1;
        TPoint& o = out[size_t(i)];
        if (pattern == IconPattern) {
            o = deep ? TPoint{q, 12 + r} : TPoint{shift + q, r};
        } else if (pattern >= 47) {
            // No shift is added here, so water B shows the same plain inside as water A.
            o = TPoint{q, plainRow + r};
        } else {
            // For water B with left and top differing, quarter 0 has both sides and gets (6, 0),
            // while quarter 1 has only its top and gets (7, 4). A set corner bit 1 then replaces
            // quarter 0 with (0, 10), which is why that test comes last.
            const TQuarterSides sides = SidesOf(mask, q, r, i);
            if (sides.Horizontal && sides.Vertical)
                o = TPoint{shift + q, r};
            else if (sides.Horizontal)
                o = TPoint{shift + q, 2 + r};
            else if (sides.Vertical)
                o = TPoint{shift + q, 4 + r};
            else if (sides.Corner)
                o = TPoint{shift + q, 6 + r};
            else
                o = TPoint{q, plainRow + r};
        }
        // Corner pieces sit in columns 0 and 1 for every water kind.
        if (cornerBits & QuarterWaterCorner[i])
            o = TPoint{q, (deep ? 12 : 10) + r};
    }
    return out;
}

int WaterAnimationOffset(int count, int waterAnimation, int animationSpeed)
{
    const int n = count / (animationSpeed == 0 ? 24 : 12);
    if (waterAnimation == 0) {
        // Frames are two units wide. The fourth step would give 6, past the three frames, and is
        // folded back to 2. At count 72 with speed 0, n is 3 and the offset is 2.
        const int frame = (n % 4) * 2;
        return frame == 6 ? 2 : frame;
    }
    return (n % 3) * 2;
}

int AnimatedTileOffset(int count)
{
    return ((count / 6) % 4) * 2;
}

TRect ChipQuarterRect(TChipOrigin origin, TPoint offset)
{
    return Bounds((origin.X + offset.X) * 8, (origin.Y + offset.Y) * 8, 8, 8);
}

TRect ChipCellRect(TChipOrigin origin, TPoint offset)
{
    return Bounds((origin.X + offset.X) * 8, (origin.Y + offset.Y) * 8, 16, 16);
}

// ---- the graphic ----

TTavChipSetGraphic::TTavChipSetGraphic()
{
    sheet_.SetSize(ChipSetPictureWidth, ChipSetPictureHeight);
    dimmed_.SetSize(ChipSetPictureWidth, ChipSetPictureHeight);
    Analyse();
}

void TTavChipSetGraphic::SetChipSet(const TTavChipSetItem* chipSet)
{
    // The record is bound even if LoadPicture returns early, because two records can share a
    // picture yet differ in their water settings.
    chipSet_ = chipSet;
    LoadPicture(chipSet ? chipSet->PictureName : std::string());
}

void TTavChipSetGraphic::LoadPicture(const std::string& name)
{
    if (name == pictureName_)
        return;
    pictureName_ = name;
    badLowerIdReported_ = false;
    sheet_.Clear();
    dimmed_.Clear();
    const std::string file = FindMaterialFile(name, "ChipSet", ImageExtensions);
    sheet_.LoadFromFile(file, false);
    dimmed_.LoadFromFile(file, false);
    dimmed_.ColorControl1().SetColorTone(90, 90, 90, 60, true);
    Analyse();
}

void TTavChipSetGraphic::Analyse()
{
    for (int kind = 0; kind < FirstLowerTileKind; ++kind) {
        kinds_[size_t(kind)].Origin = TileBlockOrigins[size_t(kind)];
        // The marker search below writes a link only on a match, so without this reset a link from
        // the previous picture would survive.
        kinds_[size_t(kind)].Link = -1;
    }
    for (int t = 0; t < LowerTileCount; ++t) {
        TKindRecord& k = kinds_[size_t(FirstLowerTileKind + t)];
        k.Origin = LowerTileOrigin(t);
        k.Empty = sheet_.IsRegionEmpty(ChipCellRect(k.Origin, {}));
    }
    for (int u = 0; u < UpperTileCount; ++u) {
        TUpperRecord& rec = uppers_[size_t(u)];
        rec.Origin = UpperTileOrigin(u);
        rec.Empty = sheet_.IsRegionEmpty(ChipCellRect(rec.Origin, {}));
    }
    // The link marker (cell (1, 0) of a block) names the block it joins with by showing that
    // block's icon (cell (0, 0)).
    for (int i = FirstAutoTileKind; i < FirstLowerTileKind; ++i) {
        const TRect marker = ChipCellRect(TileBlockOrigins[size_t(i)], {2, 0});
        for (int j = FirstAutoTileKind; j < FirstLowerTileKind; ++j)
            if (sheet_.SameRegion(marker, ChipCellRect(TileBlockOrigins[size_t(j)], {}))) {
                // The lowest matching kind wins when icons look alike. The block itself is not
                // excluded, so a marker that repeats its own icon can link the block to itself.
                kinds_[size_t(i)].Link = j;
                break;
            }
    }
}

void TTavChipSetGraphic::Clear()
{
    pictureName_.clear();
    sheet_.Clear();
    dimmed_.Clear();
    chipSet_ = nullptr;
}

void TTavChipSetGraphic::SetTransparentMode(bool transparent)
{
    // DrawTile asks sheet_ for transparency even when it draws the dimmed copy, so both sheets
    // must agree.
    sheet_.Transparent = transparent;
    dimmed_.Transparent = transparent;
}

void TTavChipSetGraphic::SetOpacityStep(int step)
{
    // Step 3 gives 165. From step 9 on the value is negative, and the board clamps it to 0 when
    // drawing.
    sheet_.Opacity = 255 - 30 * step;
    dimmed_.Opacity = 255 - 30 * step;
}

int TTavChipSetGraphic::GetAutotileLink(int paletteKind) const
{
    if (paletteKind < FirstAutoTileKind || paletteKind >= FirstLowerTileKind)
        return -1;
    return kinds_[size_t(paletteKind)].Link;
}

bool TTavChipSetGraphic::IsLowerTileEmpty(int paletteKind) const
{
    // Kinds below 18 answer false, since Analyse tests only plain tiles for emptiness.
    return paletteKind >= FirstLowerTileKind && paletteKind < PaletteKindCount &&
           kinds_[size_t(paletteKind)].Empty;
}

bool TTavChipSetGraphic::IsUpperTileEmpty(int upperTile) const
{
    return upperTile >= 0 && upperTile < UpperTileCount && uppers_[size_t(upperTile)].Empty;
}

TChipOrigin TTavChipSetGraphic::KindOrigin(int paletteKind) const
{
    if (paletteKind < 0 || paletteKind >= PaletteKindCount)
        return {};
    return kinds_[size_t(paletteKind)].Origin;
}

void TTavChipSetGraphic::DrawSourceCell(TVesperSheet& sheet, TChipOrigin origin, int size,
                                        TVesperBoard& board, int x, int y)
{
    board.StretchDrawSheet(Bounds(x, y, size, size), sheet, ChipCellRect(origin, {}));
}

void TTavChipSetGraphic::DrawQuarters(TVesperSheet& sheet, TChipOrigin origin, const TQuarterOffsets& o,
                                      int half, TVesperBoard& board, int x, int y)
{
    const TPoint& first = o[0];
    // When the quarters form one unbroken cell of the picture, a single stretch replaces four.
    if (o[1] == TPoint{first.X + 1, first.Y} && o[2] == TPoint{first.X, first.Y + 1} &&
        o[3] == TPoint{first.X + 1, first.Y + 1}) {
        board.StretchDrawSheet(Bounds(x, y, 2 * half, 2 * half), sheet, ChipCellRect(origin, first));
        return;
    }
    for (int i = 0; i < 4; ++i)
        board.StretchDrawSheet(Bounds(x + (i & 1) * half, y + (i >> 1) * half, half, half), sheet,
                               ChipQuarterRect(origin, o[size_t(i)]));
}

void TTavChipSetGraphic::DrawTile(TVesperBoard& board, int x, int y, int size, bool dimmed, int id, int count)
{
    AppAssert(id >= 0, ModuleName, 488);
    AppAssert(chipSet_ != nullptr, ModuleName, 489);
    TVesperSheet& sheet = dimmed ? dimmed_ : sheet_;
    const int half = size / 2;

    if (id < WaterIdEnd) {
        const int kind = id / 1000;
        // Id 1234 is kind 1, pattern 34 and corner bits 234 / 50 = 4, the bottom-left corner.
        // Remainders from 800 up give 16-19, whose bit 16 is not tested.
        TQuarterOffsets offsets = WaterQuarterOffsets(kind, id % PatternsPerKind, (id % 1000) / 50);
        const int frame = WaterAnimationOffset(count, chipSet_->WaterAnimation, chipSet_->AnimationSpeed);
        // All four quarters move by the same amount, so the tile keeps its shape from frame to
        // frame.
        for (TPoint& o : offsets)
            o.X += frame;
        DrawQuarters(sheet, kinds_[size_t(kind)].Origin, offsets, half, board, x, y);
    } else if (id < AnimatedIdEnd) {
        // The pattern part is ignored: 3050 to 3099 all draw kind 4.
        TChipOrigin origin =
            kinds_[size_t(FirstAnimatedKind + (id - AnimatedIdBase) / PatternsPerKind)].Origin;
        origin.Y = uint8_t(origin.Y + AnimatedTileOffset(count));
        DrawSourceCell(sheet, origin, size, board, x, y);
    } else if (id < AutoTileIdBase) {
        // 3150-3999 name nothing.
    } else if (id < AutoTileIdEnd) {
        const TChipOrigin origin =
            kinds_[size_t(FirstAutoTileKind + (id - AutoTileIdBase) / PatternsPerKind)].Origin;
        // The base 4000 is a multiple of 50, so the remainder is the pattern: id 4123 is kind 8,
        // pattern 23.
        DrawQuarters(sheet, origin, AutoTileQuarterOffsets(id % PatternsPerKind), half, board, x, y);
    } else if (id < LowerTileIdBase) {
        // 4600-4999 name nothing.
    } else if (id < UpperTileIdBase) {
        if (id >= LowerTileIdEnd) {
            // Damaged map data: nothing to draw; said once, not on every repaint.
            if (!badLowerIdReported_) {
                badLowerIdReported_ = true;
                AppAssert(false, ModuleName, 583);
            }
            return;
        }
        const TKindRecord& k = kinds_[size_t(id - LowerTileIdBase + FirstLowerTileKind)];
        // An empty cell may be skipped only in transparent mode; otherwise index 0 is a colour
        // that must cover what lies beneath. The flag comes from sheet_ for dimmed drawing too, as
        // Analyse looked only there.
        if (k.Empty && sheet_.Transparent)
            return;
        DrawSourceCell(sheet, k.Origin, size, board, x, y);
    } else if (id < TileIdEnd) {
        // Ids from 10144 to 19999 are held at upper tile 143, which keeps the index inside the
        // table.
        const TUpperRecord& u = uppers_[size_t(std::min(id - UpperTileIdBase, UpperTileCount - 1))];
        if (u.Empty && sheet_.Transparent)
            return;
        DrawSourceCell(sheet, u.Origin, size, board, x, y);
    }
}
