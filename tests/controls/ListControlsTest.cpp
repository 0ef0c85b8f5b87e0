/*
 * Sends mouse and key events to the list, grid, tree and colour controls and checks their state,
 * their callbacks and the pixels they draw. Clicks on lists and trees go to the viewport, since
 * item rectangles are in its coordinates; the button grid takes them directly. Callbacks count or
 * record what was fired, so a test can also prove that an action fired nothing. Two fixtures
 * prepare a mark list and a button grid, and the remaining tests build their own control, usually
 * inside a shown window.
 */
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include "ButtonList.h"
#include "ControlPaint.h"
#include "ControlResources.h"
#include "ControlTestSupport.h"
#include "ListControls.h"

namespace {

struct MarkFixture : ::testing::Test {
    ShownWindow Shown;
    // No test deletes the list: the window is passed as its Qt parent, and a parent deletes its
    // children.
    TMarkListBox* List = new TMarkListBox(&Shown.Window);
    int Clicks = 0;
    void SetUp() override
    {
        List->resize(200, 150);
        List->addItems({QStringLiteral("Fire"), QStringLiteral("Ice"), QStringLiteral("Wind")});
        List->show();
        List->OnClickMark = [this](QObject*) { ++Clicks; };
    }
    // The mark box has its own area within a row, and clicks elsewhere in the row don't change the
    // mark.
    QPoint MarkPoint(int Index) { return List->MarkRect(Index).center(); }
};

} // namespace

TEST_F(MarkFixture, RankClicksCycleBothWays)
{
    EXPECT_EQ(List->GetMark(0), 0);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, MarkPoint(0));
    // The left button steps down and wraps around, so 0 becomes 4. The right button steps up, and
    // four more steps take 1 through 2, 3 and 4 back to 0.
    EXPECT_EQ(List->GetMark(0), 4); // A -> E
    QTest::mouseClick(List->viewport(), Qt::RightButton, {}, MarkPoint(1));
    EXPECT_EQ(List->GetMark(1), 1); // A -> B
    const int rightSteps[] = {2, 3, 4, 0};
    for (int expected : rightSteps) {
        QTest::mouseClick(List->viewport(), Qt::RightButton, {}, MarkPoint(1));
        EXPECT_EQ(List->GetMark(1), expected);
    }
    // One left click, one right click and four in the loop make six.
    EXPECT_EQ(Clicks, 6);
    // A click on the text only selects.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, MarkPoint(2) + QPoint(40, 0));
    EXPECT_EQ(List->GetMark(2), 0);
    EXPECT_EQ(List->currentRow(), 2);
    EXPECT_EQ(Clicks, 6);
    // Space steps the selected item like the left button.
    List->setFocus();
    QTest::keyClick(List, Qt::Key_Space);
    EXPECT_EQ(List->GetMark(2), 4);
    // The keyboard step reports through the same callback as a mouse click.
    EXPECT_EQ(Clicks, 7);
}

TEST_F(MarkFixture, CheckModeTogglesAndNewItemsStartAtZero)
{
    List->SetMode(mmCheck);
    // With two states, stepping up and stepping down are the same, so both buttons toggle.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, MarkPoint(0));
    EXPECT_TRUE(List->GetChecked(0));
    QTest::mouseClick(List->viewport(), Qt::RightButton, {}, MarkPoint(0));
    EXPECT_FALSE(List->GetChecked(0));
    List->SetChecked(1, true);
    // The checked state is stored as mark 1, so GetMark and GetChecked read the same value.
    EXPECT_EQ(List->GetMark(1), 1);
    List->addItem(QStringLiteral("Earth"));
    EXPECT_EQ(List->GetMark(3), 0);
    // Out-of-range indexes read 0 and are not stored.
    List->SetMark(10, 3);
    EXPECT_EQ(List->GetMark(10), 0);
    EXPECT_EQ(List->GetMark(-1), 0);
    // Marks belong to positions: removing the first item shrinks them at the end.
    delete List->takeItem(0);
    // Ice was checked at position 1. After Fire is removed, Wind stands there and takes over the
    // mark, so code that removes or inserts items must move the marks itself.
    EXPECT_EQ(List->GetMark(1), 1);
    EXPECT_EQ(List->GetMark(3), 0);
}

TEST_F(MarkFixture, RankOutsideTheLettersDrawsNoMark)
{
    // Counts the black pixels inside the mark box. The 3 pixels cut off on each side keep the
    // box's own border out of the count.
    const auto markPixels = [&](int Mark) {
        List->SetMark(0, Mark);
        const QImage image = Grab(*List->viewport());
        const QRect box = List->MarkRect(0).adjusted(3, 3, -3, -3);
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += PixelAt(image, x, y) == 0;
        return ink;
    };
    EXPECT_GT(markPixels(0), 0);
    EXPECT_GT(markPixels(4), 0);
    // Rank letters run from 0 to 4. Other values can be stored but draw an empty box.
    EXPECT_EQ(markPixels(5), 0);
    EXPECT_EQ(markPixels(-1), 0);
    EXPECT_EQ(markPixels(1000), 0);
    EXPECT_EQ(MarkBitmap(6), nullptr);
    EXPECT_EQ(MarkBitmap(-1), nullptr);
    // There is a bitmap for index 5 as well, one more than the ranks use, so the drawing of ranks
    // needs its own limit and can't rely on a null bitmap.
    ASSERT_NE(MarkBitmap(5), nullptr);
    EXPECT_EQ(MarkBitmap(5)->size(), QSize(8, 8));
}

TEST(SmartListBox, RightPressSelectsThenReleaseOpensThePopup)
{
    ShownWindow shown;
    auto* list = new TSmartListBox(&shown.Window);
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list->resize(150, 120);
    list->show();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    // The menu lives on the stack and the list merely points to it, so the list must not delete
    // it.
    list->PopupMenu = &menu;
    int clicks = 0, ups = 0;
    list->OnClick = [&](QObject*) { ++clicks; };
    list->OnMouseUp = [&](QObject*, Qt::MouseButton B, Qt::KeyboardModifiers, QPoint) {
        ups += B == Qt::RightButton;
    };
    const QPoint onB = list->visualItemRect(list->item(1)).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, onB);
    // The press already selects the row, so the handlers that run on release and the popup see the
    // item under the mouse.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, onB);
    EXPECT_EQ(ups, 1);
    // The menu is visible as soon as the release returns, so opening it must not block until it is
    // closed.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    // On the selected item: no new OnClick.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onB);
    EXPECT_EQ(clicks, 1);
    menu.close();
    // Code selection fires nothing.
    list->setCurrentRow(2);
    // OnClick stands for a user's choice. Callers can set the row without setting off their own
    // handler.
    EXPECT_EQ(clicks, 1);
    // Without a popup menu the right button neither selects nor opens anything.
    list->PopupMenu = nullptr;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(clicks, 1);
}

// The selected row of a plain or icon list keeps its selection colour while another control has
// the focus (the user still sees which entry is being edited); a mark list shows it only while
// it has the focus itself.
TEST(ListBoxes, TheSelectionShowsWithoutTheFocusExceptInMarkLists)
{
    ShownWindow shown;
    QWidget* other = new QWidget(&shown.Window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    // The flag tells whether the selected row keeps its colour once the focus is elsewhere.
    std::vector<std::pair<TListBoxBase*, bool>> lists = {
        {new TSmartListBox(&shown.Window), true},
        {new TIconListBox(&shown.Window), true},
        {new TMarkListBox(&shown.Window), false},
    };
    for (auto [list, keeps] : lists) {
        // The loop shares its checks among three classes, so the class name is added to a failure
        // message.
        SCOPED_TRACE(list->metaObject()->className());
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        list->resize(120, 80);
        list->show();
        list->setCurrentRow(1);
        const QRect row = list->visualItemRect(list->item(1));
        // A point near the right end of the row lies clear of the short text, so the sample hits
        // the row's background.
        const QPoint inRow(row.right() - 4, row.center().y());
        list->setFocus();
        QApplication::processEvents();
        // rgb() of a QColor includes the alpha byte, which has to be masked off to match PixelAt.
        EXPECT_EQ(PixelAt(Grab(*list->viewport()), inRow.x(), inRow.y()), ClHighlight().rgb() & 0xFFFFFFu);
        other->setFocus();
        QApplication::processEvents();
        // Without a real loss of focus the colour check below would prove nothing.
        ASSERT_FALSE(list->hasFocus());
        const QRgb shownColour = PixelAt(Grab(*list->viewport()), inRow.x(), inRow.y());
        if (keeps)
            EXPECT_EQ(shownColour, ClHighlight().rgb() & 0xFFFFFFu);
        else
            EXPECT_EQ(shownColour, list->palette().color(QPalette::Base).rgb() & 0xFFFFFFu);
    }
}

TEST(IconListBox, GlyphCutAndItemLayout)
{
    TIconListBox list;
    QPixmap big(20, 20);
    big.fill(Qt::red);
    list.SetGlyph(big);
    // A larger glyph is cut to 14 by 14 pixels.
    EXPECT_EQ(list.Glyph().size(), QSize(14, 14));
    list.addItem(QStringLiteral("Town"));
    list.resize(120, 80);
    list.show();
    // The glyph's 14 pixels and a margin of 1 above and below make the row height of 16.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 16);
    // The text is centred in the row. A font 12 pixels high gives an offset of 2, and one higher
    // than the row gives a negative or zero offset.
    EXPECT_EQ(list.TextOffset(), (16 - list.fontMetrics().height()) / 2);
    const QImage image = Grab(*list.viewport());
    const QRect r = list.visualItemRect(list.item(0));
    EXPECT_EQ(PixelAt(image, r.x() + 1, r.y() + 1), 0xFF0000u);
    // The glyph starts at 1 and is 14 pixels wide, so 14 is its last pixel and 15 lies outside.
    EXPECT_EQ(PixelAt(image, r.x() + 14, r.y() + 14), 0xFF0000u);
    EXPECT_NE(PixelAt(image, r.x() + 15, r.y() + 15), 0xFF0000u);
}

namespace {

// Sets up thirty buttons in two columns of fifteen and records the index of each click in order,
// so tests can check which buttons fired as well as how often.
struct GridFixture : ::testing::Test {
    ShownWindow Shown{500, 450};
    TButtonList* Grid = new TButtonList(&Shown.Window);
    std::vector<int> Clicked;
    void SetUp() override
    {
        QStringList items;
        for (int i = 0; i < 30; ++i)
            items << QStringLiteral("Command %1").arg(i);
        Grid->SetButtonWidth(181);
        Grid->SetButtonHeight(24);
        // Two columns of 181 take 362 pixels and fifteen rows of 24 take 360, which leaves 4
        // pixels in each direction outside the buttons.
        Grid->resize(366, 364);
        Grid->SetItems(items);
        Grid->show();
        Grid->OnButtonClick = [this](QObject*, int Index) { Clicked.push_back(Index); };
    }
};

} // namespace

TEST(ButtonList, CreationDefaults)
{
    TButtonList grid;
    EXPECT_EQ(grid.Items().size(), 8);
    EXPECT_EQ(grid.Items().front(), QStringLiteral("1"));
    EXPECT_EQ(grid.size(), QSize(164, 100));
    EXPECT_EQ(grid.Columns(), 2);
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(GridFixture, TwoColumnsOfFifteenRunDownTheColumns)
{
    EXPECT_EQ(Grid->Columns(), 2);
    EXPECT_EQ(Grid->Rows(), 15);
    EXPECT_EQ(Grid->size(), QSize(366, 364));
    const QRect c = Grid->ClientRect();
    // Indexes run down a column first: column times 15 plus row. So 15 is the top of the second
    // column and 14 the bottom of the first.
    EXPECT_EQ(Grid->ButtonRect(15), QRect(c.x() + 181, c.y(), 181, 24));
    EXPECT_EQ(Grid->ButtonRect(14), QRect(c.x(), c.y() + 14 * 24, 181, 24));
    EXPECT_EQ(Grid->ButtonAtPos(QPoint(c.x() + 181 + 5, c.y() + 3)), 15);
    EXPECT_EQ(Grid->ButtonAtPos(QPoint(-1, 5)), -1);
    // Down from the last row stays; Right moves a column; Up from the top stays.
    Grid->setFocus();
    Grid->SetFocusIndex(14);
    QTest::keyClick(Grid, Qt::Key_Down);
    // The next index, 15, is at the top of the other column, but Down doesn't cross over to it.
    EXPECT_EQ(Grid->FocusIndex(), 14);
    QTest::keyClick(Grid, Qt::Key_Right);
    // One column to the right adds the number of rows: 14 + 15 = 29. There is no third column, so
    // the next Right changes nothing.
    EXPECT_EQ(Grid->FocusIndex(), 29);
    QTest::keyClick(Grid, Qt::Key_Right);
    EXPECT_EQ(Grid->FocusIndex(), 29);
    Grid->SetFocusIndex(15);
    QTest::keyClick(Grid, Qt::Key_Up);
    EXPECT_EQ(Grid->FocusIndex(), 15);
    QTest::keyClick(Grid, Qt::Key_Left);
    EXPECT_EQ(Grid->FocusIndex(), 0);
}

TEST_F(GridFixture, PressThenReleaseOutsideFiresNothing)
{
    const QPoint on = Grid->ButtonRect(3).center();
    QTest::mousePress(Grid, Qt::LeftButton, {}, on);
    EXPECT_EQ(Grid->State(3), TButtonList::StatePressed);
    // The focus moves on the press and stays there even if the click is later given up.
    EXPECT_EQ(Grid->FocusIndex(), 3);
    QTest::mouseMove(Grid, Grid->ButtonRect(20).center());
    // Leaving the button while holding the mouse shows it up again, which tells the user that a
    // release here does nothing.
    EXPECT_EQ(Grid->State(3), TButtonList::StateUp);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, Grid->ButtonRect(20).center());
    // Button 20 doesn't fire either, because the press didn't begin on it.
    EXPECT_TRUE(Clicked.empty());
    // Press and release on it: one click with its index.
    QTest::mouseClick(Grid, Qt::LeftButton, {}, on);
    EXPECT_EQ(Clicked, std::vector<int>{3});
}

TEST_F(GridFixture, KeysClickAndDisabledButtonsTakeOnlyTheFocus)
{
    Grid->setFocus();
    Grid->SetFocusIndex(2);
    QTest::keyPress(Grid, Qt::Key_Space);
    EXPECT_TRUE(Grid->SpaceDown());
    EXPECT_EQ(Grid->State(2), TButtonList::StatePressed);
    // Space acts like the mouse: it holds the button down and clicks on release.
    QTest::keyRelease(Grid, Qt::Key_Space);
    EXPECT_EQ(Clicked, std::vector<int>{2});
    QTest::keyClick(Grid, Qt::Key_Return);
    EXPECT_EQ(Clicked, (std::vector<int>{2, 2}));
    Grid->SetButtonEnabled(3, false);
    // The arrow keys don't skip a disabled button, so the focus can rest on one and each way of
    // clicking has to check for it.
    QTest::keyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(Grid->FocusIndex(), 3);
    QTest::keyClick(Grid, Qt::Key_Return);
    QTest::keyClick(Grid, Qt::Key_Space);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, Grid->ButtonRect(3).center());
    // Still the two clicks from before: Return, Space and the mouse added none.
    EXPECT_EQ(Clicked.size(), 2u);
    // A cancel mode shows the held button up and clears Space.
    Grid->SetFocusIndex(4);
    QTest::keyPress(Grid, Qt::Key_Space);
    // Cancelled while Space is still held, so the held state must go without waiting for a key
    // release.
    Grid->CancelMode();
    EXPECT_FALSE(Grid->SpaceDown());
    EXPECT_EQ(Grid->State(4), TButtonList::StateUp);
}

TEST(ButtonList, NoRowsShowsNoButtons)
{
    ShownWindow shown;
    auto* grid = new TButtonList(&shown.Window);
    // Switched off before the resize, so that the height of 10 is kept as given.
    grid->SetAutoSize(false);
    grid->resize(200, 10); // client lower than one button
    grid->show();
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_TRUE(grid->ButtonRect(0).isEmpty());
    EXPECT_EQ(grid->ButtonAtPos(QPoint(5, 5)), -1);
    grid->setFocus();
    // With no rows there is no button to move to, press or draw. Keys, mouse and painting must all
    // cope with that, and the focus index stays at 0.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, 5));
    grid->repaint();
    EXPECT_EQ(grid->FocusIndex(), 0);
}

TEST(SmartTreeView, RightClickSelectsAndReportsTheNode)
{
    ShownWindow shown;
    auto* tree = new TSmartTreeView(&shown.Window);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Project")});
    auto* map = new QTreeWidgetItem(root, {QStringLiteral("Map0001")});
    // An item below a collapsed parent has no visible rectangle, so without expanding there would
    // be no point to click.
    tree->expandAll();
    tree->resize(200, 150);
    tree->show();
    QMenu menu;
    menu.addAction(QStringLiteral("Properties"));
    tree->PopupMenu = &menu;
    QTreeWidgetItem* reported = nullptr;
    tree->OnPopupSelect = [&](QObject*, QTreeWidgetItem* Node) { reported = Node; };
    const QPoint on = tree->visualItemRect(map).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, on);
    EXPECT_EQ(tree->currentItem(), map);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, on);
    EXPECT_EQ(reported, map);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    // On empty space: no node, no popup.
    reported = nullptr;
    // The two rows end well above this point, so the click meets no item. The menu is still
    // assigned, so it is the missing node that keeps it closed.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(100, 140));
    EXPECT_EQ(reported, nullptr);
    EXPECT_FALSE(menu.isVisible());
}

TEST(ColorPicker, SwatchesShowTheColourNumber)
{
    // The number holds red in its lowest byte and blue in its third, the reverse of Qt's order:
    // 255 is red, 65280 (255 * 256) is green and 16711680 (255 * 65536) is blue. Text that isn't a
    // number gives black.
    EXPECT_EQ(TColorPicker::ColorOfText(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(TColorPicker::ColorOfText(QStringLiteral("65280")), QColor(0, 255, 0));
    EXPECT_EQ(TColorPicker::ColorOfText(QStringLiteral("16711680")), QColor(0, 0, 255));
    EXPECT_EQ(TColorPicker::ColorOfText(QStringLiteral("red")), QColor(0, 0, 0));
    ShownWindow shown;
    auto* picker = new TColorPicker(&shown.Window);
    picker->addItems({QStringLiteral("255"), QStringLiteral("nothing")});
    picker->show();
    EXPECT_EQ(picker->size(), QSize(121, 20));
    int changes = 0;
    picker->OnChange = [&](QObject*) { ++changes; };
    // Samples one point inside the swatch at half height. The picture is grabbed anew on each
    // call, so it shows the current selection.
    const auto centre = [&] {
        const QImage image = Grab(*picker);
        return PixelAt(image, 20, image.height() / 2);
    };
    picker->setCurrentIndex(0);
    EXPECT_EQ(centre(), 0xFF0000u);
    picker->setCurrentIndex(1);
    EXPECT_EQ(centre(), 0x000000u);
    // Choosing an entry from code doesn't report a change.
    EXPECT_EQ(changes, 0);
    // The drop-down items draw the same swatch 2 pixels inside, framed in black.
    QImage item(60, 14, QImage::Format_RGB32);
    {
        // The block destroys the painter before the image is read, so the drawing is finished by
        // then.
        QPainter p(&item);
        TColorPicker::DrawSwatch(p, item.rect(), Qt::white, QColor(255, 0, 0));
    }
    // A new QImage isn't initialised, so the white here has to come from DrawSwatch filling the
    // background. Pixel 2 is the black frame, and the colour lies within it.
    EXPECT_EQ(PixelAt(item, 1, 7), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(item, 2, 7), 0x000000u);
    EXPECT_EQ(PixelAt(item, 30, 7), 0xFF0000u);
}
