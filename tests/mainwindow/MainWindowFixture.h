// The real main window on the offscreen platform, with its settings, project base folder,
// runtime package and new-project templates in private folders. The runtime package holds a
// 480 x 256 tile-set picture "Tiles" that chipset 1 of the template database shows.
#pragma once

#include "Bitmap.h"
#include "CodePage.h"
#include "DataModule.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProjDialogs.h"
#include "ProjManager.h"
#include "ProjSettings.h"
#include "TD_DataBase.h"
#include "TavMain.h"
#include "VesperPng.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestFolders.h"

namespace mainwintest {

template <class T> T& As(QDialog& Form)
{
    auto* f = dynamic_cast<T*>(&Form);
    if (!f)
        throw std::runtime_error("unexpected form");
    return *f;
}

inline TBitmap TilePicture()
{
    TBitmap b(480, 256, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    b.SetPalette(palette);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 480; ++x)
            b.ScanLine(y)[x] = uint8_t(x * 7 + y * 13 + 1);
    return b;
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder = QDir::currentPath();
        SetCodePage(1252);
        CreateSettings(settings.Path() + "Ardentale.conf");
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
        SetEditorIniName(settings.Path() + "ardentale.ini");
        SetProjectBasePath(base.Path());
        ProjectFolder.clear();
        if (!DataModule1)
            DataModule1 = new TDataModule1;
        SavePngFile(TilePicture(), package.MakeDir("ChipSet") + "Tiles.png");
        templates.Write(PlayerTemplateName, "a placeholder player");
        {
            TTavDataBase db;
            DbChipSet->GetById(1)->Name = "Fields";
            DbChipSet->GetById(1)->PictureName = "Tiles";
            db.SaveToFile(templates.Path() + DataBaseTemplateName);
        }
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(savedFolder);
        ProjectFolder.clear();
        FreeSettings();
        SetEditorIniName("");
        ResetCodePage();
    }
    TFormTavMain& Start()
    {
        window = std::make_unique<TFormTavMain>();
        window->TemplateFolder = templates.Path();
        Activate();
        window->UpdateActions();
        return *window;
    }
    // Shortcuts reach the active window only; after a dialog closes the window system would
    // activate the main window again.
    void Activate()
    {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
    // Makes a project through the new-project dialog.
    void NewProject(const char* Folder, const char* Title)
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormProjectNew>(Form);
            f.EditFolderName->setText(Folder);
            f.EditGameTitle->setText(Title);
            f.ButtonOk->click();
        }});
        window->Action_ProjectNew->trigger();
        Activate();
    }
    std::string ProjectPath(const std::string& Name) const { return base.Path() + Name + "/"; }

    QString savedFolder;
    ardtest::TempFolder settings;
    ardtest::TempFolder base{"base"};
    ardtest::TempFolder templates{"templates"};
    ardtest::TempRuntimePackage package;
    std::unique_ptr<TFormTavMain> window;
};

} // namespace mainwintest
