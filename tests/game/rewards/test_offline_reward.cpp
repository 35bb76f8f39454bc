// Coins for the time away, paid through the bonus panel at start-up.
#include "engine/prefs/PlayerPrefs.h"
#include "game/rewards/OfflineReward.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

namespace fs = std::filesystem;
using rewardstest::RewardsGame;

class OfflineRewardTest : public RewardsGame {};

constexpr int64_t kMinute = 60 * engine::DateTime::TicksPerSecond;
constexpr int64_t kHour = 60 * kMinute;

// RewardFor() is called directly, with no game running. It pays 500 coins for each hour left over
// after whole days, and nothing below two such hours. 53 h is 2 days and 5 hours, so 5 * 500 =
// 2500, while 25 h leaves one hour and pays 0.
TEST(OfflineRewardHours, TheAbsencesHourComponentPaysFromTwoHours) {
    struct Case {
        const char* what;
        int64_t away;
        int coins;
    };
    const Case cases[] = {
        {"1 h 59 min", kHour + 59 * kMinute, 0},
        {"2 h", 2 * kHour, 1000},
        {"23 h 59 min", 23 * kHour + 59 * kMinute, 23 * 500},
        {"24 h", 24 * kHour, 0},
        {"25 h", 25 * kHour, 0},
        {"2 days 5 hours", 53 * kHour, 2500},
        {"the clock set back", -5 * kHour, 0},
    };
    const int64_t now = engine::DateTime::Parse("2026-12-22T10:00:00")->ticks;
    // A negative absence puts the saved time after now, as when the player sets the clock back.
    for (const Case& c : cases)
        EXPECT_EQ(lt::OfflineReward::RewardFor(now - c.away, now), c.coins) << c.what;
}

TEST_F(OfflineRewardTest, TheStartUpCheckShowsTheAmountAndStoresTheTime) {
    struct Case {
        const char* what;
        int throws;
        int64_t away;
        int coins;
    };
    // Away times clear of the hour marks: the check comes a few seconds into the run.
    const Case cases[] = {
        {"no throw yet", 0, 5 * kHour + 30 * kMinute, 0},
        {"2 h 30 min", 3, 2 * kHour + 30 * kMinute, 1000},
        {"2 days 5 hours", 3, 53 * kHour + 30 * kMinute, 2500},
        {"the clock set back", 3, -5 * kHour, 0},
    };
    const std::string now = "2026-12-22T10:00:00";
    const int64_t nowTicks = engine::DateTime::Parse(now)->ticks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.reset();
        std::filesystem::remove_all(dir);
        lt::UserData p = LoggedIn("2026-12-22");
        p.throwCount = c.throws;
        Seed(p);
        SeedPref(lt::OfflineReward::SAVED_OFFLINE_TIME, std::to_string(nowTicks - c.away));
        Boot(now);
        lt::BonusReward* bonus = ui()->bonusRewardScript.get();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->gameObject().activeSelf(), c.coins > 0);
        if (c.coins > 0) {
            EXPECT_EQ(bonus->text->text, std::to_string(c.coins));
            EXPECT_TRUE(gm()->isBonusReward());
        }
        // Whatever was paid, the time is stored again.
        const auto stored = lt::OfflineReward::SavedTime();
        ASSERT_TRUE(stored);
        EXPECT_GT(*stored, nowTicks);
        EXPECT_LT(*stored, nowTicks + 60 * 10'000'000LL);
    }
}

TEST_F(OfflineRewardTest, CollectingPaysOnceAndReturnsHomeHalfASecondLater) {
    lt::UserData p = LoggedIn("2026-12-22");
    p.throwCount = 3;
    Seed(p);
    const int64_t nowTicks = engine::DateTime::Parse("2026-12-22T10:00:00")->ticks;
    // Three hours away pay 3 * 500 = 1500. The few seconds of start-up only lengthen the absence
    // and stay within the same hour.
    SeedPref(lt::OfflineReward::SAVED_OFFLINE_TIME, std::to_string(nowTicks - 3 * kHour));
    Boot("2026-12-22T10:00:00");
    lt::BonusReward* bonus = ui()->bonusRewardScript.get();
    ASSERT_TRUE(bonus->gameObject().activeSelf());
    ASSERT_EQ(bonus->money, 1500);
    Run(0.1);
    const int before = gm()->Money();
    bonus->claim->Click();
    bonus->claim->Click();
    // Called past the button, so the panel itself has to refuse a second payment, not just the
    // disabled control.
    bonus->Claim();
    EXPECT_EQ(gm()->Money(), before + 1500);
    EXPECT_EQ(ui()->igui->coinText->text, std::to_string(before + 1500));
    // 0.4 s is short of the half-second delay, and the next 0.2 s carries the clock past it.
    Run(0.4);
    EXPECT_TRUE(bonus->gameObject().activeSelf());
    Run(0.2);
    EXPECT_FALSE(bonus->gameObject().activeSelf());
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(ui()->raycastUI->activeSelf());
    EXPECT_EQ(gm()->Money(), before + 1500);
}

TEST_F(OfflineRewardTest, AnOrderlyQuitStoresTheTimeAndAStrangeStoredTextPaysNothing) {
    lt::UserData p = LoggedIn("2026-12-22");
    p.throwCount = 3;
    Seed(p);
    SeedPref(lt::OfflineReward::SAVED_OFFLINE_TIME, "not a time");
    Boot("2026-12-22T10:00:00");
    EXPECT_FALSE(ui()->bonusReward->activeSelf());
    // Only the clock moves here, no frame runs. If the quit did not store 16:30, the next start
    // would count from the 10:00 run and pay for six hours.
    SetClock("2026-12-22T16:30:00");
    Restart();  // the quit stores 16:30; the start-up check a few seconds later finds no hours
    EXPECT_FALSE(ui()->bonusReward->activeSelf());
    EXPECT_EQ(lt::OfflineReward::HoursComponent(0, 53 * kHour), 5);
    // The component keeps its sign, so a clock set back gives a value below the two-hour minimum
    // and pays nothing.
    EXPECT_EQ(lt::OfflineReward::HoursComponent(0, -5 * kHour), -5);
}

// Yesterday's game stored its quit time; today's start shows the reward, and the game ends before
// COLLECT: by an orderly quit, or by a crash (the data folder as it stood with the panel open).
// The next start still owes the reward, and COLLECT pays it once.
TEST_F(OfflineRewardTest, AQuitOrACrashWithThePanelOpenKeepsTheRewardDueAndItIsPaidOnce) {
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crash" : "quit");
        game.reset();
        fs::remove_all(dir);
        lt::UserData p = LoggedIn("2026-12-21");
        p.throwCount = 3;
        Seed(p);
        SeedPref(lt::OfflineReward::SAVED_OFFLINE_TIME,
                 std::to_string(engine::DateTime::Parse("2026-12-21T19:00:00")->ticks));
        Boot("2026-12-22T10:00:00");  // 15 hours away
        lt::BonusReward* bonus = ui()->bonusRewardScript.get();
        ASSERT_TRUE(bonus->gameObject().activeSelf());
        ASSERT_EQ(bonus->money, 15 * 500);
        const int before = gm()->Money();  // with the day's login reward
        Run(0.5);

        if (crash) {
            // Every commit is on disk: the folder as it stands is what a crash leaves.
            const fs::path crashed = dir.string() + "-crashed";
            fs::remove_all(crashed);
            fs::copy(dir, crashed);
            game.reset();
            fs::remove_all(dir);
            fs::rename(crashed, dir);
            Boot("2026-12-22T10:01:00");
        } else {
            Restart();
        }
        bonus = ui()->bonusRewardScript.get();
        ASSERT_TRUE(bonus->gameObject().activeSelf()) << "the reward is still due";
        EXPECT_EQ(bonus->money, 15 * 500);
        EXPECT_EQ(gm()->Money(), before);
        Run(0.1);
        bonus->claim->Click();
        EXPECT_EQ(gm()->Money(), before + 15 * 500);
        Run(1);

        Restart();
        EXPECT_FALSE(ui()->bonusReward->activeSelf()) << "paid once only";
        EXPECT_EQ(gm()->Money(), before + 15 * 500);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(lt::OfflineReward::REWARD_DUE));
    }
}

}  // namespace
