/*
 * Exercises the dialogs that edit the hero state commands, from ChangeExp to TakeDamage. RunCode
 * opens a dialog on a prepared line and RunNew opens it for a new command; a callback then works
 * the controls and ends with PressOk or PressCancel. Written() gives the resulting parameters,
 * which are compared as a whole, so positions and padding count too. The Last... values carry
 * choices from one accepted dialog to the next new one, so several tests depend on the order of
 * their RunNew calls.
 */
#include "DialEdit.h"
#include "EvCmd10410.h"
#include "EvCmd10420.h"
#include "EvCmd10430.h"
#include "EvCmd10440.h"
#include "EvCmd10450.h"
#include "EvCmd10460.h"
#include "EvCmd10470.h"
#include "EvCmd10480.h"
#include "EvCmd10490.h"
#include "EvCmd10500.h"
#include "EvCmdCodes.h"
#include "EvCmdDialogs1Test.h"
#include "EvCmdSelection.h"
#include "SelSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the shared fixture; the separate type only gives these tests their own suite
// name.
class EvCmdHeroState : public TEvCmdDialogs1Test {};

} // namespace

// Opening a line and pressing OK must not alter it, even where a control cannot show the stored
// value. For example, ChangeLevel holds 60 although its dial ends at 49, and 60 has to survive.
TEST_F(EvCmdHeroState, OkWithoutEditsWritesTheLineBack)
{
    using namespace EvCmd;
    // The first two parameters name the target: its kind, then the hero or variable. From the
    // third on, the layout depends on the command, and so does the length: FullRecovery ends after
    // the target, TakeDamage has eight values.
    const TLineCase cases[] = {
        {ChangeExp, {0, 0, 1, 0, 999999, 1}},
        {ChangeExp, {1, 2, 0, 1, 3, 0}},
        {ChangeExp, {0, 0, 0, 0, 0, 0}}, // below the dial's range: shown as 1, kept
        {ChangeLevel, {2, 4, 1, 0, 49, 1}},
        {ChangeLevel, {1, 1, 0, 0, 60, 0}},
        {ChangeAbility, {1, 3, 1, 5, 0, 999}},
        {ChangeAbility, {0, 0, 0, 9, 1, 2}}, // an ability outside the list
        {ChangeSkills, {1, 1, 1, 0, 3}},
        {ChangeSkills, {2, 5, 0, 1, 2}},
        {ChangeSkills, {1, 9, 0, 0, 7}}, // hero and skill outside their lists
        {ChangeEquipment, {1, 2, 0, 0, 3}},
        {ChangeEquipment, {0, 0, 1, 2, 0}},
        {ChangeEquipment, {2, 1, 0, 1, 4}},
        {ChangeEquipment, {1, 1, 0, 0, 99}},
        {ChangeHP, {1, 1, 1, 0, 999, 1}},
        {ChangeHP, {0, 0, 0, 1, 2, 0}},
        {ChangeMP, {0, 0, 1, 0, 500}},
        {ChangeCondition, {1, 3, 1, 2}},
        {ChangeCondition, {0, 0, 0, 0}}, // no condition
        {FullRecovery, {1, 2}},
        {FullRecovery, {2, 3}},
        {TakeDamage, {1, 1, 999, 0, 100, 10, 1, 4}},
        {TakeDamage, {0, 0, 1, 100, 0, 5, 0, 0}},
    };
    ExpectOkKeepsLines(cases);
}

// Each pair holds the line as read and the line as OK must write it. Too few values are padded and
// surplus ones dropped: ChangeMP loses its sixth value, 77. An equipment operation of 3 is neither
// equipping (0) nor taking off (1), so it is kept while both values after it become 0. TakeDamage
// drops variable 9 because its store flag is 0.
TEST_F(EvCmdHeroState, ShortAndDamagedLinesWriteTheirFullLayout)
{
    // Missing parameters read as 0; the whole party writes P1 as 0; a hero outside the list
    // selects nothing.
    const TLineCase cases[][2] = {
        {{EvCmd::ChangeExp, {}}, {EvCmd::ChangeExp, {0, 0, 0, 0, 0, 0}}},
        {{EvCmd::ChangeAbility, {1, 3}}, {EvCmd::ChangeAbility, {1, 3, 0, 0, 0, 0}}},
        {{EvCmd::ChangeEquipment, {0, 6, 1}}, {EvCmd::ChangeEquipment, {0, 0, 1, 0, 0}}},
        {{EvCmd::ChangeEquipment, {0, 0, 3, 1, 2}}, {EvCmd::ChangeEquipment, {0, 0, 3, 0, 0}}},
        {{EvCmd::ChangeMP, {0, 5, 0, 0, 1, 77}}, {EvCmd::ChangeMP, {0, 0, 0, 0, 1}}},
        {{EvCmd::TakeDamage, {1, 2, 5}}, {EvCmd::TakeDamage, {1, 2, 5, 0, 0, 0, 0, 0}}},
        {{EvCmd::TakeDamage, {0, 0, 5, 5, 5, 5, 0, 9}}, {EvCmd::TakeDamage, {0, 0, 5, 5, 5, 5, 0, 0}}},
    };
    // Only the parameters of the second element are compared; its code merely repeats the first
    // one's.
    for (const auto& c : cases) {
        TTavEventScriptLine line(c[0].Code, 0);
        line.Params = c[0].Params;
        EXPECT_TRUE(RunCode(line, PressOk));
        EXPECT_EQ(Written(), c[1].Params) << c[0].Code;
    }
}

TEST_F(EvCmdHeroState, WholePartyLeavesTheRememberedHeroAlone)
{
    // Hero 2 and variable 4 both differ from the 3 stored in the line below, so a stray read of
    // that 3 into either field would show up.
    LastExpChange.Target = {THeroTarget::FixedHero, 2, 4};
    TTavEventScriptLine line(EvCmd::ChangeExp, 0, {}, {0, 3, 0, 0, 10, 0});
    EXPECT_TRUE(RunCode(line, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10410>(f);
        EXPECT_TRUE(d.Target->Buttons.Button(0)->isChecked());
        EXPECT_FALSE(d.Target->ComboBox1->isEnabled());
        EXPECT_FALSE(d.Target->DashBox1->isEnabled());
        PressOk(f);
    }));
    // The meaningless 3 after kind 0 is written back as 0.
    EXPECT_EQ(Written(), (TParams{0, 0, 0, 0, 10, 0}));
    // OK does store the new kind, but hero and variable keep their earlier values, ready for when
    // the user picks one of those kinds again.
    EXPECT_EQ(LastExpChange.Target.Kind, 0);
    EXPECT_EQ(LastExpChange.Target.Hero, 2);
    EXPECT_EQ(LastExpChange.Target.Variable, 4);
}

TEST_F(EvCmdHeroState, LevelUpMessageKeepsItsStateWhileDisabled)
{
    // Increase, message on, then decrease: the box is disabled but still written as 1.
    EXPECT_TRUE(RunNew(EvCmd::ChangeExp, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10410>(f);
        EXPECT_TRUE(d.CheckBox1->isEnabled());
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_EQ(d.DialEdit1->Value(), 1);
        // The tick has to come before the switch to decrease, because click() does nothing on a
        // disabled button.
        d.CheckBox1->click();
        d.OperationButtons.Button(1)->click();
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        EXPECT_TRUE(d.CheckBox1->isChecked());
        d.DialEdit1->setText("250000");
        PressOk(f);
    }));
    // The third value, 1, is the decrease, 250000 the amount, and the last 1 the tick that
    // outlived the disabling.
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 0, 250000, 1}));

    // The knock-out option of hit points applies to a reduction only.
    EXPECT_TRUE(RunNew(EvCmd::ChangeHP, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10460>(f);
        EXPECT_FALSE(d.OptionGroup->isEnabled());
        // Here the order is the reverse of the experience case: the option is disabled until the
        // operation is a decrease, so the box can only be clicked afterwards.
        d.OperationButtons.Button(1)->click();
        EXPECT_TRUE(d.OptionGroup->isEnabled());
        EXPECT_TRUE(d.CheckBox1->isEnabled());
        d.CheckBox1->click();
        PressOk(f);
    }));
    // The amount was never touched, so the fifth value is the 1 a fresh dial starts with; the last
    // one is the option.
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(LastHPChange.Option, 1);
}

// Checks the limits of each dial and that typed text outside them is brought back to the nearest
// limit before it is written.
TEST_F(EvCmdHeroState, AmountRangesOfTheDials)
{
    const std::pair<int32_t, int> cases[] = {{EvCmd::ChangeExp, 999999},
                                             {EvCmd::ChangeLevel, 49},
                                             {EvCmd::ChangeAbility, 999},
                                             {EvCmd::ChangeHP, 999},
                                             {EvCmd::ChangeMP, 999}};
    for (const auto& [code, maximum] : cases) {
        EXPECT_TRUE(RunNew(code, [&](TFormEvCmdBase& f) {
            // All five dialogs share this base, which lets one loop reach their dials. A dialog
            // not derived from it would make the reference cast throw instead of yielding null.
            auto& d = dynamic_cast<TFormEvCmdHeroAmount&>(f);
            EXPECT_EQ(d.DialEdit1->MinValue(), 1) << code;
            EXPECT_EQ(d.DialEdit1->MaxValue(), maximum) << code;
            // Levels test the upper end, where 60 becomes 49; the other commands test the lower
            // end, where 0 becomes 1.
            d.DialEdit1->setText(code == EvCmd::ChangeLevel ? "60" : "0");
            PressOk(f);
        }));
        // Must be fatal, since the next check dereferences the first line.
        ASSERT_EQ(lines.GetCount(), 1);
        // ChangeAbility stores the ability ahead of the amount, which moves the amount from index
        // 4 to 5.
        const int amountIndex = code == EvCmd::ChangeAbility ? 5 : 4;
        EXPECT_EQ(lines.GetLine(0)->GetParam(amountIndex), code == EvCmd::ChangeLevel ? 49 : 1) << code;
    }
}

TEST_F(EvCmdHeroState, ScriptedEditsOfTheTargetAbilityAndAmount)
{
    // The first run is accepted and sets the remembered values; the second starts from them and is
    // cancelled, which must leave them as they were.
    EXPECT_TRUE(RunNew(EvCmd::ChangeAbility,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd10430>(f);
                           EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
                           d.Target->Buttons.Button(1)->click();
                           EXPECT_EQ(d.Target->ComboBox1->currentText(), "Alder");
                           d.Target->ComboBox1->setCurrentIndex(2);
                           d.ComboBox2->setCurrentIndex(3);
                           d.Amount->Buttons.Button(1)->click();
                           EXPECT_FALSE(d.DialEdit1->isEnabled());
                           // Opens the variable picker, which PickNext(1) answers by moving one
                           // entry on, from variable 1 to 2.
                           d.DashBox2->Click();
                           PressOk(f);
                       },
                       {PickNext(1)}));
    // Hero list index 2 is written as id 3, because hero ids start at 1, whereas ability index 3
    // is written as 3. The closing 1, 2 means the amount comes from variable 2.
    EXPECT_EQ(Written(), (TParams{1, 3, 0, 3, 1, 2}));
    EXPECT_EQ(LastAbilityChange.Ability, 3);

    // The next new command starts there; the hero by variable after a rename.
    EXPECT_FALSE(RunNew(EvCmd::ChangeAbility,
                        [](TFormEvCmdBase& f) {
                            auto& d = As<TFormEvCmd10430>(f);
                            EXPECT_EQ(d.Target->ComboBox1->currentText(), "Corvin");
                            EXPECT_EQ(d.ComboBox2->currentIndex(), 3);
                            EXPECT_EQ(d.DashBox2->Text(), "0002:Var2");
                            d.Target->Buttons.Button(2)->click();
                            d.Target->DashBox1->Click();
                            d.OperationButtons.Button(1)->click();
                            PressCancel(f);
                        },
                        {[](QDialog& p) {
                            // Two steps on from variable 1 reach variable 3, the one renamed here.
                            // This picker is accepted although the dialog that opened it is
                            // cancelled afterwards.
                            auto& s = dynamic_cast<TFormSelNumberBase&>(p);
                            s.SelectNext();
                            s.SelectNext();
                            s.OverEdit1->setText("Chosen");
                            s.ButtonOk->click();
                        }}));
    // Cancelled: the rename still counts, the remembered values stay.
    EXPECT_EQ(DbVariable->GetById(3)->Name, "Chosen");
    // The caller must learn of the rename even though the cancelled command returns false.
    EXPECT_TRUE(dialog->DataBaseChanged);
    // Kind 1 and operation 0 come from the first run; the cancelled one had clicked kind 2 and
    // operation 1.
    EXPECT_EQ(LastAbilityChange.Target.Kind, 1);
    EXPECT_EQ(LastAbilityChange.Operation, 0);
}

TEST_F(EvCmdHeroState, SkillsAndConditionsPickFromTheirParts)
{
    EXPECT_TRUE(RunNew(EvCmd::ChangeSkills, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10440>(f);
        // A failed ASSERT leaves only this callback, not the whole test, and it would leave before
        // PressOk.
        ASSERT_EQ(d.ComboBox2->count(), 3);
        EXPECT_EQ(d.ComboBox2->currentText(), "Heal");
        d.OperationButtons.Button(1)->click();
        d.ComboBox2->setCurrentIndex(1);
        PressOk(f);
    }));
    // Skill ids start at 1, so list index 1 is written as 2.
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 0, 2}));

    // A stored skill outside the list shows no entry until the user picks one.
    TTavEventScriptLine line(EvCmd::ChangeSkills, 0, {}, {0, 0, 0, 0, 12});
    EXPECT_TRUE(RunCode(line, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10440>(f);
        EXPECT_EQ(d.ComboBox2->currentIndex(), -1);
        d.ComboBox2->setCurrentIndex(2);
        PressOk(f);
    }));
    // Index 2 replaces the unlisted 12 with id 3.
    EXPECT_EQ(Written(), (TParams{0, 0, 0, 0, 3}));

    EXPECT_TRUE(RunNew(EvCmd::ChangeCondition, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10480>(f);
        ASSERT_EQ(d.ComboBox2->count(), 3);
        EXPECT_EQ(d.ComboBox2->currentText(), "Down");
        d.ComboBox2->setCurrentIndex(1);
        d.OperationButtons.Button(1)->click();
        PressOk(f);
    }));
    // Conditions follow the same rule as skills: index 1 gives id 2.
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 2}));
}

// The fourth parameter has two meanings: when equipping it tells whether the item is fixed or from
// a variable, when taking off it is the slot. The three runs build on each other's remembered
// values.
TEST_F(EvCmdHeroState, EquipmentGroupsFollowTheOperation)
{
    EXPECT_TRUE(RunNew(EvCmd::ChangeEquipment, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10450>(f);
        EXPECT_TRUE(d.ItemGroup->isEnabled());
        EXPECT_FALSE(d.SlotGroup->isEnabled());
        EXPECT_TRUE(d.SlotButtons.Button(5)->isChecked());
        d.ComboBox2->setCurrentIndex(2);
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{0, 0, 0, 0, 3}));

    // Taking off writes P4 as 0 and keeps the remembered item choice.
    EXPECT_TRUE(RunNew(EvCmd::ChangeEquipment, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10450>(f);
        // Chosen before the operation changes, since taking off disables the item group.
        d.Item->Buttons.Button(1)->click();
        d.OperationButtons.Button(1)->click();
        EXPECT_FALSE(d.ItemGroup->isEnabled());
        EXPECT_FALSE(d.ComboBox2->isEnabled());
        EXPECT_TRUE(d.SlotGroup->isEnabled());
        d.SlotButtons.Button(0)->click();
        PressOk(f);
    }));
    // The fourth value is slot 0, not an item kind, even though the item was just set to come from
    // a variable.
    EXPECT_EQ(Written(), (TParams{0, 0, 1, 0, 0}));
    // Item 3 dates from the first run; neither it nor the item kind is overwritten by the zeros in
    // the line.
    EXPECT_EQ(LastEquipmentChange.Item, 3);
    EXPECT_EQ(LastEquipmentChange.ItemKind, 1);
    EXPECT_EQ(LastEquipmentChange.Slot, 0);

    // Back to equipping, the item by variable.
    EXPECT_TRUE(RunNew(EvCmd::ChangeEquipment, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10450>(f);
        EXPECT_TRUE(d.SlotButtons.Button(0)->isChecked());
        d.OperationButtons.Button(0)->click();
        EXPECT_TRUE(d.DashBox2->isEnabled());
        EXPECT_EQ(d.DashBox2->Text(), "0001");
        PressOk(f);
    }));
    // Equipping again brings back the remembered item kind, so the last two values mean variable
    // 1.
    EXPECT_EQ(Written(), (TParams{0, 0, 0, 1, 1}));
}

TEST_F(EvCmdHeroState, DamageVariableIsRememberedWhenNotStored)
{
    EXPECT_TRUE(RunNew(EvCmd::TakeDamage,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd10500>(f);
                           EXPECT_EQ(d.DialEdit1->Value(), 1);
                           EXPECT_EQ(d.DialEdit2->Value(), 100);
                           EXPECT_EQ(d.DialEdit3->Value(), 0);
                           EXPECT_EQ(d.DialEdit4->Value(), 5);
                           EXPECT_FALSE(d.DashBox2->isEnabled());
                           // The variable can be picked only while the box is ticked, so it is
                           // ticked for the pick and cleared again afterwards.
                           d.CheckBox1->click();
                           EXPECT_TRUE(d.DashBox2->isEnabled());
                           d.DashBox2->Click();
                           d.CheckBox1->click();
                           d.DialEdit1->setText("300");
                           d.DialEdit2->setText("150");
                           d.DialEdit4->setText("11");
                           PressOk(f);
                       },
                       {PickNext(2)}));
    // 150 is cut to 100 and 11 to 10, while 300 fits. With the box clear, both the flag and the
    // variable are written as 0.
    EXPECT_EQ(Written(), (TParams{0, 0, 300, 100, 0, 10, 0, 0}));
    // The pick went two on from variable 1 and is remembered although the line holds 0 for it.
    EXPECT_EQ(LastDamage.Variable, 3);

    EXPECT_TRUE(RunNew(EvCmd::TakeDamage, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10500>(f);
        d.CheckBox1->click();
        EXPECT_EQ(d.DashBox2->Text(), "0003");
        PressOk(f);
    }));
    // Ticking the box is the only edit, so the amounts come from the previous run and the variable
    // from its otherwise unwritten pick.
    EXPECT_EQ(Written(), (TParams{0, 0, 300, 100, 0, 10, 1, 3}));
}
