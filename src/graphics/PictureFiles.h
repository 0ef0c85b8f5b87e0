// Loading and saving picture files of the three kinds the editor knows: PNG, XYZ and BMP.
#pragma once

#include <string>

class TBitmap;

// Chooses the reader by the file's first four bytes (the PNG signature, "XYZ1", anything else is
// read as BMP); the name's extension plays no part. A picture without width or height raises
// EInvalidGraphic "Empty Bitmap"; a file shorter than four bytes the stream's read error.
void LoadPictureFile(TBitmap& bitmap, const std::string& fileName);
// Chooses the writer by the extension in lower case: ".png", ".xyz", anything else BMP in the
// bitmap's own pixel format. The file is replaced only when writing succeeded.
void SavePictureFile(const TBitmap& bitmap, const std::string& fileName);

// The extension of a file name with its dot ("" when it has none), as written.
std::string PictureFileExtension(const std::string& fileName);
