#pragma once
// The longtoss command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;    // default: the XDG data folder
    std::string assetsDir;  // default: the assets next to the program
    std::optional<uint64_t> seed;
    std::string clock;   // ISO 8601 local start time, empty: the system clock
    std::string script;  // file, or "-" for standard input
    bool quiet = false;
    int demo = 0;  // play this many throws headless and tell what happened
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    int screenshotEvery = 0;  // with a window: save every Nth frame into screenshotDir
    std::string screenshotDir;
};

// Parses argv; returns the exit code to use when the program should stop now (help, bad flags).
[[nodiscard]] std::optional<int> ParseOptions(int argc, char** argv, Options& out);
// $XDG_DATA_HOME/longtoss, else ~/.local/share/longtoss.
std::string DefaultDataDir();
// The assets folder: the build's copy next to the program, else the source tree's.
std::string DefaultAssetsDir(const char* argv0);
// The file every assets folder holds.
inline constexpr const char* ASSETS_MARKER = "settings.json";
// Why `dir` cannot be the game's assets folder (missing, not a folder, no ASSETS_MARKER in it);
// empty when it can.
std::string AssetsDirProblem(const std::string& dir);

}  // namespace app
