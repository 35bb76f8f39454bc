#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole road through the script driver: boot, throw, result, continue, main screen,
// coins paid, best stored, profile saved; then a restart finds the same profile.
TEST(RoadOfOneThrow, BootThrowResultContinueAndRestart) {
    const fs::path dir = fs::temp_directory_path() / ("lt-road-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    options.seed = 5;
    options.clock = "2026-12-22T10:00:00";

    std::ostringstream out, err;
    {
        app::GameApp game(options);
        std::string error;
        ASSERT_TRUE(game.Boot(&error)) << error;
        app::ScriptDriver driver(game, out, err);
        std::istringstream script(R"(
wait-state MAIN 30
dump
bar 0.5
tap
wait-state RESULT 120
dump
press Result/cont
wait-state MAIN 30
wait 1
dump
restart
wait-state MAIN 30
dump
)");
        ASSERT_EQ(driver.Run(script), 0) << err.str();
    }
    std::vector<json> d;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        d.push_back(json::parse(line));
    ASSERT_EQ(d.size(), 4u);

    const json& ready = d[0];
    EXPECT_EQ(ready["state"], "MAIN");
    EXPECT_EQ(ready["profile"]["money"], 225);
    EXPECT_EQ(ready["hud"]["coinText"], "225");

    const json& result = d[1];
    EXPECT_EQ(result["state"], "RESULT");
    const int distance = result["game"]["distance"];
    EXPECT_GE(distance, 30);
    EXPECT_LE(distance, 120);
    const int gain = result["game"]["moneyGain"];
    EXPECT_EQ(gain, 2 * static_cast<int>(std::nearbyint(1.1f * static_cast<float>(distance))));
    EXPECT_EQ(result["profile"]["throwCount"], 1);

    const json& back = d[2];
    EXPECT_EQ(back["state"], "MAIN");
    EXPECT_EQ(back["profile"]["money"], 225 + gain);
    EXPECT_EQ(back["profile"]["bestDistance"], distance);
    EXPECT_EQ(back["hud"]["coinText"], std::to_string(225 + gain));
    EXPECT_FALSE(back["game"]["isGameStarted"]);
    // The stored profile is the one in memory.
    EXPECT_EQ(json::parse(back["prefs"]["_data"].get<std::string>()), back["profile"]);

    const json& relaunched = d[3];
    EXPECT_EQ(relaunched["profile"], back["profile"]);
    fs::remove_all(dir);
}

}  // namespace
