/*
 * Creates, opens and closes a project by moving the process's current folder, running the
 * OnCreate, OnOpen and OnClose handlers, and recording the state in IsOpen, FolderName and
 * ProjectFolder. A new project is filled first and then goes through OpenProject like an existing
 * one. While IsOpen is set, creating and opening return at once, so CloseProject has to come
 * first.
 */
#include "ProjManager.h"

#include "BattleTestBackup.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProjDialogs.h"
#include "ProjSettings.h"
#include "Utilities.h"

#include <QDir>

#include <algorithm>
#include <memory>

bool IsValidProjectFolderName(const std::string& Name)
{
    if (Name.empty() || Name[0] == '.')
        return false;
    if (std::all_of(Name.begin(), Name.end(), [](char c) { return c == ' '; }))
        return false;
    for (const char c : Name) {
        // As a signed char, a byte such as 0xE9 would be -23 and pass for a control character, so
        // names with non-ASCII letters would be refused.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
        if (std::string_view("\\/:?*<>|\"").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string ProjectBaseFolder()
{
    std::string base = GetProjectBasePath();
    if (base.empty() || base[0] != '/')
        base = GetApplicationDir() + base;
    // "/data//" is cut to "/data" before one slash is added. Stopping at one character keeps the
    // root "/".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return AddTrailingSlash(base);
}

std::string ProjectFolderPath(const std::string& Name)
{
    return AddTrailingSlash(ProjectBaseFolder() + Name);
}

TProjectManager::TProjectManager(QWidget* Owner) : Owner(Owner)
{
    SetApplicationPath(GetApplicationDir());
}

void TProjectManager::MakeBaseFolderCurrent()
{
    QDir::setCurrent(QString::fromStdString(ProjectBaseFolder()));
}

void TProjectManager::CreateProject(const std::string& Name, const std::string& GameTitle)
{
    if (IsOpen)
        return;
    FolderName = Name;
    ProjectFolder = ProjectFolderPath(Name);
    bool ok = true;
    try {
        if (OnCreate)
            OnCreate(this, GameTitle, ok);
        if (ok)
            OpenProject(Name);
    } catch (...) {
        // The original error is dropped; a throwing handler and one that clears ok share the
        // cleanup below and the same exception.
        ok = false;
    }
    if (ok)
        return;
    MakeBaseFolderCurrent();
    // Only the new folder goes: never the base folder itself, never a path that depends on
    // the current folder.
    if (IsValidProjectFolderName(Name))
        DeleteDirectoryTree(ProjectFolderPath(Name));
    FolderName.clear();
    ProjectFolder.clear();
    throw std::runtime_error(ProjectMakingFailureText);
}

void TProjectManager::OpenProject(const std::string& Name)
{
    if (IsOpen || Name.empty())
        return;
    const std::string folder = ProjectFolderPath(Name);
    // Also the test that the folder exists. It comes before any field changes, so a failure leaves
    // the state as it was.
    if (!QDir::setCurrent(QString::fromStdString(folder)))
        return;
    ProjectFolder = folder;
    FolderName = Name;
    // Starts as false, so without an OnOpen handler nothing counts as opened.
    bool ok = false;
    try {
        // A battle test that did not end left the project's database aside; before it is read.
        OfferBattleTestBackupRestore(ProjectFolder, Owner);
        if (OnOpen)
            OnOpen(this, ok);
    } catch (...) {
        MakeBaseFolderCurrent();
        throw;
    }
    if (ok) {
        IsOpen = true;
        // The name as the file system spells it.
        SetOpenedProjectFolder(QDir::current().dirName().toStdString());
    } else {
        MakeBaseFolderCurrent();
    }
}

void TProjectManager::CloseProject()
{
    if (!IsOpen)
        return;
    // The handler runs while the project folder is still current and ProjectFolder still names it.
    if (OnClose)
        OnClose(this);
    MakeBaseFolderCurrent();
    ProjectFolder.clear();
    // An empty record fails the name check in OpenLastProject, so a closed project is not
    // reopened.
    SetOpenedProjectFolder("");
    IsOpen = false;
}

void TProjectManager::OpenLastProject()
{
    try {
        const std::string name = GetOpenedProjectFolder();
        if (IsValidProjectFolderName(name))
            OpenProject(name);
    } catch (...) {
        // A project that cannot be opened again is simply not opened.
    }
}

void TProjectManager::ShowNewDialog()
{
    auto form = std::make_unique<TFormProjectNew>(Owner);
    CenterOnOwner(form.get());
    if (ExecModal(*form) == QDialog::Accepted)
        CreateProject(form->FolderName, form->GameTitle);
}

void TProjectManager::ShowOpenDialog()
{
    auto form = std::make_unique<TFormProjectOpen>(Owner);
    CenterOnOwner(form.get());
    if (ExecModal(*form) == QDialog::Accepted)
        OpenProject(form->FolderName);
}
