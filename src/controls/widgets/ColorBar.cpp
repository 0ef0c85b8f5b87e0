/*
 * Composes a preview board from eight palette pictures under an adjustable colour tone. The
 * constructor stores each picture as palette indexes, and SetTone recomputes only the lookup
 * tables that Board reads. Each recompute starts from the sheet's own palette, so repeated tone
 * changes do not add up.
 */
#include "ColorBar.h"

#include <QPainter>
#include <algorithm>

#include "ControlResources.h"
#include "VesperSheet.h"

TColorBar::TColorBar()
{
    for (int i = 0; i < 8; ++i) {
        QImage picture = ColorBarPicture(i + 1);
        // Board reads one byte per pixel as a table index, so other formats must be converted
        // first.
        if (picture.format() != QImage::Format_Indexed8)
            picture = picture.convertToFormat(QImage::Format_Indexed8);
        // The copy is 45 x 16 even for a smaller picture, padded with index 0. A null picture
        // stays null and leaves its strip black.
        FSheets[size_t(i)] = picture.copy(0, 0, SheetWidth, SheetHeight);
        UpdateColorTable(i);
    }
}

void TColorBar::SetTone(int Red, int Green, int Blue, int Saturation)
{
    FRed = Red;
    FGreen = Green;
    FBlue = Blue;
    FSaturation = Saturation;
    for (int i = 0; i < 8; ++i)
        UpdateColorTable(i);
}

// The tone rule of picture sheets, with the second colour control, the flash and the brightness
// neutral.
void TColorBar::UpdateColorTable(int Sheet)
{
    const QList<QRgb> palette = FSheets[size_t(Sheet)].colorTable();
    TVesperColorControl tone(nullptr), neutral(nullptr);
    tone.SetColorTone(FRed, FGreen, FBlue, FSaturation, false);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        const TPaletteEntry entry{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), 0};
        FTables[size_t(Sheet)][size_t(i)] = ComputeTableColour(entry, tone, neutral, 100);
    }
}

QImage TColorBar::Board() const
{
    QImage board(360, 96, QImage::Format_RGB32);
    board.fill(Qt::black);
    for (int i = 0; i < 8; ++i) {
        const QImage& sheet = FSheets[size_t(i)];
        const auto& table = FTables[size_t(i)];
        for (int y = 0; y < std::min(sheet.height(), 96); ++y) {
            const uchar* src = sheet.constScanLine(y);
            QRgb* dst = reinterpret_cast<QRgb*>(board.scanLine(y)) + i * SheetWidth;
            for (int x = 0; x < sheet.width(); ++x) {
                const uint16_t c = table[src[x]];
                // Shifting back to 8 bits leaves the low bits zero: 0xFFFF becomes (248, 252,
                // 248), not full white.
                dst[x] = qRgb((c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3);
            }
        }
    }
    return board;
}

void TColorBar::Draw(QPainter& Canvas) const
{
    Canvas.drawImage(0, 0, Board());
}
