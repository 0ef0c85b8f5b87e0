#include "ApplicationEvents.h"

#include "Utilities.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <new>

bool TApplicationErrors::IsPaintEvent(const QEvent* Event)
{
    if (!Event)
        return false;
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
    return DeliverGuarded([&] { return QApplication::notify(Receiver, Event); }, Event);
}

TApplicationEvents::TApplicationEvents(QObject* Parent) : QObject(Parent)
{
    OnShowHint = [] { return QWidget::mouseGrabber() == nullptr; };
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

bool TApplicationEvents::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip && OnShowHint && !OnShowHint())
        return true;
    return QObject::eventFilter(Watched, Event);
}
