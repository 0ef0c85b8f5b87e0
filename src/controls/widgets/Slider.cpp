/*
 * Keys, mouse and callers all move the thumb through SetPosition, which limits the value, repaints
 * the old and the new thumb area and then fires OnChange. PosToX turns a value into a pixel, and
 * painting, hit testing and dragging all rest on it, so they have to agree on the same 9-pixel
 * thumb. A left press either grabs the thumb or steps one page towards the click. A timer flips
 * FBlinkOn while the slider has focus, which makes the thumb pulse.
 */
#include "Slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ControlPaint.h"

TSlider::TSlider(QWidget* Parent) : QWidget(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    FTimer.setInterval(200);
    connect(&FTimer, &QTimer::timeout, this, [this] { Blink(); });
    FTimer.start();
}

void TSlider::SetMin(int V)
{
    FMin = V;
    update();
}

void TSlider::SetMax(int V)
{
    FMax = V;
    update();
}

void TSlider::SetPageSize(int V)
{
    // At least 1, because the tick loop in paintEvent advances by this amount and would not end
    // with zero.
    FPageSize = std::max(1, V);
    update();
}

void TSlider::SetPosition(long long V)
{
    // The sum of position and page size arrives in 64 bits, so it can't overflow before it is
    // limited. With range 0..10, position 9 and page 5, the 14 becomes 10.
    long long c = V;
    if (c < FMin)
        c = FMin;
    if (c > FMax)
        c = FMax;
    const int v = int(c);
    if (v == FPosition)
        return;
    // Repaints the place the thumb leaves; ThumbRect depends on FPosition, so this has to come
    // before the assignment.
    update(ThumbRect());
    FPosition = v;
    update(ThumbRect());
    FireNotify(OnChange, this);
}

int TSlider::PosToX(int V) const
{
    // An empty or reversed range would divide by zero or run backwards, so the thumb rests at the
    // left end.
    if (FMin >= FMax)
        return 4;
    // The centre of the thumb runs from 4 to width - 5, which keeps all 9 pixels inside. With
    // width 121 and range 0..10, value 5 gives 112 * 5 / 10 + 4 = 60. Subtracting in double avoids
    // overflow on wide ranges.
    const double span = double(width() - 9) * (double(V) - FMin) / (double(FMax) - FMin);
    return int(std::nearbyint(span + 4));
}

QRect TSlider::ThumbRect() const
{
    return QRect(PosToX(FPosition) - 4, 0, 9, 18);
}

QColor TSlider::ThumbLightColor() const
{
    const QColor a = ClBtnFace();
    const QColor b = ClBtnHighlight();
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void TSlider::Blink()
{
    if (!hasFocus())
        return;
    FBlinkOn = !FBlinkOn;
    update(ThumbRect());
}

void TSlider::DrawThumb(QPainter& P)
{
    const QRect t = ThumbRect();
    // These offsets have to fit the 9 by 18 area of ThumbRect, since partial repaints cover no
    // more than that.
    const int l = t.x(), r = t.x() + 8, top = 0, side = 13, tip = 17, mid = t.x() + 4;
    const bool light = FCaptured || (hasFocus() && FBlinkOn);
    const QPolygon body({QPoint(l, top), QPoint(r, top), QPoint(r, side), QPoint(mid, tip), QPoint(l, side)});
    P.setPen(Qt::NoPen);
    P.setBrush(light ? ThumbLightColor() : ClBtnFace());
    P.drawPolygon(body);
    // Highlight on the top and left, shadow and black on the right and lower right.
    P.setPen(ClBtnHighlight());
    P.drawLine(l, top, r - 1, top);
    P.drawLine(l, top, l, side);
    P.drawLine(l, side, mid - 1, tip - 1);
    P.setPen(ClBtnFace());
    P.drawLine(l + 1, top + 1, r - 2, top + 1);
    P.drawLine(l + 1, top + 1, l + 1, side);
    P.setPen(ClBtnShadow());
    P.drawLine(r - 1, top + 1, r - 1, side);
    P.drawLine(r - 1, side, mid, tip - 1);
    P.setPen(ClWindowFrame());
    P.drawLine(r, top, r, side);
    P.drawLine(r, side, mid, tip);
}

void TSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect track(0, 2, width(), 12);
    DrawSunkenEdge(p, track);
    p.fillRect(track, isEnabled() ? ClWindow() : ClBtnFace());
    DrawThumb(p);
    p.setPen(Qt::black);
    p.drawLine(PosToX(FMin), 19, PosToX(FMin), 23);
    p.drawLine(PosToX(FMax), 19, PosToX(FMax), 23);
    // The strict comparison leaves the end to the longer tick drawn above: range 0..10 with page 4
    // gives ticks at 4 and 8. The 64-bit counter can step past the largest int without wrapping.
    for (long long v = static_cast<long long>(FMin) + FPageSize; v < FMax; v += FPageSize)
        p.drawLine(PosToX(int(v)), 19, PosToX(int(v)), 22);
}

void TSlider::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // Also set for a click beside the thumb: it lights the thumb and blocks the paging keys until
    // release, while FDragging stays false and moves change nothing.
    FCaptured = true;
    const int x = Event->position().toPoint().x();
    const QRect grab = ThumbRect().adjusted(-2, -2, 2, 2);
    if (x >= grab.x() && x < grab.x() + grab.width()) {
        FDragging = true;
        // Remembers how far from the centre the thumb was caught, so that it doesn't jump to the
        // pointer on the first move.
        FGrabOffset = x - PosToX(FPosition);
    } else if (x < grab.x())
        SetPosition(static_cast<long long>(FPosition) - FPageSize);
    else
        SetPosition(static_cast<long long>(FPosition) + FPageSize);
    update(ThumbRect());
}

void TSlider::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FCaptured)
        return;
    FBlinkOn = true;
    update(ThumbRect());
    // A track no wider than the thumb has no positions to drag over.
    const int span = width() - 9;
    if (FDragging && FMin < FMax && span > 0) {
        const double x = Event->position().toPoint().x() - FGrabOffset - 4;
        // Inverse of PosToX. With width 121, range 0..10 and offset 2, a pointer at 73 gives 67 *
        // 10 / 112, rounded to 6. Points beyond the track give values out of range, which
        // SetPosition limits.
        SetPosition(FMin + static_cast<long long>(std::nearbyint(x * (double(FMax) - FMin) / span)));
    }
}

void TSlider::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FDragging = false;
    FCaptured = false;
    update(ThumbRect());
}

void TSlider::keyPressEvent(QKeyEvent* Event)
{
    if (!FCaptured) {
        switch (Event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_Left:
        case Qt::Key_Up:
            SetPosition(static_cast<long long>(FPosition) - FPageSize);
            return;
        case Qt::Key_PageDown:
        case Qt::Key_Right:
        case Qt::Key_Down:
            SetPosition(static_cast<long long>(FPosition) + FPageSize);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(Event);
}

void TSlider::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    // Starts from the plain face; the next timer tick lights the thumb.
    FBlinkOn = false;
    update(ThumbRect());
    FireNotify(OnEnter, this);
}

void TSlider::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    FBlinkOn = false;
    update(ThumbRect());
    FireNotify(OnExit, this);
}

void TSlider::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(Event);
}
