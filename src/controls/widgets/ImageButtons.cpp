/*
 * Cuts pictures into masked pixmaps and draws them on two kinds of button, which can follow a
 * QAction. A change of the action runs a callback that copies its state into the button through
 * the ordinary setters; these schedule a repaint, and paintEvent draws the image through the list.
 * Clicks go the other way: the action is triggered first, then OnClick fires. The buttons keep
 * plain pointers to the image list and do not delete it, so a list must outlive its use by a
 * button.
 */
#include "ImageButtons.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "ControlPaint.h"

// ---- TImageListEx

void TImageListEx::AddMasked(const QImage& Picture, QRgb MaskColor)
{
    // This format gives one 32-bit word per pixel with an alpha channel, which the loop needs to
    // make pixels transparent.
    QImage image = Picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides of the comparison, so just the colour decides
    // whether a pixel is cleared.
    const QRgb key = MaskColor | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    // Whole cells alone are taken: a picture 40 wide in a list of width 16 gives images at x = 0
    // and x = 16, and the last 8 columns are dropped.
    for (int x = 0; x + FWidth <= image.width(); x += FWidth)
        FImages.push_back(QPixmap::fromImage(image.copy(x, 0, FWidth, FHeight)));
}

void TImageListEx::AddStrip(const QImage& Strip)
{
    Clear();
    // With a height of 0 the loop below would not advance.
    if (FHeight <= 0)
        return;
    for (int y = 0; y + FHeight <= Strip.height(); y += FHeight) {
        const QImage cell = Strip.copy(0, y, Strip.width(), FHeight);
        // A strip wider than the list adds several images per row: with 32 by 48 pixels and 16 by
        // 16 images, row 1 starts at index 2. All images of a row share the mask colour of that
        // row's bottom-left pixel.
        AddMasked(cell, cell.pixel(0, FHeight - 1));
    }
}

void TImageListEx::Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled) const
{
    // Once DisabledImages is set it decides alone: an index it lacks draws nothing, with no
    // fallback to a greyed image from this list.
    if (!Enabled && DisabledImages) {
        if (Index >= 0 && Index < DisabledImages->Count())
            Canvas.drawPixmap(X, Y, DisabledImages->Image(Index));
        return;
    }
    if (Index < 0 || Index >= Count())
        return;
    if (Enabled)
        Canvas.drawPixmap(X, Y, Image(Index));
    else {
        // The style derives the greyed picture from the normal one and takes its colours from the
        // option's palette.
        QStyleOption option;
        option.palette = QApplication::palette();
        Canvas.drawPixmap(X, Y,
                          QApplication::style()->generatedIconPixmap(QIcon::Disabled, Image(Index), &option));
    }
}

// ---- TActionLink

void TActionLink::SetAction(QWidget* Button, QAction* Action, std::function<void()> Changed)
{
    // Without this the previous action would go on running its callback on the button. FAction is
    // a QPointer, so an action that has been destroyed reads as null here and is skipped.
    if (FAction)
        QObject::disconnect(FAction, nullptr, Button, nullptr);
    FAction = Action;
    if (!Action)
        return;
    QObject::connect(Action, &QAction::changed, Button, Changed);
    // Run once at once, so the button takes over the present state without waiting for a change.
    // FAction must be set by now, because the callbacks read it through Action().
    Changed();
}

int TActionLink::SyncImageIndex(int Current)
{
    const QVariant v = FAction ? FAction->property("ImageIndex") : QVariant();
    const int index = v.isValid() ? v.toInt() : -1;
    // If the link last gave 3 and the button still shows 3, a change of the action to 5 returns 5;
    // if the button was set to 7 meanwhile, 7 stays. With no linked index yet, the action's index
    // is taken whatever the button shows. A missing property counts as -1.
    const int result = Current == FLinkedImageIndex || FLinkedImageIndex < 0 ? index : Current;
    FLinkedImageIndex = index;
    return result;
}

// ---- TImageButton

TImageButton::TImageButton(QWidget* Parent) : QPushButton(Parent)
{
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] {
        if (FLink.Action())
            FLink.Action()->trigger();
        FireNotify(OnClick, this);
        // ModalResult is read after OnClick, so a handler can still change it, for example to 0 to
        // keep the dialog open. In a window that is not a QDialog it has no effect.
        if (ModalResult != 0)
            if (auto* dialog = qobject_cast<QDialog*>(window()))
                dialog->done(ModalResult);
    });
}

void TImageButton::SetImages(TImageListEx* V)
{
    FImages = V;
    update();
}

void TImageButton::SetImageIndex(int V)
{
    FImageIndex = V;
    update();
}

void TImageButton::SetLayout(TButtonLayout V)
{
    FLayout = V;
    update();
}

void TImageButton::SetMargin(int V)
{
    // -1 asks CalcLayout to work out the margin; smaller values are ignored and the old margin
    // stays.
    if (V < -1)
        return;
    FMargin = V;
    update();
}

void TImageButton::SetSpacing(int V)
{
    FSpacing = V;
    update();
}

void TImageButton::SetAction(QAction* Action)
{
    FLink.SetAction(this, Action, [this] {
        QAction* a = FLink.Action();
        setEnabled(a->isEnabled());
        setText(a->text());
        SetImageIndex(FLink.SyncImageIndex(FImageIndex));
    });
}

// An empty size stands for "no image to draw": no list, or an index outside it. paintEvent relies
// on this check before it uses FImages.
QSize TImageButton::ImageSize() const
{
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
        return QSize(FImages->Width(), FImages->Height());
    return QSize(0, 0);
}

// Works along one axis, horizontal or vertical by layout, and centres both parts on the other.
// With a width of 75, an image of 16, a caption of 30, margin -1 and spacing 4, the margin is (75
// - 16 - 4 - 30 + 1) / 2 = 13. Glyph left then puts the image at 13 and the caption at 33; glyph
// right puts them at 46 and 12.
void TImageButton::CalcLayout(QPoint& ImagePos, QRect& TextRect) const
{
    const QSize client = size();
    const QSize caption =
        fontMetrics()
            .boundingRect(QRect(0, 0, client.width(), client.height()), Qt::TextShowMnemonic, text())
            .size();
    const QSize image = ImageSize();
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const int along = horizontal ? client.width() : client.height();
    const int imageAlong = horizontal ? image.width() : image.height();
    const int captionAlong = horizontal ? caption.width() : caption.height();
    int margin = FMargin;
    int spacing = FSpacing;
    // With one part missing there is nothing to keep apart, and a leftover gap would push the
    // other off centre.
    if (image.isEmpty() || caption.isEmpty() || text().isEmpty())
        spacing = 0;
    // When both are automatic the free space is split in three: (75 - 16 - 30) / 3 gives 9 for the
    // margin and 9 for the gap.
    if (margin == -1 && spacing == -1) {
        margin = (along - imageAlong - captionAlong) / 3;
        spacing = margin;
    } else if (margin == -1)
        margin = (along - imageAlong - spacing - captionAlong + 1) / 2;
    else if (spacing == -1)
        spacing = (along - margin - imageAlong - captionAlong) / 2;
    int imageAt, captionAt;
    if (FLayout == blGlyphLeft || FLayout == blGlyphTop) {
        imageAt = margin;
        captionAt = margin + imageAlong + spacing;
    } else {
        imageAt = along - margin - imageAlong;
        captionAt = imageAt - spacing - captionAlong;
    }
    if (horizontal) {
        ImagePos = QPoint(imageAt, (client.height() - image.height() + 1) / 2);
        TextRect =
            QRect(captionAt, (client.height() - caption.height() + 1) / 2, caption.width(), caption.height());
    } else {
        ImagePos = QPoint((client.width() - image.width() + 1) / 2, imageAt);
        TextRect =
            QRect((client.width() - caption.width() + 1) / 2, captionAt, caption.width(), caption.height());
    }
}

void TImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    const bool pressed = isDown();
    if (isDefault() || hasFocus()) {
        FrameRectLine(p, r, ClWindowFrame());
        r.adjust(1, 1, -1, -1);
    }
    if (!pressed)
        DrawPushButtonFrame(p, r, false);
    else {
        FrameRectLine(p, r, ClBtnShadow());
        p.fillRect(r.adjusted(1, 1, -1, -1), ClBtnFace());
    }
    QPoint imagePos;
    QRect textRect;
    CalcLayout(imagePos, textRect);
    if (pressed) {
        // Image and caption shift together by one pixel, so the face appears to sink without
        // changing their distance.
        imagePos += QPoint(1, 1);
        textRect.translate(1, 1);
    }
    if (!ImageSize().isEmpty())
        FImages->Draw(p, imagePos.x(), imagePos.y(), FImageIndex, isEnabled());
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(ClBtnText());
        p.drawText(textRect, flags, text());
    } else
        DrawEmbossedText(p, textRect, flags, text());
    if (hasFocus())
        DrawFocusRect(p, rect().adjusted(4, 4, -4, -4));
}

void TImageButton::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
    QPushButton::changeEvent(Event);
}

// ---- TMenuButton

TMenuButton::TMenuButton(QWidget* Parent) : QWidget(Parent), FColor(ClBtnFace())
{
    resize(23, 22);
    setAttribute(Qt::WA_Hover);
}

void TMenuButton::SetState(int S)
{
    // Mouse moves during a press call this repeatedly; the early return avoids a repaint for each
    // of them.
    if (S == FState)
        return;
    FState = S;
    update();
}

void TMenuButton::SetDown(bool V)
{
    FDown = V;
    // A disabled button keeps its disabled state and just remembers FDown; changeEvent applies it
    // through RestingState when the button is enabled again.
    if (isEnabled())
        SetState(RestingState());
    update();
}

void TMenuButton::SetFlat(bool V)
{
    FFlat = V;
    update();
}

void TMenuButton::SetTransparent(bool V)
{
    FTransparent = V;
    // The attribute promises Qt that paintEvent covers the whole widget, so it has to be off while
    // a transparent button lets its background show.
    setAttribute(Qt::WA_OpaquePaintEvent, !V);
    update();
}

void TMenuButton::SetImages(TImageListEx* V)
{
    FImages = V;
    update();
}

void TMenuButton::SetImageIndex(int V)
{
    FImageIndex = V;
    update();
}

void TMenuButton::SetAction(QAction* Action)
{
    FLink.SetAction(this, Action, [this] {
        QAction* a = FLink.Action();
        setEnabled(a->isEnabled());
        // An action that cannot be checked leaves the button's own down state alone.
        if (a->isCheckable())
            SetDown(a->isChecked());
        SetImageIndex(FLink.SyncImageIndex(FImageIndex));
    });
}

void TMenuButton::Click()
{
    if (DropdownMenu) {
        // exec returns when the menu has closed, so the pressed look lasts until then and is
        // undone here. With a menu set, neither the action nor OnClick is fired by the button
        // itself.
        DropdownMenu->exec(mapToGlobal(QPoint(0, height())));
        SetState(RestingState());
    } else {
        if (FLink.Action())
            FLink.Action()->trigger();
        FireNotify(OnClick, this);
    }
    UpdateTracking();
}

// Takes the hot state from the real cursor position, because the pointer may have left during a
// menu or a press without leaveEvent clearing it.
void TMenuButton::UpdateTracking()
{
    if (!FFlat)
        return;
    const bool hot = isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (hot != FHot) {
        FHot = hot;
        update();
    }
}

void TMenuButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (DropdownMenu) {
        SetState(bsPressed);
        // Painted immediately, since Click blocks in the menu and the pressed look should be
        // visible before it opens.
        repaint();
        Click();
        return;
    }
    if (!FDown)
        SetState(bsPressed);
    // Marks a press that began on this button; moves and releases without it are ignored. A button
    // that is already down is tracked too, though its look stays.
    FTracking = true;
}

void TMenuButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FTracking)
        return;
    SetState(rect().contains(Event->position().toPoint()) ? bsPressed : RestingState());
}

void TMenuButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !FTracking)
        return;
    FTracking = false;
    const bool inside = rect().contains(Event->position().toPoint());
    // The state is reset before Click, so a handler that calls SetDown has the last word on it.
    SetState(RestingState());
    if (inside)
        Click();
    else
        UpdateTracking();
}

void TMenuButton::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // On a button that is down, the second press fires OnDblClick without starting a track, so the
    // release after it does nothing. Otherwise it counts as a normal press, and two quick clicks
    // give two OnClick calls.
    if (FDown) {
        if (Event->button() == Qt::LeftButton)
            FireNotify(OnDblClick, this);
        return;
    }
    mousePressEvent(Event);
}

void TMenuButton::enterEvent(QEnterEvent* Event)
{
    QWidget::enterEvent(Event);
    // The raised look is withheld while some widget holds the mouse or the window is disabled.
    if (!FFlat || !isEnabled() || FHot || QWidget::mouseGrabber() || !window()->isEnabled())
        return;
    FHot = true;
    update();
}

void TMenuButton::leaveEvent(QEvent* Event)
{
    QWidget::leaveEvent(Event);
    // During a press the hot state is kept; mouseReleaseEvent settles it afterwards.
    if (FFlat && FHot && !FTracking) {
        FHot = false;
        update();
    }
}

void TMenuButton::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::EnabledChange) {
        SetState(isEnabled() ? RestingState() : int(bsDisabled));
        if (!isEnabled())
            FHot = false;
        update();
    } else if (Event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(Event);
}

void TMenuButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    const bool sunk = FState == bsPressed || FState == bsDown;
    if (FFlat) {
        if (sunk || (FHot && FState != bsDisabled)) {
            QRect e = r;
            if (sunk)
                Frame3D(p, e, ClBtnShadow(), ClBtnHighlight(), 1);
            else
                Frame3D(p, e, ClBtnHighlight(), ClBtnShadow(), 1);
            if (!FTransparent)
                p.fillRect(e, ClBtnFace());
        } else if (!FTransparent)
            p.fillRect(r, FColor);
        // Shrinks the area in every flat case, bordered or not, so the pattern below stays clear
        // of the edge.
        r.adjust(1, 1, -1, -1);
    } else
        DrawPushButtonFrame(p, r, sunk);
    // A held-down button gets a dotted face, except that a flat one loses it while the pointer is
    // over it.
    if (FState == bsDown && !(FFlat && FHot)) {
        p.fillRect(r, ClBtnFace());
        p.fillRect(r, QBrush(ClBtnHighlight(), Qt::Dense4Pattern));
    }
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
        // An image of 16 by 16 on the initial 23 by 22 button lands at (3, 3), or at (4, 4) while
        // sunk.
        int x = (width() - FImages->Width()) / 2;
        int y = (height() - FImages->Height()) / 2;
        if (sunk) {
            ++x;
            ++y;
        }
        FImages->Draw(p, x, y, FImageIndex, isEnabled());
    }
}
