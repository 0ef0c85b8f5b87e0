// The vocabulary page: five sub-pages built one at a time, each edit writing its field of the
// vocabulary record within its byte limit, no change reported while the edits are filled.
#include "CodePage.h"
#include "DbFixture.h"
#include "DialEdit.h"
#include "ED_DataBase.h"
#include "ED_Vocabulary.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"
#include "TD_Vocabulary.h"
#include "TestFolders.h"
#include "Typing.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Position of the vocabulary page among the tabs of the database window.
constexpr int VocabularyTab = 10;

// Fixture that builds its own project folder, database and window. Several globals are redirected
// for a test: SetUp points them at this test's objects and TearDown puts them back, so tests do
// not depend on the order in which they run.
class VocabularyPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder = ProjectFolder;
        // Redirected before the database is filled and saved, so that the files go into the
        // temporary project.
        ProjectFolder = project.Path();
        db = std::make_unique<TTavDataBase>();
        DataBase = db.get();
        ardtest::FillDataBase(*db);
        // Puts the starting state on disk, which gives the reload behind Cancel something to read.
        db->Save();
        LastVocabularyTab = 0;
    }
    void TearDown() override
    {
        // The window goes first, while the database its pages work on still exists; the global
        // pointer is cleared before the object it points to is freed. The code page is reset
        // because one test changes it.
        window.reset();
        DataBase = nullptr;
        db.reset();
        ProjectFolder = savedFolder;
        LastDataBaseTab = 0;
        LastVocabularyTab = 0;
        ResetCodePage();
    }
    // Opens the window on the vocabulary tab and lets the page paint once.
    TFormEDVocabulary& Open()
    {
        // Decides which page the new window opens on, so it has to be set before the constructor
        // runs.
        LastDataBaseTab = VocabularyTab;
        window = std::make_unique<TFormDataBase>(&owner);
        window->show();
        auto* page = qobject_cast<TFormEDVocabulary*>(window->CurrentPage());
        EXPECT_NE(page, nullptr);
        if (page)
            page->grab(); // the first paint builds the sub-page
        return *page;
    }
    static TOverEdit* Edit(TFormEDVocabulary& Page, const char* Name)
    {
        TFormEDVocabPage* sub = Page.SubPage();
        // These checks are not fatal because gtest's fatal ones need a function returning void. A
        // missing sub-page or edit is recorded as a failure and returned as null, for the caller
        // to stop on.
        EXPECT_NE(sub, nullptr);
        TOverEdit* edit = sub ? sub->Edit(Name) : nullptr;
        EXPECT_NE(edit, nullptr) << Name;
        return edit;
    }

    ardtest::TempProject project;
    std::string savedFolder;
    std::unique_ptr<TTavDataBase> db;
    QWidget owner;
    // Declared after owner and therefore destroyed before it. As the Qt parent, owner would
    // otherwise delete the window while this pointer still held it.
    std::unique_ptr<TFormDataBase> window;
};

TEST_F(VocabularyPage, FirstOpeningShowsSubPageOneAndTheLastTabIsRemembered)
{
    EXPECT_TRUE(TFormDataBase::PageAvailable(VocabularyTab));
    TFormEDVocabulary& page = Open();
    ASSERT_NE(page.SubPage(), nullptr);
    EXPECT_EQ(page.SubPage()->objectName(), "FormEDVocabPage1");
    EXPECT_EQ(page.SubPage()->parentWidget(), page.Foundation);
    EXPECT_TRUE(page.SubPage()->isVisible());

    // Tab 3 holds the sub-page named with a 4, since the names count from 1.
    page.TabControl->setCurrentIndex(3);
    ASSERT_NE(page.SubPage(), nullptr);
    EXPECT_EQ(page.SubPage()->objectName(), "FormEDVocabPage4");
    EXPECT_TRUE(FormEDVocabPage1.isNull()) << "one sub-page at a time";
    EXPECT_TRUE(page.Foundation->isVisible());
    EXPECT_FALSE(window->ButtonApply->isEnabled()) << "switching sub-pages is no change";

    // Closing the window must leave the current tab in LastVocabularyTab, from which the next
    // opening starts.
    window.reset();
    EXPECT_EQ(LastVocabularyTab, 3);
    TFormEDVocabulary& again = Open();
    EXPECT_EQ(again.TabControl->currentIndex(), 3);
    ASSERT_NE(again.SubPage(), nullptr);
    EXPECT_EQ(again.SubPage()->objectName(), "FormEDVocabPage4");
}

TEST_F(VocabularyPage, EachEditWritesItsFieldAndReportsTheChange)
{
    struct Case {
        int Tab;
        const char* Edit;
        int FieldId;
    };
    // Taken from the first and last edits of the groups and from places where the ids do not
    // simply count on: J11 is 93 but J12 is 95, and M14 is 128 while M17 is 127.
    const Case cases[] = {
        {0, "A10", 1},   {0, "A81", 9},   {0, "A90", 10},  {0, "B10", 11},  {0, "B90", 19},  {1, "C10", 20},
        {1, "C90", 28},  {1, "D10", 29},  {1, "D90", 37},  {2, "E10", 41},  {2, "E31", 44},  {2, "E32", 45},
        {2, "E90", 51},  {2, "F10", 54},  {2, "F90", 64},  {3, "G10", 67},  {3, "G90", 77},  {3, "H10", 80},
        {3, "H21", 84},  {3, "I10", 85},  {3, "I21", 89},  {3, "J10", 92},  {3, "J11", 93},  {3, "J12", 95},
        {4, "L17", 108}, {4, "L18", 110}, {4, "L19", 112}, {4, "L22", 117}, {4, "M13", 126}, {4, "M14", 128},
        {4, "M17", 127}, {4, "M20", 131}, {4, "M29", 140}, {4, "N30", 151}, {4, "N40", 148}, {4, "N60", 153},
    };
    TFormEDVocabulary& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edit);
        page.TabControl->setCurrentIndex(c.Tab);
        // Looked up anew in every round, because changing the tab destroys the previous sub-page
        // together with its edits.
        TOverEdit* edit = Edit(page, c.Edit);
        ASSERT_NE(edit, nullptr);
        // Starts from a disabled Apply, so that the button turning on can be credited to this
        // edit.
        window->ButtonApply->click();
        ASSERT_FALSE(window->ButtonApply->isEnabled());
        edit->setText("ok");
        EXPECT_EQ(*DbVocabulary->Text(c.FieldId), "ok");
        EXPECT_TRUE(window->ButtonApply->isEnabled());
    }
}

// Writes a different text through every edit found and then reads the fields back. With 120 edits,
// 120 fields and 120 different texts, no field can be left out and no two edits can share one.
TEST_F(VocabularyPage, TheFiveSubPagesCoverEveryFieldOnce)
{
    TFormEDVocabulary& page = Open();
    int n = 0;
    for (int tab = 0; tab < VocabularySubPageCount; ++tab) {
        page.TabControl->setCurrentIndex(tab);
        ASSERT_NE(page.SubPage(), nullptr);
        for (TOverEdit* edit : page.SubPage()->findChildren<TOverEdit*>()) {
            // Two characters fit every field, the short forms included.
            edit->setText(QString("%1%2").arg(QChar('a' + n / 26)).arg(QChar('a' + n % 26)));
            ++n;
        }
    }
    EXPECT_EQ(n, 120);
    std::set<std::string> texts;
    int fields = 0;
    for (int id = 0; id < 200; ++id)
        if (const std::string* text = DbVocabulary->Text(id)) {
            ++fields;
            EXPECT_EQ(text->size(), 2u) << "field " << id << " has no edit";
            texts.insert(*text);
        }
    EXPECT_EQ(fields, 120);
    EXPECT_EQ(texts.size(), 120u) << "two edits write the same field";
}

TEST_F(VocabularyPage, EditsRefuseInputBeyondTheByteLimitsOfTheirFields)
{
    struct Case {
        int Tab;
        const char* Edit;
        int FieldId;
        int Limit;
    };
    const Case cases[] = {
        {0, "A10", 1, 30},  {0, "A70", 7, 38},  {0, "A80", 8, 10},   {1, "C90", 28, 14},  {1, "D80", 36, 16},
        {2, "E30", 43, 12}, {2, "F40", 59, 50}, {3, "H11", 81, 20},  {3, "J12", 95, 6},   {4, "M13", 126, 8},
        {4, "M14", 128, 2}, {4, "M17", 127, 2}, {4, "L20", 114, 16}, {4, "N10", 146, 50},
    };
    TFormEDVocabulary& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edit);
        page.TabControl->setCurrentIndex(c.Tab);
        TOverEdit* edit = Edit(page, c.Edit);
        ASSERT_NE(edit, nullptr);
        edit->setText(QString());
        // Types three letters more than fit. For L20, 19 are typed and 16 remain, both in the edit
        // and in the record.
        QTest::keyClicks(edit, QString(c.Limit + 3, 'y'));
        EXPECT_EQ(*DbVocabulary->Text(c.FieldId), std::string(size_t(c.Limit), 'y'));
        EXPECT_EQ(edit->text(), QString(c.Limit, 'y'));
    }

    // A full field refuses a letter typed at its start: nothing is cut and nothing changes.
    page.TabControl->setCurrentIndex(3);
    TOverEdit* terms = Edit(page, "J12");
    terms->setText("ABCDEF");
    // Turns Apply off, so that a refused key reporting a change would show in the last check.
    window->ButtonApply->click();
    terms->setCursorPosition(0);
    QTest::keyClicks(terms, "X");
    EXPECT_EQ(terms->text(), "ABCDEF");
    EXPECT_EQ(*DbVocabulary->Text(95), "ABCDEF");
    EXPECT_FALSE(window->ButtonApply->isEnabled());

    // Limits count bytes of the code page: one double-byte character fills a short form.
    SetCodePage(932);
    page.TabControl->setCurrentIndex(4);
    TOverEdit* edit = Edit(page, "M15");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString());
    ardtest::TypeText(edit, QString::fromUtf8("\u65e5\u672c"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("\u65e5"));
    // The record holds bytes of the code page while the edit holds Unicode. In code page 932 the
    // first character is the two bytes 93 FA, which uses up the limit, so the second character is
    // refused.
    EXPECT_EQ(*DbVocabulary->Text(129), "\x93\xfa");
}

TEST_F(VocabularyPage, FillingTheEditsIsNoChange)
{
    *DbVocabulary->Text(1) = "appears!";
    // Text 10 of shop 2 is field 77, the one edited by G90: that shop's texts begin at field 67
    // with G10.
    DbVocabulary->GetShop(2)->Texts[10] = "Thank you";
    DbVocabulary->GetInn(1)->Texts[0] = "It costs";
    // Longer than its edit allows: shown as stored, not cut while loading.
    *DbVocabulary->Text(128) = "Lvl";
    // Saved again, so that the file and the memory agree on the changed texts before the window
    // opens.
    db->Save();

    TFormEDVocabulary& page = Open();
    EXPECT_EQ(Edit(page, "A10")->text(), "appears!");
    page.TabControl->setCurrentIndex(3);
    EXPECT_EQ(Edit(page, "G90")->text(), "Thank you");
    EXPECT_EQ(Edit(page, "I10")->text(), "It costs");
    page.TabControl->setCurrentIndex(4);
    EXPECT_EQ(Edit(page, "M14")->text(), "Lvl");
    EXPECT_EQ(*DbVocabulary->Text(128), "Lvl");
    EXPECT_FALSE(window->ButtonApply->isEnabled());
    // Typing into it is refused; shortening it writes what is left.
    TOverEdit* level = Edit(page, "M14");
    // At the end of the three stored letters, one more than the limit of 2 that M14 has.
    level->setCursorPosition(3);
    QTest::keyClicks(level, "s");
    EXPECT_EQ(*DbVocabulary->Text(128), "Lvl");
    EXPECT_FALSE(window->ButtonApply->isEnabled());
    QTest::keyClick(level, Qt::Key_Backspace);
    EXPECT_EQ(*DbVocabulary->Text(128), "Lv");
    EXPECT_TRUE(window->ButtonApply->isEnabled());
}

TEST_F(VocabularyPage, ApplyWritesTheEditsAndCancelDropsLaterOnes)
{
    // A copy and not a reference, because the edit and the reload both change the text it is taken
    // from.
    const std::string fight = *DbVocabulary->Text(101);
    TFormEDVocabulary& page = Open();
    Edit(page, "A50")->setText("Victory!");
    // Leaves the first sub-page, and with it the edit just changed, before Apply is clicked; the
    // text must already be in the record by then.
    page.TabControl->setCurrentIndex(2);
    Edit(page, "F30")->setText("Buy");
    EXPECT_EQ(DbVocabulary->GetShop(1)->Texts[2], "Buy");
    window->ButtonApply->click();
    EXPECT_FALSE(window->ButtonApply->isEnabled());

    page.TabControl->setCurrentIndex(4);
    // L10 edits field 101, whose text was copied at the start.
    Edit(page, "L10")->setText("Brawl");
    EXPECT_TRUE(window->ButtonApply->isEnabled());
    window->ButtonCancel->click();
    EXPECT_FALSE(window->isVisible());
    // The reload kept what Apply wrote and dropped the later edit.
    EXPECT_EQ(*DbVocabulary->Text(5), "Victory!");
    EXPECT_EQ(DbVocabulary->GetShop(1)->Texts[2], "Buy");
    EXPECT_EQ(*DbVocabulary->Text(101), fight);
}

} // namespace
