// Builders of small MIDI and WAV files and measures of rendered stereo output, shared by
// the sound library's tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

inline void Be32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>(v >> shift & 0xFF));
}

inline void Le32(std::string& s, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        s.push_back(static_cast<char>(v >> shift & 0xFF));
}

inline void Le16(std::string& s, uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// The bytes of a literal, zero bytes included.
template <size_t N> std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}

// A standard MIDI file of one track: header (format 0, the given division) and the raw
// track events as given (deltas included, end-of-track not added).
inline std::string MidiFile(const std::string& events, uint16_t division = 480, uint16_t format = 0,
                            uint16_t tracks = 1)
{
    std::string s("MThd\0\0\0\x06", 8);
    s.push_back(static_cast<char>(format >> 8));
    s.push_back(static_cast<char>(format & 0xFF));
    s.push_back(static_cast<char>(tracks >> 8));
    s.push_back(static_cast<char>(tracks & 0xFF));
    s.push_back(static_cast<char>(division >> 8));
    s.push_back(static_cast<char>(division & 0xFF));
    s += "MTrk";
    Be32(s, static_cast<uint32_t>(events.size()));
    return s + events;
}

// One piano note of a quarter beat at 120 bpm and 480 ticks a beat, in a piece of two beats:
// the note sounds from 0 to 0.25 s and the piece ends (and loops) at 1.0 s.
inline std::string OneNotePiece()
{
    return MidiFile(Bytes("\x00\xC0\x00"            // piano
                          "\x00\x90\x3C\x6E"        // note on C4
                          "\x81\x70\x80\x3C\x40"    // 240 ticks later: note off
                          "\x85\x50\xFF\x2F\x00")); // 720 ticks later: end of track
}

// A RIFF WAVE file of PCM samples (interleaved when stereo), 8 or 16 bits.
inline std::string WaveFile(int rate, int channels, int bits, const std::vector<int>& samples)
{
    std::string data;
    for (int v : samples) {
        if (bits == 8)
            data.push_back(static_cast<char>(v & 0xFF));
        else
            Le16(data, static_cast<uint16_t>(v));
    }
    std::string s = "RIFF";
    Le32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Le32(s, 16);
    Le16(s, 1);
    Le16(s, static_cast<uint16_t>(channels));
    Le32(s, static_cast<uint32_t>(rate));
    Le32(s, static_cast<uint32_t>(rate * channels * bits / 8));
    Le16(s, static_cast<uint16_t>(channels * bits / 8));
    Le16(s, static_cast<uint16_t>(bits));
    s += "data";
    Le32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

// A 16-bit mono sine tone.
inline std::string ToneWave(int rate, double hz, double seconds, double amplitude = 0.5)
{
    std::vector<int> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
    return WaveFile(rate, 1, 16, samples);
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo frames [from, to).
inline double Rms(const std::vector<float>& stereo, int channel, size_t from, size_t to)
{
    to = std::min(to, stereo.size() / 2);
    if (from >= to)
        return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return std::sqrt(sum / static_cast<double>(to - from));
}

inline double Peak(const std::vector<float>& stereo)
{
    double peak = 0;
    for (float v : stereo)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

// Upward zero crossings of one channel per second.
inline double Frequency(const std::vector<float>& stereo, int channel, size_t from, size_t to, int rate)
{
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (stereo[2 * (i - 1) + channel] < 0 && stereo[2 * i + channel] >= 0)
            ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

} // namespace soundtest
