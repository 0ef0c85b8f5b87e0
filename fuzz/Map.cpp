// A map file ("TavMapUnit" and the map's record: size, layers, panorama, events), read from
// a file as opening a map does and saved through the map's own file save.
#include "FuzzSupport.h"

#include "TD_Map.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A private folder in memory where there is one (every save syncs its file), removed at exit.
struct TFolder {
    TFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
        std::string pattern = base + "/fuzz-map-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        Path = pattern + "/";
    }
    ~TFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string Path;
};

const std::string& Folder()
{
    static const TFolder folder;
    return folder.Path;
}

std::string LoadSave(const std::string& bytes, bool keepSaveCount)
{
    const std::string in = Folder() + "in.tmu", out = Folder() + "out.tmu";
    std::ofstream(in, std::ios::binary | std::ios::trunc) << bytes;
    TTavMap map(1);
    map.LoadFromFileChecked(in);
    FUZZ_CHECK(map.Width >= 0 && map.Width <= TTavMap::MaxSize && map.Height >= 0 &&
               map.Height <= TTavMap::MaxSize);
    FUZZ_CHECK(map.LowerLayer.Cells.size() == size_t(map.Width) * size_t(map.Height));
    FUZZ_CHECK(map.UpperLayer.Cells.size() == map.LowerLayer.Cells.size());
    // Every save counts itself; for the comparison the count stays as read.
    if (keepSaveCount)
        map.SaveCount = static_cast<int32_t>(static_cast<uint32_t>(map.SaveCount) - 1);
    map.SaveToFile(out);
    return ReadWholeFile(out);
}

std::string ReloadSave(const std::string& bytes)
{
    return LoadSave(bytes, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string saved;
    try {
        saved = LoadSave(FuzzBytes(data, size), false);
    } catch (const EReadError&) {
        return 0;
    }
    // The events' condition hero is saved with default 0 but cleared to 1.
    FuzzCheckSaveSettles(saved, ReloadSave);
    return 0;
}
