// Writing and reading a large catalog through the tagged-field record framework, beside a raw
// scan of the same bytes as compressed-integer tokens, so that the cost of the framework over
// the bare codec can be read from the ratio.
#include "Catalog.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchLeaf : public TCatalogItem {
public:
    // A virtual call in a constructor reaches this class's own version, so Level is set before
    // anyone sees the object.
    explicit TBenchLeaf(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override { Level = 1; }
    int32_t Level;
    const TCatalogFieldTable& Fields() const override
    {
        // The table is built on the first call and shared by all leaves. It names members, not
        // addresses in one object. The last argument equals the value Clear sets; change the two
        // together.
        static const TCatalogFieldTable table{FieldInt<1, &TBenchLeaf::Level, 1>};
        return table;
    }
};

class TBenchSub : public TCatalogBaseItem {
public:
    TBenchSub() { Clear(); }
    void Clear() override
    {
        A = 0;
        B = 0;
    }
    int32_t A, B;
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{FieldInt<1, &TBenchSub::A, 0>, FieldInt<2, &TBenchSub::B, 0>};
        return table;
    }
};

// A dozen fields of every kind the program stores.
class TBenchRecord : public TCatalogItem {
public:
    // The members are already constructed when the body runs, so Clear may use Leaves and Sub. It
    // leaves the id alone.
    explicit TBenchRecord(int32_t id) : TCatalogItem(id) { Clear(); }
    void Clear() override
    {
        Name.clear();
        Title.clear();
        Level = 1;
        Power = 0;
        Price = 0;
        Kind = 0;
        Flag = 0;
        Style = 0;
        FlagCount = 0;
        FlagBlock.clear();
        Leaves.Clear();
        Sub.Clear();
    }

    std::string Title;
    int32_t Level, Power, Price;
    uint8_t Kind, Flag, Style;
    // Goes with FlagBlock: the field table ties the block to this count, so whoever fills one must
    // set the other. Fill uses 20 for both.
    int32_t FlagCount;
    std::string FlagBlock;
    TCatalogOf<TBenchLeaf> Leaves;
    TBenchSub Sub;

    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable table{
            FieldString<1, &TBenchRecord::Name, true>,
            FieldString<2, &TBenchRecord::Title, false>,
            FieldInt<11, &TBenchRecord::Level, 1>,
            FieldInt<12, &TBenchRecord::Power, 0>,
            FieldInt<13, &TBenchRecord::Price, 0>,
            FieldBuffer<21, &TBenchRecord::Kind>,
            FieldBuffer<22, &TBenchRecord::Flag>,
            FieldByte<23, &TBenchRecord::Style, 0>,
            FieldInt<31, &TBenchRecord::FlagCount, 0>,
            FieldBlock<32, &TBenchRecord::FlagBlock, &TBenchRecord::FlagCount>,
            FieldList<41, &TBenchRecord::Leaves>,
            FieldRecord<42, &TBenchRecord::Sub>,
        };
        return table;
    }
};

using TBenchCatalog = TCatalogOf<TBenchRecord>;

void Fill(TBenchCatalog& catalog, int count)
{
    // The values depend only on i, so every filled catalog has the same contents. For i = 7: Level
    // 8, Power 259, Price 100007, Kind 2, Style 1, twenty flag bytes of 1, and Sub holding 7 and
    // -7.
    for (int i = 0; i < count; ++i) {
        TBenchRecord* r = catalog.Append();
        r->Name = "Record " + std::to_string(r->Id);
        r->Title = "A title of some length";
        r->Level = 1 + i % 99;
        r->Power = i * 37;
        r->Price = 100000 + i;
        r->Kind = static_cast<uint8_t>(i % 5);
        r->Flag = 1;
        r->Style = static_cast<uint8_t>(i % 3);
        r->FlagCount = 20;
        r->FlagBlock.assign(20, static_cast<char>(i & 1));
        // The levels are 2, 3 and 4, so no leaf keeps the value 1 that Clear gives.
        for (int k = 0; k < 3; ++k)
            r->Leaves.Append()->Level = k + 2;
        r->Sub.A = i;
        r->Sub.B = -i;
    }
}

// Used by all three benchmarks; their rates can be compared because they work on the same amount
// of data.
constexpr int kRecords = 5000;

std::string CatalogBytes()
{
    TBenchCatalog catalog;
    Fill(catalog, kRecords);
    TMemoryStream s;
    catalog.SaveToStream(s);
    return s.Bytes();
}

void BM_CatalogSave(benchmark::State& state)
{
    TBenchCatalog catalog;
    Fill(catalog, kRecords);
    int64_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream s;
        catalog.SaveToStream(s);
        // Adds up over the passes, so the total needs no multiplying by the iteration count.
        bytes += s.Size();
        benchmark::DoNotOptimize(s.Memory());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_CatalogSave)->Unit(benchmark::kMillisecond);

void BM_CatalogLoad(benchmark::State& state)
{
    const std::string bytes = CatalogBytes();
    // Kept across the passes: from the second one on, loading starts with a catalog that is
    // already full, and dealing with the old entries is part of the time.
    TBenchCatalog catalog;
    for (auto _ : state) {
        TMemoryStream s(bytes);
        catalog.LoadFromStream(s);
        benchmark::DoNotOptimize(catalog.GetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);

// Every byte run of the catalog read as a compressed integer, through the same stream class.
void BM_BerTokenScan(benchmark::State& state)
{
    const std::string bytes = CatalogBytes();
    for (auto _ : state) {
        TMemoryStream s(bytes);
        const int64_t size = s.Size();
        // Unsigned, because the sum may overflow and unsigned arithmetic wraps where signed
        // overflow is undefined. The scan ignores record structure and reads text bytes as numbers
        // too, so the sum has no meaning; it only keeps the reads from being optimised away.
        uint32_t sum = 0;
        while (s.Position() < size)
            sum += static_cast<uint32_t>(ReadBER(s));
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_BerTokenScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
