// A catalog stream: the events of a map, whose records hold a list of pages, each with a
// condition record, a move route record and a packed command block.
#include "FuzzSupport.h"

#include "TD_Event.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    TTavEvent events;
    TMemoryStream in(bytes);
    events.LoadFromStream(in);
    TMemoryStream out;
    events.SaveToStream(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The condition's hero is saved with default 0 but cleared to 1.
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Settles);
    return 0;
}
