// The real result screen over the process's local ad network: interstitial pacing across games
// and the rewarded coin offer paid (or not) by the ad's outcome.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "platform/AdNetworkLocal.h"
#include "tests/game/ui/UiFixture.h"

using STATES = lt::UIManager::STATES;

namespace {

using platform::AdFormat;
using Fill = platform::LocalAdNetwork::Fill;

class ResultAdsTest : public uitest::ResultScreenTest {
  protected:
    void SetUp() override {
        platform::ResetAdNetwork(9);
        net = platform::LocalAds();
        net->SetFill(AdFormat::Interstitial, Fill::Ready);
        net->SetFill(AdFormat::Rewarded, Fill::None);
        ResultScreenTest::SetUp();
        ads = world.FindObjectOfType<lt::AdsManager>();
    }
    // Other suites share the process's network: leave a fresh one behind.
    void TearDown() override { platform::ResetAdNetwork(); }

    std::shared_ptr<platform::LocalAdNetwork> net;
    lt::AdsManager* ads = nullptr;
};

// Four games in a row, each leaving with a loaded interstitial. How soon the counter is full
// depends on how often the panel's presentation counts a trigger; once it is, every leave shows one.
TEST_F(ResultAdsTest, ResultScreensShowAnInterstitialOnEveryLeaveOnceThePacingIsFull) {
    ASSERT_TRUE(ads);
    int shown = 0;
    for (int game = 0; game < 4; ++game) {
        SCOPED_TRACE(game + 1);
        ShowResult(100, 12);
        ASSERT_TRUE(Shown(Result().continueNoAds));
        ASSERT_TRUE(Result().continueNoAds->Click());
        bool seen = false;
        for (int f = 0; f < 150; ++f) {
            Frames(1);
            if (auto fs = net->fullScreen()) {
                seen = true;
                EXPECT_EQ(fs->format, AdFormat::Interstitial);
                EXPECT_TRUE(world.audio().paused());
            }
        }
        if (game == 0) {
            EXPECT_FALSE(seen) << "never on the first leave";
        }
        if (shown > 0) {
            EXPECT_TRUE(seen) << "once shown, on every leave";
        }
        shown += seen;
        EXPECT_FALSE(net->fullScreen());
        EXPECT_FALSE(world.audio().paused());
        EXPECT_EQ(gm->resetCount(), game + 1);
    }
    EXPECT_EQ(ads->intCount, 3);
    EXPECT_GE(shown, 2);
    EXPECT_EQ(ads->interstitialCount, shown);
}

struct Offer {
    const char* name;
    const char* outcome;
    int money;  // after the screen, from 100 with 20 earned
    // Leaving with the pacing one short of full: a rewarded ad asks for no interstitial, a
    // video closed early leaves as the continue button does and gets one.
    int pacing;
    int interstitials;
};

TEST_F(ResultAdsTest, TheCoinOfferIsPaidOnlyWhenTheVideoIsWatched) {
    const Offer cases[] = {{"watched", "earn", 140, 2, 0}, {"closed early", "cancel", 120, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net->SetFill(AdFormat::Rewarded, Fill::Ready);
        Frames(1);
        Result().isTripleCoinAds = false;
        ShowResult(100, 20);
        ASSERT_TRUE(Shown(Result().doubleCoinAds));
        ASSERT_TRUE(Result().coinText[0]);
        EXPECT_EQ(Result().coinText[0]->text, "Collect 2x \n40 coins") << "the offer reads what it pays";
        platform::LocalAdNetwork::Outcome o;
        ASSERT_TRUE(platform::LocalAdNetwork::ParseOutcome(c.outcome, o));
        net->ForceNextRewarded(o);
        ads->intCount = 2;
        ads->interstitialCount = 0;
        ASSERT_TRUE(Result().doubleCoinAds->Click());
        ASSERT_TRUE(net->fullScreen());
        Seconds(12.0);
        EXPECT_EQ(gm->Money(), c.money);
        EXPECT_EQ(ads->intCount, c.pacing);
        EXPECT_EQ(ads->interstitialCount, c.interstitials);
        ui->StateUpdate(STATES::MAIN);
        Frames(1);
    }
}

// The ad network runs on real time: a video watched while the game stands paused pays at
// once; the count-up that follows is game time and waits for the pause to end.
TEST_F(ResultAdsTest, AVideoWatchedWhileTheGameIsPausedPays) {
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    Result().isTripleCoinAds = false;
    ShowResult(100, 20);
    ASSERT_TRUE(Shown(Result().doubleCoinAds));
    net->ForceNextRewarded(platform::LocalAdNetwork::Outcome::Earn);
    ASSERT_TRUE(Result().doubleCoinAds->Click());
    ui->PauseGame(true);
    Seconds(5.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(net->fullScreen());
    EXPECT_EQ(gm->Money(), 120);  // the reward's own payment
    EXPECT_EQ(gm->resetCount(), 0);
    ui->PauseGame(false);
    Seconds(3.0);
    EXPECT_EQ(gm->Money(), 140);
    EXPECT_EQ(gm->resetCount(), 1);
}

}  // namespace
