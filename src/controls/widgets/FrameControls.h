// Frames and labels: TFakeGroupBox (the etched group frame of the dialogs), TDeluxeLabel (white,
// smoothed title text on black) and TSpeedDivider (a separator between tool buttons).
#pragma once

#include <QImage>
#include <QWidget>

class TFakeGroupBox : public QWidget {
    Q_OBJECT
public:
    explicit TFakeGroupBox(QWidget* Parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& V);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& V);
    int BevelWidth = 1;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    QString FCaption;
    QColor FColor;
};

class TDeluxeLabel : public QWidget {
    Q_OBJECT
public:
    explicit TDeluxeLabel(QWidget* Parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& V);
    // The caption rendered at the size of the inner rectangle: an 8-bit picture with the
    // five-entry palette black, (128, 128, 128), (160, 160, 164), (192, 192, 192), white.
    static QImage RenderCaption(const QString& Caption, int W, int H);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FCaption;
};

class TSpeedDivider : public QWidget {
    Q_OBJECT
public:
    explicit TSpeedDivider(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;
};
