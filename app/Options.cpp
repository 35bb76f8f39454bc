#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Clock.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Long Toss: tap the power bar, throw the ball as far as it will go."};
    cli.add_flag("--headless", out.headless, "Run without window or sound");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saved profile (default: the XDG data folder)");
    cli.add_option("--assets", out.assetsDir, "Folder of the game's data");
    std::string seed;
    auto* seedOpt = cli.add_option("--seed", seed, "Fix chance to this seed (0 to 18446744073709551615)");
    cli.add_option("--clock", out.clock, "Start the local clock at this ISO 8601 time, e.g. 2026-12-24T09:00")
        ->check([](const std::string& v) {
            return engine::DateTime::Parse(v) ? std::string()
                                              : std::string("not an ISO 8601 date-time: " + v);
        });
    cli.add_option("--script", out.script, "Drive the game from a script file, or - for standard input");
    cli.add_flag("--quiet", out.quiet, "Log warnings and errors only");
    std::string window;
    cli.add_option("--window", window, "Window size in pixels, e.g. 540x960")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            char x = 0;
            return (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 100 &&
                    h >= 100 && w <= 8192 && h <= 8192)
                       ? std::string()
                       : std::string("the window size is WIDTHxHEIGHT, each 100 to 8192: " + v);
        });
    cli.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    std::vector<std::string> every;
    cli.add_option("--screenshot-every", every,
                   "Save every Nth frame as a PNG into DIR: --screenshot-every N DIR")
        ->expected(2);
    cli.add_option("--demo", out.demo, "Play N throws headless and tell what happened")
        ->check(CLI::Range(1, 1000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (cli.count("--data-dir") > 0 && out.dataDir.empty()) {
        // An empty name would silently fall back to the player's real profile.
        std::cerr << "--data-dir wants a folder, got an empty name\n";
        return 2;
    }
    if (*seedOpt) {
        uint64_t value = 0;
        const char* end = seed.data() + seed.size();
        const auto [ptr, ec] = std::from_chars(seed.data(), end, value);
        if (seed.empty() || ec != std::errc() || ptr != end) {
            std::cerr << "--seed wants a whole number from 0 to 18446744073709551615, got '" << seed << "'\n";
            return 2;
        }
        out.seed = value;
    }
    if (!window.empty()) {
        char x = 0;
        std::sscanf(window.c_str(), "%d%c%d", &out.windowWidth, &x, &out.windowHeight);
    }
    if (every.size() == 2) {
        try {
            out.screenshotEvery = std::stoi(every[0]);
        } catch (...) {
            out.screenshotEvery = 0;
        }
        if (out.screenshotEvery <= 0) {
            std::cerr << "--screenshot-every wants a positive frame count, got " << every[0] << "\n";
            return 2;
        }
        out.screenshotDir = every[1];
    }
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    if (out.assetsDir.empty()) out.assetsDir = DefaultAssetsDir(argc > 0 ? argv[0] : "");
    // Without its data the game would boot into a world with no content and wait there forever.
    if (const std::string why = AssetsDirProblem(out.assetsDir); !why.empty()) {
        std::cerr << "--assets: " << why << "\n";
        return 2;
    }
    return std::nullopt;
}

std::string AssetsDirProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "no folder " + dir;
    if (!fs::is_regular_file(fs::path(dir) / ASSETS_MARKER, ec))
        return dir + " holds no game data (" + ASSETS_MARKER + " is missing)";
    return "";
}

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/longtoss";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/longtoss";
    return ".longtoss";
}

std::string DefaultAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets" / ASSETS_MARKER, ec)) return (dir / "assets").string();
        if (dir == dir.root_path()) break;
    }
#ifdef LT_SOURCE_DIR
    return std::string(LT_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

}  // namespace app
