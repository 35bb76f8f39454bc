#include "app/WindowLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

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

int RunWindowed(GameApp& game, const WindowOptions& options) {
    if (!game.running()) {
        std::cerr << "longtoss: the game is not booted\n";
        return 2;
    }
    engine::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    std::string error;
    auto window = engine::Window::Open(config, &error);
    if (!window) {
        std::cerr << "longtoss: " << error << "\n";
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
    uint64_t installedWorld = 0;
    engine::GlRenderer* renderer = nullptr;
    auto last = Clock::now();
    int rc = 0;
    for (int frame = 1; !gInterrupted && game.running(); ++frame) {
        engine::World& world = game.world();
        // A restart makes a new world: give it a renderer of its own.
        if (world.id() != installedWorld || !renderer) {
            auto r = window->CreateRenderer(&error);
            if (!r) {
                std::cerr << "longtoss: " << error << "\n";
                rc = 3;
                break;
            }
            r->viewSource = options.view;
            renderer = r.get();
            world.SetRenderer(std::move(r));
            installedWorld = world.id();
        }
        const auto start = Clock::now();
        window->PollEvents(world);
        if (world.quitRequested()) break;
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), options.maxFrameTime);
        last = start;
        world.Step(dt);
        // Before the swap: a frame drawn straight into the window lives in the back buffer.
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0 &&
            !options.screenshotDir.empty())
            SaveNumberedScreenshot(*renderer, options.screenshotDir, frame);
        window->SwapBuffers();
        if (world.quitRequested() || (options.maxFrames > 0 && frame >= options.maxFrames)) break;
        if (const int fps = world.time.targetFrameRate; fps > 0)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
    }
    // The renderer's GL objects go while the context is still alive.
    if (game.running()) game.world().SetRenderer(nullptr);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return rc;
}

}  // namespace app
