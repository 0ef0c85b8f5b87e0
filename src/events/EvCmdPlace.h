// What the place and vehicle commands share: the default place of a new command, the captions of
// a place, the map place picker run from a command dialog, and the list of the map's events.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class TFormEvCmdBase;
class TTavEventItem;
class TTavMap;
class TTavMapTree;

// A map id and a cell on it.
struct TEvCmdPlace {
    int32_t MapId = 0;
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TEvCmdPlace&) const = default;
};

// The default place of a new command: Map's id, and the cell of the edited event, else the cell
// near the view position of the map tree's active item (nine cells right, seven down of its
// top-left corner) kept inside Map.
TEvCmdPlace DefaultEvCmdPlace(const TTavMap* Map, const TTavEventItem* Event, const TTavMapTree* MapTree);

// Whether the map tree has an item with the id (ids of 0 or below never count).
bool HasMapItem(const TTavMapTree* MapTree, int32_t MapId);
// "%.4d:%s" with the id and the map's name; "?" for a map that the tree lacks.
std::string MapCaption(const TTavMapTree* MapTree, int32_t MapId);
// "%.4d:%s (%.3d,%.3d)".
std::string PlaceCaption(const TTavMapTree* MapTree, const TEvCmdPlace& Place);
// "(%.3d,%.3d)".
std::string CellCaption(int32_t X, int32_t Y);

struct TMapPickerSetup {
    QString Caption;
    // Only a cell of the dialog's map can be chosen.
    bool MapLocked = false;
    bool ShowAreas = false;
    bool CellRequired = true;
    // The picker opens with Place's cell; otherwise (and for a map that the tree lacks, unless
    // the map is locked) with none.
    bool PresetCell = true;
};
// Runs the map place picker owned by Dialog on its map tree, showing its map in place of the
// file; the map shown first is Place's (Dialog's own map when locked). On OK Place holds the
// chosen map and cell and the result is true; otherwise Place is unchanged.
bool RunMapPlacePicker(TFormEvCmdBase& Dialog, const TMapPickerSetup& Setup, TEvCmdPlace& Place);

// A list of events to choose from: fixed entries first, then every event of the map in id
// order with its name (the edited copy's name for the edited event), each entry with its id.
class TEvCmdEventList {
public:
    explicit TEvCmdEventList(QComboBox* List) : FList(List) {}

    // Fills the list without running its change handlers.
    void Fill(const std::vector<std::pair<QString, int32_t>>& Fixed, const TFormEvCmdBase& Dialog);
    // Selects the entry of Id; an id the list lacks becomes Fallback, whose entry is selected.
    void Select(int32_t& Id, int32_t Fallback) const;
    // The id of an entry; 0 outside the list.
    int32_t IdAt(int Index) const;
    // Unless Updating, choosing an entry stores its id in Field.
    void StoreIdOnSelect(int32_t& Field, std::function<bool()> Updating);
    const std::vector<int32_t>& Ids() const { return FIds; }
    QComboBox* List() const { return FList; }

private:
    QComboBox* FList;
    std::vector<int32_t> FIds;
};

// The ids 10001 to 10005 that stand for the hero, the three vehicles and the running event.
namespace EvCmdCharacter {
inline constexpr int32_t Hero = 10001;
inline constexpr int32_t SmallShip = 10002;
inline constexpr int32_t BigShip = 10003;
inline constexpr int32_t Airship = 10004;
inline constexpr int32_t ThisEvent = 10005;
} // namespace EvCmdCharacter
