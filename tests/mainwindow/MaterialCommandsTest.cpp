// The main window's game disk and material manager commands: enabled with a project, the disk
// written through the dialog, and the map's pictures loaded again after the manager closes.
#include "MapGraphics.h"
#include "MaterialBase.h"
#include "MaterialBase2.h"
#include "PictureFiles.h"
#include "ProjManager.h"
#include "ProjPack.h"
#include "Streams.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>

#include "ListControls.h"
#include "MainWindowFixture.h"

namespace {

using mainwintest::As;
using mainwintest::MainWindowFixture;

// Drives the main window's actions as a user would, each test starting from an open project named
// Quest. A triggered command runs its dialogs modally, so the scoped answerers have to exist
// before trigger() is called, and their callbacks run while it is still under way. Once trigger()
// returns, the tests check the files written and the map's picture in memory.
class MaterialCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        NewProject("Quest", "The Quest");
        window->UpdateActions();
    }
};

TEST_F(MaterialCommands, BothCommandsAreEnabledWithAProject)
{
    EXPECT_TRUE(window->Action_ProjectPack->isEnabled());
    EXPECT_TRUE(window->Action_ToolMaterial->isEnabled());
    window->Action_ProjectClose->trigger();
    // Refreshes the enabled states explicitly, so the checks below do not depend on when the
    // window does it.
    window->UpdateActions();
    EXPECT_FALSE(window->Action_ProjectPack->isEnabled());
    EXPECT_FALSE(window->Action_ToolMaterial->isEnabled());
}

TEST_F(MaterialCommands, GameDiskCommandWritesTheDisk)
{
    ardtest::TempFolder target("target");
    TScopedMessageBoxAnswerer boxes({IDOK});
    TScopedModalAnswerer forms({[&](QDialog& d) {
        auto& pack = As<TFormProjectPack>(d);
        // Set directly in the form, before the start button is clicked, so no folder dialog adds
        // to the count of one form.
        pack.TargetPath = target.Path();
        pack.ButtonStart->click();
    }});
    window->Action_ProjectPack->trigger();
    EXPECT_EQ(forms.FormsShown(), 1);
    // Must stop the test on failure, since the next line indexes the first request.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text.toStdString(), GameDiskCompletedText);
    EXPECT_TRUE(target.Exists("Quest.lzh"));
    EXPECT_TRUE(target.Exists("Setup.ini"));
}

// A tile-set picture imported into the project shadows the package's; once the manager has
// closed, the open map shows the new picture.
TEST_F(MaterialCommands, MapShowsThePictureImportedInTheManager)
{
    TTavChipSetGraphic& graphic = window->Map->ChipSetGraphic;
    // Baseline: the map shows the original picture first, otherwise the 200 found at the end would
    // prove nothing.
    ASSERT_EQ(graphic.Sheet().ScanLine(0)[0], mainwintest::TilePicture().ScanLine(0)[0]);
    ardtest::TempFolder sources("sources");
    TBitmap replacement = mainwintest::TilePicture();
    for (int y = 0; y < replacement.Height(); ++y)
        std::fill_n(replacement.ScanLine(y), replacement.Width(), uint8_t(200));
    SavePictureFile(replacement, sources.Path() + "Tiles.png");

    // The callbacks answer the dialogs in order of appearance: manager, file dialog, import form.
    // The last two open inside the click on ButtonImport, so ButtonClose is reached only after
    // both are done.
    TScopedModalAnswerer forms({[&](QDialog& d) {
                                    auto& manager = As<TFormMaterialBase>(d);
                                    manager.IconListBox1->setCurrentRow(3); // ChipSet
                                    manager.IconListBox1Click();
                                    manager.ButtonImport->click();
                                    manager.ButtonClose->click();
                                },
                                [&](QDialog& d) {
                                    auto& fd = dynamic_cast<QFileDialog&>(d);
                                    fd.selectFile(QString::fromStdString(sources.Path() + "Tiles.png"));
                                    // accept() is protected in QFileDialog, so it is called by
                                    // name; the direct connection runs it before this callback
                                    // returns.
                                    QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
                                },
                                [&](QDialog& d) { As<TFormMaterialBase2>(d).ButtonOk->click(); }});
    window->Action_ToolMaterial->trigger();
    EXPECT_EQ(forms.FormsShown(), 3);
    EXPECT_TRUE(FileExists(ProjectPath("Quest") + "ChipSet/Tiles.png"));
    EXPECT_EQ(graphic.Sheet().ScanLine(0)[0], 200);
    // A second pixel far from the first, at column 479 of row 255, catches a sheet replaced only
    // in part.
    EXPECT_EQ(graphic.Sheet().ScanLine(255)[479], 200);
}

} // namespace
