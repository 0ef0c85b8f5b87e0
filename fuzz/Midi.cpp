// MIDI files of the sound library: the clean copy the checker makes must itself be clean,
// so checking it again gives the same bytes.
#include "FuzzSupport.h"

#include "SoundMidi.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    const auto clean = CleanMidiFile(bytes);
    if (!clean)
        throw EReadError(); // not a file this reader takes
    FUZZ_CHECK(!clean->empty() && LooksLikeMidi(*clean));
    return *clean;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Same);
    return 0;
}
