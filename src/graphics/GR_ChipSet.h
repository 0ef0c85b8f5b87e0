// Tile ids and the tile-set picture. A map cell holds a 16-bit tile id whose range tells its
// kind (water, animated, auto-joining, plain lower, upper) and, for the joining kinds, its
// shape. TTavChipSetGraphic holds a 480 x 256 tile-set picture with a dimmed copy, analyses it
// on loading (empty plain tiles, links between auto-joining blocks) and draws any tile id; water
// and auto-joining tiles are put together from four 8 x 8 quarters at drawing time.
#pragma once

#include "VesperBoard.h"
#include "VesperSheet.h"

#include <array>
#include <cstdint>
#include <string>

// ---- tile ids ----
inline constexpr int WaterIdEnd = 3000;     // 0-2999: water A, water B, deep water
inline constexpr int AnimatedIdBase = 3000; // 3000-3149: the three animated tiles
inline constexpr int AnimatedIdEnd = 3150;
inline constexpr int AutoTileIdBase = 4000; // 4000-4599: the twelve auto-joining tiles
inline constexpr int AutoTileIdEnd = 4600;
inline constexpr int LowerTileIdBase = 5000; // 5000-5143: plain lower tiles
inline constexpr int LowerTileIdEnd = 5144;
inline constexpr int UpperTileIdBase = 10000; // 10000-10143: upper tiles (0 the empty cell)
inline constexpr int UpperTileIdEnd = 10144;
inline constexpr int TileIdEnd = 20000; // ids from here on draw nothing
inline constexpr int PatternsPerKind = 50;
inline constexpr int IconPattern = 49;

// Corner bits of a water id, (id mod 1000) div 50: the quarters that show a corner piece.
inline constexpr int WaterCornerTopLeft = 1;
inline constexpr int WaterCornerTopRight = 2;
inline constexpr int WaterCornerBottomLeft = 4;
inline constexpr int WaterCornerBottomRight = 8;

// Bits of a neighbour mask (TileNeighbourMask): the neighbours that differ. Note the corner
// order differs from the water corner bits above.
inline constexpr int NeighbourTopLeft = 1;
inline constexpr int NeighbourTopRight = 2;
inline constexpr int NeighbourBottomRight = 4;
inline constexpr int NeighbourBottomLeft = 8;
inline constexpr int NeighbourLeft = 16;
inline constexpr int NeighbourTop = 32;
inline constexpr int NeighbourRight = 64;
inline constexpr int NeighbourBottom = 128;

// ---- palette kinds: the lower-layer tiles numbered 0-161 ----
inline constexpr int KindWaterA = 0;
inline constexpr int KindWaterB = 1;
inline constexpr int KindDeepWater = 2;
inline constexpr int FirstAnimatedKind = 3;   // 3-5
inline constexpr int FirstAutoTileKind = 6;   // 6-17
inline constexpr int FirstLowerTileKind = 18; // 18-161: kind 18 + plain lower tile
inline constexpr int PaletteKindCount = 162;
inline constexpr int LowerTileCount = 144;
inline constexpr int UpperTileCount = 144;

inline constexpr int ChipSetPictureWidth = 480;
inline constexpr int ChipSetPictureHeight = 256;

// A position in the tile-set picture in 8-pixel units.
struct TChipOrigin {
    uint8_t X = 0;
    uint8_t Y = 0;
    bool operator==(const TChipOrigin&) const = default;
};

// Origins of the blocks of palette kinds 0-17.
extern const std::array<TChipOrigin, 18> TileBlockOrigins;
// The neighbour mask of each pattern 0-49 (47, 48 and 49 have mask 0).
extern const std::array<uint8_t, 50> PatternMaskTable;

TChipOrigin LowerTileOrigin(int lowerTile); // 0-143
TChipOrigin UpperTileOrigin(int upperTile); // 0-143

// Offsets, in 8-pixel units from a block's origin, of the quarters top-left, top-right,
// bottom-left and bottom-right.
using TQuarterOffsets = std::array<TPoint, 4>;
// The quarters of auto-joining pattern 0-49.
TQuarterOffsets AutoTileQuarterOffsets(int pattern);
// The quarters of a water kind (0-2) with pattern 0-49 and water corner bits 0-15, before
// animation.
TQuarterOffsets WaterQuarterOffsets(int waterKind, int pattern, int cornerBits);
// The x offset added to water quarters for the animation count; waterAnimation 0 plays the
// frames 0, 1, 2, 1, otherwise 0, 1, 2; animationSpeed 0 changes frames every 24 counts,
// otherwise every 12.
int WaterAnimationOffset(int count, int waterAnimation, int animationSpeed);
// The y offset of an animated tile's frame for the animation count (a frame per 6 counts).
int AnimatedTileOffset(int count);

// The 8 x 8 and 16 x 16 source rectangles at (origin + offset) x 8.
TRect ChipQuarterRect(TChipOrigin origin, TPoint offset);
TRect ChipCellRect(TChipOrigin origin, TPoint offset);

class TTavChipSetItem;

class TTavChipSetGraphic {
public:
    // Both sheets 480 x 256, nothing bound.
    TTavChipSetGraphic();
    TTavChipSetGraphic(const TTavChipSetGraphic&) = delete;
    TTavChipSetGraphic& operator=(const TTavChipSetGraphic&) = delete;

    // Binds the record (not owned; nullptr for none) and loads its picture. The record's water
    // animation settings are read each time a water tile is drawn.
    void SetChipSet(const TTavChipSetItem* chipSet);
    const TTavChipSetItem* ChipSet() const { return chipSet_; }
    // Loads the named tile-set picture into both sheets (the dimmed one toned down) and
    // analyses it; nothing happens when the name equals the current one. A picture that fails
    // to load leaves both sheets cleared.
    void LoadPicture(const std::string& name);
    // Forgets the name, clears both sheets, unbinds the record.
    void Clear();
    const std::string& PictureName() const { return pictureName_; }

    void SetTransparentMode(bool transparent);
    // Opacity of both sheets = 255 - 30 x step.
    void SetOpacityStep(int step);

    // The auto-joining kind (6-17) that kind 6-17 joins with: the first block whose icon
    // equals its link marker; -1 for other kinds or when none matched.
    int GetAutotileLink(int paletteKind) const;
    // Whether the 16 x 16 cell of a plain lower kind (18-161) or of an upper tile (0-143) holds
    // only index 0.
    bool IsLowerTileEmpty(int paletteKind) const;
    bool IsUpperTileEmpty(int upperTile) const;
    TChipOrigin KindOrigin(int paletteKind) const;

    // Draws the tile as a size x size square at (x, y), from the dimmed sheet when dimmed is
    // set. A negative id raises the assertion error of module "GR_ChipSet" line 488, drawing
    // without a bound record line 489. Plain lower ids from 5144 to 9999 draw nothing; the
    // first of them after a picture was loaded raises line 583 once. Ids that name nothing
    // draw nothing.
    void DrawTile(TVesperBoard& board, int x, int y, int size, bool dimmed, int id, int count);

    // The 16 x 16 cell at the origin stretched into the size x size square at (x, y).
    static void DrawSourceCell(TVesperSheet& sheet, TChipOrigin origin, int size, TVesperBoard& board, int x,
                               int y);
    // The four quarters, each into its half x half square; a whole cell in one piece when the
    // quarters lie side by side as in the picture.
    static void DrawQuarters(TVesperSheet& sheet, TChipOrigin origin, const TQuarterOffsets& offsets,
                             int half, TVesperBoard& board, int x, int y);

    TVesperSheet& Sheet() { return sheet_; }
    TVesperSheet& DimmedSheet() { return dimmed_; }

private:
    struct TKindRecord {
        TChipOrigin Origin;
        int32_t Link = -1;
        bool Empty = false;
    };
    struct TUpperRecord {
        TChipOrigin Origin;
        bool Empty = false;
    };

    void Analyse();

    const TTavChipSetItem* chipSet_ = nullptr;
    std::string pictureName_;
    TVesperSheet sheet_;
    TVesperSheet dimmed_;
    std::array<TKindRecord, PaletteKindCount> kinds_{};
    std::array<TUpperRecord, UpperTileCount> uppers_{};
    bool badLowerIdReported_ = false;
};
