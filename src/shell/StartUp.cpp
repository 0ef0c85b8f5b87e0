/*
 * Carries the program from its first check to its last clean-up. A start first tries the socket of
 * a running instance; when nobody answers, it checks the display, the package and the libraries,
 * listens on that socket itself and builds the splash, the data module and the main window. A
 * local event loop then runs until the main window is closed or destroyed. Signalling has to come
 * before listening, because listening may delete an existing socket file, and the data module has
 * to outlive the window that takes images from it.
 */
#include "StartUp.h"

#include "DataModule.h"
#include "FormSplash.h"
#include "MelvaneBinding.h"
#include "MessageBoxService.h"
#include "Paths.h"
#include "PictureFormats.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "UnlhaBinding.h"
#include "WidgetMessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <memory>

std::string HelpFileName;

namespace {

const QByteArray ActivateRequest = "activate\n";

// Ends the loop once the main window has been closed: a close request the window refuses
// leaves it visible, so the check runs after the close event has been handled.
class TMainWindowWatcher : public QObject {
public:
    TMainWindowWatcher(QWidget* Window, QEventLoop* Loop) : FWindow(Window), FLoop(Loop)
    {
        Window->installEventFilter(this);
        // A window can also be destroyed without any close event; this ends the loop in that case.
        connect(Window, &QObject::destroyed, Loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::Close) {
            // With the loop as the timer's context, a check still pending when the loop is
            // destroyed is dropped.
            QTimer::singleShot(0, FLoop, [this] {
                if (!FWindow || !FWindow->isVisible())
                    FLoop->quit();
            });
        }
        // False passes the event on, so the window still decides whether it accepts the close.
        return false;
    }

private:
    QPointer<QWidget> FWindow;
    QEventLoop* FLoop;
};

void RunUntilClosed(QWidget* MainWindow)
{
    // A window that is not showing may never get a close event, and the loop would then have
    // nothing to end it.
    if (!MainWindow->isVisible())
        return;
    QEventLoop loop;
    TMainWindowWatcher watcher(MainWindow, &loop);
    loop.exec();
}

void ShowStartUpMessage(const QString& Text)
{
    TMessageBoxRequest request;
    request.text = Text;
    request.caption = QString::fromLatin1(StartUpCaption);
    request.flags = MB_OK;
    PresentMessageBox(request);
}

} // namespace

// ---- single instance ----------------------------------------------------------------------

TSingleInstance::TSingleInstance(QString Name) : FName(std::move(Name)) {}

TSingleInstance::~TSingleInstance()
{
    Release();
}

QString TSingleInstance::DefaultName()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QString::fromStdString(GetPrivateTempFolder());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("ardentale-") + QLatin1String(InstanceMutexName);
}

bool TSingleInstance::SignalRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(ActivateRequest);
    // No event loop runs at this point, so the bytes are pushed out by waiting here, for up to a
    // second, before disconnecting.
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

// Call it only after SignalRunningInstance returned false: the retry below deletes the socket file
// under this name, which would cut off an instance still listening there. A repeated call keeps
// the existing server.
bool TSingleInstance::Create()
{
    if (FServer)
        return true;
    auto server = std::make_unique<QLocalServer>();
    // Access options take effect when listening starts, so they are set before listen.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FName)) {
        // Nobody answered SignalRunningInstance, so a socket file left here is stale.
        QLocalServer::removeServer(FName);
        if (!server->listen(FName))
            return false;
    }
    FServer = server.release();
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = FServer->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            auto read = [this, client] {
                // The line end alone marks a complete request; the word before it is not compared.
                // If "activate\n" arrives in two pieces, the piece without the line end is read
                // and dropped, and the other one triggers the call once.
                if (client->bytesAvailable() > 0 && client->readAll().contains('\n') && OnActivate)
                    OnActivate();
            };
            connect(client, &QLocalSocket::readyRead, this, read);
            // Data may have arrived before readyRead was connected, and no further signal would
            // announce it.
            read();
        }
    });
    return true;
}

void TSingleInstance::Release()
{
    if (!FServer)
        return;
    FServer->close();
    delete FServer;
    FServer = nullptr;
}

bool TSingleInstance::Created() const
{
    return FServer != nullptr;
}

void BringWindowToFront(QWidget* Window)
{
    if (!Window)
        return;
    // Only the minimised flag is cleared, so a window that was maximised before comes back
    // maximised.
    if (Window->isMinimized())
        Window->setWindowState((Window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    Window->show();
    Window->raise();
    Window->activateWindow();
}

// ---- start-up ---------------------------------------------------------------------------

QString StartUpRefusal(const TStartUpSeams& Seams)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const int bits = Seams.ScreenColorBits ? Seams.ScreenColorBits() : (screen ? screen->depth() : 0);
    const QSize size = Seams.ScreenSize ? Seams.ScreenSize() : (screen ? screen->size() : QSize());
    // Without a screen the depth is 0 and the start is refused. 800 x 600 at 16 bits just passes;
    // 799 x 600 does not.
    if (bits < 16 || size.width() < 800 || size.height() < 600)
        return QString::fromLatin1(MsgSetDisplay);

    // Only emptiness counts: a folder that does not exist passes.
    const std::string package = GetRuntimePackagePath();
    if (package.empty())
        return QString::fromLatin1(MsgInstallVelk);

    // Returns at once when the library was already loaded at program start, so the package folder
    // matters only as a second chance.
    LoadMelvaneLibrary(package);
    if (!MelvaneLibrary)
        return QString::fromLatin1(MsgMelvaneNotFound);

    if (!UnlhaLibrary)
        return QString::fromLatin1(MsgUnlhaNotFound);
    return {};
}

TStartUpOutcome ProgramMain(const TStartUpSeams& Seams)
{
    TSingleInstance instance(Seams.InstanceName.isEmpty() ? TSingleInstance::DefaultName()
                                                          : Seams.InstanceName);
    if (instance.SignalRunningInstance())
        return TStartUpOutcome::SecondInstance;

    if (Seams.InstallMessageBoxes)
        InstallWidgetMessageBoxes();
    const QString refusal = StartUpRefusal(Seams);
    if (!refusal.isEmpty()) {
        ShowStartUpMessage(refusal);
        return TStartUpOutcome::Refused;
    }

    // Listening starts only after the checks, so a refused start never poses as the running
    // instance.
    instance.Create();
    SetApplicationTitle(QString::fromLatin1(ApplicationTitleText));
    HelpFileName = ApplicationHelpFile;
    RegisterPictureFormats();

    if (!FormSplash)
        FormSplash = new TFormSplash;
    FormSplash->show();
    // Paints at once, since the message loop that would deliver a paint event is not running yet.
    FormSplash->repaint();

    // The shared images come from the program's resources rather than from pictures of the
    // main window, so the data module can exist before the window that takes images from it.
    auto dataModule = std::make_unique<TDataModule1>();
    DataModule1 = dataModule.get();
    std::unique_ptr<QWidget> mainWindow(Seams.CreateMainWindow());
    // Becomes null when the window is destroyed, which tells both the activation callback and the
    // clean-up below whether it still exists.
    QPointer<QWidget> guard(mainWindow.get());
    instance.OnActivate = [guard] { BringWindowToFront(guard); };

    if (Seams.RunMessageLoop)
        Seams.RunMessageLoop(mainWindow.get());
    else
        RunUntilClosed(mainWindow.get());

    // From here on a new start finds nobody listening and runs by itself instead of waking a
    // window that is going away.
    instance.Release();
    PlayingMusic.FileName.clear();
    if (!guard)
        mainWindow.release(); // the window deleted itself on closing
    // The window goes before the data module, and the global pointer is cleared before the module
    // it points to is destroyed.
    mainWindow.reset();
    DataModule1 = nullptr;
    dataModule.reset();
    delete FormSplash;
    FormSplash = nullptr;
    return TStartUpOutcome::Ran;
}
