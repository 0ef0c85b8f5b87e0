// The editor's start with a large project: from creating the main window (which reopens the
// project open at the last exit) to the event loop's first idle moment, beside the bare data
// load of the same files (database, map tree, current map) without any window. The project has
// 2000 maps; its current map is 500 x 500 with 1000 events.
#include "DataModule.h"
#include "Paths.h"
#include "ProjManager.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TavMain.h"
#include "Utilities.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* ProjectName = "Large";

struct TBenchProject {
    std::string Root;    // settings and the editor ini
    std::string Base;    // the project base folder
    std::string Project; // Base + ProjectName + "/"
};

// Writes the project once: 2000 maps in ten branches, map 1 the active one.
const TBenchProject& Project()
{
    static const TBenchProject project = [] {
        TBenchProject p;
        std::string pattern = GetPrivateTempFolder() + "startupbench-XXXXXX";
        p.Root = AddTrailingSlash(::mkdtemp(pattern.data()) ? pattern : GetPrivateTempFolder());
        p.Base = p.Root + "projects/";
        p.Project = p.Base + ProjectName + "/";
        QDir().mkpath(QString::fromStdString(p.Project));
        for (const char* folder : ProjectMaterialFolders)
            QDir().mkpath(QString::fromStdString(p.Project + folder));
        CreateSettings(p.Root + "Ardentale.conf");
        SetEditorIniName(p.Root + "ardentale.ini");
        SetProjectBasePath(p.Base);
        SettingsRegistry->WriteString(RegRuntimePackagePath, p.Root);
        ProjectFolder = p.Project;
        WriteFileAtomically(p.Project + "HOLMIR.exe", std::string("player"));
        {
            TTavDataBase db;
            db.SaveToFile(p.Project + "HOLMIR.tdb");
        }
        SetGameTitle(p.Project, "A large game");

        TTavMapTree tree;
        TTavMapTreeItem* root = tree.AddMap(0, 0);
        root->Name = "A large game";
        for (int32_t id = 1; id <= 2000; ++id) {
            TTavMapTreeItem* item = tree.AddMap(id % 10 == 1 ? 0 : id - 1, id);
            item->Kind = TTavMapTreeItem::KindMap;
            item->Name = "MAP" + std::to_string(id);
            item->EncounterSteps = 25;
        }
        tree.ActiveMapId = 1;
        TTavMap small;
        small.SetSize(20, 15);
        for (int32_t id = 2; id <= 2000; ++id)
            small.SaveToProject(id);
        TTavMap map(1);
        map.SetSize(500, 500);
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 500; ++x) {
                map.LowerLayer.SetCell(x, y, 5000 + (x * 7 + y) % 144);
                map.UpperLayer.SetCell(x, y, 10000 + (x + y * 3) % 144);
            }
        for (int32_t id = 1; id <= 1000; ++id) {
            TTavEventItem* event = map.Events.GetOrCreate(id);
            event->Name = "EV" + std::to_string(id);
            event->X = id % 500;
            event->Y = id / 2;
        }
        map.SaveToProject(1);
        tree.SaveToFile();
        ProjectFolder.clear();
        return p;
    }();
    return project;
}

// Runs the event loop until it is about to wait for more events.
void RunUntilIdle()
{
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

void BM_MainWindowToFirstIdle(benchmark::State& state)
{
    const TBenchProject& p = Project();
    for (auto _ : state) {
        // Every start reopens the project open at the last exit.
        SetOpenedProjectFolder(ProjectName);
        QDir::setCurrent(QString::fromStdString(p.Base));
        auto window = std::make_unique<TFormTavMain>();
        RunUntilIdle();
        state.PauseTiming();
        if (!window->ProjectManager->IsOpen)
            state.SkipWithError("the project did not open");
        window.reset();
        ProjectFolder.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowToFirstIdle)->Unit(benchmark::kMillisecond);

void BM_BareDataLoad(benchmark::State& state)
{
    const TBenchProject& p = Project();
    ProjectFolder = p.Project;
    for (auto _ : state) {
        TTavDataBase db;
        db.Load();
        TTavMapTree tree;
        tree.LoadFromFile();
        TTavMap map;
        map.LoadFromProject(tree.ActiveMapId);
        benchmark::DoNotOptimize(map.LowerLayer.Cells.data());
    }
    ProjectFolder.clear();
}
BENCHMARK(BM_BareDataLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // A temporary folder of its own: the main window empties its parking folder at every start.
    std::string temp = QDir::tempPath().toStdString() + "/startupbench-tmp-XXXXXX";
    if (::mkdtemp(temp.data()))
        qputenv("TMPDIR", QByteArray::fromStdString(temp));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto dataModule = std::make_unique<TDataModule1>();
    DataModule1 = dataModule.get();
    benchmark::RunSpecifiedBenchmarks();
    DataModule1 = nullptr;
    if (!Project().Root.empty())
        DeleteDirectoryTree(Project().Root);
    FreeSettings();
    DeleteDirectoryTree(temp);
    benchmark::Shutdown();
    return 0;
}
