// Shell tests whose materials come from a temporary project and runtime package: settings in
// a private file, the project folder set, and picture files built in code.
#pragma once

#include "Bitmap.h"
#include "BmpCodec.h"
#include "CodePage.h"
#include "ProjSettings.h"
#include "Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestFolders.h"

// An 8-bit BMP file whose pixel (x, y) is Index(x, y); palette entry i is (i, 255 - i, i * 3).
inline std::string PaletteBmp(int width, int height, const std::function<uint8_t(int x, int y)>& Index)
{
    TBitmap b(width, height, TPixelFormat::pf8bit);
    TPalette256 palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = TPaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    b.SetPalette(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.ScanLine(y)[x] = Index(x, y);
    TMemoryStream stream;
    WriteBmp(b, stream);
    return stream.Bytes();
}

class ShellMaterials : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCodePage(1252);
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
    }
    void TearDown() override
    {
        FreeSettings();
        ResetCodePage();
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;
};
