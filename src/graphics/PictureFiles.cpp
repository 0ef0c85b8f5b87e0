/*
 * Reads a picture by its content but writes it by its name's extension, so a PNG named ".bmp"
 * loads as PNG, while saving under that name writes BMP.
 */
#include "PictureFiles.h"

#include "Bitmap.h"
#include "BmpCodec.h"
#include "Streams.h"
#include "VesperPng.h"
#include "VesperXyz.h"

#include <algorithm>
#include <cstring>

std::string PictureFileExtension(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    const size_t dot = fileName.rfind('.');
    // A dot before the last slash belongs to a folder, so "maps.old/town" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return fileName.substr(dot);
}

void LoadPictureFile(TBitmap& bitmap, const std::string& fileName)
{
    uint8_t head[4];
    {
        // The inner block closes this stream before a reader opens the file again from its start.
        TFileStream file(fileName, TFileMode::fmOpenRead);
        file.ReadBuffer(head, 4);
    }
    if (head[0] == 0x89 && std::memcmp(head + 1, "PNG", 3) == 0) {
        LoadPngFile(bitmap, fileName);
    } else if (std::memcmp(head, "XYZ1", 4) == 0) {
        LoadXyzFile(bitmap, fileName);
    } else {
        TFileStream file(fileName, TFileMode::fmOpenRead);
        ReadBmp(bitmap, file);
    }
    if (bitmap.Empty())
        throw EInvalidGraphic("Empty Bitmap");
}

void SavePictureFile(const TBitmap& bitmap, const std::string& fileName)
{
    std::string ext = PictureFileExtension(fileName);
    // Only A to Z are lowered, whatever the locale, so ".PNG" also picks the PNG writer.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    if (ext == ".png")
        SavePngFile(bitmap, fileName);
    else if (ext == ".xyz")
        SaveXyzFile(bitmap, fileName);
    else
        WriteFileAtomically(fileName, [&bitmap](TStream& stream) { WriteBmp(bitmap, stream); });
}
