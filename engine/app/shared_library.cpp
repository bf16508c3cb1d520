// engine/app/shared_library.cpp: dlopen and dlsym behind the engine's lazily opened libraries.
#include "engine/app/shared_library.h"

#include <dlfcn.h>

namespace engine {

void* openSharedLibrary(const char* soname) {
    // Local: its symbols stay out of the global scope, so it can never stand in for another library's.
    return dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
}

void* findSymbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace engine
