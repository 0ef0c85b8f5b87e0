// Paint checks for widgets that paint every pixel they own themselves: the widget is rendered
// over a marker colour that no window of the editor paints, so pixels its paint handler leaves
// alone stay visible in the result (a grab would show whatever memory held before).
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace ardtest {

inline QColor UnpaintedMarker()
{
    return QColor(254, 1, 253);
}

inline QImage RenderOverMarker(QWidget* Widget)
{
    QPixmap pixmap(Widget->size());
    pixmap.fill(UnpaintedMarker());
    Widget->render(&pixmap);
    return pixmap.toImage();
}

// The number of pixels of the widget that its painting left alone.
inline int UnpaintedPixels(QWidget* Widget)
{
    const QImage image = RenderOverMarker(Widget);
    const QRgb marker = UnpaintedMarker().rgb() & 0xFFFFFF;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == marker;
    return count;
}

} // namespace ardtest
