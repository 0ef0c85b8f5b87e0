// A project with a map tree for the place command dialogs:
//   1 Field (30 x 20), the edited map, active, with events 1 "Door" at (2, 3) and 3 "Chest"
//   2 Town (25 x 18)
//   4 Dock, an area of map 1
// The edited event is a copy of event 3, renamed "Chest (edited)", at (4, 5).
#pragma once

#include "EvCmdDialogs1Test.h"
#include "MapGraphics.h"
#include "MapSetPlace.h"
#include "MapTreePanel.h"
#include "ProjSettings.h"
#include "TD_MapTree.h"
#include "TestFolders.h"

#include <QTest>
#include <QTreeWidget>

class TEvCmdPlaceTest : public TEvCmdDialogs1Test {
protected:
    void SetUp() override
    {
        TEvCmdDialogs1Test::SetUp();
        if (!SettingsRegistry)
            CreateSettings();
        ProjectFolder = project.Path();
        for (int32_t id = 1; id <= 4; ++id)
            TTavMap().DeleteFromTemp(id);
        AddItem(0, 0, "Game", TTavMapTreeItem::KindRoot);
        AddItem(0, 1, "Field", TTavMapTreeItem::KindMap);
        AddItem(0, 2, "Town", TTavMapTreeItem::KindMap);
        AddItem(1, 4, "Dock", TTavMapTreeItem::KindArea)->AreaRect = TTavAreaRect{1, 1, 5, 5};
        tree.ActiveMapId = 1;
        map.Id = 1;
        map.ChipSetId = 1;
        map.SetSize(30, 20);
        AddEvent(map, 1, "Door", 2, 3);
        AddEvent(map, 3, "Chest", 7, 7);
        map.SaveToProject(1);
        TTavMap town(2);
        town.SetSize(25, 18);
        town.SaveToProject(2);
        event.Name = "Chest (edited)";
        event.X = 4;
        event.Y = 5;
    }
    void TearDown() override
    {
        TEvCmdDialogs1Test::TearDown();
        ProjectFolder.clear();
    }

    TTavMapTreeItem* AddItem(int32_t Parent, int32_t Id, const char* Name, uint8_t Kind)
    {
        TTavMapTreeItem* item = tree.AddMap(Parent, Id);
        item->Name = Name;
        item->Kind = Kind;
        return item;
    }
    static void AddEvent(TTavMap& Map, int32_t Id, const char* Name, int X, int Y)
    {
        TTavEventItem* e = Map.Events.GetOrCreate(Id);
        e->Name = Name;
        e->X = X;
        e->Y = Y;
    }
    // Gives a dialog the context of the edited event (or of a common event without Event).
    void Context(TFormEvCmdBase& Dialog, bool WithEvent = true)
    {
        Dialog.MapTree = &tree;
        Dialog.Map = &map;
        Dialog.Event = WithEvent ? &event : nullptr;
        Dialog.EventNumber = WithEvent ? 3 : 0;
    }
    void GiveContext(TFormEvCmdBase& Dialog) override { Context(Dialog); }
    // Runs the code's dialog in the context on the lines as they stand.
    bool RunInContext(int32_t Code, std::function<void(TFormEvCmdBase&)> Work,
                      std::vector<TModalAnswerer> More = {}, bool WithEvent = true)
    {
        dialog = FindEvCmdDialog(Code)(nullptr);
        Context(*dialog, WithEvent);
        return Run<TFormEvCmdBase>(*dialog, Work, std::move(More));
    }
    // Runs the code's Execute in the context, answering only the pickers it opens.
    bool ExecuteInContext(int32_t Code, std::vector<TModalAnswerer> Answers)
    {
        dialog = FindEvCmdDialog(Code)(nullptr);
        Context(*dialog);
        TScopedModalAnswerer answerer(std::move(Answers));
        dialog->Lines = &lines;
        return dialog->Execute();
    }
    // Sets the lines to one line of Code.
    void Given(int32_t Code, TParams Params)
    {
        lines.Clear();
        lines.Add(Code, 0)->Params = std::move(Params);
    }

    // The picker seen as what it is.
    static TFormMapSetPlace& Picker(QDialog& Form) { return dynamic_cast<TFormMapSetPlace&>(Form); }
    // Clicks the node of a map in the picker's tree.
    static void ClickNode(TFormMapSetPlace& Form, int32_t Id)
    {
        QTreeWidget* view = Form.MapTreePanel->TreeView1;
        QTreeWidgetItem* node = Form.MapTreePanel->FindNode(Id);
        ASSERT_NE(node, nullptr) << Id;
        view->scrollToItem(node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualItemRect(node).center());
    }
    // Clicks a cell of the picker's map.
    static void ClickCell(TFormMapSetPlace& Form, int X, int Y)
    {
        QTest::mouseClick(Form.PosSetter->DummyPaintBox, Qt::LeftButton, Qt::NoModifier,
                          Form.PosSetter->CellRectToPixels(QRect(X, Y, 1, 1)).center());
    }

    ardtest::TempProject project;
    TTavMapTree tree;
    TTavPicturedMap map;
    TTavEventItem event{3};
};
