// The picture targets: read with one reader; where it succeeded, write with the matching
// writer, and the written file must read back and write to the same bytes.
#pragma once

#include "FuzzSupport.h"

#include "Bitmap.h"

#include <cstring>

using TFuzzPictureReader = void (*)(TBitmap&, TStream&);
using TFuzzPictureWriter = void (*)(const TBitmap&, TStream&);

template <TFuzzPictureReader Read, TFuzzPictureWriter Write>
std::string FuzzPictureLoadSave(const std::string& bytes)
{
    TBitmap bitmap;
    TMemoryStream in(bytes);
    Read(bitmap, in);
    TMemoryStream out;
    Write(bitmap, out);
    return out.Bytes();
}

// A reader's expected failures: the stream's read error, an invalid graphic, "Zlib Error".
// Any other exception escapes and counts as a crash.
template <TFuzzPictureReader Read, TFuzzPictureWriter Write>
void FuzzPicture(const uint8_t* data, size_t size)
{
    std::string saved;
    try {
        saved = FuzzPictureLoadSave<Read, Write>(FuzzBytes(data, size));
    } catch (const EReadError&) {
        return;
    } catch (const EInvalidGraphic&) {
        return;
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "Zlib Error") != 0)
            throw;
        return;
    }
    FuzzCheckSaveReloads(saved, FuzzPictureLoadSave<Read, Write>);
}
