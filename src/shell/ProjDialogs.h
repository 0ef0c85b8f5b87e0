// The four project dialogs: a new project, opening one (with rename and delete), renaming one,
// and choosing the project base folder.
#pragma once

#include "FormTavBase.h"
#include "TargetFolder.h"

#include <string>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TDashBox;
class TFolderView;

inline constexpr const char* MsgInvalidFolderCharacter =
    "The character which can't be used for the folder name is contained";
inline constexpr const char* MsgProjectFolderNotMade = "A project folder can't be made";
inline constexpr const char* MsgProjectRenameFailed = "The name change of the project folder can't be done";
inline constexpr const char* MsgDeleteProject =
    "Delete '%s'. A deleted project can't be restored again. Delete it?";
inline constexpr const char* MsgPathNotUsable = "It can't be set up in the specified path";

// The first "Project<n>" (n = 1, 2, ...) that names nothing in the base folder.
std::string FirstFreeProjectName(const std::string& BaseFolder);

class TFormProjectNew : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectNew(QWidget* Owner = nullptr);

    // Outputs.
    std::string FolderName;
    std::string GameTitle;

    QLineEdit* EditFolderName;
    QLineEdit* EditGameTitle;
    TDashBox* DashBoxBasePath;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void DashBoxBasePathClick();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

class TFormProjectOpen : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectOpen(QWidget* Owner = nullptr);

    // Output: the chosen project's folder name.
    std::string FolderName;

    QTreeWidget* ListView1;
    TDashBox* DashBoxBasePath;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonRename;
    QPushButton* ButtonDelete;

    // Lists the projects of the base folder, sorted by folder name, and selects the first.
    void FillList();
    // The folder name of the selected row; empty without one.
    std::string SelectedFolder() const;
    void SelectFolder(const std::string& Name);
    void DashBoxBasePathClick();
    void ButtonOkClick();
    void ButtonRenameClick();
    void ButtonDeleteClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void SizeColumns();
};

class TFormProjectRename : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectRename(QWidget* Owner = nullptr);

    // Preset by the caller; the new values on OK.
    std::string FolderName;
    std::string GameTitle;

    QLineEdit* EditFolderName;
    QLineEdit* EditGameTitle;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

class TFormProjectBasePath : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectBasePath(QWidget* Owner = nullptr);

    // Preset with the current base folder; on OK the chosen one with a trailing "/".
    std::string Path;

    TFolderView* FolderView1;
    QLineEdit* Edit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // OK is enabled for an absolute path that names a folder or could be created as one.
    void Edit1Change();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

// Runs the base folder dialog preset with Path; true on OK with the chosen folder in Path.
bool ChooseProjectBasePath(QWidget* Owner, std::string& Path);
