// The local ad network on its own: fill delays and chance, fill modes, the rewarded countdown and
// its forced outcomes, events on the network's thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetworkLocal.h"

namespace {

using platform::AdFormat;
using Fill = platform::LocalAdNetwork::Fill;
using Outcome = platform::LocalAdNetwork::Outcome;

// Records every event of one ad, with the thread it came on.
struct Recorder {
    // Handlers write on the network's thread while the test reads on its own, so both lists are
    // touched under this lock.
    std::mutex m;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    platform::AdEvents Events() {
        // Each handler keeps a copy of this lambda, which holds a pointer to the recorder: the
        // recorder must stay in place for as long as the handlers can be called.
        auto note = [this](std::string what) {
            std::lock_guard lock(m);
            events.push_back(std::move(what));
            threads.push_back(std::this_thread::get_id());
        };
        platform::AdEvents e;
        e.loaded = [note] { note("loaded"); };
        // The message is kept because tests tell "No fill" by its text. A failed show is recorded
        // without its message.
        e.failedToLoad = [note](const std::string& msg) { note("failedToLoad:" + msg); };
        e.opening = [note] { note("opening"); };
        e.failedToShow = [note](const std::string&) { note("failedToShow"); };
        e.closed = [note] { note("closed"); };
        e.earned = [note](const std::string&, double) { note("earned"); };
        return e;
    }
    // Hands over the events so far and leaves the list empty, so the next call returns only newer
    // ones. The thread ids are not cleared and go on collecting.
    std::vector<std::string> Take() {
        std::lock_guard lock(m);
        return std::exchange(events, {});
    }
};

class AdNetworkTest : public ::testing::Test {
  protected:
    std::shared_ptr<platform::LocalAdNetwork> net = platform::LocalAdNetwork::Make(11);
    Recorder rec;

    // Gives a test an ad that is ready to show. The Ready mode stays set for the format
    // afterwards, and the "loaded" event is dropped so that a test sees only what follows.
    std::shared_ptr<platform::Ad> Loaded(AdFormat format) {
        net->SetFill(format, Fill::Ready);
        auto ad = format == AdFormat::Rewarded ? net->CreateRewarded("r") : net->CreateInterstitial("i");
        ad->SetEvents(rec.Events());
        ad->Load();
        // Advancing by zero lets the answer arrive without moving the network's clock.
        net->Advance(0);
        EXPECT_TRUE(ad->IsLoaded());
        rec.Take();
        return ad;
    }
};

TEST_F(AdNetworkTest, AutoFillAnswersWithinTheDelayAndRepeatsForTheSameSeed) {
    // Each run makes its own network, so the seed alone decides its outcomes. The settings give a
    // delay of 0.5 to 2.0 s, and a chance of a half, so that 24 loads show both answers.
    auto run = [](uint64_t seed) {
        auto n = platform::LocalAdNetwork::Make(seed);
        n->SetFormatSettings(AdFormat::Interstitial, {Fill::Auto, 0.5, 2.0, 0.5});
        std::vector<std::string> outcomes;
        for (int i = 0; i < 24; ++i) {
            Recorder r;
            auto ad = n->CreateInterstitial("i");
            ad->SetEvents(r.Events());
            ad->Load();
            n->Advance(0.45);
            EXPECT_TRUE(r.Take().empty()) << "answered before the shortest delay";
            // 0.45 s was still short of the shortest delay; 0.45 + 1.6 = 2.05 s is just past the
            // longest.
            n->Advance(1.6);
            auto got = r.Take();
            EXPECT_EQ(got.size(), 1u) << "no answer by the longest delay";
            if (!got.empty()) outcomes.push_back(got[0]);
            EXPECT_EQ(ad->IsLoaded(), !got.empty() && got[0] == "loaded");
        }
        return outcomes;
    };
    const auto a = run(3);
    EXPECT_EQ(a, run(3));
    EXPECT_NE(a, run(4));
    EXPECT_NE(std::count(a.begin(), a.end(), "loaded"), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), "failedToLoad:No fill"), 0);
}

TEST_F(AdNetworkTest, ReadyHurriesALoadUnderWayAndNoneStopsFilling) {
    auto ad = net->CreateRewarded("r");
    ad->SetEvents(rec.Events());
    ad->Load();
    net->Advance(0.1);
    // The result counts the loads under way that the new mode touched: here the one started above.
    EXPECT_EQ(net->SetFill(AdFormat::Rewarded, Fill::Ready), 1);
    // Other formats keep their own mode.
    EXPECT_EQ(net->fill(AdFormat::Interstitial), Fill::Auto);
    net->Advance(0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());

    net->SetFill(AdFormat::Rewarded, Fill::None);
    auto next = net->CreateRewarded("r");
    next->SetEvents(rec.Events());
    next->Load();
    std::vector<std::string> got;
    // Steps of 0.1 s, 3 s at most, end at the first answer. The recorder is shared with the first
    // ad, whose events were already taken above.
    for (int i = 0; i < 30 && got.empty(); ++i) {
        net->Advance(0.1);
        got = rec.Take();
    }
    EXPECT_EQ(got, std::vector<std::string>{"failedToLoad:No fill"});
    EXPECT_FALSE(next->IsLoaded());
    // One answer per load.
    net->Advance(5);
    EXPECT_TRUE(rec.Take().empty());
    // Counts loads begun, whatever their answer: one was filled and one was not.
    EXPECT_EQ(net->loadsStarted(AdFormat::Rewarded), 2);
}

TEST_F(AdNetworkTest, NoneTurnsALoadUnderWayIntoNoFill) {
    auto ad = net->CreateInterstitial("i");
    ad->SetEvents(rec.Events());
    ad->Load();
    // The load began under the default mode, so this shows that a change of mode also reaches a
    // load that has not been answered yet.
    net->SetFill(AdFormat::Interstitial, Fill::None);
    net->Advance(2.0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"failedToLoad:No fill"});
}

// One showing of a rewarded ad. An empty `forced` leaves the outcome to the countdown, and
// `events` is the exact order expected.
struct RewardedCase {
    const char* name;
    std::optional<Outcome> forced;
    bool playerClosesAt1s;
    std::vector<std::string> events;
    double screenFor;  // seconds the ad stays up
};

TEST_F(AdNetworkTest, RewardedCountdownAndItsOutcomes) {
    const RewardedCase cases[] = {
        {"watched", std::nullopt, false, {"opening", "earned", "closed"}, 5.0},
        {"forced earn", Outcome::Earn, false, {"opening", "earned", "closed"}, 5.0},
        {"forced cancel", Outcome::Cancel, false, {"opening", "closed"}, 2.0},
        {"closed by the player", std::nullopt, true, {"opening", "closed"}, 1.0},
        {"forced failure", Outcome::Fail, false, {"failedToShow"}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A shown ad cannot be shown again, so every case loads a new one.
        auto ad = Loaded(AdFormat::Rewarded);
        // The outcome is set before Show, since it applies to the next rewarded ad.
        if (c.forced) net->ForceNextRewarded(*c.forced);
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
        double up = 0;
        // A forced failure never takes the screen, so there is no countdown to check in that case.
        if (auto fs = net->fullScreen()) {
            EXPECT_EQ(fs->format, AdFormat::Rewarded);
            EXPECT_DOUBLE_EQ(fs->remainingSeconds, 5.0);
        }
        // Time moves in quarters of a second, which add up exactly in binary: the full countdown
        // takes 20 steps. The player's close comes after 4 steps, with 5.0 - 1.0 = 4.0 s left, and
        // leaves `up` at 1.0. The limit of 100 steps ends the loop if the ad never closes.
        for (int i = 0; i < 100 && net->fullScreen(); ++i) {
            if (c.playerClosesAt1s && up >= 1.0 - 1e-9) {
                EXPECT_NEAR(net->fullScreen()->remainingSeconds, 4.0, 1e-6);
                EXPECT_TRUE(net->CloseFullScreen());
                break;
            }
            net->Advance(0.25);
            up += 0.25;
        }
        // Lets the last events arrive without adding time. The player's close leaves the loop
        // early and a failed show never enters it, so neither has had an Advance since.
        net->Advance(0);
        EXPECT_NEAR(up, c.screenFor, 1e-9);
        EXPECT_FALSE(net->fullScreen());
        EXPECT_EQ(rec.Take(), c.events);
        EXPECT_FALSE(net->CloseFullScreen());
    }
}

TEST_F(AdNetworkTest, InterstitialClosesByItselfAndAShowOfAnUnloadedOrSecondAdFails) {
    auto first = Loaded(AdFormat::Interstitial);
    auto second = Loaded(AdFormat::Interstitial);
    auto unloaded = net->CreateInterstitial("i");
    unloaded->SetEvents(rec.Events());
    // The three ads share one recorder, so its list also shows the order between them. The second
    // is refused because the first holds the screen, the third because it was never loaded.
    first->Show();
    second->Show();
    unloaded->Show();
    net->Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"opening", "failedToShow", "failedToShow"}));
    EXPECT_TRUE(second->IsLoaded()) << "a refused show keeps the ad";
    // An interstitial stays up for 3.0 s: after 2.9 s it still shows 0.1 s, and the next 0.1 s
    // closes it.
    net->Advance(2.9);
    ASSERT_TRUE(net->fullScreen());
    EXPECT_NEAR(net->fullScreen()->remainingSeconds, 0.1, 1e-6);
    net->Advance(0.1);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"closed"});
    EXPECT_FALSE(net->fullScreen());
}

TEST_F(AdNetworkTest, EventsArriveOnTheNetworkThreadAndClearedHandlersStaySilent) {
    auto ad = Loaded(AdFormat::Rewarded);
    ad->Show();
    net->Advance(5);
    {
        // The block ends before the Take below, which locks the same mutex: a std::mutex must not
        // be locked twice by one thread.
        std::lock_guard lock(rec.m);
        ASSERT_FALSE(rec.threads.empty());
        for (auto id : rec.threads) {
            EXPECT_NE(id, std::this_thread::get_id());
            EXPECT_EQ(id, net->workerThreadId());
        }
    }
    rec.Take();
    auto other = net->CreateInterstitial("i");
    other->SetEvents(rec.Events());
    other->Load();
    // The handlers go after the load has started but before its answer, so the answer finds nobody
    // to tell.
    other->ClearEvents();
    net->Advance(3);
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(AdNetworkTest, BannerIsVisibleOnlyWhenLoadedAndShown) {
    auto banner = net->CreateBanner("b");
    banner->Load();
    // Show comes before the load has finished and is remembered: the banner appears once it is
    // filled, with no second call.
    banner->Show();
    EXPECT_FALSE(net->bannerVisible());
    net->Advance(2.0);
    EXPECT_TRUE(net->bannerVisible());
    banner->Hide();
    EXPECT_FALSE(net->bannerVisible());
    // Hiding only takes the banner off the screen; its ad is kept.
    EXPECT_TRUE(banner->IsLoaded());
}

TEST(AdNetworkParse, WordsOfTheDriver) {
    Fill f;
    Outcome o;
    EXPECT_TRUE(platform::LocalAdNetwork::ParseFill("none", f));
    EXPECT_EQ(f, Fill::None);
    // Words are matched by case, so the capital letter makes this one unknown.
    EXPECT_FALSE(platform::LocalAdNetwork::ParseFill("Ready", f));
    EXPECT_TRUE(platform::LocalAdNetwork::ParseOutcome("cancel", o));
    EXPECT_EQ(o, Outcome::Cancel);
    EXPECT_FALSE(platform::LocalAdNetwork::ParseOutcome("", o));
}

}  // namespace
