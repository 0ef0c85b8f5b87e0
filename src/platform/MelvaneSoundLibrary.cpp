/*
 * Turns the library's entries into calls on one mixer that is built late: Create only marks the
 * library as in use, and the first entry that needs output makes the mixer and starts the audio
 * device on it, through OutputLocked. From there a path is checked, read, decoded and handed to
 * the mixer. Entries that touch this state lock mutex_, which is not recursive, so the helpers
 * ending in Locked expect it held and must not call an entry that locks. Release takes everything
 * down and allows a new Create.
 */
#include "MelvaneSoundLibrary.h"

#include "SoundDevice.h"
#include "SoundMidi.h"
#include "SoundMixer.h"
#include "SoundWave.h"
#include "Streams.h"

#include <filesystem>
#include <future>

namespace {

constexpr int32_t kVersion = 0x0100;
constexpr int kPreferredRate = 44100;
// Decoded sound effects kept for replay (a battle animation plays the same few often).
constexpr size_t kMaxCachedSounds = 64;

// "(OFF)" and an empty name stand for no music or sound.
bool NamesNoFile(const char* path)
{
    // Null is ruled out first because a string_view cannot be built from it. The match is exact,
    // so "(off)" would be looked up as a path.
    return !path || !*path || std::string_view(path) == "(OFF)";
}

// The bytes of a regular file no larger than the limit; false for anything else.
bool ReadSoundFile(const char* path, std::string& bytes, int64_t* size = nullptr, int64_t* time = nullptr)
{
    if (NamesNoFile(path))
        return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec))
        return false;
    const auto length = std::filesystem::file_size(p, ec);
    // A file of exactly 256 MiB (268435456 bytes) still passes; one byte more is refused before
    // memory is spent on it.
    if (ec || length > static_cast<uintmax_t>(TMelvaneSoundLibrary::kMaxFileSize))
        return false;
    if (size)
        *size = static_cast<int64_t>(length);
    // Taken before the bytes are read: if the file changes in between, the caller holds the older
    // time, and the next lookup in LoadSoundLocked decodes the file afresh.
    if (time)
        *time = std::filesystem::last_write_time(p, ec).time_since_epoch().count();
    try {
        bytes = ReadWholeFile(path);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

TMelvaneSoundLibrary::TMelvaneSoundLibrary(TOutput output, int offlineRate)
    : output_(output), offlineRate_(offlineRate > 0 ? offlineRate : kPreferredRate)
{
}

// Defined here because the header only forward-declares the mixer, device and synthesiser, and the
// smart pointers need the complete types to destroy them.
TMelvaneSoundLibrary::~TMelvaneSoundLibrary()
{
    Release();
}

void TMelvaneSoundLibrary::SetSoundFont(const std::string& path)
{
    std::lock_guard guard(mutex_);
    soundFontChoice_ = path;
}

std::string TMelvaneSoundLibrary::SoundFontChoice() const
{
    std::lock_guard guard(mutex_);
    return soundFontChoice_;
}

// Builds the output on first need and returns the same mixer until Release. Null means that no
// Create has happened since the last Release. When no device opens, the mixer is still made, so
// later calls work silently, and the device is not tried again before a Release.
TSoundMixer* TMelvaneSoundLibrary::OutputLocked()
{
    if (!created_)
        return nullptr;
    if (!mixer_) {
        int rate = offlineRate_;
        if (output_ == TOutput::Device) {
            device_ = TSoundDevice::Open(kPreferredRate);
            // The mixer has to run at the rate the device reports: if 44100 was asked for and the
            // device says 48000, the mixer is made for 48000.
            rate = device_ ? device_->Rate() : kPreferredRate;
        }
        mixer_ = std::make_unique<TSoundMixer>(rate);
        // Started last, since the device is given a bare pointer to the finished mixer.
        if (device_)
            device_->Start(mixer_.get());
    }
    return mixer_.get();
}

// Stops and fades pass open as false: without a mixer there is nothing for them to act on, so they
// do not open the audio device.
int32_t TMelvaneSoundLibrary::ChangeMixer(bool open, void (TSoundMixer::*change)(int), int32_t value)
{
    std::lock_guard guard(mutex_);
    if (TSoundMixer* mixer = open ? OutputLocked() : mixer_.get())
        (mixer->*change)(value);
    return 0;
}

int32_t TMelvaneSoundLibrary::ChangeMixer(bool open, void (TSoundMixer::*change)())
{
    std::lock_guard guard(mutex_);
    if (TSoundMixer* mixer = open ? OutputLocked() : mixer_.get())
        (mixer->*change)();
    return 0;
}

int TMelvaneSoundLibrary::OutputRate() const
{
    std::lock_guard guard(mutex_);
    return mixer_ ? mixer_->Rate() : 0;
}

bool TMelvaneSoundLibrary::HasDevice() const
{
    std::lock_guard guard(mutex_);
    return device_ != nullptr;
}

int TMelvaneSoundLibrary::SoundsPlaying() const
{
    std::lock_guard guard(mutex_);
    return mixer_ ? mixer_->SoundsPlaying() : 0;
}

void TMelvaneSoundLibrary::Render(float* out, int frames)
{
    std::lock_guard guard(mutex_);
    // With a device the mix belongs to the device, so a caller of Render gets silence.
    if (mixer_ && !device_) {
        mixer_->Render(out, frames);
    } else {
        // Each stereo frame is two values, so 3 frames clear 6 floats.
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = 0;
    }
}

int32_t TMelvaneSoundLibrary::GetVersion()
{
    return kVersion;
}

int32_t TMelvaneSoundLibrary::Create()
{
    std::lock_guard guard(mutex_);
    created_ = true;
    return 1;
}

int32_t TMelvaneSoundLibrary::Release()
{
    // Declared outside the locked block so that the mixer is destroyed after the lock is let go.
    std::unique_ptr<TSoundMixer> mixer;
    {
        std::lock_guard guard(mutex_);
        if (!created_)
            return 0;
        // Waits for a soundfont that is still loading and drops the result. This leaves preload_
        // empty, so a later InitWave can start a new load.
        if (preload_.valid())
            preload_.get();
        // The device was started with a pointer to the mixer, so it is closed and destroyed while
        // the mixer still exists.
        if (device_)
            device_->Close();
        device_.reset();
        mixer = std::move(mixer_);
        sounds_.clear();
        midiOpen_ = false;
        created_ = false;
    }
    return 1;
}

int32_t TMelvaneSoundLibrary::InitWave()
{
    std::lock_guard guard(mutex_);
    TSoundMixer* mixer = OutputLocked();
    if (!mixer)
        return 0;
    // Loading the soundfont takes a moment; done beside the caller, the first MIDI music
    // usually finds it ready.
    if (!mixer->HasSynth() && !preload_.valid()) {
        const std::string font = FindGeneralMidiSoundFont(soundFontChoice_);
        const int rate = mixer->Rate();
        // Font and rate are copied into the task, which therefore touches no member and can run
        // without the lock.
        preload_ = std::async(std::launch::async, [font, rate] { return TMidiSynth::Create(rate, font); });
    }
    return 1;
}

int32_t TMelvaneSoundLibrary::TermWave()
{
    return ChangeMixer(false, &TSoundMixer::StopSounds);
}

// While MIDI is open this returns at once, so a newly chosen soundfont waits until TermMidi or
// Release has closed it and it is opened again.
void TMelvaneSoundLibrary::InitMidiLocked()
{
    TSoundMixer* mixer = OutputLocked();
    if (!mixer || midiOpen_)
        return;
    const std::string font = FindGeneralMidiSoundFont(soundFontChoice_);
    if (preload_.valid()) {
        // Waits, with the lock held, for a load that has not finished, and empties the future. A
        // synthesiser made for a soundfont that is no longer the choice is dropped, and the right
        // one is then loaded below on the caller's thread.
        std::unique_ptr<TMidiSynth> ready = preload_.get();
        if (ready && ready->SoundFont() == font)
            mixer->SwapSynth(std::move(ready));
    }
    // The loaded soundfont stays for the next open unless another one is chosen meanwhile.
    if (!mixer->HasSynth() || mixer->SynthSoundFont() != font)
        mixer->SwapSynth(TMidiSynth::Create(mixer->Rate(), font));
    midiOpen_ = true;
}

int32_t TMelvaneSoundLibrary::InitMidi()
{
    std::lock_guard guard(mutex_);
    InitMidiLocked();
    return midiOpen_ ? 1 : 0;
}

int32_t TMelvaneSoundLibrary::TermMidi()
{
    std::lock_guard guard(mutex_);
    if (mixer_ && midiOpen_)
        mixer_->StopMidiMusic();
    midiOpen_ = false;
    return 0;
}

int32_t TMelvaneSoundLibrary::CheckValidMidi(const char* path)
{
    std::string bytes;
    // Works on the file alone, so it needs neither the lock nor a Create.
    return ReadSoundFile(path, bytes) && CleanMidiFile(bytes) ? 1 : 0;
}

int32_t TMelvaneSoundLibrary::CheckValidWave(const char* path)
{
    std::string bytes;
    return ReadSoundFile(path, bytes) && DecodeWave(bytes) ? 1 : 0;
}

int32_t TMelvaneSoundLibrary::PlayMusic(const char* path)
{
    std::lock_guard guard(mutex_);
    TSoundMixer* mixer = OutputLocked();
    if (!mixer)
        return 0;
    // The old music stops before the new path is looked at, so "(OFF)" or an unreadable file ends
    // the music instead of leaving the old piece on.
    mixer->StopMusic();
    std::string bytes;
    if (!ReadSoundFile(path, bytes))
        return 0;
    // The content decides the format, whatever the extension says.
    if (LooksLikeMidi(bytes)) {
        const auto clean = CleanMidiFile(bytes);
        if (!clean)
            return 0;
        // Opens MIDI for callers that have not done so with InitMidi, which itself would deadlock
        // here on the mutex already held.
        InitMidiLocked();
        mixer->PlayMidiMusic(*clean);
    } else if (auto clip = DecodeWave(bytes)) {
        mixer->PlayWaveMusic(std::move(clip));
    }
    return mixer->MusicPlaying() ? 1 : 0;
}

int32_t TMelvaneSoundLibrary::StopMusic()
{
    return ChangeMixer(false, &TSoundMixer::StopMusic);
}

int32_t TMelvaneSoundLibrary::FadeInMusic(int32_t value)
{
    return ChangeMixer(false, &TSoundMixer::FadeInMusic, value);
}

int32_t TMelvaneSoundLibrary::FadeOutMusic(int32_t value)
{
    return ChangeMixer(false, &TSoundMixer::FadeOutMusic, value);
}

int32_t TMelvaneSoundLibrary::SetMusicVolume(int32_t value)
{
    return ChangeMixer(true, &TSoundMixer::SetMusicVolume, value);
}

int32_t TMelvaneSoundLibrary::SetMusicSpeed(int32_t value)
{
    return ChangeMixer(true, &TSoundMixer::SetMusicSpeed, value);
}

int32_t TMelvaneSoundLibrary::SetMusicPanpot(int32_t value)
{
    return ChangeMixer(true, &TSoundMixer::SetMusicPanpot, value);
}

int32_t TMelvaneSoundLibrary::GetMusicPlaying()
{
    std::lock_guard guard(mutex_);
    return mixer_ && mixer_->MusicPlaying() ? 1 : 0;
}

// GetMusicPlaying takes the lock, so it must not be held here as well.
int32_t TMelvaneSoundLibrary::GetMusicLooping()
{
    // Music always loops.
    return GetMusicPlaying();
}

int32_t TMelvaneSoundLibrary::GetMidiTick()
{
    std::lock_guard guard(mutex_);
    return mixer_ ? mixer_->MidiTick() : 0;
}

// Answers from the cache while the file's size and time match the stored ones; otherwise it reads
// and decodes the file. Failures are not remembered, so a bad file is tried again on the next
// call.
std::shared_ptr<const TSoundClip> TMelvaneSoundLibrary::LoadSoundLocked(const char* path)
{
    if (NamesNoFile(path))
        return nullptr;
    std::error_code ec;
    const std::filesystem::path p(path);
    const auto size = static_cast<int64_t>(std::filesystem::file_size(p, ec));
    const auto time = std::filesystem::last_write_time(p, ec).time_since_epoch().count();
    if (ec)
        return nullptr;
    if (auto it = sounds_.find(path);
        it != sounds_.end() && it->second.Size == size && it->second.Time == time)
        return it->second.Clip;
    TCachedSound entry;
    std::string bytes;
    if (!ReadSoundFile(path, bytes, &entry.Size, &entry.Time))
        return nullptr;
    entry.Clip = DecodeWave(bytes);
    if (!entry.Clip)
        return nullptr;
    // The cache is emptied whole, not by age: with 64 sounds held, the next one decoded ends up as
    // the only entry. Clips handed out earlier live on through their shared_ptr.
    if (sounds_.size() >= kMaxCachedSounds)
        sounds_.clear();
    sounds_[path] = entry;
    return entry.Clip;
}

int32_t TMelvaneSoundLibrary::PlaySound(const char* path)
{
    return PlaySoundEx(path, 100, 100, 50);
}

int32_t TMelvaneSoundLibrary::PlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance)
{
    std::lock_guard guard(mutex_);
    TSoundMixer* mixer = OutputLocked();
    if (!mixer)
        return 0;
    auto clip = LoadSoundLocked(path);
    if (!clip)
        return 0;
    mixer->PlaySound(std::move(clip), volume, tempo, balance);
    return 1;
}

int32_t TMelvaneSoundLibrary::StopSound()
{
    return ChangeMixer(false, &TSoundMixer::StopSounds);
}

int32_t TMelvaneSoundLibrary::CacheSound(const char* path)
{
    std::lock_guard guard(mutex_);
    // Decodes into the cache without opening the output, so a later play of the unchanged file can
    // skip the decoding.
    return created_ && LoadSoundLocked(path) ? 1 : 0;
}

// Reserving and cancelling sound slots mean nothing to a mixer without fixed slots.
int32_t TMelvaneSoundLibrary::ReserveSound(const char*)
{
    return 0;
}

int32_t TMelvaneSoundLibrary::CancelSound(const char*)
{
    return 0;
}
