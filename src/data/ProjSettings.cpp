/*
 * Reads and writes the settings through small accessors that keep no values of their own. Store
 * values go through Registry(), which creates the store on demand, so no accessor depends on
 * CreateSettings having run. Ini values go through a TProfileFile built for the single call from
 * the file name that holds at that moment. Most project accessors take the folder as an argument;
 * SetFullPackageFlag instead works on the shared ProjectFolder.
 */
#include "ProjSettings.h"

#include "Paths.h"
#include "ProfileFile.h"
#include "Utilities.h"

TSettingsStore* SettingsRegistry = nullptr;
std::string ProjectFolder;

namespace {

// Empty means no override. FreeSettings leaves it as it is, so a name that was set outlives the
// store.
std::string editorIniOverride;

// Every store accessor comes through here. After FreeSettings the next access makes a new store,
// and it is the user's, even if the freed one was opened from a given file name.
TSettingsStore& Registry()
{
    if (!SettingsRegistry)
        CreateSettings();
    return *SettingsRegistry;
}

// The name is looked up on each call, so a change by SetEditorIniName holds from the next read or
// write.
TProfileFile EditorIni()
{
    return TProfileFile(EditorIniName());
}

TProfileFile ProjectIni(const std::string& projectFolder)
{
    return TProfileFile(ProjectIniFile(projectFolder));
}

} // namespace

// Deletes the former store, so a pointer or reference to it taken earlier must not be used
// afterwards.
void CreateSettings(const std::string& fileName)
{
    // Replacing the store leaves the open project alone: the store is also created lazily
    // on first use, while a project may already be open.
    delete SettingsRegistry;
    SettingsRegistry = fileName.empty() ? new TSettingsStore() : new TSettingsStore(fileName);
}

void FreeSettings()
{
    delete SettingsRegistry;
    // The null is what makes Registry() create a store again instead of using the deleted one.
    SettingsRegistry = nullptr;
    ProjectFolder.clear();
}

std::string EditorIniName()
{
    return editorIniOverride.empty() ? GetApplicationIniName() : editorIniOverride;
}

void SetEditorIniName(const std::string& fileName)
{
    editorIniOverride = fileName;
}

std::string ProjectIniFile(const std::string& projectFolder)
{
    return ResolveFileNoCase(AddBackslash(projectFolder), ProjectIniName);
}

std::string GetRuntimePackagePath()
{
    const std::string path = Registry().ReadString(RegRuntimePackagePath, std::string());
    // For example, "/opt/velk" becomes "/opt/velk/", so callers can append a folder name directly.
    return path.empty() ? path : AddBackslash(path);
}

bool GetFullScreenFlag()
{
    return Registry().ReadBool(RegFullScreenFlag, true);
}

void SetFullScreenFlag(bool flag)
{
    Registry().WriteBool(RegFullScreenFlag, flag);
}

bool GetShowTitleFlag()
{
    return Registry().ReadBool(RegShowTitleFlag, false);
}

void SetShowTitleFlag(bool flag)
{
    Registry().WriteBool(RegShowTitleFlag, flag);
}

void SetApplicationPath(const std::string& path)
{
    Registry().WriteString(RegApplicationPath, path);
}

std::string GetMaterialPath()
{
    return Registry().ReadString(RegMaterialPath, std::string());
}

void SetMaterialPath(const std::string& path)
{
    Registry().WriteString(RegMaterialPath, path);
}

bool GetIncludeVelkOption()
{
    return Registry().ReadBool(RegIncludeVelkOption, false);
}

void SetIncludeVelkOption(bool flag)
{
    Registry().WriteBool(RegIncludeVelkOption, flag);
}

std::string GetPlayerLauncher()
{
    return Registry().ReadString(RegPlayerLauncher, std::string());
}

// The form name is the key: "MainForm" uses the value "MainForm_Placement", so renaming a form
// loses its stored placement.
std::optional<std::string> GetFormPlacement(const std::string& formName)
{
    return Registry().ReadBinary(formName + PlacementSuffix);
}

void SetFormPlacement(const std::string& formName, const std::string& bytes)
{
    Registry().WriteBinary(formName + PlacementSuffix, bytes);
}

std::string GetProjectBasePath()
{
    return EditorIni().ReadString(EditorIniSection, IniProjectBasePath, GetApplicationDir());
}

void SetProjectBasePath(const std::string& path)
{
    EditorIni().WriteString(EditorIniSection, IniProjectBasePath, path);
}

std::string GetOpenedProjectFolder()
{
    return EditorIni().ReadString(EditorIniSection, IniOpenedProjectFolder, GetApplicationDir());
}

void SetOpenedProjectFolder(const std::string& folderName)
{
    EditorIni().WriteString(EditorIniSection, IniOpenedProjectFolder, folderName);
}

void SetFullPackageFlag(bool flag)
{
    // ProjectFolder already ends in "/" (or is empty while no project is open).
    TProfileFile ini(ResolveFileNoCase(ProjectFolder, ProjectIniName));
    // Clearing the flag leaves no key rather than a stored 0, so a reader has to take a missing
    // key as false.
    if (flag)
        ini.WriteBool(ProjectIniSection, IniFullPackageFlag, true);
    else
        ini.DeleteKey(ProjectIniSection, IniFullPackageFlag);
}

std::string GetGameTitle(const std::string& projectFolder)
{
    return ProjectIni(projectFolder).ReadString(ProjectIniSection, IniGameTitle, DefaultGameTitle);
}

void SetGameTitle(const std::string& projectFolder, const std::string& title)
{
    ProjectIni(projectFolder).WriteString(ProjectIniSection, IniGameTitle, title);
}

int GetMapEditMode(const std::string& projectFolder)
{
    return ProjectIni(projectFolder).ReadInteger(ProjectIniSection, IniMapEditMode, 0);
}

void SetMapEditMode(const std::string& projectFolder, int mode)
{
    ProjectIni(projectFolder).WriteInteger(ProjectIniSection, IniMapEditMode, mode);
}

// With the default of 0, a project that has no stored zoom starts with 32-pixel cells.
int GetMapEditZoom(const std::string& projectFolder)
{
    return ProjectIni(projectFolder).ReadInteger(ProjectIniSection, IniMapEditZoom, 0);
}

void SetMapEditZoom(const std::string& projectFolder, int zoom)
{
    ProjectIni(projectFolder).WriteInteger(ProjectIniSection, IniMapEditZoom, zoom);
}
