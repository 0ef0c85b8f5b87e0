/*
 * Covers saving and restoring window placement, the hint that follows the mouse, middle-button
 * auto-scrolling, and the cursors and pictures these use. Placements are stored under the form's
 * object name, so a second form with the same name picks up what the first one saved. The
 * scrolling tests move the real mouse cursor and call Tick themselves, so each step is exact and
 * needs no waiting. Override cursors and stored placements outlive a widget; the tests therefore
 * restore the cursor and use separate form names.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "ControlResources.h"
#include "ControlTestSupport.h"
#include "PaintBoxes.h"
#include "ProjSettings.h"
#include "WindowHelpers.h"

TEST(FormArranger, SavesAndRestoresThePlacement)
{
    {
        // The inner scope destroys this form before the next one loads, so the geometry can come
        // from nowhere but the store.
        QWidget form;
        form.setObjectName(QStringLiteral("FormArrangerTest"));
        form.setGeometry(120, 80, 330, 210);
        TFormArranger arranger(&form);
        arranger.KeyName = QStringLiteral("Orrel\\Ardentale");
        arranger.SavePlacement();
    }
    ASSERT_TRUE(GetFormPlacement("FormArrangerTest"));
    QWidget again;
    again.setObjectName(QStringLiteral("FormArrangerTest"));
    // Differs from the saved geometry in both position and size, so a load that did nothing would
    // be noticed.
    again.setGeometry(0, 0, 100, 100);
    TFormArranger arranger(&again);
    arranger.KeyName = QStringLiteral("Orrel\\Ardentale");
    arranger.LoadPlacement();
    EXPECT_EQ(again.size(), QSize(330, 210));
    EXPECT_EQ(again.geometry().topLeft(), QPoint(120, 80));
}

TEST(FormArranger, NoStoredPlacementOrNoKeyChangesNothing)
{
    QWidget form;
    form.setObjectName(QStringLiteral("NeverSavedForm"));
    form.setGeometry(10, 20, 200, 150);
    TFormArranger arranger(&form);
    arranger.KeyName = QStringLiteral("Orrel\\Ardentale");
    arranger.LoadPlacement();
    EXPECT_EQ(form.geometry(), QRect(10, 20, 200, 150));
    // Damaged bytes are ignored too.
    SetFormPlacement("NeverSavedForm", std::string("\x01\x02", 2));
    arranger.LoadPlacement();
    EXPECT_EQ(form.geometry(), QRect(10, 20, 200, 150));
    // A name with nothing stored under it; the bytes written above would otherwise make the last
    // check fail.
    form.setObjectName(QStringLiteral("EmptyKeyForm"));
    arranger.KeyName.clear();
    arranger.SavePlacement();
    EXPECT_FALSE(GetFormPlacement("EmptyKeyForm"));
}

// The hint appears below the cursor by the cursor's height margin: 100 + 32 = 132.
TEST(MobileHint, ShowsBelowThePointAndHides)
{
    TMobileHint hint;
    EXPECT_EQ(TMobileHint::CursorHeightMargin(), 32);
    hint.ShowAt(QPoint(100, 100), QStringLiteral("Slot 3"));
    ASSERT_TRUE(hint.Showing());
    QLabel* window = hint.HintWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->text(), QStringLiteral("Slot 3"));
    EXPECT_EQ(window->pos(), QPoint(100, 132));
    hint.ShowAt(QPoint(10, 10), QStringLiteral("Slot 4"));
    EXPECT_EQ(hint.HintWindow(), window); // moved, not recreated
    hint.Hide();
    EXPECT_FALSE(hint.Showing());
}

// The margin runs from the hot spot to the lowest visible pixel of the cursor picture. The drawn
// column ends at y 19 and the hot spot is at y 2, so 19 - 2 = 17; the transparent rows below don't
// count.
TEST(MobileHint, MarginMeasuresTheCursorPicture)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QImage image = picture.toImage();
    for (int y = 0; y <= 19; ++y)
        image.setPixel(3, y, qRgba(0, 0, 0, 255));
    QGuiApplication::setOverrideCursor(QCursor(QPixmap::fromImage(image), 3, 2));
    EXPECT_EQ(TMobileHint::CursorHeightMargin(), 17);
    // Override cursors form a stack, and one left behind would change the margin that other tests
    // measure.
    QGuiApplication::restoreOverrideCursor();
}

namespace {

// Master is declared last and so destroyed first, while the frame it may still refer to exists.
struct WheelFixture : ::testing::Test {
    ShownWindow Shown{400, 300};
    TScrollFrame* Frame = new TScrollFrame(&Shown.Window);
    TWheelMaster Master;
    int Scrolled = 0;
    void SetUp() override
    {
        Frame->setGeometry(10, 10, 300, 200);
        Frame->show();
        Master.OnScrolled = [this](QObject*) { ++Scrolled; };
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test in the middle of a scroll; stopping here also takes the
        // override cursor away.
        if (Master.Active())
            Master.Stop();
    }
    QPoint Centre() const { return Frame->mapToGlobal(QPoint(150, 100)); }
    // One call is one scroll step: the mouse goes to an offset from the scroll origin, then a
    // single tick is run by hand.
    void MoveTo(QPoint Offset)
    {
        QCursor::setPos(Master.Origin + Offset);
        Master.Tick();
        QCoreApplication::processEvents();
    }
};

} // namespace

// A range of 50 fits within a page of 100, so Start must leave no trace: no active state, no event
// and no cursor.
TEST_F(WheelFixture, NothingStartsWhenTheContentFits)
{
    Frame->HorzScrollBar()->SetRange(50);
    Frame->HorzScrollBar()->SetPageSize(100);
    QCursor::setPos(Centre());
    Master.Start(Frame);
    EXPECT_FALSE(Master.Active());
    EXPECT_EQ(Scrolled, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// With range 1000 and page 100 the position can go from 0 to 900. The first 8 pixels from the
// origin don't scroll, and beyond them the step grows by a factor of 1.2 per pixel: 18 pixels give
// 1.2 ^ 10 = 6.19, so 200 becomes 206, and the same distance upwards leads back to 200.
TEST_F(WheelFixture, VerticalOnlyUsesTheNorthSouthCursorsAndTheSpeedCurve)
{
    Frame->VertScrollBar()->SetRange(1000);
    Frame->VertScrollBar()->SetPageSize(100);
    Frame->VertScrollBar()->SetPosition(200);
    QCursor::setPos(Centre());
    Master.Start(Frame);
    ASSERT_TRUE(Master.Active());
    EXPECT_FALSE(Master.CanScrollHorz());
    EXPECT_TRUE(Master.CanScrollVert());
    EXPECT_EQ(Master.Origin, Centre());
    EXPECT_EQ(Frame->VertScrollBar()->Position(), 200); // the probe is undone
    ASSERT_NE(Master.Mark(), nullptr);
    EXPECT_EQ(Master.Mark()->size(), QSize(7, 7));
    EXPECT_EQ(Master.Mark()->parentWidget(), &Shown.Window);
    // Within 8 pixels vertically, whatever the horizontal distance: north-south, no movement.
    MoveTo(QPoint(60, 8));
    EXPECT_EQ(Master.CursorId(), 42);
    EXPECT_EQ(Frame->VertScrollBar()->Position(), 200);
    // 18 pixels straight down: Round(1.2 ^ 10) = 6 per tick.
    MoveTo(QPoint(0, 18));
    EXPECT_EQ(Master.CursorId(), 45);
    EXPECT_EQ(Frame->VertScrollBar()->Position(), 206);
    MoveTo(QPoint(0, -18));
    EXPECT_EQ(Master.CursorId(), 44);
    EXPECT_EQ(Frame->VertScrollBar()->Position(), 200);
    // Far away the step is limited to the scrollable range instead of overflowing.
    MoveTo(QPoint(0, 2000));
    // 1.2 ^ 1992 is far beyond the range of an int, so the step has to be limited before it is
    // converted.
    EXPECT_EQ(Frame->VertScrollBar()->Position(), 900);
    Master.Stop();
    EXPECT_FALSE(Master.Active());
    // OnScrolled fires once for the whole run, not per tick.
    EXPECT_EQ(Scrolled, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Master.Mark()->isVisible());
}

TEST_F(WheelFixture, BothDirectionsPickTheSectorCursor)
{
    Frame->HorzScrollBar()->SetRange(1000);
    Frame->HorzScrollBar()->SetPageSize(100);
    Frame->VertScrollBar()->SetRange(1000);
    Frame->VertScrollBar()->SetPageSize(100);
    // Starts in the middle of the range, so steps in either direction have room.
    Frame->HorzScrollBar()->SetPosition(500);
    Frame->VertScrollBar()->SetPosition(500);
    QCursor::setPos(Centre());
    Master.Start(Frame);
    ASSERT_TRUE(Master.Active());
    EXPECT_EQ(Master.CursorId(), 41);
    struct Case {
        QPoint offset;
        int cursor;
    };
    // The cursor follows the sector the mouse is in: eight directions outside the resting zone,
    // and the neutral cursor 41 for (5, 5), which lies within 8 pixels of the origin.
    const Case cases[] = {{{-20, 0}, 46}, {{-20, -20}, 48}, {{0, -20}, 44},  {{20, -20}, 49}, {{20, 0}, 47},
                          {{20, 20}, 51}, {{0, 20}, 45},    {{-20, 20}, 50}, {{5, 5}, 41}};
    for (const Case& c : cases) {
        MoveTo(c.offset);
        EXPECT_EQ(Master.CursorId(), c.cursor) << c.offset.x() << "," << c.offset.y();
    }
    // Read afresh because the cases above have scrolled too. 18 pixels to the right add the same 6
    // as in the vertical test.
    const int h = Frame->HorzScrollBar()->Position();
    MoveTo(QPoint(18, 0));
    EXPECT_EQ(Frame->HorzScrollBar()->Position(), h + 6);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
}

// The release after the starting click is judged by its distance from the origin: 4 pixels each
// way keep the scroll running, as after a click, while 40 pixels end it, as after a drag.
TEST_F(WheelFixture, ReleaseFarFromTheOriginStops)
{
    Frame->VertScrollBar()->SetRange(1000);
    Frame->VertScrollBar()->SetPageSize(100);
    QCursor::setPos(Centre());
    Master.Start(Frame);
    ASSERT_TRUE(Master.Active());
    TWheelMasterWindow* mark = Master.Mark();
    // A short click leaves auto-scrolling on.
    QMouseEvent nearRelease(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(Master.Origin + QPoint(4, 4)),
                            Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mark, &nearRelease);
    EXPECT_TRUE(Master.Active());
    // The local point is the same (3, 3) as before; just the global position differs, so the
    // distance has to be taken from that.
    QMouseEvent farRelease(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(Master.Origin + QPoint(0, 40)),
                           Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mark, &farRelease);
    EXPECT_FALSE(Master.Active());
    EXPECT_EQ(Scrolled, 1);
    // Any press stops a running scroll as well.
    Master.Start(Frame);
    ASSERT_TRUE(Master.Active());
    QTest::mousePress(Master.Mark(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Master.Active());
}

// The names are listed in id order, so id 41 is index 0 and id 51 is index 10. Numbers outside the
// known ranges don't fail: cursor 40 falls back to the arrow, and picture 9 is a null image.
TEST(ControlResources, WheelCursorsAndArtwork)
{
    const char* names[] = {"WHEEL_NSWE", "WHEEL_NS", "WHEEL_WE", "WHEEL_N",  "WHEEL_S", "WHEEL_W",
                           "WHEEL_E",    "WHEEL_NW", "WHEEL_NE", "WHEEL_SW", "WHEEL_SE"};
    for (int id = 41; id <= 51; ++id) {
        EXPECT_EQ(WheelCursorName(id), QLatin1String(names[id - 41]));
        const QCursor cursor = WheelCursor(id);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << id;
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    }
    EXPECT_EQ(WheelCursor(40).shape(), Qt::ArrowCursor);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ColorBarPicture(n).format(), QImage::Format_Indexed8) << n;
    EXPECT_TRUE(ColorBarPicture(9).isNull());
}
