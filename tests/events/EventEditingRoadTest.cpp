// The road of an event edit as a user takes it: a double click on an empty cell of the map
// editor's event layer opens the event editor; the event gets two pages with their own
// conditions, a message and a branch holding a loop through the picker and the dialogs, a
// move route and a command block copied between the pages; OK stores it, the map is saved and
// read back with the same bytes, and the event is copied to another cell.
#include "ButtonList.h"
#include "DialEdit.h"
#include "ED_Event.h"
#include "ED_MoveRoute.h"
#include "EvCmd10110.h"
#include "EvCmd12010.h"
#include "EvCmdLineShape.h"
#include "EvCmdList.h"
#include "EvCmdListEditor.h"
#include "FixedMemo.h"
#include "MapEditor.h"
#include "MapEventManager.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "Streams.h"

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

template <class TForm> TModalAnswerer Answer(std::function<void(TForm&)> Work)
{
    return [Work](QDialog& Form) { Work(dynamic_cast<TForm&>(Form)); };
}

TModalAnswerer Choose(int Index)
{
    return Answer<TFormEvCmdList>([Index](TFormEvCmdList& Picker) {
        Picker.PageControl1->setCurrentIndex(Index / 30);
        TButtonList* list = Picker.ButtonLists[size_t(Index / 30)];
        list->SetFocusIndex(Index % 30);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

std::string Bytes(TTavEventItem& Event)
{
    TMemoryStream stream;
    Event.SaveToStream(stream);
    return stream.Bytes();
}

class EventEditingRoad : public EventEditorFixture {
protected:
    void SetUp() override
    {
        EventEditorFixture::SetUp();
        LastBranch = {};
        InstallEventLayerHooks();
        editor.MapTree = &tree;
        editor.Map = &map;
        editor.show();
        editor.MapFrame->SetClientSize(480, 320);
        editor.resize(editor.MapFrame->size());
        QApplication::processEvents();
        editor.MapChanged();
        editor.SetEditMode(memEvents);
    }
    void TearDown() override
    {
        SetEventLayerHooks({});
        LastBranch = {};
        EventEditorFixture::TearDown();
    }
    void Click(QPoint Cell)
    {
        const QPoint at = Cell * 32 + QPoint(8, 8);
        QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, at);
        QTest::mouseRelease(editor.PaintBox, Qt::LeftButton, {}, at);
    }

    TFormMapEditor editor;
};

} // namespace

TEST_F(EventEditingRoad, NewEventWithPagesCommandsAndRouteSurvivesSaveAndReload)
{
    std::string firstPage;
    std::string secondPage;
    TScopedModalAnswerer answers({
        Answer<TFormEDEvent>([&](TFormEDEvent& f) {
            EXPECT_EQ(f.EventNumber, 1);
            f.EditName->setText("Chest");
            f.CheckSwitchA->click();
            // A message, then a branch, each inserted before the end line.
            f.ScriptList->setFocus();
            QTest::keyClick(f.ScriptList, Qt::Key_End);
            QTest::keyClick(f.ScriptList, Qt::Key_Return);
            QTest::keyClick(f.ScriptList, Qt::Key_End);
            QTest::keyClick(f.ScriptList, Qt::Key_Return);
            // The cursor now stands in the branch's then-body: a loop goes in there.
            EXPECT_EQ(f.ScriptList->Items()[f.ScriptList->ItemIndex()], "  <>");
            QTest::keyClick(f.ScriptList, Qt::Key_Return);
            // A custom route.
            f.MoveTypeList->setCurrentIndex(6);
            f.ButtonRoute->click();
            firstPage = Shape(f.CurrentPage()->Commands);
            // Copy the message.
            f.ScriptList->SetItemIndex(0);
            QTest::keyClick(f.ScriptList, Qt::Key_C, Qt::ControlModifier);
            // A second page on the variable, started automatically, holding the message.
            f.ButtonNewPage->click();
            f.CheckVariable->click();
            f.TriggerList->setCurrentIndex(3);
            QTest::keyClick(f.ScriptList, Qt::Key_End);
            QTest::keyClick(f.ScriptList, Qt::Key_V, Qt::ControlModifier);
            secondPage = Shape(f.CurrentPage()->Commands);
            f.ButtonOk->click();
        }),
        Choose(0),
        Answer<TFormEvCmd10110>([](TFormEvCmd10110& d) {
            d.Memo1->setPlainText("Hello\nthere");
            d.ButtonOk->click();
        }),
        Choose(79),
        Answer<TFormEvCmd12010>([](TFormEvCmd12010& d) {
            d.KindButtons.Button(0)->click();
            d.ButtonOk->click();
        }),
        Choose(82),
        Answer<TFormEDMoveRoute>([](TFormEDMoveRoute& f) {
            f.CommandButtons->SetFocusIndex(0);
            QTest::keyClick(f.CommandButtons, Qt::Key_Return);
            f.CommandButtons->SetFocusIndex(1);
            QTest::keyClick(f.CommandButtons, Qt::Key_Return);
            f.ButtonOk->click();
        }),
    });
    Click({4, 3});
    QTest::mouseDClick(editor.PaintBox, Qt::LeftButton, {}, QPoint(4 * 32 + 8, 3 * 32 + 8));
    EXPECT_EQ(answers.FormsShown(), 7);

    EXPECT_EQ(firstPage, "10110@0 20110@0 12010@0 12210@1 10@2 22210@1 10@1 22010@0 10@1 22011@0 0@0");
    EXPECT_EQ(secondPage, "10110@0 20110@0 0@0");
    TTavEventItem* event = map.Events.GetById(1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Name, "Chest");
    EXPECT_EQ(event->X, 4);
    EXPECT_EQ(event->Y, 3);
    ASSERT_EQ(event->Pages.GetCount(), 2);
    const TTavEventPageItem* page1 = event->Pages.GetById(1);
    const TTavEventPageItem* page2 = event->Pages.GetById(2);
    EXPECT_EQ(page1->Condition.Flags, TTavEventCondition::SwitchAFlag);
    EXPECT_EQ(page2->Condition.Flags, TTavEventCondition::VariableFlag);
    EXPECT_EQ(page2->Trigger, 3);
    EXPECT_EQ(page1->MoveType, 6);
    EXPECT_EQ(page1->MoveRoute.GetCount(), 2);
    EXPECT_EQ(page1->Commands.GetLine(1)->StringParam, "there");
    EXPECT_EQ(editor.EventMap().GetCell(4, 3), 1);
    EXPECT_EQ(map.Modified, 1);

    // Save the map, read it back: the event's bytes are the same.
    const std::string file = project.Path() + TTavBaseMapUnit::MapFileName(1);
    map.SaveToFile(file);
    TTavPicturedMap reloaded(1);
    reloaded.LoadFromFile(file);
    TTavEventItem* back = reloaded.Events.GetById(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Bytes(*back), Bytes(*event));
    EXPECT_EQ(Shape(back->Pages.GetById(1)->Commands), firstPage);

    // Copy the event on its cell and paste it on another: a name of its own is kept.
    editor.MapFrame->setFocus();
    QTest::keyClick(editor.MapFrame, Qt::Key_C, Qt::ControlModifier);
    Click({6, 5}); // the press after a double click is swallowed
    Click({6, 5});
    QTest::keyClick(editor.MapFrame, Qt::Key_V, Qt::ControlModifier);
    TTavEventItem* copy = map.Events.GetById(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Chest");
    EXPECT_EQ(copy->X, 6);
    EXPECT_EQ(copy->Y, 5);
    EXPECT_EQ(Shape(copy->Pages.GetById(1)->Commands), firstPage);
    EXPECT_EQ(editor.EventManager().GetCellInfo(6, 5), "Chest");

    // Editing a start position's cell opens nothing.
    tree.StartPositions.Positions[0] = {1, 8, 8};
    editor.EventsChanged();
    Click({8, 8});
    TScopedModalAnswerer none({});
    QTest::mouseDClick(editor.PaintBox, Qt::LeftButton, {}, QPoint(8 * 32 + 8, 8 * 32 + 8));
    QTest::keyClick(editor.MapFrame, Qt::Key_Return);
    EXPECT_EQ(none.FormsShown(), 0);
}
