// The computations behind the battle animation dialogs: frame count changes, the interpolation
// of cells between two frames, the batch setting of cells over marked frames, and copying or
// clearing a range of frames. Each marks the animation changed; indexes out of range are
// brought into range or skipped, never followed.
#pragma once

#include <array>
#include <cstdint>

class TTavAnimationItem;
class TTavAnimationCellItem;

constexpr int AnimationMaxFrames = 99;
constexpr int AnimationMaxCells = 8;
constexpr int AnimationPatterns = 25;
constexpr int AnimationMaxTimings = 500;
// A remembered end frame of this value stands for the animation's last frame.
constexpr int LastFrameMark = 65535;

// What a dialog remembers of a chosen end frame: LastFrameMark for the last frame.
int RememberEndFrame(int Frame, int FrameCount);

// Rounds Numerator / Denominator (Denominator > 0) to the nearest integer, halves to even.
int64_t RoundHalfEvenDiv(int64_t Numerator, int64_t Denominator);

// Sets the frame count, kept within 1..99: frames are added empty at the end or deleted from
// the end; timings are not touched.
void ChangeFrameCount(TTavAnimationItem& Animation, int Count);

struct TComplementSettings {
    int FrameA = 0;
    int FrameB = LastFrameMark;
    int CellC = 0;
    int CellD = 7;
    bool Pattern = true;
    bool PlaceAndZoom = true;
    bool ToneAndTransparency = true;
};
extern TComplementSettings ComplementSettings;

// Interpolates cells C to D (0-based) from frame A to frame B (0-based; each pair taken in
// order): for every cell index present and visible in both frames, frames A to B - 1 get the
// values t / (B - A) of the way, rounded halves to even, for the checked groups; frames that
// lack the cell get invisible cells appended up to it. Frame B is left as it is. Frames past
// the end are taken as the last frame; a range of one frame changes nothing.
void ComplementCells(TTavAnimationItem& Animation, const TComplementSettings& Settings);

struct TManyCellSettings {
    static constexpr int MarkCount = 1000;
    std::array<bool, MarkCount> Marks{};
    std::array<bool, AnimationMaxCells> Cells{};
    bool SetPattern = false;
    bool SetZoom = false;
    bool SetTransparency = false;
    bool SetTone = false;
    int Red = 100;
    int Green = 100;
    int Blue = 100;
    int Saturation = 100;
    int Pattern = 0; // 0-based
    int Zoom = 100;
    int Transparency = 0;
};
extern TManyCellSettings ManyCellSettings;

// For every marked frame and every checked cell that the frame has and shows, sets the values
// of the checked groups.
void ApplyManyCellSettings(TTavAnimationItem& Animation, const TManyCellSettings& Settings);

struct TFrameToolSettings {
    int From = 0;
    int To = LastFrameMark;
    int Destination = 0;
    int Operation = 0; // 0 copy, 1 clear
};
extern TFrameToolSettings FrameToolSettings;

// Copies frames From..To (0-based, taken in order, kept inside the animation) to Destination
// onwards; overlapping ranges copy correctly, frames past the end are dropped.
void CopyFrames(TTavAnimationItem& Animation, int From, int To, int Destination);
// Frames From..To (taken in order, kept inside the animation) lose all their cells.
void ClearFrames(TTavAnimationItem& Animation, int From, int To);
