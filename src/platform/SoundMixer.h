// The mixer of the sound library: one music (a MIDI piece through the synthesiser or a
// decoded WAV clip, looping) and any number of overlapping sound effects, rendered as
// interleaved stereo float samples at one output rate. The audio device's thread calls
// Render; every other method may be called from any thread and only holds the lock for
// as long as it takes to change a few values.
#pragma once

#include "SoundWave.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TMidiSynth;

class TSoundMixer {
public:
    explicit TSoundMixer(int rate);
    ~TSoundMixer();
    TSoundMixer(const TSoundMixer&) = delete;
    TSoundMixer& operator=(const TSoundMixer&) = delete;

    int Rate() const { return rate_; }

    // Hands the mixer a synthesiser for MIDI music (null takes it away, stopping MIDI music).
    // Returns the one it held, so the caller can free it outside the lock.
    std::unique_ptr<TMidiSynth> SwapSynth(std::unique_ptr<TMidiSynth> synth);
    bool HasSynth() const;
    std::string SynthSoundFont() const;

    // Starts a music from its beginning, replacing the one playing; the fade-in envelope is
    // full until FadeInMusic says otherwise. A MIDI piece needs a synthesiser.
    void PlayMidiMusic(const std::string& cleanMidi);
    void PlayWaveMusic(std::shared_ptr<const TSoundClip> clip);
    void StopMusic();
    // Stops the music only when it is a MIDI piece.
    void StopMidiMusic();
    // Ramps the envelope from silence to full over ms; the volume set before or after it is
    // what it ramps towards.
    void FadeInMusic(int ms);
    // Ramps the envelope from where it stands to silence over ms, then stops the music.
    void FadeOutMusic(int ms);
    void SetMusicVolume(int volume); // 0 .. 100
    void SetMusicSpeed(int speed);   // 50 .. 150, percent
    void SetMusicPanpot(int panpot); // 0 .. 100, 50 centre
    bool MusicPlaying() const;
    int MidiTick() const;

    void PlaySound(std::shared_ptr<const TSoundClip> clip, int volume, int tempo, int balance);
    void StopSounds();
    int SoundsPlaying() const;

    // Writes frames stereo frames (2 x frames floats) of the mix into out.
    void Render(float* out, int frames);

    // Left and right gains of a balance 0 .. 100: 50 keeps both, 0 silences the right, 100 the left.
    static void BalanceGains(int balance, float& left, float& right);

    // Sound effects beyond this many drop the oldest.
    static constexpr size_t kMaxSounds = 32;

private:
    struct TVoice {
        std::shared_ptr<const TSoundClip> Clip;
        double Position = 0; // in frames of the clip
        double Step = 1;     // clip frames per output frame
        float Left = 1, Right = 1;
    };
    enum class TMusicKind { None, Midi, Wave };

    void StopMusicLocked();
    // The music's gains jump to its volume and balance instead of gliding there.
    void SnapGainsLocked();
    void RenderMusicLocked(float* out, int frames);
    double WaveStep(const TSoundClip& clip, int speed) const;
    static bool MixVoice(TVoice& v, float* out, int frames, bool loop, const float* gains);

    const int rate_;
    mutable std::mutex lock_;
    std::unique_ptr<TMidiSynth> synth_;
    TMusicKind music_ = TMusicKind::None;
    TVoice wave_;
    int volume_ = 100, speed_ = 100, panpot_ = 50;
    // Per-sample state of the music's gain: the envelope and the smoothed volume and balance.
    double envelope_ = 1, envelopeStep_ = 0;
    bool fadingOut_ = false;
    float gainLeft_ = 1, gainRight_ = 1;
    // True from a music's start until its first samples are rendered: the volume and balance
    // that callers set right after starting it apply at once rather than gliding.
    bool unheard_ = false;
    std::vector<TVoice> sounds_;
    std::vector<float> scratch_; // synthesiser output and per-sample gains
};
