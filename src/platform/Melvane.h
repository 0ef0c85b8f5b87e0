// Our sound library, linked into the program in place of a separate library file. Its
// entries are reached by name, as a loaded library's are (see MelvaneBackend.h for the list),
// and all act on one process-wide playback state that lives until the process ends.
#pragma once

#include "MelvaneBackend.h"

#include <string>

class TMelvaneSoundLibrary;

// The entry of that name ("MelvaneCreate", ...), or null for a name the library lacks.
TMelvaneAnyProc MelvaneGetProcAddress(const char* name);
// A value that identifies the library while it is loaded.
void* MelvaneModuleHandle();

// The process-wide library behind the entries.
TMelvaneSoundLibrary& MelvaneSoundLibrary();

// The soundfont for MIDI music: a file the user chose, empty for the automatic choice
// (ARDENTALE_SOUNDFONT, then the General MIDI soundfonts Debian installs). Takes effect at
// the next MelvaneInitMidi.
void SetMelvaneSoundFont(const std::string& path);
std::string MelvaneSoundFont();
