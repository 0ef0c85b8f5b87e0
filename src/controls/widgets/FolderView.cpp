/*
 * Shows the folder tree and reads each folder only when it is needed. A node carries its path and
 * a filled flag as item data; AddChildren reads its sub-folders once, either when Expanding sees
 * the node opened or when SelectPath walks through it. Displayed filters out mounted drives by
 * kind, for the root as well as for sub-folders. A filled node is not read again until Refill
 * rebuilds the tree.
 */
#include "FolderView.h"

#include "DriveInfo.h"
#include "Hourglass.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int PathRole = Qt::UserRole;
// True once the folder has been read, even if it yielded no children, so that an empty folder is
// not read at each expansion.
constexpr int FilledRole = Qt::UserRole + 1;

// Stops at the first entry found, so a large folder is not listed in full just for its expand
// mark.
bool HasSubFolders(const QString& Folder)
{
    QDirIterator it(Folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return it.hasNext();
}

const QFileIconProvider& Icons()
{
    static const QFileIconProvider provider;
    return provider;
}

} // namespace

TFolderView::TFolderView(QWidget* Parent) : QTreeWidget(Parent)
{
    resize(121, 97);
    setFocusPolicy(Qt::StrongFocus);
    setHeaderHidden(true);
    setColumnCount(1);
    setSortingEnabled(false);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected before Refill, whose expansion of the top node relies on this signal to fill it.
    connect(this, &QTreeWidget::itemExpanded, this, &TFolderView::Expanding);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { FireNotify(OnChange, this); });
    Refill();
}

void TFolderView::SetDisplayDrives(unsigned Value)
{
    FDisplayDrives = Value;
    Refill();
}

unsigned TFolderView::DriveKindOf(const QString& Folder)
{
    std::string root = QFile::encodeName(Folder).toStdString();
    // The drive roots are compared with a closing slash, so "/mnt/x" is looked up as "/mnt/x/".
    if (root.empty() || root.back() != '/')
        root += '/';
    for (const TDriveEntry& drive : CurrentDriveInfo().Drives()) {
        if (drive.root != root)
            continue;
        switch (drive.kind) {
        case TDriveKind::Fixed:
            return ddFixed;
        case TDriveKind::Removable:
        case TDriveKind::Floppy:
            return ddRemovable;
        case TDriveKind::CdRom:
            return ddCDRom;
        }
        // ddUnknown is not part of ddAllKnownDrives, so drives of other kinds are hidden by
        // default.
        return ddUnknown;
    }
    return 0;
}

bool TFolderView::Displayed(const QString& Folder) const
{
    const unsigned kind = DriveKindOf(Folder);
    // With only ddFixed (0x2) set, a CD drive (0x8) gives 0 and is hidden; an ordinary folder has
    // kind 0 and is shown.
    return kind == 0 || (kind & FDisplayDrives);
}

QString TFolderView::NodePath(const QTreeWidgetItem* Node)
{
    return Node ? Node->data(0, PathRole).toString() : QString();
}

// The caller must add the node to the tree. The expand mark appears before there are children,
// which is what lets the user open the node and trigger the reading.
QTreeWidgetItem* TFolderView::MakeNode(const QString& Path, const QString& Text)
{
    auto* node = new QTreeWidgetItem(QStringList{Text});
    node->setData(0, PathRole, Path);
    node->setData(0, FilledRole, false);
    node->setIcon(0, Icons().icon(QFileIconProvider::Folder));
    node->setChildIndicatorPolicy(HasSubFolders(Path) ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return node;
}

void TFolderView::Refill()
{
    // Deletes the items, so node pointers obtained earlier become invalid.
    clear();
    const QString root = QDir::rootPath();
    // The tree stays empty when the root's drive kind is not displayed.
    if (!Displayed(root))
        return;
    QTreeWidgetItem* top = MakeNode(root, root);
    addTopLevelItem(top);
    setCurrentItem(top);
    top->setExpanded(true);
}

void TFolderView::Expanding(QTreeWidgetItem* Node)
{
    if (Node->childCount() == 0 && !Node->data(0, FilledRole).toBool())
        AddChildren(Node);
}

void TFolderView::AddChildren(QTreeWidgetItem* Parent)
{
    THourglass hourglass;
    Parent->setData(0, FilledRole, true);
    const QString folder = NodePath(Parent);
    QDir dir(folder);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Case is ignored first and only breaks ties, so "b", "a", "A" come out as "A", "a", "b".
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QList<QTreeWidgetItem*> children;
    for (const QString& name : names) {
        const QString path = dir.absoluteFilePath(name);
        if (!Displayed(path))
            continue;
        children << MakeNode(path, name);
    }
    Parent->addChildren(children);
    // The mark was set without regard to the drive filter; if nothing remains to show, it is taken
    // away.
    if (children.isEmpty())
        Parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TFolderView::GetSelectedPath(QString& Path) const
{
    if (const QTreeWidgetItem* node = currentItem())
        Path = NodePath(node);
}

bool TFolderView::SelectPath(const QString& Path)
{
    const QFileInfo info(Path);
    if (Path.isEmpty() || !info.isDir())
        return false;
    const QString target = QDir::cleanPath(info.absoluteFilePath());
    QTreeWidgetItem* node = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    // The added slashes make the prefix end at a folder boundary; the root "/" already has one.
    if (!node ||
        !(target + '/').startsWith(NodePath(node).endsWith('/') ? NodePath(node) : NodePath(node) + '/'))
        return false;
    // For "/usr/share" the walk goes from "/" to "/usr" to "/usr/share", filling each node it
    // passes through.
    while (QDir::cleanPath(NodePath(node)) != target) {
        if (!node->data(0, FilledRole).toBool())
            AddChildren(node);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            const QString child = NodePath(node->child(i));
            // The slash keeps "/usr" from matching "/usrlocal".
            if (target == child || target.startsWith(child + '/'))
                next = node->child(i);
        }
        // The next folder is not in the tree, for example a drive hidden by its kind; the deepest
        // node reached is selected and the result is false.
        if (!next)
            break;
        node->setExpanded(true);
        node = next;
    }
    setCurrentItem(node);
    scrollToItem(node);
    return QDir::cleanPath(NodePath(node)) == target;
}

void TFolderView::mousePressEvent(QMouseEvent* Event)
{
    // The base class does not see a right click, so the selection stays as it is and only
    // OnMouseDown fires.
    if (Event->button() == Qt::RightButton) {
        if (OnMouseDown)
            OnMouseDown(this, Event->button(), Event->modifiers(), Event->position().toPoint());
        return;
    }
    // Runs before the handler, so OnMouseDown already finds the newly selected folder.
    QTreeWidget::mousePressEvent(Event);
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), Event->position().toPoint());
}
