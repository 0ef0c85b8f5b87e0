// Event convention of the program's own controls (every form relies on it).
//
// Each control publishes its events as plain handler members named after the event, holding a
// std::function: `DialEdit->OnChange = [this](QObject* Sender) { ... };`. An empty handler is not
// called. A control calls a handler exactly where its own rules say the event happens, and nowhere
// else: Qt's change signals (textChanged, currentIndexChanged, valueChanged, ...) fire whenever code
// sets a value, which is not always when the event is due, so forms never connect to those signals
// of these controls for the published events. Where a control's event does fire for values set by
// code (for example `TSlider::OnChange`, or `TDialEdit::OnChange` on every text change), its
// header says so. Forms that fill controls keep their own updating flag, as usual.
//
// The first argument of every handler is the control that fires it (`Sender`). Mouse handlers
// receive the button, the modifier keys and the point in the control's client coordinates.
// Events of Qt's standard widgets that forms place directly (buttons, check boxes, combo boxes)
// stay Qt signals; `SetControlsEnabled` changes such widgets with their signals blocked.
#pragma once

#include <QPoint>
#include <Qt>
#include <functional>

class QObject;
class QPainter;
class QRect;
class QWidget;
class QColor;

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint Pos)>;
// Key handlers may set Key to 0 to swallow the key.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Paint handlers draw with the painter that the control opened on itself; Clip is the exposed area.
using TPaintEvent = std::function<void(QObject* Sender, QPainter& Canvas, const QRect& Clip)>;

inline void FireNotify(const TNotifyEvent& Handler, QObject* Sender)
{
    if (Handler)
        Handler(Sender);
}

// Sets the background colour of an edit-type control (the palette's Base role in every colour
// group), as the controls' `Color` property does.
void SetControlColor(QWidget* Control, const QColor& Color);
