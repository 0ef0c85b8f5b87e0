/*
 * Exercises the painted controls through their public calls, synthetic mouse events and grabbed
 * pixels. State set by one step usually carries into the next within a test, so the order of the
 * checks matters. Pixel comparisons work on colours with the alpha byte masked off, and expected
 * positions are worked out from font metrics or widget sizes where those vary. The splitter tests
 * share a fixture that lays out a control, a splitter and a client area; the other tests build
 * what they need locally.
 */
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "ColorBar.h"
#include "ControlPaint.h"
#include "ControlResources.h"
#include "ControlTestSupport.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "PaintBoxes.h"
#include "SmartSplitter.h"

TEST(ScrollFrame, BarRangePageAndPositionRules)
{
    TScrollFrame frame;
    int changes = 0;
    frame.OnChange = [&](QObject*) { ++changes; };
    TScrollFrameBar* v = frame.VertScrollBar();
    EXPECT_EQ(v->Increment, 8);
    // The highest position is range minus page size, but not below 0. Range 100 with page 150
    // leaves 0, so the request for 30 is cut to 0; with page 40 the limit is 60, so 80 becomes 60.
    v->SetRange(100);
    v->SetPageSize(150);
    EXPECT_EQ(v->Position(), 0);
    EXPECT_FALSE(v->Bar()->isEnabled()); // nothing to scroll: arrows disabled
    v->SetPosition(30);
    EXPECT_EQ(v->Position(), 0);
    v->SetPageSize(40);
    v->SetPosition(80);
    EXPECT_EQ(v->Position(), 60);
    EXPECT_TRUE(v->Bar()->isEnabled());
    EXPECT_EQ(v->Bar()->maximum(), 60);
    EXPECT_EQ(v->Bar()->pageStep(), 40);
    EXPECT_EQ(v->Bar()->value(), 60);
    // One call to SetRange, two to SetPageSize and two to SetPosition make 5. The SetPosition(30)
    // that left the position at 0 counts as well, so handlers must expect calls without a visible
    // change.
    EXPECT_EQ(changes, 5); // every store fires OnChange
    // Negative sizes are stored as 0, which also pulls the position back from 60 to 0.
    v->SetRange(-5);
    v->SetPageSize(-1);
    EXPECT_EQ(v->Range(), 0);
    EXPECT_EQ(v->PageSize(), 0);
    EXPECT_EQ(v->Position(), 0);
}

TEST(ScrollFrame, ScrollMessagesMoveByIncrementPageOrThumb)
{
    TScrollFrame frame;
    TScrollFrameBar* h = frame.HorzScrollBar();
    h->SetRange(500);
    h->SetPageSize(100);
    int changes = 0;
    // Installed after the range and page size are set, so those two stores stay out of the count.
    frame.OnChange = [&](QObject*) { ++changes; };
    struct Case {
        TScrollCode code;
        int pos, expected;
    };
    // The cases form a chain: each starts from the position the previous one left. The limit is
    // 500 - 100 = 400, so the thumb position 999 ends at 400, and the last page up goes from 400
    // to 300. The position argument counts only for the two thumb codes; scEndScroll and scTop
    // leave the position alone.
    const Case cases[] = {{scLineDown, 0, 8},       {scPageDown, 0, 108}, {scLineUp, 0, 100},
                          {scThumbTrack, 250, 250}, {scPageUp, 0, 150},   {scThumbPosition, 999, 400},
                          {scEndScroll, 0, 400},    {scTop, 0, 400},      {scPageUp, 0, 300}};
    for (const Case& c : cases) {
        frame.ScrollMessage(Qt::Horizontal, c.code, c.pos);
        EXPECT_EQ(h->Position(), c.expected) << c.code;
    }
    // One notification per message, including scEndScroll and scTop, which move nothing.
    EXPECT_EQ(changes, int(std::size(cases)));
    // The scroll bar's own actions go through the same rules.
    h->Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(h->Position(), 308);
    EXPECT_EQ(h->Bar()->value(), 308);
    // Jumping to the minimum is not carried out, and the bar's own value must be put back to 308
    // too, or the slider would show a place the frame is not at.
    h->Bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(h->Position(), 308);
    EXPECT_EQ(h->Bar()->value(), 308);
    // A relative move: 308 - 300 = 8.
    frame.ScrollBy(-300, 5);
    EXPECT_EQ(h->Position(), 8);
}

TEST(ScrollFrame, PaintsThroughOnPaintAndHidesBars)
{
    ShownWindow shown;
    auto* frame = new TScrollFrame(&shown.Window);
    frame->HorzScrollBar()->SetVisible(false);
    frame->VertScrollBar()->SetVisible(false);
    // With both bars hidden, the viewport gets exactly the requested client size, with nothing
    // taken off for a bar.
    frame->SetClientSize(364, 20);
    frame->show();
    EXPECT_EQ(frame->ClientWidth(), 364);
    EXPECT_EQ(frame->ClientHeight(), 20);
    EXPECT_EQ(frame->viewport()->size(), QSize(364, 20));
    EXPECT_FALSE(frame->horizontalScrollBar()->isVisible());
    frame->OnPaint = [](QObject*, QPainter& P, const QRect&) { P.fillRect(0, 0, 10, 10, Qt::red); };
    // The viewport is grabbed rather than the frame, so image coordinates are client coordinates
    // and a frame border cannot shift the sampled pixel.
    const QImage image = frame->viewport()->grab().toImage();
    EXPECT_EQ(PixelAt(image, 5, 5), 0xFF0000u);
    // With the fixed size on, the bar asks for 16 pixels of width instead of following the style.
    frame->SetBarSizeFixed(true);
    frame->VertScrollBar()->SetVisible(true);
    EXPECT_EQ(frame->verticalScrollBar()->sizeHint().width(), 16);
}

TEST(ScrollFrame, FixedClientFrameShowsItsWholeAreaWithoutBars)
{
    ShownWindow shown;
    // The arguments are left, top, width and height, and the size is that of the client area, as
    // the viewport check below shows.
    TScrollFrame* frame = NewFixedClientFrame(&shown.Window, 12, 18, 56, 64);
    frame->show();
    EXPECT_EQ(frame->parentWidget(), &shown.Window);
    EXPECT_EQ(frame->pos(), QPoint(12, 18));
    EXPECT_EQ(frame->viewport()->size(), QSize(56, 64));
    EXPECT_FALSE(frame->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(frame->verticalScrollBar()->isVisible());
    // A picture larger than the area does not bring the bars back.
    frame->HorzScrollBar()->SetRange(500);
    frame->VertScrollBar()->SetRange(500);
    EXPECT_FALSE(frame->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(frame->verticalScrollBar()->isVisible());
}

TEST(OpaquePaintBox, DefaultsAndRightDoubleClick)
{
    ShownWindow shown;
    auto* box = new TOpaquePaintBox(&shown.Window);
    box->show();
    EXPECT_EQ(box->size(), QSize(105, 105));
    // With this attribute Qt does not clear the background before a paint event, so the box itself
    // has to cover its whole area.
    EXPECT_TRUE(box->testAttribute(Qt::WA_OpaquePaintEvent));
    int right = 0, dbl = 0, clicks = 0;
    box->OnRightDblClick = [&](QObject*) { ++right; };
    box->OnDblClick = [&](QObject*) { ++dbl; };
    box->OnClick = [&](QObject*) { ++clicks; };
    // A right double click goes to its own handler only; OnDblClick stays silent.
    QTest::mouseDClick(box, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(dbl, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    // The box is 105 wide, so a release at x = 200 lies outside it and cancels the click begun
    // inside.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(clicks, 1);
}

TEST(FakeGroupBox, EmptyCaptionShowsAnUnbrokenFrame)
{
    TFakeGroupBox box;
    box.resize(120, 60);
    // The frame's upper line runs through the middle of the caption's height, so its row depends
    // on the font.
    const int top = (box.fontMetrics().height() - 1) / 2;
    // Counts the pixels on that row which are not in the shadow colour. Columns 0 and 119 are left
    // out because the sides of the frame meet the line there.
    const auto topLine = [&](const QImage& Image) {
        int broken = 0;
        for (int x = 1; x < 119; ++x)
            broken += PixelAt(Image, x, top) != (ClBtnShadow().rgb() & 0xFFFFFF);
        return broken;
    };
    EXPECT_EQ(topLine(Grab(box)), 0);
    box.SetCaption(QStringLiteral("Target"));
    EXPECT_GT(topLine(Grab(box)), 0); // the caption cuts the line
    const QImage image = Grab(box);
    // The frame is etched from two lines: highlight on the outermost row and column, shadow one
    // pixel further in.
    EXPECT_EQ(PixelAt(image, 0, 59), ClBtnHighlight().rgb() & 0xFFFFFF);
    EXPECT_EQ(PixelAt(image, 1, 58), ClBtnShadow().rgb() & 0xFFFFFF);
}

TEST(DeluxeLabel, CaptionIsSmoothedWhiteOnBlack)
{
    const QImage caption = TDeluxeLabel::RenderCaption(QStringLiteral("Heroes"), 119, 19);
    ASSERT_EQ(caption.format(), QImage::Format_Indexed8);
    EXPECT_EQ(caption.colorCount(), 5);
    EXPECT_EQ(caption.color(2), qRgb(160, 160, 164));
    // A histogram over the five palette entries, from 0 for the background to 4 for full ink.
    std::array<int, 5> counts{};
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x) {
            const int index = caption.pixelIndex(x, y);
            // This has to be an assertion that stops the test, since the index is used on the
            // five-element array next.
            ASSERT_LE(index, 4);
            ++counts[size_t(index)];
        }
    EXPECT_GT(counts[0], counts[4]);                 // mostly black
    EXPECT_GT(counts[4], 0);                         // full white inside strokes
    EXPECT_GT(counts[1] + counts[2] + counts[3], 0); // smoothed edges
    // Centred: the ink's extent is symmetric within a few pixels.
    int first = caption.width(), last = -1;
    for (int x = 0; x < caption.width(); ++x)
        for (int y = 0; y < caption.height(); ++y)
            if (caption.pixelIndex(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_LE(std::abs(first - (caption.width() - 1 - last)), 2);
    // A width of 0 must be accepted and give an image without columns.
    EXPECT_EQ(TDeluxeLabel::RenderCaption(QString(), 0, 5).width(), 0);
}

TEST(ImageListEx, AddStripMasksByTheBottomLeftPixel)
{
    QImage strip(16, 48, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    strip.fill(Qt::magenta);
    for (int y = 0; y < 16; ++y)
        strip.setPixel(8, y, qRgb(0, 0, 255)); // cell 0: blue line on magenta
    // Cell 1 has green at its bottom left and cell 0 has magenta, so the test fails if one key
    // colour is used for the whole strip.
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            strip.setPixel(x, y, x < 4 ? qRgb(0, 255, 0) : qRgb(255, 255, 0)); // cell 1: green key
    TImageListEx list;
    list.AddMasked(QImage(16, 16, QImage::Format_RGB32), 0);
    // 40 rows hold two cells of 16, and the remaining 8 rows are dropped. The strip replaces the
    // earlier content: the count is 2 and image 0 is the strip's first cell.
    list.AddStrip(strip.copy(0, 0, 16, 40)); // two whole cells fit
    ASSERT_EQ(list.Count(), 2);
    const QImage a = list.Image(0).toImage();
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0);
    EXPECT_EQ(a.pixel(8, 3), qRgb(0, 0, 255));
    const QImage b = list.Image(1).toImage();
    EXPECT_EQ(qAlpha(b.pixel(2, 2)), 0);
    EXPECT_EQ(b.pixel(10, 2), qRgb(255, 255, 0));
}

TEST(ImageListEx, DisabledDrawingUsesTheDisabledList)
{
    QImage normal(16, 16, QImage::Format_RGB32), grey(16, 16, QImage::Format_RGB32);
    normal.fill(Qt::red);
    grey.fill(Qt::gray);
    // Gives each image a key colour of its own in the bottom-left pixel. Without it the key would
    // be the fill colour, and the whole image would turn transparent.
    normal.setPixel(0, 15, qRgb(1, 2, 3));
    grey.setPixel(0, 15, qRgb(1, 2, 3));
    TImageListEx list, disabled;
    list.AddStrip(normal);
    disabled.AddStrip(grey);
    list.DisabledImages = &disabled;
    QImage canvas(16, 16, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends this painter before the next one begins, because an image accepts
        // only one active painter at a time.
        QPainter p(&canvas);
        list.Draw(p, 0, 0, 0, false);
    }
    EXPECT_EQ(canvas.pixel(5, 5), QColor(Qt::gray).rgb());
    {
        QPainter p(&canvas);
        list.Draw(p, 0, 0, 0, true);
    }
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 15), qRgb(255, 255, 255)); // masked in both lists
}

TEST(ImageButton, LayoutOfImageAndCaption)
{
    TImageListEx images;
    QImage strip(16, 16, QImage::Format_RGB32);
    // A single-colour image is masked out entirely, which does no harm here because the layout
    // depends on the image's size and not its pixels.
    strip.fill(Qt::blue);
    images.AddStrip(strip);
    TImageButton button;
    button.resize(100, 30);
    button.setText(QStringLiteral("OK"));
    button.SetImages(&images);
    button.SetImageIndex(0);
    const int caption = button.fontMetrics().boundingRect(QStringLiteral("OK")).width();
    QPoint image;
    QRect text;
    // Margin -1, Spacing 4: the pair is centred.
    button.CalcLayout(image, text);
    // The leftover room is halved and rounded up: with a text width of 20, (100 - 16 - 4 - 20 + 1)
    // / 2 gives 30, and the text starts at 50. Vertically the image sits at (30 - 16) / 2 = 7.
    const int margin = (100 - 16 - 4 - text.width() + 1) / 2;
    EXPECT_EQ(image, QPoint(margin, 7));
    EXPECT_EQ(text.x(), margin + 16 + 4);
    EXPECT_NEAR(text.width(), caption, 2);
    // Both -1: a third each.
    button.SetSpacing(-1);
    button.CalcLayout(image, text);
    // Left margin, gap and right margin share the leftover room, rounded down: a text width of 20
    // gives 64 / 3 = 21, so the text starts at 21 + 16 + 21 = 58.
    const int third = (100 - 16 - text.width()) / 3;
    EXPECT_EQ(image.x(), third);
    EXPECT_EQ(text.x(), third + 16 + third);
    // Glyph right with a margin.
    button.SetLayout(blGlyphRight);
    button.SetMargin(5);
    button.SetSpacing(2);
    button.CalcLayout(image, text);
    // The margin is now measured from the right edge: the image starts at 79, and the text ends 2
    // pixels before it, at 77.
    EXPECT_EQ(image.x(), 100 - 5 - 16);
    EXPECT_EQ(text.x() + text.width(), 100 - 5 - 16 - 2);
    // No image: no spacing, caption centred.
    button.SetImageIndex(5);
    button.SetLayout(blGlyphLeft);
    button.SetMargin(-1);
    button.CalcLayout(image, text);
    EXPECT_EQ(text.x(), (100 - text.width() + 1) / 2);
    button.SetMargin(-3); // refused
    EXPECT_EQ(button.Margin(), -1);
}

TEST(MenuButton, DropdownMenuOpensOnThePress)
{
    ShownWindow shown;
    auto* button = new TMenuButton(&shown.Window);
    button->move(30, 40);
    button->show();
    EXPECT_EQ(button->size(), QSize(23, 22));
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    button->DropdownMenu = &menu;
    bool openAtPress = false;
    int stateWhileOpen = -1;
    QPoint where;
    // Queued before the press because mousePress returns only after the menu has closed. The
    // callback runs while the menu is open, records what it sees and closes the menu; without it
    // the press would keep waiting.
    QTimer::singleShot(0, [&] {
        openAtPress = menu.isVisible();
        stateWhileOpen = button->State();
        where = menu.pos();
        menu.close();
    });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(openAtPress);
    EXPECT_EQ(stateWhileOpen, TMenuButton::bsPressed);
    EXPECT_EQ(where, button->mapToGlobal(QPoint(0, button->height())));
    // No release was sent, so closing the menu alone has to bring the button back up.
    EXPECT_EQ(button->State(), TMenuButton::bsUp);
}

TEST(MenuButton, PressTrackingDownStateAndAction)
{
    ShownWindow shown;
    auto* button = new TMenuButton(&shown.Window);
    button->show();
    int clicks = 0, dbl = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    button->OnDblClick = [&](QObject*) { ++dbl; };
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), TMenuButton::bsPressed);
    // The button is 23 x 22, so (50, 50) is outside. Leaving it raises the button, and the release
    // there does not count as a click.
    QTest::mouseMove(button, QPoint(50, 50));
    EXPECT_EQ(button->State(), TMenuButton::bsUp);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dbl, 0); // only while Down
    button->SetDown(true);
    EXPECT_EQ(button->State(), TMenuButton::bsDown);
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dbl, 1);
    // Disabling hides the Down state but does not clear it, so enabling the button again brings
    // bsDown back.
    button->setEnabled(false);
    EXPECT_EQ(button->State(), TMenuButton::bsDisabled);
    button->setEnabled(true);
    EXPECT_EQ(button->State(), TMenuButton::bsDown);
    // An action's checked state sets Down; its image index passes to the button.
    QAction action;
    action.setCheckable(true);
    action.setProperty("ImageIndex", 7);
    // Down was still true here; attaching an unchecked action clears it at once, before any
    // toggle.
    button->SetAction(&action);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(button->ImageIndex(), 7);
    action.setChecked(true);
    EXPECT_TRUE(button->Down());
}

TEST(SpeedDivider, TwoLinesAtTheMiddle)
{
    TSpeedDivider divider;
    EXPECT_EQ(divider.size(), QSize(8, 50));
    const QImage image = Grab(divider);
    // The width of 8 puts the pair at columns 3 and 4. Row 49 is the last one, so the line must
    // reach the bottom edge.
    EXPECT_EQ(PixelAt(image, 3, 10), ClBtnShadow().rgb() & 0xFFFFFF);
    EXPECT_EQ(PixelAt(image, 4, 49), ClBtnHighlight().rgb() & 0xFFFFFF);
}

namespace {

// A parent 400 x 300 with a left-aligned control and a left-aligned splitter beside it.
struct SplitterFixture : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and the widgets
    // below need the window as their ancestor. The widgets are owned through Qt's parent chain, so
    // nothing is deleted here.
    ShownWindow Shown{400, 300};
    QWidget* Parent = new QWidget(&Shown.Window);
    TAlignLayout* Layout = new TAlignLayout(Parent);
    QWidget* Control = new QWidget(Parent);
    TSmartSplitter* Splitter = new TSmartSplitter(Parent);
    QWidget* Client = new QWidget(Parent);
    void SetUp() override
    {
        Control->resize(100, 10);
        // Aligned items are placed in the order they are added: the control at the left edge, the
        // splitter against it, and the client in what remains.
        Layout->AddAligned(Control, alLeft);
        Layout->AddAligned(Splitter, alLeft);
        Layout->AddAligned(Client, alClient);
        Parent->setGeometry(0, 0, 400, 300);
        Parent->show();
        // Runs the layout now instead of at a later event, so the tests can read positions
        // straight away.
        Layout->activate();
    }
};

} // namespace

TEST_F(SplitterFixture, PercentageRule)
{
    EXPECT_EQ(Splitter->width(), 4);
    // Showing the parent resized it, which applied the initial 50 %.
    EXPECT_EQ(Control->width(), 198);
    EXPECT_EQ(Splitter->x(), 198);
    EXPECT_EQ(Splitter->FindControl(), Control);
    EXPECT_EQ(Splitter->AvailableSize(), 396);
    struct Case {
        double percentage;
        int width;
    };
    // The room is 400 - 4 = 396. 25 % gives 99; 5 % would give 19.8 and is raised to the minimum
    // of 30; 99 % would give about 392 and is cut to 396 - 30 = 366, which leaves the client its
    // minimum.
    const Case cases[] = {{50, 198}, {5, 30}, {99, 366}, {0, 30}, {100, 366}, {25, 99}};
    for (const Case& c : cases) {
        Splitter->Percentage = c.percentage;
        Splitter->ApplyPercentage();
        EXPECT_EQ(Control->width(), c.width) << c.percentage;
        EXPECT_EQ(Splitter->x(), c.width) << c.percentage;
        EXPECT_EQ(Client->x(), c.width + 4);
    }
}

TEST_F(SplitterFixture, DraggingStoresThePercentageAndResizeKeepsIt)
{
    Splitter->Percentage = 50;
    Splitter->ApplyPercentage();
    int moved = 0;
    Splitter->OnMoved = [&](QObject*) { ++moved; };
    QTest::mousePress(Splitter, Qt::LeftButton, {}, QPoint(2, 10));
    // Positions are relative to the splitter: from 2 to 2 - 99 is a move of -99, so the control
    // shrinks from 198 to 99, and 99 / 396 is 25 %.
    QMouseEvent move(QEvent::MouseMove, QPointF(2 - 99, 10), Splitter->mapToGlobal(QPointF(2 - 99, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Splitter, &move);
    EXPECT_EQ(Control->width(), 99);
    EXPECT_DOUBLE_EQ(Splitter->Percentage, 25.0);
    // The splitter has followed the mouse, so the local point 2 is again where it was gripped, and
    // the release adds no further movement.
    QTest::mouseRelease(Splitter, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(moved, 1);
    // The parent grows: AutoResize applies 25 % of the new room.
    Parent->resize(804, 300);
    EXPECT_EQ(Control->width(), 200);
    // Without AutoResize the control keeps its size and the percentage follows.
    Splitter->AutoResize = false;
    // 404 - 4 = 400, so the unchanged width of 200 now amounts to 50 %.
    Parent->resize(404, 300);
    EXPECT_EQ(Control->width(), 200);
    EXPECT_DOUBLE_EQ(Splitter->Percentage, 50.0);
}

TEST_F(SplitterFixture, NoRoomDividesByNothing)
{
    // The splitter's own 4 pixels use up the parent, leaving 0 available. A percentage cannot be
    // computed from that, so the old one is kept, while the control still gets its minimum size.
    Parent->resize(4, 300);
    Splitter->Percentage = 40;
    Splitter->MoveBy(10);
    EXPECT_DOUBLE_EQ(Splitter->Percentage, 40.0);
    EXPECT_EQ(Control->width(), Splitter->MinSize);
}

TEST(SmartSplitter, RightAlignedKeepsTheRightEdge)
{
    ShownWindow shown(400, 300);
    auto* parent = new QWidget(&shown.Window);
    auto* layout = new TAlignLayout(parent);
    auto* control = new QWidget(parent);
    control->resize(100, 10);
    auto* splitter = new TSmartSplitter(parent);
    // Right-aligned items are placed from the right edge inwards, so the control added first ends
    // up outermost and the splitter lies to its left.
    layout->AddAligned(control, alRight);
    layout->AddAligned(splitter, alRight);
    splitter->SetAlign(alRight);
    parent->setGeometry(0, 0, 400, 300);
    parent->show();
    layout->activate();
    EXPECT_EQ(splitter->FindControl(), control);
    splitter->Percentage = 50;
    splitter->ApplyPercentage();
    EXPECT_EQ(control->width(), 198);
    EXPECT_EQ(control->x() + control->width(), 400);
    EXPECT_EQ(splitter->x(), 400 - 198 - 4);
}

TEST(ColorBar, NeutralToneShowsTheStripsInTheirOwnColours)
{
    TColorBar bar;
    bar.SetTone(100, 100, 100, 100);
    const QImage board = bar.Board();
    EXPECT_EQ(board.size(), QSize(360, 96));
    for (int n = 1; n <= 8; ++n) {
        const QImage sheet = ColorBarPicture(n);
        ASSERT_EQ(sheet.size(), QSize(45, 16)) << n;
        // Strip n starts at column (n - 1) * 45 of the board, since 8 * 45 = 360. Sampling every
        // fourth pixel of row 8 is enough to notice a shifted or tinted strip.
        for (int x = 0; x < 45; x += 4)
            EXPECT_EQ(board.pixel((n - 1) * 45 + x, 8), sheet.pixel(x, 8)) << n << " " << x;
    }
    // Saturation 0 greys everything; a red tone of 200 fills red to its maximum.
    bar.SetTone(100, 100, 100, 0);
    const QRgb grey = bar.Board().pixel(30, 8);
    EXPECT_EQ(qRed(grey), qBlue(grey));
    // Column 50 falls in the second strip, which spans 45 to 89. The highest red reached here is
    // 248, not 255.
    bar.SetTone(200, 100, 100, 100);
    EXPECT_EQ(qRed(bar.Board().pixel(50, 8)), 248);
    QImage canvas(364, 20, QImage::Format_RGB32);
    QPainter p(&canvas);
    bar.Draw(p);
}
