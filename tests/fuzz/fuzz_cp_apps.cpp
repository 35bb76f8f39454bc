// Fuzz entry of the cross-promotion list parser: any answer of the server, and any cached text,
// is read without crashing, and what it reads is a list that wraps and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/B_Apps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string wrapped;
    if (auto apps = lt::B_Apps::FromAnswer(text, &wrapped)) {
        auto again = lt::B_Apps::FromJson(wrapped);
        if (!again || again->Apps().size() != apps->Apps().size()) std::abort();
        for (size_t i = 0; i < apps->Apps().size(); ++i)
            if (again->Apps()[i].VideoURL != apps->Apps()[i].VideoURL ||
                again->Apps()[i].AppPackage() != apps->Apps()[i].AppPackage())
                std::abort();
        if (apps->Apps().size() > lt::B_Apps::MAX_APPS) std::abort();
    }
    (void)lt::B_Apps::FromJson(text);
    return 0;
}
