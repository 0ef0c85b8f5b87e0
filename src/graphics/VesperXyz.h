// XYZ pictures: "XYZ1", width and height (unsigned 16-bit, little-endian), then one zlib stream
// holding a 256-entry R, G, B palette and width x height palette indices, rows top-down.
#pragma once

#include "Bitmap.h"

#include <string>

class TStream;

// Reads an XYZ picture that starts at the stream's position 0. Raises EInvalidGraphic
// "Invalid XYZ Image", std::runtime_error "Zlib Error", or the stream's read error.
void ReadXyz(TBitmap& bitmap, TStream& stream);
// Writes the bitmap reduced to 8 bits; the bitmap itself is not changed. A picture wider or
// higher than 65,535 pixels does not fit the header and raises "Invalid XYZ Image".
void WriteXyz(const TBitmap& bitmap, TStream& stream);
void LoadXyzFile(TBitmap& bitmap, const std::string& fileName);
void SaveXyzFile(const TBitmap& bitmap, const std::string& fileName);

// A bitmap whose stream operations read and write XYZ.
class TVesperXyz : public TBitmap {
public:
    using TBitmap::TBitmap;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
};
