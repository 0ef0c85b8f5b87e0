/*
 * Drives the event editor window through its controls and checks what they show, what they write
 * into the edited event and what reaches the map. Open copies an event of the fixture's map into
 * the form, so a test prepares the map's event first and afterwards reads the form's own copy.
 * Modal windows opened from the form are answered by functions that are queued in a
 * TScopedModalAnswerer before the click that opens them. The last two tests come in from the event
 * layer instead; its hooks outlive a single call, so both tests clear them again before they end.
 */
#include "ButtonList.h"
#include "Clipboard.h"
#include "DialEdit.h"
#include "ED_Event.h"
#include "ED_MoveRoute.h"
#include "EvCmdBase.h"
#include "EvCmdCodes.h"
#include "EvCmdLineShape.h"
#include "EvCmdList.h"
#include "EvCmdListEditor.h"
#include "EvCmdOperand.h"
#include "ListControls.h"
#include "MapEventManager.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "TD_Switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "EventEditorFixture.h"

namespace {

// Turns a function for one form class into an answerer for a plain QDialog. The cast is to a
// reference, so it throws std::bad_cast when another window than the expected one comes up, and a
// wrong order of dialogs cannot pass unnoticed.
template <class TForm> TModalAnswerer Answer(std::function<void(TForm&)> Work)
{
    return [Work](QDialog& Form) { Work(dynamic_cast<TForm&>(Form)); };
}

// Chooses a command of the map picker by its button index (page x 30 + button).
TModalAnswerer Choose(int Index)
{
    // Choose(84) turns to tab 84 / 30 = 2 and puts the focus on button 84 % 30 = 24. Return on the
    // focused button then picks the command just as a user would with the keyboard.
    return Answer<TFormEvCmdList>([Index](TFormEvCmdList& Picker) {
        Picker.PageControl1->setCurrentIndex(Index / 30);
        TButtonList* list = Picker.ButtonLists[size_t(Index / 30)];
        list->SetFocusIndex(Index % 30);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

class EventEditor : public EventEditorFixture {
protected:
    // Hands the form its map tree, map and event number and fills Form.Event with a copy of the
    // map's event before the window is shown. Changes to Guard() made after this call do not reach
    // the form. For an id that the map does not have, Form.Event stays as the form made it.
    void Open(TFormEDEvent& Form, int32_t Id)
    {
        Form.MapTree = &tree;
        Form.Map = &map;
        Form.EventNumber = Id;
        if (TTavEventItem* e = map.Events.GetById(Id))
            Form.Event.Assign(*e);
        Form.show();
        QApplication::processEvents();
    }
    // Event 3 is created by the fixture's SetUp, which is why the pointer is used unchecked.
    TTavEventItem& Guard() { return *map.Events.GetById(3); }
};

} // namespace

// Each row is indexed by speed - 1, for speeds 1 to 6. Animation types 0 and 4 share the first row
// and type 5 has its own: at speed 3 they give 166 and 200. A speed on either side of the range
// gives 0 and must not read past a row.
TEST(EventPreview, IntervalsFollowTheSpeed)
{
    const int normal[] = {266, 200, 166, 133, 116, 100};
    const int spinning[] = {400, 266, 200, 133, 100, 66};
    for (int speed = 1; speed <= 6; ++speed) {
        EXPECT_EQ(EventPreviewInterval(speed, 0), normal[speed - 1]);
        EXPECT_EQ(EventPreviewInterval(speed, 4), normal[speed - 1]);
        EXPECT_EQ(EventPreviewInterval(speed, 5), spinning[speed - 1]);
    }
    EXPECT_EQ(EventPreviewInterval(0, 0), 0);
    EXPECT_EQ(EventPreviewInterval(7, 5), 0);
}

TEST_F(EventEditor, ShowsTheEventAndItsPages)
{
    Guard().Pages.GetOrCreate(2);
    Guard().Pages.GetOrCreate(3);
    TFormEDEvent form;
    Open(form, 3);
    EXPECT_EQ(form.windowTitle(), "Map Event - ID:0003");
    EXPECT_EQ(form.EditName->text(), "Guard");
    ASSERT_EQ(form.PageTabs->count(), 3);
    EXPECT_EQ(form.PageTabs->tabText(2), "3");
    EXPECT_EQ(form.CurrentPage(), form.Event.Pages.GetById(1));
    // A page without commands still has one row, that of its end line.
    EXPECT_EQ(form.ScriptList->Count(), 1);
    EXPECT_TRUE(form.ButtonDeletePage->isEnabled());
    EXPECT_FALSE(form.ButtonPastePage->isEnabled()); // no page on the clipboard
}

// A new page is put directly behind the current one and the later pages move up by one number. It
// takes over the graphic, movement, trigger and priority of the current page, but starts with no
// conditions and with the end line alone as its script.
TEST_F(EventEditor, NewPageFollowsTheCurrentOneAndPagesCopyAndDelete)
{
    TTavEventPageItem* second = Guard().Pages.GetOrCreate(2);
    second->GraphicName = "Hero";
    second->GraphicIndex = 5;
    second->MoveType = 3;
    second->MoveFrequency = 6;
    second->Trigger = 2;
    second->Priority = 1;
    second->AnimationType = 2;
    second->MoveSpeed = 5;
    second->MoveRoute.Add(TTavMoveCode::MoveLeft);
    second->Condition.Flags = TTavEventCondition::SwitchAFlag;
    second->Commands.Insert(0, std::make_unique<TTavEventScriptLine>(EvCmd::Wait, 0));
    Guard().Pages.GetOrCreate(3)->Trigger = 4;
    TFormEDEvent form;
    Open(form, 3);
    // Put out by hand, so that finding the button enabled after the click proves that adding a
    // page lit it.
    form.ButtonApply->setEnabled(false);

    form.PageTabs->setCurrentIndex(1);
    form.ButtonNewPage->click();
    ASSERT_EQ(form.Event.Pages.GetCount(), 4);
    EXPECT_EQ(form.PageTabs->count(), 4);
    EXPECT_EQ(form.PageTabs->currentIndex(), 2);
    EXPECT_TRUE(form.ButtonApply->isEnabled());
    // The current tab was index 1, which is page 2, so the new page has id 3 and the former page 3
    // is now found under id 4.
    const TTavEventPageItem* made = form.Event.Pages.GetById(3);
    EXPECT_EQ(form.CurrentPage(), made);
    EXPECT_EQ(made->GraphicName, "Hero");
    EXPECT_EQ(made->GraphicIndex, 5);
    EXPECT_EQ(made->MoveType, 3);
    EXPECT_EQ(made->MoveFrequency, 6);
    EXPECT_EQ(made->Trigger, 2);
    EXPECT_EQ(made->Priority, 1);
    EXPECT_EQ(made->AnimationType, 2);
    EXPECT_EQ(made->MoveSpeed, 5);
    EXPECT_EQ(made->MoveRoute.GetCount(), 1);
    EXPECT_EQ(made->Condition.Flags, 0);
    EXPECT_EQ(Shape(made->Commands), "0@0");
    EXPECT_EQ(form.Event.Pages.GetById(4)->Trigger, 4); // the old page 3
    // The controls must already show the new page and not only hold its data: the script list has
    // one row, while page 2 had two.
    EXPECT_EQ(form.MoveTypeList->currentIndex(), 3);
    EXPECT_EQ(form.ScriptList->Count(), 1);

    // Copy page 2 and paste it after page 3.
    form.PageTabs->setCurrentIndex(1);
    form.ButtonCopyPage->click();
    EXPECT_TRUE(form.ButtonPastePage->isEnabled());
    form.PageTabs->setCurrentIndex(2);
    form.ButtonPastePage->click();
    ASSERT_EQ(form.Event.Pages.GetCount(), 5);
    EXPECT_EQ(form.PageTabs->currentIndex(), 3);
    // Unlike a new page, a pasted one brings its commands and conditions along. The current tab
    // was index 2, so the copy lands at index 3, which is page 4.
    EXPECT_EQ(Shape(form.Event.Pages.GetById(4)->Commands), "11410@0 0@0");
    EXPECT_EQ(form.Event.Pages.GetById(4)->Condition.Flags, TTavEventCondition::SwitchAFlag);
    EXPECT_EQ(form.ScriptList->Count(), 2);

    // A damaged page block pastes nothing.
    ClipboardSetBlock(ClipboardFormatEventPage, std::string("\x30\x00\x00\x00\x01\x00\x00\x00\x05", 9));
    // The block is built with an explicit length of 9, because it contains zero bytes and a plain
    // C string would end at the first of them.
    form.ButtonPastePage->click();
    EXPECT_EQ(form.Event.Pages.GetCount(), 5);

    // Deleting the last page shows the page before it; one page cannot be deleted.
    form.PageTabs->setCurrentIndex(4);
    form.ButtonDeletePage->click();
    EXPECT_EQ(form.PageTabs->count(), 4);
    EXPECT_EQ(form.PageTabs->currentIndex(), 3);
    // The loop relies on the button going out when a single page is left; if it stayed enabled,
    // the loop would not end.
    while (form.ButtonDeletePage->isEnabled())
        form.ButtonDeletePage->click();
    EXPECT_EQ(form.Event.Pages.GetCount(), 1);
    EXPECT_EQ(form.PageTabs->count(), 1);

    // A hundred pages: no new page and no paste.
    for (int id = 2; id <= 100; ++id)
        form.Event.Pages.GetOrCreate(id);
    // The pages were added straight to the event, behind the back of the form, so it has to be
    // told to look again.
    form.RefreshAll();
    EXPECT_FALSE(form.ButtonNewPage->isEnabled());
    EXPECT_FALSE(form.ButtonPastePage->isEnabled());
    // Called directly because a disabled button ignores clicks. The limit of 100 pages has to hold
    // in the method too.
    form.NewPage();
    EXPECT_EQ(form.Event.Pages.GetCount(), 100);
}

// With three pages the tab index runs 0, 1, then back over 0 to 2, and forward again from 2 to 0,
// so both ends are crossed once.
TEST_F(EventEditor, CtrlTabWrapsThroughThePages)
{
    Guard().Pages.GetOrCreate(2);
    Guard().Pages.GetOrCreate(3);
    TFormEDEvent form;
    Open(form, 3);
    form.ActionNextPage->trigger();
    EXPECT_EQ(form.PageTabs->currentIndex(), 1);
    form.ActionPreviousPage->trigger();
    form.ActionPreviousPage->trigger();
    EXPECT_EQ(form.PageTabs->currentIndex(), 2);
    form.ActionNextPage->trigger();
    EXPECT_EQ(form.PageTabs->currentIndex(), 0);
}

TEST_F(EventEditor, ConditionsShowAndStoreThePageValues)
{
    TTavEventCondition& c = Guard().Pages.GetById(1)->Condition;
    c.Flags = TTavEventCondition::TimerFlag | TTavEventCondition::ItemFlag | TTavEventCondition::VariableFlag;
    c.TimerSeconds = 90;
    c.ItemId = 99; // beyond the three items
    c.VariableId = 2;
    c.VariableValue = -25;
    TFormEDEvent form;
    Open(form, 3);
    TTavEventCondition& edited = form.CurrentPage()->Condition;
    EXPECT_TRUE(form.CheckTimer->isChecked());
    // The 90 stored seconds are split over two dials, 90 / 60 = 1 minute and 90 % 60 = 30 seconds.
    EXPECT_EQ(form.DialMinutes->Value(), 1);
    EXPECT_EQ(form.DialSeconds->Value(), 30);
    // Id 99 has no row, so nothing is selected, yet the list is enabled because the item flag is
    // set. The hero list below is the other case: its flag is off, so it is disabled and shows no
    // selection either.
    EXPECT_EQ(form.ItemList->currentIndex(), -1);
    EXPECT_TRUE(form.ItemList->isEnabled());
    EXPECT_EQ(form.DialVariableValue->Value(), -25);
    EXPECT_EQ(form.VariableBox->Text(), "0002:Var2");
    EXPECT_FALSE(form.HeroList->isEnabled());
    EXPECT_EQ(form.HeroList->currentIndex(), -1);

    // Minutes keep the seconds and seconds keep the minutes.
    form.DialMinutes->setText("2");
    // 2 x 60 + 30 = 150; changing the seconds to 5 then gives 2 x 60 + 5 = 125.
    EXPECT_EQ(edited.TimerSeconds, 150);
    form.DialSeconds->setText("5");
    EXPECT_EQ(edited.TimerSeconds, 125);
    // An item beyond the list keeps its id until another is picked.
    form.RefreshAll();
    // Refilling the controls must not be taken for an edit. Otherwise the empty selection would
    // overwrite id 99.
    EXPECT_EQ(edited.ItemId, 99);
    form.ItemList->setCurrentIndex(1);
    // Rows count from 0 and ids from 1, so row 1 stores id 2.
    EXPECT_EQ(edited.ItemId, 2);
    // The check boxes make the flags.
    form.CheckHero->click();
    EXPECT_EQ(edited.Flags, TTavEventCondition::TimerFlag | TTavEventCondition::ItemFlag |
                                TTavEventCondition::VariableFlag | TTavEventCondition::HeroFlag);
    EXPECT_TRUE(form.HeroList->isEnabled());
    EXPECT_EQ(form.HeroList->currentIndex(), 0);
    form.CheckTimer->click();
    EXPECT_FALSE(form.DialMinutes->isEnabled());
    EXPECT_EQ(form.DialMinutes->text(), "");
    // Switching the condition off empties the dials but keeps the stored time. The emptied text
    // must not be written back as 0.
    EXPECT_EQ(edited.TimerSeconds, 125);
}

TEST_F(EventEditor, RenamedSwitchIsLostOnCancelAndKeptAfterApply)
{
    // Stores the unchanged database in the project, so that a saved state with the original name
    // exists before the first rename.
    db.Save();
    const std::string original = DbSwitch->GetItem(0)->Name;
    // Applies the new name inside the picker and then leaves it with Cancel. The rename has
    // reached the live database by then, so it is up to the event editor's own buttons whether it
    // lasts.
    auto rename = [](const char* Name) {
        return Answer<TFormSelSwitch>([Name](TFormSelSwitch& p) {
            p.OverEdit1->setText(Name);
            p.ButtonApply->click();
            p.ButtonCancel->click();
        });
    };
    Guard().Pages.GetById(1)->Condition.Flags = TTavEventCondition::SwitchAFlag;
    {
        TFormEDEvent form;
        Open(form, 3);
        form.ButtonApply->setEnabled(false);
        TScopedModalAnswerer answers({rename("Lamp")});
        form.SwitchABox->Click();
        EXPECT_TRUE(form.DataBaseChanged);
        EXPECT_TRUE(form.ButtonApply->isEnabled());
        EXPECT_EQ(form.SwitchABox->Text(), "0001:Lamp");
        form.ButtonCancel->click();
    }
    // The editor's Cancel has to take back a change of the database as well, although the picker
    // had already applied it.
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, original);
    {
        TFormEDEvent form;
        Open(form, 3);
        TScopedModalAnswerer answers({rename("Lamp")});
        form.SwitchABox->Click();
        form.ButtonApply->click();
        EXPECT_FALSE(form.DataBaseChanged);
        EXPECT_FALSE(form.ButtonApply->isEnabled());
        form.ButtonCancel->click();
    }
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "Lamp");
    // Reading the database back from the project shows that Apply wrote the name to disk and did
    // not just leave it in memory.
    db.Load();
    EXPECT_EQ(DbSwitch->GetItem(0)->Name, "Lamp");
}

TEST_F(EventEditor, ChoosingAGraphicMovesThePriority)
{
    // The picker's rows: three tile pages, then the character sheets.
    const auto chooseHero = Answer<TFormSelEvChar>([](TFormSelEvChar& p) {
        QTest::keyClick(p.ListBox1, Qt::Key_End);
        p.ButtonOk->click();
    });
    const auto chooseTile = Answer<TFormSelEvChar>([](TFormSelEvChar& p) {
        QTest::keyClick(p.ListBox1, Qt::Key_Home);
        p.ButtonOk->click();
    });
    // Priority moves only when the kind of graphic changes: 0 becomes 1 from tile to character,
    // and 1 becomes 0 from character to tile. Priority 2 stays in both directions, and choosing a
    // character for a page that already has one leaves 0 alone.
    const struct {
        const char* Before;
        uint8_t Priority;
        bool ToCharacter;
        uint8_t After;
    } cases[] = {
        {"", 0, true, 1},      {"", 2, true, 2},     {"Hero", 1, false, 0},
        {"Hero", 2, false, 2}, {"Hero", 0, true, 0},
    };
    for (const auto& c : cases) {
        // All rounds share the guard's page, so its three fields are set anew each time before the
        // form takes its copy.
        TTavEventPageItem* page = Guard().Pages.GetById(1);
        page->GraphicName = c.Before;
        page->Priority = c.Priority;
        page->AnimationType = 3;
        TFormEDEvent form;
        Open(form, 3);
        form.ButtonApply->setEnabled(false);
        TScopedModalAnswerer answers({c.ToCharacter ? chooseHero : chooseTile});
        form.ButtonGraphic->click();
        const TTavEventPageItem& edited = *form.CurrentPage();
        EXPECT_EQ(edited.GraphicName, c.ToCharacter ? "Hero" : "") << c.Before << int(c.Priority);
        EXPECT_EQ(edited.Priority, c.After) << c.Before << int(c.Priority);
        // The animation starts over when the kind of graphic changed.
        const bool kindChanged = std::string(c.Before).empty() == c.ToCharacter;
        // For an empty name and a character choice the comparison reads true == true, a change of
        // kind, and the type falls back to 0. For "Hero" and a character choice it reads false ==
        // true, so type 3 is kept.
        EXPECT_EQ(edited.AnimationType, kindChanged ? 0 : 3) << c.Before << int(c.Priority);
        EXPECT_EQ(form.AnimationList->isEnabled(), c.ToCharacter);
        EXPECT_TRUE(form.ButtonApply->isEnabled());
    }
}

TEST_F(EventEditor, PreviewDrawsTheCharacterAndSpinsFromItsDirection)
{
    TTavEventPageItem* page = Guard().Pages.GetById(1);
    page->GraphicName = "Hero";
    page->GraphicIndex = 1; // the second character of the sheet
    page->Direction = 1;
    page->Pattern = 2;
    TFormEDEvent form;
    Open(form, 3);
    // The timer must not turn the figure between two checks; the test moves FrameCounter itself.
    form.PreviewTimer->stop();
    // The cell of the character's column c and row r has palette index 1 + c + 12 r.
    auto shown = [&] {
        const QImage image = form.PreviewBox->grab().toImage();
        return image.pixelColor(28, 32);
    };
    auto colour = [&](int Column, int Row) {
        // Character 1 begins at sheet column 3, since each character is three cells wide and the
        // sheet has twelve columns. Column 2 of row 1 therefore has palette index 1 + 3 + 2 + 12 =
        // 18.
        const TPaletteEntry& e = form.PreviewSheet.Palette[size_t(1 + 3 + Column + 12 * Row)];
        return QColor(e.Red, e.Green, e.Blue);
    };
    auto near = [](QColor A, QColor B) {
        return std::abs(A.red() - B.red()) <= 8 && std::abs(A.green() - B.green()) <= 8 &&
               std::abs(A.blue() - B.blue()) <= 8;
    };
    EXPECT_TRUE(near(shown(), colour(2, 1))) << shown().name().toStdString();
    // Spinning starts at the facing direction and turns with each tick.
    form.AnimationList->setCurrentIndex(5);
    // The counter starts at the page's direction, which is 1, so the first spinning frame equals
    // the standing one. 200 is the value of the spinning row for speed 3.
    EXPECT_EQ(form.FrameCounter, 1);
    EXPECT_EQ(form.PreviewTimer->interval(), 200);
    EXPECT_TRUE(near(shown(), colour(2, 1)));
    ++form.FrameCounter;
    EXPECT_TRUE(near(shown(), colour(2, 2)));
    ++form.FrameCounter;
    EXPECT_TRUE(near(shown(), colour(2, 3)));
    // Translucent: the character is blended with the background.
    const QColor solid = shown();
    form.CheckTranslucent->click();
    EXPECT_FALSE(near(shown(), solid));
    EXPECT_EQ(form.CurrentPage()->Translucent, 1);
}

TEST_F(EventEditor, PreviewShowsTheTileOfAPageWithoutCharacter)
{
    TTavEventPageItem* page = Guard().Pages.GetById(1);
    page->GraphicIndex = 7;
    TFormEDEvent form;
    Open(form, 3);
    form.PreviewBox->grab(); // paints the preview board
    TVesperBoard expected;
    expected.SetSize(56, 64);
    map.ChipSetGraphic.SetTransparentMode(true);
    map.ChipSetGraphic.DrawTile(expected, 12, 16, 32, false, 10007, 0);
    // The graphic belongs to the map and is shared with the form, so the transparent mode is set
    // back after the drawing.
    map.ChipSetGraphic.SetTransparentMode(false);
    int same = 0;
    for (int y = 16; y < 48; ++y)
        for (int x = 12; x < 44; ++x)
            same += form.PreviewBoard.Pixel(x, y) == expected.Pixel(x, y);
    // Tile index 7 is drawn as tile 10007, centred on the 56 x 64 board: (56 - 32) / 2 = 12 and
    // (64 - 32) / 2 = 16. Transparent pixels show the form's own fill and may differ, so it is
    // enough that more than 512 of the 1024 pixels agree.
    EXPECT_GT(same, 32 * 32 / 2);
    EXPECT_NE(form.PreviewBoard.Pixel(20, 20), form.PreviewBoard.Pixel(2, 2))
        << "the tile stands on the fill";
}

TEST_F(EventEditor, LeavingTheNameBoxRewritesTheTextsOfTheEventsOwnCommands)
{
    // The first parameter, 3, is the id of the guard itself, so the row's text contains the name
    // that is about to be edited.
    Guard().Pages.GetById(1)->Commands.Insert(
        0, std::make_unique<TTavEventScriptLine>(EvCmd::SetEventPlace, 0, "",
                                                 std::initializer_list<int32_t>{3, 0, 1, 1}));
    TFormEDEvent form;
    Open(form, 3);
    ASSERT_TRUE(form.ScriptList->Items()[0].contains("Guard"));
    // Focus events reach only an active window, and it is the loss of focus that rewrites the
    // rows. The test makes sure the box has the focus before it goes on.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    form.EditName->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form.EditName->hasFocus());
    form.EditName->setText("Gate");
    EXPECT_EQ(form.Event.Name, "Gate");
    EXPECT_TRUE(form.ScriptList->Items()[0].contains("Guard")); // not yet
    form.ScriptList->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form.ScriptList->Items()[0].contains("Gate")) << form.ScriptList->Items()[0].toStdString();
    EXPECT_EQ(map.Events.GetById(3)->Name, "Guard"); // the map's own event is untouched
}

TEST_F(EventEditor, RouteButtonEditsThePagesRoute)
{
    TTavEventPageItem* page = Guard().Pages.GetById(1);
    page->MoveType = 6;
    TFormEDEvent form;
    Open(form, 3);
    EXPECT_TRUE(form.ButtonRoute->isEnabled());
    EXPECT_TRUE(form.FrequencyList->isEnabled());
    form.ButtonApply->setEnabled(false);
    TScopedModalAnswerer answers({Answer<TFormEDMoveRoute>([](TFormEDMoveRoute& f) {
        EXPECT_TRUE(f.PageMode);
        f.CommandButtons->SetFocusIndex(0);
        QTest::keyClick(f.CommandButtons, Qt::Key_Return);
        f.FrequencyButtons[6]->click();
        f.ButtonOk->click();
    })});
    form.ButtonRoute->click();
    EXPECT_EQ(form.CurrentPage()->MoveRoute.GetCount(), 1);
    // Button index 6 stands for frequency 7, which is again row 6 of the page's frequency list.
    EXPECT_EQ(form.CurrentPage()->MoveFrequency, 7);
    EXPECT_EQ(form.FrequencyList->currentIndex(), 6);
    EXPECT_TRUE(form.ButtonApply->isEnabled());
    // Standing still: no frequency and no route.
    form.MoveTypeList->setCurrentIndex(0);
    EXPECT_FALSE(form.ButtonRoute->isEnabled());
    EXPECT_FALSE(form.FrequencyList->isEnabled());
}

TEST_F(EventEditor, OkAndApplyHandTheEventToTheHook)
{
    std::vector<std::string> applied;
    TFormEDEvent form;
    form.OnApply = [&](TFormEDEvent& f) { applied.push_back(f.Event.Name); };
    Open(form, 3);
    form.EditName->setText("Door");
    {
        TScopedModalAnswerer answers({Choose(84)}); // stop event processing, written at once
        form.ScriptList->setFocus();
        // The only row is the end line. Return on it opens the picker, and the chosen command is
        // inserted before it.
        QTest::keyClick(form.ScriptList, Qt::Key_Return);
    }
    EXPECT_EQ(Shape(form.CurrentPage()->Commands), "12310@0 0@0");
    EXPECT_TRUE(form.ButtonApply->isEnabled());
    form.ButtonApply->click();
    EXPECT_FALSE(form.ButtonApply->isEnabled());
    // OK hands the event over even though Apply has just done so and nothing changed since, which
    // is why the name is recorded twice.
    form.ButtonOk->click();
    EXPECT_EQ(applied, (std::vector<std::string>{"Door", "Door"}));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EventEditor, TheEventLayerOpensTheEditorThroughItsHook)
{
    InstallEventLayerHooks();
    TTavEventManager layer(nullptr);
    layer.MapTree = &tree;
    layer.Map = &map;
    int changes = 0;
    layer.OnChange = [&] { ++changes; };
    bool applyEnabled = false;
    {
        TScopedModalAnswerer answers({Answer<TFormEDEvent>([&](TFormEDEvent& f) {
            applyEnabled = f.ButtonApply->isEnabled();
            EXPECT_EQ(f.EventNumber, 1);
            EXPECT_EQ(f.EditName->text(), "EV0001");
            EXPECT_EQ(f.CurrentPage()->GraphicIndex, 9);
            f.EditName->setText("Chest");
            f.ButtonOk->click();
        })});
        // Cell (5,6) is empty, so a new event is made. It gets id 1, the lowest free one beside
        // the guard's 3, and the third argument becomes the graphic index of its first page.
        layer.EditEvent(5, 6, 9);
    }
    EXPECT_TRUE(applyEnabled);
    ASSERT_NE(map.Events.GetById(1), nullptr);
    EXPECT_EQ(map.Events.GetById(1)->Name, "Chest");
    EXPECT_EQ(map.Events.GetById(1)->X, 5);
    EXPECT_EQ(changes, 1);
    {
        TScopedModalAnswerer answers({Answer<TFormEDEvent>([&](TFormEDEvent& f) {
            applyEnabled = f.ButtonApply->isEnabled();
            f.EditName->setText("Not kept");
            f.ButtonCancel->click();
        })});
        // The guard stands on cell (2,2), so this call edits an existing event. Apply starts
        // disabled here, while for the new event it was enabled from the start.
        layer.EditEvent(2, 2, 0);
    }
    EXPECT_FALSE(applyEnabled);
    EXPECT_EQ(map.Events.GetById(3)->Name, "Guard");

    // The teleport event runs the teleport command's dialog by its code.
    struct TTeleport : TFormEvCmdBase {
        explicit TTeleport(QWidget* O) : TFormEvCmdBase(O, EvCmd::Teleport) {}
        // Fills in the command line and reports success without showing a window, so no answerer
        // is needed for it.
        bool Execute() override
        {
            Lines->Clear();
            Lines->Add(EvCmd::Teleport, 0, "", {1, 4, 5});
            return true;
        }
    };
    TScopedEvCmdDialog teleport(EvCmd::Teleport, [](QWidget* O) { return std::make_unique<TTeleport>(O); });
    layer.NewTeleportEvent(7, 7);
    ASSERT_NE(map.Events.GetById(2), nullptr);
    // Id 2 is the lowest one free between 1 and 3. The teleport line stands between an erase and a
    // show screen command, followed by the end line.
    EXPECT_EQ(Shape(map.Events.GetById(2)->Pages.GetById(1)->Commands), "11010@0 10810@0 11020@0 0@0");
    SetEventLayerHooks({});
}

TEST_F(EventEditor, OpensCentredOnItsOwnerWithItsFullSize)
{
    // Placed before it is first shown, the window is centred with the size it is shown at, and
    // it fits a screen of 800 x 600.
    QWidget owner;
    owner.setGeometry(0, 0, 800, 600);
    owner.show();
    InstallEventLayerHooks();
    TTavEventManager layer(&owner);
    layer.MapTree = &tree;
    layer.Map = &map;
    QRect placed;
    TScopedModalAnswerer answers(
        {Answer<TFormEDEvent>([&](TFormEDEvent& f) { placed = f.frameGeometry(); })});
    layer.EditEvent(2, 2, 0);
    SetEventLayerHooks({});
    // A default QRect is invalid, so this also proves that the editor was really opened and
    // measured.
    ASSERT_TRUE(placed.isValid());
    EXPECT_LE(placed.width(), 800);
    EXPECT_LE(placed.height(), 600);
    EXPECT_LE(std::abs(placed.center().x() - owner.frameGeometry().center().x()), 8);
    EXPECT_LE(std::abs(placed.center().y() - owner.frameGeometry().center().y()), 8);
}
