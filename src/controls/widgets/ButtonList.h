// TButtonList: the grid of command buttons of the command pickers. Buttons run down the columns.
#pragma once

#include <QFrame>
#include <QStringList>
#include <vector>

#include "ControlEvents.h"
#include "DashBox.h"

using TButtonClick = std::function<void(QObject* Sender, int Index)>;

// Owners set items, button size and border through the setters and learn of clicks through
// OnButtonClick. The getters answer from this class's own fields, so calling QFrame's
// setFrameStyle directly leaves BorderStyle() at its old value.
class TButtonList : public QFrame {
    Q_OBJECT
public:
    // The underlying type matches the elements of FStates, which keeps one byte for a button.
    enum : unsigned char { StateUp = 0, StatePressed = 1, StateDisabled = 2 };
    explicit TButtonList(QWidget* Parent = nullptr);

    // Returns a reference to the member, not a snapshot: a caller that needs the old captions
    // after SetItems must copy them first.
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& V);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int V);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int V);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool V);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    void SetClientSize(int W, int H);
    // QFrame leaves its frame out of this rectangle: a frame width of 2 on a 200 x 100 list gives
    // 196 x 96 at (2, 2).
    QRect ClientRect() const { return contentsRect(); }

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int FocusIndex() const { return FFocusIndex; }
    void SetFocusIndex(int Index);
    void SetButtonEnabled(int Index, bool Enabled);
    unsigned char State(int Index) const;
    bool SpaceDown() const { return FSpaceDown; }
    QRect ButtonRect(int Index) const;
    int ButtonAtPos(const QPoint& P) const;
    // Another window took the mouse: release it and show the button up.
    void CancelMode();

    // Carries an index besides the sender, so FireNotify does not fit it. Calling an empty
    // std::function throws, so test the handler before calling it.
    TButtonClick OnButtonClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    int VisibleCount() const;
    void EnsureStates();
    void UpdateLayout();
    void SetState(int Index, unsigned char S);
    void FireClick();
    void DrawButton(QPainter& P, int Index);
    void RepaintButton(int Index);
    QStringList FItems;
    int FButtonWidth = 80;
    int FButtonHeight = 24;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    int FColumns = 0;
    int FRows = 0;
    std::vector<unsigned char> FStates;
    // Starts at 0 even while FItems is empty, so compare it with the item count before using it as
    // a subscript.
    int FFocusIndex = 0;
    bool FSpaceDown = false;
    bool FCaptured = false;
    bool FInLayout = false;
};
