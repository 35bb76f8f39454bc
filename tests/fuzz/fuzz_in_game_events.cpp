// Fuzz entry for the seasonal event file's reader: any bytes must read without a crash, give
// the same answer twice, and a list that reads must read back the same when written out again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/InGameEvents.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_in_game_events: %s\n%s\n", what, text.c_str());
    std::abort();
}

bool Same(const lt::InGameEventContainer& a, const lt::InGameEventContainer& b) {
    return a.in_game_events == b.in_game_events;
}

// The list as the file would hold it: present entries as {"type": n}, absent ones as null.
std::string Written(const lt::InGameEventContainer& c) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : c.in_game_events)
        list.push_back(e ? nlohmann::json{{"type", e->type}} : nlohmann::json(nullptr));
    return nlohmann::json{{"in_game_events", list}}.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto first = lt::ParseInGameEvents(text);
    const auto again = lt::ParseInGameEvents(text);
    if (first.has_value() != again.has_value() || (first && !Same(*first, *again)))
        Fail("two reads of one text differ", text);
    if (!first) return 0;
    const auto back = lt::ParseInGameEvents(Written(*first));
    if (!back || !Same(*first, *back)) Fail("the list does not read back as written", text);
    return 0;
}
