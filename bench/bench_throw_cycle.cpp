// Headless boot and a whole throw cycle, in CPU time against the game time they cover.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// CPU time summed over the process's threads, so time spent asleep or waiting does not count.
// Callers use only the difference between two readings.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The fixed seed and clock give each run the same start, and the tag and process id in the
// directory name keep runs from sharing data. The wipe must come before WriteNewPlayer, which is
// given that same directory.
app::Options BenchOptions(const std::string& tag) {
    app::Options o;
    o.headless = true;
    o.dataDir = (fs::temp_directory_path() / ("lt-bench-" + tag + "-" + std::to_string(::getpid()))).string();
    fs::remove_all(o.dataDir);
    o.assetsDir = std::string(LT_SOURCE_DIR) + "/assets";
    o.seed = 1;
    o.clock = "2026-12-22T10:00:00";
    o.quiet = true;
    bench::WriteNewPlayer(o.dataDir);
    return o;
}

// The limit is in game seconds, not wall time. done() is tested before each frame, so a condition
// that already holds costs no frame, and one met by the frame that crosses the limit still counts
// as success.
bool RunUntil(app::GameApp& game, const std::function<bool()>& done, double maxSeconds) {
    const double end = game.world().time.unscaledTime + maxSeconds;
    while (!done()) {
        if (game.world().time.unscaledTime > end) return false;
        game.Frame();
    }
    return true;
}

// No UIManager instance yet reads as not booted, so this can be polled from the first frame.
bool Booted() {
    auto* ui = lt::UIManager::Instance();
    return ui && ui->bootDone;
}

// Boot to the first possible throw.
void BM_BootToFirstThrow(benchmark::State& state) {
    // Made once, before the loop: the new player is written a single time, and each later boot
    // starts from the directory as the previous one left it.
    const auto options = BenchOptions("boot");
    double gameSeconds = 0, cpu = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        app::GameApp game(options);
        if (!game.Boot() || !RunUntil(game, Booted, 60)) state.SkipWithError("the boot did not finish");
        cpu += CpuSeconds() - c0;
        gameSeconds += game.world().time.unscaledTime;
        state.PauseTiming();
        game.Shutdown();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    // For example, 0.5 s of CPU over boots covering 10 s of game time gives 5 %.
    state.counters["cpu_share_%"] = 100.0 * cpu / gameSeconds;
    state.SetLabel("goal: cpu_share under 10 %");
    fs::remove_all(options.dataDir);
}
BENCHMARK(BM_BootToFirstThrow)->Unit(benchmark::kMillisecond)->Iterations(5);

// tap -> result -> continue -> MAIN, repeated on one launch.
void BM_ThrowCycle(benchmark::State& state) {
    const auto options = BenchOptions("cycle");
    app::GameApp game(options);
    if (!game.Boot() || !RunUntil(game, Booted, 60)) {
        state.SkipWithError("the boot did not finish");
        return;
    }
    auto* ui = lt::UIManager::Instance();
    auto* gm = lt::GameManager::Instance();
    double gameSeconds = 0, cpu = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        const double t0 = game.world().time.unscaledTime;
        // Every throw starts from the same bar value instead of wherever the bar stands.
        if (auto* bar = ui->igui->powerBar.get()) bar->SetValue(0.5f);
        ui->igui->Throw();
        if (!RunUntil(
                game, [&] { return ui->curState == lt::UIManager::STATES::RESULT; }, 300)) {
            state.SkipWithError("no result screen");
            break;
        }
        if (auto* go = game.world().Find("Result/cont"))
            if (auto* b = go->GetComponent<engine::Button>()) b->Click();
        // The state alone is not enough: the next Throw() must also wait until the game manager
        // has finished resetting.
        if (!RunUntil(
                game,
                [&] {
                    // The one-time rate-us prompt may open on the way back after the fifth throw.
                    return (ui->curState == lt::UIManager::STATES::MAIN ||
                            ui->curState == lt::UIManager::STATES::RATEUS) &&
                           !gm->isResetting();
                },
                60)) {
            state.SkipWithError(("no return to the main screen: state " +
                                 std::string(lt::UIManager::StateName(ui->curState)) +
                                 (gm->isResetting() ? ", resetting" : ""))
                                    .c_str());
            break;
        }
        // Reached only by a completed cycle, so a failed one adds to neither total.
        cpu += CpuSeconds() - c0;
        gameSeconds += game.world().time.unscaledTime - t0;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    // 40 game seconds in 0.05 s of CPU read as 800. The lower bound keeps the divisor above zero
    // when no cycle completed.
    state.counters["x_realtime"] = gameSeconds / std::max(cpu, 1e-9);
    state.SetLabel("goal: x_realtime at least 500");
    game.Shutdown();
    fs::remove_all(options.dataDir);
}
// Twenty throws on one launch go past the fifth, so the RATEUS case above matters here.
BENCHMARK(BM_ThrowCycle)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
