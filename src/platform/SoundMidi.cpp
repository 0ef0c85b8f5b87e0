/*
 * Rewrites MIDI data into a plain, well-formed file and plays it with FluidSynth in blocks that
 * the caller asks for. CleanMidiFile unwraps the bytes, checks the header and sends each track
 * through TTrackReader, which copies the events it accepts and closes the track properly. A
 * TMidiSynth exists only once its sound font has loaded; Start then takes cleaned bytes and sets
 * up a new player on the same synthesiser. Render produces the samples and thereby also moves the
 * music on, so without Render calls the song stands still.
 */
#include "SoundMidi.h"

#include <fluidsynth.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

// The caller must have checked that four bytes exist at `at`. Going through uint8_t keeps bytes
// from 0x80 up from being sign-extended over the higher ones.
uint32_t Be32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

uint16_t Be16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]));
}

void PutBe32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift & 0xFF));
}

void PutBe16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
}

// Groups of seven bits come out lowest first and are written in reverse, with the high bit set on
// all but the last: 200 becomes 0x81 0x48. Five bytes hold any 32-bit value.
void PutVarLen(std::string& out, uint32_t v)
{
    char buf[5];
    int n = 0;
    buf[n++] = static_cast<char>(v & 0x7F);
    while ((v >>= 7) != 0)
        buf[n++] = static_cast<char>(0x80 | (v & 0x7F));
    while (n > 0)
        out.push_back(buf[--n]);
}

// The player reads at most this many tracks.
constexpr int kMaxTracks = 128;
// A delta that no longer fits a variable-length quantity once dropped events are added to it.
constexpr uint32_t kMaxDelta = 0x0FFFFFFF;

// A cursor over one track, bytes p_ up to end_, where end_ must not lie past the string. It keeps
// a reference, so the string must outlive it. Damage ends the copy at the last whole event instead
// of failing the file.
class TTrackReader {
public:
    TTrackReader(const std::string& b, size_t begin, size_t end) : b_(b), p_(begin), end_(end) {}

    // Copies the track's events into out; returns the track's length in ticks.
    uint64_t CopyTo(std::string& out)
    {
        uint64_t ticks = 0;
        uint32_t pending = 0; // delta of events left out, carried to the next one
        // The last channel status, for events that omit theirs; 0 means there is none to reuse.
        uint8_t running = 0;
        for (;;) {
            uint32_t delta;
            if (!VarLen(delta))
                break;
            ticks += delta;
            // Both parts are at most 0x0FFFFFFF, so the sum cannot overflow. If an event with
            // delta 10 is dropped and the next has delta 5, the next is written with 15 and keeps
            // its place in time.
            pending = pending + delta > kMaxDelta ? kMaxDelta : pending + delta;
            if (p_ >= end_)
                break;
            uint8_t status = Byte(p_);
            // A byte without the high bit is already the first data byte, so the cursor stays on
            // it and the running status applies.
            if (status & 0x80)
                ++p_;
            else if (running)
                status = running;
            else
                break;
            if (status < 0xF0) {
                // Program change and channel pressure carry one data byte, the other channel
                // events two.
                const size_t n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                // The length test comes first, since it guards the two reads after it.
                if (end_ - p_ < n || Byte(p_) & 0x80 || (n == 2 && Byte(p_ + 1) & 0x80))
                    break;
                PutVarLen(out, pending);
                // The status is written out even where the source left it implied, so the copy
                // does not depend on what came before.
                out.push_back(static_cast<char>(status));
                out.append(b_, p_, n);
                p_ += n;
                pending = 0;
                running = status;
            } else if (status == 0xF0 || status == 0xF7) {
                running = 0;
                uint32_t len;
                if (!VarLen(len) || end_ - p_ < len)
                    break;
                PutVarLen(out, pending);
                out.push_back(static_cast<char>(status));
                PutVarLen(out, len);
                out.append(b_, p_, len);
                p_ += len;
                pending = 0;
            } else if (status == 0xFF) {
                running = 0;
                if (p_ >= end_)
                    break;
                const uint8_t type = Byte(p_++);
                uint32_t len;
                if (!VarLen(len) || end_ - p_ < len)
                    break;
                // The end marker's own delta is already in `pending`, so silence at the end of a
                // track is kept by the marker written after the loop.
                if (type == 0x2F)
                    break;
                // A dropped event leaves `pending` as it is, which hands its delta to the next
                // event.
                if (MetaFits(type, len, p_)) {
                    PutVarLen(out, pending);
                    out.push_back(static_cast<char>(0xFF));
                    out.push_back(static_cast<char>(type));
                    PutVarLen(out, len);
                    out.append(b_, p_, len);
                    pending = 0;
                }
                p_ += len;
            } else {
                break; // no other system message belongs in a file
            }
        }
        // Every way out of the loop leads here, so the track gets exactly one end marker. The
        // explicit length is needed because the marker ends in a NUL byte.
        PutVarLen(out, pending);
        out.append("\xFF\x2F\x00", 3);
        return ticks;
    }

private:
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(b_[at]); }

    // Reads at most four bytes, 28 bits, which matches kMaxDelta: 0x83 0x60 gives 3 * 128 + 96 =
    // 480. False when the track ends first or the fourth byte still announces another.
    bool VarLen(uint32_t& v)
    {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            if (p_ >= end_)
                return false;
            const uint8_t c = Byte(p_++);
            v = v << 7 | (c & 0x7F);
            if (!(c & 0x80))
                return true;
        }
        return false;
    }

    // Meta events the player refuses the whole file for when their length is wrong, and tempo 0,
    // which would stop time.
    bool MetaFits(uint8_t type, uint32_t len, size_t at) const
    {
        switch (type) {
        // The bytes are read only when the length is 3, and the caller has checked that they lie
        // inside the track.
        case 0x51:
            return len == 3 && (Byte(at) | Byte(at + 1) | Byte(at + 2)) != 0;
        case 0x54:
            return len == 5;
        case 0x58:
            return len == 4;
        case 0x59:
            return len == 2;
        default:
            return true;
        }
    }

    const std::string& b_;
    size_t p_;
    size_t end_;
};

// The MIDI file inside a RIFF RMID file, else the bytes themselves.
std::string UnwrapRmid(const std::string& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "RMID", 4) != 0)
        return bytes;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        // RIFF sizes have the lowest byte first, unlike the sizes in the MIDI data itself.
        const uint32_t size = static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 4])) |
                              static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 5])) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 6])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
        const size_t left = bytes.size() - at - 8;
        // A size larger than what is left is cut to the bytes present, so a truncated file still
        // yields its beginning.
        if (std::memcmp(bytes.data() + at, "data", 4) == 0)
            return bytes.substr(at + 8, size < left ? size : left);
        if (size >= left)
            break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Without a "data" chunk the result is empty, which CleanMidiFile rejects as too short.
    return {};
}

} // namespace

bool LooksLikeMidi(const std::string& bytes)
{
    return (bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0) ||
           (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
            std::memcmp(bytes.data() + 8, "RMID", 4) == 0);
}

std::optional<std::string> CleanMidiFile(const std::string& raw)
{
    const std::string b = UnwrapRmid(raw);
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0)
        return std::nullopt;
    const uint32_t headerSize = Be32(b, 4);
    // A header longer than 6 bytes is accepted and its extra bytes are skipped. The subtraction
    // cannot wrap, as at least 14 bytes are present.
    if (headerSize < 6 || headerSize > b.size() - 8)
        return std::nullopt;
    const uint16_t format = Be16(b, 8);
    const uint16_t declared = Be16(b, 10);
    const uint16_t division = Be16(b, 12);
    // With the high bit set, the division counts in time-code frames instead of ticks per quarter
    // note; such files are refused.
    if (format > 2 || division == 0 || (division & 0x8000))
        return std::nullopt;

    std::string tracks;
    int count = 0;
    uint64_t longest = 0;
    size_t at = 8 + headerSize;
    // Chunks other than tracks are stepped over without being counted, so they use up none of the
    // declared number.
    while (at + 8 <= b.size() && count < declared && count < kMaxTracks) {
        const uint32_t size = Be32(b, at + 4);
        const size_t body = at + 8;
        const size_t left = b.size() - body;
        // A track that claims more than the file holds ends with the file.
        const size_t end = body + (size < left ? size : left);
        if (std::memcmp(b.data() + at, "MTrk", 4) == 0) {
            std::string events;
            const uint64_t ticks = TTrackReader(b, body, end).CopyTo(events);
            if (ticks > longest)
                longest = ticks;
            tracks.append("MTrk", 4);
            PutBe32(tracks, static_cast<uint32_t>(events.size()));
            tracks += events;
            ++count;
        }
        at = end;
    }
    // Start loops the song without end, and a song of no length would give that loop no time to
    // pass.
    if (count == 0 || longest == 0)
        return std::nullopt;

    std::string out("MThd\0\0\0\x06", 8);
    PutBe16(out, format);
    // The number of tracks really written, which is lower than declared when the file is cut
    // short: 5 declared and 3 found gives 3.
    PutBe16(out, static_cast<uint16_t>(count));
    PutBe16(out, division);
    out += tracks;
    return out;
}

// The choice comes first, then the environment variable, then the usual system places; a path that
// is no regular file falls through to the next. The result is "" when none fits, and Create
// answers that with null.
std::string FindGeneralMidiSoundFont(const std::string& choice)
{
    std::error_code ec;
    auto isFile = [&ec](const std::string& p) {
        return !p.empty() && std::filesystem::is_regular_file(p, ec);
    };
    if (isFile(choice))
        return choice;
    if (const char* env = std::getenv("ARDENTALE_SOUNDFONT"); env && isFile(env))
        return env;
    static const char* const kCandidates[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    for (const char* c : kCandidates)
        if (isFile(c))
            return c;
    return {};
}

struct TMidiSynth::TState {
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_player_t* Player = nullptr;

    // The player uses the synthesiser and the synthesiser uses the settings, so they go in that
    // order. The null checks cover a Create that gave up halfway.
    ~TState()
    {
        if (Player) {
            fluid_player_stop(Player);
            delete_fluid_player(Player);
        }
        if (Synth)
            delete_fluid_synth(Synth);
        if (Settings)
            delete_fluid_settings(Settings);
    }
};

std::unique_ptr<TMidiSynth> TMidiSynth::Create(int rate, const std::string& soundFont)
{
    // The log functions are global to the library, so they are set once per process, even if two
    // threads create synthesisers together.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        // The synthesiser reports on stderr by default; this library stays silent.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
    if (soundFont.empty())
        return nullptr;
    std::unique_ptr<TMidiSynth> m(new TMidiSynth);
    m->s_ = std::make_unique<TState>();
    TState& s = *m->s_;
    s.Settings = new_fluid_settings();
    if (!s.Settings)
        return nullptr;
    fluid_settings_setnum(s.Settings, "synth.sample-rate", rate);
    fluid_settings_setnum(s.Settings, "synth.gain", 0.6);
    // The player moves on with the samples rendered, not with a timer of its own, so the
    // music follows the output (and an offline render) exactly.
    fluid_settings_setstr(s.Settings, "player.timing-source", "sample");
    // The settings above must be in place by now, since the synthesiser takes its sample rate from
    // them when it is created.
    s.Synth = new_fluid_synth(s.Settings);
    if (!s.Synth || fluid_synth_sfload(s.Synth, soundFont.c_str(), 1) == FLUID_FAILED)
        return nullptr;
    m->soundFont_ = soundFont;
    return m;
}

TMidiSynth::~TMidiSynth() = default;

void TMidiSynth::Start(const std::string& cleanMidi, double tempoFactor)
{
    // Removes the previous player and its sounding notes. If a later step fails, no player is left
    // and Playing gives false.
    Stop();
    s_->Player = new_fluid_player(s_->Synth);
    if (!s_->Player)
        return;
    fluid_player_set_loop(s_->Player, -1);
    if (fluid_player_add_mem(s_->Player, cleanMidi.data(), cleanMidi.size()) != FLUID_OK) {
        Stop();
        return;
    }
    SetTempo(tempoFactor);
    fluid_player_play(s_->Player);
}

void TMidiSynth::Stop()
{
    if (s_->Player) {
        fluid_player_stop(s_->Player);
        delete_fluid_player(s_->Player);
        // The other methods take null to mean that nothing is loaded.
        s_->Player = nullptr;
    }
    // Channel -1 means all of them. Deleting the player alone would leave its held notes sounding.
    fluid_synth_all_sounds_off(s_->Synth, -1);
}

// The factor scales the tempo set in the file: 2.0 plays twice as fast. Without a player it is not
// remembered, which is why Start takes one too.
void TMidiSynth::SetTempo(double factor)
{
    if (s_->Player)
        fluid_player_set_tempo(s_->Player, FLUID_PLAYER_TEMPO_INTERNAL, factor);
}

bool TMidiSynth::Playing() const
{
    return s_->Player && fluid_player_get_status(s_->Player) == FLUID_PLAYER_PLAYING;
}

int TMidiSynth::CurrentTick() const
{
    return s_->Player ? fluid_player_get_current_tick(s_->Player) : 0;
}

void TMidiSynth::Render(float* left, float* right, int frames)
{
    // Offset 0 and step 1 for each side fill two separate buffers, each with room for `frames`
    // samples.
    fluid_synth_write_float(s_->Synth, frames, left, 0, 1, right, 0, 1);
}
