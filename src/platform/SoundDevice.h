// The audio device of the sound library: SDL's default output, stereo float samples,
// pulling the mix from a mixer on SDL's audio thread. That thread touches nothing but the
// mixer.
#pragma once

#include <atomic>
#include <memory>

class TSoundMixer;

class TSoundDevice {
public:
    // Opens the default output device, paused. Null when SDL has no audio device.
    static std::unique_ptr<TSoundDevice> Open(int preferredRate);
    ~TSoundDevice();
    TSoundDevice(const TSoundDevice&) = delete;
    TSoundDevice& operator=(const TSoundDevice&) = delete;

    int Rate() const { return rate_; }
    // Starts pulling from the mixer, which must outlive Close or the device.
    void Start(TSoundMixer* mixer);
    // Stops the device; on return the audio thread no longer touches the mixer.
    void Close();

private:
    TSoundDevice() = default;
    static void Callback(void* self, unsigned char* stream, int len);

    unsigned int id_ = 0;
    int rate_ = 0;
    std::atomic<TSoundMixer*> mixer_{nullptr};
};
