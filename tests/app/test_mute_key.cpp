// The desktop's mute key through the whole game: it flips the settings' sound switch on the main
// screen and the pause panel's during a paused flight, and the profile, both switches and the
// analytics say the same each time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DriverRun.h"

namespace {

using nlohmann::json;

// The design event "Sound" values reported, in order (0 on, 1 off).
std::vector<float> SoundReports(const json& dump) {
    std::vector<float> values;
    for (const json& e : dump["analytics"])
        if (e["kind"] == "design" && e["name"] == "Sound")
            values.push_back(e["parameters"]["value"].get<float>());
    return values;
}

TEST(MuteKey, FlipsTheSoundSwitchOnTheMainScreenAndOnThePausePanel) {
    const auto run = testsupport::RunDriverScript("mute-key", 5, R"(wait-state MAIN 60
wait 1
dump Settings/sound/toggle
key mute
wait 0.5
dump Settings/sound/toggle
key mute
wait 0.5
dump Settings/sound/toggle
bar 0.6
tap
wait 2.5
pause
resume
wait 0.5
dump Pause Pause/sound/toggle Settings/sound/toggle
key mute
wait 0.5
dump Pause Pause/sound/toggle Settings/sound/toggle
restart
wait-state MAIN 60
dump Settings/sound/toggle
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 6u);
    const auto sound = [](const json& d) { return d["profile"]["sound"]; };
    const auto isOn = [](const json& d, const char* path) { return d[path]["isOn"]; };

    EXPECT_EQ(sound(run.dumps[0]), true);
    EXPECT_EQ(isOn(run.dumps[0], "Settings/sound/toggle"), true);
    // Main screen: off, then on again; each change reported as the switch's own handler does.
    EXPECT_EQ(sound(run.dumps[1]), false);
    EXPECT_EQ(isOn(run.dumps[1], "Settings/sound/toggle"), false);
    EXPECT_EQ(SoundReports(run.dumps[1]), std::vector<float>{1});
    EXPECT_EQ(sound(run.dumps[2]), true);
    EXPECT_EQ(isOn(run.dumps[2], "Settings/sound/toggle"), true);
    EXPECT_EQ(SoundReports(run.dumps[2]), (std::vector<float>{1, 0}));

    // A paused flight: the pause panel's switch turns, the settings' follows, the panel stays.
    EXPECT_EQ(run.dumps[3]["Pause"]["active"], true);
    EXPECT_EQ(isOn(run.dumps[3], "Pause/sound/toggle"), true);
    EXPECT_EQ(run.dumps[4]["Pause"]["active"], true);
    EXPECT_EQ(isOn(run.dumps[4], "Pause/sound/toggle"), false);
    EXPECT_EQ(isOn(run.dumps[4], "Settings/sound/toggle"), false);
    EXPECT_EQ(sound(run.dumps[4]), false);
    EXPECT_EQ(SoundReports(run.dumps[4]), (std::vector<float>{1, 0, 1}));

    // The choice was stored: the next launch starts muted with the switch showing it.
    EXPECT_EQ(sound(run.dumps[5]), false);
    EXPECT_EQ(isOn(run.dumps[5], "Settings/sound/toggle"), false);
}

}  // namespace
