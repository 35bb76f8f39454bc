/*
 * Exercises the result screen from its texts to the payment and the reset that ends it. A test
 * opens the screen with ShowResult or ShowThrowResult, which fix the balance and the gain, then
 * presses a button or calls the screen's method and runs time forward. Since the count-up, the
 * flying coins and the reset are timed, the seconds passed between checks decide which stage is
 * seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/UiFixture.h"

using STATES = lt::UIManager::STATES;

namespace {

using ResultTest = uitest::ResultScreenTest;

TEST_F(ResultTest, PerfectThrowGetsNiceTryOthersOneOfThree) {
    gm->SetIsPerfect(true);
    // Repeated because the comment is drawn at random for other throws; a perfect one must give
    // the same text at every call.
    for (int i = 0; i < 5; ++i) {
        Result().TitleComment();
        EXPECT_EQ(Result().comment->text, "Nice try!");
    }
    gm->SetIsPerfect(false);
    std::set<std::string> seen;
    // Sixty draws make a missing text very unlikely: with three equally likely texts the chance is
    // below one in a billion. The set comparison also rejects a fourth text.
    for (int i = 0; i < 60; ++i) {
        Result().TitleComment();
        seen.insert(Result().comment->text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Is that all?", "Not Bad!", "Try again!"}));
}

TEST_F(ResultTest, PanelShowsDistanceBestAndCoins) {
    gm->SetBestDistance(340);
    ShowThrowResult(500, 100.0f);
    EXPECT_EQ(Result().distance->text, "100m");
    EXPECT_EQ(Result().bestDistance->text, "340m");
    // The panel shows the gain of this throw, not the balance of 500. A gain is twice the
    // multiplied metres, so 220 means 110 of them for a 100 m throw.
    EXPECT_EQ(Result().money->text, "220");
    ASSERT_TRUE(Result().coinText[2]);
    EXPECT_EQ(Result().coinText[2]->text, "220");
}

TEST_F(ResultTest, NoAdReadyShowsContinueNoAdsOnly) {
    ShowResult(100, 20);
    EXPECT_TRUE(Shown(Result().continueNoAds));
    EXPECT_FALSE(Shown(Result().doubleCoinAds));
    EXPECT_FALSE(Shown(Result().tripleCoinAds));
    EXPECT_FALSE(Shown(Result().retry));
    // Pressing an offer that is somehow still there does nothing.
    Result().Ads();
    Seconds(2.0);
    EXPECT_EQ(gm->resetCount(), 0);
    EXPECT_EQ(gm->Money(), 100);
}

// The lists hold the start value, eight equal steps, the full sum and the restored balance. For a
// gain of 94 the step is 10, a ninth in whole numbers: eight steps reach 1080, and the next write
// jumps to 1094 to take up the remainder. A gain of 12 steps by 1 up to 308, then goes to 312.
TEST_F(ResultTest, CountUpStepsAndTotalWithoutAnAd) {
    struct Case {
        int m, g;
        std::vector<int> shown;
    };
    // The last write puts back the stored total, which then becomes M + G.
    const std::vector<Case> cases = {
        {300, 0, {300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
        {300, 12, {300, 301, 302, 303, 304, 305, 306, 307, 308, 312, 300}},
        {1000, 94, {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1094, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        ShowResult(c.m, c.g);
        // The cases share one world and the count keeps growing, so the check is made against the
        // value before the click.
        const int resets = gm->resetCount();
        ASSERT_TRUE(Result().cont->Click());
        Seconds(0.05);
        EXPECT_TRUE(Result().countUpShown.empty());  // the count-up waits 0.1 s first
        Seconds(1.5);
        EXPECT_EQ(Result().countUpShown, c.shown);
        EXPECT_EQ(gm->Money(), c.m + c.g);
        EXPECT_TRUE(gm->isResetting());  // the count-up ends as the reset starts
        Seconds(1.0);
        EXPECT_EQ(gm->resetCount(), resets + 1);
    }
}

// The HUD's counter is what the count-up shows while it runs, and the paid balance after it.
TEST_F(ResultTest, TheHudCounterShowsTheCountThenThePaidBalance) {
    // The shared fixture makes no coin counter, so one is created here before the screen opens.
    ui->igui->coinText = engine::UI::CreateText(hud, "coins", "", engine::UI::Centered({0, 0}, {200, 80}))
                             ->GetComponent<engine::Text>();
    ShowResult(1000, 94);
    ASSERT_TRUE(Result().cont->Click());
    // Past the 0.1 s wait but before the end, so the last value shown lies above the start.
    Seconds(0.45);
    ASSERT_FALSE(Result().countUpShown.empty());
    EXPECT_GT(Result().countUpShown.back(), 1000);
    EXPECT_EQ(ui->igui->coinText->text, std::to_string(Result().countUpShown.back()));
    Seconds(1.0);
    EXPECT_EQ(gm->Money(), 1094);
    EXPECT_EQ(ui->igui->coinText->text, "1094");
}

TEST_F(ResultTest, RetryDisablesAllFourAtOnceAndLeavesOnce) {
    ShowResult(200, 40);
    ASSERT_TRUE(Result().continueNoAds->Click());
    for (auto* b :
         {&Result().retry, &Result().continueNoAds, &Result().doubleCoinAds, &Result().tripleCoinAds})
        EXPECT_FALSE((*b)->interactable);
    // The second press is refused, which keeps the screen from paying or resetting twice.
    EXPECT_FALSE(Result().continueNoAds->Click());
    // The coin fly-in starts.
    for (auto& coin : Result().getCoin)
        EXPECT_TRUE(coin->activeSelf());
    Seconds(3.0);
    EXPECT_EQ(gm->resetCount(), 1);
    EXPECT_EQ(gm->Money(), 240);
}

TEST_F(ResultTest, LeavingWithoutAnAdTurnsTheNextOfferTriple) {
    EXPECT_FALSE(Result().isTripleCoinAds);
    ShowResult(0, 12);
    Result().cont->Click();
    // Long enough for the count-up to end and the offer to change; the further second lets the
    // reset finish before the next result opens.
    Seconds(1.2);
    EXPECT_TRUE(Result().isTripleCoinAds);
    EXPECT_FALSE(Result().isAdsClicked);
    Seconds(1.0);
    // A new result re-arms the buttons.
    ShowResult(gm->Money(), 12);
    for (auto* b :
         {&Result().retry, &Result().continueNoAds, &Result().doubleCoinAds, &Result().tripleCoinAds})
        EXPECT_TRUE((*b)->interactable);
    EXPECT_TRUE(Result().isTripleCoinAds);
}

TEST_F(ResultTest, RewardPaysTheMultipleAndKeepsOrDropsTheTriple) {
    struct Case {
        bool triple;
        int expectedTotal;
        bool tripleAfter;
    };
    // M = 100, G = 30: double pays M + 2G, triple M + 3G; a watched double keeps the double offer.
    for (Case c : {Case{false, 160, false}, Case{true, 190, false}}) {
        SCOPED_TRACE(c.triple);
        Result().isTripleCoinAds = c.triple;
        ShowResult(100, 30);
        Result().Reward();
        // Reward pays the extra part at once: 30 for the double, 60 for the triple. The throw's
        // own 30 follows after the count-up, giving 160 or 190, so the last value shown is still
        // 130 or 160.
        EXPECT_EQ(gm->Money(), 100 + (c.triple ? 60 : 30));
        EXPECT_FALSE(Shown(Result().doubleCoinAds));
        EXPECT_FALSE(Shown(Result().tripleCoinAds));
        Seconds(2.5);
        EXPECT_EQ(gm->Money(), c.expectedTotal);
        EXPECT_EQ(Result().countUpShown.back(), 100 + (c.triple ? 60 : 30));
        EXPECT_EQ(Result().isTripleCoinAds, c.tripleAfter);
    }
}

TEST_F(ResultTest, CoinsFlyToTheHudCoinIcon) {
    engine::GameObject* icon =
        engine::UI::CreateImage(hud, "coinObj", engine::UI::At({0, 1}, {120, -100}, {80, 80}));
    // Set before Retry, because the coins take their target from this icon.
    ui->igui->coinObj = icon;
    ShowResult(50, 20);
    Result().Retry();
    Frames(1);
    const engine::Vector2 target = icon->GetComponent<engine::RectTransform>()->canvasRect().center();
    const engine::Vector2 centre{540, 960};
    // Centres are taken in canvas space, so coins and icon can be compared although they have
    // different parents.
    auto where = [](const engine::Ref<engine::GameObject>& coin) {
        return coin->GetComponent<engine::RectTransform>()->canvasRect().center();
    };
    // Scattered around the panel centre first, within the random offsets.
    Seconds(0.25);
    for (auto& coin : Result().getCoin) {
        const engine::Vector2 p = where(coin);
        EXPECT_LE(std::abs(p.x - centre.x), 80.0f);
        EXPECT_LE(std::abs(p.y - centre.y), 120.0f);
    }
    // The last coin takes 0.3 + 0.3 + 0.1 * 5 seconds.
    Seconds(1.0);
    for (auto& coin : Result().getCoin) {
        EXPECT_NEAR(where(coin).x, target.x, 0.5f);
        EXPECT_NEAR(where(coin).y, target.y, 0.5f);
        EXPECT_TRUE(coin->activeSelf());  // they stay until the panel is filled again
    }
}

}  // namespace
