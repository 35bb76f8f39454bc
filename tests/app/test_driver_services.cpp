// The driver's `net` and `games` commands and the `services` member of its dump.
#include <gtest/gtest.h>

#include "platform/WebRequest.h"
#include "tests/support/DriverRun.h"

namespace {

// The five dumps mark the stages of one script: s(0) after an offline restart, s(1) after a
// refused sign-in and a leaderboard press, s(2) after two more presses with sign-in accepted, s(3)
// after the back key and s(4) with the network on again.
TEST(DriverServices, NetSwitchesReachabilityAndTheDumpTellsTheServices) {
    const auto run = testsupport::RunDriverScript("services", 4, R"(
net off
restart
wait-state MAIN 30
wait 4
dump services
games signin refuse
restart
wait-state MAIN 30
wait 4
press Ingame/leaderboardButton
dump services
games signin accept
press Ingame/leaderboardButton
press Ingame/leaderboardButton
frames 1
dump services
key back
dump services
net on
dump services
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 5u);
    const auto s = [&](size_t i) { return run.dumps[i]["services"]; };
    EXPECT_EQ(s(0)["net"], false);
    EXPECT_EQ(s(0)["signedIn"], true) << "the boot's last step signed in";
    EXPECT_TRUE(s(0)["cpApp"].is_null());
    EXPECT_TRUE(s(0)["cpList"].is_null()) << "no network, no cache: no list";
    EXPECT_EQ(s(0)["roll"], 0);
    EXPECT_TRUE(s(0)["leaderboardBest"].is_null());
    EXPECT_EQ(s(0)["achievements"], nlohmann::json::object());
    EXPECT_EQ(s(1)["signedIn"], false);
    // A press while signed out just tries to sign in, and that try was refused, so no screen
    // opens.
    EXPECT_EQ(s(1)["screen"], "none");
    EXPECT_EQ(s(2)["signedIn"], true);
    // It takes both presses: the first signs in and opens nothing, the second opens the board.
    EXPECT_EQ(s(2)["screen"], "leaderboard");
    EXPECT_EQ(s(3)["screen"], "none");
    EXPECT_EQ(run.dumps[3]["state"], "MAIN") << "the back key was the screen's";
    EXPECT_EQ(s(4)["net"], true);
    // Reachability is switched by a free function and not by the run object, so the test leaves it
    // on for whatever follows.
    platform::SetNetworkReachable(true);
}

TEST(DriverServices, WaitServicesRunsFramesUntilTheMemberReadsTheValueOrSaysWhatItIs) {
    const auto ok = testsupport::RunDriverScript("services-wait", 4, R"(
wait-services signedIn true 30
dump services
)");
    ASSERT_EQ(ok.exitCode, 0) << ok.errors;
    ASSERT_EQ(ok.dumps.size(), 1u);
    EXPECT_EQ(ok.dumps[0]["services"]["signedIn"], true);
    EXPECT_GT(ok.dumps[0]["frame"].get<int>(), 30) << "the sign-in comes at the boot's last step";

    // Nothing in this script opens a screen, so the wait runs out after its 2 seconds. The error
    // must name the value read, the value wanted and the limit.
    const auto late =
        testsupport::RunDriverScript("services-wait", 4, "wait-services screen leaderboard 2\n");
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_NE(late.errors.find("services screen is none, not leaderboard, after 2 s"), std::string::npos)
        << late.errors;
}

TEST(DriverServices, BadArgumentsAreRefusedWithTheUsage) {
    for (const char* line : {"net maybe", "net", "games signin", "games signin perhaps",
                             "wait-services screen", "wait-services screen none soon"}) {
        // Each bad line gets a run of its own, because a refused command ends its script with exit
        // code 1 and would hide the lines after it.
        const auto run = testsupport::RunDriverScript("services-bad", 4, std::string(line) + "\n");
        EXPECT_EQ(run.exitCode, 1) << line;
        EXPECT_NE(run.errors.find("usage:"), std::string::npos) << line << ": " << run.errors;
    }
}

}  // namespace
