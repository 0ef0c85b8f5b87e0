/*
 * Tests the dialog that edits the variable command, both for map events and for battle events. A
 * line has seven parameters: target kind, two target numbers, operation, operand kind and two
 * operand values. Edit puts such a line into the list, Run opens the dialog on it and hands it to
 * a callback, and Written returns the parameters afterwards. Run leaves the list as it is, so
 * consecutive runs without Edit work on the same line. The operand kinds on offer depend on
 * whether Run sets a map or a monster group.
 */
#include "CodePage.h"
#include "DbFixture.h"
#include "DialEdit.h"
#include "EvCmd10220.h"
#include "EvCmdCodes.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "TD_MonGroup.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TParams = std::vector<int32_t>;

// Returns the texts in list order, so a comparison covers order and count as well as the names.
QStringList Entries(const QComboBox* List)
{
    QStringList s;
    for (int i = 0; i < List->count(); ++i)
        s << List->itemText(i);
    return s;
}

// Owns the database, map, event, group and lines, so they outlive each dialog that Run points at
// them.
class EvCmdVariable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ardtest::FillDataBase(db);
        // This global survives a test, so it is cleared before and after each one.
        LastVariableOperation = {};
        // Events 8 and 2 out of id order, and one beyond the ids the list offers.
        map.Events.GetOrCreate(8)->Name = "Gate";
        // The map's copy keeps the old name while the edited event below has a new one, so a test
        // can tell which of the two the dialog lists.
        map.Events.GetOrCreate(2)->Name = "Guard";
        map.Events.GetOrCreate(5001)->Name = "Far";
        edited.Name = "Guard (new name)";
        group.Members.GetOrCreate(1)->MonsterId = 2;
        // No monster has this number; the list must still show the member, with nothing after the
        // colon.
        group.Members.GetOrCreate(2)->MonsterId = 99;
    }
    void TearDown() override { LastVariableOperation = {}; }
    // Runs a dialog on Lines in a map event (edited event 2) or, with Battle, a battle event.
    bool Run(bool Battle, std::function<void(TFormEvCmd10220&)> Work, std::vector<TModalAnswerer> More = {})
    {
        // The first answerer handles the command dialog and those in More follow in the order the
        // pickers open. Capturing Work by reference is fine because Execute finishes inside this
        // function.
        std::vector<TModalAnswerer> answers{[&](QDialog& d) { Work(dynamic_cast<TFormEvCmd10220&>(d)); }};
        answers.insert(answers.end(), More.begin(), More.end());
        // Must exist before Execute, which blocks until the dialog has been answered.
        TScopedModalAnswerer answerer(answers);
        TFormEvCmd10220 dialog(nullptr);
        dialog.Lines = &lines;
        // Exactly one of the two contexts is set, and that decides whether button 6 offers map
        // characters or enemies.
        if (Battle)
            dialog.MonsterGroup = &group;
        else {
            dialog.Map = &map;
            dialog.EventNumber = 2;
            dialog.Event = &edited;
        }
        const bool ok = dialog.Execute();
        // Copied out because the dialog is destroyed when Run returns.
        dataBaseChanged = dialog.DataBaseChanged;
        return ok;
    }
    TParams Written() const
    {
        EXPECT_EQ(lines.GetCount(), 1);
        // An empty result makes the caller's comparison fail instead of letting GetLine reach for
        // a missing line.
        if (lines.GetCount() != 1)
            return {};
        EXPECT_EQ(lines.GetLine(0)->Code, EvCmd::ChangeVariable);
        // Edit makes its line with indent 2, so 0 here also shows that OK wrote the line anew.
        EXPECT_EQ(lines.GetLine(0)->Indent, 0);
        return lines.GetLine(0)->Params;
    }
    void Edit(const TParams& P)
    {
        lines.Clear();
        // The 2 is the indent; the cancel test looks for it to see that the line was not touched.
        auto* line = lines.Add(EvCmd::ChangeVariable, 2);
        line->Params = P;
    }
    TTavDataBase db;
    TTavMap map{4};
    TTavEventItem edited{2};
    TTavMonGroupItem group{1};
    TTavEventScriptList lines;
    bool dataBaseChanged = false;
};

} // namespace

TEST_F(EvCmdVariable, NewCommandAndTargets)
{
    EXPECT_TRUE(Run(false, [](TFormEvCmd10220& d) {
        EXPECT_EQ(d.windowTitle(), "Change Variable");
        EXPECT_TRUE(d.Target->Buttons.Button(0)->isChecked());
        EXPECT_TRUE(d.OperandButtons.Button(0)->isChecked());
        EXPECT_TRUE(d.DialConstant->isEnabled());
        EXPECT_FALSE(d.ItemList->isEnabled());
        EXPECT_EQ(d.VariableBox->Text(), "0001");
        d.ButtonOk->click();
    }));
    // Variable 1 is written twice because a single target is stored as a range of one, as with 3,
    // 3 in the lines below.
    EXPECT_EQ(Written(), (TParams{0, 1, 1, 0, 0, 0, 0}));

    // A range writes its ends (at most the number of variables), the indirect kind its
    // variable and 0.
    EXPECT_TRUE(Run(false, [](TFormEvCmd10220& d) {
        d.Target->Buttons.Button(1)->click();
        EXPECT_FALSE(d.VariableBox->isEnabled());
        d.Target->DialFirst->setText("2");
        // The 9 is cut to 5, the number of variables.
        d.Target->DialLast->setText("9");
        d.OperationButtons.Button(5)->click();
        d.DialConstant->setText("-999999");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{1, 2, 5, 5, 0, -999999, 0}));
    EXPECT_TRUE(Run(false, [](TFormEvCmd10220& d) {
        EXPECT_TRUE(d.Target->Buttons.Button(1)->isChecked()); // remembered
        d.Target->Buttons.Button(2)->click();
        // The indirect box starts at variable 1 and does not take over the range's first number,
        // 2. Operation 5 and the constant -999999 do carry over into the written line.
        EXPECT_EQ(d.IndirectBox->Text(), "0001");
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{2, 1, 0, 5, 0, -999999, 0}));
}

TEST_F(EvCmdVariable, EditedOperandKindsRoundTrip)
{
    // Each kind shows its values and OK writes the line back; P6 only for the kinds that use it.
    const TParams cases[] = {
        {0, 3, 3, 1, 0, 250, 0}, {0, 4, 4, 2, 1, 2, 0},     {1, 1, 3, 3, 2, 5, 0},
        {0, 1, 1, 4, 3, -5, 12}, {0, 1, 1, 0, 4, 3, 1},     {2, 2, 0, 0, 5, 2, 14},
        {0, 1, 1, 0, 6, 8, 3},   {0, 1, 1, 0, 6, 10005, 5}, {0, 1, 1, 0, 7, 8, 0},
    };
    for (const TParams& p : cases) {
        Edit(p);
        EXPECT_TRUE(Run(false, [&](TFormEvCmd10220& d) {
            // On a map the button index equals the operand kind for 0 to 7. In a battle event the
            // same button 6 writes kind 8 instead.
            EXPECT_TRUE(d.OperandButtons.Button(p[4])->isChecked());
            EXPECT_TRUE(d.OperationButtons.Button(p[3])->isChecked());
            // Kinds 0 and 6 compare with the row, the others with fixed texts or numbers. A new
            // row of kind 1, for example, would have to use variable 2 as well or change the
            // check.
            switch (p[4]) {
            case 0:
                EXPECT_EQ(d.DialConstant->Value(), p[5]);
                break;
            case 1:
                EXPECT_EQ(d.OperandVariableBox->Text(), "0002:Var2");
                break;
            case 2:
                EXPECT_EQ(d.OperandIndirectBox->Text(), "0005");
                break;
            case 3:
                // The one kind here whose last parameter is a bound: low -5 in the sixth place,
                // high 12 in the seventh.
                EXPECT_EQ(d.DialRandomLow->Value(), -5);
                EXPECT_EQ(d.DialRandomHigh->Value(), 12);
                break;
            case 4:
                EXPECT_EQ(d.ItemList->currentText(), "Shield");
                EXPECT_EQ(d.ItemHowList->currentIndex(), 1);
                break;
            case 5:
                // Hero ids start at 1 and list positions at 0, so hero 2 is at index 1.
                EXPECT_EQ(d.HeroList->currentIndex(), 1);
                EXPECT_EQ(d.HeroPropertyList->currentIndex(), 14);
                break;
            case 6:
                EXPECT_EQ(d.CharacterPropertyList->currentIndex(), p[6]);
                break;
            case 7:
                EXPECT_EQ(d.OtherList->currentIndex(), 8);
                break;
            }
            d.ButtonOk->click();
        })) << p[4];
        EXPECT_EQ(Written(), p) << p[4];
    }
}

TEST_F(EvCmdVariable, MapCharactersAndOutOfRangeIds)
{
    // Five fixed entries, then the map's events 1 to 5000 in id order; the edited event under
    // the name it holds now.
    Edit({0, 1, 1, 0, 6, 8, 2});
    EXPECT_TRUE(Run(false, [](TFormEvCmd10220& d) {
        // Five fixed entries plus events 2 and 8; event 5001 is left out.
        EXPECT_EQ(Entries(d.CharacterList).size(), 7);
        EXPECT_EQ(Entries(d.CharacterList).mid(5), (QStringList{"Guard (new name)", "Gate"}));
        // Event 8 comes after event 2 in id order although it was created first, which puts it at
        // 5 + 1 = 6.
        EXPECT_EQ(d.CharacterList->currentIndex(), 6);
        EXPECT_EQ(d.OperandButtons.Button(6)->text(), "Character");
        // Index 5 is event 2, and its id, not its position, is what gets written.
        d.CharacterList->setCurrentIndex(5);
        d.CharacterPropertyList->setCurrentIndex(4);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 1, 1, 0, 6, 2, 4}));

    // Ids beyond the lists show (and write) the first entry.
    struct TCase {
        TParams In;
        TParams Out;
    };
    // Each row is an input line and what OK alone makes of it. The first character entry has the
    // id 10001, so both event 5001 and event 3, which the map does not have, turn into 10001 while
    // their property stays.
    const TCase cases[] = {
        {{0, 1, 1, 0, 4, 9, 0}, {0, 1, 1, 0, 4, 1, 0}},
        {{0, 1, 1, 0, 4, 0, 0}, {0, 1, 1, 0, 4, 1, 0}},
        {{0, 1, 1, 0, 5, 4, 2}, {0, 1, 1, 0, 5, 1, 2}},
        {{0, 1, 1, 0, 6, 5001, 1}, {0, 1, 1, 0, 6, 10001, 1}},
        {{0, 1, 1, 0, 6, 3, 0}, {0, 1, 1, 0, 6, 10001, 0}},
        // A property the list lacks is kept as it is.
        {{0, 1, 1, 0, 5, 2, 20}, {0, 1, 1, 0, 5, 2, 20}},
        // An enemy operand on a map opens as a constant.
        {{0, 1, 1, 0, 8, 1, 1}, {0, 1, 1, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        Edit(c.In);
        // In[5], the operand id, labels a failing row.
        EXPECT_TRUE(Run(false, [](TFormEvCmd10220& d) { d.ButtonOk->click(); })) << c.In[5];
        EXPECT_EQ(Written(), c.Out) << c.In[5];
    }
}

TEST_F(EvCmdVariable, BattleEventsOfferTheEnemies)
{
    EXPECT_TRUE(Run(true, [](TFormEvCmd10220& d) {
        EXPECT_EQ(d.OperandButtons.Button(6)->text(), "Enemy Chara");
        d.OperandButtons.Button(6)->click();
        EXPECT_TRUE(d.OperandButtons.Button(6)->isChecked());
        // The group's two members, numbered from 1 in the text.
        EXPECT_EQ(Entries(d.CharacterList), (QStringList{"1:Bat", "2:"}));
        EXPECT_EQ(Entries(d.CharacterPropertyList),
                  (QStringList{"HP", "MP", "Max HP", "Max MP", "Attack", "Defense", "Mind", "Agility"}));
        d.CharacterList->setCurrentIndex(1);
        d.CharacterPropertyList->setCurrentIndex(7);
        d.ButtonOk->click();
    }));
    // Kind 8 stores the member's position counted from 0, so the entry shown as 2 is written as 1,
    // followed by property 7.
    EXPECT_EQ(Written(), (TParams{0, 1, 1, 0, 8, 1, 7}));
    EXPECT_EQ(LastVariableOperation.CharacterProperty, 0); // the map character's property stays

    // A member index past the group shows the first member; a character operand pasted into a
    // battle event opens as a constant.
    Edit({0, 1, 1, 0, 8, 2, 3});
    EXPECT_TRUE(Run(true, [](TFormEvCmd10220& d) {
        EXPECT_EQ(d.CharacterList->currentIndex(), 0);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 1, 1, 0, 8, 0, 3}));
    // Kind 6 has no button of its own in a battle event, so the operand falls back to constant 0
    // and both operand values are cleared.
    Edit({0, 1, 1, 0, 6, 10001, 3});
    EXPECT_TRUE(Run(true, [](TFormEvCmd10220& d) {
        EXPECT_TRUE(d.OperandButtons.Button(0)->isChecked());
        EXPECT_TRUE(d.DialConstant->isEnabled());
        d.ButtonOk->click();
    }));
    EXPECT_EQ(Written(), (TParams{0, 1, 1, 0, 0, 0, 0}));
}

TEST_F(EvCmdVariable, CancelAndRenamesInThePickers)
{
    // Operand variable 2 is where the picker has to open; one step on is variable 3, which gets
    // the new name.
    Edit({0, 3, 3, 1, 1, 2, 0});
    EXPECT_FALSE(Run(false,
                     [](TFormEvCmd10220& d) {
                         d.OperandVariableBox->Click();
                         EXPECT_EQ(d.OperandVariableBox->Text(), "0003:Coins");
                         // A change of operand kind after the picker, so the cancel has two edits
                         // to discard.
                         d.OperandButtons.Button(3)->click();
                         d.ButtonCancel->click();
                     },
                     {[](QDialog& p) {
                         auto& f = dynamic_cast<TFormSelVariable&>(p);
                         EXPECT_EQ(f.SelectedId, 2);
                         f.SelectNext();
                         f.OverEdit1->selectAll();
                         QTest::keyClicks(f.OverEdit1, "Coins");
                         f.ButtonOk->click();
                     }}));
    EXPECT_TRUE(dataBaseChanged);
    // Items count from 0, so item 2 is variable 3. The name stays although the command was
    // cancelled.
    EXPECT_EQ(DbVariable->GetItem(2)->Name, "Coins");
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Indent, 2);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{0, 3, 3, 1, 1, 2, 0}));
    // The cancelled dialog does not store variable 2 from the line, nor the picked 3, as the start
    // for later commands.
    EXPECT_EQ(LastVariableOperation.OperandVariable, 1);

    // A picker cancelled without renames changes nothing.
    EXPECT_TRUE(Run(false,
                    [](TFormEvCmd10220& d) {
                        d.VariableBox->Click();
                        d.ButtonOk->click();
                    },
                    {[](QDialog& p) {
                        // The selection moves on before the cancel, so a box that took the
                        // picker's selection anyway would show 4 instead of 3.
                        dynamic_cast<TFormSelVariable&>(p).SelectNext();
                        dynamic_cast<TFormSelVariable&>(p).ButtonCancel->click();
                    }}));
    // Each run uses a fresh dialog, so the rename from the run before does not show in this flag.
    EXPECT_FALSE(dataBaseChanged);
    EXPECT_EQ(Written(), (TParams{0, 3, 3, 1, 1, 2, 0}));

    // A rename through the target's box shows in the operand's box of the same variable.
    Edit({0, 2, 2, 0, 1, 2, 0});
    EXPECT_TRUE(Run(false,
                    [](TFormEvCmd10220& d) {
                        d.VariableBox->Click();
                        // The operand's box was not clicked; its text is right only if the dialog
                        // refreshes it after the target's picker closes.
                        EXPECT_EQ(d.OperandVariableBox->Text(), "0002:Stock");
                        d.ButtonOk->click();
                    },
                    {[](QDialog& p) {
                        auto& f = dynamic_cast<TFormSelVariable&>(p);
                        f.OverEdit1->selectAll();
                        QTest::keyClicks(f.OverEdit1, "Stock");
                        f.ButtonOk->click();
                    }}));
    EXPECT_TRUE(dataBaseChanged);
    EXPECT_EQ(Written(), (TParams{0, 2, 2, 0, 1, 2, 0}));
}
