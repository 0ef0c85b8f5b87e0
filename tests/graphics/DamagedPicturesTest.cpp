/*
 * Feeds damaged image files to the PNG, XYZ and BMP readers. ReadMutations takes one valid encoded
 * file, alters a fresh copy in each round and accepts either a loaded bitmap or one of the
 * expected errors. The test supplies valid files for each reader, covering several BMP pixel
 * formats and a hand-made RLE8 file.
 */
#include "BmpCodec.h"
#include "PictureTestUtil.h"
#include "Streams.h"
#include "VesperPng.h"
#include "VesperXyz.h"

#include <gtest/gtest.h>

#include <random>

using pictest::MakePalettePicture;
using pictest::MakeTrueColourPicture;

namespace {

using pictest::Encode;
using pictest::TReader;

// Reads every mutation of a valid file: each must either load or raise one of the readers' own
// errors, never crash or read outside its buffers (the sanitizers watch that).
void ReadMutations(TReader reader, const std::string& valid, unsigned seed)
{
    // A fixed seed gives the same changes on every run, so the round number in a failure is enough
    // to repeat it.
    std::mt19937 random(seed);
    for (int round = 0; round < 400; ++round) {
        std::string bytes = valid;
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // The size is taken anew for each change because an earlier one may have cut the file.
            // Truncation keeps at least one byte, so the modulo never divides by zero.
            const size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                bytes[at] = char(random());
                break;
            case 1:
                bytes[at] = char(0xFF);
                break;
            default:
                bytes.resize(at + 1);
            }
        }
        TMemoryStream stream(bytes);
        TBitmap bitmap;
        try {
            reader(bitmap, stream);
        } catch (const EReadError&) {
        } catch (const EInvalidGraphic&) {
        } catch (const std::runtime_error& e) {
            // A runtime_error with another message fails the test, and an exception of another
            // type leaves the function and fails it too.
            EXPECT_STREQ(e.what(), "Zlib Error") << "round " << round;
        }
    }
}

} // namespace

TEST(DamagedPictures, MutatedFilesFailCleanly)
{
    ReadMutations(ReadPng, Encode(WritePng, MakePalettePicture(20, 9)), 1);
    ReadMutations(ReadPng, Encode(WritePng, MakeTrueColourPicture(17, 6)), 2);
    ReadMutations(ReadXyz, Encode(WriteXyz, MakePalettePicture(20, 9)), 3);
    for (TPixelFormat f : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                           TPixelFormat::pf16bit, TPixelFormat::pf32bit}) {
        TBitmap b = MakeTrueColourPicture(11, 5);
        // Converts one true-colour picture to each format, so the writer produces a valid file of
        // that depth.
        b.SetPixelFormat(f);
        ReadMutations(ReadBmp, Encode(WriteBmp, b), 10 + unsigned(f));
    }
    // RLE8 data, 4 x 2.
    const std::string rle =
        std::string("BM\0\0\0\0\0\0\0\0\x3E\0\0\0\x28\0\0\0\x04\0\0\0\x02\0\0\0\x01\0\x08\0\x01\0\0\0", 34) +
        std::string(12, '\0') + std::string("\x02\0\0\0\0\0\0\0", 8) +
        std::string("\x02\0\0\0\xFF\0\0\0", 8) + std::string("\x04\x01\0\0\0\x04\x01\x02\x03\x04\0\x01", 12);
    // The intact bytes must load first; if they were already rejected, the mutations would test
    // little beyond that rejection.
    TMemoryStream check(rle);
    TBitmap b;
    ReadBmp(b, check);
    EXPECT_EQ(b.PixelIndex(3, 0), 4);
    ReadMutations(ReadBmp, rle, 40);
}
