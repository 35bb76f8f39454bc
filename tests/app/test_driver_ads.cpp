// The driver's `ads` command and dump member against a booted game.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DriverAds.h"
#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "engine/core/World.h"
#include "game/services/AdsManager.h"
#include "platform/AdNetworkLocal.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

// Boots a seeded game for each test and drives it from two sides: script lines go through the
// driver, while the ads object found in the game's world is called directly. Both must agree with
// the local ad network, which outlives a single game and is therefore reset around each test.
class DriverAdsTest : public ::testing::Test, public testsupport::BootedGame {
  protected:
    DriverAdsTest() : BootedGame("ads") {}
    void SetUp() override {
        // Comes before Launch, since the boot already loads ads from this network.
        platform::ResetAdNetwork(3);
        options.seed = 5;
        testsupport::SeedLoggedInProfile(options.dataDir, options.clock);
        Launch();
        // A fatal failure inside Launch returns only from Launch, so it is checked here before
        // game is dereferenced.
        if (HasFatalFailure()) return;
        driver = std::make_unique<app::ScriptDriver>(*game, out, err);
        app::RegisterAdsCommands(*driver);
        Run("wait-state MAIN 30");
        ads = game->world().FindObjectOfType<lt::AdsManager>(true);
        ASSERT_TRUE(ads);
    }
    void TearDown() override {
        // The driver was built on *game, so it goes first; the network is reset once no game is
        // left to use it.
        driver.reset();
        game.reset();
        platform::ResetAdNetwork();
    }
    void Run(const std::string& line) {
        std::string why;
        ASSERT_TRUE(driver->Execute(line, why)) << line << ": " << why;
    }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::string Refused(const std::string& line) {
        std::string why;
        EXPECT_FALSE(driver->Execute(line, why)) << line;
        return why;
    }
    platform::LocalAdNetwork& Net() { return *platform::LocalAds(); }

    std::ostringstream out, err;
    std::unique_ptr<app::ScriptDriver> driver;
    // Not owned: it belongs to the game's world and dangles once TearDown resets game.
    lt::AdsManager* ads = nullptr;
};

TEST_F(DriverAdsTest, FillWordsSetTheNetworkAndReadyLoadsAtOnce) {
    Run("ads rewarded none");
    Run("ads interstitial none");
    // The ones loaded at boot stay; their successors do not fill.
    ads->RequestRewardedVideo();
    ads->RequestInterstitial();
    Run("wait 3");
    EXPECT_FALSE(ads->rewardedVideo);
    EXPECT_FALSE(ads->InterstitialLoaded());
    EXPECT_EQ(app::AdsDump()["rewardedReady"], false);
    // Without a frame in between.
    Run("ads rewarded ready");
    Run("ads interstitial ready");
    EXPECT_EQ(app::AdsDump()["rewardedReady"], true);
    EXPECT_TRUE(ads->IsLoadedInterstitial());
    EXPECT_EQ(Net().fill(platform::AdFormat::Rewarded), platform::LocalAdNetwork::Fill::Ready);
    Run("ads rewarded auto");
    EXPECT_EQ(Net().fill(platform::AdFormat::Rewarded), platform::LocalAdNetwork::Fill::Auto);
}

TEST_F(DriverAdsTest, NextDecidesTheVideoAndCloseEndsIt) {
    struct Case {
        const char* script;
        // Expected callback counts: a cancel or an early close gives 0 and 1, an earned reward 1
        // and 0, and a failed show calls neither.
        int earned, cancelled;
    } cases[] = {
        {"ads next cancel", 0, 1}, {"ads next earn", 1, 0}, {"ads close", 0, 1}, {"ads next fail", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Run("ads rewarded ready");
        int earned = 0, cancelled = 0;
        const bool closeByHand = std::string(c.script) == "ads close";
        // The next words must be set before the show, but close needs an ad already on screen, so
        // it runs ten frames after.
        if (!closeByHand) Run(c.script);
        ads->ShowRewardedVideo([&] { ++earned; }, [&] { ++cancelled; });
        if (closeByHand) {
            Run("frames 10");
            Run(c.script);
        }
        // The callbacks hold references to this pass's counters, so the video has to end before
        // the pass does.
        Run("wait 7");
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_FALSE(Net().fullScreen());
    }
}

TEST_F(DriverAdsTest, DumpMembersAndRefusals) {
    const auto d = app::AdsDump();
    ASSERT_TRUE(d.is_object());
    std::vector<std::string> keys;
    for (const auto& [k, v] : d.items())
        keys.push_back(k);
    // The comparison includes the order, which is not alphabetical, so the dump has to keep its
    // members as inserted.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"intCount", "interstitialCount", "bannerShown", "rewardedReady"}));
    EXPECT_EQ(d["bannerShown"], ads->bannerShown);
    ads->AddInterstitialCountTrigger();
    // d is a copy taken before the trigger, so the new count needs a fresh dump.
    EXPECT_EQ(app::AdsDump()["intCount"], 1);

    EXPECT_NE(Refused("ads rewarded maybe").find("ready, none or auto"), std::string::npos);
    EXPECT_NE(Refused("ads next win").find("earn, cancel or fail"), std::string::npos);
    // A wrong last word is answered with the allowed words, an unknown ad kind or a bare command
    // with the usage.
    EXPECT_NE(Refused("ads video ready").find("usage"), std::string::npos);
    EXPECT_NE(Refused("ads").find("usage"), std::string::npos);
    EXPECT_NE(Refused("ads close").find("no full-screen ad"), std::string::npos);
}

}  // namespace
