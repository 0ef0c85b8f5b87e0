// MIDI side of the sound library: a checker that turns a standard MIDI file into a clean
// copy the synthesiser can read safely, the search for a General MIDI soundfont, and the
// synthesiser itself (fluidsynth, driven by the samples the mixer asks for).
#pragma once

#include <memory>
#include <optional>
#include <string>

// Checks a standard MIDI file (or a RIFF RMID file holding one) and returns a clean copy:
// every track ends at its first end-of-track event (one is added where it is missing or the
// file is cut short), events are written without running status, meta events of a wrong
// length or a zero tempo are left out, and chunks other than tracks are dropped. Damage inside
// a track ends that track there. Null when the bytes are no MIDI file, use SMPTE time, hold no
// track or last no time at all.
std::optional<std::string> CleanMidiFile(const std::string& bytes);

// True when the bytes start like a MIDI file ("MThd" or a RIFF RMID file).
bool LooksLikeMidi(const std::string& bytes);

// The soundfont used for MIDI music. choice: a file the user picked (empty for none); when it
// names no file, the environment value ARDENTALE_SOUNDFONT is tried, then the General MIDI
// soundfonts Debian installs. Empty when none exists.
std::string FindGeneralMidiSoundFont(const std::string& choice);

class TMidiSynth {
public:
    // Null when the synthesiser cannot start or the soundfont cannot be loaded.
    static std::unique_ptr<TMidiSynth> Create(int rate, const std::string& soundFont);
    ~TMidiSynth();
    TMidiSynth(const TMidiSynth&) = delete;
    TMidiSynth& operator=(const TMidiSynth&) = delete;

    const std::string& SoundFont() const { return soundFont_; }

    // Starts a cleaned MIDI file from its beginning, looping for ever; replaces any piece.
    void Start(const std::string& cleanMidi, double tempoFactor);
    // Stops the piece and silences every voice at once.
    void Stop();
    void SetTempo(double factor);
    bool Playing() const;
    int CurrentTick() const;
    // Writes (not adds) frames samples into each of left and right.
    void Render(float* left, float* right, int frames);

private:
    TMidiSynth() = default;
    struct TState;
    std::unique_ptr<TState> s_;
    std::string soundFont_;
};
