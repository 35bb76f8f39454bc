#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DriverRun.h"

namespace {

using nlohmann::json;

// The driver's replay: a throw keeps its recording, `replay play` shows it in the dump as it
// runs, and the game is where it was when it ends.
TEST(DriverReplay, PlaysTheKeptThrowAndReportsItInTheDump) {
    const auto run = testsupport::RunDriverScript("replay", 3, R"(
wait-state MAIN 30
dump
bar 0.5
tap
wait-state RESULT 120
press Result/cont
wait-state MAIN 30
wait 1
dump
replay play
frames 20
dump
replay wait stopped 30
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    const json& before = run.dumps[0]["replay"];
    EXPECT_EQ(before["present"], false);
    const json& kept = run.dumps[1]["replay"];
    EXPECT_EQ(kept["present"], true);
    EXPECT_EQ(kept["distance"], run.dumps[1]["profile"]["bestDistance"]);
    EXPECT_GT(kept["length"].get<double>(), 1.0);
    EXPECT_EQ(kept["playing"], false);
    const json& playing = run.dumps[2]["replay"];
    EXPECT_EQ(playing["playing"], true);
    EXPECT_GT(playing["position"].get<double>(), 0.0);
    const json& after = run.dumps[3];
    EXPECT_EQ(after["replay"]["playing"], false);
    EXPECT_EQ(after["state"], "MAIN");
    EXPECT_EQ(after["profile"], run.dumps[1]["profile"]);
    EXPECT_EQ(after["camera"], run.dumps[1]["camera"]);
}

// What cannot be done is said, and the script stops there.
TEST(DriverReplay, RefusesWhatCannotBeDone) {
    const std::string afterAThrow =
        "wait-state MAIN 30\nbar 0.5\ntap\nwait-state RESULT 120\npress Result/cont\n"
        "wait-state MAIN 30\n";
    const struct {
        const char* script;
        const char* why;
    } cases[] = {
        {"wait-state MAIN 30\nreplay play\n", "no best throw is kept"},
        {"wait-state MAIN 30\nreplay skip\n", "no replay is playing"},
        {"wait-state MAIN 30\nreplay fly\n", "usage: replay play|skip"},
        {"wait-state MAIN 30\nreplay wait dancing\n", "usage: replay play|skip"},
        {"wait-state MAIN 30\nreplay wait playing 0.5\n", "the replay is not playing"},
    };
    for (const auto& c : cases) {
        const auto run = testsupport::RunDriverScript("replay-refused", 3, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.errors.find(c.why), std::string::npos) << c.script << run.errors;
    }
    // Headless there is nothing to draw a clip with.
    const auto run =
        testsupport::RunDriverScript("replay-clip", 3, afterAThrow + "replay clip /tmp/never.mp4\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("clips need a screen to draw on"), std::string::npos) << run.errors;
}

}  // namespace
