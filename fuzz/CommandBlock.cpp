// A packed command block: the lines of an event script, read to the end of the block.
#include "FuzzSupport.h"

#include "TD_Event.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    TTavEventScriptList lines;
    TMemoryStream in(bytes);
    lines.LoadFromStream(in);
    FUZZ_CHECK(in.Position() == in.Size());
    TMemoryStream out;
    lines.SaveToStream(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Same);
    return 0;
}
