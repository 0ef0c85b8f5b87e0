// XYZ pictures (header, then one zlib stream of palette and indices).
#include "PictureCheck.h"

#include "VesperXyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPicture<ReadXyz, WriteXyz>(data, size);
    return 0;
}
