/*
 * Passes one 48 x 32 palette picture both ways through Qt's image classes: SaveXyzFile writes it
 * and QImageReader reads it, then QImageWriter writes what was read and ReadXyz restores a bitmap
 * equal to the source.
 */
#include "PictureFormats.h"
#include "PictureTestUtil.h"
#include "Streams.h"
#include "TestFolders.h"
#include "VesperXyz.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

using pictest::MakePalettePicture;

TEST(XyzImagePlugin, QtReadsAndWritesXyzOnceRegistered)
{
    RegisterPictureFormats();
    // The repeated call covers registering twice; the checks below must hold after it as well.
    RegisterPictureFormats();
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("xyz"));
    EXPECT_TRUE(QImageWriter::supportedImageFormats().contains("xyz"));

    ardtest::TempFolder folder("plugin");
    const TBitmap source = MakePalettePicture(48, 32);
    // The extension does not name the format: the reader recognises the content.
    const std::string path = folder.Path() + "picture.dat";
    SaveXyzFile(source, path);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "xyz");
    EXPECT_EQ(reader.size(), QSize(48, 32));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // QImage::pixel returns alpha in its top byte, so the mask leaves the 24 colour bits that
    // PixelColor gives.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, source.PixelColor(x, y));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "xyz");
    ASSERT_TRUE(writer.write(image));
    TMemoryStream stream(buffer.data().toStdString());
    TBitmap back;
    ReadXyz(back, stream);
    EXPECT_EQ(back, source);

    // Damaged files fail quietly, as a preview must.
    const std::string broken = folder.Write("broken.xyz", std::string("XYZ1\xFF\xFF\xFF\xFF", 8) + "junk");
    // The signature is intact, but both sides read 65535 and the body is no zlib stream.
    QImageReader bad(QString::fromStdString(broken));
    EXPECT_TRUE(bad.read().isNull());
}
