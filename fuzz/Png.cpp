// PNG pictures (palette and truecolour, 8 bits a sample).
#include "PictureCheck.h"

#include "VesperPng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPicture<ReadPng, WritePng>(data, size);
    return 0;
}
