// TColorBar: eight colour ramps ("COLORBAR1" to "COLORBAR8") that preview a colour tone.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

class QPainter;

class TColorBar {
public:
    static constexpr int SheetWidth = 45;
    static constexpr int SheetHeight = 16;
    TColorBar();
    // Tone in percent (0..200, 100 unchanged) on every ramp.
    void SetTone(int Red, int Green, int Blue, int Saturation);
    // Draws the ramps side by side at x = 0, 45, ..., 315 on a 360 x 96 board shown at (0, 0).
    void Draw(QPainter& Canvas) const;
    QImage Board() const;
    // The colour table of a ramp in 5-6-5 form.
    const std::array<uint16_t, 256>& ColorTable(int Sheet) const { return FTables.at(size_t(Sheet)); }

private:
    void UpdateColorTable(int Sheet);
    std::array<QImage, 8> FSheets;
    std::array<std::array<uint16_t, 256>, 8> FTables{};
    int FRed = 100, FGreen = 100, FBlue = 100, FSaturation = 100;
};
