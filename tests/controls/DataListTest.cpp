/*
 * Checks the helpers that show a catalog in a list box, and the two dialogs that change its length
 * or copy a run of its entries. Fill gives each entry a name and level that betray its original
 * id, and PageFixture supplies a shown window with a page and a list. The dialogs are modal, so
 * their answers are queued in scoped answerers before the call under test; each lambda serves one
 * dialog, in order.
 */
#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Catalog.h"
#include "Clipboard.h"
#include "ControlTestSupport.h"
#include "DataListDialogs.h"
#include "DataListHelpers.h"
#include "DialEdit.h"
#include "ListControls.h"
#include "MessageBoxService.h"
#include "TD_DataBase.h"
#include "ModalDialogs.h"

namespace {

class TNamedEntry : public TCatalogItem {
public:
    // While the base constructor runs, virtual calls do not reach this class, so Clear is called
    // here. It also gives Level its first value.
    explicit TNamedEntry(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override
    {
        Name.clear();
        Level = 1;
    }
    int32_t Level;
    const TCatalogFieldTable& Fields() const override
    {
        // Built on the first call and shared by all entries, so the returned reference stays
        // valid.
        static const TCatalogFieldTable table{FieldString<1, &TNamedEntry::Name, true>,
                                              FieldInt<2, &TNamedEntry::Level, 1>};
        return table;
    }
};
using TNamedList = TCatalogOf<TNamedEntry>;

void Fill(TNamedList& List, int Count)
{
    // Ids start at 1 while rows start at 0. Entry 7 gets "N7" and level 17, which still tell where
    // it came from after a copy has renumbered it.
    for (int id = 1; id <= Count; ++id) {
        TNamedEntry* e = List.GetOrCreate(id);
        e->Name = "N" + std::to_string(id);
        e->Level = 10 + id;
    }
}

QStringList Rows(const QListWidget& List)
{
    QStringList rows;
    for (int i = 0; i < List.count(); ++i)
        rows << List.item(i)->text();
    return rows;
}

// A page inside a window, with its list.
struct PageFixture {
    // The window must stay the first member: members are built in declaration order, the page
    // takes the window as its parent and the list takes the page. The window deletes both at its
    // end.
    ShownWindow Shown{640, 560};
    QWidget* Page = new QWidget(&Shown.Window);
    TSmartListBox* DataList = new TSmartListBox(Page);
    TNamedList Catalog;
    PageFixture()
    {
        Page->setGeometry(30, 0, 600, 540);
        DataList->setGeometry(0, 0, 150, 200);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        Page->show();
    }
};

TFormDataMaxChange& MaxForm(QDialog& Form)
{
    auto* form = dynamic_cast<TFormDataMaxChange*>(&Form);
    EXPECT_NE(form, nullptr);
    return *form;
}

} // namespace

TEST(DataList, RowTextsAndLookups)
{
    TNamedList list;
    Fill(list, 3);
    list.GetById(2)->Name.clear();
    EXPECT_EQ(FormatDataListRow(list, 0), "0001:N1");
    // FormatDataListRow takes a row and DataItemName an id, so row 1 and id 2 are the same entry.
    // An empty name is not the same as a missing entry, which gives "?".
    EXPECT_EQ(FormatDataListRow(list, 1), "0002:");
    EXPECT_EQ(DataItemName(&list, 2), "");
    EXPECT_EQ(DataItemName(&list, 4), "?");
    EXPECT_EQ(DataItemName(nullptr, 1), "?");
}

TEST(DataList, CaptionsAndNamesFromTheDatabase)
{
    {
        // The inner scope ends the database before the last two checks, which expect "?" for ids
        // that had names a moment ago.
        TTavDataBase db;
        TTavDataBase::ResetCatalog(*DbSwitch, 12);
        DbSwitch->GetById(7)->Name = "Door";
        DbVariable->GetById(1)->Name = "Gold";
        DbPlayer->GetById(1)->Name = "Alex";
        DbCommonEvent->GetById(1)->Name.clear();
        EXPECT_EQ(GetSwitchCaption(7), "0007:Door");
        // Entry 12 exists without a name, and its caption drops the colon, unlike a list row,
        // which would read "0012:". Id 13 lies past the end.
        EXPECT_EQ(GetSwitchCaption(12), "0012");
        EXPECT_EQ(GetSwitchCaption(13), "?");
        EXPECT_EQ(GetVariableCaption(1), "0001:Gold");
        EXPECT_EQ(GetHeroName(1), "Alex");
        EXPECT_EQ(GetHeroName(2), "?");
        EXPECT_EQ(GetCommonEventName(1), "");
        EXPECT_EQ(GetItemName(0), "?");
    }
    EXPECT_EQ(GetSwitchCaption(7), "?"); // no database
    EXPECT_EQ(GetHeroName(1), "?");
}

TEST(DataList, EmptyCatalogGainsEntryOne)
{
    TSmartListBox list;
    TNamedList catalog;
    // Filling from an empty catalog changes the catalog itself, not just the list.
    FillDataList(&list, catalog);
    ASSERT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(catalog.GetItem(0)->Id, 1);
    EXPECT_EQ(Rows(list), QStringList{"0001:"});
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(DataList, RefillRepairsTheSelection)
{
    PageFixture f;
    Fill(f.Catalog, 30);
    FillDataList(f.DataList, f.Catalog);
    EXPECT_EQ(f.DataList->count(), 30);
    EXPECT_EQ(f.DataList->currentRow(), 29); // nothing was selected: the last row

    // Puts row 5 at the top and selects row 12; a refill with the same 30 entries must keep both.
    RestoreDataListPosition(f.DataList, 5, 12);
    EXPECT_EQ(DataListTopRow(f.DataList), 5);
    EXPECT_EQ(f.DataList->currentRow(), 12);
    FillDataList(f.DataList, f.Catalog);
    EXPECT_EQ(f.DataList->currentRow(), 12);
    EXPECT_EQ(DataListTopRow(f.DataList), 5);

    // Row 25 is gone once ids 11 to 30 are deleted, so the refill selects the last of the ten rows
    // left, row 9.
    f.DataList->setCurrentRow(25);
    for (int id = 11; id <= 30; ++id)
        f.Catalog.DeleteById(id);
    FillDataList(f.DataList, f.Catalog);
    EXPECT_EQ(f.DataList->count(), 10);
    EXPECT_EQ(f.DataList->currentRow(), 9);

    // A restored row past the end selects the first row, whereas a refill falls back to the last.
    RestoreDataListPosition(f.DataList, 0, 40);
    EXPECT_EQ(f.DataList->currentRow(), 0);
}

TEST(DataList, RefreshRewritesTheSelectedRow)
{
    PageFixture f;
    Fill(f.Catalog, 5);
    FillDataList(f.DataList, f.Catalog);
    f.DataList->setCurrentRow(2);
    // Two names change in the catalog but just the selected row is rewritten, so row 3 still shows
    // its old text.
    f.Catalog.GetItem(2)->Name = "Renamed";
    f.Catalog.GetItem(3)->Name = "Other";
    RefreshDataListRow(f.DataList, f.Catalog);
    EXPECT_EQ(f.DataList->item(2)->text(), "0003:Renamed");
    EXPECT_EQ(f.DataList->item(3)->text(), "0004:N4");
    EXPECT_EQ(f.DataList->currentRow(), 2);
}

TEST(DataList, ShrinkingAsksAndNoKeepsTheDialogOpen)
{
    PageFixture f;
    Fill(f.Catalog, 20);
    FillDataList(f.DataList, f.Catalog);
    bool stayedOpen = false;
    int shownValue = 0;
    QPoint placed;
    // The first click on OK is answered with No and the second with Yes.
    TScopedMessageBoxAnswerer boxes({IDNO, IDYES});
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        TFormDataMaxChange& form = MaxForm(Form);
        EXPECT_EQ(FormDataMaxChange, &form);
        EXPECT_EQ(form.DialEdit1->Value(), 20);
        // Measured from the window's client origin, so the result does not depend on where the
        // desktop placed the window.
        placed = form.frameGeometry().topLeft() - f.Shown.Window.mapToGlobal(QPoint(0, 0));
        form.DialEdit1->SetValue(10);
        form.ButtonOk->click();
        stayedOpen = form.isVisible();
        shownValue = form.DialEdit1->Value();
        // The refused reduction leaves Count at the old 20, while the edit keeps the 10 typed in.
        EXPECT_EQ(form.Count, 20);
        form.ButtonOk->click();
    }});
    EXPECT_TRUE(ChangeDataMaximum(f.Page, f.DataList, f.Catalog));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownValue, 10);
    // The 30 is the page's own offset in the window.
    EXPECT_EQ(placed, QPoint(30 + 14, 410));
    EXPECT_EQ(FormDataMaxChange, nullptr);
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[0].text, "The data that it was reduced are deleted. Ok?");
    // 0x34 is MB_YESNO (0x04) with MB_ICONWARNING (0x30).
    EXPECT_EQ(boxes.Requests()[0].flags, 0x34u);
    EXPECT_NE(boxes.Requests()[0].owner, nullptr);
    ASSERT_EQ(f.Catalog.GetCount(), 10);
    EXPECT_EQ(f.Catalog.GetItem(9)->Id, 10);
    EXPECT_EQ(f.Catalog.FindById(11), nullptr);
    EXPECT_EQ(f.DataList->count(), 10);
    EXPECT_EQ(f.DataList->item(9)->text(), "0010:N10");
}

TEST(DataList, GrowingAndSameCountAskNothing)
{
    PageFixture f;
    Fill(f.Catalog, 20);
    FillDataList(f.DataList, f.Catalog);
    TScopedMessageBoxAnswerer boxes;
    TScopedModalAnswerer forms({
        [&](QDialog& Form) {
            MaxForm(Form).DialEdit1->SetValue(25);
            MaxForm(Form).ButtonOk->click();
        },
        [&](QDialog& Form) { MaxForm(Form).ButtonOk->click(); },
        [&](QDialog& Form) {
            MaxForm(Form).DialEdit1->SetValue(9000); // the edit's bound holds it to 5000
            EXPECT_EQ(MaxForm(Form).DialEdit1->Value(), 5000);
            MaxForm(Form).DialEdit1->SetValue(0);
            EXPECT_EQ(MaxForm(Form).DialEdit1->Value(), 1);
            MaxForm(Form).ButtonCancel->click();
        },
    });
    EXPECT_TRUE(ChangeDataMaximum(f.Page, f.DataList, f.Catalog));
    EXPECT_TRUE(boxes.Requests().empty());
    ASSERT_EQ(f.Catalog.GetCount(), 25);
    // Entries 21 to 25 are new and have the cleared level 1, while entry 20 keeps its 10 + 20.
    EXPECT_EQ(f.Catalog.GetById(21)->Level, 1);
    EXPECT_EQ(f.Catalog.GetById(20)->Level, 30);
    EXPECT_EQ(f.DataList->item(20)->text(), "0021:");

    // OK with an unchanged count still returns true; Cancel, in the next call, returns false.
    EXPECT_TRUE(ChangeDataMaximum(f.Page, f.DataList, f.Catalog));
    EXPECT_EQ(f.Catalog.GetCount(), 25);
    EXPECT_FALSE(ChangeDataMaximum(f.Page, f.DataList, f.Catalog));
    EXPECT_EQ(f.Catalog.GetCount(), 25);
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST(DataList, MultiCopyLimitsAndBlock)
{
    PageFixture f;
    Fill(f.Catalog, 50);
    FillDataList(f.DataList, f.Catalog);
    int maxOnLast = 0, valueOnLast = 0, maxOnFirst = 0, valueOnFirst = 0;
    QPoint placed;
    TScopedModalAnswerer forms({
        [&](QDialog& Form) {
            auto& form = dynamic_cast<TFormDataMultiCopy&>(Form);
            // No button is pressed in this answer, and the call is still expected to return false.
            maxOnLast = form.DialEdit1->MaxValue();
            valueOnLast = form.DialEdit1->Value();
        },
        [&](QDialog& Form) {
            auto& form = dynamic_cast<TFormDataMultiCopy&>(Form);
            EXPECT_EQ(FormDataMultiCopy, &form);
            placed = form.frameGeometry().topLeft() - f.Shown.Window.mapToGlobal(QPoint(0, 0));
            maxOnFirst = form.DialEdit1->MaxValue();
            valueOnFirst = form.DialEdit1->Value();
            form.ButtonCancel->click();
        },
        [&](QDialog& Form) {
            auto& form = dynamic_cast<TFormDataMultiCopy&>(Form);
            // The limit is the number of entries from the chosen one to the end: 50 - 5 + 1 = 46.
            // Entry 50 gives 1 and entry 1 gives 50.
            EXPECT_EQ(form.DialEdit1->MaxValue(), 46);
            form.DialEdit1->SetValue(3);
            form.ButtonOk->click();
        },
    });
    EXPECT_FALSE(MultiCopyData(f.Page, f.DataList, f.Catalog, 901, *f.Catalog.GetById(50)));
    EXPECT_EQ(maxOnLast, 1);
    EXPECT_EQ(valueOnLast, 1);
    EXPECT_FALSE(MultiCopyData(f.Page, f.DataList, f.Catalog, 901, *f.Catalog.GetById(1)));
    EXPECT_EQ(maxOnFirst, 50);
    EXPECT_EQ(valueOnFirst, 50);
    EXPECT_EQ(placed, QPoint(30 + 14, 32));
    // Neither of the two calls that returned false may have put a block on the clipboard.
    EXPECT_FALSE(ClipboardHasBlock(901));

    EXPECT_TRUE(MultiCopyData(f.Page, f.DataList, f.Catalog, 901, *f.Catalog.GetById(5)));
    TNamedList pasted;
    // The copied entries 5 to 7 arrive in an empty catalog as ids 1 to 3, with their names and
    // levels unchanged.
    EXPECT_EQ(pasted.PasteFromClipboard(901, 0), 3);
    ASSERT_EQ(pasted.GetCount(), 3);
    EXPECT_EQ(pasted.GetById(1)->Name, "N5");
    EXPECT_EQ(pasted.GetById(3)->Name, "N7");
    EXPECT_EQ(pasted.GetById(3)->Level, 17);
}
