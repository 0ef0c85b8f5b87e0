/*
 * Checks the geometry and drawing helpers against rectangles worked out by hand and against pixels
 * of small off-screen images, and then SetControlsEnabled on a form with one control of each kind.
 * PixelAt drops the alpha byte, so expected colours are written as plain 0xRRGGBB. The handlers in
 * the last test share one counter, which must stay at 0 through disabling and enabling.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ControlPaint.h"
#include "ControlTestSupport.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "DrawHelpers.h"
#include "PaintHelpers.h"

TEST(DrawHelpers, MakeRectFromPointsIncludesBothCells)
{
    // The corners come in mixed order and both cells count: columns 1 to 5 make a width of 5, so
    // the edge past the last column is 6. QRect's right() would give 5.
    const QRect r = MakeRectFromPoints(QPoint(5, 2), QPoint(1, 7));
    EXPECT_EQ(r.x(), 1);
    EXPECT_EQ(r.y(), 2);
    EXPECT_EQ(r.x() + r.width(), 6);
    EXPECT_EQ(r.y() + r.height(), 8);
    EXPECT_EQ(MakeRectFromPoints(QPoint(3, 3), QPoint(3, 3)), QRect(3, 3, 1, 1));
}

TEST(DrawHelpers, ScaleRectMultipliesEverySide)
{
    // Left 1, top 2, right 6, bottom 8 times 4.
    const QRect r = ScaleRect(QRect(1, 2, 5, 6), 4);
    // The sides become 4, 8, 24 and 32, which is a size of 20 by 24.
    EXPECT_EQ(r, QRect(4, 8, 20, 24));
}

TEST(DrawHelpers, FitRectCentered)
{
    struct Case {
        QSize box, picture;
        QRect expected;
    };
    // In the first case 96x48 shrinks to 48 wide and 48 * 48 / 96 = 24 high, and the 24 rows left
    // over put its top at 12. In the fourth, the height 20 limits a square, leaving (100 - 20) / 2
    // = 40 at the left.
    const Case cases[] = {
        {{48, 48}, {96, 48}, {0, 12, 48, 24}},  // wider: width becomes the box width
        {{48, 48}, {16, 16}, {16, 16, 16, 16}}, // fits: kept and centred
        {{48, 48}, {48, 96}, {12, 0, 24, 48}},  // taller: height becomes the box height
        {{100, 20}, {50, 50}, {40, 0, 20, 20}},
        {{0, 0}, {10, 10}, {0, 0, 0, 0}}, // zero box: no division by zero
        {{0, 10}, {0, 20}, {0, 5, 0, 0}}, // zero-wide picture in a zero-wide box
        {{10, 0}, {20, 0}, {0, 0, 10, 0}},
        {{48, 48}, {0, 0}, {24, 24, 0, 0}},
        // Products beyond 32 bits are compared exactly.
        {{60000, 50000}, {120000, 90000}, {0, 2500, 60000, 45000}},
    };
    // In the last case 60000 * 90000 is 5.4 billion and 50000 * 120000 is 6 billion, both past 32
    // bits. The width limits, giving a height of 45000 and a top of 2500.
    for (const Case& c : cases)
        EXPECT_EQ(FitRectCentered(c.box, c.picture), c.expected)
            << c.box.width() << "x" << c.box.height() << " " << c.picture.width() << "x"
            << c.picture.height();
}

TEST(DrawHelpers, AutoScrollStepAndRangeText)
{
    // The step is half the distance, rounded down and held to 20; zero and negative distances give
    // 0.
    const std::pair<int, int> steps[] = {{7, 3}, {100, 20}, {-5, 0}, {0, 0}, {41, 20}, {39, 19}, {1, 0}};
    for (auto [distance, step] : steps)
        EXPECT_EQ(AutoScrollStep(distance), step) << distance;
    EXPECT_EQ(RangeToStr(3, 3), "3");
    EXPECT_EQ(RangeToStr(1, 5), "1 ?5");
    EXPECT_EQ(RangeToStr(-2, 10), "-2 ?10");
}

TEST(DrawHelpers, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    // The product is 10,000,000,000, so it needs more than 32 bits before the division brings it
    // back.
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);
    // A zero divisor gives -1 instead of a division error.
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(DrawHelpers, SelectionFrameRingsPixelByPixel)
{
    QImage board(20, 16, QImage::Format_RGB32);
    board.fill(qRgb(10, 20, 30));
    {
        // The painter ends with this scope, before the pixels are read.
        QPainter p(&board);
        DrawSelectionFrame(p, QColor(255, 0, 0), QRect(2, 1, 14, 12));
    }
    const QRgb ground = qRgb(10, 20, 30) & 0xFFFFFF;
    const QRgb rings[] = {0x000000, 0xFF0000, 0xFFFFFF, 0x000000};
    // Every ring on all four edges, from the outside in.
    for (int i = 0; i < 4; ++i) {
        // Right and bottom are the last pixels inside, hence the - 1. Ring 0 spans columns 2 to 15
        // and rows 1 to 12; ring 3 spans columns 5 to 12 and rows 4 to 9.
        const int l = 2 + i, t = 1 + i, r = 2 + 14 - 1 - i, b = 1 + 12 - 1 - i;
        for (int x = l; x <= r; ++x) {
            EXPECT_EQ(PixelAt(board, x, t), rings[i]) << "ring " << i << " top x " << x;
            EXPECT_EQ(PixelAt(board, x, b), rings[i]) << "ring " << i << " bottom x " << x;
        }
        for (int y = t; y <= b; ++y) {
            EXPECT_EQ(PixelAt(board, l, y), rings[i]) << "ring " << i << " left y " << y;
            EXPECT_EQ(PixelAt(board, r, y), rings[i]) << "ring " << i << " right y " << y;
        }
    }
    // Nothing filled inside or outside.
    EXPECT_EQ(PixelAt(board, 9, 7), ground);
    EXPECT_EQ(PixelAt(board, 1, 0), ground);
    EXPECT_EQ(PixelAt(board, 16, 13), ground);
}

static QImage Marching(int Time)
{
    QImage image(24, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    QPainter p(&image);
    DrawMarchingRect(p, Time, 1024, Qt::white, Qt::black, Qt::DotLine, QRect(2, 3, 18, 14));
    return image;
}

TEST(DrawHelpers, MarchingRectTravelsAndRepeats)
{
    const QImage first = Marching(0);
    // Only the outline is drawn, in the two colours, and the drawing stays clipped to it.
    int inked = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            // The rectangle starts at (2, 3) and is 18 by 14, so its last column is 19 and its
            // last row 16.
            const bool edge =
                (x == 2 || x == 19 || y == 3 || y == 16) && x >= 2 && x <= 19 && y >= 3 && y <= 16;
            const QRgb c = PixelAt(first, x, y);
            if (!edge)
                EXPECT_EQ(c, 0x008000u) << x << "," << y;
            else {
                EXPECT_TRUE(c == 0u || c == 0xFFFFFFu) << x << "," << y;
                // Counts the black pixels, because an outline drawn in white alone would pass the
                // colour check above.
                inked += c == 0u;
            }
        }
    EXPECT_GT(inked, 0);
    EXPECT_NE(Marching(1), first);
    // The pattern is back at its start after 96 time units, so time 97 looks like time 1.
    EXPECT_EQ(Marching(96), first);
    EXPECT_EQ(Marching(97), Marching(1));
}

TEST(DrawHelpers, HatchStaysWithTheScrolledContent)
{
    const auto hatch = [](int Dx, int Dy) {
        // The image is not filled beforehand, so the comparisons rely on the hatch painting every
        // pixel they read.
        QImage image(16, 16, QImage::Format_RGB32);
        QPainter p(&image);
        FillHatchedBackground(p, Dx, Dy);
        return image;
    };
    const QImage still = hatch(0, 0);
    const QRgb face = ClBtnFace().rgb() & 0xFFFFFF, shadow = ClBtnShadow().rgb() & 0xFFFFFF;
    EXPECT_EQ(PixelAt(still, 0, 0), face);
    EXPECT_EQ(PixelAt(still, 7, 0), face);
    EXPECT_EQ(PixelAt(still, 1, 0), shadow);
    EXPECT_EQ(PixelAt(still, 9, 9), face);
    // Content scrolled by 3 pixels: the pattern moves with it.
    const QImage moved = hatch(3, 0);
    // Stops at 12 because x + 3 must stay within the 16 columns.
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(PixelAt(moved, x, 5), PixelAt(still, x + 3, 5)) << x;
}

TEST(SetControlsEnabled, EmptiesValueControlsWithoutFiringHandlers)
{
    QWidget form;
    auto* dial = new TDialEdit(&form);
    dial->SetMinValue(0);
    dial->SetMaxValue(999);
    dial->SetValue(42);
    auto* over = new TOverEdit(&form);
    over->setText(QStringLiteral("name"));
    auto* dash = new TDashBox(&form);
    dash->SetText(QStringLiteral("file"));
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // Starts from a real choice, so that emptying the box to -1 is a change that would normally
    // emit the signal.
    combo->setCurrentIndex(1);
    auto* list = new QListWidget(&form);
    list->addItems({QStringLiteral("x"), QStringLiteral("y")});
    auto* label = new QLabel(QStringLiteral("Label"), &form);
    auto* button = new QPushButton(&form);
    int fired = 0;
    // The handlers are attached after the values are set, so the counter sees just what
    // SetControlsEnabled causes.
    dial->OnChange = [&](QObject*) { ++fired; };
    over->OnChange = [&](QObject*) { ++fired; };
    dash->OnClick = [&](QObject*) { ++fired; };
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++fired; });

    SetControlsEnabled(false, {dial, over, dash, combo, list, label, button});
    EXPECT_EQ(fired, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{dial, over, dash, combo, list, label, button})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(dial->text().isEmpty());
    EXPECT_EQ(dial->Value(), 42); // the last valid value
    EXPECT_TRUE(over->text().isEmpty());
    EXPECT_TRUE(dash->Text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), -1);
    // A list is greyed but keeps its rows, unlike the controls that hold a single value.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(dial->palette().color(QPalette::Disabled, QPalette::Base), ClBtnFace());
    EXPECT_EQ(list->palette().color(QPalette::Disabled, QPalette::Base), ClBtnFace());
    EXPECT_EQ(dash->Color(), ClBtnFace());
    // Qt sets this attribute on a widget that was given a palette of its own.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetPalette)); // labels are only disabled

    // Enabling brings the window colour back, and must not call a handler either.
    SetControlsEnabled(true, {dial, dash, list});
    EXPECT_TRUE(dial->isEnabled());
    EXPECT_EQ(dial->palette().color(QPalette::Active, QPalette::Base), ClWindow());
    EXPECT_EQ(dash->Color(), ClWindow());
    EXPECT_EQ(fired, 0);
}
