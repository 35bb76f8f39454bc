#pragma once
// Guards for wiring faults, in the manner of Godot's error macros: a check that fails says
// where (function, file, line), what (the expression) and why (a message), then the code goes on
// or stops, as the kind of fault allows.
//
//   LT_FAIL_NULL_MSG(ptr, msg)            ptr is null: log once, `return;`
//   LT_FAIL_NULL_V_MSG(ptr, value, msg)   ptr is null: log once, `return value;`
//   LT_FAIL_COND_MSG(cond, msg)           cond holds: log once, `return;`
//   LT_FAIL_COND_V_MSG(cond, value, msg)  cond holds: log once, `return value;`
//   LT_CRASH_COND_MSG(cond, msg)          cond holds: log and abort (the program cannot go on)
//   LT_ASSERT(cond, msg)                  debug builds only: cond is false, log and abort
//
// Use the FAIL guards where a missing link is a fault of the scene's set-up (a panel without its
// button, a HUD without its label): the step is skipped, and the log says so once per call site
// instead of every frame. Where absence is normal (no ad loaded yet), test for it with a plain
// `if` and a word of comment instead. CRASH is for states no code can recover from, such as a
// dereferenced empty handle; it is checked in every build, since skipping it only trades the
// message for undefined behaviour.
//
// ASSERT states what the code itself promises (an index its own loop made, a table in order);
// release builds compile it away without evaluating `cond`, so it goes before the guard that
// keeps a release build safe, never instead of it.
//
// `msg` is anything a std::string can be built from; it is only evaluated when the check fails.
#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine::guard {

// Logs "FUNCTION (FILE:LINE): WHAT: MESSAGE" at error level the first time `once` is seen,
// counts every failure.
void Fail(std::atomic<bool>& once, const char* function, const char* file, int line, const char* what,
          const std::string& message);
// Logs the same line and aborts.
[[noreturn]] void Crash(const char* function, const char* file, int line, const char* what,
                        const std::string& message);
// Aborts with the type's name: the checked dereference of Ref<T> (declared again in Ref.h).
[[noreturn]] void EmptyRef(const std::type_info& type);
// Failed FAIL guards since the start (every time, not only the logged first), for tests.
uint64_t FailureCount();

}  // namespace engine::guard

#define LT_GUARD_FAIL_(what, msg)                                                         \
    do {                                                                                  \
        static std::atomic<bool> ltGuardOnce_{false};                                     \
        ::engine::guard::Fail(ltGuardOnce_, __func__, __FILE__, __LINE__, (what), (msg)); \
    } while (false)

#define LT_FAIL_NULL_MSG(ptr, msg)                       \
    do {                                                 \
        if ((ptr) == nullptr) [[unlikely]] {             \
            LT_GUARD_FAIL_("\"" #ptr "\" is null", msg); \
            return;                                      \
        }                                                \
    } while (false)

#define LT_FAIL_NULL_V_MSG(ptr, value, msg)              \
    do {                                                 \
        if ((ptr) == nullptr) [[unlikely]] {             \
            LT_GUARD_FAIL_("\"" #ptr "\" is null", msg); \
            return value;                                \
        }                                                \
    } while (false)

#define LT_FAIL_COND_MSG(cond, msg)                                 \
    do {                                                            \
        if (cond) [[unlikely]] {                                    \
            LT_GUARD_FAIL_("condition \"" #cond "\" is true", msg); \
            return;                                                 \
        }                                                           \
    } while (false)

#define LT_FAIL_COND_V_MSG(cond, value, msg)                        \
    do {                                                            \
        if (cond) [[unlikely]] {                                    \
            LT_GUARD_FAIL_("condition \"" #cond "\" is true", msg); \
            return value;                                           \
        }                                                           \
    } while (false)

#define LT_CRASH_COND_MSG(cond, msg)                                                                        \
    do {                                                                                                    \
        if (cond) [[unlikely]]                                                                              \
            ::engine::guard::Crash(__func__, __FILE__, __LINE__, "condition \"" #cond "\" is true", (msg)); \
    } while (false)

#ifdef NDEBUG
#define LT_ASSERT(cond, msg)   \
    do {                       \
        (void)sizeof(!(cond)); \
    } while (false)
#else
#define LT_ASSERT(cond, msg)                                                                               \
    do {                                                                                                   \
        if (!(cond)) [[unlikely]]                                                                          \
            ::engine::guard::Crash(__func__, __FILE__, __LINE__, "assertion \"" #cond "\" failed", (msg)); \
    } while (false)
#endif
