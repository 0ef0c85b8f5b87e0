/*
 * Holds event scripts as lists of lines and converts them to and from the binary command block
 * stored in a page's record. A line reads and writes its own code, indent, string and parameters,
 * and a list reads lines until the data ends. The base page class unpacks the block after its
 * fields are read and packs it again before they are saved, so edits belong in Commands: whatever
 * CommandBlock holds is replaced at the next save. Loading reuses lines and pages already
 * allocated, so a pointer kept across a load may show other content or be dangling.
 */
#include "TD_Event.h"

#include "AppAssert.h"

#include <algorithm>
#include <stdexcept>

// Insert passes GetCount() + 1 to allow the position after the last line: with 3 lines, index 3 is
// accepted and 4 throws.
static void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

// ---- TTavEventScriptLine

void TTavEventScriptLine::Assign(const TTavEventScriptLine& source)
{
    Code = source.Code;
    Indent = source.Indent;
    StringParam = source.StringParam;
    Params = source.Params;
}

// A negative count empties the list. Growing adds zeros at the end, shrinking cuts there, and the
// other values stay.
void TTavEventScriptLine::SetParamCount(int32_t n)
{
    Params.resize(static_cast<size_t>(std::max<int32_t>(n, 0)));
}

int32_t TTavEventScriptLine::GetParam(int32_t index) const
{
    return index >= 0 && index < ParamCount() ? Params[static_cast<size_t>(index)] : 0;
}

// An index outside the list is ignored and does not grow it, so SetParamCount has to come first.
void TTavEventScriptLine::SetParam(int32_t index, int32_t value)
{
    if (index >= 0 && index < ParamCount())
        Params[static_cast<size_t>(index)] = value;
}

void TTavEventScriptLine::LoadFromReader(TBerReader& reader)
{
    Code = reader.ReadBER();
    Indent = reader.ReadBER();
    reader.ReadBERString(StringParam);
    const int32_t count = reader.ReadBER();
    // Every parameter takes at least one byte.
    reader.Require(count);
    // Reached after the Require check, so a damaged count such as 2000000000 in a short block does
    // not cause a huge allocation.
    SetParamCount(count);
    for (int32_t& p : Params)
        p = reader.ReadBER();
}

void TTavEventScriptLine::SaveToWriter(TBerWriter& writer) const
{
    writer.WriteBER(Code);
    writer.WriteBER(Indent);
    writer.WriteBERString(StringParam);
    writer.WriteBER(ParamCount());
    for (int32_t p : Params)
        writer.WriteBER(p);
}

void TTavEventScriptLine::LoadFromStream(TStream& stream)
{
    ReadFromStream(stream, [this](TBerReader& reader) { LoadFromReader(reader); });
}

void TTavEventScriptLine::SaveToStream(TStream& stream) const
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveToWriter(writer); });
}

// ---- TTavEventScriptList

TTavEventScriptLine* TTavEventScriptList::GetLine(int index) const
{
    CheckIndex(index, GetCount());
    return lines_[static_cast<size_t>(index)].get();
}

// The list owns the line. The returned pointer survives later additions, since a growing vector
// moves the unique_ptrs and not the lines.
TTavEventScriptLine* TTavEventScriptList::Add(std::unique_ptr<TTavEventScriptLine> line)
{
    lines_.push_back(std::move(line));
    return lines_.back().get();
}

TTavEventScriptLine* TTavEventScriptList::Add(int32_t code, int32_t indent, std::string stringParam,
                                              std::initializer_list<int32_t> params)
{
    return Add(std::make_unique<TTavEventScriptLine>(code, indent, std::move(stringParam), params));
}

TTavEventScriptLine* TTavEventScriptList::Insert(int index, std::unique_ptr<TTavEventScriptLine> line)
{
    CheckIndex(index, GetCount() + 1);
    return lines_.insert(lines_.begin() + index, std::move(line))->get();
}

void TTavEventScriptList::Delete(int index)
{
    CheckIndex(index, GetCount());
    lines_.erase(lines_.begin() + index);
}

// Inserts copies of source before index, all shifted alike so that the first lands at the indent
// of the line there plus extra. At the end of the list the last line's indent counts, in an empty
// list 0. With that line at 2, extra 1 and source indents 0, 1, 0, delta is 3 and the copies get
// 3, 4, 3.
void TTavEventScriptList::InsertLines(int index, const TTavEventScriptList& source, int32_t extra)
{
    AppAssert(index >= 0 && index <= GetCount(), "TD_Event", 393);
    AppAssert(source.GetCount() > 0, "TD_Event", 394);
    // Copy first: source may be this list.
    const int32_t base =
        GetCount() == 0 ? 0 : lines_[static_cast<size_t>(std::min(index, GetCount() - 1))]->Indent;
    const int32_t delta = base + extra - source.lines_.front()->Indent;
    std::vector<std::unique_ptr<TTavEventScriptLine>> copies;
    copies.reserve(source.lines_.size());
    for (const auto& line : source.lines_) {
        auto copy = std::make_unique<TTavEventScriptLine>();
        copy->Assign(*line);
        copy->Indent = line->Indent + delta;
        copies.push_back(std::move(copy));
    }
    lines_.insert(lines_.begin() + index, std::make_move_iterator(copies.begin()),
                  std::make_move_iterator(copies.end()));
}

void TTavEventScriptList::LoadFromReader(TBerReader& reader)
{
    // The lines there are already are read into (a line's read sets all of it), the others
    // made; a line cut short is dropped with those after it.
    size_t count = 0;
    try {
        while (!reader.AtEnd()) {
            if (count == lines_.size()) {
                if (spare_.empty()) {
                    lines_.push_back(std::make_unique<TTavEventScriptLine>());
                } else {
                    // SetEndLineOnly stores lines from the end backwards, so taking from the back
                    // restores their order: of A, B, C it keeps A and stores C, then B, and B
                    // returns first. Each line thus tends to meet text and parameters like its
                    // last ones.
                    lines_.push_back(std::move(spare_.back()));
                    spare_.pop_back();
                }
            }
            PrefetchAhead(count);
            lines_[count]->LoadFromReader(reader);
            ++count;
        }
    } catch (...) {
        lines_.resize(count);
        spare_.clear();
        throw;
    }
    // Lines left from earlier content go here: 10 before and 4 in the data leave 4.
    lines_.resize(count);
    spare_.clear();
}

// Reduces the script to a single line with code 0. The others wait in spare_ so that the next read
// can refill them; that read then empties spare_, whether it succeeds or fails.
void TTavEventScriptList::SetEndLineOnly()
{
    while (lines_.size() > 1) {
        spare_.push_back(std::move(lines_.back()));
        lines_.pop_back();
    }
    if (lines_.empty())
        lines_.push_back(std::make_unique<TTavEventScriptLine>());
    TTavEventScriptLine& line = *lines_[0];
    line.Code = 0;
    line.Indent = 0;
    line.StringParam.clear();
    line.Params.clear();
}

void TTavEventScriptList::LoadFromStream(TStream& stream)
{
    ReadFromStream(stream, [this](TBerReader& reader) { LoadFromReader(reader); });
}

void TTavEventScriptList::PrefetchAhead(size_t k) const
{
    constexpr size_t LineDistance = 6;
    constexpr size_t ContentDistance = 3;
    if (k + LineDistance < lines_.size())
        __builtin_prefetch(lines_[k + LineDistance].get(), 1);
    if (k + ContentDistance < lines_.size()) {
        const TTavEventScriptLine& line = *lines_[k + ContentDistance];
        __builtin_prefetch(line.Params.data(), 1);
        __builtin_prefetch(line.StringParam.data(), 1);
    }
}

void TTavEventScriptList::SaveToWriter(TBerWriter& writer) const
{
    for (size_t k = 0; k < lines_.size(); ++k) {
        PrefetchAhead(k);
        lines_[k]->SaveToWriter(writer);
    }
}

void TTavEventScriptList::SaveToStream(TStream& stream) const
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveToWriter(writer); });
}

// ---- TTavBaseEventPageItem

void TTavBaseEventPageItem::Clear()
{
    // Four zero bytes read as code 0, indent 0, an empty string and no parameters, which is the
    // one line SetEndLineOnly leaves. Block, size and lines have to agree here.
    CommandBlock.assign(4, '\0');
    CommandBlockSize = 4;
    if (!commandsReadNext_)
        Commands.SetEndLineOnly(); // what unpacking the block gives
}

void TTavBaseEventPageItem::LoadFromReader(TBerReader& reader)
{
    // The lines are parsed anew from the block once the record is read (a record without a
    // block gives Clear's block), so Clear leaves them; they are emptied as Clear would if
    // the record cannot be read.
    commandsReadNext_ = true;
    try {
        Clear();
    } catch (...) {
        commandsReadNext_ = false;
        throw;
    }
    // The flag must be down again by now, or a later Clear would reset the block and keep the old
    // lines.
    commandsReadNext_ = false;
    try {
        ReadFields(reader);
    } catch (...) {
        Commands.SetEndLineOnly();
        throw;
    }
    // The size field and the block are stored apart (an empty list is stored as size 0,
    // which is left out and comes back as 4); the block's own length is what counts.
    CommandBlockSize = static_cast<int32_t>(CommandBlock.size());
    UnpackCommands();
}

void TTavBaseEventPageItem::SaveToWriter(TBerWriter& writer)
{
    PackCommands();
    SaveFields(writer);
}

// Throws on a damaged block. The lines before the damage stay in Commands, since the list drops
// the broken line and those after it.
void TTavBaseEventPageItem::UnpackCommands()
{
    TBerReader block(CommandBlock);
    Commands.LoadFromReader(block);
}

void TTavBaseEventPageItem::PackCommands()
{
    // The string is moved into the writer and comes back through Take, so CommandBlock must not be
    // read in between. An empty list gives size 0.
    TBerWriter block(std::move(CommandBlock));
    Commands.SaveToWriter(block);
    CommandBlock = block.Take();
    CommandBlockSize = static_cast<int32_t>(CommandBlock.size());
}

// ---- TTavEventCondition

const TCatalogFieldTable& TTavEventCondition::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavEventCondition>,
                                          {
                                              FieldBuffer<1, &TTavEventCondition::Flags>,
                                              FieldInt<2, &TTavEventCondition::SwitchAId, 1>,
                                              FieldInt<3, &TTavEventCondition::SwitchBId, 1>,
                                              FieldInt<4, &TTavEventCondition::VariableId, 1>,
                                              FieldInt<5, &TTavEventCondition::VariableValue, 0>,
                                              FieldInt<6, &TTavEventCondition::ItemId, 1>,
                                              FieldInt<7, &TTavEventCondition::HeroId, 0>,
                                              FieldInt<8, &TTavEventCondition::TimerSeconds, 0>,
                                          }};
    return table;
}

void TTavEventCondition::Clear()
{
    Flags = 0;
    SwitchAId = 1;
    SwitchBId = 1;
    VariableId = 1;
    VariableValue = 0;
    ItemId = 1;
    HeroId = 1;
    TimerSeconds = 0;
}

// ---- TTavEventPageItem

const TCatalogFieldTable& TTavEventPageItem::Fields() const
{
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavEventPageItem>,
        {
            FieldRecord<2, &TTavEventPageItem::Condition>,
            FieldString<21, &TTavEventPageItem::GraphicName, true>,
            FieldInt<22, &TTavEventPageItem::GraphicIndex, 0>,
            FieldBuffer<23, &TTavEventPageItem::Direction>,
            FieldInt<24, &TTavEventPageItem::Pattern, 1>,
            FieldBuffer<25, &TTavEventPageItem::Translucent>,
            FieldBuffer<31, &TTavEventPageItem::MoveType>,
            FieldInt<32, &TTavEventPageItem::MoveFrequency, 3>,
            FieldBuffer<33, &TTavEventPageItem::Trigger>,
            FieldBuffer<34, &TTavEventPageItem::Priority>,
            FieldBuffer<35, &TTavEventPageItem::NoOverlap>,
            FieldBuffer<36, &TTavEventPageItem::AnimationType>,
            FieldInt<37, &TTavEventPageItem::MoveSpeed, 3>,
            FieldRecord<41, &TTavEventPageItem::MoveRoute>,
            FieldInt<51, &TTavEventPageItem::CommandBlockSize, 0>,
            FieldBlock<52, &TTavEventPageItem::CommandBlock, &TTavEventPageItem::CommandBlockSize>,
        }};
    return table;
}

void TTavEventPageItem::Clear()
{
    Condition.Clear();
    MoveRoute.Clear();
    GraphicName.clear();
    GraphicIndex = 0;
    Direction = 2;
    Pattern = 1;
    Translucent = 0;
    MoveType = 0;
    MoveFrequency = 3;
    Trigger = 0;
    Priority = 0;
    NoOverlap = 0;
    AnimationType = 0;
    MoveSpeed = 3;
    // Resets the script's block and size, and its lines too unless a load is about to parse them
    // anew.
    TTavBaseEventPageItem::Clear();
}

// ---- TTavEventItem

const TCatalogFieldTable& TTavEventItem::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavEventItem>,
                                          {
                                              FieldString<1, &TTavEventItem::Name, true>,
                                              FieldInt<2, &TTavEventItem::X, 0>,
                                              FieldInt<3, &TTavEventItem::Y, 0>,
                                              FieldList<5, &TTavEventItem::Pages>,
                                          }};
    return table;
}

void TTavEventItem::Clear()
{
    Name.clear();
    X = 0;
    Y = 0;
    // One empty page with id 1; a sole page 1 is emptied rather than made anew, since every
    // load of a record clears it first.
    if (Pages.GetCount() == 1 && Pages.GetItem(0)->Id == 1) {
        // The page's own Clear does not touch Name, so a reused page would otherwise keep its old
        // one.
        Pages.GetItem(0)->Name.clear();
        Pages.GetItem(0)->Clear();
        return;
    }
    // Reached with no page, with several, or with a sole page of another id; these are dropped and
    // page 1 is created.
    Pages.Clear();
    Pages.GetOrCreate(1);
}
