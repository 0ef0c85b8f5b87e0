// PNG pictures in the subset the editor reads and writes: non-interlaced, bit depth 8, palette
// (colour type 3) or truecolour (colour type 2). Palette pictures become 8-bit bitmaps with a
// 256-entry palette, truecolour pictures 24-bit bitmaps (B, G, R). CRCs are written, never checked.
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <string>

class TStream;

// Reads a PNG from the stream's position. Raises EInvalidGraphic "Invalid PNG Image" or
// "Unsupported PNG Image", std::runtime_error "Zlib Error", and EReadError when the stream ends
// before IEND. On failure the bitmap keeps what was already set.
void ReadPng(TBitmap& bitmap, TStream& stream);
// Writes the bitmap as an 8-bit palette PNG (1-, 4- and 8-bit bitmaps) or a truecolour PNG
// (every other format); the bitmap itself is not changed.
void WritePng(const TBitmap& bitmap, TStream& stream);
void LoadPngFile(TBitmap& bitmap, const std::string& fileName);
void SavePngFile(const TBitmap& bitmap, const std::string& fileName);

// One chunk: length, type, data, CRC-32 over type and data.
void WritePngChunk(TStream& stream, const char* type, const uint8_t* data, uint32_t length);
// Undoes the filter of one row in place. row[0] and previous[0] are filter bytes; length is the
// number of bytes after it. Unknown filter types leave the row as it is.
void UnfilterPngRow(uint8_t* row, const uint8_t* previous, int bytesPerPixel, int length);

// A bitmap whose stream operations read and write PNG.
class TVesperPng : public TBitmap {
public:
    using TBitmap::TBitmap;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
};
