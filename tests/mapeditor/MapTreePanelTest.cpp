// The map tree panel: loading the tree and the active map, parking edited maps when another node
// is selected, areas, saving, and the commands of its popup menus.
#include "MapTreePanel.h"

#include "Clipboard.h"
#include "MapPropertyDialogs.h"
#include "MapShiftDialogs.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "DialEdit.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "MapTreeFixture.h"

namespace {

using mapedtest::MapTreeFixture;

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
        panel->MapTree = &tree;
        panel->Map = &map;
        panel->ViewWidth = 200;
        panel->ViewHeight = 100;
        panel->OnChange = [this](QObject*) { ++changes; };
        panel->resize(220, 320);
        panel->show();
        TFormMapShift::LastDirection = 0;
        TFormMapShift::LastAmount = 1;
    }
    void TearDown() override
    {
        panel.reset();
        MapTreeFixture::TearDown();
    }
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
        for (QTreeWidgetItemIterator it(panel->TreeView1); *it; ++it) {
            int level = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++level;
            out += std::string(size_t(level) * 2, ' ') + std::to_string(TMapTreeWidgetView::ItemIdOf(*it)) +
                   " " + (*it)->text(0).toStdString() + "\n";
        }
        return out;
    }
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
             tree.LoadFromFile();
             tree.DeleteById(0);
             tree.SaveToFile();
         }},
    };
    for (const Case& c : cases) {
        WriteProject();
        c.damage();
        try {
            panel->LoadMapTree();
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
    EXPECT_TRUE(tree.GetById(1)->Modified);
    EXPECT_EQ(ProjectCorner(1), 5001) << "the project keeps its file until saving";
    EXPECT_TRUE(panel->IsModified());

    Select(1);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 5100) << "read from the temporary folder";
    EXPECT_EQ(tree.ActiveMapId, 1);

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
    EXPECT_EQ(tree.GetById(3)->ScrollY, (3 + 9) * 16 - 50);
    EXPECT_EQ(panel->TreeView1->PopupMenu, panel->PopupMenu3);

    Draw(5222);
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
    Draw(5200);
    ASSERT_TRUE(Parked(1));
    panel->LoadMapTree();
    EXPECT_FALSE(Parked(1));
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
    Select(4);
    panel->ClearMapTree();
    EXPECT_EQ(panel->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(map.Width, 0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(panel->TreeView1->PopupMenu, nullptr);
}

TEST_F(MapTreePanel, ReadOnlyPanelHasNoMenusAndNeverWritesTheTreeBack)
{
    panel->SetReadOnly(true);
    panel->LoadMapTree();
    const std::vector<int32_t> order = tree.DisplayOrder;
    ASSERT_EQ(tree.GetById(1)->Expanded, 0);
    panel->FindNode(1)->setExpanded(true);
    panel->DropNode(panel->FindNode(4), panel->FindNode(2));
    Select(4);
    EXPECT_EQ(panel->TreeView1->PopupMenu, nullptr);
    EXPECT_EQ(tree.DisplayOrder, order);
    EXPECT_EQ(tree.GetById(1)->Expanded, 0);
    EXPECT_EQ(tree.GetById(4)->ParentId, 0);
    EXPECT_FALSE(panel->TreeView1->dragEnabled());
}

} // namespace
