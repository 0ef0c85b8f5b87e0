// The monster groups page: filling, the member view (adding, aligning, dragging, the member
// menu, painting), the automatic name, missing monsters, the battle event pages with their
// tabs, clipboard and start-condition dialog, and the command list with the battle picker.
#include "Catalog.h"
#include "Clipboard.h"
#include "DashBox.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_MonGroup.h"
#include "ED_MonGroupTrigger.h"
#include "EvCmdCodes.h"
#include "EvCmdList.h"
#include "EvCmdListEditor.h"
#include "ButtonList.h"
#include "ImageButtons.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

namespace {

// Handed to PageTest::Open with the page's class, so both must name the same page.
constexpr int MonsterGroupsTab = 4;

// Gives the tests a known project with small one-colour pictures, and sends mouse events straight
// to the member view. Different sizes and colours let a single pixel tell which member, or the
// backdrop, was painted there, and make the expected positions easy to work out by hand.
class MonGroupPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        EDMonGroupListPosition = {};
        // The clipboard is shared by the whole process, so a page copied by an earlier test would
        // otherwise enable the paste button where a test expects it disabled.
        QApplication::clipboard()->clear();
        // Slime 40 x 30 of colour 5, Bat 20 x 20 of colour 9 (in the air), Golem 120 x 50.
        project.Write("Monster/Slime.bmp", dbpages::IndexedBmp(40, 30, [](int, int) { return 5; }));
        project.Write("Monster/Bat.bmp", dbpages::IndexedBmp(20, 20, [](int, int) { return 9; }));
        project.Write("Monster/Golem.bmp", dbpages::IndexedBmp(120, 50, [](int, int) { return 12; }));
        // Large enough to cover the view, and the only backdrop picture written here. Any other
        // backdrop name therefore stands for a missing file.
        project.Write("Backdrop/Field1.bmp", dbpages::IndexedBmp(400, 200, [](int, int) { return 40; }));
        DbMonster->GetById(2)->Flying = 1;
        db->Save();
    }
    TFormEDMonGroup& Open() { return PageTest::Open<TFormEDMonGroup>(MonsterGroupsTab); }
    // Index counts from 0, while the ids shown in the list count from 1: Group(0) is the row
    // "0001:".
    TTavMonGroupItem& Group(int Index) { return *DbMonGroup->GetItem(Index); }
    // X and Y are the centre of the member's picture, not its corner, so expected positions differ
    // from picture edges by half the width or height.
    static QPoint At(const TTavMonGroupItem& G, int Member)
    {
        return {G.Members.GetItem(Member)->X, G.Members.GetItem(Member)->Y};
    }
    // Mouse events on the member view, as the system sends them.
    static void Mouse(TFormEDMonGroup& Page, QEvent::Type Type, Qt::MouseButton Button, QPoint Pos,
                      Qt::MouseButtons Held, Qt::KeyboardModifiers Mods = {})
    {
        // A scroll area gets its mouse input through the viewport, so the event goes there in the
        // viewport's coordinates. sendEvent returns after the event is handled, so the checks can
        // follow at once. Positions outside the view are delivered too, as in a drag that leaves
        // it.
        QWidget* view = Page.MainArea->viewport();
        QMouseEvent event(Type, Pos, view->mapToGlobal(Pos), Button, Held, Mods);
        QApplication::sendEvent(view, &event);
    }
    static void Press(TFormEDMonGroup& Page, Qt::MouseButton Button, QPoint Pos, Qt::MouseButtons Held = {})
    {
        // On a press, Qt's set of held buttons already includes the button that was just pressed.
        // A release leaves it out, which is why Release passes Held unchanged.
        Mouse(Page, QEvent::MouseButtonPress, Button, Pos, Held | Button);
    }
    static void Move(TFormEDMonGroup& Page, QPoint Pos, Qt::MouseButtons Held,
                     Qt::KeyboardModifiers Mods = {})
    {
        Mouse(Page, QEvent::MouseMove, Qt::NoButton, Pos, Held, Mods);
    }
    static void Release(TFormEDMonGroup& Page, Qt::MouseButton Button, QPoint Pos, Qt::MouseButtons Held = {})
    {
        Mouse(Page, QEvent::MouseButtonRelease, Button, Pos, Held);
    }
    static QImage View(TFormEDMonGroup& Page) { return Page.MainArea->viewport()->grab().toImage(); }
    // The palette colour goes through Shown565 to match what the grabbed view holds. Callers mask
    // the pixel with 0xFFFFFF because a grabbed pixel also carries alpha.
    static QRgb Colour(int Index) { return dbpages::Shown565(dbpages::IndexedColour(Index)); }
    static QStringList Tabs(TFormEDMonGroup& Page)
    {
        QStringList tabs;
        for (int i = 0; i < Page.TabControl1->count(); ++i)
            tabs << Page.TabControl1->tabText(i);
        return tabs;
    }
};

// Selecting a group fills every part of the page from the record and reports no change.
TEST_F(MonGroupPage, FillsFromTheGroup)
{
    DbSystem->BattleTestBackdrop = "Field1";
    TFormEDMonGroup& page = Open();
    Select(page, 1);
    EXPECT_EQ(page.OverEdit1->text(), "Bat x2");
    ASSERT_EQ(page.MarkListBox1->count(), 3);
    EXPECT_EQ(page.MarkListBox1->GetMark(0), 1);
    EXPECT_EQ(page.MarkListBox1->GetMark(2), 0);
    EXPECT_EQ(page.MonsterList->count(), 3);
    EXPECT_EQ(page.MonsterList->item(2)->text(), "Golem");
    EXPECT_EQ(Tabs(page), QStringList({"1", "2"}));
    EXPECT_EQ(page.TabControl1->currentIndex(), 0);
    EXPECT_EQ(page.DashBox1->Text(), "Turn No[2x]");
    EXPECT_EQ(page.ScriptList->Count(), 6);
    // -1 means that no member is selected. Delete depends on the selection, while aligning only
    // needs the group to have members.
    EXPECT_EQ(page.SelectedMember, -1);
    EXPECT_FALSE(page.ButtonDelete->isEnabled());
    EXPECT_TRUE(page.ButtonDress->isEnabled());
    EXPECT_TRUE(page.ButtonPageDelete->isEnabled());
    EXPECT_FALSE(page.ButtonPagePaste->isEnabled()) << "nothing on the clipboard";
    EXPECT_FALSE(ApplyEnabled());

    // Backdrop, then the two bats (20 x 20 at x 160 and 220, y 80) over it.
    const QImage view = View(page);
    EXPECT_EQ(view.pixel(5, 5) & 0xFFFFFF, Colour(40));
    EXPECT_EQ(view.pixel(160, 80) & 0xFFFFFF, Colour(9));
    // A bat 20 high with its centre at y 80 covers rows 70 to 89, so 89 is its last row and 91 is
    // backdrop again. The flying bats are drawn at their stored y: loading does not align them.
    EXPECT_EQ(view.pixel(220, 89) & 0xFFFFFF, Colour(9));
    EXPECT_EQ(view.pixel(220, 91) & 0xFFFFFF, Colour(40));

    // Changing the tab reloads both the start condition and the command list from the other page.
    page.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(page.DashBox1->Text(), "Switch [0001:Switch1]-ON");
    EXPECT_EQ(page.ScriptList->Count(), 1) << "a new page holds the end line only";
}

TEST_F(MonGroupPage, NameAndTerrainsAreWrittenAndReported)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    page.OverEdit1->selectAll();
    // 23 characters are typed one by one and the last three are refused. The record and the list
    // row follow the typing without a separate confirmation.
    QTest::keyClicks(page.OverEdit1, "Slimes and more slimes!");
    EXPECT_EQ(Group(0).Name, "Slimes and more slim") << "20 bytes at most";
    EXPECT_EQ(page.DataList->item(0)->text(), "0001:Slimes and more slim");
    EXPECT_TRUE(ApplyEnabled());
    // Clears the change reported by the name, so the last check speaks for the terrain click
    // alone.
    Apply();
    page.MarkListBox1->ClickMark(0, false);
    EXPECT_EQ(Group(0).TerrainFlagCount, 3);
    EXPECT_EQ(Group(0).GetTerrainFlag(1), 0);
    EXPECT_EQ(Group(0).GetTerrainFlag(3), 0);
    EXPECT_TRUE(ApplyEnabled());
}

// Whether a new member realigns the group depends on whether the group was aligned before it was
// added, so members placed by hand are not disturbed.
TEST_F(MonGroupPage, AddingPlacesMembersOnTheBaseline)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    page.ButtonDeleteAll->click();
    EXPECT_EQ(Group(0).Members.GetCount(), 0);
    EXPECT_FALSE(page.ButtonDress->isEnabled());
    // An empty group counts as aligned: the first member stands in the middle, on the ground.
    page.MonsterList->setCurrentRow(0);
    page.ButtonAdd->click();
    // x is the middle of a view 320 wide. A monster on the ground stands with its lower edge at
    // 148, so a slime 30 high has its centre at 133.
    EXPECT_EQ(At(Group(0), 0), QPoint(160, 148 - 15));
    EXPECT_EQ(Group(0).Members.GetItem(0)->MonsterId, 1);
    EXPECT_EQ(page.SelectedMember, 0);
    // A bat flies: h div 4 + 48; the aligned members stay aligned.
    page.MonsterList->setCurrentRow(1);
    page.ButtonAdd->click();
    ASSERT_EQ(Group(0).Members.GetCount(), 2);
    EXPECT_EQ(Group(0).Members.GetItem(1)->Id, 2);
    // Widths 48 + 28 = 76: left 122, slime at 122 + 24 = 146, bat at 122 + 48 + 14 = 184.
    EXPECT_EQ(At(Group(0), 0), QPoint(146, 133));
    // Each member takes its picture's width plus 8, so the slime counts 48 and the bat 28. The row
    // of 76 is centred on 160 and starts at 160 - 38 = 122. The bat's y does not use the ground
    // line: 5 + 48 = 53.
    EXPECT_EQ(At(Group(0), 1), QPoint(184, 20 / 4 + 48));
    EXPECT_TRUE(ApplyEnabled());

    // A member moved away ends the alignment: the next one comes 32 to the right of the last.
    Group(0).Members.GetItem(1)->X = 300;
    page.MonsterList->setCurrentRow(0);
    page.ButtonAdd->click();
    EXPECT_EQ(At(Group(0), 1), QPoint(300, 53));
    // 300 + 32 = 332 would leave the view, so x is held at 320 less half the slime's width, which
    // gives 300 again. The bat keeps its place, as nothing is realigned.
    EXPECT_EQ(At(Group(0), 2), QPoint(320 - 20, 133)) << "clamped so that the picture stays inside";
}

// When the widths do not fit, the excess is shared among the gaps. Three times 128 is 384, which
// is 64 over 320, so each of the two gaps overlaps by 32. The centres start at 64 and step by 128
// - 32 = 96.
TEST_F(MonGroupPage, AlignOverlapsWideMembersEvenly)
{
    TTavMonGroupItem& g = Group(2);
    g.Members.GetOrCreate(3)->MonsterId = 3;
    TFormEDMonGroup& page = Open();
    Select(page, 2);
    page.ButtonDress->click();
    // Three golems 120 wide: total 384, overlap 32.
    EXPECT_EQ(At(g, 0), QPoint(64, 148 - 25));
    EXPECT_EQ(At(g, 1), QPoint(160, 123));
    EXPECT_EQ(At(g, 2), QPoint(256, 123));
    EXPECT_TRUE(ApplyEnabled());
}

// The limit of ten applies to adding only. Groups that already hold more must load, paint, and
// allow picking and deleting, and adding opens again once fewer than ten are left.
TEST_F(MonGroupPage, TenMembersAreTheLimitAndMoreFromAFileAreSafe)
{
    TTavMonGroupItem& g = Group(0);
    for (int id = 3; id <= 12; ++id) {
        TTavMonGroupMonsterItem* m = g.Members.GetOrCreate(id);
        // Only the last member is a slime, so its colour shows that painting goes beyond the
        // tenth. At x 240 it covers 220 to 259, and member 11, a bat at 220, ends at 229, so x 245
        // belongs to member 12 alone.
        m->MonsterId = id == 12 ? 1 : 2;
        m->X = 20 * id;
        m->Y = 100;
    }
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    EXPECT_FALSE(page.ButtonAdd->isEnabled());
    // Calls the handler directly, past the disabled button, to show that the handler checks the
    // limit itself.
    page.ButtonAddClick();
    EXPECT_EQ(g.Members.GetCount(), 12);
    // All twelve are drawn and can be picked.
    EXPECT_EQ(View(page).pixel(245, 100) & 0xFFFFFF, Colour(5)) << "member 12 (a slime) at x 240";
    Press(page, Qt::LeftButton, {245, 100});
    Release(page, Qt::LeftButton, {245, 100});
    EXPECT_EQ(page.SelectedMember, 11);
    page.ButtonDelete->click();
    // The second click works without picking again, so a deletion must leave another member
    // selected.
    page.ButtonDelete->click();
    EXPECT_EQ(g.Members.GetCount(), 10);
    EXPECT_FALSE(page.ButtonAdd->isEnabled());
    page.ButtonDelete->click();
    EXPECT_TRUE(page.ButtonAdd->isEnabled());
}

// The drag works from the distance to the press point, so the member does not jump to the pointer
// when it is grabbed away from its centre.
TEST_F(MonGroupPage, DraggingMovesInStepsAndARightClickCancels)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    TTavMonGroupItem& g = Group(0);
    // Slime 1 stands at (160, 80): its rectangle is (140, 65) to (179, 94).
    Press(page, Qt::LeftButton, {150, 70});
    EXPECT_EQ(page.SelectedMember, 0);
    EXPECT_TRUE(page.ButtonDelete->isEnabled());
    EXPECT_FALSE(ApplyEnabled()) << "selecting changes nothing";
    Move(page, {163, 71}, Qt::LeftButton);
    // The pointer moved by 13 and 1, which would give (173, 81). The step brings that to (172,
    // 80).
    EXPECT_EQ(At(g, 0), QPoint(172, 80));
    EXPECT_TRUE(ApplyEnabled());
    ASSERT_TRUE(page.MobileHint1->Showing());
    EXPECT_EQ(page.MobileHint1->HintWindow()->text(), "1: Slime\n172, 80");
    Move(page, {165, 74}, Qt::LeftButton, Qt::ShiftModifier);
    // With Shift the steps are off: 15 and 4 from the press point give exactly (175, 84).
    EXPECT_EQ(At(g, 0), QPoint(175, 84));
    // Never past the view's edges, whatever the picture does.
    Move(page, {2000, -500}, Qt::LeftButton);
    // A drag limits the centre to the view, so half the picture may hang over the edge. Adding a
    // member instead keeps the whole picture inside.
    EXPECT_EQ(At(g, 0), QPoint(320, 0));
    // A right click during the drag puts the member back.
    Press(page, Qt::RightButton, {2000, -500}, Qt::LeftButton);
    EXPECT_EQ(At(g, 0), QPoint(160, 80));
    EXPECT_FALSE(page.MobileHint1->Showing());
    // The left button is still held, yet this move must not take up the drag again. Only a new
    // press may start one.
    Move(page, {100, 100}, Qt::LeftButton);
    EXPECT_EQ(At(g, 0), QPoint(160, 80)) << "the drag has ended";
    Release(page, Qt::LeftButton, {100, 100}, Qt::RightButton);
    Release(page, Qt::RightButton, {100, 100});

    // A press beside every member selects none.
    Press(page, Qt::LeftButton, {10, 10});
    Release(page, Qt::LeftButton, {10, 10});
    EXPECT_EQ(page.SelectedMember, -1);
    EXPECT_FALSE(page.ButtonDelete->isEnabled());
}

// The press of the right button selects the member and the release over it opens the menu, so both
// events are needed and both positions matter.
TEST_F(MonGroupPage, TheMemberMenuSetsAppearsMidwayAndItPaintsFaint)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    const QRgb before = View(page).pixel(220, 80);
    Press(page, Qt::RightButton, {220, 80});
    Release(page, Qt::RightButton, {220, 80});
    EXPECT_EQ(page.SelectedMember, 1);
    ASSERT_TRUE(page.PopupMenu1->isVisible());
    EXPECT_FALSE(page.Menu_Invisible->isChecked());
    page.Menu_Invisible->trigger();
    // Triggering the action from code does not close the popup. It is hidden here so that the last
    // check sees only what the second release did.
    page.PopupMenu1->hide();
    EXPECT_EQ(Group(0).Members.GetItem(1)->Invisible, 1);
    EXPECT_TRUE(ApplyEnabled());
    // Opacity 80 over the black board, even for a translucent monster, and the frame of the
    // selection in white.
    DbMonster->GetById(1)->Translucent = 1;
    const QImage view = View(page);
    EXPECT_NE(view.pixel(220, 80), before);
    const QColor faint(view.pixel(220, 80)), full(before);
    // No backdrop is set, so the member is blended with black and a lower opacity directly lowers
    // the sum of its channels. Less than half the earlier sum tells it clearly from a fully
    // painted one.
    EXPECT_LT(faint.red() + faint.green() + faint.blue(), (full.red() + full.green() + full.blue()) / 2);
    EXPECT_EQ(view.pixel(200, 65) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(view.pixel(239, 94) & 0xFFFFFF, 0xFFFFFFu);
    // The slime at (220, 80) covers 200 to 239 and 65 to 94. The two corners above are white and
    // this pixel just inside is not, so the frame is one pixel wide and lies on the picture's
    // edge.
    EXPECT_NE(view.pixel(238, 93) & 0xFFFFFF, 0xFFFFFFu);
    // A release outside the member opens no menu.
    Press(page, Qt::RightButton, {220, 80});
    Release(page, Qt::RightButton, {300, 150});
    EXPECT_FALSE(page.PopupMenu1->isVisible());
}

// Covers three ids without a monster: zero, one past the list and a negative one. None may break
// painting, picking or naming.
TEST_F(MonGroupPage, MissingMonstersDrawNothingAndNameNothing)
{
    TTavMonGroupItem& g = Group(0);
    g.Members.GetItem(0)->MonsterId = 0;
    g.Members.GetItem(1)->MonsterId = 99;
    TTavMonGroupMonsterItem* third = g.Members.GetOrCreate(3);
    third->MonsterId = -4;
    third->X = 60;
    third->Y = 40;
    DbSystem->BattleTestBackdrop = "Field1";
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    const QImage view = View(page);
    EXPECT_EQ(view.pixel(160, 80) & 0xFFFFFF, Colour(40));
    EXPECT_EQ(view.pixel(60, 40) & 0xFFFFFF, Colour(40));
    // Each stands for a 64 x 64 square that can be picked.
    Press(page, Qt::LeftButton, {30, 10});
    Release(page, Qt::LeftButton, {30, 10});
    // A square of 64 around (60, 40) covers x 28 to 91 and y 8 to 71, so the press at (30, 10)
    // falls just inside its corner.
    EXPECT_EQ(page.SelectedMember, 2);
    page.ButtonAutoName->click();
    EXPECT_EQ(g.Name, "");
    EXPECT_EQ(GroupAutoName(g, 20), "");

    // The start condition names no monster, and the dialog lists the members by number.
    g.Pages.GetItem(0)->Trigger.Flags = TTavBattleEventTrigger::EnemyHPFlag;
    g.Pages.GetItem(0)->Trigger.EnemyIndex = 1;
    // EnemyIndex counts members from 0, while the text shows them from 1. The question mark stands
    // where the monster's name would be.
    EXPECT_EQ(BattleConditionText(g.Pages.GetItem(0)->Trigger, &g), "Enemy[2:?] HP[0 ?100]%");
    QStringList rows;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        // Casting to a reference throws if some other dialog was opened, so the test fails here
        // instead of reading the wrong form.
        auto& dialog = dynamic_cast<TFormEDMonGroupBattleEventTrigger&>(Form);
        for (int i = 0; i < dialog.ComboBoxF->count(); ++i)
            rows << dialog.ComboBoxF->itemText(i);
    }});
    page.DashBox1Click();
    EXPECT_EQ(rows, QStringList({"1:", "2:", "3:"}));
}

TEST(MonGroupAutoName, CountsMonstersAndCutsLongNames)
{
    TTavDataBase db;
    TTavDataBase* saved = DataBase;
    // GroupAutoName is not given a database and finds the monster names through the global one.
    // The global is pointed at a local database here and put back at the end, so later tests do
    // not meet a dead object.
    DataBase = &db;
    ardtest::FillDataBase(db);
    TTavMonGroupItem g(1);
    for (int32_t monster : {1, 2, 1, 1, 2, 3})
        g.Members.Append()->MonsterId = monster;
    // Equal monsters are counted together even when they are not neighbours, and a monster that
    // occurs once gets no number.
    EXPECT_EQ(GroupAutoName(g, 20), "Slimex3,Batx2,Golem");

    // Ten monsters of long names: cut to 19 bytes and "-".
    g.Members.Clear();
    for (int id = 1; id <= 10; ++id) {
        DbMonster->GetOrCreate(id)->Name = "Monster" + std::to_string(id);
        g.Members.Append()->MonsterId = id;
    }
    // "Monster1,Monster2,M" is 19 bytes and the dash is the twentieth, so the limit includes the
    // dash.
    EXPECT_EQ(GroupAutoName(g, 20), "Monster1,Monster2,M-");

    // In a double-byte code page the cut never splits a character: byte 20 is a trail byte
    // here (a two-byte character at bytes 19 and 20), so 18 bytes are kept.
    SetCodePage(936);
    const std::string wide = "\xB9\xD6\xCE\xEF"; // two characters of two bytes
    DbMonster->GetById(1)->Name = "Slimes" + wide + wide + wide + wide + wide;
    g.Members.Clear();
    g.Members.Append()->MonsterId = 1;
    g.Members.Append()->MonsterId = 2;
    const std::string name = GroupAutoName(g, 20);
    // 6 + 12 = 18 bytes are kept, and the dash makes 19. Keeping a nineteenth byte would leave
    // half a character before the dash.
    EXPECT_EQ(name, "Slimes" + wide + wide + wide + "-");
    EXPECT_LE(name.size(), 20u);
    // Byte 20 the first byte of a character: 19 bytes are kept.
    DbMonster->GetById(1)->Name = "Slime" + wide + wide + wide + wide + wide;
    EXPECT_EQ(GroupAutoName(g, 20), "Slime" + wide + wide + wide + wide.substr(0, 2) + "-");
    // The code page is global like the database, and tests that run later in this process would
    // otherwise cut their names by double-byte rules.
    ResetCodePage();
    DataBase = saved;
}

// The generated name must reach the record, the edit and the list row together, just as a typed
// name does.
TEST_F(MonGroupPage, AutoNameGoesThroughTheNameEdit)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    Group(0).Members.GetItem(1)->MonsterId = 3;
    page.ButtonAutoName->click();
    EXPECT_EQ(Group(0).Name, "Slime,Golem");
    EXPECT_EQ(page.OverEdit1->text(), "Slime,Golem");
    EXPECT_EQ(page.DataList->item(0)->text(), "0001:Slime,Golem");
    EXPECT_TRUE(ApplyEnabled());
}

// The backdrop is stored in the system record and not in the group, yet both ways of choosing it
// must repaint the view and report a change.
TEST_F(MonGroupPage, BackdropComesFromThePickerOrATerrain)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    EXPECT_EQ(View(page).pixel(5, 5) & 0xFFFFFF, 0u) << "no backdrop: black";
    page.MarkListBox1->setCurrentRow(0);
    // Double-clicking a terrain takes over that terrain's backdrop. The handler reads the current
    // row, which is why the row is set first.
    page.MarkListBox1DblClick();
    EXPECT_EQ(DbSystem->BattleTestBackdrop, "Field1");
    EXPECT_EQ(View(page).pixel(5, 5) & 0xFFFFFF, Colour(40));
    EXPECT_TRUE(ApplyEnabled());
    Apply();
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& picker = dynamic_cast<TFormSelBackdrop&>(Form);
        EXPECT_EQ(picker.FileName, "Field1");
        picker.FileName = "Other";
        picker.accept();
    }});
    page.ButtonChangeBackdrop->click();
    // The chosen name is stored even though no such picture exists. Only the painting falls back
    // to black.
    EXPECT_EQ(DbSystem->BattleTestBackdrop, "Other");
    EXPECT_EQ(View(page).pixel(5, 5) & 0xFFFFFF, 0u) << "a missing picture leaves it empty";
    EXPECT_TRUE(ApplyEnabled());
}

// ---- battle event pages

TEST_F(MonGroupPage, NewAndDeleteKeepTabsAndIdsInStep)
{
    TTavMonGroupItem& g = Group(0);
    // The flag marks the old third page, so the checks below can follow it when the pages are
    // renumbered.
    g.Pages.GetOrCreate(3)->Trigger.Flags = TTavBattleEventTrigger::HeroHPFlag;
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    page.TabControl1->setCurrentIndex(1);
    page.ButtonPageNew->click();
    ASSERT_EQ(g.Pages.GetCount(), 4);
    EXPECT_EQ(Tabs(page), QStringList({"1", "2", "3", "4"}));
    // The new page goes in after the current one, not at the end. With tab 1 current it becomes
    // tab 2 with id 3, and the old page 3 moves up to id 4.
    EXPECT_EQ(page.TabControl1->currentIndex(), 2);
    EXPECT_EQ(g.Pages.GetById(3)->Trigger.Flags, 0) << "the new page is page 3";
    EXPECT_EQ(g.Pages.GetById(4)->Trigger.Flags, TTavBattleEventTrigger::HeroHPFlag);
    EXPECT_EQ(page.DashBox1->Text(), "(None)");
    EXPECT_TRUE(ApplyEnabled());
    page.TabControl1->setCurrentIndex(3);
    page.ButtonPageDelete->click();
    EXPECT_EQ(Tabs(page), QStringList({"1", "2", "3"}));
    // Deleting the last page moves the selection to the page before it, since the old index 3 no
    // longer exists.
    EXPECT_EQ(page.TabControl1->currentIndex(), 2);
    EXPECT_EQ(g.Pages.GetById(3)->Trigger.Flags, 0);
    for (int i = 0; i < 2; ++i)
        page.ButtonPageDelete->click();
    EXPECT_EQ(g.Pages.GetCount(), 1);
    EXPECT_FALSE(page.ButtonPageDelete->isEnabled());
    // A group keeps at least one page. The handler is called directly because it must refuse by
    // itself, without relying on the disabled button.
    page.ButtonPageDeleteClick();
    EXPECT_EQ(g.Pages.GetCount(), 1);
    EXPECT_EQ(g.Pages.GetItem(0)->Trigger.Flags, TTavBattleEventTrigger::TurnFlag);
}

TEST_F(MonGroupPage, AHundredPagesAreTheLimit)
{
    TTavMonGroupItem& g = Group(0);
    for (int id = 3; id <= 100; ++id)
        g.Pages.GetOrCreate(id);
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    // Something has to be on the clipboard, or the paste button would be disabled for that reason
    // and the limit would go untested.
    page.ButtonPageCopy->click();
    EXPECT_EQ(page.TabControl1->count(), 100);
    EXPECT_FALSE(page.ButtonPageNew->isEnabled());
    EXPECT_FALSE(page.ButtonPagePaste->isEnabled());
    page.ButtonPageNewClick();
    page.ButtonPagePasteClick();
    EXPECT_EQ(g.Pages.GetCount(), 100);
    // Copying a page and the two refused calls leave the group as it was, so there is nothing to
    // apply.
    EXPECT_FALSE(ApplyEnabled());
}

// A pasted page brings its start condition and commands along and goes in after the current page,
// like a new one.
TEST_F(MonGroupPage, PagesPasteWholeAndADamagedBlockPastesNothing)
{
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    page.ButtonPageCopy->click();
    EXPECT_TRUE(page.ButtonPagePaste->isEnabled());
    Select(page, 2);
    page.ButtonPagePaste->click();
    TTavMonGroupItem& g = Group(2);
    ASSERT_EQ(g.Pages.GetCount(), 3);
    EXPECT_EQ(page.TabControl1->currentIndex(), 1);
    EXPECT_EQ(g.Pages.GetById(2)->Trigger.Flags, TTavBattleEventTrigger::TurnFlag);
    EXPECT_EQ(g.Pages.GetById(2)->Commands.GetCount(), 6);
    // The group's old second page has moved to id 3 with its condition intact, so the paste
    // inserted a page and did not overwrite one.
    EXPECT_EQ(g.Pages.GetById(3)->Trigger.Flags, TTavBattleEventTrigger::SwitchAFlag);
    EXPECT_EQ(page.ScriptList->Count(), 6);
    EXPECT_TRUE(ApplyEnabled());

    Apply();
    // Neither block yields a page: one holds a damaged record, the other holds no record at all.
    // The length 3 is given so that the string is built from exactly those bytes.
    for (const std::string& records : {std::string("\x01\x01\x05", 3), std::string()}) {
        ClipboardSetBlock(TFormEDMonGroup::PageClipboardNumber, MakeCatalogClipboardBlock(records, 1));
        // The clipboard was filled from outside the page, so the controls are brought up to date
        // before the click.
        page.UpdateControls();
        page.ButtonPagePaste->click();
        EXPECT_EQ(g.Pages.GetCount(), 3);
        EXPECT_EQ(page.TabControl1->count(), 3);
    }
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(MonGroupPage, AGroupWithoutPagesGetsItsFirstPage)
{
    Group(1).Pages.Clear();
    db->Save();
    // Saving and loading makes the empty group come from the file as a stored one would. The tests
    // below ask for Group(1) anew and hold no reference across the load.
    db->Load();
    TFormEDMonGroup& page = Open();
    Select(page, 1);
    EXPECT_EQ(Group(1).Pages.GetCount(), 1);
    EXPECT_EQ(Tabs(page), QStringList({"1"}));
    EXPECT_EQ(page.DashBox1->Text(), "(None)");
    EXPECT_EQ(page.ScriptList->Count(), 1);
    EXPECT_FALSE(ApplyEnabled()) << "a correction while loading";
    // The added first page must be a full page that further pages can follow, not just something
    // shown in the tab row.
    page.ButtonPageNew->click();
    EXPECT_EQ(Group(1).Pages.GetCount(), 2);
}

TEST(BattleConditionTexts, OnePartPerConditionInFlagOrder)
{
    TTavDataBase db;
    TTavDataBase* saved = DataBase;
    DataBase = &db;
    ardtest::FillDataBase(db);
    const TTavMonGroupItem& group = *DbMonGroup->GetItem(0);
    struct Case {
        uint8_t Flags;
        int32_t A, B;
        const char* Text;
    };
    // A and B fill several fields at once, but only the fields of a flagged condition reach the
    // text. A turn condition leaves out whichever part is zero. A switch without a name shows just
    // its number, and one that does not exist shows a question mark. The last case gives its flags
    // in mixed order and still expects switch A, switch B, then turn.
    const Case cases[] = {
        {0, 0, 0, "(None)"},
        {TTavBattleEventTrigger::TurnFlag, 0, 5, "Turn No[5]"},
        {TTavBattleEventTrigger::TurnFlag, 2, 0, "Turn No[2x]"},
        {TTavBattleEventTrigger::TurnFlag, 2, 1, "Turn No[2x+1]"},
        {TTavBattleEventTrigger::SwitchAFlag, 2, 0, "Switch [0002]-ON"},
        {TTavBattleEventTrigger::SwitchAFlag, 9, 0, "Switch [?]-ON"},
        {TTavBattleEventTrigger::VariableFlag, 2, -7, "Variable[0002:Var2]>[-7]"},
        {TTavBattleEventTrigger::ExhaustionFlag, 30, 30, "Exhaustion[30]%"},
        {TTavBattleEventTrigger::EnemyHPFlag, 1, 0, "Enemy[2:Slime] HP[0 ?50]%"},
        {TTavBattleEventTrigger::EnemyHPFlag, 2, 0, "Enemy[3:?] HP[0 ?50]%"},
        {TTavBattleEventTrigger::HeroHPFlag, 3, 0, "Hero[Corvin] HP[10 ?20]%"},
        {TTavBattleEventTrigger::HeroHPFlag, 4, 0, "Hero[?] HP[10 ?20]%"},
        {TTavBattleEventTrigger::SwitchBFlag | TTavBattleEventTrigger::TurnFlag |
             TTavBattleEventTrigger::SwitchAFlag,
         3, 4, "Switch [0003:Switch3]-ON; Switch [0001:Switch1]-ON; Turn No[3x+4]"},
    };
    for (const Case& c : cases) {
        // A fresh trigger for each case keeps values from leaking between them. Switch B's id is
        // not set below, so the last case shows its default, switch 1.
        TTavBattleEventTrigger t;
        t.Flags = c.Flags;
        t.SwitchAId = t.VariableId = t.TurnA = t.EnemyIndex = t.HeroId = c.A;
        t.VariableValue = t.TurnB = c.B;
        t.ExhaustionFrom = t.ExhaustionTo = c.A;
        t.EnemyHPTo = 50;
        t.HeroHPFrom = 10;
        t.HeroHPTo = 20;
        EXPECT_EQ(BattleConditionText(t, &group), c.Text) << c.Text;
    }
    DataBase = saved;
}

// The dialog works on EditTrigger, and the group's own trigger changes only when OK passes the
// range check.
TEST_F(MonGroupPage, TheStartConditionDialogEditsACopyAndChecksRanges)
{
    TTavMonGroupItem& g = Group(0);
    TTavBattleEventTrigger& t = g.Pages.GetItem(0)->Trigger;
    t.Flags = TTavBattleEventTrigger::EnemyHPFlag;
    // The group's record keeps the bad index until OK, while the dialog's copy starts at member 1.
    // The page itself shows the stored value as it is, with a question mark.
    t.EnemyIndex = 2; // member 3 of a group of two
    t.HeroId = 7;
    TFormEDMonGroup& page = Open();
    Select(page, 0);
    EXPECT_EQ(page.DashBox1->Text(), "Enemy[3:?] HP[0 ?100]%");
    TScopedMessageBoxAnswerer boxes({IDOK});
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& d = dynamic_cast<TFormEDMonGroupBattleEventTrigger&>(Form);
        EXPECT_EQ(d.EditTrigger.EnemyIndex, 0) << "reset in the copy";
        EXPECT_EQ(t.EnemyIndex, 2);
        EXPECT_EQ(d.ComboBoxF->currentIndex(), 0);
        EXPECT_TRUE(d.ComboBoxF->isEnabled());
        EXPECT_FALSE(d.DialEditD1->isEnabled());
        EXPECT_EQ(d.DialEditD1->text(), "") << "disabled controls are empty";
        // Hero HP from 60 to 40 is no range.
        d.CheckBoxG->setChecked(true);
        EXPECT_EQ(d.EditTrigger.Flags,
                  TTavBattleEventTrigger::EnemyHPFlag | TTavBattleEventTrigger::HeroHPFlag);
        EXPECT_EQ(d.EditTrigger.HeroId, 1) << "an unknown hero becomes hero 1";
        d.ComboBoxG->setCurrentIndex(2);
        d.DialEditG1->SetValue(60);
        d.DialEditG2->SetValue(40);
        // 60 to 40 runs backwards, so OK brings up the message and leaves the dialog open. The
        // values can then be corrected in the same run.
        d.ButtonOk->click();
        EXPECT_TRUE(d.isVisible());
        d.CheckBoxG->setChecked(false);
        d.CheckBoxD->setChecked(true);
        d.DialEditD1->SetValue(150);
        d.DialEditD2->SetValue(3);
        d.DialEditF2->SetValue(75);
        // The hero values still run from 60 to 40, but their condition is now unchecked. Only
        // checked conditions have their range tested, so this OK goes through and the message
        // count stays at one.
        d.ButtonOk->click();
    }});
    page.DashBox1->Click();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "The range of the value of the start condition is illegal");
    EXPECT_EQ(t.Flags, TTavBattleEventTrigger::EnemyHPFlag | TTavBattleEventTrigger::TurnFlag);
    // The turn edit stops at 100, so the 150 entered in the dialog arrives as 100.
    EXPECT_EQ(t.TurnA, 100);
    EXPECT_EQ(t.EnemyIndex, 0);
    EXPECT_EQ(t.HeroId, 3) << "the unchecked hero condition keeps its values";
    EXPECT_EQ(page.DashBox1->Text(), "Turn No[100x+3]; Enemy[1:Slime] HP[0 ?75]%");
    EXPECT_TRUE(ApplyEnabled());
}

// Cancelling drops the changed start condition, but the switch names were already written to the
// database by the picker. The page must therefore report a change although its trigger is as
// before.
TEST_F(MonGroupPage, RenamingASwitchReportsAChangeEvenWhenCancelled)
{
    TFormEDMonGroup& page = Open();
    page.TabControl1->setCurrentIndex(1);
    // Two answers are queued because the forms are nested: the first runs inside the condition
    // dialog, and its click opens the picker that the second one answers.
    TScopedModalAnswerer forms({[](QDialog& Form) {
                                    auto& d = dynamic_cast<TFormEDMonGroupBattleEventTrigger&>(Form);
                                    EXPECT_EQ(d.DashBoxA->Text(), "0001:Switch1");
                                    d.DashBoxA->Click();
                                    EXPECT_TRUE(d.DataBaseChanged);
                                    EXPECT_EQ(d.EditTrigger.SwitchAId, 4);
                                    EXPECT_EQ(d.DashBoxA->Text(), "0004:Door");
                                    d.reject();
                                },
                                [](QDialog& Form) {
                                    auto& picker = dynamic_cast<TFormSelSwitch&>(Form);
                                    // The names count from 0 and the switch ids from 1, so entry 3
                                    // is switch 4.
                                    picker.Names[3] = "Door";
                                    picker.WriteNames();
                                    picker.NamesChanged = true;
                                    picker.SelectedId = 4;
                                    picker.accept();
                                }});
    page.DashBox1->Click();
    EXPECT_EQ(forms.FormsShown(), 2);
    // The id 4 was only in the dialog's copy and went away with it.
    EXPECT_EQ(Group(0).Pages.GetById(2)->Trigger.SwitchAId, 1);
    EXPECT_EQ(DbSwitch->GetById(4)->Name, "Door");
    EXPECT_TRUE(ApplyEnabled());
}

// ---- the command list

TEST_F(MonGroupPage, CommandsAreInsertedThroughTheBattlePicker)
{
    TFormEDMonGroup& page = Open();
    Select(page, 2);
    TTavEventScriptList& commands = Group(2).Pages.GetItem(0)->Commands;
    // The new command goes in before the selected line, so selecting row 0 makes it the first
    // line.
    page.ScriptList->SetItemIndex(0);
    TTavMonGroupItem* shownGroup = nullptr;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& picker = dynamic_cast<TFormEvCmdList2&>(Form);
        shownGroup = picker.MonsterGroup;
        // Stop event processing, written at once.
        picker.ButtonList1->SetFocusIndex(26);
        QTest::keyClick(picker.ButtonList1, Qt::Key_Return);
    }});
    // The key opens the picker modally and returns after it has closed, so the lines below already
    // see the inserted command.
    QTest::keyClick(page.ScriptList, Qt::Key_Return);
    // The picker must be handed the group that is being edited, not merely the first one in the
    // list.
    EXPECT_EQ(shownGroup, &Group(2));
    ASSERT_EQ(commands.GetCount(), 7);
    EXPECT_EQ(commands.GetLine(0)->Code, BattlePickerCode(26));
    EXPECT_EQ(page.ScriptList->Count(), 7);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(MonGroupPage, PastedMapCommandsPassTheBattleFilter)
{
    // A map event's message and branch: the branch with its lines is dropped.
    TTavEventScriptList lines;
    lines.Add(10110, 0, "Hello", {});
    // The branch opens here at depth 0. The two lines at depth 1 are its body and code 22011
    // closes it, so dropping only this line would leave the others without their opening.
    lines.Add(12010, 0, "", {0, 3, 0});
    lines.Add(10310, 1, "", {0, 0, 0, 100});
    lines.Add(10, 1, "", {});
    lines.Add(22011, 0, "", {});
    lines.Add(10210, 0, "", {0, 1, 1, 0});
    CopyEvCmdsToClipboard(lines, 0, lines.GetCount());
    TFormEDMonGroup& page = Open();
    Select(page, 1);
    // The second page holds nothing but its end line, so every other line found later came from
    // the paste.
    page.TabControl1->setCurrentIndex(1);
    page.ScriptList->setFocus();
    page.ScriptList->SetItemIndex(0);
    QTest::keyClick(page.ScriptList, Qt::Key_V, Qt::ControlModifier);
    const TTavEventScriptList& commands = Group(1).Pages.GetById(2)->Commands;
    // Six lines were copied and the branch takes four of them away. The two that remain stand
    // before the end line, which makes three.
    ASSERT_EQ(commands.GetCount(), 3);
    EXPECT_EQ(commands.GetLine(0)->Code, 10110);
    EXPECT_EQ(commands.GetLine(1)->Code, 10210);
    EXPECT_EQ(commands.GetLine(2)->Code, 0);
    EXPECT_TRUE(ApplyEnabled());
    // Select all leaves the end line out of a cut.
    QTest::keyClick(page.ScriptList, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page.ScriptList, Qt::Key_X, Qt::ControlModifier);
    // The end line, code 0, must survive every edit, so even cutting a full selection leaves one
    // line.
    EXPECT_EQ(commands.GetCount(), 1);
    EXPECT_EQ(commands.GetLine(0)->Code, 0);
}

} // namespace
