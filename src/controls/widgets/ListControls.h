// List controls: TMarkListBox (items with a rank letter or a check mark), TSmartListBox (right
// button selects before the popup menu), TIconListBox (one small picture before every item),
// TSmartTreeView (the map tree's tree) and TColorPicker (a drop-down list of colour swatches).
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <vector>

#include "ControlEvents.h"

class QMenu;

// Base of the program's list boxes. OnClick fires when the user selects an item (a left press on
// an item, or a key that moves the selection), never when code sets currentRow. Only the left
// button selects.
class TListBoxBase : public QListWidget {
    Q_OBJECT
public:
    explicit TListBoxBase(QWidget* Parent = nullptr);
    QMenu* PopupMenu = nullptr;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Item rectangle and text area for owner drawing.
    virtual void DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool Focused);
    virtual int ItemHeightHint() const;
    friend class TListBoxDelegate;
};

enum TMarkMode { mmRank, mmCheck };

class TMarkListBox : public TListBoxBase {
    Q_OBJECT
public:
    static constexpr int MarkWidth = 13;
    explicit TMarkListBox(QWidget* Parent = nullptr);

    TMarkMode Mode() const { return FMode; }
    void SetMode(TMarkMode V);
    int GetMark(int Index);
    void SetMark(int Index, int Value);
    bool GetChecked(int Index) { return GetMark(Index) != 0; }
    void SetChecked(int Index, bool Value) { SetMark(Index, Value ? 1 : 0); }
    // Fixed item height; 0 takes the height of "A" in the font.
    int ItemHeight = 0;
    void ClickMark(int Index, bool RightButton);
    QRect MarkRect(int Index) const;

    TNotifyEvent OnClickMark;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool Focused) override;
    int ItemHeightHint() const override;

private:
    void EnsureMarks();
    void DrawMark(QPainter& P, int Index, const QRect& Column);
    void RepaintMark(int Index);
    TMarkMode FMode = mmRank;
    std::vector<int> FMarks;
};

class TSmartListBox : public TListBoxBase {
    Q_OBJECT
public:
    explicit TSmartListBox(QWidget* Parent = nullptr);
    void PopupAt(const QPoint& ClientPos);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool FRightDown = false;
};

class TIconListBox : public TListBoxBase {
    Q_OBJECT
public:
    explicit TIconListBox(QWidget* Parent = nullptr);
    // Copies the picture, cut to 14 x 14.
    void SetGlyph(const QPixmap& V);
    const QPixmap& Glyph() const { return FGlyph; }
    int TextOffset() const;

protected:
    void DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool Focused) override;
    int ItemHeightHint() const override { return 16; }

private:
    QPixmap FGlyph;
};

using TPopupSelectEvent = std::function<void(QObject* Sender, QTreeWidgetItem* Node)>;

class TSmartTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TSmartTreeView(QWidget* Parent = nullptr);
    QMenu* PopupMenu = nullptr;
    bool RightClickSelect = false;
    TPopupSelectEvent OnPopupSelect;
    TMouseEvent OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
};

// Item texts are colour numbers (0x00BBGGRR; a text that is no number is 0). OnChange fires when
// the user picks an item, never when code sets the current index.
class TColorPicker : public QComboBox {
    Q_OBJECT
public:
    explicit TColorPicker(QWidget* Parent = nullptr);
    static QColor ColorOfText(const QString& Text);
    // Fills R and draws the swatch 2 pixels inside it.
    static void DrawSwatch(QPainter& P, const QRect& R, const QColor& Fill, const QColor& Color);
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
