// The map tree panel: the project's maps as a tree (the root named after the game, maps under
// the root or other maps, areas under their map). Selecting a node makes its map the current
// map: the previous one is parked in the temporary folder when it has unsaved changes, then the
// selected one is read from the temporary folder (when it was changed since the project was
// opened) or from the project. Popup menus create maps and areas, edit their properties, copy
// and paste whole maps (clipboard format 568), delete and shift maps; dragging re-parents a map.
// The same panel serves read-only inside the map place picker.
#pragma once

#include "ControlEvents.h"
#include "ListControls.h"
#include "TD_MapTree.h"

#include <QWidget>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QTreeWidgetItem;
class TTavMap;
class TTavPicturedMap;

// Clipboard format of a whole map: a 32-bit length n, then n bytes: the map's name as a
// compressed string, the map record and the map tree item record.
inline constexpr unsigned ClipboardFormatMap = 568;
inline constexpr const char* MapTreeBrokenText = "Map tree data break. This project can't be read";
// Ids of new maps and areas are the first free ones up to this.
inline constexpr int32_t MaxMapTreeId = 9999;

// Raised by LoadMapTree when the project's map tree cannot be read or has no root.
class EMapTreeBroken : public std::runtime_error {
public:
    EMapTreeBroken() : std::runtime_error(MapTreeBrokenText) {}
};

// A map on the clipboard, as the copy command writes it.
struct TMapClipboardBlock {
    std::string Name;
    std::string MapRecord;
    std::string ItemRecord;
};
std::string EncodeMapClipboardBlock(const TMapClipboardBlock& Block);
// Checks the whole block before anything is used: the length word must match the bytes, the
// map and item records must read back completely and the item must be a map. False when it is
// damaged; Map and Item then hold nothing useful.
bool DecodeMapClipboardBlock(const std::string& Bytes, std::string& Name, TTavMap& Map,
                             TTavMapTreeItem& Item);

// The map tree's view of a tree widget: the nodes are the widget's items, the item id their data.
class TMapTreeWidgetView : public TTavMapTreeView {
public:
    explicit TMapTreeWidgetView(QTreeWidget* Tree) : FTree(Tree) {}
    void ClearNodes() override;
    TNode AddNode(TNode Parent, const std::string& Text, int32_t ItemId, int ImageIndex) override;
    void ExpandNode(TNode Node) override;
    void SelectNode(TNode Node) override;
    int NodeCount() const override;
    TNode NodeAt(int Index) const override;
    int32_t NodeItemId(TNode Node) const override;
    TNode NodeParent(TNode Node) const override;
    int NodeLevel(TNode Node) const override;
    bool NodeExpanded(TNode Node) const override;
    // The widget's nodes changed behind the view's back (a drop).
    void Invalidate() { FOrderValid = false; }

    static int32_t ItemIdOf(const QTreeWidgetItem* Node);

private:
    const std::vector<QTreeWidgetItem*>& Order() const;
    QTreeWidget* FTree;
    mutable std::vector<QTreeWidgetItem*> FOrder;
    mutable bool FOrderValid = false;
};

class TFormMapTree;

// The panel's tree: the program's tree control with dropping of maps under other nodes.
class TMapTreeWidget : public TSmartTreeView {
    Q_OBJECT
public:
    explicit TMapTreeWidget(TFormMapTree* Panel);

protected:
    void startDrag(Qt::DropActions Actions) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    TFormMapTree* FPanel;
    QTreeWidgetItem* FDragged = nullptr;
};

class TFormMapTree : public QWidget {
    Q_OBJECT
public:
    explicit TFormMapTree(QWidget* Parent = nullptr);
    ~TFormMapTree() override;

    // Components.
    TMapTreeWidget* TreeView1;
    QMenu* PopupMenu1;
    QAction* Menu_Game_NewUnit;
    QAction* Menu_Game_Paste;
    QMenu* PopupMenu2;
    QAction* Menu_Map_Proerty;
    QAction* Menu_Map_NewUnit;
    QAction* Menu_Map_NewArea;
    QAction* Menu_Map_Copy;
    QAction* Menu_Map_Paste;
    QAction* Menu_Map_Delete;
    QAction* Menu_Map_Shift;
    QMenu* PopupMenu3;
    QAction* Menu_Area_Proerty;
    QAction* Menu_Area_Delete;

    // Fired when another node is selected or the current map's properties changed.
    TNotifyEvent OnChange;
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    // When set, selecting its map shows a copy of it instead of its file (the place picker
    // shows the editor's unsaved map this way).
    TTavMap* PreviewMap = nullptr;
    // The map editor's client size, for centring areas.
    int ViewWidth = 0;
    int ViewHeight = 0;
    bool ShowAreas = true;
    // Set while OnChange reports a change of the current map's properties only.
    bool KeepScroll = false;

    // Reads the map tree file of the project and fills the tree; raises EMapTreeBroken when it
    // cannot be read or has no root.
    void LoadMapTree();
    // Fills the tree from the map tree, then selects the active map's node (which loads it).
    void FillTree();
    // Parks the current map in the temporary folder when it is modified, and marks its map
    // tree item (an area's map) modified.
    void StoreCurrentMap();
    // Parks the current map, then commits every changed map and writes the map tree file.
    void SaveMapTree();
    void ClearMapTree();
    bool IsModified() const;
    void SetReadOnly(bool Flag);
    bool ReadOnly() const { return FReadOnly; }
    // Selects the parent of the id's node and deletes the node.
    void DeleteNode(int32_t Id);

    QTreeWidgetItem* FindNode(int32_t Id) const;
    // The item of the selected node, or null.
    TTavMapTreeItem* SelectedItem() const;
    // The popup menu of the selected node (none when read-only or nothing is selected).
    QMenu* CurrentPopupMenu() const;
    // Enables the entries of the popup menus for the selection and the clipboard.
    void UpdatePopupMenus();
    // Whether Dragged may be dropped onto Target.
    bool CanDrop(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target) const;
    // Moves Dragged under Target as its last child, writes the tree back and marks the root.
    void DropNode(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target);

    // Handlers.
    void TreeView1Change();
    void TreeView1Click();
    void Menu_Map_NewUnitClick();
    void Menu_Map_ProertyClick();
    void Menu_Map_NewAreaClick();
    void Menu_Area_ProertyClick();
    void Menu_Map_DeleteClick();
    void Menu_Map_CopyClick();
    void Menu_Map_PasteClick();
    void Menu_Map_ShiftClick();

private:
    // The first id from 1 to 9999 that the map tree does not hold, or 0.
    int32_t FirstFreeId() const;
    // Writes the tree widget's order, parents, depths and expanded states into the map tree.
    void WriteTreeBack();
    // Adds a node for the item under the selected node and selects it (which loads its map).
    QTreeWidgetItem* AddChildNode(const TTavMapTreeItem& Item);
    QWidget* DialogOwner();
    void RepaintMainWindow();

    TMapTreeWidgetView FView;
    bool FReadOnly = false;
    bool FFilling = false;
};
