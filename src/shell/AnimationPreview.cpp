/*
 * Plays an animation by elapsed time rather than by counting timer steps. Each tick derives the
 * frame from the clock, stores it and asks for a repaint; the paint callback draws whatever frame
 * is stored. FPreviewStart, the moment frame 0 is due, ties restarts, ticks and wrapping together.
 */
#include "AnimationPreview.h"

#include "TD_Animation.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

int PreviewBlankFrames(int FrameCount)
{
    // 3 frames give 5 blanks, 12 give 12 and 60 give 20.
    return std::max(5, std::min(FrameCount, 20));
}

int64_t TAnimationPreview::SteadyMilliseconds()
{
    // Started by the first call, so the values count from then and mean something only as
    // differences.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

TAnimationPreview::TClock TAnimationPreview::DefaultClock;

TAnimationPreview::TAnimationPreview(QWidget* Parent)
    : TOpaquePaintBox(Parent), Clock(DefaultClock ? DefaultClock : TClock(&SteadyMilliseconds))
{
    SetColor(Qt::black);
    OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { AnimationAreaPaint(Canvas); };
    FTimer.setInterval(AnimationFrameMilliseconds);
    connect(&FTimer, &QTimer::timeout, this, &TAnimationPreview::Tick);
    Restart(PreviewOpeningLeadIn);
}

void TAnimationPreview::showEvent(QShowEvent* Event)
{
    TOpaquePaintBox::showEvent(Event);
    FTimer.start();
}

void TAnimationPreview::hideEvent(QHideEvent* Event)
{
    TOpaquePaintBox::hideEvent(Event);
    FTimer.stop();
}

void TAnimationPreview::SetAnimation(const TTavAnimationItem* Animation)
{
    FRenderer.SetAnimation(Animation);
    update();
}

void TAnimationPreview::Restart(int LeadInFrames)
{
    FPreviewFrame = -LeadInFrames;
    // The start lies in the future: at clock 1000 a lead-in of 10 gives 1330, and a tick at 1100
    // computes -230 / 33 = -6, still blank.
    FPreviewStart = Clock() + int64_t(LeadInFrames) * AnimationFrameMilliseconds;
    update();
}

void TAnimationPreview::Tick()
{
    const TTavAnimationItem* animation = FRenderer.Animation();
    if (!animation)
        return;
    const int64_t now = Clock();
    // Division truncating toward zero, as the frame count of the lead-in expects.
    FPreviewFrame = int((now - FPreviewStart) / AnimationFrameMilliseconds);
    const int frames = animation->GetFrameCount();
    // With 12 frames, 12 to 23 are blank and 24 wraps. Restarting from now, not from the due time,
    // keeps a late tick from skipping opening frames.
    if (FPreviewFrame >= frames + PreviewBlankFrames(frames)) {
        FPreviewFrame = 0;
        FPreviewStart = now;
    }
    update();
}

void TAnimationPreview::AnimationAreaPaint(QPainter& Canvas)
{
    const TTavAnimationItem* animation = FRenderer.Animation();
    const int w = width();
    const int h = height();
    // Negative lead-in frames and the blank tail both end here as plain black.
    if (!animation || FPreviewFrame < 0 || FPreviewFrame >= animation->GetFrameCount() || w <= 0 || h <= 0) {
        Canvas.fillRect(rect(), Qt::black);
        return;
    }
    // A single target stands above, at or below the middle by its position.
    int y = h;
    // Heights refer to the doubled sheet, whose middle is h: for h = 200, position 0 gives 100 and
    // position 2 gives 300.
    if (animation->Scope == 0) {
        if (animation->Position == 0)
            y = h - h / 2;
        else if (animation->Position == 2)
            y = h + h / 2;
    }
    // The empty sheet carries the screen flash as the background colour.
    FSheet.SetSize(2 * w, 2 * h);
    FBoard.SetSize(2 * w, 2 * h);
    FRenderer.ApplyScreenFlash(FSheet, FPreviewFrame);
    FBoard.DrawSheet(0, 0, FSheet.GetRect(), FSheet);
    FRenderer.DrawFrame(FBoard, w, y, FPreviewFrame);
    // Halves the 2w x 2h board to fit the box.
    FBoard.StretchDraw(&Canvas, Bounds(0, 0, w, h));
}
