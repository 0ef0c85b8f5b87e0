// TDashBox: a read-only box with a three-dot button that opens a picker (OnClick).
#pragma once

#include <QWidget>

#include "ControlEvents.h"

enum TBorderStyle { bsNone, bsSingle };

class TDashBox;

class TDashButton : public QWidget {
    Q_OBJECT
public:
    explicit TDashButton(TDashBox* Box);
    bool Pressed() const { return FPressed && FInside; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    TDashBox* FBox;
    bool FPressed = false;
    bool FInside = false;
};

// OnClick fires on a click of the button, a double click of the box and Space; never when code
// changes the text.
class TDashBox : public QWidget {
    Q_OBJECT
public:
    explicit TDashBox(QWidget* Parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& V);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool V);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool V);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& V);
    QRect ClientRect() const;
    // Where the text is drawn: the client area left of the button, less a small margin.
    QRect TextRect() const;
    // The box's width that shows Text whole.
    int WidthForText(const QString& Text) const;
    TDashButton* Button() const { return FButton; }

    TNotifyEvent OnClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    virtual void ButtonClick();
    void Click();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    int BorderWidth() const;
    void AdjustHeight();
    QString FText;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    QColor FColor;
    TDashButton* FButton;
};
