/*
 * Runs the property dialogs of maps and areas, together with the encounter list they share.
 * EditMapProperties and EditAreaProperties copy the tree item, and for a map the map data, into
 * the form's fields, run the form modally and copy the fields back on OK, so Cancel leaves the
 * originals alone. The fields must be filled before the form is shown, because the show event
 * fills the controls from them. From then on the controls write each change straight into the
 * fields. TEncounterListEditor works on the form's own Encounters and redraws its list after each
 * change.
 */
#include "MapPropertyDialogs.h"

#include "Catalog.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "DrawHelpers.h"
#include "FormPlacement.h"
#include "MapDialogParts.h"
#include "MapAreaDialog.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TD_Map.h"
#include "TD_MonGroup.h"
#include "VesperBoard.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QShowEvent>

#include <algorithm>
#include <memory>

namespace {

QString ShownText(const std::string& Bytes)
{
    return CodePageToUnicode(Bytes);
}

QListWidget* NewEncounterList(QWidget* Parent)
{
    auto* list = new QListWidget(Parent);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list offers no menu of its own; TEncounterListEditor catches the context menu event in
    // its event filter and opens its menu there.
    list->setContextMenuPolicy(Qt::NoContextMenu);
    return list;
}

QString IdCaption(const QString& Text, int32_t Id)
{
    // Id 12 is shown as " - ID:0012" after the text.
    return Text + QString::asprintf(" - ID:%.4d", Id);
}

} // namespace

// ---- clipboard

bool PasteEncounterEntry(TTavEncountItem& Entry)
{
    try {
        TMemoryStream records;
        uint32_t count = 0;
        if (!ReadCatalogClipboardBlock(EncounterClipboardFormat, records, count))
            return false;
        // The clipboard format can hold several records, but a paste takes exactly one entry.
        if (count != 1)
            return false;
        // Reads into a scratch entry so that a damaged record leaves Entry alone. Just the monster
        // group is taken over, and Entry keeps its own id.
        TTavEncountItem read(Entry.Id);
        read.LoadFromStream(records);
        // The record must fill the block exactly.
        if (records.Position() != records.Size())
            return false;
        Entry.MonGroupId = read.MonGroupId;
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}

// ---- encounter entry dialog

int32_t TFormEDMapEncount::LastMonGroupId = 1;

TFormEDMapEncount::TFormEDMapEncount(QWidget* Owner) : TFormTavBase(Owner), MonGroupId(LastMonGroupId)
{
    setObjectName(QStringLiteral("FormEDMapEncount"));
    setWindowTitle(tr("Encounter"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Monster group"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    layout->addWidget(ComboBox1);
    AddMapDialogButtons(this, layout, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormEDMapEncount::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // The show steps run once per opening; restoring a minimised program shows it spontaneously.
    if (Event->spontaneous())
        return;
    // The box is filled here and not in the constructor because EditEntry sets MonGroupId between
    // the two.
    ComboBox1->clear();
    const int count = DbMonGroup ? DbMonGroup->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        ComboBox1->addItem(ShownText(DbMonGroup->GetItem(i)->Name));
    // A group that the database does not hold falls back to 1. With an empty database the box has
    // no current entry, and done then leaves the value unchanged.
    if (MonGroupId < 1 || MonGroupId > count)
        MonGroupId = 1;
    // Ids start at 1 and box rows at 0, so group 3 selects row 2.
    ComboBox1->setCurrentIndex(MonGroupId - 1);
}

void TFormEDMapEncount::done(int Result)
{
    // Runs for Cancel as well as OK, so a cancelled choice is also remembered for the next
    // opening. EditEntry ignores MonGroupId unless the dialog was accepted.
    if (ComboBox1->currentIndex() >= 0) {
        MonGroupId = ComboBox1->currentIndex() + 1;
        LastMonGroupId = MonGroupId;
    }
    TFormTavBase::done(Result);
}

// ---- encounter list

TEncounterListEditor::TEncounterListEditor(QDialog* Form, QListWidget* List, TTavEncount& Encounters,
                                           QPoint EntryDialogPos)
    : QObject(Form), FForm(Form), FList(List), FEncounters(Encounters), FEntryPos(EntryDialogPos)
{
    // The menu is a child of the list and is deleted with it.
    PopupMenu1 = new QMenu(List);
    auto add = [this](const QString& Text, const QKeySequence& Key, void (TEncounterListEditor::*Step)()) {
        QAction* a = PopupMenu1->addAction(Text);
        a->setShortcut(Key);
        // The keys reach the actions through the list's key handling (eventFilter).
        a->setShortcutContext(Qt::WidgetShortcut);
        // The state is worked out again when the action fires, since the selection or the
        // clipboard may have changed after the menu was last updated.
        connect(a, &QAction::triggered, this, [this, a, Step] {
            UpdateMenu();
            if (a->isEnabled())
                (this->*Step)();
        });
        return a;
    };
    Menu_EncountItemEdit =
        add(tr("&Edit..."), QKeySequence(Qt::Key_Return), &TEncounterListEditor::EditEntry);
    PopupMenu1->addSeparator();
    Menu_EncountItemCut = add(tr("Cu&t"), QKeySequence::Cut, &TEncounterListEditor::CutEntry);
    Menu_EncountItemCopy = add(tr("&Copy"), QKeySequence::Copy, &TEncounterListEditor::CopyEntry);
    Menu_EncountItemPaste = add(tr("&Paste"), QKeySequence::Paste, &TEncounterListEditor::PasteEntry);
    Menu_EncountItemDelete = add(tr("&Delete"), QKeySequence::Delete, &TEncounterListEditor::DeleteEntry);
    connect(FList, &QListWidget::itemDoubleClicked, this, [this] {
        UpdateMenu();
        if (Menu_EncountItemEdit->isEnabled())
            EditEntry();
    });
    // Shortcuts fire only while their action is enabled: keep the states current.
    connect(FList, &QListWidget::currentRowChanged, this, [this] { UpdateMenu(); });
    // Copying elsewhere can make Paste possible or impossible without any change in the list.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateMenu(); });
    // The filter sees key presses and menu requests before the list handles them.
    FList->installEventFilter(this);
}

int TEncounterListEditor::SelectedRow() const
{
    const int row = FList->currentRow();
    // Qt can keep a current row that is no longer selected. Such a row counts as no selection and
    // gives -1.
    return FList->currentItem() && FList->currentItem()->isSelected() ? row : -1;
}

bool TEncounterListEditor::RowHoldsEntry(int Row) const
{
    // The list has one row more than there are entries: with 3 entries, rows 0 to 2 hold them and
    // row 3 is the blank one for adding.
    return Row >= 0 && Row < FEncounters.GetCount();
}

void TEncounterListEditor::FillEncounterList(int Row)
{
    FList->clear();
    for (int i = 0; i < FEncounters.GetCount(); ++i) {
        const int32_t group = FEncounters.GetItem(i)->MonGroupId;
        const TCatalogItem* g = DbMonGroup ? DbMonGroup->FindById(group) : nullptr;
        // An entry whose group is unknown still gets a row, with empty text. Skipping it would
        // shift the rows against the entry indexes.
        FList->addItem(g ? ShownText(g->Name) : QString());
    }
    FList->addItem(QString());
    // The blank row added above means there is at least one row, so the clamp has a valid range
    // even when there are no entries.
    Row = std::clamp(Row, 0, FList->count() - 1);
    FList->setCurrentRow(Row);
    // Scrolls to the row after the selected one, so that the next entry or the blank row is in
    // view too.
    FList->scrollToItem(FList->item(std::min(Row + 1, FList->count() - 1)));
    // Takes the focus back after an entry dialog, so that the keys reach the event filter again.
    FList->setFocus();
    UpdateMenu();
}

void TEncounterListEditor::UpdateMenu()
{
    const int row = SelectedRow();
    const int count = FEncounters.GetCount();
    // An existing entry can be edited even when the list is full. The blank row adds an entry, so
    // it needs room.
    Menu_EncountItemEdit->setEnabled(row >= 0 && (row < count || count < MaxEncounterEntries));
    const bool entry = RowHoldsEntry(row);
    Menu_EncountItemCut->setEnabled(entry);
    Menu_EncountItemCopy->setEnabled(entry);
    Menu_EncountItemDelete->setEnabled(entry);
    // Pasting inserts and never replaces, so it needs room even when the selected row holds an
    // entry.
    Menu_EncountItemPaste->setEnabled(row >= 0 && count < MaxEncounterEntries &&
                                      ClipboardHasBlock(EncounterClipboardFormat));
}

void TEncounterListEditor::ShowPopup(const QPoint& GlobalPos)
{
    UpdateMenu();
    PopupMenu1->popup(GlobalPos);
}

bool TEncounterListEditor::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FList && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Includes the modifier keys, so plain C does not match the shortcut for Copy.
        const QKeySequence pressed(key->keyCombination());
        // The keypad's Enter is a different key from Return in Qt, so it is accepted for Edit by a
        // separate test.
        for (QAction* a : {Menu_EncountItemEdit, Menu_EncountItemCut, Menu_EncountItemCopy,
                           Menu_EncountItemPaste, Menu_EncountItemDelete})
            if (a->shortcut() == pressed || (a == Menu_EncountItemEdit && key->key() == Qt::Key_Enter)) {
                UpdateMenu();
                if (a->isEnabled())
                    a->trigger();
                // The key is used up even when its action is disabled. Otherwise Return could go
                // on to the dialog's default button and close the form.
                return true;
            }
    }
    if (Watched == FList && Event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(Event);
        // A request from the keyboard has no useful mouse position, so the menu opens at the
        // list's corner. With the mouse the list must have the focus and a selected row.
        if (e->reason() == QContextMenuEvent::Keyboard)
            ShowPopup(FList->mapToGlobal(QPoint(0, 0)));
        else if (FList->hasFocus() && SelectedRow() >= 0)
            ShowPopup(e->globalPos());
        // Reported as handled even when no menu opens, so the request does not travel on to the
        // form.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

void TEncounterListEditor::EditEntry()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!RowHoldsEntry(row) && FEncounters.GetCount() >= MaxEncounterEntries)
        return;
    // The dialog lasts for this call; the smart pointer destroys it on each return path, although
    // the form is its Qt parent.
    auto form = std::make_unique<TFormEDMapEncount>(FForm);
    MoveToOwnerClientPos(form.get(), FEntryPos.x(), FEntryPos.y());
    KeepOnScreen(form.get());
    // For the blank row MonGroupId stays at the group chosen last, as set by the constructor.
    if (RowHoldsEntry(row))
        form->MonGroupId = FEncounters.GetItem(row)->MonGroupId;
    if (ExecModal(*form) != QDialog::Accepted)
        return;
    // The blank row appends an entry, any other valid row changes its own. Nothing is appended
    // before OK, so Cancel leaves no empty entry behind.
    TTavEncountItem* entry = RowHoldsEntry(row) ? FEncounters.GetItem(row) : FEncounters.Append();
    entry->MonGroupId = form->MonGroupId;
    // The index is looked up from the entry itself, which selects the right row for both a new and
    // a changed entry.
    FillEncounterList(FEncounters.IndexOf(entry));
}

void TEncounterListEditor::CopyEntry()
{
    const int row = SelectedRow();
    if (RowHoldsEntry(row))
        FEncounters.GetItem(row)->CopyToClipboard(EncounterClipboardFormat);
}

void TEncounterListEditor::CutEntry()
{
    if (!RowHoldsEntry(SelectedRow()))
        return;
    // Copies first, because the deletion removes the entry that the copy reads.
    CopyEntry();
    DeleteEntry();
}

void TEncounterListEditor::DeleteEntry()
{
    const int row = SelectedRow();
    if (!RowHoldsEntry(row))
        return;
    FEncounters.RemoveShift(FEncounters.GetItem(row)->Id);
    // The same row number now selects the entry that followed, or the blank row when the last
    // entry was deleted.
    FillEncounterList(row);
}

void TEncounterListEditor::PasteEntry()
{
    const int row = SelectedRow();
    if (row < 0 || FEncounters.GetCount() >= MaxEncounterEntries)
        return;
    // Serves as a carrier for the monster group; its id 0 is not used further.
    TTavEncountItem pasted(0);
    if (!PasteEncounterEntry(pasted))
        return;
    // On an entry, the new one takes that entry's id and so comes before it. On the blank row of a
    // list with 3 entries the id is 4, the end of the list.
    const int32_t id = RowHoldsEntry(row) ? FEncounters.GetItem(row)->Id : FEncounters.GetCount() + 1;
    TTavEncountItem* entry = FEncounters.InsertShift(id);
    entry->MonGroupId = pasted.MonGroupId;
    FillEncounterList(FEncounters.IndexOf(entry));
}

// ---- map dialog

TFormEDMap::TFormEDMap(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDMap"));
    PreviewSheet.AutoSize = true;
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    auto* left = new QGridLayout;
    columns->addLayout(left);
    // The running grid row. A label is placed at r and its control at r++, so both share a row and
    // the next pair moves down by one.
    int r = 0;
    left->addWidget(new QLabel(tr("Name"), this), r, 0);
    OverEdit1 = new TOverEdit(this);
    // The limit counts bytes and not characters, as the name is stored in the code page, where one
    // character may take more than one byte.
    SetEditMaxBytes(OverEdit1, MapNameBytes);
    left->addWidget(OverEdit1, r++, 1);
    left->addWidget(new QLabel(tr("Chipset"), this), r, 0);
    ComboBox1 = new QComboBox(this);
    left->addWidget(ComboBox1, r++, 1);
    left->addWidget(new QLabel(tr("Width"), this), r, 0);
    DialEdit1 = new TDialEdit(this);
    DialEdit1->SetMinValue(20);
    DialEdit1->SetMaxValue(500);
    left->addWidget(DialEdit1, r++, 1);
    left->addWidget(new QLabel(tr("Height"), this), r, 0);
    DialEdit2 = new TDialEdit(this);
    DialEdit2->SetMinValue(15);
    DialEdit2->SetMaxValue(500);
    left->addWidget(DialEdit2, r++, 1);
    left->addWidget(new QLabel(tr("Scroll type"), this), r, 0);
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({tr("No loop"), tr("Vertical loop only"), tr("Horizontal loop only"),
                         tr("Both vertical and horizontal loop")});
    left->addWidget(ComboBox2, r++, 1);
    left->addWidget(new QLabel(tr("Encounters"), this), r++, 0);
    ListView1 = NewEncounterList(this);
    left->addWidget(ListView1, r++, 0, 1, 2);
    left->addWidget(new QLabel(tr("Encounter steps"), this), r, 0);
    DialEdit3 = new TDialEdit(this);
    DialEdit3->SetMinValue(0);
    DialEdit3->SetMaxValue(999);
    left->addWidget(DialEdit3, r++, 1);

    auto* pano = new QGroupBox(tr("Panorama"), this);
    columns->addWidget(pano);
    auto* pg = new QGridLayout(pano);
    CheckBox1 = new QCheckBox(tr("Use panorama"), pano);
    pg->addWidget(CheckBox1, 0, 0, 1, 3);
    ScrollFrame1 = new TScrollFrame(pano);
    ScrollFrame1->SetClientSize(160, 120);
    ScrollFrame1->setMinimumSize(ScrollFrame1->size());
    pg->addWidget(ScrollFrame1, 1, 0, 1, 2);
    Button1 = new QPushButton(tr("Select..."), pano);
    pg->addWidget(Button1, 1, 2);
    CheckBox2 = new QCheckBox(tr("Horizontal loop"), pano);
    CheckBox3 = new QCheckBox(tr("Auto scroll"), pano);
    LabelSpeedX = new QLabel(tr("Speed"), pano);
    DialEdit4 = new TDialEdit(pano);
    CheckBox4 = new QCheckBox(tr("Vertical loop"), pano);
    CheckBox5 = new QCheckBox(tr("Auto scroll"), pano);
    LabelSpeedY = new QLabel(tr("Speed"), pano);
    DialEdit5 = new TDialEdit(pano);
    for (TDialEdit* e : {DialEdit4, DialEdit5}) {
        e->SetMinValue(-8);
        e->SetMaxValue(8);
    }
    pg->addWidget(CheckBox2, 2, 0, 1, 3);
    pg->addWidget(CheckBox3, 3, 0);
    pg->addWidget(LabelSpeedX, 3, 1);
    pg->addWidget(DialEdit4, 3, 2);
    pg->addWidget(CheckBox4, 4, 0, 1, 3);
    pg->addWidget(CheckBox5, 5, 0);
    pg->addWidget(LabelSpeedY, 5, 1);
    pg->addWidget(DialEdit5, 5, 2);

    auto* modes = new QGridLayout;
    main->addLayout(modes);
    // These three arrays and ModeValue share one group order: 0 music, 1 battle background, 2
    // teleport, 3 escape, 4 save. A group moved here must be moved there too.
    const QString groupCaptions[5] = {tr("BGM"), tr("Battle background"), tr("Teleport"), tr("Escape"),
                                      tr("Save")};
    const QString second[5] = {tr("By events"), tr("By terrain"), tr("Allowed"), tr("Allowed"),
                               tr("Allowed")};
    const QString third[5] = {tr("Specify"), tr("Specify"), tr("Forbidden"), tr("Forbidden"),
                              tr("Forbidden")};
    for (int g = 0; g < 5; ++g) {
        auto* box = new QGroupBox(groupCaptions[g], this);
        auto* bl = new QVBoxLayout(box);
        ModeGroups[g] = new QButtonGroup(box);
        const QString captions[3] = {tr("Same as parent"), second[g], third[g]};
        for (int m = 0; m < 3; ++m) {
            ModeButtons[g][m] = new QRadioButton(captions[m], box);
            // The button's id is the stored mode itself: 0 inherits from the parent, 1 is the
            // second caption and 2 the third.
            ModeGroups[g]->addButton(ModeButtons[g][m], m);
            bl->addWidget(ModeButtons[g][m]);
        }
        if (g == 0) {
            DashBoxA = new TDashBox(box);
            bl->addWidget(DashBoxA);
        } else if (g == 1) {
            DashBoxB = new TDashBox(box);
            bl->addWidget(DashBoxB);
        }
        modes->addWidget(box, 0, g);
        // Qt sends this signal for clicks and not for setChecked, so FormShow can set the buttons
        // without coming through here.
        connect(ModeGroups[g], &QButtonGroup::idClicked, this, [this, g](int Mode) {
            if (FUpdating)
                return;
            // ModeValue returns a reference, so this assignment writes the form's field.
            ModeValue(g) = static_cast<uint8_t>(Mode);
            UpdateControls();
        });
    }
    AddMapDialogButtons(this, main, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    // Created before the form's data is loaded. It works on the form's Encounters, so LoadFromItem
    // fills the same list that it later shows. The point is where the entry dialog opens within
    // the form.
    EncounterList = new TEncounterListEditor(this, ListView1, Encounters, QPoint(16, 200));

    // Every control writes its value back at once.
    OverEdit1->OnChange = [this](QObject*) {
        if (!FUpdating)
            Name = UnicodeToCodePage(OverEdit1->text());
    };
    // Clearing the box reports index -1, which must not turn into chipset id 0. A valid index
    // gives the id by adding 1.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int I) {
        if (!FUpdating && I >= 0)
            ChipSetId = I + 1;
    });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int I) {
        if (!FUpdating && I >= 0)
            ScrollType = static_cast<uint8_t>(I);
    });
    // Ties a number edit to one field. The inner function refers to the form's field itself, not
    // to the helper's parameter, so it stays valid as long as the form. A disabled edit is
    // ignored, which keeps the stored speed while its control is out of use.
    auto intEdit = [this](TDialEdit* Edit, int32_t& Value) {
        Edit->OnChange = [this, Edit, &Value](QObject*) {
            if (!FUpdating && Edit->isEnabled())
                Value = Edit->Value();
        };
    };
    intEdit(DialEdit1, MapWidth);
    intEdit(DialEdit2, MapHeight);
    intEdit(DialEdit3, EncounterSteps);
    intEdit(DialEdit4, PanoramaSpeedX);
    intEdit(DialEdit5, PanoramaSpeedY);
    // Ties a check box to a 0 or 1 field. It also refreshes the controls, since several of them
    // depend on these boxes.
    auto check = [this](QCheckBox* Box, uint8_t& Value) {
        connect(Box, &QCheckBox::toggled, this, [this, &Value](bool On) {
            if (FUpdating)
                return;
            Value = On ? 1 : 0;
            UpdateControls();
        });
    };
    check(CheckBox1, UsePanorama);
    check(CheckBox2, PanoramaLoopX);
    check(CheckBox3, PanoramaAutoScrollX);
    check(CheckBox4, PanoramaLoopY);
    check(CheckBox5, PanoramaAutoScrollY);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        if (!FUpdating)
            ScrollFrame1->viewport()->update();
    });
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect& Clip) {
        // The background is painted first, so the area around a smaller picture, or the whole
        // frame when there is none, is still covered.
        Canvas.fillRect(Clip, ScrollFrame1->Color());
        if (!UsePanorama || PreviewSheet.Width() <= 0 || PreviewSheet.Height() <= 0)
            return;
        // Fits the picture into the frame's client area. The result holds both the size for
        // stretching and the offset for drawing.
        const QRect fit = FitRectCentered(QSize(ScrollFrame1->ClientWidth(), ScrollFrame1->ClientHeight()),
                                          QSize(PreviewSheet.Width(), PreviewSheet.Height()));
        if (fit.isEmpty())
            return;
        TVesperBoard board;
        board.SetSize(fit.width(), fit.height());
        // The picture is stretched at the board's own origin; the offset is applied when the board
        // is drawn onto the frame.
        board.StretchDrawSheet(Bounds(0, 0, fit.width(), fit.height()), PreviewSheet, PreviewSheet.GetRect());
        board.Draw(&Canvas, fit.x(), fit.y());
    };
    ScrollFrame1->OnDblClick = [this](QObject*) {
        if (UsePanorama)
            Button1Click();
    };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    DashBoxA->OnClick = [this](QObject*) { DashBoxAClick(); };
    DashBoxB->OnClick = [this](QObject*) { DashBoxBClick(); };
}

// Gives access to the mode field of a group for reading and writing. Numbers outside 0 to 3 lead
// to the save mode, which is group 4.
uint8_t& TFormEDMap::ModeValue(int Group)
{
    switch (Group) {
    case 0:
        return MusicMode;
    case 1:
        return BattleBackMode;
    case 2:
        return TeleportMode;
    case 3:
        return EscapeMode;
    default:
        return SaveMode;
    }
}

void TFormEDMap::LoadFromMap(const TTavMap& Map)
{
    ChipSetId = Map.ChipSetId;
    MapWidth = Map.Width;
    MapHeight = Map.Height;
    ScrollType = Map.ScrollType;
    UsePanorama = Map.UsePanorama;
    PanoramaName = Map.PanoramaName;
    PanoramaLoopX = Map.PanoramaLoopX;
    PanoramaLoopY = Map.PanoramaLoopY;
    PanoramaAutoScrollX = Map.PanoramaAutoScrollX;
    PanoramaSpeedX = Map.PanoramaSpeedX;
    PanoramaAutoScrollY = Map.PanoramaAutoScrollY;
    PanoramaSpeedY = Map.PanoramaSpeedY;
}

void TFormEDMap::StoreIntoMap(TTavMap& Map)
{
    Map.ChipSetId = ChipSetId;
    Map.SetSize(MapWidth, MapHeight);
    Map.SetScrollType(ScrollType);
    Map.UsePanorama = UsePanorama;
    // The name is dropped from the map when no panorama is used, but the form keeps its own.
    // Unticking and ticking the box again before OK therefore loses nothing.
    Map.PanoramaName = UsePanorama ? PanoramaName : std::string();
    Map.PanoramaLoopX = PanoramaLoopX;
    Map.PanoramaLoopY = PanoramaLoopY;
    Map.PanoramaAutoScrollX = PanoramaAutoScrollX;
    Map.PanoramaSpeedX = PanoramaSpeedX;
    Map.PanoramaAutoScrollY = PanoramaAutoScrollY;
    Map.PanoramaSpeedY = PanoramaSpeedY;
    // Set on each OK, even when no value differs from before.
    Map.Modified = 1;
}

void TFormEDMap::LoadFromItem(TTavMapTreeItem& Item)
{
    MapId = Item.Id;
    // A parent id of 0 means that there is no parent map to inherit settings from. FormShow and
    // UpdateControls rule out mode 0 in that case.
    IsTopLevel = Item.ParentId == 0;
    Name = Item.Name;
    MusicMode = Item.MusicMode;
    Music.Assign(Item.Music);
    BattleBackMode = Item.BattleBackMode;
    BattleBackName = Item.BattleBackName;
    TeleportMode = Item.TeleportMode;
    EscapeMode = Item.EscapeMode;
    SaveMode = Item.SaveMode;
    // The form edits its own copy of the entries, so additions and deletions reach the item
    // through StoreIntoItem and not before.
    Encounters.Assign(Item.Encounters);
    EncounterSteps = Item.EncounterSteps;
}

void TFormEDMap::StoreIntoItem(TTavMapTreeItem& Item)
{
    Item.Name = Name;
    Item.MusicMode = MusicMode;
    Item.Music.Assign(Music);
    Item.BattleBackMode = BattleBackMode;
    Item.BattleBackName = BattleBackName;
    Item.TeleportMode = TeleportMode;
    Item.EscapeMode = EscapeMode;
    Item.SaveMode = SaveMode;
    Item.Encounters.Assign(Encounters);
    Item.EncounterSteps = EncounterSteps;
}

void TFormEDMap::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // The show steps run once per opening; restoring a minimised program shows it spontaneously.
    if (!Event->spontaneous())
        FormShow();
}

void TFormEDMap::FormShow()
{
    setWindowTitle(IdCaption(IsNew ? tr("The preparation of the map") : tr("The setup of the map"), MapId));
    // Keeps the change handlers quiet while the controls are filled. Without it, filling the boxes
    // would write intermediate values into the fields that are still to be shown.
    FUpdating = true;
    OverEdit1->setText(ShownText(Name));
    ComboBox1->clear();
    const int chipSets = DbChipSet ? DbChipSet->GetCount() : 0;
    for (int i = 0; i < chipSets; ++i)
        ComboBox1->addItem(ShownText(DbChipSet->GetItem(i)->Name));
    // An id outside the database's range becomes 1 in the field as well, so OK stores the
    // corrected id.
    if (ChipSetId < 1 || ChipSetId > chipSets)
        ChipSetId = 1;
    ComboBox1->setCurrentIndex(ChipSetId - 1);
    // The edits clamp what they show; a value corrected here is not taken as a change.
    DialEdit1->SetValue(MapWidth);
    DialEdit2->SetValue(MapHeight);
    // The box has four entries, so larger values become 3. Unlike the sizes above, the field
    // itself is corrected.
    ScrollType = std::min<uint8_t>(ScrollType, 3);
    ComboBox2->setCurrentIndex(ScrollType);
    EncounterList->FillEncounterList(0);
    DialEdit3->SetValue(EncounterSteps);
    CheckBox1->setChecked(UsePanorama);
    CheckBox2->setChecked(PanoramaLoopX);
    CheckBox3->setChecked(PanoramaAutoScrollX);
    CheckBox4->setChecked(PanoramaLoopY);
    CheckBox5->setChecked(PanoramaAutoScrollY);
    // A top-level map with mode 0 gets mode 1, the first choice that does not depend on a parent.
    // This must happen before the buttons are checked below.
    if (IsTopLevel)
        for (int g = 0; g < 5; ++g)
            if (ModeValue(g) == 0)
                ModeValue(g) = 1;
    // A mode above 2 checks the third button, which keeps the index inside the array. The field
    // keeps its value until a button is clicked.
    for (int g = 0; g < 5; ++g)
        ModeButtons[g][std::min<uint8_t>(ModeValue(g), 2)]->setChecked(true);
    LoadPreview();
    FUpdating = false;
    // Runs after the fields are final, because it derives from them which controls are enabled and
    // what the two name boxes show.
    UpdateControls();
}

void TFormEDMap::LoadPreview()
{
    // A missing or unreadable picture must not stop the dialog. The old pixels are released
    // instead, so the preview does not go on showing the former panorama.
    try {
        PreviewSheet.LoadFromFile(FindMaterialFile(PanoramaName, "Panorama", ImageExtensions), false);
    } catch (const std::exception&) {
        PreviewSheet.FreePixels();
    }
    ScrollFrame1->viewport()->update();
}

void TFormEDMap::UpdateControls()
{
    // Restores the former state at the end instead of clearing it, so a caller that is still
    // filling controls stays protected.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    const bool pano = UsePanorama != 0;
    SetControlsEnabled(pano, {ScrollFrame1, Button1, CheckBox2, CheckBox4});
    // The settings form a chain on each axis: auto scroll needs the loop, and the speed needs auto
    // scroll. With the panorama and horizontal loop on but auto scroll off, CheckBox3 is enabled
    // and DialEdit4 is not. The fields behind disabled controls keep their values and return when
    // the chain is complete again.
    const bool autoX = pano && PanoramaLoopX;
    const bool autoY = pano && PanoramaLoopY;
    SetControlsEnabled(autoX, {CheckBox3});
    SetControlsEnabled(autoY, {CheckBox5});
    const bool speedX = autoX && PanoramaAutoScrollX;
    const bool speedY = autoY && PanoramaAutoScrollY;
    SetControlsEnabled(speedX, {LabelSpeedX, DialEdit4});
    SetControlsEnabled(speedY, {LabelSpeedY, DialEdit5});
    // A speed edit emptied while disabled shows the kept speed again.
    if (speedX)
        DialEdit4->SetValue(PanoramaSpeedX);
    if (speedY)
        DialEdit5->SetValue(PanoramaSpeedY);
    // Mode 2 is the choice with an own file. In the other modes the box is blank, but the music
    // stays in its field and shows again when mode 2 is chosen.
    SetControlsEnabled(MusicMode == 2, {DashBoxA});
    DashBoxA->SetText(MusicMode == 2 ? ShownText(Music.FileName) : QString());
    SetControlsEnabled(BattleBackMode == 2, {DashBoxB});
    DashBoxB->SetText(BattleBackMode == 2 ? ShownText(BattleBackName) : QString());
    // Button 0 inherits from the parent, so a top-level map cannot choose it in any group.
    for (int g = 0; g < 5; ++g)
        ModeButtons[g][0]->setEnabled(!IsTopLevel);
    FUpdating = wasUpdating;
    ScrollFrame1->viewport()->update();
}

void TFormEDMap::Button1Click()
{
    // The first function hands the current name to the picker, the second takes the chosen one
    // back. The preview is loaded again when RunPicker reports success.
    if (RunPicker(
            FormSelPanorama, this, [this](TFormSelPanorama& F) { F.FileName = PanoramaName; },
            [this](TFormSelPanorama& F) { PanoramaName = F.FileName; }))
        LoadPreview();
}

void TFormEDMap::DashBoxAClick()
{
    // The whole music record travels both ways, not just its file name. UpdateControls then shows
    // the new name in the box.
    if (RunPicker(
            FormSelMusic, this, [this](TFormSelMusic& F) { F.Music.Assign(Music); },
            [this](TFormSelMusic& F) { Music.Assign(F.Music); }))
        UpdateControls();
}

void TFormEDMap::DashBoxBClick()
{
    if (RunPicker(
            FormSelBackdrop, this, [this](TFormSelBackdrop& F) { F.FileName = BattleBackName; },
            [this](TFormSelBackdrop& F) { BattleBackName = F.FileName; }))
        UpdateControls();
}

bool EditMapProperties(QWidget* Owner, TTavMapTreeItem& Item, TTavMap& Map, bool IsNew)
{
    auto form = std::make_unique<TFormEDMap>(Owner);
    CenterOnOwner(form.get());
    // IsNew and both loads have to come before ExecModal, because showing the form reads them for
    // the title and the controls.
    form->IsNew = IsNew;
    form->LoadFromItem(Item);
    form->LoadFromMap(Map);
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    form->StoreIntoItem(Item);
    form->StoreIntoMap(Map);
    return true;
}

// ---- area dialog

bool AreaRectEmpty(const TTavAreaRect& Rect)
{
    // Right and Bottom lie just outside the area, so equal edges already mean that it is empty:
    // Left 5 and Right 5 cover no column.
    return Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top;
}

QString AreaRectText(const TTavAreaRect& Rect)
{
    if (AreaRectEmpty(Rect))
        return QString();
    // Shows the last cell inside, hence the minus 1: Left 10, Top 5, Right 20, Bottom 15 gives
    // "(010,005) - (019,014)".
    return QString::asprintf("(%.3d,%.3d) - (%.3d,%.3d)", Rect.Left, Rect.Top, Rect.Right - 1,
                             Rect.Bottom - 1);
}

TFormEDArea::TFormEDArea(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDArea"));
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    main->addLayout(left);
    left->addWidget(new QLabel(tr("Name"), this));
    OverEdit1 = new TOverEdit(this);
    SetEditMaxBytes(OverEdit1, MapNameBytes);
    left->addWidget(OverEdit1);
    left->addWidget(new QLabel(tr("Area"), this));
    DashBox1 = new TDashBox(this);
    // Wide enough for any rectangle's text.
    DashBox1->setMinimumWidth(DashBox1->WidthForText(AreaRectText(TTavAreaRect{0, 0, 1000, 1000})));
    left->addWidget(DashBox1);
    left->addStretch();
    auto* right = new QVBoxLayout;
    main->addLayout(right);
    right->addWidget(new QLabel(tr("Encounters"), this));
    ListView1 = NewEncounterList(this);
    right->addWidget(ListView1);
    AddMapDialogButtons(this, right, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    EncounterList = new TEncounterListEditor(this, ListView1, Encounters, QPoint(164, 8));
    // This handler has no updating guard, so showEvent has to protect Name itself when it fills
    // the edit.
    OverEdit1->OnChange = [this](QObject*) { Name = UnicodeToCodePage(OverEdit1->text()); };
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
}

void TFormEDArea::LoadFromItem(TTavMapTreeItem& Item)
{
    AreaId = Item.Id;
    Name = Item.Name;
    AreaRect = Item.AreaRect;
    Encounters.Assign(Item.Encounters);
}

void TFormEDArea::StoreIntoItem(TTavMapTreeItem& Item)
{
    // Writes back just what this dialog edits; the item's other fields stay as they are.
    Item.Name = Name;
    Item.AreaRect = AreaRect;
    Item.Encounters.Assign(Encounters);
}

void TFormEDArea::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // The show steps run once per opening; restoring a minimised program shows it spontaneously.
    if (Event->spontaneous())
        return;
    setWindowTitle(
        IdCaption(IsNew ? tr("The preparation of the area") : tr("The setup of the area"), AreaId));
    // Setting the text can call OnChange, which would replace Name with bytes converted to Unicode
    // and back. Bytes that do not survive the round trip would be altered without any typing, so
    // the original is put back.
    const std::string name = Name;
    OverEdit1->setText(ShownText(name));
    Name = name;
    ShowRect();
    EncounterList->FillEncounterList(0);
}

void TFormEDArea::ShowRect()
{
    DashBox1->SetText(AreaRectText(AreaRect));
}

void TFormEDArea::DashBox1Click()
{
    // Without a tree or an active item there is no scroll position to keep, and the zeros are
    // never written back.
    TTavMapTreeItem* active = MapTree ? MapTree->GetActiveItem() : nullptr;
    const int scrollX = active ? active->ScrollX : 0, scrollY = active ? active->ScrollY : 0;
    auto form = std::make_unique<TFormMapSetArea>(this);
    CenterOnOwner(form.get());
    form->MapTree = MapTree;
    form->Map = Map;
    form->AreaRect = AreaRect;
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    // On Cancel the area keeps its former rectangle and the box its text.
    if (ok) {
        AreaRect = form->AreaRect;
        ShowRect();
    }
    // Destroyed before the scroll position is restored, so that nothing the dialog does while
    // closing can overwrite it again.
    form.reset();
    // The rectangle dialog's view scrolled the active item's stored position.
    if (active) {
        active->ScrollX = scrollX;
        active->ScrollY = scrollY;
    }
}

bool EditAreaProperties(QWidget* Owner, TTavMapTreeItem& Item, TTavMapTree& MapTree, TTavPicturedMap& Map,
                        bool IsNew)
{
    auto form = std::make_unique<TFormEDArea>(Owner);
    CenterOnOwner(form.get());
    form->IsNew = IsNew;
    // The rectangle dialog needs the tree and the map. The form keeps plain pointers to the
    // caller's objects, which must live until the modal run ends.
    form->MapTree = &MapTree;
    form->Map = &Map;
    form->LoadFromItem(Item);
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    // Reached after OK alone, so a cancelled dialog leaves the item unchanged, and the caller
    // learns of it from the false result.
    form->StoreIntoItem(Item);
    return true;
}
