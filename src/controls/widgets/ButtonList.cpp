/*
 * Shows a list of texts as a grid of push buttons, filled column by column, and reports clicks
 * through a callback. UpdateLayout derives the rows and columns from the client area, and drawing,
 * hit testing and arrow keys all rely on them. Mouse and Space share one press cycle on the
 * focused button: pressing sets StatePressed, and release fires only if that state still holds.
 * CancelMode ends the cycle without a click when focus is lost or the widget is hidden.
 */
#include "ButtonList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ControlPaint.h"

TButtonList::TButtonList(QWidget* Parent) : QFrame(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    SetBorderStyle(bsSingle);
    for (int i = 1; i <= 8; ++i)
        FItems << QString::number(i);
    EnsureStates();
    resize(164, 100);
    // Qt holds back the resize event of a widget that is not yet shown, so the grid is worked out
    // here directly.
    UpdateLayout();
}

void TButtonList::SetBorderStyle(TBorderStyle V)
{
    FBorderStyle = V;
    if (V == bsSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else
        setFrameStyle(QFrame::NoFrame);
    // The frame takes its width from the contents area, so the grid may change with it.
    UpdateLayout();
}

void TButtonList::SetClientSize(int W, int H)
{
    const QRect c = contentsRect();
    // Adds what the frame takes up: with a 2 pixel frame on each side, W = 160 makes the widget
    // 164 wide.
    resize(W + width() - c.width(), H + height() - c.height());
}

void TButtonList::SetItems(const QStringList& V)
{
    FItems = V;
    // States belong to positions, not texts: a disabled button 2 stays disabled when the new list
    // still has an item there.
    EnsureStates();
    update();
}

void TButtonList::SetButtonWidth(int V)
{
    // UpdateLayout divides by this value, so zero must not get in.
    if (V <= 0)
        return;
    FButtonWidth = V;
    UpdateLayout();
}

void TButtonList::SetButtonHeight(int V)
{
    if (V <= 0)
        return;
    FButtonHeight = V;
    UpdateLayout();
}

void TButtonList::SetAutoSize(bool V)
{
    FAutoSize = V;
    UpdateLayout();
}

void TButtonList::EnsureStates()
{
    FStates.resize(size_t(FItems.size()), StateUp);
}

unsigned char TButtonList::State(int Index) const
{
    // Any index is allowed here; one without a state counts as up.
    if (Index < 0 || Index >= int(FStates.size()))
        return StateUp;
    return FStates[size_t(Index)];
}

void TButtonList::UpdateLayout()
{
    // SetClientSize below can trigger resizeEvent, which calls back into this method; the flag
    // stops that recursion.
    if (FInLayout)
        return;
    FInLayout = true;
    const QRect c = ClientRect();
    FColumns = c.width() / FButtonWidth;
    FRows = c.height() / FButtonHeight;
    // Snaps the widget to whole buttons, at least one each way. A client width of 160 with 50
    // pixel buttons gives 3 columns and shrinks to 150. Without auto size either count can be 0.
    if (FAutoSize) {
        FColumns = std::max(FColumns, 1);
        FRows = std::max(FRows, 1);
        SetClientSize(FColumns * FButtonWidth, FRows * FButtonHeight);
    }
    FInLayout = false;
    update();
}

void TButtonList::resizeEvent(QResizeEvent* Event)
{
    QFrame::resizeEvent(Event);
    UpdateLayout();
}

int TButtonList::VisibleCount() const
{
    // Items beyond the grid are neither drawn nor clickable. The product is taken in 64 bits so
    // that it cannot overflow int.
    return std::min<long long>(FItems.size(), static_cast<long long>(FColumns) * FRows);
}

QRect TButtonList::ButtonRect(int Index) const
{
    // Without a row or a column there is no grid (no division by zero).
    if (FRows <= 0 || FColumns <= 0 || Index < 0)
        return QRect();
    const QRect c = ClientRect();
    // Indexes run down each column first: with 4 rows, index 6 is column 1, row 2.
    return QRect(c.x() + Index / FRows * FButtonWidth, c.y() + Index % FRows * FButtonHeight, FButtonWidth,
                 FButtonHeight);
}

int TButtonList::ButtonAtPos(const QPoint& P) const
{
    const QRect c = ClientRect();
    if (!c.contains(P) || FRows <= 0 || FColumns <= 0)
        return -1;
    const int col = (P.x() - c.x()) / FButtonWidth;
    const int row = (P.y() - c.y()) / FButtonHeight;
    // The strip left over beyond the last whole row or column belongs to no button. Without this
    // test, row 4 of a 4 row grid would count as the top of the next column.
    if (col >= FColumns || row >= FRows)
        return -1;
    const int i = col * FRows + row;
    return i < VisibleCount() ? i : -1;
}

void TButtonList::RepaintButton(int Index)
{
    const QRect r = ButtonRect(Index);
    if (!r.isEmpty())
        update(r);
}

void TButtonList::SetState(int Index, unsigned char S)
{
    if (Index < 0 || Index >= int(FStates.size()) || FStates[size_t(Index)] == S)
        return;
    FStates[size_t(Index)] = S;
    RepaintButton(Index);
}

void TButtonList::SetFocusIndex(int Index)
{
    if (Index < 0 || Index >= int(FItems.size()) || Index == FFocusIndex)
        return;
    // Both the old and the new button need repainting, as the focus marks move from one to the
    // other.
    RepaintButton(FFocusIndex);
    FFocusIndex = Index;
    RepaintButton(FFocusIndex);
}

void TButtonList::SetButtonEnabled(int Index, bool Enabled)
{
    // Enabling also raises a pressed button, so a release that follows does not click.
    SetState(Index, Enabled ? StateUp : StateDisabled);
}

void TButtonList::FireClick()
{
    if (OnButtonClick)
        OnButtonClick(this, FFocusIndex);
}

void TButtonList::CancelMode()
{
    FCaptured = false;
    FSpaceDown = false;
    // Only a pressed button is raised; a disabled one keeps its state.
    if (State(FFocusIndex) == StatePressed)
        SetState(FFocusIndex, StateUp);
}

void TButtonList::DrawButton(QPainter& P, int Index)
{
    QRect r = ButtonRect(Index);
    const unsigned char state = State(Index);
    const bool focused = hasFocus() && Index == FFocusIndex;
    if (focused && state != StateDisabled) {
        FrameRectLine(P, r, ClWindowFrame());
        r.adjust(1, 1, -1, -1);
    }
    const bool pressed = state == StatePressed;
    QRect face = r;
    DrawPushButtonFrame(P, face, pressed);
    QRect text = r;
    if (pressed)
        text.translate(1, 1);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    P.setFont(font());
    if (state == StateDisabled)
        DrawEmbossedText(P, text, flags, FItems.value(Index));
    else {
        P.setPen(ClBtnText());
        P.drawText(text, flags, FItems.value(Index));
    }
    // Measured from the full button rectangle, not r, so it stays put whether or not the frame
    // above has shrunk r.
    if (focused)
        DrawFocusRect(P, ButtonRect(Index).adjusted(4, 4, -4, -4));
}

void TButtonList::paintEvent(QPaintEvent* Event)
{
    QFrame::paintEvent(Event);
    QPainter p(this);
    p.fillRect(ClientRect(), palette().color(QPalette::Window));
    for (int i = 0; i < VisibleCount(); ++i)
        DrawButton(p, i);
}

void TButtonList::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    int i = ButtonAtPos(Event->position().toPoint());
    // While Space holds a button down, a mouse press anywhere acts on that button.
    if (FSpaceDown)
        i = FFocusIndex;
    if (i < 0 || State(i) == StateDisabled)
        return;
    setFocus(Qt::MouseFocusReason);
    SetFocusIndex(i);
    FCaptured = true;
    SetState(i, StatePressed);
}

void TButtonList::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FCaptured)
        return;
    // Dragging off the button raises it and dragging back presses it again; the capture lasts
    // until release.
    const bool over = ButtonAtPos(Event->position().toPoint()) == FFocusIndex;
    SetState(FFocusIndex, over ? StatePressed : StateUp);
}

void TButtonList::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !FCaptured)
        return;
    FCaptured = false;
    // Space is still down, so the click is left to keyReleaseEvent and fires just once.
    if (FSpaceDown)
        return;
    if (State(FFocusIndex) == StatePressed) {
        // The button is raised before the callback runs, so the handler finds the press already
        // finished.
        SetState(FFocusIndex, StateUp);
        FireClick();
    }
}

void TButtonList::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!(Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            FFocusIndex < VisibleCount() && State(FFocusIndex) != StateDisabled) {
            FireClick();
            return;
        }
        // Lets the parent widget handle Enter, for instance with Shift or Ctrl held.
        Event->ignore();
        return;
    }
    // The focus index must not move during a press, because release and cancel act on it. The row
    // test also guards the remainder below.
    if (FCaptured || FSpaceDown || FRows <= 0) {
        QFrame::keyPressEvent(Event);
        return;
    }
    const int count = VisibleCount();
    const int row = FFocusIndex % FRows;
    int target = -1;
    switch (key) {
    case Qt::Key_Left:
        // A whole column is FRows indexes. With 4 rows and 8 buttons, Left from 6 goes to 2, while
        // Right gives 10 and is rejected at the end.
        target = FFocusIndex - FRows;
        break;
    case Qt::Key_Right:
        target = FFocusIndex + FRows;
        break;
    case Qt::Key_Up:
        // Up and Down stop at the column's ends instead of running into the next column.
        target = row > 0 ? FFocusIndex - 1 : -1;
        break;
    case Qt::Key_Down:
        target = row < FRows - 1 ? FFocusIndex + 1 : -1;
        break;
    case Qt::Key_Space:
        if (!Event->isAutoRepeat() && FFocusIndex < count && State(FFocusIndex) != StateDisabled) {
            SetState(FFocusIndex, StatePressed);
            FSpaceDown = true;
        }
        return;
    default:
        QFrame::keyPressEvent(Event);
        return;
    }
    if (target >= 0 && target < count)
        SetFocusIndex(target);
}

void TButtonList::keyReleaseEvent(QKeyEvent* Event)
{
    // A held key can send repeated release events; only the real one ends the press.
    if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat() && FSpaceDown) {
        FSpaceDown = false;
        // The button may have been raised meanwhile by dragging the mouse off it, and then there
        // is no click.
        if (State(FFocusIndex) == StatePressed) {
            SetState(FFocusIndex, StateUp);
            FireClick();
        }
        return;
    }
    QFrame::keyReleaseEvent(Event);
}

void TButtonList::focusInEvent(QFocusEvent* Event)
{
    QFrame::focusInEvent(Event);
    RepaintButton(FFocusIndex);
}

void TButtonList::focusOutEvent(QFocusEvent* Event)
{
    QFrame::focusOutEvent(Event);
    // The key or button release may now go elsewhere, so the press is dropped here.
    CancelMode();
    RepaintButton(FFocusIndex);
}

void TButtonList::hideEvent(QHideEvent* Event)
{
    // Keeps the button from still being down when the widget is shown again.
    CancelMode();
    QFrame::hideEvent(Event);
}
