// Frame time of the GL renderer on the game's main screen (world, HUD, panels) at phone
// resolutions, through SDL's offscreen EGL driver; glFinish per frame so the GPU (llvmpipe
// here) work is counted. Also every frame of a perfect throw's flight on the HIGH profile, one
// frame of it drawn again and again, and the renderer alone on an empty world, the floor of a
// frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "platform/desktop/SdlWindow.h"

namespace {

// bench::OpenWindow, or the benchmark skipped with the reason.
std::unique_ptr<platform::SdlWindow> OpenWindow(int w, int h, benchmark::State& state) {
    std::string error;
    auto window = bench::OpenWindow(w, h, &error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// One whole game frame (logic and render) on the booted main screen.
void BM_GameFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    auto window = OpenWindow(w, h, state);
    if (!window) return;
    engine::Log::SetQuiet(true);
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("lt_bench_render_" + std::to_string(getpid()))).string();
    options.assetsDir = LT_SOURCE_DIR "/assets";
    app::GameApp game(options);
    std::string error;
    if (!game.Boot(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = window->CreateRenderer(&error);
    engine::GlRenderer* r = renderer.get();
    r->directToWindow = state.range(2) != 0;
    r->viewSource = app::SceneView;  // the game's camera, light and fog, as the program draws
    game.world().SetRenderer(std::move(renderer));
    window->PollEvents(game.world());
    for (int i = 0; i < 90; ++i)
        game.Frame();  // boot, panels, preload
    for (auto _ : state) {
        game.Frame();
        r->Finish();
    }
    state.counters["instances"] = r->lastInstanceCount();
    game.world().SetRenderer(nullptr);
    game.Shutdown();
    std::filesystem::remove_all(options.dataDir);
}
// Third argument: 1 draws straight into the window's buffer (no own framebuffer, no blit).
BENCHMARK(BM_GameFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

// A booted game drawing straight into the window's buffer, as the desktop window draws (the
// offscreen surface keeps its size for the whole run, so it may), on the HIGH profile set
// through the settings' own switch, its slider's tween settled. Null with `error` set otherwise.
engine::GlRenderer* BootOnHigh(app::GameApp& game, platform::SdlWindow& window, std::string* error) {
    engine::GlRenderer* r = game.Boot(error) ? bench::InstallRenderer(window, game, error) : nullptr;
    if (!r) return nullptr;
    r->directToWindow = true;
    if (!bench::RunUntil(game, bench::Booted, 60) || !bench::SetQuality(2)) {
        *error = "the boot did not finish";
        return nullptr;
    }
    if (engine::RenderSettings::postProcess().level != engine::PostProcessProfile::Level::HIGH) {
        *error = "the quality switch did not select HIGH";
        return nullptr;
    }
    bench::RunUntil(
        game, [] { return false; }, 0.5);
    return r;
}

// Every frame of a flight from the tap to the result screen, logic, render and glFinish, on
// the HIGH profile set through the settings' own switch. The third argument is the thrower's
// power level: 1 is a new player's short throw, 100 a long one with birds and smashes.
void BM_FlightFrames(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1)), powerLevel = int(state.range(2));
    auto window = OpenWindow(w, h, state);
    if (!window) return;
    std::string error;
    engine::Log::SetQuiet(true);
    std::vector<double> frames;
    double distance = 0, cpuMs = 0, triangles = 0, placed = 0;
    // This thread's CPU time: the game's logic and what the driver does on the caller's side,
    // not the rasteriser's worker threads.
    auto threadCpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
    };
    for (auto _ : state) {
        const app::Options options = bench::LaunchOptions("flight");
        if (powerLevel > 1) bench::WriteThrower(options.dataDir, powerLevel);
        app::GameApp game(options);
        engine::GlRenderer* r = BootOnHigh(game, *window, &error);
        if (!r) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto* ui = lt::UIManager::Instance();
        lt::InGameUI* hud = ui->igui.get();
        hud->FreezeBarAt(0.95f);
        hud->Throw();
        auto flightOver = [ui] {
            return ui->curState == lt::UIManager::STATES::RESULT ||
                   ui->curState == lt::UIManager::STATES::LEVELUP;
        };
        double flightMs = 0;
        for (int i = 0; i < 30 * 300 && !flightOver(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuMs();
            game.Frame();
            r->Finish();
            cpuMs += threadCpuMs() - c0;
            triangles += double(r->lastTriangleCount());
            placed += double(r->lastPlacedCount());
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            flightMs += frames.back();
        }
        state.SetIterationTime(flightMs / 1000.0);  // the flight alone, not the boot before it
        if (!flightOver()) state.SkipWithError("the flight did not end within 300 s");
        distance = lt::GameManager::Instance()->distance();
        game.world().SetRenderer(nullptr);
        game.Shutdown();
        std::filesystem::remove_all(options.dataDir);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_ms"] = bench::Percentile(frames, 0.5);
    state.counters["p95_ms"] = bench::Percentile(frames, 0.95);
    state.counters["p99_ms"] = bench::Percentile(frames, 0.99);
    state.counters["max_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["distance_m"] = distance;
    state.counters["cpu_ms_per_frame"] = frames.empty() ? 0 : cpuMs / double(frames.size());
    state.counters["triangles_per_frame"] = frames.empty() ? 0 : triangles / double(frames.size());
    state.counters["placed_per_frame"] = frames.empty() ? 0 : placed / double(frames.size());
    state.SetLabel("goal: p95 < 16.7 ms at 1080x1920");
}
BENCHMARK(BM_FlightFrames)
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 100})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One mid-flight frame on the HIGH profile drawn again and again with the world held still:
// the renderer's passes without the game's logic. `all_cpu_ms` is the CPU time of all the
// process's threads (the rasteriser's too) per frame, steadier than the wall time on a shared
// machine; `ui_layer_px`, the pixels the cached UI layer was composited over.
void BM_StillFlightFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    auto window = OpenWindow(w, h, state);
    if (!window) return;
    std::string error;
    engine::Log::SetQuiet(true);
    const app::Options options = bench::LaunchOptions("still");
    app::GameApp game(options);
    engine::GlRenderer* r = BootOnHigh(game, *window, &error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* ui = lt::UIManager::Instance();
    ui->igui->FreezeBarAt(0.95f);
    ui->igui->Throw();
    bench::RunUntil(
        game, [] { return false; }, 2.0);  // well into the flight
    auto processCpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
    };
    for (int i = 0; i < 10; ++i) {  // the UI settles into its layer
        r->Render(game.world());
        r->Finish();
    }
    std::vector<double> frames;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r->Render(game.world());
        r->Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double cpuMs = processCpuMs() - cpu0;
    std::sort(frames.begin(), frames.end());
    state.counters["min_ms"] = frames.empty() ? 0 : frames.front();
    state.counters["p50_ms"] = bench::Percentile(frames, 0.5);
    state.counters["all_cpu_ms"] = frames.empty() ? 0 : cpuMs / double(frames.size());
    state.counters["ui_layer_px"] = double(r->lastUiLayerPixels());
    game.world().SetRenderer(nullptr);
    game.Shutdown();
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_StillFlightFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The renderer alone: clear, empty passes and the blit to the window.
void BM_EmptyFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    auto window = OpenWindow(w, h, state);
    if (!window) return;
    engine::World world;
    std::string error;
    auto renderer = window->CreateRenderer(&error);
    engine::GlRenderer* r = renderer.get();
    r->directToWindow = state.range(2) != 0;
    window->PollEvents(world);
    for (auto _ : state) {
        r->Render(world);
        r->Finish();
    }
}
// Third argument: 1 draws straight into the window's buffer (no own framebuffer, no blit).
BENCHMARK(BM_EmptyFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
