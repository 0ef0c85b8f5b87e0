// A project made from the two templates, packed with the sample runtime package through the
// game disk dialog, unpacks with an independent LZH reader into the project's files and the
// package's materials.
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProjMaterials.h"
#include "ProjPack.h"
#include "ProjSettings.h"
#include "Streams.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The path ends in a slash because file and folder names are appended directly.
const std::string Package = std::string(ARDENTALE_SAMPLES_DIR) + "/RuntimePackage/";
const std::string Templates = std::string(ARDENTALE_SAMPLES_DIR) + "/app/";

TEST(SampleDisk, ProjectFromTheTemplatesPacksWithThePackage)
{
    ardtest::TempFolder settings, base("base"), target("target"), unpacked("unpacked");
    // The settings must be created before SettingsRegistry is written to.
    CreateSettings(settings.Path() + "Ardentale.conf");
    SettingsRegistry->WriteString(RegRuntimePackagePath, Package);
    const std::string project = base.MakeDir("Sample");
    ProjectFolder = project;
    // The project's material folders stay empty, so the materials found after unpacking can only
    // come from the package.
    for (const std::string& folder : MaterialFolderNames)
        fs::create_directories(project + folder);
    fs::copy_file(Templates + "HOLMIR.exe.dat", project + "HOLMIR.exe");
    fs::copy_file(Templates + "HOLMIR.tdb.dat", project + "HOLMIR.tdb");
    SetGameTitle(project, "Sample Game");
    TTavMapTree tree;
    // The tree holds the root, id 0, and below it map 1, which matches the map file saved further
    // down.
    TTavMapTreeItem* root = tree.AddMap(0, 0);
    root->Name = "Sample Game";
    TTavMapTreeItem* first = tree.AddMap(0, 1);
    first->Kind = TTavMapTreeItem::KindMap;
    first->Name = "MAP0001";
    TTavMap map(1);
    map.SetSize(100, 100);
    map.SaveToFile(project + TTavBaseMapUnit::MapFileName(1));
    tree.ActiveMapId = 1;
    tree.SaveToFile();

    bool completed = false;
    {
        TScopedMessageBoxAnswerer boxes;
        // Both answerers must be in place before the dialog opens, because ShowProjectPack blocks
        // until it closes. The handler fills in the form and clicks start; the cast to a reference
        // throws if some other dialog appears.
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& pack = dynamic_cast<TFormProjectPack&>(d);
            pack.TargetPath = target.Path();
            pack.CheckBox1->setChecked(true);
            pack.ButtonStart->click();
        }});
        completed = ShowProjectPack(nullptr);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text.toStdString(), GameDiskCompletedText);
    }
    EXPECT_TRUE(completed);
    FreeSettings();

    QProcess lhasa;
    lhasa.setProcessChannelMode(QProcess::MergedChannels);
    // If lhasa is not installed the program path is empty, the start fails and the wait below
    // returns false. The option letters extract, overwrite without asking and name the output
    // folder.
    lhasa.start(QStandardPaths::findExecutable("lhasa"),
                {"xfw=" + QString::fromStdString(unpacked.Path()),
                 QString::fromStdString(target.Path() + "Sample.lzh")});
    ASSERT_TRUE(lhasa.waitForFinished(60000));
    ASSERT_EQ(lhasa.exitCode(), 0) << lhasa.readAll().toStdString();

    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
    for (const char* file : {"HOLMIR.exe", "HOLMIR.tdb", "HOLMIR.tmt", "Map0001.tmu"})
        EXPECT_TRUE(ReadWholeFile(unpacked.Path() + file) == ReadWholeFile(project + file)) << file;
    EXPECT_NE(ReadWholeFile(unpacked.Path() + "HOLMIR.ini").find("FullPackageFlag"), std::string::npos);
    // Every material of the package came along.
    int materials = 0;
    for (const std::string& folder : MaterialFolderNames) {
        EXPECT_TRUE(DirectoryExists(unpacked.Path() + folder)) << folder;
        for (const auto& e : fs::directory_iterator(Package + folder)) {
            const std::string packed = unpacked.Path() + folder + "/" + e.path().filename().string();
            EXPECT_TRUE(ReadWholeFile(packed) == ReadWholeFile(e.path().string())) << packed;
            ++materials;
        }
    }
    // A lower bound on the count keeps the loop from passing on empty package folders.
    EXPECT_GE(materials, 20);
}

} // namespace
