/*
 * Checks the dialogs for hero opacity, character flash and move routes, and two move commands that
 * write their line without a window. Lines go into a dialog, a callback works its controls, and
 * the result is compared with the lines left in the list. Choices confirmed in one run are
 * remembered for later ones, so the fixture also resets what the route editor remembers. The flash
 * tests add a map, because the targets on offer depend on its events.
 */
#include "EvCmdDialogs2Test.h"

#include "DialEdit.h"
#include "ED_MoveRoute.h"
#include "EvCmd11310.h"
#include "EvCmd11320.h"
#include "EvCmd11330.h"
#include "EvCmdColorControls.h"
#include "Slider.h"
#include "TD_Map.h"
#include "EvCmdCodes.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EvCmdCharacterAction : public TEvCmdDialogs2Test {
protected:
    // The route editor remembers values apart from those the base class resets, and without this
    // call a test could start from what an earlier one left.
    void ResetRemembered() override
    {
        TEvCmdDialogs2Test::ResetRemembered();
        ResetMoveRouteRemembered();
    }
};

// The command button of the route editor that adds "switch ON".
int SwitchOnButton()
{
    // Searching the table, whose index is what CommandButtonClick takes, keeps the tests
    // independent of the order of the buttons. The result is -1 if no button has the code.
    for (size_t i = 0; i < MoveRouteButtonCodes.size(); ++i)
        if (MoveRouteButtonCodes[i] == TTavMoveCode::SwitchOn)
            return int(i);
    return -1;
}

} // namespace

TEST_F(EvCmdCharacterAction, LinesReadAndWrittenBackUnchanged)
{
    ExpectRoundTrips({
        {EvCmd::SetHeroOpacity, 0, "", {0}},
        {EvCmd::SetHeroOpacity, 0, "", {1}},
        {EvCmd::SetHeroOpacity, 0, "", {4}},
        {EvCmd::FlashCharacter, 0, "", {10004, 0, 0, 0, 0, 0, 0}},
        {EvCmd::FlashCharacter, 0, "", {10001, 31, 16, 8, 20, 1000, 1}},
        {EvCmd::ExecuteAllMoveRoutes, 0, "", {}},
        {EvCmd::CancelAllMoveRoutes, 0, "", {}},
    });
}

// OK stores the choice for the next new command. Cancel stores nothing, so the click on button 0
// in the second run leaves LastHeroOpacity at 1 and adds no line.
TEST_F(EvCmdCharacterAction, OpacityRemembersTheChoice)
{
    EXPECT_TRUE(RunCode<TFormEvCmd11310>(EvCmd::SetHeroOpacity, [](TFormEvCmd11310& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(0)->isChecked());
        d.RadioButtonA.Button(1)->click();
        EXPECT_FALSE(d.RadioButtonA.Button(0)->isChecked());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::SetHeroOpacity, 0, "", {1}}}));
    lines.Clear();
    EXPECT_FALSE(RunCode<TFormEvCmd11310>(EvCmd::SetHeroOpacity, [](TFormEvCmd11310& d) {
        EXPECT_TRUE(d.RadioButtonA.Button(1)->isChecked());
        d.RadioButtonA.Button(0)->click();
        d.ButtonCancel->click();
    }));
    EXPECT_EQ(LastHeroOpacity, 1);
    EXPECT_EQ(lines.GetCount(), 0);
}

// Execute must succeed with no callback queued. The count of 0 confirms that no modal window
// opened, and the line is written without parameters.
TEST_F(EvCmdCharacterAction, MoveAllAndStopAllOpenNothing)
{
    for (int32_t code : {EvCmd::ExecuteAllMoveRoutes, EvCmd::CancelAllMoveRoutes}) {
        lines.Clear();
        TScopedModalAnswerer none({});
        std::unique_ptr<TFormEvCmdBase> dialog = NewDialog(code);
        dialog->Lines = &lines;
        EXPECT_TRUE(dialog->Execute());
        EXPECT_EQ(none.FormsShown(), 0);
        EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{code, 0, "", {}}}));
    }
}

TEST_F(EvCmdCharacterAction, MoveRouteThroughTheRouteEditor)
{
    // A new command: the editor is captioned as the command; OK writes the packed line.
    std::unique_ptr<TFormEvCmdBase> dialog = NewDialog(EvCmd::SetMoveRoute);
    dialog->Lines = &lines;
    QString caption;
    {
        TScopedModalAnswerer answers({[&](QDialog& d) {
            auto& editor = dynamic_cast<TFormEDMoveRoute&>(d);
            caption = editor.windowTitle();
            editor.CommandButtonClick(0);
            editor.ButtonOk->click();
        }});
        EXPECT_TRUE(dialog->Execute());
    }
    EXPECT_EQ(caption, dialog->windowTitle());
    ASSERT_EQ(lines.GetCount(), 1);
    // A copy, because the second run below works on the same list and its line is then compared
    // with this one.
    const TTavEventScriptLine written = *lines.GetLine(0);
    EXPECT_EQ(written.Code, EvCmd::SetMoveRoute);
    EXPECT_EQ(written.Indent, 0);
    int32_t target = 0;
    int32_t frequency = 0;
    TTavMoveRoute route;
    // Unpacks the parameters back into a route instead of comparing them raw; one pressed button
    // must give one route command.
    ASSERT_TRUE(ReadMoveRouteLine(written, target, frequency, route));
    EXPECT_EQ(route.GetCount(), 1);

    // Cancelled after the editor's switch picker renamed a switch: the command stays as it was
    // and the database change is passed on.
    std::unique_ptr<TFormEvCmdBase> edit = NewDialog(EvCmd::SetMoveRoute);
    edit->Lines = &lines;
    // The two callbacks nest. Pressing the button opens the switch picker, which the second
    // callback answers before the press returns; only then does the first callback cancel the
    // editor.
    TScopedModalAnswerer answers({[](QDialog& d) {
                                      auto& editor = dynamic_cast<TFormEDMoveRoute&>(d);
                                      editor.CommandButtonClick(SwitchOnButton());
                                      editor.ButtonCancel->click();
                                  },
                                  [](QDialog& p) {
                                      auto& picker = dynamic_cast<TFormSelNumberBase&>(p);
                                      picker.OverEdit1->selectAll();
                                      QTest::keyClicks(picker.OverEdit1, "Gate");
                                      // Apply stores the new name at once, so the Cancel that
                                      // follows closes the picker without undoing it.
                                      picker.ButtonApply->click();
                                      picker.ButtonCancel->click();
                                  }});
    EXPECT_FALSE(edit->Execute());
    EXPECT_EQ(answers.FormsShown(), 2);
    EXPECT_TRUE(edit->DataBaseChanged);
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Params, written.Params);
}

namespace {

// A map with the events 3 "Guard" and 12 "Chest".
class EvCmdFlashCharacter : public EvCmdCharacterAction {
protected:
    void SetUp() override
    {
        EvCmdCharacterAction::SetUp();
        // Event 12 is created before event 3, yet the targets are expected in the order of their
        // numbers.
        testMap.Events.GetOrCreate(12)->Name = "Chest";
        testMap.Events.GetOrCreate(3)->Name = "Guard";
        // The map is a member of the fixture, so this pointer stays valid for the whole test.
        map = &testMap;
    }
    TTavMap testMap{1};
};

} // namespace

TEST_F(EvCmdFlashCharacter, TargetsAreTheFixedCharactersAndTheMapsEvents)
{
    // The edited event shows under its unapplied name.
    TTavEventItem edited(12);
    // The map itself still calls event 12 "Chest", so for this number the list has to take the
    // name from the edited event.
    edited.Name = "Open chest";
    event = &edited;
    eventNumber = 12;
    EXPECT_TRUE(RunCode<TFormEvCmd11320>(EvCmd::FlashCharacter, [](TFormEvCmd11320& d) {
        EXPECT_EQ(d.Targets(), (std::vector<int32_t>{10001, 10002, 10003, 10004, 10005, 3, 12}));
        ASSERT_EQ(d.ComboBox1->count(), 7);
        EXPECT_EQ(d.ComboBox1->itemText(5), "Guard");
        EXPECT_EQ(d.ComboBox1->itemText(6), "Open chest");
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        // The colour starts white; the time one second.
        EXPECT_EQ(d.DialEdit5->Value(), 10);
        const QImage sample = d.ScrollFrame1->grab().toImage();
        // A full colour part is 31 and the sample shows it times 8: 31 * 8 = 248.
        EXPECT_EQ(QColor(sample.pixel(5, 5)), QColor(248, 248, 248));
        d.ComboBox1->setCurrentIndex(6);
        // The third slider pair is blue, and moving it must repaint the sample at once.
        d.FlashGroup->Pairs[2]->Slider->SetPosition(0);
        EXPECT_EQ(QColor(d.ScrollFrame1->grab().toImage().pixel(5, 5)), QColor(248, 248, 0));
        d.CheckBox1->click();
        d.ButtonOk->click();
    }));
    // Row 6 stands for event 12, then come red, green and blue, the untouched fourth level of 31,
    // and the time in tenths of a second, where 10 is one second. The last 0 is the cleared wait
    // box.
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::FlashCharacter, 0, "", {12, 31, 31, 0, 31, 10, 0}}}));
    // The wait flag is the shared one.
    EXPECT_FALSE(SharedWaitFlag);
}

TEST_F(EvCmdFlashCharacter, AnEventNoLongerOnTheMapSelectsNothingAndIsKept)
{
    SetLines(lines, {{EvCmd::FlashCharacter, 0, "", {7, 1, 2, 3, 4, 5, 1}}});
    EXPECT_TRUE(RunCode<TFormEvCmd11320>(EvCmd::FlashCharacter, [](TFormEvCmd11320& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::FlashCharacter, 0, "", {7, 1, 2, 3, 4, 5, 1}}}));
    // Without a map (a common event with no map open) only the fixed characters are offered.
    map = nullptr;
    // The line from the run above is still in the list, so this is an edit and target 7 again has
    // no row. Choosing row 4 replaces it with 10005 and leaves the other six parameters alone.
    EXPECT_TRUE(RunCode<TFormEvCmd11320>(EvCmd::FlashCharacter, [](TFormEvCmd11320& d) {
        EXPECT_EQ(d.ComboBox1->count(), 5);
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ComboBox1->setCurrentIndex(4);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{10005, 1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(LastFlashTarget, 10005);
}
