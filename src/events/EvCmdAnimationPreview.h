// The animated preview of a battle animation, drawn by the battle animation renderer: the frame
// follows the clock at 33 ms a frame, after a blank lead-in; past the last frame the area stays
// black for max(5, min(frame count, 20)) frames, then the animation starts again at frame 0.
// The pages and dialogs that show a battle animation (skills, items, the battle animation
// commands) each own one.
#pragma once

#include "GR_Animation.h"
#include "PaintBoxes.h"

#include <QTimer>

#include <cstdint>
#include <functional>

class TTavAnimationItem;

// The millisecond clock of the previews; tests put their own in its place (empty: the
// system's monotonic clock).
extern std::function<int64_t()> AnimationPreviewClock;
int64_t AnimationPreviewNow();

class TEvCmdAnimationPreview : public TOpaquePaintBox {
    Q_OBJECT
public:
    static constexpr int FrameTime = 33;
    static constexpr int OpeningLeadIn = 10;
    static constexpr int ChangeLeadIn = 2;

    explicit TEvCmdAnimationPreview(QWidget* Parent);

    // The animation shown (none: the area stays black); the frame is not reset.
    void SetAnimation(const TTavAnimationItem* Animation);
    // A blank lead-in of Frames frames: the preview reaches frame 0 Frames x 33 ms from now.
    void StartLeadIn(int Frames);
    // A tick of the timer: the frame from the clock, the restart after the blank tail, and a
    // repaint without erasing. Nothing happens without an animation.
    void AnimationTimerTimer();

    TTavAnimationGraphic Renderer;
    // The frame shown; negative during a lead-in.
    int PreviewFrame = 0;
    // The clock value at which frame 0 is due.
    int64_t PreviewStart = 0;
    QTimer AnimationTimer;

private:
    void AnimationAreaPaint(QPainter& Canvas);
};
