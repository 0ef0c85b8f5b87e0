// A project on disk with a small map tree, for the map tree panel and the place picker:
//   0 the root "Game"
//     1 MAP0001 (30 x 20)       lower cell (0, 0) = 5001
//       2 Town (25 x 18)        lower cell (0, 0) = 5002, start position of the party at (4, 5)
//       3 Harbour, an area of map 1 over (2, 3)-(6, 8)
//     4 Cave (20 x 15)          lower cell (0, 0) = 5004
// Map 1 is active.
#pragma once

#include "MapEditFixture.h"
#include "Paths.h"
#include "Streams.h"

#include <string>

namespace mapedtest {

class MapTreeFixture : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        // Parked maps of earlier tests share the temporary folder.
        for (int32_t id = 1; id <= 20; ++id)
            TTavMap().DeleteFromTemp(id);
        WriteProject();
    }

    // Writes the tree and the maps above into the project and empties the tree in memory.
    void WriteProject()
    {
        SetGameTitle(ProjectFolder, "Game");
        tree.Clear();
        AddItem(0, 0, "Game", TTavMapTreeItem::KindRoot);
        AddItem(0, 1, "MAP0001", TTavMapTreeItem::KindMap);
        AddItem(1, 2, "Town", TTavMapTreeItem::KindMap);
        TTavMapTreeItem* area = AddItem(1, 3, "Harbour", TTavMapTreeItem::KindArea);
        area->AreaRect = TTavAreaRect{2, 3, 7, 9};
        AddItem(0, 4, "Cave", TTavMapTreeItem::KindMap);
        tree.StartPositions.SetMapId(0, 2);
        tree.StartPositions.SetX(0, 4);
        tree.StartPositions.SetY(0, 5);
        tree.ActiveMapId = 1;
        WriteMap(1, 30, 20, 5001);
        WriteMap(2, 25, 18, 5002);
        WriteMap(4, 20, 15, 5004);
        tree.SaveToFile();
        tree.Clear();
    }

    TTavMapTreeItem* AddItem(int32_t Parent, int32_t Id, const char* Name, uint8_t Kind)
    {
        TTavMapTreeItem* item = tree.AddMap(Parent, Id);
        item->Name = Name;
        item->Kind = Kind;
        item->EncounterSteps = 25;
        return item;
    }
    static void WriteMap(int32_t Id, int Width, int Height, int Corner)
    {
        TTavMap m;
        m.ChipSetId = 1;
        m.SetSize(Width, Height);
        m.LowerLayer.SetCell(0, 0, Corner);
        m.SaveToProject(Id);
    }
    // The lower cell (0, 0) of map Id as its project file holds it.
    static int ProjectCorner(int32_t Id)
    {
        TTavMap m;
        m.LoadFromProject(Id);
        return m.LowerLayer.GetCell(0, 0);
    }
    static bool Parked(int32_t Id) { return FileExists(TTavBaseMapUnit::TempMapPath(Id)); }
};

} // namespace mapedtest
