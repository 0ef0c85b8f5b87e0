/*
 * Four modal dialogs list, create, rename and delete folders below the project base folder, or
 * choose that base folder. Each loads its controls when the program shows it. Its OK handler
 * checks the input, does the disk work, fills the public result fields and only then accepts;
 * after an error message the dialog stays open for another try. The base folder dialog is reached
 * from the new and open dialogs through BrowseBasePath, which stores the choice at once, so it
 * remains even when the outer dialog is cancelled afterwards.
 */
#include "ProjDialogs.h"

#include "DialEdit.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DialogButtons.h"
#include "DriveInfo.h"
#include "FileNameText.h"
#include "FolderView.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProjManager.h"
#include "ProjSettings.h"
#include "Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace {

bool PathTaken(const std::string& Path)
{
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as taken.
    // stat would report that name as free although nothing can be created under it.
    struct stat st;
    return ::lstat(Path.c_str(), &st) == 0;
}

// Folder names and game titles take at most 40 bytes of the code page from the user; a longer
// stored one shows and stays whole.
QLineEdit* NameEdit(QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    SetEditMaxBytes(edit, 40);
    edit->setMinimumWidth(240);
    return edit;
}

// The folder name and game title edits above the OK and Cancel row; returns the form layout
// of the edits for further rows.
QFormLayout* NameAndTitleForm(QDialog* Form, QLineEdit*& FolderName, QLineEdit*& GameTitle, QPushButton*& Ok,
                              QPushButton*& Cancel)
{
    auto* layout = new QVBoxLayout(Form);
    auto* form = new QFormLayout;
    FolderName = NameEdit(Form);
    GameTitle = NameEdit(Form);
    form->addRow(QDialog::tr("Folder name"), FolderName);
    form->addRow(QDialog::tr("Game title"), GameTitle);
    // The edits go in above the buttons as a layout of their own, so rows that a caller adds to it
    // later still appear above OK and Cancel.
    layout->addLayout(form);
    layout->addLayout(NewOkCancelRow(Form, Ok, Cancel));
    return form;
}

// The small picture of a project row: a folder.
QIcon ProjectIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(120, 90, 20));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(1, 3, 6, 3);
    // Drawn after the tab, so that the body covers the tab's lower edge.
    p.drawRect(1, 5, 13, 9);
    return QIcon(pixmap);
}

// Asks for the base folder starting at the box's text; on OK the dialog's folder is stored.
bool BrowseBasePath(QWidget* Owner, TDashBox* Box, bool OnlyWhenChanged)
{
    std::string path = TextToFileName(Box->Text());
    if (!ChooseProjectBasePath(Owner, path))
        return false;
    // The comparison is by exact text. The dialog returns an absolute path ending in "/", so a
    // relative stored value counts as changed even when it means the same folder.
    if (OnlyWhenChanged && path == GetProjectBasePath())
        return false;
    SetProjectBasePath(path);
    Box->SetText(FileNameToText(GetProjectBasePath()));
    return true;
}

} // namespace

std::string FirstFreeProjectName(const std::string& BaseFolder)
{
    const std::string base = AddTrailingSlash(BaseFolder);
    // Gaps are filled: with Project1 and Project3 present the result is Project2. Plain files
    // count as taken too. The name is only a suggestion, as nothing is reserved until mkdir runs
    // in ButtonOkClick.
    for (int n = 1;; ++n) {
        const std::string name = "Project" + std::to_string(n);
        if (!PathTaken(base + name))
            return name;
    }
}

// ---- new project

TFormProjectNew::TFormProjectNew(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProjectNew"));
    setWindowTitle(tr("New project"));
    QFormLayout* form = NameAndTitleForm(this, EditFolderName, EditGameTitle, ButtonOk, ButtonCancel);
    DashBoxBasePath = new TDashBox(this);
    DashBoxBasePath->setMinimumWidth(340);
    form->addRow(tr("Base folder"), DashBoxBasePath);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    DashBoxBasePath->OnClick = [this](QObject*) { DashBoxBasePathClick(); };
}

void TFormProjectNew::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Filling the edits again then would overwrite what the user has typed.
    if (Event->spontaneous())
        return;
    EditFolderName->setText(FileNameToText(FirstFreeProjectName(ProjectBaseFolder())));
    EditGameTitle->setText(QString::fromLatin1(DefaultGameTitle));
    DashBoxBasePath->SetText(FileNameToText(ProjectBaseFolder()));
    EditFolderName->setFocus();
    EditFolderName->selectAll();
}

void TFormProjectNew::DashBoxBasePathClick()
{
    // Nothing listed here depends on the base folder, so an unchanged choice is stored again and
    // the result is ignored. The folder name in the edit stays as it is; mkdir decides whether it
    // is free in the new base folder.
    BrowseBasePath(this, DashBoxBasePath, false);
}

void TFormProjectNew::ButtonOkClick()
{
    const std::string name = TextToFileName(EditFolderName->text());
    const std::string title = UnicodeToCodePage(EditGameTitle->text());
    // An empty name names the base folder itself, which exists.
    if (!name.empty() && !IsValidProjectFolderName(name)) {
        ShowErrorBox(QString::fromLatin1(MsgInvalidFolderCharacter), this);
        return;
    }
    // mkdir makes one level only and fails when anything of that name exists, so it is the test
    // and the creation in one step. It also fails when the base folder itself is missing.
    if (name.empty() || ::mkdir((ProjectBaseFolder() + name).c_str(), 0777) != 0) {
        ShowErrorBox(QString::fromLatin1(MsgProjectFolderNotMade), this);
        return;
    }
    SetProjectBasePath(GetProjectBasePath());
    // The folder now exists but is still empty. TProjectManager::CreateProject fills it, and
    // removes it again on failure.
    FolderName = name;
    GameTitle = title;
    accept();
}

// ---- open project

TFormProjectOpen::TFormProjectOpen(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProjectOpen"));
    setWindowTitle(tr("Open project"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({tr("Folder"), tr("Game title")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);
    // SizeColumns multiplies the height of the first row by the number of rows, which needs rows
    // of equal height.
    ListView1->setUniformRowHeights(true);
    ListView1->setMinimumSize(380, 240);
    // SizeColumns sets both widths itself so that they fill the viewport; a stretching last
    // section would override the second one.
    ListView1->header()->setStretchLastSection(false);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->addWidget(ListView1, 1);
    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(new QLabel(tr("Base folder"), this));
    DashBoxBasePath = new TDashBox(this);
    baseRow->addWidget(DashBoxBasePath, 1);
    left->addLayout(baseRow);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    NewOkCancelButtons(this, ButtonOk, ButtonCancel);
    ButtonRename = new QPushButton(tr("Rename..."), this);
    ButtonDelete = new QPushButton(tr("Delete"), this);
    for (QPushButton* b : {ButtonOk, ButtonCancel})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    for (QPushButton* b : {ButtonRename, ButtonDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonRename, &QPushButton::clicked, this, [this] { ButtonRenameClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOkClick(); });
    DashBoxBasePath->OnClick = [this](QObject*) { DashBoxBasePathClick(); };
}

void TFormProjectOpen::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    FillList();
    DashBoxBasePath->SetText(FileNameToText(ProjectBaseFolder()));
    ListView1->setFocus();
}

void TFormProjectOpen::resizeEvent(QResizeEvent* Event)
{
    TFormTavBase::resizeEvent(Event);
    // A resize can arrive before the list has been filled; SizeColumns copes with an empty list.
    SizeColumns();
}

void TFormProjectOpen::FillList()
{
    ListView1->clear();
    const std::string base = ProjectBaseFolder();
    // Folders whose names begin with "." are hidden and so never listed.
    const QStringList folders =
        QDir(FileNameToText(base)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::vector<std::pair<QString, QString>> rows;
    for (const QString& folder : folders) {
        const std::string name = TextToFileName(folder);
        if (name.empty() || name[0] == '.')
            continue;
        // Only a folder that holds the player file counts as a project; the file is found in any
        // letter case.
        if (FindFileNoCase(base + name, ProjectPlayerName).empty())
            continue;
        rows.emplace_back(folder, CodePageToUnicode(GetGameTitle(base + name + "/")));
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // Names that differ only in case compare as equal at first, so the exact comparison
        // settles them and the order is fixed. "abc", "Abd" and "Abc" become "Abc", "abc", "Abd".
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    // Made at the first fill and then kept. A pixmap needs the running application object, so the
    // icon cannot be a constant at namespace scope.
    static const QIcon icon = ProjectIcon();
    for (const auto& [folder, title] : rows) {
        auto* row = new QTreeWidgetItem(ListView1, {folder, title});
        row->setIcon(0, icon);
    }
    // With no projects there is no current row, SelectedFolder returns an empty name, and OK,
    // Rename and Delete do nothing.
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    SizeColumns();
}

void TFormProjectOpen::SizeColumns()
{
    const int nameWidth = 150;
    ListView1->setColumnWidth(0, nameWidth);
    // The viewport's width already leaves out a visible scroll bar, but after a fill the bar may
    // not have appeared yet, so its width is taken off in advance. For example, 20 rows of 18
    // pixels need 360; with a list height of 300 and a header of 24 only 276 are free. A viewport
    // of 364 and a bar of 16 then give 348, and the title column gets 198.
    int titleWidth = ListView1->viewport()->width();
    const int rows = ListView1->topLevelItemCount();
    const int rowHeight = rows > 0 ? ListView1->visualItemRect(ListView1->topLevelItem(0)).height() : 0;
    // When the rows do not all fit, a vertical scroll bar takes its width.
    if (rows * rowHeight > ListView1->height() - ListView1->header()->height() &&
        !ListView1->verticalScrollBar()->isVisible())
        titleWidth -= ListView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The title column keeps at least 40 pixels: a viewport of 180 would leave it only 30.
    ListView1->setColumnWidth(1, std::max(titleWidth - nameWidth, 40));
}

std::string TFormProjectOpen::SelectedFolder() const
{
    // A row can stay current after the user has deselected it, so both conditions are needed.
    const QTreeWidgetItem* row = ListView1->currentItem();
    return row && row->isSelected() ? TextToFileName(row->text(0)) : std::string();
}

void TFormProjectOpen::SelectFolder(const std::string& Name)
{
    // The spelling must match exactly. Without a match the present selection stays, which after
    // FillList is the first row.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->text(0) == FileNameToText(Name)) {
            ListView1->setCurrentItem(ListView1->topLevelItem(i));
            ListView1->scrollToItem(ListView1->topLevelItem(i));
            return;
        }
}

void TFormProjectOpen::DashBoxBasePathClick()
{
    // An unchanged folder keeps the list and its selection as they are.
    if (BrowseBasePath(this, DashBoxBasePath, true))
        FillList();
}

void TFormProjectOpen::ButtonOkClick()
{
    // A double click comes here too. Without a selected row the dialog simply stays open.
    const std::string name = SelectedFolder();
    if (name.empty())
        return;
    SetProjectBasePath(GetProjectBasePath());
    FolderName = name;
    accept();
}

void TFormProjectOpen::ButtonRenameClick()
{
    const std::string name = SelectedFolder();
    if (name.empty())
        return;
    auto form = std::make_unique<TFormProjectRename>(this);
    CenterOnOwner(form.get());
    form->FolderName = name;
    // The row holds the title as Unicode text, while the rename dialog's field takes code page
    // bytes.
    form->GameTitle = UnicodeToCodePage(ListView1->currentItem()->text(1));
    if (ExecModal(*form) != QDialog::Accepted)
        return;
    // The rename dialog has already changed the folder on disk, so the list is read again.
    // FillList selects the first row, hence SelectFolder must follow it, using the new name.
    FillList();
    SelectFolder(form->FolderName);
}

void TFormProjectOpen::ButtonDeleteClick()
{
    const std::string name = SelectedFolder();
    // The name is joined to the base folder and the whole tree there is deleted. An empty name
    // would make the base folder itself the target.
    if (name.empty() || !IsPlainFileName(name))
        return;
    // Plain text replacement, not formatting, so a percent sign in the folder name is shown as it
    // is.
    const QString text =
        QString::fromLatin1(MsgDeleteProject).replace(QLatin1String("%s"), FileNameToText(name));
    if (AppMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION, this) != IDYES)
        return;
    {
        THourglass hourglass;
        const std::string base = ProjectBaseFolder();
        // The process must not be left with a current folder that is about to disappear, since
        // relative paths would then fail.
        QDir::setCurrent(FileNameToText(base));
        DeleteDirectoryTree(base + name);
    }
    FillList();
}

// ---- rename

TFormProjectRename::TFormProjectRename(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProjectRename"));
    setWindowTitle(tr("Rename project"));
    NameAndTitleForm(this, EditFolderName, EditGameTitle, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TFormProjectRename::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    // Read at show time and not in the constructor, because the caller sets the fields after
    // creating the form.
    EditFolderName->setText(FileNameToText(FolderName));
    EditGameTitle->setText(CodePageToUnicode(GameTitle));
}

void TFormProjectRename::ButtonOkClick()
{
    const std::string name = TextToFileName(EditFolderName->text());
    if (!IsValidProjectFolderName(name)) {
        ShowErrorBox(QString::fromLatin1(MsgInvalidFolderCharacter), this);
        return;
    }
    const std::string base = ProjectBaseFolder();
    // With an unchanged name only the title is saved. The rename step has to be skipped then,
    // because PathTaken would find the project's own folder and report an error.
    if (name != FolderName) {
        // A rename onto an existing (empty) folder would replace it.
        if (PathTaken(base + name) || ::rename((base + FolderName).c_str(), (base + name).c_str()) != 0) {
            ShowErrorBox(QString::fromLatin1(MsgProjectRenameFailed), this);
            return;
        }
    }
    // Updated only after the rename has succeeded, so a failed try still knows the old name. The
    // title is written next because its path needs the new one.
    FolderName = name;
    GameTitle = UnicodeToCodePage(EditGameTitle->text());
    SetGameTitle(base + FolderName + "/", GameTitle);
    accept();
}

// ---- base folder

TFormProjectBasePath::TFormProjectBasePath(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProjectBasePath"));
    setWindowTitle(tr("Project base folder"));
    auto* layout = new QVBoxLayout(this);
    FolderView1 = new TFolderView(this);
    FolderView1->SetDisplayDrives(ddFixed);
    FolderView1->setMinimumSize(340, 300);
    layout->addWidget(FolderView1, 1);
    Edit1 = new QLineEdit(this);
    SetEditMaxBytes(Edit1, 250);
    layout->addWidget(Edit1);
    layout->addLayout(NewOkCancelRow(this, ButtonOk, ButtonCancel));
    // A choice in the tree is copied to the edit, whose textChanged signal then updates OK. Typing
    // in the edit does not move the tree.
    FolderView1->OnChange = [this](QObject*) {
        QString path;
        FolderView1->GetSelectedPath(path);
        Edit1->setText(path);
    };
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // No signal has come for the empty edit yet; this call disables OK from the start.
    Edit1Change();
}

void TFormProjectBasePath::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    THourglass hourglass;
    // A path that the tree cannot select is still shown in the edit, where the user can correct
    // it.
    if (!FolderView1->SelectPath(FileNameToText(Path)))
        Edit1->setText(FileNameToText(Path));
    // setText sends no signal when the text stays the same, so the state of OK is worked out here
    // in any case.
    Edit1Change();
}

void TFormProjectBasePath::Edit1Change()
{
    const QString text = Edit1->text();
    bool ok = text.startsWith(QLatin1Char('/'));
    if (ok) {
        // An existing folder, or one whose nearest existing ancestor is a folder.
        QString path = QDir::cleanPath(text);
        // For "/home/a/new/x" with only "/home/a" present, the loop steps up through "/home/a/new"
        // to "/home/a", and OK is enabled if that is a folder and not a file. cleanPath has
        // removed a trailing slash, which would otherwise use up one step without going up. The
        // loop ends at "/" at the latest.
        while (!QFileInfo::exists(path) && path != QLatin1String("/"))
            path = QFileInfo(path).path();
        ok = QFileInfo(path).isDir();
    }
    ButtonOk->setEnabled(ok);
}

void TFormProjectBasePath::ButtonOkClick()
{
    // "/data//games/../projects" becomes "/data/projects/".
    const std::string path =
        AddTrailingSlash(TextToFileName(QDir::cleanPath(QDir(Edit1->text()).absolutePath())));
    const std::optional<TDriveEntry> drive = CurrentDriveInfo().DriveOf(path);
    // A path for which no drive is found passes this test. Refused drives are sorted out before
    // PrepareTargetFolder is called for the path.
    if (drive && (drive->kind == TDriveKind::Removable || drive->kind == TDriveKind::Floppy ||
                  drive->kind == TDriveKind::CdRom)) {
        ShowErrorBox(QString::fromLatin1(MsgPathNotUsable), this);
        return;
    }
    if (!PrepareTargetFolder(path, this))
        return;
    // Set only after both checks, so a refused folder never reaches the caller.
    Path = path;
    accept();
}

bool ChooseProjectBasePath(QWidget* Owner, std::string& Path)
{
    auto form = std::make_unique<TFormProjectBasePath>(Owner);
    CenterOnOwner(form.get());
    form->Path = Path;
    // On Cancel the caller's Path is untouched. This function does not store the setting;
    // BrowseBasePath does that.
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    Path = form->Path;
    return true;
}
