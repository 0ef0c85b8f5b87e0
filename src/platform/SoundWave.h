// Decoded PCM sound and the WAV reader of the sound library. A clip holds 16-bit samples,
// interleaved when it has two channels, at the rate the file gives; the mixer resamples it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TSoundClip {
    int Rate = 0;     // frames per second, 1 .. 384000
    int Channels = 0; // 1 or 2
    std::vector<int16_t> Samples;

    int64_t Frames() const { return Channels ? static_cast<int64_t>(Samples.size()) / Channels : 0; }
};

// Reads a RIFF WAVE file held in bytes: PCM of 8 (unsigned) or 16 bits (signed), mono or
// stereo, any rate. A data chunk that claims more than the file holds is cut to what is there,
// as truncated recordings are common. Anything else (no RIFF WAVE, no fmt or data chunk, another
// encoding, a malformed fmt chunk, no whole frame) gives null.
std::shared_ptr<const TSoundClip> DecodeWave(const std::string& bytes);

// True when the bytes start like a RIFF WAVE file.
bool LooksLikeWave(const std::string& bytes);
