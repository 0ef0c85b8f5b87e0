// The looping battle animation preview: the blank lead-in, the frames by elapsed time, the
// blank tail before the restart, where a single target stands, and the screen flash, all
// checked in the painted pixels.
#include "AnimationPreview.h"
#include "TD_Animation.h"

#include <QImage>

#include "ShellFixture.h"

namespace {

class AnimationPreviewTest : public ShellMaterials {
protected:
    void SetUp() override
    {
        ShellMaterials::SetUp();
        // Cell 0 of the picture is index 7 all over; the other cells are empty.
        project.Write("Battle/Burst.bmp", PaletteBmp(480, 96, [](int x, int) { return x < 96 ? 7 : 0; }));
        animation.GraphicName = "Burst";
        animation.Scope = 1;
        preview.resize(160, 120);
        preview.AnimationTimer().stop();
        preview.Clock = [this] { return now; };
    }
    void SetFrames(int Count)
    {
        animation.SetFrameCount(Count);
        for (int f = 1; f <= Count; ++f)
            animation.Frames.GetById(f)->Cells.GetOrCreate(1)->Pattern = 0;
    }
    // Moves the clock and lets the timer step once.
    void At(int64_t Time)
    {
        now = Time;
        preview.Tick();
    }
    QRgb Pixel(int X, int Y) { return preview.grab().toImage().pixel(X, Y) & 0xFFFFFF; }
    bool Shows(int X, int Y) { return Pixel(X, Y) != 0; }

    TTavAnimationItem animation{1};
    TAnimationPreview preview;
    int64_t now = 1000;
};

TEST_F(AnimationPreviewTest, LeadInFramesAndBlankTailBeforeTheRestart)
{
    struct Case {
        int Frames;
        int BlankFrames;
    };
    for (const Case c : {Case{3, 5}, Case{10, 10}, Case{40, 20}}) {
        SCOPED_TRACE(c.Frames);
        EXPECT_EQ(PreviewBlankFrames(c.Frames), c.BlankFrames);
        SetFrames(c.Frames);
        preview.SetAnimation(&animation);
        now = 1000;
        preview.Restart(PreviewOpeningLeadIn);
        EXPECT_EQ(preview.PreviewStart(), 1330);
        At(1000);
        EXPECT_EQ(preview.PreviewFrame(), -10);
        EXPECT_FALSE(Shows(80, 60)) << "blank while the lead-in lasts";
        At(1330);
        EXPECT_EQ(preview.PreviewFrame(), 0);
        EXPECT_TRUE(Shows(80, 60));
        At(1330 + 33 * (c.Frames - 1));
        EXPECT_TRUE(Shows(80, 60)) << "the last frame";
        At(1330 + 33 * c.Frames);
        EXPECT_FALSE(Shows(80, 60)) << "the tail after the last frame";
        At(1330 + 33 * (c.Frames + c.BlankFrames) - 1);
        EXPECT_EQ(preview.PreviewFrame(), c.Frames + c.BlankFrames - 1);
        At(1330 + 33 * (c.Frames + c.BlankFrames));
        EXPECT_EQ(preview.PreviewFrame(), 0) << "starts again without lead-in";
        EXPECT_EQ(preview.PreviewStart(), now);
        EXPECT_TRUE(Shows(80, 60));
    }

    // Another animation chosen: two blank frames.
    now = 5000;
    preview.Restart(PreviewChoiceLeadIn);
    At(5000);
    EXPECT_EQ(preview.PreviewFrame(), -2);
    At(5066);
    EXPECT_EQ(preview.PreviewFrame(), 0);
}

TEST_F(AnimationPreviewTest, WithoutAnimationTheAreaStaysBlackAndTheFrameStands)
{
    preview.Restart(0);
    At(2000);
    EXPECT_EQ(preview.PreviewFrame(), 0) << "the timer does nothing without an animation";
    EXPECT_FALSE(Shows(80, 60));
    // A record without a picture draws nothing.
    SetFrames(2);
    animation.GraphicName = "Missing";
    preview.SetAnimation(&animation);
    preview.Restart(0);
    At(now);
    EXPECT_FALSE(Shows(80, 60));
}

TEST_F(AnimationPreviewTest, SingleTargetStandsByItsPosition)
{
    SetFrames(1);
    animation.Scope = 0;
    struct Case {
        int Position;
        int ShownY;
        int BlankY;
    };
    // The 96-pixel cell at half size is 48 high around y = 60, 30 or 90 of the 120-pixel area.
    for (const Case c : {Case{0, 20, 70}, Case{1, 60, 20}, Case{2, 100, 50}}) {
        SCOPED_TRACE(c.Position);
        animation.Position = uint8_t(c.Position);
        preview.SetAnimation(&animation);
        preview.Restart(0);
        At(now);
        EXPECT_TRUE(Shows(80, c.ShownY));
        EXPECT_FALSE(Shows(80, c.BlankY));
    }
}

TEST_F(AnimationPreviewTest, ScreenFlashColoursTheBackground)
{
    SetFrames(3);
    TTavAnimationTimingItem* flash = animation.Timings.GetOrCreate(1);
    flash->Frame = 1;
    flash->FlashScope = 2;
    flash->FlashGreen = 0;
    flash->FlashBlue = 0;
    preview.SetAnimation(&animation);
    preview.Restart(0);
    At(now);
    const QColor background(Pixel(4, 4));
    EXPECT_GT(background.red(), 200);
    EXPECT_LT(background.green(), 40);
    // Six frames later the flash has faded and the tail is black again.
    At(now + 33 * 6);
    EXPECT_EQ(Pixel(4, 4), 0u);

    // Rebinding the same record picks up its edited timings.
    flash->FlashScope = 0;
    preview.SetAnimation(&animation);
    preview.Restart(0);
    At(now);
    EXPECT_EQ(Pixel(4, 4), 0u);
}

} // namespace
