/*
 * Paints three passive widgets straight from their stored fields. The setters store a value and
 * call update(), so drawing happens later, in paintEvent. The title label builds its text as a
 * small indexed image in a static function that needs no widget, then copies that image into its
 * frame.
 */
#include "FrameControls.h"

#include <QEvent>
#include <QPainter>

#include "ControlPaint.h"

// ---- TFakeGroupBox

TFakeGroupBox::TFakeGroupBox(QWidget* Parent) : QWidget(Parent), FColor(ClBtnFace())
{
    resize(185, 41);
}

void TFakeGroupBox::SetCaption(const QString& V)
{
    FCaption = V;
    update();
}

void TFakeGroupBox::SetColor(const QColor& V)
{
    FColor = V;
    update();
}

void TFakeGroupBox::changeEvent(QEvent* Event)
{
    // The enabled state picks plain or embossed text, and the font height sets where the frame
    // starts, so both changes need a repaint.
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(Event);
}

void TFakeGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const int h = p.fontMetrics().height();
    QRect frame = rect();
    // The top edge runs through the middle of the caption line: a font height of 16 puts it at y =
    // 7.
    frame.setTop((h - 1) / 2);
    p.fillRect(rect(), FColor);
    // Etched: shadow and highlight, then inside it highlight and shadow.
    Frame3D(p, frame, ClBtnShadow(), ClBtnHighlight(), BevelWidth);
    Frame3D(p, frame, ClBtnHighlight(), ClBtnShadow(), BevelWidth);
    if (FCaption.isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // Measured first, so that the fill below interrupts the etched line just for the width of the
    // text.
    const QRect text = p.fontMetrics().boundingRect(QRect(8, 0, width() - 8, h), flags, FCaption);
    const QRect cell(8, 0, text.width(), h);
    p.fillRect(cell, FColor);
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(cell, flags, FCaption);
    } else
        DrawEmbossedText(p, cell, flags, FCaption);
}

// ---- TDeluxeLabel

TDeluxeLabel::TDeluxeLabel(QWidget* Parent) : QWidget(Parent)
{
    resize(121, 21);
}

void TDeluxeLabel::SetCaption(const QString& V)
{
    FCaption = V;
    update();
}

QImage TDeluxeLabel::RenderCaption(const QString& Caption, int W, int H)
{
    QImage target(std::max(W, 0), std::max(H, 0), QImage::Format_Indexed8);
    target.setColorTable(
        {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(160, 160, 164), qRgb(192, 192, 192), qRgb(255, 255, 255)});
    if (W <= 0 || H <= 0)
        return target;
    // Rendered at double size without smoothing, then reduced: each target pixel counts the inked
    // pixels among its four source pixels.
    QImage big(2 * W, 2 * H, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and any leftover value would count as ink below.
    big.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&big);
        QFont f(QStringLiteral("Arial       "));
        f.setPixelSize(2 * H);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 2 * W, 2 * H), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, Caption);
    }
    for (int y = 0; y < H; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y));
        const QRgb* b = reinterpret_cast<const QRgb*>(big.constScanLine(2 * y + 1));
        uchar* out = target.scanLine(y);
        for (int x = 0; x < W; ++x) {
            int n = 0;
            // The mask drops the alpha byte, which is set even in black pixels of this format.
            n += (a[2 * x] & 0xFFFFFF) != 0;
            n += (a[2 * x + 1] & 0xFFFFFF) != 0;
            n += (b[2 * x] & 0xFFFFFF) != 0;
            n += (b[2 * x + 1] & 0xFFFFFF) != 0;
            // The count 0 to 4 is itself the palette index: two inked pixels give entry 2, (160,
            // 160, 164), and four give white.
            out[x] = uchar(n);
        }
    }
    return target;
}

void TDeluxeLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    DrawSunkenOuter(p, r);
    p.drawImage(r.topLeft(), RenderCaption(FCaption, r.width(), r.height()));
}

// ---- TSpeedDivider

TSpeedDivider::TSpeedDivider(QWidget* Parent) : QWidget(Parent)
{
    resize(8, 50);
}

void TSpeedDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The two lines meet at the centre: a width of 8 puts the shadow in column 3 and the highlight
    // in column 4.
    p.fillRect(width() / 2 - 1, 0, 1, height(), ClBtnShadow());
    p.fillRect(width() / 2, 0, 1, height(), ClBtnHighlight());
}
