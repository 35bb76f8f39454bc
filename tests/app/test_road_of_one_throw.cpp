#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DriverRun.h"

namespace {

using nlohmann::json;

// The whole road through the script driver: boot, throw, result, continue, main screen,
// coins paid, best stored, profile saved; then a restart finds the same profile.
TEST(RoadOfOneThrow, BootThrowResultContinueAndRestart) {
    const auto run = testsupport::RunDriverScript("road", 5, R"(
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
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<json>& d = run.dumps;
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

    // What the throw smashed on the way was paid at once, 750 a hit.
    const int hits = result["game"]["moneyHit"];
    EXPECT_EQ(hits % 750, 0);
    EXPECT_EQ(result["profile"]["money"], 225 + hits);

    const json& back = d[2];
    EXPECT_EQ(back["state"], "MAIN");
    EXPECT_EQ(back["profile"]["money"], 225 + hits + gain);
    EXPECT_EQ(back["profile"]["bestDistance"], distance);
    EXPECT_EQ(back["hud"]["coinText"], std::to_string(225 + hits + gain));
    EXPECT_FALSE(back["game"]["isGameStarted"]);
    // The stored profile is the one in memory.
    EXPECT_EQ(json::parse(back["prefs"]["_data"].get<std::string>()), back["profile"]);

    const json& relaunched = d[3];
    EXPECT_EQ(relaunched["profile"], back["profile"]);
}

}  // namespace
