/*
 * Stores and reapplies a form's geometry, minimises and restores it, floats a hint label below a
 * point, and auto-scrolls a frame while the cursor is away from an origin. For scrolling, Start
 * probes the frame, shows a small mark at the cursor, gives it the mouse and keyboard and starts a
 * timer; Tick then turns the cursor's offset from Origin into a scroll step and a cursor number.
 * Input to the mark can lead to Stop, which undoes the grabs and the override cursor.
 */
#include "WindowHelpers.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <numbers>

#include "ControlResources.h"
#include "PaintBoxes.h"
#include "ProjSettings.h"

// ---- placement

TFormArranger::TFormArranger(QWidget* Owner) : QObject(Owner), FOwner(Owner) {}

// KeyName is only tested for being empty; the entry itself is looked up by the owner's objectName,
// so a renamed object no longer finds its stored placement.
void TFormArranger::LoadPlacement(bool KeepShowState)
{
    if (KeyName.isEmpty() || !FOwner)
        return;
    const std::optional<std::string> bytes = GetFormPlacement(FOwner->objectName().toStdString());
    if (!bytes)
        return;
    // restoreGeometry can also change the maximised or full-screen state, so the state is taken
    // beforehand and put back unless KeepShowState is set.
    const Qt::WindowStates state = FOwner->windowState();
    if (FOwner->restoreGeometry(QByteArray(bytes->data(), qsizetype(bytes->size()))) && !KeepShowState)
        FOwner->setWindowState(state);
}

void TFormArranger::SavePlacement()
{
    if (KeyName.isEmpty() || !FOwner)
        return;
    const QByteArray bytes = FOwner->saveGeometry();
    SetFormPlacement(FOwner->objectName().toStdString(),
                     std::string(bytes.constData(), size_t(bytes.size())));
}

// ---- TFormAnimator

TFormAnimator::TFormAnimator(QWidget* Owner) : QObject(Owner), FOwner(Owner) {}

void TFormAnimator::AnimatedMinimize()
{
    if (FOwner)
        FOwner->showMinimized();
}

void TFormAnimator::AnimatedRestore()
{
    if (FOwner)
        FOwner->showNormal();
}

// ---- TMobileHint

TMobileHint::TMobileHint(QObject* Parent) : QObject(Parent), Font(QApplication::font()) {}

TMobileHint::~TMobileHint()
{
    Hide();
}

int TMobileHint::CursorHeightMargin()
{
    // The system cursor height unless the cursor's picture can be measured.
    int margin = 32;
    // Only an override cursor with its own bitmap is measured; a cursor set on a single widget is
    // not seen here.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor || cursor->shape() != Qt::BitmapCursor)
        return margin;
    QImage mask;
    if (!cursor->pixmap().isNull())
        mask = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    else if (!cursor->mask().isNull())
        mask = cursor->mask().toImage().convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull())
        return margin;
    const bool alphaMask = !cursor->pixmap().isNull();
    // The search goes from the bottom row up, so the first ink found is the lowest. With ink in
    // row 20 and the hot spot in row 4 the margin is 16.
    for (int y = mask.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const bool ink = alphaMask ? qAlpha(line[x]) != 0 : (line[x] & 0xFFFFFF) == 0;
            if (ink)
                return y - cursor->hotSpot().y();
        }
    }
    return margin;
}

void TMobileHint::ShowAt(const QPoint& Pos, const QString& Text)
{
    if (!FDeactivate)
        FDeactivate =
            connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState S) {
                if (S != Qt::ApplicationActive)
                    Hide();
            });
    if (!FWindow) {
        FWindow = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        FWindow->setFrameStyle(QFrame::Box | QFrame::Plain);
        FWindow->setMargin(2);
        FWindow->setWordWrap(true);
    }
    const QPoint at = Pos + QPoint(0, CursorHeightMargin());
    const QScreen* screen = QGuiApplication::screenAt(Pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    FWindow->setFont(Font);
    FWindow->setText(Text);
    // The width is capped before adjustSize, so that long text wraps instead of running wider than
    // the screen.
    FWindow->setMaximumWidth(screen ? screen->geometry().width() : QWIDGETSIZE_MAX);
    QPalette palette = FWindow->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
    FWindow->setPalette(palette);
    FWindow->setAutoFillBackground(true);
    FWindow->adjustSize();
    FWindow->move(at);
    FWindow->show();
}

void TMobileHint::Hide()
{
    if (FDeactivate)
        disconnect(FDeactivate);
    FDeactivate = {};
    delete FWindow;
    FWindow = nullptr;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

// ---- TWheelMaster

TWheelMasterWindow::TWheelMasterWindow(TWheelMaster* Master) : QWidget(nullptr), FMaster(Master)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(7, 7);
    hide();
}

void TWheelMasterWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(0, 0, width() - 1, height() - 1);
}

void TWheelMasterWindow::keyPressEvent(QKeyEvent*)
{
    FMaster->Stop();
}

void TWheelMasterWindow::mousePressEvent(QMouseEvent*)
{
    FMaster->Stop();
}

void TWheelMasterWindow::mouseReleaseEvent(QMouseEvent* Event)
{
    // A short middle click leaves auto-scrolling on; a press-drag-release ends it.
    const QPoint d = Event->globalPosition().toPoint() - FMaster->Origin;
    // An offset of (8, 8) is about 11.3 pixels and keeps scrolling on; (9, 9) is about 12.7 and
    // stops it.
    if (std::hypot(double(d.x()), double(d.y())) > 12)
        FMaster->Stop();
}

void TWheelMasterWindow::wheelEvent(QWheelEvent*)
{
    FMaster->Stop();
}

TWheelMaster::TWheelMaster(QObject* Parent) : QObject(Parent), FMark(new TWheelMasterWindow(this))
{
    InitControlResources();
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TWheelMaster::~TWheelMaster()
{
    if (Active())
        Stop();
    delete FMark.data();
}

// Finds out by trying: one step forward and, if the bar stays put, one step back, so a frame at
// either end still counts as scrollable. A probe that moved the bar is undone. FFrame must be set
// before the call.
bool TWheelMaster::CanScroll(Qt::Orientation Kind)
{
    TScrollFrameBar* bar = Kind == Qt::Horizontal ? FFrame->HorzScrollBar() : FFrame->VertScrollBar();
    const int old = bar->Position();
    FFrame->ScrollMessage(Kind, scThumbTrack, old + 1);
    bool moved = bar->Position() != old;
    if (!moved) {
        FFrame->ScrollMessage(Kind, scThumbTrack, old - 1);
        moved = bar->Position() != old;
    }
    if (moved)
        FFrame->ScrollMessage(Kind, scThumbTrack, old);
    return moved;
}

void TWheelMaster::SetCursorId(int Id)
{
    FCursorId = Id;
    // changeOverrideCursor replaces the top of the cursor stack instead of adding to it, so the
    // one restore in Stop matches the one push in Start.
    if (FCursorPushed)
        QGuiApplication::changeOverrideCursor(WheelCursor(Id));
}

void TWheelMaster::Start(TScrollFrame* Frame)
{
    if (!Frame || Active())
        return;
    FFrame = Frame;
    FHorz = CanScroll(Qt::Horizontal);
    FVert = CanScroll(Qt::Vertical);
    if (!FHorz && !FVert)
        return;
    Origin = QCursor::pos();
    // While scrolling, the mark is a child of the frame's window and may have been destroyed with
    // it.
    if (!FMark)
        FMark = new TWheelMasterWindow(this);
    FMark->setParent(Frame);
    FMark->setParent(Frame->window());
    FMark->setGeometry(QRect(FMark->parentWidget()->mapFromGlobal(Origin) - QPoint(3, 3), QSize(7, 7)));
    FMark->show();
    FMark->raise();
    FMark->grabMouse();
    FMark->grabKeyboard();
    FTimer.start();
    FCursorId = 41;
    QGuiApplication::setOverrideCursor(WheelCursor(41));
    FCursorPushed = true;
    // The first step runs at once. The timer and the pushed cursor must be in place by now,
    // because Tick returns when inactive and SetCursorId changes only a pushed cursor.
    Tick();
}

void TWheelMaster::Tick()
{
    // The frame can be destroyed while the timer runs; the next step then ends the scrolling.
    if (!Active() || !FFrame) {
        if (Active())
            Stop();
        return;
    }
    if (FMark && FMark->isVisible())
        FMark->grabMouse();
    const QPoint d = QCursor::pos() - Origin;
    const double dx = d.x(), dy = d.y();
    const double dist = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx);
    // The speed grows by a fifth per pixel of distance: 1 at 8 pixels, about 6.2 at 18 and about
    // 38 at 28.
    const double speed = std::pow(1.2, dist - 8);
    TScrollFrameBar* h = FFrame->HorzScrollBar();
    TScrollFrameBar* v = FFrame->VertScrollBar();
    // The step is limited to the scrollable range before it becomes an integer, so a far cursor
    // cannot overflow it.
    const auto step = [](double s, const TScrollFrameBar* bar) {
        const double limit = std::max(bar->Range() - bar->PageSize(), 0);
        return int(std::nearbyint(std::clamp(s, -limit, limit)));
    };
    int hs = 0, vs = 0;
    // With a single direction the dead zone of 8 pixels is measured along that axis, while the
    // speed still comes from the whole distance.
    if (FVert && !FHorz) {
        vs = std::abs(dy) > 8 ? step(std::sin(a) * speed, v) : 0;
        SetCursorId(vs < 0 ? 44 : vs > 0 ? 45 : 42);
    } else if (FHorz && !FVert) {
        hs = std::abs(dx) > 8 ? step(std::cos(a) * speed, h) : 0;
        SetCursorId(hs < 0 ? 46 : hs > 0 ? 47 : 43);
    } else if (dist <= 8)
        SetCursorId(41);
    else {
        static const int sectors[9] = {46, 48, 44, 49, 47, 51, 45, 50, 46};
        // Adding pi starts the count at the left, and pi / 8 centres each 45-degree sector on its
        // direction. Right (a = 0) gives 4.5, so entry 4, cursor 47; left (a = pi) gives 8.5, so
        // entry 8, which repeats entry 0 because the angle wraps there.
        const int sector =
            int(std::trunc((a + std::numbers::pi + std::numbers::pi / 8) / (2 * std::numbers::pi) * 8));
        SetCursorId(sectors[std::clamp(sector, 0, 8)]);
        hs = step(std::cos(a) * speed, h);
        vs = step(std::sin(a) * speed, v);
    }
    // Posted, as scroll messages are.
    const int hp = h->Position() + hs;
    const int vp = v->Position() + vs;
    // The call runs later from the event loop, so it holds a guarded pointer and positions
    // computed now; a Stop in between does not cancel it.
    QPointer<TScrollFrame> frame = FFrame;
    QMetaObject::invokeMethod(
        FFrame,
        [frame, hp, vp] {
            if (!frame)
                return;
            frame->ScrollMessage(Qt::Horizontal, scThumbPosition, hp);
            frame->ScrollMessage(Qt::Vertical, scThumbPosition, vp);
        },
        Qt::QueuedConnection);
    if (QGuiApplication::queryKeyboardModifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        Stop();
}

void TWheelMaster::Stop()
{
    FTimer.stop();
    if (FMark) {
        FMark->releaseMouse();
        FMark->releaseKeyboard();
        FMark->hide();
        // Without a parent the mark outlives the frame's window and can serve the next Start.
        FMark->setParent(nullptr);
    }
    if (FCursorPushed) {
        QGuiApplication::restoreOverrideCursor();
        FCursorPushed = false;
    }
    FireNotify(OnScrolled, this);
}
