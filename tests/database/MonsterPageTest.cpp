// The monsters page with its action list, the monster action dialog and the monster picture
// picker: filling, the enable rules, the action texts, the dialog's ranges and refusal, the
// remembered settings, the action clipboard shared with the encounter entries, and the
// picture with its hue as painted.
#include "Catalog.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_Monster.h"
#include "ED_MonsterAct.h"
#include "ED_PageParts.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "SelMonster.h"
#include "Slider.h"
#include "TD_MapTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the page through its real widgets: a test prepares DbMonster or the project's files,
// opens the page, selects a monster, then compares the widgets with the database entry behind
// them. Edits reach the entry at once, and ApplyEnabled tells whether the page counts as changed.
// Dialogs run modally, so their answering callbacks are registered before the action that opens
// them and run while the dialog is up. Monster and row indices count from zero, while the ids
// stored in entries start at 1.
constexpr int MonstersTab = 3;

class MonsterPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The list position and the last action dialog's settings survive a page, so without this
        // reset a test would start from whatever the previous one left.
        EDMonsterListPosition = {};
        LastMonsterAction.Clear();
    }
    TFormEDMonster& Open() { return PageTest::Open<TFormEDMonster>(MonstersTab); }
    static QStringList Row(TFormEDMonster& Page, int Row)
    {
        // topLevelItem gives null for a row outside the list; the empty result then fails a
        // comparison with three texts instead of dereferencing null.
        QTreeWidgetItem* item = Page.ListView1->topLevelItem(Row);
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    // Runs the edit command on the row with the dialog answered by Answer.
    static int EditRow(TFormEDMonster& Page, int Row, const std::function<void(TFormEDMonsterAct&)>& Answer)
    {
        // The answerer has to exist before the key press, because the dialog opens and closes
        // inside keyClick. The reference cast throws if some other dialog appears.
        TScopedModalAnswerer forms({[&](QDialog& Form) { Answer(dynamic_cast<TFormEDMonsterAct&>(Form)); }});
        Page.ListView1->SelectRow(Row);
        QTest::keyClick(Page.ListView1, Qt::Key_Return);
        // 1 if the dialog opened, 0 if the page ignored the key; the limit test relies on the 0.
        return forms.FormsShown();
    }
    // Grabs the widget as it paints now and drops the alpha byte, so 0xFF112233 compares as
    // 0x112233.
    static QRgb Painted(QWidget* W, int X, int Y) { return W->grab().toImage().pixel(X, Y) & 0xFFFFFF; }
};

TEST_F(MonsterPage, FillsEveryControlFromTheEntry)
{
    TFormEDMonster& page = Open();
    Select(page, 1);
    EXPECT_EQ(page.OverEdit1->text(), "Bat");
    EXPECT_EQ(page.DialEdit1->Value(), 40);
    EXPECT_EQ(page.DialEdit7->Value(), 10);
    EXPECT_EQ(page.DialEdit9->Value(), 100);
    EXPECT_EQ(page.ComboBox1->currentText(), "(None)");
    EXPECT_EQ(page.ComboBox1->count(), 4);
    // Stored condition ranks 1, 1, 3; attribute ranks 0, then 2 beyond the stored array.
    EXPECT_EQ(page.MarkListBox1->GetMark(2), 3);
    EXPECT_EQ(page.MarkListBox1->GetMark(0), 1);
    EXPECT_EQ(page.MarkListBox2->GetMark(0), 0);
    EXPECT_EQ(page.MarkListBox2->GetMark(2), 2);
    // Two stored actions give three rows: the last one is blank and is where a new action is
    // entered.
    ASSERT_EQ(page.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(Row(page, 0), QStringList({"Normal Hit", "Usually", "50"}));
    EXPECT_EQ(Row(page, 1), QStringList({"Blaze", "Usually", "30"}));
    EXPECT_EQ(Row(page, 2), QStringList({"", "", ""}));
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_FALSE(page.DialEdit9->isEnabled()) << "no dropped item";
    EXPECT_FALSE(page.DialEdit10->isEnabled()) << "no critical hits";
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(MonsterPage, DroppedItemAndCriticalHitsEnableTheirValues)
{
    // Must be set before the page fills, since selecting the monster is what replaces the unknown
    // id by 0 in the entry.
    DbMonster->GetItem(0)->DropItemId = 9;
    TFormEDMonster& page = Open();
    Select(page, 0);
    EXPECT_EQ(page.ComboBox1->currentIndex(), 0) << "an item beyond the list shows none";
    EXPECT_EQ(DbMonster->GetItem(0)->DropItemId, 0);
    // Correcting the id while filling is not a user edit, so the page stays unchanged.
    EXPECT_FALSE(ApplyEnabled());
    // Index 0 is the entry for no item, so from there on the index equals the item id.
    page.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(DbMonster->GetItem(0)->DropItemId, 2);
    EXPECT_TRUE(page.DialEdit9->isEnabled());
    page.DialEdit9->SetValue(25);
    EXPECT_EQ(DbMonster->GetItem(0)->DropRate, 25);
    page.CheckBox1->setChecked(true);
    EXPECT_TRUE(page.DialEdit10->isEnabled());
    page.DialEdit10->SetValue(500);
    // The edit limits 500 to its maximum before the value reaches the entry.
    EXPECT_EQ(DbMonster->GetItem(0)->CriticalChance, 100);
    page.DialEdit3->SetValue(0);
    // Attack has a lower bound of 1, so 0 is raised.
    EXPECT_EQ(DbMonster->GetItem(0)->Attack, 1);
    // The mark list counts from 0 and GetAttributeRank from 1, so mark 2 is rank 3. After the
    // click three ranks are stored, the clicked one being 1.
    page.MarkListBox2->ClickMark(2, false);
    EXPECT_EQ(DbMonster->GetItem(0)->AttributeRankCount, 3);
    EXPECT_EQ(DbMonster->GetItem(0)->GetAttributeRank(3), 1);
    EXPECT_TRUE(ApplyEnabled());
}

TEST(MonsterActionTexts, ActionsAndConditionsAsListed)
{
    TTavDataBase db;
    TTavDataBase* saved = DataBase;
    // The text functions look up switch, skill and monster names through this global, so it has to
    // point to the filled local database during the checks.
    DataBase = &db;
    ardtest::FillDataBase(db);
    // A and B become ConditionFrom and ConditionTo. Kind 2 reads them as a repeat and an offset: 5
    // and 2 give "5x+2", 3 and 0 give "3x", and 0 and 4 give just "4". For kinds 3 and 7 equal
    // bounds shrink to a single number, as 60 and 60 do.
    struct Case {
        uint8_t Kind;
        int32_t A, B, Switch;
        const char* Text;
    };
    const Case conditions[] = {
        {0, 0, 0, 1, "Usually"},
        {1, 0, 0, 3, "Switch [0003:Switch3]-ON"},
        {1, 0, 0, 99, "Switch [?]-ON"},
        {2, 0, 4, 1, "Turn Number [4]"},
        {2, 3, 0, 1, "Turn Number [3x]"},
        {2, 5, 2, 1, "Turn Number [5x+2]"},
        {3, 2, 2, 1, "Monsters Group Quantity [2]"},
        {4, 10, 50, 1, "Oneself HP [10 ?50]%"},
        {5, 0, 30, 1, "Oneself MP [0 ?30]%"},
        {6, 1, 50, 1, "Hero's Party Average Level [1 ?50]"},
        {7, 60, 60, 1, "Hero's Party Exhaustion [60]%"},
    };
    TTavMonsterActItem action(1);
    for (const Case& c : conditions) {
        // One action serves all cases, so each case writes all four condition fields and nothing
        // carries over from the one before.
        action.ConditionKind = c.Kind;
        action.ConditionFrom = c.A;
        action.ConditionTo = c.B;
        action.ConditionSwitchId = c.Switch;
        EXPECT_EQ(MonsterConditionText(action), c.Text);
    }
    struct ActionCase {
        uint8_t Kind, Basic;
        int32_t Id;
        const char* Text;
    };
    for (const ActionCase& c :
         {ActionCase{0, 5, 1, "Self-Annihilation"}, ActionCase{0, 9, 1, "?"}, ActionCase{1, 0, 3, "Frost"},
          ActionCase{1, 0, 99, "?"}, ActionCase{2, 0, 3, "Change:Golem"}, ActionCase{2, 0, 0, "Change:?"}}) {
        action.ActionKind = c.Kind;
        action.BasicAction = c.Basic;
        // The id goes into both fields, so ActionKind alone decides which is read: 3 is "Frost" as
        // a skill and "Change:Golem" as a transformation.
        action.SkillId = action.TransformId = c.Id;
        EXPECT_EQ(MonsterActionText(action), c.Text);
    }
    // The local database dies with this function, so the global must not keep pointing to it. The
    // checks above are EXPECT, which do not return early, so a failure still gets here.
    DataBase = saved;
}

TEST_F(MonsterPage, ConditionKindResetsTheRangeAndBadRangesAreRefused)
{
    TFormEDMonster& page = Open();
    Select(page, 0);
    TScopedMessageBoxAnswerer boxes({IDOK});
    const int shown = EditRow(page, 0, [](TFormEDMonsterAct& Dialog) {
        struct Step {
            int Kind, A, B, Min, Max;
        };
        for (const Step s : {Step{2, 0, 0, 0, 100}, Step{6, 1, 50, 1, 50}, Step{3, 1, 10, 1, 10}}) {
            // Choosing a kind overwrites both values and sets new limits: kind 6 starts at 1 to
            // 50, and kind 3 then brings 1 to 10.
            Dialog.ComboBox4->setCurrentIndex(s.Kind);
            EXPECT_EQ(Dialog.Action.ConditionFrom, s.A) << s.Kind;
            EXPECT_EQ(Dialog.Action.ConditionTo, s.B) << s.Kind;
            EXPECT_EQ(Dialog.DialEdit2->MinValue(), s.Min);
            EXPECT_EQ(Dialog.DialEdit2->MaxValue(), s.Max);
            // isVisibleTo asks whether the control would show within the dialog, whatever the
            // state of the dialog itself. These three kinds take numbers, so DashBox3 stays
            // hidden.
            EXPECT_TRUE(Dialog.DialEdit1->isVisibleTo(&Dialog));
            EXPECT_FALSE(Dialog.DashBox3->isVisibleTo(&Dialog));
        }
        // Own HP 80 % more and 20 % less is no range.
        Dialog.ComboBox4->setCurrentIndex(4);
        Dialog.DialEdit1->SetValue(80);
        Dialog.DialEdit2->SetValue(20);
        // 80 is above 20, so OK raises the message box, which is answered at once, and the
        // callback goes on with the same dialog.
        Dialog.ButtonOk->click();
        EXPECT_TRUE(Dialog.isVisible()) << "the dialog stays open";
        // Turns 5x + 2 are accepted.
        Dialog.ComboBox4->setCurrentIndex(2);
        // The values come after the kind because changing the kind resets them. Here 5 above 2 is
        // fine, as they are a repeat and an offset and not two bounds.
        Dialog.DialEdit1->SetValue(5);
        Dialog.DialEdit2->SetValue(2);
        Dialog.ButtonOk->click();
    });
    // Both OK clicks belong to one dialog; the refusal did not close and reopen it.
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Illegal range of value of behavior condition");
    EXPECT_EQ(Row(page, 0), QStringList({"Normal Hit", "Turn Number [5x+2]", "50"}));
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(MonsterPage, NewActionsStartFromTheLastDialogEvenWhenCancelled)
{
    TFormEDMonster& page = Open();
    Select(page, 0);
    // Row 2 is the blank row after two actions, so the command starts a new action. With the
    // remembered settings cleared it shows the first kind and 50.
    EditRow(page, 2, [](TFormEDMonsterAct& Dialog) {
        EXPECT_TRUE(Dialog.RadioButton1->isChecked());
        EXPECT_EQ(Dialog.DialEdit3->Value(), 50);
        Dialog.RadioButton3->setChecked(true);
        EXPECT_FALSE(Dialog.ComboBox1->isEnabled());
        EXPECT_TRUE(Dialog.ComboBox3->isEnabled());
        Dialog.ComboBox3->setCurrentIndex(2);
        Dialog.DialEdit3->SetValue(77);
        Dialog.CheckBox1->setChecked(true);
        // Cancelling adds no action and leaves the page unchanged, yet the settings made here are
        // what the next new action starts with.
        Dialog.reject();
    });
    EXPECT_EQ(DbMonster->GetItem(0)->Actions.GetCount(), 2);
    EXPECT_FALSE(ApplyEnabled());
    EditRow(page, 2, [](TFormEDMonsterAct& Dialog) {
        EXPECT_TRUE(Dialog.RadioButton3->isChecked());
        EXPECT_EQ(Dialog.ComboBox3->currentIndex(), 2);
        EXPECT_EQ(Dialog.DialEdit3->Value(), 77);
        EXPECT_TRUE(Dialog.DashBox1->isEnabled());
        EXPECT_EQ(Dialog.DashBox1->Text(), "0001:Switch1");
        Dialog.ButtonOk->click();
    });
    const TTavMonsterAct& actions = DbMonster->GetItem(0)->Actions;
    ASSERT_EQ(actions.GetCount(), 3);
    EXPECT_EQ(actions.GetItem(2)->Id, 3);
    EXPECT_EQ(actions.GetItem(2)->ActionKind, 2);
    // The transformation list has no entry for none, so index 2 stands for monster 3.
    EXPECT_EQ(actions.GetItem(2)->TransformId, 3);
    EXPECT_EQ(actions.GetItem(2)->SwitchOnFlag, 1);
    EXPECT_EQ(Row(page, 2), QStringList({"Change:Golem", "Usually", "77"}));
    EXPECT_EQ(page.ListView1->SelectedRow(), 2);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(MonsterPage, PasteInsertsBeforeTheRowAndRefusesEncounterEntries)
{
    TFormEDMonster& page = Open();
    Select(page, 0);
    const TTavMonsterAct& actions = DbMonster->GetItem(0)->Actions;
    page.ListView1->SelectRow(1);
    // Row 1 of this monster is "Heal", which the pastes below insert twice.
    QTest::keyClick(page.ListView1, Qt::Key_C, Qt::ControlModifier);
    // Above the first row it becomes action 1.
    page.ListView1->SelectRow(0);
    QTest::keyClick(page.ListView1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(actions.GetCount(), 3);
    EXPECT_EQ(Row(page, 0)[0], "Heal");
    EXPECT_EQ(Row(page, 1)[0], "Normal Hit");
    // Inserting renumbers the ids, so they keep matching the position plus 1.
    EXPECT_EQ(actions.GetItem(0)->Id, 1);
    EXPECT_EQ(actions.GetItem(2)->Id, 3);
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_TRUE(ApplyEnabled());
    // Above the empty row it is appended.
    page.ListView1->SelectRow(3);
    QTest::keyClick(page.ListView1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(actions.GetCount(), 4);
    EXPECT_EQ(Row(page, 3)[0], "Heal");

    // An encounter entry of a map uses the same clipboard number but is no action.
    TTavEncountItem encounter(1);
    encounter.MonGroupId = 1;
    encounter.CopyToClipboard(MonsterActionClipboardFormat);
    TTavMonsterActItem read(0);
    EXPECT_FALSE(PasteMonsterAction(read));
    // Clears the changed state left by the earlier pastes; only then does a disabled Apply show
    // that the refused paste touched nothing.
    Apply();
    QTest::keyClick(page.ListView1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(actions.GetCount(), 4);
    EXPECT_FALSE(ApplyEnabled());
    // Nor is an action whose kind or ids are out of range.
    TTavMonsterActItem bad(1);
    bad.ActionKind = 5;
    bad.CopyToClipboard(MonsterActionClipboardFormat);
    EXPECT_FALSE(PasteMonsterAction(read));
    bad.ActionKind = 1;
    // For kind 1 the skill id is checked too, and 0 is no skill.
    bad.SkillId = 0;
    bad.CopyToClipboard(MonsterActionClipboardFormat);
    EXPECT_FALSE(PasteMonsterAction(read));
    bad.SkillId = 2;
    bad.CopyToClipboard(MonsterActionClipboardFormat);
    // The same item with a valid skill is accepted, so the refusals above came from its field
    // values and not from the way it was copied.
    EXPECT_TRUE(PasteMonsterAction(read));
    EXPECT_EQ(read.SkillId, 2);
}

TEST_F(MonsterPage, DeleteAndCutFollowThePopupsRules)
{
    TFormEDMonster& page = Open();
    Select(page, 1);
    const TTavMonsterAct& actions = DbMonster->GetItem(1)->Actions;
    // Row 2 is the blank row, where both delete and cut must do nothing.
    page.ListView1->SelectRow(2);
    QTest::keyClick(page.ListView1, Qt::Key_Delete);
    QTest::keyClick(page.ListView1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(actions.GetCount(), 2) << "the empty row has no action to delete";
    EXPECT_FALSE(ApplyEnabled());
    page.ListView1->SelectRow(0);
    QTest::keyClick(page.ListView1, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(actions.GetCount(), 1);
    // "Blaze" was action 2 and moves up to id 1 once the first action is cut.
    EXPECT_EQ(actions.GetItem(0)->Id, 1);
    EXPECT_EQ(Row(page, 0)[0], "Blaze");
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_TRUE(ApplyEnabled());
    TTavMonsterActItem cut(0);
    // The cut action must have reached the clipboard before it was removed.
    ASSERT_TRUE(PasteMonsterAction(cut));
    EXPECT_EQ(cut.ActionKind, 0);
    QTest::keyClick(page.ListView1, Qt::Key_Delete);
    EXPECT_EQ(actions.GetCount(), 0);
    // With no actions left the blank row remains, so a new one can still be entered.
    EXPECT_EQ(page.ListView1->topLevelItemCount(), 1);
}

TEST_F(MonsterPage, FiveHundredActionsAreTheLimit)
{
    TTavMonsterAct& actions = DbMonster->GetItem(0)->Actions;
    while (actions.GetCount() < MaxMonsterActions)
        actions.Append();
    // Puts a valid action on the clipboard, so that only the limit can be the reason for a refused
    // paste.
    TTavMonsterActItem(1).CopyToClipboard(MonsterActionClipboardFormat);
    TFormEDMonster& page = Open();
    Select(page, 0);
    // Rows count from 0, so this index is the blank row behind the last action.
    page.ListView1->SelectRow(MaxMonsterActions);
    // No popup is opened here, so the menu's enable rules are run by hand before the items are
    // read.
    page.ListView1->OnUpdateMenu();
    EXPECT_FALSE(page.Menu_ActItemEdit->isEnabled());
    EXPECT_FALSE(page.Menu_ActItemPaste->isEnabled());
    // The callback would confirm a new action, but at the limit no dialog may open, hence 0.
    EXPECT_EQ(EditRow(page, MaxMonsterActions, [](TFormEDMonsterAct& Dialog) { Dialog.ButtonOk->click(); }),
              0);
    QTest::keyClick(page.ListView1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(actions.GetCount(), MaxMonsterActions);
    // Existing actions can still be edited when the list is full.
    EXPECT_EQ(EditRow(page, 0, [](TFormEDMonsterAct& Dialog) { Dialog.reject(); }), 1);
}

TEST_F(MonsterPage, PictureIsDrawnWithItsHueAndTranslucency)
{
    // A 40 x 30 picture of colour 5 on a project whose palette entry 0 is green.
    project.Write("Monster/Slime.bmp", dbpages::IndexedBmp(40, 30, [](int, int) { return 5; }));
    TFormEDMonster& page = Open();
    Select(page, 0);
    QWidget* area = page.MonsterArea;
    const int cx = TFormEDMonster::AreaWidth / 2;
    const int cy = TFormEDMonster::AreaHeight / 2;
    EXPECT_EQ(Painted(area, cx, cy), dbpages::Shown565(dbpages::IndexedColour(5)));
    EXPECT_EQ(Painted(area, 2, 2), dbpages::Shown565(dbpages::IndexedColour(0)))
        << "the background is colour 0";
    // A picture 40 wide centred on cx covers cx - 20 to cx + 19, so cx - 21 is the first column
    // left of it.
    EXPECT_EQ(Painted(area, cx - 21, cy), Painted(area, 2, 2)) << "the picture is centred";

    // Through the picker: a hue of 120 degrees.
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& picker = dynamic_cast<TFormSelMonster&>(Form);
        EXPECT_EQ(picker.FileName, "Slime");
        picker.Slider1->SetPosition(MonsterStepOfHue(120));
        EXPECT_EQ(picker.Hue, 120);
        picker.accept();
    }});
    page.BitBtn1->click();
    EXPECT_EQ(DbMonster->GetItem(0)->Hue, 120);
    EXPECT_TRUE(ApplyEnabled());
    // The expected colour comes from shifting the same file directly, independently of what the
    // page paints.
    TVesperSheet shifted;
    shifted.LoadFromFile(project.Path() + "Monster/Slime.bmp", true);
    shifted.ShiftHue(120);
    EXPECT_EQ(Painted(area, cx, cy), dbpages::Shown565(shifted.ColorTable[5]));
    // Guards against a shift that leaves this colour unchanged, which would let the check above
    // pass without any hue applied.
    EXPECT_NE(Painted(area, cx, cy), dbpages::Shown565(dbpages::IndexedColour(5)));
    const QRgb opaque = Painted(area, cx, cy);
    page.CheckBox3->setChecked(true);
    EXPECT_NE(Painted(area, cx, cy), opaque);
    // Translucency changes the picture's pixels only; the background around it keeps its colour.
    EXPECT_EQ(Painted(area, 2, 2), dbpages::Shown565(dbpages::IndexedColour(0)));
}

TEST_F(MonsterPage, PickerSliderFollowsTheHueInStepsOfTen)
{
    project.Write("Monster/Bat.bmp", dbpages::IndexedBmp(20, 20, [](int, int) { return 9; }));
    project.Write("Monster/Slime.bmp", dbpages::IndexedBmp(20, 20, [](int, int) { return 5; }));
    struct Case {
        int Hue;
        int Step;
        int Shown;
    };
    // Step 18 means no shift and each step is 10 degrees. 45 gives 18 + 4 = 22 and is shown as 40;
    // 200 counts as -160 and gives 18 - 16 = 2; -100 gives 8 and is shown as 260. A hue of 5 falls
    // on step 18 but stays 5.
    for (const Case c :
         {Case{45, 22, 40}, Case{5, 18, 5}, Case{0, 18, 0}, Case{200, 2, 200}, Case{-100, 8, 260}}) {
        SCOPED_TRACE(c.Hue);
        // The -1 values match no case, so a picker that never opened would fail the checks.
        int position = -1;
        int hue = -1;
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& picker = dynamic_cast<TFormSelMonster&>(Form);
            position = picker.Slider1->Position();
            hue = picker.Hue;
            picker.accept();
        }});
        TFormSelMonster picker;
        // Both values are set before the dialog runs, since the slider position is derived from
        // the hue it opens with.
        picker.FileName = "Slime";
        picker.Hue = c.Hue;
        ExecModal(picker);
        EXPECT_EQ(position, c.Step);
        EXPECT_EQ(hue, c.Shown);
    }
    // Another picture brings the slider back to the middle: no hue shift.
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& picker = dynamic_cast<TFormSelMonster&>(Form);
        EXPECT_EQ(picker.Hue, 40);
        QListWidget* list = picker.ListBox1;
        // "Bat" is listed before "Slime", so item 0 is the other picture. The click goes to the
        // viewport, the child widget that receives an item view's mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(picker.FileName, "Bat");
        EXPECT_EQ(picker.Slider1->Position(), TFormSelMonster::NoShiftStep);
        EXPECT_EQ(picker.Hue, 0);
        picker.accept();
    }});
    TFormSelMonster picker;
    picker.FileName = "Slime";
    picker.Hue = 45;
    EXPECT_EQ(ExecModal(picker), QDialog::Accepted);
}

} // namespace
