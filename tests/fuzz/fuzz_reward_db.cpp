// Fuzz entry for the reward database loaders: any bytes, read as an index or as a collection
// file, must load without a crash, and what loads must hold together.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "game/rewards/DatabaseManager.h"
#include "game/rewards/RewardRecords.h"

namespace {
// Reads one input four ways: as an index, then as achievements, daily quests and daily logins.
// Check takes what a collection loader returned, its error text and a lookup by id, and tests that
// they agree. A broken rule ends in Fail, which prints the input and aborts so that the fuzzer
// registers a crash.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_reward_db: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// error has to be a reference: the loader fills it while the call's arguments are evaluated, and a
// copy might be taken before that.
template <class Collection, class Lookup>
void Check(const std::optional<Collection>& loaded, const std::string& error, Lookup lookup,
           const std::string& text) {
    if (!loaded) {
        if (error.empty()) Fail("a refused collection without a reason", text);
        return;
    }
    if (!loaded->c) Fail("a loaded collection without its array", text);
    for (const auto& r : *loaded->c) {
        const auto* found = lookup(*loaded, r.id);
        // Compared by id, not by address, so records that share an id pass. A reward that does not
        // parse is accepted too.
        if (!found || found->id != r.id) Fail("a record its own id does not find", text);
        const auto reward = lt::ParseReward(r.reward);
        if (reward && r.reward.find(';') == std::string::npos) Fail("a reward paid without a ';'", text);
        if (reward && reward->isGem != (reward->kind == "GEM")) Fail("gems for another kind", text);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::set<std::string> names;
    for (const auto& [name, file] : lt::DatabaseManager::ParseIndex(text)) {
        if (!names.insert(name).second) Fail("a collection listed twice", text);
        // Empty fields are let through first, since front() and back() are undefined on an empty
        // string.
        for (const std::string* s : {&name, &file})
            if (!s->empty() && (s->front() == ' ' || s->back() == ' ' || s->back() == '\r' ||
                                s->find('\n') != std::string::npos || s->find('|') != std::string::npos))
                Fail("an index field not trimmed or not split", text);
    }

    std::string error;
    Check(
        lt::ParseAchievements(text, &error), error,
        [](const lt::B_Achievements& c, const std::string& id) { return c.GetAchievementByID(id); }, text);
    // Otherwise the message of an earlier refusal could pass as the reason for the next one.
    error.clear();
    Check(
        lt::ParseDailyQuests(text, &error), error,
        [](const lt::B_DailyQuests& c, const std::string& id) { return c.GetDailyQuestByID(id); }, text);
    error.clear();
    Check(
        lt::ParseDailyLogins(text, &error), error,
        [](const lt::B_DailyLogins& c, const std::string& id) { return c.GetDailyLoginByID(id); }, text);
    return 0;
}
