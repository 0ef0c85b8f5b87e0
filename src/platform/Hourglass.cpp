/*
 * Pushes a wait cursor onto Qt's override stack, and active_ lets the destructor pop only what the
 * constructor pushed.
 */
#include "Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

THourglass::THourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        active_ = true;
    }
}

THourglass::~THourglass()
{
    if (active_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}
