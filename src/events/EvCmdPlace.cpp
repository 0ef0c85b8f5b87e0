/*
 * Works out the default place and the captions of map cells, runs the map picker for a command
 * dialog, and fills and reads a list of events. The combo box entry at an index belongs to the id
 * at the same index in FIds, so both must be filled together and in the same order. Fill and
 * Select block the box's signals, so that only other changes reach the handler that stores an id.
 */
#include "EvCmdPlace.h"

#include "CodePage.h"
#include "EvCmdBase.h"
#include "EvCmdMapEvents.h"
#include "MapSetPlace.h"
#include "PickerProtocol.h"
#include "TD_Map.h"
#include "TD_MapTree.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>

namespace {

std::string Format(const char* Pattern, int32_t A, int32_t B = 0, int32_t C = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, Pattern, A, B, C);
    return text;
}

} // namespace

TEvCmdPlace DefaultEvCmdPlace(const TTavMap* Map, const TTavEventItem* Event, const TTavMapTree* MapTree)
{
    TEvCmdPlace place;
    if (Map)
        place.MapId = Map->Id;
    if (Event) {
        place.X = Event->X;
        place.Y = Event->Y;
        return place;
    }
    const TTavMapTreeItem* active = MapTree ? MapTree->GetActiveItem() : nullptr;
    // Scrolling counts 32 to a cell: a ScrollX of 320 gives column 10 + 9 = 19. Without an active
    // item the cell is 9, 7.
    const int32_t column = (active ? active->ScrollX : 0) / 32 + 9;
    const int32_t row = (active ? active->ScrollY : 0) / 32 + 7;
    const int32_t width = Map ? Map->Width : 0;
    const int32_t height = Map ? Map->Height : 0;
    // On a map 20 cells wide, column 25 becomes 19. The lower limit must be applied last: without
    // a map the width is 0, and the inner part alone would give -1.
    place.X = std::max(0, std::min(width - 1, column));
    place.Y = std::max(0, std::min(height - 1, row));
    return place;
}

// When this is true the tree and the item both exist, so MapCaption can read the name without
// checking.
bool HasMapItem(const TTavMapTree* MapTree, int32_t MapId)
{
    return MapId > 0 && MapTree && MapTree->GetById(MapId);
}

std::string MapCaption(const TTavMapTree* MapTree, int32_t MapId)
{
    // Map 12 named Town gives "0012:Town"; without such a map it is "0012:?".
    return Format("%.4d:", MapId) + (HasMapItem(MapTree, MapId) ? MapTree->GetById(MapId)->Name : "?");
}

std::string PlaceCaption(const TTavMapTree* MapTree, const TEvCmdPlace& Place)
{
    return MapCaption(MapTree, Place.MapId) + Format(" (%.3d,%.3d)", Place.X, Place.Y);
}

std::string CellCaption(int32_t X, int32_t Y)
{
    return Format("(%.3d,%.3d)", X, Y);
}

bool RunMapPlacePicker(TFormEvCmdBase& Dialog, const TMapPickerSetup& Setup, TEvCmdPlace& Place)
{
    TFormMapSetPlace* instance = nullptr;
    return RunPicker(
        instance, &Dialog,
        [&](TFormMapSetPlace& Form) {
            Form.setWindowTitle(Setup.Caption);
            Form.ShowAreas = Setup.ShowAreas;
            Form.CellRequired = Setup.CellRequired;
            Form.SetMapLocked(Setup.MapLocked);
            Form.MapTree = Dialog.MapTree;
            Form.CurrentMap = Dialog.Map;
            // A locked picker uses the dialog's own map whatever Place says, or 0 when there is
            // none.
            const int32_t mapId = Setup.MapLocked ? (Dialog.Map ? Dialog.Map->Id : 0) : Place.MapId;
            Form.MapId = mapId;
            // Coordinates are preset only for a map they can belong to; if the tree has no such
            // map, both go in as -1.
            const bool cell = Setup.PresetCell && (Setup.MapLocked || HasMapItem(Dialog.MapTree, mapId));
            Form.X = cell ? Place.X : -1;
            Form.Y = cell ? Place.Y : -1;
        },
        [&](TFormMapSetPlace& Form) {
            if (!Setup.MapLocked)
                Place.MapId = Form.MapId;
            Place.X = Form.X;
            Place.Y = Form.Y;
        });
}

void TEvCmdEventList::Fill(const std::vector<std::pair<QString, int32_t>>& Fixed,
                           const TFormEvCmdBase& Dialog)
{
    const QSignalBlocker block(FList);
    FList->clear();
    FIds.clear();
    for (const auto& [caption, id] : Fixed) {
        FList->addItem(caption);
        FIds.push_back(id);
    }
    AppendMapEventEntries(FList, FIds, Dialog.Map, Dialog.EventNumber, Dialog.Event);
}

// Changes Id itself when no entry has it: if event 7 is gone and the fallback is 0, Id becomes 0
// and that entry is selected. If the fallback has no entry either, the box shows no selection.
void TEvCmdEventList::Select(int32_t& Id, int32_t Fallback) const
{
    int entry = EntryOfId(FIds, Id);
    if (entry < 0) {
        Id = Fallback;
        entry = EntryOfId(FIds, Id);
    }
    const QSignalBlocker block(FList);
    FList->setCurrentIndex(entry);
}

int32_t TEvCmdEventList::IdAt(int Index) const
{
    return Index >= 0 && Index < int(FIds.size()) ? FIds[size_t(Index)] : 0;
}

void TEvCmdEventList::StoreIdOnSelect(int32_t& Field, std::function<bool()> Updating)
{
    // The handler keeps a reference to Field and a pointer to this object, so both must live as
    // long as the box can signal. An index of -1, sent when nothing is selected, leaves the field
    // alone.
    QObject::connect(FList, &QComboBox::currentIndexChanged, FList, [this, &Field, Updating](int Index) {
        if (!Updating() && Index >= 0)
            Field = IdAt(Index);
    });
}
