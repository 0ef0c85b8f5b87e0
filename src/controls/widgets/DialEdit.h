// Value edits: TDialEdit (integer box with a drag dial and spin buttons) and TOverEdit (a text box
// that selects its whole text when code sets it), and the byte limit of one-line text edits.
#pragma once

#include <QLineEdit>
#include <QPoint>

#include "ControlEvents.h"

class QTimer;
class TDialEdit;

// The drag dial at the right edge: dragging up by one pixel adds one Increment.
class TDialButton : public QWidget {
    Q_OBJECT
public:
    explicit TDialButton(TDialEdit* Edit);
    bool Pressed() const { return FPressed; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    TDialEdit* FEdit;
    bool FPressed = false;
    QPoint FStart;
};

// One spin button; held down it repeats after 400 ms, then every 100 ms.
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    TSpinButton(TDialEdit* Edit, bool Up);
    bool Pressed() const { return FPressed; }
    // The repeat timer exists only while the button is held.
    QTimer* RepeatTimer() const { return FTimer; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void Step();
    void StopTimer();
    TDialEdit* FEdit;
    bool FUp;
    bool FPressed = false;
    QTimer* FTimer = nullptr;
};

// Base of the program's text edits: with AutoSelect, entering selects all, and a left press
// that brings the focus only selects all. OnChange fires on every change of the text, also when
// code sets it (forms filter with their updating flag).
class TAutoSelectEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAutoSelectEdit(QWidget* Parent = nullptr) : QLineEdit(Parent) {}
    bool AutoSelect = true;
    // Empties the text without running the change handling (SetControlsEnabled).
    void ClearSilently();

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Runs when the focus leaves (not for a popup), before OnExit.
    virtual void Leaving() {}
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool FFocusByMouse = false;
    bool FSwallowMouse = false;
};

// Integer edit. OnChange also fires when the bounds re-clamp the value.
class TDialEdit : public TAutoSelectEdit {
    Q_OBJECT
public:
    explicit TDialEdit(QWidget* Parent = nullptr);

    int MinValue() const { return FMinValue; }
    void SetMinValue(int V);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int V);
    int Increment() const { return FIncrement; }
    void SetIncrement(int V) { FIncrement = V; }
    // The text as a number clamped to the bounds; text that is no number gives LastValue. The
    // result becomes LastValue.
    int Value();
    void SetValue(long long V);
    int LastValue() const { return FLastValue; }
    int DragStartValue() const { return FDragStartValue; }
    // Characters allowed: those of the longer bound; 0 while the bounds were never set.
    int MaxLength() const { return FMaxLength; }

    virtual void DialStart();
    virtual void DialMove(int D);
    virtual void UpClick();
    virtual void DownClick();

    TDialButton* DialButton() const { return FDial; }
    TSpinButton* UpButton() const { return FUp; }
    TSpinButton* DownButton() const { return FDown; }
    // Replaces the selection with the clipboard text up to its first control character.
    void PasteFirstLine();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void Leaving() override;

private:
    int ClampValue(long long V) const;
    void AdjustMaxLength();
    void UpdateEditRect();
    void TextChanged();
    int FMinValue = 0;
    int FMaxValue = 100;
    int FIncrement = 1;
    int FLastValue = 0;
    int FDragStartValue = 0;
    int FMaxLength = 0;
    TDialButton* FDial;
    TSpinButton* FUp;
    TSpinButton* FDown;
};

// Text edit that selects its whole text whenever code sets the text (with AutoSelect), so typing
// replaces a value shown by code.
class TOverEdit : public TAutoSelectEdit {
    Q_OBJECT
public:
    explicit TOverEdit(QWidget* Parent = nullptr);

private:
    bool FEditing = false;
};

// Limits what the user types, pastes or drops into Edit to MaxBytes bytes of the code page.
// Input that does not fit is refused (of a longer insertion, the characters that fit are kept);
// the text already there is never cut. Code may still set a longer text, so a stored text
// longer than the limit loads and stays whole until the user shortens it; typing into it is
// refused meanwhile. The limit replaces any validator of Edit; MaxBytes 0 or less removes it.
void SetEditMaxBytes(QLineEdit* Edit, int MaxBytes);
// The limit SetEditMaxBytes gave Edit; 0 for none.
int EditMaxBytes(const QLineEdit* Edit);
// Text's bytes in the code page.
int CodePageByteCount(const QString& Text);
// The longest start of Text, in whole characters, that fits MaxBytes bytes of the code page.
QString CutToCodePageBytes(const QString& Text, int MaxBytes);
