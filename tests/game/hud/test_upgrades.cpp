/*
 * Exercises the three upgrades, power, bounce and money gain, from both sides: the labels, sprites
 * and buttons a player sees, and the levels, prices, stored profile and analytics behind them. A
 * typical test sets the coins or levels, refreshes the panel or the derived values, then buys by a
 * click, a direct call or an ad reward and reads both sides again. The game objects are shared by
 * all steps of one test, so table-driven cases either reset what they depend on or count on the
 * case before. Later tests cover the supporters that the level sum brings in, the free tutorial
 * upgrade and the rewarded ad offer.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/services/AdsManager.h"
#include "platform/AdNetworkLocal.h"
#include "tests/game/core/EconomyFixture.h"

namespace {

using economytest::EconomyTest;
using lt::GameManager;
using lt::Upgraders;

// Lets the tests address the three upgrades by one index: 0 is power, 1 is bounce and 2 is money.
// The panel's own arrays (cash, level, sprites, icons, pointers) follow the same order, so a loop
// over i can compare a button with its labels.
class UpgradeTest : public EconomyTest {
  protected:
    // Any index other than 0 or 1 falls through to money, so callers must stay within 0 to 2.
    engine::Button* Purchase(int i) const {
        return i == 0 ? up->power.get() : i == 1 ? up->bounce.get() : up->money.get();
    }
    // The ad button stands in for the purchase button of the same index; while an offer is up, one
    // of the pair is active and the other is not.
    engine::Button* Ad(int i) const {
        return i == 0 ? up->adPower.get() : i == 1 ? up->adBounce.get() : up->adMoney.get();
    }
    std::string Cash(int i) const { return up->cash[static_cast<size_t>(i)]->text; }
    std::string Level(int i) const { return up->level[static_cast<size_t>(i)]->text; }
};

// The 225 starting coins are below the cheapest price, 250, so all three buttons begin disabled.
TEST_F(UpgradeTest, FreshProfileShowsStartPricesAllOutOfReach) {
    EXPECT_EQ(gm->Money(), 225);
    EXPECT_EQ((std::vector<std::string>{Cash(0), Cash(1), Cash(2)}),
              (std::vector<std::string>{"250", "300", "750"}));
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<size_t>(i);
        EXPECT_EQ(Level(i), "Lvl 1");
        EXPECT_FALSE(Purchase(i)->interactable) << i;
        // Sprite 3 is the out-of-reach look shared by all three buttons. Once affordable, power
        // and bounce take sprite 1 and money takes sprite 2, as the checks further down show.
        EXPECT_EQ(up->buttonSprite[n]->sprite, up->buttonSpriteCollector[3]);
        EXPECT_EQ(up->disableIcon[n]->sprite, up->disableButtonIcon[n]);
        EXPECT_FALSE(up->pointer[n]->activeSelf());
    }
    EXPECT_EQ(ui->igui->coinText->text, "225");

    // 300 coins reach Power and Bounce (price 300 exactly), not Money.
    gm->SetMoney(300);
    // SetAll brings the buttons in line with the new balance before they are read.
    up->SetAll();
    EXPECT_TRUE(Purchase(0)->interactable);
    EXPECT_TRUE(Purchase(1)->interactable);
    EXPECT_FALSE(Purchase(2)->interactable);
    EXPECT_EQ(up->buttonSprite[0]->sprite, up->buttonSpriteCollector[1]);
    EXPECT_EQ(up->buttonSprite[1]->sprite, up->buttonSpriteCollector[1]);
    EXPECT_EQ(up->disableIcon[1]->sprite, up->activeButtonIcon[1]);
    EXPECT_TRUE(up->pointer[1]->activeSelf());
    // Exactly 750 must be enough for money, as 300 was for bounce: a price equal to the balance
    // counts as affordable.
    gm->SetMoney(750);
    up->SetAll();
    EXPECT_EQ(up->buttonSprite[2]->sprite, up->buttonSpriteCollector[2]);
}

TEST_F(UpgradeTest, BuyingPowerAtLevelOneSpendsAllAndBringsTheFirstSupporter) {
    gm->SetMoney(250);
    up->SetAll();
    // Goes through the button rather than BuyPower, so the wiring of the click is covered as well.
    // It needs the SetAll above, because the button started out disabled.
    ASSERT_TRUE(up->power->Click());
    EXPECT_EQ(gm->Money(), 0);
    EXPECT_EQ(gm->PowerLevel(), 2);
    EXPECT_EQ(gm->DailyPowerLevel(), 2);
    // The level 1 price was 250 and the level 2 price is 250 x 2 = 500.
    EXPECT_EQ(gm->powerprice(), 500);
    EXPECT_EQ(gm->power(), 29);
    EXPECT_EQ(Cash(0), "500");
    EXPECT_EQ(Level(0), "Lvl 2");
    EXPECT_EQ(ui->igui->coinText->text, "0");
    // The levels now add up to 2 + 1 + 1 = 4, the first multiple of four, which shows supporter 0.
    EXPECT_EQ(ShownSupporters(), std::vector<int>{0});
    // The supporter's scale is read after 3.2 seconds, when it is expected to have settled at 10
    // on each axis.
    Seconds(3.2);
    const engine::Vector3 s = rm->supporter->supporter[0]->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 10);
    EXPECT_FLOAT_EQ(s.y, 10);
    EXPECT_FLOAT_EQ(s.z, 10);

    // One purchase is reported twice, once as a design event with the new level as a
    // floating-point value and once as a social event with an integer parameter.
    const auto design = Events("progression", "design", "Upgrade Power");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0].parameters["value"], 2.0);
    const auto social = Events("social", "app_event", "Upgrade Power");
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].parameters["Power Level"], 2);
}

TEST_F(UpgradeTest, EachPurchaseRaisesItsOwnPriceAndEffect) {
    struct Case {
        int index;
        int money;
        std::function<void()> buy;
        std::function<int()> price;
        int expectedPrice;
        const char* event;
        const char* parameter;
    };
    // The cases run in order on one game without resetting levels, so the level sum climbs 4, 5,
    // 6. Each one starts with exactly its price in coins, which is why the balance must end at 0.
    const std::vector<Case> cases = {
        {0, 250, [this] { gm->BuyPower(); }, [this] { return gm->powerprice(); }, 500, "Upgrade Power",
         "Power Level"},
        // Bounce after a purchase is priced x200, not the start-up x300.
        {1, 300, [this] { gm->BuyBounce(); }, [this] { return gm->bounceprice(); }, 400, "Upgrade Bounce",
         "Bounce Level"},
        {2, 750, [this] { gm->BuyMoney(); }, [this] { return gm->moneyprice(); }, 1500, "Upgrade Money Gain",
         "Money Gain Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        gm->SetMoney(c.money);
        // Emptied for each case so that the count of one event below refers to this purchase
        // alone.
        platform::AnalyticsLog::ClearRecent();
        c.buy();
        EXPECT_EQ(gm->Money(), 0);
        EXPECT_EQ(c.price(), c.expectedPrice);
        EXPECT_EQ(Cash(c.index), std::to_string(c.expectedPrice));
        EXPECT_EQ(Level(c.index), "Lvl 2");
        const auto social = Events("social", "app_event", c.event);
        ASSERT_EQ(social.size(), 1u);
        EXPECT_EQ(social[0].parameters[c.parameter], 2);
    }
    EXPECT_FLOAT_EQ(gm->bounce(), 0.2f);
    EXPECT_FLOAT_EQ(gm->multMoney(), 1.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bouncelevel"), 2);
    // Levels 2 + 2 + 2: the sum 6 brings nobody new after the first at 4.
    EXPECT_EQ(ShownSupporters(), std::vector<int>{0});
}

// Daily levels that all differ, so a purchase that raises (or reads) another kind's shows.
TEST_F(UpgradeTest, EachPurchaseRaisesOnlyItsOwnDailyLevel) {
    struct Case {
        const char* name;
        std::function<void()> buy;
        std::array<int, 3> daily;  // power, bounce, money afterwards
        std::array<int, 3> levels;
    };
    const Case cases[] = {
        {"power", [this] { gm->BuyPower(); }, {4, 5, 7}, {2, 1, 1}},
        {"bounce", [this] { gm->BuyBounce(); }, {3, 6, 7}, {1, 2, 1}},
        {"money", [this] { gm->BuyMoney(); }, {3, 5, 8}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is put back to the same start for each case, since the purchase before has
        // raised one normal and one daily level.
        gm->SetPowerLevel(1);
        gm->SetBounceLevel(1);
        gm->SetMoneyLevel(1);
        gm->SetDailyPowerLevel(3);
        gm->SetDailyBounceLevel(5);
        gm->SetDailyMoneyLevel(7);
        // Prices derive from the levels, so they are recomputed after the levels are set by hand;
        // 10000 coins then cover any of the three.
        gm->ComputeDerivedValues();
        gm->SetMoney(10000);
        c.buy();
        EXPECT_EQ((std::array<int, 3>{gm->DailyPowerLevel(), gm->DailyBounceLevel(), gm->DailyMoneyLevel()}),
                  c.daily);
        EXPECT_EQ((std::array<int, 3>{gm->PowerLevel(), gm->BounceLevel(), gm->MoneyLevel()}), c.levels);
        // And so it is stored.
        const lt::UserData saved = lt::UserData::FromJson(Profile());
        EXPECT_EQ((std::array<int, 3>{saved.dailyPowerLevel, saved.dailyBounceLevel, saved.dailyMoneyLevel}),
                  c.daily);
    }
}

// The price per level doubles after level 100: 250 x 100 = 25000, but 500 x 101 = 50500. Power
// itself keeps rising by one per level, from 29 at level 2 to 128 at level 101.
TEST_F(UpgradeTest, PowerLevelHundredToHundredAndOneJumpsATier) {
    gm->SetPowerLevel(100);
    gm->ComputeDerivedValues();
    EXPECT_EQ(gm->powerprice(), 25000);
    gm->SetMoney(25000);
    gm->BuyPower();
    EXPECT_EQ(gm->PowerLevel(), 101);
    EXPECT_EQ(gm->powerprice(), 50500);
    EXPECT_EQ(gm->power(), 128);
}

TEST_F(UpgradeTest, RefusedPurchaseChangesNothing) {
    gm->SetMoney(100);
    up->SetAll();
    // Taken after SetAll, so the comparison covers just what the three refused purchases do.
    const std::string before = Profile();
    const std::vector<std::string> texts{Cash(0), Cash(1), Cash(2), Level(0), Level(1), Level(2)};
    gm->BuyPower();
    gm->BuyBounce();
    gm->BuyMoney();
    EXPECT_EQ(Profile(), before);
    EXPECT_EQ((std::vector<std::string>{Cash(0), Cash(1), Cash(2), Level(0), Level(1), Level(2)}), texts);
    EXPECT_EQ((std::vector<int>{gm->powerprice(), gm->bounceprice(), gm->moneyprice()}),
              (std::vector<int>{250, 300, 750}));
    // Each refusal still gives feedback: one vibration request of 50 per attempt, and no analytics
    // event.
    EXPECT_EQ(vibration.requests, (std::vector<int64_t>{50, 50, 50}));
    EXPECT_TRUE(ShownSupporters().empty());
    EXPECT_TRUE(platform::AnalyticsLog::Recent().empty());
}

TEST_F(UpgradeTest, SupportersAppearOnlyAtMultiplesOfFourUpToThreeSixtyThree) {
    struct Case {
        int value;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {3, {}}, {4, {0}}, {5, {}}, {8, {1}}, {0, {}}, {-4, {}}, {360, {89}}, {364, {}}, {368, {}},
    };
    for (const Case& c : cases) {
        // Supporters stay visible once shown, so they are hidden first; otherwise an earlier case
        // would leak into this one.
        for (auto& s : rm->supporter->supporter)
            s->SetActive(false);
        // A multiple of four shows the single supporter at value / 4 - 1: 8 gives index 1 and 360
        // gives index 89, the last one. 364 would need index 90, so nothing appears.
        gm->SetTuyuls(c.value);
        EXPECT_EQ(ShownSupporters(), c.shown) << c.value;
    }
}

TEST_F(UpgradeTest, BootShowsOneSupporterPerFourLevelsAtMostNinety) {
    struct Case {
        int power, money, player;
        size_t shown;
    };
    // The boot sum counts the player level, not the bounce level.
    const std::vector<Case> cases = {
        {1, 1, 1, 0}, {4, 4, 3, 2}, {100, 100, 159, 89}, {200, 100, 68, 90}, {500, 500, 500, 90}};
    // The expected count is the sum divided by four, rounded down and capped at 90: 4 + 4 + 3 = 11
    // gives 2, while 200 + 100 + 68 = 368 would give 92 and stops at 90.
    for (const Case& c : cases) {
        for (auto& s : rm->supporter->supporter)
            s->SetActive(false);
        gm->SetPowerLevel(c.power);
        gm->SetMoneyLevel(c.money);
        gm->SetLevelPlayer(c.player);
        // A bounce level this high would add 100 supporters if it were counted, so a mix-up with
        // the player level shows at once.
        gm->SetBounceLevel(400);
        gm->SetTuyulBeginning();
        const auto shown = ShownSupporters();
        EXPECT_EQ(shown.size(), c.shown) << c.power + c.money + c.player;
        // The supporters must fill the list from index 0 without gaps, not just match in number.
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], static_cast<int>(i));
    }
}

TEST_F(UpgradeTest, TutorialPowerUpgradeIsFreeOnce) {
    gm->SetUpgradeTutorial(true);
    up->SetAll();
    EXPECT_TRUE(up->dimmer->gameObject().activeSelf());
    EXPECT_TRUE(up->textTutor->activeSelf());
    // During the tutorial the power button is moved under the dimmer, and the purchase must hand
    // it back to its usual parent.
    EXPECT_EQ(up->power->transform().parent(), &up->dimmer->transform());
    EXPECT_EQ(Cash(0), "Free");
    // 225 coins are short of 250, yet the free button takes the press.
    ASSERT_TRUE(up->power->Click());
    EXPECT_EQ(gm->Money(), 225);
    EXPECT_EQ(gm->PowerLevel(), 2);
    EXPECT_FALSE(gm->isUpgradeTutorial());
    EXPECT_EQ(Cash(0), "500");
    EXPECT_FALSE(up->dimmer->gameObject().activeSelf());
    EXPECT_FALSE(up->textTutor->activeSelf());
    EXPECT_EQ(up->power->transform().parent(), &up->parent->transform());
    // The second press is an ordinary purchase, refused.
    gm->BuyPower();
    EXPECT_EQ(gm->PowerLevel(), 2);
    EXPECT_EQ(gm->Money(), 225);
}

TEST_F(UpgradeTest, AdOfferPrefersWhatThePlayerCannotAfford) {
    struct Case {
        int money;
        std::set<int> allowed;
    };
    // Prices 250 / 300 / 750.
    const std::vector<Case> cases = {
        {1000, {0, 1, 2}},  // k = 0
        {500, {2}},         // k = 1
        {300, {2}},         // k = 1: coins equal to a price afford it
        {299, {1, 2}},      // k = 2
        {225, {0, 1, 2}},   // k = 3
    };
    // The comments above count as k the upgrades out of reach. With 299 coins only the 250 price
    // is met, so k is 2 and the offer falls on bounce or money; with k at 0 any of the three may
    // come up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        gm->SetMoney(c.money);
        up->SetAll();
        std::set<int> seen;
        // The pick is random, so 120 fixed seeds are tried. Comparing the set of picks for
        // equality proves both that nothing outside the allowed set appears and that each allowed
        // upgrade does.
        for (uint64_t seed = 1; seed <= 120; ++seed) {
            world.random().Seed(seed);
            up->AdCheck();
            const int picked = up->pickedAd();
            seen.insert(picked);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Ad(i)->gameObject().activeSelf(), i == picked);
                EXPECT_EQ(Purchase(i)->gameObject().activeSelf(), i != picked);
            }
            EXPECT_EQ(up->adLevel[static_cast<size_t>(picked)]->text, Level(picked));
        }
        EXPECT_EQ(seen, c.allowed);
    }
    const auto social = Events("social", "app_event", "Back to Home");
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.back().parameters["Level Player"], 1);
}

TEST_F(UpgradeTest, WatchedAdGrantsTheUpgradeWithoutPayment) {
    gm->SetMoney(225);
    up->SetPickedAd(2);
    // No video is ready: the ad button does nothing.
    up->AdMoney();
    EXPECT_TRUE(Events("progression", "design", "Click Watch Rewarded Ads Money Gain").empty());
    // Calls the reward step directly, as no video can play here. The level rises although 225
    // coins are far below the price of 750, and the balance stays as it was.
    up->RewardsMoney();
    EXPECT_EQ(gm->MoneyLevel(), 2);
    EXPECT_EQ(gm->Money(), 225);
    EXPECT_EQ(Cash(2), "1500");
    EXPECT_FALSE(up->adMoney->gameObject().activeSelf());
    EXPECT_TRUE(up->money->gameObject().activeSelf());
    const auto social = Events("social", "app_event", "Success Watch Rewarded Ads Money Gain");
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].parameters["Money Level"], 2);
    // A cancelled video puts the purchase buttons back.
    up->SetPickedAd(0);
    up->NullVoid();
    EXPECT_EQ(up->pickedAd(), -1);
    EXPECT_TRUE(up->power->gameObject().activeSelf());
}

// The offer taken with a video ready: the click is reported with the level before, and only a
// video watched to the end pays; either way the purchase button is back in the end.
TEST_F(UpgradeTest, AdOfferWithAVideoReadyPaysOnlyAWatchedVideo) {
    using Outcome = platform::LocalAdNetwork::Outcome;
    // The scene's ad manager, over the process's network.
    auto* ads = world.FindObjectOfType<lt::AdsManager>();
    ASSERT_NE(ads, nullptr);
    auto net = platform::LocalAds();
    ASSERT_EQ(ads->network, net);
    // The network outlives the test: its fill goes back to what it was, whatever happens here.
    struct FillBack {
        std::shared_ptr<platform::LocalAdNetwork> net;
        platform::LocalAdNetwork::Fill was;
        // Runs on every way out of the test, including the early return of a failed ASSERT. The
        // old fill is read when fillBack is built, before it is changed to Ready.
        ~FillBack() { net->SetFill(platform::AdFormat::Rewarded, was); }
    } fillBack{net, net->fill(platform::AdFormat::Rewarded)};
    net->SetFill(platform::AdFormat::Rewarded, platform::LocalAdNetwork::Fill::Ready);
    (void)ads->IsRewardedVideoReady();  // asks for one
    Seconds(2.5);
    struct Case {
        const char* name;
        Outcome outcome;
        int levelBefore, levelAfter;
        size_t successes;
    };
    // The order matters because levels are not reset: the cancelled video leaves level 1, which is
    // the starting level the watched one expects.
    const Case cases[] = {
        {"cancelled", Outcome::Cancel, 1, 1, 0},
        {"watched", Outcome::Earn, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AnalyticsLog::ClearRecent();
        up->SetPickedAd(0);
        ASSERT_TRUE(ads->IsRewardedVideoReady());
        // Fixes how the next video ends, so it has to come before the click that opens it.
        net->ForceNextRewarded(c.outcome);
        Ad(0)->Click();
        const auto clicks = Events("social", "app_event", "Click Watch Rewarded Ads Power");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].parameters["Power Level"], c.levelBefore);
        ASSERT_TRUE(net->fullScreen());
        // Steps frame by frame until the video closes; the limit of 1800 frames turns a video that
        // stays open into a failure instead of an endless loop.
        for (int i = 0; i < 1800 && net->fullScreen(); ++i)
            Frames(1);
        ASSERT_FALSE(net->fullScreen());
        Frames(1);  // the outcome is dispatched the frame after the close
        EXPECT_EQ(gm->PowerLevel(), c.levelAfter);
        const auto successes = Events("social", "app_event", "Success Watch Rewarded Ads Power");
        ASSERT_EQ(successes.size(), c.successes);
        if (c.successes) {
            EXPECT_EQ(successes[0].parameters["Power Level"], c.levelAfter);
        }
        EXPECT_FALSE(Ad(0)->gameObject().activeSelf());
        EXPECT_TRUE(Purchase(0)->gameObject().activeSelf());
        Seconds(2.5);  // the next video loads
    }
}

TEST_F(UpgradeTest, HidingThePanelAlsoHidesTheAdButton) {
    up->SetPickedAd(1);
    // Bounce has its ad button in place of its purchase button here, so hiding must reach both
    // kinds. Showing the panel again brings back all three purchase buttons, bounce included.
    up->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Purchase(i)->gameObject().activeSelf());
        EXPECT_FALSE(Ad(i)->gameObject().activeSelf());
    }
    up->SetActive(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Purchase(i)->gameObject().activeSelf());
}

}  // namespace
