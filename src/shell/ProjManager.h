// Projects: a project is a folder directly under the project base folder. The project manager
// creates, opens and closes projects and tracks the one that is open; the main window does the
// project-specific work through its three handlers. While a project is open its folder is the
// process's current folder (the player inherits it) and ProjectFolder names it; otherwise the
// base folder is current.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

inline constexpr const char* ProjectMakingFailureText = "Project Making Failure";
// The player and the database of a new project come from these files beside the program.
inline constexpr const char* PlayerTemplateName = "HOLMIR.exe.dat";
inline constexpr const char* DataBaseTemplateName = "HOLMIR.tdb.dat";
inline constexpr const char* ProjectPlayerName = "HOLMIR.exe";
inline constexpr const char* ProjectDataBaseName = "HOLMIR.tdb";
// The material folders of every project, in the order they are created.
inline constexpr const char* ProjectMaterialFolders[14] = {
    "Backdrop", "Battle", "CharSet",  "ChipSet", "FaceSet", "GameOver", "Monster",
    "Movie",    "Music",  "Panorama", "Picture", "Sound",   "System",   "Title"};

// A name that may be a project folder: not empty, not blanks only, not "." or "..", not
// beginning with "." (such folders are never listed), no control character and none of
// \ / : ? * < > | and the double quote.
bool IsValidProjectFolderName(const std::string& Name);
// The stored project base folder ("ProjectBasePath") as an absolute folder with exactly one
// trailing "/"; a relative value counts from the program's folder.
std::string ProjectBaseFolder();
// The base folder joined with a project folder name, with a trailing "/".
std::string ProjectFolderPath(const std::string& Name);

class TProjectManager {
public:
    // Writes the program's folder to "ApplicationPath".
    explicit TProjectManager(QWidget* Owner);

    QWidget* Owner;
    bool IsOpen = false;
    // The folder name (not the path) of the project being opened or open.
    std::string FolderName;

    // Fills a new project folder; clears Ok on failure.
    std::function<void(TProjectManager* Sender, const std::string& GameTitle, bool& Ok)> OnCreate;
    // Loads the project; sets Ok when it was loaded.
    std::function<void(TProjectManager* Sender, bool& Ok)> OnOpen;
    // Unloads it.
    std::function<void(TProjectManager* Sender)> OnClose;

    // Fills and opens the folder Name that the new-project dialog has made. Any failure
    // removes that folder (and nothing else) and raises "Project Making Failure".
    void CreateProject(const std::string& Name, const std::string& GameTitle);
    // Nothing while a project is open, for an empty name or a folder that does not exist. An
    // error of OnOpen passes on with the base folder current again.
    void OpenProject(const std::string& Name);
    void CloseProject();
    // Opens the project recorded at the last exit ("OpenedProjectFolder") when it is one plain
    // folder name; every error is swallowed.
    void OpenLastProject();

    // The dialogs, each created with the owner, centred on it and released after use.
    void ShowNewDialog();
    void ShowOpenDialog();
    void Close() { CloseProject(); }

private:
    void MakeBaseFolderCurrent();
};
