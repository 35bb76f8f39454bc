// Frame time of the GL renderer on the game's main screen (world, HUD, panels) at phone
// resolutions, through SDL's offscreen EGL driver; glFinish per frame so the GPU (llvmpipe
// here) work is counted. Also the renderer alone on an empty world, the floor of a frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

namespace {

std::unique_ptr<engine::Window> OpenWindow(int w, int h, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowConfig config;
    config.width = w;
    config.height = h;
    std::string error;
    auto window = engine::Window::Open(config, &error);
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
