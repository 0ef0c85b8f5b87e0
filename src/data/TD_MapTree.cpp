/*
 * Keeps a project's maps and areas as items in an id-sorted catalog, and their tree order as a
 * separate list of ids, DisplayOrder; that order and each item's Depth together decide where a
 * subtree ends. Editing goes through AddMap and DeleteMap, or through a tree view filled by
 * FillTreeView and read back by ReadTreeView. Modified marks and RemovedIds collect what
 * SaveToFile has to copy into or delete from the project folder. The field tables describe the
 * stored members to the catalog code, while the tree's reader and writer handle the parts around
 * the catalog in one fixed order.
 */
#include "TD_MapTree.h"

#include "Paths.h"
#include "ProjSettings.h"
#include "TD_Map.h"

#include <algorithm>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

// SaveTreeToWriter writes this first and LoadTreeFromReader compares it exactly, so changing it
// would make tree files already saved unreadable.
static const char MapTreeSignature[] = "TavMapTree";

// ---- TTavEncountItem

const TCatalogFieldTable& TTavEncountItem::Fields() const
{
    // Built on the first call and shared by all items of the type: the entries name members, not
    // objects, so one table is enough.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavEncountItem>,
                                          {
                                              FieldInt<1, &TTavEncountItem::MonGroupId, 0>,
                                          }};
    return table;
}

// ---- TTavMapTreeItem

const TCatalogFieldTable& TTavMapTreeItem::Fields() const
{
    // The numbers are field ids, not positions, and jump from 7 to 11 and on. Modified has no
    // entry because it only describes the state of the temporary folder.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavMapTreeItem>,
                                          {
                                              FieldString<1, &TTavMapTreeItem::Name, true>,
                                              FieldInt<2, &TTavMapTreeItem::ParentId, 0>,
                                              FieldInt<3, &TTavMapTreeItem::Depth, 0>,
                                              FieldBuffer<4, &TTavMapTreeItem::Kind>,
                                              FieldInt<5, &TTavMapTreeItem::ScrollX, 0>,
                                              FieldInt<6, &TTavMapTreeItem::ScrollY, 0>,
                                              FieldByte<7, &TTavMapTreeItem::Expanded, 0>,
                                              FieldBuffer<11, &TTavMapTreeItem::MusicMode>,
                                              FieldRecord<12, &TTavMapTreeItem::Music>,
                                              FieldBuffer<21, &TTavMapTreeItem::BattleBackMode>,
                                              FieldString<22, &TTavMapTreeItem::BattleBackName, true>,
                                              FieldBuffer<31, &TTavMapTreeItem::TeleportMode>,
                                              FieldBuffer<32, &TTavMapTreeItem::EscapeMode>,
                                              FieldBuffer<33, &TTavMapTreeItem::SaveMode>,
                                              FieldList<41, &TTavMapTreeItem::Encounters>,
                                              FieldInt<44, &TTavMapTreeItem::EncounterSteps, 25>,
                                              FieldBuffer<51, &TTavMapTreeItem::AreaRect>,
                                          }};
    return table;
}

void TTavMapTreeItem::Clear()
{
    MusicMode = 0;
    Music.Clear();
    BattleBackMode = 0;
    BattleBackName.clear();
    TeleportMode = 0;
    EscapeMode = 0;
    SaveMode = 0;
    Encounters.Clear();
    // Matches the value given in the field table. A newly constructed item holds 0 here until
    // Clear is called or the field is set.
    EncounterSteps = 25;
}

// ---- TTavMapStartPosition

template <int Index, int Part> static TCatalogField StartPositionField()
{
    // Each vehicle gets its own block of ten field numbers, with map id, x and y as 1, 2 and 3
    // inside it: Index 2 with Part 1 gives 2 * 10 + 1 + 1 = 22, the x of the third position. Index
    // and Part are template parameters, so the lambda needs no capture.
    return {Index * 10 + Part + 1, [](TCatalogBaseItem& item, TCatalogVarData& d) {
                auto& p = static_cast<TTavMapStartPosition&>(item).Positions[Index];
                d.SetInteger(Part == 0 ? &p.MapId : Part == 1 ? &p.X : &p.Y, 0);
            }};
}

const TCatalogFieldTable& TTavMapStartPosition::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavMapStartPosition>,
                                          {
                                              StartPositionField<0, 0>(),
                                              StartPositionField<0, 1>(),
                                              StartPositionField<0, 2>(),
                                              StartPositionField<1, 0>(),
                                              StartPositionField<1, 1>(),
                                              StartPositionField<1, 2>(),
                                              StartPositionField<2, 0>(),
                                              StartPositionField<2, 1>(),
                                              StartPositionField<2, 2>(),
                                              StartPositionField<3, 0>(),
                                              StartPositionField<3, 1>(),
                                              StartPositionField<3, 2>(),
                                          }};
    return table;
}

// The constructor depends on this call: the members of TPosition have no initial values of their
// own and would otherwise be indeterminate.
void TTavMapStartPosition::Clear()
{
    for (int i = 0; i < Count; ++i)
        ClearPosition(i);
}

static bool IsStartIndex(int index)
{
    // The one bounds check behind Get, Set and ClearPosition, so an index of -1 or 4 never reaches
    // the array.
    return index >= 0 && index < TTavMapStartPosition::Count;
}

int32_t TTavMapStartPosition::Get(int index, int32_t TPosition::*part) const
{
    return IsStartIndex(index) ? Positions[index].*part : 0;
}

void TTavMapStartPosition::Set(int index, int32_t TPosition::*part, int32_t value)
{
    if (IsStartIndex(index))
        Positions[index].*part = value;
}

void TTavMapStartPosition::ClearPosition(int index)
{
    if (IsStartIndex(index))
        Positions[index] = {0, 0, 0};
}

// ---- TTavMapTree

TTavMapTreeItem* TTavMapTree::Lookup(int32_t id) const
{
    // The catalog is sorted by id; the root 0 stands first, so ids are not positions.
    int lo = 0;
    int hi = GetCount() - 1;
    // Halves the range until the id is found or the range is empty; an empty catalog starts with
    // hi at -1 and skips the loop. With ids 0, 1, 4, 7 and a search for 4, mid is 1 (id 1, too
    // small), then 2, which matches. An unsorted catalog would make existing items look absent.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        TTavMapTreeItem* item = GetItem(mid);
        if (item->Id == id)
            return item;
        if (item->Id < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

bool TTavMapTree::IsModified() const
{
    // Checked apart from the marks, because a deleted map has no item left that could carry one.
    if (!RemovedIds.empty())
        return true;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->Modified)
            return true;
    return false;
}

int TTavMapTree::GetOrderIndex(int32_t id) const
{
    int index = 0;
    for (int32_t entry : DisplayOrder) {
        // Stale entries do not count. With the order 0, 9, 4 and no item 9, id 4 is at index 1 and
        // id 9 gives -1.
        if (!Lookup(entry))
            continue;
        if (entry == id)
            return index;
        ++index;
    }
    return -1;
}

void TTavMapTree::Clear()
{
    TCatalog::Clear();
    DisplayOrder.clear();
    RemovedIds.clear();
    StartPositions.Clear();
}

void TTavMapTree::ForgetRemovedId(int32_t id)
{
    // SaveToFile deletes the files of removed ids after it has committed the maps, so an id left
    // here would cost a re-added map its new project file.
    RemovedIds.erase(std::remove(RemovedIds.begin(), RemovedIds.end(), id), RemovedIds.end());
}

// Runs after items have been deleted, since an entry counts as stale only when Lookup no longer
// finds it. The remaining entries keep their order.
void TTavMapTree::CompactDisplayOrder()
{
    DisplayOrder.erase(std::remove_if(DisplayOrder.begin(), DisplayOrder.end(),
                                      [this](int32_t id) { return Lookup(id) == nullptr; }),
                       DisplayOrder.end());
}

TTavMapTreeItem* TTavMapTree::AddMap(int32_t parentId, int32_t id)
{
    TTavMapTreeItem* item = GetOrCreate(id);
    ForgetRemovedId(id);
    item->ParentId = parentId;
    // Without a parent item the depth stays as it was, 0 for a new item, and the id ends up at the
    // end of the order.
    const TTavMapTreeItem* parent = Lookup(parentId);
    if (parent)
        item->Depth = parent->Depth + 1;

    // An id listed already moves to its new place rather than appearing twice.
    DisplayOrder.erase(std::remove(DisplayOrder.begin(), DisplayOrder.end(), id), DisplayOrder.end());
    // Searched only after the erase above, which shifts entries and invalidates iterators.
    const auto parentAt = std::find(DisplayOrder.begin(), DisplayOrder.end(), parentId);
    if (parent && parentAt != DisplayOrder.end()) {
        // The parent's subtree ends at the first later entry that is not deeper than it.
        for (auto it = parentAt + 1; it != DisplayOrder.end(); ++it) {
            const TTavMapTreeItem* entry = Lookup(*it);
            // With the order 0, 1, 2, 3 at depths 0, 1, 2, 1, a new map 9 under parent 1 passes 2
            // and stops at 3, giving 0, 1, 2, 9, 3. Entries without an item say nothing about
            // depth and are passed over.
            if (entry && entry->Depth <= parent->Depth) {
                // The insert invalidates the loop's iterators, so the method has to return here.
                DisplayOrder.insert(it, id);
                return item;
            }
        }
    }
    // Reached when the parent is absent or unlisted, or when its subtree runs to the end of the
    // list.
    DisplayOrder.push_back(id);
    return item;
}

void TTavMapTree::DeleteMap(int32_t id)
{
    // Requires both a list entry and an item, which is why Lookup(id) can be dereferenced below.
    // An id that fails this deletes nothing; only stale entries are dropped.
    const auto at = std::find_if(DisplayOrder.begin(), DisplayOrder.end(),
                                 [this, id](int32_t entry) { return entry == id && Lookup(entry); });
    if (at == DisplayOrder.end()) {
        CompactDisplayOrder();
        return;
    }
    const int32_t depth = Lookup(id)->Depth;
    // The whole subtree is collected before anything is deleted, because the scan needs the depth
    // of items that DeleteById takes away. At depths 1, 2, 3, 1, deleting the first entry also
    // takes the next two and stops at the fourth.
    std::vector<int32_t> removed{id};
    for (auto it = at + 1; it != DisplayOrder.end(); ++it) {
        const TTavMapTreeItem* entry = Lookup(*it);
        if (!entry)
            continue;
        if (entry->Depth <= depth)
            break;
        removed.push_back(*it);
    }
    for (int32_t gone : removed) {
        if (std::find(RemovedIds.begin(), RemovedIds.end(), gone) == RemovedIds.end())
            RemovedIds.push_back(gone);
        DeleteById(gone);
    }
    // Start positions on any of the deleted maps and areas are no longer on a map.
    for (int i = 0; i < TTavMapStartPosition::Count; ++i)
        if (std::find(removed.begin(), removed.end(), StartPositions.GetMapId(i)) != removed.end())
            StartPositions.ClearPosition(i);
    CompactDisplayOrder();
}

void TTavMapTree::FillTreeView(TTavMapTreeView& view, bool includeAreas) const
{
    view.ClearNodes();
    // Maps item ids to their nodes, both to find parents and to keep an item from being added
    // twice.
    std::unordered_map<int32_t, TTavMapTreeView::TNode> nodes;
    std::vector<std::pair<const TTavMapTreeItem*, TTavMapTreeView::TNode>> created;
    auto add = [&](const TTavMapTreeItem* item, TTavMapTreeView::TNode parent) {
        TTavMapTreeView::TNode node = view.AddNode(parent, item->Name, item->Id, item->Kind);
        nodes[item->Id] = node;
        created.emplace_back(item, node);
    };
    auto parentNode = [&](const TTavMapTreeItem* item) -> TTavMapTreeView::TNode {
        const auto it = nodes.find(item->ParentId);
        return it == nodes.end() ? nullptr : it->second;
    };

    // The stored order first: parents before their children.
    for (int32_t id : DisplayOrder) {
        const TTavMapTreeItem* item = Lookup(id);
        if (!item || nodes.count(id) || (item->Kind == TTavMapTreeItem::KindArea && !includeAreas))
            continue;
        // Only depth 0 makes a top-level node in this pass. A deeper item whose parent has no node
        // yet is left to the second pass instead of being put at the wrong level.
        if (item->Depth == 0)
            add(item, nullptr);
        else if (TTavMapTreeView::TNode parent = parentNode(item))
            add(item, parent);
    }
    // Then whatever is still missing, in id order. A damaged file may name a parent that has
    // no node yet: that parent's chain is placed first, and an item whose chain leads nowhere
    // (or round in a circle) becomes a top-level node.
    for (int i = 0; i < GetCount(); ++i) {
        const TTavMapTreeItem* item = GetItem(i);
        if (nodes.count(item->Id))
            continue;
        std::vector<const TTavMapTreeItem*> chain{item};
        // Climbs towards the root until the parent is missing, already has a node or is in the
        // chain. If 5 names 7 as parent and 7 names 5, the chain is 5, 7; adding it in reverse
        // makes 7 top-level, since 5 has no node yet, and puts 5 below it.
        while (item->Id != 0) {
            const TTavMapTreeItem* parent = Lookup(item->ParentId);
            if (!parent || nodes.count(parent->Id) ||
                std::find(chain.begin(), chain.end(), parent) != chain.end())
                break;
            chain.push_back(parent);
            item = parent;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            add(*it, (*it)->Id == 0 ? nullptr : parentNode(*it));
    }
    // Done last, so that a node already has its children when it is expanded.
    for (const auto& [item, node] : created)
        if (item->Expanded)
            view.ExpandNode(node);
}

void TTavMapTree::ReadTreeView(const TTavMapTreeView& view)
{
    // The order is rebuilt from the nodes alone: an item without a node stays in the catalog but
    // leaves the list.
    DisplayOrder.clear();
    std::unordered_set<int32_t> listed;
    const int count = view.NodeCount();
    for (int i = 0; i < count; ++i) {
        TTavMapTreeView::TNode node = view.NodeAt(i);
        const int32_t id = view.NodeItemId(node);
        TTavMapTreeItem* item = Lookup(id);
        if (!item || !listed.insert(id).second)
            continue;
        // A top-level node has no parent to take an id from, so its item keeps the ParentId it
        // had.
        if (TTavMapTreeView::TNode parent = view.NodeParent(node))
            item->ParentId = view.NodeItemId(parent);
        // AddMap and DeleteMap find subtree ends by Depth, so it must follow every move made in
        // the view.
        item->Depth = view.NodeLevel(node);
        item->Expanded = view.NodeExpanded(node) ? 1 : 0;
        DisplayOrder.push_back(id);
    }
}

void TTavMapTree::SelectActiveNode(TTavMapTreeView& view) const
{
    const int count = view.NodeCount();
    for (int i = 0; i < count; ++i) {
        TTavMapTreeView::TNode node = view.NodeAt(i);
        // When no node carries the active id, the view's selection is left alone.
        if (view.NodeItemId(node) == ActiveMapId) {
            view.SelectNode(node);
            return;
        }
    }
}

void TTavMapTree::LoadTreeFromReader(TBerReader& reader)
{
    std::string signature;
    reader.ReadBERString(signature);
    if (signature != MapTreeSignature)
        throw EReadError("A reading error from the stream");
    DisplayOrder.clear();
    // The catalog has to be read before the display order, whose ids are checked against it with
    // Lookup.
    TCatalog::LoadFromReader(reader);
    const int32_t count = reader.ReadBER();
    // Every entry takes at least one byte.
    if (count < 0)
        throw EReadError();
    reader.Require(count);
    std::unordered_set<int32_t> listed;
    // No id is listed twice, so the number of items is also a limit: a count of 1000 with 40 items
    // reserves room for 40.
    DisplayOrder.reserve(static_cast<size_t>(std::min(count, GetCount())));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t id = reader.ReadBER();
        if (Lookup(id) && listed.insert(id).second)
            DisplayOrder.push_back(id);
    }
    ActiveMapId = reader.ReadBER();
    StartPositions.Clear();
    StartPositions.LoadFromReader(reader);
}

void TTavMapTree::SaveTreeToWriter(TBerWriter& writer)
{
    writer.WriteBERString(MapTreeSignature);
    TCatalog::SaveToWriter(writer);
    // Stale entries are filtered out before the count is written, because the reader takes exactly
    // that many ids before it reads the active map id.
    std::vector<int32_t> order;
    order.reserve(DisplayOrder.size());
    for (int32_t id : DisplayOrder)
        if (Lookup(id))
            order.push_back(id);
    writer.WriteBER(static_cast<int32_t>(order.size()));
    for (int32_t id : order)
        writer.WriteBER(id);
    writer.WriteBER(ActiveMapId);
    StartPositions.SaveToWriter(writer);
}

void TTavMapTree::LoadTreeFromStream(TStream& stream)
{
    ReadFromStream(stream, [this](TBerReader& reader) { LoadTreeFromReader(reader); });
}

void TTavMapTree::SaveTreeToStream(TStream& stream)
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveTreeToWriter(writer); });
}

void TTavMapTree::LoadFromFile()
{
    RemovedIds.clear();
    // The parked files of the tree held until now; the folder is looked up once, not per map.
    const std::string parked = TTavBaseMapUnit::TempMapFolder();
    // Works from the ids of the old tree, so it has to come before the new one is read.
    for (int i = 0; i < GetCount(); ++i) {
        TTavMapTreeItem* item = GetItem(i);
        DeleteFileInFolder(parked, TTavBaseMapUnit::MapFileName(item->Id));
        item->Modified = 0;
    }
    const std::string bytes = ReadWholeFile(ResolveFileNoCase(ProjectFolder, FileName));
    TBerReader reader(bytes);
    LoadTreeFromReader(reader);
}

void TTavMapTree::SaveToFile()
{
    if (GetCount() == 0)
        return;
    // Until the tree file is written, the old tree on disk must stay usable: parked maps are
    // copied into the project but stay parked and marked, and removed maps keep their files.
    std::vector<int32_t> failed;
    std::vector<int32_t> committed;
    TTavMap scratch;
    for (int i = 0; i < GetCount(); ++i) {
        TTavMapTreeItem* item = GetItem(i);
        // Only items of kind map are committed; a mark on another kind is just cleared at the end.
        if (!item->Modified || item->Kind != TTavMapTreeItem::KindMap)
            continue;
        try {
            scratch.LoadFromTempChecked(item->Id);
        } catch (const std::exception&) {
            // Committing what could not be read would overwrite the good project file.
            failed.push_back(item->Id);
            continue;
        }
        scratch.SaveToProject(item->Id);
        committed.push_back(item->Id);
    }
    // Built in memory first: the file gets one large write rather than one per field.
    TBerWriter bytes;
    SaveTreeToWriter(bytes);
    // The turning point of the save: an exception up to here skips every deletion and leaves the
    // marks set, so the save can be repeated.
    WriteFileAtomically(ResolveFileNoCase(ProjectFolder, FileName), bytes.Take());

    for (int32_t id : committed)
        scratch.DeleteFromTemp(id);
    for (int32_t id : RemovedIds)
        scratch.DeleteFromProject(id);
    RemovedIds.clear();
    for (int i = 0; i < GetCount(); ++i) {
        TTavMapTreeItem* item = GetItem(i);
        // A failed map keeps its mark, so IsModified stays true and the next save tries it again.
        if (std::find(failed.begin(), failed.end(), item->Id) == failed.end())
            item->Modified = 0;
    }
    if (!failed.empty()) {
        std::string names;
        for (int32_t id : failed)
            names += (names.empty() ? "" : ", ") + TTavBaseMapUnit::MapFileName(id);
        // Thrown only after all other work is done, so a caller catching it has a saved tree and
        // the ids that still need attention.
        throw EMapCommitError(
            "The edited copy of " + names + " is missing or damaged; the project's file was kept", failed);
    }
}
