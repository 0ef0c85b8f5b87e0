// The hero curve, experience and learned-skill dialogs: copy in, OK commits, Cancel leaves the
// hero alone; mouse drawing on the curve graph; the learned-skill choice.
#include "DialEdit.h"
#include "ED_PlayerCurves.h"
#include "ED_PlayerExp.h"
#include "ED_PlayerLearning.h"
#include "ED_PlayerParameter.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintCheck.h"
#include "Slider.h"
#include "TD_DataBase.h"
#include "TD_Player.h"
#include "TD_Skill.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// The check is an EXPECT because the ASSERT macros of GoogleTest compile only in functions that
// return void, and this one hands back a reference.
TFormEDPlayerParameter& ParameterForm(QDialog& Form)
{
    auto* form = qobject_cast<TFormEDPlayerParameter*>(&Form);
    EXPECT_NE(form, nullptr);
    return *form;
}

// Returns the array by value, so the caller holds a snapshot that later edits of the hero cannot
// change. It holds six curves of 50 levels one after another: curve c at level n is element c * 50
// + n - 1.
std::array<uint16_t, 300> Curves(const TTavPlayerItem& Hero)
{
    return Hero.Parameters;
}

// Drags over the graph with a button: press at the first point, move through all, release.
void Drag(QWidget* Graph, Qt::MouseButton Button, std::initializer_list<QPoint> Points)
{
    // The list must hold at least one point, since its first and last elements are read without a
    // check.
    QTest::mousePress(Graph, Button, Qt::NoModifier, *Points.begin());
    // The loop starts at the first point again, so the graph also gets a move at the press
    // position before it gets the real movement.
    for (QPoint p : Points)
        QTest::mouseMove(Graph, p);
    QTest::mouseRelease(Graph, Button, Qt::NoModifier, *(Points.end() - 1));
}

} // namespace

TEST(PlayerParameterDialog, CancelLeavesTheHeroAndOkCommitsAllCurves)
{
    // A new hero already has default curves, so the test can tell an untouched curve from an empty
    // one.
    TTavPlayerItem hero(1);
    const auto before = Curves(hero);
    // The start value -1 matches neither expected result, so a callback that did not run shows up
    // as a failure below.
    int shownTab = -1, shownValue = -1;
    {
        // The callback runs while EditPlayerParameters is still inside its modal dialog. Values
        // needed afterwards are therefore copied to locals captured by reference, because the form
        // belongs to that call.
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            TFormEDPlayerParameter& form = ParameterForm(Form);
            shownTab = form.TabControl->currentIndex();
            shownValue = form.DialEdit2->Value();
            // The level has to be set before the value, as the value goes to the level shown at
            // that moment.
            form.DialEdit1->SetValue(50);
            form.DialEdit2->SetValue(123);
            form.ButtonCancel->click();
        }});
        // The third argument is the tab to open with, counted from 0.
        EXPECT_FALSE(EditPlayerParameters(nullptr, hero, 2));
    }
    EXPECT_EQ(shownTab, 2);
    EXPECT_EQ(shownValue, 15); // attack at level 1 of a new hero
    EXPECT_EQ(Curves(hero), before);

    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            TFormEDPlayerParameter& form = ParameterForm(Form);
            // The same edits as in the cancelled run, so the closing button makes the difference
            // for the attack curve.
            form.DialEdit1->SetValue(50);
            form.DialEdit2->SetValue(123);
            form.Action_CtrlTab->trigger(); // defence
            // After the tab change the two edits work on curve 3. Both curves must reach the hero,
            // not just the one shown when OK is pressed.
            form.DialEdit1->SetValue(2);
            form.DialEdit2->SetValue(77);
            form.ButtonOk->click();
        }});
        EXPECT_TRUE(EditPlayerParameters(nullptr, hero, 2));
    }
    auto expected = before;
    // Attack is curve 2 and level 50 is its last element: 2 * 50 + 49 = 149. Defence at level 2 is
    // 3 * 50 + 1 = 151. Comparing whole arrays also proves that the other 298 values stayed as
    // they were.
    expected[2 * 50 + 49] = 123;
    expected[3 * 50 + 1] = 77;
    EXPECT_EQ(Curves(hero), expected);
}

TEST(PlayerParameterDialog, ValueAccessAndTabs)
{
    TFormEDPlayerParameter form(nullptr);
    form.SetValue(0, 1, 500);
    // Tabs run from 0 to 5 and levels from 1 to 50; writes outside are ignored and reads outside
    // give 0. In the hero's array, (6, 1) would be element 300, past the end, and (0, 51) would be
    // element 50, the first value of the next curve.
    form.SetValue(6, 1, 9);
    form.SetValue(0, 51, 9);
    form.SetValue(5, 50, 70000); // the low 16 bits, as in the record
    EXPECT_EQ(form.GetValue(0, 1), 500);
    EXPECT_EQ(form.GetValue(6, 1), 0);
    EXPECT_EQ(form.GetValue(0, 0), 0);
    // 70000 - 65536 = 4464 is what remains of the value.
    EXPECT_EQ(form.GetValue(5, 50), 70000 & 0xFFFF);

    form.SetParameterTab(1);
    form.show();
    // The lower limit of the value edit depends on the tab: 0 here, 1 on the HP tab checked below.
    // Changing tabs must therefore update the limits as well as the value.
    EXPECT_EQ(form.DialEdit2->MinValue(), 0); // MP may be 0
    form.DialEdit2->SetValue(0);
    EXPECT_EQ(form.GetValue(1, 1), 0);
    EXPECT_EQ(form.GroupBox1->Caption(), form.TabControl->tabText(1));
    form.Action_ShiftCtrlTab->trigger();
    EXPECT_EQ(form.ParameterTab(), 0);
    EXPECT_EQ(form.DialEdit2->MinValue(), 1);
    // The 500 written before the form was shown comes back, so visiting the MP tab and entering 0
    // there did not leak into the HP curve.
    EXPECT_EQ(form.DialEdit2->Value(), 500);
    // Stepping back from the first tab wraps to the last, and stepping forward from the last wraps
    // to the first.
    form.Action_ShiftCtrlTab->trigger();
    EXPECT_EQ(form.ParameterTab(), 5);
    form.Action_CtrlTab->trigger();
    EXPECT_EQ(form.ParameterTab(), 0);
    // A tab outside 0 to 5 is ignored and the current one stays.
    form.SetParameterTab(9);
    EXPECT_EQ(form.ParameterTab(), 0);
}

TEST(PlayerParameterDialog, CtrlTabKeysCycleThroughTheTabs)
{
    TFormEDPlayerParameter form(nullptr);
    form.show();
    form.activateWindow();
    // hasFocus() is true only in an active window, so the focus check below would mean nothing
    // without this wait. ASSERT ends the test here if the window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.GraphArea->setFocus();
    // Qt reports Tab with Shift held as Key_Backtab, so this is the key that arrives for
    // Ctrl+Shift+Tab.
    QTest::keyClick(form.GraphArea, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.ParameterTab(), 5);
    // Changing tabs by key also moves the focus from the graph to the tab bar, which is why the
    // next keys are sent there.
    EXPECT_TRUE(form.TabControl->hasFocus());
    QTest::keyClick(form.TabControl, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.ParameterTab(), 0);
    QTest::keyClick(form.TabControl, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.ParameterTab(), 1);
    EXPECT_EQ(form.GroupBox1->Caption(), form.TabControl->tabText(1));
}

TEST(PlayerParameterDialog, DrawingWithTheMouseFillsEveryLevelBetweenSamples)
{
    TTavPlayerItem hero(1);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        TFormEDPlayerParameter& form = ParameterForm(Form);
        // Each level is 10 pixels wide, so x = 5 is level 1 and x = 95 is level 10. The value
        // counts up from y = 250: (250 - 200) * 4 = 200 and (250 - 100) * 4 = 600.
        QWidget* graph = form.GraphArea;
        // HP: 4 units per pixel. Level 1 at value 200, then a fast move to level 10 at 600.
        Drag(graph, Qt::LeftButton, {QPoint(5, 200), QPoint(95, 100)});
        EXPECT_FALSE(form.Captured());
        EXPECT_EQ(form.DialEdit1->Value(), 10);
        EXPECT_EQ(form.DialEdit2->Value(), 600);
        // The mouse skipped levels 2 to 9, so they must lie on the straight line between both
        // samples, in whole numbers. Level 4, for example, gets 200 + 400 * 3 / 9 = 333.
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(form.GetValue(0, level), 200 + 400 * (level - 1) / 9) << level;
        EXPECT_EQ(form.GetValue(0, 11), 98); // untouched default

        // Above the graph the value is clamped to 999 through the value edit.
        Drag(graph, Qt::LeftButton, {QPoint(205, 10), QPoint(215, -500)});
        // x = 205 is level 21 and y = 10 gives 240 * 4 = 960. The second point would give 3000 at
        // level 22 without the clamp.
        EXPECT_EQ(form.GetValue(0, 21), 960);
        EXPECT_EQ(form.GetValue(0, 22), 999);

        // Past the right edge: the shown level stops at 50, levels beyond are not written.
        Drag(graph, Qt::LeftButton, {QPoint(475, 150), QPoint(520, 150)});
        // x = 475 is level 48, while x = 520 would be level 53. The line is still filled up to
        // level 50 at (250 - 150) * 4 = 400.
        EXPECT_EQ(form.DialEdit1->Value(), 50);
        EXPECT_EQ(form.GetValue(0, 48), 400);
        EXPECT_EQ(form.GetValue(0, 50), 400);

        // The right button only moves the shown level; the middle button does nothing.
        const int before = form.GetValue(0, 30);
        // At y = 0 a drawing button would have set the top value at levels 30 and 31, so the
        // unchanged value at level 30 shows that nothing was written.
        Drag(graph, Qt::RightButton, {QPoint(295, 0), QPoint(305, 0)});
        EXPECT_FALSE(form.Drawing());
        EXPECT_EQ(form.DialEdit1->Value(), 31);
        EXPECT_EQ(form.GetValue(0, 30), before);
        Drag(graph, Qt::MiddleButton, {QPoint(5, 0), QPoint(15, 0)});
        // The middle button was pressed over levels 1 and 2, yet the level shown by the right
        // button stays.
        EXPECT_EQ(form.DialEdit1->Value(), 31);
        form.ButtonOk->click();
    }});
    ASSERT_TRUE(EditPlayerParameters(nullptr, hero, 0));
    // Reading the hero after OK proves that drawn values are committed just like typed ones, and
    // only on the curve that was drawn.
    EXPECT_EQ(hero.GetParameter(0, 10), 600);
    EXPECT_EQ(hero.GetParameter(0, 22), 999);
    EXPECT_EQ(hero.GetParameter(1, 10), 92); // MP untouched
}

TEST(PlayerParameterDialog, DrawnColumnsShowInTheGraph)
{
    TFormEDPlayerParameter form(nullptr);
    for (int level = 1; level <= 50; ++level)
        form.SetValue(2, level, 100);
    form.SetValue(2, 3, 2000); // beyond the top: fills the column
    form.SetParameterTab(2);
    form.show();
    const QImage image = ardtest::RenderOverMarker(form.GraphArea);
    const QColor attack = PlayerParameterColor(2);
    // Attack uses one unit per pixel row: the value 100 fills rows 150 to 249, so row 149 is still
    // background.
    EXPECT_EQ(image.pixelColor(0, 149), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 150), attack);
    EXPECT_EQ(image.pixelColor(8, 249), attack);
    EXPECT_EQ(image.pixelColor(9, 249), QColor(Qt::black)); // the gap between columns
    // Level 3 covers x = 20 to 28. Its value is larger than the graph is high, so the colour must
    // reach row 0 without painting outside.
    EXPECT_EQ(image.pixelColor(25, 0), attack);
    EXPECT_EQ(ardtest::UnpaintedPixels(form.GraphArea), 0);
}

TEST(PlayerParameterDialog, GeneratorAndPresetsReplaceTheShownCurve)
{
    TTavPlayerItem hero(1);
    int rangeMin = -1, rangeMax = -1, shownStart = -1, shownEnd = -1, shownGrowth = 0;
    // The callbacks are used in the order the dialogs appear. Clicking Button1 opens the generator
    // inside the first callback, so the second one runs to its end before that click returns.
    TScopedModalAnswerer forms({[&](QDialog& Form) {
                                    TFormEDPlayerParameter& form = ParameterForm(Form);
                                    form.Button1->click();
                                    // Replacing the random source with one that returns its
                                    // highest result makes the preset predictable. It has to be
                                    // set before Button5 is clicked.
                                    form.Random = [](int n) { return n - 1; };
                                    form.Action_CtrlTab->trigger(); // attack
                                    form.Button5->click();          // poor
                                    form.ButtonOk->click();
                                },
                                [&](QDialog& Form) {
                                    auto& gen = *qobject_cast<TFormEDPlayerParamGen*>(&Form);
                                    rangeMin = gen.DialEdit1->MinValue();
                                    rangeMax = gen.DialEdit2->MaxValue();
                                    shownStart = gen.DialEdit1->Value();
                                    shownEnd = gen.DialEdit2->Value();
                                    shownGrowth = gen.Slider1->Position();
                                    // -5 lies below the range of the MP tab, so the curve must
                                    // start at 0, as the expected curve below does.
                                    gen.DialEdit1->SetValue(-5);
                                    gen.DialEdit2->SetValue(999);
                                    gen.Slider1->SetPosition(-2);
                                    gen.ButtonOk->click();
                                }});
    ASSERT_TRUE(EditPlayerParameters(nullptr, hero, 1));
    EXPECT_EQ(forms.FormsShown(), 2);
    EXPECT_EQ(rangeMin, 0); // the MP tab's range
    EXPECT_EQ(rangeMax, 999);
    EXPECT_EQ(shownStart, 40);
    EXPECT_EQ(shownEnd, 600);
    EXPECT_EQ(shownGrowth, 3);
    // The expected curve comes from the same GenerateCurve, which takes both ends from the array
    // and fills the levels between. The test thus checks that the dialog passes on the clamped
    // ends and the growth, not the formula itself.
    TParameterCurve mp{};
    mp[0] = 0;
    mp[49] = 999;
    GenerateCurve(mp, -2);
    for (int level = 1; level <= 50; ++level)
        EXPECT_EQ(hero.GetParameter(1, level), mp[size_t(level - 1)]) << level;
    // Poor attack at the top of the random range: Trunc(2 + 5) + 5 and Trunc(39 x 2.5 + 1).
    EXPECT_EQ(hero.GetParameter(2, 1), 12);
    EXPECT_EQ(hero.GetParameter(2, 50), 98);
    EXPECT_EQ(hero.GetParameter(3, 50), 150); // defence untouched
}

TEST(PlayerExpDialog, SlidersAndEditsFollowEachOtherAndOkReturnsClampedValues)
{
    TTavPlayerItem hero(1);
    // 5 lies below the range of its edit and 70 above, while 12 fits. This separates what the
    // dialog shows from what the hero stores.
    hero.ExpBase = 5;
    hero.ExpAdditional = 70;
    hero.ExpCorrection = 12;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& form = *qobject_cast<TFormEDPlayerExp*>(&Form);
            EXPECT_EQ(form.DialEdit1->Value(), 10);
            form.Slider3->SetPosition(40);
            EXPECT_EQ(form.DialEdit3->Value(), 40);
            form.ButtonCancel->click();
        }});
        EXPECT_FALSE(EditPlayerExp(nullptr, hero));
    }
    // The edits had already clamped their values, but Cancel must not let those reach the hero.
    EXPECT_EQ(hero.ExpBase, 5);
    EXPECT_EQ(hero.ExpAdditional, 70);
    EXPECT_EQ(hero.ExpCorrection, 12);

    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerExp*>(&Form);
        form.DialEdit3->SetValue(33);
        EXPECT_EQ(form.Slider3->Position(), 33);
        // The tab only chooses which table is shown and must not affect the returned values.
        form.TabControl2->setCurrentIndex(1);
        form.ButtonOk->click();
    }});
    ASSERT_TRUE(EditPlayerExp(nullptr, hero));
    // The first two were not touched in the dialog, yet OK writes them back clamped: 5 becomes 10
    // and 70 becomes 50.
    EXPECT_EQ(hero.ExpBase, 10);
    EXPECT_EQ(hero.ExpAdditional, 50);
    EXPECT_EQ(hero.ExpCorrection, 33);
}

TEST(PlayerExpDialog, GraphColumnsTurnDarkPastTheLimit)
{
    TFormEDPlayerExp form(nullptr);
    // The values are set before show(), so the first painting already uses them.
    form.Base = 50;
    form.Additional = 50;
    form.Correction = 40;
    form.show();
    const QImage image = ardtest::RenderOverMarker(form.ExpGraph);
    // Level 1 needs nothing: only the bottom row is coloured; level 50 is past the limit.
    EXPECT_EQ(image.pixelColor(0, 163), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 164), QColor(255, 68, 136));
    // A level takes 5 pixels: level 50 starts at x = 49 * 5 = 245, and x = 249 is its gap. Colour
    // at row 0 means the column fills the full height.
    EXPECT_EQ(image.pixelColor(245, 0), QColor(136, 0, 68));
    // The gap columns and the strip right of level 50 are black too.
    EXPECT_EQ(image.pixelColor(249, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(252, 10), QColor(Qt::black));
    EXPECT_EQ(ardtest::UnpaintedPixels(form.ExpGraph), 0);
}

TEST(PlayerExpDialog, TableColourFollowsTheTab)
{
    TFormEDPlayerExp form(nullptr);
    form.show();
    // Paints the list anew at each call and collects the distinct colours, so it has to be called
    // again after a tab change. The mask drops the alpha byte, and the colours compared with the
    // set are masked likewise.
    const auto colours = [&] {
        EXPECT_EQ(ardtest::UnpaintedPixels(form.ExpList), 0);
        const QImage image = ardtest::RenderOverMarker(form.ExpList);
        std::set<QRgb> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found.insert(image.pixel(x, y) & 0xFFFFFF);
        return found;
    };
    const QRgb total = ExpListColor(0).rgb() & 0xFFFFFF, next = ExpListColor(1).rgb() & 0xFFFFFF;
    auto found = colours();
    EXPECT_TRUE(found.count(total));
    EXPECT_FALSE(found.count(next));
    form.TabControl2->setCurrentIndex(1);
    found = colours();
    EXPECT_TRUE(found.count(next));
    EXPECT_FALSE(found.count(total));
}

namespace {

// Db is a member, so it is constructed before the constructor body fills DbSkill and lives as long
// as the test's fixture.
struct SkillFixture {
    TTavDataBase Db;
    SkillFixture()
    {
        for (int id = 1; id <= 5; ++id)
            DbSkill->GetOrCreate(id)->Name = "Skill" + std::to_string(id);
        // These two are globals that keep the last choice between dialogs. Resetting them keeps
        // one test from changing the preselection of the next.
        LastLearningLevel = 1;
        LastLearningSkill = 1;
    }
};

// Appends without sorting or checking for duplicates, so callers add entries by rising level
// themselves and can also build lists the dialog would refuse.
void AddLearned(TTavPlayerItem& Hero, int Level, int Skill)
{
    auto* entry = Hero.LearnedSkills.Append();
    entry->Level = Level;
    entry->SkillId = Skill;
}

// Besides collecting the pairs it checks that ids run 1, 2, 3 without gaps, so each comparison
// also covers the renumbering after an insert or a move.
std::vector<std::pair<int, int>> Learned(const TTavPlayerItem& Hero)
{
    std::vector<std::pair<int, int>> result;
    for (int i = 0; i < Hero.LearnedSkills.GetCount(); ++i) {
        const auto* e = Hero.LearnedSkills.GetItem(i);
        EXPECT_EQ(e->Id, i + 1);
        result.emplace_back(e->Level, e->SkillId);
    }
    return result;
}

} // namespace

TEST(PlayerLearningDialog, NewEntryIsSortedInAndOtherSkillsAreExcluded)
{
    SkillFixture f;
    TTavPlayerItem hero(1);
    AddLearned(hero, 3, 2);
    AddLearned(hero, 9, 4);
    std::vector<int32_t> rows;
    int selected = -1;
    LastLearningSkill = 3;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerLearning*>(&Form);
        rows = form.RowSkillIds();
        selected = form.ComboBox1->currentIndex();
        EXPECT_EQ(form.ComboBox1->itemText(0), "Skill1");
        form.DialEdit1->SetValue(5);
        form.ComboBox1->setCurrentIndex(2); // skill 5
        form.ButtonOk->click();
    }});
    // An index equal to the number of entries asks for a new one. The result is where it ended up:
    // level 5 goes between 3 and 9, at index 1.
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, 2), 1);
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(selected, 1); // the first id at or above the remembered skill 3
    EXPECT_EQ(Learned(hero), (std::vector<std::pair<int, int>>{{3, 2}, {5, 5}, {9, 4}}));
    EXPECT_EQ(LastLearningLevel, 5);
    EXPECT_EQ(LastLearningSkill, 5);
}

TEST(PlayerLearningDialog, EditingAnEntryResortsIt)
{
    SkillFixture f;
    TTavPlayerItem hero(1);
    AddLearned(hero, 3, 2);
    AddLearned(hero, 9, 4);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerLearning*>(&Form);
        EXPECT_EQ(form.DialEdit1->Value(), 3);
        // Only skill 4, held by the other entry, is left out. The entry's own skill 2 must stay on
        // offer, or its level could not be changed alone.
        EXPECT_EQ(form.RowSkillIds(), (std::vector<int32_t>{1, 2, 3, 5}));
        EXPECT_EQ(form.ComboBox1->currentIndex(), 1); // its own skill
        form.DialEdit1->SetValue(20);
        form.ButtonOk->click();
    }});
    // Raising level 3 to 20 moves the entry behind level 9, so the returned index is 1 and not the
    // 0 that was passed in.
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, 0), 1);
    EXPECT_EQ(Learned(hero), (std::vector<std::pair<int, int>>{{9, 4}, {20, 2}}));
}

TEST(PlayerLearningDialog, CancelKeepsTheHeroButRemembersTheChoice)
{
    SkillFixture f;
    TTavPlayerItem hero(1);
    AddLearned(hero, 3, 2);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerLearning*>(&Form);
        form.DialEdit1->SetValue(17);
        // With skill 2 taken the rows are 1, 3, 4 and 5, so row 2 is skill 4.
        form.ComboBox1->setCurrentIndex(2); // skill 4
        form.ButtonCancel->click();
    }});
    // -1 tells the caller that nothing changed, although the globals have taken over the choice.
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, 1), -1);
    EXPECT_EQ(Learned(hero), (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(LastLearningLevel, 17);
    EXPECT_EQ(LastLearningSkill, 4);
}

TEST(PlayerLearningDialog, EverySkillExcludedLeavesNothingToConfirm)
{
    SkillFixture f;
    TTavPlayerItem hero(1);
    for (int id = 1; id <= 5; ++id)
        AddLearned(hero, id, id);
    bool okEnabled = true;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerLearning*>(&Form);
        form.Exclude(0);
        form.Exclude(99); // outside the skills: ignored
        EXPECT_EQ(form.ComboBox1->count(), 0);
        okEnabled = form.ButtonOk->isEnabled();
        // Return would press the default button, so a dialog that is still visible proves that a
        // disabled OK cannot be reached by key.
        QTest::keyClick(&form, Qt::Key_Return); // the default button does nothing either
        EXPECT_TRUE(form.isVisible());
        form.ButtonCancel->click();
    }});
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, 5), -1);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(hero.LearnedSkills.GetCount(), 5) << "no entry for skill 0";
}

TEST(PlayerLearningDialog, NoEntryBeyondFiveHundredButTheLastCanBeEdited)
{
    SkillFixture f;
    TTavPlayerItem hero(1);
    // All entries share one level and one skill, which the dialog itself would not offer; here
    // only the count matters.
    for (int i = 0; i < MaxLearnedSkills; ++i)
        AddLearned(hero, 50, 1);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& form = *qobject_cast<TFormEDPlayerLearning*>(&Form);
        form.ButtonOk->click();
    }});
    // The full list, an index past it and a negative index are all turned down before a dialog
    // appears, which the count of 0 below confirms. The single callback is thus left for the last
    // call.
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, MaxLearnedSkills), -1);
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, MaxLearnedSkills + 1), -1);
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, -1), -1);
    EXPECT_EQ(forms.FormsShown(), 0);
    // The level stays 50 like all the others, so sorting leaves the entry in its place, at index
    // 499.
    EXPECT_EQ(EditLearnedSkill(nullptr, hero, MaxLearnedSkills - 1), MaxLearnedSkills - 1);
    EXPECT_EQ(forms.FormsShown(), 1);
    EXPECT_EQ(hero.LearnedSkills.GetCount(), MaxLearnedSkills);
}
