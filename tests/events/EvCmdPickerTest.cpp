#include "ButtonList.h"
#include "DialEdit.h"
#include "EvCmd11410.h"
#include "EvCmdCodes.h"
#include "EvCmdList.h"
#include "ModalDialogs.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TD_MonGroup.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

// The buttons of the pickers, in order.
const int32_t kMapButtons[90] = {
    10110, 10120, 10130, 10140, 10150, 10210, 10220, 10230, 10310, 10320, 10330, 10410, 10420, 10430, 10440,
    10450, 10460, 10470, 10480, 10490, 10500, 10610, 10620, 10630, 10640, 10650, 10660, 10670, 10680, 10690,
    10710, 10720, 10730, 10740, 10810, 10820, 10830, 10840, 10850, 10860, 10870, 10910, 10920, 11010, 11020,
    11030, 11040, 11050, 11060, 11070, 11110, 11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350, 11410,
    11510, 11520, 11530, 11540, 11550, 11560, 11610, 11710, 11720, 11740, 11750, 11810, 11820, 11830, 11840,
    11910, 11930, 11950, 11960, 12010, 12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420, 12510};
// A command in both tables usually has a different position in each, and the position is what gets
// remembered: 11410 is index 59 in the map table but 21 here.
const int32_t kBattleButtons[30] = {10110, 10130, 10210, 10220, 10320, 10330, 10440, 10450, 10460, 10470,
                                    10480, 10490, 13110, 13120, 13130, 13150, 13210, 11030, 11040, 11050,
                                    13260, 11410, 11510, 11520, 11550, 13310, 12310, 12410, 12420, 13410};
// Commands written at once; their buttons carry no "...".
const std::set<int32_t> kAtOnce = {10840, 11340, 11350, 11530, 11540, 11910, 11950,
                                   12210, 12220, 12310, 12320, 12420, 12510, 13410};

// What a stand-in dialog saw and does.
struct TProbe {
    // The probe outlives the dialogs it watches, so both counts can be compared after a dialog is
    // gone. Equal counts mean that each one created was also destroyed.
    int Created = 0;
    int Released = 0;
    int32_t CodeSeen = 0;
    TTavEventScriptList* LinesSeen = nullptr;
    // The start value -1 differs from the 0 that a picker without an event passes on, so a 0 shows
    // that Execute really ran.
    int32_t EventNumberSeen = -1;
    TTavEventItem* EventSeen = nullptr;
    TTavMapTree* MapTreeSeen = nullptr;
    TTavMap* MapSeen = nullptr;
    TTavMonGroupItem* MonsterGroupSeen = nullptr;
    QWidget* OwnerSeen = nullptr;
    // The flags from here on are inputs: a test sets them before the dialog runs, and Execute
    // reads them.
    bool Confirm = true;
    bool SetDataBaseChanged = false;
    bool Throw = false;
};

// Holds the probe by reference and writes to it even from the destructor, so the probe must be
// destroyed after the dialog.
class TStandInDialog : public TFormEvCmdBase {
public:
    TStandInDialog(QWidget* Owner, int32_t Code, TProbe& Probe) : TFormEvCmdBase(Owner, Code), FProbe(Probe)
    {
        ++Probe.Created;
        Probe.OwnerSeen = Owner;
    }
    ~TStandInDialog() override { ++FProbe.Released; }
    bool Execute() override
    {
        // The code is read before anything is replaced, since confirming clears the list. An empty
        // list is recorded as 0.
        FProbe.CodeSeen = Lines->GetCount() > 0 ? Lines->GetLine(0)->Code : 0;
        FProbe.LinesSeen = Lines;
        FProbe.EventNumberSeen = EventNumber;
        FProbe.EventSeen = Event;
        FProbe.MapTreeSeen = MapTree;
        FProbe.MapSeen = Map;
        FProbe.MonsterGroupSeen = MonsterGroup;
        // Set before the throw and before the confirm check, so the flag is already in place when
        // the dialog fails or is cancelled.
        DataBaseChanged = FProbe.SetDataBaseChanged;
        if (FProbe.Throw)
            throw std::runtime_error("dialog failed");
        if (FProbe.Confirm) {
            // Replaces the whole list with one line at indent 0, so a successful edit is easy to
            // tell from lines left alone.
            Lines->Clear();
            Lines->Add(Code(), 0, "written");
        }
        return FProbe.Confirm;
    }

private:
    TProbe& FProbe;
};

TEvCmdDialogFactory StandIn(int32_t Code, TProbe& Probe)
{
    // The factory keeps a reference to the probe and may be called at a later time. Tests
    // therefore declare the probe before the scoped registration, so that it is destroyed after
    // it.
    return [Code, &Probe](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
        return std::make_unique<TStandInDialog>(Owner, Code, Probe);
    };
}

// "code@indent" per line, blank-separated.
std::string Shape(const TTavEventScriptList& List)
{
    std::string s;
    for (int i = 0; i < List.GetCount(); ++i) {
        const TTavEventScriptLine& l = *List.GetLine(i);
        s += (i ? " " : "") + std::to_string(l.Code) + "@" + std::to_string(l.Indent);
    }
    return s;
}

void PressButton(TButtonList& List, int Index)
{
    // The press goes through focus and the Return key, the keyboard route, so a disabled button
    // can refuse it just as it would for a user.
    List.SetFocusIndex(Index);
    QTest::keyClick(&List, Qt::Key_Return);
}

} // namespace

TEST(EvCmdPicker, ButtonsFollowTheCatalogue)
{
    TFormEvCmdList picker(nullptr);
    ASSERT_EQ(picker.PageControl1->count(), 3);
    // Collects the codes met so far; insert().second turns false when a code occurs twice in one
    // picker.
    std::set<int32_t> seen;
    for (int index = 0; index < MapPickerButtonCount; ++index) {
        const int32_t code = kMapButtons[index];
        const TEvCmdInfo* info = FindEvCmd(code);
        ASSERT_NE(info, nullptr) << code;
        EXPECT_EQ(MapPickerCode(index), code);
        EXPECT_TRUE(seen.insert(code).second) << code;
        // Each page holds 30 buttons, so index 59 is page 59 / 30 = 1, button 59 % 30 = 29.
        const TButtonList& list = *picker.ButtonLists[static_cast<size_t>(index / 30)];
        ASSERT_EQ(list.Items().size(), 30);
        const QString caption = list.Items()[index % 30];
        EXPECT_EQ(caption, EvCmdButtonCaption(*info));
        EXPECT_EQ(caption.endsWith("..."), !kAtOnce.count(code)) << code;
        // The button state, the dialog class lookup and the registry must agree, or a button could
        // be enabled with no dialog behind it.
        EXPECT_EQ(list.State(index % 30) != TButtonList::StateDisabled, HasEvCmdDialog(code)) << code;
        EXPECT_EQ(static_cast<bool>(CommandDialogClass(index)), HasEvCmdDialog(code)) << code;
    }

    TFormEvCmdList2 battle(nullptr);
    // Many commands are in both pickers, so the set starts afresh; duplicates matter within one
    // picker only.
    seen.clear();
    for (int index = 0; index < BattlePickerButtonCount; ++index) {
        const int32_t code = kBattleButtons[index];
        EXPECT_EQ(BattlePickerCode(index), code);
        EXPECT_TRUE(seen.insert(code).second) << code;
        const QString caption = battle.ButtonList1->Items()[index];
        EXPECT_EQ(caption, EvCmdButtonCaption(*FindEvCmd(code)));
        EXPECT_EQ(caption.endsWith("..."), !kAtOnce.count(code)) << code;
        EXPECT_EQ(battle.ButtonList1->State(index) != TButtonList::StateDisabled, HasEvCmdDialog(code))
            << code;
    }
    // 90 is one past the last map button and -1 lies before the first battle button; both must
    // give an empty factory.
    EXPECT_FALSE(CommandDialogClass(90));
    EXPECT_FALSE(BattleCommandDialogClass(-1));

    EXPECT_EQ(EvCmdButtonCaption(*FindEvCmd(EvCmd::ChangeHP)), "Change HP...");
    EXPECT_EQ(EvCmdButtonCaption(*FindEvCmd(EvCmd::GetTerrainID)), "Get Terrain ID...");
    EXPECT_EQ(EvCmdButtonCaption(*FindEvCmd(EvCmd::StopBattle)), "Stop Battle");
}

TEST(EvCmdPicker, DialogsInTheRegistry)
{
    // The windowless commands and the wait dialog are built in; auxiliary lines have none.
    for (int32_t code : kAtOnce)
        EXPECT_TRUE(HasEvCmdDialog(code)) << code;
    EXPECT_TRUE(HasEvCmdDialog(EvCmd::Wait));
    EXPECT_FALSE(HasEvCmdDialog(EvCmd::MessageLine));

    // A command without a dialog has a disabled button; registering one enables it, and the
    // registration ends with its scope.
    const bool builtIn = HasEvCmdDialog(EvCmd::ChangeSwitch);
    {
        // An empty factory hides whatever is registered for the code, so the test works whether or
        // not the command has a built-in dialog.
        TScopedEvCmdDialog none(EvCmd::ChangeSwitch, {});
        EXPECT_FALSE(HasEvCmdDialog(EvCmd::ChangeSwitch));
        TFormEvCmdList picker(nullptr);
        // Button 5 on the first page is code 10210, the sixth entry of the map table.
        EXPECT_EQ(picker.ButtonLists[0]->State(5), TButtonList::StateDisabled);
        TProbe probe;
        // Registered on top of the empty one. Locals are destroyed in reverse order, so this
        // registration ends first and the empty one after it.
        TScopedEvCmdDialog registered(EvCmd::ChangeSwitch, StandIn(EvCmd::ChangeSwitch, probe));
        TFormEvCmdList withDialog(nullptr);
        EXPECT_NE(withDialog.ButtonLists[0]->State(5), TButtonList::StateDisabled);
    }
    // Compares with the state noted at the start instead of a fixed value, so the check holds with
    // or without a built-in dialog.
    EXPECT_EQ(HasEvCmdDialog(EvCmd::ChangeSwitch), builtIn);
}

TEST(EvCmdPicker, EditDispatchesByCode)
{
    TProbe probe;
    TScopedEvCmdDialog switchDialog(EvCmd::ChangeSwitch, StandIn(EvCmd::ChangeSwitch, probe));
    // Registered so that the battle picker's later refusal comes from the command not being one of
    // its buttons, not from a lack of a dialog.
    TScopedEvCmdDialog timerDialog(EvCmd::TimerOperation, StandIn(EvCmd::TimerOperation, probe));
    TScopedEvCmdDialog noDialog(EvCmd::SetMessageOptions, {});
    // The map picker must refuse this command although a dialog for it exists.
    TScopedEvCmdDialog enemyDialog(EvCmd::ChangeEnemyHP, StandIn(EvCmd::ChangeEnemyHP, probe));
    TTavEventItem event(7);
    TTavMapTree tree;
    TTavMap map(3);
    TTavMonGroupItem group(2);

    TFormEvCmdList picker(nullptr);
    picker.EventNumber = 7;
    picker.Event = &event;
    picker.MapTree = &tree;
    picker.Map = &map;

    // Nothing opens for an empty list, an auxiliary line, a battle-only command or a command
    // whose dialog does not exist yet; the lines stay as they were.
    struct TCase {
        int32_t Code;
        const char* Why;
    };
    for (const TCase& c : {TCase{0, "empty"}, TCase{EvCmd::MessageLine, "auxiliary"},
                           TCase{EvCmd::BranchEnd, "auxiliary"}, TCase{EvCmd::ChangeEnemyHP, "battle only"},
                           TCase{EvCmd::SetMessageOptions, "no dialog"}, TCase{99999, "unknown"}}) {
        // The list is rebuilt for each case, and code 0 adds no line, which leaves it empty for
        // the first one.
        picker.Lines.Clear();
        if (c.Code)
            picker.Lines.Add(c.Code, 2, "old", {1, 2});
        EXPECT_FALSE(picker.EditCommand()) << c.Why;
        EXPECT_EQ(probe.Created, 0) << c.Why;
        EXPECT_EQ(picker.Lines.GetCount(), c.Code ? 1 : 0) << c.Why;
    }

    picker.Lines.Clear();
    picker.Lines.Add(EvCmd::ChangeSwitch, 2, {}, {0, 1, 1, 0});
    EXPECT_TRUE(picker.EditCommand());
    EXPECT_EQ(probe.Created, 1);
    // The dialog is already destroyed when EditCommand returns.
    EXPECT_EQ(probe.Released, 1);
    EXPECT_EQ(probe.OwnerSeen, &picker);
    EXPECT_EQ(probe.CodeSeen, EvCmd::ChangeSwitch);
    EXPECT_EQ(probe.LinesSeen, &picker.Lines); // the picker's own list, not a copy
    EXPECT_EQ(probe.EventNumberSeen, 7);
    EXPECT_EQ(probe.EventSeen, &event);
    EXPECT_EQ(probe.MapTreeSeen, &tree);
    EXPECT_EQ(probe.MapSeen, &map);
    EXPECT_EQ(probe.MonsterGroupSeen, nullptr);
    // The line had indent 2 and now has the 0 the dialog wrote: the picker does not restore the
    // old indent.
    EXPECT_EQ(Shape(picker.Lines), "10210@0");
    EXPECT_FALSE(picker.DataBaseChanged);

    // The battle picker hands over the lines and the monster group only.
    TFormEvCmdList2 battle(nullptr);
    battle.MonsterGroup = &group;
    battle.Lines.Add(EvCmd::TimerOperation, 0);
    EXPECT_FALSE(battle.EditCommand()); // not a battle command
    EXPECT_EQ(probe.Created, 1);
    battle.Lines.Clear();
    battle.Lines.Add(EvCmd::ChangeEnemyHP, 1);
    EXPECT_TRUE(battle.EditCommand());
    EXPECT_EQ(probe.CodeSeen, EvCmd::ChangeEnemyHP);
    EXPECT_EQ(probe.LinesSeen, &battle.Lines);
    EXPECT_EQ(probe.MonsterGroupSeen, &group);
    // The probe still held 7 and the map pointers from the first dialog, so the 0 and the nulls
    // here show that they were overwritten.
    EXPECT_EQ(probe.EventNumberSeen, 0);
    EXPECT_EQ(probe.EventSeen, nullptr);
    EXPECT_EQ(probe.MapTreeSeen, nullptr);
    EXPECT_EQ(probe.MapSeen, nullptr);
    EXPECT_EQ(probe.Released, 2);
}

TEST(EvCmdPicker, DataBaseChangeReachesThePickerWhateverTheResult)
{
    TProbe probe;
    TScopedEvCmdDialog dialog(EvCmd::ChangeVariable, StandIn(EvCmd::ChangeVariable, probe));
    TFormEvCmdList picker(nullptr);
    picker.Lines.Add(EvCmd::ChangeVariable, 0, "old");

    // A cancelled dialog that changed nothing must leave the picker's flag false, which gives the
    // next step a clean starting point.
    probe.Confirm = false;
    EXPECT_FALSE(picker.EditCommand());
    EXPECT_FALSE(picker.DataBaseChanged);
    EXPECT_EQ(picker.Lines.GetLine(0)->StringParam, "old");

    probe.SetDataBaseChanged = true; // cancelled after a picker renamed a variable
    EXPECT_FALSE(picker.EditCommand());
    EXPECT_TRUE(picker.DataBaseChanged);

    // An error inside the dialog passes on; the dialog is released and its change still counts.
    TFormEvCmdList2 battle(nullptr);
    TScopedEvCmdDialog battleDialog(EvCmd::ChangeVariable, StandIn(EvCmd::ChangeVariable, probe));
    battle.Lines.Add(EvCmd::ChangeVariable, 0);
    // SetDataBaseChanged is still true from the step above, so the dialog raises its flag and then
    // throws.
    probe.Throw = true;
    // The same probe has already counted the two cancelled edits, so the check is for one more
    // release, not for a fixed total.
    const int released = probe.Released;
    EXPECT_THROW(battle.EditCommand(), std::runtime_error);
    EXPECT_EQ(probe.Released, released + 1);
    // The flag must be copied to the picker even while the exception is passing through; copying
    // it only after a normal return would lose it.
    EXPECT_TRUE(battle.DataBaseChanged);
}

TEST(EvCmdPicker, CommandsWrittenAtOnce)
{
    for (int32_t code : kAtOnce) {
        // Loop keeps the lines of its body instead of writing a single line; LoopKeepsItsBody
        // covers it.
        if (code == EvCmd::Loop)
            continue;
        // A negative index means the map picker has no such button. In this set that is true of
        // 13410 alone, so it is edited through the battle picker.
        const bool battleOnly = MapPickerIndex(code) < 0;
        TFormEvCmdList picker(nullptr);
        TFormEvCmdList2 battle(nullptr);
        TTavEventScriptList& lines = battleOnly ? battle.Lines : picker.Lines;
        // The indent, text, parameters and the extra line below are all leftovers that must
        // vanish, leaving one bare line at indent 0.
        lines.Add(code, 3, "stale", {4, 5});
        lines.Add(EvCmd::EmptyCommand, 3);
        EXPECT_TRUE(battleOnly ? battle.EditCommand() : picker.EditCommand()) << code;
        ASSERT_EQ(lines.GetCount(), 1) << code;
        const TTavEventScriptLine& line = *lines.GetLine(0);
        EXPECT_EQ(line.Code, code);
        EXPECT_EQ(line.Indent, 0);
        EXPECT_EQ(line.StringParam, "");
        EXPECT_EQ(line.ParamCount(), 0);
    }

    // Chosen from the picker, such a command closes it at once with its line.
    TFormEvCmdList picker(nullptr);
    TScopedModalAnswerer answers({[](QDialog& Form) {
        auto& p = static_cast<TFormEvCmdList&>(Form);
        p.PageControl1->setCurrentIndex(2);
        // Button 29 on page 2 is index 2 * 30 + 29 = 89, the last map command. Its code 12510 is
        // written without a further form, so one answerer is enough.
        PressButton(*p.ButtonLists[2], 29);
    }});
    EXPECT_EQ(ExecModal(picker), QDialog::Accepted);
    EXPECT_EQ(answers.FormsShown(), 1);
    EXPECT_EQ(Shape(picker.Lines), "12510@0");
    EXPECT_EQ(LastCommandIndex, 89);
}

TEST(EvCmdPicker, LoopKeepsItsBody)
{
    // In lists the lines as code and indent pairs, and Out is the expected result in the form
    // Shape produces.
    struct TCase {
        std::vector<std::tuple<int32_t, int32_t>> In;
        const char* Out;
    };
    // In the second case the loop moves from indent 2 to 0 and its body shifts by the same 2, from
    // 3 to 1. The third keeps a nested block's relative depth, so its inner line goes on standing
    // at 2.
    const TCase cases[] = {
        {{}, "12210@0 10@1 22210@0"},
        {{{12210, 2}, {10110, 3}, {20110, 3}, {10, 3}, {22210, 2}}, "12210@0 10110@1 20110@1 10@1 22210@0"},
        {{{12210, 0}, {12010, 1}, {10, 2}, {22011, 1}, {10, 1}, {22210, 0}},
         "12210@0 12010@1 10@2 22011@1 10@1 22210@0"},
        // A loop that lost its end line regains it.
        {{{12210, 1}, {11410, 2}, {10, 2}}, "12210@0 11410@1 10@1 22210@0"},
    };
    for (const TCase& c : cases) {
        TFormEvCmdList picker(nullptr);
        for (const auto& [code, indent] : c.In)
            picker.Lines.Add(code, indent);
        // EditCommand refuses an empty list, so the new loop is made by running its registered
        // dialog directly, with Lines set before Execute.
        if (c.In.empty()) {
            auto dialog = FindEvCmdDialog(EvCmd::Loop)(&picker);
            dialog->Lines = &picker.Lines;
            EXPECT_TRUE(dialog->Execute());
        } else
            EXPECT_TRUE(picker.EditCommand());
        EXPECT_EQ(Shape(picker.Lines), c.Out);
    }
}

TEST(EvCmdPicker, PickerStaysOpenAfterACancelledDialogAndRemembersTheButton)
{
    // Both globals may hold values from earlier tests, and the checks below depend on a wait of 10
    // and on the first button.
    LastWaitTime = 10;
    LastCommandIndex = 0;
    TFormEvCmdList picker(nullptr);
    bool openAfterCancel = false;
    int pageOnReopen = -1;
    int buttonOnReopen = -1;
    // The wait dialogs open while the picker's callback is still running, inside PressButton, so
    // the callbacks nest although they are listed in a row.
    TScopedModalAnswerer answers({
        // The picker: choose Wait (page 2, last button) twice.
        [&](QDialog& Form) {
            auto& p = static_cast<TFormEvCmdList&>(Form);
            p.PageControl1->setCurrentIndex(1);
            PressButton(*p.ButtonLists[1], 29);
            // Reached once the first wait dialog has closed; visible here means that its cancel
            // did not close the picker too.
            openAfterCancel = p.isVisible();
            PressButton(*p.ButtonLists[1], 29);
        },
        // First wait dialog: cancelled after a change.
        [](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd11410&>(Form);
            d.DialEdit1->setText("77");
            d.ButtonCancel->click();
        },
        // Second: 25 tenths, OK.
        [](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd11410&>(Form);
            // Shows 10, not 77: the cancelled dialog did not store its time.
            EXPECT_EQ(d.DialEdit1->Value(), 10);
            d.DialEdit1->setText("25");
            d.ButtonOk->click();
        },
        // Reopened picker.
        [&](QDialog& Form) {
            auto& p = static_cast<TFormEvCmdList&>(Form);
            pageOnReopen = p.PageControl1->currentIndex();
            buttonOnReopen = p.ButtonLists[1]->FocusIndex();
        },
    });
    EXPECT_EQ(ExecModal(picker), QDialog::Accepted);
    EXPECT_TRUE(openAfterCancel);
    // Two wait dialogs and one picker make three. The fourth callback is still unused and serves
    // the picker opened below.
    EXPECT_EQ(answers.FormsShown(), 3);
    ASSERT_EQ(Shape(picker.Lines), "11410@0");
    EXPECT_EQ(picker.Lines.GetLine(0)->Params, std::vector<int32_t>{25});
    // Page 1, button 29 is index 30 + 29 = 59.
    EXPECT_EQ(LastCommandIndex, 59);

    TFormEvCmdList again(nullptr);
    // The callback presses nothing, so the picker ends as rejected, having shown the remembered
    // page and button.
    EXPECT_EQ(ExecModal(again), QDialog::Rejected);
    EXPECT_EQ(pageOnReopen, 1);
    EXPECT_EQ(buttonOnReopen, 29);
    EXPECT_EQ(again.Lines.GetCount(), 0);
}

TEST(EvCmdPicker, BattlePickerRemembersACancelledChoice)
{
    LastBattleCommandIndex = 0;
    // The empty registration makes sure 10210 has no dialog, so its button is disabled here
    // whatever is built in.
    TScopedEvCmdDialog noDialog(EvCmd::ChangeSwitch, {});
    TFormEvCmdList2 battle(nullptr);
    bool openAfterDisabled = false;
    bool openAfterCancel = false;
    TScopedModalAnswerer answers({
        [&](QDialog& Form) {
            auto& p = static_cast<TFormEvCmdList2&>(Form);
            PressButton(*p.ButtonList1, 2); // 10210 without a dialog: the button is disabled
            openAfterDisabled = p.isVisible();
            // Pressing a disabled button must not move the remembered index; otherwise the picker
            // would reopen on a command that cannot be chosen.
            EXPECT_EQ(LastBattleCommandIndex, 0);
            PressButton(*p.ButtonList1, 21); // Wait
            openAfterCancel = p.isVisible();
            p.ButtonCancel->click();
        },
        [](QDialog& Form) { static_cast<TFormEvCmd11410&>(Form).ButtonCancel->click(); },
    });
    EXPECT_EQ(ExecModal(battle), QDialog::Rejected);
    EXPECT_TRUE(openAfterDisabled);
    EXPECT_TRUE(openAfterCancel);
    // The picker and one wait dialog: the disabled button opened no form.
    EXPECT_EQ(answers.FormsShown(), 2);
    EXPECT_EQ(battle.Lines.GetCount(), 0);
    // The choice is remembered when the button is pressed, so it stays 21 although both the wait
    // dialog and the picker were cancelled.
    EXPECT_EQ(LastBattleCommandIndex, 21);

    TFormEvCmdList2 again(nullptr);
    int focused = -1;
    TScopedModalAnswerer reopened(
        {[&](QDialog& Form) { focused = static_cast<TFormEvCmdList2&>(Form).ButtonList1->FocusIndex(); }});
    EXPECT_EQ(ExecModal(again), QDialog::Rejected);
    EXPECT_EQ(focused, 21);
    // Puts the shared index back so that later tests do not start on Wait.
    LastBattleCommandIndex = 0;
}

TEST(EvCmdWait, NewAndEditedCommands)
{
    LastWaitTime = 10;
    TTavEventScriptList lines;
    TFormEvCmd11410 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Wait");
    dialog.Lines = &lines;
    {
        // Cancel leaves the lines and the remembered time as they were.
        lines.Add(EvCmd::Wait, 4, {}, {37});
        TScopedModalAnswerer answers({[](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd11410&>(Form);
            EXPECT_EQ(d.DialEdit1->Value(), 37);
            EXPECT_FALSE(d.ButtonHelp->isVisible());
            d.DialEdit1->setText("500");
            // Escape must act as Cancel, so this takes the keyboard route instead of the button.
            QTest::keyClick(&d, Qt::Key_Escape);
        }});
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(Shape(lines), "11410@4");
        EXPECT_EQ(lines.GetLine(0)->Params, std::vector<int32_t>{37});
        EXPECT_EQ(LastWaitTime, 10);
    }
    {
        // OK on an edited command: one line at indent 0, and the time is remembered.
        TScopedModalAnswerer answers({[](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd11410&>(Form);
            d.DialEdit1->setText("1500"); // clamped to 1000
            d.ButtonOk->click();
        }});
        // The same dialog object runs a second time, on the line that Cancel left in place.
        EXPECT_TRUE(dialog.Execute());
        ASSERT_EQ(Shape(lines), "11410@0");
        EXPECT_EQ(lines.GetLine(0)->Params, std::vector<int32_t>{1000});
        EXPECT_EQ(LastWaitTime, 1000);
    }
    {
        // A new command starts at the remembered time; OK with it untouched writes it.
        lines.Clear();
        // The list is empty, so the time comes from the remembered 1000 and not from a line.
        TFormEvCmd11410 fresh(nullptr);
        fresh.Lines = &lines;
        TScopedModalAnswerer answers({[](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd11410&>(Form);
            EXPECT_EQ(d.DialEdit1->Value(), 1000);
            d.ButtonOk->click();
        }});
        EXPECT_TRUE(fresh.Execute());
        EXPECT_EQ(lines.GetLine(0)->Params, std::vector<int32_t>{1000});
        EXPECT_EQ(lines.GetLine(0)->StringParam, "");
    }
    // Restores the value the tests start from, because the remembered time is shared between them.
    LastWaitTime = 10;
}
