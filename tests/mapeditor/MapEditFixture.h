// A project with a 480 x 256 tile-set picture, a database whose chipset 1 shows it, and a
// map bound to that chipset, for the tests of the map helpers, views and the palette.
#pragma once

#include "MapGraphics.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"
#include "TD_MapTree.h"
#include "VesperBoard.h"
#include "VesperPng.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "TestFolders.h"

namespace mapedtest {

// An 8-bit picture whose pixel (x, y) is (x * 7 + y * 13) mod 256 with distinct colours, index
// 0 included, so that transparency shows.
inline TBitmap MakePicture(int width, int height, int seed = 0)
{
    TBitmap b(width, height, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    b.SetPalette(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.ScanLine(y)[x] = uint8_t(x * 7 + y * 13 + seed);
    return b;
}

// The pixels of a rectangle of a board, for comparisons that name the first difference.
inline testing::AssertionResult SameRegion(const TVesperBoard& a, const TVesperBoard& b, const TRect& r)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

class MapEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SettingsRegistry)
            CreateSettings();
        ProjectFolder = project.Path();
        SavePngFile(MakePicture(480, 256), project.MakeDir("ChipSet") + "Tiles.png");
        project.MakeDir("Panorama");
        project.MakeDir("CharSet");
        DbChipSet->GetById(1)->PictureName = "Tiles";
        map.SetId(1);
        map.ChipSetId = 1;
        map.SetSize(20, 15);
        map.ReloadChipSetGraphic();
        ASSERT_NE(map.ChipSetGraphic.ChipSet(), nullptr);
        ASSERT_FALSE(map.ChipSetGraphic.Sheet().IsRegionEmpty(Bounds(0, 0, 480, 256)))
            << "the picture loaded";
        // One map in the tree, active.
        TTavMapTreeItem* item = tree.AddMap(0, 1);
        item->Kind = TTavMapTreeItem::KindMap;
        tree.ActiveMapId = 1;
    }
    void TearDown() override { ProjectFolder.clear(); }

    // Fills both layers with a mix of every tile kind.
    void FillLayers()
    {
        static const int lowers[] = {0, 1046, 2000, 3050, 3100, 4000, 4149, 4233, 5000, 5007, 5143, 1049};
        for (int y = 0; y < map.Height; ++y)
            for (int x = 0; x < map.Width; ++x) {
                map.LowerLayer.SetCell(x, y, lowers[(x * 5 + y * 3) % 12]);
                map.UpperLayer.SetCell(x, y, (x + y) % 3 == 0 ? 10000 : 10000 + (x * 11 + y * 7) % 144);
            }
    }

    ardtest::TempProject project;
    TTavDataBase database;
    TTavPicturedMap map;
    TTavMapTree tree;
};

} // namespace mapedtest
