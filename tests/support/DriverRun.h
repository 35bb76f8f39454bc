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

// assetsDir: the build's assets (synthesised sounds included). `prepare`, when given, runs on
// the empty data folder before the launch (to store a profile there, say).
DriverRun RunDriverScript(const std::string& tag, uint64_t seed, const std::string& script,
                          const std::function<void(const std::filesystem::path& dataDir)>& prepare = {});

}  // namespace testsupport
