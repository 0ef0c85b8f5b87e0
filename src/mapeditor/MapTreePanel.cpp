/*
 * Shows a project's map tree in a Qt tree widget and keeps three things in step: the widget's
 * nodes, the records in MapTree and the one map held open in Map. Nodes and records are linked by
 * item id. Making another node current is the central step: a modified open map goes to its temp
 * copy, the new one is loaded, the node layout is read back into MapTree and OnChange fires.
 * Commands that add items rely on this, so they store the open map before the active id changes. A
 * small codec packs a map and its record for the clipboard.
 */
#include "MapTreePanel.h"

#include "Ber.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "MapGraphics.h"
#include "MapPropertyDialogs.h"
#include "MapShiftDialogs.h"
#include "ModalDialogs.h"
#include "ProjSettings.h"
#include "Streams.h"
#include "Utilities.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// The root, map and area icons (image indexes 0, 1, 2).
QIcon NodeIcon(int Kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    switch (Kind) {
    case TTavMapTreeItem::KindRoot: // a globe
        p.setBrush(QColor(70, 130, 210));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(QColor(80, 170, 80));
        p.drawEllipse(4, 4, 5, 4);
        p.drawEllipse(8, 8, 4, 4);
        break;
    case TTavMapTreeItem::KindMap: // a sheet of map
        p.setBrush(QColor(236, 224, 170));
        p.drawRect(1, 2, 13, 11);
        p.setPen(QColor(90, 150, 70));
        p.drawLine(3, 10, 7, 5);
        p.drawLine(7, 5, 12, 9);
        break;
    default: // an area: a dashed frame
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 60, 40), 1, Qt::DashLine));
        p.drawRect(2, 3, 11, 9);
        p.fillRect(5, 6, 6, 4, QColor(240, 200, 60));
        break;
    }
    return QIcon(pixmap);
}

// Built on first use rather than at program start, since a QPixmap needs a running GUI
// application. The clamp keeps the index inside the array: 5 becomes 2, the area icon.
const QIcon& KindIcon(int Kind)
{
    static const QIcon icons[3] = {NodeIcon(0), NodeIcon(1), NodeIcon(2)};
    return icons[std::clamp(Kind, 0, 2)];
}

std::string RecordBytes(TCatalogBaseItem& Record)
{
    TMemoryStream stream;
    Record.SaveToStream(stream);
    return stream.Bytes();
}

// "MAP" and four characters that read as a number above 0.
bool IsNumberedMapName(const std::string& Name)
{
    // MAP0012 passes, MAP0000 fails on its value, and a plus sign may take the first place, as in
    // MAP+012. With at most four digits left, stoi cannot overflow.
    if (Name.size() != 7 || Name.compare(0, 3, "MAP") != 0)
        return false;
    std::string digits = Name.substr(3);
    if (digits[0] == '+')
        digits.erase(0, 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return IsDigit(c); }))
        return false;
    return std::stoi(digits) > 0;
}

std::string NumberedName(const char* Prefix, int32_t Id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%.4d", Prefix, Id);
    return text;
}

// Restores the expanded states of a subtree after its nodes were moved.
void CollectExpanded(QTreeWidgetItem* Node, std::vector<std::pair<QTreeWidgetItem*, bool>>& States)
{
    // Parents are recorded before their children and nothing is changed here; DropNode applies the
    // list once the subtree hangs in its new place.
    States.emplace_back(Node, Node->isExpanded());
    for (int i = 0; i < Node->childCount(); ++i)
        CollectExpanded(Node->child(i), States);
}

} // namespace

// ---- clipboard block

std::string EncodeMapClipboardBlock(const TMapClipboardBlock& Block)
{
    // The body is built first because its length goes in front, as four bytes with the lowest
    // first: 300 bytes give 2C 01 00 00. The name, the map record and the item record follow
    // without separators, so reading must keep this order.
    TMemoryStream body;
    WriteBERString(body, Block.Name);
    body.Write(Block.MapRecord.data(), int64_t(Block.MapRecord.size()));
    body.Write(Block.ItemRecord.data(), int64_t(Block.ItemRecord.size()));
    const uint32_t n = uint32_t(body.Bytes().size());
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((n >> (8 * i)) & 0xFF);
    return bytes + body.Bytes();
}

bool DecodeMapClipboardBlock(const std::string& Bytes, std::string& Name, TTavMap& Map, TTavMapTreeItem& Item)
{
    if (Bytes.size() < 4)
        return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= uint32_t(uint8_t(Bytes[size_t(i)])) << (8 * i);
    // The block may be longer than its length word (allocations round up), never shorter.
    if (n > Bytes.size() - 4)
        return false;
    // Cutting to n drops any padding, so the position check at the end can demand that the name
    // and the two records use up exactly the stated length. After a failure the output objects may
    // be partly filled, so callers should pass scratch ones.
    TMemoryStream stream(Bytes.substr(4, n));
    try {
        ReadBERString(stream, Name);
        Map.LoadFromStream(stream);
        Item.LoadFromStream(stream);
    } catch (const std::exception&) {
        return false;
    }
    return stream.Position() == stream.Size() && Item.Kind == TTavMapTreeItem::KindMap;
}

// ---- the view of the tree widget

void TMapTreeWidgetView::ClearNodes()
{
    FTree->clear();
    Invalidate();
}

TTavMapTreeView::TNode TMapTreeWidgetView::AddNode(TNode Parent, const std::string& Text, int32_t ItemId,
                                                   int ImageIndex)
{
    auto* node =
        Parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(Parent)) : new QTreeWidgetItem(FTree);
    node->setText(0, CodePageToUnicode(Text));
    node->setData(0, Qt::UserRole, ItemId);
    node->setIcon(0, KindIcon(ImageIndex));
    Invalidate();
    return node;
}

void TMapTreeWidgetView::ExpandNode(TNode Node)
{
    static_cast<QTreeWidgetItem*>(Node)->setExpanded(true);
}

void TMapTreeWidgetView::SelectNode(TNode Node)
{
    auto* node = static_cast<QTreeWidgetItem*>(Node);
    FTree->setCurrentItem(node);
    FTree->scrollToItem(node);
}

const std::vector<QTreeWidgetItem*>& TMapTreeWidgetView::Order() const
{
    // Walks the widget once, parents before children, and keeps the list so a loop over NodeAt
    // need not walk again for each index. Code that adds, moves or deletes nodes has to call
    // Invalidate, or the list keeps the old order and pointers.
    if (!FOrderValid) {
        FOrder.clear();
        for (QTreeWidgetItemIterator it(FTree); *it; ++it)
            FOrder.push_back(*it);
        FOrderValid = true;
    }
    return FOrder;
}

int TMapTreeWidgetView::NodeCount() const
{
    return int(Order().size());
}

TTavMapTreeView::TNode TMapTreeWidgetView::NodeAt(int Index) const
{
    return Order().at(size_t(Index));
}

int32_t TMapTreeWidgetView::ItemIdOf(const QTreeWidgetItem* Node)
{
    return Node ? Node->data(0, Qt::UserRole).toInt() : -1;
}

int32_t TMapTreeWidgetView::NodeItemId(TNode Node) const
{
    return ItemIdOf(static_cast<QTreeWidgetItem*>(Node));
}

TTavMapTreeView::TNode TMapTreeWidgetView::NodeParent(TNode Node) const
{
    return static_cast<QTreeWidgetItem*>(Node)->parent();
}

int TMapTreeWidgetView::NodeLevel(TNode Node) const
{
    int level = 0;
    for (QTreeWidgetItem* p = static_cast<QTreeWidgetItem*>(Node)->parent(); p; p = p->parent())
        ++level;
    return level;
}

bool TMapTreeWidgetView::NodeExpanded(TNode Node) const
{
    return static_cast<QTreeWidgetItem*>(Node)->isExpanded();
}

// ---- the tree widget

TMapTreeWidget::TMapTreeWidget(TFormMapTree* Panel) : TSmartTreeView(Panel), FPanel(Panel)
{
    RightClickSelect = true;
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A drop moves the node itself; the view must not remove anything afterwards.
    setDefaultDropAction(Qt::CopyAction);
}

void TMapTreeWidget::startDrag(Qt::DropActions Actions)
{
    // Set just while the base class runs the drag, so null tells the drag handlers that no drag
    // from this tree is under way.
    FDragged = currentItem();
    TSmartTreeView::startDrag(Actions);
    FDragged = nullptr;
}

void TMapTreeWidget::dragEnterEvent(QDragEnterEvent* Event)
{
    if (Event->source() == this && FDragged) {
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
    } else {
        Event->ignore();
    }
}

void TMapTreeWidget::dragMoveEvent(QDragMoveEvent* Event)
{
    QTreeWidgetItem* target = itemAt(Event->position().toPoint());
    if (Event->source() == this && FPanel->CanDrop(FDragged, target)) {
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
    } else {
        Event->ignore();
    }
}

void TMapTreeWidget::dropEvent(QDropEvent* Event)
{
    QTreeWidgetItem* target = itemAt(Event->position().toPoint());
    if (Event->source() != this || !FPanel->CanDrop(FDragged, target)) {
        Event->ignore();
        return;
    }
    // Qt's own dropEvent would insert copies of the dragged rows, so it is not called; DropNode
    // moves the existing node with its subtree.
    FPanel->DropNode(FDragged, target);
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
}

// The shortcut of an enabled entry of the selection's popup menu, when the key is one.
static QAction* MenuShortcut(TFormMapTree* Panel, QKeyEvent* Event)
{
    // Searches the current menu alone, because Delete and Ctrl+V each occur in two menus. A
    // read-only panel has no current menu, so none of these shortcuts work there.
    QMenu* menu = Panel->CurrentPopupMenu();
    if (!menu)
        return nullptr;
    const QKeySequence key(Event->keyCombination());
    for (QAction* action : menu->actions())
        if (!action->shortcut().isEmpty() && action->shortcut() == key) {
            Panel->UpdatePopupMenus();
            return action->isEnabled() ? action : nullptr;
        }
    return nullptr;
}

bool TMapTreeWidget::event(QEvent* Event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of as a
    // shortcut, so keyPressEvent below gets it and triggers the entry for the current node.
    if (Event->type() == QEvent::ShortcutOverride && MenuShortcut(FPanel, static_cast<QKeyEvent*>(Event))) {
        Event->accept();
        return true;
    }
    return TSmartTreeView::event(Event);
}

void TMapTreeWidget::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Menu && currentItem()) {
        FPanel->UpdatePopupMenus();
        if (QMenu* menu = FPanel->CurrentPopupMenu())
            menu->popup(mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (QAction* action = MenuShortcut(FPanel, Event)) {
        action->trigger();
        return;
    }
    TSmartTreeView::keyPressEvent(Event);
}

// ---- the panel

TFormMapTree::TFormMapTree(QWidget* Parent)
    : QWidget(Parent), TreeView1(new TMapTreeWidget(this)), FView(TreeView1)
{
    setObjectName(QStringLiteral("FormMapTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);

    // Adds one entry and ties it to a member function. New map and Paste share their handlers
    // between the root and map menus, and Delete between the map and area menus, so those handlers
    // check the item's kind themselves.
    auto entry = [this](QMenu* Menu, const QString& Caption, const QKeySequence& Key,
                        void (TFormMapTree::*Click)()) {
        QAction* action = Menu->addAction(Caption);
        action->setShortcut(Key);
        connect(action, &QAction::triggered, this, [this, Click] { (this->*Click)(); });
        return action;
    };
    PopupMenu1 = new QMenu(this);
    Menu_Game_NewUnit = entry(PopupMenu1, tr("New map..."), {}, &TFormMapTree::Menu_Map_NewUnitClick);
    Menu_Game_Paste = entry(PopupMenu1, tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                            &TFormMapTree::Menu_Map_PasteClick);
    PopupMenu2 = new QMenu(this);
    Menu_Map_Proerty = entry(PopupMenu2, tr("Map properties..."), {}, &TFormMapTree::Menu_Map_ProertyClick);
    PopupMenu2->addSeparator();
    Menu_Map_NewUnit = entry(PopupMenu2, tr("New map..."), {}, &TFormMapTree::Menu_Map_NewUnitClick);
    Menu_Map_NewArea = entry(PopupMenu2, tr("New area..."), {}, &TFormMapTree::Menu_Map_NewAreaClick);
    PopupMenu2->addSeparator();
    Menu_Map_Copy =
        entry(PopupMenu2, tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &TFormMapTree::Menu_Map_CopyClick);
    Menu_Map_Paste = entry(PopupMenu2, tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                           &TFormMapTree::Menu_Map_PasteClick);
    Menu_Map_Delete =
        entry(PopupMenu2, tr("Delete"), QKeySequence(Qt::Key_Delete), &TFormMapTree::Menu_Map_DeleteClick);
    PopupMenu2->addSeparator();
    Menu_Map_Shift = entry(PopupMenu2, tr("Shift map..."), QKeySequence(Qt::CTRL | Qt::Key_H),
                           &TFormMapTree::Menu_Map_ShiftClick);
    PopupMenu3 = new QMenu(this);
    Menu_Area_Proerty =
        entry(PopupMenu3, tr("Area properties..."), {}, &TFormMapTree::Menu_Area_ProertyClick);
    Menu_Area_Delete =
        entry(PopupMenu3, tr("Delete"), QKeySequence(Qt::Key_Delete), &TFormMapTree::Menu_Map_DeleteClick);
    for (QMenu* menu : {PopupMenu1, PopupMenu2, PopupMenu3})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdatePopupMenus(); });

    TreeView1->OnPopupSelect = [this](QObject*, QTreeWidgetItem*) { UpdatePopupMenus(); };
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { TreeView1Click(); });
}

TFormMapTree::~TFormMapTree() = default;

QWidget* TFormMapTree::DialogOwner()
{
    return window();
}

void TFormMapTree::RepaintMainWindow()
{
    window()->repaint();
}

void TFormMapTree::LoadMapTree()
{
    // Drops edits of the map open until now. FillTree ends by selecting a node, and the change
    // handler would otherwise store the old map into the tree just loaded.
    if (Map)
        Map->Modified = 0;
    bool read = true;
    try {
        MapTree->LoadFromFile();
    } catch (const std::exception&) {
        read = false;
    }
    TTavMapTreeItem* root = MapTree->GetById(0);
    if (!read || !root)
        throw EMapTreeBroken();
    root->Name = GetGameTitle(ProjectFolder);
    FillTree();
}

void TFormMapTree::FillTree()
{
    if (!MapTree)
        return;
    FFilling = true;
    TreeView1->setEnabled(false);
    {
        QSignalBlocker block(TreeView1);
        MapTree->FillTreeView(FView, ShowAreas);
        // With no current node left, the selection after the block is a real change and fires
        // currentItemChanged; a node already current would fire nothing and its map would stay
        // unloaded.
        TreeView1->setCurrentItem(nullptr);
    }
    TreeView1->setEnabled(true);
    FFilling = false;
    // Selecting the active node once the tree takes changes again loads its map.
    MapTree->SelectActiveNode(FView);
}

void TFormMapTree::StoreCurrentMap()
{
    if (!Map || !MapTree || !Map->Modified)
        return;
    const TTavMapTreeItem* active = MapTree->GetActiveItem();
    if (!active || active->Kind == TTavMapTreeItem::KindRoot)
        return;
    // An area's edits are its map's.
    const int32_t id = active->Kind == TTavMapTreeItem::KindArea ? active->ParentId : active->Id;
    // The flag set below makes TreeView1Change load this map from its temp copy next time, not
    // from the project; without it the saved edits would not reappear.
    Map->SaveToTemp(id);
    if (TTavMapTreeItem* owner = MapTree->GetById(id))
        owner->Modified = 1;
}

void TFormMapTree::SaveMapTree()
{
    StoreCurrentMap();
    MapTree->SaveToFile();
}

void TFormMapTree::ClearMapTree()
{
    if (MapTree)
        MapTree->Clear();
    {
        // With signals blocked the change handler does not run, so the menu, the map and the
        // notification are handled by hand below.
        QSignalBlocker block(TreeView1);
        FView.ClearNodes();
    }
    TreeView1->PopupMenu = nullptr;
    if (Map)
        Map->Close();
    FireNotify(OnChange, this);
}

bool TFormMapTree::IsModified() const
{
    // The open map counts separately, since its edits may not have reached the tree's flags before
    // StoreCurrentMap runs.
    return (Map && Map->Modified) || (MapTree && MapTree->IsModified());
}

void TFormMapTree::SetReadOnly(bool Flag)
{
    FReadOnly = Flag;
    TreeView1->setDragEnabled(!Flag);
    TreeView1->PopupMenu = CurrentPopupMenu();
}

QTreeWidgetItem* TFormMapTree::FindNode(int32_t Id) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (TMapTreeWidgetView::ItemIdOf(*it) == Id)
            return *it;
    return nullptr;
}

void TFormMapTree::DeleteNode(int32_t Id)
{
    QTreeWidgetItem* node = FindNode(Id);
    if (!node)
        return;
    // Moving to the parent while the node still exists lets the change handler store the open map
    // and load the parent's. Deleting the item also deletes its child nodes.
    if (QTreeWidgetItem* parent = node->parent())
        TreeView1->setCurrentItem(parent);
    delete node;
    FView.Invalidate();
}

TTavMapTreeItem* TFormMapTree::SelectedItem() const
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    return node && MapTree ? MapTree->GetById(TMapTreeWidgetView::ItemIdOf(node)) : nullptr;
}

QMenu* TFormMapTree::CurrentPopupMenu() const
{
    if (FReadOnly)
        return nullptr;
    const TTavMapTreeItem* item = SelectedItem();
    if (!item)
        return nullptr;
    switch (item->Kind) {
    case TTavMapTreeItem::KindRoot:
        return PopupMenu1;
    case TTavMapTreeItem::KindMap:
        return PopupMenu2;
    default:
        return PopupMenu3;
    }
}

void TFormMapTree::UpdatePopupMenus()
{
    const bool paste = ClipboardHasBlock(ClipboardFormatMap);
    Menu_Game_Paste->setEnabled(paste);
    Menu_Map_Paste->setEnabled(paste);
}

void TFormMapTree::WriteTreeBack()
{
    FView.Invalidate();
    MapTree->ReadTreeView(FView);
}

void TFormMapTree::TreeView1Change()
{
    if (FFilling || !MapTree || !Map)
        return;
    TTavMapTreeItem* item = SelectedItem();
    if (!item)
        return;
    {
        THourglass hourglass;
        // Comes before ActiveMapId changes, because StoreCurrentMap takes the id to save under
        // from the active item; afterwards the old map's edits would land under the new id.
        StoreCurrentMap();
        MapTree->ActiveMapId = item->Id;
        if (item->Kind == TTavMapTreeItem::KindRoot) {
            Map->Close();
        } else {
            const int32_t id = item->Kind == TTavMapTreeItem::KindArea ? item->ParentId : item->Id;
            const TTavMapTreeItem* owner = MapTree->GetById(id);
            // PreviewMap wins when it has this same id, then the temp copy of a modified map, then
            // the project. The preview is copied from memory, so the id, the flag and the graphics
            // are set up by hand.
            if (PreviewMap && PreviewMap->Id == id) {
                Map->Assign(*PreviewMap);
                Map->SetId(id);
                Map->Modified = 0;
                Map->ReloadChipSetGraphic();
                Map->LoadCharSetGraphics();
            } else if (owner && owner->Modified) {
                Map->LoadFromTemp(id);
            } else {
                Map->LoadFromProject(id);
            }
            if (item->Kind == TTavMapTreeItem::KindArea) {
                const TTavAreaRect& r = item->AreaRect;
                // Centres the view on the area, at 32 units a cell: columns 4 to 10 have their
                // middle at (4 + 10) * 16 = 224, and a view 320 wide then starts at 224 - 160 =
                // 64.
                item->ScrollX = (r.Left + r.Right) * 16 - ViewWidth / 2;
                item->ScrollY = (r.Top + r.Bottom) * 16 - ViewHeight / 2;
            }
        }
    }
    TreeView1->PopupMenu = CurrentPopupMenu();
    UpdatePopupMenus();
    if (!FReadOnly)
        WriteTreeBack();
    FireNotify(OnChange, this);
}

void TFormMapTree::TreeView1Click()
{
    if (!FReadOnly && !FFilling && MapTree)
        WriteTreeBack();
}

int32_t TFormMapTree::FirstFreeId() const
{
    // Gaps are filled first: with 1, 2 and 4 taken the result is 3. 0 belongs to the root, so it
    // can mean that no id is free.
    for (int32_t id = 1; id <= MaxMapTreeId; ++id)
        if (!MapTree->GetById(id))
            return id;
    return 0;
}

QTreeWidgetItem* TFormMapTree::AddChildNode(const TTavMapTreeItem& Item)
{
    // Needs the MapTree record to exist already, because setCurrentItem runs TreeView1Change
    // before returning: it looks the item up, loads a map for it and writes the layout back.
    // Callers therefore put new map contents into Map after this call.
    QTreeWidgetItem* parent = TreeView1->currentItem();
    auto* node = static_cast<QTreeWidgetItem*>(FView.AddNode(parent, Item.Name, Item.Id, Item.Kind));
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
    return node;
}

void TFormMapTree::Menu_Map_NewUnitClick()
{
    TTavMapTreeItem* selected = SelectedItem();
    if (FReadOnly || !selected || selected->Kind == TTavMapTreeItem::KindArea)
        return;
    const int32_t id = FirstFreeId();
    if (id == 0)
        return;
    auto form = std::make_unique<TFormEDMap>(DialogOwner());
    CenterOnOwner(form.get());
    form->IsNew = true;
    form->MapId = id;
    form->Name = NumberedName("MAP", id);
    form->IsTopLevel = selected->Kind == TTavMapTreeItem::KindRoot;
    if (selected->Kind == TTavMapTreeItem::KindMap)
        form->ChipSetId = Map->ChipSetId;
    if (ExecModal(*form) != QDialog::Accepted)
        return;
    RepaintMainWindow();
    StoreCurrentMap();
    TTavMapTreeItem* item = MapTree->AddMap(selected->Id, id);
    MapTree->ActiveMapId = id;
    item->Kind = TTavMapTreeItem::KindMap;
    form->StoreIntoItem(*item);
    if (item->MusicMode != 2)
        item->Music.Clear();
    if (item->BattleBackMode != 2)
        item->BattleBackName.clear();
    AddChildNode(*item);
    // Replaces whatever selecting the new node loaded into Map, so this has to follow
    // AddChildNode.
    Map->Clear();
    Map->SetId(id);
    form->StoreIntoMap(*Map);
    Map->ReloadChipSetGraphic();
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Map_ProertyClick()
{
    TTavMapTreeItem* item = SelectedItem();
    if (FReadOnly || !item || item->Kind != TTavMapTreeItem::KindMap)
        return;
    if (!EditMapProperties(DialogOwner(), *item, *Map, false))
        return;
    RepaintMainWindow();
    if (QTreeWidgetItem* node = TreeView1->currentItem())
        node->setText(0, CodePageToUnicode(item->Name));
    if (item->MusicMode != 2)
        item->Music.Clear();
    if (item->BattleBackMode != 2)
        item->BattleBackName.clear();
    // Collected first and deleted afterwards, because deleting during the loop could shift the
    // indexes and skip events. Cells count from 0, so on a map 20 wide X 20 is already outside.
    std::vector<int32_t> outside;
    for (int i = 0; i < Map->Events.GetCount(); ++i) {
        const TTavEventItem* event = Map->Events.GetItem(i);
        if (event->X >= Map->Width || event->Y >= Map->Height)
            outside.push_back(event->Id);
    }
    for (int32_t id : outside)
        Map->Events.DeleteById(id);
    // Start positions live in the tree, not in the map, so shrinking the map has to clear those
    // that now fall outside it.
    TTavMapStartPosition& starts = MapTree->StartPositions;
    for (int i = 0; i < TTavMapStartPosition::Count; ++i)
        if (starts.GetMapId(i) == item->Id && (starts.GetX(i) >= Map->Width || starts.GetY(i) >= Map->Height))
            starts.ClearPosition(i);
    Map->ReloadChipSetGraphic();
    Map->Modified = 1;
    KeepScroll = true;
    // Holds KeepScroll true for the notification and no longer; the destructor also resets it when
    // the handler throws.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{KeepScroll};
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Map_NewAreaClick()
{
    TTavMapTreeItem* selected = SelectedItem();
    if (FReadOnly || !selected || selected->Kind != TTavMapTreeItem::KindMap)
        return;
    const int32_t id = FirstFreeId();
    if (id == 0)
        return;
    // The dialog works on a scratch item, so cancelling leaves the tree untouched. The rectangle
    // starts as the whole map: 0, 0, 20, 15 for one of 20 by 15.
    TTavMapTreeItem edited(id);
    edited.Name = NumberedName("AREA", id);
    edited.AreaRect = TTavAreaRect{0, 0, Map->Width, Map->Height};
    if (!EditAreaProperties(DialogOwner(), edited, *MapTree, *Map, true))
        return;
    RepaintMainWindow();
    StoreCurrentMap();
    TTavMapTreeItem* item = MapTree->AddMap(selected->Id, id);
    MapTree->ActiveMapId = id;
    // Filled before AddChildNode, because the change handler it triggers reads the kind to find
    // the parent map and the rectangle to centre the view.
    item->Kind = TTavMapTreeItem::KindArea;
    item->Name = edited.Name;
    item->AreaRect = edited.AreaRect;
    item->Encounters.Assign(edited.Encounters);
    item->Modified = 1;
    AddChildNode(*item);
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Area_ProertyClick()
{
    TTavMapTreeItem* item = SelectedItem();
    if (FReadOnly || !item || item->Kind != TTavMapTreeItem::KindArea)
        return;
    if (!EditAreaProperties(DialogOwner(), *item, *MapTree, *Map, false))
        return;
    if (QTreeWidgetItem* node = TreeView1->currentItem())
        node->setText(0, CodePageToUnicode(item->Name));
    item->Modified = 1;
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Map_DeleteClick()
{
    TTavMapTreeItem* item = SelectedItem();
    if (FReadOnly || !item || item->Kind == TTavMapTreeItem::KindRoot)
        return;
    const QString text = QStringLiteral("Delete %1. Ok?").arg(CodePageToUnicode(item->Name));
    if (AppMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION, DialogOwner()) != IDYES)
        return;
    // Copied because item must not be used after DeleteMap. The node goes first: its removal
    // selects the parent, and StoreCurrentMap then still needs the record in MapTree.
    const int32_t id = item->Id;
    DeleteNode(id);
    MapTree->DeleteMap(id);
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Map_CopyClick()
{
    TTavMapTreeItem* item = SelectedItem();
    if (!item || item->Kind != TTavMapTreeItem::KindMap)
        return;
    TMapClipboardBlock block;
    block.Name = item->Name;
    // Map holds the selected map because the change handler loaded it, so edits not yet stored are
    // copied too.
    block.MapRecord = RecordBytes(*Map);
    block.ItemRecord = RecordBytes(*item);
    ClipboardSetBlock(ClipboardFormatMap, EncodeMapClipboardBlock(block));
}

void TFormMapTree::Menu_Map_PasteClick()
{
    TTavMapTreeItem* selected = SelectedItem();
    if (FReadOnly || !selected || selected->Kind == TTavMapTreeItem::KindArea)
        return;
    std::string bytes;
    if (!ClipboardGetBlock(ClipboardFormatMap, bytes))
        return;
    // Everything is read and checked before the tree changes: a damaged block pastes nothing.
    std::string name;
    TTavMap pastedMap;
    TTavMapTreeItem pastedItem(0);
    if (!DecodeMapClipboardBlock(bytes, name, pastedMap, pastedItem))
        return;
    RepaintMainWindow();
    StoreCurrentMap();
    if (const int32_t id = FirstFreeId()) {
        TTavMapTreeItem* item = MapTree->AddMap(selected->Id, id);
        MapTree->ActiveMapId = id;
        item->Kind = TTavMapTreeItem::KindMap;
        // A name of the numbered form takes the new id, so MAP0003 pasted as id 7 becomes MAP0007;
        // other names stay.
        item->Name = IsNumberedMapName(name) ? NumberedName("MAP", id) : name;
        AddChildNode(*item);
        // Assign may overwrite the name, the parent and the depth with those of the source, so the
        // values for the new place are kept and put back.
        const std::string keptName = item->Name;
        const int32_t keptParent = item->ParentId, keptDepth = item->Depth;
        item->Assign(pastedItem);
        item->Name = keptName;
        item->ParentId = keptParent;
        item->Depth = keptDepth;
        item->Kind = TTavMapTreeItem::KindMap;
        // Set after AddChildNode, whose change handler loads Map. Saving to temp together with the
        // Modified flag makes a later visit load the pasted contents rather than look in the
        // project.
        Map->Assign(pastedMap);
        Map->SaveToTemp(id);
        item->Modified = 1;
    }
    Map->ReloadChipSetGraphic();
    Map->LoadCharSetGraphics();
    FireNotify(OnChange, this);
}

void TFormMapTree::Menu_Map_ShiftClick()
{
    TTavMapTreeItem* item = SelectedItem();
    if (FReadOnly || !item || item->Kind != TTavMapTreeItem::KindMap)
        return;
    int dx = 0, dy = 0;
    if (!AskMapShift(DialogOwner(), Map->Width, Map->Height, dx, dy))
        return;
    Map->Shift(dx, dy);
    const int w = Map->Width, h = Map->Height;
    TTavMapStartPosition& starts = MapTree->StartPositions;
    // The guard prevents a modulo by zero. Start positions wrap like the contents, and the width
    // is added because % keeps the sign in C++: X 2 shifted by -5 on width 20 gives -3, then 17,
    // which the second % leaves alone.
    if (w > 0 && h > 0)
        for (int i = 0; i < TTavMapStartPosition::Count; ++i)
            if (starts.GetMapId(i) == item->Id) {
                starts.SetX(i, ((starts.GetX(i) + dx) % w + w) % w);
                starts.SetY(i, ((starts.GetY(i) + dy) % h + h) % h);
            }
    Map->SaveToTemp(item->Id);
    item->Modified = 1;
    FireNotify(OnChange, this);
}

bool TFormMapTree::CanDrop(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target) const
{
    if (!Dragged || !Target || !MapTree || Dragged == Target)
        return false;
    const TTavMapTreeItem* dragged = MapTree->GetById(TMapTreeWidgetView::ItemIdOf(Dragged));
    const TTavMapTreeItem* target = MapTree->GetById(TMapTreeWidgetView::ItemIdOf(Target));
    if (!dragged || !target || target->Kind == TTavMapTreeItem::KindArea)
        return false;
    // A map may go under the root or another map, an area just back onto its own map, which moves
    // it to the end of the siblings. The root matches neither case and stays put.
    const bool movable = dragged->Kind == TTavMapTreeItem::KindMap ||
                         (dragged->Kind == TTavMapTreeItem::KindArea && Dragged->parent() == Target);
    if (!movable)
        return false;
    // Hanging a node below one of its own descendants would cut the branch off from the tree, so
    // the target's ancestors are searched for it.
    for (QTreeWidgetItem* p = Target->parent(); p; p = p->parent())
        if (p == Dragged)
            return false;
    return true;
}

void TFormMapTree::DropNode(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target)
{
    if (!CanDrop(Dragged, Target))
        return;
    {
        QSignalBlocker block(TreeView1);
        // Taking a node out can change the current item and loses the expanded states, so both are
        // noted here and restored after the move; blocked signals keep the change handler from
        // loading maps meanwhile.
        QTreeWidgetItem* current = TreeView1->currentItem();
        std::vector<std::pair<QTreeWidgetItem*, bool>> expanded;
        CollectExpanded(Dragged, expanded);
        QTreeWidgetItem* from = Dragged->parent();
        if (from)
            from->takeChild(from->indexOfChild(Dragged));
        else
            TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(Dragged));
        Target->addChild(Dragged);
        for (const auto& [node, open] : expanded)
            node->setExpanded(open);
        if (current)
            TreeView1->setCurrentItem(current);
    }
    FView.Invalidate();
    if (!FReadOnly)
        WriteTreeBack();
    // A move alters the tree itself and not the contents of a map, so the root's flag is the one
    // that records it.
    if (TTavMapTreeItem* root = MapTree->GetById(0))
        root->Modified = 1;
}
