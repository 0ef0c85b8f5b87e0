// Writes the seed corpus of every fuzz target into <folder>/<target>/: small well-formed
// inputs built the way the tests build their fixtures (the same builders where the tests
// share them), so fuzzing starts from files that reach deep into each reader.
//
//     fuzz_write_seeds <folder>
#include "BmpCodec.h"
#include "Catalog.h"
#include "SoundMidi.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TD_MoveRoute.h"
#include "VesperPng.h"
#include "VesperXyz.h"

#include "../../tests/data/TestBytes.h"
#include "../../tests/graphics/PictureTestUtil.h"
#include "../../tests/platform/SoundTestFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Set by main before the first seeding call; Seed builds every output path from it.
std::filesystem::path Root;

// The target folder is made on demand, and an existing one is no error, so several calls may share
// a target. Names must differ within one target, because opening the file cuts an earlier one of
// the same name to nothing. Binary mode keeps the bytes as given, line ends included.
void Seed(const char* target, const std::string& name, const std::string& bytes)
{
    const auto folder = Root / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Overload resolution picks between this and the catalog form: a single item is saved as a record,
// a whole list as a catalog.
std::string Saved(TCatalogBaseItem& record)
{
    TMemoryStream s;
    record.SaveToStream(s);
    return s.Bytes();
}

std::string Saved(TCatalog& catalog)
{
    TMemoryStream s;
    catalog.SaveToStream(s);
    return s.Bytes();
}

std::string Packed(const TTavEventScriptList& list)
{
    TMemoryStream s;
    list.SaveToStream(s);
    return s.Bytes();
}

// A route with a command of every argument shape.
void FillRoute(TTavMoveRoute& route)
{
    route.Add(TTavMoveCode::MoveUp);
    route.Add(TTavMoveCode::SwitchOn)->SwitchId = 7;
    // Add hands back the new command, so the arguments are filled in after it already stands in
    // the route.
    auto* g = route.Add(TTavMoveCode::ChangeGraphic);
    g->GraphicName = "Hero";
    g->GraphicIndex = 2;
    auto* se = route.Add(TTavMoveCode::PlaySoundEffect);
    se->SoundName = "(OFF)";
    se->SoundVolume = 100;
    se->SoundTempo = 150;
    se->SoundBalance = 50;
    route.Add(TTavMoveCode::FaceDown);
}

// Two events, the second with two pages holding commands, conditions and a move route.
void FillEvents(TTavEvent& events)
{
    // The ids 1 and 5 leave a gap, so an item's id and its position in the list differ.
    TTavEventItem* a = events.GetOrCreate(1);
    a->Name = "Door";
    a->X = 3;
    a->Y = 4;
    TTavEventItem* b = events.GetOrCreate(5);
    b->Name = "Guard";
    b->X = 10;
    TTavEventPageItem* p1 = b->Pages.GetOrCreate(1);
    p1->GraphicName = "People1";
    p1->GraphicIndex = 3;
    p1->Trigger = 1;
    // Clearing first makes the list hold exactly the three lines added below, whatever a new page
    // starts with.
    p1->Commands.Clear();
    p1->Commands.Add(10110, 0, "Halt!");
    p1->Commands.Add(10210, 0, "", {1, 300, -2});
    p1->Commands.Add(0, 0);
    TTavEventPageItem* p2 = b->Pages.GetOrCreate(2);
    // The flags are combined bits; the switch id and the timer set next are the values that belong
    // to the two conditions chosen here.
    p2->Condition.Flags = TTavEventCondition::SwitchAFlag | TTavEventCondition::TimerFlag;
    p2->Condition.SwitchAId = 4;
    p2->Condition.SetTimer(1, 30);
    p2->MoveType = 3;
    FillRoute(p2->MoveRoute);
}

// The record of the record target, field by field in id order (see fuzz/Record.cpp).
std::string AllKindsRecord()
{
    TMemoryStream s;
    // One field is its id, the payload's length in bytes, then the payload. The length is taken
    // from the finished payload, so nested data must be built before it is passed in.
    auto entry = [&s](int32_t id, const std::string& payload) {
        WriteBER(s, id);
        WriteBER(s, static_cast<int32_t>(payload.size()));
        s.WriteBytes(payload);
    };
    auto integer = [](int32_t v) {
        TMemoryStream i;
        WriteBER(i, v);
        return i.Bytes();
    };
    // Shared by the list fields 12 and 14 and placed inside the sub-record of field 13.
    const std::string entries = Bytes("02  01 02 01 61 02 01 05 00  03 01 01 62 00"); // two named entries
    entry(1, "Name");
    entry(2, integer(5));
    entry(3, integer(-3));
    entry(4, integer(2));
    entry(5, Bytes("01 02 03"));
    entry(6, Bytes("09"));
    // The explicit length is needed because the literal starts with zero bytes: without it the
    // string would end at the first one and be empty.
    entry(7, std::string("\x00\x00\x00\x00\x00\x00\x04\x40", 8)); // 2.5
    // The count of the block in field 9, which holds three 16-bit values in 6 bytes. Changing one
    // means changing the other.
    entry(8, integer(3));
    entry(9, Bytes("01 00 02 00 03 00"));
    entry(10, "raw");
    entry(11, Bytes("01 00 00 00 FF FF FF FF"));
    entry(12, entries);
    entry(13, Bytes("01 01 03 03") + entries + Bytes("00"));
    entry(14, entries);
    entry(15, Bytes("02 08 00 00 00 00 00 00 F8 3F 00"));
    entry(999, "note");
    // A zero id ends the record; the "empty" seed of the same target is that zero alone.
    WriteBER(s, 0);
    return s.Bytes();
}

void DataSeeds()
{
    // Compressed integers and strings: the first byte says which items are strings.
    const std::string ints = Bytes("00 7F 81 00 8F FF FF FF 7F 81 80 80 80 80 00 02 48 69 82");
    // The same items are used under two different first bytes, so one run of data is read in two
    // ways.
    Seed("ber", "integers", Bytes("00") + ints);
    Seed("ber", "mixed", Bytes("08") + ints);
    Seed("ber", "strings", Bytes("FF 02 48 69 00 03 61 62 63"));
    Seed("ber", "long-run", Bytes("00 81 80 80 80 80 00 05"));

    Seed("record", "all-kinds", AllKindsRecord());
    Seed("record", "empty", Bytes("00"));

    // These events serve twice: saved whole as a catalog here, and item by item for the clipboard
    // seeds further down.
    TTavEvent events;
    FillEvents(events);
    Seed("catalog", "events", Saved(events));
    Seed("catalog", "sample-list", Bytes("04 03 01 01 63 00  01 01 01 61 00  02 00  01 00"));
    TTavEvent none;
    Seed("catalog", "empty", Saved(none));

    TTavEventScriptList lines;
    lines.Add(10110, 1, "Hi");
    lines.Add(-1, 0, "", {300, -2});
    lines.Add(0, 0);
    Seed("commandblock", "three-lines", Packed(lines));
    Seed("commandblock", "one-end-line", Bytes("00 00 00 00"));

    TTavMoveRoute route;
    FillRoute(route);
    std::string block;
    // The block comes back through the reference argument; the returned size is not needed here.
    route.GetCommandBlock(block);
    Seed("moverouteblock", "every-argument", block);
    Seed("moverouteblock", "codes", Bytes("00 01 02 0B 0C 17 18 19 29"));

    TMemoryStream two;
    // SaveItem goes by position, so 0 and 1 are the events with ids 1 and 5. Both land in one
    // stream back to back, and the count given to the clipboard block has to match.
    events.SaveItem(0, two);
    events.SaveItem(1, two);
    Seed("catalogclipboard", "two-events", MakeCatalogClipboardBlock(two.Bytes(), 2));
    Seed("catalogclipboard", "one-event", MakeCatalogClipboardBlock(Saved(*events.GetItem(1)), 1));
    Seed("catalogclipboard", "empty", MakeCatalogClipboardBlock("", 0));
}

// The database with a few parts filled: heroes with rank arrays, items with flags, an
// animation with frames and a common event with commands.
void DataBaseSeeds()
{
    TTavDataBase db;
    TMemoryStream empty;
    // Saved before anything is changed, so this seed shows the database as it is constructed.
    db.SaveToStream(empty);
    Seed("database", "reset", empty.Bytes());

    // The sizes agree with the counts set below: three statuses for the condition ranks and flags,
    // two attributes for the attribute ranks, two players for the hero flags.
    TTavDataBase::ResetCatalog(*DbStatus, 3);
    TTavDataBase::ResetCatalog(*DbAttrib, 2);
    TTavDataBase::ResetCatalog(*DbPlayer, 2);
    TTavPlayerItem* hero = DbPlayer->GetItem(0);
    hero->Name = "Alex";
    // The counts come before the element writes: ConditionRanks[1] exists only once the array has
    // at least two entries. The item's flags below follow the same order.
    hero->SetConditionRankCount(3);
    hero->SetAttributeRankCount(2);
    hero->ConditionRanks[1] = 4;
    DbPlayer->GetItem(1)->Name = "Brenna";
    TTavItemItem* item = DbItem->GetItem(0);
    item->Name = "Potion";
    item->SetHeroFlagCount(2);
    item->SetConditionFlagCount(3);
    item->ConditionFlags[2] = 1;
    DbAnimation->GetItem(0)->Name = "Slash";
    DbAnimation->GetItem(0)->SetFrameCount(3);
    TTavCommonEventItem* common = DbCommonEvent->GetItem(0);
    common->Name = "Inn";
    common->Commands.Clear();
    common->Commands.Add(10110, 0, "Rest?");
    common->Commands.Add(0, 0);
    DbSwitch->GetItem(0)->Name = "Door open";
    TMemoryStream filled;
    // The edits above went through the Db pointers, and saving the same db object again picks them
    // up.
    db.SaveToStream(filled);
    Seed("database", "filled", filled.Bytes());

    TMemoryStream animations;
    DbAnimation->SaveItem(0, animations);
    Seed("catalogclipboard", "one-animation", MakeCatalogClipboardBlock(animations.Bytes(), 1));
}

// A map is saved to a file by name, so each map goes through a temporary file and is read back as
// bytes. The map tree can save to a stream and needs no file.
void MapSeeds()
{
    // A writable array, because mkdtemp replaces the six X characters in place with the name it
    // chose.
    char folder[] = "/tmp/fuzz-seeds-XXXXXX";
    if (!mkdtemp(folder))
        return;
    // Both maps use this path, so the first must be read back before the second is saved.
    const std::string file = std::string(folder) + "/map.tmu";
    TTavMap blank(1);
    blank.SaveToFile(file);
    Seed("map", "new", ReadWholeFile(file));

    TTavMap map(2);
    map.ChipSetId = 3;
    // The size is set before any cell. In a 7 by 5 map the cell (6, 4) is the last one, at index 4
    // * 7 + 6 = 34 of 35, and (0, 0) below is the first.
    map.SetSize(7, 5);
    map.SetScrollType(3);
    map.UsePanorama = 1;
    map.PanoramaName = "Sky";
    map.PanoramaAutoScrollY = 1;
    map.PanoramaSpeedY = -4;
    map.LowerLayer.SetCell(6, 4, 5123);
    map.UpperLayer.SetCell(0, 0, 10042);
    FillEvents(map.Events);
    map.SaveToFile(file);
    Seed("map", "layers-events-panorama", ReadWholeFile(file));
    ::unlink(file.c_str());
    ::rmdir(folder);

    // The second argument is the id, by which GetById(2) finds the town below. Items 2 and 3 are
    // added with 1 as first argument, so the tree is more than one level deep.
    TTavMapTree tree;
    tree.AddMap(0, 0);
    tree.AddMap(0, 1);
    tree.AddMap(1, 2);
    tree.AddMap(0, 5);
    TTavMapTreeItem* area = tree.AddMap(1, 3);
    area->Kind = TTavMapTreeItem::KindArea;
    area->AreaRect = {1, 2, 10, 12};
    TTavMapTreeItem* town = tree.GetById(2);
    town->Name = "Town";
    town->MusicMode = 2;
    town->Music.FileName = "Town";
    town->BattleBackName = "Grass";
    town->Encounters.GetOrCreate(1)->MonGroupId = 4;
    town->EncounterSteps = 40;
    town->ScrollY = -64;
    // The active map and the start position both name id 2, which was added above.
    tree.ActiveMapId = 2;
    tree.StartPositions.SetMapId(0, 2);
    tree.StartPositions.SetX(0, 3);
    TMemoryStream s;
    tree.SaveTreeToStream(s);
    Seed("maptree", "branches", s.Bytes());
    Seed("maptree", "order-naming-no-item",
         Bytes("0A") + "TavMapTree" + Bytes("02 00 04 01 00 00 01 04 01 01 00") +
             Bytes("05 00 07 01 00 01 01 00"));
}

// Takes any writer that can be called with a bitmap and a stream, so the three picture formats
// share it.
template <class Writer> std::string Encoded(Writer write, const TBitmap& bitmap)
{
    TMemoryStream s;
    write(bitmap, s);
    return s.Bytes();
}

void PictureSeeds()
{
    const TBitmap palette = pictest::MakePalettePicture(7, 5);
    const TBitmap colour = pictest::MakeTrueColourPicture(6, 4);
    Seed("png", "palette", Encoded(WritePng, palette));
    Seed("png", "truecolour", Encoded(WritePng, colour));
    Seed("xyz", "palette", Encoded(WriteXyz, palette));
    Seed("xyz", "from-truecolour", Encoded(WriteXyz, colour));
    for (TPixelFormat f : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                           TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        // A fresh picture for each format, because SetPixelFormat converts in place and colours
        // lost at 1 bit would be missing from all later ones. The width of 13 makes BMP rows need
        // padding to 4 bytes: at 24 bits a row is 39 bytes, stored as 40.
        TBitmap b = pictest::MakeTrueColourPicture(13, 7);
        b.SetPixelFormat(f);
        // The enumerator's numeric value goes into the name and keeps the files apart.
        Seed("bmp", std::to_string(static_cast<int>(f)) + "-bit", Encoded(WriteBmp, b));
    }
}

void ProfileSeeds()
{
    // Covers a comment before the first section, blanks around key and value, a quoted value, a
    // repeated key and a change from CR LF to LF between sections.
    Seed("profilefile", "sections",
         "; comment\r\n[holmir]\r\n  gametitle =  My Game  \r\nQuoted=\"  x \"\r\n"
         "Num=0x1F\r\nBad=12abc\r\nDup=1\r\nDup=2\r\n[Other]\nGameTitle=No\n");
    // The last line has no line end. Its E9 bytes are not valid UTF-8, and each escape stops where
    // it should because "t" is no hex digit.
    Seed("profilefile", "mixed-ends",
         "; made by hand\n[Ardentale]\nProjectBasePath=/old/\n\n  ; note\r\n"
         "[Setup]\r\nDiskNumber=2\r\n\r\n[Last]\r\nx=\xE9t\xE9");
}

void SoundSeeds()
{
    using namespace soundtest;
    // The samples include both ends of the 16-bit range.
    Seed("wave", "mono-16", WaveFile(22050, 1, 16, {0, 1000, -1000, 32767, -32768}));
    // Samples of 8 bits are unsigned with silence at 128; the six values make three stereo frames.
    Seed("wave", "stereo-8", WaveFile(8000, 2, 8, {0, 128, 255, 64, 1, 200}));
    Seed("wave", "tone", ToneWave(8000, 440, 0.01));

    Seed("midi", "one-note", OneNotePiece());
    const std::string note = Bytes("\x00\x90\x3C\x40\x83\x60\x80\x3C\x00");
    const std::string end = Bytes("\x00\xFF\x2F\x00");
    Seed("midi", "tempo-and-running-status",
         MidiFile(Bytes("\x00\xFF\x51\x03\x07\xA1\x20\x00\xC0\x05\x00\x90\x3C\x40\x60\x3E\x40\x60\x3C\x00") +
                  note + end));
    std::string twoTracks = MidiFile(note + end, 96, 1, 2);
    // The second track is appended by hand as a chunk: its name, a big-endian length, then the
    // events. The length covers the events alone, without the 8 bytes of name and length.
    twoTracks += "MTrk";
    Be32(twoTracks, static_cast<uint32_t>(note.size() + end.size()));
    twoTracks += note + end;
    Seed("midi", "two-tracks", twoTracks);
    std::string rmid = "RIFF";
    const std::string inner = OneNotePiece();
    // The RIFF size counts what follows it: 4 bytes "RMID", 4 bytes "data", the 4-byte inner
    // length, then the MIDI file. That is the 12 added here. RIFF lengths are little-endian,
    // unlike those inside the MIDI file.
    Le32(rmid, static_cast<uint32_t>(12 + inner.size()));
    rmid += "RMIDdata";
    Le32(rmid, static_cast<uint32_t>(inner.size()));
    Seed("midi", "rmid", rmid + inner);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Must come before the seeding calls, which all write below it.
    Root = argv[1];
    DataSeeds();
    DataBaseSeeds();
    MapSeeds();
    PictureSeeds();
    SoundSeeds();
    ProfileSeeds();
    return 0;
}
