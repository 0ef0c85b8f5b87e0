// The database window's tab bar: all thirteen tabs enabled, side by side within the bar, each
// caption whole.
#include "DbPageFixture.h"

#include <QFontMetrics>
#include <QTabBar>

namespace {

// Opens the database window with the page fixture's database and walks the tab bar's rectangles
// from left to right, checking order, caption room and total width.
class DataBaseTabs : public dbpages::PageTest {};

TEST_F(DataBaseTabs, AllThirteenTabsFitTheBarWithTheirWholeCaptions)
{
    window = std::make_unique<TFormDataBase>(&owner);
    window->show();
    QTabBar* bar = window->TabControl;
    ASSERT_EQ(bar->count(), DataBasePageCount);
    const QFontMetrics metrics(bar->font());
    // QRect::right() is left + width - 1, so starting at -1 demands that the first tab begin at 0
    // and each next one directly after its neighbour.
    int right = -1;
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QRect r = bar->tabRect(i);
        EXPECT_TRUE(bar->isTabEnabled(i)) << "every page is built";
        EXPECT_EQ(r.left(), right + 1) << "side by side, in order";
        right = r.right();
        EXPECT_GT(r.width(), metrics.horizontalAdvance(bar->tabText(i)) + 4) << "the caption is not cut";
    }
    EXPECT_LE(right, bar->width() - 1) << "no tab lies beyond the bar";
    EXPECT_GE(right, bar->width() - 2) << "the tabs take the bar's width";
}

} // namespace
