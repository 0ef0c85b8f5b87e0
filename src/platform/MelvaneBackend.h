// The 25 entries of the sound library, as one interface: the library itself implements it,
// and so does the recorder that tests of callers put in its place. Every entry takes 32-bit
// integers or a zero-terminated path and returns a 32-bit integer that callers do not use.
#pragma once

#include <cstdint>

// X(name, kind) once for every entry; the entry's exported name is "Melvane" + name.
#define MELVANE_ENTRIES(X)                                                                                   \
    X(GetVersion, None)                                                                                      \
    X(Create, None)                                                                                          \
    X(Release, None)                                                                                         \
    X(InitWave, None)                                                                                        \
    X(TermWave, None)                                                                                        \
    X(InitMidi, None)                                                                                        \
    X(TermMidi, None)                                                                                        \
    X(CheckValidMidi, Path)                                                                                  \
    X(CheckValidWave, Path)                                                                                  \
    X(PlayMusic, Path)                                                                                       \
    X(StopMusic, None)                                                                                       \
    X(FadeInMusic, Int)                                                                                      \
    X(FadeOutMusic, Int)                                                                                     \
    X(SetMusicVolume, Int)                                                                                   \
    X(SetMusicSpeed, Int)                                                                                    \
    X(SetMusicPanpot, Int)                                                                                   \
    X(GetMusicPlaying, None)                                                                                 \
    X(GetMusicLooping, None)                                                                                 \
    X(GetMidiTick, None)                                                                                     \
    X(PlaySound, Path)                                                                                       \
    X(PlaySoundEx, SoundEx)                                                                                  \
    X(StopSound, None)                                                                                       \
    X(CacheSound, Path)                                                                                      \
    X(ReserveSound, Path)                                                                                    \
    X(CancelSound, Path)

// Parameter lists and argument lists of the four kinds of entry.
#define MELVANE_PARAMS_None
#define MELVANE_PARAMS_Int int32_t value
#define MELVANE_PARAMS_Path const char* path
#define MELVANE_PARAMS_SoundEx const char *path, int32_t volume, int32_t tempo, int32_t balance
#define MELVANE_ARGS_None
#define MELVANE_ARGS_Int value
#define MELVANE_ARGS_Path path
#define MELVANE_ARGS_SoundEx path, volume, tempo, balance

using TMelvaneNoneProc = int32_t (*)();
using TMelvaneIntProc = int32_t (*)(int32_t);
using TMelvanePathProc = int32_t (*)(const char*);
using TMelvaneSoundExProc = int32_t (*)(const char*, int32_t, int32_t, int32_t);
// What a lookup by name returns; cast to the entry's own type before calling.
using TMelvaneAnyProc = void (*)();

class TMelvaneBackend {
public:
    virtual ~TMelvaneBackend() = default;
#define MELVANE_DECLARE_ENTRY(name, kind) virtual int32_t name(MELVANE_PARAMS_##kind) = 0;
    MELVANE_ENTRIES(MELVANE_DECLARE_ENTRY)
#undef MELVANE_DECLARE_ENTRY
};
