/*
 * Builds the sample music as MIDI files and the sample sounds as WAV files, each returned as a
 * string of raw bytes. For music, TTrack collects events at absolute ticks in whatever order they
 * are added, and MidiFile asks each track for its Chunk, which sorts them and writes the gaps
 * between them. For sounds, samples are computed as doubles around -1 to 1, and WaveFile turns
 * them into 16-bit PCM. Timing rests on TicksPerQuarter for music and Rate for sounds, and both
 * values also go into the file headers.
 */
#include "SampleSounds.h"

#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace samples {

namespace {

constexpr int TicksPerQuarter = 480;
constexpr int Eighth = TicksPerQuarter / 2;
constexpr int Bar = 4 * TicksPerQuarter;
constexpr double Pi = 3.14159265358979323846;

// MIDI stores numbers with the high byte first, WAV with the low byte first, hence the two
// helpers. Bits beyond the given byte count are dropped.
void PutBE(std::string& out, uint32_t value, int bytes)
{
    for (int k = bytes - 1; k >= 0; --k)
        out.push_back(char((value >> (8 * k)) & 0xFF));
}

void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(char((value >> (8 * k)) & 0xFF));
}

// MIDI's variable-length number: seven bits per byte, high group first, with the top bit set on
// all but the last byte. 480 becomes 0x83 0x60. The do loop makes zero still give one byte, and
// five groups are enough for 32 bits.
void PutVariable(std::string& out, uint32_t value)
{
    char groups[5];
    int n = 0;
    do {
        groups[n++] = char(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 1)
        out.push_back(char(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

// One track: events at absolute ticks, written in time order (note-offs before note-ons at
// the same tick).
class TTrack {
public:
    // Only type and payload are stored here; Chunk inserts the length between them.
    void Meta(uint32_t tick, uint8_t type, const std::string& data)
    {
        Add(tick, 1, "\xFF" + std::string(1, char(type)), data);
    }
    void Name(const std::string& name) { Meta(0, 0x03, name); }
    void Tempo(uint32_t tick, int bpm)
    {
        std::string data;
        // The tempo is stored as microseconds per quarter note, so 96 bpm gives 625000. It must
        // fit in three bytes, which rules out a bpm below 4.
        PutBE(data, uint32_t(60000000 / bpm), 3);
        Meta(tick, 0x51, data);
    }
    // Sets instrument, volume (controller 7) and pan (controller 10, 64 is the centre) at tick 0.
    // Order 1 puts them ahead of notes that start there.
    void Program(int channel, int program, int volume, int pan)
    {
        Add(0, 1, std::string{char(0xC0 | channel), char(program)}, "");
        Add(0, 1, std::string{char(0xB0 | channel), 7, char(volume)}, "");
        Add(0, 1, std::string{char(0xB0 | channel), 10, char(pan)}, "");
    }
    void Note(int channel, uint32_t tick, uint32_t length, int pitch, int velocity)
    {
        if (pitch <= 0)
            return; // a rest
        Add(tick, 2, std::string{char(0x90 | channel), char(pitch), char(velocity)}, "");
        // The note ends 10 ticks early, leaving a gap before a repeat of the same pitch. The
        // length must therefore exceed 10, or the note-off would sort before its note-on and the
        // note would hang.
        Add(tick + length - 10, 0, std::string{char(0x80 | channel), char(pitch), 0}, "");
    }
    // Notes given as (pitch, length in eighths) pairs, one after another from tick.
    uint32_t Line(int channel, uint32_t tick, const std::vector<std::pair<int, int>>& notes, int velocity)
    {
        for (const auto& [pitch, eighths] : notes) {
            Note(channel, tick, uint32_t(eighths * Eighth), pitch, velocity);
            // Rests move the tick on too, although Note adds nothing for them.
            tick += uint32_t(eighths * Eighth);
        }
        return tick;
    }

    std::string Chunk()
    {
        // A stable sort keeps events of equal tick and order as they were added. It reorders
        // events_ itself, which is why MidiFile takes the tracks by non-const reference.
        std::stable_sort(events_.begin(), events_.end(), [](const TEvent& a, const TEvent& b) {
            return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
        });
        std::string body;
        uint32_t last = 0, end = 0;
        for (const TEvent& e : events_) {
            // The file holds the time since the previous event, not the absolute tick.
            PutVariable(body, e.Tick - last);
            last = e.Tick;
            end = std::max(end, e.Tick);
            body += e.Status;
            // Channel events carry all their bytes in Status. Meta events need a length even when
            // their payload is empty.
            if (!e.Data.empty() || e.Status[0] == '\xFF') {
                if (e.Status[0] == '\xFF')
                    PutVariable(body, uint32_t(e.Data.size()));
                body += e.Data;
            }
        }
        PutVariable(body, 0);
        // The end-of-track event contains a zero byte, so the length is given explicitly;
        // otherwise the string would stop before it.
        body += std::string("\xFF\x2F\x00", 3);
        std::string chunk = "MTrk";
        PutBE(chunk, uint32_t(body.size()), 4);
        return chunk + body;
    }

private:
    struct TEvent {
        uint32_t Tick;
        // Rank within one tick: 0 for note-offs, 1 for settings and meta events, 2 for note-ons.
        int Order;
        std::string Status;
        std::string Data;
    };
    void Add(uint32_t tick, int order, const std::string& status, const std::string& data)
    {
        events_.push_back(TEvent{tick, order, status, data});
    }
    std::vector<TEvent> events_;
};

std::string MidiFile(std::vector<TTrack>& tracks)
{
    std::string out = "MThd";
    PutBE(out, 6, 4);
    PutBE(out, 1, 2); // several tracks played together
    PutBE(out, uint32_t(tracks.size()), 2);
    PutBE(out, TicksPerQuarter, 2);
    for (TTrack& t : tracks)
        out += t.Chunk();
    return out;
}

// Chord roots and their triads (MIDI note numbers of the root in octave 3).
struct TChord {
    int Root;
    bool Minor;
};

// The third lies 3 semitones above the root in minor and 4 in major, the fifth 7. Root 45 in
// minor, shifted one octave, gives 57, 60, 64.
std::vector<int> Triad(const TChord& chord, int octaveShift)
{
    const int root = chord.Root + 12 * octaveShift;
    return {root, root + (chord.Minor ? 3 : 4), root + 7};
}

// Clamping comes before scaling, so loud samples flatten instead of wrapping round. -1.0 becomes
// -32000, stored as the bytes 00 83.
std::string WaveFile(const std::vector<double>& samples, int rate)
{
    std::string data;
    for (double s : samples)
        PutLE(data, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32000)))), 2);
    std::string out = "RIFF";
    // 36 is the rest of the header after this field: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header.
    PutLE(out, uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, uint32_t(rate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    PutLE(out, uint32_t(rate * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, uint32_t(data.size()), 4);
    return out + data;
}

constexpr int Rate = 22050;

// Tones one after another, each with its frequency and length in seconds, a soft square wave
// that decays.
std::vector<double> Tones(const std::vector<std::pair<double, double>>& tones, double decay)
{
    std::vector<double> out;
    for (const auto& [frequency, seconds] : tones) {
        const int n = int(seconds * Rate);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / Rate;
            // The third harmonic at 0.3 bends the sine towards a square. The sum stays within 1.3,
            // and the factor 0.55 below brings it under 0.72, clear of the clamp.
            const double wave = std::sin(2 * Pi * frequency * t) + 0.3 * std::sin(6 * Pi * frequency * t);
            // Besides the decay, each tone ramps up over 40 samples and down over 60, which avoids
            // clicks where tones meet.
            const double envelope =
                std::exp(-t * decay) * std::min(1.0, i / 40.0) * std::min(1.0, (n - i) / 60.0);
            out.push_back(0.55 * wave * envelope);
        }
    }
    return out;
}

} // namespace

std::string MakeThemeMidi()
{
    std::vector<TTrack> tracks(4);
    tracks[0].Name("Theme");
    tracks[0].Tempo(0, 96);
    const std::vector<TChord> chords = {{48, false}, {45, true},  {41, false}, {43, false},
                                        {48, false}, {45, true},  {41, false}, {43, false},
                                        {45, true},  {41, false}, {48, false}, {43, false},
                                        {41, false}, {43, false}, {48, false}, {48, false}};
    // The lengths add up to 128 eighths, exactly the 16 bars of the chord list; a change to one
    // must keep the other in step.
    const std::vector<std::pair<int, int>> melody = {
        {76, 2}, {74, 1}, {72, 1}, {74, 2}, {76, 2}, {72, 4}, {69, 4}, {69, 2}, {72, 2}, {77, 3},
        {76, 1}, {74, 4}, {71, 2}, {67, 2}, {76, 2}, {79, 2}, {76, 2}, {72, 2}, {69, 2}, {72, 2},
        {76, 4}, {77, 2}, {76, 2}, {74, 2}, {72, 2}, {74, 8}, {81, 3}, {79, 1}, {76, 4}, {77, 2},
        {81, 2}, {79, 2}, {77, 2}, {76, 2}, {72, 2}, {79, 4}, {74, 4}, {76, 2}, {74, 2}, {72, 2},
        {74, 2}, {76, 2}, {77, 2}, {79, 3}, {77, 1}, {74, 4}, {76, 4}, {74, 2}, {71, 2}, {72, 8}};
    tracks[1].Name("Flute");
    tracks[1].Program(0, 73, 100, 64);
    tracks[1].Line(0, 0, melody, 92);
    tracks[2].Name("Harp");
    tracks[2].Program(1, 46, 84, 44);
    tracks[3].Name("Bass");
    tracks[3].Program(2, 32, 96, 76);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const uint32_t start = uint32_t(bar * Bar);
        const std::vector<int> notes = Triad(chords[bar], 1);
        // A broken chord whose third and seventh notes are raised an octave: the first bar plays
        // 60, 64, 79, 64, twice.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k)
            tracks[2].Note(1, start + uint32_t(k * Eighth), Eighth,
                           notes[size_t(order[k])] + (k == 2 || k == 6 ? 12 : 0), 64);
        tracks[3].Note(2, start, 2 * TicksPerQuarter, chords[bar].Root - 12, 88);
        // Root - 5 is the fifth above the lowered root played in the first half: 36, then 43 in
        // the first bar.
        tracks[3].Note(2, start + 2 * TicksPerQuarter, 2 * TicksPerQuarter, chords[bar].Root - 5, 80);
    }
    return MidiFile(tracks);
}

std::string MakeBattleMidi()
{
    std::vector<TTrack> tracks(5);
    tracks[0].Name("Battle");
    tracks[0].Tempo(0, 152);
    const std::vector<TChord> phrase = {{45, true}, {45, true}, {41, false}, {43, false},
                                        {45, true}, {45, true}, {41, false}, {40, false}};
    // These lengths fill 64 eighths, the 8 bars of the phrase, so the repeat starts just as the
    // melody ends.
    const std::vector<std::pair<int, int>> melody = {
        {69, 1}, {72, 1}, {76, 1}, {81, 1}, {79, 2}, {76, 2}, {74, 2}, {76, 2}, {72, 3},
        {69, 1}, {77, 2}, {81, 2}, {79, 1}, {77, 1}, {76, 2}, {74, 2}, {79, 2}, {71, 4},
        {81, 1}, {79, 1}, {76, 1}, {72, 1}, {74, 2}, {76, 2}, {72, 2}, {71, 2}, {69, 4},
        {77, 2}, {76, 2}, {74, 2}, {72, 2}, {71, 2}, {68, 2}, {76, 4}};
    tracks[1].Name("Lead");
    tracks[1].Program(0, 62, 104, 64);
    tracks[2].Name("Strings");
    tracks[2].Program(1, 48, 76, 40);
    tracks[3].Name("Bass");
    tracks[3].Program(2, 33, 104, 80);
    tracks[4].Name("Drums");
    // Channel 9, counted from zero, is the General MIDI drum channel, where the pitch selects the
    // instrument.
    tracks[4].Program(9, 0, 100, 64);
    for (int repeat = 0; repeat < 2; ++repeat) {
        const uint32_t base = uint32_t(repeat * 8 * Bar);
        // The second pass plays the lead louder.
        tracks[1].Line(0, base, melody, repeat ? 110 : 100);
        for (size_t bar = 0; bar < phrase.size(); ++bar) {
            const uint32_t start = base + uint32_t(bar * Bar);
            for (int note : Triad(phrase[bar], 1))
                tracks[2].Note(1, start, Bar, note, 60);
            for (int k = 0; k < 8; ++k) {
                const uint32_t tick = start + uint32_t(k * Eighth);
                // The bass jumps between the low root and its octave on alternate eighths, 33 and
                // 45 in the first bar.
                tracks[3].Note(2, tick, Eighth, phrase[bar].Root - 12 + (k % 2 ? 12 : 0), 96);
                tracks[4].Note(9, tick, Eighth / 2, 42, k % 2 ? 60 : 80); // closed hi-hat
                if (k == 0 || k == 3 || k == 4)
                    tracks[4].Note(9, tick, Eighth, 36, 110); // bass drum
                if (k == 2 || k == 6)
                    tracks[4].Note(9, tick, Eighth, 38, 100); // snare
            }
        }
    }
    return MidiFile(tracks);
}

std::string MakeCursorWave()
{
    return WaveFile(Tones({{1320.0, 0.045}}, 40.0), Rate);
}

std::string MakeDecideWave()
{
    // The pitch rises here and falls in the cancel sound, which tells the two apart by ear.
    return WaveFile(Tones({{880.0, 0.07}, {1320.0, 0.12}}, 14.0), Rate);
}

std::string MakeCancelWave()
{
    return WaveFile(Tones({{660.0, 0.07}, {440.0, 0.12}}, 14.0), Rate);
}

std::string MakeBlowWave()
{
    std::vector<double> out;
    const int n = int(0.22 * Rate);
    double low = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / Rate;
        // Maps 16 bits of the hash to the range -1 to 1.
        const double noise = (Hash(i, 0, 99) & 0xFFFF) / 32767.5 - 1.0;
        low += (noise - low) * 0.25; // a soft low-pass
        // The frequency falls as the sound goes on: this phase gives 90 - 240 * t Hz, from 90 at
        // the start to about 37 at the end.
        const double thump = std::sin(2 * Pi * (90.0 - 120.0 * t) * t) * std::exp(-t * 18.0);
        out.push_back(0.7 * (0.8 * low * std::exp(-t * 22.0) + thump) * std::min(1.0, i / 20.0));
    }
    return WaveFile(out, Rate);
}

} // namespace samples
