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
    TList events;
    const int pasted = events.PasteFromClipboard(kFormat, StartIndex);
    FUZZ_CHECK(pasted == events.GetCount() && pasted <= TCatalog::MaxPasteId - StartIndex);
    events.CopyToClipboard(kFormat, 0, events.GetCount());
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

template <class PasteCopy> void Check(const std::string& block, PasteCopy pasteCopy)
{
    std::string copied;
    try {
        copied = pasteCopy(block);
    } catch (const EReadError&) {
        return;
    }
    // The condition's hero is saved with default 0 but cleared to 1.
    FuzzCheckSaveSettles(copied, pasteCopy);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string block = FuzzBytes(data, size);
    Check(block, PasteCopyCatalog<TTavEvent, 0>);
    Check(block, PasteCopyCatalog<TTavEvent, TCatalog::MaxPasteId - 3>);
    Check(block, PasteCopyCatalog<TTavAnimation, 0>);
    Check(block, PasteCopyRecord);
    return 0;
}
