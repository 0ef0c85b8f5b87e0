// Fixture of the event editor tests: a project with a tile-set picture and a character sheet, a
// filled database that is the program's database (saved to and loaded from the project), a
// map bound to chipset 1 with a few events, and its map tree.
#pragma once

#include "DbFixture.h"
#include "ED_MoveRoute.h"
#include "MapGraphics.h"
#include "TD_DataBase.h"
#include "TD_MapTree.h"

#include <QApplication>
#include <QClipboard>

#include "../shell/ShellFixture.h"

class EventEditorFixture : public ShellMaterials {
protected:
    void SetUp() override
    {
        ShellMaterials::SetUp();
        QApplication::clipboard()->clear();
        ardtest::FillDataBase(db);
        DataBase = &db;
        ResetMoveRouteRemembered();
        // Tiles: palette index by 16-pixel block; characters: one index per 24 x 32 cell.
        project.Write("ChipSet/Tiles.bmp", PaletteBmp(480, 256, [](int x, int y) {
                          return uint8_t(1 + (x / 16 + y / 16 * 30) % 250);
                      }));
        project.Write("CharSet/Hero.bmp",
                      PaletteBmp(288, 256, [](int x, int y) { return uint8_t(1 + x / 24 + (y / 32) * 12); }));
        DbChipSet->GetById(1)->PictureName = "Tiles";
        map.Id = 1;
        map.ChipSetId = 1;
        map.SetSize(20, 15);
        map.ReloadChipSetGraphic();
        TTavMapTreeItem* item = tree.AddMap(0, 1);
        item->Kind = TTavMapTreeItem::KindMap;
        item->Name = "Field";
        tree.ActiveMapId = 1;
        TTavEventItem* guard = map.Events.GetOrCreate(3);
        guard->Name = "Guard";
        guard->X = 2;
        guard->Y = 2;
    }
    void TearDown() override
    {
        ResetMoveRouteRemembered();
        DataBase = nullptr;
        ShellMaterials::TearDown();
    }

    TTavDataBase db;
    TTavPicturedMap map;
    TTavMapTree tree;
};
