// Fixtures of the control tests: a shown, active top-level window to place controls on, and
// pixel helpers.
#pragma once

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class ShownWindow {
public:
    explicit ShownWindow(int W = 400, int H = 300)
    {
        Window.resize(W, H);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    QWidget Window;
};

// Renders a widget as it paints itself.
inline QImage Grab(QWidget& W)
{
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb PixelAt(const QImage& Image, int X, int Y)
{
    return Image.pixel(X, Y) & 0xFFFFFF;
}
