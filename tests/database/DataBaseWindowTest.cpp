// The database window: OK, Apply and every close against the database file, page switching,
// and the list pages of attributes, terrain and conditions on the shared list-page base.
#include "Bitmap.h"
#include "BmpCodec.h"
#include "DataListDialogs.h"
#include "DbFixture.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_Attrib.h"
#include "ED_DataBase.h"
#include "ED_Ground.h"
#include "ED_Status.h"
#include "ListControls.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "PaintCheck.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using dbpages::IndexedBmp;

// Drives the database window over a database saved in a temporary project folder. A test opens a
// tab with Open, fetches the page with Page, works its controls, then checks the records, the list
// rows and the Apply button. Edits go straight into the records in memory; Apply and OK write them
// to the file, and closing without OK reads the file back. The window, its pages and the tests
// share globals such as ProjectFolder, DataBase and LastDataBaseTab, so SetUp fills them before a
// window exists and TearDown puts them back after it is gone.
class DataBaseWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Save writes below ProjectFolder, so the folder is switched to the temporary project
        // first; a test that cancels needs this file to reload from.
        savedFolder = ProjectFolder;
        ProjectFolder = project.Path();
        db = std::make_unique<TTavDataBase>();
        DataBase = db.get();
        ardtest::FillDataBase(*db);
        db->Save();
        // List positions are globals that outlive a page; without the reset, a row chosen in one
        // test would be the starting row of the next.
        EDAttribListPosition = {};
        EDGroundListPosition = {};
        EDStatusListPosition = {};
    }
    void TearDown() override
    {
        window.reset();
        DataBase = nullptr;
        db.reset();
        ProjectFolder = savedFolder;
        // Cleared after the window is destroyed, because its destruction stores its own tab here
        // and would overwrite the zero.
        LastDataBaseTab = 0;
    }
    // The tab reaches the window through LastDataBaseTab. A window still held is destroyed only
    // after the new one is built, so a test that reopens on another tab resets window first.
    TFormDataBase& Open(int Tab)
    {
        LastDataBaseTab = Tab;
        window = std::make_unique<TFormDataBase>(&owner);
        window->show();
        return *window;
    }
    // Returns the page now shown. A tab switch releases that page, so a reference taken before the
    // switch must be fetched again after it.
    template <class TPage> TPage& Page()
    {
        auto* page = qobject_cast<TPage*>(window->CurrentPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Calls the click handler itself after moving the row, so the entry is loaded into the
    // controls when this returns and no events need to be processed.
    static void Select(TDataListPage& Page, int Row)
    {
        Page.DataList->setCurrentRow(Row);
        Page.DataListClick();
    }
    // Counts the filled slots of DataBasePageForms: one while the window shows a page, none once
    // it has been closed.
    static int LivePages()
    {
        int n = 0;
        for (const auto& page : DataBasePageForms)
            n += page ? 1 : 0;
        return n;
    }

    ardtest::TempProject project;
    std::string savedFolder;
    std::unique_ptr<TTavDataBase> db;
    // Declared before window: members are destroyed in reverse order, so the window goes while its
    // owner still exists.
    QWidget owner;
    std::unique_ptr<TFormDataBase> window;
};

// One edit lies on each side of Apply. The name reaches the file, while the 999 in RateA exists in
// memory alone, so Cancel brings back the 251 that SetUp saved.
TEST_F(DataBaseWindow, ApplyWritesTheFileAndCancelDiscardsLaterEdits)
{
    TFormDataBase& w = Open(5);
    auto& page = Page<TFormEDAttrib>();
    EXPECT_FALSE(w.ButtonApply->isEnabled()) << "building the page is no change";
    page.OverEdit1->setText("Storm");
    EXPECT_EQ(DbAttrib->GetItem(0)->Name, "Storm");
    // A row shows the one-based number in four digits, a colon and the name, so item 0 reads 0001,
    // and it follows the edit without a reload.
    EXPECT_EQ(page.DataList->item(0)->text(), "0001:Storm");
    EXPECT_TRUE(w.ButtonApply->isEnabled());
    w.ButtonApply->click();
    EXPECT_FALSE(w.ButtonApply->isEnabled());

    page.DialEdit1->SetValue(999);
    EXPECT_EQ(DbAttrib->GetItem(0)->RateA, 999);
    EXPECT_TRUE(w.ButtonApply->isEnabled());
    w.ButtonCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(LivePages(), 0);
    // The reload kept what Apply wrote and dropped the later edit.
    EXPECT_EQ(DbAttrib->GetItem(0)->Name, "Storm");
    EXPECT_EQ(DbAttrib->GetItem(0)->RateA, 251);
}

TEST_F(DataBaseWindow, OkWritesTheFileEvenWithoutEdits)
{
    // With the file from SetUp removed, its presence after the click proves that OK wrote it.
    std::remove((project.Path() + DataBaseFileName).c_str());
    TFormDataBase& w = Open(8);
    Page<TFormEDGround>().DialEdit1->SetValue(-4);
    w.ButtonOk->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(project.Exists(DataBaseFileName));
    EXPECT_EQ(DbGround->GetItem(0)->Damage, -4);

    // Removed again for a second window that is closed without an edit; the file must come back
    // all the same.
    std::remove((project.Path() + DataBaseFileName).c_str());
    TFormDataBase& again = Open(8);
    again.ButtonOk->click();
    EXPECT_TRUE(project.Exists(DataBaseFileName));
}

TEST_F(DataBaseWindow, FailedWriteKeepsTheWindowAndItsEdits)
{
    TFormDataBase& w = Open(5);
    Page<TFormEDAttrib>().DialEdit2->SetValue(7);
    // A project folder below a regular file cannot be written.
    ProjectFolder = project.Write("plain") + "/";
    // Two answers for two failing writes, one from OK and one from Apply; the request count below
    // confirms that each showed one box.
    TScopedMessageBoxAnswerer boxes({IDOK, IDOK});
    w.ButtonOk->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(DbAttrib->GetItem(0)->RateB, 7);
    w.ButtonApply->click();
    EXPECT_TRUE(w.ButtonApply->isEnabled()) << "nothing was written";
    EXPECT_EQ(boxes.Requests().size(), 2u);
    // With a writable folder again, the same window can still save: OK now closes it, and the edit
    // made before both failures is kept.
    ProjectFolder = project.Path();
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(DbAttrib->GetItem(0)->RateB, 7);
}

TEST_F(DataBaseWindow, TabSwitchingKeepsOnePageAndRemembersTheTab)
{
    // A remembered tab without a page shows the next tab that has one.
    int unavailable = -1;
    // Running downward leaves the lowest tab without a page in unavailable. When every tab has one
    // it stays -1 and the block below is skipped.
    for (int tab = DataBasePageCount - 1; tab >= 0; --tab)
        if (!TFormDataBase::PageAvailable(tab))
            unavailable = tab;
    if (unavailable >= 0) {
        TFormDataBase& first = Open(unavailable);
        EXPECT_FALSE(first.TabControl->isTabEnabled(unavailable));
        EXPECT_GT(first.TabControl->currentIndex(), unavailable);
        EXPECT_TRUE(first.TabControl->isTabEnabled(first.TabControl->currentIndex()));
        // Destroyed before the next Open, so that its stored tab cannot replace the 5 asked for
        // there.
        window.reset();
    }
    TFormDataBase& w = Open(5);
    EXPECT_EQ(w.TabControl->currentIndex(), 5);
    ASSERT_NE(qobject_cast<TFormEDAttrib*>(w.CurrentPage()), nullptr);
    EXPECT_EQ(w.CurrentPage()->size(), QSize(DataBasePageWidth, DataBasePageHeight));

    // Ctrl+Tab walks the enabled tabs forward with wrap-around, Shift+Ctrl+Tab backward.
    auto enabledFrom = [&w](int Tab, int Step) {
        // Adding the page count before the remainder keeps a backward step from going negative:
        // from tab 0 with 13 tabs, (0 - 1 + 13) % 13 is 12. Disabled tabs are stepped over.
        do
            Tab = (Tab + Step + DataBasePageCount) % DataBasePageCount;
        while (!w.TabControl->isTabEnabled(Tab));
        return Tab;
    };
    // As many steps back as forward, 13 each way for 13 tabs, so the walk ends on tab 5 again
    // however many tabs are enabled.
    for (int step = 0; step < 2 * DataBasePageCount; ++step) {
        const bool forward = step < DataBasePageCount;
        const int expected = enabledFrom(w.TabControl->currentIndex(), forward ? 1 : -1);
        forward ? w.Action_CtrlTabExecute() : w.Action_ShiftCtrlTabExecute();
        EXPECT_EQ(w.TabControl->currentIndex(), expected);
        // The slot of the released page is empty at once, although the widget itself is destroyed
        // later.
        EXPECT_EQ(LivePages(), 1);
        EXPECT_NE(w.CurrentPage(), nullptr);
    }
    EXPECT_EQ(w.TabControl->currentIndex(), 5);
    // Deferred deletions wait for an event loop, which the test does not run. Delivering them here
    // lets the child count prove that the released pages are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.Foundation->findChildren<TFormDataBaseBase*>().size(), 1);

    // An edit on one page survives a tab switch; only a close reads the file back.
    w.Action_CtrlTabExecute();
    ASSERT_EQ(w.TabControl->currentIndex(), 6);
    Select(Page<TFormEDStatus>(), 2);
    Page<TFormEDStatus>().DialEdit7->SetValue(33);
    w.Action_CtrlTabExecute();
    // The released page stores its list position when its deferred destruction runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EDStatusListPosition.SelectedRow, 2);
    w.Action_ShiftCtrlTabExecute();
    EXPECT_EQ(DbStatus->GetItem(2)->RecoveryTurns, 33);
    EXPECT_EQ(Page<TFormEDStatus>().DataList->currentRow(), 2) << "the list position is remembered";
    w.reject();
    // The 33 was never applied, so the reload on reject restores the 6 from the file.
    EXPECT_EQ(DbStatus->GetItem(2)->RecoveryTurns, 6);
    // The tab is stored when the window is destroyed, so the reset has to come before the check of
    // LastDataBaseTab.
    window.reset();
    EXPECT_EQ(LastDataBaseTab, 6);
}

TEST_F(DataBaseWindow, ListPageLoadsWithoutReportingAndF4F5StopAtTheEnds)
{
    TFormDataBase& w = Open(6);
    auto& page = Page<TFormEDStatus>();
    ASSERT_EQ(page.DataList->count(), 3);
    EXPECT_EQ(page.DataList->item(1)->text(), "0002:Poison");
    // Loading entries sets every control without a change report.
    for (int row : {1, 2, 0})
        Select(page, row);
    EXPECT_FALSE(w.ButtonApply->isEnabled());
    EXPECT_EQ(page.CurrentEntry, DbStatus->GetItem(0));
    EXPECT_EQ(page.OverEdit1->text(), "Down");

    w.Action_F4Execute();
    // The row is compared after posted events have been delivered, so a move that the action only
    // queues is counted too.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.DataList->currentRow(), 0);
    w.Action_F5Execute();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.DataList->currentRow(), 1);
    EXPECT_EQ(page.CurrentEntry, DbStatus->GetItem(1));
    EXPECT_EQ(page.DialEdit7->Value(), 4);
    // Two steps from row 1 of three: the first reaches row 2, the second finds no further row and
    // must leave the selection there.
    w.Action_F5Execute();
    w.Action_F5Execute();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.DataList->currentRow(), 2);
    EXPECT_FALSE(w.ButtonApply->isEnabled());
}

TEST_F(DataBaseWindow, AttributeFieldsLandInTheRecord)
{
    TFormDataBase& w = Open(5);
    auto& page = Page<TFormEDAttrib>();
    Select(page, 1);
    EXPECT_TRUE(page.RadioButton2->isChecked());
    page.RadioButton1->setChecked(true);
    TDialEdit* edits[] = {page.DialEdit1, page.DialEdit2, page.DialEdit3, page.DialEdit4, page.DialEdit5};
    // Gives the five rates 10, 20, 30, 40 and 50, all different, so a control wired to the wrong
    // field would show up below.
    for (int i = 0; i < 5; ++i)
        edits[i]->SetValue(10 * (i + 1));
    edits[0]->SetValue(5000); // clamped to 1000
    page.OverEdit1->setText(QString());
    // Eleven letters typed key by key; the first eight are kept, in the record as well as in the
    // edit.
    QTest::keyClicks(page.OverEdit1, "ThunderBolt");
    const TTavAttribItem& a = *DbAttrib->GetItem(1);
    EXPECT_EQ(a.Kind, 0);
    EXPECT_EQ(a.RateA, 1000);
    EXPECT_EQ(a.RateB, 20);
    EXPECT_EQ(a.RateE, 50);
    EXPECT_EQ(a.Name, "ThunderB") << "a name holds 8 bytes";
    EXPECT_EQ(page.OverEdit1->text(), "ThunderB");
    EXPECT_TRUE(w.ButtonApply->isEnabled());

    // A stored name longer than the limit loads whole and is not cut by other edits.
    DbAttrib->GetItem(0)->Name = "Lightning";
    Select(page, 0);
    EXPECT_EQ(page.OverEdit1->text(), "Lightning");
    page.DialEdit2->SetValue(77);
    EXPECT_EQ(DbAttrib->GetItem(0)->Name, "Lightning");
    // Clear works on the entry shown, so row 1 is selected again; a still refers to that record
    // and sees it cleared in place.
    Select(page, 1);

    // Clear through the popup: a new attribute is a weapon attribute with the default rates.
    page.Menu_DataClearClick();
    EXPECT_EQ(a.Kind, 0);
    EXPECT_EQ(a.RateA, 300);
    EXPECT_EQ(page.DialEdit4->Value(), 50);
    EXPECT_EQ(page.DataList->item(1)->text(), "0002:");
}

TEST_F(DataBaseWindow, TerrainFieldsLandInTheRecord)
{
    TFormDataBase& w = Open(8);
    auto& page = Page<TFormEDGround>();
    Select(page, 2);
    EXPECT_TRUE(page.CheckBox1->isChecked());
    EXPECT_EQ(page.DialEdit2->Value(), 200);
    EXPECT_EQ(page.DialEdit2->Increment(), 10);
    // Each box is flipped from its stored state or set apart from its neighbour, so the four flags
    // read back as 0, 1, 0, 0.
    page.CheckBox1->setChecked(false);
    page.CheckBox2->setChecked(true);
    page.CheckBox3->setChecked(false);
    page.CheckBox4->setChecked(false);
    // The stored value is the button's zero-based position: the third button gives 2, and the four
    // buttons cover 0 to 3.
    page.RadioButton3->setChecked(true);
    // Below the lower limit of the control, so the record receives -10.
    page.DialEdit1->SetValue(-20);
    page.DialEdit2->SetValue(450);
    const TTavGroundItem& g = *DbGround->GetItem(2);
    EXPECT_EQ(g.SmallShipPass, 0);
    EXPECT_EQ(g.LargeShipPass, 1);
    EXPECT_EQ(g.AirshipPass, 0);
    EXPECT_EQ(g.AirshipLand, 0);
    EXPECT_EQ(g.CharacterDisplay, 2);
    EXPECT_EQ(g.Damage, -10);
    EXPECT_EQ(g.EncounterRate, 450);
    EXPECT_TRUE(w.ButtonApply->isEnabled());

    // A display value of no button shows none checked.
    DbGround->GetItem(0)->CharacterDisplay = 9;
    Select(page, 0);
    for (QRadioButton* b : {page.RadioButton1, page.RadioButton2, page.RadioButton3, page.RadioButton4})
        EXPECT_FALSE(b->isChecked());
    Select(page, 2);
    // A cleared terrain has both airship flags set, both ship flags off and the first display
    // button checked.
    page.Menu_DataClearClick();
    EXPECT_TRUE(page.CheckBox3->isChecked() && page.CheckBox4->isChecked());
    EXPECT_FALSE(page.CheckBox1->isChecked() || page.CheckBox2->isChecked());
    EXPECT_TRUE(page.RadioButton1->isChecked());
}

TEST_F(DataBaseWindow, ConditionsPageFieldsAndFixedFirstRow)
{
    TFormDataBase& w = Open(6);
    auto& page = Page<TFormEDStatus>();
    // A missing system graphic gives twenty black colours.
    ASSERT_EQ(page.ColorPicker1->count(), TFormEDStatus::ColourCount);
    for (int i = 0; i < page.ColorPicker1->count(); ++i)
        EXPECT_EQ(page.ColorPicker1->itemText(i), "0");

    Select(page, 0);
    for (QWidget* free :
         std::initializer_list<QWidget*>{page.OverEdit1, page.ComboBox1, page.ColorPicker1, page.DialEdit2,
                                         page.OverEdit2, page.OverEdit3, page.OverEdit6})
        EXPECT_TRUE(free->isEnabled()) << free->metaObject()->className();
    // isEnabledTo looks at the control and its parents up to the page, so a control counts as
    // disabled when its group box is, whatever the state of the window around the page.
    for (QWidget* fixed : std::initializer_list<QWidget*>{page.DialEdit1, page.ComboBox2, page.DialEdit7,
                                                          page.CheckBox1, page.DialEdit20, page.CheckBox6,
                                                          page.OverEdit4, page.OverEdit5, page.DialEdit12})
        EXPECT_FALSE(fixed->isEnabledTo(&page)) << fixed->metaObject()->className();

    Select(page, 1);
    const TTavStatusItem& s = *DbStatus->GetItem(1);
    EXPECT_EQ(s.Kind, 0);
    EXPECT_TRUE(page.DialEdit12->isEnabledTo(&page));
    EXPECT_FALSE(page.DialEdit14->isEnabledTo(&page)) << "map losses need a condition that lasts on the map";
    EXPECT_FALSE(page.DialEdit10->isEnabledTo(&page));
    // Two separate switches: the second choice in ComboBox1 frees the map loss fields DialEdit14
    // and DialEdit19, and CheckBox6 frees DialEdit10. DialEdit11 stays disabled, as neither
    // governs it.
    page.ComboBox1->setCurrentIndex(1);
    page.CheckBox6->setChecked(true);
    EXPECT_TRUE(page.DialEdit14->isEnabledTo(&page));
    EXPECT_TRUE(page.DialEdit19->isEnabledTo(&page));
    EXPECT_TRUE(page.DialEdit10->isEnabledTo(&page));
    EXPECT_FALSE(page.DialEdit11->isEnabledTo(&page));

    page.ComboBox2->setCurrentIndex(3);
    page.ColorPicker1->setCurrentIndex(12);
    // The index is set from code, so the test raises OnChange itself to have the choice carried
    // into the record as a user's pick would be.
    FireNotify(page.ColorPicker1->OnChange, page.ColorPicker1);
    page.DialEdit1->SetValue(77);
    // Above the upper limit; the record gets 999.
    page.DialEdit10->SetValue(1500);
    page.DialEdit14->SetValue(9);
    page.DialEdit19->SetValue(123);
    page.CheckBox4->setChecked(true);
    page.OverEdit5->setText(QString());
    // Thirty-five characters are typed. The thirtieth is the blank after "of", so the stored
    // message ends in that blank.
    QTest::keyClicks(page.OverEdit5, "is still asleep and dreams of sheep");
    EXPECT_EQ(s.Kind, 1);
    EXPECT_EQ(s.Restriction, 3);
    EXPECT_EQ(s.Colour, 12);
    EXPECT_EQ(s.Priority, 77);
    EXPECT_EQ(s.BlockAttackSkills, 1);
    EXPECT_EQ(s.AttackSkillLimit, 999);
    EXPECT_EQ(s.MapHPSteps, 9);
    EXPECT_EQ(s.MapMPPoints, 123);
    EXPECT_EQ(s.HalveAgility, 1);
    EXPECT_EQ(s.TurnMessage, "is still asleep and dreams of ") << "messages hold 30 bytes";
    EXPECT_TRUE(w.ButtonApply->isEnabled());
}

TEST_F(DataBaseWindow, ListKeysCopyPasteClearAndCut)
{
    TFormDataBase& w = Open(5);
    w.activateWindow();
    // Keyboard focus takes effect in an active window, so the test waits for activation before it
    // sets focus and sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto& page = Page<TFormEDAttrib>();
    Select(page, 0);
    page.DataList->setFocus();
    // A copy, because the cut empties the record's own name and the paste is compared with the old
    // one.
    const std::string fire = DbAttrib->GetItem(0)->Name;
    ASSERT_FALSE(fire.empty());
    // Emptied first, so that whatever is pasted later can have come from the cut alone.
    QApplication::clipboard()->clear();
    QTest::keyClick(page.DataList, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(DbAttrib->GetItem(0)->Name, "") << "cut clears the entry";
    EXPECT_TRUE(w.ButtonApply->isEnabled());
    Select(page, 2);
    page.DataListPopupMenuPopup();
    QTest::keyClick(page.DataList, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(DbAttrib->GetItem(2)->Name, fire) << "the cut entry was on the clipboard";
    QTest::keyClick(page.DataList, Qt::Key_Delete);
    EXPECT_EQ(DbAttrib->GetItem(2)->Name, "");
}

TEST_F(DataBaseWindow, ConditionEditsInsideGroupBoxesShowTheirEnabledState)
{
    // A theme whose disabled edits have a colour of their own: the page's colours must win.
    const QPalette saved = QApplication::palette();
    // Puts the application palette back in its destructor, so the theme does not leak into other
    // tests even when an ASSERT leaves this one early.
    struct TRestore {
        QPalette Palette;
        ~TRestore() { QApplication::setPalette(Palette); }
    } restore{saved};
    QPalette theme = saved;
    theme.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 0, 0));
    QApplication::setPalette(theme);
    // This local name hides the fixture's member of the same name, so the rest of the test goes
    // through Open and Page.
    const std::string window = theme.color(QPalette::Base).name().toStdString();
    const std::string face = theme.color(QPalette::Button).name().toStdString();
    // Enabled edits are told from disabled ones by these two colours; if they were equal, the
    // checks below would prove nothing.
    ASSERT_NE(window, face);

    Open(6);
    auto& page = Page<TFormEDStatus>();
    // The colour an edit shows a little inside its frame, where no text stands.
    auto shown = [](TDialEdit* Edit) {
        // Three pixels in from the left and with three rows below: in an edit 20 pixels high this
        // is row 16, clear of the frame.
        return ardtest::RenderOverMarker(Edit).pixelColor(3, Edit->height() - 4).name().toStdString();
    };
    // DialEdit1 stands on the page; DialEdit7 and DialEdit12 inside group boxes.
    Select(page, 0);
    for (TDialEdit* edit : {page.DialEdit1, page.DialEdit7, page.DialEdit12})
        EXPECT_EQ(shown(edit), face) << "fixed first row";
    Select(page, 1);
    for (TDialEdit* edit : {page.DialEdit1, page.DialEdit7, page.DialEdit12})
        EXPECT_EQ(shown(edit), window);
    // The limit inside its enabled group follows its own check box.
    EXPECT_EQ(shown(page.DialEdit10), face);
    page.CheckBox6->setChecked(true);
    EXPECT_EQ(shown(page.DialEdit10), window);
}

TEST_F(DataBaseWindow, ChangeMaximumCopyAndPasteThroughThePage)
{
    TFormDataBase& w = Open(5);
    auto& page = Page<TFormEDAttrib>();
    {
        // The click opens a modal dialog and does not return until it is closed, so the answer
        // must be in place beforehand. The braces end the answerer's life right after.
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& form = dynamic_cast<TFormDataMaxChange&>(Form);
            form.DialEdit1->SetValue(5);
            form.ButtonOk->click();
        }});
        page.ButtonMax->click();
    }
    EXPECT_EQ(DbAttrib->GetCount(), 5);
    EXPECT_EQ(page.DataList->count(), 5);
    EXPECT_TRUE(w.ButtonApply->isEnabled());
    // Applying disables the button, so that finding it enabled after the paste shows that the
    // paste itself reported a change.
    w.ButtonApply->click();

    // One record pasted rewrites the row of the entry shown.
    Select(page, 1);
    page.DataListPopupMenuPopup();
    page.Menu_DataCopyClick();
    Select(page, 4);
    // Opening the popup decides whether Paste is enabled, so the handler runs again now that the
    // clipboard holds a record.
    page.DataListPopupMenuPopup();
    EXPECT_TRUE(page.Menu_DataPaste->isEnabled());
    page.Menu_DataPasteClick();
    EXPECT_EQ(DbAttrib->GetItem(4)->Name, "Fire");
    EXPECT_EQ(page.DataList->item(4)->text(), "0005:Fire");
    EXPECT_EQ(page.OverEdit1->text(), "Fire");
    EXPECT_TRUE(w.ButtonApply->isEnabled());

    // Another page does not take this page's clipboard block.
    w.Action_CtrlTabExecute();
    auto& status = Page<TFormEDStatus>();
    status.DataListPopupMenuPopup();
    EXPECT_FALSE(status.Menu_DataPaste->isEnabled());
}

TEST_F(DataBaseWindow, ConditionColoursAreSampledFromTheSystemGraphic)
{
    // Smaller than 160 x 80: sample points beyond its right edge take palette entry 0.
    project.Write("System/Frame.bmp",
                  IndexedBmp(100, 80, [](int x, int y) { return 1 + x / 16 + (y >= 64 ? 10 : 0); }));
    // Set before Open, because the page takes its colours from the graphic named in the system
    // record when it is built.
    DbSystem->SystemGraphic = "Frame";
    Open(6);
    auto& page = Page<TFormEDStatus>();
    ASSERT_EQ(page.ColorPicker1->count(), 20);
    // Packs a palette entry with red in the low byte, then green, then blue. Entry 1 is (1, 254,
    // 3) and gives 1 + 65024 + 196608 = 261633; entry 0 gives 65280, so it differs from the black
    // of a missing graphic.
    auto number = [](unsigned i) { return QString::number(i | (255 - i) << 8 | ((i * 3) & 255) << 16); };
    // Samples lie 16 pixels apart. Colour 6 is read at x = 96, inside the width of 100, and gives
    // entry 7, or 17 in the second row; colour 7 would be at x = 112 and falls back to entry 0.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(page.ColorPicker1->itemText(i), i * 16 < 100 ? number(unsigned(1 + i)) : number(0)) << i;
        EXPECT_EQ(page.ColorPicker1->itemText(10 + i), i * 16 < 100 ? number(unsigned(11 + i)) : number(0))
            << i;
    }
}

TEST_F(DataBaseWindow, TerrainBackdropThroughThePicker)
{
    // Larger than 320 x 160: only the top-left part is shown.
    project.Write("Backdrop/Big.bmp",
                  IndexedBmp(400, 200, [](int x, int y) { return x < 320 && y < 160 ? 7 : 9; }));
    TFormDataBase& w = Open(8);
    auto& page = Page<TFormEDGround>();
    Select(page, 1);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& picker = dynamic_cast<TFormSelBackdrop&>(Form);
            // While the picker is open, its global pointer refers to the very dialog being shown.
            EXPECT_EQ(FormSelBackdrop, &picker);
            picker.FileName = "Big";
            picker.accept();
        }});
        page.BitBtn1->click();
    }
    EXPECT_EQ(DbGround->GetItem(1)->BattleBackName, "Big");
    EXPECT_TRUE(w.ButtonApply->isEnabled());
    ASSERT_EQ(page.Backdrop.Width(), 320);
    ASSERT_EQ(page.Backdrop.Height(), 160);
    // The four corners are enough: a shifted or shrunken picture would bring the 9 from outside
    // the top-left part into at least one of them.
    for (int y : {0, 159})
        for (int x : {0, 319})
            EXPECT_EQ(page.Backdrop.ScanLine(y)[x], 7);
    // The board is 80 rows higher than the backdrop, so rows 160 to 239 are not covered by it; the
    // last one is sampled.
    EXPECT_EQ(page.Board.GetHeight(), 240);
    EXPECT_EQ(page.Board.Pixel(0, 239), 0) << "rows below the backdrop stay black";
    EXPECT_NE(page.Board.Pixel(0, 0), 0);

    // Cancel leaves the entry alone.
    w.ButtonApply->click();
    {
        TScopedModalAnswerer forms({[](QDialog& Form) { Form.reject(); }});
        page.BitBtn1->click();
    }
    EXPECT_EQ(DbGround->GetItem(1)->BattleBackName, "Big");
    EXPECT_FALSE(w.ButtonApply->isEnabled());
}

TEST_F(DataBaseWindow, PasteOfSeveralRecordsRefillsTheList)
{
    Open(6);
    auto& page = Page<TFormEDStatus>();
    Select(page, 1);
    {
        // Asks for two records starting at the selected entry, which puts Poison and Sleep on the
        // clipboard.
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& form = dynamic_cast<TFormDataMultiCopy&>(Form);
            form.DialEdit1->SetValue(2);
            form.ButtonOk->click();
        }});
        page.Menu_DataMultiCopyClick();
    }
    // Pasting two records at the first entry writes entries 1 and 2.
    Select(page, 0);
    // Source and target overlap: entry 1 is copied from and written to. The clipboard holds its
    // own copy, so Poison lands in entry 0 although entry 1 becomes Sleep.
    page.Menu_DataPasteClick();
    EXPECT_EQ(DbStatus->GetItem(0)->Name, "Poison");
    EXPECT_EQ(DbStatus->GetItem(1)->Name, "Sleep");
    EXPECT_EQ(page.DataList->item(0)->text(), "0001:Poison");
    EXPECT_EQ(page.DataList->item(1)->text(), "0002:Sleep");
    // The entry shown was itself overwritten, so the edits must be loaded again along with the
    // list.
    EXPECT_EQ(page.OverEdit1->text(), "Poison");
}

TEST_F(DataBaseWindow, ValuesCorrectedWhileLoadingAreNoChange)
{
    // Planted in the records directly, past the limits of the controls. On loading, the edits show
    // the nearest limit, 1000 and 0, while the records keep 5000 and -3 and Apply stays disabled.
    DbAttrib->GetItem(2)->RateC = 5000;
    DbStatus->GetItem(1)->Priority = -3;
    TFormDataBase& w = Open(5);
    Select(Page<TFormEDAttrib>(), 2);
    EXPECT_EQ(Page<TFormEDAttrib>().DialEdit3->Value(), 1000);
    w.Action_CtrlTabExecute();
    Select(Page<TFormEDStatus>(), 1);
    EXPECT_EQ(Page<TFormEDStatus>().DialEdit1->Value(), 0);
    EXPECT_FALSE(w.ButtonApply->isEnabled());
    EXPECT_EQ(DbAttrib->GetItem(2)->RateC, 5000) << "loading writes nothing back";
    EXPECT_EQ(DbStatus->GetItem(1)->Priority, -3);
}

TEST_F(DataBaseWindow, MusicButtonOpensTheListeningPicker)
{
    TFormDataBase& w = Open(5);
    bool listenOnly = false;
    QPoint placed;
    // The callback runs while the picker is open, so what is checked afterwards is copied out into
    // locals captured by reference.
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& picker = dynamic_cast<TFormSelMusic&>(Form);
        EXPECT_EQ(FormSelMusic, &picker);
        listenOnly = picker.ListenOnly;
        // Measured from the window's client origin, so the expected (8, 176) holds wherever the
        // window stands on the screen.
        placed = picker.frameGeometry().topLeft() - w.mapToGlobal(QPoint(0, 0));
        picker.accept();
    }});
    w.MenuButtonMusicClick();
    EXPECT_EQ(forms.FormsShown(), 1);
    EXPECT_TRUE(listenOnly);
    EXPECT_EQ(placed, QPoint(8, 176));
    // The global pointer is null again once the picker has closed.
    EXPECT_EQ(FormSelMusic, nullptr);
    EXPECT_FALSE(w.ButtonApply->isEnabled()) << "listening changes nothing";
}

} // namespace
