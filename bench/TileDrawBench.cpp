// Drawing every cell of a 500 x 500 map of mixed tile ids (water with corners, animated,
// auto-joining and plain tiles) at each of the four cell sizes, beside a plain copy of the same
// number of board pixels, so that the cost of tile drawing over moving pixels can be read from
// the ratio. The map is drawn onto a board of 64 x 64 cells, wrapping around.
#include "Bitmap.h"
#include "GR_ChipSet.h"
#include "PictureFiles.h"
#include "ProjSettings.h"
#include "TD_ChipSet.h"
#include "VesperBoard.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int MapSide = 500;
constexpr int BoardCells = 64;

// A tile-set picture in a private project folder, and the map's ids.
struct TBenchWorld {
    TBenchWorld()
    {
        char pattern[] = "/tmp/ardentale-bench-XXXXXX";
        folder = mkdtemp(pattern);
        CreateSettings(folder + "/Ardentale.conf");
        ProjectFolder = folder + "/";
        std::filesystem::create_directories(folder + "/ChipSet");
        TBitmap picture(ChipSetPictureWidth, ChipSetPictureHeight, TPixelFormat::pf8bit);
        TPalette256 palette;
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
        picture.SetPalette(palette);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.ScanLine(y)[x] = uint8_t((x * 3 + y * 5) % 256);
        SavePictureFile(picture, folder + "/ChipSet/Bench.png");
        chipSet.PictureName = "Bench";
        graphic.SetChipSet(&chipSet);

        // A fixed mix: 30 % water (a fifth with corner pieces), 5 % animated, 35 %
        // auto-joining, 30 % plain tiles.
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        ids.resize(size_t(MapSide) * MapSide);
        for (int& id : ids) {
            const uint32_t kind = next(100);
            if (kind < 30)
                id = int(next(3) * 1000 + (next(5) == 0 ? next(16) * 50 : 0) + next(50));
            else if (kind < 35)
                id = int(3000 + next(3) * 50);
            else if (kind < 70)
                id = int(4000 + next(12) * 50 + next(50));
            else
                id = int(5000 + next(144));
        }
    }
    ~TBenchWorld()
    {
        FreeSettings();
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    TTavChipSetItem chipSet{1};
    TTavChipSetGraphic graphic;
    std::vector<int> ids;
};

TBenchWorld& World()
{
    static TBenchWorld world;
    return world;
}

void BM_DrawMapTiles(benchmark::State& state)
{
    const int size = int(state.range(0));
    TBenchWorld& world = World();
    TVesperBoard board;
    board.SetSize(BoardCells * size, BoardCells * size);
    for (auto _ : state) {
        for (int cy = 0; cy < MapSide; ++cy)
            for (int cx = 0; cx < MapSide; ++cx)
                world.graphic.DrawTile(board, (cx % BoardCells) * size, (cy % BoardCells) * size, size, false,
                                       world.ids[size_t(cy) * MapSide + size_t(cx)], 0);
        benchmark::DoNotOptimize(board.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MapSide * MapSide);
    state.SetBytesProcessed(state.iterations() * int64_t(MapSide) * MapSide * size * size * 2);
}

// Copies as many 16-bit pixels as the map has at this cell size, a whole board at a time.
void BM_PlainCopySamePixels(benchmark::State& state)
{
    const int size = int(state.range(0));
    TVesperBoard board;
    board.SetSize(BoardCells * size, BoardCells * size);
    const size_t boardPixels = size_t(board.Stride() / 2) * size_t(board.GetHeight());
    std::vector<uint16_t> source(boardPixels, 0x1234);
    const size_t total = size_t(MapSide) * MapSide * size_t(size) * size_t(size);
    for (auto _ : state) {
        for (size_t done = 0; done < total; done += boardPixels)
            std::memcpy(board.ScanLine(0), source.data(), std::min(boardPixels, total - done) * 2);
        benchmark::DoNotOptimize(board.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MapSide * MapSide);
    state.SetBytesProcessed(state.iterations() * int64_t(total) * 2);
}

BENCHMARK(BM_DrawMapTiles)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopySamePixels)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
