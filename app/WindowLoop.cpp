#include "app/WindowLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "platform/Host.h"

namespace app {

namespace {
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) {
    gInterrupted = 1;
}
}  // namespace

bool SaveNumberedScreenshot(engine::Renderer& renderer, const std::string& dir, int64_t frame) {
    char name[40];
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(frame));
    if (renderer.Screenshot(dir + name)) return true;
    engine::Log::Warning("cannot write a screenshot to " + dir);
    return false;
}

int RunWindowed(GameApp& game, platform::Host& host, const WindowOptions& options) {
    if (!game.running()) {
        std::cerr << "longtoss: the game is not booted\n";
        return 2;
    }
    platform::HostWindow* window = host.window();
    if (!window) {
        std::cerr << "longtoss: no window to run in\n";
        return 3;
    }
    engine::Log::Info("window " + std::to_string(window->pixelWidth()) + "x" +
                      std::to_string(window->pixelHeight()) + ", " + window->description());
    if (options.screenshotEvery > 0 && !options.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotDir, ec);
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int rc = 0;
    for (int frame = 1; !gInterrupted && game.running(); ++frame) {
        engine::World& world = game.world();
        // The host gives every world (a restart makes a new one) a renderer for its window.
        if (std::string_view(world.renderer().name()) == "null") {
            std::cerr << "longtoss: the window has no renderer (see the log)\n";
            rc = 3;
            break;
        }
        const auto start = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), options.maxFrameTime);
        last = start;
        // The frame starts with the host's event pump: a close request ends the run unshown.
        world.Step(dt);
        if (world.quitRequested()) break;
        // Before the swap: a frame drawn straight into the window lives in the back buffer.
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0 &&
            !options.screenshotDir.empty())
            (void)SaveNumberedScreenshot(world.renderer(), options.screenshotDir, frame);  // it logs why not
        window->SwapBuffers();
        if (options.maxFrames > 0 && frame >= options.maxFrames) break;
        if (const int fps = world.time.targetFrameRate; fps > 0)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
    }
    // The renderer's GL objects go while the context is still alive.
    if (game.running()) host.Detach(game.world());
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return rc;
}

}  // namespace app
