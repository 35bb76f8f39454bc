#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DriverRun.h"

namespace {

using nlohmann::json;

std::vector<json> RunScript(const std::string& tag, uint64_t seed, const std::string& script,
                            std::string* errors) {
    auto run = testsupport::RunDriverScript(tag, seed, script);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    *errors = run.errors;
    return run.dumps;
}

// 100,000 coins of upgrades, a short throw left without an ad, then a perfect throw paused and
// resumed in flight that passes 1,000 m riding birds and smashing, levels up, and is tripled by
// a watched rewarded ad. Headless runs repeat exactly for a seed; this seed's flight rides birds.
TEST(LivingWorldSession, UpgradesBirdsSmashesLevelsAndTripleCoins) {
    std::string script =
        "wait-state MAIN 30\npref-string _data "
        "{\"money\":100000,\"lastDayLogin\":1,\"loginCount\":1,\"lastDateLogin\":639334944000000000}"
        "\nrestart\nwait-state MAIN 30\n";
    for (int i = 0; i < 26; ++i)
        script += "press Upgrade/power\n";
    script += R"(press Upgrade/bounce
dump
bar 0.3
tap
wait-state RESULT 120
wait 1
press Result/cont
wait-state MAIN 30
wait 1
ads rewarded ready
bar 0.95
tap
wait 4
pause
wait 1
dump Pause
press Pause/resume
wait-state LEVELUP 300
dump
press LevelUp/cont
wait-state RESULT 10
wait 1
dump Result/tripleCoinAds Result/doubleCoinAds
ads next earn
press Result/tripleCoinAds
wait 8
wait-state MAIN 30
wait 1
dump
)";
    std::string errors;
    const auto d = RunScript("living", 14, script, &errors);
    ASSERT_EQ(d.size(), 5u) << errors;

    EXPECT_EQ(d[0]["profile"]["powerLevel"], 27);
    EXPECT_EQ(d[0]["profile"]["bounceLevel"], 2);
    EXPECT_EQ(d[0]["profile"]["money"], 100000 - 250 * (26 * 27 / 2) - 300);

    EXPECT_TRUE(d[1]["Pause"]["active"]);
    EXPECT_EQ(d[1]["timeScale"], 0.0);

    const json& landed = d[2];
    EXPECT_EQ(landed["state"], "LEVELUP");
    EXPECT_GT(landed["game"]["distance"].get<int>(), 1000);
    EXPECT_GE(landed["profile"]["eagleRideCount"].get<int>(), 1);
    EXPECT_GE(landed["profile"]["hitCount"].get<int>(), 1);
    EXPECT_GE(landed["profile"]["levelPlayer"].get<int>(), 6);

    // The short throw was left without an ad, so this result offers triple coins.
    const json& result = d[3];
    EXPECT_TRUE(result["Result/tripleCoinAds"]["active"]);
    EXPECT_FALSE(result["Result/doubleCoinAds"]["active"]);
    const int gain = result["game"]["moneyGain"];
    const int before = result["profile"]["money"];

    const json& back = d[4];
    EXPECT_EQ(back["state"], "MAIN");
    EXPECT_EQ(back["profile"]["money"], before + 3 * gain);
    EXPECT_EQ(back["game"]["moneyGain"], 3 * gain);
}

// The ad as the player sees it: a full-screen card with a countdown, closed early.
TEST(LivingWorldSession, ARewardedVideoClosedEarlyPaysThePlainCoins) {
    std::string errors;
    const auto d = RunScript("adcard", 2, R"(wait-state MAIN 30
ads rewarded ready
bar 0.5
tap
wait-state RESULT 120
wait 1
dump
press Result/doubleCoinAds
wait 2
dump AdCanvas/card AdCanvas/countdown
press AdCanvas/close
wait 1
dump AdCanvas/card
wait-state MAIN 30
wait 1
dump
)",
                             &errors);
    ASSERT_EQ(d.size(), 4u) << errors;
    EXPECT_TRUE(d[1]["AdCanvas/card"]["active"]);
    EXPECT_EQ(d[1]["AdCanvas/countdown"]["text"].get<std::string>().rfind("Reward in ", 0), 0u);
    EXPECT_FALSE(d[2]["AdCanvas/card"]["active"]);
    // The plain coins of the distance on top of what the throw smashed (paid in flight).
    const int hits = d[0]["game"]["moneyHit"];
    EXPECT_EQ(d[3]["profile"]["money"], 225 + hits + d[3]["game"]["moneyGain"].get<int>());
}

}  // namespace
