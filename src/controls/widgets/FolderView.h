// A tree of the file system's folders for choosing a folder. The top node is the file-system
// root; a node lists its sub-folders (hidden ones included) when it is first expanded, and a
// mounted drive appears only when its kind is among DisplayDrives.
#pragma once

#include <QTreeWidget>

#include "ControlEvents.h"

enum TDisplayDrive : unsigned {
    ddRemovable = 0x1,
    ddFixed = 0x2,
    ddRemote = 0x4,
    ddCDRom = 0x8,
    ddRamDisk = 0x10,
    ddUnknown = 0x20,
};
constexpr unsigned ddAllKnownDrives = ddRemovable | ddFixed | ddRemote | ddCDRom | ddRamDisk;

class TFolderView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TFolderView(QWidget* Parent = nullptr);

    unsigned DisplayDrives() const { return FDisplayDrives; }
    // Refills the tree.
    void SetDisplayDrives(unsigned Value);
    // Clears the tree, adds the top node, selects it and expands it.
    void Refill();

    // The selected folder's path; Path is left as it was when nothing is selected.
    void GetSelectedPath(QString& Path) const;
    // Expands the tree down to the folder and selects the deepest node reached; true when
    // that node is the folder itself.
    bool SelectPath(const QString& Path);

    // The folder path that a node stands for.
    static QString NodePath(const QTreeWidgetItem* Node);
    // The drive kind of a folder that is a drive root (a mount point); 0 for another folder.
    static unsigned DriveKindOf(const QString& Folder);

    TNotifyEvent OnChange;
    TMouseEvent OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* Event) override;

private:
    void AddChildren(QTreeWidgetItem* Parent);
    QTreeWidgetItem* MakeNode(const QString& Path, const QString& Text);
    bool Displayed(const QString& Folder) const;
    void Expanding(QTreeWidgetItem* Node);

    unsigned FDisplayDrives = ddAllKnownDrives;
};
