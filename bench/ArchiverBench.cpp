// Packing a project-sized tree (pictures, sounds, maps; about 30 MB in a few hundred files)
// with our archiver, next to jlha packing the same tree with -lh5-. Reports time and, as
// counters, the input and archive sizes.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Archiver.h"
#include "LzhEncoder.h"
#include "Streams.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the low byte first whatever the byte order of the host: 22050 is 0x5622 and is stored as
// 22 56. Bits above the sixteenth are dropped.
void Put16(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Already-compressed picture data looks random to the archiver.
std::string PngLike(std::mt19937& rng, size_t size)
{
    std::string s("\x89PNG\r\n\x1a\n", 8);
    while (s.size() < size)
        s.push_back(static_cast<char>(rng() & 0xFF));
    return s;
}

// An uncompressed 8-bit picture: flat areas and gradients with some noise.
std::string BitmapLike(std::mt19937& rng, int width, int height)
{
    std::string s = "BM";
    // 54 is the header: the two letters, this 4-byte size and the 48 zero bytes below. 1024 is the
    // palette, 256 entries of 4 bytes. A 320 x 240 picture gives 54 + 1024 + 76800 = 77878.
    Put32(s, static_cast<uint32_t>(54 + 1024 + width * height));
    s.append(std::string(48, '\0'));
    for (int i = 0; i < 256; ++i)
        Put32(s, static_cast<uint32_t>(i * 0x010101));
    const int tiles = 1 + static_cast<int>(rng() % 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A tile step plus a gradient. With 4 tiles, x = 40 and y = 20 give (2 + 1) % 4 * 30 =
            // 90 plus 140 % 16 = 12, so 102. The largest sum is 7 * 30 + 15 = 225 and the noise
            // adds at most 4, so the value fits a byte.
            int v = ((x / 16 + y / 16) % tiles) * 30 + (x * 3 + y) % 16;
            if (rng() % 10 == 0)
                v += static_cast<int>(rng() % 5);
            s.push_back(static_cast<char>(v & 0xFF));
        }
    return s;
}

// 16-bit mono PCM: a few tones with noise.
std::string WaveLike(std::mt19937& rng, int samples)
{
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus two
    // bytes a sample.
    Put32(s, static_cast<uint32_t>(36 + samples * 2));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, 22050);
    Put32(s, 44100);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, static_cast<uint32_t>(samples * 2));
    const double f1 = 200 + rng() % 600, f2 = 50 + rng() % 200;
    for (int i = 0; i < samples; ++i) {
        const double t = i / 22050.0;
        // The sum stays within 8000 + 4000 + 256 = 12256, inside signed 16 bits, so no clipping is
        // needed. The random number becomes an int before 256 is taken off, because an unsigned
        // subtraction would wrap.
        const double v = 8000 * std::sin(6.283 * f1 * t) + 4000 * std::sin(6.283 * f2 * t) +
                         static_cast<double>(static_cast<int>(rng() % 512) - 256);
        Put16(s, static_cast<unsigned>(static_cast<int>(v)) & 0xFFFF);
    }
    return s;
}

// A map: mostly repeated tile ids with some variety.
std::string MapLike(std::mt19937& rng, int cells)
{
    std::string s;
    // The plain cells come in runs of 20 and cycle through 5000 to 5003: cell 45 gives 45 / 20 =
    // 2, so 5002. About one cell in six breaks the run with an id from 5000 to 5049.
    for (int i = 0; i < cells; ++i)
        Put16(s, rng() % 6 == 0 ? 5000 + rng() % 50 : 5000 + (i / 20) % 4);
    return s;
}

// The work folder lies beside the root, not inside it, which keeps the archives and the response
// list out of the tree being packed. Both paths end in a slash, so names are appended directly.
struct Tree {
    std::string root;
    std::string work;
    int64_t bytes = 0;
    int files = 0;
};

const Tree& ProjectTree()
{
    // Built on the first call and then shared, so both packers get the same input. They ask for it
    // before their timed loops, which keeps the building out of the figures.
    static const Tree tree = [] {
        Tree t;
        // mkdtemp replaces the X's in place, so this has to be a writable array.
        char tmpl[] = "/tmp/ardentale-bench-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made)
            std::abort();
        t.root = std::string(made) + "/Project/";
        t.work = std::string(made) + "/work/";
        fs::create_directories(t.work);
        // The fixed seed repeats the same draws on every run. All files share the one generator,
        // so adding or resizing a file changes the contents of those created after it.
        std::mt19937 rng(2024);
        // Files have to go through here to be counted; the response list is written directly and
        // stays out of the totals.
        auto add = [&](const std::string& name, const std::string& bytes) {
            WriteFile(t.root + name, bytes);
            t.bytes += static_cast<int64_t>(bytes.size());
            ++t.files;
        };
        for (int i = 0; i < 120; ++i)
            add("CharSet/Char" + std::to_string(i) + ".png", PngLike(rng, 8000 + rng() % 40000));
        for (int i = 0; i < 60; ++i)
            add("ChipSet/Chip" + std::to_string(i) + ".png", PngLike(rng, 20000 + rng() % 60000));
        for (int i = 0; i < 40; ++i)
            add("Picture/Pic" + std::to_string(i) + ".bmp", BitmapLike(rng, 320, 240));
        for (int i = 0; i < 10; ++i)
            add("Panorama/Pan" + std::to_string(i) + ".bmp", BitmapLike(rng, 640, 480));
        for (int i = 0; i < 60; ++i)
            add("Sound/Se" + std::to_string(i) + ".wav",
                WaveLike(rng, 60000 + static_cast<int>(rng() % 120000)));
        for (int i = 0; i < 15; ++i)
            add("Music/Bgm" + std::to_string(i) + ".mid", PngLike(rng, 5000 + rng() % 20000));
        for (int i = 1; i <= 60; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Map%04d.tmu", i);
            add(name, MapLike(rng, 2000 + static_cast<int>(rng() % 20000)));
        }
        add("HOLMIR.tdb", MapLike(rng, 200000));
        add("HOLMIR.tmt", MapLike(rng, 3000));
        add("HOLMIR.ini", "[HOLMIR]\r\nGameTitle=Bench\r\n");
        add("HOLMIR.exe", PngLike(rng, 600000));
        std::string list = "\"" + t.root + "\"\r\n";
        for (const char* n : {"Backdrop", "Battle", "CharSet", "ChipSet", "FaceSet", "GameOver", "Monster",
                              "Movie", "Music", "Panorama", "Picture", "Sound", "System", "Title",
                              "HOLMIR.exe", "HOLMIR.tdb", "HOLMIR.ini", "HOLMIR.tmt", "Map????.tmu"})
            list += std::string(n) + "\r\n";
        WriteFile(t.work + "Response.lst", list);
        std::atexit([] { fs::remove_all(fs::path(ProjectTree().root).parent_path().parent_path()); });
        return t;
    }();
    return tree;
}

void SetSizeCounters(benchmark::State& state, const Tree& tree, const std::string& archive)
{
    state.counters["input_bytes"] = static_cast<double>(tree.bytes);
    state.counters["files"] = tree.files;
    std::error_code ec;
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive, ec));
    // The rate counts input bytes, not archive bytes, so a packer that compresses better does not
    // look slower for it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tree.bytes);
}

void BM_UnlhaPackProject(benchmark::State& state)
{
    const Tree& tree = ProjectTree();
    const std::string archive = tree.work + "Unlha.lzh";
    const std::string command = "a -+ -r2 -d \"" + archive + "\" @" + tree.work + "Response.lst";
    for (auto _ : state) {
        if (Unlha(nullptr, command.c_str(), nullptr, 0) != 0) {
            state.SkipWithError("Unlha failed");
            return;
        }
    }
    SetSizeCounters(state, tree, archive);
}
BENCHMARK(BM_UnlhaPackProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_JlhaPackProject(benchmark::State& state)
{
    const Tree& tree = ProjectTree();
    const QString jlha = QStandardPaths::findExecutable("jlha");
    if (jlha.isEmpty()) {
        state.SkipWithError("jlha is not installed (jlha-utils)");
        return;
    }
    const std::string archive = tree.work + "Jlha.lzh";
    QStringList args = {"ao5q", QString::fromStdString(archive)};
    // Only top-level names are passed, relative to the root, which is why the process has the root
    // as its working directory.
    for (const auto& e : fs::directory_iterator(tree.root))
        args << QString::fromStdString(e.path().filename().string());
    for (auto _ : state) {
        // Each pass starts without an archive, so jlha does not find the previous one to add to.
        // On the first pass there is nothing to remove, which is not an error.
        fs::remove(archive);
        QProcess p;
        p.setWorkingDirectory(QString::fromStdString(tree.root));
        p.start(jlha, args);
        // The limit is in milliseconds, ten minutes. The exit code is looked at only once the
        // process has finished in time.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("jlha failed");
            return;
        }
    }
    SetSizeCounters(state, tree, archive);
}
// The packing happens in a child process, whose processor time does not appear in this process's
// own, so elapsed time is what makes the two packers comparable.
BENCHMARK(BM_JlhaPackProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The compressor alone on compressible data held in memory.
void BM_Lh5EncodeMemory(benchmark::State& state)
{
    std::mt19937 rng(7);
    std::string data = WaveLike(rng, 500000) + BitmapLike(rng, 640, 480) + MapLike(rng, 200000);
    int64_t packed = 0;
    for (auto _ : state) {
        TMemoryStream out;
        TLh5Encoder encoder(out);
        encoder.Write(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        // The size is read after this call, so it includes whatever finishing the stream writes.
        encoder.Finish();
        packed = encoder.BytesOut();
        benchmark::DoNotOptimize(out.Memory());
    }
    state.counters["input_bytes"] = static_cast<double>(data.size());
    state.counters["packed_bytes"] = static_cast<double>(packed);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Lh5EncodeMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
