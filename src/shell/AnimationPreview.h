// The looping preview of a battle animation that the skills and items pages and the battle
// animation command show: a paint box with a renderer of its own and a 33 ms timer. The frame
// shown follows the elapsed milliseconds, 33 ms a frame; a restart begins with a blank lead-in,
// and after the last frame the box stays black for max(5, min(frame count, 20)) frames before
// the animation starts again at frame 0.
#pragma once

#include "GR_Animation.h"
#include "PaintBoxes.h"

#include <QTimer>

#include <cstdint>
#include <functional>

class TTavAnimationItem;

inline constexpr int AnimationFrameMilliseconds = 33;
// The blank lead-in when a preview opens and after another animation was chosen.
inline constexpr int PreviewOpeningLeadIn = 10;
inline constexpr int PreviewChoiceLeadIn = 2;

// Blank frames between two runs of an animation of FrameCount frames.
int PreviewBlankFrames(int FrameCount);

class TAnimationPreview : public TOpaquePaintBox {
    Q_OBJECT
public:
    using TClock = std::function<int64_t()>;

    explicit TAnimationPreview(QWidget* Parent = nullptr);

    // Binds the renderer to the record (null for none). The record is bound anew on every call,
    // so that its picture and flash tables follow the record even when the id stays the same.
    void SetAnimation(const TTavAnimationItem* Animation);
    const TTavAnimationItem* Animation() const { return FRenderer.Animation(); }
    // Shows nothing for LeadInFrames frames, then frame 0.
    void Restart(int LeadInFrames);
    // The timer's step: the frame due now, wrapping after the blank tail; repaints.
    void Tick();

    int PreviewFrame() const { return FPreviewFrame; }
    int64_t PreviewStart() const { return FPreviewStart; }
    TTavAnimationGraphic& Renderer() { return FRenderer; }
    QTimer& AnimationTimer() { return FTimer; }

    // Milliseconds of a steady clock; tests replace it.
    TClock Clock;
    static int64_t SteadyMilliseconds();
    // The clock that new previews take (empty: the steady clock); for tests of the windows that
    // create their preview themselves.
    static TClock DefaultClock;

protected:
    // The timer runs only while the preview is shown: a hidden page waiting for its deferred
    // release must not step through records that are being read anew.
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void AnimationAreaPaint(QPainter& Canvas);
    TTavAnimationGraphic FRenderer;
    TVesperSheet FSheet;
    TVesperBoard FBoard;
    QTimer FTimer;
    int FPreviewFrame = -PreviewOpeningLeadIn;
    int64_t FPreviewStart = 0;
};
