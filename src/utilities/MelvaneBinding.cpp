/*
 * Callers reach the sound library through one function pointer per entry, and these can be called
 * whether or not the library is loaded. BindEntries aims each pointer at the override backend,
 * else at the library's export, else at a stub returning 0. Loading, freeing and changing the
 * backend all end in a rebind, so code that changes the library handle or the backend must do the
 * same.
 */
#include "MelvaneBinding.h"

#include "Melvane.h"

namespace {

int32_t DoNothingNone()
{
    return 0;
}
int32_t DoNothingInt(int32_t)
{
    return 0;
}
int32_t DoNothingPath(const char*)
{
    return 0;
}
int32_t DoNothingSoundEx(const char*, int32_t, int32_t, int32_t)
{
    return 0;
}

// Not owned: the backend has to stay alive until another one or null is set.
TMelvaneBackend* gBackend = nullptr;
std::function<bool(const std::string&)> gProbe;

// Looks the backend up on each call without a null test, which holds because BindEntries selects
// these functions only while a backend is set.
#define MELVANE_ROUTED(name, kind)                                                                           \
    int32_t Melvane##name##Routed(MELVANE_PARAMS_##kind)                                                     \
    {                                                                                                        \
        return gBackend->name(MELVANE_ARGS_##kind);                                                          \
    }
MELVANE_ENTRIES(MELVANE_ROUTED)
#undef MELVANE_ROUTED

// Points every entry at the override, the library's export or the do-nothing entry.
void BindEntries()
{
// The choice is made entry by entry, so one missing export gets its stub while the others still
// reach the library.
#define MELVANE_BIND(name, kind)                                                                             \
    if (gBackend) {                                                                                          \
        Melvane##name = &Melvane##name##Routed;                                                              \
    } else {                                                                                                 \
        TMelvaneAnyProc p = MelvaneLibrary ? MelvaneGetProcAddress("Melvane" #name) : nullptr;               \
        Melvane##name = p ? reinterpret_cast<TMelvane##kind##Proc>(p) : &DoNothing##kind;                    \
    }
    MELVANE_ENTRIES(MELVANE_BIND)
#undef MELVANE_BIND
}

bool LibraryFoundIn(const std::string& folder)
{
    return gProbe ? gProbe(folder) : true;
}

// Loads the library when the program starts and frees it when it ends.
struct TMelvaneUnit {
    TMelvaneUnit() { LoadMelvaneLibrary(); }
    ~TMelvaneUnit() { FreeMelvaneLibrary(); }
} gUnit;

} // namespace

// These are constant initialisers, so they are in place before gUnit's constructor runs and cannot
// undo its binding, although they stand below it.
#define MELVANE_DEFINE_VARIABLE(name, kind) TMelvane##kind##Proc Melvane##name = &DoNothing##kind;
MELVANE_ENTRIES(MELVANE_DEFINE_VARIABLE)
#undef MELVANE_DEFINE_VARIABLE

void* MelvaneLibrary = nullptr;

void LoadMelvaneLibrary(const std::string& folder)
{
    if (MelvaneLibrary)
        return;
    if (!LibraryFoundIn(folder))
        return;
    MelvaneLibrary = MelvaneModuleHandle();
    BindEntries();
}

// MelvaneRelease is fetched from the library itself rather than called through the bound pointer,
// so an override backend does not receive this call.
void FreeMelvaneLibrary()
{
    if (!MelvaneLibrary)
        return;
    // Unloading ends the library's playback state, as unloading a library file would.
    reinterpret_cast<TMelvaneNoneProc>(MelvaneGetProcAddress("MelvaneRelease"))();
    MelvaneLibrary = nullptr;
    BindEntries();
}

void SetMelvaneLibraryProbe(std::function<bool(const std::string& folder)> probe)
{
    gProbe = std::move(probe);
}

void SetMelvaneBackend(TMelvaneBackend* backend)
{
    gBackend = backend;
    BindEntries();
}

TMelvaneBackend* MelvaneBackendOverride()
{
    return gBackend;
}
