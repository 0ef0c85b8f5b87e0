/*
 * Supplies the controls' system colours and paints their frames out of one-pixel fills. Palette
 * colours are read again at each call, so a changed application palette shows at the next paint.
 * Frame3D is the base of the button frame and the edges: it shrinks the caller's rectangle by one
 * pixel a side per ring, so a second call draws just inside the first.
 */
#include "ControlPaint.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

// Asks the application's palette, not a widget's, so a palette set on one control has no effect
// here. The default group is Active even when the window is not.
static QColor Role(QPalette::ColorRole R, QPalette::ColorGroup G = QPalette::Active)
{
    return QApplication::palette().color(G, R);
}

QColor ClBtnFace()
{
    return Role(QPalette::Button);
}
QColor ClBtnText()
{
    return Role(QPalette::ButtonText);
}
QColor ClBtnShadow()
{
    return Role(QPalette::Dark);
}
QColor ClBtnHighlight()
{
    return Role(QPalette::Light);
}
QColor ClWindow()
{
    return Role(QPalette::Base);
}
QColor ClWindowText()
{
    return Role(QPalette::Text);
}
QColor ClWindowFrame()
{
    return QColor(0, 0, 0);
}
QColor ClHighlight()
{
    return Role(QPalette::Highlight);
}
QColor ClHighlightText()
{
    return Role(QPalette::HighlightedText);
}
QColor ClGrayText()
{
    return Role(QPalette::Text, QPalette::Disabled);
}
QColor ClAppWorkSpace()
{
    return QColor(171, 171, 171);
}
QColor ClInfoBk()
{
    return Role(QPalette::ToolTipBase);
}

void FrameRectLine(QPainter& Canvas, const QRect& R, const QColor& Color)
{
    // Without this test a rectangle of width 0 would still get its left and right columns, which
    // are one pixel wide whatever the width.
    if (R.width() <= 0 || R.height() <= 0)
        return;
    Canvas.fillRect(R.x(), R.y(), R.width(), 1, Color);
    Canvas.fillRect(R.x(), R.y() + R.height() - 1, R.width(), 1, Color);
    Canvas.fillRect(R.x(), R.y(), 1, R.height(), Color);
    Canvas.fillRect(R.x() + R.width() - 1, R.y(), 1, R.height(), Color);
}

void Frame3D(QPainter& Canvas, QRect& R, const QColor& TopLeft, const QColor& BottomRight, int Width)
{
    for (int i = 0; i < Width && R.width() > 0 && R.height() > 0; ++i) {
        // The top and left lines stop one pixel short, which leaves the top right and bottom left
        // corners to BottomRight.
        Canvas.fillRect(R.x(), R.y(), R.width() - 1, 1, TopLeft);
        Canvas.fillRect(R.x(), R.y(), 1, R.height() - 1, TopLeft);
        Canvas.fillRect(R.x() + R.width() - 1, R.y(), 1, R.height(), BottomRight);
        Canvas.fillRect(R.x(), R.y() + R.height() - 1, R.width(), 1, BottomRight);
        R.adjust(1, 1, -1, -1);
    }
}

void DrawPushButtonFrame(QPainter& Canvas, QRect& R, bool Pushed)
{
    if (Pushed) {
        Frame3D(Canvas, R, ClWindowFrame(), ClBtnHighlight(), 1);
        Frame3D(Canvas, R, ClBtnShadow(), ClBtnFace(), 1);
    } else {
        Frame3D(Canvas, R, ClBtnHighlight(), ClWindowFrame(), 1);
        Frame3D(Canvas, R, ClBtnFace(), ClBtnShadow(), 1);
    }
    // R has lost two pixels on each side by now, so the fill spares the frame: a 75 x 25 button
    // has 71 x 21 left.
    Canvas.fillRect(R, ClBtnFace());
}

void DrawSunkenOuter(QPainter& Canvas, QRect& R)
{
    Frame3D(Canvas, R, ClBtnShadow(), ClBtnHighlight(), 1);
}

void DrawSunkenEdge(QPainter& Canvas, QRect& R)
{
    Frame3D(Canvas, R, ClBtnShadow(), ClBtnHighlight(), 1);
    Frame3D(Canvas, R, ClWindowFrame(), ClBtnFace(), 1);
}

void DrawRaisedEdge(QPainter& Canvas, QRect& R)
{
    Frame3D(Canvas, R, ClBtnFace(), ClWindowFrame(), 1);
    Frame3D(Canvas, R, ClBtnHighlight(), ClBtnShadow(), 1);
}

void DrawEmbossedText(QPainter& Canvas, const QRect& R, int Flags, const QString& Text)
{
    Canvas.save();
    Canvas.setPen(ClBtnHighlight());
    // The highlight copy must come first; drawn second, it would cover parts of the shadow copy,
    // which has to stay readable on top.
    Canvas.drawText(R.translated(1, 1), Flags, Text);
    Canvas.setPen(ClBtnShadow());
    Canvas.drawText(R, Flags, Text);
    Canvas.restore();
}

void DrawFocusRect(QPainter& Canvas, const QRect& R)
{
    // Dotted outline, every other pixel, as focus rectangles are drawn.
    for (int x = R.left(); x < R.x() + R.width(); x += 2) {
        // Filling single pixels leaves the caller's pen alone. Dots start at the left edge: width
        // 5 puts them at 0, 2 and 4, in step with the right column, while width 4 puts them at 0
        // and 2, next to the right column's dot at 3.
        Canvas.fillRect(x, R.y(), 1, 1, ClWindowText());
        Canvas.fillRect(x, R.y() + R.height() - 1, 1, 1, ClWindowText());
    }
    for (int y = R.top(); y < R.y() + R.height(); y += 2) {
        Canvas.fillRect(R.x(), y, 1, 1, ClWindowText());
        Canvas.fillRect(R.x() + R.width() - 1, y, 1, 1, ClWindowText());
    }
}
