/*
 * Showing the window starts a repeating timer, and each tick looks at the process. Once it is no
 * longer running, the tick raises the owner's window and leaves the modal loop with Accepted.
 * Until then closeEvent and reject both refuse, and both decide by the same flag, modalResultSet_.
 */
#include "ProcessWait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

TFormProcessWait::TFormProcessWait(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProcessWait"));
    // A dialog border with a title but no system menu, so no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(120, 48);

    Panel1 = new QLabel(tr("Program running..."), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFormProcessWait::Timer1Timer);

    Action_AltF4 = new QAction(this);
    Action_AltF4->setObjectName(QStringLiteral("Action_AltF4"));
    // The action takes the key and its handler is empty. A close request that arrives by another
    // way still meets closeEvent.
    Action_AltF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    Action_AltF4->setShortcutContext(Qt::WindowShortcut);
    addAction(Action_AltF4);
    connect(Action_AltF4, &QAction::triggered, this, &TFormProcessWait::Action_AltF4Execute);
}

void TFormProcessWait::showEvent(QShowEvent* event)
{
    TFormTavBase::showEvent(event);
    // Starting here and not in the constructor gives the caller time to set Process, since a tick
    // that finds it null ends the wait with OK.
    Timer1->start();
}

void TFormProcessWait::Timer1Timer()
{
    // A tick that comes late must not call done a second time.
    if (modalResultSet_)
        return;
    // A wait with time-out 0: a process still running answers "not yet".
    if (Process && Process->state() != QProcess::NotRunning && !Process->waitForFinished(0))
        return;
    Timer1->stop();
    if (QWidget* front = parentWidget() ? parentWidget()->window() : nullptr) {
        front->raise();
        front->activateWindow();
    }
    // Set before done, so that a close or reject from here on passes to the base class.
    modalResultSet_ = true;
    done(QDialog::Accepted);
}

void TFormProcessWait::closeEvent(QCloseEvent* event)
{
    if (modalResultSet_)
        TFormTavBase::closeEvent(event);
    else
        event->ignore();
}

void TFormProcessWait::reject()
{
    if (modalResultSet_)
        TFormTavBase::reject();
}
