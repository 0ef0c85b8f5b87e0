// The items page: the kind's groups and captions, the fields each kind loads and keeps, the
// shared condition flags and skill field, edits of each kind of control, and the switch picker.
#include "AnimationPreview.h"
#include "DashBox.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_Item.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace {

// Handed to PageTest::Open together with the page's class, so the number and the class must name
// the same page.
constexpr int ItemsTab = 2;

// Tests put their values into the records first, then Open the page and Select a row, because the
// controls are filled on selection. Record references taken from DbItem stay in use while the page
// edits, so the checks read the live record.
class ItemPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The remembered list position is global and outlives a test, so without the reset a
        // selection made by one test could carry over into the next.
        EDItemListPosition = {};
    }
    TFormEDItem& Open() { return PageTest::Open<TFormEDItem>(ItemsTab); }
    // isVisibleTo ignores whether the page itself is on screen. It answers whether the widget
    // would show along with the page, which isolates the group's own hidden state.
    static bool Shown(QWidget* W, TFormEDItem& Page) { return W->isVisibleTo(&Page); }
};

// Walks one item through all eleven kinds and compares each group with its list of kinds. Kind 0
// stands in no list, so every listed group has to be hidden for it.
TEST_F(ItemPage, KindShowsItsGroups)
{
    TFormEDItem& page = Open();
    Select(page, 0);
    const std::vector<std::pair<QWidget*, std::vector<int>>> groups = {
        {page.GroupUses, {6, 7, 8, 9, 10}},
        {page.GroupHeroes, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {page.GroupParameters, {1, 2, 3, 4, 5}},
        {page.GroupAnimation, {1}},
        {page.GroupWeapon, {1}},
        {page.GroupWeaponOptions, {1}},
        {page.GroupArmourOptions, {2, 3, 4, 5}},
        {page.GroupAttributes, {1, 2, 3, 4, 5}},
        {page.GroupConditions, {1, 2, 3, 4, 5}},
        {page.GroupChance, {1, 2, 3, 4, 5}},
        {page.GroupMedicineScope, {6}},
        {page.GroupRecovery, {6}},
        {page.GroupCure, {6}},
        {page.GroupMedicineOptions, {6}},
        {page.GroupBook, {7}},
        {page.GroupSeed, {8}},
        {page.GroupSpecial, {9}},
        {page.GroupSwitch, {10}},
    };
    for (int kind = 0; kind <= 10; ++kind) {
        page.ComboBox1->setCurrentIndex(kind);
        // The combo box row is the kind number itself, with no mapping between them. The loop
        // stops here if the kind was not written, since the group checks below would then mean
        // nothing.
        ASSERT_EQ(DbItem->GetItem(0)->Kind, kind);
        for (const auto& [group, kinds] : groups) {
            const bool expected = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
            EXPECT_EQ(Shown(group, page), expected)
                << "kind " << kind << " " << group->metaObject()->className();
        }
        // The caption is checked even for kinds 0 and 10, where the group is hidden: it falls back
        // to the wording for use.
        EXPECT_EQ(page.GroupHeroes->Caption(),
                  kind >= 1 && kind <= 5 ? "The hero who can equip it" : "The hero who can use it");
    }
    EXPECT_EQ(DbItem->GetItem(0)->Uses, 1) << "a kind without uses keeps the stored number";
}

// Changing the kind must load controls from fields the old kind did not show, and must leave the
// fields that are now hidden alone.
TEST_F(ItemPage, WeaponTurnedShieldLoadsTheArmourOptionsAndKeepsTheWeaponFields)
{
    TTavItemItem& sword = *DbItem->GetItem(1);
    sword.FirstStrike = 1;
    // Stored while the item is still a weapon, so that the armour options have a value to load
    // once the kind becomes shield.
    sword.PreventCritical = 1;
    sword.HitRate = 75;
    TFormEDItem& page = Open();
    Select(page, 1);
    EXPECT_EQ(page.DialEdit2->Value(), 12);
    EXPECT_EQ(page.DialEdit7->Value(), 75);
    EXPECT_TRUE(page.CheckBox1->isChecked());
    EXPECT_TRUE(page.RadioButton3->isChecked());
    EXPECT_EQ(page.GroupAttributes->Caption(), "Attack Attribute");
    EXPECT_EQ(page.GroupConditions->Caption(), "Change to condition");
    EXPECT_EQ(page.GroupChance->Caption(), "Changing Chance");
    EXPECT_EQ(page.MarkListBox3->GetMark(1), 1);
    EXPECT_FALSE(ApplyEnabled());

    page.ComboBox1->setCurrentIndex(TTavItemItem::ikShield);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_FALSE(Shown(page.GroupWeapon, page));
    EXPECT_TRUE(Shown(page.GroupArmourOptions, page));
    EXPECT_TRUE(page.CheckBox5->isChecked()) << "the armour option comes from the record";
    EXPECT_EQ(page.GroupAttributes->Caption(), "Defense Attribute");
    EXPECT_EQ(page.GroupConditions->Caption(), "Prevent condition");
    EXPECT_EQ(page.GroupChance->Caption(), "Prevent Chance");
    // Hidden groups do not clear their fields: the weapon's values are still in the record, so a
    // change of kind alone loses nothing.
    EXPECT_EQ(sword.FirstStrike, 1);
    EXPECT_EQ(sword.HitRate, 75);
    EXPECT_EQ(sword.AttackChange, 12);
}

// Two pairs of controls edit one stored value each. An edit through one control must also refresh
// its partner, even when the partner's group is hidden, or the partner would show an old value.
TEST_F(ItemPage, ConditionListsShareTheFlagsAndBooksAndSpecialsShareTheSkill)
{
    TFormEDItem& page = Open();
    Select(page, 0); // medicine
    const TTavItemItem& potion = *DbItem->GetItem(0);
    // List rows count from 0 and condition flags from 1, so clicking row 0 turns on flag 1.
    page.MarkListBox4->ClickMark(0, false);
    EXPECT_EQ(potion.ConditionFlagCount, 3) << "resized to the number of conditions";
    EXPECT_EQ(potion.GetConditionFlag(1), 1);
    EXPECT_EQ(page.MarkListBox3->GetMark(0), 1);
    page.MarkListBox3->ClickMark(0, false);
    EXPECT_EQ(potion.GetConditionFlag(1), 0);
    EXPECT_EQ(page.MarkListBox4->GetMark(0), 0);

    page.ComboBox1->setCurrentIndex(TTavItemItem::ikBook);
    // The row is the skill id less one: row 2 stores skill 3, and row 1 below stores skill 2.
    page.ComboBox5->setCurrentIndex(2);
    EXPECT_EQ(potion.SkillId, 3);
    page.ComboBox1->setCurrentIndex(TTavItemItem::ikSpecial);
    EXPECT_EQ(page.ComboBox6->currentIndex(), 2);
    page.ComboBox6->setCurrentIndex(1);
    EXPECT_EQ(potion.SkillId, 2);
    EXPECT_EQ(page.ComboBox5->currentIndex(), 1);
}

// Each step pairs an edit with a check of the field it should reach, all on the same record.
TEST_F(ItemPage, EachKindOfControlWritesItsField)
{
    TFormEDItem& page = Open();
    Select(page, 0);
    TTavItemItem& potion = *DbItem->GetItem(0);
    struct Step {
        const char* Name;
        std::function<void()> Edit;
        std::function<bool()> Landed;
    };
    // Two numeric steps go past the limit on purpose: a price of 2000000 lands as 999999 and a
    // rate of 150 as 100. The hero step clicks row 2, which is hero 3.
    const Step steps[] = {
        {"description", [&] { page.OverEdit2->setText("Heals 50"); },
         [&] { return potion.Description == "Heals 50"; }},
        {"price", [&] { page.DialEdit1->SetValue(2000000); }, [&] { return potion.Price == 999999; }},
        {"uses", [&] { page.ComboBox2->setCurrentIndex(0); }, [&] { return potion.Uses == 0; }},
        {"scope", [&] { page.RadioButton6->setChecked(true); }, [&] { return potion.Scope == 1; }},
        {"recovery", [&] { page.DialEditMedicine3->SetValue(150); },
         [&] { return potion.MPRecoveryRate == 100; }},
        {"option", [&] { page.CheckBox10->setChecked(true); }, [&] { return potion.DeadOnly == 1; }},
        {"hero", [&] { page.MarkListBox1->ClickMark(2, false); },
         [&] { return potion.HeroFlagCount == 3 && potion.GetHeroFlag(1) && potion.GetHeroFlag(3); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // Applying first clears the pending change of the step before, so the enabled button
        // afterwards proves that this very edit was reported.
        Apply();
        step.Edit();
        EXPECT_TRUE(step.Landed());
        EXPECT_TRUE(ApplyEnabled());
    }
    // Seeds are limited to -50 to 50.
    page.ComboBox1->setCurrentIndex(TTavItemItem::ikSeed);
    // The sixth seed edit belongs to AgilityGain. -80 lies below the range and is stored as -50.
    page.DialEditSeed[5]->SetValue(-80);
    EXPECT_EQ(potion.AgilityGain, -50);
}

// A record may hold fewer flags than there are heroes. A hero without a flag counts as allowed,
// and the first click must write that default out for the others.
TEST_F(ItemPage, HeroesBeyondTheStoredFlagsMayUseTheItem)
{
    DbItem->GetItem(2)->SetHeroFlagCount(1);
    TFormEDItem& page = Open();
    Select(page, 2);
    EXPECT_EQ(page.MarkListBox1->GetMark(0), 1);
    EXPECT_EQ(page.MarkListBox1->GetMark(1), 1);
    EXPECT_EQ(page.MarkListBox1->GetMark(2), 1);
    // The single stored flag {1} is first extended to {1, 1, 1}, then the click on row 1 turns it
    // into {1, 0, 1}. Filling with zeros instead would lock out hero 3.
    page.MarkListBox1->ClickMark(1, false);
    const TTavItemItem& shield = *DbItem->GetItem(2);
    EXPECT_EQ(shield.HeroFlagCount, 3);
    EXPECT_EQ(shield.GetHeroFlag(1), 1);
    EXPECT_EQ(shield.GetHeroFlag(2), 0);
    EXPECT_EQ(shield.GetHeroFlag(3), 1);
}

// Selecting a record may repair its ids, but only those its kind uses: the same 7 becomes 1 on the
// weapon and stays on the medicine.
TEST_F(ItemPage, LoadingCorrectsOnlyTheWeaponsAnimation)
{
    DbItem->GetItem(0)->AnimationId = 7; // medicine
    DbItem->GetItem(1)->AnimationId = 7; // weapon
    DbItem->GetItem(2)->SkillId = 9;
    TFormEDItem& page = Open();
    Select(page, 0);
    EXPECT_EQ(DbItem->GetItem(0)->AnimationId, 7);
    Select(page, 1);
    EXPECT_EQ(DbItem->GetItem(1)->AnimationId, 1);
    EXPECT_EQ(page.ComboBox4->currentIndex(), 0);
    EXPECT_EQ(page.AnimationArea->Animation(), DbAnimation->GetById(1));
    // The preview starts at a negative frame. How far below zero depends on the cause:
    // PreviewOpeningLeadIn after a selection, PreviewChoiceLeadIn after a choice in the combo box.
    EXPECT_EQ(page.AnimationArea->PreviewFrame(), -PreviewOpeningLeadIn);
    Select(page, 2);
    EXPECT_EQ(DbItem->GetItem(2)->SkillId, 1);
    // The repairs made by the three selections do not count as user changes, so there is nothing
    // to apply.
    EXPECT_FALSE(ApplyEnabled());

    Select(page, 1);
    page.ComboBox4->setCurrentIndex(1);
    EXPECT_EQ(DbItem->GetItem(1)->AnimationId, 2);
    EXPECT_EQ(page.AnimationArea->Animation(), DbAnimation->GetById(2));
    EXPECT_EQ(page.AnimationArea->PreviewFrame(), -PreviewChoiceLeadIn);
}

TEST_F(ItemPage, SwitchItemTakesTheSwitchFromThePicker)
{
    DbItem->GetItem(0)->Kind = TTavItemItem::ikSwitch;
    TFormEDItem& page = Open();
    Select(page, 0);
    EXPECT_EQ(page.DashBox4->Text(), "0001:Switch1");
    // Set up before the click because the picker is modal: Click returns only after the picker has
    // closed, so its answer must already be waiting.
    TScopedModalAnswerer forms({dbpages::ChooseSwitch(5)});
    page.DashBox4->Click();
    EXPECT_EQ(DbItem->GetItem(0)->SwitchId, 5);
    EXPECT_EQ(page.DashBox4->Text(), "0005:Switch5");
    EXPECT_TRUE(ApplyEnabled());
    // A switch that does not exist shows nothing.
    DbItem->GetItem(0)->SwitchId = 40;
    // The id was changed directly in the record, which the page does not notice by itself, so the
    // controls are refreshed by hand.
    page.UpdateControls();
    EXPECT_EQ(page.DashBox4->Text(), "");
}

} // namespace
