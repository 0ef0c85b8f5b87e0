/*
 * Adapts Qt's list, tree and combo box widgets to their own drawing and event callbacks. In the
 * lists, a delegate passes each row to the virtual DrawItem and asks the virtual ItemHeightHint
 * for its height, so subclasses change the look by overriding those two. Mouse and key handlers
 * mostly let the Qt base class act first and fire the callbacks afterwards, so handlers see the
 * new current row. Right-button presses with a popup menu are the exception: they are handled
 * here, and the menu opens on release.
 */
#include "ListControls.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "ControlPaint.h"
#include "ControlResources.h"

// Owner drawing of the list boxes goes through the list's DrawItem.
class TListBoxDelegate : public QStyledItemDelegate {
public:
    // The list is also the parent, because a view does not take ownership of its delegate.
    explicit TListBoxDelegate(TListBoxBase* List) : QStyledItemDelegate(List), FList(List) {}
    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        // Focus belongs to the current row, which is tracked separately from the selection.
        const bool focused = FList->hasFocus() && FList->currentRow() == Index.row();
        // One painter serves all rows, so the pen set by DrawItem must not leak into the next one.
        P->save();
        FList->DrawItem(*P, Index.row(), Option.rect, selected, focused);
        P->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override
    {
        return QSize(Option.rect.width(), FList->ItemHeightHint());
    }

private:
    TListBoxBase* FList;
};

// ---- TListBoxBase

TListBoxBase::TListBoxBase(QWidget* Parent) : QListWidget(Parent)
{
    setItemDelegate(new TListBoxDelegate(this));
    // Qt may then measure one item and reuse its size, which fits because ItemHeightHint does not
    // depend on the row.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int TListBoxBase::ItemHeightHint() const
{
    return fontMetrics().height();
}

// As the system's list boxes do, the selected item keeps its selection colours while another
// control has the focus.
void TListBoxBase::DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool)
{
    const bool hilite = Selected;
    P.fillRect(R, hilite ? ClHighlight() : palette().color(QPalette::Base));
    P.setPen(hilite ? ClHighlightText() : palette().color(QPalette::Text));
    // The fill above is done even when no item exists at this index; just the text is skipped.
    if (QListWidgetItem* it = item(Index))
        P.drawText(R.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it->text());
}

static void FireMouse(const TMouseEvent& Handler, QObject* Sender, QMouseEvent* Event)
{
    if (Handler)
        Handler(Sender, Event->button(), Event->modifiers(), Event->position().toPoint());
}

void TListBoxBase::mousePressEvent(QMouseEvent* Event)
{
    // As on the system's list boxes, only the left button selects.
    if (Event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(Event);
    // OnMouseDown fires for every button, but OnClick needs the left button and an item under the
    // pointer. Both come after the base class has moved the selection.
    FireMouse(OnMouseDown, this, Event);
    if (Event->button() == Qt::LeftButton && itemAt(Event->position().toPoint()))
        FireNotify(OnClick, this);
}

void TListBoxBase::mouseReleaseEvent(QMouseEvent* Event)
{
    QListWidget::mouseReleaseEvent(Event);
    FireMouse(OnMouseUp, this, Event);
}

void TListBoxBase::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QListWidget::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton)
        FireNotify(OnDblClick, this);
}

void TListBoxBase::keyPressEvent(QKeyEvent* Event)
{
    const int old = currentRow();
    QListWidget::keyPressEvent(Event);
    // Keys count as a click when they move the current row; pressing Down on the last row fires
    // nothing.
    if (currentRow() != old)
        FireNotify(OnClick, this);
}

// ---- TMarkListBox

TMarkListBox::TMarkListBox(QWidget* Parent) : TListBoxBase(Parent) {}

int TMarkListBox::ItemHeightHint() const
{
    return ItemHeight > 0 ? ItemHeight : fontMetrics().height();
}

// Items are added and removed through QListWidget, which does not tell FMarks, so each access to
// the marks first matches the length to count(). New rows at the end start with mark 0, and marks
// beyond the last row are dropped. Marks are stored by row number, not with the item.
void TMarkListBox::EnsureMarks()
{
    FMarks.resize(size_t(std::max(0, count())), 0);
}

void TMarkListBox::SetMode(TMarkMode V)
{
    FMode = V;
    viewport()->update();
}

int TMarkListBox::GetMark(int Index)
{
    EnsureMarks();
    return Index >= 0 && Index < int(FMarks.size()) ? FMarks[size_t(Index)] : 0;
}

void TMarkListBox::SetMark(int Index, int Value)
{
    EnsureMarks();
    // An unchanged value returns early and saves the repaint.
    if (Index < 0 || Index >= int(FMarks.size()) || FMarks[size_t(Index)] == Value)
        return;
    FMarks[size_t(Index)] = Value;
    RepaintMark(Index);
}

void TMarkListBox::ClickMark(int Index, bool RightButton)
{
    EnsureMarks();
    if (Index < 0 || Index >= int(FMarks.size()))
        return;
    const int m = FMarks[size_t(Index)];
    // In check mode any non-zero mark turns to 0. Otherwise the mark runs in a circle of five: the
    // right button steps up, 4 to 0, and the left steps down, 0 to 4, since adding 4 modulo 5 is
    // the same as subtracting 1.
    if (FMode == mmCheck)
        SetMark(Index, m ? 0 : 1);
    else
        SetMark(Index, RightButton ? (m + 1) % 5 : (m + 4) % 5);
    // Fired after the new mark is stored. SetMark itself fires nothing, so setting marks from code
    // does not call the handler.
    FireNotify(OnClickMark, this);
}

QRect TMarkListBox::MarkRect(int Index) const
{
    const QRect r = visualItemRect(item(Index));
    return QRect(r.x(), r.y(), MarkWidth, r.height());
}

void TMarkListBox::RepaintMark(int Index)
{
    // Painted at once and for the mark column alone; the text of the row is left as it is. Callers
    // must pass a valid row, as SetMark does after its range check.
    viewport()->repaint(MarkRect(Index));
}

void TMarkListBox::DrawMark(QPainter& P, int Index, const QRect& Column)
{
    // The same offset serves both directions, so the box sits as far from the top of the row as
    // from its left edge, whatever the row height.
    const int off = (MarkWidth - 11) / 2;
    const QRect box(Column.x() + off, Column.y() + off, 11, 11);
    FrameRectLine(P, box, ClBtnShadow());
    const int mark = GetMark(Index);
    // Ranks outside 0..4 (possible in stored data) have no letter.
    const QPixmap* bitmap = nullptr;
    // In rank mode mark 0 has a picture as well; in check mode 0 leaves the box empty and any
    // other value shows picture 5.
    if (FMode == mmRank)
        bitmap = mark >= 0 && mark <= 4 ? MarkBitmap(mark) : nullptr;
    else if (mark != 0)
        bitmap = MarkBitmap(5);
    if (bitmap)
        P.drawPixmap(box.x() + 2, box.y() + 2, *bitmap);
}

void TMarkListBox::DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool Focused)
{
    const QRect column(R.x(), R.y(), MarkWidth, R.height());
    // The mark column keeps the base colour even in a selected row, as the base class gets just
    // the rest of the rectangle.
    P.fillRect(column, palette().color(QPalette::Base));
    DrawMark(P, Index, column);
    // The mark lists show their selection colours only while the item has the focus.
    TListBoxBase::DrawItem(P, Index, R.adjusted(MarkWidth, 0, 0, 0), Selected && Focused, Focused);
}

void TMarkListBox::mousePressEvent(QMouseEvent* Event)
{
    // The base class goes first, so OnClick comes before OnClickMark. A right click does not
    // select the row but still changes its mark.
    TListBoxBase::mousePressEvent(Event);
    const QPoint pos = Event->position().toPoint();
    QListWidgetItem* it = itemAt(pos);
    // Measured from the item's own left edge, so the test holds when the list is scrolled
    // sideways.
    if (it && pos.x() - visualItemRect(it).x() < MarkWidth)
        ClickMark(row(it), Event->button() == Qt::RightButton);
}

void TMarkListBox::keyPressEvent(QKeyEvent* Event)
{
    TListBoxBase::keyPressEvent(Event);
    // Space acts like a left click on the mark of the current row. Without a current row the index
    // is -1, and ClickMark returns without firing.
    if (Event->key() == Qt::Key_Space)
        ClickMark(currentRow(), false);
}

// ---- TSmartListBox

TSmartListBox::TSmartListBox(QWidget* Parent) : TListBoxBase(Parent)
{
    // Keeps Qt from raising its own context menu event, since the popup is opened by the release
    // handler.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TSmartListBox::mousePressEvent(QMouseEvent* Event)
{
    // Without a popup menu the right button does nothing special.
    if (Event->button() != Qt::RightButton || !PopupMenu) {
        TListBoxBase::mousePressEvent(Event);
        return;
    }
    if (FRightDown)
        return;
    // The base class does not see this press, so focus and selection are set here. OnClick fires
    // just when the row was not yet selected, and OnMouseDown does not fire.
    setFocus(Qt::MouseFocusReason);
    if (QListWidgetItem* it = itemAt(Event->position().toPoint()); it && !it->isSelected()) {
        setCurrentItem(it);
        FireNotify(OnClick, this);
    }
    FRightDown = true;
}

void TSmartListBox::mouseReleaseEvent(QMouseEvent* Event)
{
    // A right release without a recorded press goes the ordinary way and opens no menu.
    if (Event->button() != Qt::RightButton || !FRightDown) {
        TListBoxBase::mouseReleaseEvent(Event);
        return;
    }
    FRightDown = false;
    FireMouse(OnMouseUp, this, Event);
    const QPoint pos = Event->position().toPoint();
    // Dragging out of the list before letting go cancels the menu, though OnMouseUp has already
    // fired.
    if (viewport()->rect().contains(pos))
        PopupAt(pos);
}

void TSmartListBox::PopupAt(const QPoint& ClientPos)
{
    if (PopupMenu)
        PopupMenu->popup(viewport()->mapToGlobal(ClientPos));
}

// ---- TIconListBox

TIconListBox::TIconListBox(QWidget* Parent) : TListBoxBase(Parent) {}

void TIconListBox::SetGlyph(const QPixmap& V)
{
    // Larger pictures are cropped, not scaled. Drawn one pixel in, 14 columns fill x = 1 to 14,
    // which stays clear of the text at 16.
    FGlyph = V.isNull() ? QPixmap() : V.copy(0, 0, std::min(14, V.width()), std::min(14, V.height()));
    viewport()->update();
}

int TIconListBox::TextOffset() const
{
    // Centres the text line in the row: a row height of 20 and a font height of 15 give 2.
    return (ItemHeightHint() - fontMetrics().height()) / 2;
}

void TIconListBox::DrawItem(QPainter& P, int Index, const QRect& R, bool Selected, bool)
{
    const bool hilite = Selected;
    P.fillRect(R, hilite ? ClHighlight() : palette().color(QPalette::Base));
    if (!FGlyph.isNull())
        P.drawPixmap(R.x() + 1, R.y() + 1, FGlyph);
    P.setPen(hilite ? ClHighlightText() : palette().color(QPalette::Text));
    if (QListWidgetItem* it = item(Index)) {
        const QRect text(R.x() + 16, R.y() + TextOffset(), R.width() - 16, fontMetrics().height());
        P.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, it->text());
    }
}

// ---- TSmartTreeView

TSmartTreeView::TSmartTreeView(QWidget* Parent) : QTreeWidget(Parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setHeaderHidden(true);
}

void TSmartTreeView::mousePressEvent(QMouseEvent* Event)
{
    const bool left = Event->button() == Qt::LeftButton;
    const bool right = Event->button() == Qt::RightButton;
    if (left || right) {
        if (QTreeWidgetItem* node = itemAt(Event->position().toPoint()))
            setCurrentItem(node);
    }
    if (right) {
        setFocus(Qt::MouseFocusReason);
        // The node is already current at this point; the base class is skipped so that it starts
        // no action of its own for the right button.
        return;
    }
    QTreeWidget::mousePressEvent(Event);
}

void TSmartTreeView::mouseMoveEvent(QMouseEvent* Event)
{
    // Keeps the base class from treating a move with the right button held as a drag or a
    // selection.
    if (Event->buttons() & Qt::RightButton)
        return;
    QTreeWidget::mouseMoveEvent(Event);
}

void TSmartTreeView::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::RightButton) {
        QTreeWidget::mouseReleaseEvent(Event);
        return;
    }
    FireMouse(OnMouseUp, this, Event);
    const QPoint pos = Event->position().toPoint();
    // Looks up the node under the release, which may differ from the one pressed. On empty space
    // just OnMouseUp fires and no menu opens.
    QTreeWidgetItem* node = itemAt(pos);
    if (!node)
        return;
    if (RightClickSelect)
        setCurrentItem(node);
    // Called before the menu opens, so a handler can still adapt PopupMenu to the node.
    if (OnPopupSelect)
        OnPopupSelect(this, node);
    if (PopupMenu)
        PopupMenu->popup(viewport()->mapToGlobal(pos));
}

// ---- TColorPicker

class TColorPickerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The item's text is its colour as a decimal number, so the row shows a swatch in place of
        // the text.
        const QColor fill = (Option.state & QStyle::State_Selected) ? ClHighlight() : ClWindow();
        TColorPicker::DrawSwatch(*P, Option.rect, fill, TColorPicker::ColorOfText(Index.data().toString()));
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override
    {
        return QSize(Option.rect.width(), 14);
    }
};

TColorPicker::TColorPicker(QWidget* Parent) : QComboBox(Parent)
{
    setItemDelegate(new TColorPickerDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 20);
    // Qt emits activated for choices made by the user, so setting the index from code does not
    // fire OnChange.
    connect(this, &QComboBox::activated, this, [this] { FireNotify(OnChange, this); });
}

QColor TColorPicker::ColorOfText(const QString& Text)
{
    bool ok = false;
    const int v = Text.toInt(&ok, 10);
    // The lowest byte is red, then green, then blue: "255" is pure red and "16711680" pure blue.
    // Text that is not a number gives black, and the top byte is ignored, so "-1" gives white.
    const unsigned c = ok ? unsigned(v) : 0u;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void TColorPicker::DrawSwatch(QPainter& P, const QRect& R, const QColor& Fill, const QColor& Color)
{
    P.fillRect(R, Fill);
    // The two-pixel margin leaves Fill visible around the swatch, which is how a selected row
    // stays recognisable.
    const QRect s = R.adjusted(2, 2, -2, -2);
    P.fillRect(s, Color);
    FrameRectLine(P, s, Qt::black);
}

void TColorPicker::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are removed from the option because the swatch takes their place in the box.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current item the box stays empty, whereas ColorOfText would turn the empty text into
    // black.
    if (currentIndex() < 0)
        return;
    // The closed box's own display area starts at x 3; the swatch grows by 1 there.
    QRect r = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QColor fill = hasFocus() ? ClHighlight() : ClWindow();
    p.fillRect(r, fill);
    const QRect s = r.adjusted(1, 1, -1, -1);
    p.fillRect(s, ColorOfText(currentText()));
    FrameRectLine(p, s, Qt::black);
}
