// The common events page: the trigger's rules for the switch controls, every edit landing in
// its field, the command list's texts with the map of the database window, and pastes of
// command lines kept as a common event keeps them.
#include "Clipboard.h"
#include "DashBox.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_CommonEvent.h"
#include "EvCmdListEditor.h"
#include "FrameControls.h"
#include "TD_MapTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTest>

namespace {

constexpr int CommonEventsTab = 12;

class CommonEventPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The list position is a global that outlives the window. Reset, it lets each test open on
        // the first event.
        EDCommonEventListPosition = {};
    }
    TFormEDCommonEvent& Open() { return PageTest::Open<TFormEDCommonEvent>(CommonEventsTab); }
    static TTavCommonEventItem& Event(int Index) { return *DbCommonEvent->GetItem(Index); }
    static std::string Shape(const TTavEventScriptList& Lines)
    {
        // Writes each line as code@indent with spaces between, such as "10110@0 0@0", so one
        // string comparison covers order, codes and nesting.
        std::string s;
        for (int i = 0; i < Lines.GetCount(); ++i)
            s += (i ? " " : "") + std::to_string(Lines.GetLine(i)->Code) + "@" +
                 std::to_string(Lines.GetLine(i)->Indent);
        return s;
    }
};

TEST_F(CommonEventPage, TheTriggerDecidesWhichSwitchControlsWork)
{
    Event(1).SwitchId = 2; // unnamed: its number only
    TTavCommonEventItem& third = *DbCommonEvent->GetOrCreate(3);
    third.Trigger = TTavCommonEventItem::ctCalled;
    third.SwitchFlag = 1;
    third.SwitchId = 4;
    TTavCommonEventItem& fourth = *DbCommonEvent->GetOrCreate(4);
    fourth.Trigger = 9; // no row of the list
    TTavCommonEventItem& fifth = *DbCommonEvent->GetOrCreate(5);
    fifth.Trigger = TTavCommonEventItem::ctAutomatic;
    fifth.SwitchFlag = 1;
    fifth.SwitchId = 99; // names no switch
    db->Save();
    TFormEDCommonEvent& page = Open();
    struct Case {
        int Row;
        const char* Name;
        int TriggerRow;
        bool CheckEnabled, Checked, DashEnabled;
        const char* Dash;
    };
    // A called event shows its stored check mark but has all switch controls off and no switch
    // text. Trigger 9 has no row, so the box keeps the row shown before it, here the 0 of the
    // third event. That makes the order of the cases matter. Switch 99 does not exist: the field
    // works but stays empty.
    const Case cases[] = {
        {0, "Intro", 1, true, true, true, "0001:Switch1"},
        {1, "Clock", 2, true, true, true, "0002"},
        {2, "", 0, false, true, false, ""},
        {3, "", 0, true, false, false, ""}, // the row shown before stays
        {4, "", 1, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        Select(page, c.Row);
        EXPECT_EQ(page.OverEdit1->text(), c.Name);
        EXPECT_EQ(page.ComboBox1->currentIndex(), c.TriggerRow);
        EXPECT_EQ(page.CheckBox1->isEnabled(), c.CheckEnabled);
        EXPECT_EQ(page.GroupBox3->isEnabled(), c.CheckEnabled);
        EXPECT_EQ(page.CheckBox1->isChecked(), c.Checked);
        EXPECT_EQ(page.DashBox1->isEnabled(), c.DashEnabled);
        EXPECT_EQ(page.DashBox1->Text(), c.Dash);
    }
    EXPECT_EQ(fourth.Trigger, 9) << "shown, not corrected";
    // Going through the events must not count as an edit, although filling the controls changes
    // them.
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(CommonEventPage, EditsLandInTheirFieldsAndTheRefillKeepsTheTyping)
{
    TFormEDCommonEvent& page = Open();
    TTavCommonEventItem& e = Event(0);
    // Edit works on the page as a user would, and Landed looks at the record and, where they
    // matter, at the controls that depend on it.
    struct Step {
        const char* Name;
        std::function<void()> Edit;
        std::function<bool()> Landed;
    };
    // The rows of the trigger list are not the stored values: row 0 stores 5, row 1 stores 3 and
    // row 2 stores 4.
    const Step steps[] = {
        {"called only", [&] { page.ComboBox1->setCurrentIndex(0); },
         [&] { return e.Trigger == 5 && !page.CheckBox1->isEnabled() && page.DashBox1->Text().isEmpty(); }},
        {"parallel process", [&] { page.ComboBox1->setCurrentIndex(2); },
         [&] { return e.Trigger == 4 && page.DashBox1->Text() == "0001:Switch1"; }},
        {"automatic start", [&] { page.ComboBox1->setCurrentIndex(1); }, [&] { return e.Trigger == 3; }},
        {"no switch", [&] { page.CheckBox1->setChecked(false); },
         [&] { return e.SwitchFlag == 0 && !page.DashBox1->isEnabled(); }},
        {"switch", [&] { page.CheckBox1->setChecked(true); },
         [&] { return e.SwitchFlag == 1 && page.DashBox1->isEnabled(); }},
        {"switch picker",
         [&] {
             // The answer is registered before the click, which opens the picker modally and waits
             // for it.
             TScopedModalAnswerer forms({dbpages::ChooseSwitch(3)});
             page.DashBox1->Click();
         },
         [&] { return e.SwitchId == 3 && page.DashBox1->Text() == "0003:Switch3"; }},
        {"typed name",
         [&] {
             // Typing at the start shows whether the refill after each letter keeps the cursor. If
             // it jumped to the end after the "a", the name would become "aIntrob".
             page.OverEdit1->setCursorPosition(0);
             QTest::keyClicks(page.OverEdit1, "ab");
         },
         [&] { return e.Name == "abIntro" && page.DataList->item(0)->text() == "0001:abIntro"; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // Apply turns the button off before each step, so every edit has to turn it on by itself.
        Apply();
        step.Edit();
        EXPECT_TRUE(step.Landed());
        EXPECT_TRUE(ApplyEnabled());
    }

    // A cleared event is called only; automatic start and the check box bring switch 1.
    page.Menu_DataClearClick();
    EXPECT_EQ(e.Trigger, 5);
    EXPECT_FALSE(page.CheckBox1->isEnabled());
    page.ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(page.CheckBox1->isEnabled());
    // Automatic start only lets the check box work. The switch field waits for the check mark,
    // which the cleared event does not have.
    EXPECT_FALSE(page.DashBox1->isEnabled());
    page.CheckBox1->setChecked(true);
    EXPECT_EQ(page.DashBox1->Text(), "0001:Switch1");
}

TEST_F(CommonEventPage, CommandTextsNameTheMapsOfTheOpenProject)
{
    Event(0).Commands.Clear();
    // The parameters come out in the text in this order: 0 as "Add", 1 as the map's number and
    // name, then 5 and 6 as the position, padded to three digits.
    Event(0).Commands.Add(11810, 0, "", {0, 1, 5, 6});
    Event(0).Commands.Add(0, 0, "", {});
    db->Save();
    TTavMapTree tree;
    tree.GetOrCreate(1)->Name = "Village";
    // The window is built by hand and not through Open, because it must have the map tree before
    // it is shown. The global tab number makes it open on the common events.
    LastDataBaseTab = CommonEventsTab;
    window = std::make_unique<TFormDataBase>(&owner);
    window->MapTree = &tree;
    window->show();
    auto* page = qobject_cast<TFormEDCommonEvent*>(window->CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ScriptList->Count(), 2);
    EXPECT_EQ(page->ScriptList->Items()[0].toStdString(),
              "<>Set Teleport Place:   Add   0001:Village (005,006)");
}

TEST_F(CommonEventPage, PastedLinesKeepMapCommandsAndDropBattleOnesAndTheEndLine)
{
    TTavEventScriptList source;
    // The 13310 block takes four lines: the command, the two indented lines inside it and the
    // 23311 that closes it. The 10110 inside is a command that is kept elsewhere, but it has to go
    // with its block.
    for (auto [code, indent] : std::initializer_list<std::pair<int, int>>{
             {10110, 0}, {13310, 0}, {10110, 1}, {10, 1}, {23311, 0}, {10220, 0}, {0, 0}})
        source.Add(code, indent, "", {});
    CopyEvCmdsToClipboard(source, 0, source.GetCount());
    TFormEDCommonEvent& page = Open();
    // The paste is a real key press, so the window must be active and the list focused before it
    // is sent.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page.ScriptList->setFocus();
    page.ScriptList->SetItemIndex(0);
    QTest::keyClick(page.ScriptList, Qt::Key_V, Qt::ControlModifier);
    // The seven copied lines come down to two, 10110 and 10220, placed before the selected first
    // line. The event's own six lines follow unchanged with their one end line, eight in all.
    EXPECT_EQ(Shape(Event(0).Commands), "10110@0 10220@0 10110@0 12010@0 10310@1 10@1 22011@0 0@0");
    EXPECT_EQ(page.ScriptList->Count(), Event(0).Commands.GetCount());
    EXPECT_TRUE(ApplyEnabled());

    // A damaged block pastes nothing and is no change.
    Apply();
    // The length 5 is given because the text contains zero bytes. Without it the string would end
    // after its first byte.
    ClipboardSetBlock(ClipboardFormatCommands, std::string("\x40\x00\x00\x00\x01", 5));
    QTest::keyClick(page.ScriptList, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Event(0).Commands.GetCount(), 8);
    EXPECT_FALSE(ApplyEnabled());
}

} // namespace
