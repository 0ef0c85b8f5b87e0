// The map tree of a project: every map and area with its place in the tree and the settings
// that belong to it rather than to the map file, the display order of the tree view, the map
// shown in the editor and the start positions of the party and the vehicles. Stored as
// "HOLMIR.tmt" in the project folder:
//   the signature "TavMapTree" (length-prefixed string), the catalog of items, the display
//   order (count, then item ids), the active map id, the start-position record.
// Saving the tree is also when parked maps are copied into the project folder and the files
// of deleted maps are removed.
#pragma once

#include "Catalog.h"
#include "TD_System.h"

#include <cstdint>
#include <string>
#include <vector>

// A monster group that may be met on a map or area.
class TTavEncountItem : public TCatalogItem {
public:
    explicit TTavEncountItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override { MonGroupId = 1; }

    int32_t MonGroupId;
};

// Ids 1 to n.
class TTavEncount : public TCatalogOf<TTavEncountItem> {
public:
    TTavEncount() { ReuseItems(); }
};

// An area's rectangle on its map, in cells.
struct TTavAreaRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};
static_assert(sizeof(TTavAreaRect) == 16);

class TTavMapTreeItem : public TCatalogItem {
public:
    enum : uint8_t { KindRoot = 0, KindMap = 1, KindArea = 2 };

    // Every field zero or empty (encounter steps 0); Clear is not called.
    explicit TTavMapTreeItem(int32_t id) : TCatalogItem(id) {}
    const TCatalogFieldTable& Fields() const override;
    // Resets the settings (fields 11 on); name, place in the tree, scroll, expanded state,
    // kind and rectangle stay.
    void Clear() override;

    int32_t ParentId = 0;
    int32_t Depth = 0;
    uint8_t Kind = KindRoot;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    uint8_t Expanded = 0;
    uint8_t MusicMode = 0;
    TTavMusic Music;
    uint8_t BattleBackMode = 0;
    std::string BattleBackName;
    uint8_t TeleportMode = 0;
    uint8_t EscapeMode = 0;
    uint8_t SaveMode = 0;
    TTavEncount Encounters;
    int32_t EncounterSteps = 0;
    TTavAreaRect AreaRect;
    // Not stored: the map's newest version is parked in the temporary folder.
    uint8_t Modified = 0;
};

// The start positions of the party (index 0), the small ship, the large ship and the
// airship (1 to 3). A map id 0 means the position is not set.
class TTavMapStartPosition : public TCatalogBaseItem {
public:
    static constexpr int Count = 4;

    struct TPosition {
        int32_t MapId;
        int32_t X;
        int32_t Y;
    };

    TTavMapStartPosition() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    // 0 outside 0 to 3.
    int32_t GetMapId(int index) const { return Get(index, &TPosition::MapId); }
    int32_t GetX(int index) const { return Get(index, &TPosition::X); }
    int32_t GetY(int index) const { return Get(index, &TPosition::Y); }
    // Nothing outside 0 to 3.
    void SetMapId(int index, int32_t value) { Set(index, &TPosition::MapId, value); }
    void SetX(int index, int32_t value) { Set(index, &TPosition::X, value); }
    void SetY(int index, int32_t value) { Set(index, &TPosition::Y, value); }
    // Map id, x and y to 0.
    void ClearPosition(int index);

    TPosition Positions[Count];

private:
    int32_t Get(int index, int32_t TPosition::*part) const;
    void Set(int index, int32_t TPosition::*part, int32_t value);
};

// The tree control that shows the map tree, as the map tree works with it. Nodes are the
// view's own handles; a node's data is its item's id.
class TTavMapTreeView {
public:
    using TNode = void*;

    virtual ~TTavMapTreeView() = default;
    virtual void ClearNodes() = 0;
    // Appends a node as the last child of parent (nullptr: a top-level node) with the text,
    // the item id as data and the image index for both states; returns the new node.
    virtual TNode AddNode(TNode parent, const std::string& text, int32_t itemId, int imageIndex) = 0;
    virtual void ExpandNode(TNode node) = 0;
    virtual void SelectNode(TNode node) = 0;
    // The nodes in view order (parents before their children).
    virtual int NodeCount() const = 0;
    virtual TNode NodeAt(int index) const = 0;
    virtual int32_t NodeItemId(TNode node) const = 0;
    // nullptr for a top-level node.
    virtual TNode NodeParent(TNode node) const = 0;
    // 0 for a top-level node.
    virtual int NodeLevel(TNode node) const = 0;
    virtual bool NodeExpanded(TNode node) const = 0;
};

// Raised by SaveToFile when parked maps could not be committed; the rest was saved.
class EMapCommitError : public EStreamError {
public:
    EMapCommitError(const std::string& message, std::vector<int32_t> ids)
        : EStreamError(message), FailedIds(std::move(ids))
    {
    }
    std::vector<int32_t> FailedIds;
};

class TTavMapTree : public TCatalogOf<TTavMapTreeItem> {
public:
    static constexpr const char* FileName = "HOLMIR.tmt";

    // Lookups by id in the id-sorted catalog (the root 0 first, gaps allowed); nothing when absent.
    TTavMapTreeItem* GetById(int32_t id) const { return Lookup(id); }
    TTavMapTreeItem* FindById(int32_t id) const { return Lookup(id); }
    TTavMapTreeItem* GetActiveItem() const { return GetById(ActiveMapId); }
    bool HasMaps() const { return GetCount() > 0; }
    // Any item marked modified, or maps deleted since the last save.
    bool IsModified() const;
    // The position of the id in the display order, entries naming no item skipped; -1 when absent.
    int GetOrderIndex(int32_t id) const;
    // Frees every item and empties the display order, the removed ids and the start positions
    // (a project made or opened next inherits nothing). The active id stays.
    void Clear();

    // Creates (or takes) the item n under parent p and places it in the display order: after
    // the parent's subtree, before the first later entry that is not deeper than the parent.
    // Re-adding a removed id cancels the deletion of its file.
    TTavMapTreeItem* AddMap(int32_t parentId, int32_t id);
    // Removes the item and its subtree (in display order); their ids go to RemovedIds, and the
    // start positions on any of them are cleared.
    void DeleteMap(int32_t id);

    void FillTreeView(TTavMapTreeView& view, bool includeAreas) const;
    void ReadTreeView(const TTavMapTreeView& view);
    void SelectActiveNode(TTavMapTreeView& view) const;

    // Deletes the parked files of the items held now, then reads "HOLMIR.tmt" of ProjectFolder.
    // Display-order entries naming no item, or one already listed, are dropped. Errors pass on.
    void LoadFromFile();
    // Copies parked maps into the project folder, writes "HOLMIR.tmt" (through a temporary
    // file), and only then deletes the committed parked files and the files of removed maps
    // and clears the marks. Does nothing for an empty tree. A map whose parked file is
    // missing or damaged is not committed: its project file and its mark stay, the rest is
    // saved, and EMapCommitError names it. Write errors pass on at once and leave the marks,
    // the parked files, the removed ids and the removed maps' files as they were.
    void SaveToFile();

    // The five parts of the file, for the file and for tests.
    void LoadTreeFromReader(TBerReader& reader);
    void SaveTreeToWriter(TBerWriter& writer);
    void LoadTreeFromStream(TStream& stream);
    void SaveTreeToStream(TStream& stream);

    // Item ids in tree-view order (pre-order).
    std::vector<int32_t> DisplayOrder;
    // Ids of maps deleted since the last save.
    std::vector<int32_t> RemovedIds;
    int32_t ActiveMapId = 0;
    TTavMapStartPosition StartPositions;

private:
    TTavMapTreeItem* Lookup(int32_t id) const;
    void ForgetRemovedId(int32_t id);
    void CompactDisplayOrder();
};
