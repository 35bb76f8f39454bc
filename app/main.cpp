// longtoss: the game's program. Headless runs and the script driver live here too.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/Demo.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/SceneView.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"

#include "engine/core/Log.h"
#include "platform/desktop/SdlHost.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

// The desktop host for these options: a window for play and for a script that is not headless
// (every launch, restarts too, draws into it, so `screenshot` works); sound, a game pad's rumble
// and the system's memory unless headless.
platform::HostConfig HostConfigFor(const app::Options& options) {
    platform::HostConfig config;
    config.headless = options.headless;
    if (!options.headless && (!options.script.empty() || options.demo == 0)) {
        platform::WindowConfig window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen && options.script.empty();
        config.window = window;
    }
    return config;
}

// A launch that cannot start says why on standard error and, when it was to open the game's
// window (started from the menu, say, where nobody reads standard error), in a message box too.
int StartFailed(const app::Options& options, const std::string& error) {
    std::cerr << "longtoss: " << error << "\n";
    if (!options.headless && options.script.empty() && options.demo == 0)
        platform::SdlHost::ShowErrorBox("Long Toss", "Long Toss cannot start: " + error + ".");
    return 2;
}

int RunScript(app::GameApp& game, const std::string& script) {
    app::ScriptDriver driver(game, std::cout, std::cerr);
    if (script == "-") return driver.Run(std::cin);
    std::ifstream file(script);
    if (!file) {
        std::cerr << "longtoss: cannot open script " << script << "\n";
        return 2;
    }
    return driver.Run(file);
}
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::SetQuiet(options.quiet || !options.script.empty() || options.demo > 0);

    // Declared first so the game (and its renderer) goes before the window's context.
    std::unique_ptr<platform::SdlHost> host;
    app::GameApp game(options);
    std::string error;
    // The data folder before the window: a second copy stops without opening one.
    if (!game.ClaimDataDir(&error)) return StartFailed(options, error);
    host = platform::SdlHost::Open(HostConfigFor(options), &error);
    if (!host) {
        std::cerr << "longtoss: " << error << "\n";
        return 3;
    }
    game.UseHost(*host, app::SceneView);
    if (options.headless && options.screenshotEvery > 0)
        std::cerr << "longtoss: --screenshot-every needs a window; headless runs draw nothing\n";
    // --screenshot-every with a script: its frames are numbered on across restarts.
    if (host->window() && !options.script.empty() && options.screenshotEvery > 0) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotDir, ec);
        game.onFrameDone = [&options, frame = int64_t{0}](engine::World& w) mutable {
            if (++frame % options.screenshotEvery == 0)
                (void)app::SaveNumberedScreenshot(w.renderer(), options.screenshotDir,
                                                  frame);  // it logs why not
        };
    }
    if (!game.Boot(&error)) return StartFailed(options, error);

    if (!options.headless && options.script.empty() && options.demo == 0) {
        app::WindowOptions wo;
        wo.screenshotEvery = options.screenshotEvery;
        wo.screenshotDir = options.screenshotDir;
        const int rc = app::RunWindowed(game, *host, wo);
        game.Shutdown();
        return rc;
    }

    if (options.demo > 0) {
        const int rc = app::PlayDemo(game, options.demo, std::cout);
        game.Shutdown();
        return rc;
    }

    if (!options.script.empty()) {
        const int rc = RunScript(game, options.script);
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
