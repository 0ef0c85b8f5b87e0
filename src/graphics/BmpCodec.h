// BMP files: uncompressed 1-, 4-, 8-, 16-, 24- and 32-bit pictures (with or without bit-field
// masks) and RLE4/RLE8. Reading keeps the file's bit depth and palette (16-bit files become
// 5-6-5); writing uses the bitmap's own pixel format, bottom-up and uncompressed.
#pragma once

class TBitmap;
class TStream;

// Raises EInvalidGraphic "Bitmap image is not valid" for anything that is not a readable BMP
// (too large a size included) and EReadError when the stream ends early.
void ReadBmp(TBitmap& bitmap, TStream& stream);
void WriteBmp(const TBitmap& bitmap, TStream& stream);
