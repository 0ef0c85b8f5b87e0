// Drawing boards: 16-bit 5-6-5 surfaces (red bits 15-11, green 10-5, blue 4-0) that sheets are
// drawn onto through their colour tables, one to one, stretched or zoomed about a point, with
// clipping, colour-key transparency (index 0) and opacity blending. A board is shown on a
// canvas with one block transfer through a QImage of format RGB16 that shares its pixels.
#pragma once

#include "VesperSheet.h"

#include <QImage>

#include <cstdint>
#include <vector>

class QPainter;

class TVesperBoard {
public:
    TVesperBoard();
    TVesperBoard(const TVesperBoard&) = delete;
    TVesperBoard& operator=(const TVesperBoard&) = delete;

    // The same size only clears; another size reallocates. Every pixel becomes 0. A negative
    // size raises EInvalidGraphicOperation.
    void SetSize(int width, int height);
    // Zero-fills every row.
    void Clear();

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // Byte distance from row 0 to row 1 (rows run top-down), a multiple of 4; also kept for
    // boards of a single row.
    int Stride() const { return stride_; }
    // Row y; no bounds check.
    uint16_t* ScanLine(int y) { return pixels_.data() + ptrdiff_t(y) * (stride_ / 2); }
    const uint16_t* ScanLine(int y) const { return pixels_.data() + ptrdiff_t(y) * (stride_ / 2); }
    uint16_t Pixel(int x, int y) const { return ScanLine(y)[x]; }

    // The canvas side: an RGB16 image sharing the board's pixels, so that a painter on it draws
    // into the board. Valid until the next SetSize.
    QImage& GetCanvas();
    // A copy of the pixels as an RGB16 image.
    QImage ToQImage() const;

    // Transfers the whole board with its top-left at (x, y), clipped by the canvas; the
    // canvas's composition mode applies. A canvas that cannot draw raises the assertion error of
    // module "VesperSheet" line 1220.
    void Draw(QPainter* canvas, int x, int y) const;
    // Transfers the whole board stretched into the rectangle (nearest pixel); an unusable canvas
    // raises the assertion error of module "VesperSheet" line 1240.
    void StretchDraw(QPainter* canvas, const TRect& rect) const;

    // Copies a rectangle of another board (or this one) to (x, y), pixels unchanged, clipped
    // against both boards.
    void CopyFrom(int x, int y, const TVesperBoard& source, TRect sourceRect);
    // Draws a rectangle of the sheet one to one with its top-left at (x, y).
    void DrawSheet(int x, int y, TRect sourceRect, TVesperSheet& sheet);
    // Draws the source rectangle scaled into the destination rectangle (nearest pixel).
    void StretchDrawSheet(TRect dest, TVesperSheet& sheet, TRect source);
    // Draws the source rectangle centred on (x, y) with the given half sizes at a zoom factor.
    void DrawSheetScaled(double x, double y, TVesperSheet& sheet, const TRect& source, double halfWidth,
                         double halfHeight, double zoom);

    // Pushed into every sheet drawn on the board; 100 at creation.
    int Brightness = 100;

private:
    void PushBrightness(TVesperSheet& sheet) const;
    QImage ReadOnlyImage() const;

    std::vector<uint16_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    QImage canvas_;
};

// Clips a source rectangle and a destination point against the source's and the destination's
// sizes: the source against its own bounds first (moving the point along), then the point
// against the destination. False when nothing is left to draw.
bool ClipCopyRect(TRect& source, int& x, int& y, int sourceWidth, int sourceHeight, int destWidth,
                  int destHeight);
