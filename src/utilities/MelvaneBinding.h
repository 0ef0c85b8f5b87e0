// Binding of the sound library: its 25 entries as callable variables under their exported
// names (MelvaneCreate, MelvanePlayMusic, ...), fetched by name when the library is loaded.
// An entry the library lacks, and every entry while the library is not loaded, does
// nothing and returns 0, so callers never need to test them.
#pragma once

#include "MelvaneBackend.h"

#include <functional>
#include <string>

#define MELVANE_DECLARE_VARIABLE(name, kind) extern TMelvane##kind##Proc Melvane##name;
MELVANE_ENTRIES(MELVANE_DECLARE_VARIABLE)
#undef MELVANE_DECLARE_VARIABLE

// The loaded library, or null when none is loaded.
extern void* MelvaneLibrary;

// Nothing when the library is loaded already. Otherwise looks for it on the search path when
// folder is empty, else in the folder, and fetches the entries. Our library is linked into
// the program, so it is always found unless a test's probe says otherwise. The binding's
// initialisation calls it with no folder.
void LoadMelvaneLibrary(const std::string& folder = {});
// Ends the library's playback state and unloads it; the entries then do nothing. Called at
// finalisation too.
void FreeMelvaneLibrary();

// Test seam for the start-up check: the probe answers whether the library is found in a
// folder ("" for the search path). A null probe restores the default (always found).
void SetMelvaneLibraryProbe(std::function<bool(const std::string& folder)> probe);

// Test seam for callers: routes every entry to backend (a recorder) instead of the library;
// null routes them back.
void SetMelvaneBackend(TMelvaneBackend* backend);
TMelvaneBackend* MelvaneBackendOverride();
