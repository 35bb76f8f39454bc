#pragma once
// The standard coroutine names, wherever the library keeps them: a C++20 library has
// <coroutine>; an older libc++ (Emscripten's) has them only in <experimental/coroutine>, which
// clang still accepts for C++20 coroutines once the names are seen in std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
