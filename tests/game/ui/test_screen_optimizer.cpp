// The resolution optimizer: 3 s of measured frames after it is switched on, then the resolution
// scaled by the rate against 30 frames per second, with a 40 % floor.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/ui/ScreenOptimizer.h"
#include "tests/support/TestWorld.h"

namespace {

class ScreenOptimizerTest : public testsupport::WorldTest {
  protected:
    lt::ScreenOptimizer* Start(int width, int height) {
        world.screen().SetWindowSize(width, height);
        auto* so = Object("UIManager")->AddComponent<lt::ScreenOptimizer>();
        Frames(1);
        return so;
    }
};

TEST_F(ScreenOptimizerTest, TheMeasuredRateScalesTheResolutionOnce) {
    struct Row {
        float fps;
        int width, height;
    };
    // 30 keeps the size; 20 is two thirds in 32-bit arithmetic (720, not 721); 8 hits the floor.
    for (const Row& r : {Row{30, 1080, 2340}, Row{60, 1080, 2340}, Row{20, 720, 1560}, Row{8, 432, 936}}) {
        SCOPED_TRACE(r.fps);
        world.screen().SetWindowSize(1080, 2340);
        auto* so = Start(1080, 2340);
        so->checkFPS = true;
        Seconds(3.0, 1.0f / r.fps);
        Frames(2, 1.0f / r.fps);
        EXPECT_TRUE(so->decided());
        EXPECT_FALSE(so->checkFPS);
        EXPECT_EQ(world.screen().renderWidth, r.width);
        EXPECT_EQ(world.screen().renderHeight, r.height);
        so->gameObject().SetActive(false);
    }
}

TEST_F(ScreenOptimizerTest, TwentyFramesASecondIsTwoThirdsExactly) {
    auto* so = Start(1080, 2340);
    so->ChangeScreenResolution(20.0f);
    EXPECT_EQ(world.screen().renderWidth, 720);
    EXPECT_EQ(world.screen().renderHeight, 1560);
}

TEST_F(ScreenOptimizerTest, ARateIsRoundedUpAndNothingIsMeasuredUntilSwitchedOn) {
    EXPECT_FLOAT_EQ(lt::ScreenOptimizer::ScaleFor(24.2f), 25.0f / 30.0f);
    EXPECT_FLOAT_EQ(lt::ScreenOptimizer::ScaleFor(29.01f), 1.0f);
    EXPECT_FLOAT_EQ(lt::ScreenOptimizer::ScaleFor(0.0f), 0.4f);
    auto* so = Start(1080, 1920);
    Seconds(5.0, 0.1f);  // 10 frames a second, but nobody asked
    EXPECT_FALSE(so->decided());
    EXPECT_EQ(world.screen().renderWidth, 1080);
    // Paused time does not measure.
    so->checkFPS = true;
    world.time.timeScale = 0;
    Seconds(5.0, 0.1f);
    EXPECT_FALSE(so->decided());
}

}  // namespace
