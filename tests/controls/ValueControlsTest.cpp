/*
 * Drives value-editing widgets with simulated keys, mouse and clipboard, then checks the text,
 * value, caret and event counts that result. Tests of input put the widget in a shown window and
 * focus it, because typing, selecting and leaving depend on the focus. Widgets report through
 * callbacks such as OnChange, which the tests bind to counters; where setup could fire one, the
 * counter is zeroed or the callback bound afterwards. The clipboard and the code page outlive a
 * single test, so each paste sets its own text first and the byte tests reset the page at their
 * end.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "CodePage.h"
#include "ControlTestSupport.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "FixedMemo.h"
#include "Slider.h"
#include "Typing.h"

namespace {

// Shown is declared before Dial because members initialise in order and the dial takes that window
// as its parent. Tests using the fixture start with a visible, focused dial that still has its
// default range, so each sets the bounds it needs.
struct DialFixture : ::testing::Test {
    ShownWindow Shown;
    TDialEdit* Dial = new TDialEdit(&Shown.Window);
    int Changes = 0;
    void SetUp() override
    {
        Dial->show();
        Dial->setFocus();
        // Bound after show and setFocus, so nothing those two cause is counted. Setting a range
        // later may still count, which is why a test that reads Changes zeroes it first.
        Dial->OnChange = [this](QObject*) { ++Changes; };
    }
};

} // namespace

// Pins the state before any setter runs. MaxLength is 0 here although the range 0..100 needs three
// characters; the length is worked out once a bound has been set.
TEST(DialEdit, CreationDefaults)
{
    TDialEdit dial;
    EXPECT_EQ(dial.text(), QStringLiteral("0"));
    EXPECT_EQ(dial.width(), 89);
    EXPECT_EQ(dial.MinValue(), 0);
    EXPECT_EQ(dial.MaxValue(), 100);
    EXPECT_EQ(dial.Increment(), 1);
    EXPECT_EQ(dial.MaxLength(), 0);
    EXPECT_EQ(dial.DialButton()->width(), 10);
    EXPECT_EQ(dial.UpButton()->width(), 16);
    // The buttons sit at the right edge, the spin pair left of the dial.
    EXPECT_EQ(dial.UpButton()->x() + 16, dial.DialButton()->x());
    EXPECT_EQ(dial.DownButton()->y(), dial.UpButton()->y() + dial.UpButton()->height());
}

// The typing limit is the character count of the longer bound, minus sign included: -100..50 gives
// 4 because "-100" is longer than "50", and 0..0 still gives 1. The case 0..100 repeats the
// defaults yet expects 3 where a fresh dial reports 0, so the setters must compute the length even
// for an unchanged value.
TEST(DialEdit, MaxLengthFromTheLongerBound)
{
    struct Case {
        int min, max, length;
    };
    const Case cases[] = {{1, 5000, 4}, {0, 100, 3}, {-100, 50, 4}, {-5, 5, 2}, {0, 0, 1}, {-99999, 9, 6}};
    for (const Case& c : cases) {
        TDialEdit dial;
        dial.SetMinValue(c.min);
        dial.SetMaxValue(c.max);
        EXPECT_EQ(dial.MaxLength(), c.length) << c.min << ".." << c.max;
        // The line edit's own maxLength has to agree, since that is the limit Qt applies to typed
        // characters.
        EXPECT_EQ(dial.maxLength(), c.length);
    }
}

// Too large a number is corrected during typing, without waiting for the focus to leave. With
// 1..5000 the length limit is 4, so the fourth 9 gets in, makes 9999 and is replaced by 5000.
TEST_F(DialFixture, TypingClampsAtTheFourthDigitWithTheCaretAtTheEnd)
{
    Dial->SetMinValue(1);
    Dial->SetMaxValue(5000);
    Dial->selectAll();
    QTest::keyClicks(Dial, QStringLiteral("999"));
    EXPECT_EQ(Dial->text(), QStringLiteral("999"));
    QTest::keyClick(Dial, Qt::Key_9);
    EXPECT_EQ(Dial->text(), QStringLiteral("5000"));
    // Replacing the text could leave it selected or the caret at the start, and the next key would
    // then overwrite or land in the wrong place. The caret belongs behind the fourth digit.
    EXPECT_EQ(Dial->cursorPosition(), 4);
    EXPECT_FALSE(Dial->hasSelectedText());
    EXPECT_EQ(Dial->Value(), 5000);
}

// Letters are let into the text, but Value keeps answering with the last number that parsed, 37.
// The text and the value therefore differ until the focus leaves and the text is rewritten from
// the value.
TEST_F(DialFixture, LettersThenLeavingShowsTheLastValidValue)
{
    Dial->SetMinValue(0);
    Dial->SetMaxValue(999);
    Dial->SetValue(37);
    EXPECT_EQ(Dial->Value(), 37);
    Dial->selectAll();
    QTest::keyClicks(Dial, QStringLiteral("ab"));
    EXPECT_EQ(Dial->text(), QStringLiteral("ab"));
    EXPECT_EQ(Dial->Value(), 37);
    auto* other = new QPushButton(&Shown.Window);
    other->show();
    // Moving the focus within the active window delivers the focus-out event before setFocus
    // returns, so the text can be checked on the next line without running the event loop.
    other->setFocus();
    EXPECT_EQ(Dial->text(), QStringLiteral("37"));
}

// Text below the minimum is settled on leaving: 5 in the range 10..999 becomes 10. While the user
// is still typing, a 5 may be the beginning of a valid 50.
TEST_F(DialFixture, LeavingClampsOutOfRangeText)
{
    Dial->SetMinValue(10);
    Dial->SetMaxValue(999);
    Dial->selectAll();
    QTest::keyClicks(Dial, QStringLiteral("5"));
    auto* other = new QPushButton(&Shown.Window);
    other->show();
    other->setFocus();
    EXPECT_EQ(Dial->text(), QStringLiteral("10"));
}

TEST_F(DialFixture, PasteKeepsOnlyTheFirstLine)
{
    Dial->SetMinValue(0);
    // Five characters are allowed, so the expected "123" can't come from the length limit. If the
    // line break were merely dropped, "123456" would be cut to "12345" instead.
    Dial->SetMaxValue(99999);
    Dial->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("123\r\n456"));
    QTest::keyClick(Dial, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Dial->text(), QStringLiteral("123"));
    // A tab is a control character too.
    Dial->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7\t8"));
    QTest::keyClick(Dial, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Dial->text(), QStringLiteral("7"));
}

// The value during a drag is the start value plus the increment for each pixel moved up from the
// press point, clamped to the range. It is computed from DragStartValue rather than from the
// current value, so clamping on the way loses nothing when the mouse comes back.
TEST_F(DialFixture, DialDragOnePixelPerIncrement)
{
    Dial->SetMinValue(0);
    Dial->SetMaxValue(1000);
    Dial->SetIncrement(5);
    Dial->SetValue(20);
    TDialButton* button = Dial->DialButton();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(Dial->DragStartValue(), 20);
    // Built by hand so the move carries the held left button and a point outside the button;
    // sendEvent handles it before returning. From y 8 to y -2 is 10 pixels up, and 20 + 10 x 5 =
    // 70.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, -2), button->mapToGlobal(QPointF(5, -2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    EXPECT_EQ(Dial->Value(), 70);
    EXPECT_TRUE(Dial->hasSelectedText());
    // Further up is clamped to the maximum; down again goes below the start.
    QMouseEvent far(QEvent::MouseMove, QPointF(5, -500), button->mapToGlobal(QPointF(5, -500)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    // 508 pixels up would give 20 + 508 x 5 = 2560, so the maximum of 1000 applies.
    QApplication::sendEvent(button, &far);
    EXPECT_EQ(Dial->Value(), 1000);
    QMouseEvent down(QEvent::MouseMove, QPointF(5, 10), button->mapToGlobal(QPointF(5, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // y 10 is 2 pixels below the press point: 20 - 2 x 5 = 10. Counting from the clamped 1000
    // would give a far larger number.
    QApplication::sendEvent(button, &down);
    EXPECT_EQ(Dial->Value(), 10);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(button->Pressed());
}

// A press steps once immediately and creates the repeat timer, which waits 400 ms before its first
// repeat and 100 ms between later ones. The timer exists just while the button is held, so a null
// RepeatTimer means no repeating.
TEST_F(DialFixture, SpinButtonStepsAtOnceThenRepeats)
{
    Dial->SetMinValue(0);
    Dial->SetMaxValue(1000);
    Dial->SetValue(10);
    TSpinButton* up = Dial->UpButton();
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    QTest::mousePress(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Dial->Value(), 11);
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // Polls until the first repeat has stepped 11 to 12. The 5000 is an upper limit for slow
    // machines, not a delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dial->Value() == 12; }, 5000));
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    // Read after the release, because the number of repeats until then depends on timing. The wait
    // of 150 ms is longer than the 100 ms interval, so a timer left running would show as a
    // changed value.
    const int held = Dial->Value();
    QTest::qWait(150);
    EXPECT_EQ(Dial->Value(), held);
    QTest::mouseClick(Dial->DownButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Dial->Value(), held - 1);
}

// Up, Down and the wheel move by the increment and stop at the bounds. From 0 the keys give 3, 0
// and -3, and one wheel notch upwards (an angle delta of 120) returns to 0.
TEST_F(DialFixture, KeysAndWheelStepByIncrement)
{
    Dial->SetMinValue(-10);
    Dial->SetMaxValue(10);
    Dial->SetIncrement(3);
    Dial->SetValue(0);
    QTest::keyClick(Dial, Qt::Key_Up);
    EXPECT_EQ(Dial->Value(), 3);
    EXPECT_TRUE(Dial->hasSelectedText());
    QTest::keyClick(Dial, Qt::Key_Down);
    QTest::keyClick(Dial, Qt::Key_Down);
    EXPECT_EQ(Dial->Value(), -3);
    QWheelEvent wheel(QPointF(5, 5), Dial->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Dial, &wheel);
    EXPECT_EQ(Dial->Value(), 0);
    // Steps of 3 pass 3, 6 and 9; the next would be 12, which is clamped to 10. The bound is
    // reached although it is no multiple of the increment, and the remaining presses stay there.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(Dial, Qt::Key_Up);
    EXPECT_EQ(Dial->Value(), 10);
}

TEST_F(DialFixture, ChangeFiresForCodeAndTyping)
{
    Dial->SetMinValue(0);
    Dial->SetMaxValue(500);
    // Discards whatever the two range setters may have fired.
    Changes = 0;
    Dial->SetValue(12);
    EXPECT_EQ(Changes, 1);
    Dial->SetValue(12); // same text: no change
    EXPECT_EQ(Changes, 1);
    Dial->selectAll();
    // Replacing the selected "12" by "4" must count as one change, not as a deletion followed by
    // an insertion.
    QTest::keyClick(Dial, Qt::Key_4);
    EXPECT_EQ(Changes, 2);
}

// The dial's parent is the inner page, while the default button belongs to the dialog around it,
// so Enter has to travel beyond the direct parent. The dial's own text stays "0".
TEST(DialEdit, EnterReachesTheActiveWindowThroughAnEmbeddedPage)
{
    // A page embedded in another window: Enter in the edit presses that window's default button.
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new QWidget(&window);
    auto* pageLayout = new QVBoxLayout(page);
    auto* dial = new TDialEdit(page);
    pageLayout->addWidget(dial);
    layout->addWidget(page);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    layout->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    // Activation is granted by the window system some time after the request. Enter is meant for
    // the active window, so the test stops here if the dialog never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    dial->setFocus();
    QTest::keyClick(dial, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dial->text(), QStringLiteral("0"));
}

// Without the focus, a text set by code shows from its start with no selection (as the
// system's edits hide theirs); taking the focus selects it all, so typing still replaces it.
TEST(OverEdit, WithoutTheFocusCodeSetTextShowsItsStartUnselected)
{
    ShownWindow shown;
    auto* other = new TOverEdit(&shown.Window);
    auto* edit = new TOverEdit(&shown.Window);
    // Narrow enough that the text can't be shown whole, which makes the caret position decide
    // which part is visible.
    edit->resize(60, edit->sizeHint().height());
    other->show();
    edit->show();
    other->setFocus();
    edit->setText(QStringLiteral("A rather long text that does not fit the box"));
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 0);
    // Gaining the focus selects the text at that moment, although it was set while another edit
    // had the focus.
    edit->setFocus();
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, QStringLiteral("Al"));
    EXPECT_EQ(edit->text(), QStringLiteral("Al"));
}

// With the focus already there, setText itself leaves the new text selected. The A replaces "Hero"
// and the l is appended, so the selection must be gone after the first key.
TEST(OverEdit, CodeSetTextIsSelectedSoTypingReplacesIt)
{
    ShownWindow shown;
    auto* edit = new TOverEdit(&shown.Window);
    edit->show();
    edit->setFocus();
    edit->setText(QStringLiteral("Hero"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Hero"));
    QTest::keyClicks(edit, QStringLiteral("Al"));
    EXPECT_EQ(edit->text(), QStringLiteral("Al"));
    EXPECT_FALSE(edit->hasSelectedText());
}

namespace {

// One edit with a byte limit: the code page, the limit, the text code sets, what the user does
// and the text afterwards (with the caret there).
struct ByteLimitCase {
    int CodePage;
    // Bytes are counted in the code page, not in UTF-8: under 932 the kana used below take two
    // bytes each, where UTF-8 needs three.
    int MaxBytes;
    const char* Loaded;
    std::function<void(TOverEdit*)> Do;
    const char* Expected;
    // Counted in characters, unlike the limit: three kana fill 6 bytes but leave the caret at 3.
    int Caret;
};

void Type(TOverEdit* Edit, int Caret, const QString& Text)
{
    // Placing the caret also clears the selection that setText leaves on a focused edit; otherwise
    // the first typed character would replace the loaded text.
    Edit->setCursorPosition(Caret);
    ardtest::TypeText(Edit, Text);
}

void PasteOver(TOverEdit* Edit, int From, int Length, const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    // A length of 0 selects nothing and just puts the caret at From, so the same helper serves
    // plain insertion. The paste goes through the real shortcut and takes the widget's own paste
    // handling.
    Edit->setSelection(From, Length);
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// The room for input is the limit minus the bytes of the text that stays. Pasting "XYZW" over "CD"
// in "ABCDEF" keeps 4 of 6 bytes, so "XY" goes in and the caret ends at 4. With "ab" loaded under
// code page 932, two kana use the remaining 4 bytes, and a third kana or a final "c" is dropped.
TEST(ByteLimit, InputBeyondTheLimitIsRefusedAndNothingIsCut)
{
    const ByteLimitCase cases[] = {
        // A full field refuses a letter typed at its start; its own end stays.
        {1252, 6, "ABCDEF", [](TOverEdit* E) { Type(E, 0, "X"); }, "ABCDEF", 0},
        {1252, 6, "ABC", [](TOverEdit* E) { Type(E, 3, "DEFGH"); }, "ABCDEF", 6},
        // A paste keeps the characters that fit beside the kept text.
        {1252, 6, "ABCDEF", [](TOverEdit* E) { PasteOver(E, 2, 2, "XYZW"); }, "ABXYEF", 4},
        {1252, 6, "ABCDEF", [](TOverEdit* E) { PasteOver(E, 0, 0, "XY"); }, "ABCDEF", 0},
        // A stored text longer than the limit loads whole, refuses more and may be shortened.
        {1252, 6, "ABCDEFGHIJ", [](TOverEdit*) {}, "ABCDEFGHIJ", 10},
        {1252, 6, "ABCDEFGHIJ", [](TOverEdit* E) { Type(E, 10, "K"); }, "ABCDEFGHIJ", 10},
        {1252, 6, "ABCDEFGHIJ",
         [](TOverEdit* E) {
             // Removing one of ten characters leaves nine, still above the limit of 6. Deletion
             // must work there, or an overlong text could never be shortened.
             E->setCursorPosition(10);
             QTest::keyClick(E, Qt::Key_Backspace);
         },
         "ABCDEFGHI", 9},
        // Double-byte characters count two bytes and are never split.
        {932, 6, "", [](TOverEdit* E) { Type(E, 0, QString::fromUtf8("\u3042\u3044\u3046\u3048")); },
         "\u3042\u3044\u3046", 3},
        {932, 6, "ab", [](TOverEdit* E) { Type(E, 2, QString::fromUtf8("\u3042\u3044\u3046")); },
         "ab\u3042\u3044", 4},
        {932, 6, "ab", [](TOverEdit* E) { PasteOver(E, 2, 0, QString::fromUtf8("\u3042\u3044c")); },
         "ab\u3042\u3044", 4},
    };
    for (const ByteLimitCase& c : cases) {
        // Set before the edit gets its text, because byte counts depend on the current code page.
        SetCodePage(c.CodePage);
        ShownWindow shown;
        auto* edit = new TOverEdit(&shown.Window);
        edit->show();
        edit->setFocus();
        SetEditMaxBytes(edit, c.MaxBytes);
        EXPECT_EQ(EditMaxBytes(edit), c.MaxBytes);
        // Text set by code isn't held to the limit, which is how ten letters load into a field of
        // 6 bytes. OnChange is bound after this line so that loading isn't counted.
        edit->setText(QString::fromUtf8(c.Loaded));
        int changes = 0;
        edit->OnChange = [&](QObject*) { ++changes; };
        c.Do(edit);
        EXPECT_EQ(edit->text().toStdString(), c.Expected) << c.Loaded;
        EXPECT_EQ(edit->cursorPosition(), c.Caret) << c.Loaded << " -> " << c.Expected;
        // A refused input is no change.
        if (std::string(c.Expected) == c.Loaded) {
            // Equal Loaded and Expected mark a refused input, or no input at all. The condition
            // wraps one side in std::string because comparing two char pointers would compare
            // addresses.
            EXPECT_EQ(changes, 0) << c.Loaded;
        }
    }
    // The page set above would otherwise stay in force for later tests. EXPECT failures don't
    // leave the test, so this line is still reached after one.
    ResetCodePage();
}

// Under code page 932 the text takes 1 + 2 + 1 + 2 = 6 bytes. A cut keeps whole characters, so the
// result can be shorter than asked: a limit of 5 gives 4 bytes because the last kana would make 6,
// and a limit of 2 gives just the "a".
TEST(ByteLimit, CutToBytesKeepsWholeCharacters)
{
    SetCodePage(932);
    const QString text = QString::fromUtf8("a\u3042b\u3044");
    EXPECT_EQ(CodePageByteCount(text), 6);
    EXPECT_EQ(CutToCodePageBytes(text, 6), text);
    EXPECT_EQ(CutToCodePageBytes(text, 5), QString::fromUtf8("a\u3042b"));
    EXPECT_EQ(CutToCodePageBytes(text, 2), QStringLiteral("a"));
    EXPECT_EQ(CutToCodePageBytes(text, 0), QString());
    ResetCodePage();
}

// The counter runs through the whole test, so each expectation shows how much the step before it
// added. A click on the text, a release outside the button and SetText add nothing.
TEST(DashBox, ClickFiresOnButtonSpaceAndDoubleClickOnly)
{
    ShownWindow shown;
    auto* box = new TDashBox(&shown.Window);
    box->show();
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    EXPECT_EQ(box->width(), 121);
    EXPECT_EQ(box->height(), box->fontMetrics().height() + 8);
    // A single click on the text only takes the focus.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(clicks, 2);
    // The button: press and release inside.
    TDashButton* button = box->Button();
    EXPECT_EQ(button->width(), 15);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge the
    // button has to touch.
    EXPECT_EQ(button->x() + 15, box->ClientRect().right() + 1);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, 5));
    EXPECT_EQ(clicks, 3);
    // Released outside: nothing.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(7, 5));
    // The release point is 30 pixels left of the button. A press alone must not fire, so the user
    // can still change their mind.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, 5));
    EXPECT_EQ(clicks, 3);
    // Setting the text never fires.
    box->SetText(QStringLiteral("(None)"));
    EXPECT_EQ(clicks, 3);
}

// The ends of the track lie 4 pixels inside the widget so that the 9-pixel thumb fits at both
// extremes. Position 3 of 10 gives 112 x 3 / 10 + 4 = 37.6, hence 38.
TEST(Slider, GeometryTicksAndThumb)
{
    TSlider slider;
    EXPECT_EQ(slider.width(), 121);
    slider.SetMax(10);
    struct Case {
        int position, x;
    };
    // (121 - 9) x v / 10 + 4, rounded half to even.
    const Case cases[] = {{0, 4}, {10, 116}, {5, 60}, {1, 15}, {3, 38}};
    for (const Case& c : cases)
        EXPECT_EQ(slider.PosToX(c.position), c.x) << c.position;
    // One half isn't enough to pin the rounding: always rounding up would turn 4.5 into 5, always
    // rounding down would turn 5.5 into 5. Together the two cases leave round half to even.
    slider.resize(13, 25); // (13 - 9) x 1 / 8 + 4 = 4.5 -> 4
    slider.SetMax(8);
    EXPECT_EQ(slider.PosToX(1), 4);
    slider.resize(15, 25); // 6 x 1 / 4 + 4 = 5.5 -> 6
    slider.SetMax(4);
    EXPECT_EQ(slider.PosToX(1), 6);
    slider.SetPosition(2);
    // At width 15 with Max 4, position 2 lies at 6 x 2 / 4 + 4 = 7, so the thumb covers x 3 to 11,
    // centred on it.
    EXPECT_EQ(slider.ThumbRect(), QRect(slider.PosToX(2) - 4, 0, 9, 18));
}

// An empty range would make the position formula divide by zero, so the slider has to treat it
// apart: its one position sits at x 4 and a drag to x 80 leaves it at 3.
TEST(Slider, MinEqualMaxDrawsTwoTicksAndIgnoresDrags)
{
    ShownWindow shown;
    auto* slider = new TSlider(&shown.Window);
    slider->SetMin(3);
    slider->SetMax(3);
    slider->SetPosition(3);
    slider->show();
    int changes = 0;
    slider->OnChange = [&](QObject*) { ++changes; };
    EXPECT_EQ(slider->PosToX(3), 4);
    const QImage image = Grab(*slider);
    int ticks = 0;
    for (int x = 0; x < slider->width(); ++x)
        ticks += PixelAt(image, x, 21) == 0;
    EXPECT_EQ(ticks, 1); // both end ticks at x 4
    EXPECT_EQ(PixelAt(image, 4, 23), 0u);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(4, 5));
    QTest::mouseMove(slider, QPoint(80, 5));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(80, 5));
    EXPECT_EQ(slider->Position(), 3);
    // Left of the thumb at Min: stays, no OnChange.
    slider->SetMin(0);
    slider->SetMax(10);
    slider->SetPosition(0);
    // The range and position setters above can fire OnChange themselves.
    changes = 0;
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(1, 5));
    EXPECT_EQ(slider->Position(), 0);
    EXPECT_EQ(changes, 0);
}

// A click beside the thumb moves one page towards it instead of jumping there: x 100 gives 2, not
// the position under the mouse. Right and PageDown then lead to 4 and 6, Up back to 4, which makes
// four changes.
TEST(Slider, ClicksStepOncePerPressAndKeysByPageSize)
{
    ShownWindow shown;
    auto* slider = new TSlider(&shown.Window);
    slider->show();
    slider->SetPageSize(2);
    int changes = 0;
    slider->OnChange = [&](QObject*) { ++changes; };
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(slider->Position(), 2);
    EXPECT_TRUE(slider->hasFocus());
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->Position(), 6);
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->Position(), 4);
    EXPECT_EQ(changes, 4);
    slider->SetPosition(50); // code too fires, clamped to Max
    EXPECT_EQ(slider->Position(), 10);
    EXPECT_EQ(changes, 5);
    // A page of 0 would make clicks and keys do nothing, so the smallest size kept is 1.
    slider->SetPageSize(0);
    EXPECT_EQ(slider->PageSize(), 1);
    // Dragging the thumb.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->PosToX(10), 5));
    EXPECT_TRUE(slider->Dragging());
    // With the default width of 121, position 3 sits at x 38, so dragging the thumb from x 116 to
    // there must give 3 again.
    QTest::mouseMove(slider, QPoint(slider->PosToX(3), 5));
    EXPECT_EQ(slider->Position(), 3);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->PosToX(3), 5));
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(slider->BlinkTimer().interval(), 200);
    EXPECT_TRUE(slider->BlinkTimer().isActive());
}

// At width 9 the track has 9 - 9 = 0 pixels, so a mouse position can't be turned back into a value
// and the drag must leave 5 alone. At width 4 the track length is even negative.
TEST(Slider, NarrowerThanItsThumbDragsNothing)
{
    ShownWindow shown;
    auto* slider = new TSlider(&shown.Window);
    slider->resize(9, 25);
    slider->show();
    slider->SetPosition(5);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->PosToX(5), 5));
    QTest::mouseMove(slider, QPoint(2, 5));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(slider->Position(), 5);
    slider->resize(4, 25);
    EXPECT_EQ(slider->PosToX(0), 4);
    // Paints immediately, so the drawing code runs at this width inside the test.
    slider->repaint();
}

namespace {

struct MemoFixture : ::testing::Test {
    ShownWindow Shown;
    TFixedMemo* Memo = new TFixedMemo(&Shown.Window);
    void SetUp() override
    {
        // Derived from the font's line height rather than fixed in pixels, so that three lines fit
        // whichever font the machine supplies.
        Memo->resize(300, 6 + 3 * Memo->fontMetrics().height() + 2);
        Memo->show();
        Memo->setFocus();
    }
};

} // namespace

// An empty text counts as one line, and a final break opens another, so "a\n" counts two. These
// counts decide what the memo accepts in the tests below.
TEST_F(MemoFixture, MaxLinesFromHeightAndFont)
{
    EXPECT_EQ(Memo->MaxLines(), 3);
    EXPECT_EQ(Memo->LineCountOf(QString()), 1);
    EXPECT_EQ(Memo->LineCountOf(QStringLiteral("a\nb")), 2);
    EXPECT_EQ(Memo->LineCountOf(QStringLiteral("a\n")), 2);
    // A long word-wrapped line counts as several.
    EXPECT_GT(Memo->LineCountOf(QString(200, QLatin1Char('w'))), 1);
}

// The memo already holds its three lines. Pasting "x\ny" would make a fourth and is refused whole,
// without even the "x" being taken.
TEST_F(MemoFixture, FullMemoRefusesPasteAndTyping)
{
    Memo->setPlainText(QStringLiteral("one\ntwo\nthree"));
    QTextCursor c = Memo->textCursor();
    c.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so the move takes effect when the cursor is handed back.
    Memo->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    // Text that stays on the line is taken.
    QApplication::clipboard()->setText(QStringLiteral("!"));
    QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("one\ntwo\nthree!"));
    QTest::keyClicks(Memo, QStringLiteral("ab"));
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("one\ntwo\nthree!ab"));
}

// Behind "one" the clipboard text would make three lines, the last of them empty. The final break
// is dropped and two lines remain.
TEST_F(MemoFixture, PasteFillingTheLastLineDropsItsFinalBreak)
{
    Memo->setPlainText(QStringLiteral("one"));
    QTextCursor c = Memo->textCursor();
    c.movePosition(QTextCursor::End);
    Memo->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("\r\ntwo\r\n"));
    QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("one\ntwo"));
    // "one", one break and "two" make 7; the pasted CR LF counts as a single position.
    EXPECT_EQ(Memo->textCursor().position(), 7);
}

// Both keys are consumed by their events: the text stays "a", so Ctrl+Enter inserts no line break.
TEST_F(MemoFixture, CtrlEnterAndEscFireTheirEventsOnly)
{
    int ctrlReturn = 0, cancel = 0;
    Memo->OnCtrlReturn = [&](QObject*) { ++ctrlReturn; };
    Memo->OnCancel = [&](QObject*) { ++cancel; };
    Memo->setPlainText(QStringLiteral("a"));
    QTest::keyClick(Memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(Memo, Qt::Key_Escape);
    EXPECT_EQ(ctrlReturn, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(Memo->toPlainText(), QStringLiteral("a"));
}

// The press that brings the focus selects the text and must not then place the caret, which would
// drop the selection at once.
TEST(DialEdit, APressThatBringsTheFocusOnlySelectsAll)
{
    ShownWindow shown;
    auto* other = new QPushButton(&shown.Window);
    auto* dial = new TDialEdit(&shown.Window);
    dial->move(0, 40);
    other->show();
    dial->show();
    // The default maximum of 100 is too low for 1234.
    dial->SetMaxValue(9999);
    dial->SetValue(1234);
    other->setFocus();
    int exits = 0;
    dial->OnExit = [&](QObject*) { ++exits; };
    QTest::mouseClick(dial, Qt::LeftButton, {}, QPoint(5, dial->height() / 2));
    EXPECT_TRUE(dial->hasFocus());
    EXPECT_EQ(dial->selectedText(), QStringLiteral("1234"));
    // The next press places the caret as usual.
    QTest::mouseClick(dial, Qt::LeftButton, {}, QPoint(5, dial->height() / 2));
    EXPECT_FALSE(dial->hasSelectedText());
    other->setFocus();
    // Clicks inside the dial don't count as leaving; just the final change of focus fires OnExit.
    EXPECT_EQ(exits, 1);
}
