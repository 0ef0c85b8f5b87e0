// The application's error handler: errors that reach the event loop are shown and the program
// goes on; running out of memory ends it; a failing repaint is reported once. And the hints held
// back while a window holds the mouse.
#include "ApplicationEvents.h"

#include "MessageBoxService.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Gives each test its own handler, whose Terminate hook counts instead of ending the process, so a
// test can go on and check whether the program would have ended.
class ApplicationErrorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        errors.Terminate = [this] { ++terminated; };
    }
    static std::exception_ptr Error(const char* Text)
    {
        // Errors travel as exception_ptr, so a test can hand one over without throwing it.
        return std::make_exception_ptr(std::runtime_error(Text));
    }

    TApplicationErrors errors;
    int terminated = 0;
};

TEST_F(ApplicationErrorsTest, AnErrorIsShownAndTheProgramGoesOn)
{
    TScopedMessageBoxAnswerer boxes;
    QEvent click(QEvent::MouseButtonPress);
    // The same text comes twice with the same mouse event, and both must be shown: repeats are
    // held back for repaints, not for commands.
    errors.HandleError(Error("A reading error from the stream"), &click);
    errors.HandleError(Error("A reading error from the stream"), &click);
    ASSERT_EQ(boxes.Requests().size(), 2u) << "each command's error is its own";
    EXPECT_EQ(boxes.Requests()[0].text, "A reading error from the stream");
    EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(boxes.Requests()[0].caption, ApplicationTitle());
    EXPECT_EQ(terminated, 0);
}

TEST_F(ApplicationErrorsTest, AFailingRepaintIsReportedOnce)
{
    TScopedMessageBoxAnswerer boxes;
    QPaintEvent paint(QRect(0, 0, 10, 10));
    QEvent update(QEvent::UpdateRequest);
    // Ten equal errors arrive through two event types, a paint and an update request, and must
    // give one box together. The different text afterwards must still get its own box, which makes
    // two in all.
    for (int i = 0; i < 5; ++i) {
        errors.HandleError(Error("Assertion failed (VesperSheet, line 120)"), &paint);
        errors.HandleError(Error("Assertion failed (VesperSheet, line 120)"), &update);
    }
    errors.HandleError(Error("Assertion failed (GR_ChipSet, line 40)"), &paint);
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[1].text, "Assertion failed (GR_ChipSet, line 40)");
}

TEST_F(ApplicationErrorsTest, RunningOutOfMemoryEndsTheProgram)
{
    TScopedMessageBoxAnswerer boxes;
    // No event accompanies this error, so the handler has to accept null. The box shows a fixed
    // text, and Terminate must run exactly once.
    errors.HandleError(std::make_exception_ptr(std::bad_alloc()), nullptr);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "It is short of memory");
    EXPECT_EQ(terminated, 1);
}

TEST(DeliverGuarded, AnEscapingErrorGoesToTheHandlerAndTheDeliveryReportsFalse)
{
    TScopedMessageBoxAnswerer boxes;
    QEvent event(QEvent::KeyPress);
    EXPECT_TRUE(DeliverGuarded([] { return true; }, &event));
    EXPECT_TRUE(boxes.Requests().empty());
    // The lambda needs its explicit bool return type because it only throws. The error must not
    // leave DeliverGuarded; it ends up in a message box, and the caller sees false.
    EXPECT_FALSE(
        DeliverGuarded([]() -> bool { throw std::runtime_error("Project Making Failure"); }, &event));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Project Making Failure");
    // An int has no what() to ask, so a general text stands in for it.
    EXPECT_EQ(ErrorMessageOf(std::make_exception_ptr(42)), "An unknown error occurred");
}

TEST(ApplicationEventsTest, HintsWaitWhileAWindowHoldsTheMouse)
{
    TApplicationEvents events;
    QWidget widget;
    widget.setToolTip("tip");
    widget.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    // False from an event filter lets the event through to the widget, true swallows it. The third
    // call, after the release, shows that the holding back ends with the grab.
    EXPECT_FALSE(events.eventFilter(&widget, &help));
    widget.grabMouse();
    EXPECT_TRUE(events.eventFilter(&widget, &help)) << "held back";
    widget.releaseMouse();
    EXPECT_FALSE(events.eventFilter(&widget, &help));
}

} // namespace
