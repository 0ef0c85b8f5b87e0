/*
 * Creates the controls that the list pages of the database are laid out with, fills them from
 * catalogs, and applies the equipment, clipboard and picker rules those pages share. A page keeps
 * the pointers returned here and passes them back later to be filled, coloured or enabled.
 * TEntryListView is a tree widget used as a flat list whose commands sit in a popup menu. Its
 * keys, right button and double click refresh the enabled states of that menu before a command can
 * run. Rows go in through AddRow, and EndRows closes a fill by appending the empty row and
 * restoring the selection.
 */
#include "ED_PageParts.h"

#include "Catalog.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_DataBasePage.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "Streams.h"
#include "TD_DataBase.h"

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <memory>

namespace {

// Puts the caption 17 pixels above the control's top (none for an empty caption).
QLabel* CaptionAbove(QWidget* Parent, QWidget* Control, const QString& Caption, int X, int Y, int Width)
{
    if (Caption.isEmpty())
        return nullptr;
    QLabel* label = AddLabel(Parent, Caption, X, Y, Width);
    // The buddy link lets a mnemonic in the caption (a letter after an ampersand) move the focus
    // to the control.
    label->setBuddy(Control);
    return label;
}

// Y is the top of caption and control together. With Y = 204 a captioned control starts at 221,
// below the 16 pixel label; without a caption it starts at 204 itself.
int ControlTop(const QString& Caption, int Y)
{
    return Caption.isEmpty() ? Y : Y + 17;
}

} // namespace

QLabel* AddLabel(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height)
{
    auto* label = new QLabel(Caption, Parent);
    label->setGeometry(X, Y, Width, Height);
    return label;
}

TFakeGroupBox* AddGroupBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height)
{
    auto* group = new TFakeGroupBox(Parent);
    group->setGeometry(X, Y, Width, Height);
    group->SetCaption(Caption);
    return group;
}

QCheckBox* AddCheckBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width)
{
    auto* box = new QCheckBox(Caption, Parent);
    box->setGeometry(X, Y, Width, 20);
    return box;
}

QRadioButton* AddRadioButton(QWidget* Parent, const QString& Caption, int X, int Y, int Width)
{
    auto* button = new QRadioButton(Caption, Parent);
    button->setGeometry(X, Y, Width, 20);
    return button;
}

QComboBox* AddComboBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width,
                       const QStringList& Items, QLabel** Label)
{
    auto* box = new QComboBox(Parent);
    box->setEditable(false);
    box->setGeometry(X, ControlTop(Caption, Y), Width, 22);
    box->addItems(Items);
    QLabel* label = CaptionAbove(Parent, box, Caption, X, Y, Width);
    // Written for an empty caption too, so the caller's pointer becomes null instead of keeping an
    // old value.
    if (Label)
        *Label = label;
    return box;
}

TOverEdit* AddTextEdit(QWidget* Parent, const QString& Caption, int X, int Y, int Width, QLabel** Label)
{
    auto* edit = new TOverEdit(Parent);
    edit->setGeometry(X, ControlTop(Caption, Y), Width, 22);
    QLabel* label = CaptionAbove(Parent, edit, Caption, X, Y, Width);
    if (Label)
        *Label = label;
    return edit;
}

TDashBox* AddDashBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width)
{
    auto* box = new TDashBox(Parent);
    box->setGeometry(X, ControlTop(Caption, Y), Width, 22);
    CaptionAbove(Parent, box, Caption, X, Y, Width);
    return box;
}

TMarkListBox* AddMarkList(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height,
                          bool CheckMode)
{
    auto* list = new TMarkListBox(Parent);
    list->SetMode(CheckMode ? mmCheck : mmRank);
    const int top = ControlTop(Caption, Y);
    // Height covers caption and list together. For Y = 256 and Height = 105 the list starts at 273
    // and is 88 high, so the bottom edge stays at 361 with or without a caption.
    list->setGeometry(X, top, Width, Height - (top - Y));
    CaptionAbove(Parent, list, Caption, X, Y, Width);
    return list;
}

void FillNameCombo(QComboBox* Box, const TCatalog* Catalog, const QStringList& First)
{
    // Signals stay live here, unlike in FillEquipmentCombo, so a box that is already connected
    // reports the index changes of the refill. A null Catalog leaves just the rows of First.
    Box->clear();
    Box->addItems(First);
    if (!Catalog)
        return;
    for (int i = 0; i < Catalog->GetCount(); ++i)
        Box->addItem(CodePageToUnicode(Catalog->GetItem(i)->Name));
}

void FillNameMarks(TMarkListBox* List, const TCatalog* Catalog)
{
    List->clear();
    if (Catalog)
        for (int i = 0; i < Catalog->GetCount(); ++i)
            List->addItem(CodePageToUnicode(Catalog->GetItem(i)->Name));
    // A null or empty catalog leaves no row to select.
    if (List->count() > 0)
        List->setCurrentRow(0);
}

void SetComboRow(QComboBox* Box, int Row)
{
    Box->setCurrentIndex(Row >= 0 && Row < Box->count() ? Row : -1);
}

// A child of a container gets the enabled colour on two conditions: the container is being
// enabled, and isEnabledTo finds nothing disabled between the child and the container. An edit
// switched off by itself inside an enabled group therefore keeps the disabled colour.
void EnableControls(bool Enabled, const QList<QWidget*>& Controls)
{
    const QPalette& palette = QApplication::palette();
    auto recolour = [&palette](QWidget* Control, bool On) {
        if (qobject_cast<TAutoSelectEdit*>(Control) || qobject_cast<QComboBox*>(Control))
            SetControlColor(Control, palette.color(On ? QPalette::Base : QPalette::Button));
    };
    for (QWidget* control : Controls) {
        control->setEnabled(Enabled);
        recolour(control, Enabled);
        // Inside a container switched as a whole, each edit shows the state it takes from it.
        for (QWidget* child : control->findChildren<QWidget*>())
            recolour(child, Enabled && child->isEnabledTo(control));
    }
}

TEquipmentChoices HeroEquipmentChoices(int32_t HeroId, bool TwoWeapons)
{
    TEquipmentChoices choices;
    // Index 0 of each list is id 0, the "(None)" row, so a row of the combo box is also the index
    // into its list.
    for (auto& list : choices)
        list.assign(1, 0);
    if (DbItem)
        for (int i = 0; i < DbItem->GetCount(); ++i) {
            const TTavItemItem* item = DbItem->GetItem(i);
            // The index Kind - 1 relies on ikWeapon being 1 and on ikAccessory being at most 5.
            // The range test drops items of other kinds before they can index outside the five
            // lists.
            if (item->Kind >= TTavItemItem::ikWeapon && item->Kind <= TTavItemItem::ikAccessory &&
                item->GetHeroFlag(HeroId))
                choices[size_t(item->Kind - 1)].push_back(item->Id);
        }
    // Copied after the scan, when the weapon list is complete. The copy replaces whatever the scan
    // put into the second slot, so a hero with two weapons is offered no shields there.
    if (TwoWeapons)
        choices[1] = choices[0];
    return choices;
}

void FillEquipmentCombo(QComboBox* Box, const std::vector<int32_t>& Choices, int32_t ItemId)
{
    const QSignalBlocker blocker(Box);
    Box->clear();
    Box->addItem(QCoreApplication::translate("TDataListPage", "(None)"));
    // Starts at 1 because "(None)" already stands for the 0 at the head of Choices.
    for (size_t row = 1; row < Choices.size(); ++row)
        Box->addItem(CodePageToUnicode(GetItemName(Choices[row])));
    // For Choices {0, 4, 9} an ItemId of 9 selects row 2, while 7 is not found and selects row 0.
    // The stored id is not touched, so the record can still hold an item the box does not show.
    const auto found = std::find(Choices.begin(), Choices.end(), ItemId);
    Box->setCurrentIndex(found == Choices.end() ? 0 : int(found - Choices.begin()));
}

bool IsTwoHandedWeapon(int32_t ItemId)
{
    const TTavItemItem* item = DbItem ? DbItem->GetById(ItemId) : nullptr;
    return item && item->Kind == TTavItemItem::ikWeapon && item->TwoHanded;
}

// Expects both hands as they are after the change. A shield put beside a two-handed weapon gives
// true for slot 1, and the weapon has to go. Choosing "(None)" in slot 1 gives false thanks to the
// SecondHand != 0 test; without it, clearing that hand would also take the two-handed weapon away.
bool TwoHandRuleEmptiesOtherHand(int Slot, int32_t FirstHand, int32_t SecondHand)
{
    if (Slot == 0)
        return IsTwoHandedWeapon(FirstHand) || IsTwoHandedWeapon(SecondHand);
    if (Slot == 1)
        return (SecondHand != 0 && IsTwoHandedWeapon(FirstHand)) || IsTwoHandedWeapon(SecondHand);
    return false;
}

bool RemoveEntryAt(TCatalog& List, int Index)
{
    // A SelectedRow of -1 and the empty last row of a TEntryListView both end here, so callers can
    // pass the selected row unchecked.
    if (Index < 0 || Index >= List.GetCount())
        return false;
    // RemoveShift works by id, so the position is first turned into the id stored there.
    List.RemoveShift(List.GetItem(Index)->Id);
    return true;
}

namespace {

// The switch or variable picker run as both pickers are run.
template <class TForm>
bool PickNumber(TForm*& Instance, QWidget* Owner, int32_t& Id, bool& NamesChanged, void (*Place)(QWidget*))
{
    auto form = std::make_unique<TForm>(Owner);
    // Declared after form and so destroyed before it: the global pointer is null again before the
    // form is deleted, also when an exception leaves the function.
    struct TRelease {
        TForm*& Variable;
        ~TRelease() { Variable = nullptr; }
    } release{Instance};
    Instance = form.get();
    if (Place)
        Place(form.get());
    // SelectedId carries the preset in and the choice out. After Cancel the caller's Id is left as
    // it was.
    form->SelectedId = Id;
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    NamesChanged = form->NamesChanged;
    if (ok)
        Id = form->SelectedId;
    return ok;
}

} // namespace

bool PickSwitch(QWidget* Owner, int32_t& Id, bool& NamesChanged, void (*Place)(QWidget*))
{
    return PickNumber(FormSelSwitch, Owner, Id, NamesChanged, Place);
}

bool PickVariable(QWidget* Owner, int32_t& Id, bool& NamesChanged, void (*Place)(QWidget*))
{
    return PickNumber(FormSelVariable, Owner, Id, NamesChanged, Place);
}

bool PasteRecordFromClipboard(unsigned Format, TCatalogBaseItem& Record)
{
    try {
        TMemoryStream records;
        uint32_t count = 0;
        // A block of several records is refused as a whole, even if its first record could be
        // read.
        if (!ReadCatalogClipboardBlock(Format, records, count) || count != 1)
            return false;
        Record.LoadFromStream(records);
        // Bytes left over mean the block was not laid out as this record, so success requires that
        // the stream was read to its end.
        return records.Position() == records.Size();
    } catch (const EStreamError&) {
        return false;
    }
}

void EditSwitchField(TDataListPage& Page, int32_t& Field)
{
    int32_t id = Field;
    bool namesChanged = false;
    if (PickSwitch(Page.window(), id, namesChanged,
                   [](QWidget* Form) { MoveToOwnerClientPos(Form, 412, 48); })) {
        Field = id;
        Page.Modified();
    }
    // Renames made in the picker count as a change after Cancel too. After OK with renames
    // Modified is called twice.
    if (namesChanged)
        Page.Modified();
    Page.UpdateControls();
}

// Differs from the other overload in the order of its arguments. With the record first, the
// record's own PasteFromClipboard does the reading, and no count or end position is checked here.
bool PasteRecordFromClipboard(TCatalogBaseItem& Record, unsigned Format)
{
    try {
        return Record.PasteFromClipboard(Format);
    } catch (const EStreamError&) {
        return false;
    }
}

bool RunMenuShortcut(QMenu* Menu, const QKeyEvent* Event, const std::function<void()>& UpdateRules)
{
    // The keypad modifier is dropped so that a keypad key compares equal to a shortcut defined
    // without it.
    const QKeySequence pressed(
        QKeyCombination(Event->modifiers() & ~Qt::KeypadModifier, Qt::Key(Event->key())));
    for (QAction* action : Menu->actions()) {
        // Qt reports the keypad's Enter as Key_Enter and the main key as Key_Return, so dropping
        // the modifier does not make them equal. The default command takes Key_Enter as an extra
        // case, whatever modifiers are held.
        const bool enter = action == Menu->defaultAction() && Event->key() == Qt::Key_Enter;
        if (action->isSeparator() || (action->shortcut() != pressed && !enter))
            continue;
        // A hidden command counts as disabled; it is shown for the moment of its key (the
        // menu itself stays closed).
        const bool hidden = !action->isVisible();
        action->setVisible(true);
        if (UpdateRules)
            UpdateRules();
        // The command may delete its own action, for instance by rebuilding the menu. The pointer
        // is then null and the action is not hidden again.
        QPointer<QAction> guard(action);
        if (action->isEnabled())
            action->trigger();
        if (guard && hidden)
            guard->setVisible(false);
        return true;
    }
    return false;
}

// ---- TEntryListView

TEntryListView::TEntryListView(QWidget* Parent, const QStringList& Columns) : QTreeWidget(Parent)
{
    setColumnCount(int(Columns.size()));
    setHeaderLabels(Columns);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy right clicks reach mousePressEvent, which decides whether the popup opens,
    // and no context menu request passes to the parent.
    setContextMenuPolicy(Qt::PreventContextMenu);
    header()->setSectionsMovable(false);
    PopupMenu = new QMenu(this);
}

QAction* TEntryListView::AddCommand(const QString& Text, const QKeySequence& Key, std::function<void()> Run)
{
    QAction* action = PopupMenu->addAction(Text);
    action->setShortcut(Key);
    // The list handles the keys itself, under the menu's rules.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [Run = std::move(Run)] { Run(); });
    if (!DefaultAction) {
        DefaultAction = action;
        PopupMenu->setDefaultAction(action);
    }
    return action;
}

int TEntryListView::SelectedRow() const
{
    // A tree can have a current item that is not selected, so both are tested.
    QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? indexOfTopLevelItem(item) : -1;
}

void TEntryListView::SelectRow(int Row, bool TakeFocus)
{
    if (Row < 0 || Row >= topLevelItemCount())
        return;
    QTreeWidgetItem* item = topLevelItem(Row);
    setCurrentItem(item);
    item->setSelected(true);
    if (TakeFocus)
        setFocus();
    // The last row has none after it, and the minimum falls back to the row itself.
    scrollToItem(topLevelItem(std::min(Row + 1, topLevelItemCount() - 1)));
}

void TEntryListView::AddRow(const QStringList& Texts)
{
    addTopLevelItem(new QTreeWidgetItem(Texts));
}

void TEntryListView::EndRows(int Row, bool TakeFocus)
{
    AddRow(QStringList(columnCount(), QString()));
    // The empty row counts as a row. After the last of three entries is deleted, two entries and
    // the empty row remain, and Row 2 selects the empty one.
    SelectRow(std::min(Row, topLevelItemCount() - 1), TakeFocus);
}

void TEntryListView::UpdateMenu()
{
    if (OnUpdateMenu)
        OnUpdateMenu();
}

void TEntryListView::ShowPopup(const QPoint& GlobalPos)
{
    // popup() returns without waiting for a choice, so the enabled states must be right before the
    // menu appears.
    UpdateMenu();
    PopupMenu->popup(GlobalPos);
}

void TEntryListView::keyPressEvent(QKeyEvent* Event)
{
    if (SelectedRow() >= 0) {
        if (Event->key() == Qt::Key_Menu) {
            ShowPopup(mapToGlobal(QPoint(0, 0)));
            return;
        }
        // The key of a disabled command is swallowed as well, because RunMenuShortcut reports that
        // a command has the key and not that it ran.
        if (RunMenuShortcut(PopupMenu, Event, [this] { UpdateMenu(); }))
            return;
    }
    QTreeWidget::keyPressEvent(Event);
}

void TEntryListView::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(Event);
        return;
    }
    // The popup acts on the selected row; the right button does not change it.
    if ((ShowsPopupWithoutFocus || hasFocus()) && SelectedRow() >= 0)
        ShowPopup(Event->globalPosition().toPoint());
}

void TEntryListView::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QTreeWidget::mouseDoubleClickEvent(Event);
    if (Event->button() != Qt::LeftButton || SelectedRow() < 0 || !DefaultAction)
        return;
    // A hidden default command is not shown for the moment here, as it is for a key. It counts as
    // disabled, so a double click does nothing.
    UpdateMenu();
    if (DefaultAction->isEnabled())
        DefaultAction->trigger();
}
