/*
 * Keeps a catalog's list and the controls of its selected entry in step. Selecting a row runs
 * DataListClick, which sets CurrentEntry and lets the derived page fill its controls while Loading
 * is set. Edits travel the other way: a handler installed by one of the On... methods writes into
 * CurrentEntry and calls Modified, which tells the window and refreshes the page. Commands that
 * replace or clear records finish with ReloadEntry and then Modified. A derived page creates its
 * controls and handlers first and calls FinishCreate last.
 */
#include "ED_DataBasePage.h"

#include "Catalog.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "DataListDialogs.h"
#include "DataListHelpers.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ListControls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

TFormDataBaseBase::TFormDataBaseBase(QWidget* Owner) : TFormTavBase(Owner)
{
    // A page is hosted borderless inside the window's page area.
    setWindowFlags(Qt::Widget);
    resize(DataBasePageWidth, DataBasePageHeight);
}

void TFormDataBaseBase::Modified()
{
    // The window is told first, then derived states are refreshed from the entry, which the caller
    // must already have written.
    FireNotify(OnModified, this);
    UpdateControls();
}

// ---- TDataListPage

TDataListPage::TDataListPage(QWidget* Owner, TCatalog& Catalog, unsigned ClipboardFormat,
                             TDataListPosition& Position, int ListWidth)
    : TFormDataBaseBase(Owner), FCatalog(Catalog), FClipboardFormat(ClipboardFormat), FPosition(Position)
{
    DataList = new TSmartListBox(this);
    DataList->setObjectName(QStringLiteral("DataList"));
    // With a page height of 481 the list is 435 high and ends at 443; the button starts at 448 and
    // ends 8 pixels above the page's bottom.
    DataList->setGeometry(8, 8, ListWidth, DataBasePageHeight - 16 - 30);
    ButtonMax = AddButton(this, tr("Change Maximum..."), 8, DataBasePageHeight - 8 - 25, ListWidth);
    ButtonMax->setObjectName(QStringLiteral("ButtonMax"));

    DataListPopupMenu = new QMenu(this);
    Menu_DataCopy = DataListPopupMenu->addAction(tr("&Copy"));
    Menu_DataCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Menu_DataPaste = DataListPopupMenu->addAction(tr("&Paste"));
    Menu_DataPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    Menu_DataClear = DataListPopupMenu->addAction(tr("C&lear"));
    Menu_DataClear->setShortcut(QKeySequence(Qt::Key_Delete));
    Menu_DataCut = DataListPopupMenu->addAction(tr("Cu&t"));
    Menu_DataCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Menu_DataCut->setVisible(false);
    DataListPopupMenu->addSeparator();
    Menu_DataMultiCopy = DataListPopupMenu->addAction(tr("Copy &Several..."));
    // The shortcuts work while the list has the focus.
    for (QAction* action : DataListPopupMenu->actions()) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DataList->addAction(action);
    }
    DataList->PopupMenu = DataListPopupMenu;
    // A hidden action takes no shortcut, so the hidden cut entry's key has its own.
    auto* cutKey = new QShortcut(Menu_DataCut->shortcut(), DataList);
    cutKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cutKey, &QShortcut::activated, this, &TDataListPage::Menu_DataCutClick);

    DataList->OnClick = [this](QObject*) { DataListClick(); };
    connect(ButtonMax, &QPushButton::clicked, this, &TDataListPage::ButtonMaxClick);
    connect(DataListPopupMenu, &QMenu::aboutToShow, this, &TDataListPage::DataListPopupMenuPopup);
    connect(Menu_DataCopy, &QAction::triggered, this, &TDataListPage::Menu_DataCopyClick);
    connect(Menu_DataPaste, &QAction::triggered, this, &TDataListPage::Menu_DataPasteClick);
    connect(Menu_DataClear, &QAction::triggered, this, &TDataListPage::Menu_DataClearClick);
    connect(Menu_DataCut, &QAction::triggered, this, &TDataListPage::Menu_DataCutClick);
    connect(Menu_DataMultiCopy, &QAction::triggered, this, &TDataListPage::Menu_DataMultiCopyClick);
}

// The list still exists here, as child widgets are deleted after this body. FPosition is a
// reference, so the caller's position record must outlive the page.
TDataListPage::~TDataListPage()
{
    FPosition.TopRow = DataListTopRow(DataList);
    FPosition.SelectedRow = DataList->currentRow();
}

// Cannot run in the base constructor, because LoadEntry is pure virtual there and the derived
// controls do not exist yet. ReloadEntry loads the entry even if restoring the row has already
// made it current.
void TDataListPage::FinishCreate()
{
    FillDataList(DataList, FCatalog);
    RestoreDataListPosition(DataList, FPosition.TopRow, FPosition.SelectedRow);
    ReloadEntry();
}

void TDataListPage::SelectPrevious()
{
    // Sent as a key press, so the list handles it like a typed key even when another control has
    // the focus. It is posted, so it arrives after the running handler returns, and the event
    // queue deletes the event.
    QCoreApplication::postEvent(DataList, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
}

void TDataListPage::SelectNext()
{
    QCoreApplication::postEvent(DataList, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

// Compares entry pointers, so a second click on the shown row does not refill the controls.
// Without a selected row the entry becomes null: LoadEntry is skipped, but UpdateControls still
// runs and can adapt the page to having no entry.
void TDataListPage::DataListClick()
{
    const int row = DataList->currentRow();
    TCatalogItem* item = row >= 0 ? FCatalog.GetItem(row) : nullptr;
    if (item == CurrentEntry)
        return;
    CurrentEntry = item;
    if (item) {
        // The guard's scope ends before UpdateControls, so Loading covers the filling of the
        // controls alone.
        TUpdatingGuard guard(Loading);
        LoadEntry();
    }
    UpdateControls();
    repaint();
}

// Dropping the pointer makes the comparison in DataListClick fail, so the same object is loaded
// again. With no row selected both sides are null and nothing is loaded.
void TDataListPage::ReloadEntry()
{
    CurrentEntry = nullptr;
    DataListClick();
}

void TDataListPage::ButtonMaxClick()
{
    if (!ChangeDataMaximum(this, DataList, FCatalog))
        return;
    // A new maximum can change which entries exist, so the selected one is looked up again before
    // the change is reported.
    ReloadEntry();
    Modified();
}

void TDataListPage::DataListPopupMenuPopup()
{
    DataListClick();
    Menu_DataPaste->setEnabled(ClipboardHasBlock(FClipboardFormat));
}

void TDataListPage::Menu_DataCopyClick()
{
    if (CurrentEntry)
        CurrentEntry->CopyToClipboard(FClipboardFormat);
}

void TDataListPage::Menu_DataPasteClick()
{
    if (!CurrentEntry)
        return;
    // Ids start at 1 and catalog rows at 0, so the entry with Id 5 pastes from row 4 on. A result
    // below 1 means nothing was pasted, and Apply is left as it was.
    const int n = FCatalog.PasteFromClipboard(FClipboardFormat, CurrentEntry->Id - 1);
    if (n < 1)
        return;
    // The pasted records may have replaced the entry objects.
    CurrentEntry = nullptr;
    // One record changes just the selected row; several also change rows below it, so the whole
    // list is filled again.
    if (n == 1)
        RefreshDataListRow(DataList, FCatalog);
    else
        FillDataList(DataList, FCatalog);
    // Must come before Modified, whose UpdateControls would otherwise see a null CurrentEntry.
    ReloadEntry();
    Modified();
}

void TDataListPage::Menu_DataClearClick()
{
    if (!CurrentEntry)
        return;
    // Clear empties the entry in place and its pointer stays the same, so a plain DataListClick
    // would skip it and leave the old values in the controls.
    CurrentEntry->Clear();
    RefreshDataListRow(DataList, FCatalog);
    ReloadEntry();
    Modified();
}

// The copy must come first, since clearing wipes the data to be copied.
void TDataListPage::Menu_DataCutClick()
{
    Menu_DataCopyClick();
    Menu_DataClearClick();
}

void TDataListPage::Menu_DataMultiCopyClick()
{
    if (CurrentEntry)
        MultiCopyData(this, DataList, FCatalog, FClipboardFormat, *CurrentEntry);
}

// Write runs before Modified, because the refresh derives its labels and states from the entry.
// Capturing locals by reference in Write is fine, as it is run before this returns.
void TDataListPage::Edited(const std::function<void()>& Write)
{
    if (Loading || !CurrentEntry)
        return;
    Write();
    Modified();
}

void TDataListPage::OnDialChange(TDialEdit* Edit, std::function<void(int)> Write)
{
    Edit->OnChange = [this, Edit, Write = std::move(Write)](QObject*) {
        Edited([&] { Write(Edit->Value()); });
    };
}

void TDataListPage::OnCheckChange(QCheckBox* Box, std::function<void(bool)> Write)
{
    connect(Box, &QCheckBox::toggled, this,
            [this, Write = std::move(Write)](bool On) { Edited([&] { Write(On); }); });
}

void TDataListPage::OnComboChange(QComboBox* Box, std::function<void(int)> Write)
{
    connect(Box, &QComboBox::currentIndexChanged, this, [this, Write = std::move(Write)](int Row) {
        // Qt reports row -1 when a combo box loses its selection; that is not a choice, so the
        // entry keeps its value.
        if (Row >= 0)
            Edited([&] { Write(Row); });
    });
}

void TDataListPage::OnRadioChange(const std::vector<QAbstractButton*>& Buttons,
                                  std::function<void(int)> Write)
{
    // Switching from button 0 to button 2 toggles both, but just the one turned on writes, so the
    // entry receives a single 2. Write is copied, not moved, because each button's handler needs
    // its own.
    for (size_t i = 0; i < Buttons.size(); ++i)
        connect(Buttons[i], &QAbstractButton::toggled, this, [this, i, Write](bool On) {
            if (On)
                Edited([&] { Write(int(i)); });
        });
}

std::string CutEditToBytes(TOverEdit* Edit, int MaxBytes, bool&)
{
    if (EditMaxBytes(Edit) != MaxBytes)
        SetEditMaxBytes(Edit, MaxBytes);
    return UnicodeToCodePage(Edit->text());
}

void TDataListPage::OnTextChange(TOverEdit* Edit, int MaxBytes, std::function<void(const std::string&)> Write,
                                 bool RewritesRow)
{
    SetEditMaxBytes(Edit, MaxBytes);
    // Repeats the guard of Edited so that the row can be refreshed between the write and the
    // report. The row shows catalog data, so refreshing it before the write would show the old
    // text.
    Edit->OnChange = [this, Edit, MaxBytes, Write = std::move(Write), RewritesRow](QObject*) {
        if (Loading || !CurrentEntry)
            return;
        Write(CutEditToBytes(Edit, MaxBytes, Loading));
        if (RewritesRow)
            RefreshDataListRow(DataList, FCatalog);
        Modified();
    };
}

void TDataListPage::OnNameChange(TOverEdit* Edit, int MaxBytes)
{
    // CurrentEntry needs no test here, since the handler in OnTextChange has already ruled out
    // null.
    OnTextChange(
        Edit, MaxBytes, [this](const std::string& Name) { CurrentEntry->Name = Name; }, true);
}

void TDataListPage::OnMarksChange(TMarkListBox* List, std::function<void(int Rows)> Resize,
                                  std::function<void(int Id, int Mark)> Write)
{
    List->OnClickMark = [this, List, Resize = std::move(Resize), Write = std::move(Write)](QObject*) {
        Edited([&] {
            const int rows = List->count();
            // Sized first so that every id written below has a place. Three rows give Resize(3),
            // then ids 1 to 3 with the marks of rows 0 to 2; all marks are written, not just the
            // clicked one.
            Resize(rows);
            for (int i = 0; i < rows; ++i)
                Write(i + 1, List->GetMark(i));
        });
    };
}

void TDataListPage::SetText(TOverEdit* Edit, const std::string& Bytes)
{
    Edit->setText(CodePageToUnicode(Bytes));
}

// With three buttons, a Value of 5 leaves all of them unchecked. The toggled signals sent here are
// ignored as long as Loading is set, so this belongs inside LoadEntry.
void TDataListPage::SetRadio(const std::vector<QAbstractButton*>& Buttons, int Value)
{
    // An exclusive group refuses to uncheck its checked button, so a value of no button would
    // leave the previous entry's choice shown.
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const bool exclusive = Buttons[i]->autoExclusive();
        Buttons[i]->setAutoExclusive(false);
        Buttons[i]->setChecked(int(i) == Value);
        Buttons[i]->setAutoExclusive(exclusive);
    }
}

// The label is 16 high and the edit starts 17 below its top, leaving one pixel between them. At
// Width 64 the label is at least 144 wide. As buddy of the label, the edit gets the focus from a
// mnemonic in the caption.
TDialEdit* AddDialEdit(QWidget* Parent, const QString& Caption, int X, int Y, int Min, int Max, int Width,
                       QLabel** Label)
{
    auto* label = new QLabel(Caption, Parent);
    // As wide as its caption needs, at least 80 pixels beyond the edit.
    label->setGeometry(X, Y, std::max(Width + 80, label->sizeHint().width()), 16);
    auto* edit = new TDialEdit(Parent);
    edit->setGeometry(X, Y + 17, Width, 22);
    edit->SetMinValue(Min);
    edit->SetMaxValue(Max);
    label->setBuddy(edit);
    if (Label)
        *Label = label;
    return edit;
}

TOverEdit* AddNameEdit(QWidget* Parent, int X, int Y, int Width)
{
    // A free function has no tr of its own, so the translation context is named explicitly.
    auto* label = new QLabel(QCoreApplication::translate("TDataListPage", "Name:"), Parent);
    label->setGeometry(X, Y, Width, 16);
    auto* edit = new TOverEdit(Parent);
    edit->setObjectName(QStringLiteral("OverEdit1"));
    edit->setGeometry(X, Y + 17, Width, 22);
    label->setBuddy(edit);
    return edit;
}

// The array reference admits exactly five edits. With a RowHeight of 30, rank E has its edit at y
// 140 and its label at 142. The label starts at x 10 and ends 10 pixels before the edit.
void AddRankEdits(QWidget* Parent, TDialEdit* (&Edits)[5], int Max, int EditX, int RowHeight)
{
    const char* ranks[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(
            QCoreApplication::translate("TDataListPage", "Rank %1:").arg(QLatin1String(ranks[i])), Parent);
        label->setGeometry(10, 22 + i * RowHeight, EditX - 20, 20);
        Edits[i] = new TDialEdit(Parent);
        Edits[i]->setGeometry(EditX, 20 + i * RowHeight, 64, 22);
        Edits[i]->SetMinValue(0);
        Edits[i]->SetMaxValue(Max);
        label->setBuddy(Edits[i]);
    }
}
