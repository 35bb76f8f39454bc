/*
 * Converts the player's profile to and from JSON text and keeps it in the preferences. Two tables
 * drive the work: FIELDS names the stored members and BOUNDS their allowed ranges. Load fetches
 * the text, FromJson reads each member by its type and then clamps it, and a LoadReport carries
 * the outcome back. Text that was broken or needed repair is copied under a second key before a
 * later Save can replace it.
 */
#include "game/core/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace lt {

namespace {

using Member = std::variant<int UserData::*, int64_t UserData::*, bool UserData::*,
                            std::vector<std::string> UserData::*, std::vector<int> UserData::*>;

// Ties a JSON key to a member. The variant holds a typed member pointer, so std::visit can pick
// the matching Read overload; a member of a new type needs both a variant alternative and an
// overload. The key is part of the saved format, and renaming it makes old saves fall back to the
// default.
struct Field {
    const char* name;
    Member member;
};

// The stored members, in the order they are written.
const Field FIELDS[] = {
    {"bestDistance", &UserData::bestDistance},
    {"levelPlayer", &UserData::levelPlayer},
    {"powerLevel", &UserData::powerLevel},
    {"moneyLevel", &UserData::moneyLevel},
    {"bounceLevel", &UserData::bounceLevel},
    {"money", &UserData::money},
    {"gem", &UserData::gem},
    {"highScore", &UserData::highScore},
    {"unlockedAchievements", &UserData::unlockedAchievements},
    {"unlockedDailyQuests", &UserData::unlockedDailyQuests},
    {"unlockedDailyLogins", &UserData::unlockedDailyLogins},
    {"loginCount", &UserData::loginCount},
    {"lastLogin", &UserData::lastLogin},
    {"skinUnlocked", &UserData::skinUnlocked},
    {"hitCount", &UserData::hitCount},
    {"eagleRideCount", &UserData::eagleRideCount},
    {"throwCount", &UserData::throwCount},
    {"suprisedBird", &UserData::suprisedBird},
    {"IsAlreadyShowRateUs", &UserData::IsAlreadyShowRateUs},
    {"dailyHitCount", &UserData::dailyHitCount},
    {"dailyEagleRideCount", &UserData::dailyEagleRideCount},
    {"dailyThrowCount", &UserData::dailyThrowCount},
    {"dailyPowerLevel", &UserData::dailyPowerLevel},
    {"dailyMoneyLevel", &UserData::dailyMoneyLevel},
    {"dailyBounceLevel", &UserData::dailyBounceLevel},
    {"lastDayLogin", &UserData::lastDayLogin},
    {"lastDateLogin", &UserData::lastDateLogin},
    {"savedSkin", &UserData::savedSkin},
    {"savedSkinUsed", &UserData::savedSkinUsed},
    {"sound", &UserData::sound},
    {"vibrate", &UserData::vibrate},
    {"isFinishTutorial", &UserData::isFinishTutorial},
};

// The parser hands back positive integers as unsigned, so read both kinds as exact
// integers and range-check; a float (5.0, 1e20) is not an integer here.
template <class T>
std::optional<T> ReadInteger(const nlohmann::json& v) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64_t maximum would be misread as negative there.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // For an int, 3000000000 exceeds 2147483647 and is rejected here instead of being cut down
        // by the cast.
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const int64_t s = v.get<int64_t>();
        if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(s);
    }
    return std::nullopt;
}

// The unnamed pointer is a tag for overload selection: callers pass a null pointer of the wanted
// type and it is not dereferenced.
std::optional<int> Read(const nlohmann::json& v, int*) {
    return ReadInteger<int>(v);
}
std::optional<int64_t> Read(const nlohmann::json& v, int64_t*) {
    return ReadInteger<int64_t>(v);
}
std::optional<bool> Read(const nlohmann::json& v, bool*) {
    // The numbers 0 and 1 are not taken as booleans; such a member keeps its default.
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}
std::optional<std::string> Read(const nlohmann::json& v, std::string*) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}
// Lists: null reads as empty; one bad element spoils the whole list (positions matter
// for the skin list, so dropping elements would shift them).
template <class T>
std::optional<std::vector<T>> ReadList(const nlohmann::json& v) {
    if (v.is_null()) return std::vector<T>{};
    if (!v.is_array()) return std::nullopt;
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& e : v) {
        // The element overloads must stay declared above this template: for an int element, name
        // lookup does not find a Read declared after it.
        auto item = Read(e, static_cast<T*>(nullptr));
        if (!item) return std::nullopt;
        out.push_back(std::move(*item));
    }
    return out;
}
std::optional<std::vector<std::string>> Read(const nlohmann::json& v, std::vector<std::string>*) {
    return ReadList<std::string>(v);
}
std::optional<std::vector<int>> Read(const nlohmann::json& v, std::vector<int>*) {
    return ReadList<int>(v);
}

// An inclusive range for a plain int member. Members of other types do not fit this table and are
// checked in ClampToRange itself.
struct Bound {
    const char* name;
    int UserData::*member;
    int min, max;
};

constexpr int kIntMax = std::numeric_limits<int>::max();

// Every range rule of a loaded profile, in the stored order. lastLogin is kept as it is:
// nothing reads it.
const Bound BOUNDS[] = {
    {"bestDistance", &UserData::bestDistance, 0, kIntMax},
    {"levelPlayer", &UserData::levelPlayer, UserData::MIN_LEVEL, UserData::MAX_PLAYER_LEVEL},
    {"powerLevel", &UserData::powerLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"moneyLevel", &UserData::moneyLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"bounceLevel", &UserData::bounceLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"money", &UserData::money, 0, kIntMax},
    {"gem", &UserData::gem, 0, kIntMax},
    {"highScore", &UserData::highScore, 0, kIntMax},
    {"loginCount", &UserData::loginCount, 0, kIntMax},
    {"skinUnlocked", &UserData::skinUnlocked, 0, kIntMax},
    {"hitCount", &UserData::hitCount, 0, kIntMax},
    {"eagleRideCount", &UserData::eagleRideCount, 0, kIntMax},
    {"throwCount", &UserData::throwCount, 0, kIntMax},
    {"suprisedBird", &UserData::suprisedBird, 0, kIntMax},
    {"dailyHitCount", &UserData::dailyHitCount, 0, kIntMax},
    {"dailyEagleRideCount", &UserData::dailyEagleRideCount, 0, kIntMax},
    {"dailyThrowCount", &UserData::dailyThrowCount, 0, kIntMax},
    {"dailyPowerLevel", &UserData::dailyPowerLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"dailyMoneyLevel", &UserData::dailyMoneyLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"dailyBounceLevel", &UserData::dailyBounceLevel, UserData::MIN_LEVEL, UserData::MAX_LEVEL},
    {"lastDayLogin", &UserData::lastDayLogin, 0, UserData::MAX_LOGIN_DAY},
    {"savedSkinUsed", &UserData::savedSkinUsed, 0, kIntMax},
};

}  // namespace

// Brings the members into range in place and returns the names of those it changed. An empty
// result means that the profile was already in range, which InRange relies on.
std::vector<std::string> UserData::ClampToRange() {
    std::vector<std::string> changed;
    for (const Bound& b : BOUNDS) {
        // A reference into this object, so the assignment below changes the profile itself.
        int& v = this->*b.member;
        const int c = std::clamp(v, b.min, b.max);
        if (c != v) changed.push_back(b.name);
        v = c;
    }
    // Has a lower limit only; a date in the future passes unchanged.
    if (lastDateLogin < 0) {
        lastDateLogin = 0;
        changed.push_back("lastDateLogin");
    }
    // Each entry is an owned flag of 0 or 1, and its position identifies the skin, so values are
    // corrected but never removed: 5 becomes 1 and -3 becomes 0.
    for (int& owned : savedSkin) {
        if (owned == 0 || owned == 1) continue;
        owned = owned > 0 ? 1 : 0;
        // Lists the name once however many entries were corrected. Looking at the last name is
        // enough, as nothing else is added during this loop.
        if (changed.empty() || changed.back() != "savedSkin") changed.push_back("savedSkin");
    }
    return changed;
}

bool UserData::InRange() const {
    // ClampToRange modifies its object, so the test runs on a copy. This way the check and the
    // repair share one set of rules.
    UserData copy = *this;
    return copy.ClampToRange().empty();
}

std::string UserData::ToJson() const {
    // The ordered variant keeps insertion order, hence the order of FIELDS; plain nlohmann::json
    // would sort the keys.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const Field& f : FIELDS) {
        std::visit([&](auto ptr) { j[f.name] = this->*ptr; }, f.member);
    }
    // Strings set by code may hold bytes that are not UTF-8: replace them rather than throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Builds a profile from text without throwing on malformed JSON. Empty text gives the defaults and
// an untouched report, text that is no JSON object gives the defaults and BROKEN, and an object
// gives LOADED, or REPAIRED if a member was unusable or out of range. The report may be null.
UserData UserData::FromJson(const std::string& text, LoadReport* report) {
    LoadReport local;
    LoadReport& r = report ? *report : local;
    // Clears a report the caller has used before, so old member names do not mix with the new
    // ones.
    r = LoadReport{};
    UserData u;
    if (text.empty()) return u;

    nlohmann::json j;
    try {
        // With exceptions off, a syntax error yields a discarded value. The catch below maps any
        // remaining library exception to the same value, so one test covers both.
        j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const nlohmann::json::exception&) {
        j = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // Valid JSON of another kind is broken too: the text [1] reports "not a JSON object but
    // array".
    if (j.is_discarded() || !j.is_object()) {
        r.outcome = LoadReport::Outcome::BROKEN;
        r.error = j.is_discarded() ? "not valid JSON" : std::string("not a JSON object but ") + j.type_name();
        return u;
    }

    r.outcome = LoadReport::Outcome::LOADED;
    // Driven by the table, not by the text: keys in the text that FIELDS does not know are
    // ignored, and they disappear with the next Save.
    for (const Field& f : FIELDS) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;  // written by an older build: keeps the default
        std::visit(
            [&](auto ptr) {
                using T = std::remove_reference_t<decltype(u.*ptr)>;
                // T is the member's own type and selects the Read overload. A failed read leaves
                // the default in place and affects this member alone.
                if (auto v = Read(*it, static_cast<T*>(nullptr))) {
                    u.*ptr = std::move(*v);
                } else {
                    r.badMembers.push_back(f.name);
                }
            },
            f.member);
    }
    // Runs after the whole profile is read. A stored money of -5 was read correctly as an int, so
    // it is not a bad member, but it becomes 0 here and is listed as clamped.
    r.clampedMembers = u.ClampToRange();
    if (!r.badMembers.empty() || !r.clampedMembers.empty()) {
        r.outcome = LoadReport::Outcome::REPAIRED;
        if (!r.badMembers.empty()) {
            r.error = "unusable members kept their defaults:";
            for (const auto& m : r.badMembers)
                r.error += " " + m;
        }
        // Both kinds of repair can occur together; the "; " is added only when the bad members
        // have already been listed.
        if (!r.clampedMembers.empty()) {
            r.error +=
                std::string(r.error.empty() ? "" : "; ") + "members out of range were brought into range:";
            for (const auto& m : r.clampedMembers)
                r.error += " " + m;
        }
    }
    return u;
}

// Reads the stored profile and always returns a usable one. If anything had to be dropped or
// repaired, the original text is kept under BROKEN_KEY and a warning is logged. The profile under
// PREF_KEY is not rewritten here; that waits for Save.
UserData UserData::Load(LoadReport* report) {
    LoadReport local;
    LoadReport& r = report ? *report : local;
    std::string text = engine::PlayerPrefs::GetString(PREF_KEY, "");
    UserData u = FromJson(text, &r);
    // A "_data" stored as a number, or a row the store could not read as text, is as broken as
    // a text that is no JSON: keep it aside before the first save replaces it.
    if (engine::PrefStore* store = engine::PlayerPrefs::Store()) {
        const auto& rows = store->unreadableRows();
        const auto row = rows.find(PREF_KEY);
        const auto type = store->TypeOf(PREF_KEY);
        if (row != rows.end() || type == engine::PrefStore::Type::Int ||
            type == engine::PrefStore::Type::Float) {
            // An unreadable row supplies its raw content. Otherwise the type was found to be Int
            // or Float, so the key exists and at() finds it.
            text = row != rows.end() ? row->second
                                     : engine::PrefStore::ValueText(store->Snapshot().at(PREF_KEY));
            // Discards what FromJson made of the text from GetString, since that text was not the
            // real stored value.
            u = UserData{};
            r = LoadReport{};
            r.outcome = LoadReport::Outcome::BROKEN;
            r.error = "is not a text";
        }
    }
    if (r.outcome == LoadReport::Outcome::BROKEN || r.outcome == LoadReport::Outcome::REPAIRED) {
        const bool broken = r.outcome == LoadReport::Outcome::BROKEN;
        engine::Log::Warning(std::string("profile: stored ") + PREF_KEY + " " + r.error + "; " +
                             (broken ? "started a fresh profile" : "kept the rest") +
                             ", original text kept under " + BROKEN_KEY);
        // Replaces an earlier copy under this key, so it holds the text of the latest troubled
        // load.
        engine::PlayerPrefs::SetString(BROKEN_KEY, text);
        (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
    }
    return u;
}

// Writes the whole profile as one text over the previous one, then asks the preferences to save.
void UserData::Save() const {
    engine::PlayerPrefs::SetString(PREF_KEY, ToJson());
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

}  // namespace lt
