// TSlider: a small horizontal track bar with a pentagon thumb and ticks every PageSize.
#pragma once

#include <QTimer>
#include <QWidget>

#include "ControlEvents.h"

// OnChange fires whenever Position changes, also when code sets it.
class TSlider : public QWidget {
    Q_OBJECT
public:
    explicit TSlider(QWidget* Parent = nullptr);

    int Min() const { return FMin; }
    void SetMin(int V);
    int Max() const { return FMax; }
    void SetMax(int V);
    int Position() const { return FPosition; }
    // Limits V to Min..Max; when the result equals the current position, nothing is repainted or
    // fired.
    void SetPosition(long long V);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int V);

    // Centre of the thumb, and of a tick, for value V in widget pixels.
    int PosToX(int V) const;
    // Nine pixels wide around PosToX of the current position.
    QRect ThumbRect() const;
    bool Dragging() const { return FDragging; }
    // Phase of the blinking alone; the thumb is also drawn light while the mouse is captured.
    bool BlinkOn() const { return FBlinkOn; }
    QColor ThumbLightColor() const;
    const QTimer& BlinkTimer() const { return FTimer; }

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void DrawThumb(QPainter& P);
    void Blink();
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    // Kept at 1 or more by SetPageSize.
    int FPageSize = 1;
    bool FDragging = false;
    // True from a left press until its release, wherever the press landed; FDragging is true only
    // if it hit the thumb.
    bool FCaptured = false;
    // Pointer x minus thumb centre at the press; used only while dragging.
    int FGrabOffset = 0;
    bool FBlinkOn = false;
    QTimer FTimer;
};
