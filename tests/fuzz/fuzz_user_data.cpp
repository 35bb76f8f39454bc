// Fuzz entry for the profile loader, through the path the game takes: the bytes are stored
// under "_data" (as text, or now and then as a number) in a preference store, loaded with
// UserData::Load and saved with UserData::Save. Any bytes must load without a crash into a
// profile within the range rules, a text that does not load cleanly must be kept aside, and
// what is saved must load back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_user_data: %s\n%s\n", what, detail.c_str());
    std::abort();
}

engine::World& TheWorld() {
    static engine::World* world = [] {
        engine::Log::SetQuiet(true);
        return new engine::World();  // in-memory preferences; lives for the whole run
    }();
    return *world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Outcome = lt::UserData::LoadReport::Outcome;
    using lt::UserData;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The stored form alone.
    UserData::LoadReport report;
    const UserData parsed = UserData::FromJson(text, &report);
    if ((report.outcome == Outcome::EMPTY || report.outcome == Outcome::BROKEN) && !(parsed == UserData{}))
        Fail("an unusable text did not give a fresh profile", text);
    if (report.outcome == Outcome::REPAIRED && report.badMembers.empty() && report.clampedMembers.empty())
        Fail("repaired without naming a member", text);
    if (!parsed.InRange()) Fail("a parsed profile is out of range", text);

    // The game's path: a store, Load, Save.
    engine::PrefStore& prefs = TheWorld().prefs();
    prefs.DeleteAll();
    const bool asNumber = size > 0 && data[0] % 16 == 0;
    if (asNumber)
        prefs.SetInt(UserData::PREF_KEY, static_cast<int>(size));
    else if (size > 0)
        prefs.SetString(UserData::PREF_KEY, text);
    UserData::LoadReport loadReport;
    const UserData loaded = UserData::Load(&loadReport);
    if (!loaded.InRange()) Fail("a loaded profile is out of range", text);
    if (asNumber && loadReport.outcome != Outcome::BROKEN) Fail("a profile stored as a number loaded", text);
    const bool clean = loadReport.outcome == Outcome::LOADED || loadReport.outcome == Outcome::EMPTY;
    if (!clean && !prefs.HasKey(UserData::BROKEN_KEY)) Fail("a broken profile was not kept aside", text);
    if (!clean && !asNumber && prefs.GetString(UserData::BROKEN_KEY) != text)
        Fail("the text kept aside is not the stored one", text);
    if (clean && prefs.HasKey(UserData::BROKEN_KEY)) Fail("a clean profile was kept aside", text);
    if (!asNumber && !(loaded == parsed)) Fail("Load and FromJson disagree", text);

    loaded.Save();
    const std::string stored = prefs.GetString(UserData::PREF_KEY);
    if (stored != loaded.ToJson()) Fail("Save did not store the profile", stored);
    UserData::LoadReport again;
    const UserData back = UserData::Load(&again);
    if (again.outcome != Outcome::LOADED) Fail("the stored form does not load cleanly", stored);
    if (!(back == loaded)) Fail("the stored form loads as another profile", stored);
    if (back.ToJson() != stored) Fail("the stored form is not stable", stored);
    return 0;
}
