#include "TD_Animation.h"

#include <cstring>

// ---- TTavAnimationCellItem

namespace {
// Cells and frames come by the hundred thousand: their fields read and write inline.
using TCellFields = TCatalogFieldPack<
    TTavAnimationCellItem, FieldByte<1, &TTavAnimationCellItem::Visible, 1>,
    FieldInt<2, &TTavAnimationCellItem::Pattern, 0>, FieldInt<3, &TTavAnimationCellItem::X, 0>,
    FieldInt<4, &TTavAnimationCellItem::Y, 0>, FieldInt<5, &TTavAnimationCellItem::Zoom, 100>,
    FieldInt<6, &TTavAnimationCellItem::Red, 100>, FieldInt<7, &TTavAnimationCellItem::Green, 100>,
    FieldInt<8, &TTavAnimationCellItem::Blue, 100>, FieldInt<9, &TTavAnimationCellItem::Saturation, 100>,
    FieldInt<10, &TTavAnimationCellItem::Transparency, 0>>;
using TFrameFields =
    TCatalogFieldPack<TTavAnimationPatternItem, FieldRecord<1, &TTavAnimationPatternItem::Cells>>;
} // namespace

const TCatalogFieldTable& TTavAnimationCellItem::Fields() const
{
    return TCellFields::Table();
}

TTavAnimationCellItem& TTavAnimationCellItem::operator=(const TTavAnimationCellItem& other)
{
    Id = other.Id;
    Visible = other.Visible;
    Pattern = other.Pattern;
    X = other.X;
    Y = other.Y;
    Zoom = other.Zoom;
    Red = other.Red;
    Green = other.Green;
    Blue = other.Blue;
    Saturation = other.Saturation;
    Transparency = other.Transparency;
    return *this;
}

void TTavAnimationCellItem::LoadFromReader(TBerReader& reader)
{
    TTavAnimationCellItem::Clear();
    TCellFields::Read(*this, reader);
}

void TTavAnimationCellItem::SaveToWriter(TBerWriter& writer)
{
    TCellFields::Write(*this, writer);
}

void TTavAnimationCellItem::Clear()
{
    Visible = 1;
    Pattern = 0;
    X = 0;
    Y = 0;
    Zoom = Red = Green = Blue = Saturation = 100;
    Transparency = 0;
}

// ---- TTavAnimationPatternItem

const TCatalogFieldTable& TTavAnimationPatternItem::Fields() const
{
    return TFrameFields::Table();
}

void TTavAnimationPatternItem::LoadFromReader(TBerReader& reader)
{
    // The cells are read where they stand; a record without a cell list leaves none.
    Cells.MarkUnaccessed();
    ReadThen([this, &reader] { TFrameFields::Read(*this, reader); },
             [this] {
                 if (!Cells.AccessedSinceMark())
                     Cells.Clear();
             });
}

void TTavAnimationPatternItem::SaveToWriter(TBerWriter& writer)
{
    TFrameFields::Write(*this, writer);
}

// ---- TTavAnimationTimingItem

const TCatalogFieldTable& TTavAnimationTimingItem::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavAnimationTimingItem>,
                                          {
                                              FieldInt<1, &TTavAnimationTimingItem::Frame, 0>,
                                              FieldRecord<2, &TTavAnimationTimingItem::Sound>,
                                              FieldBuffer<3, &TTavAnimationTimingItem::FlashScope>,
                                              FieldInt<4, &TTavAnimationTimingItem::FlashRed, 31>,
                                              FieldInt<5, &TTavAnimationTimingItem::FlashGreen, 31>,
                                              FieldInt<6, &TTavAnimationTimingItem::FlashBlue, 31>,
                                              FieldInt<7, &TTavAnimationTimingItem::FlashPower, 31>,
                                              FieldInt<8, &TTavAnimationTimingItem::Extra, 0>,
                                          }};
    return table;
}

void TTavAnimationTimingItem::Clear()
{
    Frame = 0;
    Sound.Clear();
    FlashScope = 0;
    FlashRed = FlashGreen = FlashBlue = FlashPower = 31;
    Extra = 0;
}

// ---- TTavAnimationItem

const TCatalogFieldTable& TTavAnimationItem::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavAnimationItem>,
                                          {
                                              FieldString<1, &TTavAnimationItem::Name, true>,
                                              FieldString<2, &TTavAnimationItem::GraphicName, true>,
                                              FieldList<6, &TTavAnimationItem::Timings>,
                                              FieldBuffer<9, &TTavAnimationItem::Scope>,
                                              FieldBuffer<10, &TTavAnimationItem::Position>,
                                              FieldRecord<12, &TTavAnimationItem::Frames>,
                                          }};
    return table;
}

void TTavAnimationItem::Clear()
{
    ClearExceptFrames();
    ResetFrames();
}

void TTavAnimationItem::ClearExceptFrames()
{
    Name.clear();
    GraphicName.clear();
    Timings.Clear();
    Scope = 0;
    Position = 2;
    StoredBytes.clear();
    Changed = true;
}

void TTavAnimationItem::ResetFrames()
{
    // The 20 empty frames; frames 1 to 20 that are there already are emptied rather than made
    // anew, since every load of a record clears it first.
    bool defaultFrames = Frames.GetCount() == DefaultFrameCount;
    for (int i = 0; defaultFrames && i < DefaultFrameCount; ++i)
        defaultFrames = Frames.GetItem(i)->Id == i + 1;
    if (defaultFrames) {
        for (TTavAnimationPatternItem& frame : Frames)
            frame.Clear();
    } else {
        Frames.Clear();
        SetFrameCount(DefaultFrameCount);
    }
}

void TTavAnimationItem::ReadRecord(TBerReader& reader)
{
    ClearExceptFrames();
    Frames.MarkUnaccessed();
    ReadFieldsThen(reader, [this] {
        if (!Frames.AccessedSinceMark())
            ResetFrames();
    });
}

void TTavAnimationItem::LoadFromReader(TBerReader& reader)
{
    // The stored bytes are what the file held when they were last read or written; a file
    // changed behind that record is parsed.
    const size_t start = reader.Position();
    if (!Changed && !StoredBytes.empty() && reader.HasBytes(StoredBytes.size()) &&
        std::memcmp(reader.Data() + start, StoredBytes.data(), StoredBytes.size()) == 0) {
        reader.SetPosition(start + StoredBytes.size());
        return;
    }
    // In a damaged record a sub-list can run past its field into the bytes after the record;
    // the record's own bytes then do not hold what was read and would not read back once
    // saved elsewhere. Such an animation is written anew from its fields. Reading with the
    // record's end as a soft limit tells it.
    size_t end = 0;
    bool alone = FindRecordEnd(reader, end);
    if (alone) {
        TBerReader::TLimit own(reader, end);
        ReadRecord(reader);
        alone = !own.Passed() && reader.Position() == end;
    } else {
        ReadRecord(reader); // raises where the record is cut short
    }
    if (alone) {
        StoredBytes.assign(reader.Data() + start, end - start);
        Changed = false;
    } else {
        StoredBytes.clear();
        Changed = true;
    }
}

void TTavAnimationItem::SaveToWriter(TBerWriter& writer)
{
    if (Changed) {
        const size_t start = writer.Size();
        SaveFields(writer);
        StoredBytes.assign(writer.Data() + start, writer.Size() - start);
        Changed = false;
        return;
    }
    writer.WriteBuffer(StoredBytes.data(), StoredBytes.size());
}

void TTavAnimationItem::SetFrameCount(int n)
{
    const int count = Frames.GetCount();
    for (int id = count + 1; id <= n; ++id)
        Frames.GetOrCreate(id);
    for (int id = count; id > n && id >= 1; --id)
        Frames.DeleteById(id);
}

// ---- TTavAnimation

void TTavAnimation::LoadItemFrom(int index, TBerReader& reader)
{
    TTavAnimationItem* item = GetItem(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    item->Changed = true;
    item->LoadFromReader(reader);
    item->Changed = true;
}

void TTavAnimation::SaveItemTo(int index, TBerWriter& writer)
{
    TTavAnimationItem* item = GetItem(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    item->Changed = true;
    item->SaveToWriter(writer);
    item->Changed = true;
}

void TTavAnimation::LoadFromReader(TBerReader& reader)
{
    try {
        const int32_t count = reader.ReadBER();
        // Every item takes at least two bytes (its id and the closing 00).
        if (count < 0)
            throw EReadError();
        reader.Require(count);
        while (GetCount() > count)
            RemoveShift(GetItem(GetCount() - 1)->Id);
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = reader.ReadBER();
            TTavAnimationItem* item = GetById(id);
            if (!item) {
                // A new item (or a kept one taking its place) is parsed, as a new one would be.
                item = static_cast<TTavAnimationItem*>(GetOrCreateToRead(id));
                item->Changed = true;
            }
            item->LoadFromReader(reader);
        }
    } catch (...) {
        Clear();
        DropSpares();
        throw;
    }
    DropSpares();
}

void TTavAnimation::PrefetchAhead(int i) const
{
    // The items lie anywhere in memory, and each one's frames in a block of their own.
    constexpr int ItemDistance = 4;
    constexpr int FramesDistance = 2;
    if (i + ItemDistance < GetCount())
        PrefetchItem(GetItem(i + ItemDistance));
    if (i + FramesDistance < GetCount())
        GetItem(i + FramesDistance)->Frames.PrefetchContents();
}

void TTavAnimation::SaveToWriter(TBerWriter& writer)
{
    writer.WriteBER(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        PrefetchAhead(i);
        TTavAnimationItem* item = GetItem(i);
        writer.WriteBER(item->Id);
        item->SaveToWriter(writer);
    }
}
