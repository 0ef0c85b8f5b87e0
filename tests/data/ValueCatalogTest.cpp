// A list of records held by value against a catalog of the same records: the same operations
// and the same streams must leave the same ids and fields and write the same bytes.
#include "TestBytes.h"
#include "ValueCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class TPointValue : public TCatalogBaseItem {
public:
    explicit TPointValue(int32_t id) : Id(id) { Clear(); }
    TPointValue(const TPointValue& other) : TCatalogBaseItem(), Id(other.Id), X(other.X) {}
    TPointValue& operator=(const TPointValue& other)
    {
        Id = other.Id;
        X = other.X;
        return *this;
    }
    void Clear() override { X = 0; }
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{FieldInt<1, &TPointValue::X, 0>};
        return table;
    }
    int32_t Id;
    int32_t X;
};

class TPointItem : public TCatalogItem {
public:
    explicit TPointItem(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override { X = 0; }
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{FieldInt<1, &TPointItem::X, 0>};
        return table;
    }
    int32_t X;
};

using TValues = TValueCatalog<TPointValue>;
using TItems = TCatalogOf<TPointItem>;

using TContents = std::vector<std::pair<int32_t, int32_t>>;

template <class TList> TContents Contents(TList& list)
{
    TContents out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list.GetItem(i)->Id, list.GetItem(i)->X);
    return out;
}

template <class TList> std::string Saved(TList& list)
{
    TBerWriter writer;
    list.SaveToWriter(writer);
    return Hex(writer.Take());
}

template <class TList> void Load(TList& list, const std::string& hex)
{
    const std::string bytes = Bytes(hex);
    TBerReader reader(bytes);
    list.LoadFromReader(reader);
}

template <class TList> void FillUsed(TList& list)
{
    for (int32_t id = 1; id <= 5; ++id)
        list.GetOrCreate(id)->X = 100 + id;
}

TEST(ValueCatalog, ListOperationsMatchACatalogs)
{
    // Each step runs on both lists; their contents are compared after it.
    struct Step {
        const char* what;
        std::function<void(TValues&)> values;
        std::function<void(TItems&)> items;
    };
    const auto both = [](const char* what, auto op) {
        return Step{what, [op](TValues& l) { op(l); }, [op](TItems& l) { op(l); }};
    };
    const Step steps[] = {
        both("make 2 and 6", [](auto& l) { l.GetOrCreate(6)->X = 60, l.GetOrCreate(2)->X = 20; }),
        both("make 4, 1, 9 and 6 again",
             [](auto& l) {
                 l.GetOrCreate(4)->X = 40;
                 l.GetOrCreate(1)->X = 10;
                 l.GetOrCreate(9)->X = 90;
                 l.GetOrCreate(6)->X += 1;
             }),
        both("append", [](auto& l) { l.Append()->X = 7; }),
        both("insert at 4", [](auto& l) { l.InsertShift(4)->X = -4; }),
        both("insert past the end", [](auto& l) { l.InsertShift(50)->X = 5; }),
        both("remove 2", [](auto& l) { l.RemoveShift(2); }),
        both("remove a missing id", [](auto& l) { l.RemoveShift(33); }),
        both("delete 5 and a missing id",
             [](auto& l) {
                 l.DeleteById(5);
                 l.DeleteById(77);
             }),
        both("edit through a lookup", [](auto& l) { l.GetById(3)->X = 333; }),
    };
    TValues values;
    TItems items;
    for (const Step& step : steps) {
        step.values(values);
        step.items(items);
        EXPECT_EQ(Contents(values), Contents(items)) << step.what;
    }
    EXPECT_EQ(Saved(values), Saved(items));
    EXPECT_EQ(values.GetById(8), nullptr);
    EXPECT_EQ(values.GetItem(values.GetCount()), nullptr);
    EXPECT_THROW(values.GetItem(-1), std::out_of_range);
    EXPECT_EQ(values.IndexOf(values.GetItem(2)), 2);
    TPointValue stranger(1);
    EXPECT_EQ(values.IndexOf(&stranger), -1);
    values.Clear();
    EXPECT_EQ(values.GetCount(), 0);
    EXPECT_EQ(values.Append()->Id, 1);
}

TEST(ValueCatalog, ReadsWhatACatalogReadsFreshOrOverUsedItems)
{
    const char* streams[] = {
        "00",                                                    // no items
        "03 01 01 01 05 00 02 00 03 01 02 81 00 00",             // ascending, defaults left out
        "02 04 01 01 01 00 09 01 01 02 00",                      // fewer than the used list, with gaps
        "07 01 00 02 00 03 00 04 00 05 00 06 00 07 01 01 03 00", // more than the used list
        "03 03 01 01 03 00 01 01 01 01 00 02 00",                // out of order: sorted in as a catalog does
        "02 02 01 01 04 00 02 01 01 06 00",                      // a repeated id read over its item
        "02 01 05 01 01 02 00 00 02 00",                         // unknown fields skipped
    };
    for (const char* hex : streams) {
        TValues freshValues, usedValues;
        TItems freshItems, usedItems;
        FillUsed(usedValues);
        FillUsed(usedItems);
        Load(freshValues, hex);
        Load(usedValues, hex);
        Load(freshItems, hex);
        Load(usedItems, hex);
        EXPECT_EQ(Contents(freshValues), Contents(freshItems)) << hex;
        EXPECT_EQ(Contents(usedValues), Contents(freshItems)) << hex;
        EXPECT_EQ(Contents(usedItems), Contents(freshItems)) << hex;
        EXPECT_EQ(Saved(usedValues), Saved(freshItems)) << hex;
    }
    // Damaged streams raise the read error and leave the list empty, as a catalog does.
    const char* damaged[] = {
        "",                     // no count
        "8F FF FF FF 7F",       // a negative count
        "05 01 00",             // a count the bytes cannot hold
        "02 01 00 02",          // cut before a record
        "02 01 00 02 01 05 01", // cut inside a field
    };
    for (const char* hex : damaged) {
        TValues values;
        TItems items;
        FillUsed(values);
        FillUsed(items);
        EXPECT_THROW(Load(values, hex), EReadError) << hex;
        EXPECT_THROW(Load(items, hex), EReadError) << hex;
        EXPECT_EQ(values.GetCount(), 0) << hex;
        EXPECT_EQ(items.GetCount(), 0) << hex;
    }
}

TEST(ValueCatalog, CopiesAndAssignTakeTheItemsAndMarksFollowAccess)
{
    TValues source;
    FillUsed(source);
    TValues copy(source);
    TValues assigned;
    assigned.Append();
    assigned.Assign(source);
    EXPECT_EQ(Contents(copy), Contents(source));
    EXPECT_EQ(Contents(assigned), Contents(source));
    copy.GetItem(0)->X = 1;
    EXPECT_EQ(source.GetItem(0)->X, 101) << "a copy holds its own items";
    TValues moved(std::move(copy));
    EXPECT_EQ(moved.GetItem(0)->X, 1);
    assigned.Assign(assigned);
    EXPECT_EQ(assigned.GetCount(), 5);

    // As a record part: written as a catalog is, and read back through the record calls.
    TValues part;
    part.Assign(static_cast<TCatalogBaseItem&>(source));
    EXPECT_EQ(Contents(part), Contents(source));

    source.MarkUnaccessed();
    EXPECT_FALSE(source.AccessedSinceMark());
    source.GetCount();
    EXPECT_FALSE(source.AccessedSinceMark()) << "counting hands out no item";
    source.GetItem(1);
    EXPECT_TRUE(source.AccessedSinceMark());
    source.MarkUnaccessed();
    Load(source, "00");
    EXPECT_TRUE(source.AccessedSinceMark());
}

} // namespace
