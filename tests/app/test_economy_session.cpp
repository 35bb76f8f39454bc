#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DriverRun.h"

namespace {

using nlohmann::json;

// A rich profile through the driver: upgrades bought, a long perfect throw paused and resumed in
// flight, two levels gained, and a rewarded ad that doubles the coins of the throw.
TEST(EconomySession, UpgradesPauseLevelUpAndADoubledResult) {
    std::string script =
        "wait-state MAIN 30\npref-string _data "
        "{\"money\":100000,\"lastDayLogin\":1,\"loginCount\":1,\"lastDateLogin\":639334944000000000}"
        "\nrestart\nwait-state MAIN 30\n";
    for (int i = 0; i < 27; ++i)
        script += "press Upgrade/power\n";
    script += R"(dump
ads rewarded ready
bar 0.95
tap
wait 3
pause
wait 1
dump Pause
press Pause/resume
wait-state LEVELUP 200
press LevelUp/cont
wait-state RESULT 10
wait 1
dump Result/doubleCoinAds Result/continueNoAds
ads next earn
press Result/doubleCoinAds
wait 8
wait-state MAIN 30
wait 1
dump
)";
    const auto run = testsupport::RunDriverScript("economy", 3, script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<json>& d = run.dumps;
    ASSERT_EQ(d.size(), 4u);

    // 27 power upgrades: 250 × (1 + 2 + … + 27) coins.
    EXPECT_EQ(d[0]["profile"]["powerLevel"], 28);
    EXPECT_EQ(d[0]["profile"]["money"], 100000 - 250 * (27 * 28 / 2));
    EXPECT_EQ(d[0]["game"]["power"], 55);

    // Paused in flight: the pause panel is up and time stands still.
    EXPECT_TRUE(d[1]["Pause"]["active"]);
    EXPECT_EQ(d[1]["timeScale"], 0.0);
    EXPECT_TRUE(d[1]["game"]["isGameStarted"]);

    const json& result = d[2];
    EXPECT_EQ(result["state"], "RESULT");
    EXPECT_GT(result["game"]["distance"].get<int>(), 400);
    EXPECT_GE(result["profile"]["levelPlayer"].get<int>(), 3);
    EXPECT_TRUE(result["Result/doubleCoinAds"]["active"]);
    EXPECT_FALSE(result["Result/continueNoAds"]["active"]);

    const json& back = d[3];
    const int gain = result["game"]["moneyGain"];
    EXPECT_EQ(back["state"], "MAIN");
    EXPECT_EQ(back["profile"]["money"], result["profile"]["money"].get<int>() + 2 * gain);
}

}  // namespace
