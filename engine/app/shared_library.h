// engine/app/shared_library.h: libraries opened when first needed rather than at start-up, where a start
// that never needs them would pay for loading them and everything they depend on.
#pragma once

namespace engine {

// The library of that soname, opened once (later calls give the same handle) and never closed; nullptr when
// it cannot be opened.
void* openSharedLibrary(const char* soname);
// The library's symbol of that name; nullptr without one (or without a library).
void* findSymbol(void* library, const char* name);

// Binds `fn`, typed by the library's own declaration, to the symbol of that name.
template <typename Fn>
bool bindSymbol(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(findSymbol(library, name));
    return fn != nullptr;
}

}  // namespace engine

// Binds the member of `table` named `fn` to the library's symbol of the same name: one spelling of each name,
// so that a function is never bound to another's symbol.
#define VG_BIND_SYMBOL(library, table, fn) ::engine::bindSymbol(library, #fn, (table).fn)
