/*
 * Drives the dialogs for place and event commands through their own widgets and checks the command
 * line that comes out. A test usually opens a command with RunInContext or ExecuteInContext, works
 * the dialog in a callback, answers the pickers it opens with further callbacks, and compares
 * Written() with the expected parameters. Without a stored line, a dialog starts from the edited
 * event at cell (4,5) of map 1, or from remembered values such as SharedPlaceXVariable. Because OK
 * updates those remembered values, the order of the runs inside a test matters.
 */
#include "DashBox.h"
#include "EvCmd10810.h"
#include "EvCmd10820.h"
#include "EvCmd10850.h"
#include "EvCmd10860.h"
#include "EvCmd10870.h"
#include "EvCmd10910.h"
#include "EvCmdCodes.h"
#include "EvCmdPlaceFixture.h"
#include "MapTreePanel.h"
#include "SelSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class EvCmdPlace : public TEvCmdPlaceTest {};

// Collects the item texts in list order, so that names, order and count are checked in one
// comparison.
QStringList Entries(QComboBox* List)
{
    QStringList out;
    for (int i = 0; i < List->count(); ++i)
        out << List->itemText(i);
    return out;
}

} // namespace

TEST_F(EvCmdPlace, OkWithoutEditsWritesTheLineBack)
{
    using namespace EvCmd;
    // In a vehicle line the second value selects how the last three are read: 0 means map, x and y
    // themselves, 1 means the numbers of variables holding them. So {2, 0, 2, 10, 7} is vehicle 2
    // at cell (10,7) of map 2, while {1, 1, 3, 4, 5} takes the place from variables 3, 4 and 5.
    // SetEventPlace has the same switch in second position but no map, and event 10005 stands for
    // "This event".
    const TLineCase cases[] = {
        {MemorizePlace, {3, 4, 5}},
        {GotoMemorizedPlace, {1, 2, 3}},
        {SetVehiclePlace, {2, 0, 2, 10, 7}},
        {SetVehiclePlace, {1, 1, 3, 4, 5}},
        {SetVehiclePlace, {0, 0, 9, 3, 3}}, // a map that no longer exists
        {SetEventPlace, {3, 0, 4, 6}},
        {SetEventPlace, {10005, 1, 2, 3}},
        {SwapEvents, {1, 3}},
        {SwapEvents, {10005, 1}},
        {GetTerrainID, {0, 5, 6, 2}},
        {GetTerrainID, {1, 3, 4, 5}},
        {GetEventID, {0, 29, 19, 1}},
        {GetEventID, {1, 1, 2, 3}},
    };
    ExpectOkKeepsLines(cases);
}

TEST_F(EvCmdPlace, TeleportStartsOnTheEditedEventsCell)
{
    // A scroll position other than zero, so that the check after OK can tell whether the picker
    // wrote its own view position back to the map.
    tree.GetById(1)->ScrollX = 96;
    EXPECT_TRUE(ExecuteInContext(EvCmd::Teleport, {[](QDialog& d) {
                                     auto& f = Picker(d);
                                     EXPECT_EQ(f.windowTitle(), "Teleport");
                                     EXPECT_EQ(f.MapId, 1);
                                     EXPECT_EQ(f.PosSetter->Cell, QPoint(4, 5));
                                     EXPECT_EQ(f.Label1->text(), "0001:Field (004,005)");
                                     EXPECT_FALSE(f.MapLocked());
                                     // Moves off the starting cell (4,5), so the written {1, 6, 2}
                                     // can only come from the click and not from the default.
                                     ClickCell(f, 6, 2);
                                     f.ButtonOk->click();
                                 }}));
    // An assertion that ends the test, since GetLine(0) below needs a line to exist.
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Code, EvCmd::Teleport);
    EXPECT_EQ(Written(), (TParams{1, 6, 2}));
    EXPECT_EQ(tree.GetById(1)->ScrollX, 96);

    // Another map of a stored line; the picker takes the map and the cell.
    Given(EvCmd::Teleport, {2, 10, 7});
    // The stored line {2, 10, 7} wins over the edited event's place: the picker opens on map 2 at
    // (10,7) instead of map 1 at (4,5).
    EXPECT_TRUE(ExecuteInContext(EvCmd::Teleport, {[](QDialog& d) {
                                     auto& f = Picker(d);
                                     EXPECT_EQ(f.ShownMap().Id, 2);
                                     EXPECT_EQ(f.PosSetter->Cell, QPoint(10, 7));
                                     ClickCell(f, 1, 1);
                                     f.ButtonOk->click();
                                 }}));
    EXPECT_EQ(Written(), (TParams{2, 1, 1}));
}

TEST_F(EvCmdPlace, TeleportToAMissingMapOpensWithoutACellAndCancelChangesNothing)
{
    // Both offsets differ from zero and the picker is scrolled by 64 each way before Cancel, so a
    // view position leaking back into the tree would show up in the checks at the end.
    tree.GetById(1)->ScrollX = 64;
    tree.GetById(1)->ScrollY = 32;
    Given(EvCmd::Teleport, {9, 3, 4});
    EXPECT_FALSE(ExecuteInContext(EvCmd::Teleport, {[](QDialog& d) {
                                      auto& f = Picker(d);
                                      // Map 9 is not in the tree, so the stored cell (3,4) is
                                      // dropped rather than shown on some other map. X and Y stay
                                      // at -1 and OK stays disabled until there is a cell, which
                                      // keeps -1 from being written as a coordinate.
                                      EXPECT_FALSE(f.PosSetter->HasCell());
                                      EXPECT_EQ(f.X, -1);
                                      EXPECT_EQ(f.Y, -1);
                                      EXPECT_FALSE(f.ButtonOk->isEnabled());
                                      f.PosSetter->MapFrame->ScrollBy(64, 64);
                                      f.ButtonCancel->click();
                                  }}));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetLine(0)->Params, (TParams{9, 3, 4}));
    EXPECT_EQ(tree.GetById(1)->ScrollX, 64);
    EXPECT_EQ(tree.GetById(1)->ScrollY, 32);
    // The picker must not change which map is active in the tree either.
    EXPECT_EQ(tree.ActiveMapId, 1);
}

TEST_F(EvCmdPlace, DefaultCellFollowsTheViewWithoutAnEvent)
{
    // The expected captions follow from cells of 32 pixels. A scroll of (320,224) is 10 cells
    // right and 7 down, giving (10+9, 7+7) = (19,14). A scroll of 2000 gives 62+9 = 71 and 62+7 =
    // 69, which are held at the last cell (29,19). For (-100,-40) the division drops the fraction
    // towards zero, -3 and -1, giving (6,6); rounding down would give (5,5).
    struct TCase {
        int32_t ScrollX, ScrollY;
        const char* Caption;
    };
    // Nine cells right and seven down of the view's corner, kept inside the 30 x 20 map.
    const TCase cases[] = {
        {0, 0, "(009,007)"}, {320, 224, "(019,014)"}, {2000, 2000, "(029,019)"}, {-100, -40, "(006,006)"}};
    for (const TCase& c : cases) {
        tree.GetById(1)->ScrollX = c.ScrollX;
        tree.GetById(1)->ScrollY = c.ScrollY;
        // Each pass has to be a new command, because a stored line would show its own cell instead
        // of the default. The run is cancelled, so it returns false.
        lines.Clear();
        EXPECT_TRUE(RunInContext(
                        EvCmd::GetTerrainID,
                        [&](TFormEvCmdBase& f) {
                            EXPECT_EQ(As<TFormEvCmd10910>(f).Place->DashBox1->Text(), c.Caption) << c.ScrollX;
                            PressCancel(f);
                        },
                        {}, false) == false);
    }
}

TEST_F(EvCmdPlace, VehiclePlaceDirectlyAndByVariables)
{
    EXPECT_TRUE(RunInContext(EvCmd::SetVehiclePlace,
                             [](TFormEvCmdBase& f) {
                                 auto& d = As<TFormEvCmd10850>(f);
                                 EXPECT_EQ(d.Place->DashBox1->Text(), "0001:Field (004,005)");
                                 EXPECT_FALSE(d.Place->VariableBoxes[0]->isEnabled());
                                 d.VehicleButtons.Button(2)->click();
                                 // The click opens the picker and comes back only when the
                                 // callback further down has closed it, so the new caption can be
                                 // checked on the next line.
                                 d.Place->DashBox1->Click();
                                 EXPECT_EQ(d.Place->DashBox1->Text(), "0002:Town (003,004)");
                                 PressOk(f);
                             },
                             {[](QDialog& p) {
                                 auto& f = Picker(p);
                                 EXPECT_EQ(f.windowTitle(), "Place");
                                 // The map has to be chosen before the cell, because the clicked
                                 // cell belongs to the map shown at that moment.
                                 ClickNode(f, 2);
                                 EXPECT_EQ(f.ShownMap().Id, 2);
                                 ClickCell(f, 3, 4);
                                 f.ButtonOk->click();
                             }}));
    EXPECT_EQ(Written(), (TParams{2, 0, 2, 3, 4}));

    // The kind is remembered, the direct place is not; the variables are.
    EXPECT_TRUE(RunInContext(EvCmd::SetVehiclePlace,
                             [](TFormEvCmdBase& f) {
                                 auto& d = As<TFormEvCmd10850>(f);
                                 EXPECT_TRUE(d.VehicleButtons.Button(2)->isChecked());
                                 // Switching to variables disables and blanks the direct place,
                                 // and enables the variable boxes.
                                 d.Place->Buttons.Button(1)->click();
                                 EXPECT_FALSE(d.Place->DashBox1->isEnabled());
                                 EXPECT_EQ(d.Place->DashBox1->Text(), "");
                                 ASSERT_TRUE(d.Place->VariableBoxes[1]->isEnabled());
                                 EXPECT_EQ(d.Place->VariableBoxes[1]->Text(), "0001");
                                 d.Place->VariableBoxes[1]->Click();
                                 d.Place->VariableBoxes[2]->Click();
                                 PressOk(f);
                             },
                             {PickNext(1), PickNext(3)}));
    // The answers are used in the order of the clicks: box 1 steps from variable 1 by one to 2,
    // box 2 from variable 1 by three to 4. Box 0 is not touched and keeps 1, hence {2, 1, 1, 2, 4}
    // with the remembered vehicle 2 in front.
    EXPECT_EQ(Written(), (TParams{2, 1, 1, 2, 4}));
    EXPECT_EQ(SharedPlaceXVariable, 2);
}

TEST_F(EvCmdPlace, PlaceVariablesAreSharedByTheNextCommands)
{
    EXPECT_TRUE(RunInContext(EvCmd::MemorizePlace,
                             [](TFormEvCmdBase& f) {
                                 auto& d = dynamic_cast<TFormEvCmdPlaceVariables&>(f);
                                 // All three variables start at 1 and are stepped by 4, 1 and 3,
                                 // which gives map variable 5, x variable 2 and y variable 4.
                                 d.Place->VariableBoxes[0]->Click();
                                 d.Place->VariableBoxes[1]->Click();
                                 d.Place->VariableBoxes[2]->Click();
                                 EXPECT_EQ(d.Place->VariableBoxes[2]->Text(), "0004:Var4");
                                 PressOk(f);
                             },
                             {PickNext(4), PickNext(1), PickNext(3)}));
    EXPECT_EQ(Written(), (TParams{5, 2, 4}));

    // The same 5, 2 and 4 are expected everywhere, in each command's own layout. The vehicle line
    // puts vehicle 0 and the switch 1 in front; the three event and terrain commands work on the
    // current map, so variable 5 is left out and just 2 and 4 appear.
    const std::pair<int32_t, TParams> next[] = {{EvCmd::GotoMemorizedPlace, {5, 2, 4}},
                                                {EvCmd::SetVehiclePlace, {0, 1, 5, 2, 4}},
                                                {EvCmd::SetEventPlace, {10005, 1, 2, 4}},
                                                {EvCmd::GetTerrainID, {1, 2, 4, 1}},
                                                {EvCmd::GetEventID, {1, 2, 4, 1}}};
    for (const auto& [code, params] : next) {
        lines.Clear();
        EXPECT_TRUE(RunInContext(code, [](TFormEvCmdBase& f) {
            auto& d = dynamic_cast<TFormEvCmdPlaceBase&>(f);
            // GotoMemorizedPlace writes variables with no switch in its line, so a dialog without
            // such buttons is confirmed as it is. The others are switched to variables first.
            if (!d.Place->Buttons.Buttons().isEmpty())
                d.Place->Buttons.Button(1)->click();
            PressOk(f);
        }));
        EXPECT_EQ(Written(), params) << code;
    }
}

TEST_F(EvCmdPlace, EventListsNameTheEditedCopyAndReplaceDeletedEvents)
{
    // The list holds "This event", Door (event 1) and Chest (event 3). Event 2 matches no entry,
    // so the box falls back to index 0, and a plain OK rewrites the 2 as 10005 while the cell
    // (1,1) is kept.
    Given(EvCmd::SetEventPlace, {2, 0, 1, 1}); // event 2 does not exist
    EXPECT_TRUE(RunInContext(EvCmd::SetEventPlace, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10860>(f);
        EXPECT_EQ(Entries(d.ComboBox1), (QStringList{"This event", "Door", "Chest (edited)"}));
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(d.Place->DashBox1->Text(), "(001,001)");
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{10005, 0, 1, 1}));

    // Only the half of the pair that is gone is replaced: 3 still selects Chest, while 7 falls
    // back to index 0. Choosing index 1 then writes event 1, because the line holds event numbers
    // and not list positions.
    Given(EvCmd::SwapEvents, {3, 7});
    EXPECT_TRUE(RunInContext(EvCmd::SwapEvents, [](TFormEvCmdBase& f) {
        auto& d = As<TFormEvCmd10870>(f);
        EXPECT_EQ(d.ComboBox1->currentText(), "Chest (edited)");
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        d.ComboBox2->setCurrentIndex(1);
        PressOk(f);
    }));
    EXPECT_EQ(Written(), (TParams{3, 1}));
    EXPECT_EQ(LastEventSwap.First, 3);
}

TEST_F(EvCmdPlace, EventCellComesFromTheLockedPicker)
{
    EXPECT_TRUE(RunInContext(EvCmd::SetEventPlace,
                             [](TFormEvCmdBase& f) {
                                 auto& d = As<TFormEvCmd10860>(f);
                                 // Selects Door, event 1. The picker still opens on (4,5), the
                                 // edited event's cell.
                                 d.ComboBox1->setCurrentIndex(1);
                                 d.Place->DashBox1->Click();
                                 EXPECT_EQ(d.Place->DashBox1->Text(), "(008,009)");
                                 PressOk(f);
                             },
                             {[](QDialog& p) {
                                 auto& f = Picker(p);
                                 // The line {1, 0, 8, 9} has no room for a map, so the picker is
                                 // locked to the map being edited; a cell picked on another map
                                 // could not be stored.
                                 EXPECT_TRUE(f.MapLocked());
                                 EXPECT_FALSE(f.MapTreePanel->isEnabled());
                                 EXPECT_EQ(f.MapId, 1);
                                 EXPECT_EQ(f.PosSetter->Cell, QPoint(4, 5));
                                 ClickCell(f, 8, 9);
                                 f.ButtonOk->click();
                             }}));
    EXPECT_EQ(Written(), (TParams{1, 0, 8, 9}));
}
