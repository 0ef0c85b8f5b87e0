/*
 * Opens the dialogs that pick a numbered switch or variable and edit the names, and checks the
 * catalogs they write to. SetUp fills the switch catalog, Run shows a switch picker and lets the
 * test's function work it, and the test then looks at the returned result and at the catalog. Ids
 * count from 1 and catalog indexes from 0, so id 4 is GetItem(3). Edits stay in the picker until
 * Apply or OK, which is why most catalog checks come after the picker has closed.
 */
#include "SelSwitch.h"

#include "CodePage.h"
#include "DataListDialogs.h"
#include "DialEdit.h"
#include "ListControls.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "TD_DataBase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NumberPickers : public ::testing::Test {
protected:
    // Sixty entries make three full groups of twenty, enough to test both ends and the steps
    // between groups.
    void SetUp() override { SetCount(*DbSwitch, 60); }
    static void SetCount(TCatalog& catalog, int count)
    {
        TTavDataBase::ResetCatalog(catalog, count);
        // Entry i has id i + 1. Ids ending in 3 (3, 13, 23 and so on) get an empty name, so
        // unnamed entries occur in each group; the rest are called Flag and their id.
        for (int i = 0; i < count; ++i)
            catalog.GetItem(i)->Name = (i + 1) % 10 == 3 ? "" : "Flag" + std::to_string(i + 1);
    }
    // Runs the switch picker preset with Id; Work answers it. Returns {ok, id, namesChanged}.
    struct Result {
        bool ok;
        int id;
        bool namesChanged;
    };
    Result Run(int Id, std::function<void(TFormSelSwitch&)> Work, std::vector<TModalAnswerer> More = {})
    {
        // The first answer works the picker itself; those in More serve, in order, the dialogs it
        // opens. Capturing Work by reference is sound because the answerer ends with this call.
        std::vector<TModalAnswerer> answers{[&](QDialog& d) { Work(dynamic_cast<TFormSelSwitch&>(d)); }};
        answers.insert(answers.end(), More.begin(), More.end());
        TScopedModalAnswerer answerer(answers);
        // The id starts as the preset, so a cancelled picker reports the number it was given.
        Result r{false, Id, false};
        // The changed flag is read whatever the result, before the picker is released.
        std::unique_ptr<TFormSelSwitch> form(new TFormSelSwitch(nullptr));
        // The global points to the form only while it runs and is cleared before the form is
        // destroyed on return, so it never dangles.
        FormSelSwitch = form.get();
        // The preset has to be in place before the dialog is shown, since the opening group and
        // row are worked out from it.
        form->SelectedId = Id;
        r.ok = ExecModal(*form) == QDialog::Accepted;
        if (r.ok)
            r.id = form->SelectedId;
        r.namesChanged = form->NamesChanged;
        FormSelSwitch = nullptr;
        return r;
    }
    static QStringList Texts(QListWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    }
    TTavDataBase db;
};

TEST_F(NumberPickers, OpensOnThePresetNumber)
{
    const struct {
        // Preset 45 is index 44, so group 44 / 20 = 2 and row 44 % 20 = 4. Numbers outside 1 to 60
        // open on the first entry, and OK then returns 1.
        int preset;
        int group, row, result;
    } cases[] = {{45, 2, 4, 45}, {1, 0, 0, 1}, {60, 2, 19, 60}, {0, 0, 0, 1}, {61, 0, 0, 1}, {-3, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        const Result r = Run(c.preset, [&](TFormSelSwitch& f) {
            EXPECT_EQ(f.GroupList->currentRow(), c.group);
            EXPECT_EQ(f.DataList->currentRow(), c.row);
            EXPECT_EQ(f.Label1->text(), QString::asprintf("%.4d:", c.result));
            f.ButtonOk->click();
        });
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.id, c.result);
        EXPECT_FALSE(r.namesChanged);
    }
}

TEST_F(NumberPickers, GroupAndRowTexts)
{
    // With 47 entries the last group is a short one: it ends at 47 and lists seven rows.
    SetCount(*DbSwitch, 47);
    Run(45, [](TFormSelSwitch& f) {
        EXPECT_EQ(Texts(f.GroupList), (QStringList{"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0047 ]"}));
        EXPECT_EQ(f.DataList->count(), 7);
        EXPECT_EQ(f.DataList->item(0)->text(), QStringLiteral("0041:Flag41"));
        EXPECT_EQ(f.DataList->item(1)->text(), QStringLiteral("0042:Flag42"));
        EXPECT_EQ(f.DataList->item(2)->text(), QStringLiteral("0043:")); // no name
        EXPECT_EQ(f.OverEdit1->text(), QStringLiteral("Flag45"));
    });
}

TEST_F(NumberPickers, PreviousAndNextCrossGroups)
{
    // Number 20 is the last row of the first group, so one step forward has to change the group
    // and start at row 0, and one step back has to undo both.
    Run(20, [](TFormSelSwitch& f) {
        f.activateWindow();
        // Shortcuts reach a window only while it is active, so the keys wait for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        EXPECT_EQ(f.SelectedId, 21);
        EXPECT_EQ(f.GroupList->currentRow(), 1);
        EXPECT_EQ(f.DataList->currentRow(), 0);
        QTest::keyClick(&f, Qt::Key_F4);
        EXPECT_EQ(f.SelectedId, 20);
        QTest::keyClick(&f, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(f.SelectedId, 19);
        QTest::keyClick(&f, Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(f.SelectedId, 20);
        // At the ends nothing moves.
        f.SelectedId = 1;
        f.GroupList->setCurrentRow(0);
        f.GroupList->OnClick(f.GroupList);
        f.DataList->setCurrentRow(0);
        f.DataList->OnClick(f.DataList);
        QTest::keyClick(&f, Qt::Key_F4);
        EXPECT_EQ(f.SelectedId, 1);
        // Group 2, row 19 is 2 * 20 + 19 + 1 = 60, the last number.
        f.GroupList->setCurrentRow(2);
        f.GroupList->OnClick(f.GroupList);
        f.DataList->setCurrentRow(19);
        f.DataList->OnClick(f.DataList);
        QTest::keyClick(&f, Qt::Key_F5);
        EXPECT_EQ(f.SelectedId, 60);
    });
}

TEST_F(NumberPickers, RenamingIsWrittenOnlyByApplyOrOk)
{
    // Rename, then Cancel: nothing written.
    Result r = Run(4, [](TFormSelSwitch& f) {
        // Entering the name box selects the name, so typing replaces it.
        QApplication::setActiveWindow(&f);
        f.OverEdit1->setFocus();
        // The single letter must replace "Flag4" entirely, and the list row follows while typing,
        // before anything is written.
        QTest::keyClicks(f.OverEdit1, "X");
        EXPECT_TRUE(f.ButtonApply->isEnabled());
        EXPECT_EQ(f.DataList->currentItem()->text(), QStringLiteral("0004:X"));
        f.ButtonCancel->click();
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.namesChanged);
    EXPECT_EQ(DbSwitch->GetItem(3)->Name, "Flag4");

    // Rename, Apply, then Cancel: written, and the caller learns of it.
    r = Run(4, [](TFormSelSwitch& f) {
        f.OverEdit1->selectAll();
        QTest::keyClicks(f.OverEdit1, "Door");
        // Apply writes at once and goes grey again. The later Cancel doesn't undo it, so a caller
        // must look at NamesChanged even when the dialog was rejected.
        f.ButtonApply->click();
        EXPECT_FALSE(f.ButtonApply->isEnabled());
        f.ButtonCancel->click();
    });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.namesChanged);
    EXPECT_EQ(DbSwitch->GetItem(3)->Name, "Door");

    // OK writes while Apply is enabled; names longer than 20 bytes cannot be typed.
    r = Run(5, [](TFormSelSwitch& f) {
        f.OverEdit1->selectAll();
        // Of the 26 letters the first twenty get in, up to t; the others are ignored.
        QTest::keyClicks(f.OverEdit1, "abcdefghijklmnopqrstuvwxyz");
        f.ButtonOk->click();
    });
    EXPECT_TRUE(r.namesChanged);
    EXPECT_EQ(DbSwitch->GetItem(4)->Name, "abcdefghijklmnopqrst");
}

TEST_F(NumberPickers, PopupCopyPasteAndClear)
{
    // Starts from an empty clipboard, because its content outlives a test and would enable Paste.
    QApplication::clipboard()->clear();
    Run(2, [](TFormSelSwitch& f) {
        // Emitting the signal has the picker refresh its menu items without opening the menu.
        emit f.DataListPopupMenu->aboutToShow();
        EXPECT_FALSE(f.MenuPaste->isEnabled());
        f.MenuCopy->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Flag2"));
        emit f.DataListPopupMenu->aboutToShow();
        EXPECT_TRUE(f.MenuPaste->isEnabled());

        f.DataList->setCurrentRow(6);
        f.DataList->OnClick(f.DataList);
        // Only the name is pasted: row 6 keeps its own number, 0007.
        f.MenuPaste->trigger();
        EXPECT_EQ(f.DataList->item(6)->text(), QStringLiteral("0007:Flag2"));
        EXPECT_EQ(f.OverEdit1->text(), QStringLiteral("Flag2"));
        f.DataList->setCurrentRow(0);
        f.DataList->OnClick(f.DataList);
        f.MenuClear->trigger();
        EXPECT_EQ(f.DataList->item(0)->text(), QStringLiteral("0001:"));
        EXPECT_EQ(f.OverEdit1->text(), QString());
        EXPECT_TRUE(f.ButtonApply->isEnabled());
        f.ButtonOk->click();
    });
    EXPECT_EQ(DbSwitch->GetItem(6)->Name, "Flag2");
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "");
}

TEST_F(NumberPickers, PasteTakesTheFirstLineWithinTwentyBytes)
{
    // The expected bytes of ten characters in code page 932, two bytes each, which fill the limit
    // of twenty exactly.
    std::string tenSun;
    for (int i = 0; i < 10; ++i)
        tenSun += "\x93\xfa";
    struct Case {
        int CodePage;
        QString Clipboard;
        std::string Name;
    };
    const Case cases[] = {
        {1252, QStringLiteral("Gate\r\nsecond line"), "Gate"},
        {1252, QStringLiteral("Gate\nsecond"), "Gate"},
        {1252, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrst"},
        // Eleven double-byte characters: ten fit, none is split.
        {932, QString(11, QChar(0x65e5)), tenSun},
    };
    for (const Case& c : cases) {
        // The limit counts bytes in the current code page, not characters: the eleven characters
        // of the last case would need 22. The setting is global, so it is put back after the loop.
        SetCodePage(c.CodePage);
        QApplication::clipboard()->setText(c.Clipboard);
        Run(3, [](TFormSelSwitch& f) {
            f.MenuPaste->trigger();
            f.ButtonOk->click();
        });
        EXPECT_EQ(DbSwitch->GetItem(2)->Name, c.Name);
    }
    ResetCodePage();
}

TEST_F(NumberPickers, ALongerStoredNameShowsWholeAndRefusesTyping)
{
    DbSwitch->GetItem(1)->Name = "A name longer than twenty bytes";
    Run(2, [](TFormSelSwitch& f) {
        EXPECT_EQ(f.OverEdit1->text(), QStringLiteral("A name longer than twenty bytes"));
        // Moves the cursor to the end and drops the selection. Otherwise the typed character would
        // replace the whole name, and the result would be short enough to accept.
        f.OverEdit1->end(false);
        QTest::keyClicks(f.OverEdit1, "!");
        EXPECT_FALSE(f.ButtonApply->isEnabled());
        // Nothing was edited and Apply is disabled, so OK leaves the 31-byte name uncut.
        f.ButtonOk->click();
    });
    EXPECT_EQ(DbSwitch->GetItem(1)->Name, "A name longer than twenty bytes");
}

TEST_F(NumberPickers, ChangingTheMaximum)
{
    SetCount(*DbSwitch, 50);
    // Builds the answer for the change-maximum dialog: it enters the count and presses OK.
    auto answerMax = [](int count) -> TModalAnswerer {
        return [count](QDialog& d) {
            auto& m = dynamic_cast<TFormDataMaxChange&>(d);
            m.DialEdit1->SetValue(count);
            m.ButtonOk->click();
        };
    };
    // Lowering to 10 (confirmed) and OK deletes switches 11 to 50.
    TScopedMessageBoxAnswerer boxes({IDYES});
    Result r = Run(45,
                   [](TFormSelSwitch& f) {
                       // The preset 45 sits in the third group at row 4; with ten entries left
                       // only the first group remains.
                       f.ButtonMax->click();
                       EXPECT_EQ(f.GroupList->count(), 1);
                       EXPECT_EQ(f.DataList->count(), 10);
                       // The last group, as the old one fell off; its row index 4 is still valid.
                       EXPECT_EQ(f.SelectedId, 5);
                       EXPECT_EQ(DbSwitch->GetCount(), 50); // not written yet
                       f.ButtonOk->click();
                   },
                   {answerMax(10)});
    EXPECT_TRUE(r.namesChanged);
    EXPECT_EQ(r.id, 5);
    ASSERT_EQ(DbSwitch->GetCount(), 10);
    EXPECT_EQ(DbSwitch->GetItem(9)->Id, 10);
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "Flag1");

    // Growing to 25 adds empty entries with their ids.
    r = Run(3,
            [](TFormSelSwitch& f) {
                f.ButtonMax->click();
                EXPECT_EQ(f.GroupList->item(1)->text(), QStringLiteral("[ 0021 - 0025 ]"));
                // Apply followed by Cancel shows that a new maximum, like a new name, is written
                // by Apply and reported through NamesChanged.
                f.ButtonApply->click();
                f.ButtonCancel->click();
            },
            {answerMax(25)});
    EXPECT_TRUE(r.namesChanged);
    ASSERT_EQ(DbSwitch->GetCount(), 25);
    EXPECT_EQ(DbSwitch->GetItem(24)->Id, 25);
    EXPECT_EQ(DbSwitch->GetItem(24)->Name, "");
    // This name was empty from the start, as id 3 is one of the unnamed entries; growing did not
    // clear it.
    EXPECT_EQ(DbSwitch->GetItem(2)->Name, "");

    // Cancelling the change-maximum dialog changes nothing.
    r = Run(3,
            [](TFormSelSwitch& f) {
                f.ButtonMax->click();
                EXPECT_FALSE(f.ButtonApply->isEnabled());
                f.ButtonOk->click();
            },
            {[](QDialog& d) { d.reject(); }});
    EXPECT_FALSE(r.namesChanged);
    EXPECT_EQ(DbSwitch->GetCount(), 25);
}

TEST_F(NumberPickers, VariablePickerWorksOnTheVariableNames)
{
    SetCount(*DbVariable, 30);
    // Run handles only the switch picker, so this form is built and shown directly, without a
    // modal loop.
    TFormSelVariable form;
    form.SelectedId = 22;
    form.show();
    EXPECT_EQ(form.OverEdit1->text(), QStringLiteral("Flag22"));
    form.OverEdit1->selectAll();
    QTest::keyClicks(form.OverEdit1, "Gold");
    form.ButtonOk->click();
    EXPECT_EQ(DbVariable->GetItem(21)->Name, "Gold");
    // Both catalogs start with the same name at this number, so a picker writing to the wrong one
    // would show up here.
    EXPECT_EQ(DbSwitch->GetItem(21)->Name, "Flag22");
    EXPECT_TRUE(form.NamesChanged);
}

TEST_F(NumberPickers, EmptyCatalogNeverIndexesANameThatIsNotThere)
{
    // With no entries there is no row to select, yet typing, Clear and Copy can still be
    // triggered. None of them may touch a name or enable Apply, and OK must not add an entry.
    DbSwitch->Clear();
    Run(1, [](TFormSelSwitch& f) {
        EXPECT_EQ(f.DataList->count(), 0);
        QTest::keyClicks(f.OverEdit1, "A");
        f.MenuClear->trigger();
        f.MenuCopy->trigger();
        EXPECT_FALSE(f.ButtonApply->isEnabled());
        f.ButtonOk->click();
    });
    EXPECT_EQ(DbSwitch->GetCount(), 0);
}

TEST_F(NumberPickers, CatalogWithGapsGetsOnlyTheNamesItHolds)
{
    // Ids 1, 3, 4: lowering the maximum to 1 deletes ids 2 and 3 but leaves 4, so the catalog
    // keeps more entries than the picker has names.
    SetCount(*DbSwitch, 4);
    // Leaves three entries, so from here on an entry's index no longer equals its id minus one.
    DbSwitch->DeleteById(2);
    TScopedMessageBoxAnswerer boxes({IDYES});
    const Result r = Run(1,
                         [](TFormSelSwitch& f) {
                             f.ButtonMax->click();
                             f.OverEdit1->selectAll();
                             QTest::keyClicks(f.OverEdit1, "First");
                             f.ButtonOk->click();
                         },
                         {[](QDialog& d) {
                             auto& m = dynamic_cast<TFormDataMaxChange&>(d);
                             m.DialEdit1->SetValue(1);
                             m.ButtonOk->click();
                         }});
    EXPECT_TRUE(r.namesChanged);
    // Ids 1 and 4 remain, while the picker holds one name. Writing must stop at that one, so the
    // second entry keeps Flag4.
    ASSERT_EQ(DbSwitch->GetCount(), 2);
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "First");
    EXPECT_EQ(DbSwitch->GetItem(1)->Id, 4);
    EXPECT_EQ(DbSwitch->GetItem(1)->Name, "Flag4");
}

} // namespace
