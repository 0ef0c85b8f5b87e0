/*
 * Tests loading and saving of picture files where the format is chosen automatically. The two
 * directions use different rules: loading looks at the content, saving at the file name. The tests
 * therefore write encoded bytes under misleading names, and read saved files back both as raw
 * bytes and as pictures. Failures are checked by error type and text, and by what remains on disk.
 */
#include "BmpCodec.h"
#include "PictureFiles.h"
#include "PictureTestUtil.h"
#include "Streams.h"
#include "TestFolders.h"
#include "VesperPng.h"
#include "VesperXyz.h"

#include <gtest/gtest.h>

using pictest::MakePalettePicture;

using pictest::Encode;

TEST(PictureFiles, LoadingChoosesTheReaderByTheFirstBytes)
{
    ardtest::TempFolder folder("sniff");
    TBitmap fourBit = MakePalettePicture(9, 5);
    // Indices reach 8 * 7 + 4 * 13 = 108 here. They are cut to 0 to 15 first, so that each one
    // fits into four bits.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            fourBit.ScanLine(y)[x] &= 15;
    fourBit.SetPixelFormat(TPixelFormat::pf4bit);
    const TBitmap palette = MakePalettePicture(9, 5);
    struct Case {
        const char* name;
        std::string bytes;
        TPixelFormat format;
    };
    // The extensions contradict the content or are absent, so a reader chosen by name would fail
    // on these files.
    const Case cases[] = {
        {"png.bmp", Encode(WritePng, palette), TPixelFormat::pf8bit},
        {"bmp.png", Encode(WriteBmp, fourBit), TPixelFormat::pf4bit},
        {"xyz.png", Encode(WriteXyz, palette), TPixelFormat::pf8bit},
        {"png.xyz", Encode(WritePng, palette), TPixelFormat::pf8bit},
        {"noextension", Encode(WriteBmp, fourBit), TPixelFormat::pf4bit},
    };
    for (const Case& c : cases) {
        TBitmap b;
        LoadPictureFile(b, folder.Write(c.name, c.bytes));
        EXPECT_EQ(b.PixelFormat(), c.format) << c.name;
        EXPECT_EQ(b, c.format == TPixelFormat::pf4bit ? fourBit : palette) << c.name;
    }
}

TEST(PictureFiles, SavingChoosesTheWriterByTheLowerCaseExtension)
{
    ardtest::TempFolder folder("save");
    const TBitmap picture = MakePalettePicture(6, 4);
    struct Case {
        const char* name;
        std::string magic;
    };
    // Only the part after the last dot of the file name counts, in any case. A longer extension,
    // an inner .png or a dot in the folder name does not select PNG; the rest become BMP.
    const Case cases[] = {{"a.PNG", "\x89PNG"}, {"b.Xyz", "XYZ1"}, {"c.png", "\x89PNG"},
                          {"d.xyz", "XYZ1"},    {"e", "BM"},       {"f.bmp", "BM"},
                          {"g.png.bak", "BM"},  {"h.pngx", "BM"},  {"dir.png/i", "BM"}};
    folder.MakeDir("dir.png");
    for (const Case& c : cases) {
        const std::string path = folder.Path() + c.name;
        SavePictureFile(picture, path);
        EXPECT_EQ(folder.Read(c.name).substr(0, c.magic.size()), c.magic) << c.name;
        TBitmap back;
        LoadPictureFile(back, path);
        EXPECT_EQ(back, picture) << c.name;
    }
}

TEST(PictureFiles, ErrorsOfLoading)
{
    ardtest::TempFolder folder("errors");
    TBitmap empty(0, 3, TPixelFormat::pf8bit);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // nullptr: the stream's read error
    };
    // The writers accept pictures without pixels, and loading refuses them. Three bytes are too
    // few to tell the format, hence a read error, while unknown text ends up in the BMP reader.
    // The XYZ case has a valid 1 x 1 header, so it fails only when its data is unpacked; the
    // explicit length 15 keeps the zero bytes in the string.
    const Case cases[] = {
        {"empty.png", Encode(WritePng, empty), "Empty Bitmap"},
        {"empty.xyz", Encode(WriteXyz, TBitmap(5, 0, TPixelFormat::pf8bit)), "Empty Bitmap"},
        {"empty.bmp", Encode(WriteBmp, empty), "Empty Bitmap"},
        {"three.png", "\x89PN", nullptr},
        {"nothing.bmp", "", nullptr},
        {"text.bmp", "hello world, not a picture", "Bitmap image is not valid"},
        {"bad.xyz", std::string("XYZ1\1\0\1\0garbage", 15), "Zlib Error"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write(c.name, c.bytes);
        pictest::ExpectFailure(c.name, c.message, [&] {
            TBitmap b;
            LoadPictureFile(b, path);
        });
    }
    TBitmap b;
    EXPECT_THROW(LoadPictureFile(b, folder.Path() + "missing.png"), EFOpenError);
}

TEST(PictureFiles, AFailedSaveLeavesTheOldFile)
{
    ardtest::TempFolder folder("keep");
    const std::string path = folder.Write("old.xyz", "old bytes");
    // An XYZ header stores the width in 16 bits, so 70000 cannot be written. The error must come
    // before the existing file is touched.
    EXPECT_THROW(SavePictureFile(TBitmap(70000, 1, TPixelFormat::pf8bit), path), EInvalidGraphic);
    EXPECT_EQ(folder.Read("old.xyz"), "old bytes");
}
