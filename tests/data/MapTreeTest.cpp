/*
 * Checks the map tree: its items, their display order, the exchange with a tree view and the
 * saving of the whole project tree. Edited maps are parked in a temporary folder and their items
 * marked as modified; SaveToFile writes the tree, moves the marked maps into the project and
 * deletes the files of removed maps. Many tests therefore set a parked file and its mark as a
 * pair, or leave one out on purpose. FakeMapTreeView stands in for the panel, so drags and
 * read-backs run without a window.
 */
#include "FakeMapTreeView.h"
#include "Paths.h"
#include "ProjSettings.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TestBytes.h"
#include "TestFolders.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The item stays in the tree, and the returned pointer lets a test go on setting fields. AddMap
// puts it in the display order and works out its depth from the parent, so the parent should be
// added first.
TTavMapTreeItem* Add(TTavMapTree& tree, int32_t parent, int32_t id, uint8_t kind = TTavMapTreeItem::KindMap)
{
    TTavMapTreeItem* item = tree.AddMap(parent, id);
    item->Kind = kind;
    // Sixteen bytes are just enough for any id: "AREA", up to 11 characters for a 32-bit number
    // and the closing zero. Ids are padded to four digits, so 3 gives MAP0003.
    char name[16];
    std::snprintf(name, sizeof name, kind == TTavMapTreeItem::KindArea ? "AREA%.4d" : "MAP%.4d", id);
    item->Name = id == 0 ? "Game" : name;
    return item;
}

// The tree as a new project makes it: the root, then maps under it in the given layout of
// (parent, id) pairs, with the view read back so depths are the view's.
void Build(TTavMapTree& tree, std::initializer_list<std::pair<int32_t, int32_t>> maps)
{
    tree.Clear();
    Add(tree, 0, 0, TTavMapTreeItem::KindRoot);
    for (auto [parent, id] : maps)
        Add(tree, parent, id);
    // AddMap(0, 0) makes the root its own parent and so gives it depth 1, which would push each
    // map below it one level too deep. Reading the filled view back sets the root to 0 and the
    // others to match.
    FakeMapTreeView view;
    tree.FillTreeView(view, true);
    tree.ReadTreeView(view);
}

std::vector<int32_t> Order(const TTavMapTree& tree)
{
    return tree.DisplayOrder;
}

// Gives the same bytes SaveToFile puts on disk, signature included, without touching a project
// folder or any parked maps.
std::string Saved(TTavMapTree& tree)
{
    TMemoryStream s;
    tree.SaveTreeToStream(s);
    return s.Bytes();
}

class MapTreeFiles : public ::testing::Test {
protected:
    // Parked maps live in the process's temporary folder: each test starts with none.
    void SetUp() override
    {
        ProjectFolder = project.Path();
        DeleteFolderTree(TTavBaseMapUnit::TempMapFolder());
    }
    void TearDown() override
    {
        // The parking folder is emptied again here because it is shared by the whole process and
        // does not go away with the temporary project.
        ProjectFolder.clear();
        DeleteFolderTree(TTavBaseMapUnit::TempMapFolder());
    }

    // A map file in the project folder (or parked) whose width tells it apart.
    void WriteMap(int32_t id, int32_t width, bool parked)
    {
        TTavMap map;
        map.SetWidth(width);
        if (parked)
            map.SaveToTemp(id);
        else
            map.SaveToProject(id);
    }
    // Uses the checked load, so a missing or damaged project file raises instead of passing for a
    // cleared map of width 20.
    int32_t ProjectMapWidth(int32_t id)
    {
        TTavMap map;
        map.LoadFromFileChecked(TTavBaseMapUnit::ProjectMapPath(id));
        return map.Width;
    }
    bool Parked(int32_t id) { return FileExists(TTavBaseMapUnit::TempMapPath(id)); }

    ardtest::TempProject project;
};

TEST(MapTree, RootOnlyFileBytes)
{
    TTavMapTree tree;
    Add(tree, 0, 0, TTavMapTreeItem::KindRoot);
    // After the signature come the item count and each item as its id, its fields and a closing
    // 00. Then follow the count of the display order, its ids, the active id and the start
    // positions, whose own 00 closes the file.
    const std::string expected = Bytes("0A") + "TavMapTree" +
                                 Bytes("01 00" // one item, id 0
                                       "01 04") +
                                 "Game" +
                                 Bytes("03 01 01"                      // depth 1: the root is its own parent
                                       "04 01 00"                      // kind root
                                       "0B 01 00"                      // music mode
                                       "0C 08 01 05 28 4F 46 46 29 00" // music "(OFF)"
                                       "15 01 00 1F 01 00 20 01 00 21 01 00"
                                       "29 01 00" // no encounters
                                       "2C 01 00" // 0 steps until its creator sets them
                                       "33 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                       "00"
                                       "01 00" // display order
                                       "00"    // active id
                                       "00");  // no start positions
    EXPECT_EQ(Hex(Saved(tree)), Hex(expected));
}

TEST(MapTree, ItemDefaultsAndStartPositionAccess)
{
    // Read from a file an item starts from Clear: no field 44 means 25 steps.
    TTavMapTreeItem read(3);
    // Only a parent (field 2) and a kind (field 4) are stored, so every other value must come from
    // the defaults.
    TMemoryStream record(Bytes("02 01 01 04 01 01 00"));
    read.LoadFromStream(record);
    EXPECT_EQ(read.EncounterSteps, 25);
    EXPECT_EQ(read.ParentId, 1);
    EXPECT_EQ(read.Kind, 1);
    TTavMapTree tree;
    // An item made by AddMap starts with 0 steps, unlike one read from a file, so whoever adds a
    // map has to set them.
    EXPECT_EQ(tree.AddMap(0, 5)->EncounterSteps, 0);

    read.Name = "Cave";
    read.Depth = 2;
    read.AreaRect = {1, 2, 3, 4};
    read.MusicMode = 2;
    read.Encounters.GetOrCreate(1)->MonGroupId = 7;
    read.Clear();
    EXPECT_EQ(read.Name, "Cave") << "Clear keeps the tree fields";
    EXPECT_EQ(read.Depth, 2);
    EXPECT_EQ(read.AreaRect.Bottom, 4);
    EXPECT_EQ(read.MusicMode, 0);
    EXPECT_EQ(read.Encounters.GetCount(), 0);
    EXPECT_EQ(read.Encounters.GetItem(0), nullptr);

    TTavMapStartPosition start;
    // Valid indexes run from 0 to 3. Just outside them, setting must do nothing and reading must
    // give 0.
    for (int index : {-1, 4}) {
        start.SetMapId(index, 9);
        start.SetX(index, 9);
        EXPECT_EQ(start.GetMapId(index), 0);
        EXPECT_EQ(start.GetX(index), 0);
        EXPECT_EQ(start.GetY(index), 0);
    }
    start.SetMapId(3, 4);
    start.SetX(3, 5);
    start.SetY(3, 6);
    start.SetX(0, 1);
    TMemoryStream s;
    start.SaveToStream(s);
    // Each start position takes three field numbers beginning at 10 * index + 1, for map id, x and
    // y, so index 3 uses 31 to 33 (hex 1F to 21). Zeros are left out: index 0 writes only its x,
    // as field 2.
    EXPECT_EQ(Hex(s.Bytes()), "02 01 01 1F 01 04 20 01 05 21 01 06 00");
}

TEST(MapTree, AddMapKeepsPreOrderUnderDeepBranches)
{
    TTavMapTree tree;
    // 0 / 1 / 2 / 3, then 4 under the root
    Build(tree, {{0, 1}, {1, 2}, {2, 3}, {0, 4}});
    ASSERT_EQ(Order(tree), (std::vector<int32_t>{0, 1, 2, 3, 4}));

    Add(tree, 2, 5); // below 2, whose subtree is followed by the shallower 4
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 1, 2, 3, 5, 4}));
    // One more than its parent 2, which the read-back in Build put at depth 2.
    EXPECT_EQ(tree.GetById(5)->Depth, 3);
    Add(tree, 1, 6); // a parent with children: after its whole subtree
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 4}));
    Add(tree, 4, 7); // last branch: appended
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 4, 7}));
    Add(tree, 99, 8); // no such parent
    EXPECT_EQ(Order(tree).back(), 8);

    // Deleting 4 takes only its own subtree.
    tree.DeleteMap(4);
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 8}));
    // The branch is listed with the deleted map first and its sub-maps after it. Map 8 followed 7
    // in the order but belongs to no part of this branch, so it stays.
    EXPECT_EQ(tree.RemovedIds, (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(tree.GetOrderIndex(8), 6);
    EXPECT_EQ(tree.GetOrderIndex(4), -1);
}

TEST(MapTree, DeleteMapRemovesTheBranchAndItsStartPositions)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {1, 2}, {1, 3}, {0, 4}});
    tree.StartPositions.SetMapId(0, 1); // party on the deleted map itself
    tree.StartPositions.SetX(0, 5);
    tree.StartPositions.SetMapId(1, 3); // small ship on a sub-map
    tree.StartPositions.SetY(1, 7);
    tree.StartPositions.SetMapId(2, 4); // large ship elsewhere
    tree.StartPositions.SetX(2, 8);
    // Building the tree must not count as a change, or the check after the deletion would prove
    // nothing.
    ASSERT_FALSE(tree.IsModified());

    tree.DeleteMap(1);
    EXPECT_EQ(tree.RemovedIds, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 4}));
    for (int32_t id : {1, 2, 3})
        EXPECT_EQ(tree.GetById(id), nullptr) << id;
    // A start position on any map of the deleted branch is reset as a whole, so no coordinates are
    // left behind without a map.
    for (int index : {0, 1})
        EXPECT_EQ(tree.StartPositions.GetMapId(index) + tree.StartPositions.GetX(index) +
                      tree.StartPositions.GetY(index),
                  0)
            << index;
    EXPECT_EQ(tree.StartPositions.GetMapId(2), 4);
    EXPECT_EQ(tree.StartPositions.GetX(2), 8);
    EXPECT_TRUE(tree.IsModified());

    // Taking a removed id again cancels the deletion of its file.
    Add(tree, 0, 2);
    // If 2 stayed in the list, the next save would delete the project file of the map that now
    // uses this id.
    EXPECT_EQ(tree.RemovedIds, (std::vector<int32_t>{1, 3}));

    tree.DeleteMap(77); // absent: nothing happens
    EXPECT_EQ(tree.RemovedIds, (std::vector<int32_t>{1, 3}));
}

TEST(MapTree, ClearForgetsRemovedIdsAndStartPositions)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {0, 2}});
    tree.StartPositions.SetMapId(0, 2);
    tree.DeleteMap(1);
    tree.Clear();
    EXPECT_FALSE(tree.HasMaps());
    EXPECT_TRUE(tree.DisplayOrder.empty());
    EXPECT_TRUE(tree.RemovedIds.empty());
    EXPECT_EQ(tree.StartPositions.GetMapId(0), 0);
    // The deletion above had made the tree modified; clearing drops that together with the list of
    // removed ids.
    EXPECT_FALSE(tree.IsModified());
}

TEST(MapTree, FillAndReadBackTheTreeView)
{
    TTavMapTree tree;
    Add(tree, 0, 0, TTavMapTreeItem::KindRoot);
    Add(tree, 0, 1);
    Add(tree, 1, 3, TTavMapTreeItem::KindArea);
    Add(tree, 1, 2);
    Add(tree, 0, 4);
    tree.GetById(1)->Expanded = 1;
    // The depths are set by hand because this tree was not built through a view and its root still
    // has the depth 1 that AddMap gave it.
    for (auto [id, depth] : {std::pair{0, 0}, {1, 1}, {3, 2}, {2, 2}, {4, 1}})
        tree.GetById(id)->Depth = depth;
    // Map 5 under 4 is missing from the order; the order names a missing id.
    tree.GetOrCreate(5)->ParentId = 4;
    tree.GetById(5)->Name = "Lost";
    tree.DisplayOrder.push_back(42);

    FakeMapTreeView view;
    tree.FillTreeView(view, true);
    EXPECT_EQ(view.Outline(), "0 Game\n"
                              "  1 MAP0001 +\n"
                              "    3 AREA0003\n"
                              "    2 MAP0002\n"
                              "  4 MAP0004\n"
                              "    5 Lost\n")
        << "the map missing from the order comes from the id-order pass";
    EXPECT_EQ(view.Find(3)->Image, 2);
    EXPECT_EQ(view.Find(0)->Image, 0);

    // The same view is filled a second time, so the old nodes have to be cleared first or each
    // item would show up twice. Area 3 now comes after map 2 although the display order has it
    // first.
    tree.FillTreeView(view, false);
    EXPECT_EQ(view.Outline(), "0 Game\n"
                              "  1 MAP0001 +\n"
                              "    2 MAP0002\n"
                              "    3 AREA0003\n"
                              "  4 MAP0004\n"
                              "    5 Lost\n")
        << "areas left out of the first pass are placed after the maps";

    tree.ActiveMapId = 2;
    tree.SelectActiveNode(view);
    ASSERT_NE(view.Selected, nullptr);
    EXPECT_EQ(view.Selected->ItemId, 2);

    // A drop of 1 under 4, then the read-back.
    view.MoveUnder(view.Find(1), view.Find(4));
    view.Find(4)->Expanded = true;
    tree.ReadTreeView(view);
    // The order is taken from the view alone: 1 was dropped behind 5, the child 4 already had, and
    // 2 stands before 3 because of the last fill. The id 42 is gone, and 5 has gained its place.
    EXPECT_EQ(Order(tree), (std::vector<int32_t>{0, 4, 5, 1, 2, 3}));
    EXPECT_EQ(tree.GetById(0)->Depth, 0);
    EXPECT_EQ(tree.GetById(0)->ParentId, 0) << "top-level nodes keep their parent";
    EXPECT_EQ(tree.GetById(1)->ParentId, 4);
    EXPECT_EQ(tree.GetById(1)->Depth, 2);
    EXPECT_EQ(tree.GetById(3)->Depth, 3);
    EXPECT_EQ(tree.GetById(4)->Expanded, 1);

    // Filling a new view from what was read back has to give the same outline, which also covers
    // the expanded marks.
    FakeMapTreeView again;
    tree.FillTreeView(again, true);
    EXPECT_EQ(again.Outline(), view.Outline());
}

TEST(MapTree, FillingADamagedTreeNeverFails)
{
    TTavMapTree tree;
    Add(tree, 0, 0, TTavMapTreeItem::KindRoot);
    // 7 and 8 name each other; 9 names a missing parent; 6 comes before its parent 10 in id order.
    for (auto [id, parent] : {std::pair{6, 10}, {7, 8}, {8, 7}, {9, 50}, {10, 0}}) {
        TTavMapTreeItem* item = tree.GetOrCreate(id);
        item->ParentId = parent;
        item->Depth = 3;
        item->Name = std::to_string(id);
    }
    FakeMapTreeView view;
    tree.FillTreeView(view, true);
    // The root and the five damaged items, each exactly once. The fake view counts only nodes that
    // can be reached from the top level, so an item hung on a lost parent would be missing here.
    EXPECT_EQ(view.NodeCount(), 6);
    // The nesting follows the parents and ignores the wrong depth 3. 10 is placed before 6
    // although its id is higher, the circle of 7 and 8 is broken by putting 8 at the top level,
    // and so is 9, whose parent does not exist.
    EXPECT_EQ(view.Outline(), "0 Game\n"
                              "  10 10\n"
                              "    6 6\n"
                              "8 8\n"
                              "  7 7\n"
                              "9 9\n");
}

TEST_F(MapTreeFiles, RoundTripThroughTheFile)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {1, 2}, {0, 5}});
    Add(tree, 1, 3, TTavMapTreeItem::KindArea)->AreaRect = {1, 2, 10, 12};
    TTavMapTreeItem* item = tree.GetById(2);
    item->MusicMode = 2;
    item->Music.FileName = "Town";
    item->Music.Volume = 80;
    item->BattleBackMode = 2;
    item->BattleBackName = "Grass";
    item->TeleportMode = 1;
    item->EscapeMode = 2;
    item->SaveMode = 1;
    item->Encounters.GetOrCreate(1)->MonGroupId = 4;
    item->Encounters.GetOrCreate(2)->MonGroupId = 9;
    item->EncounterSteps = 40;
    item->ScrollX = 320;
    item->ScrollY = -64;
    tree.ActiveMapId = 2;
    tree.StartPositions.SetMapId(0, 2);
    tree.StartPositions.SetX(0, 3);
    tree.StartPositions.SetY(3, 11);
    tree.SaveToFile();
    const std::string bytes = project.Read("HOLMIR.tmt");

    TTavMapTree back;
    back.LoadFromFile();
    // Equal bytes alone would not reveal a field that saving leaves out, since both sides would
    // lack it. The checks of single values below cover that.
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.DisplayOrder, tree.DisplayOrder);
    EXPECT_EQ(back.ActiveMapId, 2);
    EXPECT_EQ(back.GetActiveItem()->Music.FileName, "Town");
    // Items are fetched by position from 0, so position 1 is the encounter created with id 2.
    EXPECT_EQ(back.GetById(2)->Encounters.GetItem(1)->MonGroupId, 9);
    EXPECT_EQ(back.GetById(2)->ScrollY, -64);
    EXPECT_EQ(back.GetById(3)->AreaRect.Right, 10);
    EXPECT_EQ(back.StartPositions.GetX(0), 3);
    EXPECT_EQ(back.StartPositions.GetY(3), 11);
}

TEST_F(MapTreeFiles, LoadDropsOrderEntriesNamingNoItemOrOneTwice)
{
    // Two items, each an id, a kind field and a closing 00: id 0 of kind 0 and id 1 of kind 1.
    const std::string items = Bytes("02 00 04 01 00 00 01 04 01 01 00");
    // The order claims five entries, 0, 7, 1, 0 and 1. The 7 names no item and the last two are
    // repeats, so 0 and 1 remain; the 01 after them is the active id and the final 00 the empty
    // start positions.
    project.Write("HOLMIR.tmt", Bytes("0A") + "TavMapTree" + items + Bytes("05 00 07 01 00 01 01 00"));
    TTavMapTree tree;
    tree.LoadFromFile();
    EXPECT_EQ(tree.DisplayOrder, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(tree.GetOrderIndex(1), 1);
    EXPECT_EQ(tree.ActiveMapId, 1);
}

TEST_F(MapTreeFiles, BrokenFilesRaise)
{
    TTavMapTree tree;
    EXPECT_THROW(tree.LoadFromFile(), EStreamError) << "no file";

    struct Case {
        const char* what;
        std::string bytes;
    };
    // A count must be checked against the bytes left before it is used. 7F asks for 127 order
    // entries, 8F FF FF FF 70 is -16 as a 32-bit number, and 85 00 is 5 * 128 = 640 items with a
    // single byte after it.
    const Case cases[] = {
        {"wrong signature", Bytes("0A") + "TavMapUnit" + Bytes("00 00 00 00")},
        {"order count beyond the file", Bytes("0A") + "TavMapTree" + Bytes("00 7F")},
        {"negative order count", Bytes("0A") + "TavMapTree" + Bytes("00 8F FF FF FF 70 00 00")},
        {"cut before the start positions", Bytes("0A") + "TavMapTree" + Bytes("00 00 00")},
        {"item count beyond the file", Bytes("0A") + "TavMapTree" + Bytes("85 00 00")},
    };
    for (const Case& c : cases) {
        project.Write("HOLMIR.tmt", c.bytes);
        EXPECT_THROW(tree.LoadFromFile(), EReadError) << c.what;
    }
    project.Write("HOLMIR.tmt", cases[0].bytes);
    try {
        tree.LoadFromFile();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "A reading error from the stream");
    }
}

TEST_F(MapTreeFiles, LoadDeletesTheParkedFilesOfTheTreeHeldBefore)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {0, 2}});
    tree.SaveToFile();
    WriteMap(1, 30, true);
    WriteMap(7, 30, true); // not in the tree
    tree.GetById(1)->Modified = 1;
    tree.DeleteMap(2);
    // Loading gives up the unsaved edits: the parked copy of map 1 goes, so a later save cannot
    // commit it over the project's map. Only ids of the tree held before are touched, which is why
    // 7 stays parked.
    tree.LoadFromFile();
    EXPECT_FALSE(Parked(1));
    EXPECT_TRUE(Parked(7));
    EXPECT_FALSE(tree.IsModified());
    EXPECT_NE(tree.GetById(2), nullptr) << "the file's tree, not the one edited since";
}

TEST_F(MapTreeFiles, SaveCommitsParkedMapsAndDeletesRemovedOnes)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {1, 2}, {1, 3}, {0, 4}});
    for (int32_t id : {1, 2, 3, 4})
        WriteMap(id, 20 + id, false);
    // The project has map 4 at width 24 and the parked copy is 44 wide, so the width tells which
    // of them ended up in the project.
    WriteMap(4, 44, true);
    tree.GetById(4)->Modified = 1;
    // The root has no map file, so its mark must neither make the save look for a parked one nor
    // turn it into a failed commit.
    tree.GetById(0)->Modified = 1; // a drag marks the root
    tree.DeleteMap(1);

    tree.SaveToFile();
    EXPECT_FALSE(tree.IsModified());
    EXPECT_FALSE(Parked(4));
    EXPECT_EQ(ProjectMapWidth(4), 44);
    TTavMap committed;
    committed.LoadFromProject(4);
    EXPECT_EQ(committed.SaveCount, 2) << "parking saved it once, committing once more";
    for (const char* gone : {"Map0001.tmu", "Map0002.tmu", "Map0003.tmu"})
        EXPECT_FALSE(project.Exists(gone)) << gone;

    TTavMapTree back;
    back.LoadFromFile();
    EXPECT_EQ(back.DisplayOrder, (std::vector<int32_t>{0, 4}));
}

TEST_F(MapTreeFiles, SaveWithoutChangesOnlyWritesTheTree)
{
    TTavMapTree tree;
    tree.SaveToFile(); // an empty tree writes nothing
    EXPECT_FALSE(project.Exists("HOLMIR.tmt"));
    Build(tree, {{0, 1}});
    WriteMap(1, 33, false);
    WriteMap(1, 55, true); // parked, but the item is not marked
    tree.SaveToFile();
    EXPECT_TRUE(project.Exists("HOLMIR.tmt"));
    // The mark on the item decides, not the presence of a parked file: the project keeps width 33
    // and the parked 55 is left alone.
    EXPECT_EQ(ProjectMapWidth(1), 33);
    EXPECT_TRUE(Parked(1));
}

TEST_F(MapTreeFiles, SaveNeverCommitsAMissingOrDamagedParkedMap)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {0, 2}, {0, 3}});
    for (int32_t id : {1, 2, 3})
        WriteMap(id, 30 + id, false);
    tree.GetById(1)->Modified = 1; // parked file missing
    tree.GetById(2)->Modified = 1; // parked file damaged
    std::string damaged = ReadWholeFile(TTavBaseMapUnit::ProjectMapPath(2));
    // Half of a good file still begins with a valid signature, so the damage shows only when the
    // whole record is read before it is committed.
    damaged.resize(damaged.size() / 2);
    WriteFileAtomically(TTavBaseMapUnit::TempMapPath(2), damaged);
    WriteMap(3, 63, true);
    tree.GetById(3)->Modified = 1;
    tree.GetById(3)->Name = "Renamed";

    // The error comes after the rest of the work is done: it lists all ids that failed, while map
    // 3 and the tree file are already written.
    try {
        tree.SaveToFile();
        ADD_FAILURE() << "the failed commit must be reported";
    } catch (const EMapCommitError& e) {
        EXPECT_EQ(e.FailedIds, (std::vector<int32_t>{1, 2}));
    }
    EXPECT_EQ(ProjectMapWidth(1), 31);
    EXPECT_EQ(ProjectMapWidth(2), 32);
    // The marks of the failed maps stay, so the next save tries them again.
    EXPECT_EQ(tree.GetById(1)->Modified, 1);
    EXPECT_EQ(tree.GetById(2)->Modified, 1);
    EXPECT_TRUE(tree.IsModified());
    EXPECT_EQ(ProjectMapWidth(3), 63) << "the good map is committed all the same";
    EXPECT_EQ(tree.GetById(3)->Modified, 0);
    TTavMapTree back;
    back.LoadFromFile();
    EXPECT_EQ(back.GetById(3)->Name, "Renamed") << "and the tree is written";
}

TEST_F(MapTreeFiles, NewProjectFlowCommitsTheFirstMap)
{
    // What making a project does: the root alone, then map 1 parked and committed.
    TTavMapTree tree;
    tree.Clear();
    TTavMapTreeItem* root = tree.AddMap(0, 0);
    root->Kind = TTavMapTreeItem::KindRoot;
    root->Name = "Quest";
    tree.ActiveMapId = 0;
    tree.SaveToFile();
    TTavMapTreeItem* first = tree.AddMap(0, 1);
    first->Kind = TTavMapTreeItem::KindMap;
    first->Name = "MAP0001";
    // AddMap leaves the steps at 0, so the creator has to set the usual 25 itself.
    first->EncounterSteps = 25;
    // Without this mark the save below would leave the map in the parking folder and the project
    // without a file for it.
    first->Modified = 1;
    TTavMap map;
    map.Clear();
    map.SetWidth(100);
    map.SetHeight(100);
    map.SaveToTemp(1);
    tree.ActiveMapId = 1;
    tree.SaveToFile();

    EXPECT_FALSE(tree.IsModified());
    EXPECT_FALSE(Parked(1));
    TTavMap committed;
    committed.LoadFromProject(1);
    EXPECT_EQ(committed.Width, 100);
    EXPECT_EQ(committed.UpperLayer.Cells.size(), 10000u);
    // Parking the map was its first save and the commit the second, as each save to a file counts.
    EXPECT_EQ(committed.SaveCount, 2);

    TTavMapTree back;
    back.LoadFromFile();
    EXPECT_EQ(back.GetActiveItem()->Name, "MAP0001");
    EXPECT_EQ(back.GetById(1)->EncounterSteps, 25);
    EXPECT_EQ(back.DisplayOrder, (std::vector<int32_t>{0, 1}));
    FakeMapTreeView view;
    back.FillTreeView(view, true);
    back.SelectActiveNode(view);
    EXPECT_EQ(view.Outline(), "0 Quest\n  1 MAP0001\n");
    ASSERT_NE(view.Selected, nullptr);
    EXPECT_EQ(view.Selected->ItemId, 1);
}

TEST_F(MapTreeFiles, FailedTreeWriteRaisesAndKeepsTheOldFile)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}});
    tree.SaveToFile();
    const std::string before = project.Read("HOLMIR.tmt");
    // The project folder now leads through a plain file, so the tree cannot be written there. The
    // project member still knows the real folder, where the old tree file must be unchanged.
    ProjectFolder = project.Write("blocker") + "/";
    Add(tree, 0, 2);
    EXPECT_THROW(tree.SaveToFile(), EStreamError);
    EXPECT_EQ(project.Read("HOLMIR.tmt"), before);
}

TEST_F(MapTreeFiles, FailedTreeWriteChangesNothingTheOldTreeReliesOn)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}, {0, 2}});
    WriteMap(1, 31, false);
    WriteMap(2, 32, false);
    tree.SaveToFile();
    WriteMap(1, 41, true);
    tree.GetById(1)->Modified = 1;
    // Map 3 has no file in the project, so its parked copy is the only one and must outlive a
    // failed save.
    Add(tree, 0, 3)->Modified = 1;
    WriteMap(3, 43, true);
    tree.DeleteMap(2);

    // A folder standing where the tree file should be: every map write works, the tree's fails.
    ::unlink((project.Path() + "HOLMIR.tmt").c_str());
    project.MakeDir("HOLMIR.tmt");
    EXPECT_THROW(tree.SaveToFile(), EStreamError);
    // All that the save needs for another try must survive: the marks, the list of removed ids and
    // the parked files. The file of map 2 may be deleted only once a tree that no longer lists it
    // has been written.
    EXPECT_TRUE(tree.IsModified());
    EXPECT_EQ(tree.GetById(1)->Modified, 1);
    EXPECT_EQ(tree.GetById(3)->Modified, 1);
    EXPECT_EQ(tree.RemovedIds, (std::vector<int32_t>{2}));
    EXPECT_EQ(ProjectMapWidth(2), 32) << "the old tree still lists the deleted map";
    EXPECT_TRUE(Parked(1));
    EXPECT_TRUE(Parked(3));

    // Once the tree can be written, the same save completes.
    ::rmdir((project.Path() + "HOLMIR.tmt").c_str());
    // Nothing is set up again before this call, so it can succeed only with what the failed save
    // left in place.
    tree.SaveToFile();
    EXPECT_FALSE(tree.IsModified());
    EXPECT_FALSE(project.Exists("Map0002.tmu"));
    EXPECT_EQ(ProjectMapWidth(1), 41);
    EXPECT_EQ(ProjectMapWidth(3), 43);
    EXPECT_FALSE(Parked(1));
    EXPECT_FALSE(Parked(3));
    TTavMapTree back;
    back.LoadFromFile();
    EXPECT_EQ(back.DisplayOrder, (std::vector<int32_t>{0, 1, 3}));
}

TEST_F(MapTreeFiles, LoadNeverDeletesThroughALinkInThePlaceOfTheParkingFolder)
{
    TTavMapTree tree;
    Build(tree, {{0, 1}});
    tree.SaveToFile();
    ardtest::TempFolder elsewhere;
    const std::string victim = elsewhere.Write("Map0001.tmu", "someone else's file");
    // Written without a closing slash, since symlink and lstat below must work on the entry itself
    // and not on the folder behind it.
    const std::string parking = GetTempDir() + "HOLMIRTMP";
    // The entry has to be gone first, because symlink fails where something already exists.
    DeleteFolderTree(parking);
    ASSERT_EQ(::symlink(elsewhere.Path().c_str(), parking.c_str()), 0);
    // Marked as in the earlier load test, map 1 has a parked file that loading would delete, and
    // through the link that path leads to the file in the other folder.
    tree.GetById(1)->Modified = 1;
    tree.LoadFromFile();
    EXPECT_EQ(elsewhere.Read("Map0001.tmu"), "someone else's file");
    struct stat st {};
    // lstat looks at the entry without following it. With stat, a link that was still there would
    // also be reported as a folder and the check would pass wrongly.
    ASSERT_EQ(::lstat(parking.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << "the link is replaced by a private folder";
    EXPECT_EQ(TTavBaseMapUnit::TempMapFolder(), parking + "/");
}

} // namespace
