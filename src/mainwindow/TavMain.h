// The editor's one main window: menus and tool bars, the status bar, the tile palette and the
// map tree panel in a left column and the map editor filling the rest. It owns the map tree, the
// current map, the database object and the project manager, turns every command into calls on
// them and on its child windows, and recomputes at every idle moment which commands are enabled.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class TApplicationEvents;
class TFormAnimator;
class TFormArranger;
class TFormChipSelector;
class TFormMapEditor;
class TFormMapTree;
class TProjectManager;
class TSmartSplitter;
class TTavDataBase;
class TTavMapTree;
class TTavPicturedMap;

inline constexpr const char* MsgMapChanged = "Map was changed. Save it?";
inline constexpr const char* MsgDiscardChanges = "Discard all changes. Ok?";
inline constexpr const char* MsgLowerLayerMode = "Lower Layer editing mode";
inline constexpr const char* MsgUpperLayerMode = "Upper Layer editing mode";
inline constexpr const char* MsgEventMode = "Event editing mode";
inline constexpr const char* TempFolderName = "HOLMIRTMP";

// Registers the nine tool cursors "CURSOR1" to "CURSOR9" as the screen's cursor numbers 1 to 9.
void RegisterToolCursors();

class TFormTavMain : public QMainWindow {
    Q_OBJECT
public:
    // The window's creation (the project open at the last exit is opened again, then the
    // window is shown).
    explicit TFormTavMain(QWidget* Parent = nullptr);
    ~TFormTavMain() override;

    // ---- components
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QLabel* StatusPanels[3];
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    QFrame* Splitter1;
    TSmartSplitter* Splitter2;
    TFormArranger* FormArranger;
    TFormAnimator* FormAnimator;
    TApplicationEvents* ApplicationEvents1;

    QMenu* MenuProject;
    QMenu* MenuMap;
    QMenu* MenuMapMode;
    QMenu* MenuMapScale;
    QMenu* MenuTools;
    QMenu* MenuGame;
    QMenu* MenuHelp;

    QAction* Action_ProjectNew;
    QAction* Action_ProjectOpen;
    QAction* Action_ProjectClose;
    QAction* Action_ProjectPack;
    QAction* Action_Exit;
    QAction* Action_MapSave;
    QAction* Action_MapRevert;
    QAction* Action_MapModeLayer1;
    QAction* Action_MapModeLayer2;
    QAction* Action_MapModeEvent;
    QAction* Action_MapScale1;
    QAction* Action_MapScale2;
    QAction* Action_MapScale3;
    QAction* Action_MapScale4;
    QAction* Action_ToolDataBase;
    QAction* Action_ToolMaterial;
    QAction* Action_ToolSelectMusic;
    QAction* Action_GameTestPlay;
    QAction* Action_GameFullScreen;
    QAction* Action_GameShowTitle;
    QAction* Action_HelpAbout;
    QAction* Action_MapToolUndo;
    QAction* Action_MapToolSelect;
    QAction* Action_MapToolZoom;
    QAction* Action_MapToolPen;
    QAction* Action_MapToolRect;
    QAction* Action_MapToolEllipse;
    QAction* Action_MapToolSeedFill;

    // ---- own fields
    std::unique_ptr<TProjectManager> ProjectManager;
    TFormMapEditor* MapEditor = nullptr;
    TFormChipSelector* ChipSelector = nullptr;
    TFormMapTree* MapTreePanel = nullptr;
    // The system temporary folder + "HOLMIRTMP", without a trailing "/".
    std::string TempFolder;
    std::unique_ptr<TTavMapTree> MapTree;
    std::unique_ptr<TTavPicturedMap> Map;
    std::unique_ptr<TTavDataBase> DataBaseObject;
    QString StatusMapName;
    bool FullScreen = true;
    bool ShowTitle = false;
    // Where the new-project templates are: the program's folder.
    std::string TemplateFolder;

    // Whether the open project may be closed (or the program ended) now; asks to save.
    bool CanCloseProject();
    // The enabled states of every command, from the project, the modified state, the undo
    // ring and the editing mode; runs whenever the event loop becomes idle.
    void UpdateActions();

    // ---- commands
    void Action_ProjectNewExecute();
    void Action_ProjectOpenExecute();
    void Action_ProjectCloseExecute();
    void Action_ProjectPackExecute();
    void Action_MapSaveExecute();
    void Action_MapRevertExecute();
    void Action_MapModeExecute(QAction* Sender);
    void Action_MapScaleExecute(QAction* Sender);
    void Action_ToolDataBaseExecute();
    void Action_ToolMaterialExecute();
    void Action_ToolSelectMusicExecute();
    void Action_GameTestPlayExecute();
    void Action_GameFullScreenExecute();
    void Action_GameShowTitleExecute();
    void Action_HelpAboutExecute();
    void Action_MapToolUndoExecute();
    void Action_MapToolExecute(QAction* Sender);

    // ---- the child windows' handlers
    void MapTreeSelect();
    void ChipSelectorSelect();
    void MapEditorResize();
    void MapEditorCursorMove();
    void MapEditorPickPattern();
    void MapEditorModeChange();
    void MapEditorZoomChange();

    // ---- the project manager's handlers
    void HandleProjectCreate(const std::string& GameTitle, bool& Ok);
    void HandleProjectOpen(bool& Ok);
    void HandleProjectClose();

    // ---- application events
    // Shows the long part of a hint (after "|") in status panel 0, unless another window holds
    // the mouse.
    void ApplicationEvents1Hint(const QString& Hint);
    void ApplicationEvents1Deactivate();

    // What the status bar tells about a cell in the event mode: the start position's vehicle
    // or the event's name.
    QString EventCellInfo(int X, int Y);
    // After the material manager closed: the map's pictures are loaded again.
    void ReloadMapPictures();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateActions();
    void CreateMenusAndToolBars();
    void CreateLayout();
    // The one place where the map editor (and with it its event layer) is created.
    void CreateMapEditor(QWidget* Parent);
    void CreateChildWindows();
    // Saves as the save command does.
    void SaveMap();
    // Test play and game disk: asks to save a modified map (Yes and No); false when the command
    // is to end (No, or changes remain after saving).
    bool SaveBeforeLeaving();
    void WriteEditSettings();
    void CheckOnly(QAction* const* Actions, int Count, QAction* Checked);

    bool FShown = false;
};
