/*
 * Marks a profile as having claimed its first login reward on the clock's day, then saves it as
 * JSON in a data folder's preference store.
 */
#include "tests/support/ProfileSeed.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/prefs/PrefStore.h"

namespace testsupport {

lt::UserData LoggedInOn(const std::string& clockIso, lt::UserData base) {
    base.lastDayLogin = 1;
    base.loginCount = 1;
    // clockIso must parse, as the result is dereferenced directly.
    base.lastDateLogin = engine::DateTime::Parse(clockIso)->Date().ticks;
    base.unlockedDailyLogins = {"login_day1"};
    return base;
}

void SeedLoggedInProfile(const std::string& dataDir, const std::string& clockIso, lt::UserData base) {
    auto opened = engine::PrefStore::OpenDataDir(dataDir);
    if (!opened.store) return;
    opened.store->SetString(lt::UserData::PREF_KEY, LoggedInOn(clockIso, std::move(base)).ToJson());
    // ADD_FAILURE marks the running test as failed but lets it continue.
    if (!opened.store->Save()) ADD_FAILURE() << "cannot seed the profile: " << opened.store->lastError();
}

}  // namespace testsupport
