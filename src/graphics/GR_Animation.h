// The battle animation renderer: keeps an animation's picture (96 x 96 cells, five to a row,
// from the "Battle" material folder) in a transparent sheet, precomputes per frame the flash
// of the target and of the screen (each flash fades over six frames), draws a frame's cells
// onto a board with their zoom, tone and transparency, and plays a frame's sounds through the
// sound library. The previews that own a renderer choose the frame and the board.
#pragma once

#include "VesperBoard.h"
#include "VesperSheet.h"

#include <cstdint>
#include <string>
#include <vector>

class TTavAnimationItem;
class TTavAnimationCellItem;

inline constexpr int AnimationCellSize = 96;
inline constexpr int AnimationCellsPerRow = 5;
// Frames past the last one that a flash table still covers, so that flashes fade out.
inline constexpr int AnimationFlashTail = 10;

// One frame's flash: colour in 5-bit units (0..31), strength 0..31 (0 is no flash).
struct TTavFlashEntry {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Strength = 0;
    bool operator==(const TTavFlashEntry&) const = default;
};
using TTavFlashTable = std::vector<TTavFlashEntry>;

class TTavAnimationGraphic {
public:
    // The sheet with AutoSize and Transparent on; no animation.
    TTavAnimationGraphic();
    TTavAnimationGraphic(const TTavAnimationGraphic&) = delete;
    TTavAnimationGraphic& operator=(const TTavAnimationGraphic&) = delete;

    // Shows the record (not owned): loads its picture unless the same name is loaded already,
    // and builds the flash tables (all zero with noFlash). No record clears the picture and
    // empties both tables.
    void SetAnimation(const TTavAnimationItem* animation, bool noFlash = false);
    // Rebuilds both tables for the record's current frames and timings: frame count + 10
    // entries each. Nothing happens without a record.
    void MakeFlashTables(bool noFlash = false);

    // Every visible cell of the frame in list order, with the frame's screen flash; (x, y) is
    // the target's point on the board. A frame index the record lacks draws nothing.
    void DrawFrame(TVesperBoard& board, int x, int y, int frameIndex);
    // One cell of a frame centred on (x, y) + its offset, scaled by its zoom, toned and made
    // transparent as it says. Without the screen flash the sheet's second control is reset.
    void DrawFrameCell(TVesperBoard& board, int x, int y, int frameIndex, int cellIndex,
                       bool withScreenFlash);
    // Picture cell n one to one with its top-left at (x, y), with the sheet's current tone
    // and opacity.
    void DrawCell(TVesperBoard& board, int x, int y, int cellNumber);

    // The frame's target flash on the sheet's first colour control (colour table updated); an
    // index outside the table resets that control instead.
    void ApplyTargetFlash(TVesperSheet& sheet, int frameIndex) const;
    // The same with the second colour control and the screen flash table.
    void ApplyScreenFlash(TVesperSheet& sheet, int frameIndex) const;

    // Plays the sound of every timing at frame number index + 1, in timing order, without
    // waiting; "(OFF)" plays nothing.
    void PlayFrameSounds(int frameIndex) const;

    // Palette entry 0 of the picture as red + green * 256 + blue * 65536.
    uint32_t GetTransparentColor() const;
    // Opacity 255 and both colour controls neutral, then the colour table recomputed.
    void ResetEffects();

    const TTavAnimationItem* Animation() const { return animation_; }
    const std::string& GraphicName() const { return graphicName_; }
    TVesperSheet& Sheet() { return sheet_; }
    const TTavFlashTable& TargetFlashTable() const { return targetFlash_; }
    const TTavFlashTable& ScreenFlashTable() const { return screenFlash_; }

private:
    void LoadGraphic(const std::string& name);
    const TTavAnimationCellItem* FrameCell(int frameIndex, int cellIndex) const;

    const TTavAnimationItem* animation_ = nullptr;
    std::string graphicName_;
    TVesperSheet sheet_;
    TTavFlashTable targetFlash_;
    TTavFlashTable screenFlash_;
};
