// Image lists and buttons: TImageListEx (an image list with separate disabled images and strip
// loading), TImageButton (a push button with an image) and TMenuButton (a tool button with an
// optional drop-down menu).
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "ControlEvents.h"

class QAction;
class QMenu;

class TImageListEx {
public:
    explicit TImageListEx(int Width = 16, int Height = 16) : FWidth(Width), FHeight(Height) {}
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    void Clear() { FImages.clear(); }
    const QPixmap& Image(int Index) const { return FImages.at(size_t(Index)); }
    // Adds a picture with MaskColor as the transparent colour; a picture wider than the list is
    // split into several images of the list's width.
    void AddMasked(const QImage& Picture, QRgb MaskColor);
    // Clears the list and cuts Strip into cells of the list's height from the top (as many whole
    // cells as fit), each masked by its own bottom-left pixel.
    void AddStrip(const QImage& Strip);
    // Disabled drawing takes the image of the same index from DisabledImages when that is set.
    void Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled) const;
    const TImageListEx* DisabledImages = nullptr;

private:
    int FWidth;
    int FHeight;
    std::vector<QPixmap> FImages;
};

// The action link of the buttons: the action's enabled state, text and its "ImageIndex" property
// pass to the button while the two agree; a click triggers the action.
class TActionLink {
public:
    void SetAction(QWidget* Button, QAction* Action, std::function<void()> Changed);
    QAction* Action() const { return FAction; }
    // The image index the button is to show: the action's while the button still shows the one
    // the link gave it last.
    int SyncImageIndex(int Current);

private:
    QPointer<QAction> FAction;
    int FLinkedImageIndex = -1;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TImageButton : public QPushButton {
    Q_OBJECT
public:
    explicit TImageButton(QWidget* Parent = nullptr);

    TImageListEx* Images() const { return FImages; }
    void SetImages(TImageListEx* V);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int V);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout V);
    int Margin() const { return FMargin; }
    void SetMargin(int V);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int V);
    // A non-zero result ends the button's dialog with that result when clicked.
    int ModalResult = 0;
    void SetAction(QAction* Action);

    // Positions of the image and the caption inside the client area.
    void CalcLayout(QPoint& ImagePos, QRect& TextRect) const;
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    QSize ImageSize() const;
    TImageListEx* FImages = nullptr;
    int FImageIndex = -1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TActionLink FLink;
};

class TMenuButton : public QWidget {
    Q_OBJECT
public:
    enum TState { bsUp = 0, bsDisabled = 1, bsPressed = 2, bsDown = 3 };
    explicit TMenuButton(QWidget* Parent = nullptr);

    int State() const { return FState; }
    bool Down() const { return FDown; }
    void SetDown(bool V);
    QMenu* DropdownMenu = nullptr;
    bool Flat() const { return FFlat; }
    void SetFlat(bool V);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool V);
    TImageListEx* Images() const { return FImages; }
    void SetImages(TImageListEx* V);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int V);
    QColor Color() const { return FColor; }
    bool Hot() const { return FHot; }
    void SetAction(QAction* Action);
    void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    int RestingState() const { return FDown ? bsDown : bsUp; }
    void SetState(int S);
    void UpdateTracking();
    int FState = bsUp;
    bool FDown = false;
    bool FFlat = false;
    bool FTransparent = true;
    bool FHot = false;
    bool FTracking = false;
    TImageListEx* FImages = nullptr;
    int FImageIndex = -1;
    QColor FColor;
    TActionLink FLink;
};
