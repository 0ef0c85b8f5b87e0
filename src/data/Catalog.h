// Tagged-field records and id-sorted catalogs.
//
// A record is stored as a sequence of entries (field id, payload length, payload), ended by
// the field id 0. A catalog is an item count followed by, per item, its id and its record.
//
// How a record class declares its fields: list them once in a static table, by id, with the
// member, its kind and its save default. Saving walks the table in ascending id order and
// leaves out values equal to their default; loading calls Clear first and then fills the
// fields it finds.
//
//     class THeroItem : public TCatalogItem {
//     public:
//         explicit THeroItem(int32_t id) : TCatalogItem(id) { Clear(); }
//         void Clear() override { Name.clear(); Level = 1; Flag = 0; Curve.clear(); CurveCount = 0; }
//
//         int32_t Level;
//         uint8_t Flag;
//         int32_t CurveCount;
//         std::vector<uint16_t> Curve;  // CurveCount entries
//         TSkillList Skills;            // a TCatalogOf<TSkillEntry>
//
//         const TCatalogFieldTable& Fields() const override
//         {
//             static const TCatalogFieldTable table{
//                 FieldString<1, &THeroItem::Name, true>,  // left out when empty
//                 FieldInt<2, &THeroItem::Level, 1>,       // left out when 1
//                 FieldBuffer<3, &THeroItem::Flag>,        // fixed size, always written
//                 FieldInt<4, &THeroItem::CurveCount, 0>,
//                 FieldBlock<5, &THeroItem::Curve, &THeroItem::CurveCount>, // CurveCount x 2 bytes
//                 FieldList<6, &THeroItem::Skills>,
//             };
//             return table;
//         }
//     };
//     class THeroList : public TCatalogOf<THeroItem> {};
//
// The other entry kinds are FieldByte<id, member, default> (one byte, left out when equal to
// the default), FieldRecord<id, member> (a sub-record), FieldReal<id, member, default> and
// FieldBlock<id, member> (a block whose size is its own length). Sub-lists and sub-records
// may be held as direct members or through std::unique_ptr. Integer members may be narrower
// than 32 bits or enumerations; the stored value is the 32-bit word, truncated on load. A
// table may begin with a base class's table:
//     static const TCatalogFieldTable table{TBase::Fields(), {FieldInt<...>, ...}};
// TCatalogOf<T> gives typed GetItem (index), GetById (id), GetOrCreate, Append, InsertShift.
//
// A class that must adjust a descriptor at run time (a size computed otherwise, a field
// prepared before it is read) overrides DescribeField, calls the base and changes the
// descriptor; every id it describes must still appear in its table, since saving visits
// only the table's ids.
#pragma once

#include "Ber.h"
#include "RecordPool.h"
#include "Streams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TCatalog;
class TCatalogBaseItem;

enum TCatalogVarKind : uint8_t {
    vkInteger = 0,
    vkBuffer = 1,
    vkBlock = 2,
    vkString = 3,
    vkList = 4,
    vkRecord = 5,
    vkByte = 6,
    vkReal = 7,
    vkNone = 8,
};

// Access to a reallocated block (kind 2) whatever its element type.
struct TCatalogBlockOps {
    size_t (*Bytes)(const void* block);
    char* (*Data)(void* block);
    void (*Resize)(void* block, size_t bytes); // new bytes are zero
};

template <class T> struct TCatalogBlockTraits;
template <> struct TCatalogBlockTraits<std::string> {
    using Element = char;
};
template <class E> struct TCatalogBlockTraits<std::vector<E>> {
    static_assert(std::is_trivially_copyable_v<E> && !std::is_same_v<E, bool>);
    using Element = E;
};

template <class B>
inline constexpr TCatalogBlockOps CatalogBlockOps{
    [](const void* b) {
        return static_cast<const B*>(b)->size() * sizeof(typename TCatalogBlockTraits<B>::Element);
    },
    [](void* b) { return reinterpret_cast<char*>(static_cast<B*>(b)->data()); },
    [](void* b, size_t bytes) {
        using E = typename TCatalogBlockTraits<B>::Element;
        auto* block = static_cast<B*>(b);
        block->clear();
        block->resize((bytes + sizeof(E) - 1) / sizeof(E));
        if (bytes == 0)
            block->shrink_to_fit();
    },
};

// The descriptor of one field, filled anew for each field id.
struct TCatalogVarData {
    static constexpr int32_t NoDefault = 2147483647;

    uint8_t Kind = vkNone;
    void* Data = nullptr;
    int32_t Size = 0;
    int32_t DefaultInt = NoDefault;
    uint8_t DefaultByte = 0;
    double DefaultReal = 0;
    bool SkipIfEmpty = false;
    // Width and signedness of the object field behind an integer (kind 0).
    uint8_t IntBytes = 4;
    bool IntUnsigned = false;
    const TCatalogBlockOps* BlockOps = nullptr; // kind 2

    void Reset() { *this = TCatalogVarData(); }
    // For kind 2, data is a std::string; SetBlock takes other block types.
    void SetField(uint8_t kind, void* data, int32_t size);
    void SetInteger(int32_t* data, int32_t defaultValue);
    // Narrower integers and enumerations: the low bytes of the stored word.
    template <class I> void SetInteger(I* data, int32_t defaultValue)
    {
        using U = typename std::conditional_t<std::is_enum_v<I>, std::underlying_type<I>,
                                              std::type_identity<I>>::type;
        static_assert(std::is_integral_v<U> && sizeof(U) <= 4 && !std::is_same_v<U, bool>);
        SetInteger(reinterpret_cast<int32_t*>(data), defaultValue);
        IntBytes = sizeof(U);
        IntUnsigned = std::is_unsigned_v<U>;
    }
    void SetByte(uint8_t* data, uint8_t defaultValue);
    void SetString(std::string* data, bool skipIfEmpty);
    void SetReal(double* data, double defaultValue);
    template <class B> void SetBlock(B* block, int32_t size)
    {
        SetField(vkBlock, block, size);
        BlockOps = &CatalogBlockOps<B>;
    }

    int32_t GetInt() const;
    void PutInt(int32_t value) const;
};

// One entry of a record class's field table: the id and how to describe it for a record.
// The entries that the Field* templates below make also carry direct forms of the read and
// the write, which the records of a plain table (see PlainFieldsOf) use instead of the
// descriptor: Read reads the payload at the reader's position (the record load moves past
// the payload afterwards), Write writes the whole entry, or nothing for a left-out value.
// Entries of a bounded size also carry Put, the write straight into reserved room (see
// TBerWriter::Reserve), and PutBytes, the most bytes it writes (0 for entries without Put).
struct TCatalogField {
    int32_t Id;
    void (*Describe)(TCatalogBaseItem& item, TCatalogVarData& data);
    void (*Read)(TCatalogBaseItem& item, TBerReader& reader, int32_t length) = nullptr;
    void (*Write)(TCatalogBaseItem& item, TBerWriter& writer) = nullptr;
    char* (*Put)(TCatalogBaseItem& item, char* p) = nullptr;
    size_t PutBytes = 0;
};

// Marks the table of a record class that leaves DescribeField as TCatalogBaseItem has it:
// records of exactly that class are read and written through the entries' direct forms.
template <class C> struct TPlainFieldsOf {
    static_assert(std::is_same_v<decltype(&C::DescribeField),
                                 void (TCatalogBaseItem::*)(int32_t, TCatalogVarData&, bool)>,
                  "a class that overrides DescribeField cannot have a plain table");
};
template <class C> inline constexpr TPlainFieldsOf<C> PlainFieldsOf{};

// The fields of one record class in ascending id order (ids 1 to 999, each once).
class TCatalogFieldTable {
public:
    TCatalogFieldTable(std::initializer_list<TCatalogField> fields);
    TCatalogFieldTable(const TCatalogFieldTable& base, std::initializer_list<TCatalogField> more);
    // Copies point into their own entries.
    TCatalogFieldTable(const TCatalogFieldTable& other);
    TCatalogFieldTable& operator=(const TCatalogFieldTable& other);
    template <class C>
    TCatalogFieldTable(TPlainFieldsOf<C>, std::initializer_list<TCatalogField> fields)
        : TCatalogFieldTable(fields)
    {
        plainClass_ = &typeid(C);
    }
    template <class C>
    TCatalogFieldTable(TPlainFieldsOf<C>, const TCatalogFieldTable& base,
                       std::initializer_list<TCatalogField> more)
        : TCatalogFieldTable(base, more)
    {
        plainClass_ = &typeid(C);
    }

    // Whether records of this dynamic class use the entries' direct forms.
    bool IsPlainFor(const std::type_info& recordClass) const
    {
        return plainClass_ && *plainClass_ == recordClass;
    }

    const TCatalogField* Find(int32_t id) const
    {
        return static_cast<uint32_t>(id) < byId_.size() ? byId_[static_cast<size_t>(id)] : nullptr;
    }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    size_t size() const { return fields_.size(); }

private:
    void Check();
    void IndexById();
    std::vector<TCatalogField> fields_;
    std::vector<const TCatalogField*> byId_; // by id: the entry, or null
    const std::type_info* plainClass_ = nullptr;
};

class TCatalogBaseItem {
public:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = delete;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;
    virtual ~TCatalogBaseItem() = default;

    // Records made one by one come from the record pools (RecordPool.h).
    static void* operator new(size_t size) { return RecordPoolAllocate(size); }
    static void operator delete(void* block, size_t size) noexcept { RecordPoolFree(block, size); }

    // The class's field table; DescribeField looks fields up in it.
    virtual const TCatalogFieldTable& Fields() const = 0;
    // Fills data for a known id; leaves the kind at vkNone for any other.
    virtual void DescribeField(int32_t id, TCatalogVarData& data, bool reading);
    virtual void Clear() {}
    // Copies source through its record stream (source saves itself, with its side effects).
    // Assigning a record to itself leaves it unchanged.
    virtual void Assign(TCatalogBaseItem& source);
    // The record stream, read in place from a reader's bytes and appended to a writer's.
    // Record classes that add steps before or after the plain stream override these two;
    // sub-records and sub-lists are read and written through them.
    virtual void LoadFromReader(TBerReader& reader);
    virtual void SaveToWriter(TBerWriter& writer);
    // The same on a stream, through a reader over its bytes and a writer appended to it.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream);
    // Loads the record from a clipboard block of that format; false when there is none.
    virtual bool PasteFromClipboard(unsigned format);
    virtual void CopyToClipboard(unsigned format);

protected:
    // The plain record stream, for overrides that add steps before or after it.
    void LoadFields(TBerReader& reader);
    // LoadFields without the Clear before it, for overrides that clear the record themselves.
    void ReadFields(TBerReader& reader);
    // ReadFields for a record cleared but for its sub-lists, which a list entry read replaces
    // whole: mark them unaccessed first; then resets each one that reading left unaccessed
    // as Clear would, also when reading raises. Spares a pass over the lists' items before
    // they are read again.
    template <class TReset> void ReadFieldsThen(TBerReader& reader, TReset reset)
    {
        ReadThen([this, &reader] { ReadFields(reader); }, reset);
    }
    // Runs read, then reset, also when read raises (the error is passed on).
    template <class TRead, class TReset> static void ReadThen(TRead read, TReset reset)
    {
        try {
            read();
        } catch (...) {
            reset();
            throw;
        }
        reset();
    }
    void SaveFields(TBerWriter& writer);
};

// Helpers for field tables (see the example at the top).
namespace CatalogFieldDetail {
template <class T> struct Member;
template <class C, class M> struct Member<M C::*> {
    using Class = C;
    using Type = M;
};
template <auto M> auto& Get(TCatalogBaseItem& item)
{
    return static_cast<typename Member<decltype(M)>::Class&>(item).*M;
}
template <class T> T* Ptr(T& object)
{
    return &object;
}
template <class T> T* Ptr(std::unique_ptr<T>& object)
{
    return object.get();
}
} // namespace CatalogFieldDetail

namespace CatalogFieldDetail {
// The integer as the stored 32-bit word: the low bytes of it, or it widened by its own sign.
template <class T>
using IntOf =
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
template <class T> void StoreInt(T& field, int32_t value)
{
    static_assert(std::is_integral_v<IntOf<T>> && sizeof(T) <= 4 && !std::is_same_v<IntOf<T>, bool>);
    std::memcpy(&field, &value, sizeof(T));
}
template <class T> int32_t LoadInt(const T& field)
{
    return static_cast<int32_t>(static_cast<IntOf<T>>(field));
}
void ReadList(TCatalog* list, TBerReader& reader);
void WriteList(TCatalog* list, int32_t id, TBerWriter& writer);
void ReadRecord(TCatalogBaseItem* record, TBerReader& reader);
void WriteRecord(TCatalogBaseItem* record, int32_t id, TBerWriter& writer);
void WriteBlock(int32_t id, const char* data, int64_t have, int32_t size, TBerWriter& writer);
// A block's stored size: count x element size with a count member, else its own byte length.
template <auto M, auto CountM> int32_t BlockSize(TCatalogBaseItem& item)
{
    auto& block = Get<M>(item);
    using E = typename TCatalogBlockTraits<std::remove_reference_t<decltype(block)>>::Element;
    if constexpr (std::is_same_v<decltype(CountM), std::nullptr_t>)
        return static_cast<int32_t>(block.size() * sizeof(E));
    else
        return static_cast<int32_t>(Get<CountM>(item) * static_cast<int64_t>(sizeof(E)));
}
} // namespace CatalogFieldDetail

template <int32_t Id, auto M, int32_t Default>
inline constexpr TCatalogField FieldInt{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) {
        d.SetInteger(&CatalogFieldDetail::Get<M>(item), Default);
    },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t) {
        CatalogFieldDetail::StoreInt(CatalogFieldDetail::Get<M>(item), reader.ReadBER());
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        const int32_t v = CatalogFieldDetail::LoadInt(CatalogFieldDetail::Get<M>(item));
        if (v == Default)
            return;
        writer.WriteBER(Id);
        writer.WriteBER(v, true);
    },
    [](TCatalogBaseItem& item, char* p) {
        const int32_t v = CatalogFieldDetail::LoadInt(CatalogFieldDetail::Get<M>(item));
        if (v == Default)
            return p;
        return TBerWriter::PutBER(TBerWriter::PutBER(p, Id), v, true);
    },
    2 * TBerWriter::MaxBERBytes};

template <int32_t Id, auto M, uint8_t Default>
inline constexpr TCatalogField FieldByte{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) { d.SetByte(&CatalogFieldDetail::Get<M>(item), Default); },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t length) {
        if (length == 1)
            reader.ReadBuffer(&CatalogFieldDetail::Get<M>(item), 1);
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        const uint8_t v = CatalogFieldDetail::Get<M>(item);
        if (v == Default)
            return;
        writer.WriteBER(Id);
        writer.WriteBER(1);
        writer.WriteByte(v);
    },
    [](TCatalogBaseItem& item, char* p) {
        const uint8_t v = CatalogFieldDetail::Get<M>(item);
        if (v == Default)
            return p;
        return TBerWriter::PutByte(TBerWriter::PutBER(TBerWriter::PutBER(p, Id), 1), v);
    },
    TBerWriter::MaxBERBytes + 2};

template <int32_t Id, auto M, bool SkipIfEmpty>
inline constexpr TCatalogField FieldString{Id,
                                           [](TCatalogBaseItem& item, TCatalogVarData& d) {
                                               d.SetString(&CatalogFieldDetail::Get<M>(item), SkipIfEmpty);
                                           },
                                           [](TCatalogBaseItem& item, TBerReader& reader, int32_t length) {
                                               CatalogFieldDetail::Get<M>(item).assign(
                                                   reader.Data() + reader.Position(),
                                                   static_cast<size_t>(length));
                                           },
                                           [](TCatalogBaseItem& item, TBerWriter& writer) {
                                               const std::string& v = CatalogFieldDetail::Get<M>(item);
                                               if (v.empty() && SkipIfEmpty)
                                                   return;
                                               writer.WriteBER(Id);
                                               writer.WriteBERString(v);
                                           }};

template <int32_t Id, auto M, double Default>
inline constexpr TCatalogField FieldReal{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) { d.SetReal(&CatalogFieldDetail::Get<M>(item), Default); },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t length) {
        if (length == 8)
            reader.ReadBuffer(&CatalogFieldDetail::Get<M>(item), 8);
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        const double& v = CatalogFieldDetail::Get<M>(item);
        if (v == Default)
            return;
        writer.WriteBER(Id);
        writer.WriteBER(8);
        writer.WriteBuffer(&v, 8);
    }};

// A fixed-size buffer: the member's bytes, always written.
template <int32_t Id, auto M>
inline constexpr TCatalogField FieldBuffer{Id,
                                           [](TCatalogBaseItem& item, TCatalogVarData& d) {
                                               auto& m = CatalogFieldDetail::Get<M>(item);
                                               using T = std::remove_reference_t<decltype(m)>;
                                               static_assert(std::is_trivially_copyable_v<T> &&
                                                             !std::is_same_v<T, bool>);
                                               d.SetField(vkBuffer, &m, static_cast<int32_t>(sizeof(T)));
                                           },
                                           [](TCatalogBaseItem& item, TBerReader& reader, int32_t length) {
                                               auto& m = CatalogFieldDetail::Get<M>(item);
                                               if (length == static_cast<int32_t>(sizeof(m)))
                                                   reader.ReadBuffer(&m, length);
                                           },
                                           [](TCatalogBaseItem& item, TBerWriter& writer) {
                                               const auto& m = CatalogFieldDetail::Get<M>(item);
                                               writer.WriteBER(Id);
                                               writer.WriteBER(static_cast<int32_t>(sizeof(m)));
                                               writer.WriteBuffer(&m, sizeof(m));
                                           }};

// A reallocated block (std::string or std::vector of plain values). With a count member, its
// stored size is count x element size; without one, its own byte length.
template <int32_t Id, auto M, auto CountM = nullptr>
inline constexpr TCatalogField FieldBlock{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) {
        d.SetBlock(&CatalogFieldDetail::Get<M>(item), CatalogFieldDetail::BlockSize<M, CountM>(item));
    },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t length) {
        auto& block = CatalogFieldDetail::Get<M>(item);
        using B = std::remove_reference_t<decltype(block)>;
        CatalogBlockOps<B>.Resize(&block, static_cast<size_t>(length));
        reader.ReadBuffer(CatalogBlockOps<B>.Data(&block), length);
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        auto& block = CatalogFieldDetail::Get<M>(item);
        using B = std::remove_reference_t<decltype(block)>;
        const int32_t size = std::max<int32_t>(CatalogFieldDetail::BlockSize<M, CountM>(item), 0);
        const int64_t have = std::min<int64_t>(size, static_cast<int64_t>(CatalogBlockOps<B>.Bytes(&block)));
        CatalogFieldDetail::WriteBlock(Id, CatalogBlockOps<B>.Data(&block), have, size, writer);
    }};

template <int32_t Id, auto M>
inline constexpr TCatalogField FieldList{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) {
        TCatalog* list = CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item));
        d.SetField(vkList, list, 0);
    },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t) {
        CatalogFieldDetail::ReadList(CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item)), reader);
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        CatalogFieldDetail::WriteList(CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item)), Id, writer);
    }};

template <int32_t Id, auto M>
inline constexpr TCatalogField FieldRecord{
    Id,
    [](TCatalogBaseItem& item, TCatalogVarData& d) {
        TCatalogBaseItem* record = CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item));
        d.SetField(vkRecord, record, 0);
    },
    [](TCatalogBaseItem& item, TBerReader& reader, int32_t) {
        CatalogFieldDetail::ReadRecord(CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item)), reader);
    },
    [](TCatalogBaseItem& item, TBerWriter& writer) {
        CatalogFieldDetail::WriteRecord(CatalogFieldDetail::Ptr(CatalogFieldDetail::Get<M>(item)), Id,
                                        writer);
    }};

// Walks a record's entries up to the closing id 0: for each, Entry gets the id and the payload's
// length, checked against the bytes left (a negative length would lead back to the entry, an
// oversized one past the end), and the reader then goes on at the payload's end whatever Entry
// read of it.
template <class TEntry> void ForEachRecordEntry(TBerReader& reader, TEntry&& Entry)
{
    for (;;) {
        const int32_t id = reader.ReadBER();
        if (id == 0)
            break;
        const int32_t length = reader.ReadBER();
        reader.Require(length);
        const size_t p = reader.Position();
        Entry(id, length);
        reader.SetPosition(p + static_cast<size_t>(length));
    }
}

// The fields of a record class as a compile-time list of the Field* entries above, in
// ascending id order: Read and Write call each entry's direct forms inline, with no lookup
// and no call through a pointer per field, and Table is the class's field table built from
// the same list. For small records read and written in great numbers.
template <class C, const TCatalogField&... F> struct TCatalogFieldPack {
    static const TCatalogFieldTable& Table()
    {
        static const TCatalogFieldTable table{PlainFieldsOf<C>, {F...}};
        return table;
    }
    // The record's entries up to the closing id 0, as the plain record load reads them:
    // every length checked, an unknown id's payload skipped.
    static void Read(C& item, TBerReader& reader)
    {
        ForEachRecordEntry(reader, [&item, &reader](int32_t id, int32_t length) {
            (void)((id == F.Id && (F.Read(item, reader, length), true)) || ...);
        });
    }
    // The record's entries and the closing id 0: straight into room reserved once when every
    // entry is of a bounded size.
    static void Write(C& item, TBerWriter& writer)
    {
        if constexpr (((F.PutBytes != 0) && ...)) {
            char* p = writer.Reserve((F.PutBytes + ...) + 1);
            ((p = F.Put(item, p)), ...);
            writer.Commit(TBerWriter::PutByte(p, 0));
        } else {
            (F.Write(item, writer), ...);
            writer.WriteBER(0);
        }
    }
};

class TCatalogItem : public TCatalogBaseItem {
public:
    explicit TCatalogItem(int32_t id) : Id(id) {}

    virtual void SetId(int32_t id) { Id = id; }

    int32_t Id;
    std::string Name; // field 1 of the named record classes, which describe it themselves
};

using TCatalogItemFactory = std::unique_ptr<TCatalogItem> (*)(int32_t id);

// Comparison for SortAndRenumber: negative, zero or positive.
using TCatalogCompare = std::function<int(const TCatalogItem* a, const TCatalogItem* b)>;

class TCatalog {
public:
    explicit TCatalog(TCatalogItemFactory itemClass) : itemClass_(itemClass) {}
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;
    virtual ~TCatalog() = default;

    template <class TItem> static std::unique_ptr<TCatalogItem> CreateItem(int32_t id)
    {
        return std::make_unique<TItem>(id);
    }

    // The record of the item at that index; the stream forms go through the reader forms,
    // which are the ones to override.
    virtual void LoadItem(int index, TStream& stream);
    virtual void SaveItem(int index, TStream& stream);
    virtual void LoadItemFrom(int index, TBerReader& reader);
    virtual void SaveItemTo(int index, TBerWriter& writer);
    // Replaces the contents by copies of source's items; assigning to itself changes nothing.
    virtual void Assign(const TCatalog& source);
    // Clears the catalog, then reads it; on any error clears it again and passes the error on.
    // The stream forms go through the reader and writer forms, which are the ones to override.
    virtual void LoadFromReader(TBerReader& reader);
    virtual void SaveToWriter(TBerWriter& writer);
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream);
    // Loads the k-th record of the block into the item with id start + k + 1 (created when
    // missing), up to id 5000. Returns how many records were pasted.
    virtual int PasteFromClipboard(unsigned format, int startIndex);
    virtual void CopyToClipboard(unsigned format, int startIndex, int count);

    // Empties the list (a list that reuses its items keeps them for the next ones it makes).
    void Clear();
    int GetCount() const { return static_cast<int>(items_.size()); }
    // Null at or past the count; a negative index raises std::out_of_range.
    TCatalogItem* GetItem(int index) const;
    TCatalogItem* FindById(int32_t id) const;
    // The index of item in the list, or -1.
    int IndexOf(const TCatalogItem* item) const;
    TCatalogItem* GetOrCreate(int32_t id);
    TCatalogItem* Append();
    TCatalogItem* InsertShift(int32_t id);
    void RemoveShift(int32_t id);
    void DeleteById(int32_t id);
    // Sorts (equal items keep their order) and gives the items ids 1 to n.
    void SortAndRenumber(const TCatalogCompare& compare);

    // Whether the items may differ from what the catalog was last read as: every operation
    // that hands out an item or changes, reads or saves the list (saving may trim records)
    // sets the mark; only MarkUnaccessed clears it. The database skips reading a catalog
    // again from the same bytes while the mark is clear.
    bool AccessedSinceMark() const { return accessed_; }
    void MarkUnaccessed() { accessed_ = false; }

    static constexpr int32_t MaxPasteId = 5000;

    // Asks the processor to fetch an item about to be read or written: the first two cache
    // lines, which hold the id, the name and most fields of small records.
    static void PrefetchItem(const TCatalogItem* item)
    {
        __builtin_prefetch(item, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(item) + 64, 1);
    }

protected:
    // For item classes whose constructor does nothing but Clear and whose record load begins
    // with Clear: the items the list drops when it is emptied (Clear, Reset of the database,
    // reading it anew) are kept and become the next items it makes, their names emptied, their
    // ids set and their Clear run (by the record load, for items read from the stream), rather
    // than being freed and made anew. What reading the list leaves over is freed.
    void ReuseItems() { reuseItems_ = true; }
    // GetOrCreate for overrides of LoadFromReader that read the item at once: a kept item
    // that becomes it is not cleared first (its record load does that).
    TCatalogItem* GetOrCreateToRead(int32_t id);
    // Frees the items kept for reuse (for overrides of LoadFromReader, at their end); the
    // room for them stays for the next time.
    void DropSpares()
    {
        if (sparesHeld_)
            spare_->clear();
        sparesHeld_ = false;
        spareNext_ = 0;
    }

private:
    using TItemList =
        std::vector<std::unique_ptr<TCatalogItem>, TRecordPoolAllocator<std::unique_ptr<TCatalogItem>>>;

    // readNext: the item is read at once (its record load begins with Clear), so a kept item
    // is not cleared beforehand.
    int GetOrCreateIndex(int32_t id, bool readNext = false);
    std::unique_ptr<TCatalogItem> NewItem(int32_t id, bool readNext);
    // Moves the items from index from on to the spares (a list that reuses its items) or frees
    // them, leaving the first from items.
    void KeepAsSpares(size_t from);

    TCatalogItemFactory itemClass_;
    std::unique_ptr<TItemList> spare_; // items kept for reuse, from spareNext_ on
    size_t spareNext_ = 0;
    TItemList items_;
    bool reuseItems_ = false;
    // Whether spare_ may hold items: lists read in place leave it untouched, and a list
    // without spares is read without looking at their list.
    bool sparesHeld_ = false;
    mutable bool accessed_ = true;
};

// A catalog of one item class with typed lookups.
template <class TItem> class TCatalogOf : public TCatalog {
public:
    TCatalogOf() : TCatalog(&TCatalog::CreateItem<TItem>) {}

    TItem* GetItem(int index) const { return static_cast<TItem*>(TCatalog::GetItem(index)); }
    TItem* GetById(int32_t id) const { return static_cast<TItem*>(TCatalog::FindById(id)); }
    TItem* FindById(int32_t id) const { return GetById(id); }
    TItem* GetOrCreate(int32_t id) { return static_cast<TItem*>(TCatalog::GetOrCreate(id)); }
    TItem* Append() { return static_cast<TItem*>(TCatalog::Append()); }
    TItem* InsertShift(int32_t id) { return static_cast<TItem*>(TCatalog::InsertShift(id)); }
};

// Where the record stream at the reader's position ends: each entry skipped by its length up
// to the closing field id 0. The position is left as it was; false when the stream is cut
// short before that.
bool FindRecordEnd(TBerReader& reader, size_t& end);

// Clipboard blocks of records: a 32-bit little-endian byte size S, a 32-bit item count, then
// S bytes of record streams laid end to end.
std::string MakeCatalogClipboardBlock(const std::string& records, uint32_t count);
// Reads the block of that format into records (positioned at 0) and count. False when the
// clipboard holds none; EReadError when the block is shorter than its header says.
bool ReadCatalogClipboardBlock(unsigned format, TMemoryStream& records, uint32_t& count);
