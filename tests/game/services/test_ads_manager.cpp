// The ad manager before an ad network is wired: nothing fills, the counters and flags behave.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/services/AdsManager.h"
#include "tests/support/TestWorld.h"

namespace {

class AdsManagerTest : public testsupport::WorldTest {
  protected:
    lt::AdsManager* ads = Object("SDKController")->AddComponent<lt::AdsManager>();
};

// Both callbacks set the same flag, so running either one when no video can be shown fails the
// test.
TEST_F(AdsManagerTest, NoRewardedVideoIsReadyAndEachAskRequestsOne) {
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    // Each ask that finds no video counts one request, so two asks give 2.
    EXPECT_EQ(ads->rewardedRequests, 2);
    bool ran = false;
    // The audio is paused beforehand so that the last check has something to show: a show without
    // a video must leave the sound running.
    world.audio().SetPaused(true);
    ads->ShowRewardedVideo([&] { ran = true; }, [&] { ran = true; });
    Frames(3);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(world.audio().paused());
}

TEST_F(AdsManagerTest, PacingCounterSaturatesAtThreeAndAnUnloadedShowLeavesIt) {
    // The fourth call expects 3 again because the counter stops there.
    for (int expected : {1, 2, 3, 3}) {
        ads->AddInterstitialCountTrigger();
        EXPECT_EQ(ads->intCount, expected);
    }
    // Starting at 1, below the cap, exposes a failed show that resets the counter as well as one
    // that raises it.
    ads->intCount = 1;
    ads->ShowInterstitial();
    EXPECT_EQ(ads->intCount, 1);
    EXPECT_EQ(ads->interstitialCount, 0);
    EXPECT_EQ(ads->interstitialRequests, 1);
}

TEST_F(AdsManagerTest, BannerFlagAndAudioPause) {
    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerShown);
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerShown);
    ads->DisableSoundForAds(true);
    EXPECT_TRUE(world.audio().paused());
    ads->DisableSoundForAds(false);
    EXPECT_FALSE(world.audio().paused());
}

}  // namespace
