// The fixture of the list page tests: a project folder with the fixture database written to
// it, the database window opened on one tab, and small picture files for the previews.
#pragma once

#include "Bitmap.h"
#include "BmpCodec.h"
#include "CodePage.h"
#include "DbFixture.h"
#include "ED_DataBase.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "ProjSettings.h"
#include "SelSwitch.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TestFolders.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dbpages {

// An 8-bit picture whose pixel (x, y) is Index(x, y); palette entry i is (i, 255 - i, 3 i).
template <class F> std::string IndexedBmp(int Width, int Height, F Index)
{
    TBitmap b(Width, Height, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    b.SetPalette(palette);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            b.ScanLine(y)[x] = uint8_t(Index(x, y));
    TMemoryStream stream;
    WriteBmp(b, stream);
    return stream.Bytes();
}

// The colour-table value of palette entry i of IndexedBmp's palette.
inline uint16_t IndexedColour(int I)
{
    const int r = I & 255, g = (255 - I) & 255, b = (I * 3) & 255;
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// How a 5-6-5 board colour shows on the screen.
inline QRgb Shown565(uint16_t Colour)
{
    QImage image(1, 1, QImage::Format_RGB16);
    *reinterpret_cast<uint16_t*>(image.bits()) = Colour;
    return image.pixel(0, 0) & 0xFFFFFF;
}

// Answers the switch picker with switch Id and OK.
inline TModalAnswerer ChooseSwitch(int32_t Id)
{
    return [Id](QDialog& Form) {
        auto& picker = dynamic_cast<TFormSelSwitch&>(Form);
        picker.SelectedId = Id;
        picker.accept();
    };
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCodePage(1252);
        savedFolder = ProjectFolder;
        ProjectFolder = project.Path();
        db = std::make_unique<TTavDataBase>();
        DataBase = db.get();
        ardtest::FillDataBase(*db);
        db->Save();
    }
    void TearDown() override
    {
        window.reset();
        DataBase = nullptr;
        db.reset();
        ProjectFolder = savedFolder;
        LastDataBaseTab = 0;
        ResetCodePage();
    }
    // Opens the window on the tab and returns its page (the test fails when it is not TPage).
    template <class TPage> TPage& Open(int Tab)
    {
        // A window closed last stores its tab when it is destroyed.
        window.reset();
        LastDataBaseTab = Tab;
        window = std::make_unique<TFormDataBase>(&owner);
        window->show();
        auto* page = qobject_cast<TPage*>(window->CurrentPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void Select(TDataListPage& Page, int Row)
    {
        Page.DataList->setCurrentRow(Row);
        Page.DataListClick();
    }
    bool ApplyEnabled() const { return window->ButtonApply->isEnabled(); }
    // Apply writes the file and disables itself, so the next change can be told apart.
    void Apply() { window->ButtonApply->click(); }

    ardtest::TempProject project;
    std::string savedFolder;
    std::unique_ptr<TTavDataBase> db;
    QWidget owner;
    std::unique_ptr<TFormDataBase> window;
};

} // namespace dbpages
