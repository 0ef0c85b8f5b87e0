// The skills page: every control filled from the entry, one edit of each kind of control
// landing in its field and enabling Apply, the type's groups, the use-message presets, the
// pickers and the animation preview's binding and restarts.
#include "AnimationPreview.h"
#include "DashBox.h"
#include "DataListDialogs.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_Skill.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "SelMusic.h"
#include "SelSwitch.h"
#include "Slider.h"
#include "Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

// Position of the skills page among the tabs of the database window, handed to PageTest::Open.
constexpr int SkillsTab = 1;

// Fixture for the skills page. Records are read through DbSkill with a zero-based index, while the
// list shows one-based numbers, so GetItem(1) appears as "0002:". Changes to stored data that a
// test wants to see filled in have to be made before Open.
class SkillPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Cleared before a page opens, so that a list position left by an earlier test cannot
        // influence the selection.
        EDSkillListPosition = {};
        // Vocabulary fields 24 to 27 supply the rows of ComboBox3: i = 3 writes "Failure 4" into
        // field 27, which the filling test finds as row 3. They must be set before the page fills
        // its boxes.
        for (int i = 0; i < 4; ++i)
            *DbVocabulary->Text(24 + i) = "Failure " + std::to_string(i + 1);
    }
    TFormEDSkill& Open() { return PageTest::Open<TFormEDSkill>(SkillsTab); }
    // Asks whether the control would be visible if the page were, so the answer depends on the
    // page's own hiding and not on the state of the window around it.
    static bool Shown(QWidget* W, TFormEDSkill& Page) { return W->isVisibleTo(&Page); }
};

TEST_F(SkillPage, FillsEveryControlFromTheEntry)
{
    TTavSkillItem& blaze = *DbSkill->GetItem(1);
    blaze.UseMessage1 = ", Blaze burns";
    blaze.Variance = 7;
    blaze.AffectsMind = 1;
    TFormEDSkill& page = Open();
    Select(page, 1);
    EXPECT_EQ(page.DataList->item(1)->text(), "0002:Blaze");
    EXPECT_EQ(page.OverEdit1->text(), "Blaze");
    EXPECT_EQ(page.OverEdit2->text(), "A skill");
    EXPECT_EQ(page.OverEdit3->text(), ", Blaze burns");
    EXPECT_EQ(page.DialEdit1->Value(), 6);
    EXPECT_EQ(page.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(page.ComboBox2->currentIndex(), 2);
    // Fatal on purpose, because the next line reads row 3.
    ASSERT_EQ(page.ComboBox3->count(), 4);
    EXPECT_EQ(page.ComboBox3->itemText(3), "Failure 4");
    EXPECT_EQ(page.ComboBox4->currentText(), "Slash");
    EXPECT_EQ(page.Slider3->Position(), 7);
    EXPECT_EQ(page.StaticText3->text(), "7");
    EXPECT_EQ(page.StaticText2->text(), "3");
    EXPECT_TRUE(page.CheckBox5->isChecked());
    EXPECT_FALSE(page.CheckBox1->isChecked());
    EXPECT_EQ(page.DialEdit3->Value(), 100);
    // Condition 2 and attribute 2 are set; the rows follow the ids.
    for (int row = 0; row < 3; ++row) {
        // Ids start at 1 and rows at 0, so the flag of id 2 has to show up in row 1 and nowhere
        // else among the first three.
        EXPECT_EQ(page.MarkListBox1->GetMark(row), row == 1 ? 1 : 0) << row;
        EXPECT_EQ(page.MarkListBox2->GetMark(row), row == 1 ? 1 : 0) << row;
    }
    EXPECT_EQ(page.DashBox1->Text(), "Magic2");
    EXPECT_EQ(page.DashBox2->Text(), "0001:Switch1");
    // Scope 2 (the user) captions the groups for allies.
    EXPECT_EQ(page.GroupParameters->Caption(), "Ability Up");
    EXPECT_EQ(page.GroupConditions->Caption(), "Cure condition");
    EXPECT_EQ(page.GroupAttributes->Caption(), "Defense Attribute");
    EXPECT_EQ(page.CheckBox9->text(), "Defense Up");
    EXPECT_FALSE(ApplyEnabled()) << "filling is no change";
}

// Runs a table of edits on one open page. The steps build on each other's data, so a new step
// should touch a field that no later condition depends on.
TEST_F(SkillPage, EachKindOfControlWritesItsFieldAndEnablesApply)
{
    TFormEDSkill& page = Open();
    Select(page, 0);
    const TTavSkillItem& s = *DbSkill->GetItem(0);
    // Edit drives the control as a user would and Landed looks at the record, and where useful at
    // the page. The lambdas capture the page and the entry by reference, so both must outlive the
    // loop.
    struct Step {
        const char* Name;
        std::function<void()> Edit;
        std::function<bool()> Landed;
    };
    // Some inputs differ from what is stored. An MP cost of 1500 lands as 999, the upper limit.
    // Clicking mark row 2 sets attribute flag 3 and leaves the flag count at 3, while flag 1,
    // which the step does not touch, must still be set.
    const Step steps[] = {
        {"name", [&] { page.OverEdit1->setText("Cure"); },
         [&] { return s.Name == "Cure" && page.DataList->item(0)->text() == "0001:Cure"; }},
        {"typed description",
         [&] {
             page.OverEdit2->clear();
             // Typed instead of set, because the length limit is applied to typed input: of 60
             // letters the first 50 stay.
             ardtest::TypeText(page.OverEdit2, QString(60, QChar('d')));
         },
         [&] { return s.Description == std::string(50, 'd'); }},
        {"scope", [&] { page.ComboBox2->setCurrentIndex(0); },
         [&] { return s.Scope == 0 && page.GroupParameters->Caption() == "Ability Down"; }},
        {"failure message", [&] { page.ComboBox3->setCurrentIndex(3); },
         [&] { return s.FailureMessage == 3; }},
        {"MP cost", [&] { page.DialEdit1->SetValue(1500); }, [&] { return s.MPCost == 999; }},
        {"success rate", [&] { page.DialEdit3->SetValue(55); }, [&] { return s.SuccessRate == 55; }},
        {"slider", [&] { page.Slider1->SetPosition(8); },
         [&] { return s.AttackInfluence == 8 && page.StaticText1->text() == "8"; }},
        {"check box", [&] { page.CheckBox7->setChecked(true); }, [&] { return s.Absorb == 1; }},
        {"attribute mark", [&] { page.MarkListBox2->ClickMark(2, false); },
         [&] { return s.AttributeFlagCount == 3 && s.GetAttributeFlag(1) && s.GetAttributeFlag(3); }},
        {"usable in battle", [&] { page.CheckBoxS2->setChecked(true); },
         [&] { return s.UsableInBattle == 1; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // Turns Apply off again. Without this the button would still be enabled from the previous
        // step, and an edit that reports nothing would pass.
        Apply();
        step.Edit();
        EXPECT_TRUE(step.Landed());
        EXPECT_TRUE(ApplyEnabled());
    }
}

// Changing the type only shows and hides groups. The test walks through the four types on one
// entry and ends on type 3, where the normal group is hidden, to prove that the fields behind it
// survive.
TEST_F(SkillPage, TypeShowsItsGroupsAndKeepsTheOthersFields)
{
    TFormEDSkill& page = Open();
    Select(page, 2);
    TTavSkillItem& s = *DbSkill->GetItem(2);
    struct Case {
        int Type;
        bool Normal, Message, Sound, Switch;
    };
    // Type 0 shows the normal and message groups, types 1 and 2 the sound group alone, and type 3
    // message, sound and switch together.
    for (const Case c : {Case{0, true, true, false, false}, Case{1, false, false, true, false},
                         Case{2, false, false, true, false}, Case{3, false, true, true, true}}) {
        SCOPED_TRACE(c.Type);
        page.ComboBox1->setCurrentIndex(c.Type);
        EXPECT_EQ(s.Kind, c.Type);
        EXPECT_EQ(Shown(page.GroupNormal, page), c.Normal);
        EXPECT_EQ(Shown(page.GroupMessage, page), c.Message);
        EXPECT_EQ(Shown(page.GroupSound, page), c.Sound);
        EXPECT_EQ(Shown(page.GroupSwitch, page), c.Switch);
        // GroupUsable has no column of its own in the table because it appears together with the
        // switch group.
        EXPECT_EQ(Shown(page.GroupUsable, page), c.Switch);
    }
    EXPECT_EQ(s.Scope, 3) << "the hidden normal skill's fields stay";
    EXPECT_EQ(s.GetConditionFlag(2), 1);
}

// Two kinds of stored value that match no row are treated differently: an animation id past the
// end is replaced by the first animation, while id 0 and an unknown scope leave the box without a
// selection and stay as stored. Neither may enable Apply.
TEST_F(SkillPage, StoredValuesOutsideTheListsAreNoChange)
{
    DbSkill->GetItem(0)->AnimationId = 9;
    DbSkill->GetItem(1)->AnimationId = 0;
    DbSkill->GetItem(1)->Scope = 7;
    TFormEDSkill& page = Open();
    Select(page, 0);
    EXPECT_EQ(page.ComboBox4->currentIndex(), 0) << "an animation beyond the list shows the first";
    // The record itself is corrected from 9 to 1 during loading, without being reported as an
    // edit.
    EXPECT_EQ(DbSkill->GetItem(0)->AnimationId, 1);
    Select(page, 1);
    EXPECT_EQ(page.ComboBox4->currentIndex(), -1) << "no choice for animation 0";
    EXPECT_EQ(page.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(DbSkill->GetItem(1)->AnimationId, 0);
    EXPECT_EQ(DbSkill->GetItem(1)->Scope, 7);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(SkillPage, PreviewIsBoundOnLoadingAndRestartsOnAChoice)
{
    TFormEDSkill& page = Open();
    Select(page, 0);
    // The first entry's animation is bound although no id changed yet.
    EXPECT_EQ(page.AnimationArea->Animation(), DbAnimation->GetById(1));
    // A negative frame is the lead-in before the animation starts. Showing an entry and choosing
    // another animation use different lengths, so the constant tells which path restarted the
    // preview.
    EXPECT_EQ(page.AnimationArea->PreviewFrame(), -PreviewOpeningLeadIn);
    // Row 1 stands for animation id 2, since rows count from 0 and ids from 1.
    page.ComboBox4->setCurrentIndex(1);
    EXPECT_EQ(DbSkill->GetItem(0)->AnimationId, 2);
    EXPECT_EQ(page.AnimationArea->Animation(), DbAnimation->GetById(2));
    EXPECT_EQ(page.AnimationArea->PreviewFrame(), -PreviewChoiceLeadIn);
    // Selecting another entry binds its own animation again and uses the opening lead-in, although
    // the page has been open all along.
    Select(page, 1);
    EXPECT_EQ(page.AnimationArea->Animation(), DbAnimation->GetById(1));
    EXPECT_EQ(page.AnimationArea->PreviewFrame(), -PreviewOpeningLeadIn);
}

TEST_F(SkillPage, UseMessagePresetsTakeTheShortSuffixForLongNames)
{
    struct Case {
        int NameBytes;
        int Button;
        const char* Suffix;
    };
    // The comma and space take 2 bytes and each long suffix 10, so an 18-byte name gives 30 bytes.
    // At 19 bytes the long form would need 31, so the 8-byte suffix is used and gives 29; a
    // 20-byte name with it gives 30.
    for (const Case c : {Case{18, 0, " chanted! "}, Case{19, 0, " chanted"}, Case{18, 1, " was cast!"},
                         Case{19, 1, "was cast"}, Case{18, 2, " was used!"}, Case{20, 2, "was used"}}) {
        const std::string name(size_t(c.NameBytes), 'n');
        EXPECT_EQ(SkillUseMessage(name, c.Button), ", " + name + c.Suffix) << c.NameBytes << " " << c.Button;
        EXPECT_LE(SkillUseMessage(name, c.Button).size(), size_t(TFormEDSkill::Message1Bytes));
    }
    TFormEDSkill& page = Open();
    Select(page, 0);
    // Filled beforehand so that the test can see the preset button empty the second line as well.
    page.OverEdit4->setText("second line");
    // Button2 stands for preset index 1, the cast message, built here from the entry's name
    // "Heal".
    page.Button2->click();
    EXPECT_EQ(DbSkill->GetItem(0)->UseMessage1, ", Heal was cast!");
    EXPECT_EQ(DbSkill->GetItem(0)->UseMessage2, "");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(SkillPage, SwitchAndSoundPickers)
{
    TFormEDSkill& page = Open();
    Select(page, 0);
    {
        // Renaming a switch and cancelling still reports a change.
        TScopedModalAnswerer forms({[](QDialog& Form) {
            // A cast to a reference throws if some other dialog opens, so a wrong picker cannot
            // pass unnoticed.
            auto& picker = dynamic_cast<TFormSelSwitch&>(Form);
            EXPECT_EQ(picker.SelectedId, 1);
            picker.OverEdit1->setText("Lever");
            // The picker's own Apply stores the new name at once, so the later reject cannot take
            // it back. The skill keeps switch 1, but its caption must be refreshed and the page
            // must report the change.
            picker.ButtonApply->click();
            picker.reject();
        }});
        page.DashBox2->Click();
        EXPECT_EQ(forms.FormsShown(), 1);
    }
    EXPECT_EQ(DbSkill->GetItem(0)->SwitchId, 1);
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "Lever");
    EXPECT_EQ(page.DashBox2->Text(), "0001:Lever");
    EXPECT_TRUE(ApplyEnabled());

    Apply();
    {
        // The answerer lives in its own block so that it handles this click and is gone before the
        // next picker opens.
        TScopedModalAnswerer forms({dbpages::ChooseSwitch(3)});
        page.DashBox2->Click();
    }
    EXPECT_EQ(DbSkill->GetItem(0)->SwitchId, 3);
    EXPECT_EQ(page.DashBox2->Text(), "0003:Switch3");
    EXPECT_TRUE(ApplyEnabled());

    Apply();
    // Gives the preset sound name a file in the project folder before the sound picker opens.
    project.Write("Sound/Magic1.wav", "RIFF");
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& picker = dynamic_cast<TFormSelSound&>(Form);
            EXPECT_EQ(picker.Sound.FileName, "Magic1");
            picker.Sound.FileName = "Chime";
            picker.Sound.Volume = 40;
            picker.accept();
        }});
        page.DashBox1->Click();
    }
    EXPECT_EQ(DbSkill->GetItem(0)->Sound.FileName, "Chime");
    EXPECT_EQ(DbSkill->GetItem(0)->Sound.Volume, 40);
    EXPECT_EQ(page.DashBox1->Text(), "Chime");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(SkillPage, CopyPasteBetweenEntriesAndChangeMaximum)
{
    TFormEDSkill& page = Open();
    Select(page, 0);
    // The menu's popup handler is called before its commands, as happens when a user opens the
    // menu; the state of the paste item is checked after it.
    page.DataListPopupMenuPopup();
    page.Menu_DataCopyClick();
    Select(page, 2);
    page.DataListPopupMenuPopup();
    ASSERT_TRUE(page.Menu_DataPaste->isEnabled());
    page.Menu_DataPasteClick();
    EXPECT_EQ(DbSkill->GetItem(2)->Name, "Heal");
    EXPECT_EQ(DbSkill->GetItem(2)->MPCost, 3);
    // Pasting replaces the contents but not the position, so the row keeps its number 0003 and the
    // visible controls are filled anew.
    EXPECT_EQ(page.DataList->item(2)->text(), "0003:Heal");
    EXPECT_EQ(page.DialEdit1->Value(), 3);
    EXPECT_TRUE(ApplyEnabled());

    Apply();
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& form = dynamic_cast<TFormDataMaxChange&>(Form);
        form.DialEdit1->SetValue(5);
        form.ButtonOk->click();
    }});
    page.ButtonMax->click();
    // The record count and the list must grow together, otherwise a row would have no entry behind
    // it or an entry no row.
    EXPECT_EQ(DbSkill->GetCount(), 5);
    EXPECT_EQ(page.DataList->count(), 5);
    EXPECT_TRUE(ApplyEnabled());
}

} // namespace
