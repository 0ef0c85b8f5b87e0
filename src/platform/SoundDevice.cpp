/*
 * Plays a mixer's output through an SDL callback, with silence while no mixer is set. Open leaves
 * the device paused, Start sets the mixer and lets it run, and Close ends it. The atomic mixer
 * pointer is shared with SDL's audio thread.
 */
#include "SoundDevice.h"

#include "SoundMixer.h"

#include <SDL.h>

#include <cstring>

std::unique_ptr<TSoundDevice> TSoundDevice::Open(int preferredRate)
{
    // The program's own signal handling stays as it is.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    std::unique_ptr<TSoundDevice> d(new TSoundDevice);
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &TSoundDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    // With no id the destructor's Close does nothing, so the subsystem is released here.
    if (d->id_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL may choose another rate, but converts format and channels itself.
    d->rate_ = have.freq;
    return d;
}

TSoundDevice::~TSoundDevice()
{
    Close();
}

void TSoundDevice::Start(TSoundMixer* mixer)
{
    // Set before unpausing, so the first callback finds it.
    mixer_.store(mixer);
    if (id_)
        SDL_PauseAudioDevice(id_, 0);
}

void TSoundDevice::Close()
{
    if (!id_)
        return;
    // Closing waits for a running callback to return.
    SDL_CloseAudioDevice(id_);
    id_ = 0;
    mixer_.store(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TSoundDevice::Callback(void* self, unsigned char* stream, int len)
{
    auto* d = static_cast<TSoundDevice*>(self);
    TSoundMixer* mixer = d->mixer_.load();
    // A frame is two floats: 8192 bytes make 1024 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    if (mixer && frames > 0)
        mixer->Render(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(len));
}
