/*
 * Drives the dialogs for branches, labels, event calls and comments, and checks the parameters,
 * text and block structure they write. The fixture supplies a map with two events and a separate,
 * renamed copy of event 7 as the one being edited. Several tests run a dialog repeatedly on the
 * same list, so a later run reads the line that the earlier one wrote, and the order of the runs
 * matters. Remembered values carry over between runs too, which is why the fixture resets them and
 * the table test also clears them for each case.
 */
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmd12010.h"
#include "EvCmd12110.h"
#include "EvCmd12330.h"
#include "EvCmd12410.h"
#include "EvCmdBase.h"
#include "EvCmdCodes.h"
#include "EvCmdLineShape.h"
#include "EvCmdOperand.h"
#include "FixedMemo.h"
#include "TD_Map.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "EvCmdDialogTest.h"

namespace {

// The map and the edited event are separate objects: event 7 is called Guard in the map and Guard
// renamed in the copy, so a test can tell which of the two a dialog reads.
class FlowControl : public TEvCmdDialogTest {
protected:
    void SetUp() override
    {
        TEvCmdDialogTest::SetUp();
        // The ids 4 and 7 leave gaps, so a list position can't be mistaken for an event id. In the
        // character list, for example, event 7 stands at position 6.
        map.Events.GetOrCreate(4)->Name = "Chest";
        map.Events.GetOrCreate(7)->Name = "Guard";
        for (int id = 2; id <= 3; ++id)
            map.Events.GetById(7)->Pages.GetOrCreate(id);
        edited.Name = "Guard renamed";
    }
    void ResetRemembered() override
    {
        // Without this reset a branch kind, hero condition or event call confirmed in one test
        // would preset the new commands of the next.
        LastBranch = {};
        LastHeroCondition = {};
        LastEventCall = {};
        ResetSharedEvCmdValues();
    }
    // Hands over pointers to fixture members, so changes made to the edited event after this call
    // still reach the dialog. Call it before Run.
    template <class TForm> void Context(TForm& Dialog)
    {
        Dialog.Map = &map;
        Dialog.EventNumber = 7;
        Dialog.Event = &edited;
    }

    TTavMap map{1};
    TTavEventItem edited{7};
};

std::string Text(const TTavEventScriptList& Lines)
{
    // The marker keeps an empty list apart from a line whose text is empty, which several tests
    // expect.
    return Lines.GetCount() > 0 ? Lines.GetLine(0)->StringParam : std::string("(none)");
}

} // namespace

TEST_F(FlowControl, EveryFlowCommandHasItsDialog)
{
    for (int32_t code : {12010, 12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420, 12510})
        EXPECT_TRUE(HasEvCmdDialog(code)) << code;
    // The windowless ones write their bare line at once.
    for (int32_t code : {12220, 12310, 12320, 12420, 12510}) {
        lines.Clear();
        // Starts from a line with indent, text and two parameters, so that the empty parameter
        // list expected below proves the old values were dropped.
        lines.Add(code, 2, "stale", {1, 2});
        auto dialog = FindEvCmdDialog(code)(nullptr);
        dialog->Lines = &lines;
        EXPECT_TRUE(dialog->Execute()) << code;
        EXPECT_EQ(Written(), TParams{}) << code;
        EXPECT_EQ(lines.GetLine(0)->Code, code);
    }
}

TEST_F(FlowControl, BranchKindsWriteTheirParameters)
{
    // Kind is both the button to click and the first parameter written. The sixth expected
    // parameter is 1 when the branch has an else part.
    struct TCase {
        int Kind;
        std::function<void(TFormEvCmd12010&)> Set;
        TParams Expected;
    };
    // Controls a case leaves alone show their start values in the expected row. Switch state and
    // vehicle are stored as the list position, while items and heroes are stored as position plus
    // one.
    const TCase cases[] = {
        {0, [](TFormEvCmd12010& d) { d.SwitchStateList->setCurrentIndex(1); }, {0, 1, 1, 0, 0, 1}},
        {1,
         [](TFormEvCmd12010& d) {
             // The constant lands in the fourth parameter and the comparison in the fifth; the 0
             // in the third says that a constant, not a variable, is compared.
             d.ConstantDial->setText("-5");
             d.ComparisonList->setCurrentIndex(3);
         },
         {1, 1, 0, -5, 3, 1}},
        {1, [](TFormEvCmd12010& d) { d.Operand->Buttons.Button(1)->click(); }, {1, 1, 1, 1, 0, 1}},
        {2,
         [](TFormEvCmd12010& d) {
             // The timer is stored in seconds: 2 minutes and 5 seconds give 2 x 60 + 5 = 125.
             d.MinutesDial->setText("2");
             d.SecondsDial->setText("5");
             d.TimerRelationList->setCurrentIndex(1);
         },
         {2, 125, 1, 0, 0, 1}},
        {3, [](TFormEvCmd12010& d) { d.MoneyDial->setText("500"); }, {3, 500, 0, 0, 0, 1}},
        {4,
         [](TFormEvCmd12010& d) {
             // Position 2 is item 3, and the held choice goes into the third parameter.
             d.ItemList->setCurrentIndex(2);
             d.ItemHeldList->setCurrentIndex(1);
         },
         {4, 3, 1, 0, 0, 1}},
        {5, [](TFormEvCmd12010& d) { d.HeroList->setCurrentIndex(1); }, {5, 2, 0, 0, 0, 1}},
        {6,
         [](TFormEvCmd12010& d) {
             // Five fixed characters fill positions 0 to 4, event 4 is at 5 and event 7 at 6, so
             // this choice writes 7.
             d.CharacterList->setCurrentIndex(6);
             d.FacingList->setCurrentIndex(2);
         },
         {6, 7, 2, 0, 0, 1}},
        {7, [](TFormEvCmd12010& d) { d.VehicleList->setCurrentIndex(2); }, {7, 2, 0, 0, 0, 1}},
        {8, [](TFormEvCmd12010&) {}, {8, 0, 0, 0, 0, 1}},
        {9, [](TFormEvCmd12010& d) { d.CheckElse->click(); }, {9, 0, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        lines.Clear();
        // A confirmed branch is remembered, so without this the cleared else of one case could
        // carry over into the next.
        LastBranch = {};
        TFormEvCmd12010 dialog(nullptr);
        Context(dialog);
        EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [&](TFormEvCmd12010& d) {
            // The kind comes before the values because the controls of unselected kinds are
            // disabled, and Qt ignores click() on a disabled button.
            d.KindButtons.Button(c.Kind)->click();
            c.Set(d);
            d.ButtonOk->click();
        })) << c.Kind;
        ASSERT_GE(lines.GetCount(), 1);
        EXPECT_EQ(lines.GetLine(0)->Params, c.Expected) << c.Kind;
        EXPECT_EQ(Text(lines), "") << c.Kind;
        // Shape lists code@indent for each line: 12010 opens the branch, 22010 starts the else
        // part, 22011 closes it, and a 10 stands as the empty body of either part.
        EXPECT_EQ(Shape(lines), c.Expected[5] ? "12010@0 10@1 22010@0 10@1 22011@0" : "12010@0 10@1 22011@0")
            << c.Kind;
    }
}

TEST_F(FlowControl, EditedBranchKeepsItsBodiesAndDropsTheElseWhenCleared)
{
    // The block is built at indents 2 and 3 but comes out at 0 and 1. The commands 11410 and 12310
    // mark the two bodies, so a lost or swapped body shows up in the shape.
    BuildLines(lines, {{12010, 2}, {11410, 3}, {10, 3}, {22010, 2}, {12310, 3}, {10, 3}, {22011, 2}});
    // Kind 3 with amount 100, relation 1 and an else part.
    lines.GetLine(0)->Params = {3, 100, 1, 0, 0, 1};
    TFormEvCmd12010 dialog(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [](TFormEvCmd12010& d) {
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
        EXPECT_TRUE(d.KindButtons.Button(3)->isChecked());
        EXPECT_EQ(d.MoneyDial->Value(), 100);
        EXPECT_EQ(d.MoneyRelationList->currentIndex(), 1);
        EXPECT_FALSE(d.ItemList->isEnabled());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Shape(lines), "12010@0 11410@1 10@1 22010@0 12310@1 10@1 22011@0");
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [](TFormEvCmd12010& d) {
        d.CheckElse->click();
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Shape(lines), "12010@0 11410@1 10@1 22011@0");
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [](TFormEvCmd12010& d) {
        d.CheckElse->click();
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Shape(lines), "12010@0 11410@1 10@1 22010@0 10@1 22011@0");
    // Cancel keeps the lines.
    EXPECT_FALSE(Run<TFormEvCmd12010>(dialog, [](TFormEvCmd12010& d) {
        // Had Cancel written anything, the first parameter would now be 9 instead of 3.
        d.KindButtons.Button(9)->click();
        d.ButtonCancel->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{3, 100, 1, 0, 0, 1}));
}

TEST_F(FlowControl, BranchOpensOnThePageOfItsKind)
{
    // Kinds 0 and 2 belong to the first page, 4 and 9 to the second.
    const struct {
        TParams Params;
        int Page;
    } cases[] = {
        {{9, 0, 0, 0, 0, 0}, 1}, {{0, 1, 0, 0, 0, 0}, 0}, {{4, 1, 0, 0, 0, 0}, 1}, {{2, 61, 0, 0, 0, 0}, 0}};
    for (const auto& c : cases) {
        lines.Clear();
        lines.Add(12010, 0, {}, {});
        lines.GetLine(0)->Params = c.Params;
        TFormEvCmd12010 dialog(nullptr);
        // No button is pressed here, so the result of Run is ignored and just the opened state
        // counts.
        Run<TFormEvCmd12010>(dialog, [&](TFormEvCmd12010& d) {
            EXPECT_EQ(d.PageControl1->currentIndex(), c.Page) << c.Params[0];
            // Going through the ten kinds also proves that no second button is checked beside the
            // right one.
            for (int kind = 0; kind < 10; ++kind)
                EXPECT_EQ(d.KindButtons.Button(kind)->isChecked(), kind == c.Params[0]) << c.Params[0];
        });
    }
}

TEST_F(FlowControl, CharactersAndItemsBeyondTheirLists)
{
    // A character branch whose event was deleted shows and writes the hero.
    lines.Add(12010, 0, {}, {6, 99, 3, 0, 0, 0});
    TFormEvCmd12010 dialog(nullptr);
    Context(dialog);
    std::vector<int32_t> ids;
    QString renamed;
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [&](TFormEvCmd12010& d) {
        // Copied out of the dialog here and compared after the run.
        ids = d.CharacterIds();
        renamed = d.CharacterList->itemText(6);
        EXPECT_EQ(d.CharacterList->currentIndex(), 0);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(ids, (std::vector<int32_t>{10001, 10002, 10003, 10004, 10005, 4, 7}));
    // The name comes from the edited copy, not from the map, which still says Guard.
    EXPECT_EQ(renamed, "Guard renamed");
    // The missing event 99 became 10001, the first id of the list, while facing 3 was kept.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{6, 10001, 3, 0, 0, 0}));

    // An item beyond the items shows none and is written as it was.
    lines.GetLine(0)->Params = {4, 40, 0, 0, 0, 0};
    // Unlike a missing character, a missing item leaves the list without a selection, and OK then
    // keeps the stored 40 instead of falling back to the first entry.
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog, [](TFormEvCmd12010& d) {
        EXPECT_EQ(d.ItemList->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{4, 40, 0, 0, 0, 0}));
}

TEST_F(FlowControl, HeroConditionsAndTheNameInTheString)
{
    TFormEvCmd12010 dialog(nullptr);
    QString boxText;
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog,
                                     [&](TFormEvCmd12010& d) {
                                         d.KindButtons.Button(5)->click();
                                         EXPECT_EQ(d.HeroConditionBox->Text(), "Is in the party.  ");
                                         // This click opens the condition dialog and returns once
                                         // the answerer below has closed it, so the text read next
                                         // is already the new one.
                                         d.HeroConditionBox->Click();
                                         boxText = d.HeroConditionBox->Text();
                                         d.ButtonOk->click();
                                     },
                                     {[](QDialog& Form) {
                                         auto& f = dynamic_cast<TFormEvCmdIf2&>(Form);
                                         // The name field opens up when sub-condition 1 is chosen;
                                         // typing before that click would go to a disabled field.
                                         EXPECT_FALSE(f.NameEdit->isEnabled());
                                         f.KindButtons.Button(1)->click();
                                         EXPECT_TRUE(f.NameEdit->isEnabled());
                                         f.NameEdit->setText("Alex");
                                         f.ButtonOk->click();
                                     }}));
    EXPECT_EQ(boxText, "Name =  Alex");
    // Kind 5, hero 1, sub-condition 1. The name has no number to store, so the fourth parameter
    // stays 0 and the text goes into the string of the line.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{5, 1, 1, 0, 0, 1}));
    EXPECT_EQ(Text(lines), "Alex");
    EXPECT_EQ(LastHeroCondition.Name, "Alex");

    // Any other sub-condition writes no name; the dialog remembers the values of each.
    EXPECT_TRUE(Run<TFormEvCmd12010>(dialog,
                                     [&](TFormEvCmd12010& d) {
                                         // The kind button isn't clicked this time, because the
                                         // line from the first run already holds a hero branch.
                                         d.HeroConditionBox->Click();
                                         boxText = d.HeroConditionBox->Text();
                                         d.ButtonOk->click();
                                     },
                                     {[](QDialog& Form) {
                                         auto& f = dynamic_cast<TFormEvCmdIf2&>(Form);
                                         EXPECT_EQ(f.NameEdit->text(), "Alex");
                                         f.KindButtons.Button(2)->click();
                                         f.LevelDial->setText("12");
                                         f.ButtonOk->click();
                                     }}));
    EXPECT_EQ(boxText, "Level     12abov");
    // Sub-condition 2 puts the level 12 in the fourth parameter, and the old name must vanish from
    // the string.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{5, 1, 2, 12, 0, 1}));
    EXPECT_EQ(Text(lines), "");

    // Kinds 4, 5 and 6 look the value up as a skill, item or condition name. An id without a
    // record, such as 99, shows a question mark.
    const struct {
        int32_t Kind, Value;
        const char* Text;
    } texts[] = {{3, 250, "HP    250abov"},
                 {4, 2, "->Blaze can use    "},
                 {5, 1, "->Potion equipped     "},
                 {6, 3, "->Sleep condition      "},
                 {6, 99, "->? condition      "}};
    // The name x is passed along for kinds that don't use it and must not turn up in their text.
    for (const auto& t : texts)
        EXPECT_EQ(HeroConditionText(t.Kind, t.Value, "x"), t.Text);
}

TEST_F(FlowControl, LabelsShareTheirNumber)
{
    TFormEvCmd12110 label(nullptr, EvCmd::SetLabel);
    EXPECT_TRUE(Run<TFormEvCmd12110>(label, [](TFormEvCmd12110& d) {
        EXPECT_EQ(d.DialEdit1->Value(), 1);
        d.DialEdit1->setText("42");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), TParams{42});
    lines.Clear();
    TFormEvCmd12110 jump(nullptr, EvCmd::JumpToLabel);
    EXPECT_TRUE(Run<TFormEvCmd12110>(jump, [](TFormEvCmd12110& d) {
        // A new jump starts at the 42 just confirmed in the other dialog, although the list was
        // cleared and the form is a different object.
        EXPECT_EQ(d.DialEdit1->Value(), 42);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(lines.GetLine(0)->Code, EvCmd::JumpToLabel);
    EXPECT_EQ(Written(), TParams{42});
    // An edited one shows its own number.
    lines.GetLine(0)->Params = {7};
    EXPECT_TRUE(Run<TFormEvCmd12110>(jump, [](TFormEvCmd12110& d) {
        EXPECT_EQ(d.DialEdit1->Value(), 7);
        d.DialEdit1->setText("300");
        d.ButtonOk->click();
    }));
    // The typed 300 is cut to 100 before it is written.
    EXPECT_EQ(Written(), TParams{100});
}

TEST_F(FlowControl, CallEventLimitsThePageToTheCalledEvent)
{
    TFormEvCmd12330 dialog(nullptr);
    Context(dialog);
    // Page 3 becomes the highest page of the edited event, below the page 5 asked for by the line.
    edited.Pages.GetOrCreate(2);
    edited.Pages.GetOrCreate(3);
    lines.Add(EvCmd::CallEvent, 0, {}, {1, 10005, 5});
    EXPECT_TRUE(Run<TFormEvCmd12330>(dialog, [](TFormEvCmd12330& d) {
        // Id 10005 is the event being edited and stands first in the list, ahead of the map's
        // events. Its page 5 is lowered to 3 as the line is read.
        EXPECT_EQ(d.EventList->currentIndex(), 0);
        EXPECT_EQ(d.PageDial->Value(), 3);
        EXPECT_EQ(d.EventList->itemText(2), "Guard renamed");
        EXPECT_FALSE(d.CommonEventList->isEnabled());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{1, 10005, 3}));

    // Another event: its own pages count; the event vanished: this event.
    EXPECT_TRUE(Run<TFormEvCmd12330>(dialog, [](TFormEvCmd12330& d) {
        d.EventList->setCurrentIndex(1); // Chest, one page
        // The limit follows the chosen event, so the page goes down from 3 to 1 without being
        // touched.
        EXPECT_EQ(d.PageDial->MaxValue(), 1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{1, 4, 1}));
    // The line still calls event 4 at this point, so the next run meets an id that no longer
    // exists and falls back to 10005.
    map.Events.DeleteById(4);
    EXPECT_TRUE(Run<TFormEvCmd12330>(dialog, [](TFormEvCmd12330& d) { d.ButtonOk->click(); }));
    EXPECT_EQ(Written(), (TParams{1, 10005, 1}));

    // Common events and variables; a common event beyond the list is the first.
    lines.GetLine(0)->Params = {0, 77, 0};
    EXPECT_TRUE(Run<TFormEvCmd12330>(dialog, [](TFormEvCmd12330& d) {
        EXPECT_EQ(d.CommonEventList->currentIndex(), 0);
        d.CommonEventList->setCurrentIndex(1);
        d.ButtonOk->click();
    }));
    // Position 1 is common event 2; the page parameter stays 0 for this kind.
    EXPECT_EQ(Written(), (TParams{0, 2, 0}));
    EXPECT_TRUE(Run<TFormEvCmd12330>(dialog, [](TFormEvCmd12330& d) {
        d.KindButtons.Button(2)->click();
        EXPECT_TRUE(d.EventVariableBox->isEnabled());
        EXPECT_FALSE(d.EventList->isEnabled());
        d.ButtonOk->click();
    }));
    // For kind 2 the last two numbers are variables, one for the event and one for the page.
    EXPECT_EQ(Written(), (TParams{2, 1, 1}));
    EXPECT_EQ(LastEventCall.Kind, 2);
}

TEST_F(FlowControl, CommentWritesOneLinePerTextLine)
{
    TFormEvCmd12410 dialog(nullptr);
    EXPECT_TRUE(Run<TFormEvCmd12410>(dialog, [](TFormEvCmd12410& d) {
        EXPECT_EQ(d.Memo1->toPlainText(), "");
        d.Memo1->setPlainText("one\ntwo\nthree");
        d.ButtonOk->click();
    }));
    // Asserted rather than expected, since the next check reads the third line.
    ASSERT_EQ(Shape(lines), "12410@0 22410@0 22410@0");
    EXPECT_EQ(lines.GetLine(2)->StringParam, "three");
    EXPECT_TRUE(Run<TFormEvCmd12410>(dialog, [](TFormEvCmd12410& d) {
        EXPECT_EQ(d.Memo1->toPlainText(), "one\ntwo\nthree");
        d.Memo1->setPlainText("");
        d.ButtonOk->click();
    }));
    // Two continuation lines are removed, but an empty comment still keeps its first line with an
    // empty text.
    EXPECT_EQ(Shape(lines), "12410@0");
    EXPECT_EQ(Text(lines), "");
}
