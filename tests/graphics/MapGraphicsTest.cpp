/*
 * Tests how a map binds its chipset picture and gathers the character pictures named by its event
 * pages. The fixture builds a temporary project with a few PNG files and points chipset record 1
 * at one of them. Two tests save a map into that project and load it back; the third fills the
 * cache in memory and uses no map file. The global ProjectFolder ties these steps together, so it
 * must be set before a map is saved or loaded.
 */
#include "MapGraphics.h"
#include "PictureTestUtil.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"
#include "TestFolders.h"
#include "VesperPng.h"

#include <gtest/gtest.h>

namespace {

class MapGraphics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings store exists before a project opens, as in the editor (creating it
        // later would forget the project folder).
        if (!SettingsRegistry)
            CreateSettings();
        ProjectFolder = project.Path();
        // MakeDir creates the ChipSet folder here, which lets the next save name its path
        // directly; the order of the two matters.
        SavePngFile(pictest::MakePalettePicture(480, 256), project.MakeDir("ChipSet") + "Tiles.png");
        SavePngFile(pictest::MakePalettePicture(480, 256), project.Path() + "ChipSet/Other.png");
        SavePngFile(pictest::MakePalettePicture(288, 256), project.MakeDir("CharSet") + "Hero1.png");
        DbChipSet->GetById(1)->PictureName = "Tiles";
        DbChipSet->GetById(1)->WaterAnimation = 1;
    }
    // ProjectFolder outlives the fixture, so it is emptied to keep this project's path from a
    // later test.
    void TearDown() override { ProjectFolder.clear(); }

    // Map 2 of the project: chipset 1, events showing the given character pictures.
    void WriteMap(int32_t chipSetId, std::initializer_list<const char*> pictures)
    {
        TTavMap map;
        map.ChipSetId = chipSetId;
        int32_t id = 0;
        for (const char* name : pictures) {
            // Ids count from 1. Page index 0 is used at once, so a new event must already have its
            // first page.
            TTavEventItem* event = map.Events.GetOrCreate(++id);
            event->Pages.GetItem(0)->GraphicName = name;
            event->Pages.GetOrCreate(2); // a page without a picture
        }
        map.SaveToProject(2);
    }

    ardtest::TempProject project;
    TTavDataBase database;
};

TEST_F(MapGraphics, LoadingBindsTheChipsetAndCollectsCharacterPictures)
{
    // Three events give two entries: Hero1 and HERO1 merge, Ghost has no file, and the empty
    // second pages add nothing.
    WriteMap(1, {"Hero1", "HERO1", "Ghost"});
    TTavPicturedMap map;
    map.LoadFromProject(2);
    EXPECT_EQ(map.ChipSetGraphic.PictureName(), "Tiles");
    ASSERT_NE(map.ChipSetGraphic.ChipSet(), nullptr);
    EXPECT_EQ(map.ChipSetGraphic.ChipSet(), DbChipSet->GetById(1));
    EXPECT_EQ(map.ChipSetGraphic.ChipSet()->WaterAnimation, 1);
    EXPECT_EQ(map.ChipSetGraphic.Sheet().Width(), 480);
    EXPECT_EQ(map.ChipSetGraphic.Sheet().Pixels()[1], 7) << "the picture's pixels were loaded";

    ASSERT_EQ(map.CharSetGraphic.Count(), 2) << "names differing in case share one entry";
    EXPECT_GE(map.CharSetGraphic.IndexOf("hero1"), 0);
    EXPECT_GE(map.CharSetGraphic.IndexOf("Ghost"), 0) << "a missing picture is cached all the same";
    EXPECT_EQ(map.CharSetGraphic.GetSheet(map.CharSetGraphic.IndexOf("Hero1")).Pixels()[2], 14);
}

TEST_F(MapGraphics, AbsentChipsetBindsNoneAndReloadFollowsTheRecord)
{
    // SetUp prepares no record 5, so binding must end with a null chipset and an empty name, not
    // with an error.
    WriteMap(5, {});
    TTavPicturedMap map;
    map.LoadFromProject(2);
    EXPECT_EQ(map.ChipSetGraphic.ChipSet(), nullptr);
    EXPECT_EQ(map.ChipSetGraphic.PictureName(), "");

    map.ChipSetId = 1;
    map.ReloadChipSetGraphic();
    EXPECT_EQ(map.ChipSetGraphic.PictureName(), "Tiles");
    // The id stays 1, so the reload must read the record's picture name again even though the id
    // is unchanged.
    DbChipSet->GetById(1)->PictureName = "Other";
    map.ReloadChipSetGraphic();
    EXPECT_EQ(map.ChipSetGraphic.PictureName(), "Other");

    // After a database reset the map binds the record anew, which has the defaults.
    database.Reset();
    map.ReloadChipSetGraphic();
    // Either outcome of the reset is accepted. If record 1 exists, the map must point at the
    // current one, not at one bound earlier.
    if (const TTavChipSetItem* record = DbChipSet->GetById(1)) {
        EXPECT_EQ(map.ChipSetGraphic.ChipSet(), record);
        EXPECT_EQ(record->WaterAnimation, 0);
    } else {
        EXPECT_EQ(map.ChipSetGraphic.ChipSet(), nullptr);
    }

    map.ClearChipSetGraphic();
    EXPECT_EQ(map.ChipSetGraphic.PictureName(), "");
    EXPECT_EQ(map.ChipSetGraphic.ChipSet(), nullptr);
}

TEST_F(MapGraphics, RecollectingKeepsUsedPicturesAndTrimsLargeCaches)
{
    TTavPicturedMap map;
    // These 25 entries belong to no event. With Hero1 there are 26, so trimming has to drop seven.
    for (int i = 0; i < 25; ++i)
        map.CharSetGraphic.Acquire("Old" + std::to_string(i));
    map.Events.GetOrCreate(1)->Pages.GetItem(0)->GraphicName = "Hero1";
    map.LoadCharSetGraphics();
    // Trimming stops once fewer than 20 remain, and never looks at the last entry.
    EXPECT_EQ(map.CharSetGraphic.Count(), 19);
    EXPECT_GE(map.CharSetGraphic.IndexOf("Hero1"), 0);
    EXPECT_TRUE(map.CharSetGraphic.IsUsed(map.CharSetGraphic.IndexOf("Hero1")));
}

} // namespace
