// The program's start-up: the single-instance rule, the checks that refuse to run (display,
// runtime package, sound library, archiver), then the splash window, the main window and the
// data module, and the message loop until the main window closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QWidget;

inline constexpr const char* StartUpCaption = "Ardentale";
inline constexpr const char* ApplicationTitleText = "Ardentale ";
inline constexpr const char* ApplicationHelpFile = "Ardentale.hlp";
inline constexpr const char* MainFormClassName = "TFormTavMain";
inline constexpr const char* InstanceMutexName = "TavMutex";

inline constexpr const char* MsgSetDisplay = "Set your display to 800 x 600 High Color";
inline constexpr const char* MsgInstallVelk = "Ardentale Error: Install English Velk";
inline constexpr const char* MsgMelvaneNotFound = "Melvane.dll not found";
inline constexpr const char* MsgUnlhaNotFound = "Unlha32.dll not found";

// The help file of the application: set at start-up, replaced by the main window. No help
// viewer exists, so help calls do nothing with it.
extern std::string HelpFileName;

// The marker of a running instance, in place of a named mutex and a window search: a local
// socket per user. A second start connects to it and asks the running instance to bring its
// main window to the front.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket "<XDG_RUNTIME_DIR>/ardentale-TavMutex" (the private temporary folder when
    // there is no runtime folder); tests pass a name of their own.
    explicit TSingleInstance(QString Name = DefaultName());
    ~TSingleInstance() override;
    static QString DefaultName();
    const QString& Name() const { return FName; }

    // True when another instance runs; it has then been asked to come forward.
    bool SignalRunningInstance() const;
    // Starts listening (the mutex is created). A socket left behind by an instance that
    // ended without cleaning up is replaced. False when listening failed.
    bool Create();
    // Stops listening (the mutex is released).
    void Release();
    bool Created() const;

    // Called in the running instance when a second start asked it to come forward.
    std::function<void()> OnActivate;

private:
    QString FName;
    QLocalServer* FServer = nullptr;
};

// Brings a window to the front, restoring it first when it is minimised.
void BringWindowToFront(QWidget* Window);

// What the start-up depends on, so that tests can put their own in.
struct TStartUpSeams {
    // Creates the main window (with no owner); required.
    std::function<QWidget*()> CreateMainWindow;
    // Planes times bits per pixel, and the size, of the screen; defaults: the primary screen.
    std::function<int()> ScreenColorBits;
    std::function<QSize()> ScreenSize;
    // Empty: the per-user default.
    QString InstanceName;
    // Installs the widget message boxes first; tests that answer the boxes themselves clear it.
    bool InstallMessageBoxes = true;
    // Runs the message loop until the main window closes; default: a local event loop.
    std::function<void(QWidget* MainWindow)> RunMessageLoop;
};

enum class TStartUpOutcome { Ran, SecondInstance, Refused };

// The text of the first start-up check that refuses to run, or empty when all pass. Loads the
// sound library from the runtime package folder when the search path did not have it.
QString StartUpRefusal(const TStartUpSeams& Seams);

// The program entry, step by step: a second instance signals the first and ends silently; a
// refused check shows its one message, captioned "Ardentale", and ends before any window
// exists; otherwise the title is set, the splash shown, the data module and the main window
// created and the message loop run. Returns what happened.
TStartUpOutcome ProgramMain(const TStartUpSeams& Seams);
