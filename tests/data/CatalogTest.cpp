/*
 * Checks records that save their fields through a table of ids, and lists that hold such records
 * in id order. A saved record is a run of entries, each a field id, a payload length and the
 * payload, closed by 00; a saved list is a count, then an id and a record per item. Loading clears
 * the record first and then fills in the entries it knows, so an absent field comes back as its
 * Clear value. The local record types supply the field kinds and overrides, and the same byte
 * forms are then carried through assignment, item reuse and the clipboard.
 */
#include "Catalog.h"
#include "Clipboard.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A small record with one field of each kind the program uses.
class TSubRecord : public TCatalogBaseItem {
public:
    // Value has no initialiser, so the constructor must call Clear. A virtual call made here
    // reaches this class's Clear and not a derived one, which is why TDerived calls its own again.
    TSubRecord() { Clear(); }
    void Clear() override { Value = 0; }
    int32_t Value;
    const TCatalogFieldTable& Fields() const override
    {
        // The arguments are the field id, the member and the value at which the entry is left out.
        // The static table is built at the first call and shared by all records of the type.
        static const TCatalogFieldTable table{FieldInt<1, &TSubRecord::Value, 0>};
        return table;
    }
};

class TLeaf : public TCatalogItem {
public:
    explicit TLeaf(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override { Name.clear(); }
    const TCatalogFieldTable& Fields() const override
    {
        // With true an empty string is left out; with false, as for Note in TSample, it is written
        // with length 0.
        static const TCatalogFieldTable table{FieldString<1, &TLeaf::Name, true>};
        return table;
    }
};
using TLeafList = TCatalogOf<TLeaf>;

class TSample : public TCatalogItem {
public:
    explicit TSample(int32_t id) : TCatalogItem(id) { Clear(); }
    // Loading relies on this for absent entries. Mode must return to 2, for example, because a
    // Mode of 2 is not written.
    void Clear() override
    {
        Name.clear();
        Level = 0;
        Hero = 1; // saved with default 0, cleared to 1
        Flag = 0;
        Small = 0;
        Mode = 2;
        Note.clear();
        Count = 0;
        Words.clear();
        Leaves.Clear();
        Sub.Clear();
    }

    int32_t Level;
    int32_t Hero;
    uint8_t Flag;
    int16_t Small;
    uint8_t Mode;
    std::string Note;
    // Number of 16-bit words to write from Words. The vector does not keep it in step, so both
    // must be set.
    int32_t Count;
    std::vector<uint16_t> Words;
    TLeafList Leaves;
    TSubRecord Sub;

    const TCatalogFieldTable& Fields() const override
    {
        // Deliberately out of order: the table sorts itself.
        static const TCatalogFieldTable table{
            FieldString<1, &TSample::Name, true>,
            FieldInt<3, &TSample::Hero, 0>,
            FieldInt<2, &TSample::Level, 0>,
            FieldBuffer<5, &TSample::Flag>,
            FieldInt<6, &TSample::Small, 0>,
            FieldByte<7, &TSample::Mode, 2>,
            FieldString<8, &TSample::Note, false>,
            FieldInt<11, &TSample::Count, 0>,
            FieldBlock<12, &TSample::Words, &TSample::Count>,
            FieldList<20, &TSample::Leaves>,
            FieldRecord<21, &TSample::Sub>,
        };
        return table;
    }
};
using TSampleList = TCatalogOf<TSample>;

// The bytes of a cleared TSample: the hero's Clear value 1 differs from its save default 0.
const char* const kDefaultsHex = "03 01 01 " // 3: hero id 1
                                 "05 01 00 " // 5: flag buffer
                                 "08 00 "    // 8: string without skip flag
                                 "0C 00 "    // 12: empty block
                                 "14 01 00 " // 20: empty sub-list
                                 "15 01 00 " // 21: sub-record at defaults
                                 "00";

std::string Saved(TCatalogBaseItem& record)
{
    TMemoryStream s;
    record.SaveToStream(s);
    return Hex(s.Bytes());
}

void LoadHex(TCatalogBaseItem& record, const std::string& hex)
{
    TMemoryStream s(Bytes(hex));
    record.LoadFromStream(s);
}

std::vector<int32_t> Ids(const TCatalog& c)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < c.GetCount(); ++i)
        ids.push_back(c.GetItem(i)->Id);
    return ids;
}

// Level becomes ten times the id at creation, so an item can be recognised after its id has
// shifted: Level 30 was id 3.
void Fill(TSampleList& list, std::initializer_list<int32_t> ids)
{
    for (int32_t id : ids)
        list.GetOrCreate(id)->Level = id * 10;
}

TEST(CatalogRecord, RecordAtItsDefaultsIsOneByte)
{
    TSubRecord sub;
    EXPECT_EQ(Saved(sub), "00");
    TLeaf leaf(1);
    EXPECT_EQ(Saved(leaf), "00");
}

TEST(CatalogRecord, FieldsAreWrittenInIdOrderWithTheirPayloads)
{
    TSample r(1);
    EXPECT_EQ(Saved(r), kDefaultsHex);

    r.Name = "Al";
    r.Level = 300;
    // Equal to the save default, so the expected bytes have no entry with id 3.
    r.Hero = 0;
    r.Flag = 7;
    r.Small = -2;
    r.Mode = 9;
    r.Note = "n";
    r.Count = 2;
    r.Words = {0x0102, 0xA0B0};
    // The nested payload is 01 04 01 01 78 00, including the leaf's own closing 00. That makes the
    // six bytes announced before it.
    r.Leaves.GetOrCreate(4)->Name = "x";
    r.Sub.Value = 5;
    EXPECT_EQ(Saved(r), "01 02 41 6C "             // name
                        "02 02 82 2C "             // level 300 with its size prefix
                        "05 01 07 "                // flag
                        "06 05 8F FF FF FF 7E "    // -2 as a 32-bit word
                        "07 01 09 "                // byte differing from its default
                        "08 01 6E "                // note
                        "0B 01 02 "                // count
                        "0C 04 02 01 B0 A0 "       // the two words, little-endian
                        "14 06 01 04 01 01 78 00 " // sub-list: count, id 4, record
                        "15 04 01 01 05 00 "       // sub-record
                        "00");
}

TEST(CatalogRecord, RoundTripAndClearValueForSaveDefault)
{
    TSample r(1);
    r.Name = "Name";
    r.Level = -7;
    r.Hero = 5;
    r.Small = -300;
    r.Count = 1;
    r.Words = {77};
    r.Leaves.GetOrCreate(2)->Name = "b";
    r.Leaves.GetOrCreate(1)->Name = "a";
    r.Sub.Value = 123456;
    TMemoryStream s;
    r.SaveToStream(s);

    TSample back(9);
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(Saved(back), Hex(s.Bytes()));
    EXPECT_EQ(back.Name, "Name");
    EXPECT_EQ(back.Level, -7);
    EXPECT_EQ(back.Hero, 5);
    EXPECT_EQ(back.Small, -300);
    EXPECT_EQ(back.Words, std::vector<uint16_t>{77});
    EXPECT_EQ(Ids(back.Leaves), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(back.Sub.Value, 123456);

    // Hero: the save default 0 is left out and comes back as the Clear value 1.
    TSample zero(1);
    zero.Hero = 0;
    const std::string saved = Saved(zero);
    EXPECT_EQ(saved, std::string(kDefaultsHex).substr(9));
    // Hero is 0 when the load begins, so only the clearing at its start can make it 1.
    LoadHex(zero, saved);
    EXPECT_EQ(zero.Hero, 1);
}

TEST(CatalogRecord, LoadSkipsUnknownAndWrongLengthEntries)
{
    TSample r(1);
    r.Flag = 3;
    // Unknown id 4 with 3 bytes, flag with a 2-byte payload, unknown id 1000, then level 5.
    LoadHex(r, "04 03 AA BB CC  05 02 09 09  87 68 01 FF  02 01 05  00");
    EXPECT_EQ(r.Flag, 0) << "wrong length: the field keeps its Clear value";
    EXPECT_EQ(r.Level, 5);

    // Excess and shortfall inside an entry are skipped by its length.
    LoadHex(r, "02 03 05 EE EE  0B 01 03 00");
    EXPECT_EQ(r.Level, 5);
    EXPECT_EQ(r.Count, 3);

    // A narrower integer field keeps the low bits of the stored word.
    LoadHex(r, "06 03 84 80 01 00");
    EXPECT_EQ(r.Small, 1);
}

// A record with every kind of field; its table is plain, so it reads and writes through the
// entries' direct forms. Its twin describes each field through DescribeField instead.
class TAllKinds : public TCatalogItem {
public:
    enum class TShape : uint8_t { Round, Square };
    explicit TAllKinds(int32_t id = 1) : TCatalogItem(id) { Clear(); }
    // Where a field has a save default, it is the value set here: Level 7, Square as 1, Mode 2,
    // Ratio 0.5. What is left out therefore comes back the same, unlike Hero in TSample.
    void Clear() override
    {
        Name.clear();
        Level = 7;
        Small = 0;
        Shape = TShape::Square;
        Flag = 1;
        Mode = 2;
        Ratio = 0.5;
        Note.clear();
        Count = 0;
        Words.clear();
        Raw.clear();
        Leaves.Clear();
        Sub.Clear();
    }
    int32_t Level;
    int16_t Small;
    TShape Shape;
    uint8_t Flag;
    uint8_t Mode;
    double Ratio;
    std::string Note;
    int32_t Count;
    std::vector<uint16_t> Words;
    std::string Raw;
    TLeafList Leaves;
    TSubRecord Sub;

    const TCatalogFieldTable& Fields() const override
    {
        // The derived twin inherits this function and so shares this very table; what sets it
        // apart is its override of DescribeField.
        static const TCatalogFieldTable table{
            PlainFieldsOf<TAllKinds>,
            {FieldString<1, &TAllKinds::Name, true>, FieldInt<2, &TAllKinds::Level, 7>,
             FieldInt<3, &TAllKinds::Small, 0>, FieldInt<4, &TAllKinds::Shape, 1>,
             FieldBuffer<5, &TAllKinds::Flag>, FieldByte<6, &TAllKinds::Mode, 2>,
             FieldReal<7, &TAllKinds::Ratio, 0.5>, FieldString<8, &TAllKinds::Note, false>,
             FieldInt<9, &TAllKinds::Count, 0>, FieldBlock<10, &TAllKinds::Words, &TAllKinds::Count>,
             FieldBlock<11, &TAllKinds::Raw>, FieldList<12, &TAllKinds::Leaves>,
             FieldRecord<13, &TAllKinds::Sub>}};
        return table;
    }
};

class TAllKindsDescribed : public TAllKinds {
public:
    // Passes the call on unchanged, so the twins must give equal bytes and equal errors.
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override
    {
        TAllKinds::DescribeField(id, data, reading);
    }
};

// Loads hex into the record; the error it raised, or "" for none.
std::string LoadOutcome(TCatalogBaseItem& record, const std::string& bytes)
{
    // Takes raw bytes, not hex. The error comes back as text for comparison, and the record stays
    // as the failed load left it, which the caller compares too.
    try {
        TMemoryStream s(bytes);
        record.LoadFromStream(s);
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::string();
}

TEST(CatalogRecord, PlainTablesReadAndWriteAsDescribedFieldsDo)
{
    TAllKinds full;
    full.Name = "Al";
    full.Level = -3;
    full.Small = -300;
    full.Shape = TAllKinds::TShape::Round;
    full.Flag = 0;
    full.Mode = 9;
    full.Ratio = 2.25;
    full.Note = "note";
    full.Count = 3;
    full.Words = {1, 0x8081}; // one word short of the count: written as zeros
    full.Raw = "raw";
    full.Leaves.GetOrCreate(2)->Name = "b";
    full.Sub.Value = 300;
    TAllKindsDescribed twin;
    twin.Name = full.Name;
    twin.Level = full.Level;
    twin.Small = full.Small;
    twin.Shape = full.Shape;
    twin.Flag = full.Flag;
    twin.Mode = full.Mode;
    twin.Ratio = full.Ratio;
    twin.Note = full.Note;
    twin.Count = full.Count;
    twin.Words = full.Words;
    twin.Raw = full.Raw;
    twin.Leaves.GetOrCreate(2)->Name = "b";
    twin.Sub.Value = full.Sub.Value;
    const std::string written = Saved(full);
    EXPECT_EQ(written, Saved(twin));
    TAllKinds defaults;
    TAllKindsDescribed defaultTwin;
    EXPECT_EQ(Saved(defaults), Saved(defaultTwin));

    // Every input a damaged file can hold: each cut of the full record, payloads of other
    // lengths than their fields have, unknown ids and impossible lengths.
    std::vector<std::string> inputs;
    const std::string bytes = Bytes(written);
    for (size_t n = 0; n <= bytes.size(); ++n)
        inputs.push_back(bytes.substr(0, n));
    // The first input gives the flag two bytes, the mode none, the real number three and the level
    // an empty payload. Later ones hold an odd byte count for the 16-bit words, the unknown id 2A,
    // a list count of 5 with two bytes behind it, and string lengths of -1 and 2147483647.
    for (const char* hex :
         {"05 02 07 07 06 00 07 03 01 02 03 02 00 00",
          "06 02 05 05 05 00 07 09 00 00 00 00 00 00 00 00 00 00",
          "0A 03 01 02 03 0B 00 03 02 05 05 04 05 83 80 80 01 00", "2A 02 EE EE 0D 02 01 00 01 01 01 00",
          "0C 03 05 00 00 00", "08 8F FF FF FF 7F 00", "01 87 FF FF FF 7F 00"})
        inputs.push_back(Bytes(hex));
    for (const std::string& input : inputs) {
        SCOPED_TRACE(Hex(input));
        TAllKinds plain;
        TAllKindsDescribed described;
        EXPECT_EQ(LoadOutcome(plain, input), LoadOutcome(described, input));
        EXPECT_EQ(Saved(plain), Saved(described));
    }
}

TEST(CatalogRecord, DamagedLengthsRaiseTheReadError)
{
    // 83 FF FF 7F is 8388607 and 87 FF FF FF 7F is 2147483647, against one and two bytes behind
    // them.
    const char* cases[] = {
        "02 01",                   // ends inside an entry
        "02 01 05",                // no closing 00
        "04 8F FF FF FF 7F 00",    // negative length: would lead back to the same entry
        "04 87 FF FF FF 7F 00 00", // length far beyond the bytes left
        "0C 83 FF FF 7F 00",       // block length beyond the bytes left
        "08 05 41 00",             // string length beyond the bytes left
        "14 03 05 00 00 00",       // sub-list count beyond its bytes
    };
    for (const char* hex : cases) {
        TSample r(1);
        EXPECT_THROW(LoadHex(r, hex), EReadError) << hex;
    }
}

TEST(CatalogRecord, AssignCopiesThroughTheStreamAndSelfAssignKeeps)
{
    TSample a(1), b(2);
    a.Name = "src";
    a.Level = 4;
    a.Leaves.Append()->Name = "leaf";
    b.Level = 99;
    b.Note = "gone";
    b.Assign(a);
    EXPECT_EQ(b.Id, 2);
    EXPECT_EQ(b.Name, "src");
    EXPECT_EQ(b.Level, 4);
    EXPECT_EQ(b.Note, "");
    ASSERT_EQ(b.Leaves.GetCount(), 1);
    EXPECT_EQ(b.Leaves.GetItem(0)->Name, "leaf");

    // Source and target are one record here, and loading clears its target, so the contents must
    // not be lost on the way.
    a.Assign(a);
    EXPECT_EQ(a.Name, "src");
    EXPECT_EQ(a.Leaves.GetCount(), 1);
}

TEST(CatalogRecord, FieldTableRejectsBadIds)
{
    // Id 1000 is refused in a table, though a stream may hold it as an unknown id. The second
    // table uses id 2 twice. The outer parentheses keep the macro from splitting its arguments at
    // the commas inside the braces.
    EXPECT_THROW((TCatalogFieldTable{FieldInt<1000, &TSample::Level, 0>}), std::logic_error);
    EXPECT_THROW((TCatalogFieldTable{FieldInt<2, &TSample::Level, 0>, FieldInt<2, &TSample::Hero, 0>}),
                 std::logic_error);
}

// A derived record that extends its base's table and prepares a field before it is read.
class TDerived : public TSubRecord {
public:
    TDerived() { Clear(); }
    void Clear() override
    {
        // Without this call Value would survive a load that lacks field 1.
        TSubRecord::Clear();
        Cells.clear();
        Width = 0;
        Shape = TShape::Round;
    }
    enum class TShape : uint8_t { Round, Square, Star };
    int32_t Width;
    TShape Shape;
    std::vector<uint8_t> Cells;
    // Not reset by Clear, so the count survives the clearing done by a load.
    int reads = 0;

    const TCatalogFieldTable& Fields() const override
    {
        // The qualified call gets the base's table. An unqualified one would come back to this
        // function while its static table is still being built.
        static const TCatalogFieldTable table{TSubRecord::Fields(),
                                              {FieldInt<2, &TDerived::Width, 0>,
                                               FieldBlock<3, &TDerived::Cells>,
                                               FieldInt<4, &TDerived::Shape, 0>}};
        return table;
    }
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override
    {
        // The base describes the field first; the Size for field 3 replaces its answer and so must
        // be set after this call.
        TSubRecord::DescribeField(id, data, reading);
        if (id == 3 && reading)
            ++reads;
        if (id == 3) // always the width's worth of cells
            data.Size = Width;
    }
};

TEST(CatalogRecord, DerivedTablesAndDescribeOverrides)
{
    TDerived r;
    r.Value = 1;
    r.Width = 3;
    r.Cells = {9};
    r.Shape = TDerived::TShape::Star;
    EXPECT_EQ(Saved(r), "01 01 01 02 01 03 03 03 09 00 00 04 01 02 00") << "missing cells written as zeros";
    // Field 3 stands before field 2, so Width is not yet 2 when the cells are read. Both bytes
    // arrive all the same: on reading, the stored length decides, not the Size taken from Width.
    LoadHex(r, "03 02 07 08 02 01 02 04 01 01 00");
    EXPECT_EQ(r.Shape, TDerived::TShape::Square);
    EXPECT_EQ(r.reads, 1);
    EXPECT_EQ(r.Width, 2);
    EXPECT_EQ(r.Cells, (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(r.Value, 0);
}

TEST(Catalog, ListOperations)
{
    TSampleList a;
    Fill(a, {1, 2, 5});
    // The new item takes id 2 and the ids from 2 up move by one: 2 becomes 3 and 5 becomes 6.
    // Level 20 at index 2 shows the old item kept its contents.
    TSample* created = a.InsertShift(2);
    EXPECT_EQ(Ids(a), (std::vector<int32_t>{1, 2, 3, 6}));
    EXPECT_EQ(a.GetItem(1), created);
    EXPECT_EQ(a.GetItem(2)->Level, 20);
    EXPECT_EQ(a.InsertShift(10)->Id, 10);
    EXPECT_EQ(Ids(a), (std::vector<int32_t>{1, 2, 3, 6, 10}));

    TSampleList r;
    Fill(r, {1, 2, 3});
    // Id 3 moves down to 2 with its Level 30. An absent id, such as 7 below, changes nothing.
    r.RemoveShift(2);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(r.GetItem(1)->Level, 30);
    r.RemoveShift(7);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{1, 2}));

    TSampleList d;
    Fill(d, {1, 2, 3});
    // Unlike RemoveShift, this leaves a gap: 3 keeps its id.
    d.DeleteById(2);
    d.DeleteById(8);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{1, 3}));

    TSampleList e;
    // Append takes the highest id plus one, not the count plus one: 8 after 1, 2, 7, and 1 in an
    // empty list.
    EXPECT_EQ(e.Append()->Id, 1);
    TSampleList f;
    Fill(f, {1, 2, 7});
    EXPECT_EQ(f.Append()->Id, 8);

    TSampleList g;
    Fill(g, {2, 6});
    // New ids go in by id order, in the middle, at the front or at the end; an id already present
    // returns its item unchanged.
    g.GetOrCreate(4);
    g.GetOrCreate(1);
    g.GetOrCreate(9);
    EXPECT_EQ(g.GetOrCreate(6)->Level, 60);
    EXPECT_EQ(Ids(g), (std::vector<int32_t>{1, 2, 4, 6, 9}));
    // An index equal to the count gives null, while a negative one throws.
    EXPECT_EQ(g.GetItem(5), nullptr);
    EXPECT_THROW(g.GetItem(-1), std::out_of_range);
}

TEST(Catalog, FindById)
{
    TSampleList gapless;
    // Without gaps the item for an id stands at index id - 1. Ids 0, 4 and -1 fall outside and
    // must give null, not an index error.
    Fill(gapless, {1, 2, 3});
    EXPECT_EQ(gapless.FindById(2), gapless.GetItem(1));
    EXPECT_EQ(gapless.FindById(0), nullptr);
    EXPECT_EQ(gapless.FindById(4), nullptr);
    EXPECT_EQ(gapless.FindById(-1), nullptr);

    TSampleList gaps;
    // Here index id - 1 can miss: for id 5 it is 4, past the four items, and for id 3 it is 2,
    // which holds id 5. The id found there has to be compared before the item is returned.
    Fill(gaps, {0, 2, 5, 9});
    EXPECT_EQ(gaps.GetById(0), gaps.GetItem(0)) << "the root of a tree has id 0";
    EXPECT_EQ(gaps.GetById(2), gaps.GetItem(1)) << "fast path: index 1 holds id 2";
    EXPECT_EQ(gaps.GetById(5), gaps.GetItem(2)) << "beyond the count: scanned";
    EXPECT_EQ(gaps.GetById(9), gaps.GetItem(3));
    EXPECT_EQ(gaps.GetById(3), nullptr) << "index 2 holds another id: scanned";
    EXPECT_EQ(gaps.GetById(10), nullptr);
}

TEST(Catalog, SortAndRenumber)
{
    TSampleList list;
    Fill(list, {1, 2, 3, 4});
    list.GetItem(0)->Name = "d";
    list.GetItem(1)->Name = "b";
    list.GetItem(2)->Name = "c";
    list.GetItem(3)->Name = "b";
    // By name the levels come out as 20, 40, 30, 10. The two items named b keep their earlier
    // order, 20 before 40, so the sort has to be stable. Ids are then given out from 1.
    list.SortAndRenumber(
        [](const TCatalogItem* a, const TCatalogItem* b) { return a->Name.compare(b->Name); });
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4}));
    std::vector<int32_t> levels;
    for (int i = 0; i < list.GetCount(); ++i)
        levels.push_back(list.GetItem(i)->Level);
    EXPECT_EQ(levels, (std::vector<int32_t>{20, 40, 30, 10}));
}

TEST(Catalog, StreamLoadsInIdOrder)
{
    TLeafList list;
    // Ids 3, 1, 2, then 1 again: read twice into the same item.
    TMemoryStream s(Bytes("04 03 01 01 63 00  01 01 01 61 00  02 00  01 00"));
    // The count says 4, but the repeated id leaves three items, so the list is saved with count
    // 03.
    list.LoadFromStream(s);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.GetById(1)->Name, "") << "the second record of id 1 cleared it";
    EXPECT_EQ(list.GetById(3)->Name, "c");

    TMemoryStream out;
    list.SaveToStream(out);
    EXPECT_EQ(Hex(out.Bytes()), "03 01 00 02 00 03 01 01 63 00");
}

TEST(Catalog, DamagedStreamClearsTheCatalog)
{
    // The first stream announces two items and ends after the second id; the others give a count
    // of -1, and of 5 * 128 = 640 with two bytes behind it. The item appended beforehand must go
    // as well.
    for (const char* hex : {"02 01 00 02", "8F FF FF FF 7F", "85 00 01 00"}) {
        TLeafList list;
        list.Append();
        TMemoryStream s(Bytes(hex));
        EXPECT_THROW(list.LoadFromStream(s), EReadError) << hex;
        EXPECT_EQ(list.GetCount(), 0) << hex;
    }
}

// A list that keeps the items it drops and makes its next items of them.
class TReusingSamples : public TCatalogOf<TSample> {
public:
    TReusingSamples() { ReuseItems(); }
};

std::string SavedList(TCatalog& list)
{
    TMemoryStream s;
    list.SaveToStream(s);
    return s.Bytes();
}

TEST(Catalog, KeptItemsComeBackAsNewOnes)
{
    TSampleList fresh;
    fresh.GetOrCreate(1)->Note = "first";
    fresh.GetOrCreate(4)->Count = 1;
    const std::string smaller = SavedList(fresh);

    TReusingSamples list;
    // These items are fuller than those of the smaller list, so leftovers would show in its bytes:
    // Hero 5 against the cleared 1, or the leaf.
    for (int32_t id : {1, 2, 3}) {
        TSample* item = list.GetOrCreate(id);
        item->Name = "Name";
        item->Level = id;
        item->Hero = 5;
        item->Words = {7, 7};
        item->Count = 2;
        item->Leaves.GetOrCreate(1)->Name = "leaf";
        item->Sub.Value = 9;
    }
    const std::string larger = SavedList(list);

    // Reading a list over fuller items: nothing of them shows.
    TMemoryStream in(smaller);
    list.LoadFromStream(in);
    EXPECT_EQ(Hex(SavedList(list)), Hex(smaller));
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 4}));

    // Emptied and made anew by hand: a kept item is cleared, its name too.
    list.GetItem(0)->Name = "kept";
    list.Clear();
    TSample* made = list.GetOrCreate(8);
    EXPECT_EQ(made->Id, 8);
    EXPECT_EQ(made->Name, "");
    EXPECT_EQ(Saved(*made), kDefaultsHex);

    TMemoryStream again(larger);
    list.LoadFromStream(again);
    EXPECT_EQ(Hex(SavedList(list)), Hex(larger));
}

TEST(Catalog, ReadingOverKeptItemsGivesWhatAFreshListReads)
{
    TSampleList source;
    source.GetOrCreate(1)->Note = "one";
    source.GetOrCreate(2)->Leaves.GetOrCreate(1)->Name = "leaf";
    const std::string one = "01 " + Saved(*source.GetById(1));
    const std::string two = "02 " + Saved(*source.GetById(2));
    const std::string empty = kDefaultsHex;
    // Count, then id and record per item.
    const std::pair<const char*, std::string> cases[] = {
        {"same ids", "03 " + one + " " + two + " 03 " + empty},
        {"fewer", "01 " + two},
        {"more", "05 " + one + " " + two + " 03 " + empty + " 07 " + empty + " 09 " + one.substr(3)},
        {"out of order", "03 " + two + " " + one + " 03 " + empty},
        {"twice", "03 " + one + " 01 " + empty + " " + two},
    };
    for (const auto& [name, stream] : cases) {
        const std::string bytes = Bytes(stream);
        TSampleList fresh;
        TMemoryStream a(bytes);
        fresh.LoadFromStream(a);

        TReusingSamples list;
        // Four items stand ready, fewer than the five of "more" and more than the other streams
        // need. The sources set no Name and no leaf with id 2, so either one would be a leftover.
        for (int32_t id : {1, 2, 3, 4}) {
            TSample* item = list.GetOrCreate(id);
            item->Name = "old";
            item->Level = 40 + id;
            item->Leaves.GetOrCreate(2)->Name = "old leaf";
        }
        TMemoryStream b(bytes);
        list.LoadFromStream(b);
        EXPECT_EQ(Ids(list), Ids(fresh)) << name;
        EXPECT_EQ(Hex(SavedList(list)), Hex(SavedList(fresh))) << name;
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetItem(i)->Name, "") << name;
        // Read again over what it holds now: the same.
        TMemoryStream c(bytes);
        // Now the items already hold the stream's contents, so a second reading must not add to
        // them.
        list.LoadFromStream(c);
        EXPECT_EQ(Hex(SavedList(list)), Hex(SavedList(fresh))) << name;
    }

    // Damage after items were read in place empties the list.
    TReusingSamples list;
    list.GetOrCreate(1)->Level = 3;
    list.GetOrCreate(2)->Level = 4;
    // Item 1 is complete and item 2 stops after field id 5. The items read before the damage are
    // dropped too.
    TMemoryStream damaged(Bytes("02 " + one + " 02 05"));
    EXPECT_THROW(list.LoadFromStream(damaged), EReadError);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(Catalog, AssignCopiesItemsAndSelfAssignKeeps)
{
    TSampleList src;
    Fill(src, {1, 4});
    src.GetById(4)->Name = "four";
    TSampleList dst;
    Fill(dst, {2});
    // Replaces the whole list, so id 2 is gone. The ids come over with their gap, and the items
    // are separate objects.
    dst.Assign(src);
    EXPECT_EQ(Ids(dst), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(dst.GetById(4)->Name, "four");
    EXPECT_EQ(dst.GetById(4)->Level, 40);
    EXPECT_NE(dst.GetById(4), src.GetById(4));

    src.Assign(src);
    EXPECT_EQ(Ids(src), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(src.GetById(4)->Name, "four");
}

// The tests put nothing under kFormat + 1, which therefore serves as a format without a block.
constexpr unsigned kFormat = 590;

TEST(CatalogClipboard, RecordBlock)
{
    TSample r(3);
    r.Level = 300;
    r.CopyToClipboard(kFormat);
    std::string block;
    ASSERT_TRUE(ClipboardGetBlock(kFormat, block));
    TMemoryStream rec;
    r.SaveToStream(rec);
    ASSERT_EQ(rec.Size(), 21);
    // The header is two 32-bit little-endian numbers: the size, 21 or 15 in hex, and the record
    // count. The 21 bytes are the 17 of a default record plus 02 02 82 2C for the level.
    EXPECT_EQ(Hex(block), "15 00 00 00 01 00 00 00 " + Hex(rec.Bytes()));

    TSample back(1);
    EXPECT_TRUE(back.PasteFromClipboard(kFormat));
    EXPECT_EQ(back.Level, 300);
    EXPECT_EQ(back.Id, 1);
    back.Level = 1;
    EXPECT_FALSE(back.PasteFromClipboard(kFormat + 1));
    EXPECT_EQ(back.Level, 1);
}

TEST(CatalogClipboard, CatalogBlockPastesByIndexUpToId5000)
{
    TSampleList src;
    Fill(src, {1, 2, 3, 4});
    src.CopyToClipboard(kFormat, 1, 3); // items with levels 20, 30, 40

    TSampleList dst;
    Fill(dst, {1, 2});
    // Start index 1 means id 2: that item is overwritten, 3 and 4 are created, and id 1 stays as
    // it was.
    EXPECT_EQ(dst.PasteFromClipboard(kFormat, 1), 3);
    EXPECT_EQ(Ids(dst), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(dst.GetById(1)->Level, 10);
    EXPECT_EQ(dst.GetById(2)->Level, 20);
    EXPECT_EQ(dst.GetById(4)->Level, 40);

    TSampleList edge;
    // The three records would take ids 4999 to 5001. The last is over the limit and is dropped, so
    // the result is 2. Ids follow from the start index, not from the source items.
    EXPECT_EQ(edge.PasteFromClipboard(kFormat, 4998), 2);
    EXPECT_EQ(Ids(edge), (std::vector<int32_t>{4999, 5000}));
    EXPECT_EQ(edge.GetById(4999)->Level, 20);
    EXPECT_EQ(edge.GetById(5000)->Level, 30);

    EXPECT_EQ(edge.PasteFromClipboard(kFormat + 1, 0), 0);
    EXPECT_EQ(edge.GetCount(), 2);
}

TEST(CatalogClipboard, PasteIntoCatalogWithGapsLoadsTheCreatedItem)
{
    TSampleList src;
    Fill(src, {1});
    src.GetItem(0)->Name = "pasted";
    src.CopyToClipboard(kFormat, 0, 1);

    // Start index 2 means id 3, which is created in front of ids 5 and 9: that new item is
    // loaded, not the item that stands at index 2 afterwards (id 9).
    TSampleList dst;
    Fill(dst, {5, 9});
    EXPECT_EQ(dst.PasteFromClipboard(kFormat, 2), 1);
    EXPECT_EQ(Ids(dst), (std::vector<int32_t>{3, 5, 9}));
    EXPECT_EQ(dst.GetById(3)->Name, "pasted");
    EXPECT_EQ(dst.GetById(9)->Name, "");
    EXPECT_EQ(dst.GetById(9)->Level, 90);
}

TEST(CatalogClipboard, DamagedBlocksRaiseTheReadError)
{
    // The header takes eight bytes. The second block announces nine bytes but has one; the last
    // announces 2147483647 records in a single byte.
    const std::string cases[] = {
        Bytes("05 00 00"),                   // shorter than the header
        Bytes("09 00 00 00 01 00 00 00 00"), // size beyond the block
        Bytes("FF FF FF FF 01 00 00 00 00"), // negative / huge size
        Bytes("01 00 00 00 FF FF FF 7F 00"), // more records than bytes
    };
    for (const std::string& block : cases) {
        ClipboardSetBlock(kFormat, block);
        TSampleList list;
        Fill(list, {1});
        EXPECT_THROW(list.PasteFromClipboard(kFormat, 0), EReadError) << Hex(block);
        // The item's old Level shows that a refused block leaves it untouched.
        EXPECT_EQ(list.GetById(1)->Level, 10);
    }
    ClipboardSetBlock(kFormat, Bytes("09 00 00 00 01 00 00 00 00"));
    TSample r(1);
    EXPECT_THROW(r.PasteFromClipboard(kFormat), EReadError);
}

} // namespace
