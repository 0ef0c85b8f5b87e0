/*
 * Carries out what the user does to one map cell. The operations that take a cell first look it up
 * with FindAtCell, which also remembers it as the working cell; StoreEvent and SetStartPosition
 * later write to that remembered cell, so a lookup has to come before them. Editing and the
 * teleport event leave through the process-wide hooks and work on a local event, which reaches the
 * map when it is confirmed. Clipboard traffic passes through the block encoders and
 * DecodeEventBlock, and a completed change ends in Changed.
 */
#include "MapEventManager.h"

#include "Ber.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "CountedBlock.h"
#include "MapEditUtils.h"
#include "MapGraphics.h"
#include "MapShiftDialogs.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_MapTree.h"

#include <QWidget>

#include <cstdio>

namespace {

TEventLayerHooks& Hooks()
{
    // Built on the first call, so hooks can be installed during start-up whatever the order in
    // which other static objects are constructed.
    static TEventLayerHooks hooks;
    return hooks;
}

constexpr int32_t TeleportCode = 10810;
constexpr int32_t EraseScreenCode = 11010;
constexpr int32_t ShowScreenCode = 11020;
constexpr int MaxPages = 100;

bool IsStartPosition(int Value)
{
    return Value >= StartPosPartyValue && Value <= StartPosAirshipValue;
}

std::string DefaultEventName(int32_t Id)
{
    char name[16];
    // Pads to four digits, so id 7 gives "EV0007". Even a ten-digit number with a sign fits the 16
    // bytes.
    std::snprintf(name, sizeof name, "EV%.4d", Id);
    return name;
}

// A name of the form "EV" and four digits with a value above 0: a default name of another id.
bool IsDefaultEventName(const std::string& Name)
{
    if (Name.size() != 6 || Name.compare(0, 2, "EV") != 0)
        return false;
    int value = 0;
    for (size_t i = 2; i < 6; ++i) {
        if (Name[i] < '0' || Name[i] > '9')
            return false;
        // Builds the number digit by digit: "EV0120" gives 120, while "EV0000" gives 0 and so does
        // not count as a default name.
        value = value * 10 + (Name[i] - '0');
    }
    return value > 0;
}

} // namespace

const TEventLayerHooks& EventLayerHooks()
{
    return Hooks();
}

void SetEventLayerHooks(TEventLayerHooks NewHooks)
{
    Hooks() = std::move(NewHooks);
}

QString StartPositionCaption(int Value)
{
    switch (Value) {
    case StartPosPartyValue:
        return QStringLiteral("Hero");
    case StartPosPartyValue + 1:
        return QStringLiteral("Boat");
    case StartPosPartyValue + 2:
        return QStringLiteral("Ship");
    case StartPosAirshipValue:
        return QStringLiteral("Airship");
    default:
        return {};
    }
}

// ---- Clipboard blocks

std::string EncodeEventBlock(TTavEventItem& Event)
{
    TMemoryStream stream;
    // The leading 0 marks an event record. DecodeEventBlock tells it from a start position by this
    // value.
    WriteBER(stream, 0);
    Event.SaveToStream(stream);
    return MakeCountedBlock(stream.Bytes());
}

std::string EncodeStartPositionBlock(int Value)
{
    TMemoryStream stream;
    WriteBER(stream, Value);
    return MakeCountedBlock(stream.Bytes());
}

bool DecodeEventBlock(const std::string& Block, int& Value, TTavEventItem& Event)
{
    std::string bytes;
    if (!ReadCountedBlock(Block, bytes))
        return false;
    TMemoryStream stream(bytes);
    // Reads into a scratch event, because a record can fail halfway and the caller's event must
    // then stay untouched.
    TTavEventItem read(Event.Id);
    int32_t value = 0;
    try {
        value = ReadBER(stream);
        if (value == 0)
            read.LoadFromStream(stream);
        else if (!IsStartPosition(value))
            return false;
    } catch (const EStreamError&) {
        return false;
    }
    if (stream.Position() != stream.Size())
        return false;
    if (value == 0) {
        const int pages = read.Pages.GetCount();
        if (pages < 1 || pages > MaxPages)
            return false;
        // Page ids have to follow their positions: three pages numbered 1, 2, 3 pass, but 1, 3, 4
        // are refused at the second page.
        for (int i = 0; i < pages; ++i)
            if (read.Pages.GetItem(i)->Id != i + 1)
                return false;
        Event.Assign(read);
    }
    Value = value;
    return true;
}

// ---- TTavEventManager

TTavEventManager::TTavEventManager(QWidget* Owner) : Owner(Owner) {}

QWidget* TTavEventManager::DialogOwner() const
{
    return Owner ? Owner->window() : nullptr;
}

void TTavEventManager::Changed()
{
    if (OnChange)
        OnChange();
}

int32_t TTavEventManager::FindAtCell(int X, int Y)
{
    CellX = X;
    CellY = Y;
    // Negative results become 0, so callers need a single test for an empty cell.
    FoundId = std::max(EventValueAtCell(MapTree, Map, X, Y), 0);
    return FoundId;
}

QString TTavEventManager::GetCellInfo(int X, int Y)
{
    const int32_t found = FindAtCell(X, Y);
    if (IsStartPosition(found))
        return StartPositionCaption(found);
    if (found > 0)
        if (const TTavEventItem* event = Map->Events.GetById(found))
            return CodePageToUnicode(event->Name);
    return {};
}

int32_t TTavEventManager::FirstFreeId() const
{
    if (!Map)
        return 0;
    // Takes the lowest gap, so ids freed by deletion are used again: with 1, 2 and 4 taken the
    // result is 3.
    for (int32_t id = 1; id <= MaxEventId; ++id)
        if (!Map->Events.GetById(id))
            return id;
    return 0;
}

void TTavEventManager::StoreEvent(int32_t Id, TTavEventItem& Source)
{
    TTavEventItem* target = Map->Events.GetOrCreate(Id);
    target->Assign(Source);
    // The position is set after Assign because the source may bring another one, such as the cell
    // a pasted event was copied from.
    target->X = CellX;
    target->Y = CellY;
}

void TTavEventManager::SetStartPosition(int Index)
{
    // Index is the start position's value minus 60001: 0 for the party, 1 to 3 for the vehicles.
    // The map and cell are overwritten, so the position moves here from wherever it was.
    TTavMapStartPosition& starts = MapTree->StartPositions;
    starts.SetMapId(Index, Map->Id);
    starts.SetX(Index, CellX);
    starts.SetY(Index, CellY);
}

void TTavEventManager::EditEvent(int X, int Y, int Tile)
{
    int32_t id = FindAtCell(X, Y);
    const TEventLayerHooks& hooks = EventLayerHooks();
    if (!Map || !MapTree || IsStartPosition(id) || !hooks.EditEvent)
        return;
    const bool isNew = id == 0;
    if (isNew)
        id = FirstFreeId();
    if (id == 0)
        return;
    TTavEventItem event(id);
    // The editor gets a local copy, so cancelling leaves the map as it was. If the id found has no
    // event behind it, a default event is prepared under that id.
    if (TTavEventItem* existing = isNew ? nullptr : Map->Events.GetById(id)) {
        event.Assign(*existing);
    } else {
        event.Name = DefaultEventName(id);
        // Relies on a newly constructed event already having page 1; the pointer is used without a
        // test.
        TTavEventPageItem* page = event.Pages.GetById(1);
        page->GraphicName.clear();
        // A pattern that holds no upper tile shows the first one.
        page->GraphicIndex = std::max(Tile, 0);
    }
    event.X = X;
    event.Y = Y;
    // Must be set before the hook runs, since Apply can call ApplyEditedEvent while the editor is
    // still open.
    FEditedId = id;
    TEventEditRequest request;
    request.Owner = DialogOwner();
    request.MapTree = MapTree;
    request.Map = Map;
    request.EventNumber = id;
    request.Event = &event;
    request.ApplyEnabled = isNew;
    request.OnApply = [this](TTavEventItem& Edited) { ApplyEditedEvent(Edited); };
    hooks.EditEvent(request);
}

void TTavEventManager::ApplyEditedEvent(TTavEventItem& Edited)
{
    if (!Map || FEditedId == 0)
        return;
    // Apply followed by OK stores twice under the same id, which overwrites and adds no second
    // event. The target is the working cell, so a lookup of another cell in between would move the
    // event.
    StoreEvent(FEditedId, Edited);
    Map->LoadCharSetGraphics();
    Changed();
}

void TTavEventManager::CopyEvent(int X, int Y)
{
    const int32_t found = FindAtCell(X, Y);
    if (found == 0)
        return;
    if (IsStartPosition(found)) {
        ClipboardSetBlock(ClipboardFormatMapEvent, EncodeStartPositionBlock(found));
        return;
    }
    if (TTavEventItem* event = Map->Events.GetById(found))
        ClipboardSetBlock(ClipboardFormatMapEvent, EncodeEventBlock(*event));
}

void TTavEventManager::CutEvent(int X, int Y)
{
    // The copy has to come first, as the deletion removes what it reads.
    CopyEvent(X, Y);
    DeleteEvent(X, Y);
}

void TTavEventManager::PasteEvent(int X, int Y)
{
    if (FindAtCell(X, Y) != 0 || !Map || !MapTree)
        return;
    const int32_t id = FirstFreeId();
    if (id == 0)
        return;
    std::string block;
    if (!ClipboardGetBlock(ClipboardFormatMapEvent, block))
        return;
    TTavEventItem pasted(id);
    int value = 0;
    if (!DecodeEventBlock(block, value, pasted))
        return;
    if (IsStartPosition(value)) {
        SetStartPosition(value - StartPosPartyValue);
        Changed();
        return;
    }
    // An event copied as "EV0003" and pasted under id 7 becomes "EV0007", while a name the user
    // chose is kept. An empty name gets the default too.
    if (IsDefaultEventName(pasted.Name))
        pasted.Name.clear();
    if (pasted.Name.empty())
        pasted.Name = DefaultEventName(id);
    StoreEvent(id, pasted);
    // Acquires once per page that names a graphic, so two pages with the same name acquire it
    // twice.
    for (int i = 0; i < pasted.Pages.GetCount(); ++i) {
        const std::string& name = pasted.Pages.GetItem(i)->GraphicName;
        if (!name.empty())
            Map->CharSetGraphic.Acquire(name);
    }
    Changed();
}

void TTavEventManager::DeleteEvent(int X, int Y)
{
    const int32_t found = FindAtCell(X, Y);
    if (found == 0)
        return;
    if (IsStartPosition(found))
        MapTree->StartPositions.ClearPosition(found - StartPosPartyValue);
    else
        Map->Events.DeleteById(found);
    Changed();
}

void TTavEventManager::SetPartyStart(int X, int Y)
{
    if (FindAtCell(X, Y) != 0 || !Map || !MapTree)
        return;
    SetStartPosition(0);
    Changed();
}

void TTavEventManager::SetVehicleStart(int X, int Y)
{
    // Called to set the working cell for SetStartPosition. Its result is ignored, so a vehicle may
    // be placed on an occupied cell.
    FindAtCell(X, Y);
    if (!Map || !MapTree)
        return;
    int vehicle = 1;
    // The answer serves directly as the start position index: 2 stands for value 60003. Index 0
    // belongs to the party and is refused here.
    if (!AskVehicle(DialogOwner(), vehicle) || vehicle < 1 || vehicle > 3)
        return;
    SetStartPosition(vehicle);
    Changed();
}

void TTavEventManager::NewTeleportEvent(int X, int Y)
{
    const TEventLayerHooks& hooks = EventLayerHooks();
    if (FindAtCell(X, Y) != 0 || !Map || !MapTree || !hooks.RunCommandDialog)
        return;
    const int32_t id = FirstFreeId();
    if (id == 0)
        return;
    TTavEventItem fresh(id);
    fresh.Name = DefaultEventName(id);
    fresh.X = X;
    fresh.Y = Y;
    TTavEventScriptList lines;
    TCommandDialogRequest request;
    request.Code = TeleportCode;
    request.Owner = DialogOwner();
    request.Lines = &lines;
    request.EventNumber = id;
    request.Event = &fresh;
    request.MapTree = MapTree;
    request.Map = Map;
    const bool ok = hooks.RunCommandDialog(request);
    if (ok && lines.GetCount() > 0) {
        TTavEventPageItem* page = fresh.Pages.GetById(1);
        // The dialog's lines go in first, then the erase command pushes them down by one, and the
        // show command lands behind them. One teleport line gives erase at 0, teleport at 1 and
        // show at 2. The count is read again after InsertLines, so that call must leave the list
        // filled.
        page->Commands.InsertLines(0, lines, 0);
        page->Commands.Insert(0, std::make_unique<TTavEventScriptLine>(EraseScreenCode, 0, "",
                                                                       std::initializer_list<int32_t>{-1}));
        page->Commands.Insert(
            1 + lines.GetCount(),
            std::make_unique<TTavEventScriptLine>(ShowScreenCode, 0, "", std::initializer_list<int32_t>{-1}));
        page->Trigger = 1;
        StoreEvent(id, fresh);
        Map->LoadCharSetGraphics();
        Changed();
    }
    // Stands outside the confirmed branch because the dialog may have changed the database before
    // it was cancelled.
    if (request.DataBaseChanged && DataBase)
        DataBase->Save();
}
