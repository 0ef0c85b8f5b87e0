/*
 * Opens the dialogs of the battle event commands on a list of script lines, works their controls
 * and checks the lines they write back. An empty list makes the dialog start a new command, a
 * filled one makes it edit the first line. The work on a dialog is done in a callback that ends
 * with OK or Cancel, and windows opened on the way are answered by further callbacks. A confirmed
 * dialog leaves values behind, such as the enemy member, the wait flag or the last branch, so the
 * order of the runs inside a test matters.
 */
#include "EvCmdDialogs2Test.h"

#include "DialEdit.h"
#include "EvCmd13110.h"
#include "EvCmd13120.h"
#include "EvCmd13130.h"
#include "EvCmd13150.h"
#include "EvCmd13210.h"
#include "EvCmd13260.h"
#include "EvCmd13310.h"
#include "AnimationPreview.h"
#include "EvCmdCodes.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "TD_Animation.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class EvCmdBattleEvent : public TEvCmdDialogs2Test {
protected:
    void SetUp() override
    {
        TEvCmdDialogs2Test::SetUp();
        // Group 1: two slimes, a bat and a member whose monster does not exist.
        group = DbMonGroup->GetById(1);
        group->Members.GetOrCreate(3)->MonsterId = 2;
        // Monster 9 has no database entry, yet the member must still get its row: the lists show
        // it as "4:" with nothing after the number.
        group->Members.GetOrCreate(4)->MonsterId = 9;
    }
};

using TBlock = std::vector<TLineSpec>;

// Makes the empty command that closes a body. In the blocks below it stands last in each then,
// else and loop body, one level deeper than the line that opens the body.
TLineSpec Empty(int32_t Indent)
{
    return {EvCmd::EmptyCommand, Indent, "", {}};
}

} // namespace

// The lines use both settings of the operand and option parameters, so a value that is dropped or
// read into the wrong control comes back as a different line.
TEST_F(EvCmdBattleEvent, LinesReadAndWrittenBackUnchanged)
{
    ExpectRoundTrips({
        {EvCmd::ChangeEnemyHP, 0, "", {1, 1, 0, 250, 1}},
        {EvCmd::ChangeEnemyHP, 0, "", {3, 0, 1, 3, 0}},
        {EvCmd::ChangeEnemyMP, 0, "", {2, 1, 1, 4}},
        {EvCmd::ChangeEnemyCondition, 0, "", {1, 1, 3}},
        {EvCmd::ShowEnemy, 0, "", {3}},
        {EvCmd::ShowBattleAnimationInBattle, 0, "", {2, -1, 1}},
        {EvCmd::ShowBattleAnimationInBattle, 0, "", {1, 1, 0}},
        {EvCmd::StopBattle, 0, "", {}},
    });
    const TLineSpec elseLine{EvCmd::BattleBranchElse, 0, "", {}};
    const TLineSpec endLine{EvCmd::BattleBranchEnd, 0, "", {}};
    // The first parameter picks the kind of condition: 0 a switch, 1 a variable, 2 a character, 3
    // an enemy. The last one tells whether an else body follows, and the slots between belong to
    // the kind. So {1, 2, 0, -999999, 5, 0} compares variable 2 with the constant -999999 by
    // comparison 5, while kinds that need fewer slots leave the rest at 0.
    for (const TParams& p :
         {TParams{0, 3, 1, 0, 0, 0}, TParams{1, 2, 1, 5, 4, 0}, TParams{1, 2, 0, -999999, 5, 0},
          TParams{2, 3, 0, 0, 0, 0}, TParams{3, 1, 0, 0, 0, 0}})
        ExpectRoundTrip({{EvCmd::BattleConditionalBranch, 0, "", p}, Empty(1), endLine});
    // With an else body and commands in both bodies, nested one level deeper.
    ExpectRoundTrip({{EvCmd::BattleConditionalBranch, 0, "", {0, 1, 0, 0, 0, 1}},
                     {EvCmd::ShowEnemy, 1, "", {2}},
                     {EvCmd::Loop, 1, "", {}},
                     {EvCmd::StopBattle, 2, "", {}},
                     Empty(2),
                     {EvCmd::LoopEnd, 1, "", {}},
                     Empty(1),
                     elseLine,
                     {EvCmd::Wait, 1, "", {20}},
                     Empty(1),
                     endLine});

    // The backdrop goes through its picker.
    project.Write("Backdrop/Cave.bmp", "BM");
    project.Write("Backdrop/Sea.bmp", "BM");
    // The line stores the bare picture name, without the folder or the .bmp ending.
    ExpectRoundTrip({{EvCmd::ChangeBattleBG, 0, "Sea", {}}});
}

TEST_F(EvCmdBattleEvent, EnemyListsNameTheMembers)
{
    EXPECT_TRUE(RunCode<TFormEvCmd13150>(EvCmd::ShowEnemy, [](TFormEvCmd13150& d) {
        ASSERT_EQ(d.ComboBox1->count(), 4);
        EXPECT_EQ(d.ComboBox1->itemText(0), "1:Slime");
        EXPECT_EQ(d.ComboBox1->itemText(2), "3:Bat");
        EXPECT_EQ(d.ComboBox1->itemText(3), "4:");
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        d.ComboBox1->setCurrentIndex(2);
        d.ButtonOk->click();
    }));
    // Row 2 is stored as 2: the parameter is a zero-based member index, although the text of the
    // row counts from 1.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ShowEnemy, 0, "", {2}}}));
    EXPECT_EQ(SharedEnemyMember, 2);

    // The next new enemy command of any kind starts on that member.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd13110>(EvCmd::ChangeEnemyHP, [](TFormEvCmd13110& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
        d.ButtonOk->click();
    }));
    // The member comes from SharedEnemyMember; the rest are the starting values: recovery, a
    // constant operand, the amount 1 and no defeat flag.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{2, 0, 0, 1, 0}));
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd13130>(EvCmd::ChangeEnemyCondition, [](TFormEvCmd13130& d) {
        EXPECT_EQ(d.ComboBox1->currentText(), "3:Bat");
        EXPECT_EQ(d.ComboBox2->currentText(), "Down");
        d.ComboBox2->setCurrentIndex(1);
        d.RadioButtonB.Button(1)->click();
        d.ButtonOk->click();
    }));
    // The condition is stored by its number, which counts from 1, so row 1 becomes 2. The member
    // in the first slot is still the zero-based row.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{2, 1, 2}));
}

// An index without a row must leave the list with no selection, and OK must then write the index
// that was read, not the -1 the list reports.
TEST_F(EvCmdBattleEvent, IndexesOutsideTheListsSelectNothingAndAreKept)
{
    // Member 6 of a group of four, condition 9 of three, animation 5 of two, targets past the rows.
    struct TCase {
        TLineSpec Line;
        // Returns the lists of the open dialog that must show no selection. It takes the base
        // class so that cases for different dialog classes fit into one table.
        std::function<std::vector<QComboBox*>(TFormEvCmdBase&)> Lists;
    };
    // Turns member pointers into such a function. Form is never dereferenced, since decltype only
    // takes its type, so the null pointers below merely name the dialog class. The dynamic_cast to
    // a reference throws if the command code opened a dialog of another class.
    const auto lists = [](auto* Form, auto... Members) {
        return [=](TFormEvCmdBase& d) {
            auto& f = dynamic_cast<decltype(*Form)>(d);
            return std::vector<QComboBox*>{(f.*Members)...};
        };
    };
    const TFormEvCmd13120* mp = nullptr;
    const TFormEvCmd13130* condition = nullptr;
    const TFormEvCmd13150* show = nullptr;
    const TFormEvCmd13260* animation = nullptr;
    // A target is stored as its row less one, with -1 for row 0. Target 4 would therefore need row
    // 5 and target -3 would need row -2. The last case names only the target list because
    // animation 1 does exist.
    const TCase cases[] = {
        {{EvCmd::ChangeEnemyMP, 0, "", {5, 0, 0, 10}}, lists(mp, &TFormEvCmd13120::ComboBox1)},
        {{EvCmd::ChangeEnemyCondition, 0, "", {5, 0, 9}},
         lists(condition, &TFormEvCmd13130::ComboBox1, &TFormEvCmd13130::ComboBox2)},
        {{EvCmd::ShowEnemy, 0, "", {-2}}, lists(show, &TFormEvCmd13150::ComboBox1)},
        {{EvCmd::ShowBattleAnimationInBattle, 0, "", {5, 4, 1}},
         lists(animation, &TFormEvCmd13260::ComboBox1, &TFormEvCmd13260::ComboBox2)},
        {{EvCmd::ShowBattleAnimationInBattle, 0, "", {1, -3, 1}},
         lists(animation, &TFormEvCmd13260::ComboBox2)},
    };
    for (const TCase& c : cases) {
        SetLines(lines, {c.Line});
        EXPECT_TRUE(RunCode<TFormEvCmdBase>(c.Line.Code, [&](TFormEvCmdBase& d) {
            for (QComboBox* list : c.Lists(d)) {
                // An empty list reports -1 too, so the count is needed to show that the index is
                // what left the list without a selection.
                EXPECT_GT(list->count(), 0) << c.Line.Code;
                EXPECT_EQ(list->currentIndex(), -1) << c.Line.Code;
            }
            ClickOk(d);
        }));
        EXPECT_EQ(LinesOf(lines), std::vector<TLineSpec>{c.Line});
    }

    // Without a monster group the member lists are empty and the index is kept.
    group = nullptr;
    SetLines(lines, {{EvCmd::ChangeEnemyHP, 0, "", {1, 1, 0, 5, 1}}});
    EXPECT_TRUE(RunCode<TFormEvCmd13110>(EvCmd::ChangeEnemyHP, [](TFormEvCmd13110& d) {
        EXPECT_EQ(d.ComboBox1->count(), 0);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 1, 0, 5, 1}));
}

// The second run depends on what the first one left behind. The lines are cleared in between so
// that it opens as a new command and not as an edit of the line just written.
TEST_F(EvCmdBattleEvent, EnemyHpOperandAndDefeatOption)
{
    EXPECT_TRUE(RunCode<TFormEvCmd13110>(EvCmd::ChangeEnemyHP,
                                         [](TFormEvCmd13110& d) {
                                             EXPECT_TRUE(d.RadioButtonB.Button(0)->isChecked());
                                             // The defeat option belongs to a loss, so it is
                                             // disabled while button 0, recovery, is chosen.
                                             EXPECT_FALSE(d.CheckBox1->isEnabled());
                                             EXPECT_EQ(d.DialEdit1->Value(), 1);
                                             d.RadioButtonB.Button(1)->click();
                                             EXPECT_TRUE(d.CheckBox1->isEnabled());
                                             d.CheckBox1->click();
                                             // Typed before the switch to a variable, which blanks
                                             // the field; the next run shows that the number was
                                             // kept all the same.
                                             d.DialEdit1->setText("9999");
                                             d.Amount->Buttons.Button(1)->click();
                                             EXPECT_FALSE(d.DialEdit1->isEnabled());
                                             EXPECT_EQ(d.DialEdit1->text(), "");
                                             // Opens the number picker, which the callback at the
                                             // end of the call answers. It moves from variable 1
                                             // to 2 and confirms, so the new text is in place when
                                             // Click returns.
                                             d.DashBox2->Click();
                                             EXPECT_EQ(d.DashBox2->Text(), "0002:Var2");
                                             d.ButtonOk->click();
                                         },
                                         {[](QDialog& p) {
                                             dynamic_cast<TFormSelNumberBase&>(p).SelectNext();
                                             dynamic_cast<TFormSelNumberBase&>(p).ButtonOk->click();
                                         }}));
    // Member 0, a loss, an operand from a variable, variable 2, defeat allowed. The 9999 is absent
    // because the amount slot now holds the variable's number.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeEnemyHP, 0, "", {0, 1, 1, 2, 1}}}));

    // Back to the constant: it was kept and is written; a recovery keeps the defeat flag as shown.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd13110>(EvCmd::ChangeEnemyHP, [](TFormEvCmd13110& d) {
        d.Amount->Buttons.Button(0)->click();
        EXPECT_EQ(d.DialEdit1->Value(), 9999);
        d.RadioButtonB.Button(0)->click();
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        EXPECT_TRUE(d.CheckBox1->isChecked());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeEnemyHP, 0, "", {0, 0, 0, 9999, 1}}}));

    // The MP command has no option and a smaller range.
    lines.Clear();
    EXPECT_TRUE(RunCode<TFormEvCmd13120>(EvCmd::ChangeEnemyMP, [](TFormEvCmd13120& d) {
        // The box does not exist in this dialog, and the line accordingly has four parameters with
        // no defeat flag at the end.
        EXPECT_EQ(d.CheckBox1, nullptr);
        EXPECT_EQ(d.DialEdit1->MaxValue(), 999);
        d.DialEdit1->setText("999");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeEnemyMP, 0, "", {0, 0, 0, 999}}}));
}

// Changing the kind of condition replaces the old kind's values in the line, but they stay
// remembered for later branches.
TEST_F(EvCmdBattleEvent, BranchKindsKeepTheOtherKindsValues)
{
    // The line holds no switch number, so the 0004 that appears later can come only from this
    // remembered value.
    LastBattleBranch.Switch = 4;
    SetLines(lines, {{EvCmd::BattleConditionalBranch, 0, "", {1, 2, 1, 3, 2, 0}},
                     {EvCmd::ShowEnemy, 1, "", {1}},
                     Empty(1),
                     {EvCmd::BattleBranchEnd, 0, "", {}}});
    EXPECT_TRUE(RunCode<TFormEvCmd13310>(EvCmd::BattleConditionalBranch, [](TFormEvCmd13310& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(1)->isChecked());
        EXPECT_EQ(d.DashBoxAB1->Text(), "0002:Var2");
        EXPECT_TRUE(d.RadioButtonAB.Button(1)->isChecked());
        EXPECT_FALSE(d.DialEditABA1->isEnabled());
        // Variable 3 has no name to show, so the number stands alone, unlike variable 2 above.
        EXPECT_EQ(d.DashBoxABB1->Text(), "0003");
        EXPECT_EQ(d.ComboBoxAB1->currentIndex(), 2);
        EXPECT_FALSE(d.DashBoxAA1->isEnabled());
        EXPECT_FALSE(d.ComboBoxAC1->isEnabled());
        // To the switch: its controls show the remembered switch.
        d.RadioButtonA.Button(0)->click();
        EXPECT_TRUE(d.DashBoxAA1->isEnabled());
        EXPECT_EQ(d.DashBoxAA1->Text(), "0004");
        EXPECT_EQ(d.ComboBoxAA1->currentIndex(), 0);
        EXPECT_FALSE(d.DashBoxAB1->isEnabled());
        d.ComboBoxAA1->setCurrentIndex(1);
        d.ButtonOk->click();
    }));
    // Switch 4 comes from the remembered branch and the 1 after it from the row chosen in the
    // callback. The variable's operand 3 and comparison 2 are replaced by 0, and the body is
    // carried over unchanged.
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::BattleConditionalBranch, 0, "", {0, 4, 1, 0, 0, 0}},
                                      {EvCmd::ShowEnemy, 1, "", {1}},
                                      Empty(1),
                                      {EvCmd::BattleBranchEnd, 0, "", {}}}));
    // All eleven values are remembered, the variable's among them.
    EXPECT_EQ(LastBattleBranch.Variable, 2);
    EXPECT_EQ(LastBattleBranch.OperandVariable, 3);
    EXPECT_EQ(LastBattleBranch.Comparison, 2);
    EXPECT_EQ(LastBattleBranch.SwitchState, 1);
}

// The last parameter and the else lines must stay in step: the dialog sets the flag and adds the
// lines together, and clears and removes them together.
TEST_F(EvCmdBattleEvent, BranchElseBodyComesAndGoes)
{
    // A new branch: the then-body is one empty line; turning the else on gives an empty else-body.
    EXPECT_TRUE(RunCode<TFormEvCmd13310>(EvCmd::BattleConditionalBranch, [](TFormEvCmd13310& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
        EXPECT_EQ(d.DashBoxAA1->Text(), "0001:Switch1");
        d.RadioButtonA.Button(2)->click();
        EXPECT_EQ(d.ComboBoxAC1->currentText(), "Alder");
        d.ComboBoxAC1->setCurrentIndex(2);
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    // Row 2 is stored as 3, because this kind of condition counts its entries from 1.
    EXPECT_EQ(LinesOf(lines), (TBlock{{EvCmd::BattleConditionalBranch, 0, "", {2, 3, 0, 0, 0, 1}},
                                      Empty(1),
                                      {EvCmd::BattleBranchElse, 0, "", {}},
                                      Empty(1),
                                      {EvCmd::BattleBranchEnd, 0, "", {}}}));

    // Edited at indent 2 with commands in both bodies; clearing the else drops the else-body.
    SetLines(lines, {{EvCmd::BattleConditionalBranch, 2, "", {3, 1, 0, 0, 0, 1}},
                     {EvCmd::ShowEnemy, 3, "", {1}},
                     Empty(3),
                     {EvCmd::BattleBranchElse, 2, "", {}},
                     {EvCmd::StopBattle, 3, "", {}},
                     Empty(3),
                     {EvCmd::BattleBranchEnd, 2, "", {}}});
    EXPECT_TRUE(RunCode<TFormEvCmd13310>(EvCmd::BattleConditionalBranch, [](TFormEvCmd13310& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(3)->isChecked());
        // This kind stores the zero-based member index instead: 1 is the second member, whose text
        // begins with 2.
        EXPECT_EQ(d.ComboBoxAD1->currentText(), "2:Slime");
        EXPECT_TRUE(d.CheckBox1->isChecked());
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    // The block comes back at indent 0: the command's own indent of 2 is taken off, so the body
    // moves from 3 to 1. StopBattle has gone along with the else line above it.
    EXPECT_EQ(LinesOf(lines), (TBlock{{EvCmd::BattleConditionalBranch, 0, "", {3, 1, 0, 0, 0, 0}},
                                      {EvCmd::ShowEnemy, 1, "", {1}},
                                      Empty(1),
                                      {EvCmd::BattleBranchEnd, 0, "", {}}}));
}

// The backdrop command shows its picker in place of a window of its own, and the stop command
// writes its line without asking. Execute returns whether the command was confirmed.
TEST_F(EvCmdBattleEvent, BackdropAndStopBattleNeedNoWindow)
{
    project.Write("Backdrop/Cave.bmp", "BM");
    project.Write("Backdrop/Sea.bmp", "BM");
    // Cancelled in its picker, a new backdrop command inserts nothing.
    std::string caption;
    TFormEvCmd13210 dialog(nullptr);
    dialog.Lines = &lines;
    {
        TScopedModalAnswerer answers({[&](QDialog& p) {
            auto& picker = dynamic_cast<TFormSelBackdrop&>(p);
            caption = picker.windowTitle().toStdString();
            // Row 1 is Sea. It is selected before Cancel to show that a selection alone does not
            // reach the lines.
            ClickRow(picker.ListBox1, 1);
            picker.ButtonCancel->click();
        }});
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(caption, dialog.windowTitle().toStdString());
    EXPECT_EQ(lines.GetCount(), 0);
    {
        TScopedModalAnswerer answers({[&](QDialog& p) {
            auto& picker = dynamic_cast<TFormSelBackdrop&>(p);
            ClickRow(picker.ListBox1, 1);
            picker.ButtonOk->click();
        }});
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeBattleBG, 0, "Sea", {}}}));

    lines.Clear();
    // No callback is queued, so no window is expected, and the count of 0 below confirms that
    // Execute opened none.
    TScopedModalAnswerer none({});
    std::unique_ptr<TFormEvCmdBase> stop = FindEvCmdDialog(EvCmd::StopBattle)(nullptr);
    stop->Lines = &lines;
    EXPECT_TRUE(stop->Execute());
    EXPECT_EQ(none.FormsShown(), 0);
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::StopBattle, 0, "", {}}}));
}

namespace {

// Draws the preview into an image and reads the middle pixel. The OR sets the alpha to full, as
// qRgb does, so that the two kinds of value can be compared.
QRgb PreviewCentre(TAnimationPreview* Preview)
{
    const QImage shown = Preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.pixel(shown.width() / 2, shown.height() / 2) | 0xFF000000u;
}

} // namespace

// The test sets the clock by hand, which makes the frames computable. A frame lasts 33 ms, and the
// frame number is the time since PreviewStart divided by 33, negative during the lead-in.
TEST_F(EvCmdBattleEvent, AnimationPreviewLeadInFramesAndBlankTail)
{
    // Cell n of the animation's picture has palette index 10 + n.
    project.Write("Battle/Anim1.bmp",
                  PaletteBmp(480, 192, [](int x, int y) { return uint8_t(10 + x / 96 + (y / 96) * 5); }));
    // The picture just written has five cells across and two down, 96 pixels square, so one
    // palette index stands for one cell. At x 200, y 0 it is 10 + 2 = 12, which marks cell 2.
    TTavAnimationItem* animation = DbAnimation->GetById(1);
    animation->Position = 1; // the centre of the target
    int64_t now = 1000;
    const QRgb black = qRgb(0, 0, 0);
    std::unique_ptr<TFormEvCmdBase> dialog = NewDialog(EvCmd::ShowBattleAnimationInBattle);
    auto& form = dynamic_cast<TFormEvCmd13260&>(*dialog);
    // Set before the dialog runs, because the start of the first lead-in is computed from this
    // clock.
    form.AnimationArea->Clock = [&] { return now; };
    EXPECT_TRUE(Run<TFormEvCmd13260>(form, [&](TFormEvCmd13260& d) {
        TAnimationPreview* preview = d.AnimationArea;
        EXPECT_EQ(d.ComboBox1->currentText(), "Slash");
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        EXPECT_EQ(preview->PreviewFrame(), -10);
        // Ten lead-in frames of 33 ms from 1000 give 1330.
        EXPECT_EQ(preview->PreviewStart(), 1330);
        now = 1200;
        preview->Tick();
        EXPECT_LT(preview->PreviewFrame(), 0);
        EXPECT_EQ(PreviewCentre(preview), black);
        // Frame f shows cell f - 1 of the picture at the centre.
        now = 1330 + 2 * 33;
        preview->Tick();
        EXPECT_EQ(preview->PreviewFrame(), 2);
        // PreviewFrame counts from 0, so 2 is the third frame and shows cell 2.
        EXPECT_EQ(PreviewCentre(preview), BoardColourOf(10 + 2));
        // Six frames, then six blank ones, then frame 0 again without a lead-in.
        now = 1330 + 7 * 33;
        preview->Tick();
        EXPECT_EQ(preview->PreviewFrame(), 7);
        // Frames 0 to 5 are drawn and 6 to 11 are blank, so frame 7 is black.
        EXPECT_EQ(PreviewCentre(preview), black);
        now = 1330 + 12 * 33;
        preview->Tick();
        EXPECT_EQ(preview->PreviewFrame(), 0);
        // The new round is timed from the current clock, 1330 + 12 * 33 = 1726.
        EXPECT_EQ(preview->PreviewStart(), now);
        EXPECT_EQ(PreviewCentre(preview), BoardColourOf(10));
        // Another animation: a lead-in of two frames.
        d.ComboBox1->setCurrentIndex(1);
        // No Tick comes between: choosing another animation resets the frame and the start at
        // once, here to 1726 + 66 = 1792.
        EXPECT_EQ(preview->PreviewFrame(), -2);
        EXPECT_EQ(preview->PreviewStart(), now + 66);
        EXPECT_EQ(PreviewCentre(preview), black);
        d.ComboBox2->setCurrentIndex(4);
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    // Row 1 is animation 2 and row 4 is target 3. The cleared box gives the final 0 and also ends
    // up in the shared wait flag.
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ShowBattleAnimationInBattle, 0, "", {2, 3, 0}}}));
    EXPECT_FALSE(SharedWaitFlag);

    // An animation that does not exist leaves the preview black and its id kept.
    SetLines(lines, {{EvCmd::ShowBattleAnimationInBattle, 0, "", {7, -1, 1}}});
    // The test sets no clock on this dialog, so it does not control which frame Tick lands on; the
    // preview has to be black regardless.
    EXPECT_TRUE(RunCode<TFormEvCmd13260>(EvCmd::ShowBattleAnimationInBattle, [&](TFormEvCmd13260& d) {
        d.AnimationArea->Tick();
        EXPECT_EQ(PreviewCentre(d.AnimationArea), black);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{7, -1, 1}));
}
