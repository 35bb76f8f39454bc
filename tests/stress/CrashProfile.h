#pragma once
// The profile the crash child saves at iteration n: every field is derived from n,
// so a loaded profile either equals CrashProfile(n) for its own n or is torn.
#include <string>

#include "game/core/UserData.h"

namespace lttest {

// Both keys are committed together by UserData::Save, in one transaction.
constexpr const char* CRASH_COUNTER_KEY = "crash_counter";

inline lt::UserData CrashProfile(int n) {
    lt::UserData u;
    u.money = n;
    u.throwCount = n;
    u.gem = 2 * n;
    u.bestDistance = (n * 37) % 100000;
    u.levelPlayer = 1 + n / 50;
    u.hitCount = n * 3;
    u.dailyPowerLevel = 1 + n % 9;
    u.lastDateLogin = 638700000000000000LL + n;
    u.sound = n % 2 == 0;
    u.vibrate = n % 3 == 0;
    u.IsAlreadyShowRateUs = n % 5 == 0;
    // Lists grow and start over; one long id now and then makes the record span pages.
    for (int i = 0; i < n % 48; ++i)
        u.unlockedAchievements.push_back("ach_" + std::to_string(n) + "_" + std::to_string(i));
    for (int i = 0; i < n % 12; ++i)
        u.savedSkin.push_back((n + i) % 2);
    if (n % 7 == 0) u.unlockedDailyQuests.push_back(std::string(static_cast<size_t>((n * 131) % 9000), 'q'));
    return u;
}

}  // namespace lttest
