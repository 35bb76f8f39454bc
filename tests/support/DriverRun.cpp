/*
 * Runs one script against a freshly booted game and collects what it printed. The data folder is
 * wiped, seeded and prepared before the game sees it. The driver then reads the script from one
 * string stream and writes to two others, which are turned into dumps and errors after the game is
 * destroyed.
 */
#include "tests/support/DriverRun.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "tests/support/ProfileSeed.h"

namespace testsupport {

DriverRun RunDriverScript(const std::string& tag, uint64_t seed, const std::string& script,
                          StartProfile start,
                          const std::function<void(const std::filesystem::path& dataDir)>& prepare) {
    namespace fs = std::filesystem;
    // The process id keeps parallel test processes apart. Runs in one process with the same tag
    // share the path, hence the wipe before use.
    const fs::path dir = fs::temp_directory_path() / ("lt-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    if (start == StartProfile::LoggedInToday) SeedLoggedInProfile(dir.string(), kDriverClock);
    if (prepare) {
        fs::create_directories(dir);
        prepare(dir);
    }
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    options.seed = seed;
    options.clock = kDriverClock;
    DriverRun run;
    std::ostringstream out, err;
    {
        app::GameApp game(options);
        std::string error;
        // A failed boot leaves exitCode at its initial -1.
        if (!game.Boot(&error)) {
            run.errors = error;
            fs::remove_all(dir);
            return run;
        }
        app::ScriptDriver driver(game, out, err);
        std::istringstream in(script);
        run.exitCode = driver.Run(in);
    }
    run.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') run.dumps.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);
    return run;
}

}  // namespace testsupport
