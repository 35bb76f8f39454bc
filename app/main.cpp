// longtoss: the game's program. Headless runs and the script driver live here too.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <SDL.h>
#include "app/Demo.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/SceneView.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"

#include "engine/audio/SdlAudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "platform/SdlVibration.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::SetQuiet(options.quiet || !options.script.empty() || options.demo > 0);

    // A script with a window: every launch (restarts too) draws into it, so `screenshot` works.
    // Declared first so the game (and its renderer) goes before the window's context.
    std::unique_ptr<engine::Window> scriptWindow;
    app::GameApp game(options);
    std::string error;
    if (!options.headless && !options.script.empty()) {
        engine::WindowConfig config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        scriptWindow = engine::Window::Open(config, &error);
        if (!scriptWindow) {
            std::cerr << "longtoss: " << error << "\n";
            return 3;
        }
        game.onWorldCreated = [&scriptWindow](engine::World& w) {
            std::string why;
            if (auto r = scriptWindow->CreateRenderer(&why)) {
                r->viewSource = app::SceneView;
                w.SetRenderer(std::move(r));
            } else {
                engine::Log::Error(why);
            }
            engine::Window* win = scriptWindow.get();
            w.onPollEvents = [win, &w] { win->PollEvents(w); };
        };
        // --screenshot-every: the script's frames are numbered on across restarts.
        if (options.screenshotEvery > 0) {
            std::error_code ec;
            std::filesystem::create_directories(options.screenshotDir, ec);
            game.onFrameDone = [&options, frame = int64_t{0}](engine::World& w) mutable {
                if (++frame % options.screenshotEvery == 0)
                    app::SaveNumberedScreenshot(w.renderer(), options.screenshotDir, frame);
            };
        }
    }
    if (options.headless && options.screenshotEvery > 0)
        std::cerr << "longtoss: --screenshot-every needs a window; headless runs draw nothing\n";
    // Sound with a window: SDL2_mixer (SDL's dummy driver when the machine has no sound device).
    // Vibration with a window: a game pad's rumble where there is one.
    std::unique_ptr<platform::SdlVibration> rumble;
    if (!options.headless) {
        rumble = std::make_unique<platform::SdlVibration>();
        platform::SetVibration(rumble.get());
    }
    if (!options.headless) {
        auto previous = game.onWorldCreated;
        game.onWorldCreated = [previous](engine::World& w) {
            if (previous) previous(w);
            // The device's memory for the quality pick (the graphics memory keeps its default:
            // GL has no portable way to ask).
            if (const int ram = SDL_GetSystemRAM(); ram > 0) w.screen().systemMemorySize = ram;
            std::string why;
            if (auto device = engine::SdlAudioSystem::Open(&why))
                w.SetAudio(std::move(device));
            else
                engine::Log::Warning(why + "; the game stays silent");
        };
    }
    if (!game.Boot(&error)) {
        std::cerr << "longtoss: " << error << "\n";
        return 2;
    }

    if (!options.headless && options.script.empty() && options.demo == 0) {
        app::WindowOptions wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        wo.fullscreen = options.fullscreen;
        wo.screenshotEvery = options.screenshotEvery;
        wo.screenshotDir = options.screenshotDir;
        wo.view = app::SceneView;
        const int rc = app::RunWindowed(game, wo);
        game.Shutdown();
        return rc;
    }

    if (options.demo > 0) {
        const int rc = app::PlayDemo(game, options.demo, std::cout);
        game.Shutdown();
        return rc;
    }

    if (!options.script.empty()) {
        app::ScriptDriver driver(game, std::cout, std::cerr);
        int rc = 0;
        if (options.script == "-") {
            rc = driver.Run(std::cin);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::cerr << "longtoss: cannot open script " << options.script << "\n";
                return 2;
            }
            rc = driver.Run(file);
        }
        // The renderer's GL objects go while the window's context is alive.
        if (game.running()) game.world().SetRenderer(nullptr);
        game.Shutdown();
        return rc;
    }

    // Headless without a script: run until interrupted or the game quits.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop && !game.world().quitRequested())
        game.Frame();
    game.Shutdown();
    return 0;
}
