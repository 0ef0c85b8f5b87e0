// A record stream: tagged fields of every kind the record classes use (integers of several
// widths and an enumeration, a byte, a real, a fixed buffer, blocks with and without a count,
// strings, a sub-list and sub-records, held directly and through pointers), read from the
// input and saved again.
#include "FuzzSupport.h"

#include "Catalog.h"

namespace {

// The real fields are described by hand: FieldReal takes its default as a template argument
// of type double, which clang 14 does not accept.

class TFuzzEntry : public TCatalogItem {
public:
    explicit TFuzzEntry(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override
    {
        Name.clear();
        Value = 0;
    }
    int16_t Value;
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{
            FieldString<1, &TFuzzEntry::Name, true>,
            FieldInt<2, &TFuzzEntry::Value, 0>,
        };
        return table;
    }
};
using TFuzzEntryList = TCatalogOf<TFuzzEntry>;

class TFuzzSub : public TCatalogBaseItem {
public:
    TFuzzSub() { Clear(); }
    void Clear() override
    {
        Byte = 7;
        Real = 1.5;
        Entries.Clear();
    }
    uint8_t Byte;
    double Real;
    TFuzzEntryList Entries;
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{
            FieldByte<1, &TFuzzSub::Byte, 7>,
            {2, [](TCatalogBaseItem& item,
                   TCatalogVarData& d) { d.SetReal(&static_cast<TFuzzSub&>(item).Real, 1.5); }},
            FieldList<3, &TFuzzSub::Entries>,
        };
        return table;
    }
};

enum class TFuzzKind : uint16_t { None, One, Two };

struct TFuzzCell {
    uint8_t Bytes[3];
};

class TFuzzRecord : public TCatalogItem {
public:
    explicit TFuzzRecord(int32_t id)
        : TCatalogItem(id), Owned(std::make_unique<TFuzzEntryList>()), OwnedSub(std::make_unique<TFuzzSub>())
    {
        Clear();
    }
    void Clear() override
    {
        Name.clear();
        Level = 1;
        Small = -1;
        Kind = TFuzzKind::None;
        Cell = {};
        Flag = 0;
        Rate = 0;
        CurveCount = 0;
        Curve.clear();
        Raw.clear();
        Words.clear();
        Entries.Clear();
        Sub.Clear();
        Owned->Clear();
        OwnedSub->Clear();
        Note.clear();
    }

    int32_t Level;
    int8_t Small;
    TFuzzKind Kind;
    TFuzzCell Cell;
    uint8_t Flag;
    double Rate;
    // A 16-bit count: the record layer pads a block that its count outruns with zeros, so a
    // 32-bit count far beyond its block would save gigabytes; the database records that keep
    // such counts clamp them to their blocks after loading.
    uint16_t CurveCount;
    std::vector<uint16_t> Curve;
    std::string Raw;
    std::vector<int32_t> Words;
    TFuzzEntryList Entries;
    TFuzzSub Sub;
    std::unique_ptr<TFuzzEntryList> Owned;
    std::unique_ptr<TFuzzSub> OwnedSub;
    std::string Note;

    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{
            FieldString<1, &TFuzzRecord::Name, true>,
            FieldInt<2, &TFuzzRecord::Level, 1>,
            FieldInt<3, &TFuzzRecord::Small, -1>,
            FieldInt<4, &TFuzzRecord::Kind, 0>,
            FieldBuffer<5, &TFuzzRecord::Cell>,
            FieldByte<6, &TFuzzRecord::Flag, 0>,
            {7, [](TCatalogBaseItem& item,
                   TCatalogVarData& d) { d.SetReal(&static_cast<TFuzzRecord&>(item).Rate, 0.0); }},
            FieldInt<8, &TFuzzRecord::CurveCount, 0>,
            FieldBlock<9, &TFuzzRecord::Curve, &TFuzzRecord::CurveCount>,
            FieldBlock<10, &TFuzzRecord::Raw>,
            FieldBlock<11, &TFuzzRecord::Words>,
            FieldList<12, &TFuzzRecord::Entries>,
            FieldRecord<13, &TFuzzRecord::Sub>,
            FieldList<14, &TFuzzRecord::Owned>,
            FieldRecord<15, &TFuzzRecord::OwnedSub>,
            FieldString<999, &TFuzzRecord::Note, false>,
        };
        return table;
    }
};

std::string LoadSave(const std::string& bytes)
{
    TFuzzRecord record(1);
    TMemoryStream in(bytes);
    record.LoadFromStream(in);
    TMemoryStream out;
    record.SaveToStream(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Same);
    return 0;
}
