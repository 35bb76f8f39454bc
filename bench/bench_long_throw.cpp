// A long throw with birds, smashes and leapfrogging tiles, headless: the CPU time of every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each iteration boots a fresh game and throws once, but only the Frame calls after the throw are
// timed into the counters. The benchmark's own time also covers the boot and shutdown.
void BM_LongThrowFrames(benchmark::State& state) {
    const int powerLevel = static_cast<int>(state.range(0));
    std::vector<double> frames, smashFrames;
    double distance = 0;
    int smashes = 0, rides = 0;
    for (auto _ : state) {
        app::Options o;
        o.headless = true;
        o.dataDir = (fs::temp_directory_path() / ("lt-bench-long-" + std::to_string(::getpid()))).string();
        // A folder left under the same process id would otherwise bring an old save into this run.
        fs::remove_all(o.dataDir);
        o.assetsDir = std::string(LT_SOURCE_DIR) + "/assets";
        o.seed = 11;
        o.clock = "2026-12-22T10:00:00";
        o.quiet = true;
        bench::WriteThrower(o.dataDir, powerLevel);  // a strong thrower, before the launch
        app::GameApp game(o);
        if (!game.Boot()) {
            state.SkipWithError("the game did not boot");
            return;
        }
        auto* ui = lt::UIManager::Instance();
        for (int i = 0; i < 3000 && !(ui->bootDone && ui->igui); ++i)
            game.Frame();
        lt::InGameUI* hud = ui->igui.get();
        hud->FreezeBarAt(0.95f);
        hud->Throw();
        lt::GameManager* gm = lt::GameManager::Instance();
        // At most 9000 frames, which is 300 s of game time at 30 frames a second, so a flight that
        // never ends cannot hang the run.
        for (int i = 0; i < 30 * 300; ++i) {
            // Read before the frame so that a rise in the count marks that frame as a smash frame;
            // it then lands in both lists.
            const int before = gm->ball ? gm->ball->smashes : 0;
            const auto t0 = Clock::now();
            game.Frame();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            frames.push_back(us);
            if (gm->ball && gm->ball->smashes > before) smashFrames.push_back(us);
            if (ui->curState == lt::UIManager::STATES::RESULT ||
                ui->curState == lt::UIManager::STATES::LEVELUP)
                break;
        }
        // Read while the game is still up, before Shutdown.
        distance = gm->distance();
        smashes = gm->ball ? gm->ball->smashes : 0;
        rides = gm->ball ? gm->ball->carries : 0;
        game.Shutdown();
        fs::remove_all(o.dataDir);
    }
    std::sort(frames.begin(), frames.end());
    auto pct = [&](double p) {
        // Needs the sort above. The index is rounded down: with 500 frames, p99 is 0.99 * 499 =
        // 494.01, so element 494.
        return frames.empty() ? 0 : frames[static_cast<size_t>(p * (frames.size() - 1))];
    };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_us"] = pct(0.5);
    state.counters["p99_us"] = pct(0.99);
    state.counters["max_us"] = frames.empty() ? 0 : frames.back();
    // This list stays in flight order, hence the search for its maximum.
    state.counters["smash_max_us"] =
        smashFrames.empty() ? 0 : *std::max_element(smashFrames.begin(), smashFrames.end());
    state.counters["distance_m"] = distance;
    state.counters["smashes"] = smashes;
    state.counters["rides"] = rides;
    state.SetLabel("goal: p99 < 1000 us, smash frame < 3000 us");
}
// The arguments are the thrower's power levels.
BENCHMARK(BM_LongThrowFrames)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
