/*
 * Checks the map record: its two tile layers, its events and the file format that holds them. The
 * byte tests spell records in hexadecimal and have MapFile put the signature in front, so a change
 * in field order or number encoding shows up directly. Two ways of loading are compared:
 * LoadFromFile keeps what it could read and raises nothing for missing or damaged files, while
 * LoadFromFileChecked raises. A new map is 20 x 15 with lower tile 0 and upper tile 10000, and
 * many expected numbers rest on that.
 */
#include "Paths.h"
#include "ProjSettings.h"
#include "TD_Map.h"
#include "TestBytes.h"
#include "TestFolders.h"
#include "Utilities.h"

#include <gtest/gtest.h>

namespace {

// Joins the copies with single blanks and leaves none at either end, so callers put blanks around
// the result themselves: Repeat("10 27", 2) gives "10 27 10 27".
std::string Repeat(const std::string& hex, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (out.empty() ? "" : " ") + hex;
    return out;
}

// A map file: the signature and the given record bytes.
std::string MapFile(const std::string& recordHex)
{
    // 0A is the length of the ten-character name after it. No closing 00 is added, so a record
    // must bring its own, and a test can leave it out to get a cut file.
    return Bytes("0A") + "TavMapUnit" + Bytes(recordHex);
}

// The global ProjectFolder names the temporary project only while a test runs. TearDown clears it
// before the project member is destroyed, so later tests do not inherit the path.
class MapFiles : public ::testing::Test {
protected:
    void SetUp() override { ProjectFolder = project.Path(); }
    void TearDown() override { ProjectFolder.clear(); }
    ardtest::TempProject project;
};

TEST(MapLayer, CellsWrapOnlyOnFlaggedAxes)
{
    // 7 is the fill value, so a cell that reads 7 exists but was not set, while -1 means there is
    // no such cell.
    TTavMapLayer layer(7);
    layer.Clear();
    ASSERT_EQ(layer.Width, 20);
    ASSERT_EQ(layer.Height, 15);
    layer.SetCell(19, 0, 42);
    layer.SetCell(3, 14, 43);
    layer.SetCell(20, 0, 99); // outside: ignored, never wrapped
    EXPECT_EQ(layer.GetCell(-1, 0), -1);
    EXPECT_EQ(layer.GetCell(0, 0), 7);
    layer.WrapX = 1;
    EXPECT_EQ(layer.GetCell(-1, 0), 42);
    EXPECT_EQ(layer.GetCell(39, 0), 42);
    // More than two widths to the left: -41 + 3 * 20 = 19. The C++ remainder of -41 by 20 is -1,
    // so negative coordinates need more than a plain %.
    EXPECT_EQ(layer.GetCell(-41, 0), 42);
    EXPECT_EQ(layer.GetCell(20, 0), 7) << "column 20 wraps to 0, which SetCell did not touch";
    EXPECT_EQ(layer.GetCell(3, -1), -1) << "rows do not wrap without WrapY";
    layer.WrapY = 1;
    // Both axes wrap at once: column 23 becomes 3 and row -1 becomes 14, the cell set to 43.
    EXPECT_EQ(layer.GetCell(23, -1), 43);
    layer.SetSize(0, 15);
    EXPECT_EQ(layer.GetCell(0, 0), -1) << "a layer of width 0 has no cells even when wrapping";
}

TEST(MapLayer, ResizeKeepsCellsInsideBothGrids)
{
    struct Case {
        int32_t width, height;
    };
    // The cases grow or shrink one axis at a time, shrink both, and go down to no cells. Keeping
    // cells by their flat index instead of by column and row would fail as soon as the width
    // changes.
    for (const Case c : {Case{25, 15}, Case{10, 15}, Case{20, 30}, Case{5, 4}, Case{0, 0}}) {
        TTavMapLayer layer(10000);
        layer.Clear();
        // Each cell gets its own value, from 0 to 1419 at column 19 of row 14, so a misplaced cell
        // is noticed and none can be taken for the fill value 10000.
        for (int32_t j = 0; j < 15; ++j)
            for (int32_t i = 0; i < 20; ++i)
                layer.SetCell(i, j, j * 100 + i);
        layer.SetSize(c.width, c.height);
        ASSERT_EQ(layer.Width, c.width);
        ASSERT_EQ(layer.Height, c.height);
        ASSERT_EQ(layer.Cells.size(), static_cast<size_t>(c.width * c.height));
        for (int32_t j = 0; j < c.height; ++j)
            for (int32_t i = 0; i < c.width; ++i)
                ASSERT_EQ(layer.GetCell(i, j), i < 20 && j < 15 ? j * 100 + i : 10000)
                    << c.width << "x" << c.height << " at " << i << "," << j;
    }
}

TEST(Map, NewMapFileHoldsTheAlwaysWrittenFieldsAndTheCountedSave)
{
    ardtest::TempFolder folder;
    TTavMap map;
    map.Modified = 1;
    map.SaveToFile(folder.Path() + "new.tmu");
    EXPECT_EQ(map.Modified, 0);
    EXPECT_EQ(map.SaveCount, 1);
    // Each field is a number, a length and its data, and a single 00 ends the record. Lengths
    // carry seven bits per byte, with the high bit set on all but the last: 84 58 is 4 * 128 + 88
    // = 600, two bytes for each of the 300 cells. Cells are stored low byte first, so 10000 (hex
    // 2710) appears as 10 27.
    const std::string expected = "0B 01 00 " // scroll type
                                 "47 84 58 " +
                                 Repeat("00 00", 300) +                // 600 bytes of tile 0
                                 " 48 84 58 " + Repeat("10 27", 300) + // 600 bytes of tile 10000
                                 " 51 01 00 "                          // no events
                                 "5B 01 01 00";                        // saved once
    EXPECT_EQ(Hex(folder.Read("new.tmu")), Hex(MapFile(expected)));

    // A count at the top of its range wraps round as a 32-bit word does.
    map.SaveCount = INT32_MAX;
    map.SaveToFile(folder.Path() + "new.tmu");
    // The checked load raises on a bad file, so the count compared here cannot be a default left
    // by a failed read.
    TTavMap back;
    back.LoadFromFileChecked(folder.Path() + "new.tmu");
    EXPECT_EQ(back.SaveCount, INT32_MIN);
}

TEST(Map, RoundTripOfLayersEventsAndPanorama)
{
    ardtest::TempFolder folder;
    TTavMap map;
    map.ChipSetId = 3;
    // The size has to be set before the cells: at 20 x 15, SetCell(29, 24) would be outside and
    // ignored.
    map.SetWidth(30);
    map.SetHeight(25);
    map.SetScrollType(3);
    map.UsePanorama = 1;
    map.PanoramaName = "Sky";
    map.PanoramaLoopX = 1;
    map.PanoramaAutoScrollY = 1;
    map.PanoramaSpeedY = -4;
    map.LowerLayer.SetCell(29, 24, 5123);
    map.UpperLayer.SetCell(0, 0, 10042);
    TTavEventItem* event = map.Events.GetOrCreate(7);
    event->Name = "Door";
    event->X = 29;
    event->Y = 3;
    event->Pages.GetItem(0)->GraphicName = "Hero1";
    map.SaveToFile(folder.Path() + "a.tmu");
    map.SaveToFile(folder.Path() + "a.tmu");

    TTavMap back(0);
    back.LoadFromFile(folder.Path() + "a.tmu");
    EXPECT_EQ(back.SaveCount, 2) << "every save counts, and the file holds the count";
    EXPECT_EQ(back.ChipSetId, 3);
    EXPECT_EQ(back.Width, 30);
    EXPECT_EQ(back.Height, 25);
    EXPECT_EQ(back.ScrollType, 3);
    // The layer fields hold only cells, so loading has to set the four wrap flags again from
    // scroll type 3.
    EXPECT_EQ(back.LowerLayer.WrapX + back.LowerLayer.WrapY + back.UpperLayer.WrapX + back.UpperLayer.WrapY,
              4);
    EXPECT_EQ(back.UsePanorama, 1);
    EXPECT_EQ(back.PanoramaName, "Sky");
    EXPECT_EQ(back.PanoramaLoopX, 1);
    EXPECT_EQ(back.PanoramaLoopY, 0);
    EXPECT_EQ(back.PanoramaAutoScrollY, 1);
    EXPECT_EQ(back.PanoramaSpeedY, -4);
    EXPECT_EQ(back.LowerLayer.Cells, map.LowerLayer.Cells);
    EXPECT_EQ(back.UpperLayer.Cells, map.UpperLayer.Cells);
    EXPECT_EQ(back.LowerLayer.GetCell(29, 24), 5123);
    ASSERT_EQ(back.Events.GetCount(), 1);
    EXPECT_EQ(back.Events.GetItem(0)->Id, 7);
    EXPECT_EQ(back.Events.GetItem(0)->X, 29);
    // The one event has a single named graphic on its first page, so exactly one name must be
    // reported.
    std::vector<std::string> names;
    back.ForEachCharSetName([&](const std::string& n) { names.push_back(n); });
    EXPECT_EQ(names, std::vector<std::string>{"Hero1"});
}

TEST(Map, AssignCopiesTheRecordAndItsWrapFlags)
{
    TTavMap source(3);
    source.SetWidth(40);
    source.SetScrollType(2);
    source.LowerLayer.SetCell(39, 14, 5001);
    source.Events.GetOrCreate(4)->X = 39;
    source.Modified = 1;
    TTavMap copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Width, 40);
    EXPECT_EQ(copy.LowerLayer.Cells, source.LowerLayer.Cells);
    // Column -1 reaches column 39 only if the copied layer has both the new width and the wrap
    // flag of scroll type 2.
    EXPECT_EQ(copy.LowerLayer.GetCell(-1, 14), 5001) << "the copy loops like its source";
    EXPECT_EQ(copy.UpperLayer.WrapX, 1);
    EXPECT_EQ(copy.Events.GetById(4)->X, 39);
    EXPECT_EQ(copy.SaveCount, 0) << "only saving to a file counts";
}

TEST(Map, ScrollTypeSetsWrapFlags)
{
    // Type 0 wraps nothing, 1 wraps rows, 2 wraps columns and 3 wraps both. The int cast in the
    // messages keeps a uint8_t from being printed as a character.
    for (uint8_t type = 0; type < 4; ++type) {
        TTavMap map;
        map.SetScrollType(type);
        EXPECT_EQ(map.LowerLayer.WrapX, type >= 2) << int(type);
        EXPECT_EQ(map.UpperLayer.WrapX, type >= 2) << int(type);
        EXPECT_EQ(map.LowerLayer.WrapY, type % 2) << int(type);
        EXPECT_EQ(map.UpperLayer.WrapY, type % 2) << int(type);
    }
}

TEST(Map, LayersFollowTheMapSizeWhateverFieldsAreThere)
{
    ardtest::TempFolder folder;
    struct Case {
        const char* what;
        std::string record;
        int32_t lower00, upper00;
    };
    // In these records 02 01 1E is width 30 and 03 01 14 is height 20. The short layer has 2 bytes
    // where 600 cells need 1200, which is the length 89 30 (9 * 128 + 48) of the upper layer after
    // it.
    const Case cases[] = {
        // 30 x 20 without any layer field: both layers at the map's size, fill values.
        {"no layers", "02 01 1E 03 01 14 00", 0, 10000},
        // A lower layer of the wrong length is skipped; the upper one is read.
        {"short lower layer", "02 01 1E 03 01 14 47 02 05 00 48 89 30 " + Repeat("11 27", 600) + " 00", 0,
         10001},
        // Layers stored before the size fields are read at 20 x 15 and then fitted.
        {"layer before size", "47 84 58 " + Repeat("03 00", 300) + " 02 01 1E 03 01 14 00", 3, 10000},
    };
    for (const Case& c : cases) {
        folder.Write("m.tmu", MapFile(c.record));
        TTavMap map;
        map.LoadFromFile(folder.Path() + "m.tmu");
        EXPECT_EQ(map.Width, 30) << c.what;
        EXPECT_EQ(map.Height, 20) << c.what;
        for (const TTavMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
            EXPECT_EQ(layer->Width, 30) << c.what;
            EXPECT_EQ(layer->Height, 20) << c.what;
            EXPECT_EQ(layer->Cells.size(), 600u) << c.what;
        }
        EXPECT_EQ(map.LowerLayer.GetCell(0, 0), c.lower00) << c.what;
        EXPECT_EQ(map.UpperLayer.GetCell(0, 0), c.upper00) << c.what;
        // Where the layer came before the size, its 20 x 15 cells hold 3, but (29, 19) was added
        // by the later fitting and holds the lower fill value 0.
        EXPECT_EQ(map.LowerLayer.GetCell(29, 19), c.lower00 == 3 ? 0 : c.lower00) << c.what;
    }
}

TEST(Map, ImpossibleSizeCountsAsDamaged)
{
    ardtest::TempFolder folder;
    struct Case {
        const char* what;
        const char* record;
    };
    // The sizes use the same seven-bit groups: 83 75 is 3 * 128 + 117 = 501, 8F FF FF FF 7F sets
    // all 32 bits and so is -1, and 86 8D 20 is 6 * 16384 + 13 * 128 + 32 = 100000.
    const Case cases[] = {
        {"width 501", "01 01 04 02 02 83 75 0B 01 00 00"},
        {"width -1", "01 01 04 02 05 8F FF FF FF 7F 0B 01 00 00"},
        {"height 100000 with a layer", "01 01 04 03 03 86 8D 20 47 00 00"},
    };
    for (const Case& c : cases) {
        folder.Write("m.tmu", MapFile(c.record));
        TTavMap map;
        // The error stays inside LoadFromFile, and the refused size must not reach the map or its
        // layers, which keep 20 x 15 = 300 cells. LoadFromStream below lets the same error out.
        map.LoadFromFile(folder.Path() + "m.tmu");
        EXPECT_EQ(map.ChipSetId, 4) << c.what << ": fields before the damage are kept";
        EXPECT_EQ(map.Width, 20) << c.what;
        EXPECT_EQ(map.Height, 15) << c.what;
        EXPECT_EQ(map.LowerLayer.Cells.size(), 300u) << c.what;
        EXPECT_EQ(map.UpperLayer.Cells.size(), 300u) << c.what;

        TMemoryStream record(Bytes(c.record));
        EXPECT_THROW(map.LoadFromStream(record), EReadError) << c.what;
    }
    folder.Write("m.tmu", MapFile("02 02 83 74 03 02 83 74 00")); // 500 x 500 is a valid size
    TTavMap big;
    big.LoadFromFile(folder.Path() + "m.tmu");
    EXPECT_EQ(big.Width, 500);
    EXPECT_EQ(big.UpperLayer.Cells.size(), 250000u);
}

TEST(Map, MissingOrForeignFilesLeaveAClearedOrPartlyReadMap)
{
    ardtest::TempFolder folder;
    TTavMap map;
    map.SetWidth(40);
    map.ChipSetId = 9;
    // Loading clears the map first, so a missing file leaves the defaults and not the width 40 and
    // chip set 9 set above.
    map.LoadFromFile(folder.Path() + "none.tmu");
    EXPECT_EQ(map.Width, 20);
    EXPECT_EQ(map.ChipSetId, 1);

    folder.Write("wrong.tmu", Bytes("0A") + "TavMapTree" + Bytes("01 01 05 00"));
    map.LoadFromFile(folder.Path() + "wrong.tmu");
    EXPECT_EQ(map.ChipSetId, 1) << "a wrong signature reads nothing";

    // Cut off inside the events: the fields before stay.
    folder.Write("cut.tmu", MapFile("01 01 06 02 01 19 51 05 01"));
    // The events field announces 5 bytes but only one follows. Width 25 was read before that, and
    // the layers are still fitted to it although the read failed.
    map.LoadFromFile(folder.Path() + "cut.tmu");
    EXPECT_EQ(map.ChipSetId, 6);
    EXPECT_EQ(map.Width, 25);
    EXPECT_EQ(map.LowerLayer.Width, 25);
    EXPECT_THROW(map.LoadFromFileChecked(folder.Path() + "cut.tmu"), EReadError);
    EXPECT_THROW(map.LoadFromFileChecked(folder.Path() + "none.tmu"), EStreamError);
}

TEST(Map, ShiftWrapsContentAndEvents)
{
    TTavMap map;
    for (int32_t i = 0; i < 20; ++i)
        map.LowerLayer.SetCell(i, 0, i);
    map.UpperLayer.SetCell(19, 14, 10005);
    TTavEventItem* event = map.Events.GetOrCreate(1);
    event->X = 19;
    event->Y = 14;
    map.Shift(1, 0);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), 19);
    EXPECT_EQ(map.LowerLayer.GetCell(1, 0), 0);
    EXPECT_EQ(map.UpperLayer.GetCell(0, 14), 10005);
    EXPECT_EQ(event->X, 0);
    EXPECT_EQ(event->Y, 14);
    EXPECT_EQ(map.LowerLayer.WrapX, 0) << "the map's own wrap flags stay";

    // Values are carried from where the first shift left them: column 0 goes to 0 - 5 + 20 = 15,
    // and row 14 goes to 14 + 1 - 15 = 0.
    map.Shift(-5, 1);
    EXPECT_EQ(map.LowerLayer.GetCell(15, 1), 19);
    EXPECT_EQ(map.UpperLayer.GetCell(15, 0), 10005);
    EXPECT_EQ(event->X, 15);
    EXPECT_EQ(event->Y, 0);

    map.Shift(-20, -15); // a whole turn
    EXPECT_EQ(map.LowerLayer.GetCell(15, 1), 19);
    EXPECT_EQ(event->X, 15);
    EXPECT_EQ(event->Y, 0);

    TTavMap empty;
    // Close also removes the events, so the event is added after it.
    empty.Close();
    empty.Events.GetOrCreate(1)->X = 3;
    empty.Shift(2, 2); // width and height 0: nothing to move, no division by zero
    EXPECT_EQ(empty.Events.GetItem(0)->X, 3);
}

TEST(Map, CloseEmptiesTheMap)
{
    TTavMap map(4);
    map.Modified = 1;
    map.Events.GetOrCreate(2);
    map.Close();
    EXPECT_EQ(map.Id, 0);
    EXPECT_EQ(map.Width, 0);
    EXPECT_EQ(map.Height, 0);
    EXPECT_EQ(map.ChipSetId, 0);
    EXPECT_EQ(map.Events.GetCount(), 0);
    EXPECT_EQ(map.Modified, 0);
    // Turning wrapping on after Close must not bring cells back, since a coordinate cannot be
    // wrapped into a width or height of 0.
    map.SetScrollType(3);
    EXPECT_EQ(map.LowerLayer.GetCell(0, 0), -1);
    EXPECT_EQ(map.UpperLayer.GetCell(-1, 5), -1);
}

TEST_F(MapFiles, ProjectAndParkedFilesByIdAndFailedWrites)
{
    TTavMap map;
    map.SetWidth(21);
    // The width serves as a marker that shows later which file was loaded. Saving under an id also
    // gives the map that id, and file names pad it to at least four digits.
    map.SaveToTemp(12);
    EXPECT_EQ(map.Id, 12);
    EXPECT_TRUE(FileExists(GetTempDir() + "HOLMIRTMP/Map0012.tmu"));
    map.SaveToProject(12345);
    EXPECT_TRUE(project.Exists("Map12345.tmu"));

    project.Write("map0003.TMU", MapFile("02 01 1F 00")); // copied from a case-blind file system
    TTavMap other;
    other.LoadFromProject(3);
    EXPECT_EQ(other.Id, 3);
    EXPECT_EQ(other.Width, 31);
    other.LoadFromTemp(12);
    EXPECT_EQ(other.Id, 12);
    EXPECT_EQ(other.Width, 21);
    other.DeleteFromTemp(12);
    EXPECT_FALSE(FileExists(GetTempDir() + "HOLMIRTMP/Map0012.tmu"));
    other.DeleteFromProject(3);
    EXPECT_FALSE(project.Exists("map0003.TMU"));

    // A failed write raises and keeps the modified mark; the old file stays.
    const std::string blocker = project.Write("blocker");
    other.Modified = 1;
    // The path runs through a plain file as if it were a folder, so nothing can be created there.
    EXPECT_THROW(other.SaveToFile(blocker + "/Map0001.tmu"), EStreamError);
    EXPECT_EQ(other.Modified, 1);
    EXPECT_EQ(project.Read("blocker"), "");
}

} // namespace
