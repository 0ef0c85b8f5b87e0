/*
 * Tests the map editor's event layer: events and start positions are put on a small map, then
 * looked up, copied, pasted, cut, deleted and edited through a TTavEventManager or through the
 * menu of a real editor form. The tests share a fixture that joins one tree, one map and one
 * manager and counts the manager's change notifications, so a test can tell a refused action from
 * one that took effect. Copied data travels through the application clipboard as a counted block.
 * Dialogs never wait for a user, because hooks or a modal answerer stand in for them and must be
 * installed before the call that opens the dialog.
 */
#include "Ber.h"
#include "Clipboard.h"
#include "CountedBlock.h"
#include "MapEditor.h"
#include "MapEventManager.h"
#include "MapShiftDialogs.h"
#include "ModalDialogs.h"
#include "Streams.h"
#include "TD_Event.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;

// Calling this again with an id already on the map changes that event instead of adding one, and
// leaving out Name clears its name. CopyAndPasteAnEvent relies on this when it turns the plain
// event 3 into its source.
TTavEventItem* PlaceEvent(TTavMap& Map, int32_t Id, int X, int Y, const std::string& Name = {})
{
    TTavEventItem* event = Map.Events.GetOrCreate(Id);
    event->X = X;
    event->Y = Y;
    event->Name = Name;
    return event;
}

// The hooks while a test lives: records what the layer asks for and answers as told.
class TScopedHooks {
public:
    // The member initializer runs before the body, so FPrevious holds the hooks from before this
    // object. Saving them after the set would make the destructor reinstall the test's own
    // lambdas, which refer to locals that are gone by then.
    explicit TScopedHooks(TEventLayerHooks Hooks) : FPrevious(EventLayerHooks())
    {
        SetEventLayerHooks(std::move(Hooks));
    }
    ~TScopedHooks() { SetEventLayerHooks(FPrevious); }

private:
    TEventLayerHooks FPrevious;
};

class MapEventLayer : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        // The clipboard belongs to the whole application, so a block left by an earlier test would
        // otherwise still be there to paste.
        QApplication::clipboard()->clear();
        // Start positions name their map by id. Those written as {1, x, y} in the tests therefore
        // lie on this map.
        map.Id = 1;
        map.SetSize(10, 8);
        layer.MapTree = &tree;
        layer.Map = &map;
        layer.OnChange = [this] { ++changes; };
    }

    TTavEventManager layer{nullptr};
    int changes = 0;
};

} // namespace

TEST_F(MapEventLayer, OneRuleDecidesWhatStandsOnACell)
{
    PlaceEvent(map, 1, 2, 2, "First");
    PlaceEvent(map, 2, 2, 2, "Second"); // later in the list: it wins the cell
    PlaceEvent(map, 3, 4, 4, "Under the party");
    PlaceEvent(map, 4, 9, 9, "Off the map");
    PlaceEvent(map, 5, 6, 1, "Alone");
    tree.StartPositions.Positions[0] = {1, 4, 4};
    tree.StartPositions.Positions[3] = {1, 4, 4}; // the airship over the party
    tree.StartPositions.Positions[1] = {2, 6, 1}; // on another map
    // This position has the right map id but lies left of the map. The loop below probes (-1, 0)
    // too, so both lookups must agree about it.
    tree.StartPositions.Positions[2] = {1, -1, 0};
    TTavEventMap grid;
    grid.Build(&tree, &map);
    // The loop runs one cell past each edge, so the prebuilt grid and the direct lookup are also
    // compared outside the map.
    for (int y = -1; y <= map.Height; ++y)
        for (int x = -1; x <= map.Width; ++x) {
            const int cell = grid.GetCell(x, y);
            EXPECT_EQ(EventValueAtCell(&tree, &map, x, y), cell) << x << "," << y;
            // FindAtCell reports event ids alone. A cell value below zero counts as 0 here,
            // meaning no event to act on.
            EXPECT_EQ(layer.FindAtCell(x, y), std::max(cell, 0)) << x << "," << y;
        }
    EXPECT_EQ(layer.GetCellInfo(2, 2), "Second");
    EXPECT_EQ(layer.GetCellInfo(4, 4), "Airship");
    EXPECT_EQ(layer.GetCellInfo(6, 1), "Alone");
    EXPECT_EQ(layer.GetCellInfo(0, 0), "");
    // Map id 0 takes the airship off the map, which uncovers the party's start on the same cell.
    // Event 3 stays hidden beneath it.
    tree.StartPositions.Positions[3] = {0, 0, 0};
    EXPECT_EQ(layer.GetCellInfo(4, 4), "Hero");
}

TEST_F(MapEventLayer, CopyAndPasteAnEvent)
{
    // Id 7 is left out on purpose: the paste must fill this gap rather than continue after 8.
    for (int id : {1, 2, 3, 4, 5, 6, 8})
        PlaceEvent(map, id, id, 0);
    TTavEventItem* source = PlaceEvent(map, 3, 3, 0, "EV0003");
    TTavEventPageItem* page = source->Pages.GetById(1);
    page->GraphicName = "Hero";
    page->Commands.Insert(
        0, std::make_unique<TTavEventScriptLine>(11410, 0, "", std::initializer_list<int32_t>{5}));
    source->Pages.GetOrCreate(2)->Trigger = 3;

    layer.CopyEvent(3, 0);
    ASSERT_TRUE(ClipboardHasBlock(ClipboardFormatMapEvent));
    // The source still stands on this cell, so the paste is refused. It doesn't count as a change
    // either: the check for one change at the end of this block covers the paste at (5, 5) alone.
    layer.PasteEvent(3, 0); // occupied
    EXPECT_EQ(map.Events.GetCount(), 7);
    layer.PasteEvent(5, 5);
    TTavEventItem* pasted = map.Events.GetById(7);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name, "EV0007"); // a default name follows the new id
    EXPECT_EQ(pasted->X, 5);
    EXPECT_EQ(pasted->Y, 5);
    ASSERT_EQ(pasted->Pages.GetCount(), 2);
    EXPECT_EQ(pasted->Pages.GetById(1)->Commands.GetLine(0)->Code, 11410);
    EXPECT_EQ(pasted->Pages.GetById(2)->Trigger, 3);
    // Pasting also enters the page's graphic in the map's own list of character sets.
    EXPECT_GE(map.CharSetGraphic.IndexOf("Hero"), 0);
    EXPECT_EQ(changes, 1);

    // Any other name is kept.
    for (const char* name : {"Guard", "EV0000", "EV12", "EVxx01"}) {
        source->Name = name;
        layer.CopyEvent(3, 0);
        layer.PasteEvent(0, 7);
        ASSERT_NE(map.Events.GetById(9), nullptr) << name;
        EXPECT_EQ(map.Events.GetById(9)->Name, name);
        // Ids 1 to 8 are in use by now, so the paste gets 9. Deleting it frees both the id and
        // cell (0, 7) for the next name.
        map.Events.DeleteById(9);
    }

    // Cut takes it off the map and onto the clipboard.
    layer.CutEvent(5, 5);
    EXPECT_EQ(map.Events.GetById(7), nullptr);
    // The cut freed id 7, so the pasted event gets the same number again at its new cell.
    layer.PasteEvent(9, 7);
    ASSERT_NE(map.Events.GetById(7), nullptr);
    EXPECT_EQ(map.Events.GetById(7)->X, 9);
}

TEST_F(MapEventLayer, StartPositionsMoveBetweenMapsAndVanishWhenDeleted)
{
    // The three values are map id, x and y. Index 0 is the party and index 3 the airship.
    tree.StartPositions.Positions[0] = {1, 2, 3};
    layer.CopyEvent(2, 3);
    // Another map of the tree takes the paste.
    TTavPicturedMap other;
    other.Id = 2;
    other.SetSize(5, 5);
    tree.AddMap(0, 2);
    tree.ActiveMapId = 2;
    layer.Map = &other;
    // Pasting a start position moves the one entry in the tree instead of making a copy: {1, 2, 3}
    // becomes {2, 1, 4}, and the target map gains no event.
    layer.PasteEvent(1, 4);
    EXPECT_EQ(tree.StartPositions.GetMapId(0), 2);
    EXPECT_EQ(tree.StartPositions.GetX(0), 1);
    EXPECT_EQ(tree.StartPositions.GetY(0), 4);
    EXPECT_EQ(other.Events.GetCount(), 0);

    tree.StartPositions.Positions[3] = {2, 3, 3};
    layer.DeleteEvent(3, 3);
    EXPECT_EQ(tree.StartPositions.GetMapId(3), 0);
    EXPECT_EQ(tree.StartPositions.GetX(3), 0);
    EXPECT_EQ(tree.StartPositions.GetY(3), 0);
    EXPECT_EQ(layer.FindAtCell(3, 3), 0);
    EXPECT_EQ(layer.FindAtCell(0, 0), 0); // not at (0, 0) of this map either

    // The party goes only onto an empty cell; a vehicle as the dialog says.
    PlaceEvent(other, 1, 0, 0);
    // Event 1 occupies (0, 0), so the call is refused and x keeps the 1 from the paste.
    layer.SetPartyStart(0, 0);
    EXPECT_EQ(tree.StartPositions.GetX(0), 1);
    layer.SetPartyStart(2, 2);
    EXPECT_EQ(tree.StartPositions.GetX(0), 2);
    // The answerer has to exist before SetVehicleStart, which runs the dialog modally. Radio
    // button 2 selects start position 3, since index 0 is the party and has no button among the
    // vehicles.
    TScopedModalAnswerer answers({[](QDialog& Form) {
        auto& f = dynamic_cast<TFormMapShipPos&>(Form);
        f.RadioButtons[2]->click();
        f.ButtonOk->click();
    }});
    layer.SetVehicleStart(4, 0);
    EXPECT_EQ(tree.StartPositions.GetMapId(3), 2);
    EXPECT_EQ(tree.StartPositions.GetX(3), 4);
    EXPECT_EQ(layer.GetCellInfo(4, 0), "Airship");
}

TEST_F(MapEventLayer, DamagedBlocksPasteNothing)
{
    TTavEventItem good(1);
    good.Name = "Door";
    const std::string block = EncodeEventBlock(good);
    int value = -1;
    TTavEventItem read(7);
    ASSERT_TRUE(DecodeEventBlock(block, value, read));
    // A decoded value of 0 means the block held an event, which is then in read. A start position
    // comes back as its own number, as 60003 does below.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(read.Name, "Door");
    ASSERT_TRUE(DecodeEventBlock(EncodeStartPositionBlock(60003), value, read));
    EXPECT_EQ(value, 60003);

    // Builds a block whose byte count is right but whose content is free to choose, so decoding
    // gets past the count and has to judge the value and what follows it.
    auto withValue = [](int32_t Value, const std::string& Rest) {
        TMemoryStream s;
        WriteBER(s, Value);
        s.WriteBytes(Rest);
        return MakeCountedBlock(s.Bytes());
    };
    TTavEventItem noPages(1);
    noPages.Pages.Clear();
    TTavEventItem gap(1);
    gap.Pages.GetOrCreate(3);
    std::string damagedRecord = block;
    damagedRecord.resize(block.size() - 3);
    // Dropping three bytes alone would fail on the count, like the case "count beyond the bytes".
    // Setting the first count byte to the new size less the 4 count bytes makes the count match
    // again, so the cut record itself must be detected. One byte is enough while the payload stays
    // below 256 bytes.
    damagedRecord[0] = static_cast<char>(damagedRecord.size() - 4);
    const struct {
        std::string Block;
        const char* Why;
    } damaged[] = {
        {std::string("\x08\x00\x00", 3), "header cut"},
        {block.substr(0, block.size() - 1), "count beyond the bytes"},
        {withValue(5, ""), "neither an event nor a start position"},
        {withValue(60001, "x"), "bytes after a start position"},
        {damagedRecord, "record cut short"},
        {EncodeEventBlock(noPages), "no pages"},
        {EncodeEventBlock(gap), "pages 1 and 3"},
    };
    for (const auto& d : damaged) {
        // A failed decode must leave the caller's event as it was, so the name is set again before
        // each case.
        read.Name = "kept";
        EXPECT_FALSE(DecodeEventBlock(d.Block, value, read)) << d.Why;
        EXPECT_EQ(read.Name, "kept") << d.Why;
        ClipboardSetBlock(ClipboardFormatMapEvent, d.Block);
        layer.PasteEvent(1, 1);
        EXPECT_EQ(map.Events.GetCount(), 0) << d.Why;
        EXPECT_EQ(tree.StartPositions.GetMapId(0), 0) << d.Why;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(MapEventLayer, EditOpensTheEditorOnACopyAndApplyStoresIt)
{
    std::vector<TEventEditRequest> requests;
    std::vector<std::string> names;
    std::vector<int> tiles;
    // The first hook stands in for the event editor, the second for the command dialog, which this
    // test leaves empty. Names and tiles are copied during the call, so the later checks don't
    // depend on r.Event outliving it.
    TScopedHooks hooks({[&](TEventEditRequest& r) {
                            requests.push_back(r);
                            names.push_back(r.Event->Name);
                            tiles.push_back(r.Event->Pages.GetById(1)->GraphicIndex);
                            // What the editor does on OK: store its edited copy.
                            TTavEventItem edited(0);
                            edited.Assign(*r.Event);
                            edited.Name += " edited";
                            r.OnApply(edited);
                        },
                        {}});
    PlaceEvent(map, 1, 0, 0, "Chest");
    tree.StartPositions.Positions[0] = {1, 5, 5};

    // The last argument is the tile that a new event's first page starts with. Id 1 is taken, so
    // the new event becomes 2 and is named EV0002.
    layer.EditEvent(3, 2, 12); // empty cell: a new event
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].EventNumber, 2);
    EXPECT_TRUE(requests[0].ApplyEnabled);
    EXPECT_EQ(requests[0].MapTree, &tree);
    EXPECT_EQ(requests[0].Map, &map);
    EXPECT_EQ(names[0], "EV0002");
    EXPECT_EQ(tiles[0], 12);
    ASSERT_NE(map.Events.GetById(2), nullptr);
    EXPECT_EQ(map.Events.GetById(2)->Name, "EV0002 edited");
    EXPECT_EQ(map.Events.GetById(2)->X, 3);
    EXPECT_EQ(map.Events.GetById(2)->Y, 2);
    EXPECT_EQ(changes, 1);

    layer.EditEvent(0, 0, 12); // an existing event
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].EventNumber, 1);
    // Apply starts enabled for a new event, which isn't on the map yet, and disabled for one
    // already stored.
    EXPECT_FALSE(requests[1].ApplyEnabled);
    EXPECT_EQ(names[1], "Chest");
    EXPECT_EQ(map.Events.GetById(1)->Name, "Chest edited");
    EXPECT_EQ(map.Events.GetCount(), 2);

    layer.EditEvent(5, 5, 12); // the party's start position is no event
    EXPECT_EQ(requests.size(), 2u);
    layer.EditEvent(6, 6, -10000); // a pattern without an upper tile
    EXPECT_EQ(tiles.back(), 0);

    // A map without a free id: nothing opens.
    for (int id = 1; id <= 5000; ++id)
        map.Events.GetOrCreate(id)->X = 9;
    const size_t before = requests.size();
    layer.EditEvent(1, 7, 0);
    layer.PasteEvent(1, 7);
    EXPECT_EQ(requests.size(), before);
    EXPECT_EQ(map.Events.GetCount(), 5000);
}

TEST_F(MapEventLayer, TeleportEventHoldsExactlyFourLines)
{
    std::vector<int32_t> codes;
    bool confirm = true;
    bool renamed = false;
    TScopedHooks hooks({{}, [&](TCommandDialogRequest& r) {
                            codes.push_back(r.Code);
                            EXPECT_EQ(r.Lines->GetCount(), 0);
                            EXPECT_EQ(r.EventNumber, 1);
                            EXPECT_EQ(r.Event->Name, "EV0001");
                            EXPECT_EQ(r.Map, &map);
                            // Set before the confirm check, so that a cancelled dialog can still
                            // report a changed database.
                            r.DataBaseChanged = renamed;
                            if (!confirm)
                                return false;
                            r.Lines->Add(10810, 0, "", {2, 7, 8});
                            return true;
                        }});
    layer.NewTeleportEvent(4, 4);
    ASSERT_EQ(codes, std::vector<int32_t>{10810});
    const TTavEventItem* event = map.Events.GetById(1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->X, 4);
    EXPECT_EQ(event->Y, 4);
    const TTavEventPageItem* page = event->Pages.GetById(1);
    EXPECT_EQ(page->Trigger, 1);
    ASSERT_EQ(page->Commands.GetCount(), 4);
    // The dialog supplies just the 10810 line. The manager puts 11010 before it, 11020 after it
    // and the closing line with code 0 at the end.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> expected = {
        {11010, {-1}}, {10810, {2, 7, 8}}, {11020, {-1}}, {0, {}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page->Commands.GetLine(i)->Code, expected[size_t(i)].first);
        EXPECT_EQ(page->Commands.GetLine(i)->Params, expected[size_t(i)].second);
        EXPECT_EQ(page->Commands.GetLine(i)->Indent, 0);
    }
    EXPECT_EQ(changes, 1);

    // On an occupied cell nothing is asked; a cancelled dialog adds nothing but a database
    // change is saved all the same.
    layer.NewTeleportEvent(4, 4);
    EXPECT_EQ(codes.size(), 1u);
    // Frees id 1, since the hook expects the new event to be number 1 with the name EV0001 on this
    // call too.
    map.Events.DeleteById(1);
    confirm = false;
    renamed = true;
    const std::string file = ProjectFolder + "HOLMIR.tdb";
    // Removing the file first means that its existence afterwards proves this call wrote it.
    std::filesystem::remove(file);
    // The global points at the fixture's database just for this call and is reset straight after
    // it.
    DataBase = &database;
    layer.NewTeleportEvent(2, 2);
    DataBase = nullptr;
    EXPECT_EQ(map.Events.GetCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Saving the database isn't a change of the map, so the counter stays at 1.
    EXPECT_EQ(changes, 1);
}

TEST_F(MapEventLayer, MenuEntriesActOnTheCursorCell)
{
    PlaceEvent(map, 1, 1, 1, "Sign");
    TFormMapEditor editor;
    editor.MapTree = &tree;
    editor.Map = &map;
    editor.show();
    editor.MapFrame->SetClientSize(320, 240);
    editor.resize(editor.MapFrame->size());
    QApplication::processEvents();
    editor.MapChanged();
    editor.SetEditMode(memEvents);
    int moves = 0;
    editor.OnCursorMove = [&](QObject*) { ++moves; };
    QTest::mousePress(editor.PaintBox, Qt::LeftButton, {}, QPoint(36, 36));
    // The test sends a press without a release, so the mouse operation is ended by hand. The
    // cursor must then be on cell (1, 1), where the menu entries act.
    editor.EndMouseOperation();
    ASSERT_EQ(editor.CursorRect(), QRect(1, 1, 1, 1));
    moves = 0;
    // The popup handler is called directly, before the entries are triggered, because no real
    // context menu opens here.
    editor.PopupMenu2Popup();
    editor.Menu_Event_Copy->trigger();
    EXPECT_EQ(moves, 0);
    editor.Menu_Event_Delete->trigger();
    EXPECT_EQ(map.Events.GetCount(), 0);
    EXPECT_EQ(editor.EventMap().GetCell(1, 1), 0);
    EXPECT_EQ(map.Modified, 1);
    // The cursor stays where it is, yet its handler runs once because the content beneath it
    // changed. Copying changed nothing and so gave no call.
    EXPECT_EQ(moves, 1);
    editor.PopupMenu2Popup();
    ASSERT_TRUE(editor.Menu_Event_Paste->isEnabled());
    editor.Menu_Event_Paste->trigger();
    // Deleting freed id 1, so the pasted sign gets it again, and the editor's grid shows it at
    // once.
    EXPECT_EQ(editor.EventMap().GetCell(1, 1), 1);
    EXPECT_EQ(editor.EventManager().GetCellInfo(1, 1), "Sign");
}
