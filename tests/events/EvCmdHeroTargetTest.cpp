/*
 * Checks how the target of a hero command is read, shown and edited. THeroTarget holds the kind
 * together with a hero and a variable, and takes them from the first two parameters of a line.
 * TEvCmdHeroTarget is bound to such a value and changes it directly as its controls are used. The
 * tests call FillHeroes and then Refresh before looking at the controls.
 */
#include "EvCmdDialogTest.h"
#include "DialEdit.h"
#include "EvCmdHeroTarget.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only gives these tests their own suite name on top of the shared fixture.
class EvCmdHeroTargetControl : public TEvCmdDialogTest {};

// Wraps the given parameters in a line of one fixed code, as the cases below differ in their
// parameters alone.
TTavEventScriptLine LineOf(TParams Params)
{
    TTavEventScriptLine line(10410, 0);
    line.Params = std::move(Params);
    return line;
}

} // namespace

TEST_F(EvCmdHeroTargetControl, ReadsAndWritesTheValueOfItsKind)
{
    // Param is the second value a line would be written with: the hero for kind 1, the variable
    // for kind 2, otherwise 0. An unknown kind such as 3 is kept as it is. With {1} the missing
    // value reads as 0 and replaces hero 7.
    struct TCase {
        TParams In;
        int32_t Kind, Hero, Variable, Param;
    };
    // Remembered values hero 7 and variable 8 stay where the line does not name them.
    const TCase cases[] = {
        {{0, 5}, 0, 7, 8, 0}, {{1, 2}, 1, 2, 8, 2}, {{2, 4}, 2, 7, 4, 4},
        {{3, 9}, 3, 7, 8, 0}, {{}, 0, 7, 8, 0},     {{1}, 1, 0, 8, 0},
    };
    for (const TCase& c : cases) {
        // Built anew for each case, so nothing read from one line reaches the next.
        THeroTarget target{THeroTarget::WholeParty, 7, 8};
        target.Read(LineOf(c.In));
        EXPECT_EQ(target.Kind, c.Kind);
        EXPECT_EQ(target.Hero, c.Hero);
        EXPECT_EQ(target.Variable, c.Variable);
        EXPECT_EQ(target.Param(), c.Param);
    }
}

TEST_F(EvCmdHeroTargetControl, EnablesTheControlsOfItsKind)
{
    THeroTarget values{THeroTarget::FixedHero, 3, 2};
    TEvCmdHeroTarget control(values, nullptr);
    control.FillHeroes();
    control.Refresh();
    ASSERT_EQ(control.ComboBox1->count(), 3);
    EXPECT_EQ(control.ComboBox1->currentText(), "Corvin");
    EXPECT_TRUE(control.Buttons.Button(1)->isChecked());
    EXPECT_TRUE(control.ComboBox1->isEnabled());
    EXPECT_FALSE(control.DashBox1->isEnabled());
    // The field of a kind that is not selected is blank, although variable 2 is still held.
    EXPECT_EQ(control.DashBox1->Text(), "");

    control.Buttons.Button(2)->click();
    EXPECT_EQ(values.Kind, 2);
    EXPECT_FALSE(control.ComboBox1->isEnabled());
    // The list is blanked in the same way, but hero 3 stays in the values, which is what lets the
    // later switch back show Corvin again.
    EXPECT_EQ(control.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(control.DashBox1->Text(), "0002:Var2");

    control.Buttons.Button(0)->click();
    EXPECT_FALSE(control.ComboBox1->isEnabled());
    EXPECT_FALSE(control.DashBox1->isEnabled());

    // Back to the fixed hero: the hero chosen before is still there; a pick stores its id.
    control.Buttons.Button(1)->click();
    EXPECT_EQ(control.ComboBox1->currentText(), "Corvin");
    control.ComboBox1->setCurrentIndex(0);
    // List index 0 stands for hero id 1.
    EXPECT_EQ(values.Hero, 1);
    EXPECT_EQ(values.Variable, 2);
}

TEST_F(EvCmdHeroTargetControl, HeroOutsideTheListSelectsNothingAndStays)
{
    // The list holds ids 1 to 3, so these lie just below it, just above it and in the negative
    // range.
    for (int32_t hero : {0, 4, -2}) {
        THeroTarget values{THeroTarget::FixedHero, hero, 1};
        TEvCmdHeroTarget control(values, nullptr);
        control.FillHeroes();
        control.Refresh();
        EXPECT_EQ(control.ComboBox1->currentIndex(), -1) << hero;
        // Showing no selection must not write back into the value, or merely opening a damaged
        // line would change it.
        EXPECT_EQ(values.Hero, hero);
    }
    // An empty heroes part gives an empty list; the id stays too.
    DbPlayer->Clear();
    THeroTarget values{THeroTarget::FixedHero, 1, 1};
    TEvCmdHeroTarget control(values, nullptr);
    control.FillHeroes();
    control.Refresh();
    EXPECT_EQ(control.ComboBox1->count(), 0);
    EXPECT_EQ(values.Hero, 1);
}

TEST_F(EvCmdHeroTargetControl, UpdatingFlagAndPickerRename)
{
    THeroTarget values{THeroTarget::HeroVariable, 1, 1};
    TEvCmdHeroTarget control(values, nullptr);
    bool updating = true;
    // Asked when a control reports a change; while it returns true, the click below leaves the
    // values alone.
    control.Updating = [&] { return updating; };
    control.FillHeroes();
    control.Refresh();
    control.Buttons.Button(0)->click();
    EXPECT_EQ(values.Kind, THeroTarget::HeroVariable);

    updating = false;
    bool renamed = false;
    control.OnPicked = [&](bool NamesChanged) { renamed = NamesChanged; };
    // Has to be in place before the click that opens the picker, because a modal window holds up
    // the test until it is closed.
    TScopedModalAnswerer answer({[](QDialog& d) {
        auto& f = dynamic_cast<TFormSelNumberBase&>(d);
        f.SelectNext();
        f.SelectNext();
        // Selecting the old name first makes the typed text replace it instead of adding to it.
        f.OverEdit1->selectAll();
        QTest::keyClicks(f.OverEdit1, "Who");
        f.ButtonOk->click();
    }});
    control.DashBox1->Click();
    EXPECT_TRUE(renamed);
    // Two steps on from variable 1.
    EXPECT_EQ(values.Variable, 3);
    EXPECT_EQ(control.DashBox1->Text(), "0003:Who");
}
