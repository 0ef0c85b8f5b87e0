// The modal wait window of test play and the battle test: a small window without a close box
// that polls the started player every 50 ms and ends its modal loop when the player has ended.
// The user cannot close it (neither the close command, Alt+F4 nor Escape).
#pragma once

#include "FormTavBase.h"

class QAction;
class QLabel;
class QProcess;
class QTimer;

class TFormProcessWait : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProcessWait(QWidget* Owner = nullptr);

    // The started process whose end the window waits for; set before the window is shown.
    // The window never ends or deletes it; the caller does. None ends the wait at the first tick.
    QProcess* Process = nullptr;

    QLabel* Panel1;
    QTimer* Timer1;
    QAction* Action_AltF4;

    // Asks, without waiting, whether the process has ended; when it has (or there is none to
    // wait for), brings the application to the front and ends the modal loop with OK.
    void Timer1Timer();
    // Swallows Alt+F4.
    void Action_AltF4Execute() {}

    // Escape: refused while the wait lasts.
    void reject() override;

    // True once the wait has ended; only then may the window close.
    bool ModalResultSet() const { return modalResultSet_; }

protected:
    void closeEvent(QCloseEvent* event) override; // the close query
    void showEvent(QShowEvent* event) override;

private:
    bool modalResultSet_ = false;
};
