/*
 * Drives the dialogs that edit the switch and timer commands as a user would, and checks the
 * parameters they leave in the event line. Run takes a dialog, a callback that works on it while
 * it is open and, where a picker will open, answerers for that picker. The tests share the list of
 * lines, so a second dialog opened without clearing it edits the line the first one wrote.
 * LastSwitchOperation gives the next new command its start, and LastTimerOperation keeps a time
 * that a line with a variable operand cannot hold.
 */
#include "EvCmdDialogTest.h"
#include "DialEdit.h"
#include "EvCmd10210.h"
#include "EvCmd10230.h"
#include "EvCmdCodes.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EvCmdSwitchTimer : public TEvCmdDialogTest {
protected:
    // Both values are globals that survive a dialog, and so a test; leftovers would change what a
    // later dialog opens with.
    void ResetRemembered() override
    {
        LastSwitchOperation = {};
        LastTimerOperation = {};
    }
};

// Renames the picker's current entry and confirms.
TModalAnswerer RenameAndOk(const char* Name)
{
    // The lambda keeps just the pointer, so Name must outlive the answerer; the string literals
    // passed here do.
    return [Name](QDialog& d) {
        // A cast to a reference throws std::bad_cast when another kind of dialog is open, so an
        // unexpected dialog fails the test at this point.
        auto& f = dynamic_cast<TFormSelNumberBase&>(d);
        // Typed keys go in at the cursor; with the old name selected they replace it instead of
        // extending it.
        f.OverEdit1->selectAll();
        QTest::keyClicks(f.OverEdit1, Name);
        f.ButtonOk->click();
    };
}

} // namespace

TEST_F(EvCmdSwitchTimer, SwitchTargetsWriteTheirNumbers)
{
    // One switch writes it twice, a range its ends, the indirect kind the variable and 0.
    struct TCase {
        // Index of the target button, and also the first parameter written: 0 for one switch, 1
        // for a range, 2 for indirect.
        int Target;
        // Runs after the target has been clicked, so the controls it changes are already enabled.
        std::function<void(TFormEvCmd10210&)> Set;
        // Target kind, first number, last number, operation. In the third row the first dial keeps
        // 1 and the 99 is cut to 5, which gives {1, 1, 5, 0}.
        TParams Out;
    };
    const TCase cases[] = {
        {0, [](TFormEvCmd10210& d) { d.OperationButtons.Button(2)->click(); }, {0, 1, 1, 2}},
        {1,
         [](TFormEvCmd10210& d) {
             d.Target->DialFirst->setText("2");
             d.Target->DialLast->setText("4");
         },
         {1, 2, 4, 0}},
        {1, [](TFormEvCmd10210& d) { d.Target->DialLast->setText("99"); }, {1, 1, 5, 0}}, // at most the count
        {2, [](TFormEvCmd10210& d) { d.OperationButtons.Button(1)->click(); }, {2, 1, 0, 1}},
    };
    for (const TCase& c : cases) {
        // A line left by the previous row would be edited instead of a new command being made, and
        // the remembered operation would open the dialog on that row's target. Either would break
        // the check that button 0 is checked.
        lines.Clear();
        LastSwitchOperation = {};
        TFormEvCmd10210 dialog(nullptr);
        EXPECT_TRUE(Run<TFormEvCmd10210>(dialog, [&](TFormEvCmd10210& d) {
            EXPECT_EQ(d.windowTitle(), "Change Switch");
            EXPECT_TRUE(d.Target->Buttons.Button(0)->isChecked());
            EXPECT_TRUE(d.SwitchBox->isEnabled());
            EXPECT_EQ(d.SwitchBox->Text(), "0001:Switch1");
            d.Target->Buttons.Button(c.Target)->click();
            // The target click alone must enable its own controls and disable the others, so this
            // is checked before Set touches anything.
            EXPECT_EQ(d.SwitchBox->isEnabled(), c.Target == 0);
            EXPECT_EQ(d.Target->DialFirst->isEnabled(), c.Target == 1);
            EXPECT_EQ(d.Target->DialLast->isEnabled(), c.Target == 1);
            EXPECT_EQ(d.VariableBox->isEnabled(), c.Target == 2);
            c.Set(d);
            d.ButtonOk->click();
        })) << c.Target;
        EXPECT_EQ(Written(), c.Out) << c.Target;
    }
    // The last confirmed command is where a new one starts.
    lines.Clear();
    // LastSwitchOperation is not reset here. It still holds the fourth row's choice, so OK alone
    // has to produce {2, 1, 0, 1} again.
    TFormEvCmd10210 next(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10210>(next, [](TFormEvCmd10210& d) {
        EXPECT_TRUE(d.Target->Buttons.Button(2)->isChecked());
        EXPECT_TRUE(d.OperationButtons.Button(1)->isChecked());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{2, 1, 0, 1}));
}

TEST_F(EvCmdSwitchTimer, SwitchEditShowsTheLineAndCancelKeepsIt)
{
    // Switches 2 to 3 with operation 2 at indent 3: values a new command would not show, so a
    // dialog that ignored the line would be noticed.
    lines.Add(EvCmd::ChangeSwitch, 3, {}, {1, 2, 3, 2});
    TFormEvCmd10210 dialog(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10210>(dialog, [](TFormEvCmd10210& d) {
        EXPECT_TRUE(d.Target->Buttons.Button(1)->isChecked());
        EXPECT_FALSE(d.Target->Buttons.Button(0)->isChecked());
        EXPECT_TRUE(d.OperationButtons.Button(2)->isChecked());
        EXPECT_EQ(d.Target->DialFirst->Value(), 2);
        EXPECT_EQ(d.Target->DialLast->Value(), 3);
        EXPECT_FALSE(d.SwitchBox->isEnabled());
        // A change for the cancel below to discard.
        d.Target->Buttons.Button(0)->click();
        // The range's first switch is the single switch too.
        EXPECT_EQ(d.SwitchBox->Text(), "0002");
        d.ButtonCancel->click();
    }));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Indent, 3);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 2, 3, 2}));
    EXPECT_EQ(LastSwitchOperation.Target.Kind, 0);

    // The indirect target reads its variable; OK with nothing changed writes the line back.
    lines.Clear();
    // Indirect through variable 4; the third parameter is 0 because this kind has no last number.
    lines.Add(EvCmd::ChangeSwitch, 1, {}, {2, 4, 0, 1});
    TFormEvCmd10210 again(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10210>(again, [](TFormEvCmd10210& d) {
        EXPECT_EQ(d.VariableBox->Text(), "0004:Var4");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{2, 4, 0, 1}));
}

TEST_F(EvCmdSwitchTimer, SwitchPickersPassRenamesOn)
{
    // A picked switch is taken on OK.
    TFormEvCmd10210 dialog(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10210>(dialog,
                                     [](TFormEvCmd10210& d) {
                                         // Click returns after the answerer has closed the picker,
                                         // so the next line can already check the new text.
                                         d.SwitchBox->Click();
                                         EXPECT_EQ(d.SwitchBox->Text(), "0003:Switch3");
                                         d.ButtonOk->click();
                                     },
                                     {[](QDialog& p) {
                                         auto& f = dynamic_cast<TFormSelSwitch&>(p);
                                         // The picker opens on the current switch 1; two steps
                                         // reach switch 3, which a single target writes as both
                                         // first and last.
                                         EXPECT_EQ(f.SelectedId, 1);
                                         f.SelectNext();
                                         f.SelectNext();
                                         f.ButtonOk->click();
                                     }}));
    EXPECT_EQ(Written(), (TParams{0, 3, 3, 0}));
    EXPECT_FALSE(dialog.DataBaseChanged);

    // A rename in the variable picker marks the database changed, even when the dialog is then
    // cancelled.
    TFormEvCmd10210 renamed(nullptr);
    // The list still holds the line written above, so this dialog edits it. That the line is the
    // same at the end shows that the indirect target was dropped.
    EXPECT_FALSE(Run<TFormEvCmd10210>(renamed,
                                      [](TFormEvCmd10210& d) {
                                          d.Target->Buttons.Button(2)->click();
                                          d.VariableBox->Click();
                                          EXPECT_EQ(d.VariableBox->Text(), "0001:Gold");
                                          d.ButtonCancel->click();
                                      },
                                      {RenameAndOk("Gold")}));
    // The picker's OK renames the variable in the database and the command's cancel does not undo
    // that, so the flag must be set although Run returned false.
    EXPECT_TRUE(renamed.DataBaseChanged);
    // GetItem counts from 0, so variable 1 is item 0.
    EXPECT_EQ(DbVariable->GetItem(0)->Name, "Gold");
    EXPECT_EQ(Written(), (TParams{0, 3, 3, 0}));
}

TEST_F(EvCmdSwitchTimer, TimerNewCommandsAndTheirControls)
{
    TFormEvCmd10230 dialog(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10230>(dialog, [](TFormEvCmd10230& d) {
        EXPECT_EQ(d.windowTitle(), "Timer Operation");
        EXPECT_TRUE(d.OperationButtons.Button(0)->isChecked());
        EXPECT_TRUE(d.OperandGroup->isEnabled());
        EXPECT_TRUE(d.DialMinutes->isEnabled());
        EXPECT_FALSE(d.VariableBox->isEnabled());
        EXPECT_FALSE(d.StartGroup->isEnabled());
        // 99 minutes 59 seconds; each dial keeps the other's part.
        d.DialSeconds->setText("59");
        d.DialMinutes->setText("99");
        d.ButtonOk->click();
    }));
    // Operation, operand kind, seconds, show, keep in battle; 99 * 60 + 59 = 5999.
    EXPECT_EQ(Written(), (TParams{0, 0, 5999, 0, 0}));

    // Start with both options; the time is kept in the line.
    TFormEvCmd10230 start(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10230>(start, [](TFormEvCmd10230& d) {
        EXPECT_EQ(d.DialMinutes->Value(), 99);
        EXPECT_EQ(d.DialSeconds->Value(), 59);
        d.OperationButtons.Button(1)->click();
        // The disabled time controls still supply the 5999 seconds written below.
        EXPECT_FALSE(d.OperandGroup->isEnabled());
        EXPECT_TRUE(d.StartGroup->isEnabled());
        d.CheckShow->click();
        d.CheckKeepInBattle->click();
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{1, 0, 5999, 1, 1}));

    // Stop keeps the two start options in its parameters.
    TFormEvCmd10230 stop(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10230>(stop, [](TFormEvCmd10230& d) {
        d.OperationButtons.Button(2)->click();
        // Disabling the group does not uncheck its boxes, which is why both options are written as
        // 1 again.
        EXPECT_FALSE(d.StartGroup->isEnabled());
        EXPECT_FALSE(d.OperandGroup->isEnabled());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{2, 0, 5999, 1, 1}));
}

TEST_F(EvCmdSwitchTimer, TimerEditVariableOperandAndCancel)
{
    // 125 seconds open as 2 minutes and 5 seconds, with the show option on.
    lines.Add(EvCmd::TimerOperation, 2, {}, {0, 0, 125, 1, 0});
    TFormEvCmd10230 dialog(nullptr);
    EXPECT_FALSE(Run<TFormEvCmd10230>(dialog, [](TFormEvCmd10230& d) {
        EXPECT_EQ(d.DialMinutes->Value(), 2);
        EXPECT_EQ(d.DialSeconds->Value(), 5);
        EXPECT_TRUE(d.CheckShow->isChecked());
        d.DialSeconds->setText("30");
        d.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Indent, 2);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 0, 125, 1, 0}));

    // The variable operand, picked with a rename: the variable is written in place of the time.
    TFormEvCmd10230 edit(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10230>(edit,
                                     [](TFormEvCmd10230& d) {
                                         d.DialMinutes->setText("3"); // keeps the 5 seconds
                                         // Values reads the open controls before OK: 3 * 60 + 5 =
                                         // 185.
                                         EXPECT_EQ(d.Values().Seconds, 185);
                                         d.Operand->Buttons.Button(1)->click();
                                         EXPECT_FALSE(d.DialMinutes->isEnabled());
                                         EXPECT_TRUE(d.VariableBox->isEnabled());
                                         d.VariableBox->Click();
                                         EXPECT_EQ(d.VariableBox->Text(), "0002:Clock");
                                         d.ButtonOk->click();
                                     },
                                     {[](QDialog& p) {
                                         auto& f = dynamic_cast<TFormSelVariable&>(p);
                                         f.SelectNext();
                                         // The picker is already open here, so the returned
                                         // answerer is called on it directly, after the step to
                                         // variable 2.
                                         RenameAndOk("Clock")(p);
                                     }}));
    EXPECT_TRUE(edit.DataBaseChanged);
    // The third parameter is now variable 2, so the line has no place for the 185 seconds.
    EXPECT_EQ(Written(), (TParams{0, 1, 2, 1, 0}));
    EXPECT_EQ(LastTimerOperation.Seconds, 185);

    // Reopened, the variable line shows the variable and remembers the time of the run.
    TFormEvCmd10230 again(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd10230>(again, [](TFormEvCmd10230& d) {
        EXPECT_TRUE(d.Operand->Buttons.Button(1)->isChecked());
        // Back on a fixed time, the dials get 185 from LastTimerOperation, since the line itself
        // holds just the variable number.
        d.Operand->Buttons.Button(0)->click();
        EXPECT_EQ(d.DialMinutes->Value(), 3);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 0, 185, 1, 0}));
}
