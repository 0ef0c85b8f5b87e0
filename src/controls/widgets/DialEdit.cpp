/*
 * Implements one-line edits that manage their own selection, a bounded integer edit with drag and
 * step buttons, and a byte limit that works on any QLineEdit. The buttons are children of the
 * integer edit and hold no value: they turn mouse events into DialStart, DialMove, UpClick and
 * DownClick. Those calls, like keys and the wheel, end in SetValue, which clamps the number and
 * rewrites the text. Each text change then comes back through TextChanged, which may normalise it
 * once more before OnChange fires. The byte limit stands apart as a validator that trims what the
 * user inserts.
 */
#include "DialEdit.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include "CodePage.h"
#include "ControlPaint.h"

namespace {

constexpr int DialWidth = 10;
constexpr int SpinWidth = 16;

// Raised button face, flat while pressed; returns the offset of the mark.
QPoint PaintSmallButton(QPainter& P, const QRect& Client, bool Pressed)
{
    QRect r = Client;
    if (Pressed) {
        FrameRectLine(P, r, ClBtnShadow());
        r.adjust(1, 1, -1, -1);
        P.fillRect(r, ClBtnFace());
        // The raised mark sits one pixel up and left of this position, so a press seems to push it
        // in.
        return QPoint(0, 0);
    }
    DrawRaisedEdge(P, r);
    P.fillRect(r, ClBtnFace());
    return QPoint(-1, -1);
}

QColor MarkColor(const QWidget* Edit)
{
    return Edit->isEnabled() ? ClBtnText() : ClGrayText();
}

} // namespace

// ---- TDialButton

TDialButton::TDialButton(TDialEdit* Edit) : QWidget(Edit), FEdit(Edit)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(DialWidth, 16);
}

void TDialButton::mousePressEvent(QMouseEvent* Event)
{
    // Pressing another button ends a drag under way; later moves are ignored and the value reached
    // stays.
    if (Event->button() != Qt::LeftButton) {
        FPressed = false;
        setCursor(Qt::ArrowCursor);
        update();
        return;
    }
    // The button itself never takes the focus, so it hands it to the edit, before DialStart reads
    // and selects the text.
    if (FEdit->isEnabled() && FEdit->focusPolicy() != Qt::NoFocus)
        FEdit->setFocus(Qt::MouseFocusReason);
    FPressed = true;
    FStart = Event->globalPosition().toPoint();
    FEdit->DialStart();
    setCursor(Qt::SplitVCursor);
    update();
}

void TDialButton::mouseMoveEvent(QMouseEvent* Event)
{
    // The distance runs from the press, not from the last move, and screen y grows downwards:
    // pressed at 300 and now at 295 gives +5.
    if (FPressed)
        FEdit->DialMove(FStart.y() - Event->globalPosition().toPoint().y());
}

void TDialButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        setCursor(Qt::ArrowCursor);
        update();
    }
}

void TDialButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPoint shift = PaintSmallButton(p, rect(), FPressed);
    const QPoint c = rect().center() + shift + QPoint(1, 1);
    p.setPen(MarkColor(FEdit));
    // Diamond outline.
    const QPolygon diamond({QPoint(c.x(), c.y() - 3), QPoint(c.x() + 3, c.y()), QPoint(c.x(), c.y() + 3),
                            QPoint(c.x() - 3, c.y())});
    p.drawPolygon(diamond);
}

// ---- TSpinButton

TSpinButton::TSpinButton(TDialEdit* Edit, bool Up) : QWidget(Edit), FEdit(Edit), FUp(Up)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(SpinWidth, 8);
}

void TSpinButton::Step()
{
    if (FUp)
        FEdit->UpClick();
    else
        FEdit->DownClick();
}

// Deleting null does nothing, so this may be called with no timer running. Clearing the pointer
// matters because RepeatTimer hands it out.
void TSpinButton::StopTimer()
{
    delete FTimer;
    FTimer = nullptr;
}

void TSpinButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        StopTimer();
        FPressed = false;
        update();
        return;
    }
    if (FEdit->isEnabled() && FEdit->focusPolicy() != Qt::NoFocus)
        FEdit->setFocus(Qt::MouseFocusReason);
    FPressed = true;
    update();
    // The first step comes with the press itself; the timer only adds the repeats.
    Step();
    // A second press without a release in between would otherwise leave the earlier timer running
    // beside the new one.
    StopTimer();
    FTimer = new QTimer(this);
    FTimer->setInterval(400);
    // The first timeout shortens the interval for all that follow. A button held for 650 ms steps
    // at about 0, 400, 500 and 600 ms, four times in all.
    connect(FTimer, &QTimer::timeout, this, [this] {
        FTimer->setInterval(100);
        Step();
    });
    FTimer->start();
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        StopTimer();
        FPressed = false;
        update();
    }
}

void TSpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPoint shift = PaintSmallButton(p, rect(), FPressed);
    const QPoint c = QPoint(width() / 2, height() / 2) + shift + QPoint(1, 0);
    QPolygon tri;
    if (FUp)
        tri << QPoint(c.x() - 3, c.y() + 1) << QPoint(c.x() + 3, c.y() + 1) << QPoint(c.x(), c.y() - 2);
    else
        tri << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
    p.setPen(MarkColor(FEdit));
    p.setBrush(MarkColor(FEdit));
    p.drawPolygon(tri);
}

// ---- TDialEdit

TDialEdit::TDialEdit(QWidget* Parent)
    : TAutoSelectEdit(Parent), FDial(new TDialButton(this)), FUp(new TSpinButton(this, true)),
      FDown(new TSpinButton(this, false))
{
    // Set before textChanged is connected, so the starting text does not run TextChanged.
    setText(QStringLiteral("0"));
    resize(89, sizeHint().height());
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    // A hidden widget gets its resize event only when it is shown, so the buttons are placed here
    // as well.
    UpdateEditRect();
}

// Takes a 64-bit number so that sums and products beyond the int range are compared before they
// are narrowed.
int TDialEdit::ClampValue(long long V) const
{
    if (V < FMinValue)
        return FMinValue;
    if (V > FMaxValue)
        return FMaxValue;
    return int(V);
}

// Reading also stores the result in FLastValue, so this cannot be const. With bounds 0 to 100,
// "250" gives 100, while an empty text after 42 gives 42. Digits too long for an int fail to parse
// and also give the last value, not the upper bound.
int TDialEdit::Value()
{
    bool ok = false;
    const int v = text().toInt(&ok, 10);
    FLastValue = ClampValue(ok ? v : FLastValue);
    return FLastValue;
}

void TDialEdit::SetValue(long long V)
{
    // The number shown is valid, so it is also the value to fall back on.
    FLastValue = ClampValue(V);
    const QString s = QString::number(FLastValue);
    // Setting only a different text ends the recursion: setText runs TextChanged, which may call
    // SetValue again, and that second call finds the text already right.
    if (s != text())
        setText(s);
    if (hasFocus() && AutoSelect)
        selectAll();
    else
        setCursorPosition(int(text().size()));
}

void TDialEdit::SetMinValue(int V)
{
    FMinValue = V;
    AdjustMaxLength();
}

void TDialEdit::SetMaxValue(int V)
{
    FMaxValue = V;
    AdjustMaxLength();
}

void TDialEdit::AdjustMaxLength()
{
    // The minus sign counts: bounds -1000 and 100 allow five characters.
    FMaxLength = int(std::max(QString::number(FMinValue).size(), QString::number(FMaxValue).size()));
    setMaxLength(FMaxLength);
    // Brings the number shown inside the new bounds.
    SetValue(Value());
}

void TDialEdit::TextChanged()
{
    // A text shorter than the limit may be unfinished, so it stays as typed until the focus
    // leaves. With bounds 10 to 100 the limit is 3: "5" stays, but "500" becomes "100" at once.
    // While no bounds were set, FMaxLength is 0 and each change is normalised.
    if (FMaxLength == 0 || text().size() >= FMaxLength) {
        const bool saved = AutoSelect;
        // With AutoSelect on, SetValue would select the whole text during typing and the next key
        // would replace it. Switched off, the caret goes to the end.
        AutoSelect = false;
        SetValue(Value());
        AutoSelect = saved;
    }
    // When SetValue above replaced the text, the nested TextChanged has already fired OnChange, so
    // one key press can report twice.
    FireNotify(OnChange, this);
}

void TDialEdit::DialStart()
{
    // Normalises the text first, so the drag starts from the number the user sees.
    SetValue(Value());
    FDragStartValue = Value();
    selectAll();
}

void TDialEdit::DialMove(int D)
{
    // Counting from the start value keeps the pointer and the number in step past a bound. From 90
    // with increment 1 and maximum 100, 25 pixels up gives 115, clamped to 100; moving back to 5
    // pixels gives 95.
    SetValue(static_cast<long long>(FDragStartValue) + static_cast<long long>(D) * FIncrement);
    selectAll();
}

void TDialEdit::UpClick()
{
    // The 64-bit sum lets a value near the int limit clamp instead of overflowing.
    SetValue(static_cast<long long>(Value()) + FIncrement);
    selectAll();
}

void TDialEdit::DownClick()
{
    SetValue(static_cast<long long>(Value()) - FIncrement);
    selectAll();
}

// Lays out, from the right edge inwards, the dial and then the two spin buttons, one above the
// other. At width 89 with a frame of 2 the client is 85 wide, so the dial starts at x 77 and the
// spin buttons at 61. An odd height of 17 splits into 8 and 9. The text margin of 28 keeps the
// digits clear of the buttons.
void TDialEdit::UpdateEditRect()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const int w = client.width();
    const int h = client.height();
    FDial->setGeometry(client.x() + w - DialWidth, client.y(), DialWidth, h);
    FUp->setGeometry(client.x() + w - DialWidth - SpinWidth, client.y(), SpinWidth, h / 2);
    FDown->setGeometry(client.x() + w - DialWidth - SpinWidth, client.y() + h / 2, SpinWidth, h - h / 2);
    setTextMargins(0, 0, DialWidth + SpinWidth + 2, 0);
}

void TDialEdit::resizeEvent(QResizeEvent* Event)
{
    TAutoSelectEdit::resizeEvent(Event);
    UpdateEditRect();
}

void TDialEdit::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (key == Qt::Key_Up)
            UpClick();
        else
            DownClick();
        Event->accept();
        return;
    }
    // Enter, Esc and Alt combinations belong to the window (default and cancel buttons).
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        (Event->modifiers() & Qt::AltModifier)) {
        // An ignored key goes on to the parent widget. QLineEdit never sees Enter here, so
        // returnPressed is not emitted.
        Event->ignore();
        return;
    }
    if (Event->matches(QKeySequence::Paste)) {
        PasteFirstLine();
        Event->accept();
        return;
    }
    TAutoSelectEdit::keyPressEvent(Event);
}

void TDialEdit::PasteFirstLine()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        // Without text on the clipboard, QLineEdit's own paste decides.
        paste();
        return;
    }
    const QString all = data->text();
    qsizetype end = 0;
    // Tab, carriage return and line feed all end the text: "12", a line break and "34" pastes
    // "12".
    while (end < all.size() && all[end].unicode() >= 32)
        ++end;
    insert(all.left(end));
}

// One event gives one step, however large its delta. Sideways scrolling changes nothing but is
// accepted too, so the parent does not scroll.
void TDialEdit::wheelEvent(QWheelEvent* Event)
{
    const int delta = Event->angleDelta().y();
    if (delta > 0)
        UpClick();
    else if (delta < 0)
        DownClick();
    Event->accept();
}

void TDialEdit::Leaving()
{
    // Replaces an unfinished or unreadable text with its number; OnExit then finds it normalised.
    SetValue(Value());
}

void TDialEdit::contextMenuEvent(QContextMenuEvent* Event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // The standard Paste action would insert the whole clipboard text, so it is found by Qt's
        // object name for it, cut from its receivers and led to PasteFirstLine.
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TDialEdit::PasteFirstLine);
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}

// ---- TAutoSelectEdit

void TAutoSelectEdit::ClearSilently()
{
    // No textChanged means neither OnChange nor a number edit's TextChanged runs, so a number edit
    // really stays empty.
    const QSignalBlocker block(this);
    clear();
}

void TAutoSelectEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    // Qt moves the focus before it delivers the press, so mousePressEvent can tell that this click
    // brought it.
    FFocusByMouse = Event->reason() == Qt::MouseFocusReason;
    if (AutoSelect)
        selectAll();
    FireNotify(OnEnter, this);
}

void TAutoSelectEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    FFocusByMouse = false;
    // Opening the edit's own context menu takes the focus only for a while and must not count as
    // leaving.
    if (Event->reason() != Qt::PopupFocusReason) {
        Leaving();
        FireNotify(OnExit, this);
    }
}

void TAutoSelectEdit::mousePressEvent(QMouseEvent* Event)
{
    // A press that brought the focus only selects all; the rest of that click is swallowed.
    if (FFocusByMouse && AutoSelect && Event->button() == Qt::LeftButton) {
        FFocusByMouse = false;
        FSwallowMouse = true;
        selectAll();
        Event->accept();
        return;
    }
    FFocusByMouse = false;
    QLineEdit::mousePressEvent(Event);
}

void TAutoSelectEdit::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FSwallowMouse)
        QLineEdit::mouseMoveEvent(Event);
}

void TAutoSelectEdit::mouseReleaseEvent(QMouseEvent* Event)
{
    // QLineEdit never saw the matching press, so the release is kept from it as well.
    if (FSwallowMouse) {
        FSwallowMouse = false;
        return;
    }
    QLineEdit::mouseReleaseEvent(Event);
}

void TAutoSelectEdit::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // A double click acts normally even right after a swallowed press, and dragging on from it
    // reaches QLineEdit.
    FSwallowMouse = false;
    QLineEdit::mouseDoubleClickEvent(Event);
}

// ---- TOverEdit

TOverEdit::TOverEdit(QWidget* Parent) : TAutoSelectEdit(Parent)
{
    // QLineEdit emits textEdited before textChanged, and only for the user's edits, so the flag
    // tells the next handler who made the change. That handler clears it for the following change.
    connect(this, &QLineEdit::textEdited, this, [this] { FEditing = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        const bool byCode = !FEditing;
        FEditing = false;
        // As the system's edits hide their selection without the focus, an edit without the
        // focus shows a text set by code from its start; taking the focus selects it all.
        if (byCode && AutoSelect) {
            if (hasFocus())
                selectAll();
            else
                setCursorPosition(0);
        }
        FireNotify(OnChange, this);
    });
}

// ---- Byte limit

namespace {

// Sees every change of the edit's text before it is taken. Code that sets the text clears the
// edit's undo history first, so a change with no undo step behind it comes from code (or is an
// undo back to where code left the text) and is taken as it is. A change by the user is
// compared with the text before it: what it inserted is cut to the bytes left beside the
// kept text, and an insertion of which nothing fits is refused outright (the edit then undoes
// it without reporting a change).
class TByteLimitValidator : public QValidator {
public:
    TByteLimitValidator(QLineEdit* Edit, int MaxBytes) : QValidator(Edit), FEdit(Edit), FMaxBytes(MaxBytes)
    {
        FPrevious = Edit->text();
        // textChanged comes after validation, so during validate FPrevious still holds the text
        // before the change.
        connect(Edit, &QLineEdit::textChanged, this, [this](const QString& Text) { FPrevious = Text; });
    }
    int MaxBytes() const { return FMaxBytes; }

    // Splits the new text into unchanged start, insertion and unchanged end. With limit 5 and
    // one-byte characters, pasting "xyz" into the middle of "abcd" gives "abxyzcd" with the caret
    // at 5. The end "cd" and start "ab" are kept, one byte is left, and the result is "abxcd" with
    // the caret at 3.
    State validate(QString& Input, int& Pos) const override
    {
        if (CodePageByteCount(Input) <= FMaxBytes || !FEdit->isUndoAvailable())
            return Acceptable;
        const QString& old = FPrevious;
        const qsizetype caret = std::clamp<qsizetype>(Pos, 0, Input.size());
        // The unchanged end lies after the caret, the unchanged start before the insertion.
        qsizetype tail = 0;
        // Stopping at the caret keeps inserted characters that equal the old ending from being
        // counted as unchanged.
        while (tail < old.size() && tail < Input.size() - caret &&
               old[old.size() - 1 - tail] == Input[Input.size() - 1 - tail])
            ++tail;
        qsizetype head = 0;
        while (head < old.size() - tail && head < Input.size() - tail && old[head] == Input[head])
            ++head;
        // Two different characters can share one surrogate half; the whole pair then counts as
        // inserted, so a cut never splits it.
        if (head > 0 && Input[head - 1].isHighSurrogate())
            --head;
        if (tail > 0 && Input[Input.size() - tail].isLowSurrogate())
            --tail;
        const QString kept = Input.left(head) + Input.right(tail);
        const QString inserted = Input.mid(head, Input.size() - head - tail);
        const QString fitted = CutToCodePageBytes(inserted, FMaxBytes - CodePageByteCount(kept));
        // Only a pure insertion is refused. If a selection was replaced, its removal stands even
        // when nothing new fits. A deletion in an overlong text inserts nothing and passes, though
        // the rest may still exceed the limit.
        if (fitted.isEmpty() && !inserted.isEmpty() && kept.size() >= old.size())
            return Invalid;
        Input = Input.left(head) + fitted + Input.right(tail);
        Pos = int(head + fitted.size());
        return Acceptable;
    }

private:
    QLineEdit* FEdit;
    int FMaxBytes;
    QString FPrevious;
};

} // namespace

int CodePageByteCount(const QString& Text)
{
    return int(UnicodeToCodePage(Text).size());
}

QString CutToCodePageBytes(const QString& Text, int MaxBytes)
{
    if (MaxBytes <= 0)
        return QString();
    int bytes = 0;
    qsizetype end = 0;
    // Steps by whole characters, taking a surrogate pair as one. With room for 3 bytes, two
    // characters of 2 bytes each give only the first. The loop stops at the first that does not
    // fit, so the result is always a start of the text.
    while (end < Text.size()) {
        const qsizetype next =
            end +
            (Text[end].isHighSurrogate() && end + 1 < Text.size() && Text[end + 1].isLowSurrogate() ? 2 : 1);
        bytes += CodePageByteCount(Text.mid(end, next - end));
        if (bytes > MaxBytes)
            break;
        end = next;
    }
    return Text.left(end);
}

void SetEditMaxBytes(QLineEdit* Edit, int MaxBytes)
{
    // QLineEdit does not own its validator. Only a limit made here is deleted, and only after the
    // edit has let go of it; a validator of another kind is left to its owner.
    const auto* old = dynamic_cast<const TByteLimitValidator*>(Edit->validator());
    Edit->setValidator(MaxBytes > 0 ? new TByteLimitValidator(Edit, MaxBytes) : nullptr);
    delete old;
}

int EditMaxBytes(const QLineEdit* Edit)
{
    const auto* limit = dynamic_cast<const TByteLimitValidator*>(Edit->validator());
    // A validator of another kind counts as no limit.
    return limit ? limit->MaxBytes() : 0;
}
