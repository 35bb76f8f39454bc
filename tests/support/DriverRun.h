#pragma once
// Runs a script-driver script on a fresh headless launch in a temporary data folder and
// returns every `dump` line as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct DriverRun {
    int exitCode = -1;
    std::string errors;
    std::vector<nlohmann::json> dumps;
};

// assetsDir: the build's assets (synthesised sounds included).
DriverRun RunDriverScript(const std::string& tag, uint64_t seed, const std::string& script);

}  // namespace testsupport
