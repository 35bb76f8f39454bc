// The throw recorder: what recording costs a frame, and how many bytes a throw takes (a
// first player's throw and a strong one of about 3 km), headless on a fresh data folder; and
// how long writing a replay as a clip takes against the clip's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "game/ball/Ball.h"
#include "game/ball/FlightRecorder.h"
#include "game/ball/FlightRecording.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/FlightReplay.h"
#include "game/ui/ReplayClip.h"
#include "game/ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// A thrower of `powerLevel` launched on a fresh data folder throws once at `bar`; true once the
// throw's result (or level-up) is up.
bool ThrowToResult(app::GameApp& game, int powerLevel, float bar) {
    bench::WriteThrower(game.options().dataDir, powerLevel);
    if (!game.Boot()) return false;
    auto* ui = lt::UIManager::Instance();
    if (!bench::RunUntil(
            game, [&] { return bench::Booted() && ui->igui; }, 100))
        return false;
    bench::RunUntil(
        game, [] { return false; }, 2);
    ui->igui->FreezeBarAt(bar);
    ui->igui->Throw();
    // A throw past the level's goal shows the level-up first.
    return bench::RunUntil(
        game,
        [&] {
            return ui->curState == lt::UIManager::STATES::RESULT ||
                   ui->curState == lt::UIManager::STATES::LEVELUP;
        },
        300);
}

// One throw at `bar` by a thrower of `powerLevel`; the recorder's figures as counters.
void BM_RecordThrow(benchmark::State& state, int powerLevel, float bar, uint64_t seed) {
    for (auto _ : state) {
        app::Options o = bench::LaunchOptions("replay", seed);
        app::GameApp game(o);
        lt::FlightRecorder* rec =
            ThrowToResult(game, powerLevel, bar) ? lt::FlightRecorder::Instance() : nullptr;
        if (!rec || !rec->last()) {
            state.SkipWithError("the throw did not end");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<uint8_t> bytes = lt::EncodeRecording(*rec->last());
        const double encodeMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const auto& cost = rec->cost();
        state.counters["distance_m"] = rec->last()->distance;
        state.counters["steps"] = static_cast<double>(rec->last()->frames.size());
        state.counters["bytes"] = static_cast<double>(bytes.size());
        state.counters["record_us_per_frame"] = cost.frames ? 1e6 * cost.seconds / cost.frames : 0;
        state.counters["record_max_frame_us"] = 1e6 * cost.maxFrameSeconds;
        state.counters["encode_ms"] = encodeMs;
        state.counters["save_ms"] = 1e3 * cost.saveSeconds;
        game.Shutdown();
        fs::remove_all(o.dataDir);
    }
    state.SetLabel("goal: <= 20 us a frame; <= 16 KB typical, <= 64 KB for 3 km");
}

// The replay of one throw written as a clip, offscreen at the clip's size: the time it takes over
// the clip's own length. The throw flies headless; the renderer joins for the clip.
void BM_ClipExport(benchmark::State& state, int powerLevel, float bar, uint64_t seed) {
    std::string error;
    auto window = bench::OpenWindow(540, 960, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        app::Options o = bench::LaunchOptions("clip", seed);
        app::GameApp game(o);
        lt::FlightRecorder* rec =
            ThrowToResult(game, powerLevel, bar) ? lt::FlightRecorder::Instance() : nullptr;
        if (!rec || !rec->best() || !bench::InstallRenderer(*window, game, &error)) {
            state.SkipWithError("no kept throw or no renderer");
            return;
        }
        lt::FlightReplay* player = lt::FlightReplay::Instance();
        const fs::path file = fs::path(o.dataDir) / "bench.mp4";
        const auto t0 = std::chrono::steady_clock::now();
        if (!player->PlayBest() || !player->SaveClip(file)) {
            state.SkipWithError(("no clip: " + player->clipError()).c_str());
            return;
        }
        while (player->exporting())
            game.Frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double clipSeconds =
            lt::ReplayClip::FrameCount(rec->best()->seconds()) / double(lt::ReplayClip::FPS);
        state.counters["clip_s"] = clipSeconds;
        state.counters["export_s"] = seconds;
        state.counters["export_per_clip_s"] = seconds / clipSeconds;
        state.counters["mp4_kb"] = fs::exists(file) ? double(fs::file_size(file)) / 1024.0 : 0;
        game.world().SetRenderer(nullptr);
        game.Shutdown();
        fs::remove_all(o.dataDir);
    }
    state.SetLabel("goal: export <= 2x the clip's length");
}

}  // namespace

BENCHMARK_CAPTURE(BM_ClipExport, typical, 1, 0.5f, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClipExport, three_km, 60, 0.95f, 7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordThrow, typical, 1, 0.5f, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordThrow, three_km, 60, 0.95f, 7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordThrow, five_km, 100, 0.95f, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
