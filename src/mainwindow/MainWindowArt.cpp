/*
 * Supplies the tool cursors by number, loading each picture from the Qt resources and pairing it
 * with its hot spot. Numbers outside 1 to 9 end as the plain arrow cursor.
 */
#include "MainWindowArt.h"

#include <QPixmap>
#include <QString>

static void InitMainWindowArtResource()
{
    Q_INIT_RESOURCE(MainWindowArt);
}

QImage ToolCursorImage(int Number)
{
    // The resource is registered on first use, before a picture is looked up in it.
    static bool initialised = false;
    if (!initialised) {
        InitMainWindowArtResource();
        initialised = true;
    }
    if (Number < 1 || Number > 9)
        return QImage();
    return QImage(QStringLiteral(":/mainwindow/CURSOR%1").arg(Number));
}

QPoint ToolCursorHotSpot(int Number)
{
    // select, zoom (the glass), fill (the drop), pen (the tip), move, pick (the tip), place (the
    // arrow), rectangle, ellipse
    static const QPoint spots[9] = {{8, 8},  {11, 11}, {4, 27}, {1, 30}, {15, 15},
                                    {2, 29}, {0, 0},   {8, 8},  {8, 8}};
    // The table counts from 0: number 3 takes spots[2], which is (4, 27).
    return Number >= 1 && Number <= 9 ? spots[Number - 1] : QPoint();
}

QCursor ToolCursor(int Number)
{
    const QImage image = ToolCursorImage(Number);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const QPoint spot = ToolCursorHotSpot(Number);
    return QCursor(QPixmap::fromImage(image), spot.x(), spot.y());
}
