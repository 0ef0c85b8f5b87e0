/*
 * Opens the controls' pictures from the compiled-in resources. The loaders check the number first,
 * then register the resources, then build the path. Marks are cached, while colour bar pictures
 * and cursors are made anew at each call.
 */
#include "ControlResources.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

#include "ControlEvents.h"

// Q_INIT_RESOURCE declares a function, so it must be used outside any namespace.
static void InitArtResource()
{
    Q_INIT_RESOURCE(ControlArt);
}

void InitControlResources()
{
    // The static's initialiser runs once, so later calls cost only a check.
    static const bool done = (InitArtResource(), true);
    (void)done;
}

const QPixmap* MarkBitmap(int Index)
{
    static std::array<std::unique_ptr<QPixmap>, 6> marks;
    if (Index < 0 || Index >= int(marks.size()))
        return nullptr;
    // The array keeps ownership, so callers must not delete the result. A picture that fails to
    // load is cached too, as a null pixmap behind a valid pointer.
    if (!marks[Index]) {
        InitControlResources();
        marks[Index] = std::make_unique<QPixmap>(QStringLiteral(":/controls/MARK%1").arg(Index));
    }
    return marks[Index].get();
}

QImage ColorBarPicture(int Number)
{
    if (Number < 1 || Number > 8)
        return QImage();
    InitControlResources();
    return QImage(QStringLiteral(":/controls/COLORBAR%1").arg(Number));
}

// The order is the numbering: id 41 reads entry 0 and id 48 entry 7, "WHEEL_NW".
static const char* const WheelNames[] = {"WHEEL_NSWE", "WHEEL_NS", "WHEEL_WE", "WHEEL_N",
                                         "WHEEL_S",    "WHEEL_W",  "WHEEL_E",  "WHEEL_NW",
                                         "WHEEL_NE",   "WHEEL_SW", "WHEEL_SE"};

QString WheelCursorName(int Id)
{
    if (Id < 41 || Id > 51)
        return QString();
    return QString::fromLatin1(WheelNames[Id - 41]);
}

QCursor WheelCursor(int Id)
{
    const QString name = WheelCursorName(Id);
    if (name.isEmpty())
        return QCursor(Qt::ArrowCursor);
    InitControlResources();
    return QCursor(QPixmap(QStringLiteral(":/controls/") + name), 16, 16);
}

void SetControlColor(QWidget* Control, const QColor& Color)
{
    QPalette palette = Control->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Color);
    Control->setPalette(palette);
}
