/*
 * Checks how message box flags map to buttons and results, how scripted answers replace a person,
 * and how the wait cursor is set and restored. Answerers and cursor guards both nest, so the tests
 * look at the state after the inner object is gone as well as while it lives.
 */
#include "Hourglass.h"
#include "MessageBoxService.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MessageBoxService, ButtonsAndEscapeResults)
{
    const struct {
        // The low four bits choose the buttons and the icon bits above them change nothing: 0x33
        // is 0x30 | 0x03, so Yes, No, Cancel.
        unsigned flags;
        std::vector<int> buttons;
        int escape;
    } cases[] = {{MB_ICONERROR, {IDOK}, IDOK},
                 {0x01, {IDOK, IDCANCEL}, IDCANCEL},
                 {0x02, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
                 {0x33, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
                 {0x34, {IDYES, IDNO}, IDNO},
                 {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
                 {0x05, {IDRETRY, IDCANCEL}, IDCANCEL}};
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxButtons(c.flags), c.buttons) << c.flags;
        EXPECT_EQ(MessageBoxEscapeResult(c.flags), c.escape) << c.flags;
    }
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, 0x24u);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
}

TEST(MessageBoxService, ScopedAnswererScriptsAndRestores)
{
    SetApplicationTitle("Ardentale ");
    {
        TScopedMessageBoxAnswerer outer({IDYES});
        {
            TScopedMessageBoxAnswerer inner({IDNO});
            EXPECT_EQ(PresentMessageBox({"inner", ApplicationTitle(), MB_YESNO}), IDNO);
            // The inner list held one answer, so this request gets the escape result of 0x33. It
            // does not fall through to the outer answerer, which counts a single request below.
            EXPECT_EQ(PresentMessageBox({"inner", ApplicationTitle(), 0x33}), IDCANCEL) << "list used up";
            EXPECT_EQ(inner.Requests().size(), 2u);
        }
        EXPECT_EQ(PresentMessageBox({"outer", ApplicationTitle(), MB_YESNO}), IDYES);
        ASSERT_EQ(outer.Requests().size(), 1u);
        EXPECT_EQ(outer.Requests()[0].text, "outer");
        EXPECT_EQ(outer.Requests()[0].caption, "Ardentale ");
    }
    // Without any presenter the box is answered as if closed.
    EXPECT_EQ(PresentMessageBox({"none", "t", 0x34}), IDNO);
}

TEST(Hourglass, SetsWaitCursorAndRestoresOnException)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        THourglass outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            THourglass inner;
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "the inner guard restores only its own";
        // Unwinding destroys outer, so the restore has to come from its destructor.
        throw std::runtime_error("passes");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
