/*
 * Checks the dialogs that start a battle, call a shop, call an inn and enter a hero's name by the
 * script lines they write. The first three can own a whole block: the command line, case lines
 * with a body under each, and an end line. Such blocks are compared as (code, indent) pairs, apart
 * from the command's parameters. RunNew opens a dialog for a new command, while RunCode and
 * EditGiven start from existing lines. A confirmed dialog also leaves values that the next new
 * command of its kind starts from.
 */
#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmd10710.h"
#include "EvCmd10720.h"
#include "EvCmd10730.h"
#include "EvCmd10740.h"
#include "EvCmdCodes.h"
#include "EvCmdDialogs1Test.h"
#include "EvCmdSelection.h"
#include "SelPictures.h"
#include "TD_Vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class EvCmdBattleShopInn : public TEvCmdDialogs1Test {
protected:
    // Lines as the list holds them, from (code, indent) pairs; a 12410 body line carries Text.
    void Given(std::initializer_list<std::pair<int32_t, int32_t>> Lines, TParams Command)
    {
        lines.Clear();
        bool first = true;
        for (const auto& [code, indent] : Lines) {
            TTavEventScriptLine* line = lines.Add(code, indent, code == EvCmd::Comment ? "body" : "");
            // Only the first line is the command and takes the parameters. The others matter for
            // their place in the block, and the text in comment lines sets a filled body apart
            // from an empty one.
            if (first)
                line->Params = Command;
            first = false;
        }
    }
    // The written lines as (code, indent) pairs.
    std::vector<std::pair<int32_t, int32_t>> Shape() const
    {
        // Leaves text and parameters out, so the structure of a block can be compared without
        // repeating them.
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int i = 0; i < lines.GetCount(); ++i)
            out.emplace_back(lines.GetLine(i)->Code, lines.GetLine(i)->Indent);
        return out;
    }
    // Edits the lines already in the list. The first line's code selects the dialog, so the list
    // must not be empty.
    bool EditGiven(std::function<void(TFormEvCmdBase&)> Work)
    {
        dialog = FindEvCmdDialog(lines.GetLine(0)->Code)(nullptr);
        return Run<TFormEvCmdBase>(*dialog, Work);
    }
};

using TShape = std::vector<std::pair<int32_t, int32_t>>;

} // namespace

// The branch flags are off in these cases, so each command is a single line. Group 8, good 9 and
// message set 7 match no list entry; a dialog that wrote back its selection instead of the value
// it read would lose them.
TEST_F(EvCmdBattleShopInn, OkWithoutEditsWritesTheLineBack)
{
    using namespace EvCmd;
    const TLineCase cases[] = {
        {StartBattle, {0, 2, 1, 1, 0, 1}, "Desert"},
        {StartBattle, {1, 4, 0, 0, 0, 0}},
        {StartBattle, {0, 8, 0, 1, 0, 0}}, // a group outside the list
        {CallShop, {0, 1, 0, 0, 1, 3, 3}},
        {CallShop, {1, 2, 0, 0, 2}},
        {CallShop, {2, 0, 0, 0}},
        {CallShop, {0, 0, 0, 0, 9}}, // a good without an item
        {CallShop, {0, 7, 0, 0}},    // a message set outside the list
        {CallInn, {1, 999999, 0}},
        {CallInn, {0, 0, 0}},
        {EnterHeroName, {2, 1, 1}},
        {EnterHeroName, {7, 0, 0}},
    };
    ExpectOkKeepsLines(cases);
}

// Case lines and parameters must agree. Escape value 2 and defeat value 1 each call for a body,
// and the victory case stays only while at least one of these two is branched.
TEST_F(EvCmdBattleShopInn, BattleDropsTheBodiesItNoLongerHas)
{
    using namespace EvCmd;
    // Escape and defeat branched: choosing that the event stops on escape drops the escape body.
    const auto given = [this] {
        Given({{StartBattle, 0},
               {BattleVictoryCase, 0},
               {Comment, 1},
               {EmptyCommand, 1},
               {BattleEscapeCase, 0},
               {Comment, 1},
               {EmptyCommand, 1},
               {BattleDefeatCase, 0},
               {EmptyCommand, 1},
               {BattleEnd, 0}},
              {0, 1, 0, 2, 1, 0});
    };
    // The dialog replaces the lines in the list, so the full block is laid out again before each
    // of the three edits.
    given();
    EXPECT_TRUE(EditGiven([](TFormEvCmdBase& f) {
        As<TFormEvCmd10710>(f).EscapeButtons.Button(1)->click();
        PressOk(f);
    }));
    // Escape going from 2 to 1 removes its case line and both lines of its body. The victory body
    // survives with its comment because defeat is still branched.
    EXPECT_EQ(Shape(), (TShape{{StartBattle, 0},
                               {BattleVictoryCase, 0},
                               {Comment, 1},
                               {EmptyCommand, 1},
                               {BattleDefeatCase, 0},
                               {EmptyCommand, 1},
                               {BattleEnd, 0}}));
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 1, 0, 1, 1, 0}));

    // With defeat leading to game over as well, the command becomes one line.
    given();
    EXPECT_TRUE(EditGiven([](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10710>(f);
        d.EscapeButtons.Button(0)->click();
        d.DefeatButtons.Button(0)->click();
        PressOk(f);
    }));
    // Neither escape nor defeat is branched now, so the victory body is dropped as well, comment
    // included.
    EXPECT_EQ(Shape(), (TShape{{StartBattle, 0}}));

    // A new defeat case gets an empty body; the escape body stays.
    given();
    // Turns the block into one without a defeat case, with flag and lines changed together so that
    // they agree. Index 7 is the defeat case line; once it is deleted its empty body moves up to
    // 7, which is why the same index is deleted twice.
    lines.GetLine(0)->Params[4] = 0;
    lines.Delete(7);
    lines.Delete(7);
    EXPECT_TRUE(EditGiven([](TFormEvCmdBase& f) {
        As<TFormEvCmd10710>(f).DefeatButtons.Button(1)->click();
        PressOk(f);
    }));
    EXPECT_EQ(Shape(), (TShape{{StartBattle, 0},
                               {BattleVictoryCase, 0},
                               {Comment, 1},
                               {EmptyCommand, 1},
                               {BattleEscapeCase, 0},
                               {Comment, 1},
                               {EmptyCommand, 1},
                               {BattleDefeatCase, 0},
                               {EmptyCommand, 1},
                               {BattleEnd, 0}}));
}

TEST_F(EvCmdBattleShopInn, BattleGroupAndBackdrop)
{
    // A remembered picture is not written while the backdrop comes from the terrain.
    LastBattleStart.Backdrop = "Cave";
    EXPECT_TRUE(RunNew(EvCmd::StartBattle, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10710>(f);
        ASSERT_EQ(d.ComboBox1->count(), 3);
        EXPECT_EQ(d.ComboBox1->currentText(), "Slime x2");
        EXPECT_FALSE(d.DashBox2->isEnabled());
        EXPECT_EQ(d.DashBox2->Text(), "");
        d.ComboBox1->setCurrentIndex(2);
        d.CheckBox1->click();
        PressOk(f);
    }));
    // Row 2 is stored as group 3, because groups count from 1. The last 1 is the check box.
    EXPECT_EQ(Written(), (TParams{0, 3, 0, 0, 0, 1}));

    // The picture from the backdrop picker; the group by variable.
    EXPECT_TRUE(RunNew(EvCmd::StartBattle,
                       [](TFormEvCmdBase& f) {
                           auto& d = As<TFormEvCmd10710>(f);
                           d.BackdropButtons.Button(1)->click();
                           EXPECT_EQ(d.DashBox2->Text(), "Cave");
                           d.DashBox2->Click();
                           EXPECT_EQ(d.DashBox2->Text(), "Dunes");
                           d.Group->Buttons.Button(1)->click();
                           EXPECT_FALSE(d.ComboBox1->isEnabled());
                           EXPECT_TRUE(d.DashBox1->isEnabled());
                           PressOk(f);
                       },
                       {[](QDialog& p) {
                           auto& picker = dynamic_cast<TFormSelBackdrop&>(p);
                           // The result is set directly instead of through a row of the picker, so
                           // no picture file of that name is needed. The dash box takes the name
                           // over when the picker is confirmed.
                           picker.FileName = "Dunes";
                           picker.ButtonOk->click();
                       }}));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->StringParam, "Dunes");
    // The second slot now holds variable 1 instead of a group number. The final 1 was not set in
    // this run: it is the check box as the first run left it.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 1, 1, 0, 0, 1}));
}

// The goods follow four fixed parameters, so the line grows with the list. The third parameter
// tells whether the deal and cancel cases are present.
TEST_F(EvCmdBattleShopInn, ShopDealCasesAndGoods)
{
    using namespace EvCmd;
    // Turning the deal cases on writes both cases with empty bodies.
    EXPECT_TRUE(RunNew(CallShop, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10720>(f);
        EXPECT_EQ(d.ListBox1->count(), 0);
        ASSERT_EQ(d.ListBox2->count(), 3);
        EXPECT_FALSE(d.ButtonAdd->isEnabled());
        // The order of selecting does not count: rows 2 and 0 are added in list order, as items 1
        // and 3.
        d.ListBox2->item(2)->setSelected(true);
        d.ListBox2->item(0)->setSelected(true);
        ASSERT_TRUE(d.ButtonAdd->isEnabled());
        d.ButtonAdd->click();
        d.ButtonAdd->click(); // the same item twice
        ASSERT_EQ(d.ListBox1->count(), 4);
        EXPECT_EQ(d.ListBox1->item(1)->text(), "Shield                  30");
        d.CheckBox1->click();
        PressOk(f);
    }));
    EXPECT_EQ(Shape(), (TShape{{CallShop, 0},
                               {ShopDealCase, 0},
                               {EmptyCommand, 1},
                               {ShopCancelCase, 0},
                               {EmptyCommand, 1},
                               {ShopEnd, 0}}));
    // Shop type 0, message set 0, deal cases on and a slot left at 0, then the goods 1, 3, 1, 3.
    // Duplicates are kept, not merged.
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 0, 1, 0, 1, 3, 1, 3}));

    // The goods are not remembered; deleting and selling only.
    TTavEventScriptLine line(CallShop, 0, {}, {1, 2, 0, 0, 2, 9, 3});
    EXPECT_TRUE(RunCode(line, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10720>(f);
        ASSERT_EQ(d.ListBox1->count(), 3);
        // Item 9 has no entry to take a name from, but it keeps its row and its number.
        EXPECT_EQ(d.ListBox1->item(1)->text(), "?");
        EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
        EXPECT_FALSE(d.ButtonDelete->isEnabled());
        d.ListBox1->item(0)->setSelected(true);
        d.ListBox1->item(2)->setSelected(true);
        d.ButtonDelete->click();
        // Rows 0 and 2 are removed by one click. The removal of one must not shift which row the
        // other refers to, so item 9 between them is what remains.
        EXPECT_EQ(d.Goods(), (std::vector<int32_t>{9}));
        d.ShopTypeButtons.Button(2)->click();
        EXPECT_FALSE(d.ListBox1->isEnabled());
        EXPECT_FALSE(d.ButtonAdd->isEnabled());
        PressOk(f);
    }));
    // Item 9 is still in the disabled list, but a shop of type 2 writes no goods, and the line
    // ends after the fixed parameters.
    EXPECT_EQ(Written(), (TParams{2, 2, 0, 0}));
    EXPECT_FALSE(RunNew(CallShop, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10720>(f);
        EXPECT_TRUE(d.ShopTypeButtons.Button(2)->isChecked());
        EXPECT_EQ(d.ListBox1->count(), 0);
        PressCancel(f);
    }));
}

// Starts with 98 goods of item 1 and selects three more items, which would make 101. The list
// stops at 100, so items 1 and 2 are added and item 3 is left out.
TEST_F(EvCmdBattleShopInn, ShopHoldsAtMostAHundredGoods)
{
    TTavEventScriptLine line(EvCmd::CallShop, 0, {}, {0, 0, 0, 0});
    line.Params.insert(line.Params.end(), 98, 1);
    EXPECT_TRUE(RunCode(line, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10720>(f);
        for (int row = 0; row < 3; ++row)
            d.ListBox2->item(row)->setSelected(true);
        d.ButtonAdd->click();
        EXPECT_EQ(d.ListBox1->count(), 100);
        EXPECT_FALSE(d.ButtonAdd->isEnabled());
        // A double click adds nothing more; on a good it deletes the selection.
        emit d.ListBox2->itemDoubleClicked(d.ListBox2->item(0));
        EXPECT_EQ(d.ListBox1->count(), 100);
        d.ListBox1->item(98)->setSelected(true);
        emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(98));
        EXPECT_EQ(d.ListBox1->count(), 99);
        PressOk(f);
    }));
    ASSERT_EQ(lines.GetCount(), 1);
    const TParams& written = lines.GetLine(0)->Params;
    // Four fixed parameters and 99 goods. Row 98, the item 1 just added, was deleted, so item 2
    // moved up from row 99. Hence written[101] is row 97 with item 1, and written[102] is row 98
    // with item 2.
    ASSERT_EQ(written.size(), 103u);
    EXPECT_EQ(written[101], 1);
    EXPECT_EQ(written[102], 2);
}

// The dialog is confirmed without a change. The lines lose the command's indent of 2 but keep
// their depth relative to each other, so the inner comment goes from 4 to 2 and stays inside its
// branch.
TEST_F(EvCmdBattleShopInn, InnKeepsItsBodiesWithTheirIndents)
{
    using namespace EvCmd;
    // Edited at indent 2, a body with a nested block: the bodies come back re-based.
    lines.Clear();
    lines.Add(CallInn, 2, {}, {1, 40, 1});
    lines.Add(InnRestCase, 2);
    lines.Add(Comment, 3, "rested");
    lines.Add(ConditionalBranch, 3, {}, {0, 1, 0, 0, 0, 0});
    lines.Add(Comment, 4, "inner");
    lines.Add(EmptyCommand, 4);
    lines.Add(BranchEnd, 3);
    lines.Add(EmptyCommand, 3);
    lines.Add(InnCancelCase, 2);
    lines.Add(EmptyCommand, 3);
    lines.Add(InnEnd, 2);
    EXPECT_TRUE(EditGiven([](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10730>(f);
        EXPECT_EQ(d.DialEdit1->Value(), 40);
        EXPECT_TRUE(d.CheckBox1->isChecked());
        PressOk(f);
    }));
    EXPECT_EQ(Shape(), (TShape{{CallInn, 0},
                               {InnRestCase, 0},
                               {Comment, 1},
                               {ConditionalBranch, 1},
                               {Comment, 2},
                               {EmptyCommand, 2},
                               {BranchEnd, 1},
                               {EmptyCommand, 1},
                               {InnCancelCase, 0},
                               {EmptyCommand, 1},
                               {InnEnd, 0}}));
    EXPECT_EQ(lines.GetLine(2)->StringParam, "rested");
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{1, 40, 1}));
}

TEST_F(EvCmdBattleShopInn, MessageSetsShowTheVocabulary)
{
    DbVocabulary->GetShop(0)->Texts[0] = "";
    DbVocabulary->GetShop(1)->Texts[0] = "Welcome!";
    // The preview joins the pieces without adding spaces: the first text, an x in place of the
    // price, the currency from text 95, then the second and third texts. Set A gives "A night
    // costs " + "xG" + "Stay" + "?", and the empty second text of set B simply disappears.
    DbVocabulary->GetInn(0)->Texts = {"A night costs ", "Stay", "?", "", ""};
    DbVocabulary->GetInn(1)->Texts = {"Rest for ", "", " please", "", ""};
    *DbVocabulary->Text(95) = "G";
    EXPECT_TRUE(RunNew(EvCmd::CallShop, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10720>(f);
        ASSERT_EQ(d.ComboBox1->count(), 3);
        EXPECT_EQ(d.ComboBox1->itemText(0), "A:");
        EXPECT_EQ(d.ComboBox1->itemText(1), "B:Welcome!");
        d.ComboBox1->setCurrentIndex(1);
        PressOk(f);
    }));
    // Set B is row 1 and is stored as 1, because message sets count from 0.
    EXPECT_EQ(Written(), (TParams{0, 1, 0, 0}));
    EXPECT_TRUE(RunNew(EvCmd::CallInn, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10730>(f);
        ASSERT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->itemText(0), "A:A night costs xGStay?");
        EXPECT_EQ(d.ComboBox1->itemText(1), "B:Rest for xG please");
        d.ComboBox1->setCurrentIndex(1);
        d.DialEdit1->setText("120");
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{1, 120, 0}));
    EXPECT_EQ(LastInnCall.Price, 120);
}

// A widget counts as visible only while its window is shown, so the help button is checked inside
// the callback. The inn dialog at the end is the counterpart, with its help button hidden.
TEST_F(EvCmdBattleShopInn, HeroNameEntryShowsItsHelp)
{
    EXPECT_TRUE(RunNew(EvCmd::EnterHeroName, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10740>(f);
        EXPECT_TRUE(d.ButtonHelp->isVisible());
        EXPECT_TRUE(d.ButtonHelp->isEnabled());
        EXPECT_EQ(d.InputModeButtons.Button(0)->text(), "Hiragana");
        EXPECT_EQ(d.InputModeButtons.Button(1)->text(), "Katakana");
        d.ComboBox1->setCurrentIndex(1);
        d.InputModeButtons.Button(1)->click();
        d.CheckBox1->click();
        PressOk(f);
    }));
    // Row 1 is stored as hero 2, followed by input mode 1 and the checked box.
    EXPECT_EQ(Written(), (TParams{2, 1, 1}));
    EXPECT_FALSE(RunNew(EvCmd::CallInn, [](TFormEvCmdBase& f) {
        EXPECT_FALSE(As<TFormEvCmd10730>(f).ButtonHelp->isVisible());
        PressCancel(f);
    }));
}
