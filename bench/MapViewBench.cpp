// The map view on a 500 x 500 map in an 800 x 600 frame at each cell size: redrawing every
// visible cell, against one scroll step of 16 pixels on both axes, which moves the previous
// picture through the second board and draws only the uncovered strips.
#include "MapGraphics.h"
#include "MapViewer.h"
#include "PaintBoxes.h"
#include "PictureFiles.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Builds one throwaway project on disk, opens a map viewer on it and times the viewer's drawing
// calls. The fixture is created by the first benchmark that asks for it and shared by later runs,
// so zoom and scroll position carry over from one run to the next. Each benchmark therefore sets
// the state it depends on before its timed loop. The application object must exist before the
// first use of the fixture, because the viewer is a widget.
constexpr int MapSide = 500;

struct TBenchView {
    TBenchView()
    {
        // A writable array, since mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/ardentale-bench-XXXXXX";
        folder = mkdtemp(pattern);
        CreateSettings(folder + "/Ardentale.conf");
        ProjectFolder = folder + "/";
        std::filesystem::create_directories(folder + "/ChipSet");
        TBitmap picture(480, 256, TPixelFormat::pf8bit);
        TPalette256 palette;
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
        picture.SetPalette(palette);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.ScanLine(y)[x] = uint8_t((x * 3 + y * 5) % 256);
        SavePictureFile(picture, folder + "/ChipSet/Bench.png");
        database = std::make_unique<TTavDataBase>();
        DbChipSet->GetById(1)->PictureName = "Bench";
        map.ChipSetId = 1;
        map.SetSize(MapSide, MapSide);
        for (int y = 0; y < MapSide; ++y)
            for (int x = 0; x < MapSide; ++x) {
                static const int lowers[] = {46, 1000, 2049, 3050, 4000, 4233, 5007, 5100};
                // The index mixes the ids by position: cell (1, 0) takes entry 7, id 5100, and
                // cell (0, 1) takes entry 3, id 3050. In the upper layer every fourth diagonal
                // varies, so (4, 0) gets 10020 while (1, 0) gets 10000.
                map.LowerLayer.SetCell(x, y, lowers[(x * 7 + y * 3) % 8]);
                map.UpperLayer.SetCell(x, y, (x + y) % 4 == 0 ? 10000 + (x * 5 + y) % 144 : 10000);
            }
        map.ReloadChipSetGraphic();
        view.Map = &map;
        view.show();
        view.MapFrame->SetClientSize(800, 600);
        view.resize(view.MapFrame->size());
        // Delivers the events pending from show and the resizes before MapChanged runs.
        QApplication::processEvents();
        view.MapChanged();
    }
    ~TBenchView()
    {
        FreeSettings();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::unique_ptr<TTavDataBase> database;
    // Declared before the view, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the map outlives the view.
    TTavPicturedMap map;
    TFormMapViewer view;
};

// Made on first use and released in main before the application object goes.
std::unique_ptr<TBenchView> world;

TBenchView& View()
{
    if (!world)
        world = std::make_unique<TBenchView>();
    return *world;
}

void BM_RedrawAll(benchmark::State& state)
{
    TFormMapViewer& view = View().view;
    // The argument is the cell size in pixels; setting it here keeps the zoom change out of the
    // timing.
    view.SetZoom(int(state.range(0)));
    for (auto _ : state) {
        view.RedrawAll();
        benchmark::DoNotOptimize(view.FrontBoard().ScanLine(0));
    }
}

void BM_ScrollStep(benchmark::State& state)
{
    TFormMapViewer& view = View().view;
    view.SetZoom(int(state.range(0)));
    view.MapFrame->HorzScrollBar()->SetPosition(0);
    view.MapFrame->VertScrollBar()->SetPosition(0);
    view.RedrawAll();
    // The starting position is equal on both axes, so the horizontal test also serves the vertical
    // one, whose 600-pixel frame leaves more room. With a Range of 2000, position 1200 is the
    // last: 1200 + 16 exceeds 2000 - 800, and step becomes -16.
    int step = 16;
    for (auto _ : state) {
        // Back and forth, so that every step uncovers a strip on both axes.
        if (view.ScrollX + step > view.MapFrame->HorzScrollBar()->Range() - 800 || view.ScrollX + step < 0)
            step = -step;
        view.MapFrame->ScrollBy(step, step);
        view.ScrollView();
        benchmark::DoNotOptimize(view.FrontBoard().ScanLine(0));
    }
}

BENCHMARK(BM_RedrawAll)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStep)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication constructor, which picks the platform plugin. A value already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    world.reset();
    benchmark::Shutdown();
    return 0;
}
