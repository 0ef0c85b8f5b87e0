// The game disk: the open project (and, on request, the runtime package's materials and the
// sound library) packed into one LZH archive by the archiver, then copied with the setup files
// to a target folder, split into 1.44 MB volumes and copied disk by disk when the target is a
// floppy drive. TFormProjectPack runs it; TFormProjectDiskPath chooses the target folder.
#pragma once

#include "FormTavBase.h"
#include "TargetFolder.h"

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDashBox;
class TFileOperation;
class TFolderView;

inline constexpr const char* GameDiskCompletedText = "The preparation of the game disk was completed";
inline constexpr const char* GameDiskStoppedText = "The preparation of the game disk was stopped";
inline constexpr const char* FloppyCountText = "There's %1 of 1.44MB Floppy Disks Necessary";
inline constexpr const char* PrepareDiskText = "Prepare %1 of formatted disks";
inline constexpr const char* BadTargetText = "It can't be set up in the specified pass";

inline constexpr const char* ResponseListName = "Response.lst";
inline constexpr const char* SetupIniName = "Setup.ini";
inline constexpr const char* SetupIniSection = "Setup";
// The last target folder used, kept in the settings store.
inline constexpr const char* RegGameDiskPath = "GameDiskPath";
inline constexpr int64_t FirstVolumeSize = 640000;
inline constexpr int64_t NextVolumeSize = 1440000;

// The private temporary folder's "HOLMIRTMP/GameDisk/".
std::string GameDiskWorkFolder();
// The lines of the response list: with the package, its folder and the fourteen material
// folders; then the project's folder, its material folders and files; with the package, its
// folder again and the sound library. Folder lines are quoted and end in "/".
std::vector<std::string> GameDiskResponseLines(const std::string& projectFolder,
                                               const std::string& packageFolder, bool includePackage);
// "a -+ -r2 -d" followed by the quoted archive path and "@" with the list's path.
std::string GameDiskCommand(const std::string& archive, const std::string& responseList);
// A folder or file name that may stand in the response list or the command: no double
// quote, CR or LF.
bool IsPackableName(std::string_view name);
// The target folder the dialog proposes: the floppy drive's root when a disk is mounted
// there, else the last target used, else the home folder.
std::string DefaultGameDiskTarget();

class TFormProjectPack : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectPack(QWidget* Owner = nullptr);

    std::string TargetPath; // with a trailing "/"
    bool IncludePackage = false;
    // The folder whose "Setup.exe.dat", "UNLHA32.DLL" and "UNLHA32.TXT" are copied with the
    // disk (the program's folder; tests point it elsewhere).
    std::string ProgramFolder;

    TDashBox* DashBox1;
    QCheckBox* CheckBox1;
    QPushButton* ButtonStart;
    QPushButton* ButtonCancel;
    TFileOperation* FileOperation1;

    void FormShow();
    void DashBox1Click();
    void ButtonStartClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // Steps of the packing; false when the disk was not completed (archiver failure, a
    // cancelled prompt, a failed copy, a name that cannot be packed). Other errors raise.
    bool MakeDisk(const std::string& work);
    bool CopyToTarget(const std::string& work, const std::string& archive, int volumes);
    // The setup files of the disk: (source, name at the target), the missing ones left out.
    std::vector<std::pair<std::string, std::string>> SetupFiles(const std::string& work) const;
    bool Copy(const std::vector<std::pair<std::string, std::string>>& files);
    void SetBusy(bool busy);
};

class TFormProjectDiskPath : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormProjectDiskPath(QWidget* Owner = nullptr);

    std::string Path;     // in: the preset folder; out: the chosen one with a trailing "/"
    int OldErrorMode = 0; // no system error boxes exist here; kept for the form's shape

    TFolderView* FolderView1;
    QLineEdit* Edit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

// The game disk command's dialog: created with the owner, centred on it, run modally and
// released. True when the disk was completed.
bool ShowProjectPack(QWidget* Owner);
