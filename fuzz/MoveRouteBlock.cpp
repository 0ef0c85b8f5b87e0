// A packed move route block: move commands with the arguments of their codes, read to the
// end of the block.
#include "FuzzSupport.h"

#include "TD_MoveRoute.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    TTavMoveRoute route;
    route.SetCommandBlock(bytes);
    std::string block;
    const int32_t size = route.GetCommandBlock(block);
    FUZZ_CHECK(size == static_cast<int32_t>(block.size()) && size == route.CommandBlockSize);
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Same);
    return 0;
}
