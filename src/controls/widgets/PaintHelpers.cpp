/*
 * Draws the selection frame, the hatched background and the moving outline with plain QPainter
 * calls, and switches groups of dialog controls on or off together with their colours. The
 * functions keep no state between calls: animation and scrolling come in as the Time and offset
 * arguments.
 */
#include "PaintHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSignalBlocker>

#include "ControlPaint.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "DrawHelpers.h"

// The rings lie 0, 1, 2 and 3 pixels inside R. After the outer one they are drawn from the inside
// out, r growing by one pixel each time.
void DrawSelectionFrame(QPainter& Canvas, const QColor& Color, const QRect& R)
{
    FrameRectLine(Canvas, R, Qt::black);
    QRect r = R.adjusted(3, 3, -3, -3);
    FrameRectLine(Canvas, r, Qt::black);
    r.adjust(-1, -1, 1, 1);
    FrameRectLine(Canvas, r, Qt::white);
    r.adjust(-1, -1, 1, 1);
    FrameRectLine(Canvas, r, Color);
}

static QPixmap HatchTile()
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(ClBtnShadow());
    const QRgb face = ClBtnFace().rgb();
    for (int i = 0; i < 8; ++i) {
        tile.setPixel(i, i, face);
        tile.setPixel(7 - i, i, face);
    }
    return QPixmap::fromImage(tile);
}

void FillHatchedBackground(QPainter& Canvas, int XOffset, int YOffset)
{
    // Without a clip the painter's window is filled; if the area comes out empty, the device's
    // size is used instead.
    QRect area = Canvas.hasClipping() ? Canvas.clipBoundingRect().toAlignedRect() : Canvas.window();
    if (area.isEmpty() && Canvas.device())
        area = QRect(0, 0, Canvas.device()->width(), Canvas.device()->height());
    // The tile offset includes the area's own corner, so a partial repaint continues the pattern
    // without a seam. A clip starting at x 10 with XOffset 3 begins at 13, which is column 5 of
    // the 8 pixel tile.
    Canvas.drawTiledPixmap(area, HatchTile(), QPoint(area.x() + XOffset, area.y() + YOffset));
}

void DrawMarchingRect(QPainter& Canvas, int Time, int Step, const QColor& BrushColor, const QColor& PenColor,
                      Qt::PenStyle PenStyle, const QRect& R)
{
    // A remainder keeps the sign of a negative Time, so -10 is lifted to 86. Going forward, Time
    // 1024 with Step 100 gives 100, which wraps to 4.
    int phase = MulDiv(Time, Step, 1024) % 96;
    if (phase < 0)
        phase += 96;
    // save/restore also removes the clip when drawing throws.
    struct Restore {
        QPainter& P;
        ~Restore() { P.restore(); }
    };
    Canvas.save();
    const Restore restore{Canvas};
    QPen pen(PenColor, 0, PenStyle);
    Canvas.setPen(pen);
    Canvas.setBackground(BrushColor);
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBrush(BrushColor);
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setClipRect(R, Qt::IntersectClip);
    const int left = R.x(), top = R.y(), r = R.x() + R.width() - 1, b = R.y() + R.height() - 1;
    // A dash pattern starts at a line's first point, so each side starts phase pixels outside its
    // corner and the clip cuts off the surplus. As phase grows the dots run clockwise: right along
    // the top, down, left along the bottom and up.
    Canvas.drawLine(r + phase, top, left, top);
    Canvas.drawLine(r, b + phase, r, top);
    Canvas.drawLine(left - phase, b, r, b);
    Canvas.drawLine(left, top - phase, left, b);
}

void SetControlsEnabled(bool Enabled, const QList<QWidget*>& Controls)
{
    const QColor color = Enabled ? ClWindow() : ClBtnFace();
    for (QWidget* control : Controls) {
        if (!control)
            continue;
        control->setEnabled(Enabled);
        // Labels follow the enabled state but keep their colour.
        if (qobject_cast<QLabel*>(control))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            SetControlColor(combo, color);
            if (!Enabled) {
                const QSignalBlocker block(combo);
                // Clears the choice, not the items. Enabling later brings no value back, so the
                // caller has to set one.
                combo->setCurrentIndex(-1);
            }
        } else if (auto* edit = qobject_cast<TAutoSelectEdit*>(control)) {
            // TDialEdit and TOverEdit.
            SetControlColor(edit, color);
            if (!Enabled)
                edit->ClearSilently();
        } else if (auto* dash = qobject_cast<TDashBox*>(control)) {
            dash->SetColor(color);
            if (!Enabled)
                dash->SetText(QString());
        } else if (auto* list = qobject_cast<QListView*>(control))
            SetControlColor(list, color);
    }
}
