/*
 * Builds the editor's main window and ties the map editor, tile palette and map tree to one shared
 * map, map tree and database. User commands arrive as actions whose handlers call the child
 * windows, while the child windows report back through callbacks that update the marks, the status
 * panels and each other. The project manager calls in when a project is created, opened or closed,
 * and those handlers fill or empty the shared data. The window owns that data and the children
 * hold plain pointers to it, so creation and destruction order matter. Enabled states are worked
 * out afresh at idle time from the project and the map editor.
 */
#include "TavMain.h"

#include "ApplicationEvents.h"
#include "ChipSelector.h"
#include "CodePage.h"
#include "DataModule.h"
#include "ED_DataBase.h"
#include "ED_Event.h"
#include "FormPlacement.h"
#include "FormSplash.h"
#include "Hourglass.h"
#include "MainWindowArt.h"
#include "MapEditor.h"
#include "MapGraphics.h"
#include "MapTreePanel.h"
#include "MaterialBase.h"
#include "MelvaneBinding.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "PickerProtocol.h"
#include "ProfileFile.h"
#include "ProjManager.h"
#include "ProjPack.h"
#include "ProjSettings.h"
#include "ScreenCursors.h"
#include "ShellArt.h"
#include "SelMusic.h"
#include "SmartSplitter.h"
#include "StartUp.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TD_MapTree.h"
#include "TestPlay.h"
#include "Utilities.h"
#include "WindowHelpers.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>

namespace {

// The shared image of an index, with its greyed form for the disabled state.
QIcon SharedIcon(int Index)
{
    QIcon icon;
    // With no data module or an index outside the list the icon stays empty, and the action still
    // works by its caption.
    if (!DataModule1 || Index < 0 || Index >= DataModule1->ImageListEx1.Count())
        return icon;
    icon.addPixmap(DataModule1->ImageListEx1.Image(Index), QIcon::Normal);
    // The second list may be shorter than the first; Qt then derives the disabled look from the
    // normal picture.
    if (Index < DataModule1->ImageListEx2.Count())
        icon.addPixmap(DataModule1->ImageListEx2.Image(Index), QIcon::Disabled);
    return icon;
}

// Runs a function when the scope ends, also when an error passes.
template <class F> struct TFinally {
    F Run;
    ~TFinally() { Run(); }
};
template <class F> TFinally(F) -> TFinally<F>;

} // namespace

// Screen cursor numbers 1 to 9 are the cursor picture numbers, not the tags of the tool actions.
// Pixmaps are made here, so the application object must exist.
void RegisterToolCursors()
{
    for (int number = 1; number <= 9; ++number)
        SetScreenCursor(number, ToolCursor(number));
}

// ---- creation

TFormTavMain::TFormTavMain(QWidget* Parent) : QMainWindow(Parent)
{
    // The steps below build on one another. The map and tree must exist before the layout hands
    // out pointers to them, the actions before the menus and tool bars that show them, and the
    // child windows before the project manager, whose handlers use them.
    setObjectName(QStringLiteral("FormTavMain"));
    // 1. Caption, help file, hints.
    setWindowTitle(ApplicationTitle());
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    HelpFileName = QCoreApplication::applicationFilePath().toStdString() + ".hlp";
    InstallHintWindowEx();
    ApplicationEvents1 = new TApplicationEvents(this);
    ApplicationEvents1->OnDeactivate = [this] { ApplicationEvents1Deactivate(); };
    ApplicationEvents1->OnHint = [this](const QString& Hint) { ApplicationEvents1Hint(Hint); };
    FormArranger = new TFormArranger(this);
    FormArranger->KeyName = QStringLiteral("Orrel\\Ardentale");
    FormAnimator = new TFormAnimator(this);
    TemplateFolder = GetApplicationDir();

    // 2. The tool cursors.
    RegisterToolCursors();
    // 4. Sound output.
    MelvaneCreate();
    MelvaneInitWave();
    // 5. The database with its fifteen parts.
    DataBaseObject = std::make_unique<TTavDataBase>();
    // DataBase does not own the object; DataBaseObject does and frees it in the destructor.
    DataBase = DataBaseObject.get();
    // 6. The temporary folder, emptied.
    TempFolder = GetTempDir() + TempFolderName;
    // Files left over from an earlier run would otherwise mix with the temporary map copies of
    // this one.
    DeleteDirectoryTree(TempFolder);
    QDir().mkpath(QString::fromStdString(TempFolder));
    // 7. The map tree and the current map.
    MapTree = std::make_unique<TTavMapTree>();
    Map = std::make_unique<TTavPicturedMap>();
    // No project is open yet: the map has no size.
    Map->Close();

    CreateActions();
    CreateMenusAndToolBars();
    // 8, 9. The child windows.
    CreateLayout();

    // 10. The test-play options.
    FullScreen = GetFullScreenFlag();
    ShowTitle = GetShowTitleFlag();
    Action_GameFullScreen->setChecked(FullScreen);
    Action_GameShowTitle->setChecked(ShowTitle);

    // 11. Size and the stored placement.
    resize(800, 600);
    FormArranger->LoadPlacement();
    // Called by hand so that the tree panel knows the view size before a project is opened; later
    // changes arrive through eventFilter.
    MapEditorResize();

    // 12. The project manager, and the project open at the last exit.
    ProjectManager = std::make_unique<TProjectManager>(this);
    // The three handlers are set before OpenLastProject is called, because opening a project needs
    // them to load its data and set up the window.
    ProjectManager->OnCreate = [this](TProjectManager*, const std::string& Title, bool& Ok) {
        HandleProjectCreate(Title, Ok);
    };
    ProjectManager->OnOpen = [this](TProjectManager*, bool& Ok) { HandleProjectOpen(Ok); };
    ProjectManager->OnClose = [this](TProjectManager*) { HandleProjectClose(); };
    ProjectManager->OpenLastProject();

    // The enabled states follow the data at every idle moment of the event loop.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { UpdateActions(); });

    // 13. Shown, and kept inside the work area unless minimised or maximised.
    show();
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        KeepOnScreen(this);
}

TFormTavMain::~TFormTavMain()
{
    // A second release after the one at closing does nothing.
    MelvaneRelease();
    // The manager goes first because its handlers reach the map tree, the database and the child
    // windows, which are still whole at this point.
    ProjectManager.reset();
    DeleteDirectoryTree(TempFolder);
    // The child windows outlive this body; they must not reach the freed map.
    MapEditor->Map = nullptr;
    MapEditor->MapTree = nullptr;
    ChipSelector->Map = nullptr;
    MapTreePanel->Map = nullptr;
    MapTreePanel->MapTree = nullptr;
    Map.reset();
    MapTree.reset();
    DataBaseObject.reset();
    // FormArranger is a child object and still exists here, since Qt deletes children after this
    // body has ended. An exception must not leave a destructor.
    try {
        FormArranger->SavePlacement();
        SetFullScreenFlag(FullScreen);
        SetShowTitleFlag(ShowTitle);
    } catch (const std::exception&) {
        // Settings that cannot be written are simply not kept.
    }
}

void TFormTavMain::CreateActions()
{
    // Makes one action, stores it in the member passed by reference and returns it. The window is
    // its parent and deletes it. Tag is kept as the action's data, so that one handler can serve a
    // group of actions and tell them apart.
    auto action = [this](QAction*& Field, const char* Name, const QString& Caption, const QString& Hint,
                         int Image, const QKeySequence& Key = {}, int Tag = 0) {
        Field = new QAction(Caption, this);
        Field->setObjectName(QString::fromLatin1(Name));
        Field->setIcon(SharedIcon(Image));
        Field->setShortcut(Key);
        Field->setShortcutContext(Qt::WindowShortcut);
        // The ampersand marks the menu's access key and would show up in a tool tip: "&Save"
        // becomes "Save".
        QString plain = Caption;
        plain.remove(QLatin1Char('&'));
        Field->setToolTip(plain);
        Field->setStatusTip(Hint);
        Field->setData(Tag);
        // Adding the action to the window keeps its shortcut working even where no menu or tool
        // bar shows it.
        addAction(Field);
        return Field;
    };
    action(Action_ProjectNew, "Action_ProjectNew", tr("&New project..."), tr("Makes a new project"), 0);
    action(Action_ProjectOpen, "Action_ProjectOpen", tr("&Open project..."), tr("Opens a project"), 1);
    action(Action_ProjectClose, "Action_ProjectClose", tr("&Close project"), tr("Closes the project"), 2);
    action(Action_ProjectPack, "Action_ProjectPack", tr("&Game disk..."), tr("Packs the game on a disk"), 3);
    action(Action_Exit, "Action_Exit", tr("E&xit"), tr("Ends the editor"), 4,
           QKeySequence(Qt::ALT | Qt::Key_F4));
    action(Action_MapSave, "Action_MapSave", tr("&Save"), tr("Saves the maps"), 5,
           QKeySequence(Qt::CTRL | Qt::Key_S));
    action(Action_MapRevert, "Action_MapRevert", tr("&Revert"),
           tr("Discards the changes since the last save"), 6, QKeySequence(Qt::CTRL | Qt::Key_R));
    // Tags 1 to 3 are the edit mode plus one; Action_MapModeExecute takes the one off again.
    action(Action_MapModeLayer1, "Action_MapModeLayer1", tr("&Lower layer"), tr("Edits the lower layer"), 7,
           QKeySequence(Qt::Key_F5), 1);
    action(Action_MapModeLayer2, "Action_MapModeLayer2", tr("&Upper layer"), tr("Edits the upper layer"), 8,
           QKeySequence(Qt::Key_F6), 2);
    action(Action_MapModeEvent, "Action_MapModeEvent", tr("&Events"), tr("Edits the events"), 9,
           QKeySequence(Qt::Key_F7), 3);
    // Tags 1 to 4 count halvings from full size, so the handler can shift 32 to the right by tag -
    // 1.
    action(Action_MapScale1, "Action_MapScale1", tr("1/&1"), tr("Shows the map at full size"), 10, {}, 1);
    action(Action_MapScale2, "Action_MapScale2", tr("1/&2"), tr("Shows the map at half size"), 11, {}, 2);
    action(Action_MapScale3, "Action_MapScale3", tr("1/&4"), tr("Shows the map at a quarter of its size"), 12,
           {}, 3);
    action(Action_MapScale4, "Action_MapScale4", tr("1/&8"), tr("Shows the map at an eighth of its size"), 13,
           {}, 4);
    action(Action_ToolDataBase, "Action_ToolDataBase", tr("&Database..."), tr("Edits the database"), 14,
           QKeySequence(Qt::Key_F8));
    action(Action_ToolMaterial, "Action_ToolMaterial", tr("&Materials..."),
           tr("Imports and exports materials"), 15);
    action(Action_ToolSelectMusic, "Action_ToolSelectMusic", tr("M&usic..."), tr("Listens to the music"), 16);
    action(Action_GameTestPlay, "Action_GameTestPlay", tr("&Test play"), tr("Plays the game"), 22,
           QKeySequence(Qt::Key_F9));
    action(Action_GameFullScreen, "Action_GameFullScreen", tr("&Full screen"),
           tr("Test play on the full screen"), 17);
    action(Action_GameShowTitle, "Action_GameShowTitle", tr("Show t&itle"),
           tr("Test play from the title screen"), 18);
    action(Action_HelpAbout, "Action_HelpAbout", tr("&About..."), tr("About the editor"), 19);
    action(Action_MapToolUndo, "Action_MapToolUndo", tr("Undo"), tr("Undoes the last drawing"), 20);
    // Tags 1 to 6 are the map editor's tool number plus one. They follow the order of the table in
    // Action_MapToolExecute, not the cursor numbers.
    action(Action_MapToolSelect, "Action_MapToolSelect", tr("Select"), tr("Selects a rectangle of the map"),
           24, {}, 1);
    action(Action_MapToolZoom, "Action_MapToolZoom", tr("Zoom"), tr("Zooms in (left button) and out (right)"),
           25, {}, 2);
    action(Action_MapToolPen, "Action_MapToolPen", tr("Pen"), tr("Draws with the chosen tiles"), 26, {}, 3);
    action(Action_MapToolRect, "Action_MapToolRect", tr("Rectangle"), tr("Fills a rectangle"), 27, {}, 4);
    action(Action_MapToolEllipse, "Action_MapToolEllipse", tr("Ellipse"), tr("Fills an ellipse"), 28, {}, 5);
    action(Action_MapToolSeedFill, "Action_MapToolSeedFill", tr("Fill"), tr("Fills an area of equal tiles"),
           29, {}, 6);

    // Qt flips the mark of a checkable action before it emits triggered. The handlers therefore
    // set the marks again themselves: a click on the mode already in use would otherwise leave no
    // mode marked.
    for (QAction* a : {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1,
                       Action_MapScale2, Action_MapScale3, Action_MapScale4, Action_GameFullScreen,
                       Action_GameShowTitle, Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen,
                       Action_MapToolRect, Action_MapToolEllipse, Action_MapToolSeedFill})
        a->setCheckable(true);
    // Checkable actions change their mark only where the commands say so.
    auto connectPlain = [this](QAction* A, void (TFormTavMain::*Execute)()) {
        // The connection is to triggered and not to toggled. Setting a mark with setChecked emits
        // toggled alone, so handlers can correct marks without being called again.
        connect(A, &QAction::triggered, this, [this, Execute] { (this->*Execute)(); });
    };
    auto connectSender = [this](QAction* A, void (TFormTavMain::*Execute)(QAction*)) {
        // Hands the action itself to the handler, which reads the tag from it and marks it within
        // its group.
        connect(A, &QAction::triggered, this, [this, A, Execute] { (this->*Execute)(A); });
    };
    connectPlain(Action_ProjectNew, &TFormTavMain::Action_ProjectNewExecute);
    connectPlain(Action_ProjectOpen, &TFormTavMain::Action_ProjectOpenExecute);
    connectPlain(Action_ProjectClose, &TFormTavMain::Action_ProjectCloseExecute);
    connectPlain(Action_ProjectPack, &TFormTavMain::Action_ProjectPackExecute);
    // Exit goes through close, so closeEvent asks about unsaved changes just as it does for the
    // window's own close button.
    connect(Action_Exit, &QAction::triggered, this, &QWidget::close);
    connectPlain(Action_MapSave, &TFormTavMain::Action_MapSaveExecute);
    connectPlain(Action_MapRevert, &TFormTavMain::Action_MapRevertExecute);
    for (QAction* a : {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent})
        connectSender(a, &TFormTavMain::Action_MapModeExecute);
    for (QAction* a : {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4})
        connectSender(a, &TFormTavMain::Action_MapScaleExecute);
    connectPlain(Action_ToolDataBase, &TFormTavMain::Action_ToolDataBaseExecute);
    connectPlain(Action_ToolMaterial, &TFormTavMain::Action_ToolMaterialExecute);
    connectPlain(Action_ToolSelectMusic, &TFormTavMain::Action_ToolSelectMusicExecute);
    connectPlain(Action_GameTestPlay, &TFormTavMain::Action_GameTestPlayExecute);
    connectPlain(Action_GameFullScreen, &TFormTavMain::Action_GameFullScreenExecute);
    connectPlain(Action_GameShowTitle, &TFormTavMain::Action_GameShowTitleExecute);
    connectPlain(Action_HelpAbout, &TFormTavMain::Action_HelpAboutExecute);
    connectPlain(Action_MapToolUndo, &TFormTavMain::Action_MapToolUndoExecute);
    for (QAction* a : {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect,
                       Action_MapToolEllipse, Action_MapToolSeedFill})
        connectSender(a, &TFormTavMain::Action_MapToolExecute);
}

void TFormTavMain::CreateMenusAndToolBars()
{
    // Menus and tool bars show the same action objects, so one setEnabled or setChecked call
    // changes both places.
    MenuProject = menuBar()->addMenu(tr("&Project"));
    MenuProject->addActions({Action_ProjectNew, Action_ProjectOpen, Action_ProjectClose});
    MenuProject->addSeparator();
    MenuProject->addAction(Action_ProjectPack);
    MenuProject->addSeparator();
    MenuProject->addAction(Action_Exit);
    MenuMap = menuBar()->addMenu(tr("&Map"));
    MenuMap->addActions({Action_MapSave, Action_MapRevert});
    MenuMap->addSeparator();
    MenuMapMode = MenuMap->addMenu(tr("Edit &mode"));
    MenuMapMode->addActions({Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent});
    MenuMapScale = MenuMap->addMenu(tr("S&cale"));
    MenuMapScale->addActions({Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4});
    MenuTools = menuBar()->addMenu(tr("&Tools"));
    MenuTools->addActions({Action_ToolDataBase, Action_ToolMaterial, Action_ToolSelectMusic});
    MenuGame = menuBar()->addMenu(tr("&Game"));
    MenuGame->addAction(Action_GameTestPlay);
    MenuGame->addSeparator();
    MenuGame->addActions({Action_GameFullScreen, Action_GameShowTitle});
    MenuHelp = menuBar()->addMenu(tr("&Help"));
    MenuHelp->addAction(Action_HelpAbout);

    ToolBar1 = addToolBar(tr("Commands"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    const std::vector<std::vector<QAction*>> groups = {
        {Action_ProjectNew, Action_ProjectOpen, Action_ProjectClose},
        {Action_ProjectPack},
        {Action_MapSave, Action_MapRevert},
        {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent},
        {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4},
        {Action_ToolDataBase, Action_ToolMaterial, Action_ToolSelectMusic},
        {Action_GameTestPlay},
        {Action_GameFullScreen, Action_GameShowTitle},
    };
    // A separator goes before each group but the first: eight groups give seven separators.
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            ToolBar1->addSeparator();
        for (QAction* a : groups[g])
            ToolBar1->addAction(a);
    }
}

void TFormTavMain::CreateLayout()
{
    // Panel 0 shows the hint, panel 1 the edit mode, and panel 2 the map name with the cell under
    // the mouse.
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    }
    StatusPanels[0]->setFixedWidth(320);
    // Wide enough for the longest mode text at the window's font.
    int modeWidth = 144;
    // The frame on both sides and 8 spare pixels are added to the text: a text of 150 pixels with
    // a frame of 1 needs 160. Shorter texts leave the width at 144.
    for (const char* text : {MsgLowerLayerMode, MsgUpperLayerMode, MsgEventMode})
        modeWidth =
            std::max(modeWidth, StatusPanels[1]->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) +
                                    2 * StatusPanels[1]->frameWidth() + 8);
    StatusPanels[1]->setFixedWidth(modeWidth);
    StatusPanels[2]->setMinimumWidth(50);
    statusBar()->addWidget(StatusPanels[0]);
    statusBar()->addWidget(StatusPanels[1]);
    // The stretch factor gives this panel the room that the two fixed ones leave.
    statusBar()->addWidget(StatusPanels[2], 1);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The left column holds the drawing tools, Panel3 for the tile palette, a splitter and Panel2
    // for the map tree. The panels stay empty until CreateChildWindows fills them.
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* column = new TAlignLayout(Panel1);
    ToolBar2 = new QToolBar(Panel1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->addAction(Action_MapToolUndo);
    ToolBar2->addSeparator();
    ToolBar2->addActions({Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect,
                          Action_MapToolEllipse, Action_MapToolSeedFill});
    ToolBar2->adjustSize();
    column->AddAligned(ToolBar2, alTop);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->resize(Panel2->width(), 220);
    column->AddAligned(Panel2, alBottom);
    Splitter2 = new TSmartSplitter(Panel1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->SetAlign(alBottom);
    Splitter2->resize(Splitter2->width(), 4);
    Splitter2->MinSize = 52;
    Splitter2->AutoResize = false;
    Splitter2->Percentage = 50;
    column->AddAligned(Splitter2, alBottom);
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    column->AddAligned(Panel3, alClient);
    row->addWidget(Panel1);

    // The column keeps the palette's width: its splitter does not move.
    Splitter1 = new QFrame(central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setFrameShape(QFrame::VLine);
    Splitter1->setFrameShadow(QFrame::Sunken);
    // Disabled because it is just a drawn line between the column and the map.
    Splitter1->setEnabled(false);
    row->addWidget(Splitter1);

    // The map editor is created while MapTreePanel does not exist yet. A resize in between reaches
    // MapEditorResize, which checks for both windows.
    CreateMapEditor(central);
    row->addWidget(MapEditor, 1);
    CreateChildWindows();

    setMinimumSize(720, 573);
}

void TFormTavMain::CreateMapEditor(QWidget* Parent)
{
    MapEditor = new TFormMapEditor(Parent);
    MapEditor->setObjectName(QStringLiteral("MapEditor"));
    // These are plain pointers to objects this window owns; the destructor sets them to null
    // before it frees the objects.
    MapEditor->MapTree = MapTree.get();
    MapEditor->Map = Map.get();
    // The filter is how this window learns of the map editor's resizes.
    MapEditor->installEventFilter(this);
    // The callbacks report changes made inside the map editor itself, such as a zoom by mouse, so
    // that the marks and panels outside can follow.
    MapEditor->OnCursorMove = [this](QObject*) { MapEditorCursorMove(); };
    MapEditor->OnPatternPicked = [this](QObject*) { MapEditorPickPattern(); };
    MapEditor->OnLayerSwitched = [this](QObject*) { MapEditorModeChange(); };
    MapEditor->OnZoomChange = [this](QObject*) { MapEditorZoomChange(); };
    // The map editor's event layer opens the event editor and the command dialogs through the
    // hooks that the event editor installs.
    InstallEventLayerHooks();
    MapEditor->show();
}

void TFormTavMain::CreateChildWindows()
{
    ChipSelector = new TFormChipSelector(Panel3);
    ChipSelector->setObjectName(QStringLiteral("ChipSelector"));
    auto* paletteLayout = new QVBoxLayout(Panel3);
    paletteLayout->setContentsMargins(0, 0, 0, 0);
    paletteLayout->addWidget(ChipSelector);
    // The palette shares the map with the editor, so a tile set reloaded in the map serves both
    // once they are redrawn.
    ChipSelector->Map = Map.get();
    ChipSelector->OnChange = [this](QObject*) { ChipSelectorSelect(); };
    ChipSelector->show();

    MapTreePanel = new TFormMapTree(Panel2);
    auto* treeLayout = new QVBoxLayout(Panel2);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(MapTreePanel);
    MapTreePanel->MapTree = MapTree.get();
    MapTreePanel->Map = Map.get();
    MapTreePanel->OnChange = [this](QObject*) { MapTreeSelect(); };
    MapTreePanel->show();

    // The palette sets the width of the whole column, so this has to wait until the palette
    // exists.
    Panel1->setFixedWidth(ChipSelector->width());
}

// ---- window life

void TFormTavMain::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    // The actions get their first states as the window appears, before the event loop first goes
    // idle. Later shows, such as after minimising, skip this.
    if (!FShown) {
        FShown = true;
        UpdateActions();
    }
}

void TFormTavMain::closeEvent(QCloseEvent* Event)
{
    // An ignored close event keeps the window open with the project untouched by the close. The
    // project manager is not told here; the destructor releases it.
    if (!CanCloseProject()) {
        Event->ignore();
        return;
    }
    MelvaneRelease();
    Event->accept();
}

bool TFormTavMain::event(QEvent* Event)
{
    if (Event->type() == QEvent::StatusTip) {
        // Menus and tool bars send their hints as status tip events. Returning true keeps them
        // from QMainWindow, which would show the text as a temporary message and hide the status
        // panels behind it.
        ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
}

bool TFormTavMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // The event is only observed: it goes on to the base class, and the map editor still gets it.
    if (Watched == MapEditor && Event->type() == QEvent::Resize)
        MapEditorResize();
    return QMainWindow::eventFilter(Watched, Event);
}

void TFormTavMain::WriteEditSettings()
{
    const int mode = MapEditor->EditMode();
    const int size = MapEditor->CellSize;
    try {
        // Modes other than the upper layer and events are stored as 0, which HandleProjectOpen
        // reads back as the lower layer.
        SetMapEditMode(ProjectFolder, mode == memUpper || mode == memEvents ? mode : 0);
        // The zoom is stored as the number of halvings from 32: a cell size of 8 becomes 2, which
        // opens again as the 1/4 scale.
        SetMapEditZoom(ProjectFolder, size == 4 ? 3 : size == 8 ? 2 : size == 16 ? 1 : 0);
    } catch (const EIniFileException&) {
        // A project ini that cannot be written keeps its old settings.
    }
}

bool TFormTavMain::CanCloseProject()
{
    // Without an open project there is nothing to ask or write, and MapTreePanel is not consulted.
    if (!ProjectManager->IsOpen)
        return true;
    bool result = true;
    if (MapTreePanel->IsModified()) {
        // Yes saves, No goes on and drops the changes, and any other answer, such as Cancel, keeps
        // the project open.
        const int answer =
            AppMessageBox(QString::fromLatin1(MsgMapChanged), MB_YESNOCANCEL | MB_ICONEXCLAMATION, this);
        if (answer == IDYES) {
            MapTreePanel->SaveMapTree();
            // A tree still modified after saving means that the save did not go through, so
            // closing stops instead of losing the work.
            if (MapTreePanel->IsModified())
                result = false;
        } else if (answer != IDNO) {
            result = false;
        }
    } else {
        MapTree->SaveToFile();
    }
    // The edit mode and zoom are written whatever the answer was, even when the project stays
    // open.
    WriteEditSettings();
    return result;
}

void TFormTavMain::UpdateActions()
{
    // The manager can be null while the window is being built or destroyed; the project then
    // counts as closed.
    const bool open = ProjectManager && ProjectManager->IsOpen;
    const bool modified = open && MapTreePanel->IsModified();
    // New and Open are offered while no project is open, so the user has to close one, and answer
    // for its changes, before starting another.
    Action_ProjectNew->setEnabled(!open);
    Action_ProjectOpen->setEnabled(!open);
    Action_ProjectClose->setEnabled(open);
    Action_ProjectPack->setEnabled(open);
    Action_ToolMaterial->setEnabled(open);
    Action_MapSave->setEnabled(modified);
    Action_MapRevert->setEnabled(modified);
    for (QAction* a :
         {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1, Action_MapScale2,
          Action_MapScale3, Action_MapScale4, Action_ToolDataBase, Action_ToolSelectMusic,
          Action_GameTestPlay, Action_GameFullScreen, Action_GameShowTitle})
        a->setEnabled(open);
    Action_HelpAbout->setEnabled(true);
    Action_MapToolUndo->setEnabled(open && MapEditor->UndoRing().UndoCount > 0);
    // The drawing tools work on tiles, so they are off on the event layer as well as without a
    // project.
    const bool layer = open && MapEditor->IsLayerMode();
    for (QAction* a : {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect,
                       Action_MapToolEllipse, Action_MapToolSeedFill})
        a->setEnabled(layer);
}

// ---- commands

void TFormTavMain::Action_ProjectNewExecute()
{
    ProjectManager->ShowNewDialog();
}

void TFormTavMain::Action_ProjectOpenExecute()
{
    ProjectManager->ShowOpenDialog();
}

void TFormTavMain::Action_ProjectCloseExecute()
{
    // The question comes before Close, because HandleProjectClose clears the tree and the editor
    // without asking.
    if (CanCloseProject())
        ProjectManager->Close();
}

void TFormTavMain::Action_ProjectPackExecute()
{
    // Packing goes ahead with no unsaved changes or after a successful save; a refusal ends the
    // command.
    if (!SaveBeforeLeaving())
        return;
    // The save may have just cleared the modified state, and the actions should show this before
    // the dialog opens.
    UpdateActions();
    ShowProjectPack(this);
}

void TFormTavMain::SaveMap()
{
    THourglass hourglass;
    MapTreePanel->SaveMapTree();
    // Saving ends the undo history: drawing steps made before the save can no longer be taken
    // back.
    MapEditor->UndoRing().UndoCount = 0;
}

void TFormTavMain::Action_MapSaveExecute()
{
    SaveMap();
}

void TFormTavMain::Action_MapRevertExecute()
{
    if (AskYesNo(QString::fromLatin1(MsgDiscardChanges), this) != IDYES)
        return;
    // The selection refers to the map contents about to be replaced, so it is dropped and the view
    // repainted before the reload.
    MapEditor->Deselect();
    MapEditor->UpdatePaintBox();
    MapTreePanel->LoadMapTree();
    // The undo steps belong to the discarded contents; applying one to the reloaded map would put
    // old tiles into it.
    MapEditor->UndoRing().UndoCount = 0;
    MapEditor->MapChanged();
}

void TFormTavMain::CheckOnly(QAction* const* Actions, int Count, QAction* Checked)
{
    // Marks one action of a group and clears the others. A null Checked matches none of them and
    // so clears the whole group, which MapEditorZoomChange uses.
    for (int i = 0; i < Count; ++i)
        Actions[i]->setChecked(Actions[i] == Checked);
}

void TFormTavMain::Action_MapModeExecute(QAction* Sender)
{
    THourglass hourglass;
    const int tag = Sender->data().toInt();
    // Tag 3 becomes mode 2, the event layer. The clamp keeps the mode within the three status
    // texts indexed below.
    MapEditor->SetEditMode(std::clamp(tag, 1, 3) - 1);
    // The palette gets its mode from the map editor after the change, so the two cannot disagree.
    ChipSelector->SetEditMode(MapEditor->EditMode());
    static const char* const texts[3] = {MsgLowerLayerMode, MsgUpperLayerMode, MsgEventMode};
    StatusPanels[1]->setText(QString::fromLatin1(texts[MapEditor->EditMode()]));
    // Entering the event layer drops the undo steps of the tile layers.
    if (MapEditor->EditMode() == memEvents)
        MapEditor->UndoRing().UndoCount = 0;
    QAction* const modes[3] = {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent};
    CheckOnly(modes, 3, Sender);
}

void TFormTavMain::Action_MapScaleExecute(QAction* Sender)
{
    THourglass hourglass;
    const int tag = std::clamp(Sender->data().toInt(), 1, 4);
    // The shift turns the tag into a cell size: tags 1, 2, 3 and 4 give 32, 16, 8 and 4 pixels.
    MapEditor->SetZoom(32 >> (tag - 1));
    QAction* const scales[4] = {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4};
    CheckOnly(scales, 4, Sender);
}

void TFormTavMain::Action_ToolDataBaseExecute()
{
    // The destructor also writes this flag, but that would be too late for a reader of the stored
    // setting while the dialog is open.
    SetFullScreenFlag(FullScreen);
    auto form = std::make_unique<TFormDataBase>(this);
    CenterOnOwner(form.get());
    form->MapTree = MapTree.get();
    form->Map = Map.get();
    ExecModal(*form);
    repaint();
    // The dialog can change which picture a tile set uses. The map reloads it first, since the map
    // view and the palette both draw from the map's copy.
    Map->ReloadChipSetGraphic();
    MapEditor->RedrawMap();
    ChipSelector->RefreshPalette();
}

void TFormTavMain::ReloadMapPictures()
{
    repaint();
    Map->ReloadChipSetGraphic();
    // The character pictures are cleared before loading, so that pictures replaced in the material
    // dialog are not kept from the old set.
    Map->CharSetGraphic.Clear();
    Map->LoadCharSetGraphics();
    MapEditor->RedrawMap();
    ChipSelector->RefreshPalette();
}

void TFormTavMain::Action_ToolMaterialExecute()
{
    ShowMaterialBase(this);
    ReloadMapPictures();
}

void TFormTavMain::Action_ToolSelectMusicExecute()
{
    // The picker opens for listening, and the second function is empty because the chosen piece is
    // not used.
    RunPicker(
        FormSelMusic, this, [](TFormSelMusic& F) { F.ListenOnly = true; }, [](TFormSelMusic&) {});
}

bool TFormTavMain::SaveBeforeLeaving()
{
    // Tells whether a command that needs the saved files may go on. Unlike CanCloseProject,
    // answering No here stops the command, because packing or playing would use the older saved
    // state.
    if (!MapTreePanel->IsModified())
        return true;
    if (AppMessageBox(QString::fromLatin1(MsgMapChanged), MB_YESNO | MB_ICONEXCLAMATION, this) != IDYES)
        return false;
    SaveMap();
    // Asked again after the save, so a failed save also stops the command.
    return !MapTreePanel->IsModified();
}

void TFormTavMain::Action_GameTestPlayExecute()
{
    TTestPlayHooks hooks;
    // The hooks let the test play ask for a save and refresh the actions at the points it chooses;
    // both refer to this window, which outlives the call.
    hooks.SaveModifiedMap = [this] { return SaveBeforeLeaving(); };
    hooks.UpdateActions = [this] { UpdateActions(); };
    TestPlay(this, ShowTitle, FullScreen, hooks);
}

void TFormTavMain::Action_GameFullScreenExecute()
{
    // The member is what counts. The mark is set from it, which overrides the flip Qt has already
    // made; test play and the destructor read the member.
    FullScreen = !FullScreen;
    Action_GameFullScreen->setChecked(FullScreen);
}

void TFormTavMain::Action_GameShowTitleExecute()
{
    ShowTitle = !ShowTitle;
    Action_GameShowTitle->setChecked(ShowTitle);
}

void TFormTavMain::Action_HelpAboutExecute()
{
    auto form = std::make_unique<TFormAboutBox>(this);
    CenterOnOwner(form.get());
    ExecModal(*form);
}

void TFormTavMain::Action_MapToolUndoExecute()
{
    MapEditor->Undo();
}

void TFormTavMain::Action_MapToolExecute(QAction* Sender)
{
    const int tag = std::clamp(Sender->data().toInt(), 1, 6);
    // Tag 3, the pen, becomes tool 2; the clamp keeps unexpected tags within the six tools.
    MapEditor->SetTool(tag - 1);
    QAction* const tools[6] = {Action_MapToolSelect, Action_MapToolZoom,    Action_MapToolPen,
                               Action_MapToolRect,   Action_MapToolEllipse, Action_MapToolSeedFill};
    CheckOnly(tools, 6, Sender);
}

// ---- the child windows' handlers

void TFormTavMain::MapTreeSelect()
{
    // With no active item the last map name stays. An area has no map of its own, so it shows its
    // parent's name, or nothing when the parent is not found; the root shows nothing.
    if (const TTavMapTreeItem* item = MapTree->GetActiveItem()) {
        if (item->Kind == TTavMapTreeItem::KindMap) {
            StatusMapName = CodePageToUnicode(item->Name);
        } else if (item->Kind == TTavMapTreeItem::KindArea) {
            const TTavMapTreeItem* owner = MapTree->GetById(item->ParentId);
            StatusMapName = owner ? CodePageToUnicode(owner->Name) : QString();
        } else {
            StatusMapName.clear();
        }
    }
    // The panel's wish to keep the scroll position holds for this one change. It is taken back
    // right after, so that later map changes start with the flag off.
    MapEditor->KeepScroll = MapTreePanel->KeepScroll;
    MapEditor->MapChanged();
    MapEditor->KeepScroll = false;
    ChipSelector->MapChanged();
}

void TFormTavMain::ChipSelectorSelect()
{
    const TRect selection = ChipSelector->GetSelection();
    // A negative left edge stands for no selection, and the current pattern is kept.
    if (selection.Left < 0)
        return;
    TTavCurrentChip& chip = MapEditor->GetCurrentChip();
    // The selection's right and bottom edges are exclusive: {2, 1, 5, 3} gives 3 columns and 2
    // rows, as long as MaxPatternSize allows it. A larger selection is cut to its top left part.
    chip.Width = std::clamp(int(selection.Right - selection.Left), 1, MaxPatternSize);
    chip.Height = std::clamp(int(selection.Bottom - selection.Top), 1, MaxPatternSize);
    for (int c = 0; c < chip.Width; ++c)
        for (int r = 0; r < chip.Height; ++r)
            chip.SetChip(c, r, ChipSelector->GetChipAt(selection.Left + c, selection.Top + r));
    // Called after size and tiles are complete, so that the editor does not show a half-filled
    // pattern.
    MapEditor->PatternChanged();
}

void TFormTavMain::MapEditorResize()
{
    // Resize events can arrive during construction, when one of the windows does not exist yet.
    if (!MapEditor || !MapTreePanel)
        return;
    MapTreePanel->ViewWidth = MapEditor->MapFrame->ClientWidth();
    MapTreePanel->ViewHeight = MapEditor->MapFrame->ClientHeight();
}

QString TFormTavMain::EventCellInfo(int X, int Y)
{
    // The event layer's rule of what stands on a cell, which the grid and the menu follow too.
    return MapEditor->EventManager().GetCellInfo(X, Y);
}

void TFormTavMain::MapEditorCursorMove()
{
    const QPoint cell = MapEditor->MouseCell();
    // The map's width and height are exclusive limits: on a map 100 cells wide, column 99 is
    // inside and 100 is not. A closed map has no size, so no cell counts as inside.
    const bool inside = cell.x() >= 0 && cell.y() >= 0 && cell.x() < Map->Width && cell.y() < Map->Height;
    QString text = StatusMapName + QLatin1Char(' ');
    // Three digits keep the text from jumping as the mouse moves: cell 7, 12 reads (007,012).
    if (inside)
        text += QString::asprintf("(%.3d,%.3d)", cell.x(), cell.y());
    if (MapEditor->EditMode() == memEvents)
        text += QLatin1Char(' ') + (inside ? EventCellInfo(cell.x(), cell.y()) : QString());
    StatusPanels[2]->setText(text);
    // Draws at once, so the coordinates keep up while mouse moves follow each other closely.
    StatusPanels[2]->repaint();
}

void TFormTavMain::MapEditorPickPattern()
{
    const TTavCurrentChip& chip = MapEditor->GetCurrentChip();
    // A single picked tile is looked up in the palette and marked there. A larger pattern, or a
    // tile the palette does not show, has no matching place and clears the mark instead.
    if (chip.Width == 1 && chip.Height == 1) {
        const QPoint at = ChipSelector->FindChip(chip.GetChip(0, 0));
        if (at.x() >= 0) {
            ChipSelector->SetSelection(TRect{at.x(), at.y(), at.x() + 1, at.y() + 1});
            return;
        }
    }
    // ChipSelectorSelect ignores a selection with a negative left edge, so clearing the mark
    // cannot overwrite the pattern just picked.
    ChipSelector->SetSelection(TRect{-1, -1, 0, 0});
}

void TFormTavMain::MapEditorModeChange()
{
    if (MapEditor->EditMode() == memLower) {
        // Triggering a disabled action does nothing, so it is enabled first. The trigger then runs
        // Action_MapModeExecute, which brings the palette, the status text and the marks in line
        // with the editor.
        Action_MapModeLayer1->setEnabled(true);
        Action_MapModeLayer1->trigger();
    } else if (MapEditor->EditMode() == memUpper) {
        Action_MapModeLayer2->setEnabled(true);
        Action_MapModeLayer2->trigger();
    }
    ChipSelector->SetSelection(TRect{-1, -1, 0, 0});
}

void TFormTavMain::MapEditorZoomChange()
{
    QAction* const scales[4] = {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4};
    const int size = MapEditor->CellSize;
    // The editor has already changed its zoom, so the marks alone are set and no action is
    // triggered. A cell size outside 32, 16, 8 and 4 leaves this null and clears the four marks.
    QAction* checked = nullptr;
    for (int i = 0; i < 4; ++i)
        if (size == (32 >> i))
            checked = scales[i];
    CheckOnly(scales, 4, checked);
}

// ---- the project manager's handlers

void TFormTavMain::HandleProjectCreate(const std::string& GameTitle, bool& Ok)
{
    repaint();
    for (const char* folder : ProjectMaterialFolders)
        if (::mkdir((ProjectFolder + folder).c_str(), 0777) != 0) {
            Ok = false;
            return;
        }
    try {
        // The player and the starting database are copied from the templates; a file that cannot
        // be read or written ends the creation before the map tree is touched.
        const std::string templates = AddTrailingSlash(TemplateFolder);
        WriteFileAtomically(ProjectFolder + ProjectPlayerName, ReadWholeFile(templates + PlayerTemplateName));
        WriteFileAtomically(ProjectFolder + ProjectDataBaseName,
                            ReadWholeFile(templates + DataBaseTemplateName));
    } catch (const std::exception&) {
        Ok = false;
        return;
    }
    SetGameTitle(ProjectFolder, GameTitle);

    MapTree->Clear();
    // The root takes number 0 and carries the game title. The tree is saved once with the root
    // alone, then again at the end with the first map added and active.
    TTavMapTreeItem* root = MapTree->AddMap(0, 0);
    root->Kind = TTavMapTreeItem::KindRoot;
    root->Name = GameTitle;
    MapTree->ActiveMapId = 0;
    MapTree->SaveToFile();

    TTavMapTreeItem* item = MapTree->AddMap(0, 1);
    item->Kind = TTavMapTreeItem::KindMap;
    item->Name = "MAP0001";
    item->MusicMode = 1;
    item->BattleBackMode = 1;
    item->TeleportMode = 1;
    item->EscapeMode = 1;
    item->SaveMode = 1;
    item->EncounterSteps = 25;
    // The first map's contents go to its temporary copy below, and this mark records that the map
    // still has changes to save.
    item->Modified = 1;

    Map->Clear();
    Map->SetWidth(100);
    Map->SetHeight(100);
    // The number has to match the tree item added as 1, which is also the map made active below.
    Map->SaveToTemp(1);

    MapTree->ActiveMapId = 1;
    MapTree->SaveToFile();
}

void TFormTavMain::HandleProjectOpen(bool& Ok)
{
    repaint();
    Map->CharSetGraphic.Clear();
    // The database is loaded before the tree, whose loading brings up the active map, and the edit
    // mode is set once both are there.
    DataBase->Load();
    MapTreePanel->LoadMapTree();
    ChipSelector->ResetSelections();
    const int mode = GetMapEditMode(ProjectFolder);
    const int zoom = GetMapEditZoom(ProjectFolder);
    // UpdateActions has not run since the project opened, so these actions may still be disabled,
    // and a disabled action ignores trigger. Stored modes other than 1 and 2 choose the lower
    // layer, and stored zooms other than 1 to 3 full size.
    for (QAction* a : {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1,
                       Action_MapScale2, Action_MapScale3, Action_MapScale4})
        a->setEnabled(true);
    (mode == 1 ? Action_MapModeLayer2 : mode == 2 ? Action_MapModeEvent : Action_MapModeLayer1)->trigger();
    (zoom == 1   ? Action_MapScale2
     : zoom == 2 ? Action_MapScale3
     : zoom == 3 ? Action_MapScale4
                 : Action_MapScale1)
        ->trigger();
    // Each opened project starts with the pen. On the event layer the next UpdateActions disables
    // the tool again, but it stays chosen for a return to a tile layer.
    Action_MapToolPen->setEnabled(true);
    Action_MapToolPen->trigger();
    Ok = true;
}

void TFormTavMain::HandleProjectClose()
{
    DataBase->Reset();
    MapTreePanel->ClearMapTree();
    // Both windows leave their edit modes before the tile picture they draw from is cleared.
    MapEditor->SetEditMode(memNone);
    ChipSelector->SetEditMode(csmNone);
    Map->ClearChipSetGraphic();
    StatusMapName.clear();
    // Panel 0 is left alone, because its hint follows the mouse and not the project.
    StatusPanels[1]->clear();
    StatusPanels[2]->clear();
}

// ---- application events

void TFormTavMain::ApplicationEvents1Hint(const QString& Hint)
{
    // While another widget holds the mouse, as in a drag, the hint stays as it was.
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && grabber != this)
        return;
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    // A hint may hold a short and a long text parted by a bar, and the long one is shown:
    // "Pen|Draws tiles" gives "Draws tiles". With no bar the whole text is used.
    StatusPanels[0]->setText(bar < 0 ? Hint : Hint.mid(bar + 1));
}

void TFormTavMain::ApplicationEvents1Deactivate()
{
    // Once another program is active, the button release that would end a drag may not arrive, so
    // drags in both windows are ended here.
    MapEditor->CancelDrag();
    ChipSelector->CancelDrag();
}
