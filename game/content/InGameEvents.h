#pragma once
// The seasonal event file ("raw_data/in_game_events"): {"in_game_events": [{"type": 1}, ...]}.
// Plain records and their reader, with nothing of the engine, so any text can be thrown at it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lt {

struct InGameEvent {
    int32_t type = 0;  // an EventManager::EVENT value
    bool operator==(const InGameEvent&) const = default;
};

struct InGameEventContainer {
    // An entry that is not an object (null, a number, ...) or whose type is not a 32-bit whole
    // number is absent; an object without "type" is type 0.
    std::vector<std::optional<InGameEvent>> in_game_events;
};

// Nothing when the text is not a JSON object with an "in_game_events" list. Never throws.
std::optional<InGameEventContainer> ParseInGameEvents(const std::string& text);

}  // namespace lt
