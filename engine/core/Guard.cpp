/*
 * Reports failed checks with their place in the source. Fail counts the failure, logs it at most
 * once per flag and returns to the caller, whereas Crash and EmptyRef log and end the process.
 * Both kinds of report get their text from Line.
 */
#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::guard {

namespace {
std::atomic<uint64_t> gFailures{0};

// The path from the source tree's top ("game/ui/ResultUI.cpp"), not the build machine's.
std::string_view ShortFile(std::string_view file) {
    // npos is the largest size_t, so min ignores folders that are not found and keeps the leftmost
    // match. "/src/engine/core/Guard.cpp" matches at 4 and is cut to "engine/core/Guard.cpp".
    size_t from = std::string_view::npos;
    for (std::string_view top : {"/engine/", "/game/", "/platform/", "/app/", "/tests/", "/bench/"})
        from = std::min(from, file.find(top));
    return from == std::string_view::npos ? file : file.substr(from + 1);
}

std::string Line(const char* function, const char* file, int line, const char* what,
                 const std::string& message) {
    return std::string(function) + " (" + std::string(ShortFile(file)) + ":" + std::to_string(line) +
           "): " + what + (message.empty() ? "" : ": " + message);
}
}  // namespace

void Fail(std::atomic<bool>& once, const char* function, const char* file, int line, const char* what,
          const std::string& message) {
    // Counted before the test of once, so silent repeats are included.
    gFailures.fetch_add(1, std::memory_order_relaxed);
    // The exchange lets just one thread log when several fail here together.
    if (once.exchange(true, std::memory_order_relaxed)) return;
    Log::Error(Line(function, file, line, what, message));
}

void Crash(const char* function, const char* file, int line, const char* what, const std::string& message) {
    const std::string text = Line(function, file, line, what, message);
    Log::Error(text);
    std::fflush(nullptr);  // the reason reaches the terminal before the abort
    std::abort();
}

void EmptyRef(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The text is copied because the buffer
    // is freed next.
    const std::string shown = status == 0 && name ? name : type.name();
    std::free(name);
    Crash("Ref::operator->", __FILE__, __LINE__, ("an empty Ref<" + shown + "> was dereferenced").c_str(),
          "its target is gone or was never set; test the handle (or get()) where it may be empty");
}

uint64_t FailureCount() {
    return gFailures.load(std::memory_order_relaxed);
}

}  // namespace engine::guard
