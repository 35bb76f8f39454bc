/*
 * Screens the text of an event file in stages, nesting depth first, then JSON syntax, then shape,
 * before any entry is read. A failure in those stages rejects the whole file, while a bad entry
 * only becomes an empty slot.
 */
#include "game/content/InGameEvents.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace lt {

namespace {

std::optional<InGameEvent> ReadEvent(const nlohmann::json& e) {
    if (!e.is_object()) return std::nullopt;
    InGameEvent out;
    auto type = e.find("type");
    if (type == e.end()) return out;
    if (!type->is_number_integer()) return std::nullopt;
    if (type->is_number_unsigned()) {
        // The library keeps non-negative numbers as unsigned, so they are checked before
        // narrowing: 2147483647 passes, 2147483648 gives an absent entry.
        if (type->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        out.type = static_cast<int32_t>(type->get<uint64_t>());
        return out;
    }
    const int64_t v = type->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    out.type = static_cast<int32_t>(v);
    return out;
}

}  // namespace

std::optional<InGameEventContainer> ParseInGameEvents(const std::string& text) {
    // Deeply nested input must not exhaust the stack: the file is tiny, so anything deeper
    // than a handful of levels is not an event file.
    int depth = 0, deepest = 0;
    for (char c : text) {
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        if (c == ']' || c == '}') --depth;
    }
    // Must stay ahead of the parse, which this check shields: 64 levels pass, 65 do not.
    if (deepest > 64) return std::nullopt;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto list = json.find("in_game_events");
    if (list == json.end() || !list->is_array()) return std::nullopt;
    InGameEventContainer out;
    out.in_game_events.reserve(list->size());
    // Absent entries are pushed too, so positions match the file's list.
    for (const auto& e : *list)
        out.in_game_events.push_back(ReadEvent(e));
    return out;
}

}  // namespace lt
