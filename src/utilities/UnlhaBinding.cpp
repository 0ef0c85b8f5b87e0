#include "UnlhaBinding.h"

#include "Archiver.h"

void* UnlhaLibrary = nullptr;
TUnlhaEntry UnlhaEntry = nullptr;

namespace {

char libraryHandle;

// Loads the binding when the module initialises and frees it when the module ends.
struct TArchiverModule {
    TArchiverModule() { LoadArchiverLibrary(); }
    ~TArchiverModule() { FreeArchiverLibrary(); }
} archiverModule;

} // namespace

void LoadArchiverLibrary()
{
    if (UnlhaLibrary)
        return;
    UnlhaLibrary = &libraryHandle;
    UnlhaEntry = &Unlha;
}

void FreeArchiverLibrary()
{
    UnlhaEntry = nullptr;
    UnlhaLibrary = nullptr;
}
