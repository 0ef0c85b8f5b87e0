/*
 * Builds the game disk in a temporary work folder and then copies it out. ButtonStartClick saves
 * the choices and calls MakeDisk, which writes the response list, runs the archiver, splits the
 * archive for a floppy target, writes the setup ini and hands over to CopyToTarget. TargetPath and
 * IncludePackage carry the user's choices through these steps. A step that returns false or raises
 * a standard exception ends the run, and ButtonStartClick then deletes the work folder and reports
 * the outcome.
 */
#include "ProjPack.h"

#include "DashBox.h"
#include "DialogButtons.h"
#include "FileNameText.h"
#include "FileOperation.h"
#include "FolderView.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProfileFile.h"
#include "ProjSettings.h"
#include "Streams.h"
#include "UnlhaBinding.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace {

// The fourteen material folders in the order the response list names them.
const char* const PackedFolders[] = {"Backdrop", "Battle",  "CharSet", "ChipSet", "FaceSet",
                                     "GameOver", "Monster", "Movie",   "Music",   "Panorama",
                                     "Picture",  "Sound",   "System",  "Title"};
// The last entry is a pattern with four free characters, so it takes in a name such as
// "Map0012.tmu".
const char* const PackedProjectFiles[] = {"HOLMIR.exe", "HOLMIR.tdb", "HOLMIR.ini", "HOLMIR.tmt",
                                          "Map????.tmu"};
const char* const SoundLibraryFile = "Melvane.dll";
// Copied with the disk when they lie beside the program (we ship none of them).
const std::pair<const char*, const char*> ProgramSetupFiles[] = {
    {"Setup.exe.dat", "Setup.exe"}, {"UNLHA32.DLL", "UNLHA32.DLL"}, {"UNLHA32.TXT", "UNLHA32.TXT"}};

TSettingsStore& Store()
{
    // Created on first use. CreateSettings has to leave SettingsRegistry set, because it is
    // dereferenced right after.
    if (!SettingsRegistry)
        CreateSettings();
    return *SettingsRegistry;
}

// Adds the quotes but escapes nothing, so a name has to pass IsPackableName before it comes here.
std::string Quoted(const std::string& folder)
{
    return "\"" + folder + "\"";
}

// The last component of a folder path ("/a/b/" gives "b").
std::string LastComponent(std::string folder)
{
    // The size test keeps a lone "/" from being stripped to nothing; the root then yields an empty
    // name. A path without any slash comes back whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// Removes "FullPackageFlag" from the project's ini file when it leaves scope, whatever way
// the packing ends; a failure to do so here is left to the explicit removal's report.
struct TFullPackageFlagRemover {
    ~TFullPackageFlagRemover()
    {
        // An exception leaving a destructor during unwinding would end the program, so all are
        // swallowed. After a normal run this repeats the explicit removal in MakeDisk.
        try {
            SetFullPackageFlag(false);
        } catch (...) {
        }
    }
};

} // namespace

std::string GameDiskWorkFolder()
{
    return GetTempDir() + "HOLMIRTMP/GameDisk/";
}

// A folder line sets the base for the names after it, which is why the package's folder is given a
// second time before the sound library: the project's folder has replaced it by then. With the
// package the list has 15 + 20 + 2 = 37 lines, without it the 20 of the project.
std::vector<std::string> GameDiskResponseLines(const std::string& projectFolder,
                                               const std::string& packageFolder, bool includePackage)
{
    std::vector<std::string> lines;
    if (includePackage) {
        lines.push_back(Quoted(AddBackslash(packageFolder)));
        lines.insert(lines.end(), std::begin(PackedFolders), std::end(PackedFolders));
    }
    lines.push_back(Quoted(AddBackslash(projectFolder)));
    lines.insert(lines.end(), std::begin(PackedFolders), std::end(PackedFolders));
    lines.insert(lines.end(), std::begin(PackedProjectFiles), std::end(PackedProjectFiles));
    if (includePackage) {
        lines.push_back(Quoted(AddBackslash(packageFolder)));
        lines.push_back(SoundLibraryFile);
    }
    return lines;
}

std::string GameDiskCommand(const std::string& archive, const std::string& responseList)
{
    return "a -+ -r2 -d " + Quoted(archive) + " @" + responseList;
}

// A quote would end the quoting early, and a CR or LF would break one list entry into two. An
// empty name passes.
bool IsPackableName(std::string_view name)
{
    return name.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string DefaultGameDiskTarget()
{
    const std::string floppy = FindFloppyDrive();
    // A drive without a disk falls through to the stored folder. That folder is proposed as it was
    // saved, without a test that it still exists.
    if (!floppy.empty() && IsDriveReady(floppy))
        return AddBackslash(floppy);
    const std::string last = Store().ReadString(RegGameDiskPath, std::string());
    if (!last.empty())
        return AddBackslash(last);
    return AddBackslash(TextToFileName(QDir::homePath()));
}

// ---- TFormProjectPack

TFormProjectPack::TFormProjectPack(QWidget* Owner) : TFormTavBase(Owner), ProgramFolder(GetApplicationDir())
{
    setObjectName(QStringLiteral("FormProjectPack"));
    setWindowTitle(tr("Game Disk"));
    auto* target = new QLabel(tr("Target folder:"), this);
    DashBox1 = new TDashBox(this);
    DashBox1->setObjectName(QStringLiteral("DashBox1"));
    DashBox1->setMinimumWidth(320);
    DashBox1->setFixedHeight(22);
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    CheckBox1 = new QCheckBox(tr("Include the runtime package (materials and sound library)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ButtonStart = new QPushButton(tr("Start"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FileOperation1 = new TFileOperation(this);
    FileOperation1->setObjectName(QStringLiteral("FileOperation1"));
    // foMultiDestFiles pairs each source with its own destination, which Copy relies on to give
    // files a new name at the target.
    FileOperation1->Options = foMultiDestFiles | foNoConfirmation;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonStart);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addWidget(DashBox1);
    layout->addSpacing(6);
    layout->addWidget(CheckBox1);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormProjectPack::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for them would throw away the target and the tick the user has
    // already chosen.
    if (!Event->spontaneous())
        FormShow();
}

void TFormProjectPack::FormShow()
{
    TargetPath = DefaultGameDiskTarget();
    DashBox1->SetText(FileNameToText(TargetPath));
    IncludePackage = GetIncludeVelkOption();
    CheckBox1->setChecked(IncludePackage);
}

void TFormProjectPack::DashBox1Click()
{
    auto form = std::make_unique<TFormProjectDiskPath>(this);
    CenterOnOwner(form.get());
    form->Path = TargetPath;
    // Path is read only after acceptance: the folder dialog also stores paths there that it goes
    // on to refuse.
    if (ExecModal(*form) == QDialog::Accepted) {
        TargetPath = form->Path;
        DashBox1->SetText(FileNameToText(TargetPath));
    }
}

void TFormProjectPack::SetBusy(bool busy)
{
    // The dialog stays in view while the disk is made; its controls rest until the end, so
    // that nothing starts the command again from the prompts' message loops.
    for (QWidget* w : std::initializer_list<QWidget*>{DashBox1, CheckBox1, ButtonStart, ButtonCancel})
        w->setEnabled(!busy);
}

void TFormProjectPack::ButtonStartClick()
{
    // The result starts as rejected and changes only after a completed disk, so the closing
    // done(result()) reports the right outcome on every path.
    setResult(QDialog::Rejected);
    IncludePackage = CheckBox1->isChecked();
    const std::string work = GameDiskWorkFolder();
    QString error;
    bool completed = false;
    SetBusy(true);
    try {
        SetIncludeVelkOption(IncludePackage);
        // Saved before the packing starts, so the folder is proposed again even when this run
        // fails or is cancelled. It stands inside the try so that an exception from the store is
        // reported like one from the packing.
        Store().WriteString(RegGameDiskPath, TargetPath);
        completed = MakeDisk(work);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (completed) {
        ShowInfoBox(QString::fromLatin1(GameDiskCompletedText), this);
        setResult(QDialog::Accepted);
    }
    // The archive, its volumes and the list are needed only until the copy ends, so the folder
    // goes after success and failure alike.
    DeleteDirectoryTree(work);
    SetBusy(false);
    // A plain false from MakeDisk shows this message alone; an exception adds its own text in a
    // second box.
    if (!completed)
        ShowErrorBox(QString::fromLatin1(GameDiskStoppedText), this);
    if (!error.isEmpty())
        ShowErrorBox(error, this);
    done(result());
}

bool TFormProjectPack::MakeDisk(const std::string& work)
{
    if (ProjectFolder.empty())
        return false; // no project is open: nothing to pack
    // Clears what an interrupted run may have left, so that old volumes or lists cannot mix with
    // the new ones.
    DeleteDirectoryTree(work);
    std::filesystem::create_directories(work);
    const std::string project = AddBackslash(ProjectFolder);
    // For the project folder "/home/u/Quest/" the name is "Quest" and the archive "Quest.lzh" in
    // the work folder. The same name goes into the setup ini.
    const std::string name = LastComponent(project);
    const std::string archive = work + name + ".lzh";
    const std::string list = work + ResponseListName;
    const std::string package = GetRuntimePackagePath();
    // The archiver would refuse these too; nothing is packed from a name it cannot quote.
    for (const std::string* text : {&project, &archive, &list})
        if (!IsPackableName(*text))
            return false;
    // The package path is checked only when it will be written into the list.
    if (IncludePackage && !IsPackableName(package))
        return false;

    {
        THourglass wait;
        // Declared before the list is written, so the flag is also removed when writing or
        // archiving raises.
        TFullPackageFlagRemover flagRemover;
        std::string bytes;
        for (const std::string& line : GameDiskResponseLines(project, package, IncludePackage))
            bytes += line + "\r\n";
        WriteFileAtomically(list, bytes);
        // The project's ini is itself among the packed files, so the flag has to be in place
        // before the archiver reads it, and is taken out of the project's own copy afterwards.
        SetFullPackageFlag(IncludePackage);
        // Without a loaded archiver entry point the result is -1, which takes the same path as a
        // failed archive.
        const int32_t result =
            UnlhaEntry ? UnlhaEntry(window(), GameDiskCommand(archive, list).c_str(), nullptr, 0) : -1;
        SetFullPackageFlag(false);
        if (result != 0)
            return false;
    }

    // Stays 0 for a target that is no floppy; the setup ini then records 0 as DiskNumber and the
    // archive is copied whole.
    int volumes = 0;
    if (IsFloppyDrive(TargetPath)) {
        {
            THourglass wait;
            // The first volume is smaller because disk 1 also carries the setup files. An archive
            // of 3,000,000 bytes gives 640,000, 1,440,000 and 920,000 bytes, so three disks.
            volumes = SplitFile(archive, work, FirstVolumeSize, NextVolumeSize);
        }
        ShowInfoBox(QString::fromLatin1(FloppyCountText).arg(volumes), this);
    }
    TProfileFile setup(work + SetupIniName);
    setup.WriteString(SetupIniSection, "ProjectName", name);
    setup.WriteString(SetupIniSection, "GameTitle", GetGameTitle(project));
    setup.WriteInteger(SetupIniSection, "DiskNumber", volumes);
    return CopyToTarget(work, archive, volumes);
}

// The setup ini must already be written in the work folder, as its path is added without a check.
// The program's files are looked up regardless of case, and "Setup.exe.dat" takes the name
// "Setup.exe" at the target.
std::vector<std::pair<std::string, std::string>> TFormProjectPack::SetupFiles(const std::string& work) const
{
    std::vector<std::pair<std::string, std::string>> files{{work + SetupIniName, SetupIniName}};
    for (const auto& [source, target] : ProgramSetupFiles) {
        const std::string path = FindFileNoCase(ProgramFolder, source);
        if (!path.empty())
            files.emplace_back(path, target);
    }
    return files;
}

bool TFormProjectPack::Copy(const std::vector<std::pair<std::string, std::string>>& files)
{
    // The same operation object serves every disk, so the previous disk's lists are emptied first.
    // Sources and Destinations are filled in step, since entries with the same index belong
    // together.
    FileOperation1->Sources.clear();
    FileOperation1->Destinations.clear();
    for (const auto& [source, target] : files) {
        FileOperation1->Sources.push_back(source);
        FileOperation1->Destinations.push_back(AddBackslash(TargetPath) + target);
    }
    return FileOperation1->Copy();
}

bool TFormProjectPack::CopyToTarget(const std::string& work, const std::string& archive, int volumes)
{
    std::vector<std::pair<std::string, std::string>> files = SetupFiles(work);
    const std::string archiveName = LastComponent(archive);
    // This has to agree with the floppy test in MakeDisk: numbered volumes exist only if the
    // archive was split there.
    if (!IsFloppyDrive(TargetPath)) {
        files.emplace_back(archive, archiveName);
        return Copy(files);
    }
    const std::string stem = archiveName.substr(0, archiveName.size() - 4); // without ".lzh"
    for (int disk = 1; disk <= volumes; ++disk) {
        // Asks again until the inserted disk is empty; Cancel is the way out and stops the whole
        // run, leaving disks already written as they are.
        for (;;) {
            if (AppMessageBox(QString::fromLatin1(PrepareDiskText).arg(disk), MB_OKCANCEL, this) != IDOK)
                return false;
            if (IsDriveEmpty(TargetPath))
                break;
        }
        // The setup files go on disk 1 only; each later disk holds just its volume.
        if (disk > 1)
            files.clear();
        char extension[16];
        // The number is padded to three digits, so disk 1 of "Quest" takes "Quest.001" and disk 12
        // "Quest.012". These names must match the ones SplitFile gives the volumes.
        std::snprintf(extension, sizeof extension, ".%.3d", disk);
        files.emplace_back(work + stem + extension, stem + extension);
        if (!Copy(files))
            return false;
    }
    return true;
}

// ---- TFormProjectDiskPath

TFormProjectDiskPath::TFormProjectDiskPath(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormProjectDiskPath"));
    setWindowTitle(tr("Game Disk Folder"));
    FolderView1 = new TFolderView(this);
    FolderView1->setObjectName(QStringLiteral("FolderView1"));
    FolderView1->SetDisplayDrives(ddRemovable | ddFixed);
    FolderView1->setMinimumSize(320, 280);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(250);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FolderView1, 1);
    layout->addWidget(Edit1);
    layout->addLayout(NewOkCancelRow(this, ButtonOk, ButtonCancel));
    // Disabled until the edit's text begins with "/", which the textChanged handler below checks
    // on each change.
    ButtonOk->setEnabled(false);

    // Selection flows one way, from the tree to the edit. Text typed by hand leaves the tree where
    // it is, and ButtonOkClick reads the edit alone.
    FolderView1->OnChange = [this](QObject*) {
        QString path;
        FolderView1->GetSelectedPath(path);
        Edit1->setText(path);
    };
    // An absolute folder: "/" stands where the drive letter, colon and backslash stood.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { ButtonOk->setEnabled(text.startsWith(QLatin1Char('/'))); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TFormProjectDiskPath::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormProjectDiskPath::FormShow()
{
    THourglass wait;
    const int height = FolderView1->height();
    // The view is made 24 pixels shorter while the folder is selected and then gets its height
    // back. setFixedHeight pins both the minimum and the maximum, so both must be released before
    // the resize can take effect.
    FolderView1->setFixedHeight(std::max(0, height - 24));
    FolderView1->SelectPath(FileNameToText(Path));
    FolderView1->setMinimumHeight(0);
    FolderView1->setMaximumHeight(QWIDGETSIZE_MAX);
    FolderView1->resize(FolderView1->width(), height);
    // Fills in the preset folder if selecting it in the tree has put no text here.
    if (Edit1->text().isEmpty())
        Edit1->setText(FileNameToText(Path));
}

void TFormProjectDiskPath::ButtonOkClick()
{
    // Resolves dots and doubled slashes before the drive tests, and adds the trailing "/" the
    // caller expects: "/mnt/disk/../games//" becomes "/mnt/games/".
    const std::string path =
        AddBackslash(TextToFileName(QDir::cleanPath(QDir::current().absoluteFilePath(Edit1->text()))));
    Path = path;
    if (IsFloppyDrive(path)) {
        // Only a floppy's root takes the disk.
        if (AddBackslash(GetDriveRoot(path)) == path)
            accept();
        else
            ShowErrorBox(QString::fromLatin1(BadTargetText), this);
        return;
    }
    if (IsCdDrive(path)) {
        ShowErrorBox(QString::fromLatin1(BadTargetText), this);
        return;
    }
    // Other drives are accepted only if the folder could be prepared; otherwise the dialog stays
    // open.
    if (PrepareTargetFolder(path, this))
        accept();
}

bool ShowProjectPack(QWidget* Owner)
{
    auto form = std::make_unique<TFormProjectPack>(Owner);
    CenterOnOwner(form.get());
    // Cancelling the dialog and a run that failed both give false.
    return ExecModal(*form) == QDialog::Accepted;
}
