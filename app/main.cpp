// longtoss: the game's program. Headless runs and the script driver live here too.
#include <csignal>
#include <fstream>
#include <iostream>

#include "app/Demo.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/core/Log.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::SetQuiet(options.quiet || !options.script.empty() || options.demo > 0);

    if (!options.headless) {
        std::cerr << "longtoss: the window build is not available yet; running headless.\n";
        options.headless = true;
    }

    app::GameApp game(options);
    std::string error;
    if (!game.Boot(&error)) {
        std::cerr << "longtoss: " << error << "\n";
        return 2;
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
        game.Shutdown();
        return rc;
    }

    // Headless without a script: run until interrupted or the game quits.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop && !game.world().quitRequested()) game.Frame();
    game.Shutdown();
    return 0;
}
