// Drawing surfaces that their owners paint in OnPaint: TOpaquePaintBox, and TScrollFrame with
// its two TScrollFrameBar objects.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

#include "ControlEvents.h"
#include "DashBox.h"

class QProxyStyle;
class QScrollBar;

// Mouse events shared by the surfaces. OnClick is a left press and release inside the control.
struct TMouseHandlers {
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    void MousePress(QObject* Sender, QMouseEvent* Event);
    void MouseMove(QObject* Sender, QMouseEvent* Event);
    void MouseRelease(QObject* Sender, QMouseEvent* Event, const QRect& Client);
    void MouseDoubleClick(QObject* Sender, QMouseEvent* Event);

private:
    bool FClickDown = false;
};

class TOpaquePaintBox : public QWidget, public TMouseHandlers {
    Q_OBJECT
public:
    explicit TOpaquePaintBox(QWidget* Parent = nullptr);
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool V);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& V);

    TPaintEvent OnPaint;
    TNotifyEvent OnRightDblClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool FOpaque = true;
    QColor FColor;
};

class TScrollFrame;

// Scroll codes of the frame's scroll messages.
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scThumbPosition,
    scThumbTrack,
    scTop,
    scBottom,
    scEndScroll
};

// One direction of a TScrollFrame: Range is the content size, PageSize the visible part and
// Position the first visible unit (0 .. Range - PageSize).
class TScrollFrameBar {
public:
    TScrollFrameBar(TScrollFrame* Frame, Qt::Orientation Kind);
    int Increment = 8;
    int Range() const { return FRange; }
    void SetRange(int V);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int V);
    int Position() const { return FPosition; }
    void SetPosition(int V);
    bool Visible() const { return FVisible; }
    void SetVisible(bool V);
    // Corrects the values, shows them on the scroll bar and fires the frame's OnChange.
    void Update();
    QScrollBar* Bar() const;

private:
    TScrollFrame* FFrame;
    Qt::Orientation FKind;
    int FRange = 0;
    int FPageSize = 0;
    int FPosition = 0;
    bool FVisible = true;
};

class TScrollFrame : public QAbstractScrollArea, public TMouseHandlers {
    Q_OBJECT
public:
    explicit TScrollFrame(QWidget* Parent = nullptr);
    ~TScrollFrame() override;

    TScrollFrameBar* HorzScrollBar() { return &FHorz; }
    TScrollFrameBar* VertScrollBar() { return &FVert; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    bool BarSizeFixed() const { return FBarSizeFixed; }
    void SetBarSizeFixed(bool V);
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool V);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& V);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int W, int H);

    // Adds the deltas to the two positions.
    void ScrollBy(int Dx, int Dy);
    // One scroll message: moves the position of one direction and fires OnChange.
    void ScrollMessage(Qt::Orientation Kind, TScrollCode Code, int Pos = 0);

    TPaintEvent OnPaint;
    TNotifyEvent OnChange;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    friend class TScrollFrameBar;
    void BarAction(Qt::Orientation Kind, int Action);
    TScrollFrameBar FHorz;
    TScrollFrameBar FVert;
    TBorderStyle FBorderStyle = bsSingle;
    bool FBarSizeFixed = false;
    bool FOpaque = false;
    QColor FColor;
    QProxyStyle* FFixedStyle = nullptr;
};

// A frame at (X, Y) of Parent without scroll bars, its client area Width x Height: the view of
// a picture that the owner draws whole.
TScrollFrame* NewFixedClientFrame(QWidget* Parent, int X, int Y, int Width, int Height);
