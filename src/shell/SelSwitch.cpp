/*
 * Lets the user pick a numbered entry of a catalog, and rename entries or change their number on
 * the way. The names are copied from the catalog when the form is built, and the edits work on
 * this copy until Apply or OK writes it back. The left list picks a group and the right list a row
 * in it; DataListClick turns both rows into SelectedId and refills the name edit, so code that
 * moves a selection calls it afterwards. The enabled state of the Apply button is also the mark
 * for unwritten changes.
 */
#include "SelSwitch.h"

#include "Catalog.h"
#include "CodePage.h"
#include "DataListDialogs.h"
#include "DialogButtons.h"
#include "DialEdit.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "TD_DataBase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

#include <algorithm>
#include <memory>

TFormSelSwitch* FormSelSwitch = nullptr;
TFormSelVariable* FormSelVariable = nullptr;

// Numbers are filled up with zeros to four digits, so 1 and 20 give "[ 0001 - 0020 ]"; longer
// numbers are shown in full.
QString GroupRowText(int First, int Last)
{
    return QString::asprintf("[ %.4d - %.4d ]", First, Last);
}

// The name is stored in the code page's bytes and becomes Unicode only for display: 7 and "Door"
// give "0007:Door".
QString DataRowText(int Number, const std::string& Name)
{
    return QString::asprintf("%.4d:", Number) + CodePageToUnicode(Name);
}

TFormSelNumberBase::TFormSelNumberBase(QWidget* Owner, TCatalog* Catalog)
    : TFormTavBase(Owner), FCatalog(Catalog)
{
    setFixedSize(352, 344);
    GroupList = new TListBoxBase(this);
    GroupList->setObjectName(QStringLiteral("GroupList"));
    GroupList->setGeometry(8, 8, 120, 260);
    GroupList->OnClick = [this](QObject*) { GroupListClick(); };
    DataList = new TSmartListBox(this);
    DataList->setObjectName(QStringLiteral("DataList"));
    DataList->setGeometry(136, 8, 208, 260);
    DataList->OnClick = [this](QObject*) { DataListClick(); };
    // Goes through the button, so a double click also writes pending names, as OK does.
    DataList->OnDblClick = [this](QObject*) { ButtonOk->click(); };

    DataListPopupMenu = new QMenu(this);
    DataListPopupMenu->setObjectName(QStringLiteral("DataListPopupMenu"));
    MenuCopy = DataListPopupMenu->addAction(tr("&Copy"), this, [this] { CopyName(); });
    MenuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuPaste = DataListPopupMenu->addAction(tr("&Paste"), this, [this] { PasteName(); });
    MenuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuClear = DataListPopupMenu->addAction(tr("C&lear"), this, [this] { ClearName(); });
    MenuClear->setShortcut(QKeySequence(Qt::Key_Delete));
    for (QAction* a : {MenuCopy, MenuPaste, MenuClear}) {
        // The keys work only while the list has the focus; in the name edit Ctrl+C and Delete keep
        // their meaning for the text.
        a->setShortcutContext(Qt::WidgetShortcut);
        DataList->addAction(a);
    }
    connect(DataListPopupMenu, &QMenu::aboutToShow, this, [this] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        MenuPaste->setEnabled(data && data->hasText());
    });
    DataList->PopupMenu = DataListPopupMenu;

    ActionPrevious = new QAction(this);
    ActionPrevious->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(ActionPrevious, &QAction::triggered, this, [this] { SelectPrevious(); });
    ActionNext = new QAction(this);
    ActionNext->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F5)});
    connect(ActionNext, &QAction::triggered, this, [this] { SelectNext(); });
    for (QAction* a : {ActionPrevious, ActionNext}) {
        // Unlike the menu's keys these work anywhere in the window, so the user can step through
        // the names while typing in the edit.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 278, 44, 20);
    OverEdit1 = new TOverEdit(this);
    OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
    OverEdit1->setGeometry(56, 276, 200, 22);
    SetEditMaxBytes(OverEdit1, NameBytes);
    OverEdit1->OnChange = [this](QObject*) { OverEdit1Change(); };

    ButtonMax = new QPushButton(tr("Array &Size..."), this);
    ButtonMax->setObjectName(QStringLiteral("ButtonMax"));
    ButtonMax->setGeometry(8, 310, 100, 25);
    NewOkCancelButtons(this, ButtonOk, ButtonCancel);
    ButtonOk->setGeometry(120, 310, 72, 25);
    ButtonCancel->setGeometry(196, 310, 72, 25);
    ButtonApply = new QPushButton(tr("&Apply"), this);
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    ButtonApply->setGeometry(272, 310, 72, 25);
    ButtonApply->setEnabled(false);
    connect(ButtonMax, &QPushButton::clicked, this, [this] { ChangeMaximum(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });

    // Position i holds the name of number i + 1. This is read once, at construction: a form shown
    // again keeps its own copy and does not see later changes to the catalog.
    if (FCatalog)
        for (int i = 0; i < FCatalog->GetCount(); ++i)
            Names.push_back(FCatalog->GetItem(i)->Name);
}

void TFormSelNumberBase::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormSelNumberBase::FormShow()
{
    BuildGroups();
    // An id out of range leaves the selection BuildGroups made. With a GroupSize of 20, id 45
    // would give group 44 / 20 = 2 and row 44 % 20 = 4. The rows are rebuilt in between, because
    // the row counts within the new group.
    if (SelectedId >= 1 && SelectedId <= Maximum()) {
        GroupList->setCurrentRow((SelectedId - 1) / GroupSize);
        BuildRows();
        DataList->setCurrentRow((SelectedId - 1) % GroupSize);
    }
    DataListClick();
}

void TFormSelNumberBase::BuildGroups()
{
    const int max = Maximum();
    // Rounds up: 45 names in groups of 20 give 44 / 20 + 1 = 3. With no names the division still
    // gives 0 for a GroupSize above 1, so one group remains and the item access below has a row.
    const int groups = (max - 1) / GroupSize + 1;
    const int previous = GroupList->currentRow();
    while (GroupList->count() < groups) {
        const int g = GroupList->count();
        GroupList->addItem(GroupRowText(g * GroupSize + 1, g * GroupSize + GroupSize));
    }
    // takeItem hands the item over to the caller, which must delete it.
    while (GroupList->count() > groups)
        delete GroupList->takeItem(GroupList->count() - 1);
    // The last group may be short: with 45 names in groups of 20 it starts at 41 and ends at 41 +
    // 44 % 20 = 45.
    const int lastFirst = (groups - 1) * GroupSize + 1;
    GroupList->item(groups - 1)->setText(GroupRowText(lastFirst, lastFirst + (max - 1) % GroupSize));
    // The group shown before stays, the last one when it is gone.
    GroupList->setCurrentRow(std::clamp(previous, 0, groups - 1));
    BuildRows();
}

void TFormSelNumberBase::BuildRows()
{
    const int group = std::max(GroupList->currentRow(), 0);
    // Read before clear(), which loses the current row.
    const int previous = DataList->currentRow();
    DataList->clear();
    for (int i = 0; i < GroupSize; ++i) {
        const int number = group * GroupSize + i + 1;
        if (number > Maximum())
            break;
        DataList->addItem(DataRowText(number, Names[size_t(number - 1)]));
    }
    const int rows = DataList->count();
    // Without rows the upper limit of the clamp would be -1, below its lower limit, which
    // std::clamp does not allow.
    if (rows == 0)
        return;
    DataList->setCurrentRow(std::clamp(previous, 0, rows - 1));
}

void TFormSelNumberBase::GroupListClick()
{
    BuildRows();
    DataListClick();
}

// Updating keeps OverEdit1Change from taking the new text for typing; otherwise just moving
// through the list would rewrite names and enable Apply. Without a current row the sum ends at the
// last number of the group before, or at 0 in the first group.
void TFormSelNumberBase::DataListClick()
{
    Updating = true;
    SelectedId = std::max(GroupList->currentRow(), 0) * GroupSize + DataList->currentRow() + 1;
    Label1->setText(QString::asprintf("%.4d:", SelectedId));
    OverEdit1->setText(HasSelectedName() ? CodePageToUnicode(Names[size_t(SelectedId - 1)]) : QString());
    Updating = false;
}

// The row has to be checked as well as the id: with no row in the second group of 20, SelectedId
// is 20, a valid number that belongs to another group.
bool TFormSelNumberBase::HasSelectedName() const
{
    return DataList->currentRow() >= 0 && SelectedId >= 1 && SelectedId <= Maximum();
}

void TFormSelNumberBase::OverEdit1Change()
{
    if (Updating || !HasSelectedName())
        return;
    // The edit refuses typing beyond 20 bytes of the code page; a longer stored name stays whole.
    Names[size_t(SelectedId - 1)] = UnicodeToCodePage(OverEdit1->text());
    RewriteSelectedRow();
    ButtonApply->setEnabled(true);
}

// Changes the text of the one item, so the list keeps its selection while the user types.
void TFormSelNumberBase::RewriteSelectedRow()
{
    if (QListWidgetItem* item = DataList->currentItem())
        item->setText(DataRowText(SelectedId, Names[size_t(SelectedId - 1)]));
}

void TFormSelNumberBase::SelectPrevious()
{
    const int group = GroupList->currentRow();
    const int row = DataList->currentRow();
    // Stepping back from a group's first row goes to the last row of the group before. The rows
    // must be rebuilt before count() is asked, or it would count the old group. On the very first
    // row nothing happens.
    if (row == 0 && group > 0) {
        GroupList->setCurrentRow(group - 1);
        BuildRows();
        DataList->setCurrentRow(DataList->count() - 1);
        DataListClick();
    } else if (row > 0) {
        DataList->setCurrentRow(row - 1);
        DataListClick();
    }
}

void TFormSelNumberBase::SelectNext()
{
    const int group = GroupList->currentRow();
    const int row = DataList->currentRow();
    if (row == DataList->count() - 1 && group < GroupList->count() - 1) {
        GroupList->setCurrentRow(group + 1);
        BuildRows();
        DataList->setCurrentRow(0);
        // With no row selected, row + 1 is 0 and the branch below picks the first row, if there is
        // one.
        DataListClick();
    } else if (row + 1 < DataList->count()) {
        DataList->setCurrentRow(row + 1);
        DataListClick();
    }
}

void TFormSelNumberBase::CopyName()
{
    if (HasSelectedName())
        QApplication::clipboard()->setText(CodePageToUnicode(Names[size_t(SelectedId - 1)]));
}

void TFormSelNumberBase::PasteName()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || !HasSelectedName())
        return;
    // A name is one line of at most 20 bytes: the clipboard's first line, cut to whole
    // characters that fit.
    QString text = data->text();
    // Either character ends the line, so "Door\r\nKey" gives "Door".
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (end >= 0)
        text.truncate(end);
    Names[size_t(SelectedId - 1)] = UnicodeToCodePage(CutToCodePageBytes(text, NameBytes));
    RewriteSelectedRow();
    // Brings the pasted name into the edit without OverEdit1Change running for it.
    DataListClick();
    ButtonApply->setEnabled(true);
}

void TFormSelNumberBase::ClearName()
{
    if (!HasSelectedName())
        return;
    // The name is cleared here directly, so the edit's change handler has to stay out of it.
    Updating = true;
    Names[size_t(SelectedId - 1)].clear();
    OverEdit1->clear();
    Updating = false;
    RewriteSelectedRow();
    ButtonApply->setEnabled(true);
}

void TFormSelNumberBase::ChangeMaximum()
{
    THourglass hourglass;
    auto dialog = std::make_unique<TFormDataMaxChange>(this);
    FormDataMaxChange = dialog.get();
    // Resets the global pointer on both ways out. It is declared after the dialog and so is
    // destroyed before it, which means the pointer never names a deleted dialog.
    struct TRelease {
        ~TRelease() { FormDataMaxChange = nullptr; }
    } release;
    MoveToOwnerClientPos(dialog.get(), 14, 218);
    dialog->Count = Maximum();
    if (ExecModal(*dialog) != QDialog::Accepted)
        return;
    // Shrinking drops names from the end, growing adds empty ones. Only the copy changes; the
    // catalog follows in WriteNames, so Cancel can still drop the new size.
    Names.resize(size_t(std::max(dialog->Count, 0)));
    BuildGroups();
    DataListClick();
    ButtonApply->setEnabled(true);
}

// At most one of the two id loops runs: going from 10 entries to 12 creates 11 and 12, going from
// 12 to 10 deletes them. NamesChanged is set even without a catalog and is not reset here.
void TFormSelNumberBase::WriteNames()
{
    if (FCatalog) {
        const int n = FCatalog->GetCount();
        const int m = Maximum();
        for (int id = n + 1; id <= m; ++id)
            FCatalog->GetOrCreate(id);
        for (int id = m + 1; id <= n; ++id)
            FCatalog->DeleteById(id);
        // A catalog with gaps in its ids may end up with another count; only the names that
        // exist on both sides are written.
        const int count = std::min(FCatalog->GetCount(), m);
        for (int i = 0; i < count; ++i)
            FCatalog->GetItem(i)->Name = Names[size_t(i)];
    }
    NamesChanged = true;
}

void TFormSelNumberBase::ButtonApplyClick()
{
    WriteNames();
    ButtonApply->setEnabled(false);
}

// Writes only when something is pending. Names already written by Apply stay in the catalog even
// if the user then cancels.
void TFormSelNumberBase::ButtonOkClick()
{
    if (ButtonApply->isEnabled())
        WriteNames();
    accept();
}

// The catalog pointer is taken at construction, so DbSwitch must be set before the form is made;
// with null the list stays empty.
TFormSelSwitch::TFormSelSwitch(QWidget* Owner) : TFormSelNumberBase(Owner, DbSwitch)
{
    setObjectName(QStringLiteral("FormSelSwitch"));
    setWindowTitle(tr("Select Switch"));
}

// Differs from the switch picker in its catalog, name and title only; DbVariable likewise has to
// be set beforehand.
TFormSelVariable::TFormSelVariable(QWidget* Owner) : TFormSelNumberBase(Owner, DbVariable)
{
    setObjectName(QStringLiteral("FormSelVariable"));
    setWindowTitle(tr("Select Variable"));
}
