// The soak: many throws played headless as the demo plays them, from a first start (no profile:
// the login popup comes first) on several seeds, buying power whenever it can. Reports the
// throws that never reached their result (hangs, goal 0), the throws the ball's result watch
// had to end (each a fault it logged, goal 0) and the longest throw in game seconds, tap to
// result. A timed command, not a Google Benchmark.
//
// Usage: soak_throws [THROWS=10000] [SEEDS=5]   (the throws are shared out over the seeds)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Demo.h"
#include "app/GameApp.h"
#include "bench/GameBench.h"

namespace {

struct SeedRun {
    app::DemoReport report;
    bool hung = false;
    std::string lastLine;  // what the demo said last, when it stopped
    double seconds = 0;    // wall time
};

std::string LastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

SeedRun Play(int throws, uint64_t seed) {
    SeedRun run;
    app::Options o;
    o.headless = true;
    o.dataDir = bench::TempDataDir("soak-" + std::to_string(seed));
    o.assetsDir = std::string(LT_SOURCE_DIR) + "/assets";
    o.seed = seed;
    o.clock = "2026-12-22T10:00:00";
    o.quiet = true;
    const auto t0 = std::chrono::steady_clock::now();
    {
        app::GameApp game(o);
        std::string error;
        if (!game.Boot(&error)) {
            run.hung = true;
            run.lastLine = "boot: " + error;
            return run;
        }
        std::ostringstream said;
        run.hung = app::PlayDemo(game, throws, said, &run.report) != 0;
        if (run.hung) run.lastLine = LastLine(said.str());
        game.Shutdown();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::filesystem::remove_all(o.dataDir);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int throws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int seeds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    int played = 0, hangs = 0, rescued = 0;
    double longest = 0;
    for (int s = 0; s < seeds; ++s) {
        const uint64_t seed = 7 + static_cast<uint64_t>(s);  // 7: the seed a hang was first seen on
        const int share = throws / seeds + (s < throws % seeds ? 1 : 0);
        const SeedRun run = Play(share, seed);
        played += run.report.throws;
        hangs += run.hung ? 1 : 0;
        rescued += run.report.rescued;
        longest = std::max(longest, run.report.longestThrow);
        std::printf(
            "seed %llu: %d of %d throws, %d ended by the watch, longest %.1f s (throw %d), %.0f s wall%s%s\n",
            static_cast<unsigned long long>(seed), run.report.throws, share, run.report.rescued,
            run.report.longestThrow, run.report.longestThrowNumber, run.seconds,
            run.hung ? "; stopped: " : "", run.lastLine.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "soak: %d throws over %d seeds; hangs %d (goal 0), ended by the watch %d (goal 0), longest "
        "throw %.1f s\n",
        played, seeds, hangs, rescued, longest);
    return hangs == 0 ? 0 : 1;
}
