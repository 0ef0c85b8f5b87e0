// Window helpers placed on forms: TFormArranger (window placement in the settings store),
// TFormAnimator (minimise and restore of the main window), TMobileHint (a hint text at any point)
// and TWheelMaster (middle-button auto-scrolling of a TScrollFrame).
//
// Standard dialogs need no centring helper here: Qt centres a dialog on its parent window, and
// KeepOnScreen clamps it to the work area.
#pragma once

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "ControlEvents.h"

class QLabel;
class TScrollFrame;

class TFormArranger : public QObject {
    Q_OBJECT
public:
    explicit TFormArranger(QWidget* Owner);
    // The key of the settings store ("Orrel\\Ardentale" for the main window; the editor has one
    // store for it). An empty key stores and restores nothing.
    QString KeyName;
    // Applies the stored placement of the owner ("<FormName>_Placement" in the settings store);
    // without KeepShowState only the position and size apply and the owner's window state stays.
    // Nothing stored, or bytes that are no placement: no change.
    void LoadPlacement(bool KeepShowState = false);
    // Writes the owner's placement; a write the system refuses raises ESettingsError.
    void SavePlacement();

private:
    QWidget* FOwner;
};

// Under a window manager the system animates minimising and restoring by itself, and a program
// cannot move or animate its task-bar entry; these only minimise and restore the owner window.
class TFormAnimator : public QObject {
    Q_OBJECT
public:
    explicit TFormAnimator(QWidget* Owner);
    void AnimatedMinimize();
    void AnimatedRestore();

private:
    QWidget* FOwner;
};

class TMobileHint : public QObject {
    Q_OBJECT
public:
    explicit TMobileHint(QObject* Parent = nullptr);
    ~TMobileHint() override;
    QFont Font;
    // Shows Text below the screen point Pos (moved down by CursorHeightMargin).
    void ShowAt(const QPoint& Pos, const QString& Text);
    void Hide();
    bool Showing() const { return FWindow != nullptr; }
    QLabel* HintWindow() const { return FWindow; }
    // How far below the hot spot the current cursor's picture ends.
    static int CursorHeightMargin();

private:
    QLabel* FWindow = nullptr;
    QMetaObject::Connection FDeactivate;
};

class TWheelMaster;

// The origin mark of auto-scrolling: a 7 x 7 white square framed in black.
class TWheelMasterWindow : public QWidget {
    Q_OBJECT
public:
    explicit TWheelMasterWindow(TWheelMaster* Master);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    TWheelMaster* FMaster;
};

class TWheelMaster : public QObject {
    Q_OBJECT
public:
    explicit TWheelMaster(QObject* Parent = nullptr);
    ~TWheelMaster() override;
    // Starts auto-scrolling Frame from the cursor position; nothing happens when the frame can
    // scroll in neither direction.
    void Start(TScrollFrame* Frame);
    bool Active() const { return FTimer.isActive(); }
    void Stop();
    // One step: every 100 ms while active.
    void Tick();

    QPoint Origin;
    bool CanScrollHorz() const { return FHorz; }
    bool CanScrollVert() const { return FVert; }
    // The cursor number last shown (41 to 51).
    int CursorId() const { return FCursorId; }
    TWheelMasterWindow* Mark() const { return FMark; }

    TNotifyEvent OnScrolled;

private:
    bool CanScroll(Qt::Orientation Kind);
    void SetCursorId(int Id);
    QPointer<TScrollFrame> FFrame;
    QPointer<TWheelMasterWindow> FMark;
    QTimer FTimer;
    bool FHorz = false;
    bool FVert = false;
    int FCursorId = 41;
    bool FCursorPushed = false;
};
