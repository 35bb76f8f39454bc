// The ad manager over a local ad network of its own: start-up, pacing, readiness requests, the
// rewarded outcomes and their dispatch on the main thread a frame after the close.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/services/AdsManager.h"
#include "platform/AdNetworkLocal.h"
#include "platform/AnalyticsLog.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::AdFormat;
using Fill = platform::LocalAdNetwork::Fill;
using Outcome = platform::LocalAdNetwork::Outcome;

// The manager and the test share one network object. The test can therefore script fills and
// outcomes, and can go on driving the network after the manager has been destroyed.
class AdsFlowTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        // The analytics log is shared by the whole process, so events of earlier tests are cleared
        // before DesignEvents counts them.
        platform::AnalyticsLog::ClearRecent();
        ads = Object("SDKController")->AddComponent<lt::AdsManager>();
        // Network and app id are set before the first frame, because the manager initialises the
        // network in that frame.
        ads->network = net;
        ads->APP_ID_ANDROID = "app-test";
    }
    bool Paused() { return world.audio().paused(); }
    // Frames until the full-screen ad has gone; false if it stays up for a minute.
    bool FramesUntilClosed() {
        // 1800 frames make up the minute, at 30 frames a second. With no ad on screen it returns
        // true at once and runs no frame, so it can also be called after an advance that showed
        // nothing.
        for (int i = 0; i < 1800; ++i) {
            if (!net->fullScreen()) return true;
            Frames(1);
        }
        return false;
    }
    int DesignEvents(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::AnalyticsLog::Recent())
            n += e.kind == "design" && e.name == name;
        return n;
    }

    std::shared_ptr<platform::LocalAdNetwork> net = platform::LocalAdNetwork::Make(21);
    lt::AdsManager* ads = nullptr;
};

TEST_F(AdsFlowTest, StartInitialisesTheNetworkAndLoadsOneOfEachWithTheBannerHidden) {
    EXPECT_FALSE(net->initialized());
    Frames(1);
    EXPECT_TRUE(net->initialized());
    EXPECT_EQ(net->appId(), "app-test");
    EXPECT_TRUE(net->appMuted());
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(net->loadsStarted(f), 1) << platform::ToString(f);
    // Time for the loads to finish. A loaded banner must still stay hidden until ShowBanner is
    // called.
    Seconds(2.5);
    ASSERT_TRUE(ads->bannerView && ads->bannerView->IsLoaded());
    EXPECT_FALSE(net->bannerVisible());
    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerShown);
    EXPECT_TRUE(net->bannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_FALSE(net->bannerVisible());
}

// Five games in a row, each leaving with a loaded interstitial: the first two only count.
TEST_F(AdsFlowTest, PacingShowsFromTheThirdAdvanceOnAndPausesTheAudioMeanwhile) {
    // The fill is chosen before the first frame, since that frame already starts the loads.
    net->SetFill(AdFormat::Interstitial, Fill::Ready);
    Frames(1);
    const bool shows[] = {false, false, true, true, true};
    int shown = 0;
    for (int game = 0; game < 5; ++game) {
        SCOPED_TRACE(game + 1);
        ASSERT_TRUE(ads->IsLoadedInterstitial());
        ads->ShowInterstitial();
        // The counter stops at its threshold: five advances give 1, 2, 3, 3, 3. An ad shows
        // whenever it stands at 3, so from the third game on there is one each time.
        EXPECT_EQ(ads->intCount, std::min(game + 1, 3));
        ASSERT_EQ(net->fullScreen().has_value(), shows[game]);
        shown += shows[game];
        EXPECT_EQ(ads->interstitialCount, shown);
        EXPECT_EQ(DesignEvents("ShowInterstitial"), shown);
        EXPECT_EQ(Paused(), shows[game]);
        ASSERT_TRUE(FramesUntilClosed());
        // The close reaches the game a frame later: the audio comes back then.
        EXPECT_EQ(Paused(), shows[game]);
        Frames(1);
        EXPECT_FALSE(Paused());
    }
    // Each close asked for the next one.
    EXPECT_EQ(ads->interstitialRequests, 1 + 3);
}

TEST_F(AdsFlowTest, TriggersAdvanceTheSameCounter) {
    net->SetFill(AdFormat::Interstitial, Fill::Ready);
    Frames(1);
    // Two triggers take the counter to 2 without showing anything, and the next ShowInterstitial
    // makes it 3 and shows. The trigger after that leaves it at 3.
    ads->AddInterstitialCountTrigger();
    ads->AddInterstitialCountTrigger();
    EXPECT_FALSE(net->fullScreen());
    ads->ShowInterstitial();
    EXPECT_TRUE(net->fullScreen());
    ads->AddInterstitialCountTrigger();
    EXPECT_EQ(ads->intCount, 3);
}

TEST_F(AdsFlowTest, ShowingWhileNothingIsLoadedRequestsAgainAndMovesNothing) {
    net->SetFill(AdFormat::Interstitial, Fill::None);
    net->SetFill(AdFormat::Rewarded, Fill::None);
    Frames(1);
    Seconds(2.5);
    ASSERT_FALSE(ads->rewardedVideo) << "a failed load drops the rewarded video";
    int earned = 0, cancelled = 0;
    for (int i = 0; i < 3; ++i) {
        // The audio is paused by hand, so the check below proves that a call with nothing to show
        // lifts the pause instead of leaving the game silent.
        world.audio().SetPaused(true);
        const int loads = net->loadsStarted(AdFormat::Interstitial);
        ads->ShowInterstitial();
        EXPECT_EQ(net->loadsStarted(AdFormat::Interstitial), loads + 1);
        // Without a loaded ad the call does not count towards the pacing, so a player who was
        // offline is not closer to the next interstitial.
        EXPECT_EQ(ads->intCount, 0);
        EXPECT_FALSE(Paused());

        world.audio().SetPaused(true);
        const int videos = net->loadsStarted(AdFormat::Rewarded);
        ads->ShowRewardedVideo([&] { ++earned; }, [&] { ++cancelled; });
        EXPECT_EQ(net->loadsStarted(AdFormat::Rewarded), videos + 1);
        EXPECT_FALSE(Paused());
        // Lets both requests fail before the next round, so each round starts with nothing loaded.
        Seconds(2.5);
    }
    EXPECT_EQ(ads->interstitialCount, 0);
    EXPECT_FALSE(net->fullScreen());
    EXPECT_EQ(earned + cancelled, 0);
}

TEST_F(AdsFlowTest, ReadinessWithNothingLoadedAnswersFalseAndRequestsExactlyOnce) {
    net->SetFill(AdFormat::Rewarded, Fill::None);
    Frames(1);
    Seconds(2.5);
    // Nothing at all, then one that is still loading.
    for (int ask = 0; ask < 3; ++ask) {
        SCOPED_TRACE(ask);
        // Every ask starts a load of its own, even with an earlier one still on its way: three
        // asks make three loads and three requests.
        const int loads = net->loadsStarted(AdFormat::Rewarded);
        const int requests = ads->rewardedRequests;
        EXPECT_FALSE(ads->IsRewardedVideoReady());
        EXPECT_EQ(net->loadsStarted(AdFormat::Rewarded), loads + 1);
        EXPECT_EQ(ads->rewardedRequests, requests + 1);
    }
    // Once a video is ready the answer is true and asking has no side effect, so it can be
    // repeated without starting more loads.
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    const int loads = net->loadsStarted(AdFormat::Rewarded);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_EQ(net->loadsStarted(AdFormat::Rewarded), loads);
}

// One way a rewarded video can end, with the number of calls expected for each callback. An empty
// forced outcome leaves the result to the network, and playerClosesEarly closes the video after
// one second.
struct Watch {
    const char* name;
    std::optional<Outcome> forced;
    bool playerClosesEarly;
    int earned, cancelled;
};

TEST_F(AdsFlowTest, RewardedRunsExactlyOneCallbackOnTheMainThreadTheFrameAfterTheClose) {
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    const Watch cases[] = {
        {"watched to the end", std::nullopt, false, 1, 0},
        {"forced earn", Outcome::Earn, false, 1, 0},
        {"forced cancel", Outcome::Cancel, false, 0, 1},
        {"closed by the player", std::nullopt, true, 0, 1},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ads->IsRewardedVideoReady());
        // The forced outcome counts for the next video only, so it is set again in each case that
        // needs it, before the show.
        if (c.forced) net->ForceNextRewarded(*c.forced);
        int earned = 0, cancelled = 0;
        // The callbacks note their thread here and it is compared after the run, which also covers
        // a call that comes late.
        std::vector<std::thread::id> threads;
        ads->ShowRewardedVideo(
            [&] {
                ++earned;
                threads.push_back(std::this_thread::get_id());
            },
            [&] {
                ++cancelled;
                threads.push_back(std::this_thread::get_id());
            });
        EXPECT_TRUE(Paused());
        ASSERT_TRUE(net->fullScreen());
        if (c.playerClosesEarly) {
            Seconds(1.0);
            ASSERT_TRUE(net->CloseFullScreen());
            Frames(1);  // the close arrives during this frame
        } else {
            ASSERT_TRUE(FramesUntilClosed());
        }
        // Arrived, not yet dispatched: only the flags moved.
        EXPECT_TRUE(ads->closeRewarded);
        // At this point claimRewarded already tells an earned reward from a cancelled one, and the
        // next frame picks the callback by it. It is cleared there, so one reward cannot reach the
        // following video.
        EXPECT_EQ(ads->claimRewarded, c.earned == 1);
        EXPECT_EQ(earned + cancelled, 0);
        EXPECT_TRUE(Paused());
        Frames(1);
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(ads->claimRewarded);
        // Long enough for a second callback to show itself, and for the next video to be ready for
        // the following case.
        Seconds(6.0);
        EXPECT_EQ(earned, c.earned) << "one callback only";
        EXPECT_EQ(cancelled, c.cancelled);
        for (auto id : threads)
            EXPECT_EQ(id, mainThread);
    }
}

TEST_F(AdsFlowTest, AVideoThatFailsToShowRunsNoCallbackLiftsThePauseAndReloads) {
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    net->ForceNextRewarded(Outcome::Fail);
    int calls = 0;
    const int requests = ads->rewardedRequests;
    ads->ShowRewardedVideo([&] { ++calls; }, [&] { ++calls; });
    // The pause starts with the show call, before the failure is known, so the failure path has to
    // lift it; no close will come to do so.
    EXPECT_TRUE(Paused());
    Frames(2);
    EXPECT_FALSE(Paused());
    // The failure asks for a replacement, which is loaded six seconds later without any further
    // call from the game.
    EXPECT_EQ(ads->rewardedRequests, requests + 1);
    Seconds(6.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
}

// The network's thread delivers between frames: only flags change until the manager's step.
TEST_F(AdsFlowTest, EventsFromTheNetworkThreadOnlySetFlags) {
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    int earned = 0;
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowRewardedVideo([&] { ++earned; }, [] {});
    ASSERT_NE(net->workerThreadId(), std::this_thread::get_id());
    const int requests = ads->rewardedRequests;
    // This moves the network's own time by ten seconds without running a world frame. The video
    // ends and its events are delivered while the manager's step has no chance to run, which
    // separates the two halves of the hand-over.
    net->Advance(10.0);
    EXPECT_FALSE(net->fullScreen());
    EXPECT_TRUE(ads->claimRewarded);
    EXPECT_TRUE(ads->closeRewarded);
    EXPECT_TRUE(ads->adsClosed);
    // The close handler asked for the next video; the game saw nothing yet.
    EXPECT_EQ(ads->rewardedRequests, requests + 1);
    EXPECT_EQ(earned, 0);
    EXPECT_TRUE(Paused());
    // A single step of the manager turns the flags into the callback, lifts the pause and clears
    // adsClosed.
    Frames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(ads->adsClosed);
}

TEST_F(AdsFlowTest, AManagerGoneWhileAVideoPlaysHearsNothingMore) {
    net->SetFill(AdFormat::Rewarded, Fill::Ready);
    Frames(1);
    int calls = 0;
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowRewardedVideo([&] { ++calls; }, [&] { ++calls; });
    // The manager goes while the video is up, but the network lives on in the fixture and still
    // plays it to the end. Its events must find no receiver: neither callback may run, not even in
    // the frames that follow.
    world.Destroy(&ads->gameObject());
    Frames(1);
    net->Advance(10.0);
    EXPECT_FALSE(net->fullScreen());
    Frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
