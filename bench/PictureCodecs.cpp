// Picture codecs: our PNG reader and writer next to Qt's on the same files, and the XYZ reader
// next to a bare zlib inflate of the same stream.
#include "Bitmap.h"
#include "Streams.h"
#include "VesperPng.h"
#include "VesperXyz.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Generates repeatable test pictures in memory, encodes them once per benchmark run and times the
// codecs on the result. A kind number from 0 to 2 selects the picture and also its label, so a
// benchmark's argument ties the two together. Pictures and encoded input are prepared before the
// timed loops, while the streams and the decoded bitmaps or images are made anew in each pass and
// count in the time. The decoders report throughput in compressed bytes; the encoders report time
// alone.
uint32_t Noise(int x, int y)
{
    // Unsigned arithmetic wraps by definition, and the shift keeps the top eight bits, giving 0 to
    // 255. The same coordinates give the same value in every run, so results stay comparable.
    return (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) * 2654435761u >> 24;
}

// Something like a tile set: 16 x 16 blocks of a few colours with a little texture.
TBitmap PalettePicture(int width, int height)
{
    TBitmap b(width, height, TPixelFormat::pf8bit);
    TPalette palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(TPaletteEntry{uint8_t(i), uint8_t(i * 7), uint8_t(i * 13), 0});
    b.SetPalette(palette);
    // Each block has a base index and the noise adds 0 to 7. At x = 16, y = 32 the base is 37 + 22
    // = 59, so that block uses indices 59 to 66; larger sums wrap at 256.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.ScanLine(y)[x] = uint8_t(((x / 16) * 37 + (y / 16) * 11 + (Noise(x, y) & 7)) & 255);
    return b;
}

// A photograph-like gradient with noise.
TBitmap TrueColourPicture(int width, int height)
{
    TBitmap b(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.ScanLine(y) + 3 * x;
            // One noise value from 0 to 15 is shared by the three channels, so it shifts
            // brightness more than hue. At x = 1024 of 2048 the first byte is 127 plus that noise.
            const uint32_t n = Noise(x, y) & 15;
            p[0] = uint8_t(x * 255 / width + n);
            p[1] = uint8_t(y * 255 / height + n);
            p[2] = uint8_t((x + y) * 127 / (width + height) + n);
        }
    return b;
}

TBitmap Picture(int64_t kind)
{
    switch (kind) {
    case 0:
        return PalettePicture(480, 256);
    case 1:
        return PalettePicture(2048, 2048);
    default:
        return TrueColourPicture(2048, 2048);
    }
}

// Indexed by the same kind numbers as the switch in Picture; keep the two in step.
const char* const KindNames[] = {"480x256 8-bit", "2048x2048 8-bit", "2048x2048 24-bit"};

std::string PngBytes(int64_t kind)
{
    TMemoryStream stream;
    WritePng(Picture(kind), stream);
    return stream.Bytes();
}

void BM_PngDecode(benchmark::State& state)
{
    const std::string png = PngBytes(state.range(0));
    for (auto _ : state) {
        // A new stream per pass starts reading at the beginning again.
        TMemoryStream stream(png);
        TBitmap bitmap;
        ReadPng(bitmap, stream);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.SetLabel(KindNames[state.range(0)]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(png.size()));
}

void BM_QtPngDecode(benchmark::State& state)
{
    const std::string png = PngBytes(state.range(0));
    // Copied once, outside the timing, from the bytes our own writer produced, so both decoders
    // face identical input.
    const QByteArray bytes(png.data(), qsizetype(png.size()));
    for (auto _ : state) {
        QImage image = QImage::fromData(bytes, "PNG");
        if (image.isNull())
            state.SkipWithError("Qt could not read the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(KindNames[state.range(0)]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(png.size()));
}

void BM_PngEncode(benchmark::State& state)
{
    const TBitmap picture = Picture(state.range(0));
    for (auto _ : state) {
        TMemoryStream stream;
        WritePng(picture, stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.SetLabel(KindNames[state.range(0)]);
}

void BM_QtPngEncode(benchmark::State& state)
{
    // The conversion to Qt's image type is done ahead, so the loop times encoding alone.
    const QImage image = Picture(state.range(0)).ToQImage();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    state.SetLabel(KindNames[state.range(0)]);
}

std::string XyzBytes(int64_t kind)
{
    TMemoryStream stream;
    WriteXyz(Picture(kind), stream);
    return stream.Bytes();
}

void BM_XyzDecode(benchmark::State& state)
{
    const std::string xyz = XyzBytes(state.range(0));
    for (auto _ : state) {
        TMemoryStream stream(xyz);
        TBitmap bitmap;
        ReadXyz(bitmap, stream);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.SetLabel(KindNames[state.range(0)]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xyz.size()));
}

void BM_ZlibInflateOfXyz(benchmark::State& state)
{
    const std::string xyz = XyzBytes(state.range(0));
    const TBitmap picture = Picture(state.range(0));
    // Room for the inflated stream: 256 palette entries of three bytes, then one byte per pixel.
    // For 480 x 256 that is 768 + 122880 = 123648 bytes.
    std::vector<uint8_t> out(768 + size_t(picture.Width()) * size_t(picture.Height()));
    for (auto _ : state) {
        // Set again in each pass because uncompress takes the buffer's capacity here and
        // overwrites it with the length written.
        uLongf size = uLongf(out.size());
        // The compressed data begins after the 8-byte header, which zlib must not see.
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(xyz.data() + 8), uLong(xyz.size() - 8));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(KindNames[state.range(0)]);
    // Counts the whole file, header included, as BM_XyzDecode does, so the two rates compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xyz.size()));
}

} // namespace

BENCHMARK(BM_PngDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPngDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPngEncode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends; stopping at 1 leaves out the 24-bit picture, as XYZ holds 8-bit
// palette pictures.
BENCHMARK(BM_XyzDecode)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateOfXyz)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
