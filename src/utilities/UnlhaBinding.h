// Binding of the archiver library's entry `Unlha`. The archiver is linked into the program,
// so "loading" it always succeeds; the binding keeps the shape the game disk packer and the
// start-up check rely on: a library handle (null when not loaded) and the entry's address.
#pragma once

#include <cstdint>

using TUnlhaEntry = int32_t (*)(void* window, const char* command, char* output, uint32_t outputSize);

// Null when the library is not loaded.
extern void* UnlhaLibrary;
// The entry; null unless the library is loaded.
extern TUnlhaEntry UnlhaEntry;

// Runs when the module initialises, before the program's own start-up; loads once.
void LoadArchiverLibrary();
// Runs when the module finalises.
void FreeArchiverLibrary();
