/*
 * Keeps the program running when an event handler throws, and watches application-wide events for
 * the main window. Each delivery goes from notify through DeliverGuarded, which catches the
 * exception and passes it to the shared error handler together with the event. That handler
 * decides between a message box, silence for a repeated paint error, and ending the program.
 * Separately, an event filter on the application object holds back tool tips and turns mouse moves
 * into hint texts for its callbacks.
 */
#include "ApplicationEvents.h"

#include "Utilities.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <new>

bool TApplicationErrors::IsPaintEvent(const QEvent* Event)
{
    if (!Event)
        return false;
    // Qt also paints while it handles update requests, so an error from painting can surface under
    // these types too.
    switch (Event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        return true;
    default:
        return false;
    }
}

QString ErrorMessageOf(std::exception_ptr Error)
{
    try {
        // Rethrowing is the way to get at the exception's type; Error must not be null here, which
        // HandleError has checked.
        std::rethrow_exception(Error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred");
    }
}

void TApplicationErrors::HandleError(std::exception_ptr Error, const QEvent* Event)
{
    if (!Error)
        return;
    // The flag carries the result out of the handler, so the box below opens after the exception
    // has been dealt with.
    bool outOfMemory = false;
    try {
        std::rethrow_exception(Error);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (...) {
    }
    if (outOfMemory) {
        ShowErrorBox(QString::fromLatin1(ShortOfMemoryText));
        if (Terminate)
            Terminate();
        else
            QCoreApplication::exit(1);
        return;
    }
    const QString text = ErrorMessageOf(Error);
    // The test order matters: texts enter the set for paint events alone. A text from two repaints
    // opens one box, while the same text from two clicks opens two.
    if (IsPaintEvent(Event) && !FPaintErrorsShown.insert(text.toStdString()).second)
        return;
    ShowErrorBox(text);
}

TApplicationErrors& ApplicationErrors()
{
    static TApplicationErrors errors;
    return errors;
}

bool DeliverGuarded(const std::function<bool()>& Deliver, const QEvent* Event)
{
    std::exception_ptr error;
    try {
        return Deliver();
    } catch (...) {
        error = std::current_exception();
    }
    // Shown outside the handler: the box runs a loop of its own.
    ApplicationErrors().HandleError(error, Event);
    return false;
}

TArdentaleApplication::TArdentaleApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TArdentaleApplication::notify(QObject* Receiver, QEvent* Event)
{
    // Events sent from inside a handler pass through here again, so an error stops at the
    // innermost delivery and the outer handler carries on.
    return DeliverGuarded([&] { return QApplication::notify(Receiver, Event); }, Event);
}

TApplicationEvents::TApplicationEvents(QObject* Parent) : QObject(Parent)
{
    OnShowHint = [] { return QWidget::mouseGrabber() == nullptr; };
    // Without an application object there is nothing to filter, and the object stays idle.
    if (qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
            if (State != Qt::ApplicationActive && OnDeactivate)
                OnDeactivate();
        });
    }
}

TApplicationEvents::~TApplicationEvents()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString TApplicationEvents::HintOf(const QWidget* Widget)
{
    // The window's own status tip is still considered before the walk stops there, so a dialog
    // does not take hints from its owner.
    for (const QWidget* w = Widget; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return QString();
}

namespace {

// The widget under the mouse in the top-level window of a native window; null outside it.
QWidget* WidgetUnderMouse(QWindow* Window, const QPointF& GlobalPos)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != Window || !top->isVisible())
            continue;
        const QPoint local = top->mapFromGlobal(GlobalPos.toPoint());
        // The native window has been matched at this point, so a position outside it ends the
        // search.
        if (!top->rect().contains(local))
            return nullptr;
        QWidget* child = top->childAt(local);
        return child ? child : top;
    }
    return nullptr;
}

bool InMenu(const QWidget* Widget)
{
    for (const QWidget* w = Widget; w; w = w->parentWidget())
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return true;
    return false;
}

} // namespace

bool TApplicationEvents::eventFilter(QObject* Watched, QEvent* Event)
{
    // Returning true swallows the tool tip event, so the widget does not see it.
    if (Event->type() == QEvent::ToolTip && OnShowHint && !OnShowHint())
        return true;
    // Every mouse move reaches the native window first, whichever widget then takes it; the
    // widgets' own enter and leave notices miss changes after a modal window or a menu closed.
    if (Event->type() == QEvent::MouseMove && OnHint) {
        // Moves delivered to widgets are skipped, since the same move was already handled at its
        // native window.
        if (auto* window = qobject_cast<QWindow*>(Watched)) {
            QWidget* under = WidgetUnderMouse(window, static_cast<QMouseEvent*>(Event)->globalPosition());
            if (under && !InMenu(under))
                OnHint(HintOf(under));
        }
    }
    return QObject::eventFilter(Watched, Event);
}
