// A map file ("TavMapUnit" and the map's record: size, layers, panorama, events), read from
// a file as opening a map does and saved through the map's own file save.
#include "FuzzSupport.h"

#include "TD_Map.h"

#include <fstream>

namespace {

const std::string& Folder()
{
    static const TFuzzFolder folder;
    return folder.Path;
}

template <bool KeepSaveCount> std::string LoadSave(const std::string& bytes)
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
    if (KeepSaveCount)
        map.SaveCount = static_cast<int32_t>(static_cast<uint32_t>(map.SaveCount) - 1);
    map.SaveToFile(out);
    return ReadWholeFile(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The events' condition hero is saved with default 0 but cleared to 1.
    FuzzReadSaveReload(data, size, LoadSave<false>, LoadSave<true>, TFuzzReload::Settles);
    return 0;
}
