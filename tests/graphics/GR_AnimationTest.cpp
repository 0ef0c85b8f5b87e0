/*
 * Exercises the renderer that draws animation cells, applies flashes and plays the sounds of a
 * frame. Each test fills an animation record, hands it to SetAnimation, which loads the picture
 * and builds the flash tables, and then draws on a board or reads the sheet's colour controls. The
 * picture has one palette index per cell, and Coverage reduces a board to the area drawn. Frame
 * arguments count from 0, while the frames stored in timings count from 1. Many cases use values
 * far out of range, which must be clamped or draw nothing.
 */
#include "GR_Animation.h"

#include "Bitmap.h"
#include "CodePage.h"
#include "MelvaneRecorder.h"
#include "PictureFiles.h"
#include "ProjSettings.h"
#include "TD_Animation.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "TestFolders.h"

namespace {

constexpr int PictureSize = 5 * AnimationCellSize; // five rows of five cells

// Palette entry i; entry 0 is the transparent colour.
TPaletteEntry PaletteColour(int i)
{
    // Three different components, so a transparent colour returned with its channels swapped would
    // be noticed.
    if (i == 0)
        return TPaletteEntry{8, 16, 24, 0};
    // Green stays at 200, so none of these colours packs to 0 and Coverage can take every non-zero
    // pixel as drawn.
    return TPaletteEntry{uint8_t(i), 200, uint8_t(255 - i), 0};
}

// The colour-table value of palette entry i with neutral controls.
uint16_t NeutralColour(int i)
{
    const TPaletteEntry e = PaletteColour(i);
    // Packs to 5-6-5 with the remainders dropped. Entry 8 is (8, 200, 247) and gives 1 * 2048 + 50
    // * 32 + 30 = 3678.
    return uint16_t((e.Red / 8) * 2048 + (e.Green / 4) * 32 + e.Blue / 8);
}

// Every pixel of cell n holds palette index n + 1.
TBitmap MakeCellPicture()
{
    TBitmap b(PictureSize, PictureSize, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = PaletteColour(i);
    b.SetPalette(palette);
    // Cells are numbered along the rows: the pixel (192, 96) lies in row 1, column 2, which is
    // cell 7, and holds 1 * 5 + 2 + 1 = 8. Starting at 1 keeps every cell clear of the transparent
    // index 0.
    for (int y = 0; y < PictureSize; ++y)
        for (int x = 0; x < PictureSize; ++x)
            b.ScanLine(y)[x] =
                uint8_t((y / AnimationCellSize) * AnimationCellsPerRow + x / AnimationCellSize + 1);
    return b;
}

// The defaults describe a visible, opaque cell at normal size on the centre point. Tests fill the
// members by position, so their order must not change.
struct TCellSettings {
    int Pattern = 0;
    int X = 0;
    int Y = 0;
    int Zoom = 100;
    int Transparency = 0;
    bool Visible = true;
};

TTavAnimationCellItem* AddCell(TTavAnimationItem& animation, int frameIndex, const TCellSettings& settings)
{
    // The frame index counts from 0 and the frame must already exist; the cell is added behind
    // those already there.
    TTavAnimationCellItem* cell = animation.Frames.GetItem(frameIndex)->Cells.Append();
    cell->Pattern = settings.Pattern;
    cell->X = settings.X;
    cell->Y = settings.Y;
    cell->Zoom = settings.Zoom;
    cell->Transparency = settings.Transparency;
    cell->Visible = settings.Visible ? 1 : 0;
    return cell;
}

// Also filled by position. Scope 1 flashes the target, 2 the screen and 0 neither; the default is
// a white flash of full power on the target at frame 1.
struct TTimingSettings {
    int Frame = 1;
    int Scope = 1;
    int Power = 31;
    int Red = 31;
    int Green = 31;
    int Blue = 31;
};

TTavAnimationTimingItem* AddTiming(TTavAnimationItem& animation, const TTimingSettings& settings)
{
    TTavAnimationTimingItem* timing = animation.Timings.Append();
    timing->Frame = settings.Frame;
    timing->FlashScope = uint8_t(settings.Scope);
    timing->FlashPower = settings.Power;
    timing->FlashRed = settings.Red;
    timing->FlashGreen = settings.Green;
    timing->FlashBlue = settings.Blue;
    return timing;
}

TTavAnimationTimingItem* AddSound(TTavAnimationItem& animation, int frame, const std::string& name,
                                  int volume, int tempo, int balance)
{
    // Scope 0 keeps a sound timing from adding a flash to the tables.
    TTavAnimationTimingItem* timing = AddTiming(animation, {frame, 0});
    timing->Sound.FileName = name;
    timing->Sound.Volume = volume;
    timing->Sound.Tempo = tempo;
    timing->Sound.Balance = balance;
    return timing;
}

std::vector<int> Strengths(const TTavFlashTable& table)
{
    std::vector<int> result;
    for (const TTavFlashEntry& e : table)
        result.push_back(e.Strength);
    return result;
}

// The smallest rectangle holding every non-zero pixel, and their number.
struct TCoverage {
    TRect Box;
    int Count = 0;
};

TCoverage Coverage(const TVesperBoard& board)
{
    // The box starts inside out, so the first pixel found sets all four edges without a special
    // case.
    TCoverage c{TRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 0};
    for (int y = 0; y < board.GetHeight(); ++y)
        for (int x = 0; x < board.GetWidth(); ++x)
            if (board.Pixel(x, y) != 0) {
                ++c.Count;
                c.Box.Left = std::min(c.Box.Left, x);
                c.Box.Top = std::min(c.Box.Top, y);
                // Right and bottom lie one past the last pixel, so Width and Height give the true
                // size.
                c.Box.Right = std::max(c.Box.Right, x + 1);
                c.Box.Bottom = std::max(c.Box.Bottom, y + 1);
            }
    // An untouched board must give the empty rectangle that the tests expect, not the inside-out
    // start values.
    if (c.Count == 0)
        c.Box = TRect{};
    return c;
}

class AnimationGraphic : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCodePage(1252);
        // The settings and the project folder are global state; TearDown frees the settings and
        // restores the code page, so later tests do not inherit them.
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        // The picture has to be in the project's Battle folder before a test calls SetAnimation,
        // because that is when it is loaded by name.
        SavePictureFile(MakeCellPicture(), project.Path() + "Battle/Cells.png");
        animation->GraphicName = "Cells";
        board.SetSize(400, 400);
    }
    void TearDown() override
    {
        FreeSettings();
        ResetCodePage();
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project{{{"Battle/.keep", ""}, {"Sound/Hit.wav", "RIFF"}}};
    std::unique_ptr<TTavAnimationItem> animation = std::make_unique<TTavAnimationItem>(1);
    TTavAnimationGraphic renderer;
    TVesperBoard board;
};

// A timing at frame F fills six entries from index F - 1 with 7/6, 6/6, 5/6, 4/6, 3/6 and 2/6 of
// its power, rounded down and limited to 31. Power 12 gives 14, 12, 10, 8, 6, 4; power 31 gives
// 36, cut to 31, then 31, 25, 20, 15, 10. Entries that fall outside the table are dropped, which
// is why a timing at frame 0 begins with its second value.
TEST_F(AnimationGraphic, FlashTablesFadeOverSixFramesAndReachTenFramesPastTheEnd)
{
    const struct {
        const char* what;
        int frameCount;
        std::vector<TTimingSettings> timings;
        bool noFlash;
        std::vector<int> target; // leading strengths; the rest of the table is 0
        std::vector<int> screen;
    } cases[] = {
        {"target flash at frame 1", 20, {{1, 1, 31}}, false, {31, 31, 25, 20, 15, 10, 0}, {}},
        {"screen flash at the last frame", 3, {{3, 2, 12}}, false, {}, {0, 0, 14, 12, 10, 8, 6, 4, 0}},
        {"a later timing overwrites the overlap",
         20,
         {{1, 1, 31}, {3, 1, 6}},
         false,
         {31, 31, 7, 6, 5, 4, 3, 2, 0},
         {}},
        {"both tables at once", 20, {{2, 1, 6}, {1, 2, 6}}, false, {0, 7, 6, 5, 4, 3, 2}, {7, 6, 5, 4, 3, 2}},
        {"scope 0 flashes nothing", 20, {{1, 0, 31}}, false, {}, {}},
        {"the no-flash flag gives zero tables", 20, {{1, 1, 31}, {1, 2, 31}}, true, {}, {}},
        {"a timing at frame 0 starts at index 0", 20, {{0, 1, 31}}, false, {31, 25, 20, 15, 10, 0}, {}},
        {"a timing beyond the table flashes nothing", 5, {{16, 1, 31}}, false, {}, {}},
        {"a timing just inside flashes its first frame",
         5,
         {{15, 1, 31}},
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31},
         {}},
    };
    for (const auto& c : cases) {
        auto a = std::make_unique<TTavAnimationItem>(1);
        a->SetFrameCount(c.frameCount);
        for (const TTimingSettings& t : c.timings)
            AddTiming(*a, t);
        renderer.SetAnimation(a.get(), c.noFlash);
        // The tables have ten entries more than the animation has frames, so a flash started on
        // the last frame can fade out fully.
        std::vector<int> target(size_t(c.frameCount + 10), 0), screen = target;
        std::copy(c.target.begin(), c.target.end(), target.begin());
        std::copy(c.screen.begin(), c.screen.end(), screen.begin());
        EXPECT_EQ(Strengths(renderer.TargetFlashTable()), target) << c.what;
        EXPECT_EQ(Strengths(renderer.ScreenFlashTable()), screen) << c.what;
        // The renderer keeps a plain pointer to the animation, so it is detached before this
        // case's record is destroyed.
        renderer.SetAnimation(nullptr);
    }
}

TEST_F(AnimationGraphic, FlashTablesCarryTheColourAndBringDamagedValuesIntoRange)
{
    AddTiming(*animation, {1, 1, 31, 4, 5, 6});
    // 7/6 of INT_MAX does not fit in an int, yet all six entries must come out as 31. The colours
    // are limited to 0 to 31 as well: 1000 becomes 31, and the two negative values become 0.
    AddTiming(*animation, {1, 2, INT_MAX, 1000, -7, INT_MIN});
    // The extreme frame numbers lie beyond and before the table; neither may write an entry or
    // wrap round into it.
    AddTiming(*animation, {INT_MAX, 1, INT_MAX});
    AddTiming(*animation, {INT_MIN, 2, 31});
    AddTiming(*animation, {10, 1, -31});
    renderer.SetAnimation(animation.get());
    EXPECT_EQ(renderer.TargetFlashTable()[1], (TTavFlashEntry{4, 5, 6, 31}));
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(renderer.ScreenFlashTable()[size_t(j)], (TTavFlashEntry{31, 0, 0, 31})) << j;
    EXPECT_EQ(renderer.TargetFlashTable()[10].Strength, 0) << "negative strength is no flash";
    EXPECT_EQ(renderer.TargetFlashTable().back(), TTavFlashEntry{});
}

TEST_F(AnimationGraphic, FlashesGoToTheirColourControlsAndOutsideTheTableReset)
{
    AddTiming(*animation, {1, 1, 31, 31, 0, 0});
    AddTiming(*animation, {2, 2, 12, 0, 31, 0});
    renderer.SetAnimation(animation.get());

    TVesperSheet sheet;
    sheet.SetSize(1, 1);
    // Changing the palette does not itself show in the colour table; the check below relies on
    // ApplyTargetFlash recomputing it.
    sheet.Palette[1] = TPaletteEntry{0, 0, 0, 0};
    renderer.ApplyTargetFlash(sheet, 0);
    EXPECT_EQ(sheet.ColorControl1().FlashRed(), 31);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 31);
    EXPECT_EQ(sheet.ColorTable[1], 30 * 2048) << "black mixed 31/32 towards red: the table is updated";
    // Index 1 belongs to frame 2, where the second timing starts with 7/6 of 12 = 14.
    renderer.ApplyScreenFlash(sheet, 1);
    EXPECT_EQ(sheet.ColorControl2().FlashGreen(), 31);
    EXPECT_EQ(sheet.ColorControl2().FlashStrength(), 14);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 31) << "the screen flash leaves the first control";

    const int tableSize = int(renderer.TargetFlashTable().size());
    for (int index : {-1, -10, tableSize, INT_MAX}) {
        // Both controls get a tone and a flash first, so the neutral values checked below can only
        // come from the reset. An index outside the table clears the tone as well as the flash.
        sheet.ColorControl1().SetColors(50, 60, 70, 80, 1, 2, 3, 4, true);
        sheet.ColorControl2().SetColors(50, 60, 70, 80, 1, 2, 3, 4, true);
        renderer.ApplyTargetFlash(sheet, index);
        renderer.ApplyScreenFlash(sheet, index);
        for (TVesperColorControl* control : {&sheet.ColorControl1(), &sheet.ColorControl2()}) {
            EXPECT_EQ(control->Red(), 100) << index;
            EXPECT_EQ(control->Saturation(), 100) << index;
            EXPECT_EQ(control->FlashStrength(), 0) << index;
        }
        EXPECT_EQ(sheet.ColorTable[1], 0) << index;
    }
}

TEST_F(AnimationGraphic, FlashRangeIsTheTablesOwnWhenFramesWereAddedSince)
{
    AddTiming(*animation, {20, 1, 31});
    renderer.SetAnimation(animation.get()); // 20 frames: 30 entries
    // Index 35 would be valid in tables built for 40 frames, but the range check must use the size
    // of the existing tables, or it would read past their end.
    animation->SetFrameCount(40);           // edited; the tables are not rebuilt yet
    TVesperSheet sheet;
    // A flash is already set, so a strength of 0 afterwards shows that the control was reset and
    // not merely left alone.
    sheet.ColorControl1().SetFlash(1, 2, 3, 4, false);
    renderer.ApplyTargetFlash(sheet, 35);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 0) << "index 35 lies past the 30 entries";
    // The timing at frame 20 fills indices 19 to 24, so this is its sixth entry: 31 * 2 / 6 = 10.
    renderer.ApplyTargetFlash(sheet, 24);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 10) << "the last flashed entry, 2/6 of 31";

    renderer.MakeFlashTables();
    EXPECT_EQ(renderer.TargetFlashTable().size(), 50u);
}

// A cell is 96 pixels wide and reaches 48 * zoom / 100 to each side of the centre plus its offset.
// With the centre at 200, zoom 50 gives 176 to 224, and an offset of -30 at zoom 100 gives 122 to
// 218. Cell numbers outside 0 to 24, zooms of 0 or less and squares wholly off the board draw
// nothing.
TEST_F(AnimationGraphic, CellsCoverTheirZoomedSquareCentredOnTheirPoint)
{
    const struct {
        const char* what;
        TCellSettings cell;
        TRect box; // empty: nothing drawn
    } cases[] = {
        {"zoom 100 draws one to one", {7, 0, 0, 100}, {152, 152, 248, 248}},
        {"zoom 200 covers 192 x 192", {7, 0, 0, 200}, {104, 104, 296, 296}},
        {"zoom 50", {7, 0, 0, 50}, {176, 176, 224, 224}},
        {"the offset moves the centre", {7, -30, 20, 100}, {122, 172, 218, 268}},
        {"partly off the board is clipped", {7, 180, 0, 100}, {332, 152, 400, 248}},
        {"wholly off the board", {7, 260, 0, 100}, {}},
        {"offsets far out of range", {7, INT_MAX, INT_MIN, 800}, {}},
        {"zoom 0 from the file", {7, 0, 0, 0}, {}},
        {"a negative zoom from the file", {7, 0, 0, -300}, {}},
        {"the lowest zoom from the file", {7, 0, 0, INT_MIN}, {}},
        {"a cell number past the picture", {25, 0, 0, 100}, {}},
        {"a huge cell number", {INT_MAX, 0, 0, 100}, {}},
        {"a negative cell number", {INT_MIN, 0, 0, 100}, {}},
    };
    for (const auto& c : cases) {
        auto a = std::make_unique<TTavAnimationItem>(1);
        a->GraphicName = "Cells";
        AddCell(*a, 0, c.cell);
        renderer.SetAnimation(a.get());
        board.Clear();
        renderer.DrawFrameCell(board, 200, 200, 0, 0, false);
        const TCoverage coverage = Coverage(board);
        EXPECT_EQ(coverage.Box, c.box) << c.what;
        // The count must equal the area of the box, which rules out gaps that the bounding box
        // alone would hide.
        EXPECT_EQ(coverage.Count, c.box.Width() * c.box.Height()) << c.what;
        if (coverage.Count > 0) {
            EXPECT_EQ(board.Pixel(c.box.Left, c.box.Top), NeutralColour(8))
                << c.what << ": cell 7 is index 8";
        }
    }
}

// Transparency is limited to 0 to 100 and then turned into opacity as 255 * (100 - t) / 100,
// rounded down: 50 gives 127.
TEST_F(AnimationGraphic, TransparencyIsClampedAndOneHundredDrawsNothing)
{
    const struct {
        int transparency;
        int opacity;
    } cases[] = {
        {0, 255}, {50, 127}, {100, 0}, {150, 0}, {-50, 255}, {INT_MAX, 0}, {INT_MIN, 255},
    };
    for (const auto& c : cases) {
        // The loop draws cell 0 each time, so the cell of the previous case has to go first.
        animation->Frames.GetItem(0)->Cells.Clear();
        AddCell(*animation, 0, {0, 0, 0, 100, c.transparency});
        renderer.SetAnimation(animation.get());
        board.Clear();
        renderer.DrawFrameCell(board, 200, 200, 0, 0, false);
        EXPECT_EQ(renderer.Sheet().Opacity, c.opacity) << c.transparency;
        // At opacity 127 the cell is blended with the black board but stays non-zero, so it still
        // counts as full coverage.
        EXPECT_EQ(Coverage(board).Count, c.opacity == 0 ? 0 : 96 * 96) << c.transparency;
        if (c.opacity == 255) {
            EXPECT_EQ(board.Pixel(200, 200), NeutralColour(1)) << c.transparency;
        }
    }
}

TEST_F(AnimationGraphic, CellToneGoesToTheFirstControlWithinRange)
{
    TTavAnimationCellItem* cell = AddCell(*animation, 0, {});
    // Tone values are limited to 0 to 200, with 100 as neutral: 1000 becomes 200 and INT_MIN
    // becomes 0.
    cell->Red = 200;
    cell->Green = 0;
    cell->Blue = 1000;
    cell->Saturation = INT_MIN;
    renderer.SetAnimation(animation.get());
    // The flash set here must be gone after the draw, because the last argument asks for no screen
    // flash.
    renderer.Sheet().ColorControl2().SetFlash(31, 31, 31, 20, true);
    renderer.DrawFrameCell(board, 200, 200, 0, 0, false);
    // A reference, not a copy, so the checks after ResetEffects see the control's new values.
    const TVesperColorControl& c1 = renderer.Sheet().ColorControl1();
    EXPECT_EQ((std::vector<int>{c1.Red(), c1.Green(), c1.Blue(), c1.Saturation()}),
              (std::vector<int>{200, 0, 200, 0}));
    EXPECT_EQ(renderer.Sheet().ColorControl2().FlashStrength(), 0)
        << "without screen flash the control is reset";
    EXPECT_EQ(board.Pixel(200, 200), renderer.Sheet().ColorTable[1]);
    EXPECT_NE(board.Pixel(200, 200), NeutralColour(1));

    renderer.ResetEffects();
    EXPECT_EQ(renderer.Sheet().Opacity, 255);
    EXPECT_EQ(c1.Red(), 100);
    EXPECT_EQ(c1.Saturation(), 100);
    EXPECT_EQ(renderer.Sheet().ColorTable[1], NeutralColour(1)) << "the colour table is recomputed";
}

// The third cell has the same place as the first and comes last, so it would cover the pixel at
// (160, 200) if invisible cells were drawn. The first two span 152 to 248 and 192 to 288, which
// gives the box 152 to 288 and an overlap at x = 220.
TEST_F(AnimationGraphic, DrawFrameDrawsTheVisibleCellsInOrderWithTheScreenFlash)
{
    AddCell(*animation, 0, {0, 0, 0});
    AddCell(*animation, 0, {1, 40, 0});
    AddCell(*animation, 0, {2, 0, 0, 100, 0, false});
    AddTiming(*animation, {1, 2, 16, 31, 0, 0});
    renderer.SetAnimation(animation.get());
    renderer.DrawFrame(board, 200, 200, 0);

    TVesperSheet& sheet = renderer.Sheet();
    EXPECT_EQ(sheet.ColorControl2().FlashStrength(), 18) << "7/6 of 16 at the timing's frame";
    EXPECT_EQ(board.Pixel(160, 200), sheet.ColorTable[1])
        << "the first cell; the invisible third is not drawn";
    EXPECT_EQ(board.Pixel(220, 200), sheet.ColorTable[2]) << "the second cell lies over the first";
    EXPECT_NE(sheet.ColorTable[1], NeutralColour(1)) << "the flash changed the colours";
    EXPECT_EQ(Coverage(board).Box, (TRect{152, 152, 288, 248}));

    // The animation has 20 frames, so 20 is the first index past the end. A bad index must leave
    // the board as it is.
    for (int frame : {-1, 20, INT_MAX}) {
        board.Clear();
        renderer.DrawFrame(board, 200, 200, frame);
        renderer.DrawFrameCell(board, 200, 200, frame, 0, true);
        EXPECT_EQ(Coverage(board).Count, 0) << frame;
    }
    // Frame 0 has three cells, so 3 is the first invalid cell index. The board is still empty from
    // the loop above.
    for (int cell : {-1, 3}) {
        renderer.DrawFrameCell(board, 200, 200, 0, cell, true);
        EXPECT_EQ(Coverage(board).Count, 0) << cell;
    }
}

// Here the point is the top-left corner, not the centre as with the cells of a frame, and only the
// picture cell number is needed, no frame or cell record.
TEST_F(AnimationGraphic, DrawCellCopiesOnePictureCellWithItsTopLeftAtThePoint)
{
    renderer.SetAnimation(animation.get());
    renderer.DrawCell(board, 10, 20, 7);
    EXPECT_EQ(Coverage(board).Box, (TRect{10, 20, 106, 116}));
    EXPECT_EQ(board.Pixel(10, 20), NeutralColour(8));
    EXPECT_EQ(board.Pixel(105, 115), NeutralColour(8));

    board.Clear();
    // DrawCell leaves the sheet's effects as they are, so whatever the last frame cell set still
    // applies until ResetEffects.
    renderer.Sheet().Opacity = 0;
    renderer.DrawCell(board, 10, 20, 7);
    EXPECT_EQ(Coverage(board).Count, 0) << "the sheet's current opacity applies";
    renderer.ResetEffects();
    // ResetEffects comes first, so an empty board now means that the cell numbers were rejected
    // and not that the opacity was still 0.
    for (int n : {-1, 25, INT_MAX, INT_MIN})
        renderer.DrawCell(board, 10, 20, n);
    EXPECT_EQ(Coverage(board).Count, 0);
}

TEST_F(AnimationGraphic, LoadsThePictureOncePerNameAndTellsItsTransparentColour)
{
    renderer.SetAnimation(animation.get());
    EXPECT_EQ(renderer.GraphicName(), "Cells");
    ASSERT_EQ(renderer.Sheet().Width(), PictureSize);
    EXPECT_TRUE(renderer.Sheet().Transparent);
    EXPECT_EQ(renderer.GetTransparentColor(), 8u + 16u * 256u + 24u * 65536u);

    // A mark in the loaded sheet, not in the file: it survives only if the second animation, which
    // has the same picture name, causes no reload.
    renderer.Sheet().ScanLine(0)[0] = 99;
    auto same = std::make_unique<TTavAnimationItem>(2);
    same->GraphicName = "Cells";
    renderer.SetAnimation(same.get());
    EXPECT_EQ(renderer.Animation(), same.get());
    EXPECT_EQ(renderer.Sheet().ScanLine(0)[0], 99) << "the same name is not loaded again";

    auto missing = std::make_unique<TTavAnimationItem>(3);
    missing->GraphicName = "Nowhere";
    // The cell is valid and visible, so the missing picture is the only reason for an empty board.
    AddCell(*missing, 0, {});
    renderer.SetAnimation(missing.get());
    renderer.DrawFrame(board, 200, 200, 0);
    EXPECT_EQ(Coverage(board).Count, 0) << "a picture that is not found draws nothing";
    EXPECT_EQ(renderer.GetTransparentColor(), 0u);
}

// Without an animation every call must still be harmless: drawing and sounds do nothing, and
// applying a flash resets the control because any index lies outside an empty table.
TEST_F(AnimationGraphic, NoAnimationClearsThePictureAndTheTables)
{
    AddCell(*animation, 0, {});
    AddTiming(*animation, {1, 1, 31});
    AddSound(*animation, 1, "Hit", 100, 100, 50);
    renderer.SetAnimation(animation.get());

    renderer.SetAnimation(nullptr);
    EXPECT_EQ(renderer.Animation(), nullptr);
    EXPECT_EQ(renderer.GraphicName(), "");
    EXPECT_EQ(renderer.Sheet().Width(), 0);
    EXPECT_EQ(renderer.GetTransparentColor(), 0u);
    EXPECT_TRUE(renderer.TargetFlashTable().empty());
    EXPECT_TRUE(renderer.ScreenFlashTable().empty());
    // Rebuilding without an animation has to give empty tables again, not the ten spare entries.
    renderer.MakeFlashTables();
    EXPECT_TRUE(renderer.TargetFlashTable().empty());

    TMelvaneRecording recording;
    renderer.DrawFrame(board, 200, 200, 0);
    renderer.DrawFrameCell(board, 200, 200, 0, 0, true);
    renderer.DrawCell(board, 0, 0, 0);
    renderer.PlayFrameSounds(0);
    EXPECT_EQ(Coverage(board).Count, 0);
    EXPECT_TRUE(recording.Calls().empty());
    TVesperSheet sheet;
    sheet.ColorControl1().SetFlash(1, 1, 1, 9, false);
    renderer.ApplyTargetFlash(sheet, 0);
    EXPECT_EQ(sheet.ColorControl1().FlashStrength(), 0);

    // The picture name was cleared together with the animation, so the same name now counts as new
    // and the file is read again.
    renderer.SetAnimation(animation.get());
    EXPECT_EQ(renderer.Sheet().Width(), PictureSize) << "the picture is loaded again";
    EXPECT_EQ(renderer.TargetFlashTable()[0].Strength, 31);
}

// PlayFrameSounds takes an index from 0, so index 1 plays the timings at frame 2. Of those three,
// "(OFF)" is skipped and the others keep their order in the list.
TEST_F(AnimationGraphic, FrameSoundsGoToTheLibraryByNameInTimingOrder)
{
    AddSound(*animation, 2, "Hit", 80, 120, 30);
    AddSound(*animation, 2, "(OFF)", 100, 100, 50);
    AddSound(*animation, 3, "Hit", 100, 100, 50);
    AddSound(*animation, 2, "Missing", 90, 100, 0);
    renderer.SetAnimation(animation.get());

    // The recording must exist before the sounds are played, since it collects the library calls
    // that the test compares.
    TMelvaneRecording recording;
    renderer.PlayFrameSounds(0);
    EXPECT_TRUE(recording.Calls().empty());
    renderer.PlayFrameSounds(1);
    // A sound found in the project is passed with its full path, one that is not found under its
    // bare name. The numbers are volume, tempo and balance, in that order.
    const std::vector<TMelvaneCall> expected = {
        {"MelvanePlaySoundEx", project.Path() + "Sound/Hit.wav", {80, 120, 30}},
        {"MelvanePlaySoundEx", "Missing", {90, 100, 0}},
    };
    EXPECT_EQ(recording.Calls(), expected) << recording.Recorder().Text();
}

} // namespace
