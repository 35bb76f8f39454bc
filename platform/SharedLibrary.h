#pragma once
// Libraries the game opens only when it first needs them (the web client, the desktop's
// notifications), so a session that never uses them never maps them: an entry point looked up by
// name into a typed function pointer.
#include <dlfcn.h>

#include <type_traits>

namespace platform {

// dlopen where the system has shared libraries; null in a browser, whose page has none (its
// dlopen would abort the program).
inline void* OpenSharedLibrary(const char* file, int flags) {
#ifdef __EMSCRIPTEN__
    (void)file;
    (void)flags;
    return nullptr;
#else
    return dlopen(file, flags);
#endif
}

// Sets `fn` to the library's `name` (null when it has none) and says whether it was found.
template <class Fn>
bool FindSymbol(void* library, Fn& fn, const char* name) {
    static_assert(std::is_pointer_v<Fn>, "an entry point is a function pointer");
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

}  // namespace platform
