#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/SdlVibration.h"

namespace {

// The desktop rumble on any machine, with a game pad or (as in CI) without one: requests of
// any length are safe, and once the rumble is gone the game falls back to the stand-in rather
// than to a dangling service.
TEST(SdlVibration, RequestsAreSafeAndAGoneRumbleHandsTheServiceBack) {
    {
        platform::SdlVibration rumble;
        platform::SetVibration(&rumble);
        ASSERT_EQ(&platform::CurrentVibration(), &rumble);
        for (int64_t ms : {int64_t{50}, int64_t{0}, int64_t{-1}, int64_t{1} << 40})
            platform::CurrentVibration().Vibrate(ms);
    }
    auto* standIn = dynamic_cast<platform::RecordingVibration*>(&platform::CurrentVibration());
    ASSERT_NE(standIn, nullptr);
    standIn->requests.clear();
    platform::CurrentVibration().Vibrate(50);
    EXPECT_EQ(standIn->requests, (std::vector<int64_t>{50}));
}

// A rumble that is not the game's service leaves the service alone when it goes.
TEST(SdlVibration, AnotherServiceStaysWhenARumbleGoes) {
    platform::RecordingVibration other;
    platform::SetVibration(&other);
    { platform::SdlVibration rumble; }
    EXPECT_EQ(&platform::CurrentVibration(), &other);
    platform::SetVibration(nullptr);
}

}  // namespace
