// The base of every window of the program but the splash window: F1 clicks the window's
// enabled "ButtonHelp" (help itself does nothing on this platform, so F1 does whatever that
// button's handler does), and a pop-up menu opens only for the control under the mouse.
#pragma once

#include <QDialog>

class QAction;

class TFormTavBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormTavBase(QWidget* Owner = nullptr);

    QAction* ActionF1;
    // Clicks the first child named "ButtonHelp" when it is an enabled push button.
    void ActionF1Execute();
};

// Shared rule of the context-menu messages: true when a context-menu event delivered to Target
// is to be swallowed, because the control under the mouse cursor (at GlobalPos) is another one.
// A scroll area's viewport counts as the scroll area.
bool ContextMenuForOtherControl(QWidget* Target, const QPoint& GlobalPos);
