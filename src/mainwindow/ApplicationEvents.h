// The application object and its events: every event the loop delivers passes through
// TArdentaleApplication::notify, which turns an error that no handler caught into the
// application's error handler instead of ending the program; tool tips are held back while a
// window holds the mouse, and the application's deactivation is reported.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <set>
#include <string>

class QEvent;

inline constexpr const char* ShortOfMemoryText = "It is short of memory";

// What the application does with an error that reached the event loop: an error box with its
// message and the program goes on; running out of memory shows "It is short of memory" and ends
// the program. An error raised while painting is shown once: a picture that fails on every
// repaint would otherwise open a box per repaint.
class TApplicationErrors {
public:
    // Shows the error (or not, see above); Event is the event being delivered when it was
    // raised (may be null).
    void HandleError(std::exception_ptr Error, const QEvent* Event);

    // Ends the program after the out-of-memory message; tests put their own in.
    std::function<void()> Terminate;

    static bool IsPaintEvent(const QEvent* Event);

private:
    std::set<std::string> FPaintErrorsShown;
    int FShowing = 0;
};

// The one instance's error handler, used by TArdentaleApplication.
TApplicationErrors& ApplicationErrors();
// The text of an error as the user sees it.
QString ErrorMessageOf(std::exception_ptr Error);
// Runs one delivery; an error that escapes it goes to ApplicationErrors() (false is returned).
bool DeliverGuarded(const std::function<bool()>& Deliver, const QEvent* Event);

class TArdentaleApplication : public QApplication {
    Q_OBJECT
public:
    TArdentaleApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;
};

// The application's events that the main window takes: tool tips may show only while no window
// holds the mouse, the application's hint follows the mouse, and deactivating the application is
// reported.
class TApplicationEvents : public QObject {
    Q_OBJECT
public:
    explicit TApplicationEvents(QObject* Parent = nullptr);
    ~TApplicationEvents() override;

    // Whether a hint may show now (default: when no window holds the mouse).
    std::function<bool()> OnShowHint;
    std::function<void()> OnDeactivate;
    // The application's hint as the mouse moves: the status tip of the widget under the mouse or
    // of the nearest widget around it that has one, empty over nothing with a hint. Over menus the
    // hovered entries report their own hints (status tip events).
    std::function<void(const QString& Hint)> OnHint;

    // The hint of a widget: its status tip, else that of the nearest widget around it up to its
    // window; empty when none has one.
    static QString HintOf(const QWidget* Widget);

    // Holds a tool tip back while OnShowHint says no; reports the hint under the mouse.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
