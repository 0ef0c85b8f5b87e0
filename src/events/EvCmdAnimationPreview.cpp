/*
 * Plays a battle animation in a loop inside a paint box. Each timer tick works out the frame from
 * the clock and PreviewStart instead of counting ticks, so a late tick skips frames but keeps the
 * speed. StartLeadIn moves PreviewStart into the future, which makes the frame negative, and
 * painting shows black for frames outside the animation.
 */
#include "EvCmdAnimationPreview.h"

#include "TD_Animation.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <exception>

std::function<int64_t()> AnimationPreviewClock;

int64_t AnimationPreviewNow()
{
    if (AnimationPreviewClock)
        return AnimationPreviewClock();
    // Started by the first call, so the values count from there and only differences between them
    // mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

TEvCmdAnimationPreview::TEvCmdAnimationPreview(QWidget* Parent) : TOpaquePaintBox(Parent)
{
    OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { AnimationAreaPaint(Canvas); };
    AnimationTimer.setInterval(FrameTime);
    connect(&AnimationTimer, &QTimer::timeout, this, [this] { AnimationTimerTimer(); });
    AnimationTimer.start();
}

void TEvCmdAnimationPreview::SetAnimation(const TTavAnimationItem* Animation)
{
    Renderer.SetAnimation(Animation);
    update();
}

void TEvCmdAnimationPreview::StartLeadIn(int Frames)
{
    // Set at once, so that a repaint before the next tick is already black.
    PreviewFrame = -Frames;
    PreviewStart = AnimationPreviewNow() + int64_t(Frames) * FrameTime;
}

void TEvCmdAnimationPreview::AnimationTimerTimer()
{
    const TTavAnimationItem* animation = Renderer.Animation();
    if (!animation)
        return;
    const int64_t now = AnimationPreviewNow();
    // Truncating toward zero, as the frame count of a lead-in has always been taken.
    PreviewFrame = int((now - PreviewStart) / FrameTime);
    const int count = animation->GetFrameCount();
    // With 8 frames the restart comes at frame 16, with 3 at frame 8, and with 50 at frame 70.
    if (PreviewFrame >= count + std::max(5, std::min(count, 20))) {
        PreviewFrame = 0;
        PreviewStart = now;
    }
    update();
}

void TEvCmdAnimationPreview::AnimationAreaPaint(QPainter& Canvas)
{
    const TTavAnimationItem* animation = Renderer.Animation();
    const QRect client = rect();
    if (!animation || PreviewFrame < 0 || PreviewFrame >= animation->GetFrameCount()) {
        Canvas.fillRect(client, Qt::black);
        return;
    }
    const int w = client.width();
    const int h = client.height();
    // The board is twice the size of the area and is shrunk to half when drawn, so y = h is its
    // middle. With h = 100, position 0 gives 50 and position 2 gives 150, which appear at 25 and
    // 75.
    int y = h;
    // An animation on one target stands on its head or its feet.
    if (animation->Scope == 0) {
        if (animation->Position == 0)
            y -= h / 2;
        else if (animation->Position == 2)
            y += h / 2;
    }
    try {
        TVesperSheet sheet;
        TVesperBoard board;
        sheet.SetSize(2 * w, 2 * h);
        board.SetSize(2 * w, 2 * h);
        // The blank sheet takes the frame's screen flash as the background.
        Renderer.ApplyScreenFlash(sheet, PreviewFrame);
        board.DrawSheet(0, 0, sheet.GetRect(), sheet);
        Renderer.DrawFrame(board, w, y, PreviewFrame);
        board.StretchDraw(&Canvas, Bounds(0, 0, w, h));
    } catch (const std::exception&) {
        // Qt does not support exceptions leaving an event handler, so a failed drawing ends as a
        // black area.
        Canvas.fillRect(client, Qt::black);
    }
}
