/*
 * Runs the money, items and party command dialogs through scripted modal sessions and checks both
 * what the controls show and which parameters reach the script line. One callback works the
 * dialog's controls as a user would; a second one answers the variable picker that a variable box
 * opens. The shared line list decides the mode: an empty list gives a new command, a line already
 * in it is edited, so the tests clear it between sessions. Confirmed values also stay in three
 * remembered globals, which preset new commands and fill the parts an edited line does not supply.
 */
#include "EvCmdDialogTest.h"
#include "DialEdit.h"
#include "EvCmd10310.h"
#include "EvCmd10320.h"
#include "EvCmd10330.h"
#include "EvCmdBase.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The expected parameters follow two layouts: money and party write {operation, kind, value},
// items write {operation, item kind, item, count kind, count}. Kind 0 stores a constant or a list
// id, kind 1 stores a variable id.
class EvCmdMoneyItemParty : public TEvCmdDialogTest {
protected:
    // The remembered values are globals that outlive the dialogs, so an amount confirmed in one
    // test would otherwise preset the first dialog of another.
    void ResetRemembered() override
    {
        LastMoneyChange = {};
        LastItemChange = {};
        LastPartyChange = {};
    }
};

// Moves the variable picker by Steps entries, renames the entry when Name is given, confirms.
TModalAnswerer PickVariable(int Steps, const char* Name = nullptr)
{
    // The lambda runs later, when the picker opens, and it holds Name as a bare pointer. The text
    // must still exist then, which holds for the string literals passed here.
    return [Steps, Name](QDialog& d) {
        // A reference cast throws std::bad_cast if some other form opened, so a wrong dialog
        // cannot pass as the picker.
        auto& f = dynamic_cast<TFormSelNumberBase&>(d);
        // Steps count from the entry the picker opens on, not from the top: one step from variable
        // 1 gives 2, and one step from variable 2 gives 3.
        for (int i = 0; i < Steps; ++i)
            f.SelectNext();
        if (Name) {
            // Selecting the old name first makes the typed keys replace it instead of being
            // inserted into it.
            f.OverEdit1->selectAll();
            QTest::keyClicks(f.OverEdit1, Name);
        }
        f.ButtonOk->click();
    };
}

} // namespace

TEST_F(EvCmdMoneyItemParty, TheCommandsHaveTheirDialogs)
{
    const std::pair<int32_t, const char*> cases[] = {
        {EvCmd::ChangeMoney, "Change Money"},
        {EvCmd::ChangeItems, "Change Items"},
        {EvCmd::ChangeParty, "Change Party"},
    };
    for (const auto& [code, title] : cases) {
        // This has to be an ASSERT: the next line calls the factory, and calling an empty
        // std::function would throw.
        ASSERT_TRUE(HasEvCmdDialog(code)) << code;
        std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(code)(nullptr);
        EXPECT_EQ(dialog->Code(), code);
        EXPECT_EQ(dialog->windowTitle(), title);
    }
}

TEST_F(EvCmdMoneyItemParty, MoneyNewCommandRemembersOkButNotCancel)
{
    // No line is present and the remembered values were reset, so this dialog shows the plain
    // defaults: first operation, constant chosen, amount 1.
    TFormEvCmd10310 first(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10310>(first, [](TFormEvCmd10310& d) {
        EXPECT_TRUE(d.OperationButtons.Button(0)->isChecked());
        EXPECT_TRUE(d.Operand->Buttons.Button(0)->isChecked());
        EXPECT_TRUE(d.DialEdit1->isEnabled());
        EXPECT_FALSE(d.DashBox1->isEnabled());
        EXPECT_EQ(d.DialEdit1->Value(), 1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 0, 1}));

    // Without this the line just written would be opened for editing, and the second dialog would
    // not count as a new command.
    lines.Clear();
    TFormEvCmd10310 second(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10310>(second,
                                     [](TFormEvCmd10310& d) {
                                         d.OperationButtons.Button(1)->click();
                                         d.DialEdit1->setText("0"); // below the range
                                         EXPECT_EQ(d.Values().Amount, 1);
                                         // The amount must be valid before switching to the
                                         // variable, because the cancelled dialog further down
                                         // expects 999999 to have been remembered.
                                         d.DialEdit1->setText("999999");
                                         EXPECT_EQ(d.Values().Amount, 999999);
                                         d.Operand->Buttons.Button(1)->click();
                                         EXPECT_FALSE(d.DialEdit1->isEnabled());
                                         EXPECT_TRUE(d.DashBox1->isEnabled());
                                         // Clicking the box opens the picker as a nested modal
                                         // form, answered by PickVariable(1). The default variable
                                         // is 1, so one step selects 2.
                                         d.DashBox1->Click();
                                         EXPECT_EQ(d.DashBox1->Text(), "0002:Var2");
                                         d.ButtonOk->click();
                                     },
                                     {PickVariable(1)}));
    // With kind 1 the last parameter is the variable id 2; the constant 999999 is remembered but
    // not written.
    EXPECT_EQ(Written(), (TParams{1, 1, 2}));
    // Choosing a variable without renaming it does not count as a change to the database.
    EXPECT_FALSE(second.DataBaseChanged);

    // Cancel keeps the line and the remembered values; the next new command starts from the
    // last confirmed one, its constant kept beside the variable.
    lines.Clear();
    TFormEvCmd10310 cancelled(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10310>(cancelled, [](TFormEvCmd10310& d) {
        EXPECT_TRUE(d.OperationButtons.Button(1)->isChecked());
        EXPECT_TRUE(d.Operand->Buttons.Button(1)->isChecked());
        d.OperationButtons.Button(0)->click();
        d.Operand->Buttons.Button(0)->click();
        // Both buttons were switched back by hand, yet the constant is still the one confirmed
        // earlier, although that command was written with a variable.
        EXPECT_EQ(d.DialEdit1->Value(), 999999);
        d.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetCount(), 0);
    // The cancelled dialog had operation 0 and kind 0 selected when it closed, so the ones here
    // prove that Cancel stored nothing.
    EXPECT_EQ(LastMoneyChange.Operation, 1);
    EXPECT_EQ(LastMoneyChange.Kind, 1);
    EXPECT_EQ(LastMoneyChange.Amount, 999999);
    EXPECT_EQ(LastMoneyChange.Variable, 2);
}

TEST_F(EvCmdMoneyItemParty, MoneyEditShowsTheLineAndCancelKeepsIt)
{
    // The indent of 2 is there to be checked after Cancel: a line that had been rewritten would
    // not necessarily keep it.
    lines.Add(EvCmd::ChangeMoney, 2, {}, {1, 0, 250});
    TFormEvCmd10310 dialog(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10310>(dialog, [](TFormEvCmd10310& d) {
        EXPECT_TRUE(d.OperationButtons.Button(1)->isChecked());
        EXPECT_EQ(d.DialEdit1->Value(), 250);
        d.DialEdit1->setText("7");
        d.ButtonCancel->click();
    }));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Indent, 2);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 0, 250}));

    // Cancel left the line in the list, so this second dialog edits the same {1, 0, 250} and
    // changes just the amount.
    TFormEvCmd10310 edit(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10310>(edit, [](TFormEvCmd10310& d) {
        d.DialEdit1->setText("300");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{1, 0, 300}));
}

TEST_F(EvCmdMoneyItemParty, MoneyVariableRenameCountsEvenWhenCancelled)
{
    // A variable that does not exist shows "?"; renaming one in the picker marks the database
    // changed, whatever the command dialog's result.
    lines.Add(EvCmd::ChangeMoney, 0, {}, {0, 1, 99});
    TFormEvCmd10310 dialog(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10310>(dialog,
                                      [](TFormEvCmd10310& d) {
                                          EXPECT_EQ(d.DashBox1->Text(), "?");
                                          EXPECT_FALSE(d.DialEdit1->isEnabled());
                                          d.DashBox1->Click();
                                          d.ButtonCancel->click();
                                      },
                                      {[](QDialog& p) {
                                          auto& f = dynamic_cast<TFormSelVariable&>(p);
                                          // Variable 99 does not exist, so the picker is pointed
                                          // at an existing entry directly. PickVariable is then
                                          // called with zero steps, which renames entry 3 and
                                          // confirms.
                                          f.SelectedId = 3;
                                          PickVariable(0, "Purse")(p);
                                      }}));
    EXPECT_TRUE(dialog.DataBaseChanged);
    EXPECT_EQ(DbVariable->GetById(3)->Name, "Purse");
    // The picker was confirmed with variable 3, but the command dialog was cancelled, so the line
    // still names 99.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 1, 99}));
}

TEST_F(EvCmdMoneyItemParty, DamagedKindsCheckNoButtonAndWriteZero)
{
    // These values differ from both the defaults and the damaged lines, so a 40, 2 or 9 shown
    // later can only have come from the remembered values.
    LastMoneyChange.Amount = 40;
    LastItemChange.Item = 2;
    LastItemChange.Count = 9;
    lines.Add(EvCmd::ChangeMoney, 0, {}, {0, 5, 123});
    TFormEvCmd10310 money(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10310>(money, [](TFormEvCmd10310& d) {
        EXPECT_FALSE(d.Operand->Buttons.Button(0)->isChecked());
        EXPECT_FALSE(d.Operand->Buttons.Button(1)->isChecked());
        // Kind 5 does not say whether 123 is a constant or a variable, so neither field takes it:
        // the amount falls back to the remembered 40 and the variable to the default 1.
        EXPECT_EQ(d.Values().Amount, 40);
        EXPECT_EQ(d.Values().Variable, 1);
        d.ButtonOk->click();
    }));
    // The unknown kind 5 is written back unchanged, and the value becomes 0 because neither button
    // is checked to supply one.
    EXPECT_EQ(Written(), (TParams{0, 5, 0}));

    lines.Clear();
    lines.Add(EvCmd::ChangeItems, 0, {}, {1, -1, 3, 2, 8});
    TFormEvCmd10320 items(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10320>(items, [](TFormEvCmd10320& d) {
        for (int tag : {0, 1}) {
            EXPECT_FALSE(d.Item->Buttons.Button(tag)->isChecked());
            EXPECT_FALSE(d.Count->Buttons.Button(tag)->isChecked());
        }
        EXPECT_FALSE(d.ComboBox1->isEnabled());
        EXPECT_FALSE(d.DialEdit1->isEnabled());
        EXPECT_EQ(d.Values().Item, 2);
        EXPECT_EQ(d.Values().Count, 9);
        d.ButtonOk->click();
    }));
    // The item and the count are handled separately: kinds -1 and 2 survive, while their values 3
    // and 8 both become 0. The operation 1 is intact and stays.
    EXPECT_EQ(Written(), (TParams{1, -1, 0, 2, 0}));
}

TEST_F(EvCmdMoneyItemParty, ItemsNewCommandAndSwitchingKinds)
{
    TFormEvCmd10320 dialog(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10320>(dialog,
                                     [](TFormEvCmd10320& d) {
                                         // A failed ASSERT in here leaves the lambda, not the test
                                         // body. It guards the itemText(2) lookup below.
                                         ASSERT_EQ(d.ComboBox1->count(), 3);
                                         EXPECT_EQ(d.ComboBox1->itemText(2), "Shield");
                                         EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
                                         EXPECT_TRUE(d.OperationButtons.Button(0)->isChecked());
                                         EXPECT_TRUE(d.Item->Buttons.Button(0)->isChecked());
                                         EXPECT_FALSE(d.DashBox1->isEnabled());
                                         EXPECT_TRUE(d.Count->Buttons.Button(0)->isChecked());
                                         EXPECT_FALSE(d.DashBox2->isEnabled());
                                         d.OperationButtons.Button(1)->click();
                                         // List positions start at 0 and ids at 1, so index 2 is
                                         // written as item 3.
                                         d.ComboBox1->setCurrentIndex(2);
                                         d.DialEdit1->setText("12");
                                         // The count's variable and back: the constant is still there, and
                                         // only it is written.
                                         d.Count->Buttons.Button(1)->click();
                                         EXPECT_FALSE(d.DialEdit1->isEnabled());
                                         d.DashBox2->Click();
                                         // Three steps from the default variable 1 lead to 4.
                                         EXPECT_EQ(d.DashBox2->Text(), "0004:Var4");
                                         d.Count->Buttons.Button(0)->click();
                                         EXPECT_EQ(d.DialEdit1->Value(), 12);
                                         d.ButtonOk->click();
                                     },
                                     {PickVariable(3)}));
    EXPECT_EQ(Written(), (TParams{1, 0, 3, 0, 12}));
    // Variable 4 is remembered even though the count was written as the constant 12; the next
    // dialog relies on it.
    EXPECT_EQ(LastItemChange.CountVariable, 4);

    // The item by variable; the item list keeps its choice meanwhile.
    lines.Clear();
    TFormEvCmd10320 next(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10320>(next,
                                     [](TFormEvCmd10320& d) {
                                         EXPECT_TRUE(d.OperationButtons.Button(1)->isChecked());
                                         EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
                                         d.Item->Buttons.Button(1)->click();
                                         EXPECT_FALSE(d.ComboBox1->isEnabled());
                                         EXPECT_TRUE(d.DashBox1->isEnabled());
                                         // The single answerer below serves this click: the item
                                         // variable goes from 1 to 2. The count box is not
                                         // clicked, so no second picker opens.
                                         d.DashBox1->Click();
                                         d.Count->Buttons.Button(1)->click();
                                         d.ButtonOk->click();
                                     },
                                     {PickVariable(1)}));
    // Read in order: operation 1, item from variable 2, count from variable 4. The 4 comes from
    // the previous dialog's remembered choice.
    EXPECT_EQ(Written(), (TParams{1, 1, 2, 1, 4}));
    EXPECT_EQ(LastItemChange.Item, 3);
    EXPECT_EQ(LastItemChange.Count, 12);
}

TEST_F(EvCmdMoneyItemParty, ItemsEditCorrectsIdsOutsideTheList)
{
    // Id is what the line holds, ShownIndex the list row expected for it, and WrittenId what OK
    // must store when nothing is touched.
    struct TCase {
        int32_t Id;
        int ShownIndex;
        int32_t WrittenId;
    };
    // Above the count shows the first item and writes 1; 0 or below selects nothing and keeps it.
    const TCase cases[] = {{2, 1, 2}, {7, 0, 1}, {0, -1, 0}, {-3, -1, -3}};
    // With three items, id 7 lies above the count, so row 0 is shown and 1 is written. Id -3
    // selects no row, and OK returns it unchanged.
    for (const TCase& c : cases) {
        lines.Clear();
        lines.Add(EvCmd::ChangeItems, 1, {}, {0, 0, c.Id, 1, 5});
        TFormEvCmd10320 dialog(nullptr);
        EXPECT_TRUE(Run<TFormEvCmd10320>(dialog, [&](TFormEvCmd10320& d) {
            EXPECT_EQ(d.ComboBox1->currentIndex(), c.ShownIndex) << c.Id;
            EXPECT_TRUE(d.Count->Buttons.Button(1)->isChecked());
            EXPECT_EQ(d.DashBox2->Text(), "0005");
            d.ButtonOk->click();
        }));
        EXPECT_EQ(Written(), (TParams{0, 0, c.WrittenId, 1, 5})) << c.Id;
    }
}

TEST_F(EvCmdMoneyItemParty, EmptyPartsGiveEmptyListsAndIdOne)
{
    DbItem->Clear();
    DbPlayer->Clear();
    // Item 3 lies above a count of zero, so the same correction applies: 1 is written although the
    // list has no row to show.
    lines.Add(EvCmd::ChangeItems, 0, {}, {0, 0, 3, 0, 2});
    TFormEvCmd10320 items(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10320>(items, [](TFormEvCmd10320& d) {
        EXPECT_EQ(d.ComboBox1->count(), 0);
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 0, 2}));

    // The party dialog gets no line, so its hero id 1 is the default for a new command, not a
    // corrected id.
    lines.Clear();
    TFormEvCmd10330 party(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10330>(party, [](TFormEvCmd10330& d) {
        EXPECT_EQ(d.ComboBox1->count(), 0);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 0, 1}));
}

TEST_F(EvCmdMoneyItemParty, PartyNewEditAndCancel)
{
    TFormEvCmd10330 first(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10330>(first, [](TFormEvCmd10330& d) {
        ASSERT_EQ(d.ComboBox1->count(), 3);
        EXPECT_EQ(d.ComboBox1->currentText(), "Alder");
        EXPECT_TRUE(d.OperationButtons.Button(0)->isChecked());
        EXPECT_TRUE(d.Hero->Buttons.Button(0)->isChecked());
        EXPECT_FALSE(d.DashBox1->isEnabled());
        d.ComboBox1->setCurrentIndex(1);
        d.ButtonOk->click();
    }));
    // Row 1 is hero id 2, which is now remembered as the fixed hero.
    EXPECT_EQ(Written(), (TParams{0, 0, 2}));

    // Editing a line that names its hero by a variable; the fixed hero is the remembered one.
    lines.Clear();
    lines.Add(EvCmd::ChangeParty, 4, {}, {1, 1, 2});
    TFormEvCmd10330 edit(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10330>(edit, [](TFormEvCmd10330& d) {
        EXPECT_TRUE(d.OperationButtons.Button(1)->isChecked());
        EXPECT_TRUE(d.Hero->Buttons.Button(1)->isChecked());
        EXPECT_EQ(d.DashBox1->Text(), "0002:Var2");
        EXPECT_FALSE(d.ComboBox1->isEnabled());
        d.Hero->Buttons.Button(0)->click();
        // The edited line holds variable 2, not a hero, so the list shows the hero remembered from
        // the first dialog: id 2, Brisa.
        EXPECT_EQ(d.ComboBox1->currentText(), "Brisa");
        d.ButtonCancel->click();
    }));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Indent, 4);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 1, 2}));
    // The edited line had operation 1; the remembered 0 from the first dialog shows that neither
    // opening nor cancelling an edit updates it.
    EXPECT_EQ(LastPartyChange.Operation, 0);

    TFormEvCmd10330 ok(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10330>(ok,
                                     [](TFormEvCmd10330& d) {
                                         // The line still names variable 2 after the cancelled
                                         // edit, so one step reaches 3, which the picker renames
                                         // before confirming.
                                         d.DashBox1->Click();
                                         EXPECT_EQ(d.DashBox1->Text(), "0003:Leader");
                                         d.ButtonOk->click();
                                     },
                                     {PickVariable(1, "Leader")}));
    EXPECT_TRUE(ok.DataBaseChanged);
    EXPECT_EQ(Written(), (TParams{1, 1, 3}));
}
