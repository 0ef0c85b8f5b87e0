// The playback state behind the sound library's entries: the lifecycle (create, wave and
// MIDI output, release), file loading and the hand-over to the mixer and the audio device.
// Every entry is safe in every state: a call while released, a second release, a file that
// is missing, damaged or "(OFF)" do nothing and return 0.
#pragma once

#include "MelvaneBackend.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TSoundMixer;
class TSoundDevice;
class TMidiSynth;
struct TSoundClip;

class TMelvaneSoundLibrary : public TMelvaneBackend {
public:
    enum class TOutput {
        Device, // SDL's audio device; silent when there is none
        Offline // no device; Render pulls the mix (tests)
    };
    explicit TMelvaneSoundLibrary(TOutput output = TOutput::Device, int offlineRate = 44100);
    ~TMelvaneSoundLibrary() override;
    TMelvaneSoundLibrary(const TMelvaneSoundLibrary&) = delete;
    TMelvaneSoundLibrary& operator=(const TMelvaneSoundLibrary&) = delete;

#define MELVANE_OVERRIDE_ENTRY(name, kind) int32_t name(MELVANE_PARAMS_##kind) override;
    MELVANE_ENTRIES(MELVANE_OVERRIDE_ENTRY)
#undef MELVANE_OVERRIDE_ENTRY

    void SetSoundFont(const std::string& path);
    std::string SoundFontChoice() const;

    // Offline output: writes frames stereo frames of the mix (silence while released).
    void Render(float* out, int frames);
    // The output rate while created and initialised, else 0.
    int OutputRate() const;
    bool HasDevice() const;
    // Sound effects still sounding.
    int SoundsPlaying() const;

    // Files larger than this are not read.
    static constexpr int64_t kMaxFileSize = 256 << 20;

private:
    TSoundMixer* OutputLocked();
    // Applies a change to the mixer under the lock; open: start the output first when needed
    // (settings made before any music must hold for it).
    int32_t ChangeMixer(bool open, void (TSoundMixer::*change)(int), int32_t value);
    int32_t ChangeMixer(bool open, void (TSoundMixer::*change)());
    void InitMidiLocked();
    std::shared_ptr<const TSoundClip> LoadSoundLocked(const char* path);

    const TOutput output_;
    const int offlineRate_;
    mutable std::mutex mutex_;
    bool created_ = false;
    bool midiOpen_ = false;
    std::unique_ptr<TSoundMixer> mixer_;
    std::unique_ptr<TSoundDevice> device_;
    std::future<std::unique_ptr<TMidiSynth>> preload_; // the synthesiser loading after InitWave
    std::string soundFontChoice_;
    struct TCachedSound {
        int64_t Size = 0;
        int64_t Time = 0;
        std::shared_ptr<const TSoundClip> Clip;
    };
    std::map<std::string, TCachedSound> sounds_;
};
