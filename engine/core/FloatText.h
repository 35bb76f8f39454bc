#pragma once
// A float as the shortest decimal text that reads back as the same float (1.1, not
// 1.100000023841858). std::to_chars where the library has it for floats; an older libc++
// (Emscripten's) has not, and the shortest of the %g precisions that round-trips is the same
// number, if not always the same spelling (1e+05 for 100000).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// The fewest %g digits that read back as `f` (nine always do for a float).
inline std::string ShortestFloatTextByPrecision(float f) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

inline std::string ShortestFloatText(float f) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
#else
    return ShortestFloatTextByPrecision(f);
#endif
}

}  // namespace engine
