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

// A system library opened by its name and the entry points taken from it into a table of
// function pointers: `Find` each one, then `Complete` says whether the library is there and had
// them all. The library stays mapped for the rest of the run (the table points into it).
class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname) : handle_(OpenSharedLibrary(soname, RTLD_NOW | RTLD_LOCAL)) {}

    template <class Fn>
    void Find(Fn& fn, const char* name) {
        // A null handle would search the whole process instead of this library.
        if (handle_) all_ = FindSymbol(handle_, fn, name) && all_;
    }
    bool Complete() const { return handle_ != nullptr && all_; }

  private:
    void* handle_;
    bool all_ = true;
};

}  // namespace platform
