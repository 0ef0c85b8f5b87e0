// The list of an event script, one text line per command line, that selects whole commands:
// a click or a key never selects half a command or a block cut in the middle.
//
// Line text: two blanks per indent level, then "<>" for a command line (and for the empty
// line that ends a branch and the final row), or ":" for a line that continues a command.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <vector>

#include "ControlEvents.h"

class QMenu;
class QTimer;

using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

class TScriptListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TScriptListBox(QWidget* Parent = nullptr);
    ~TScriptListBox() override;

    const QStringList& Items() const { return FItems; }
    // Copies the lines, then recomputes cursor, selection and scroll bar, and repaints.
    void SetItems(const QStringList& Lines);
    int Count() const { return static_cast<int>(FItems.size()); }

    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    int ItemIndex() const { return FItemIndex; }
    // Moves the cursor; with Shift held the selection extends from the anchor.
    void SetItemIndex(int Value);
    int SelStart() const { return FSelStart; }
    void SetSelStart(int Value);
    int SelEnd() const { return FSelEnd; }
    void SetSelEnd(int Value);
    int Anchor() const { return FAnchor; }

    // Two-blank pairs at the start of the text.
    static int IndentOfText(const QString& Text);
    static bool IsCommandText(const QString& Text);
    // Outside 0..Count-1: indent 0, no command line.
    int IndentOf(int Index) const;
    bool IsCommandLine(int Index) const;

    int LineHeight() const;
    int VisibleRows() const;
    QRect ItemRect(int Index) const;
    // -1 outside the client area; else the line under the point, or below the last line Count
    // (-1 when ExistingOnly).
    int ItemAtPos(const QPoint& Pos, bool ExistingOnly) const;

    void PrevCommand();
    void NextCommand();
    void PageUp();
    void PageDown();
    // One step of scrolling while the left button is held beyond the top or bottom edge.
    void AutoScroll();
    QTimer* ScrollTimer() const { return FTimer; }
    bool MouseCaptured() const { return FCaptured; }

    QColor Color() const;
    void SetColor(const QColor& Value);

    QMenu* PopupMenu = nullptr;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override {}

private:
    void ItemsChanged();
    void ReselectItem();
    void UpdateScrollBar();
    void ScrollBarMoved(int Value);
    void MoveCursor(int Value, bool Shift);
    bool ShiftHeld() const;
    void InvalidateLine(int Index);
    void InvalidateSelection();
    void CancelMode();
    int PrevCommandFrom(int Index) const;
    int NextCommandFrom(int Index) const;

    QStringList FItems;
    std::vector<int> FIndent;
    std::vector<char> FCommand;
    int FTopIndex = 0;
    int FItemIndex = -1;
    int FSelStart = -1;
    int FSelEnd = -1;
    int FAnchor = -1;
    bool FCaptured = false;
    bool FClicked = false;
    bool FSettingBar = false;
    // Modifiers of the input event being handled, in place of the keyboard state.
    int FEventShift = -1;
    int FMouseY = 0;
    QTimer* FTimer;
};
