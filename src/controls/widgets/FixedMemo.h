// TFixedMemo: a multi-line box that never holds more lines (wrapped lines included) than it shows.
#pragma once

#include <QPlainTextEdit>

#include "ControlEvents.h"

// OnChange fires on every change of the text, also when code sets it.
class TFixedMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TFixedMemo(QWidget* Parent = nullptr);

    // (Height - 6) div the height of "A" in the memo's font.
    int MaxLines() const;
    // The number of lines Text takes in the memo, wrapped lines included (at least 1); with
    // line wrapping off, its number of lines.
    int LineCountOf(const QString& Text) const;
    int LineCount() const { return LineCountOf(toPlainText()); }

    TNotifyEvent OnCtrlReturn;
    TNotifyEvent OnCancel;
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void insertFromMimeData(const QMimeData* Source) override;

private:
    QString WithSelectionReplaced(const QString& Insert, int* CaretAfter) const;
};
