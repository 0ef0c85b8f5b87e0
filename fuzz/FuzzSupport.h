// Shared pieces of the fuzz targets: a check that stops the run with a message, a stream of
// another dynamic type than TMemoryStream (so readers take their general path), the
// offscreen application the clipboard needs, and the check that a save reads back.
#pragma once

#include "Streams.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

// A broken property of a reader or writer: printed and reported to libFuzzer as a crash.
[[noreturn]] inline void FuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}
#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            FuzzFail(#cond, __FILE__, __LINE__);                                                             \
    } while (0)

inline std::string FuzzBytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A read-only stream over bytes that is not a TMemoryStream: readers with a fast path for
// memory streams go the general way through it.
class TFuzzPlainStream : public TStream {
public:
    explicit TFuzzPlainStream(std::string bytes) : bytes_(std::move(bytes)) {}

    int64_t Read(void* buffer, int64_t count) override
    {
        const int64_t size = static_cast<int64_t>(bytes_.size());
        const int64_t n = count <= 0 || pos_ >= size ? 0 : std::min(count, size - pos_);
        if (n > 0)
            std::memcpy(buffer, bytes_.data() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override
    {
        const int64_t base = origin == TSeekOrigin::soBeginning ? 0
                             : origin == TSeekOrigin::soCurrent ? pos_
                                                                : static_cast<int64_t>(bytes_.size());
        pos_ = std::max<int64_t>(base + offset, 0);
        return pos_;
    }
    void SetSize(int64_t) override {}

private:
    std::string bytes_;
    int64_t pos_ = 0;
};

// The clipboard port needs a GUI application; the offscreen platform keeps the clipboard
// inside the process.
inline void FuzzEnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The property every target checks where the reader succeeded: loadSave reads bytes and
// saves what it read. Run on input it gave saved; run on saved it must succeed (any error
// escapes and counts as a crash) and give the same bytes, so a save of what was read reads
// back as it was.
template <class LoadSave> void FuzzCheckSaveReloads(const std::string& saved, LoadSave loadSave)
{
    const std::string again = loadSave(saved);
    FUZZ_CHECK(again == saved);
}

// The weaker form for record classes whose save default differs from the value Clear sets
// (a field read as that default is left out of the save and comes back as the cleared
// value): the save of a reload of the save must be stable.
template <class LoadSave> void FuzzCheckSaveSettles(const std::string& saved, LoadSave loadSave)
{
    FuzzCheckSaveReloads(loadSave(saved), loadSave);
}

enum class TFuzzReload {
    Same,    // the save of the reload is the save
    Settles, // FuzzCheckSaveSettles
};

// The frame of most targets: first reads the input and saves what it read (a read error ends
// the run: damaged input is refused); again reads a save and saves it, as first does but
// without what only the first read does (counting a save, say).
template <class First, class Again>
void FuzzReadSaveReload(const uint8_t* data, size_t size, First first, Again again, TFuzzReload mode)
{
    std::string saved;
    try {
        saved = first(FuzzBytes(data, size));
    } catch (const EReadError&) {
        return;
    }
    if (mode == TFuzzReload::Settles)
        FuzzCheckSaveSettles(saved, again);
    else
        FuzzCheckSaveReloads(saved, again);
}

template <class LoadSave>
void FuzzReadSaveReload(const uint8_t* data, size_t size, LoadSave loadSave, TFuzzReload mode)
{
    FuzzReadSaveReload(data, size, loadSave, loadSave, mode);
}

// A private folder for targets whose readers take file names, in memory where there is one
// (every write the editor makes syncs its file to disk); removed at exit.
struct TFuzzFolder {
    TFuzzFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
        std::string pattern = base + "/ardentale-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        Path = pattern + "/";
    }
    ~TFuzzFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TFuzzFolder(const TFuzzFolder&) = delete;
    TFuzzFolder& operator=(const TFuzzFolder&) = delete;

    std::string Path;
};
