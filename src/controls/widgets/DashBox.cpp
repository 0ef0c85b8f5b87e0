/*
 * Paints the box and its button and turns mouse and keyboard input into OnClick. A release inside
 * the button goes through the virtual ButtonClick to Click, while a double click and Space call
 * Click directly, so overriding ButtonClick changes the button's path alone. BorderWidth
 * determines ClientRect, from which the button's place, the fill and the text area follow, so a
 * border change must also redo the height and the button's geometry.
 */
#include "DashBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ControlPaint.h"

constexpr int DashButtonWidth = 15;
constexpr int DashTextMargin = 2;

TDashButton::TDashButton(TDashBox* Box) : QWidget(Box), FBox(Box)
{
    // Leaves the keyboard focus to the box, which paints it and answers Space.
    setFocusPolicy(Qt::NoFocus);
}

void TDashButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FInside = true;
    update();
}

void TDashButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FPressed)
        return;
    // Qt keeps sending moves to the pressed widget outside its bounds, so the button can pop up
    // when the pointer leaves and go down again when it returns. Only a crossing of the edge
    // repaints.
    const bool inside = rect().contains(Event->position().toPoint());
    if (inside != FInside) {
        FInside = inside;
        update();
    }
}

void TDashButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !FPressed)
        return;
    const bool inside = rect().contains(Event->position().toPoint());
    // The pressed state is cleared before ButtonClick because the handler may open a modal picker;
    // otherwise the button would be painted down for as long as the picker is open.
    FPressed = false;
    FInside = false;
    update();
    if (inside)
        FBox->ButtonClick();
}

void TDashButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    DrawPushButtonFrame(p, r, Pressed());
    const QColor ink = FBox->isEnabled() ? ClBtnText() : ClGrayText();
    const int shift = Pressed() ? 1 : 0;
    // At width 15, cx is 6 and the dots start at x = 3, 6 and 9, each two pixels wide. A pressed
    // button moves them one pixel right and down.
    const int cx = width() / 2 - 1 + shift;
    const int cy = height() / 2 - 1 + shift;
    for (int i = -1; i <= 1; ++i)
        p.fillRect(cx + i * 3, cy, 2, 2, ink);
}

TDashBox::TDashBox(QWidget* Parent) : QWidget(Parent), FColor(ClWindow()), FButton(new TDashButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    AdjustHeight();
}

int TDashBox::BorderWidth() const
{
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 2 : 1;
}

QRect TDashBox::ClientRect() const
{
    const int b = BorderWidth();
    return rect().adjusted(b, b, -b, -b);
}

void TDashBox::AdjustHeight()
{
    // A font 16 pixels high gives 24 with the 3D border and 22 with the flat one. In the other
    // cases both limits that setFixedHeight sets are lifted again, which keeps the current height
    // but lets it change.
    if (FAutoSize && FBorderStyle == bsSingle)
        setFixedHeight(fontMetrics().height() + (FCtl3D ? 8 : 6));
    else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void TDashBox::SetText(const QString& V)
{
    if (V == FText)
        return;
    FText = V;
    update();
}

void TDashBox::SetAutoSize(bool V)
{
    FAutoSize = V;
    AdjustHeight();
}

void TDashBox::SetBorderStyle(TBorderStyle V)
{
    FBorderStyle = V;
    AdjustHeight();
    // A new border moves the client area even when the widget's size stays the same, and then Qt
    // sends no resize event. The argument is null, so resizeEvent and its overrides must not read
    // it.
    resizeEvent(nullptr);
    update();
}

void TDashBox::SetCtl3D(bool V)
{
    FCtl3D = V;
    AdjustHeight();
    resizeEvent(nullptr);
    update();
}

void TDashBox::SetColor(const QColor& V)
{
    FColor = V;
    update();
}

void TDashBox::ButtonClick()
{
    Click();
}

void TDashBox::Click()
{
    FireNotify(OnClick, this);
}

void TDashBox::resizeEvent(QResizeEvent*)
{
    const QRect c = ClientRect();
    FButton->setGeometry(c.x() + c.width() - DashButtonWidth, c.y(), DashButtonWidth, c.height());
}

void TDashBox::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange)
        AdjustHeight();
    if (Event->type() == QEvent::EnabledChange) {
        update();
        FButton->update();
    }
    QWidget::changeEvent(Event);
}

void TDashBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect outer = rect();
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            DrawSunkenEdge(p, outer);
        else {
            FrameRectLine(p, outer, ClWindowFrame());
            outer.adjust(1, 1, -1, -1);
        }
    }
    QRect r = ClientRect();
    r.setWidth(std::max(0, r.width() - DashButtonWidth));
    p.fillRect(r, FColor);
    QColor ink = palette().color(QPalette::Text);
    if (hasFocus()) {
        const QRect h = r.adjusted(1, 1, -1, -1);
        p.fillRect(h, ClHighlight());
        DrawFocusRect(p, h);
        ink = ClHighlightText();
    }
    // Tested after the focus, so a disabled box gets grey text in either case.
    if (!isEnabled())
        ink = ClGrayText();
    p.setPen(ink);
    p.setFont(font());
    p.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FText);
}

QRect TDashBox::TextRect() const
{
    QRect r = ClientRect();
    r.setWidth(std::max(0, r.width() - DashButtonWidth));
    return r.adjusted(DashTextMargin, 0, -DashTextMargin, 0);
}

int TDashBox::WidthForText(const QString& Text) const
{
    // Inverse of TextRect: with the 3D border, a text 50 pixels wide needs 50 + 4 + 15 + 4 = 73.
    const int frame = width() - ClientRect().width();
    return fontMetrics().horizontalAdvance(Text) + frame + DashButtonWidth + 2 * DashTextMargin;
}

void TDashBox::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    update();
    FireNotify(OnEnter, this);
}

void TDashBox::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    update();
    FireNotify(OnExit, this);
}

void TDashBox::keyPressEvent(QKeyEvent* Event)
{
    // Holding Space down fires once; its repeats go to QWidget like other keys.
    if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat()) {
        Click();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TDashBox::mousePressEvent(QMouseEvent* Event)
{
    // A click on the text only takes the focus (the focus policy already gave it).
    Event->accept();
}

void TDashBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        Click();
}
