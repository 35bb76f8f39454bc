#pragma once
// Runs a script-driver script on a fresh headless launch in a temporary data folder and
// returns every `dump` line as JSON.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct DriverRun {
    int exitCode = -1;
    std::string errors;
    std::vector<nlohmann::json> dumps;
};

// The local clock every run starts at.
inline constexpr const char* kDriverClock = "2026-12-22T10:00:00";

enum class StartProfile {
    // A new player's profile, except that the day's login reward was claimed earlier that
    // day: the main screen is free at boot (no login popup) and the balances are a new player's.
    LoggedInToday,
    // No profile at all: the first start of a new player (the login popup opens at boot).
    Fresh,
};

// assetsDir: the build's assets (synthesised sounds included). `prepare`, when given, runs on
// the data folder before the launch (to store a profile there, say), after the start profile.
DriverRun RunDriverScript(const std::string& tag, uint64_t seed, const std::string& script,
                          StartProfile start = StartProfile::LoggedInToday,
                          const std::function<void(const std::filesystem::path& dataDir)>& prepare = {});

}  // namespace testsupport
