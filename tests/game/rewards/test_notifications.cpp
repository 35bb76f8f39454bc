// Reminder notifications: scheduled on every trip to the background, all gone on return, shown
// by the local scheduler when one falls due while the game is away.
#include <set>

#include "game/rewards/LocalNotificationManager.h"
#include "platform/LocalNotifications.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using platform::LocalNotifications;
using rewardstest::RewardsGame;

// Boots a game that has already logged in that day, then keeps the tick count so a test can
// measure how far ahead each reminder is due.
class Notifications : public RewardsGame {
  protected:
    void SetUp() override {
        Seed(LoggedIn("2026-12-22"));
        Boot("2026-12-22T10:00:00");
        // Read after Boot(), so time that start-up took on the game clock is already counted.
        now = world().clock().Now().ticks;
    }
    void TearDown() override {
        // The presenter is set by a static call and can outlive the test that set it. One test's
        // presenter holds a reference to a local vector, so it has to go before the base teardown
        // touches the game again.
        LocalNotifications::SetPresenter({});
        RewardsGame::TearDown();
    }
    static constexpr int64_t kHour = 3600 * engine::DateTime::TicksPerSecond;
    int64_t now = 0;
};

TEST_F(Notifications, APauseSchedulesSevenDailyAndEightCoinRemindersOnTheHighChannel) {
    world().SetApplicationPause(true);
    const auto all = LocalNotifications::Scheduled();
    ASSERT_EQ(all.size(), 15u);
    std::set<int64_t> daily, coin;
    std::vector<std::string> coinBodies;
    auto* m = lt::LocalNotificationManager::Instance();
    for (const auto& n : all) {
        EXPECT_EQ(n.channel, "com.kolt.vessa.sdk.ANDROID");
        // Adding half an hour before the integer division rounds to the nearest hour, which
        // absorbs the short gap between reading now and the pause. A reminder due 3 h 5 s after
        // now gives 3 h 30 min 5 s, which divides down to 3.
        const int64_t hours = (n.fireTicks - now + kHour / 2) / kHour;
        // The title tells the two kinds apart, since the due time cannot: hour 24 has one of each.
        if (n.title == m->GetitleMessage(7)) {
            coin.insert(hours);
            coinBodies.push_back(n.body);
        } else {
            daily.insert(hours);
            EXPECT_FALSE(n.title.empty());
            EXPECT_FALSE(n.body.empty());
        }
    }
    // Sets drop repeated hours, but 7 and 8 distinct values add up to the 15 reminders counted
    // above, so no two of a kind share an hour.
    EXPECT_EQ(daily, (std::set<int64_t>{24, 48, 72, 96, 120, 144, 168}));
    EXPECT_EQ(coin, (std::set<int64_t>{3, 6, 9, 12, 15, 18, 21, 24}));
    ASSERT_EQ(coinBodies.size(), 8u);
    // The amount grows by 500 coins an hour: 3 h gives 1500 and 24 h gives 12000. Checking front
    // and back relies on Scheduled() listing the coin reminders from the earliest to the latest.
    EXPECT_EQ(coinBodies.front(), m->GetBodyMessage(7) + "1500 Coin!");
    EXPECT_EQ(coinBodies.back(), m->GetBodyMessage(7) + "12000 Coin!");
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].name, "Vessa Channel");
    EXPECT_EQ(LocalNotifications::Channels()[0].importance, platform::NotificationChannel::Importance::High);
}

TEST_F(Notifications, ASecondPauseReplacesTheSetAndResumingLeavesNone) {
    world().SetApplicationPause(true);
    // No resume in between: the second pause has to clear the first set itself, or 30 reminders
    // would be left.
    world().SetApplicationPause(true);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 15u);
    world().SetApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(LocalNotifications::displayedCount(), 0);
}

TEST_F(Notifications, TwoPausesPairTitlesAndBodiesDifferently) {
    // Copies the strings out of the current schedule, so the first list is still there to compare
    // after the next pause has replaced it.
    auto pairs = [] {
        std::vector<std::pair<std::string, std::string>> p;
        for (const auto& n : LocalNotifications::Scheduled())
            p.emplace_back(n.title, n.body);
        return p;
    };
    world().SetApplicationPause(true);
    const auto first = pairs();
    world().SetApplicationPause(false);
    world().SetApplicationPause(true);
    EXPECT_NE(pairs(), first);
    // Every text of the asset is used once per set.
    std::set<std::string> titles;
    for (const auto& [t, b] : first)
        titles.insert(t);
    // The 15 reminders carry 8 titles: one for each of the 7 daily ones and a single title shared
    // by the 8 coin ones.
    EXPECT_EQ(titles.size(), 8u);
}

TEST_F(Notifications, OnlyADueReminderInTheBackgroundIsShownOnceAndTheScheduleIsKept) {
    std::vector<std::string> shown;
    LocalNotifications::SetPresenter([&](const platform::ScheduledNotification& n) {
        shown.push_back(n.body);
        return true;
    });
    world().SetApplicationPause(true);
    Run(0.2);
    EXPECT_TRUE(shown.empty());
    // One tick past three hours makes the first coin reminder due, while the next one is still
    // almost three hours off.
    world().clock().Advance(3 * kHour + 1);
    Run(0.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("1500 Coin!"), std::string::npos);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 14u);
    // The schedule is in the preference store: a relaunch finds it.
    Restart();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 14u);
    world().SetApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // Thirty hours would take every coin reminder and the first daily one past their time, so one
    // left behind by the resume would show up here.
    world().clock().Advance(30 * kHour);
    Run(0.2);
    EXPECT_EQ(shown.size(), 1u) << "nothing shows while the game is in front";
}

// With no presenter set, the desktop shows it: through libnotify, opened only now, when a
// notification service answers, else as a log line. Either way it counts as shown once.
TEST_F(Notifications, WithoutAPresenterADueReminderReachesTheDesktopOnce) {
    // Counted from here because the list may already hold deliveries made earlier in the same
    // process.
    const size_t before = LocalNotifications::Delivered().size();
    world().SetApplicationPause(true);
    Run(0.2);
    world().clock().Advance(3 * kHour + 1);
    Run(0.2);
    ASSERT_EQ(LocalNotifications::Delivered().size(), before + 1);
    EXPECT_NE(LocalNotifications::Delivered().back().body.find("1500 Coin!"), std::string::npos);
    // The reminder is still past its time, so this run would deliver it again if showing it had
    // not removed it from the schedule.
    Run(0.2);
    EXPECT_EQ(LocalNotifications::Delivered().size(), before + 1);
    world().SetApplicationPause(false);  // takes down what was shown
    Run(0.2);
}

TEST(NotificationScheduler, AnUnknownChannelIsRefused) {
    engine::World world;
    // Only a bare world exists here and no game has registered a channel, so the name matches
    // nothing and the call reports it by returning false.
    EXPECT_FALSE(LocalNotifications::Schedule({"nobody", "t", "b", 1}));
}

}  // namespace
