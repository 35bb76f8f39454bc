#pragma once
// The longtoss command line: a small table of options, a hand-written usage text, and one line
// on standard error for every mistake (exit status 2).
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;    // default: the XDG data folder
    std::string assetsDir;  // default: the assets next to the program
    // Where the analytics log goes: the data folder when --data-dir was given, else the XDG
    // state folder (the log is the stand-in's record, not the player's data).
    std::string stateDir;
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

// Parses argv; returns the exit code to use when the program should stop now: 0 after --help or
// --version (printed on standard output), 2 after a usage error (one line on standard error).
[[nodiscard]] std::optional<int> ParseOptions(int argc, char** argv, Options& out);
// What --help prints.
std::string UsageText();
// What --version prints: "longtoss 1.2.0", with the git description of a build from a clone.
std::string VersionText();
// $XDG_DATA_HOME/longtoss, else ~/.local/share/longtoss.
std::string DefaultDataDir();
// $XDG_STATE_HOME/longtoss, else ~/.local/state/longtoss.
std::string DefaultStateDir();
// The assets folder: the build's copy next to the program, an installed copy's under its
// prefix, else the source tree's.
std::string DefaultAssetsDir(const char* argv0);
// The file every assets folder holds.
inline constexpr const char* ASSETS_MARKER = "settings.json";
// Why `dir` cannot be the game's assets folder (missing, not a folder, no ASSETS_MARKER in it);
// empty when it can.
std::string AssetsDirProblem(const std::string& dir);

}  // namespace app
