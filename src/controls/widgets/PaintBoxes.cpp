/*
 * Gives owners two surfaces to draw on, a plain box and a scrolling frame, which hand painting and
 * input to callbacks. Scrolling takes one path: an action on a Qt scroll bar becomes a scroll
 * message, the message works out a position, and Update clamps it, writes it back to the Qt bar
 * and fires OnChange. The position kept in TScrollFrameBar is the master value and the Qt bar
 * mirrors it. A scroll does not ask for a repaint here; OnChange is where the owner learns of it.
 */
#include "PaintBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>

#include "ControlPaint.h"

// ---- TMouseHandlers

void TMouseHandlers::MousePress(QObject* Sender, QMouseEvent* Event)
{
    // Arms OnClick; the next left release uses the flag up.
    if (Event->button() == Qt::LeftButton)
        FClickDown = true;
    if (OnMouseDown)
        OnMouseDown(Sender, Event->button(), Event->modifiers(), Event->position().toPoint());
}

void TMouseHandlers::MouseMove(QObject* Sender, QMouseEvent* Event)
{
    if (OnMouseMove)
        OnMouseMove(Sender, Event->modifiers(), Event->position().toPoint());
}

// OnClick needs an earlier left press and a release inside Client, and it runs before OnMouseUp.
// The flag is cleared before either handler runs, so a second release without a new press is no
// click.
void TMouseHandlers::MouseRelease(QObject* Sender, QMouseEvent* Event, const QRect& Client)
{
    const bool click = Event->button() == Qt::LeftButton && FClickDown;
    if (Event->button() == Qt::LeftButton)
        FClickDown = false;
    if (click && Client.contains(Event->position().toPoint()))
        FireNotify(OnClick, Sender);
    if (OnMouseUp)
        OnMouseUp(Sender, Event->button(), Event->modifiers(), Event->position().toPoint());
}

// OnDblClick runs before OnMouseDown. The press arms the click flag again, so a left double click
// gives OnClick twice, once for each release inside the control.
void TMouseHandlers::MouseDoubleClick(QObject* Sender, QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        FireNotify(OnDblClick, Sender);
    // A double click also counts as a press, as on the system.
    MousePress(Sender, Event);
}

// ---- TOpaquePaintBox

TOpaquePaintBox::TOpaquePaintBox(QWidget* Parent) : QWidget(Parent), FColor(ClAppWorkSpace())
{
    resize(105, 105);
    SetOpaque(true);
}

// With V true Qt does not erase the box before a paint and paintEvent skips its fill, so OnPaint
// has to cover the whole exposed rectangle.
void TOpaquePaintBox::SetOpaque(bool V)
{
    FOpaque = V;
    setAttribute(Qt::WA_OpaquePaintEvent, V);
    update();
}

void TOpaquePaintBox::SetColor(const QColor& V)
{
    FColor = V;
    update();
}

void TOpaquePaintBox::paintEvent(QPaintEvent* Event)
{
    QPainter p(this);
    if (!FOpaque)
        p.fillRect(Event->rect(), FColor);
    p.setFont(font());
    p.setBrush(FColor);
    if (OnPaint)
        OnPaint(this, p, Event->rect());
}

void TOpaquePaintBox::mousePressEvent(QMouseEvent* Event)
{
    MousePress(this, Event);
}

void TOpaquePaintBox::mouseMoveEvent(QMouseEvent* Event)
{
    MouseMove(this, Event);
}

void TOpaquePaintBox::mouseReleaseEvent(QMouseEvent* Event)
{
    MouseRelease(this, Event, rect());
}

void TOpaquePaintBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The right button has its own event; the return keeps the press from being sent a second time
    // by MouseDoubleClick.
    if (Event->button() == Qt::RightButton) {
        FireNotify(OnRightDblClick, this);
        MousePress(this, Event);
        return;
    }
    MouseDoubleClick(this, Event);
}

// ---- TScrollFrameBar

TScrollFrameBar::TScrollFrameBar(TScrollFrame* Frame, Qt::Orientation Kind) : FFrame(Frame), FKind(Kind) {}

QScrollBar* TScrollFrameBar::Bar() const
{
    return FKind == Qt::Horizontal ? FFrame->horizontalScrollBar() : FFrame->verticalScrollBar();
}

// Like the other setters, stores the value and calls Update, so OnChange fires even when nothing
// changed. The position is clamped against the range and page size of that moment, so set those
// first: Position 50 set while Range is still 0 becomes 0.
void TScrollFrameBar::SetRange(int V)
{
    FRange = V;
    Update();
}

void TScrollFrameBar::SetPageSize(int V)
{
    FPageSize = V;
    Update();
}

void TScrollFrameBar::SetPosition(int V)
{
    FPosition = V;
    Update();
}

void TScrollFrameBar::SetVisible(bool V)
{
    FVisible = V;
    Update();
}

void TScrollFrameBar::Update()
{
    // Range 100 with PageSize 30 allows positions 0 to 70, so 90 becomes 70. With PageSize 120 the
    // upper limit is -20, and the outer max lifts the result to 0.
    FPageSize = std::max(FPageSize, 0);
    FRange = std::max(FRange, 0);
    FPosition = std::max(std::min(FPosition, FRange - FPageSize), 0);
    QScrollBar* bar = Bar();
    {
        // Blocked so that Qt's scroll area does not react to the new range and value by itself;
        // the one notification is OnChange below.
        const QSignalBlocker block(bar);
        if (FPageSize < FRange) {
            bar->setEnabled(true);
            bar->setRange(0, FRange - FPageSize);
            bar->setPageStep(FPageSize);
            bar->setSingleStep(std::max(Increment, 1));
            bar->setValue(FPosition);
        } else {
            // Nothing to scroll: the bar stays shown with both arrows disabled.
            bar->setRange(0, 0);
            bar->setValue(0);
            bar->setEnabled(false);
        }
    }
    // The policy is written only when it differs, because a new one can make Qt lay out the area
    // again.
    const Qt::ScrollBarPolicy policy = FVisible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (FKind == Qt::Horizontal && FFrame->horizontalScrollBarPolicy() != policy)
        FFrame->setHorizontalScrollBarPolicy(policy);
    else if (FKind == Qt::Vertical && FFrame->verticalScrollBarPolicy() != policy)
        FFrame->setVerticalScrollBarPolicy(policy);
    FireNotify(FFrame->OnChange, FFrame);
}

// ---- TScrollFrame

namespace {

// Scroll bars 16 pixels thick whatever the style says.
class TFixedBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Metric == PM_ScrollBarExtent)
            return 16;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};

} // namespace

TScrollFrame::TScrollFrame(QWidget* Parent)
    : QAbstractScrollArea(Parent), FHorz(this, Qt::Horizontal), FVert(this, Qt::Vertical), FColor(ClBtnFace())
{
    resize(185, 129);
    SetBorderStyle(bsSingle);
    SetOpaque(false);
    setFocusPolicy(Qt::NoFocus);
    // Qt emits actionTriggered after it has moved sliderPosition but before it takes that over as
    // the value. Update sets the bar to the frame's own position in between, so the step sizes and
    // limits of TScrollFrameBar win over Qt's.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int Action) { BarAction(Qt::Horizontal, Action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int Action) { BarAction(Qt::Vertical, Action); });
    // When the thumb is let go, its final position is sent once more as scThumbPosition.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        ScrollMessage(Qt::Horizontal, scThumbPosition, horizontalScrollBar()->sliderPosition());
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ScrollMessage(Qt::Vertical, scThumbPosition, verticalScrollBar()->sliderPosition()); });
    // Range is still 0 here, so both bars start shown but disabled.
    FHorz.Update();
    FVert.Update();
}

TScrollFrame::~TScrollFrame()
{
    // The bars use the style until they are destroyed with the frame.
    horizontalScrollBar()->setStyle(nullptr);
    verticalScrollBar()->setStyle(nullptr);
    delete FFixedStyle;
}

void TScrollFrame::SetBorderStyle(TBorderStyle V)
{
    FBorderStyle = V;
    if (V == bsSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else
        setFrameStyle(QFrame::NoFrame);
}

// One style object serves both bars. It is made on first use and kept until the destructor, since
// setStyle takes no ownership; switching off gives the bars their default style back.
void TScrollFrame::SetBarSizeFixed(bool V)
{
    FBarSizeFixed = V;
    if (V && !FFixedStyle)
        FFixedStyle = new TFixedBarStyle;
    horizontalScrollBar()->setStyle(V ? FFixedStyle : nullptr);
    verticalScrollBar()->setStyle(V ? FFixedStyle : nullptr);
    updateGeometry();
}

// Set on the viewport, because that is the widget paintEvent draws on. When V is true, OnPaint
// must cover the exposed area itself.
void TScrollFrame::SetOpaque(bool V)
{
    FOpaque = V;
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, V);
    viewport()->setAutoFillBackground(false);
    viewport()->update();
}

void TScrollFrame::SetColor(const QColor& V)
{
    FColor = V;
    viewport()->update();
}

// Worked out from the frame and the bars, so it also holds before the frame is first shown.
int TScrollFrame::ClientWidth() const
{
    return contentsRect().width() - (FVert.Visible() ? verticalScrollBar()->sizeHint().width() : 0);
}

int TScrollFrame::ClientHeight() const
{
    return contentsRect().height() - (FHorz.Visible() ? horizontalScrollBar()->sizeHint().height() : 0);
}

// Border and bars take the same space before and after, so only the difference is applied. Without
// bars, a frame 185 wide with a 2 pixel border has a client width of 181; asking for 100 gives 185
// - 181 + 100 = 104.
void TScrollFrame::SetClientSize(int W, int H)
{
    resize(width() - ClientWidth() + W, height() - ClientHeight() + H);
}

TScrollFrame* NewFixedClientFrame(QWidget* Parent, int X, int Y, int Width, int Height)
{
    auto* frame = new TScrollFrame(Parent);
    // The bars go before SetClientSize, which counts visible bars as lost space; in the other
    // order the client area would end up larger by their thickness.
    frame->HorzScrollBar()->SetVisible(false);
    frame->VertScrollBar()->SetVisible(false);
    frame->move(X, Y);
    frame->SetClientSize(Width, Height);
    return frame;
}

// OnChange fires twice: after the horizontal move, with the vertical position still old, and again
// after the vertical one.
void TScrollFrame::ScrollBy(int Dx, int Dy)
{
    FHorz.SetPosition(FHorz.Position() + Dx);
    FVert.SetPosition(FVert.Position() + Dy);
}

// Pos counts only for the two thumb codes. The sum may leave the range, since SetPosition clamps
// it: with Increment 8 and a limit of 70, a line down from 64 asks for 72 and ends at 70.
void TScrollFrame::ScrollMessage(Qt::Orientation Kind, TScrollCode Code, int Pos)
{
    TScrollFrameBar& b = Kind == Qt::Horizontal ? FHorz : FVert;
    int p = b.Position();
    switch (Code) {
    case scLineUp:
        p -= b.Increment;
        break;
    case scLineDown:
        p += b.Increment;
        break;
    case scPageUp:
        p -= b.PageSize();
        break;
    case scPageDown:
        p += b.PageSize();
        break;
    case scThumbPosition:
    case scThumbTrack:
        p = Pos;
        break;
    default:
        break;
    }
    // Update fires OnChange.
    b.SetPosition(p);
}

void TScrollFrame::BarAction(Qt::Orientation Kind, int Action)
{
    QScrollBar* bar = Kind == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollMessage(Kind, scLineDown);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollMessage(Kind, scLineUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollMessage(Kind, scPageDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollMessage(Kind, scPageUp);
        break;
    case QAbstractSlider::SliderMove:
        ScrollMessage(Kind, scThumbTrack, bar->sliderPosition());
        break;
    default:
        ScrollMessage(Kind, Action == QAbstractSlider::SliderToMinimum ? scTop : scBottom);
        break;
    }
}

void TScrollFrame::paintEvent(QPaintEvent* Event)
{
    QPainter p(viewport());
    if (!FOpaque)
        p.fillRect(Event->rect(), FColor);
    p.setFont(font());
    p.setBrush(FColor);
    if (OnPaint)
        OnPaint(this, p, Event->rect());
}

void TScrollFrame::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    FireNotify(OnResize, this);
}

void TScrollFrame::mousePressEvent(QMouseEvent* Event)
{
    // The constructor sets NoFocus, so a click takes the focus only after the owner has chosen
    // another policy.
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    MousePress(this, Event);
}

void TScrollFrame::mouseMoveEvent(QMouseEvent* Event)
{
    MouseMove(this, Event);
}

void TScrollFrame::mouseReleaseEvent(QMouseEvent* Event)
{
    // Mouse events of a scroll area arrive in viewport coordinates, so the click test uses the
    // viewport's rectangle and not the frame's.
    MouseRelease(this, Event, viewport()->rect());
}

void TScrollFrame::mouseDoubleClickEvent(QMouseEvent* Event)
{
    MouseDoubleClick(this, Event);
}

void TScrollFrame::wheelEvent(QWheelEvent* Event)
{
    // The frame does not scroll by itself on a wheel turn; the owner decides.
    Event->ignore();
}

void TScrollFrame::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, Event->modifiers());
    // Unless the key is 0 after OnKeyDown, the event stays ignored and Qt offers it to the parent
    // widget.
    if (key == 0)
        Event->accept();
    else
        Event->ignore();
}

void TScrollFrame::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    FireNotify(OnEnter, this);
}

void TScrollFrame::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    FireNotify(OnExit, this);
}
