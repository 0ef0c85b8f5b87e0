// The map tree panel: loading the tree and the active map, parking edited maps when another node
// is selected, areas, saving, and the commands of its popup menus.
#include "MapTreePanel.h"

#include "Clipboard.h"
#include "MapPropertyDialogs.h"
#include "MapShiftDialogs.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "DialEdit.h"
#include "MapEditor.h"
#include "Streams.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "MapTreeFixture.h"

namespace {

using mapedtest::MapTreeFixture;

// Runs the map tree panel on a small project on disk and compares the tree widget, the tree in
// memory and the map files after each step. The panel works on one map object: selecting a node
// stores the edited map in the temporary folder and loads the map of the new node, and saving
// carries the parked maps into the project. Tests therefore load the tree first, then select, edit
// and trigger menu actions. Dialogs and message boxes are answered by scoped objects that must be
// alive when the action is triggered.
template <class T> T& As(QDialog& Form)
{
    auto* f = dynamic_cast<T*>(&Form);
    if (!f)
        throw std::runtime_error("unexpected form");
    return *f;
}

class MapTreePanel : public MapTreeFixture {
protected:
    void SetUp() override
    {
        MapTreeFixture::SetUp();
        panel = std::make_unique<TFormMapTree>();
        // The panel gets pointers to the fixture's tree and map, so the tests read its results
        // straight from those objects.
        panel->MapTree = &tree;
        panel->Map = &map;
        // The view size enters the centring of an area, which subtracts half of it: 100 across and
        // 50 down.
        panel->ViewWidth = 200;
        panel->ViewHeight = 100;
        panel->OnChange = [this](QObject*) { ++changes; };
        panel->resize(220, 320);
        panel->show();
        // These are static and outlive each form, so a shift made in one test would otherwise
        // preset the dialog in the next.
        TFormMapShift::LastDirection = 0;
        TFormMapShift::LastAmount = 1;
    }
    void TearDown() override
    {
        // The panel goes before the base tears down, since it still points at the tree and the
        // map.
        panel.reset();
        MapTreeFixture::TearDown();
    }
    // Setting the current item runs the same selection handling as a user's choice, without
    // depending on what is visible. Selecting the node that is already current changes nothing.
    void Select(int32_t Id)
    {
        QTreeWidgetItem* node = panel->FindNode(Id);
        ASSERT_NE(node, nullptr) << Id;
        panel->TreeView1->setCurrentItem(node);
    }
    // Two blanks per level, then the node's item id and text.
    std::string Outline() const
    {
        std::string out;
        // The iterator goes depth first and includes collapsed branches, so the text shows the
        // whole tree. Town has two parents, MAP0001 and the root, and gets four blanks.
        for (QTreeWidgetItemIterator it(panel->TreeView1); *it; ++it) {
            int level = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++level;
            out += std::string(size_t(level) * 2, ' ') + std::to_string(TMapTreeWidgetView::ItemIdOf(*it)) +
                   " " + (*it)->text(0).toStdString() + "\n";
        }
        return out;
    }
    // Makes an edit the panel can notice. The tests pass values that no fixture map has in that
    // corner, so a later read tells the edit from the file's content.
    void Draw(int Value)
    {
        map.LowerLayer.SetCell(0, 0, Value);
        map.Modified = 1;
    }

    std::unique_ptr<TFormMapTree> panel;
    int changes = 0;
};

TEST_F(MapTreePanel, LoadShowsTheTreeWithAreasAndLoadsTheActiveMap)
{
    // The tree file was written with a root named Game, so the new title can only come from the
    // project's settings.
    SetGameTitle(ProjectFolder, "The Long Road");
    map.Modified = 1;
    panel->LoadMapTree();
    EXPECT_EQ(Outline(), "0 The Long Road\n  1 MAP0001\n    2 Town\n    3 Harbour\n  4 Cave\n");
    EXPECT_EQ(tree.GetById(0)->Name, "The Long Road");
    EXPECT_EQ(panel->TreeView1->currentItem(), panel->FindNode(1));
    EXPECT_TRUE(panel->TreeView1->isEnabled());
    EXPECT_EQ(map.Id, 1);
    EXPECT_EQ(map.Width, 30);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5001);
    EXPECT_FALSE(panel->IsModified()) << "loading clears the map's mark";
    // Filling the widget and selecting the active node still add up to a single notification.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(panel->TreeView1->PopupMenu, panel->PopupMenu2);
}

TEST_F(MapTreePanel, ABrokenTreeFileCannotBeRead)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"not a map tree", [this] { project.Write("HOLMIR.tmt", "garbage"); }},
        {"missing", [this] { ::unlink((project.Path() + "HOLMIR.tmt").c_str()); }},
        {"no root",
         [this] {
             // This file is well formed and lacks only its root, so the check must look at the
             // loaded tree and not just at the format.
             tree.LoadFromFile();
             tree.DeleteById(0);
             tree.SaveToFile();
         }},
    };
    for (const Case& c : cases) {
        // The previous case left the project damaged, so each one starts from a freshly written
        // project.
        WriteProject();
        c.damage();
        try {
            panel->LoadMapTree();
            // Reached only when loading did not throw. The catch is written out because the
            // message is compared as well as the type.
            ADD_FAILURE() << c.what;
        } catch (const EMapTreeBroken& e) {
            EXPECT_STREQ(e.what(), "Map tree data break. This project can't be read") << c.what;
        }
    }
}

TEST_F(MapTreePanel, SelectingAnotherMapParksTheEditsAndSelectingItAgainReadsThemBack)
{
    panel->LoadMapTree();
    Draw(5100);
    Select(4);
    EXPECT_EQ(map.Id, 4);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5004);
    EXPECT_TRUE(Parked(1));
    // The mark on the tree item remembers the edit after the shared map object has moved on to map
    // 4.
    EXPECT_TRUE(tree.GetById(1)->Modified);
    EXPECT_EQ(ProjectCorner(1), 5001) << "the project keeps its file until saving";
    EXPECT_TRUE(panel->IsModified());

    Select(1);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5100) << "read from the temporary folder";
    EXPECT_EQ(tree.ActiveMapId, 1);

    // Saving moves the parked copy into the project: the file takes 5100, the temporary one
    // disappears and the marks are cleared.
    panel->SaveMapTree();
    EXPECT_EQ(ProjectCorner(1), 5100);
    EXPECT_FALSE(Parked(1));
    EXPECT_FALSE(panel->IsModified());
}

TEST_F(MapTreePanel, EditsMadeWhileAnAreaIsSelectedBelongToItsMap)
{
    panel->LoadMapTree();
    Select(3);
    EXPECT_EQ(tree.ActiveMapId, 3);
    EXPECT_EQ(map.Id, 1) << "an area shows its map";
    // Centred on the area (2, 3)-(7, 9) for a view of 200 x 100.
    EXPECT_EQ(tree.GetById(3)->ScrollX, (2 + 7) * 16 - 100);
    // The middle of the area at 32 pixels a cell is (3 + 9) * 16 = 192, less half the view height
    // gives 142. Across, it is 144 - 100 = 44.
    EXPECT_EQ(tree.GetById(3)->ScrollY, (3 + 9) * 16 - 50);
    EXPECT_EQ(panel->TreeView1->PopupMenu, panel->PopupMenu3);

    Draw(5222);
    // The selected node is area 3, but the tile belongs to map 1, so the mark has to land on the
    // area's parent.
    panel->StoreCurrentMap();
    EXPECT_TRUE(tree.GetById(1)->Modified) << "the map under the area is marked";
    panel->SaveMapTree();
    EXPECT_EQ(ProjectCorner(1), 5222);
    EXPECT_FALSE(tree.IsModified());
}

TEST_F(MapTreePanel, ReloadingTheTreeDropsTheParkedEdits)
{
    panel->LoadMapTree();
    Draw(5100);
    Select(2);
    // Two kinds of unsaved work now exist: map 1 is parked on disk, while the edit of map 2 lives
    // only in the map object.
    Draw(5200);
    ASSERT_TRUE(Parked(1));
    panel->LoadMapTree();
    EXPECT_FALSE(Parked(1));
    // Nothing was saved, so the tree file still names map 1 as active, and it is read from the
    // project as 5001.
    EXPECT_EQ(map.Id, 1);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5001);
    EXPECT_FALSE(panel->IsModified());
    Select(2);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5002) << "the unparked edits of map 2 are gone as well";
}

TEST_F(MapTreePanel, SelectingTheRootClosesTheMapAndClearingEmptiesEverything)
{
    panel->LoadMapTree();
    changes = 0;
    Select(0);
    EXPECT_EQ(map.Width, 0);
    EXPECT_EQ(map.Id, 0);
    EXPECT_EQ(panel->TreeView1->PopupMenu, panel->PopupMenu1);
    EXPECT_EQ(changes, 1);
    // Opens a map again, so that clearing has something to close.
    Select(4);
    panel->ClearMapTree();
    EXPECT_EQ(panel->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(map.Width, 0);
    // One notification each for the root, for map 4 and for the clearing.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(panel->TreeView1->PopupMenu, nullptr);
}

TEST_F(MapTreePanel, ReadOnlyPanelHasNoMenusAndNeverWritesTheTreeBack)
{
    // Set before loading, so that the nodes and menus are made under the read-only rule.
    panel->SetReadOnly(true);
    panel->LoadMapTree();
    const std::vector<int32_t> order = tree.DisplayOrder;
    ASSERT_EQ(tree.GetById(1)->Expanded, 0);
    panel->FindNode(1)->setExpanded(true);
    // Map 2 is a map outside the dragged branch, so nothing but the read-only setting stands
    // against this drop.
    panel->DropNode(panel->FindNode(4), panel->FindNode(2));
    Select(4);
    EXPECT_EQ(panel->TreeView1->PopupMenu, nullptr);
    EXPECT_EQ(tree.DisplayOrder, order);
    EXPECT_EQ(tree.GetById(1)->Expanded, 0);
    EXPECT_EQ(tree.GetById(4)->ParentId, 0);
    EXPECT_FALSE(panel->TreeView1->dragEnabled());
}

// ---- commands

TEST_F(MapTreePanel, NewMapsGoUnderTheRootOrTheSelectedMap)
{
    panel->LoadMapTree();
    Select(0);
    QString caption;
    bool sameAsParentOffered = true;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            caption = f.windowTitle();
            // Ids 1 to 4 are taken, the area counting as well, so the new map gets 5 and a default
            // name made from it.
            EXPECT_EQ(f.OverEdit1->text(), "MAP0005");
            sameAsParentOffered = f.ModeButtons[0][0]->isEnabled();
            f.DialEdit1->SetValue(40);
            f.ButtonOk->click();
        }});
        panel->Menu_Game_NewUnit->trigger();
    }
    EXPECT_EQ(caption, "The preparation of the map - ID:0005");
    EXPECT_FALSE(sameAsParentOffered);
    EXPECT_EQ(Outline(), "0 Game\n  1 MAP0001\n    2 Town\n    3 Harbour\n  4 Cave\n  5 MAP0005\n");
    EXPECT_EQ(panel->TreeView1->currentItem(), panel->FindNode(5));
    const TTavMapTreeItem* item = tree.GetById(5);
    EXPECT_EQ(item->Kind, TTavMapTreeItem::KindMap);
    // Mode 0 means taking the parent's setting. The root is no map and has none to give, so the
    // new item starts with 1.
    EXPECT_EQ(item->MusicMode, 1) << "a top-level map takes no setting from a parent";
    EXPECT_EQ(item->EncounterSteps, 25);
    EXPECT_EQ(tree.ActiveMapId, 5);
    EXPECT_EQ(map.Id, 5);
    EXPECT_EQ(map.Width, 40);
    // Only the width was changed in the dialog; 15 is the height it offered.
    EXPECT_EQ(map.Height, 15);
    EXPECT_TRUE(map.Modified);

    // Under a map the new map takes the current tile set; the same-as-parent modes stay 0.
    Select(4);
    // The second tile set must exist before the dialog opens, or its list would have no entry to
    // preselect.
    DbChipSet->GetOrCreate(2)->Name = "Second";
    map.ChipSetId = 2;
    map.Modified = 1;
    int chipSet = 0;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            // The list counts from 0 and tile set ids from 1, so index 1 stands for set 2.
            chipSet = f.ComboBox1->currentIndex() + 1;
            f.ButtonOk->click();
        }});
        panel->Menu_Map_NewUnit->trigger();
    }
    EXPECT_EQ(chipSet, 2);
    EXPECT_EQ(tree.GetById(6)->ParentId, 4);
    EXPECT_EQ(tree.GetById(6)->MusicMode, 0);
    EXPECT_TRUE(Parked(4)) << "the map left behind was parked";
    panel->SaveMapTree();
    EXPECT_TRUE(FileExists(project.Path() + "Map0005.tmu"));
    EXPECT_TRUE(FileExists(project.Path() + "Map0006.tmu"));
    // Emptying the tree first makes sure the depth comes from the file: Cave is at depth 1, its
    // child at 2.
    tree.Clear();
    tree.LoadFromFile();
    EXPECT_EQ(tree.GetById(6)->Depth, 2);
}

TEST_F(MapTreePanel, ShrinkingAMapDeletesTheEventsAndStartPositionsOutside)
{
    panel->LoadMapTree();
    Select(2);
    auto addEvent = [this](int32_t Id, int X, int Y) {
        TTavEventItem* e = map.Events.GetOrCreate(Id);
        e->X = X;
        e->Y = Y;
    };
    addEvent(1, 3, 3);
    // The map shrinks from 25 x 18 to 20 x 15, so the last column is 19 and the last row 14. This
    // event stands on the first column outside, and the next one on the first row outside.
    addEvent(2, 20, 10);
    addEvent(3, 10, 15);
    // Column 22 is inside the old width and outside the new one, so the party's start position has
    // to be cleared.
    tree.StartPositions.SetX(0, 22);
    bool keepScrollSeen = false;
    // KeepScroll is set only while the change is announced, so it has to be read inside the
    // notification; afterwards it is false again.
    panel->OnChange = [&](QObject*) { keepScrollSeen = panel->KeepScroll; };
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            f.OverEdit1->setText("Village");
            f.DialEdit1->SetValue(20);
            f.DialEdit2->SetValue(15);
            f.ButtonOk->click();
        }});
        panel->Menu_Map_Proerty->trigger();
    }
    EXPECT_TRUE(keepScrollSeen);
    EXPECT_FALSE(panel->KeepScroll);
    EXPECT_EQ(panel->FindNode(2)->text(0), "Village");
    EXPECT_EQ(tree.GetById(2)->Name, "Village");
    EXPECT_EQ(map.Width, 20);
    ASSERT_EQ(map.Events.GetCount(), 1);
    EXPECT_EQ(map.Events.GetItem(0)->Id, 1);
    EXPECT_EQ(tree.StartPositions.GetMapId(0), 0);
    EXPECT_EQ(tree.StartPositions.GetX(0), 0);
    EXPECT_TRUE(map.Modified);
}

TEST_F(MapTreePanel, AreasAreAddedUnderTheirMapAndEdited)
{
    panel->LoadMapTree();
    Select(4);
    TTavAreaRect offered;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDArea>(Form);
            // Copied inside the answer to see the rectangle as offered, before OK is clicked.
            // Right and bottom are exclusive, so 20 and 15 cover all of Cave.
            offered = f.AreaRect;
            EXPECT_EQ(f.OverEdit1->text(), "AREA0005");
            f.ButtonOk->click();
        }});
        panel->Menu_Map_NewArea->trigger();
    }
    EXPECT_EQ(offered.Right, 20) << "the whole map";
    EXPECT_EQ(offered.Bottom, 15);
    const TTavMapTreeItem* area = tree.GetById(5);
    EXPECT_EQ(area->Kind, TTavMapTreeItem::KindArea);
    EXPECT_EQ(area->ParentId, 4);
    EXPECT_TRUE(area->Modified);
    EXPECT_EQ(panel->TreeView1->currentItem(), panel->FindNode(5));
    // Selecting the new area keeps its parent map loaded.
    EXPECT_EQ(map.Id, 4);
    EXPECT_EQ(panel->TreeView1->PopupMenu, panel->PopupMenu3);

    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDArea>(Form);
            f.OverEdit1->setText("Deep end");
            f.ButtonOk->click();
        }});
        panel->Menu_Area_Proerty->trigger();
    }
    EXPECT_EQ(panel->FindNode(5)->text(0), "Deep end");
    EXPECT_EQ(tree.GetById(5)->Name, "Deep end");
}

TEST_F(MapTreePanel, DeletingAMapTakesItsBranchAndTheStartPositionsOnIt)
{
    panel->LoadMapTree();
    Select(1);
    {
        // The first round answers No, to show that the question alone changes neither the tree nor
        // the map.
        TScopedMessageBoxAnswerer boxes({IDNO});
        panel->Menu_Map_Delete->trigger();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "Delete MAP0001. Ok?");
        EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNO | MB_ICONEXCLAMATION);
    }
    EXPECT_NE(tree.GetById(2), nullptr) << "No deletes nothing";
    {
        TScopedMessageBoxAnswerer boxes({IDYES});
        panel->Menu_Map_Delete->trigger();
    }
    EXPECT_EQ(Outline(), "0 Game\n  4 Cave\n");
    EXPECT_EQ(tree.GetById(2), nullptr);
    // The start position was on map 2, which goes only because it lies under the deleted map 1.
    EXPECT_EQ(tree.StartPositions.GetMapId(0), 0) << "the party stood on a deleted map";
    EXPECT_EQ(panel->TreeView1->currentItem(), panel->FindNode(0)) << "the parent is selected";
    EXPECT_EQ(map.Width, 0);
    EXPECT_TRUE(panel->IsModified());
    panel->SaveMapTree();
    // The project files of the whole branch are gone after saving, while Cave, outside the branch,
    // keeps its file.
    EXPECT_FALSE(FileExists(project.Path() + "Map0001.tmu"));
    EXPECT_FALSE(FileExists(project.Path() + "Map0002.tmu"));
    EXPECT_TRUE(FileExists(project.Path() + "Map0004.tmu"));
}

TEST_F(MapTreePanel, CopyAndPasteAWholeMap)
{
    panel->LoadMapTree();
    Select(1);
    // 77 differs from the 25 that every fixture item gets, so it shows that the item's settings
    // travel with the copy.
    tree.GetById(1)->EncounterSteps = 77;
    // The edit is not saved, so finding 5123 in the pasted map proves that the copy took the map
    // from memory and not the file with 5001.
    Draw(5123);
    panel->Menu_Map_Copy->trigger();
    ASSERT_TRUE(ClipboardHasBlock(ClipboardFormatMap));
    Select(0);
    panel->UpdatePopupMenus();
    EXPECT_TRUE(panel->Menu_Game_Paste->isEnabled());
    panel->Menu_Game_Paste->trigger();
    // A numbered name takes the new id; the children of the copied map stay where they were.
    EXPECT_EQ(Outline(), "0 Game\n  1 MAP0001\n    2 Town\n    3 Harbour\n  4 Cave\n  5 MAP0005\n");
    const TTavMapTreeItem* pasted = tree.GetById(5);
    EXPECT_EQ(pasted->EncounterSteps, 77);
    EXPECT_EQ(pasted->ParentId, 0);
    EXPECT_EQ(pasted->Depth, 1);
    EXPECT_EQ(pasted->Kind, TTavMapTreeItem::KindMap);
    EXPECT_TRUE(pasted->Modified);
    EXPECT_EQ(map.Id, 5);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5123);
    // The pasted map is in the temporary folder at once and reaches the project only with the next
    // save.
    EXPECT_TRUE(Parked(5));

    // A map with a name of its own keeps it, pasted under another map.
    Select(2);
    panel->Menu_Map_Copy->trigger();
    Select(4);
    panel->Menu_Map_Paste->trigger();
    EXPECT_EQ(tree.GetById(6)->Name, "Town");
    EXPECT_EQ(tree.GetById(6)->ParentId, 4);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5002);

    panel->SaveMapTree();
    EXPECT_EQ(ProjectCorner(5), 5123);
    EXPECT_EQ(ProjectCorner(6), 5002);
}

TEST_F(MapTreePanel, ADamagedMapBlockPastesNothing)
{
    panel->LoadMapTree();
    Select(1);
    panel->Menu_Map_Copy->trigger();
    std::string good;
    // A real copy is the starting point, so each damaged block differs from a working one in a
    // known way.
    ASSERT_TRUE(ClipboardGetBlock(ClipboardFormatMap, good));
    TTavMapTreeItem area(0);
    area.Kind = TTavMapTreeItem::KindArea;
    TMemoryStream areaRecord;
    area.SaveToStream(areaRecord);
    TMapClipboardBlock areaBlock{"X", good.substr(4 + 8), areaRecord.Bytes()};
    // Overwrites the first four bytes with N, lowest byte first: 0x0102 becomes 02 01 00 00. Bytes
    // is passed by value, so the good block stays intact.
    auto withLength = [](std::string Bytes, uint32_t N) {
        for (int i = 0; i < 4; ++i)
            Bytes[size_t(i)] = char((N >> (8 * i)) & 0xFF);
        return Bytes;
    };
    // The length field counts what follows its own four bytes. For a good block of 100 bytes that
    // is 96, so a length of 100 claims four bytes too many. Half the block gives 50 bytes with a
    // matching length of 46, and one extra byte gives 101 with 97, so those two pass the length
    // check and must fail in the content.
    const std::pair<const char*, std::string> damaged[] = {
        {"too short", "\x02\x00"},
        {"length beyond the block", withLength(good, uint32_t(good.size()))},
        {"cut in the map", withLength(good.substr(0, good.size() / 2), uint32_t(good.size() / 2 - 4))},
        {"bytes after the item", withLength(good + "\x05", uint32_t(good.size() - 3))},
        {"an area's record", EncodeMapClipboardBlock(areaBlock)},
    };
    for (const auto& [what, bytes] : damaged) {
        ClipboardSetBlock(ClipboardFormatMap, bytes);
        Select(0);
        panel->Menu_Game_Paste->trigger();
        // 5 is the next free id, so an item there would mean that the paste went through in part.
        EXPECT_EQ(tree.GetById(5), nullptr) << what;
        EXPECT_EQ(Outline(), "0 Game\n  1 MAP0001\n    2 Town\n    3 Harbour\n  4 Cave\n") << what;
    }
    // The good block still pastes.
    ClipboardSetBlock(ClipboardFormatMap, good);
    // The root is still selected from the loop. This paste shows that the refusals came from the
    // damage and not from the selection or the menu.
    panel->Menu_Game_Paste->trigger();
    EXPECT_NE(tree.GetById(5), nullptr);
}

TEST_F(MapTreePanel, ShiftingAMapMovesTheStartPositionsOnItWithWrapAround)
{
    panel->LoadMapTree();
    // The second start position is put on Cave, while the first stays on Town to show that other
    // maps are not touched.
    tree.StartPositions.SetMapId(1, 4);
    tree.StartPositions.SetX(1, 2);
    tree.StartPositions.SetY(1, 3);
    Select(4);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShift>(Form);
            f.RadioLeft->click();
            f.DialEdit1->SetValue(5);
            f.ButtonOk->click();
        }});
        panel->Menu_Map_Shift->trigger();
    }
    // 2 - 5 is -3, which wraps to 17 on 20 columns. The corner tile goes from column 0 to 15 in
    // the same way.
    EXPECT_EQ(tree.StartPositions.GetX(1), 17) << "20 columns, 5 to the left";
    EXPECT_EQ(tree.StartPositions.GetY(1), 3);
    EXPECT_EQ(tree.StartPositions.GetX(0), 4) << "a position on another map stays";
    EXPECT_EQ(map.LowerLayer.GetCell(15, 0), 5004) << "the corner tile moved with wrap-around";
    EXPECT_TRUE(Parked(4));
    EXPECT_TRUE(tree.GetById(4)->Modified);
}

TEST_F(MapTreePanel, DropsAreAllowedOnlyOntoMapsOutsideTheDraggedBranch)
{
    panel->LoadMapTree();
    struct Case {
        int32_t dragged, target;
        bool allowed;
    };
    // A map may go onto another map or the root, but not onto itself, a node of its own branch or
    // an area. Area 3 may be dropped on its own map 1 but not on map 4, and the root cannot be
    // dragged.
    const Case cases[] = {
        {2, 4, true},  {4, 1, true},  {1, 2, false}, {4, 3, false}, {3, 1, true},
        {3, 4, false}, {0, 4, false}, {4, 4, false}, {2, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel->CanDrop(panel->FindNode(c.dragged), panel->FindNode(c.target)), c.allowed)
            << c.dragged << " onto " << c.target;

    Select(1);
    panel->FindNode(1)->setExpanded(true);
    EXPECT_EQ(tree.GetById(1)->Expanded, 1) << "expanding writes the state back";
    panel->DropNode(panel->FindNode(1), panel->FindNode(4));
    EXPECT_EQ(Outline(), "0 Game\n  4 Cave\n    1 MAP0001\n      2 Town\n      3 Harbour\n");
    // An item taken out of a tree widget loses its expanded state, so the move has to restore it.
    EXPECT_TRUE(panel->FindNode(1)->isExpanded()) << "the moved branch keeps its state";
    EXPECT_EQ(panel->TreeView1->currentItem(), panel->FindNode(1));
    EXPECT_EQ(tree.GetById(1)->ParentId, 4);
    // The depths follow the move: Cave is 1, MAP0001 is 2 and Town, carried along, is 3.
    EXPECT_EQ(tree.GetById(2)->Depth, 3);
    EXPECT_TRUE(panel->IsModified()) << "the root is marked";
    panel->SaveMapTree();
    // With the tree in memory emptied, the outline after loading can only come from the saved
    // file.
    tree.Clear();
    panel->LoadMapTree();
    EXPECT_EQ(Outline(), "0 Game\n  4 Cave\n    1 MAP0001\n      2 Town\n      3 Harbour\n");
}

TEST_F(MapTreePanel, ThePopupMenuShortcutsWorkOnTheTree)
{
    panel->LoadMapTree();
    Select(1);
    // The shortcuts belong to the tree's menus, so the tree needs the keyboard focus.
    panel->TreeView1->setFocus();
    // Puts a block of another format on the clipboard, so a map block left there earlier cannot
    // make the next check pass.
    ClipboardSetBlock(ClipboardFormatTiles, "x");
    QTest::keyClick(panel->TreeView1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ClipboardHasBlock(ClipboardFormatMap));
    {
        // Answering No keeps map 1, as only the appearance of the question matters here.
        TScopedMessageBoxAnswerer boxes({IDNO});
        QTest::keyClick(panel->TreeView1, Qt::Key_Delete);
        EXPECT_EQ(boxes.Requests().size(), 1u);
    }
    // The root's menu has no delete entry.
    Select(0);
    {
        // No answer is supplied because no question may come up; the recorded requests confirm it.
        TScopedMessageBoxAnswerer boxes;
        QTest::keyClick(panel->TreeView1, Qt::Key_Delete);
        EXPECT_TRUE(boxes.Requests().empty());
    }
    QTest::keyClick(panel->TreeView1, Qt::Key_Menu);
    EXPECT_TRUE(panel->PopupMenu1->isVisible());
    // Closes the popup so that it does not stay open beyond the test.
    panel->PopupMenu1->close();
}

} // namespace
