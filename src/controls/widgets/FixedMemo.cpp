/*
 * Limits user input to the lines that fit in the box. Typed keys, input-method commits and pasted
 * text are first tried out: WithSelectionReplaced builds the text that would result, LineCountOf
 * lays it out as the memo would, and the input is dropped if the count exceeds MaxLines. Text set
 * by code does not pass this check.
 */
#include "FixedMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

TFixedMemo::TFixedMemo(QWidget* Parent) : QPlainTextEdit(Parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAcceptDrops(false);
    setTabChangesFocus(true);
    // OnChange is read when the signal fires, so it can be assigned after construction.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FireNotify(OnChange, this); });
}

int TFixedMemo::MaxLines() const
{
    const int h = fontMetrics().height();
    // A height of 70 with a font height of 16 gives (70 - 6) / 16 = 4 whole lines.
    return h > 0 ? (height() - 6) / h : 0;
}

int TFixedMemo::LineCountOf(const QString& Text) const
{
    // The same wrapping as the memo's own layout: the viewport width less the document margins.
    const qreal margin = document()->documentMargin();
    // Width 200 with a frame of 1 and a margin of 4 leaves 200 - 2 - 8 = 190.
    qreal width = qreal(this->width() - 2 * frameWidth()) - 2 * margin;
    if (width < 1)
        width = 1;
    QTextOption option = document()->defaultTextOption();
    // Without wrapping every line of the text is one line of the memo.
    option.setWrapMode(lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : wordWrapMode());
    int count = 0;
    for (const QString& block : Text.split(QLatin1Char('\n'))) {
        QTextLayout layout(block, font());
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        // An empty line still takes up one line: "a\n" splits into "a" and "" and counts 2.
        count += std::max(lines, 1);
    }
    return count;
}

// With "bc" selected in "abcd", inserting "XY" gives "aXYd" and caret 3. Without a selection start
// equals end, and the text is simply inserted.
QString TFixedMemo::WithSelectionReplaced(const QString& Insert, int* CaretAfter) const
{
    const QTextCursor c = textCursor();
    const QString text = toPlainText();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    if (CaretAfter)
        *CaretAfter = start + int(Insert.size());
    return text.left(start) + Insert + text.mid(end);
}

void TFixedMemo::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (Event->modifiers() & Qt::ControlModifier)) {
        FireNotify(OnCtrlReturn, this);
        Event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        FireNotify(OnCancel, this);
        Event->accept();
        return;
    }
    if (Event->matches(QKeySequence::Paste)) {
        // Ends up in insertFromMimeData, which does its own line check.
        paste();
        return;
    }
    // Typing that would not fit in the memo's area is refused.
    QString typed;
    // Cursor keys, deletion and Ctrl combinations leave typed empty and reach the base class
    // unchecked.
    if (enter)
        typed = QStringLiteral("\n");
    else if (!Event->text().isEmpty() && Event->text()[0].isPrint() &&
             !(Event->modifiers() & Qt::ControlModifier))
        typed = Event->text();
    if (!typed.isEmpty() && LineCountOf(WithSelectionReplaced(typed, nullptr)) > MaxLines()) {
        // Accepted although refused, so that the key does not travel on to the parent widget.
        Event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TFixedMemo::inputMethodEvent(QInputMethodEvent* Event)
{
    // Only committed text is checked; text still being composed passes through.
    if (!Event->commitString().isEmpty() &&
        LineCountOf(WithSelectionReplaced(Event->commitString(), nullptr)) > MaxLines()) {
        Event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(Event);
}

void TFixedMemo::insertFromMimeData(const QMimeData* Source)
{
    if (!Source || !Source->hasText()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    QString clip = Source->text();
    // Pairs must be replaced before single returns, or each "\r\n" would turn into two line
    // breaks.
    clip.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    clip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int caret = 0;
    QString result = WithSelectionReplaced(clip, &caret);
    const int lines = LineCountOf(result);
    // A paste that does not fit is dropped whole, not shortened.
    if (lines > MaxLines())
        return;
    // A final line break would only use up the last line: with 3 lines allowed, "a\nb\n" counts 3
    // and is stored as "a\nb". The caret is pulled back if it stood behind the break.
    if (lines == MaxLines() && result.endsWith(QLatin1Char('\n'))) {
        result.chop(1);
        caret = std::min(caret, int(result.size()));
    }
    // Replaces the whole document, which clears the undo history and moves the cursor, hence the
    // caret is set again below.
    setPlainText(result);
    QTextCursor c = textCursor();
    c.setPosition(caret);
    setTextCursor(c);
}
