// Event scripts and map events.
//
// An event script is a list of command lines (code, indent, text parameter, integer
// parameters). Holders of a script (map event pages, common events, battle event pages)
// keep the packed command block beside the parsed list: editors change only the list, and
// the block is rebuilt from it on every save.
//
// Packed block: per line its code, indent, text (length-prefixed), parameter count and each
// parameter, as compressed integers; no line count and no end mark.
#pragma once

#include "Catalog.h"
#include "TD_MoveRoute.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TTavEventScriptLine {
public:
    TTavEventScriptLine() = default;
    // Lines made one by one come from the record pools (RecordPool.h).
    static void* operator new(size_t size) { return RecordPoolAllocate(size); }
    static void operator delete(void* block, size_t size) noexcept { RecordPoolFree(block, size); }
    TTavEventScriptLine(int32_t code, int32_t indent, std::string stringParam = {},
                        std::initializer_list<int32_t> params = {})
        : Code(code), Indent(indent), StringParam(std::move(stringParam)), Params(params)
    {
    }

    void Assign(const TTavEventScriptLine& source);
    int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
    // Resizes the parameters; entries up to the smaller count keep their values.
    void SetParamCount(int32_t n);
    // 0 at or past the count.
    int32_t GetParam(int32_t index) const;
    // Does nothing at or past the count.
    void SetParam(int32_t index, int32_t value);

    // The packed form of one line.
    void LoadFromReader(TBerReader& reader);
    void SaveToWriter(TBerWriter& writer) const;
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    int32_t Code = 0;
    int32_t Indent = 0;
    std::string StringParam;
    std::vector<int32_t> Params;
};

class TTavEventScriptList {
public:
    TTavEventScriptList() = default;
    TTavEventScriptList(const TTavEventScriptList&) = delete;
    TTavEventScriptList& operator=(const TTavEventScriptList&) = delete;

    int GetCount() const { return static_cast<int>(lines_.size()); }
    // The line at a 0-based index; std::out_of_range outside the list.
    TTavEventScriptLine* GetLine(int index) const;
    TTavEventScriptLine* Add(std::unique_ptr<TTavEventScriptLine> line);
    TTavEventScriptLine* Add(int32_t code, int32_t indent, std::string stringParam = {},
                             std::initializer_list<int32_t> params = {});
    TTavEventScriptLine* Insert(int index, std::unique_ptr<TTavEventScriptLine> line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    // Inserts copies of source's lines at index, re-indented so that the first one gets the
    // indent of the line at index (the last line at the end; 0 in an empty list) plus extra.
    // Raises EAssertionFailed (TD_Event) when index is past the count or source is empty.
    void InsertLines(int index, const TTavEventScriptList& source, int32_t extra);
    // The list of a block of one code-0 line, as parsing that block gives.
    void SetEndLineOnly();
    // Clears the list, then parses lines from the position to the end. A line cut short
    // raises EReadError; the lines before it stay.
    void LoadFromReader(TBerReader& reader);
    void LoadFromStream(TStream& stream);
    // Appends the packed form of every line.
    void SaveToWriter(TBerWriter& writer) const;
    void SaveToStream(TStream& stream) const;

private:
    // Asks the processor to fetch, while line k is read or written, the lines a few places
    // ahead and the parameters and text of the nearer ones: the lines lie anywhere in memory.
    void PrefetchAhead(size_t k) const;

    std::vector<std::unique_ptr<TTavEventScriptLine>> lines_;
    // Lines dropped by SetEndLineOnly, read into again by the next parse of a block.
    std::vector<std::unique_ptr<TTavEventScriptLine>> spare_;
};

// Base of the records that hold an event script. Derived classes store CommandBlockSize as an
// integer field (default 0) and CommandBlock as a block of that size under their own pair of
// ids, call this Clear from their own, and describe no other script field.
class TTavBaseEventPageItem : public TCatalogItem {
public:
    explicit TTavBaseEventPageItem(int32_t id) : TCatalogItem(id) {}

    // A block of four zero bytes: one code-0 line.
    void Clear() override;
    // The record load, then the block parsed into Commands.
    void LoadFromReader(TBerReader& reader) override;
    // Commands packed into the block, then the record save.
    void SaveToWriter(TBerWriter& writer) override;

    void UnpackCommands();
    void PackCommands();

    int32_t CommandBlockSize = 0;
    std::string CommandBlock;
    TTavEventScriptList Commands;

private:
    // Set while the record load clears the record: the lines are parsed anew after it.
    bool commandsReadNext_ = false;
};

// Start conditions of an event page.
class TTavEventCondition : public TCatalogBaseItem {
public:
    enum : uint8_t {
        SwitchAFlag = 1,
        SwitchBFlag = 2,
        VariableFlag = 4,
        ItemFlag = 8,
        HeroFlag = 16,
        TimerFlag = 32,
    };

    TTavEventCondition() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    // The timer as the editor shows it: whole minutes and the seconds beyond them.
    int32_t TimerMinutes() const { return TimerSeconds / 60; }
    int32_t TimerSecondsOfMinute() const { return TimerSeconds % 60; }
    void SetTimer(int32_t minutes, int32_t seconds) { TimerSeconds = minutes * 60 + seconds; }

    uint8_t Flags;
    int32_t SwitchAId;
    int32_t SwitchBId;
    int32_t VariableId;
    int32_t VariableValue;
    int32_t ItemId;
    int32_t HeroId;
    int32_t TimerSeconds;
};

class TTavEventPageItem : public TTavBaseEventPageItem {
public:
    explicit TTavEventPageItem(int32_t id) : TTavBaseEventPageItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    // Without a picture name the page shows this upper-layer tile.
    int32_t UpperTileId() const { return 10000 + GraphicIndex; }

    TTavEventCondition Condition;
    std::string GraphicName;
    int32_t GraphicIndex;
    uint8_t Direction;
    int32_t Pattern;
    uint8_t Translucent;
    uint8_t MoveType;
    int32_t MoveFrequency;
    uint8_t Trigger;
    uint8_t Priority;
    uint8_t NoOverlap;
    uint8_t AnimationType;
    int32_t MoveSpeed;
    TTavMoveRoute MoveRoute;
};

// The pages of one event, ids 1 to n.
class TTavEventPage : public TCatalogOf<TTavEventPageItem> {
public:
    TTavEventPage() { ReuseItems(); }
};

class TTavEventItem : public TCatalogItem {
public:
    explicit TTavEventItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    // Name and position cleared, one page with id 1.
    void Clear() override;

    int32_t X;
    int32_t Y;
    TTavEventPage Pages;
};

// The events of a map, ids 1 to 5000 with gaps.
class TTavEvent : public TCatalogOf<TTavEventItem> {
public:
    TTavEvent() { ReuseItems(); }
};
