#include "game/services/B_Apps.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace lt {

namespace {
// Ordered, so the cached text keeps the members in the order the server sent them.
using json = nlohmann::ordered_json;

std::string Str(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Int(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return 0;
    // Positive numbers parse as unsigned: read wide, keep only what fits.
    const auto v = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), INT32_MAX))
                                            : it->get<int64_t>();
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0 : int(v);
}

// Parses `text`, discarded when it is not JSON or nests deeper than `maxDepth`. The parser itself
// does not recurse; the depth is checked as each container opens, so nothing deep is ever built.
json ParseBounded(const std::string& text, int maxDepth) {
    bool tooDeep = false;
    json j = json::parse(
        text,
        [&tooDeep, maxDepth](int depth, json::parse_event_t event, json&) {
            const bool opens =
                event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
            if (opens && depth >= maxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    return tooDeep ? json(json::value_t::discarded) : j;
}

std::optional<B_Apps> FromArray(const json& array) {
    if (!array.is_array()) return std::nullopt;
    B_Apps out;
    for (const auto& e : array) {
        if (!e.is_object()) continue;
        if (out.apps.size() == B_Apps::MAX_APPS) break;
        out.apps.push_back(B_App{Int(e, "Platform"), Str(e, "Package"), Str(e, "Title"),
                                 Str(e, "Description"), Str(e, "URL"), Str(e, "VideoURL")});
    }
    return out;
}
}  // namespace

std::optional<B_Apps> B_Apps::FromAnswer(const std::string& answer, std::string* wrapped) {
    const json j = ParseBounded(answer, MAX_DEPTH);
    if (j.is_discarded()) return std::nullopt;
    auto apps = FromArray(j);
    // The array as it was read, not the answer's bytes: whatever the parser let pass after it
    // (a NUL and more) must not reach the cached text, which has to read back the same.
    if (apps && wrapped) *wrapped = "{\"apps\":" + j.dump() + "}";
    return apps;
}

std::optional<B_Apps> B_Apps::FromJson(const std::string& wrapped) {
    // The wrapping object is one level more than the answer it holds.
    const json j = ParseBounded(wrapped, MAX_DEPTH + 1);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("apps");
    if (it == j.end()) return std::nullopt;
    return FromArray(*it);
}

}  // namespace lt
