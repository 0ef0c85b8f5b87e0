// BMP pictures (every depth, bit-field masks, RLE4 and RLE8).
#include "PictureCheck.h"

#include "BmpCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPicture<ReadBmp, WriteBmp>(data, size);
    return 0;
}
