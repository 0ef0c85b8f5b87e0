// WAV files of the sound library: a decoded clip, written again as 16-bit PCM, must decode
// to the same clip.
#include "FuzzSupport.h"

#include "SoundWave.h"
#include "../tests/platform/SoundTestFiles.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    const auto clip = DecodeWave(bytes);
    if (!clip)
        throw EReadError(); // not a file this reader takes
    FUZZ_CHECK(clip->Rate >= 1 && clip->Rate <= 384000);
    FUZZ_CHECK(clip->Channels == 1 || clip->Channels == 2);
    FUZZ_CHECK(clip->Frames() > 0 && clip->Samples.size() % static_cast<size_t>(clip->Channels) == 0);
    return soundtest::WaveFile(clip->Rate, clip->Channels, 16,
                               std::vector<int>(clip->Samples.begin(), clip->Samples.end()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Same);
    return 0;
}
