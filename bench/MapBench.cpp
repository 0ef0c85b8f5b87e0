// Loading and saving a 500 x 500 map with 1000 events, and a map tree of 2000 maps, through
// memory and through files, beside a plain decode of the map's bytes from a contiguous buffer
// (the lower bound of any reader); plus filling and reading back a tree view of that tree.
#include "Paths.h"
#include "PlainDecode.h"
#include "ProjSettings.h"
#include "TD_Map.h"
#include "TD_MapTree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ScratchFolder()
{
    // Made on the first call and reused, so the file benchmarks share one folder. mkdtemp edits
    // the pattern in place and returns a pointer into it, so the path is copied out before the
    // pattern goes. If it fails, the private temporary folder itself is used.
    static std::string folder = [] {
        std::string pattern = GetPrivateTempFolder() + "mapbench-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return made ? AddTrailingSlash(made) : GetPrivateTempFolder();
    }();
    return folder;
}

// Each call builds a separate map, so a benchmark that alters its map does not affect the others.
std::unique_ptr<TTavMap> BigMap()
{
    auto map = std::make_unique<TTavMap>(1);
    map->SetWidth(500);
    map->SetHeight(500);
    for (int32_t j = 0; j < 500; ++j)
        for (int32_t i = 0; i < 500; ++i) {
            // The lower layer gets ids 5000 to 5143 and the upper 10000 to 10143. At i = 20, j =
            // 10 they are 5000 + 150 % 144 = 5006 and 10000 + 50 = 10050.
            map->LowerLayer.SetCell(i, j, 5000 + (i * 7 + j) % 144);
            map->UpperLayer.SetCell(i, j, 10000 + (i + j * 3) % 144);
        }
    for (int32_t id = 1; id <= 1000; ++id) {
        TTavEventItem* event = map->Events.GetOrCreate(id);
        event->Name = "EV" + std::to_string(id);
        event->X = id % 500;
        event->Y = id / 2;
        // Relies on a new event already having its first page.
        TTavEventPageItem* page = event->Pages.GetItem(0);
        page->GraphicName = "People" + std::to_string(id % 8);
        page->Commands.Clear();
        page->Commands.Add(10110, 0, "Hello there, traveller.", {});
        page->Commands.Add(10210, 0, "", {0, 1, 2, 3});
        page->Commands.Add(0, 0);
    }
    return map;
}

void BM_MapSaveToMemory(benchmark::State& state)
{
    auto map = BigMap();
    for (auto _ : state) {
        TMemoryStream stream;
        map->SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}
BENCHMARK(BM_MapSaveToMemory)->Unit(benchmark::kMillisecond);

void BM_MapLoadFromMemory(benchmark::State& state)
{
    auto map = BigMap();
    TMemoryStream stream;
    map->SaveToStream(stream);
    TTavMap back;
    for (auto _ : state) {
        // Saving leaves the position at the end of the stream, and so does each load, so it has to
        // be rewound before every pass. The map read into is reused, not built anew.
        stream.SetPosition(0);
        back.LoadFromStream(stream);
        benchmark::DoNotOptimize(back.Events.GetCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.Size());
}
BENCHMARK(BM_MapLoadFromMemory)->Unit(benchmark::kMillisecond);

// The baseline: the map record's compressed integers decoded from a contiguous buffer.
void BM_MapPlainDecode(benchmark::State& state)
{
    auto map = BigMap();
    TMemoryStream stream;
    map->SaveToStream(stream);
    // Copied out before the loop, so that only the decoding is timed.
    const std::string bytes = stream.Bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDecodeSum(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MapPlainDecode)->Unit(benchmark::kMillisecond);

void BM_MapSaveAndLoadFile(benchmark::State& state)
{
    auto map = BigMap();
    const std::string file = ScratchFolder() + "Map0001.tmu";
    TTavMap back;
    for (auto _ : state) {
        map->SaveToFile(file);
        back.LoadFromFile(file);
        benchmark::DoNotOptimize(back.Width);
    }
}
BENCHMARK(BM_MapSaveAndLoadFile)->Unit(benchmark::kMillisecond);

void BM_MapShift(benchmark::State& state)
{
    auto map = BigMap();
    // Each pass shifts the result of the one before; the map is not restored in between.
    for (auto _ : state)
        map->Shift(3, -2);
}
BENCHMARK(BM_MapShift)->Unit(benchmark::kMillisecond);

// 2000 maps: ten branches under the root, each a chain of sub-maps ten deep repeated.
std::unique_ptr<TTavMapTree> BigTree()
{
    auto tree = std::make_unique<TTavMapTree>();
    TTavMapTreeItem* root = tree->AddMap(0, 0);
    root->Name = "Game";
    root->Depth = 0;
    for (int32_t id = 1; id <= 2000; ++id) {
        // Ids 1, 11, 21 and so on hang directly under root 0 and the others under the id before
        // them: 11 goes to 0, 12 to 11, 20 to 19. That makes 2000 / 10 = 200 chains of ten. Rising
        // ids ensure that a parent is added before its child.
        const int32_t parent = id % 10 == 1 ? 0 : id - 1;
        TTavMapTreeItem* item = tree->AddMap(parent, id);
        item->Kind = TTavMapTreeItem::KindMap;
        item->Name = "MAP" + std::to_string(id);
        item->EncounterSteps = 25;
        item->Encounters.GetOrCreate(1)->MonGroupId = id % 40 + 1;
        item->Music.FileName = "Field" + std::to_string(id % 5);
    }
    return tree;
}

void BM_MapTreeSaveToMemory(benchmark::State& state)
{
    auto tree = BigTree();
    for (auto _ : state) {
        TMemoryStream stream;
        tree->SaveTreeToStream(stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}
BENCHMARK(BM_MapTreeSaveToMemory)->Unit(benchmark::kMillisecond);

void BM_MapTreeLoadFromMemory(benchmark::State& state)
{
    auto tree = BigTree();
    TMemoryStream stream;
    tree->SaveTreeToStream(stream);
    TTavMapTree back;
    for (auto _ : state) {
        stream.SetPosition(0);
        back.LoadTreeFromStream(stream);
        benchmark::DoNotOptimize(back.DisplayOrder.size());
    }
}
BENCHMARK(BM_MapTreeLoadFromMemory)->Unit(benchmark::kMillisecond);

void BM_MapTreeSaveAndLoadFile(benchmark::State& state)
{
    // The tree's file calls take no path, so this global has to be set before them. It keeps its
    // value after the benchmark ends.
    ProjectFolder = ScratchFolder();
    auto tree = BigTree();
    TTavMapTree back;
    for (auto _ : state) {
        tree->SaveToFile();
        back.LoadFromFile();
        benchmark::DoNotOptimize(back.GetCount());
    }
}
BENCHMARK(BM_MapTreeSaveAndLoadFile)->Unit(benchmark::kMillisecond);

// A flat tree view: nodes in insertion order are in view order for a pre-order fill.
class TBenchTreeView : public TTavMapTreeView {
public:
    struct Node {
        int32_t Id;
        Node* Parent;
        int Level;
        bool Expanded;
    };
    void ClearNodes() override { nodes_.clear(); }
    // A null parent makes a top node at level 0; a child is one level below its parent. The text
    // and the last argument are ignored. The parent must be a node of this view that has not been
    // cleared.
    TNode AddNode(TNode parent, const std::string&, int32_t itemId, int) override
    {
        auto* p = static_cast<Node*>(parent);
        nodes_.push_back(std::make_unique<Node>(Node{itemId, p, p ? p->Level + 1 : 0, false}));
        return nodes_.back().get();
    }
    void ExpandNode(TNode node) override { static_cast<Node*>(node)->Expanded = true; }
    void SelectNode(TNode) override {}
    int NodeCount() const override { return int(nodes_.size()); }
    // There is no range check: the index has to lie between 0 and NodeCount() - 1.
    TNode NodeAt(int index) const override { return nodes_[size_t(index)].get(); }
    // Unlike AddNode, the node queries need a real node, since the handle is followed without a
    // null check.
    int32_t NodeItemId(TNode node) const override { return static_cast<Node*>(node)->Id; }
    TNode NodeParent(TNode node) const override { return static_cast<Node*>(node)->Parent; }
    int NodeLevel(TNode node) const override { return static_cast<Node*>(node)->Level; }
    bool NodeExpanded(TNode node) const override { return static_cast<Node*>(node)->Expanded; }

private:
    // Handles given out are the addresses of these nodes, and the parent links use them too. Each
    // node has its own allocation, so they stay valid when the vector grows, until ClearNodes.
    // Storing nodes by value would break them.
    std::vector<std::unique_ptr<Node>> nodes_;
};

void BM_MapTreeFillAndReadView(benchmark::State& state)
{
    auto tree = BigTree();
    TBenchTreeView view;
    for (auto _ : state) {
        // Filling has to come first: the tree then reads back the nodes it has just put into the
        // view.
        tree->FillTreeView(view, true);
        tree->ReadTreeView(view);
        benchmark::DoNotOptimize(tree->DisplayOrder.size());
    }
}
BENCHMARK(BM_MapTreeFillAndReadView)->Unit(benchmark::kMillisecond);

void BM_MapTreeAddAndDelete(benchmark::State& state)
{
    auto tree = BigTree();
    for (auto _ : state) {
        // 5000 lies outside the ids 1 to 2000 in use, and its parent 1000 is the last map of a
        // chain. Deleting it in the same pass keeps the tree from growing, so passes stay
        // comparable.
        tree->AddMap(1000, 5000);
        tree->DeleteMap(5000);
    }
}
BENCHMARK(BM_MapTreeAddAndDelete)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
