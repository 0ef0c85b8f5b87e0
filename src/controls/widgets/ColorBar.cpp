#include "ColorBar.h"

#include <QPainter>
#include <algorithm>

#include "ControlResources.h"

TColorBar::TColorBar()
{
    for (int i = 0; i < 8; ++i) {
        QImage picture = ColorBarPicture(i + 1);
        if (picture.format() != QImage::Format_Indexed8)
            picture = picture.convertToFormat(QImage::Format_Indexed8);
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
    const auto tone = [](int v) { return std::clamp(v, 0, 200); };
    const int tr = tone(FRed), tg = tone(FGreen), tb = tone(FBlue), s = tone(FSaturation);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        int r = qRed(c) / 8, g = qGreen(c) / 4, b = qBlue(c) / 8;
        const int grey = (3 * r + 3 * g + b) / 10;
        if (s < 100) {
            r = ((100 - s) * grey + s * r) / 100;
            g = ((100 - s) * 2 * grey + s * g) / 100;
            b = ((100 - s) * grey + s * b) / 100;
        } else if (s > 100) {
            const int w = 200 - s, k = s - 100;
            r = std::clamp((w * r + k * (3 * r - 2 * grey)) / 100, 0, 31);
            g = std::clamp((w * g + k * (3 * g - 4 * grey)) / 100, 0, 63);
            b = std::clamp((w * b + k * (3 * b - 2 * grey)) / 100, 0, 31);
        }
        const auto apply = [](int ch, int t, int m) {
            if (t > 100)
                return ch + (t - 100) * (m - ch) / 100;
            if (t < 100)
                return t * ch / 100;
            return ch;
        };
        r = apply(r, tr, 31);
        g = apply(g, tg, 63);
        b = apply(b, tb, 31);
        FTables[size_t(Sheet)][size_t(i)] = uint16_t(r * 2048 + g * 32 + b);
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
