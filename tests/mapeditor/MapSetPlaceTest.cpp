// The map place picker and its cell picker, driven with the mouse through the modal seam.
#include "MapSetPlace.h"

#include "ControlPaint.h"
#include "MapTreePanel.h"
#include "ModalDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "MapTreeFixture.h"

namespace {

using mapedtest::MapTreeFixture;

// Plays the user of the modal map picker with mouse events and checks what the form shows, what
// comes back and what stays untouched. A test sets the request and the starting map and cell, then
// Run opens the picker and hands the live form to the test's callback. Expectations inside the
// callback see the open dialog, and those after Run see the values and the shared tree it left
// behind. The base fixture leaves the tree on disk and empty in memory, so it has to be loaded
// before the picker opens.
TFormMapSetPlace& Picker(QDialog& Form)
{
    auto* f = dynamic_cast<TFormMapSetPlace*>(&Form);
    // Throws because the ASSERT macros work only in functions returning void, and without the form
    // there is nothing to return a reference to.
    if (!f)
        throw std::runtime_error("unexpected form");
    return *f;
}

// Scrolls first because the item's rectangle is in viewport coordinates, so a node out of view
// would be clicked outside the visible part. A failed ASSERT leaves only this helper, and the
// calling test runs on.
void ClickNode(TFormMapSetPlace& F, int32_t Id)
{
    QTreeWidget* treeView = F.MapTreePanel->TreeView1;
    QTreeWidgetItem* node = F.MapTreePanel->FindNode(Id);
    ASSERT_NE(node, nullptr) << Id;
    treeView->scrollToItem(node);
    QTest::mouseClick(treeView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      treeView->visualItemRect(node).center());
}

// The centre of a cell on the cell picker's surface.
QPoint CellCentre(TFormMapPosSetter& View, int X, int Y)
{
    return View.CellRectToPixels(QRect(X, Y, 1, 1)).center();
}

// mapId, x and y go in as the preset and come back as the choice. An x and y of -1 mean no cell,
// and a mapId of 0 lets the picker open on the active map.
class MapSetPlace : public MapTreeFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, as it writes the tree file that the next line reads.
        MapTreeFixture::SetUp();
        tree.LoadFromFile();
        request.MapTree = &tree;
    }
    // Runs the picker with the answer; returns whether it ended with OK.
    bool Run(const std::function<void(TFormMapSetPlace&)>& Answer)
    {
        // The answer is registered before the call, because PickMapPlace returns only after its
        // dialog has ended.
        TScopedModalAnswerer forms({[&](QDialog& Form) { Answer(Picker(Form)); }});
        return PickMapPlace(&owner, request, mapId, x, y);
    }

    QWidget owner;
    TMapPlaceRequest request;
    int32_t mapId = 0, x = -1, y = -1;
};

TEST_F(MapSetPlace, OpensOnThePresetCellAndAnotherMapClearsIt)
{
    mapId = 2;
    x = 10;
    y = 7;
    const bool ok = Run([&](TFormMapSetPlace& f) {
        EXPECT_EQ(f.ShownMap().Id, 2);
        EXPECT_EQ(f.PosSetter->Cell, QPoint(10, 7));
        EXPECT_EQ(f.Label1->text(), "0002:Town (010,007)");
        EXPECT_TRUE(f.ButtonOk->isEnabled());
        EXPECT_EQ(f.PosSetter->CellSize, 16);
        // The chosen cell is framed: dark outside, white inside.
        const QImage picture = f.PosSetter->PaintBox->grab().toImage();
        const QRect cell = f.PosSetter->CellRectToPixels(QRect(10, 7, 1, 1));
        ASSERT_TRUE(picture.rect().contains(cell)) << "the preset cell is in view";
        // Five pixels along the top edge keeps clear of the corner: row 0 of the cell is the dark
        // line, row 1 the white one.
        EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(5, 0)), QColor(32, 32, 32));
        EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(5, 1)), QColor(Qt::white));

        // Cell (10, 7) would also fit into Cave's 20 x 15 cells, so the change of map clears it
        // and not a range check.
        ClickNode(f, 4);
        EXPECT_EQ(f.ShownMap().Id, 4);
        EXPECT_FALSE(f.PosSetter->HasCell());
        EXPECT_EQ(f.Label1->text(), "0004:Cave");
        EXPECT_FALSE(f.ButtonOk->isEnabled()) << "a cell is required";

        // A double click on a cell (a press, then the double click) chooses it and clicks OK.
        const QPoint target = CellCentre(*f.PosSetter, 3, 2);
        QTest::mouseClick(f.PosSetter->DummyPaintBox, Qt::LeftButton, Qt::NoModifier, target);
        QTest::mouseDClick(f.PosSetter->DummyPaintBox, Qt::LeftButton, Qt::NoModifier, target);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(mapId, 4);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
}

TEST_F(MapSetPlace, OkNeedsACellOnlyWhenACellIsRequired)
{
    for (const bool required : {true, false}) {
        request.CellRequired = required;
        // The round before left map 4 and cell (1, 1) here, which would open the picker on a
        // preset instead of the active map.
        mapId = 0;
        x = y = -1;
        bool enabledWithMapOnly = false;
        Run([&](TFormMapSetPlace& f) {
            EXPECT_EQ(f.Label1->text(), "0001:MAP0001") << "the active map is chosen";
            ClickNode(f, 0);
            EXPECT_EQ(f.Label1->text(), "");
            EXPECT_FALSE(f.ButtonOk->isEnabled()) << "the root is no map";
            ClickNode(f, 4);
            // Taken between choosing the map and choosing a cell, the one moment at which the two
            // settings differ.
            enabledWithMapOnly = f.ButtonOk->isEnabled();
            QTest::mouseClick(f.PosSetter->DummyPaintBox, Qt::LeftButton, Qt::NoModifier,
                              CellCentre(*f.PosSetter, 1, 1));
            EXPECT_TRUE(f.ButtonOk->isEnabled());
            EXPECT_EQ(f.Label1->text(), "0004:Cave (001,001)");
            f.ButtonOk->click();
        });
        EXPECT_EQ(enabledWithMapOnly, !required);
        EXPECT_EQ(mapId, 4);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
}

TEST_F(MapSetPlace, ALockedTreeIsGreyedAndOnlyTheCellChanges)
{
    request.MapLocked = true;
    mapId = 2;
    x = 1;
    y = 1;
    const bool ok = Run([&](TFormMapSetPlace& f) {
        EXPECT_FALSE(f.MapTreePanel->isEnabled());
        EXPECT_EQ(f.MapTreePanel->TreeView1->palette().color(QPalette::Base), ClBtnFace());
        // Disabling the panel disables its child widgets too, and a disabled widget ignores mouse
        // input, so map 2 stays.
        ClickNode(f, 4);
        EXPECT_EQ(f.ShownMap().Id, 2) << "the tree takes no clicks";
        QTest::mouseClick(f.PosSetter->DummyPaintBox, Qt::LeftButton, Qt::NoModifier,
                          CellCentre(*f.PosSetter, 5, 6));
        f.ButtonOk->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(mapId, 2);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST_F(MapSetPlace, ClosingRestoresTheActiveMapAndEveryStoredScroll)
{
    // The active map differs from the preset, so the picker has to switch it while open and put it
    // back on closing.
    tree.ActiveMapId = 4;
    tree.GetById(2)->ScrollX = 7;
    tree.GetById(2)->ScrollY = 9;
    tree.GetById(1)->ScrollX = 3;
    mapId = 2;
    x = 20;
    y = 15;
    const bool ok = Run([&](TFormMapSetPlace& f) {
        EXPECT_EQ(tree.ActiveMapId, 2);
        // Scrolls on two maps with a selection between, so both the map left behind and the one
        // shown last could lose their stored scroll.
        f.PosSetter->MapFrame->ScrollBy(48, 32);
        ClickNode(f, 1);
        f.PosSetter->MapFrame->ScrollBy(64, 16);
        f.reject();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(mapId, 2) << "Cancel reads nothing back";
    EXPECT_EQ(tree.ActiveMapId, 4);
    EXPECT_EQ(tree.GetById(2)->ScrollX, 7);
    EXPECT_EQ(tree.GetById(2)->ScrollY, 9);
    EXPECT_EQ(tree.GetById(1)->ScrollX, 3);
    EXPECT_EQ(tree.GetById(1)->ScrollY, 0);
}

TEST_F(MapSetPlace, TheEditorsMapShowsWithItsUnsavedChanges)
{
    map.LoadFromProject(1);
    // Memory now holds 5100 where the file has 5001, so the corner tile tells which of the two the
    // picker shows.
    map.LowerLayer.SetCell(0, 0, 5100);
    map.Modified = 1;
    request.CurrentMap = &map;
    mapId = 1;
    Run([&](TFormMapSetPlace& f) {
        EXPECT_EQ(f.ShownMap().LowerLayer.GetCell(0, 0), 5100);
        ClickNode(f, 2);
        EXPECT_EQ(f.ShownMap().LowerLayer.GetCell(0, 0), 5002) << "other maps come from their files";
    });
    EXPECT_EQ(ProjectCorner(1), 5001);
    EXPECT_TRUE(map.Modified) << "the editor's map is left alone";
}

TEST_F(MapSetPlace, AreasShowOnlyWhenAskedFor)
{
    // Without areas an active area stands for its map, and choosing an area chooses its map.
    tree.ActiveMapId = 3;
    mapId = 0;
    Run([&](TFormMapSetPlace& f) {
        EXPECT_EQ(f.Label1->text(), "0001:MAP0001");
        EXPECT_EQ(f.ShownMap().Id, 1);
        // Map 1 is already shown, so another map is chosen first; otherwise the click on the area
        // would prove nothing.
        ClickNode(f, 4);
        ClickNode(f, 3);
        EXPECT_EQ(f.Label1->text(), "0001:MAP0001");
        EXPECT_EQ(f.ShownMap().Id, 1);
    });
    EXPECT_EQ(tree.ActiveMapId, 3);

    request.ShowAreas = true;
    // No cell is set or clicked in this run, so OK would stay disabled if one were required.
    request.CellRequired = false;
    mapId = 3;
    const bool ok = Run([&](TFormMapSetPlace& f) {
        EXPECT_EQ(f.Label1->text(), "0003:Harbour");
        EXPECT_EQ(f.ShownMap().Id, 1) << "an area shows its map";
        EXPECT_TRUE(f.ButtonOk->isEnabled());
        f.ButtonOk->click();
    });
    EXPECT_TRUE(ok);
    // The area's own id comes back, although the map on show was 1.
    EXPECT_EQ(mapId, 3);
    EXPECT_EQ(x, -1);
}

TEST_F(MapSetPlace, ZoomButtonsSetTheCellSize)
{
    Run([&](TFormMapSetPlace& f) {
        // The picker starts with the middle button, 16 pixels a cell; the other two give 32 and 8,
        // and choosing one releases the last.
        EXPECT_TRUE(f.MenuButton2->isChecked());
        f.MenuButton1->click();
        EXPECT_EQ(f.PosSetter->CellSize, 32);
        EXPECT_TRUE(f.MenuButton1->isChecked());
        f.MenuButton3->click();
        EXPECT_EQ(f.PosSetter->CellSize, 8);
        EXPECT_FALSE(f.MenuButton2->isChecked());
    });
}

} // namespace
