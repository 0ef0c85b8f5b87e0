// The event layer of the map editor: everything done to what stands on a cell of the current
// map. A cell holds at most one map event (ids 1 to 5000) or one of the four start positions
// (60001 party, 60002 small ship, 60003 large ship, 60004 airship); EventValueAtCell
// (MapEditUtils.h) decides which. The layer creates and edits events through the event
// editor, copies, cuts, pastes and deletes events and start positions through clipboard format
// 563, places the start positions, and builds a teleport event in one step through the
// teleport command's dialog. After every change it calls OnChange.
//
// The event editor and the command dialogs live above the map editor, so the layer reaches
// them through hooks that the main window installs once (InstallEventLayerHooks of the event
// editor does it); without them, editing and the teleport event do nothing.
//
// Clipboard format 563: a 32-bit little-endian byte count n, then n bytes: the compressed
// integer 0 followed by the event's record, or the compressed integer 60001 to 60004 alone for
// a start position.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;
class TTavEventItem;
class TTavEventScriptList;
class TTavMap;
class TTavMapTree;
class TTavPicturedMap;

// What the event editor is handed.
struct TEventEditRequest {
    QWidget* Owner = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    int32_t EventNumber = 0;
    // The event to edit (the editor works on its own copy of it).
    TTavEventItem* Event = nullptr;
    // Apply starts enabled (for a new event, so that Apply can store it at once).
    bool ApplyEnabled = false;
    // OK and Apply store the edited event through this.
    std::function<void(TTavEventItem& Edited)> OnApply;
};

// What the dialog of a command code is handed when the layer runs it without a picker.
struct TCommandDialogRequest {
    int32_t Code = 0;
    QWidget* Owner = nullptr;
    TTavEventScriptList* Lines = nullptr;
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;
    // Out: the dialog wrote into the database (whether or not it was confirmed).
    bool DataBaseChanged = false;
};

struct TEventLayerHooks {
    // Shows the event editor modally.
    std::function<void(TEventEditRequest& Request)> EditEvent;
    // Runs the dialog of the code; true when it was confirmed. False when there is no dialog.
    std::function<bool(TCommandDialogRequest& Request)> RunCommandDialog;
};

// The hooks of the process (empty until installed).
const TEventLayerHooks& EventLayerHooks();
void SetEventLayerHooks(TEventLayerHooks Hooks);

// Clipboard format of map events and start positions.
inline constexpr unsigned ClipboardFormatMapEvent = 563;
// The texts of the start positions in the status bar.
QString StartPositionCaption(int Value);

// The block of an event (its record after the compressed integer 0).
std::string EncodeEventBlock(TTavEventItem& Event);
// The block of a start position (60001 to 60004).
std::string EncodeStartPositionBlock(int Value);
// Reads a block: Value becomes 0 with the event read into Event, or the start position's
// value. False, leaving Event as it was, for a damaged block: shorter than its count, a value
// that is neither 0 nor a start position, bytes left over after it, an event record that does
// not read whole, or an event without pages or with more than 100 or pages not numbered 1 to n.
bool DecodeEventBlock(const std::string& Block, int& Value, TTavEventItem& Event);

class TTavEventManager {
public:
    explicit TTavEventManager(QWidget* Owner);

    // The owner of the layer's dialogs (its window is their owner).
    QWidget* Owner;
    std::function<void()> OnChange;
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    // The cell of the last operation and what was found there.
    int CellX = 0;
    int CellY = 0;
    int32_t FoundId = 0;

    // Makes the cell the working cell and returns what stands there: an event id, a start
    // position's value, or 0.
    int32_t FindAtCell(int X, int Y);
    // For the status bar: "Hero", "Boat", "Ship" or "Airship" for a start position, the event's
    // name for an event, empty for nothing.
    QString GetCellInfo(int X, int Y);
    // The first id from 1 to 5000 that no event of the map uses; 0 when none is free.
    int32_t FirstFreeId() const;

    // Opens the event editor on the event of the cell, or on a new event for an empty cell
    // (its first page shows upper tile Tile). A start position is not an event: nothing opens.
    void EditEvent(int X, int Y, int Tile);
    // The editor's OK and Apply: stores the edited event under the id the editor was opened on,
    // at the working cell.
    void ApplyEditedEvent(TTavEventItem& Edited);
    void CopyEvent(int X, int Y);
    void CutEvent(int X, int Y);
    // Only on an empty cell with a free id; a damaged block pastes nothing.
    void PasteEvent(int X, int Y);
    // An event is removed; a start position goes to map 0 at (0, 0).
    void DeleteEvent(int X, int Y);
    // Only on an empty cell.
    void SetPartyStart(int X, int Y);
    // Asks which vehicle; on OK its start position becomes the cell.
    void SetVehicleStart(int X, int Y);
    // Only on an empty cell with a free id: a new event whose first page, started by the hero's
    // touch, erases the screen, teleports as the teleport dialog says and shows the screen.
    void NewTeleportEvent(int X, int Y);

private:
    QWidget* DialogOwner() const;
    void StoreEvent(int32_t Id, TTavEventItem& Source);
    void SetStartPosition(int Index);
    void Changed();
    // The id that the event editor opened last edits.
    int32_t FEditedId = 0;
};
