// The catalog clipboard block (byte size, record count, records), pasted through the
// clipboard port into a catalog of map events (at the start and near the highest id a paste
// fills), into a single event record and into the animation list (which keeps stored bytes
// for unchanged items), then copied back.
#include "FuzzSupport.h"

#include "Clipboard.h"
#include "TD_Animation.h"
#include "TD_Event.h"

namespace {

constexpr unsigned kFormat = 0xC001;

std::string Copied()
{
    std::string block;
    FUZZ_CHECK(ClipboardGetBlock(kFormat, block));
    return block;
}

template <class TList, int StartIndex> std::string PasteCopyCatalog(const std::string& block)
{
    ClipboardSetBlock(kFormat, block);
    TList list;
    const int pasted = list.PasteFromClipboard(kFormat, StartIndex);
    FUZZ_CHECK(pasted == list.GetCount() && pasted <= TCatalog::MaxPasteId - StartIndex);
    list.CopyToClipboard(kFormat, 0, list.GetCount());
    return Copied();
}

std::string PasteCopyRecord(const std::string& block)
{
    ClipboardSetBlock(kFormat, block);
    TTavEventItem event(1);
    FUZZ_CHECK(event.PasteFromClipboard(kFormat));
    event.CopyToClipboard(kFormat);
    return Copied();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The condition's hero is saved with default 0 but cleared to 1.
    FuzzReadSaveReload(data, size, PasteCopyCatalog<TTavEvent, 0>, TFuzzReload::Settles);
    FuzzReadSaveReload(data, size, PasteCopyCatalog<TTavEvent, TCatalog::MaxPasteId - 3>,
                       TFuzzReload::Settles);
    FuzzReadSaveReload(data, size, PasteCopyCatalog<TTavAnimation, 0>, TFuzzReload::Settles);
    FuzzReadSaveReload(data, size, PasteCopyRecord, TFuzzReload::Settles);
    return 0;
}
