// The heroes page: filling, the level pair, the equipment boxes with the two-handed rule, the
// learned-skill list with its keys and limit, the graphs and previews as painted, and the
// pickers and curve dialogs it opens.
#include "AnimationPreview.h"
#include "DbPageFixture.h"
#include "ED_ChipSet.h"
#include "ED_Item.h"
#include "ED_Skill.h"
#include "DialEdit.h"
#include "ED_Player.h"
#include "ED_PlayerExp.h"
#include "ED_PlayerLearning.h"
#include "ED_PlayerParameter.h"
#include "ED_PageParts.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "SelPictures.h"
#include "Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

constexpr int HeroesTab = 0;

// Fixture for the heroes page. Its helpers read what the widgets show, so tests can compare that
// with the records in DbPlayer.
class PlayerPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The list position and the last learned choice are globals that outlive a page. Clearing
        // them lets each test start alike, whatever ran before it.
        EDPlayerListPosition = {};
        LastLearningLevel = 1;
        LastLearningSkill = 1;
    }
    // This Open hides the template of the same name in the base class, hence the qualified call.
    TFormEDPlayer& Open() { return PageTest::Open<TFormEDPlayer>(HeroesTab); }
    // A row past the end gives an empty list. That differs from the blank row at the end of the
    // skills, which gives two empty strings.
    static QStringList Row(TFormEDPlayer& Page, int Row)
    {
        QTreeWidgetItem* item = Page.ListView1->topLevelItem(Row);
        return item ? QStringList{item->text(0), item->text(1)} : QStringList{};
    }
    static QStringList Items(QComboBox* Box)
    {
        QStringList items;
        for (int i = 0; i < Box->count(); ++i)
            items << Box->itemText(i);
        return items;
    }
    // grab() paints the widget at the moment of the call, so the result follows the current state
    // without waiting for a repaint. Alpha is masked off for the comparison.
    static QRgb Painted(QWidget* W, int X, int Y) { return W->grab().toImage().pixel(X, Y) & 0xFFFFFF; }
};

TEST_F(PlayerPage, FillsEveryControlFromTheEntry)
{
    // Set before the page opens, so that the text arrives through filling and not through an edit.
    DbPlayer->GetItem(0)->CustomCommandName = "Steal";
    TFormEDPlayer& page = Open();
    Select(page, 0);
    EXPECT_EQ(page.OverEdit1->text(), "Alder");
    EXPECT_EQ(page.OverEdit2->text(), "Wanderer");
    EXPECT_EQ(page.DialEdit1->Value(), 1);
    EXPECT_EQ(page.DialEdit2->Value(), 50);
    EXPECT_EQ(page.DialEdit1->MaxValue(), 50);
    EXPECT_EQ(page.DialEdit3->Value(), 30);
    EXPECT_TRUE(page.CheckBox2->isChecked());
    EXPECT_TRUE(page.DialEdit3->isEnabled());
    EXPECT_FALSE(page.OverEdit3->isEnabled()) << "no own command";
    EXPECT_EQ(page.OverEdit3->text(), "Steal") << "a disabled edit keeps its text";
    EXPECT_EQ(page.Panel2->text(), "Standart=30; Additional=30; Corrected=0");
    EXPECT_EQ(page.ComboBox6->currentText(), "Slash");
    EXPECT_EQ(page.Label2->text(), "Shield:");
    // Ranks: condition 2 is A, attribute 3 is E, the others C.
    EXPECT_EQ(page.MarkListBox1->GetMark(0), 2);
    // Marks count from 0 while the conditions in the record count from 1, so condition 2 is mark
    // 1. A is 0, C is 2 and E is 4.
    EXPECT_EQ(page.MarkListBox1->GetMark(1), 0);
    EXPECT_EQ(page.MarkListBox2->GetMark(2), 4);
    // Two entries plus one blank row at the end, the row on which a new skill is added.
    ASSERT_EQ(page.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(Row(page, 0), QStringList({"L  1", "Heal"}));
    EXPECT_EQ(Row(page, 1), QStringList({"L  5", "Heal"}));
    EXPECT_EQ(Row(page, 2), QStringList({"", ""}));
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    // Alder may use the sword and the shield; the potion in his first slot is no weapon.
    EXPECT_EQ(Items(page.EquipmentCombo[0]), QStringList({"(None)", "Sword"}));
    EXPECT_EQ(Items(page.EquipmentCombo[1]), QStringList({"(None)", "Shield"}));
    // The stored item is missing from the choices, so the box falls back to "(None)". Filling the
    // box must not write that back to the record.
    EXPECT_EQ(page.EquipmentCombo[0]->currentIndex(), 0);
    EXPECT_EQ(DbPlayer->GetItem(0)->GetEquipment(0), 1) << "an item the hero may not use stays stored";
    // Brisa may not use her stored sword.
    Select(page, 1);
    EXPECT_EQ(Items(page.EquipmentCombo[0]), QStringList({"(None)"}));
    EXPECT_EQ(DbPlayer->GetItem(1)->GetEquipment(0), 2);
    // Selecting heroes and filling the controls does not count as a change, even where a box
    // cannot show the stored item.
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(PlayerPage, LevelsLimitEachOther)
{
    TFormEDPlayer& page = Open();
    Select(page, 0);
    const TTavPlayerItem& h = *DbPlayer->GetItem(0);
    // The initial level becomes the lower limit of the other edit, so the 10 entered next is
    // raised to 30.
    page.DialEdit1->SetValue(30);
    EXPECT_EQ(h.InitialLevel, 30);
    EXPECT_EQ(page.DialEdit2->MinValue(), 30);
    page.DialEdit2->SetValue(10);
    EXPECT_EQ(h.MaxLevel, 30) << "the maximum level cannot go below the initial one";
    page.DialEdit2->SetValue(35);
    // Now the maximum of 35 is the upper limit for the initial level, and 45 is cut to 35.
    page.DialEdit1->SetValue(45);
    EXPECT_EQ(h.InitialLevel, 35) << "the initial level cannot pass the maximum";
    EXPECT_TRUE(ApplyEnabled());

    // Reloading a pair that does not fit keeps both stored values.
    DbPlayer->GetItem(2)->InitialLevel = 40;
    DbPlayer->GetItem(2)->MaxLevel = 20;
    Select(page, 2);
    EXPECT_EQ(DbPlayer->GetItem(2)->InitialLevel, 40);
    EXPECT_EQ(DbPlayer->GetItem(2)->MaxLevel, 20);
}

TEST_F(PlayerPage, TwoHandedWeaponsEmptyTheOtherHand)
{
    // The axe must exist before the page is opened, since the boxes are filled from the items the
    // hero may use.
    TTavItemItem* axe = DbItem->GetOrCreate(4);
    axe->Name = "Axe";
    axe->Kind = TTavItemItem::ikWeapon;
    axe->TwoHanded = 1;
    TFormEDPlayer& page = Open();
    Select(page, 0);
    TTavPlayerItem& h = *DbPlayer->GetItem(0);
    QComboBox* weapon = page.EquipmentCombo[0];
    QComboBox* second = page.EquipmentCombo[1];
    // The steps below choose by position, so the order is asserted first: 1 is the sword and 2 the
    // axe.
    ASSERT_EQ(Items(weapon), QStringList({"(None)", "Sword", "Axe"}));
    second->setCurrentIndex(1);
    EXPECT_EQ(h.GetEquipment(1), 3);
    // The axe needs both hands, so the shield must go from the record and from the box alike.
    weapon->setCurrentIndex(2);
    EXPECT_EQ(h.GetEquipment(0), 4);
    EXPECT_EQ(h.GetEquipment(1), 0);
    EXPECT_EQ(second->currentIndex(), 0);
    // The rule works in both directions: taking the shield drops the axe, because the hand changed
    // last wins.
    second->setCurrentIndex(1);
    EXPECT_EQ(h.GetEquipment(1), 3);
    EXPECT_EQ(h.GetEquipment(0), 0);
    EXPECT_EQ(weapon->currentIndex(), 0);

    // With two weapons the second hand offers the weapons.
    page.CheckBox3->setChecked(true);
    EXPECT_EQ(h.TwoWeapons, 1);
    EXPECT_EQ(page.Label2->text(), "Weapon:");
    EXPECT_EQ(Items(second), QStringList({"(None)", "Sword", "Axe"}));
    weapon->setCurrentIndex(1);
    second->setCurrentIndex(2);
    EXPECT_EQ(h.GetEquipment(1), 4);
    EXPECT_EQ(h.GetEquipment(0), 0) << "a two-handed second weapon empties the first hand";

    // The graphs' "Now:" values count the equipped items.
    weapon->setCurrentIndex(1);
    EXPECT_EQ(h.GetEquipment(0), 2);
    // Attack is 15 at level 1 and the equipment adds 12, which makes 27. Defence stays at its
    // plain 15, since the shield is no longer worn.
    EXPECT_EQ(page.ParameterNow(2), 15 + 12);
    EXPECT_EQ(page.ParameterNow(3), 15);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PlayerPage, LearnedSkillsAreEditedThroughTheDialogAndKeepTheirOrder)
{
    TFormEDPlayer& page = Open();
    Select(page, 0);
    const TTavPlayerLearning& learned = DbPlayer->GetItem(0)->LearnedSkills;
    page.ListView1->SelectRow(1);
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            // A cast to a reference throws if another dialog appears, so the test fails instead of
            // working on the wrong form.
            auto& dialog = dynamic_cast<TFormEDPlayerLearning&>(Form);
            // The other entry's skill is not offered.
            EXPECT_EQ(dialog.RowSkillIds(), std::vector<int32_t>({2, 3}));
            EXPECT_EQ(dialog.DialEdit1->Value(), 5);
            dialog.DialEdit1->SetValue(3);
            // Row 1 of the skills 2 and 3 is skill 3, shown as "Frost".
            dialog.ComboBox1->setCurrentIndex(1);
            dialog.ButtonOk->click();
        }});
        QTest::keyClick(page.ListView1, Qt::Key_Return);
        EXPECT_EQ(forms.FormsShown(), 1);
    }
    // Level 3 still comes after level 1, so the entry keeps its row.
    EXPECT_EQ(Row(page, 1), QStringList({"L  3", "Frost"}));
    EXPECT_EQ(learned.GetItem(1)->SkillId, 3);
    EXPECT_TRUE(ApplyEnabled());

    // A new entry on the empty row is sorted in.
    Apply();
    page.ListView1->SelectRow(2);
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& dialog = dynamic_cast<TFormEDPlayerLearning&>(Form);
            dialog.DialEdit1->SetValue(2);
            dialog.ComboBox1->setCurrentIndex(0);
            dialog.ButtonOk->click();
        }});
        QTest::keyClick(page.ListView1, Qt::Key_Return);
    }
    ASSERT_EQ(learned.GetCount(), 3);
    // Levels 1, 2 and 3 put the new entry in the middle. The selection moves from the blank row to
    // where the entry landed.
    EXPECT_EQ(Row(page, 1), QStringList({"L  2", "Blaze"}));
    EXPECT_EQ(page.ListView1->SelectedRow(), 1);
    // Ids must follow the order of the list from 1, so inserting in the middle renumbers the
    // entries behind it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(learned.GetItem(i)->Id, i + 1);
    EXPECT_TRUE(ApplyEnabled());

    // Delete on an entry removes it; on the empty row it does nothing.
    Apply();
    // With three entries, row 3 is the blank one.
    page.ListView1->SelectRow(3);
    QTest::keyClick(page.ListView1, Qt::Key_Delete);
    EXPECT_EQ(learned.GetCount(), 3);
    EXPECT_FALSE(ApplyEnabled());
    page.ListView1->SelectRow(0);
    QTest::keyClick(page.ListView1, Qt::Key_Delete);
    ASSERT_EQ(learned.GetCount(), 2);
    // The entry that moved up takes id 1, and the selection stays on row 0, which now shows it.
    EXPECT_EQ(learned.GetItem(0)->Id, 1);
    EXPECT_EQ(Row(page, 0), QStringList({"L  2", "Blaze"}));
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PlayerPage, TheFiveHundredthSkillCanBeEditedButNoMoreAdded)
{
    TTavPlayerLearning& learned = DbPlayer->GetItem(0)->LearnedSkills;
    // The page has to open with a full list; appending directly avoids going through the dialog
    // for every entry.
    while (learned.GetCount() < MaxLearnedSkills)
        learned.Append();
    TFormEDPlayer& page = Open();
    Select(page, 0);
    // The blank row is still shown when the list is full, so the limit has to be enforced where an
    // entry is opened.
    ASSERT_EQ(page.ListView1->topLevelItemCount(), MaxLearnedSkills + 1);
    TScopedModalAnswerer forms({[](QDialog& Form) { Form.reject(); }});
    page.ListView1->SelectRow(MaxLearnedSkills);
    // Called directly because no menu is opened in the test. The handler decides from the selected
    // row whether the menu entry is enabled.
    page.ListView1->OnUpdateMenu();
    EXPECT_FALSE(page.Menu_LearningItemEdit->isEnabled());
    // The key must respect the limit by itself, as it does not go through the disabled menu entry.
    QTest::keyClick(page.ListView1, Qt::Key_Return);
    EXPECT_EQ(forms.FormsShown(), 0);
    page.ListView1->SelectRow(MaxLearnedSkills - 1);
    QTest::keyClick(page.ListView1, Qt::Key_Return);
    EXPECT_EQ(forms.FormsShown(), 1);
    EXPECT_EQ(learned.GetCount(), MaxLearnedSkills);
}

TEST_F(PlayerPage, GraphsShowTheCurvesAndOpenTheCurveDialog)
{
    DbPlayer->GetItem(0)->SetParameter(0, 2, 700);
    TFormEDPlayer& page = Open();
    Select(page, 0);
    TOpaquePaintBox* hp = page.Parameter[0];
    const QRgb colour = PlayerParameterColor(0).rgb() & 0xFFFFFF;
    // Level 1 holds 46 (3 rows), level 50 holds 600 (50 rows), level 2 fills its column.
    EXPECT_EQ(Painted(hp, 0, 52), colour);
    EXPECT_EQ(Painted(hp, 0, 40), 0u);
    EXPECT_EQ(Painted(hp, 99, 10), colour);
    EXPECT_EQ(Painted(hp, 99, 3), 0u);
    EXPECT_EQ(Painted(hp, 3, 0), colour);
    EXPECT_EQ(page.ParameterNow(0), 46);

    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& dialog = dynamic_cast<TFormEDPlayerParameter&>(Form);
            // The dialog opens on the curve that was double-clicked, yet it holds all curves, as
            // the HP value read next shows.
            EXPECT_EQ(dialog.ParameterTab(), 3);
            EXPECT_EQ(dialog.GetValue(0, 2), 700);
            dialog.SetValue(3, 10, 123);
            dialog.ButtonOk->click();
        }});
        QTest::mouseDClick(page.Parameter[3], Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(forms.FormsShown(), 1);
    }
    // The change came in through the dialog's own copy and reached the record with OK.
    EXPECT_EQ(DbPlayer->GetItem(0)->GetParameter(3, 10), 123);
    EXPECT_TRUE(ApplyEnabled());

    // Enter on a graph with the focus opens it too; Cancel changes nothing.
    Apply();
    TScopedModalAnswerer forms({[](QDialog& Form) { Form.reject(); }});
    page.Parameter[5]->setFocus();
    QTest::keyClick(page.Parameter[5], Qt::Key_Return);
    EXPECT_EQ(forms.FormsShown(), 1);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(PlayerPage, ExperienceDialogAndUnarmedAnimation)
{
    // 9 matches no entry in the animation list. Unlike unusable equipment, it is replaced in the
    // record while the page fills: the box shows row 0 and the record gets 1. Apply still stays
    // disabled.
    DbPlayer->GetItem(1)->UnarmedAnimation = 9;
    TFormEDPlayer& page = Open();
    Select(page, 1);
    EXPECT_EQ(page.ComboBox6->currentIndex(), 0);
    EXPECT_EQ(DbPlayer->GetItem(1)->UnarmedAnimation, 1);
    EXPECT_FALSE(ApplyEnabled());
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& dialog = dynamic_cast<TFormEDPlayerExp&>(Form);
        dialog.DialEdit1->SetValue(45);
        dialog.ButtonOk->click();
    }});
    page.Button3->click();
    EXPECT_EQ(DbPlayer->GetItem(1)->ExpBase, 45);
    // The summary text is refreshed after the dialog, not just when a hero is selected.
    EXPECT_EQ(page.Panel2->text(), "Standart=45; Additional=30; Corrected=0");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PlayerPage, WalkingAndFacePreviewsDrawTheChosenBlocks)
{
    // Walking sheet: each 24 x 32 cell has its own index; faces: each 48 x 48 block.
    project.Write("CharSet/Hero1.bmp",
                  dbpages::IndexedBmp(288, 256, [](int x, int y) { return 1 + x / 24 + 12 * (y / 32); }));
    project.Write("FaceSet/Face1.bmp",
                  dbpages::IndexedBmp(192, 192, [](int x, int y) { return 1 + x / 48 + 4 * (y / 48); }));
    // Faces count from 0, four to a row: face 5 is column 1 of row 1, so its block was written
    // with index 1 + 1 + 4 = 6, the colour expected below.
    DbPlayer->GetItem(0)->FaceIndex = 5;
    TFormEDPlayer& page = Open();
    // With the timer stopped, the walk advances only through the calls in the loop, so each step
    // is checked at a known count.
    page.Timer1.stop();
    Select(page, 0);
    QWidget* walking = page.ScrollFrame1->viewport();
    auto shown = [&](int X, int Y) { return Painted(walking, X, Y); };
    auto colourOf = [](int Index) { return dbpages::Shown565(dbpages::IndexedColour(Index)); };
    // Character 1 stands in the block at (72, 0): frame (24, 64) first, (0, 64) next, and
    // from step 16 on the row at 96.
    struct Step {
        int WalkCount;
        int Index;
    };
    // The expected index is 1 + column + 12 * row. Frame (24, 64) in the block at x = 72 lies at x
    // = 96, which is column 4 of row 2, so 1 + 4 + 24 = 29. At step 16, y = 96 is row 3 and adds
    // 36.
    for (const Step s :
         {Step{0, 1 + 4 + 24}, Step{1, 1 + 3 + 24}, Step{3, 1 + 5 + 24}, Step{16, 1 + 4 + 36}}) {
        // The count only moves forward here, so the steps must be listed in rising order.
        while (page.WalkCount < s.WalkCount)
            page.Timer1Timer();
        EXPECT_EQ(shown(20, 30), colourOf(s.Index)) << s.WalkCount;
    }
    EXPECT_EQ(shown(1, 30), colourOf(0)) << "the margin shows colour 0";
    EXPECT_EQ(Painted(page.ScrollFrame2->viewport(), 40, 40), colourOf(6));

    // Translucent blends the hero with the background.
    const QRgb opaque = shown(20, 30);
    page.CheckBox1->setChecked(true);
    EXPECT_EQ(DbPlayer->GetItem(0)->Translucent, 1);
    EXPECT_NE(shown(20, 30), opaque);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PlayerPage, GraphicPickersWriteBothFields)
{
    TFormEDPlayer& page = Open();
    Select(page, 2);
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& picker = dynamic_cast<TFormSelChar&>(Form);
            // The picker must start from the hero's current choice.
            EXPECT_EQ(picker.Index, 3);
            picker.FileName = "Hero9";
            picker.Index = 6;
            picker.accept();
        }});
        page.Button1->click();
    }
    // File name and index belong together; writing one without the other would show a wrong
    // character.
    EXPECT_EQ(DbPlayer->GetItem(2)->CharSetName, "Hero9");
    EXPECT_EQ(DbPlayer->GetItem(2)->CharSetIndex, 6);
    EXPECT_EQ(page.WalkCount, 0);
    EXPECT_TRUE(ApplyEnabled());
    // Clears the changed state, so that the face picker has to enable Apply by itself.
    Apply();
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& picker = dynamic_cast<TFormSelFace&>(Form);
            picker.FileName = "Face2";
            picker.Index = 11;
            picker.accept();
        }});
        page.Button2->click();
    }
    EXPECT_EQ(DbPlayer->GetItem(2)->FaceName, "Face2");
    EXPECT_EQ(DbPlayer->GetItem(2)->FaceIndex, 11);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PlayerPage, OptionsRanksAndOwnCommand)
{
    TFormEDPlayer& page = Open();
    Select(page, 0);
    TTavPlayerItem& h = *DbPlayer->GetItem(0);
    page.CheckBox2->setChecked(false);
    EXPECT_EQ(h.CriticalHits, 0);
    EXPECT_FALSE(page.DialEdit3->isEnabled());
    // Switching the option off disables the edit but leaves its number visible.
    EXPECT_EQ(page.DialEdit3->text(), "30");
    page.CheckBox7->setChecked(true);
    EXPECT_TRUE(page.OverEdit3->isEnabled());
    page.OverEdit3->clear();
    // The text is typed and not set, so the length limit acts as it does for a user: the first ten
    // letters stay and "ing" is refused.
    ardtest::TypeText(page.OverEdit3, "Pickpocketing");
    EXPECT_EQ(h.CustomCommandName, "Pickpocket") << "ten bytes";
    // One click moves condition 1 from C (2) to 3. Its neighbour must keep its A, which is 0.
    page.MarkListBox1->ClickMark(0, true);
    EXPECT_EQ(h.ConditionRankCount, 3);
    EXPECT_EQ(h.GetConditionRank(1), 3);
    EXPECT_EQ(h.GetConditionRank(2), 0);
    page.CheckBox6->setChecked(true);
    EXPECT_EQ(h.StrongDefence, 1);
    EXPECT_TRUE(ApplyEnabled());
}

} // namespace

namespace {

// A released page waits for its deferred deletion while the window reads the database file
// anew: its timers must not step through the records meanwhile.
TEST_F(PlayerPage, PageTimersRunOnlyWhileThePageIsShown)
{
    // Pairs a tab with a way to reach its timers, because the page types keep them in different
    // members and share no common access to them.
    struct Case {
        int Tab;
        std::function<std::vector<QTimer*>(TFormDataBaseBase&)> Timers;
    };
    const Case cases[] = {
        {0,
         [](TFormDataBaseBase& P) { return std::vector<QTimer*>{&dynamic_cast<TFormEDPlayer&>(P).Timer1}; }},
        {1,
         [](TFormDataBaseBase& P) {
             return std::vector<QTimer*>{&dynamic_cast<TFormEDSkill&>(P).AnimationArea->AnimationTimer()};
         }},
        {2,
         [](TFormDataBaseBase& P) {
             return std::vector<QTimer*>{&dynamic_cast<TFormEDItem&>(P).AnimationArea->AnimationTimer()};
         }},
        {9,
         [](TFormDataBaseBase& P) {
             auto& page = dynamic_cast<TFormEDChipSet&>(P);
             return std::vector<QTimer*>{&page.Timer1, &page.Timer2};
         }},
    };
    for (const Case& c : cases) {
        // Adds the tab number to each failure message, since all pages run through the same
        // checks.
        SCOPED_TRACE(c.Tab);
        TFormDataBaseBase& page = PageTest::Open<TFormDataBaseBase>(c.Tab);
        // The other pages run their timers as soon as they open; here an item with a preview has
        // to be chosen first.
        if (c.Tab == 2)
            Select(dynamic_cast<TDataListPage&>(page), 1); // the weapon shows its preview
        const std::vector<QTimer*> timers = c.Timers(page);
        for (QTimer* timer : timers)
            EXPECT_TRUE(timer->isActive());
        // Moves on to the next tab, which releases this page. The object itself lives on until its
        // deferred deletion is handled, so the collected timer pointers can still be read.
        window->Action_CtrlTabExecute();
        for (QTimer* timer : timers)
            EXPECT_FALSE(timer->isActive()) << "stopped before the deferred release";
        // Handles the deletion now instead of leaving it to an event loop. From here on neither
        // the page nor its timers may be touched, and the next case starts without them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
