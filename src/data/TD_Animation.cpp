#include "TD_Animation.h"

#include <cstring>

// ---- TTavAnimationCellItem

const TCatalogFieldTable& TTavAnimationCellItem::Fields() const
{
    static const TCatalogFieldTable table{
        FieldByte<1, &TTavAnimationCellItem::Visible, 1>,
        FieldInt<2, &TTavAnimationCellItem::Pattern, 0>,
        FieldInt<3, &TTavAnimationCellItem::X, 0>,
        FieldInt<4, &TTavAnimationCellItem::Y, 0>,
        FieldInt<5, &TTavAnimationCellItem::Zoom, 100>,
        FieldInt<6, &TTavAnimationCellItem::Red, 100>,
        FieldInt<7, &TTavAnimationCellItem::Green, 100>,
        FieldInt<8, &TTavAnimationCellItem::Blue, 100>,
        FieldInt<9, &TTavAnimationCellItem::Saturation, 100>,
        FieldInt<10, &TTavAnimationCellItem::Transparency, 0>,
    };
    return table;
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
    static const TCatalogFieldTable table{FieldList<1, &TTavAnimationPatternItem::Cells>};
    return table;
}

// ---- TTavAnimationTimingItem

const TCatalogFieldTable& TTavAnimationTimingItem::Fields() const
{
    static const TCatalogFieldTable table{
        FieldInt<1, &TTavAnimationTimingItem::Frame, 0>,
        FieldRecord<2, &TTavAnimationTimingItem::Sound>,
        FieldBuffer<3, &TTavAnimationTimingItem::FlashScope>,
        FieldInt<4, &TTavAnimationTimingItem::FlashRed, 31>,
        FieldInt<5, &TTavAnimationTimingItem::FlashGreen, 31>,
        FieldInt<6, &TTavAnimationTimingItem::FlashBlue, 31>,
        FieldInt<7, &TTavAnimationTimingItem::FlashPower, 31>,
        FieldInt<8, &TTavAnimationTimingItem::Extra, 0>,
    };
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
    static const TCatalogFieldTable table{
        FieldString<1, &TTavAnimationItem::Name, true>, FieldString<2, &TTavAnimationItem::GraphicName, true>,
        FieldList<6, &TTavAnimationItem::Timings>,      FieldBuffer<9, &TTavAnimationItem::Scope>,
        FieldBuffer<10, &TTavAnimationItem::Position>,  FieldList<12, &TTavAnimationItem::Frames>,
    };
    return table;
}

void TTavAnimationItem::Clear()
{
    Name.clear();
    GraphicName.clear();
    Timings.Clear();
    Scope = 0;
    Position = 2;
    Frames.Clear();
    SetFrameCount(DefaultFrameCount);
    StoredBytes.clear();
    Changed = true;
}

static bool StreamHoldsBytes(TStream& stream, const std::string& bytes)
{
    if (stream.Remaining() < static_cast<int64_t>(bytes.size()))
        return false;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream))
        return std::memcmp(memory->Memory() + memory->Position(), bytes.data(), bytes.size()) == 0;
    const int64_t start = stream.Position();
    const std::string held = stream.ReadBytes(static_cast<int64_t>(bytes.size()));
    stream.SetPosition(start);
    return held == bytes;
}

void TTavAnimationItem::LoadFromStream(TStream& stream)
{
    // The stored bytes are what the file held when they were last read or written; a file
    // changed behind that record is parsed.
    if (!Changed && !StoredBytes.empty() && StreamHoldsBytes(stream, StoredBytes)) {
        stream.Seek(static_cast<int64_t>(StoredBytes.size()), TSeekOrigin::soCurrent);
        return;
    }
    const int64_t start = stream.Position();
    LoadFields(stream);
    const int64_t end = stream.Position();
    stream.SetPosition(start);
    StoredBytes = stream.ReadBytes(end - start);
    Changed = false;
    // In a damaged record a sub-list can run past its field into the bytes after the record;
    // the record's own bytes then do not hold what was read and would not read back once
    // saved elsewhere. Such an animation is written anew from its fields.
    TTavAnimationItem alone(Id);
    TMemoryStream own(StoredBytes);
    try {
        alone.LoadFields(own);
    } catch (const EReadError&) {
        StoredBytes.clear();
        Changed = true;
    }
}

void TTavAnimationItem::SaveToStream(TStream& stream)
{
    if (Changed) {
        TMemoryStream fields;
        SaveFields(fields);
        StoredBytes = fields.Bytes();
        Changed = false;
    }
    stream.WriteBytes(StoredBytes);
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

void TTavAnimation::LoadItem(int index, TStream& stream)
{
    TTavAnimationItem* item = GetItem(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    item->Changed = true;
    item->LoadFromStream(stream);
    item->Changed = true;
}

void TTavAnimation::SaveItem(int index, TStream& stream)
{
    TTavAnimationItem* item = GetItem(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    item->Changed = true;
    item->SaveToStream(stream);
    item->Changed = true;
}

void TTavAnimation::LoadFromStream(TStream& stream)
{
    try {
        const int32_t count = ReadBER(stream);
        // Every item takes at least two bytes (its id and the closing 00).
        if (count < 0 || count > stream.Remaining())
            throw EReadError();
        while (GetCount() > count)
            RemoveShift(GetItem(GetCount() - 1)->Id);
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = ReadBER(stream);
            GetOrCreate(id)->LoadFromStream(stream);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TTavAnimation::SaveToStream(TStream& stream)
{
    WriteBER(stream, GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        TTavAnimationItem* item = GetItem(i);
        WriteBER(stream, item->Id);
        item->SaveToStream(stream);
    }
}
