#include <gtest/gtest.h>

#include "platform/SdlVibration.h"

namespace {

// Machines without a game pad (CI) have no haptic device: vibration is then a quiet no-op.
TEST(SdlVibration, WithoutAHapticDeviceNothingHappens) {
    platform::SdlVibration v;
    if (v.available()) GTEST_SKIP() << "this machine has a haptic device";
    v.Vibrate(50);
    v.Vibrate(-1);
    v.Vibrate(int64_t{1} << 40);
    EXPECT_FALSE(v.available());
}

}  // namespace
