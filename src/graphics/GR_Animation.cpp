#include "GR_Animation.h"

#include "MelvaneBinding.h"
#include "ProjMaterials.h"
#include "TD_Animation.h"

#include <algorithm>

namespace {

constexpr const char* BattleFolderName = "Battle";
constexpr const char* SoundFolderName = "Sound";
// Frames over which one flash fades, beginning with the timing's own frame.
constexpr int FlashFrames = 6;
constexpr int FlashMax = 31;
constexpr int ToneMax = 200;

// The source rectangle of picture cell n, five cells of 96 pixels to a row. False when the
// cell begins outside the picture, so that a damaged number draws nothing (and its row times
// 96 cannot overflow).
bool CellRect(int cellNumber, int pictureHeight, TRect& rect)
{
    const int64_t left = int64_t(cellNumber % AnimationCellsPerRow) * AnimationCellSize;
    const int64_t top = int64_t(cellNumber / AnimationCellsPerRow) * AnimationCellSize;
    if (left < 0 || top < 0 || top >= pictureHeight)
        return false;
    rect = Bounds(int(left), int(top), AnimationCellSize, AnimationCellSize);
    return true;
}

void ApplyFlashEntry(const TTavFlashTable& table, TVesperColorControl& control, int frameIndex)
{
    // The table's own length is the limit: the record's frames may have changed since the
    // table was built.
    if (frameIndex < 0 || size_t(frameIndex) >= table.size()) {
        control.Reset(true);
        return;
    }
    const TTavFlashEntry& e = table[size_t(frameIndex)];
    control.SetFlash(e.Red, e.Green, e.Blue, e.Strength, true);
}

int FlashChannel(int32_t value)
{
    return std::clamp<int32_t>(value, 0, FlashMax);
}

} // namespace

TTavAnimationGraphic::TTavAnimationGraphic()
{
    sheet_.AutoSize = true;
    sheet_.Transparent = true;
}

void TTavAnimationGraphic::SetAnimation(const TTavAnimationItem* animation, bool noFlash)
{
    animation_ = animation;
    if (animation == nullptr) {
        graphicName_.clear();
        sheet_.Clear();
        sheet_.FreePixels();
        targetFlash_.clear();
        screenFlash_.clear();
        return;
    }
    LoadGraphic(animation->GraphicName);
    MakeFlashTables(noFlash);
}

void TTavAnimationGraphic::LoadGraphic(const std::string& name)
{
    if (name == graphicName_)
        return;
    graphicName_ = name;
    sheet_.Clear();
    // Load errors leave the sheet cleared: a missing picture draws nothing.
    sheet_.LoadFromFile(FindMaterialFile(name, BattleFolderName, ImageExtensions), false);
}

void TTavAnimationGraphic::MakeFlashTables(bool noFlash)
{
    if (animation_ == nullptr)
        return;
    const size_t size = size_t(animation_->GetFrameCount()) + AnimationFlashTail;
    targetFlash_.assign(size, TTavFlashEntry{});
    screenFlash_.assign(size, TTavFlashEntry{});
    if (noFlash)
        return;
    for (int i = 0; i < animation_->Timings.GetCount(); ++i) {
        const TTavAnimationTimingItem* timing = animation_->Timings.GetItem(i);
        TTavFlashTable* table = timing->FlashScope == 1   ? &targetFlash_
                                : timing->FlashScope == 2 ? &screenFlash_
                                                          : nullptr;
        if (table == nullptr)
            continue;
        // Frame numbers count from 1; the flash begins at the timing's own frame index with
        // 7/6 of its strength (at most 31) and fades to 2/6 over six frames.
        const int64_t f = timing->Frame;
        const int64_t first = std::max<int64_t>(f - 1, 0);
        const int64_t last = std::min<int64_t>(f + FlashFrames - 2, int64_t(size) - 1);
        for (int64_t j = first; j <= last; ++j) {
            const int64_t strength = (f - j + FlashFrames) * timing->FlashPower / FlashFrames;
            (*table)[size_t(j)] = TTavFlashEntry{
                FlashChannel(timing->FlashRed), FlashChannel(timing->FlashGreen),
                FlashChannel(timing->FlashBlue), int(std::clamp<int64_t>(strength, 0, FlashMax))};
        }
    }
}

const TTavAnimationCellItem* TTavAnimationGraphic::FrameCell(int frameIndex, int cellIndex) const
{
    if (animation_ == nullptr || frameIndex < 0 || cellIndex < 0)
        return nullptr;
    const TTavAnimationPatternItem* frame = animation_->Frames.GetItem(frameIndex);
    return frame != nullptr ? frame->Cells.GetItem(cellIndex) : nullptr;
}

void TTavAnimationGraphic::DrawFrame(TVesperBoard& board, int x, int y, int frameIndex)
{
    if (animation_ == nullptr || frameIndex < 0)
        return;
    const TTavAnimationPatternItem* frame = animation_->Frames.GetItem(frameIndex);
    if (frame == nullptr)
        return;
    for (int i = 0; i < frame->Cells.GetCount(); ++i)
        if (frame->Cells.GetItem(i)->Visible != 0)
            DrawFrameCell(board, x, y, frameIndex, i, true);
}

void TTavAnimationGraphic::DrawFrameCell(TVesperBoard& board, int x, int y, int frameIndex, int cellIndex,
                                         bool withScreenFlash)
{
    const TTavAnimationCellItem* cell = FrameCell(frameIndex, cellIndex);
    if (cell == nullptr)
        return;
    if (withScreenFlash)
        ApplyScreenFlash(sheet_, frameIndex);
    else
        sheet_.ColorControl2().Reset(true);
    // Values from the file are brought into their ranges before they reach the colour and
    // drawing arithmetic; the editor never stores others.
    sheet_.ColorControl1().SetColorTone(
        std::clamp(cell->Red, 0, ToneMax), std::clamp(cell->Green, 0, ToneMax),
        std::clamp(cell->Blue, 0, ToneMax), std::clamp(cell->Saturation, 0, ToneMax), true);
    const int transparency = std::clamp(cell->Transparency, 0, 100);
    sheet_.Opacity = (100 - transparency) * 255 / 100;

    TRect source;
    if (!CellRect(cell->Pattern, sheet_.Height(), source))
        return;
    const double zoom = std::max(cell->Zoom, 1) / 100.0;
    const double half = AnimationCellSize / 2.0;
    const double cx = double(x) + cell->X;
    const double cy = double(y) + cell->Y;
    // A cell wholly off the board draws nothing; skipping it keeps far-off positions out of
    // the board's integer coordinates.
    if (cx + zoom * half <= 0 || cy + zoom * half <= 0 || cx - zoom * half >= board.GetWidth() ||
        cy - zoom * half >= board.GetHeight())
        return;
    board.DrawSheetScaled(cx, cy, sheet_, source, half, half, zoom);
}

void TTavAnimationGraphic::DrawCell(TVesperBoard& board, int x, int y, int cellNumber)
{
    TRect source;
    if (CellRect(cellNumber, sheet_.Height(), source))
        board.DrawSheet(x, y, source, sheet_);
}

void TTavAnimationGraphic::ApplyTargetFlash(TVesperSheet& sheet, int frameIndex) const
{
    ApplyFlashEntry(targetFlash_, sheet.ColorControl1(), frameIndex);
}

void TTavAnimationGraphic::ApplyScreenFlash(TVesperSheet& sheet, int frameIndex) const
{
    ApplyFlashEntry(screenFlash_, sheet.ColorControl2(), frameIndex);
}

void TTavAnimationGraphic::PlayFrameSounds(int frameIndex) const
{
    if (animation_ == nullptr)
        return;
    for (int i = 0; i < animation_->Timings.GetCount(); ++i) {
        const TTavAnimationTimingItem* timing = animation_->Timings.GetItem(i);
        if (int64_t(timing->Frame) != int64_t(frameIndex) + 1 || timing->Sound.FileName == SoundOffName)
            continue;
        const std::string path = FindMaterialFile(timing->Sound.FileName, SoundFolderName, SoundExtensions);
        MelvanePlaySoundEx(path.c_str(), timing->Sound.Volume, timing->Sound.Tempo, timing->Sound.Balance);
    }
}

uint32_t TTavAnimationGraphic::GetTransparentColor() const
{
    const TPaletteEntry& e = sheet_.Palette[0];
    return uint32_t(e.Red) + uint32_t(e.Green) * 256 + uint32_t(e.Blue) * 65536;
}

void TTavAnimationGraphic::ResetEffects()
{
    sheet_.Opacity = 255;
    sheet_.ColorControl1().Reset(false);
    sheet_.ColorControl2().Reset(false);
    sheet_.UpdateColorTable();
}
