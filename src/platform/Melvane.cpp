/*
 * Exposes one shared sound library both as plain functions that forward to it and as a table from
 * which MelvaneGetProcAddress picks them by name. The functions and the table rows are generated
 * from the same entry list, so the two cannot drift apart. The library is created on first use,
 * also when that is a sound font or handle call.
 */
#include "Melvane.h"

#include "MelvaneSoundLibrary.h"

#include <cstdlib>
#include <cstring>

namespace {

#define MELVANE_EXPORT(name, kind)                                                                           \
    int32_t Melvane##name##Export(MELVANE_PARAMS_##kind)                                                     \
    {                                                                                                        \
        return MelvaneSoundLibrary().name(MELVANE_ARGS_##kind);                                              \
    }
MELVANE_ENTRIES(MELVANE_EXPORT)
#undef MELVANE_EXPORT

struct TExport {
    const char* Name;
    // Functions of differing parameters are cast to this one type, so a caller must cast back
    // before calling.
    TMelvaneAnyProc Proc;
};

#define MELVANE_EXPORT_ROW(name, kind)                                                                       \
    {"Melvane" #name, reinterpret_cast<TMelvaneAnyProc>(&Melvane##name##Export)},
const TExport kExports[] = {MELVANE_ENTRIES(MELVANE_EXPORT_ROW)};
#undef MELVANE_EXPORT_ROW

void ReleaseAtExit()
{
    // The static pointer behind this call has no destructor, so it is still usable while exit
    // handlers run.
    MelvaneSoundLibrary().Release();
}

} // namespace

TMelvaneAnyProc MelvaneGetProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    for (const TExport& e : kExports)
        if (std::strcmp(e.Name, name) == 0)
            return e.Proc;
    return nullptr;
}

TMelvaneSoundLibrary& MelvaneSoundLibrary()
{
    // Never destroyed: the audio device is closed at exit by ReleaseAtExit instead, before
    // the statics it might still touch are gone.
    static TMelvaneSoundLibrary* library = [] {
        auto* l = new TMelvaneSoundLibrary(TMelvaneSoundLibrary::TOutput::Device);
        std::atexit(ReleaseAtExit);
        return l;
    }();
    return *library;
}

void* MelvaneModuleHandle()
{
    return &MelvaneSoundLibrary();
}

void SetMelvaneSoundFont(const std::string& path)
{
    MelvaneSoundLibrary().SetSoundFont(path);
}

std::string MelvaneSoundFont()
{
    return MelvaneSoundLibrary().SoundFontChoice();
}
