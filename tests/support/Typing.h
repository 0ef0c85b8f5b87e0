// Typing as a user would: one key press per character, carrying the character, so that text
// outside ASCII reaches an edit the same way as letters do.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace ardtest {

inline void TypeText(QWidget* Widget, const QString& Text)
{
    for (QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Widget, &release);
    }
}

} // namespace ardtest
