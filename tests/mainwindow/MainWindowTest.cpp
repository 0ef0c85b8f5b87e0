// The main window driven as a user drives it: projects, drawing, saving, reverting, closing,
// the enabled states of the commands, the status bar, the modes and scales, and its life.
#include "ChipSelector.h"
#include "ED_DataBase.h"
#include "MapEditor.h"
#include "MapGraphics.h"
#include "MapTreePanel.h"
#include "MelvaneRecorder.h"
#include "ProfileFile.h"
#include "ProjManager.h"
#include "ScreenCursors.h"
#include "SelMusic.h"
#include "Streams.h"
#include "TD_MapTree.h"
#include "TestPlay.h"
#include "Utilities.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include "MainWindowFixture.h"

namespace {

using mainwintest::As;
using mainwintest::MainWindowFixture;

// Adds the steps a user takes to the fixture: making a project, picking a tile in the palette and
// clicking on the map. They go through dialogs and mouse events, so the tests cover the wiring
// between the windows as well as their results.
class MainWindow : public MainWindowFixture {
protected:
    // A project "Quest" made through the dialog, open in the window.
    TFormTavMain& StartWithProject()
    {
        Start();
        NewProject("Quest", "The Quest");
        EXPECT_TRUE(window->ProjectManager->IsOpen);
        window->UpdateActions();
        return *window;
    }
    // Chooses the palette cell (Column, Row) with the mouse; returns its tile.
    int PickPaletteCell(int Column, int Row)
    {
        QWidget* palette = window->ChipSelector->DummyPaintBox;
        // Palette cells are 32 pixels wide and high, and the added 16 aims at the middle: cell (2,
        // 6) is clicked at (80, 208).
        const QPoint at(Column * 32 + 16, Row * 32 + 16);
        QTest::mousePress(palette, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(palette, Qt::LeftButton, Qt::NoModifier, at);
        return window->ChipSelector->GetChipAt(Column, Row);
    }
    // A left click with the current tool on a cell of the map editor.
    void ClickCell(int X, int Y)
    {
        TFormMapEditor* editor = window->MapEditor;
        const QPoint at = editor->CellRectToPixels(QRect(X, Y, 1, 1)).center();
        QTest::mouseMove(editor->PaintBox, at);
        QTest::mousePress(editor->PaintBox, Qt::LeftButton, Qt::NoModifier, at);
        // A stroke holds the mouse on the surface over the picture.
        QWidget* grabber = QWidget::mouseGrabber();
        // QTest delivers an event to the widget it is given and does not follow a mouse grab by
        // itself. The release must therefore be sent to the grabbing widget; the paint box serves
        // when the press started no grab.
        QTest::mouseRelease(grabber ? grabber : editor->PaintBox, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Loads the map afresh from the project's file, so it tells what was saved and not what the
    // window holds in memory.
    static int ProjectCell(int32_t Id, int X, int Y)
    {
        TTavMap m;
        m.LoadFromProject(Id);
        return m.LowerLayer.GetCell(X, Y);
    }
    // Panel 0 shows hints, panel 1 the editing mode and panel 2 the map name with the cell under
    // the mouse.
    QString Panel(int I) const { return window->StatusPanels[I]->text(); }
};

TEST_F(MainWindow, WithNoProjectOnlyNewOpenExitAndAboutAreEnabled)
{
    Start();
    const QList<QAction*> enabled = {window->Action_ProjectNew, window->Action_ProjectOpen,
                                     window->Action_Exit, window->Action_HelpAbout};
    // Comparing against the list checks both directions at once: the four listed commands must be
    // enabled and the other named ones disabled. Actions without the prefix, such as those Qt
    // makes for its own widgets, are passed over.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (!a->objectName().startsWith(QLatin1String("Action_")))
            continue;
        EXPECT_EQ(a->isEnabled(), enabled.contains(a)) << a->objectName().toStdString();
    }
    EXPECT_EQ(window->windowTitle(), ApplicationTitle());
    EXPECT_GE(window->width(), 720);
    EXPECT_EQ(window->Panel1->width(), window->ChipSelector->width());
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(HasScreenCursor(n)) << n;
}

TEST_F(MainWindow, NewProjectHoldsTheMaterialFoldersTemplatesAndOneMap)
{
    StartWithProject();
    const std::string folder = ProjectPath("Quest");
    EXPECT_EQ(ProjectFolder, folder);
    for (const char* material : ProjectMaterialFolders)
        EXPECT_TRUE(DirectoryExists(folder + material)) << material;
    // The fixture wrote this text as the player template, so finding it under the new name shows
    // that the template was copied.
    EXPECT_EQ(ReadWholeFile(folder + "HOLMIR.exe"), "a placeholder player");
    EXPECT_TRUE(FileExists(folder + "HOLMIR.tdb"));
    EXPECT_EQ(GetGameTitle(folder), "The Quest");
    EXPECT_TRUE(FileExists(folder + "Map0001.tmu"));

    // A fresh tree is loaded from disk to check what was written. Its two entries are the root
    // with id 0, which carries the game title, and the first map.
    TTavMapTree tree;
    tree.LoadFromFile();
    ASSERT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.GetById(0)->Name, "The Quest");
    const TTavMapTreeItem* map = tree.GetById(1);
    EXPECT_EQ(map->Name, "MAP0001");
    EXPECT_EQ(map->EncounterSteps, 25);
    EXPECT_EQ(map->MusicMode, 1);
    EXPECT_EQ(tree.ActiveMapId, 1);
    TTavMap m;
    m.LoadFromProject(1);
    EXPECT_EQ(m.Width, 100);
    EXPECT_EQ(m.Height, 100);

    // Open: the map is shown in the lower layer mode with the pen at cell size 32.
    EXPECT_EQ(window->Map->Id, 1);
    EXPECT_EQ(window->MapEditor->EditMode(), memLower);
    EXPECT_EQ(window->MapEditor->Tool(), metPen);
    EXPECT_EQ(window->MapEditor->CellSize, 32);
    EXPECT_TRUE(window->Action_MapToolPen->isChecked());
    EXPECT_EQ(Panel(1), "Lower Layer editing mode");
    EXPECT_EQ(window->StatusMapName, "MAP0001");
    EXPECT_EQ(window->Map->ChipSetGraphic.ChipSet(), DbChipSet->GetById(1))
        << "the template database is loaded";

    // The game disk and the material manager are open to an open project.
    for (QAction* a : {window->Action_ProjectPack, window->Action_ToolMaterial})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(MainWindow, AMissingTemplateRemovesTheNewFolderAndReportsTheFailure)
{
    Start();
    // The settings folder exists but holds neither the player nor the database template, so making
    // the project fails part of the way through.
    window->TemplateFolder = settings.Path();
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& f = As<TFormProjectNew>(Form);
        f.EditFolderName->setText("Broken");
        f.ButtonOk->click();
    }});
    try {
        // Called directly and not by triggering the action, so the exception reaches the catch
        // below without passing through Qt's signal code.
        window->Action_ProjectNewExecute();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Project Making Failure");
    }
    EXPECT_FALSE(DirectoryExists(ProjectPath("Broken")));
    EXPECT_FALSE(window->ProjectManager->IsOpen);
}

// The road of a user: make a project, draw with the pen, save with Ctrl+S, revert, close, open.
TEST_F(MainWindow, UsersRoadDrawSaveRevertCloseAndReopen)
{
    StartWithProject();
    const int tile = PickPaletteCell(2, 6);
    ASSERT_GE(tile, 5000);
    EXPECT_EQ(window->MapEditor->GetCurrentChip().GetChip(0, 0), tile);
    // Taken before the stroke, to be compared with a second picture at the centre of the drawn
    // cell.
    const QImage before = window->MapEditor->PaintBox->grab().toImage();
    ClickCell(3, 2);
    EXPECT_EQ(window->Map->LowerLayer.GetCell(3, 2), tile);
    // A disabled QAction ignores its shortcut, so the enabled states are brought up to date before
    // Ctrl+S is pressed.
    window->UpdateActions();
    EXPECT_TRUE(window->Action_MapSave->isEnabled());
    EXPECT_TRUE(window->Action_MapToolUndo->isEnabled());
    QApplication::processEvents();
    const QImage after = window->MapEditor->PaintBox->grab().toImage();
    const QPoint centre = window->MapEditor->CellRectToPixels(QRect(3, 2, 1, 1)).center();
    EXPECT_NE(before.pixel(centre), after.pixel(centre)) << "the drawn tile shows";

    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ProjectCell(1, 3, 2), tile) << "saved into the map file";
    EXPECT_FALSE(window->MapTreePanel->IsModified());
    // Saving also empties the undo ring, so the first stroke can no longer be undone.
    EXPECT_EQ(window->MapEditor->UndoRing().UndoCount, 0);
    window->UpdateActions();
    EXPECT_FALSE(window->Action_MapSave->isEnabled());

    // A second stroke, reverted.
    ClickCell(5, 5);
    // Cell (3, 2) is saved by now and (5, 5) is not. After the revert the first must still hold
    // the tile and the second must not, which tells a return to the saved map from a plain
    // clearing.
    ASSERT_EQ(window->Map->LowerLayer.GetCell(5, 5), tile);
    {
        TScopedMessageBoxAnswerer boxes({IDYES});
        window->UpdateActions();
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "Discard all changes. Ok?");
        EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_NE(window->Map->LowerLayer.GetCell(5, 5), tile) << "the revert shows the saved map";
    EXPECT_EQ(window->Map->LowerLayer.GetCell(3, 2), tile);
    EXPECT_FALSE(window->MapTreePanel->IsModified());

    window->Action_ProjectClose->trigger();
    EXPECT_FALSE(window->ProjectManager->IsOpen);
    EXPECT_EQ(window->Map->Width, 0);
    EXPECT_EQ(Panel(1), "");
    // currentPath has no slash at its end, while the base folder's path has one. Closing must
    // leave the project folder and make the base folder current again.
    EXPECT_EQ(QDir::currentPath().toStdString() + "/", base.Path());

    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& f = As<TFormProjectOpen>(Form);
            // The dialog must offer the project by itself, as the test presses OK without choosing
            // anything.
            EXPECT_EQ(f.SelectedFolder(), "Quest");
            f.ButtonOk->click();
        }});
        window->UpdateActions();
        window->Action_ProjectOpen->trigger();
    }
    ASSERT_TRUE(window->ProjectManager->IsOpen);
    EXPECT_EQ(window->Map->LowerLayer.GetCell(3, 2), tile) << "the drawing is back";
}

TEST_F(MainWindow, ExitWithChangesAndCancelStaysOpenButStoresTheModeAndZoom)
{
    StartWithProject();
    window->Action_MapModeLayer2->trigger();
    window->Action_MapScale4->trigger();
    // Marking the map as changed is enough to bring up the question, so no stroke is drawn.
    window->Map->Modified = 1;
    TScopedMessageBoxAnswerer boxes({IDCANCEL});
    // close() returns false when the window refuses to close.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Map was changed. Save it?");
    EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // Modes and scales are stored counting from 0: the second layer is 1 and the fourth scale is
    // 3. Both must be written even though the exit is then cancelled.
    EXPECT_EQ(GetMapEditMode(ProjectFolder), 1);
    EXPECT_EQ(GetMapEditZoom(ProjectFolder), 3) << "cell size 4";
}

TEST_F(MainWindow, ExitWritesTheMapTreeOnlyWhenNothingWasLeftUnsaved)
{
    struct Case {
        bool modified;
        int answer;
        bool treeWritten;
    };
    // Three ways out: nothing changed, so no question and the tree is written; changed and
    // answered No, so the tree is left alone; changed and answered Yes, so it is written. An
    // answer of 0 stands for no question.
    for (const Case c : {Case{false, 0, true}, Case{true, IDNO, false}, Case{true, IDYES, true}}) {
        StartWithProject();
        if (c.modified) {
            PickPaletteCell(1, 6);
            ClickCell(1, 1);
        }
        // The tree file exists since the project was made. It is deleted first, so that finding it
        // afterwards proves the exit wrote it.
        const std::string tree = ProjectFolder + "HOLMIR.tmt";
        ::unlink(tree.c_str());
        TScopedMessageBoxAnswerer boxes(c.answer ? std::vector<int>{c.answer} : std::vector<int>{});
        EXPECT_TRUE(window->close());
        EXPECT_EQ(boxes.Requests().size(), c.modified ? 1u : 0u);
        EXPECT_EQ(FileExists(tree), c.treeWritten) << c.modified << " " << c.answer;
        EXPECT_TRUE(window->ProjectManager->IsOpen) << "exiting leaves the project open";
        // The window goes before its project folder is deleted. The next round then makes "Quest"
        // anew, starting from the base folder as the current one.
        window.reset();
        DeleteDirectoryTree(ProjectPath("Quest"));
        QDir::setCurrent(QString::fromStdString(base.Path()));
    }
}

TEST_F(MainWindow, TheProjectOpenAtExitOpensAgainAtTheNextStart)
{
    StartWithProject();
    PickPaletteCell(1, 6);
    ClickCell(4, 4);
    // Read back from the map, as the value to look for once the second window has loaded it from
    // disk.
    const int tile = window->Map->LowerLayer.GetCell(4, 4);
    {
        TScopedMessageBoxAnswerer boxes({IDYES});
        EXPECT_TRUE(window->close());
    }
    window.reset();
    EXPECT_EQ(GetOpenedProjectFolder(), "Quest");

    // Start makes no project, so one that is open here can only come from the folder name stored
    // at the exit.
    Start();
    EXPECT_TRUE(window->ProjectManager->IsOpen);
    EXPECT_EQ(window->Map->LowerLayer.GetCell(4, 4), tile);
    // Closing the project by command, unlike leaving the program, must also clear what the next
    // start would open.
    window->Action_ProjectClose->trigger();
    window.reset();

    Start();
    EXPECT_FALSE(window->ProjectManager->IsOpen) << "a closed project is not reopened";
}

TEST_F(MainWindow, TheEventModeDisablesTheToolsAndEmptiesTheUndoRing)
{
    StartWithProject();
    PickPaletteCell(1, 6);
    ClickCell(2, 2);
    // Without a stroke in the ring, the zero expected after the mode change would prove nothing.
    ASSERT_GT(window->MapEditor->UndoRing().UndoCount, 0);
    QTest::keyClick(window.get(), Qt::Key_F7);
    window->UpdateActions();
    EXPECT_EQ(window->MapEditor->EditMode(), memEvents);
    EXPECT_EQ(window->ChipSelector->EditMode(), csmEvents);
    EXPECT_EQ(window->MapEditor->UndoRing().UndoCount, 0);
    EXPECT_EQ(Panel(1), "Event editing mode");
    EXPECT_TRUE(window->Action_MapModeEvent->isChecked());
    EXPECT_FALSE(window->Action_MapModeLayer1->isChecked());
    EXPECT_FALSE(window->Action_MapToolUndo->isEnabled());
    for (QAction* a :
         {window->Action_MapToolSelect, window->Action_MapToolZoom, window->Action_MapToolPen,
          window->Action_MapToolRect, window->Action_MapToolEllipse, window->Action_MapToolSeedFill})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Going to the upper layer must give the tools back, so the event mode disables them only
    // while it lasts.
    QTest::keyClick(window.get(), Qt::Key_F6);
    window->UpdateActions();
    EXPECT_EQ(Panel(1), "Upper Layer editing mode");
    EXPECT_TRUE(window->Action_MapToolPen->isEnabled());
}

TEST_F(MainWindow, TheStatusBarTellsTheMapTheCellAndWhatStandsThere)
{
    StartWithProject();
    TFormMapEditor* editor = window->MapEditor;
    // HoverAt takes map cells, not pixels, and the panel pads each coordinate to three digits. The
    // map is 100 cells wide, which puts column 120 outside it.
    editor->HoverAt(QPoint(3, 4));
    EXPECT_EQ(Panel(2), "MAP0001 (003,004)");
    editor->HoverAt(QPoint(120, 4));
    EXPECT_EQ(Panel(2), "MAP0001 ") << "outside the map only the name and a blank";

    // An area shows its map's name.
    TTavMapTreeItem* area = window->MapTree->AddMap(1, 2);
    area->Kind = TTavMapTreeItem::KindArea;
    area->Name = "Harbour";
    area->AreaRect = TTavAreaRect{0, 0, 5, 5};
    // The entry was added behind the panel's back, so the panel must be refilled before
    // FindNode(2) can find its node.
    window->MapTreePanel->FillTree();
    window->MapTreePanel->TreeView1->setCurrentItem(window->MapTreePanel->FindNode(2));
    EXPECT_EQ(window->StatusMapName, "MAP0001");
    window->MapTreePanel->TreeView1->setCurrentItem(window->MapTreePanel->FindNode(1));

    // In the event mode the start positions and events are named.
    window->MapTree->StartPositions.SetMapId(0, 1);
    window->MapTree->StartPositions.SetX(0, 6);
    window->MapTree->StartPositions.SetY(0, 7);
    TTavEventItem* event = window->Map->Events.GetOrCreate(3);
    event->Name = "Old man";
    event->X = 8;
    event->Y = 7;
    window->Action_MapModeEvent->trigger();
    // The event was changed directly in the map's data, so the editor has to be told before it is
    // asked about the cells.
    editor->MapChanged();
    const std::pair<QPoint, const char*> cells[] = {
        {{6, 7}, "MAP0001 (006,007) Hero"},
        {{8, 7}, "MAP0001 (008,007) Old man"},
        {{9, 7}, "MAP0001 (009,007) "},
    };
    for (const auto& [cell, text] : cells) {
        // ClickCell moves the mouse to the cell before pressing, and the panel must name what
        // stands there. An empty cell such as (9, 7) keeps the blank after its coordinates.
        ClickCell(cell.x(), cell.y());
        EXPECT_EQ(Panel(2), text);
    }

    // Hints show their long part, unless another window holds the mouse.
    QStatusTipEvent tip(QStringLiteral("Save|Saves the maps"));
    // The bar divides the short part of a hint from the long one, so "Save|Saves the maps" must
    // show as "Saves the maps".
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(Panel(0), "Saves the maps");
    window->ChipSelector->DummyPaintBox->grabMouse();
    QStatusTipEvent other(QStringLiteral("Other"));
    // The palette holds the mouse at this moment, so "Other" must be ignored and the earlier hint
    // stay in the panel.
    QApplication::sendEvent(window.get(), &other);
    window->ChipSelector->DummyPaintBox->releaseMouse();
    EXPECT_EQ(Panel(0), "Saves the maps");
}

// The hint panel follows the mouse: the hint of what lies under it, empty over what has none,
// also after a menu entry's hint was shown and the menu went away without telling.
TEST_F(MainWindow, TheHintPanelFollowsTheMouse)
{
    StartWithProject();
    window->show();
    QWindow* native = window->windowHandle();
    ASSERT_NE(native, nullptr);
    // The move is sent to the native window and not to the widget. Qt then finds the widget under
    // the point itself and makes the enter and leave events, as it does for a real mouse.
    auto moveTo = [&](QWidget* Widget) {
        QTest::mouseMove(native, native->mapFromGlobal(Widget->mapToGlobal(Widget->rect().center())));
        QApplication::processEvents();
    };
    moveTo(window->ToolBar1->widgetForAction(window->Action_ProjectClose));
    EXPECT_EQ(Panel(0), "Closes the project");
    moveTo(window->MapEditor->PaintBox);
    EXPECT_EQ(Panel(0), "");

    // Sent straight to the window with nothing to announce its end, as when a menu vanishes. The
    // next mouse move alone must clear the text.
    QStatusTipEvent menuEntry(QStringLiteral("Saves the maps"));
    QApplication::sendEvent(window.get(), &menuEntry);
    ASSERT_EQ(Panel(0), "Saves the maps");
    moveTo(window->ChipSelector->DummyPaintBox);
    EXPECT_EQ(Panel(0), "") << "the palette has no hint";
    moveTo(window->ToolBar2->widgetForAction(window->Action_MapToolRect));
    EXPECT_EQ(Panel(0), "Fills a rectangle");
    moveTo(window->MapTreePanel);
    EXPECT_EQ(Panel(0), "");
}

TEST_F(MainWindow, ScalesAndTheEditorsOwnZoomAndLayerSwitch)
{
    StartWithProject();
    // Each scale halves the cell size of the one before it: scale 2 gives 16, scale 3 gives 8 and
    // scale 4 gives 4.
    window->Action_MapScale3->trigger();
    EXPECT_EQ(window->MapEditor->CellSize, 8);
    EXPECT_TRUE(window->Action_MapScale3->isChecked());
    EXPECT_FALSE(window->Action_MapScale1->isChecked());
    // The zoom tool changes the cell size itself; the scale marks follow.
    window->MapEditor->SetZoom(16);
    EXPECT_TRUE(window->Action_MapScale2->isChecked());
    EXPECT_FALSE(window->Action_MapScale3->isChecked());
    // A right double click switches the layer in the editor; the mode command follows.
    window->MapEditor->SwitchLayer();
    EXPECT_EQ(window->MapEditor->EditMode(), memUpper);
    EXPECT_TRUE(window->Action_MapModeLayer2->isChecked());
    EXPECT_EQ(Panel(1), "Upper Layer editing mode");
    EXPECT_EQ(window->ChipSelector->GetSelection().Left, -1) << "the palette's mark is cleared";

    window->Action_MapScale4->trigger();
    window->Action_MapModeLayer1->trigger();
    window->MapEditor->SetEditMode(memNone);
    // Clears the changed mark so that closing asks nothing, as no answer has been prepared here.
    window->Map->Modified = 0;
    window->Action_ProjectClose->trigger();
    EXPECT_EQ(GetMapEditMode(ProjectPath("Quest")), 0) << "the mode none is stored as 0";
    EXPECT_EQ(GetMapEditZoom(ProjectPath("Quest")), 3);
}

TEST_F(MainWindow, APickedTileIsMarkedInThePalette)
{
    StartWithProject();
    const int tile = PickPaletteCell(3, 7);
    ClickCell(2, 2);
    // Moves the palette's mark to another cell. The mark found at (3, 7) later must then come from
    // looking up the tile and not from the first click.
    PickPaletteCell(0, 6);
    TTavCurrentChip& chip = window->MapEditor->GetCurrentChip();
    chip.Width = chip.Height = 1;
    chip.SetChip(0, 0, tile);
    window->MapEditorPickPattern();
    const TRect mark = window->ChipSelector->GetSelection();
    EXPECT_EQ(mark.Left, 3);
    EXPECT_EQ(mark.Top, 7);
    // The right edge is exclusive: a mark one cell wide starting at column 3 ends at 4.
    EXPECT_EQ(mark.Right, 4);
    chip.Width = 2;
    window->MapEditorPickPattern();
    EXPECT_EQ(window->ChipSelector->GetSelection().Left, -1) << "a larger pattern clears the mark";
}

TEST_F(MainWindow, TestPlayAsksToSaveAndNoStartsNothing)
{
    StartWithProject();
    std::vector<TPlayerStart> starts;
    // The replacement records each start and returns no process, which the window must take as a
    // failed start. It refers to the local list, so it is removed before the test returns.
    SetPlayerStarter([&](const TPlayerStart& Start) {
        starts.push_back(Start);
        return std::unique_ptr<QProcess>();
    });
    window->Map->Modified = 1;
    {
        TScopedMessageBoxAnswerer boxes({IDNO});
        window->Action_GameTestPlay->trigger();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNO | MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(starts.empty());
    // Both commands are switches. One trigger turns the title on and the full screen off, which
    // gives the arguments "ShowTitle" and "Window" below.
    window->Action_GameShowTitle->trigger();
    window->Action_GameFullScreen->trigger();
    {
        TScopedMessageBoxAnswerer boxes({IDYES});
        window->Action_GameTestPlay->trigger();
        ASSERT_EQ(boxes.Requests().size(), 2u) << "saved, then the failed start is reported";
        EXPECT_EQ(boxes.Requests()[1].text, "Initialization failed. Test play impossible");
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Arguments, (std::vector<std::string>{"TestPlay", "ShowTitle", "Window"}));
    // The save came before the failed start and must stand.
    EXPECT_FALSE(window->MapTreePanel->IsModified());
    SetPlayerStarter(nullptr);
}

TEST_F(MainWindow, TheDatabaseWindowGetsTheMapAndStoresTheFullScreenFlag)
{
    StartWithProject();
    // The flag is on at first, so one trigger turns it off; the database window must then leave
    // that value stored in the project.
    window->Action_GameFullScreen->trigger();
    ASSERT_FALSE(window->FullScreen);
    // The pointers are taken while the form is shown and compared afterwards. They must be the
    // window's own tree and map, not copies.
    TTavMapTree* treeSeen = nullptr;
    TTavMap* mapSeen = nullptr;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormDataBase>(Form);
            treeSeen = f.MapTree;
            mapSeen = f.Map;
        }});
        QTest::keyClick(window.get(), Qt::Key_F8);
        EXPECT_EQ(forms.FormsShown(), 1);
    }
    EXPECT_EQ(treeSeen, window->MapTree.get());
    EXPECT_EQ(mapSeen, window->Map.get());
    EXPECT_FALSE(GetFullScreenFlag());
    // Compares addresses, not contents: the map's graphic must refer to the entry that the
    // database holds now, not to one from before the reload.
    EXPECT_EQ(window->Map->ChipSetGraphic.ChipSet(), DbChipSet->GetById(1)) << "rebound after the reload";

    bool listenOnly = false;
    {
        // From the tools menu the music window must open for listening only.
        TScopedModalAnswerer forms({[&](QDialog& Form) { listenOnly = As<TFormSelMusic>(Form).ListenOnly; }});
        window->Action_ToolSelectMusic->trigger();
    }
    EXPECT_TRUE(listenOnly);
}

TEST_F(MainWindow, DestroyingStoresTheOptionsAndEmptiesTheTemporaryFolder)
{
    Start();
    ASSERT_TRUE(DirectoryExists(window->TempFolder));
    // Copied because the window that owns the name is gone when the folder is checked.
    const std::string temp = window->TempFolder;
    window->FullScreen = false;
    window->ShowTitle = true;
    // Recording has to begin before the window closes, or the first of the two releases would be
    // missed.
    TMelvaneRecording recording;
    EXPECT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(recording.Recorder().Entries(), (std::vector<std::string>{"MelvaneRelease", "MelvaneRelease"}))
        << "released at closing and again at destruction";
    EXPECT_FALSE(DirectoryExists(temp));
    EXPECT_FALSE(GetFullScreenFlag());
    EXPECT_TRUE(GetShowTitleFlag());
    EXPECT_TRUE(GetFormPlacement("FormTavMain").has_value());
}

} // namespace
