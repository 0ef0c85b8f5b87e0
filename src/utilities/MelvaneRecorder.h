// A stand-in for the sound library in tests of its callers: it records every entry called,
// with its arguments, and plays nothing. While a TMelvaneRecording is alive, the binding's
// entries go to its recorder.
#pragma once

#include "MelvaneBackend.h"

#include <cstdint>
#include <string>
#include <vector>

struct TMelvaneCall {
    std::string Entry; // exported name, "MelvanePlaySoundEx"
    std::string Path;  // the path argument, empty for entries without one
    std::vector<int32_t> Values;

    // "MelvanePlaySoundEx(/p/Sound/Hit.wav, 80, 100, 50)", "MelvaneStopSound()".
    std::string Text() const;
    bool operator==(const TMelvaneCall&) const = default;
};

class TMelvaneRecorder : public TMelvaneBackend {
public:
#define MELVANE_RECORD_ENTRY(name, kind) int32_t name(MELVANE_PARAMS_##kind) override;
    MELVANE_ENTRIES(MELVANE_RECORD_ENTRY)
#undef MELVANE_RECORD_ENTRY

    const std::vector<TMelvaneCall>& Calls() const
    {
        return calls_;
    }
    // The calls' texts, one a line.
    std::string Text() const;
    // The calls' entry names only, in order.
    std::vector<std::string> Entries() const;
    void Clear()
    {
        calls_.clear();
    }

private:
    int32_t Record(const char* entry, const char* path, std::vector<int32_t> values);
    std::vector<TMelvaneCall> calls_;
};

// Routes the binding's entries to a recorder for the scope's lifetime.
class TMelvaneRecording {
public:
    TMelvaneRecording();
    ~TMelvaneRecording();
    TMelvaneRecording(const TMelvaneRecording&) = delete;
    TMelvaneRecording& operator=(const TMelvaneRecording&) = delete;

    TMelvaneRecorder& Recorder() { return recorder_; }
    const std::vector<TMelvaneCall>& Calls() const { return recorder_.Calls(); }

private:
    TMelvaneRecorder recorder_;
    TMelvaneBackend* previous_;
};
