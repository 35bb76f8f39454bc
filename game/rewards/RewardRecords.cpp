/*
 * Turns the text of a reward collection file into typed records and splits the reward strings
 * those records carry. The public parsers share ParseCollection, which checks the outer shape and
 * hands each record to the Read overload for its type; Read fills the fields one by one through
 * Field. The first fault ends the parse with no collection, so a caller gets a full one or none.
 * Lookups by id go through FindById on the loaded vector.
 */
#include "game/rewards/RewardRecords.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace lt {

using nlohmann::json;

namespace {

// A linear search: with duplicate ids the first record in file order wins. The result points into
// the collection's own vector, so it holds only until that vector is changed or destroyed. An
// absent collection and an unknown id both give null.
template <class Record>
const Record* FindById(const std::optional<std::vector<Record>>& c, const std::string& id) {
    if (!c) return nullptr;
    for (const Record& r : *c)
        if (r.id == id) return &r;
    return nullptr;
}

// Reads one member into a field; a missing member keeps the default, a wrong type fails.
bool Field(const json& o, const char* key, int32_t& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // An unsigned value above the signed 64-bit maximum is capped before the cast, so it cannot
    // turn negative and slip past the range test below. 3000000000 passes this step unchanged and
    // is refused there.
    const auto v = it->is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(
                                                  it->get<uint64_t>(), std::numeric_limits<long long>::max()))
                                            : it->get<long long>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

bool Field(const json& o, const char* key, std::string& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// The chain stops at the first field that fails, so e holds that field's message.
bool Read(const json& o, B_Achievement& r, std::string& e) {
    return Field(o, "type", r.type, e) && Field(o, "id", r.id, e) && Field(o, "name", r.name, e) &&
           Field(o, "value", r.value, e) && Field(o, "reward", r.reward, e) && Field(o, "idgp", r.idgp, e) &&
           Field(o, "idgc", r.idgc, e);
}
bool Read(const json& o, B_DailyQuest& r, std::string& e) {
    return Field(o, "date", r.date, e) && Field(o, "type", r.type, e) && Field(o, "id", r.id, e) &&
           Field(o, "name", r.name, e) && Field(o, "value", r.value, e) && Field(o, "reward", r.reward, e);
}
bool Read(const json& o, B_DailyLogin& r, std::string& e) {
    return Field(o, "day", r.day, e) && Field(o, "id", r.id, e) && Field(o, "name", r.name, e) &&
           Field(o, "reward", r.reward, e);
}

template <class Collection, class Record>
std::optional<Collection> ParseCollection(const std::string& text, std::string* error) {
    std::string why;
    auto fail = [&](std::string w) -> std::optional<Collection> {
        if (error) *error = std::move(w);
        return std::nullopt;
    };
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the document is used.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    auto c = doc.find("c");
    if (c == doc.end()) return fail("no \"c\" array");
    if (!c->is_array()) return fail("\"c\" is not an array");
    Collection out;
    out.c.emplace();
    out.c->reserve(c->size());
    for (size_t i = 0; i < c->size(); ++i) {
        const json& o = (*c)[i];
        if (!o.is_object()) return fail("record " + std::to_string(i) + " is not an object");
        Record r;
        // One bad record drops the whole collection. The index in the message counts from 0.
        if (!Read(o, r, why)) return fail("record " + std::to_string(i) + ": " + why);
        out.c->push_back(std::move(r));
    }
    return out;
}

}  // namespace

const B_Achievement* B_Achievements::GetAchievementByID(const std::string& id) const {
    return FindById(c, id);
}
const B_DailyQuest* B_DailyQuests::GetDailyQuestByID(const std::string& id) const {
    return FindById(c, id);
}
const B_DailyLogin* B_DailyLogins::GetDailyLoginByID(const std::string& id) const {
    return FindById(c, id);
}

// "GEM;+5;x" has its separators at 3 and 6, so the quantity piece is the two characters "+5" and
// the result is kind "GEM", quantity 5. Without a second ";" the piece runs to the end of the
// text.
std::optional<RewardText> ParseReward(const std::string& reward) {
    const size_t first = reward.find(';');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = reward.find(';', first + 1);
    RewardText r;
    r.kind = reward.substr(0, first);
    r.isGem = r.kind == "GEM";
    std::string q =
        Trim(reward.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    // std::from_chars accepts no leading plus sign, so one is removed first.
    if (!q.empty() && q[0] == '+') q.erase(0, 1);
    const char* b = q.data();
    const char* e = q.data() + q.size();
    auto [p, ec] = std::from_chars(b, e, r.quantity);
    // Stopping short of the end refuses "5x"; a number too large for the field sets ec.
    if (q.empty() || ec != std::errc() || p != e) return std::nullopt;
    return r;
}

std::string RewardLabel(int32_t quantity) {
    return std::to_string(quantity) + "x";
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(blanks);
    // Without this test a blank text would pass npos to substr, which throws.
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

std::optional<B_Achievements> ParseAchievements(const std::string& text, std::string* error) {
    return ParseCollection<B_Achievements, B_Achievement>(text, error);
}
std::optional<B_DailyQuests> ParseDailyQuests(const std::string& text, std::string* error) {
    return ParseCollection<B_DailyQuests, B_DailyQuest>(text, error);
}
std::optional<B_DailyLogins> ParseDailyLogins(const std::string& text, std::string* error) {
    return ParseCollection<B_DailyLogins, B_DailyLogin>(text, error);
}

}  // namespace lt
