// Frame time of the main screen with and without the cross-promotion video playing, in the
// same run: the booted game drawn by the GL renderer offscreen (glFinish per frame), its video
// streamed from the local cross-promotion server on 127.0.0.1 and decoded on its own thread.
// The difference is the frame's share of the video: taking a decoded frame when one is ready,
// its texture upload, and the panel's quads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench/GameBench.h"
#include "engine/core/Log.h"
#include "game/services/CPVideo.h"
#include "game/services/SDKController.h"
#include "tools/cpserver/CrossPromoServer.h"

namespace {

void BM_MainScreenFrame(benchmark::State& state) {
    const bool video = state.range(0) != 0;
    engine::Log::SetQuiet(true);
    cpserver::CrossPromoServer server({LT_BINARY_DIR "/cpvideos"});
    if (!server.Start()) return state.SkipWithError("cannot start the cross-promotion server");
    setenv("LONGTOSS_CP_SERVER", server.base().c_str(), 1);
    std::string error;
    auto window = bench::OpenWindow(540, 960, &error);
    if (!window) return state.SkipWithError(error.c_str());
    app::Options options = bench::LaunchOptions(video ? "cpvideo-on" : "cpvideo-off");
    app::GameApp game(options);
    if (!game.Boot(&error)) return state.SkipWithError(error.c_str());
    engine::GlRenderer* r = bench::InstallRenderer(*window, game, &error);
    if (!r) return state.SkipWithError(error.c_str());
    if (!bench::RunUntil(game, bench::Booted, 60)) return state.SkipWithError("the game did not boot");
    auto* sdk = lt::SDKController::Instance();
    // The list arrives over the loopback; then the main screen is entered again with it.
    for (int i = 0; i < 400 && (sdk->fetching() || !sdk->cpApps); ++i) {
        game.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    lt::UIManager::Instance()->StateUpdate(lt::UIManager::STATES::MAIN);
    lt::CPVideo* cp = sdk->cpVideo.get();
    if (!video) sdk->HideCPVideo();
    for (int i = 0; video && i < 400 && cp->framesShown() < 2; ++i) {
        game.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (video && cp->framesShown() < 2) return state.SkipWithError("the video did not play");
    const int framesBefore = cp->framesShown();
    for (auto _ : state) {
        game.Frame();
        r->Finish();
    }
    state.counters["videoFrames"] = cp->framesShown() - framesBefore;
    state.counters["playing"] = cp->playing();
    game.world().SetRenderer(nullptr);
    game.Shutdown();
    unsetenv("LONGTOSS_CP_SERVER");
    std::filesystem::remove_all(options.dataDir);
}
// 0: the panel hidden; 1: the video playing.
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
