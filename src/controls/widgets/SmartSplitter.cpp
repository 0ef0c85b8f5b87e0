/*
 * Each control carries its alignment in a dynamic property, which the layout and the splitter both
 * read. The layout hands out the edges of the parent pass by pass. The splitter finds its
 * neighbour by position, measures the room it may take and resizes it, then runs the layout again
 * so that the other controls follow. Percentage is the lasting state: drags update it, and a
 * resize of the parent, seen through an event filter, either applies it or measures it anew.
 */
#include "SmartSplitter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <cmath>

static const char* const AlignProperty = "ardentaleAlign";

void SetControlAlign(QWidget* Control, TAlign Align)
{
    Control->setProperty(AlignProperty, int(Align));
    if (QWidget* parent = Control->parentWidget())
        if (QLayout* layout = parent->layout())
            layout->invalidate();
}

TAlign ControlAlign(const QWidget* Control)
{
    const QVariant v = Control->property(AlignProperty);
    // A control that was never given an alignment counts as alNone, and the layout leaves it
    // alone.
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

// ---- TAlignLayout

TAlignLayout::TAlignLayout(QWidget* Parent) : QLayout(Parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    // The layout owns its items but not the widgets they refer to, which stay with their parent.
    while (!FItems.isEmpty())
        delete FItems.takeFirst();
}

void TAlignLayout::addItem(QLayoutItem* Item)
{
    FItems.append(Item);
}

QLayoutItem* TAlignLayout::itemAt(int Index) const
{
    // Gives null outside the list, which is how Qt's loops over itemAt find the end.
    return FItems.value(Index);
}

QLayoutItem* TAlignLayout::takeAt(int Index)
{
    // Ownership of the item passes to the caller.
    return Index >= 0 && Index < FItems.size() ? FItems.takeAt(Index) : nullptr;
}

QSize TAlignLayout::sizeHint() const
{
    return geometry().size();
}

void TAlignLayout::AddAligned(QWidget* Control, TAlign Align)
{
    Control->setProperty(AlignProperty, int(Align));
    addWidget(Control);
}

void TAlignLayout::setGeometry(const QRect& R)
{
    QLayout::setGeometry(R);
    QRect rest = contentsRect();
    // The order decides who gets the corners: top and bottom controls span the full width, and
    // side controls fit between them. In 200 by 100, a top control 20 high and a left one 50 wide
    // leave the client 150 by 80 at (50, 20).
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QLayoutItem* item : FItems) {
            QWidget* w = item->widget();
            // Hidden controls take no room, so their neighbours close the gap.
            if (!w || w->isHidden() || ControlAlign(w) != pass)
                continue;
            switch (pass) {
            case alTop:
                w->setGeometry(rest.x(), rest.y(), rest.width(), w->height());
                // setTop keeps the bottom edge and so shrinks the height; the bottom pass uses
                // setHeight, which keeps the top.
                rest.setTop(rest.top() + w->height());
                break;
            case alBottom:
                w->setGeometry(rest.x(), rest.y() + rest.height() - w->height(), rest.width(), w->height());
                rest.setHeight(rest.height() - w->height());
                break;
            case alLeft:
                w->setGeometry(rest.x(), rest.y(), w->width(), rest.height());
                rest.setLeft(rest.left() + w->width());
                break;
            case alRight:
                w->setGeometry(rest.x() + rest.width() - w->width(), rest.y(), w->width(), rest.height());
                rest.setWidth(rest.width() - w->width());
                break;
            default:
                // The rest can turn negative when the edge controls need more than the parent has.
                // It isn't reduced here, so several client controls would share one rectangle.
                w->setGeometry(rest.x(), rest.y(), std::max(rest.width(), 0), std::max(rest.height(), 0));
                break;
            }
        }
    }
}

// ---- TSmartSplitter

TSmartSplitter::TSmartSplitter(QWidget* Parent) : QWidget(Parent)
{
    resize(4, 4);
    SetAlign(alLeft);
    WatchParent();
}

void TSmartSplitter::SetAlign(TAlign V)
{
    SetControlAlign(this, V);
    setCursor(V == alTop || V == alBottom ? Qt::SplitVCursor : Qt::SplitHCursor);
}

bool TSmartSplitter::Vertical() const
{
    return Align() == alTop || Align() == alBottom;
}

int TSmartSplitter::SizeOf(const QWidget* W) const
{
    return Vertical() ? W->height() : W->width();
}

void TSmartSplitter::WatchParent()
{
    // The filter has to leave the old parent first, or its resizes would still reach this
    // splitter.
    if (FWatched)
        FWatched->removeEventFilter(this);
    FWatched = parentWidget();
    if (FWatched)
        FWatched->installEventFilter(this);
}

void TSmartSplitter::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::ParentChange)
        WatchParent();
    QWidget::changeEvent(Event);
}

bool TSmartSplitter::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FWatched && Event->type() == QEvent::Resize)
        OwnerResize();
    // The event is only observed; the parent still handles it.
    return false;
}

QWidget* TSmartSplitter::FindControl() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    const QRect g = geometry();
    QPoint p;
    // Picks one pixel just outside the splitter, on the side it is aligned to. A left-aligned
    // splitter at x = 100 probes x = 99, a right-aligned one of width 4 probes x = 104.
    switch (Align()) {
    case alTop:
        p = QPoint(g.x(), g.y() - 1);
        break;
    case alBottom:
        p = QPoint(g.x(), g.y() + g.height());
        break;
    case alLeft:
        p = QPoint(g.x() - 1, g.y());
        break;
    case alRight:
        p = QPoint(g.x() + g.width(), g.y());
        break;
    default:
        return nullptr;
    }
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != this && !w->isHidden() && !w->isWindow() && w->geometry().contains(p))
            return w;
    }
    return nullptr;
}

int TSmartSplitter::AvailableSize() const
{
    const QWidget* parent = parentWidget();
    QWidget* control = FindControl();
    if (!parent || !control)
        return 0;
    const QRect client = parent->contentsRect();
    int size = Vertical() ? client.height() : client.width();
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden() || w->isWindow())
            continue;
        const TAlign a = ControlAlign(w);
        // Counts every visible control aligned along this axis, the splitter and its neighbour
        // included.
        if (Vertical() ? (a == alTop || a == alBottom) : (a == alLeft || a == alRight))
            size -= SizeOf(w);
    }
    // The neighbour's own size is room it may keep, so it is added back. In a parent 400 wide with
    // a left panel of 100, a splitter of 4 and a right panel of 50, this gives 400 - 154 + 100 =
    // 346.
    return size + SizeOf(control);
}

int TSmartSplitter::Limit(int Size, int Available) const
{
    // Leaves MinSize for the controls on the other side. When both minimums don't fit, the
    // neighbour's wins: Size 40, Available 50 and MinSize 30 give 20 here, then 30.
    Size = std::min(Size, Available - MinSize);
    return std::max(Size, MinSize);
}

void TSmartSplitter::SetControlSize(QWidget* Control, int Size)
{
    QRect g = Control->geometry();
    // The edge away from the splitter stays fixed, so bottom and right controls move their top or
    // left edge.
    switch (Align()) {
    case alTop:
        g.setHeight(Size);
        break;
    case alBottom:
        g.setTop(g.y() + g.height() - Size);
        break;
    case alLeft:
        g.setWidth(Size);
        break;
    default:
        g.setLeft(g.x() + g.width() - Size);
        break;
    }
    // Comes before the layout pass, because the layout reads the control's current width or height
    // as the size to keep.
    Control->setGeometry(g);
    if (QLayout* layout = parentWidget()->layout()) {
        // activate does nothing on a layout that isn't marked stale.
        layout->invalidate();
        layout->activate();
        layout->setGeometry(layout->geometry());
    }
}

void TSmartSplitter::ApplyPercentage()
{
    QWidget* control = FindControl();
    if (!control)
        return;
    const int available = AvailableSize();
    SetControlSize(control, Limit(int(std::nearbyint(available * Percentage / 100.0)), available));
}

void TSmartSplitter::MoveBy(int Distance)
{
    QWidget* control = FindControl();
    if (!control)
        return;
    // Moving down or right makes a bottom or right control smaller.
    if (Align() == alBottom || Align() == alRight)
        Distance = -Distance;
    const int available = AvailableSize();
    const int size = Limit(SizeOf(control) + Distance, available);
    // With no room at all the percentage cannot be measured; it stays as it was.
    if (available > 0)
        Percentage = double(size) / available * 100.0;
    // The size is applied by way of the percentage, which rounds back to the same pixels: 150 of
    // 400 is 37.5 percent, and that gives 150 again.
    ApplyPercentage();
}

void TSmartSplitter::OwnerResize()
{
    if (AutoResize)
        ApplyPercentage();
    else
        MoveBy(0);
}

void TSmartSplitter::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FDown = true;
    FDownPos = Event->position().toPoint();
}

void TSmartSplitter::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FDown)
        return;
    // Positions are relative to the splitter, which the layout moves along with its neighbour. The
    // difference is thus the distance still to go, and FDownPos must stay as it was at the press.
    const QPoint d = Event->position().toPoint() - FDownPos;
    MoveBy(Vertical() ? d.y() : d.x());
}

void TSmartSplitter::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !FDown)
        return;
    FDown = false;
    // Fires once at the end of a drag, not for each step, and also after a press without movement.
    FireNotify(OnMoved, this);
}
