/*
 * Shows script lines as a scrolling list in which whole commands are selected instead of single
 * rows. A line is a command when "<>" follows its indentation, and both facts are cached for each
 * line when the items change. Keys, mouse and the auto-scroll timer all move the cursor through
 * SetItemIndex to MoveCursor, which scrolls the cursor into view and works out the selected block
 * from cursor, anchor and indentation. FTopIndex holds the scroll position, and FSettingBar keeps
 * the scroll bar from answering changes made by the code itself.
 */
#include "ScriptListBox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

namespace {

// Uses the modifiers of the event being handled while it lives.
struct TEventShift {
    // The slot is put back to its former value on exit, so an event handled inside another one
    // does not disturb the outer one's Shift state.
    int& Slot;
    int Saved;
    TEventShift(int& S, Qt::KeyboardModifiers M) : Slot(S), Saved(S)
    {
        Slot = (M & Qt::ShiftModifier) ? 1 : 0;
    }
    ~TEventShift() { Slot = Saved; }
};

} // namespace

TScriptListBox::TScriptListBox(QWidget* Parent) : QAbstractScrollArea(Parent), FTimer(new QTimer(this))
{
    resize(121, 97);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Qt does not erase the viewport, so paintEvent has to fill all of the exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    SetColor(palette().color(QPalette::Base));
    // The timer runs while the left button is held, so a drag keeps scrolling even if the mouse
    // rests outside the list.
    FTimer->setInterval(50);
    connect(FTimer, &QTimer::timeout, this, &TScriptListBox::AutoScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TScriptListBox::ScrollBarMoved);
    UpdateScrollBar();
}

TScriptListBox::~TScriptListBox() = default;

QColor TScriptListBox::Color() const
{
    return viewport()->palette().color(QPalette::Base);
}

void TScriptListBox::SetColor(const QColor& Value)
{
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, Value);
    viewport()->setPalette(p);
    viewport()->update();
}

// ---- lines

int TScriptListBox::IndentOfText(const QString& Text)
{
    // Counts whole pairs of spaces: four leading spaces give 2, three give 1.
    int pairs = 0;
    while (2 * pairs + 1 < Text.size() && Text[2 * pairs] == u' ' && Text[2 * pairs + 1] == u' ')
        ++pairs;
    return pairs;
}

bool TScriptListBox::IsCommandText(const QString& Text)
{
    // The mark must come directly after the counted pairs. With three leading spaces the test
    // looks at index 2, finds a space and the line is no command.
    const int at = 2 * IndentOfText(Text);
    return at + 1 < Text.size() && Text[at] == u'<' && Text[at + 1] == u'>';
}

int TScriptListBox::IndentOf(int Index) const
{
    // Out-of-range lines count as indent 0, so callers may pass an index just before or after the
    // list.
    return Index >= 0 && Index < Count() ? FIndent[Index] : 0;
}

bool TScriptListBox::IsCommandLine(int Index) const
{
    return Index >= 0 && Index < Count() && FCommand[Index];
}

void TScriptListBox::SetItems(const QStringList& Lines)
{
    FItems = Lines;
    ItemsChanged();
}

// Has to run after a change of FItems, before anything else reads the caches. They are filled
// first because ReselectItem works out the selection from them, and the scroll bar is updated
// before that so scrolling uses the new line count.
void TScriptListBox::ItemsChanged()
{
    FIndent.resize(FItems.size());
    FCommand.resize(FItems.size());
    for (int i = 0; i < Count(); ++i) {
        FIndent[i] = IndentOfText(FItems[i]);
        FCommand[i] = IsCommandText(FItems[i]);
    }
    UpdateScrollBar();
    ReselectItem();
    viewport()->update();
}

void TScriptListBox::ReselectItem()
{
    // MoveCursor returns early for an unchanged index; -2 is a value its clamping cannot produce,
    // so the selection is rebuilt for the new lines. The anchor moves to the cursor too.
    const int line = std::max(FItemIndex, 0);
    // Recompute even when the index stays the same.
    FItemIndex = -2;
    MoveCursor(line, false);
}

// ---- geometry

int TScriptListBox::LineHeight() const
{
    // VisibleRows and ItemAtPos divide by this, so it must not be 0.
    return std::max(1, fontMetrics().height());
}

int TScriptListBox::VisibleRows() const
{
    // Counts full rows only; a row cut off at the bottom is left out.
    return viewport()->height() / LineHeight();
}

QRect TScriptListBox::ItemRect(int Index) const
{
    return QRect(0, (Index - FTopIndex) * LineHeight(), viewport()->width(), LineHeight());
}

// Returns -1 outside the viewport. In the empty space below the last line it returns Count(), or
// -1 when ExistingOnly is set, so a click there can still lead to the last line.
int TScriptListBox::ItemAtPos(const QPoint& Pos, bool ExistingOnly) const
{
    if (!viewport()->rect().contains(Pos))
        return -1;
    const int lh = LineHeight();
    if (Pos.y() >= 0) {
        const int line = FTopIndex + Pos.y() / lh;
        if (line < Count())
            return line;
    }
    return ExistingOnly ? -1 : Count();
}

// ---- scrolling

void TScriptListBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int rows = VisibleRows();
    // Changing the range can move the bar's value; the flag keeps ScrollBarMoved from taking that
    // for a scroll by the user.
    FSettingBar = true;
    if (rows >= Count()) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
        FTopIndex = 0;
        viewport()->update();
    } else {
        bar->setEnabled(true);
        bar->setRange(0, Count() - rows);
        bar->setPageStep(std::max(rows, 1));
        bar->setSingleStep(1);
        // After lines were removed or the view grew, the top moves back so no empty rows stay
        // below: 100 lines with 10 rows allow a top of at most 90.
        if (FTopIndex > Count() - rows) {
            FTopIndex = Count() - rows;
            viewport()->update();
        }
        bar->setValue(FTopIndex);
    }
    FSettingBar = false;
}

void TScriptListBox::ScrollBarMoved(int Value)
{
    if (!FSettingBar)
        SetTopIndex(Value);
}

void TScriptListBox::SetTopIndex(int Value)
{
    Value = std::max(0, std::min(Value, Count() - VisibleRows()));
    if (Value == FTopIndex)
        return;
    const int old = FTopIndex;
    FTopIndex = Value;
    // Shifts the pixels already drawn, and Qt repaints the strip that is uncovered. Going from top
    // 5 to 7 with 16 pixel lines moves the picture up by 32.
    viewport()->scroll(0, (old - Value) * LineHeight());
    FSettingBar = true;
    verticalScrollBar()->setValue(Value);
    FSettingBar = false;
}

void TScriptListBox::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBar();
}

void TScriptListBox::AutoScroll()
{
    // With 16 pixel lines and 10 full rows, y 160 to 175 scrolls down one line per tick and y from
    // 176 on two; above the view the faster step starts beyond one line height. The cursor then
    // follows to the edge row.
    const int lh = LineHeight();
    const int rows = VisibleRows();
    const int y = FMouseY;
    if (y < 0) {
        SetTopIndex(FTopIndex - (y < -lh ? 2 : 1));
        InvalidateLine(FItemIndex);
        SetItemIndex(FTopIndex);
    } else if (y >= rows * lh) {
        SetTopIndex(FTopIndex + (y >= (rows + 1) * lh ? 2 : 1));
        InvalidateLine(FItemIndex);
        SetItemIndex(FTopIndex + rows - 1);
    }
}

// ---- selection

bool TScriptListBox::ShiftHeld() const
{
    // A slot of 0 or 1 holds the Shift state of the event being handled, which may differ from the
    // keyboard by now. A negative slot, as during a timer tick, asks for the live state.
    if (FEventShift >= 0)
        return FEventShift == 1;
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

void TScriptListBox::SetItemIndex(int Value)
{
    MoveCursor(Value, ShiftHeld());
}

// Moves the cursor and rebuilds the selection. Without Shift the anchor comes along, so a plain
// drag moves the selection; with Shift the anchor stays and the block spans both ends.
void TScriptListBox::MoveCursor(int Value, bool Shift)
{
    if (!Shift || FAnchor < 0)
        FAnchor = Value;
    const int count = Count();
    const int last = count - 1;
    Value = std::max(std::min(Value, last), -1);
    // An unchanged index needs no work, except on the last line, which is worked out again each
    // time.
    if (Value == FItemIndex && Value != last)
        return;

    InvalidateLine(FItemIndex);
    // An empty list keeps the cursor at 0, not -1.
    FItemIndex = Value == -1 ? 0 : Value;

    const int rows = VisibleRows();
    if (FItemIndex < FTopIndex)
        SetTopIndex(FItemIndex);
    else if (FItemIndex > FTopIndex + rows - 1)
        SetTopIndex(FItemIndex - rows + 1);

    // The shallowest indent between cursor and anchor sets the level of the block, so a range that
    // touches an outer command selects on the outer level and does not cut through nested lines.
    const int lo = std::min(FItemIndex, FAnchor);
    const int hi = std::max(FItemIndex, FAnchor);
    int level = IndentOf(FItemIndex);
    for (int i = lo; i <= hi; ++i)
        level = std::min(level, IndentOf(i));

    // The first command on that level starts the block. If there is none, start stays -1 and
    // nothing is selected.
    int start = -1;
    for (int i = lo; i <= hi && start < 0; ++i)
        if (IsCommandLine(i) && IndentOf(i) == level)
            start = i;

    int end = start;
    for (int e = hi; e >= lo; --e) {
        if (!IsCommandLine(e) || IndentOf(e) != level)
            continue;
        end = e;
        for (int j = e + 1; j < count; ++j) {
            if (IndentOf(j) < level)
                break;
            if (IsCommandLine(j) && IndentOf(j) == level) {
                end = j - 1;
                break;
            }
        }
        break;
    }

    // The final row joins no selection of several lines. The cut applies only when the
    // selection starts above it, so the end never comes before the start.
    if (end == last && start >= 0 && start < last)
        end = last - 1;

    InvalidateLine(FItemIndex);
    const int oldStart = FSelStart;
    const int oldEnd = FSelEnd;
    // Repaints only lines whose state differs between the old and the new range. A start of -1
    // means no selection, so it is replaced by count when the lower bound is sought.
    auto inOld = [&](int i) { return oldStart >= 0 && i >= oldStart && i <= oldEnd; };
    auto inNew = [&](int i) { return start >= 0 && i >= start && i <= end; };
    const int from = std::max(0, std::min({oldStart < 0 ? count : oldStart, start < 0 ? count : start}));
    const int to = std::min(last, std::max(oldEnd, end));
    for (int i = from; i <= to; ++i)
        if (inOld(i) != inNew(i))
            InvalidateLine(i);
    FSelStart = start;
    FSelEnd = end;
}

void TScriptListBox::SetSelStart(int Value)
{
    const int old = FSelStart;
    FSelStart = Value;
    // The anchor follows the start, so a later move with Shift extends from here; SetSelEnd leaves
    // it alone.
    FAnchor = Value;
    for (int i = std::max(0, std::min(old, Value)); i <= std::max(old, Value) && i < Count(); ++i)
        InvalidateLine(i);
}

void TScriptListBox::SetSelEnd(int Value)
{
    const int old = FSelEnd;
    FSelEnd = Value;
    for (int i = std::max(0, std::min(old, Value)); i <= std::max(old, Value) && i < Count(); ++i)
        InvalidateLine(i);
}

int TScriptListBox::PrevCommandFrom(int Index) const
{
    // The search begins one line above Index, so the current command is not found again. Clamping
    // to Count() lets Index lie past the end.
    for (int i = std::min(Index, Count()) - 1; i >= 0; --i)
        if (IsCommandLine(i))
            return i;
    return -1;
}

int TScriptListBox::NextCommandFrom(int Index) const
{
    for (int i = std::max(Index + 1, 0); i < Count(); ++i)
        if (IsCommandLine(i))
            return i;
    return -1;
}

void TScriptListBox::PrevCommand()
{
    const int line = PrevCommandFrom(FItemIndex);
    if (line >= 0)
        SetItemIndex(line);
}

void TScriptListBox::NextCommand()
{
    const int line = NextCommandFrom(FItemIndex);
    if (line >= 0)
        SetItemIndex(line);
}

void TScriptListBox::PageUp()
{
    const int line = PrevCommandFrom(FItemIndex - VisibleRows() / 2);
    if (line >= 0)
        SetItemIndex(line);
}

void TScriptListBox::PageDown()
{
    const int line = NextCommandFrom(FItemIndex + VisibleRows() / 2);
    if (line >= 0)
        SetItemIndex(line);
}

// ---- painting

void TScriptListBox::InvalidateLine(int Index)
{
    if (Index >= 0 && Index < Count())
        viewport()->update(ItemRect(Index));
}

void TScriptListBox::InvalidateSelection()
{
    InvalidateLine(FItemIndex);
    if (FSelStart >= 0)
        for (int i = FSelStart; i <= FSelEnd && i < Count(); ++i)
            InvalidateLine(i);
}

void TScriptListBox::paintEvent(QPaintEvent* Event)
{
    QPainter p(viewport());
    p.setFont(font());
    const QPalette& pal = viewport()->palette();
    const QColor back = pal.color(QPalette::Base);
    p.fillRect(Event->rect(), back);
    const bool focused = hasFocus();
    // Reaches past the full rows so that the one cut off at the bottom is drawn too.
    const int last = std::min(FTopIndex + VisibleRows() + 1, Count() - 1);
    for (int i = FTopIndex; i <= last; ++i) {
        const QRect r = ItemRect(i);
        if (!r.intersects(Event->rect()))
            continue;
        // The selection shows only while the list has the focus, which is why both focus events
        // repaint it.
        const bool selected = focused && FSelStart >= 0 && i >= FSelStart && i <= FSelEnd;
        p.fillRect(r, selected ? pal.color(QPalette::Highlight) : back);
        p.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FItems[i]);
        if (focused && i == FItemIndex) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r;
            option.backgroundColor = selected ? pal.color(QPalette::Highlight) : back;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }
}

void TScriptListBox::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    InvalidateSelection();
    FireNotify(OnEnter, this);
}

void TScriptListBox::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    InvalidateSelection();
    FireNotify(OnExit, this);
}

// ---- keys

void TScriptListBox::keyPressEvent(QKeyEvent* Event)
{
    // The cursor keys rest while the left button is held, so they do not compete with the drag.
    // The handlers below still run, after the cursor has moved, and see the new line.
    if (!FCaptured) {
        TEventShift shift(FEventShift, Event->modifiers());
        switch (Event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            PrevCommand();
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            NextCommand();
            break;
        case Qt::Key_PageUp:
            PageUp();
            break;
        case Qt::Key_PageDown:
            PageDown();
            break;
        case Qt::Key_Home:
            SetItemIndex(0);
            break;
        case Qt::Key_End:
            SetItemIndex(Count() - 1);
            break;
        default:
            break;
        }
    }
    int key = Event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, Event->modifiers());
    if (OnKeyPress && !Event->text().isEmpty()) {
        QChar c = Event->text().at(0);
        OnKeyPress(this, c);
    }
    // Accepted whatever the key was, so no key press travels on to the parent.
    Event->accept();
}

void TScriptListBox::keyReleaseEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, Event->modifiers());
    Event->accept();
}

// ---- mouse

void TScriptListBox::mousePressEvent(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    const Qt::MouseButton button = Event->button();
    FMouseY = pos.y();
    if (!FCaptured && (button == Qt::LeftButton || button == Qt::RightButton)) {
        setFocus(Qt::MouseFocusReason);
        const int line = ItemAtPos(pos, false);
        const bool inSelection = FSelStart >= 0 && line >= FSelStart && line <= FSelEnd;
        // A right press inside the selection leaves it as it is, so a popup menu can work on the
        // whole block; elsewhere it moves the cursor first.
        if (!(button == Qt::RightButton && inSelection)) {
            TEventShift shift(FEventShift, Event->modifiers());
            SetItemIndex(line);
        }
        if (button == Qt::LeftButton) {
            FCaptured = true;
            FClicked = true;
            FTimer->start();
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, button, Event->modifiers(), pos);
}

void TScriptListBox::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FMouseY = pos.y();
    if (FCaptured) {
        // With x set to 0 a drag goes on when the pointer leaves sideways. Above or below the view
        // the result is -1 and AutoScroll takes over.
        const int line = ItemAtPos(QPoint(0, pos.y()), false);
        if (line != -1) {
            TEventShift shift(FEventShift, Event->modifiers());
            SetItemIndex(line);
        }
    }
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), pos);
}

void TScriptListBox::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FCaptured = false;
    FTimer->stop();
    // FClicked is gone if CancelMode ran since the press, so an interrupted press gives no
    // OnClick.
    if (Event->button() == Qt::LeftButton && FClicked) {
        FClicked = false;
        if (viewport()->rect().contains(pos))
            FireNotify(OnClick, this);
    }
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), pos);
}

void TScriptListBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // Qt sends this in place of the second press. Nothing is captured, so the release that follows
    // does not fire OnClick again.
    CancelMode();
    FireNotify(OnDblClick, this);
}

void TScriptListBox::contextMenuEvent(QContextMenuEvent* Event)
{
    if (PopupMenu)
        PopupMenu->popup(Event->globalPos());
}

// Ends a drag without a click. It also runs when the window loses activation or the list is
// hidden, where the release may not arrive and the timer would go on scrolling.
void TScriptListBox::CancelMode()
{
    FCaptured = false;
    FClicked = false;
    FTimer->stop();
}

void TScriptListBox::changeEvent(QEvent* Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow())
        CancelMode();
    else if (Event->type() == QEvent::FontChange) {
        // A new font changes the line height, and with it the number of rows and the scroll range.
        UpdateScrollBar();
        viewport()->update();
    }
}

void TScriptListBox::hideEvent(QHideEvent* Event)
{
    CancelMode();
    QAbstractScrollArea::hideEvent(Event);
}
