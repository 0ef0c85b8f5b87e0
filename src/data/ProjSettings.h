// The editor's settings in their three places: the settings store that stands in for the
// registry key (values directly under it), the editor ini file beside the program (section
// "Ardentale") and the ini file "HOLMIR.ini" of each project (section "HOLMIR"). A missing
// value, key or file yields the default; a write the system refuses raises the store's or
// the profile file's error.
#pragma once

#include "SettingsStore.h"

#include <optional>
#include <string>

// Names of the stored values.
inline constexpr const char* RegRuntimePackagePath = "RuntimePackagePath";
inline constexpr const char* RegFullScreenFlag = "FullScreenFlag";
inline constexpr const char* RegShowTitleFlag = "ShowTitleFlag";
inline constexpr const char* RegApplicationPath = "ApplicationPath";
inline constexpr const char* RegMaterialPath = "MaterialPath";
inline constexpr const char* RegIncludeVelkOption = "IncludeVelkOption";
inline constexpr const char* RegPlayerLauncher = "PlayerLauncher";
inline constexpr const char* PlacementSuffix = "_Placement";

inline constexpr const char* EditorIniSection = "Ardentale";
inline constexpr const char* IniProjectBasePath = "ProjectBasePath";
inline constexpr const char* IniOpenedProjectFolder = "OpenedProjectFolder";

inline constexpr const char* ProjectIniName = "HOLMIR.ini";
inline constexpr const char* ProjectIniSection = "HOLMIR";
inline constexpr const char* IniGameTitle = "GameTitle";
inline constexpr const char* IniFullPackageFlag = "FullPackageFlag";
inline constexpr const char* IniMapEditMode = "MapEditMode";
inline constexpr const char* IniMapEditZoom = "MapEditZoom";
inline constexpr const char* DefaultGameTitle = "Untitled";

// The settings store; created by CreateSettings (or on first use) and freed by FreeSettings.
extern TSettingsStore* SettingsRegistry;
// The open project's folder with a trailing "/", empty when none is open; every project
// file path is this folder followed by the file name.
extern std::string ProjectFolder;

// Creates the settings store: the user's, or the one in fileName when given (tools, tests).
void CreateSettings(const std::string& fileName = std::string());
// Frees the store and clears ProjectFolder.
void FreeSettings();

// The editor ini file: GetApplicationIniName() unless another was set (empty: back to it).
std::string EditorIniName();
void SetEditorIniName(const std::string& fileName);
// The project ini file of a folder: the folder with a trailing "/" + "HOLMIR.ini" (an
// existing file that differs only in letter case is used as it is).
std::string ProjectIniFile(const std::string& projectFolder);

// Store values.
// "RuntimePackagePath" with a trailing "/" added when missing; empty stays empty.
std::string GetRuntimePackagePath();
bool GetFullScreenFlag(); // default true
void SetFullScreenFlag(bool flag);
bool GetShowTitleFlag(); // default false
void SetShowTitleFlag(bool flag);
void SetApplicationPath(const std::string& path);
std::string GetMaterialPath(); // default empty
void SetMaterialPath(const std::string& path);
bool GetIncludeVelkOption(); // default false
void SetIncludeVelkOption(bool flag);
// A program that runs the player (put in front of it); empty when the player runs directly.
std::string GetPlayerLauncher();
// The window placement bytes stored under the form's name + "_Placement".
std::optional<std::string> GetFormPlacement(const std::string& formName);
void SetFormPlacement(const std::string& formName, const std::string& bytes);

// Editor ini keys; both default to the program's folder (GetApplicationDir).
std::string GetProjectBasePath();
void SetProjectBasePath(const std::string& path);
std::string GetOpenedProjectFolder();
void SetOpenedProjectFolder(const std::string& folderName);

// Project ini keys.
// In ProjectFolder's ini: true writes "FullPackageFlag" as 1, false deletes the key.
void SetFullPackageFlag(bool flag);
std::string GetGameTitle(const std::string& projectFolder); // default "Untitled"
void SetGameTitle(const std::string& projectFolder, const std::string& title);
int GetMapEditMode(const std::string& projectFolder); // 0 lower layer, 1 upper layer, 2 events
void SetMapEditMode(const std::string& projectFolder, int mode);
int GetMapEditZoom(const std::string& projectFolder); // 0, 1, 2, 3: cells of 32, 16, 8, 4 pixels
void SetMapEditZoom(const std::string& projectFolder, int zoom);
