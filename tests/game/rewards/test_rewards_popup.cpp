// The rewards popup as a screen and the toasts that announce a claimable reward.
#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/rewards/OfflineReward.h"
#include "game/ui/UISkin.h"
#include "platform/Vibration.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using rewardstest::RewardsGame;

class RewardsPopup : public RewardsGame {};
class Toasts : public RewardsGame {};

// Both ways out have to end the same way, so the popup is opened twice: once left by the back key
// and once by the close button.
TEST_F(RewardsPopup, TheHudButtonOpensTheQuestTabAndTheCloseControlAndBackKeyLeadHome) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    ASSERT_EQ(State(), "MAIN");
    ui()->igui->reward->Click();
    Run(0.1);
    EXPECT_EQ(State(), "REWARDPOPUP");
    EXPECT_TRUE(popup()->gameObject().activeInHierarchy());
    // Index 1 is the quest tab; a grant at start-up opens index 2, the login tab, instead.
    EXPECT_EQ(popup()->currentTab, 1);
    EXPECT_TRUE(popup()->tabDailyQuestButtonSelected->activeSelf());
    EXPECT_TRUE(ui()->igui->gameObject().activeInHierarchy()) << "the HUD stays up behind it";

    popup()->tabAchievementButton->Click();
    EXPECT_TRUE(achievements()->gameObject().activeSelf());
    EXPECT_FALSE(quests()->gameObject().activeSelf());
    EXPECT_FALSE(popup()->tabDailyQuestButtonSelected->activeSelf());

    // The back key: the hide animation plays and the main screen follows 0.25 s later.
    world().input().QueueKey(engine::Key::Back);
    // 0.2 s falls inside the 0.25 s hide animation, so the state must not have changed yet. The
    // 0.1 s after it passes the end.
    Run(0.2);
    EXPECT_EQ(State(), "REWARDPOPUP");
    EXPECT_TRUE(popup()->isClosing());
    Run(0.1);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(popup()->gameObject().activeSelf());

    // Opening it again also shows that the first close left nothing behind that would block a
    // second one.
    ui()->igui->reward->Click();
    Run(0.1);
    popup()->closeButton->Click();
    Run(0.3);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(popup()->gameObject().activeSelf());
}

// The day's login opens the popup by itself on its tab: one tab click and one 50 ms
// vibration, not one for the default tab and another for the login tab.
TEST_F(RewardsPopup, ItsOwnOpeningOnTheLoginTabClicksAndVibratesOnce) {
    Seed(LoggedIn("2026-12-21"));
    Launch("2026-12-22T10:00:00");
    // From the end of the boot's shop set-up (which equips the stored skin, with its click).
    ASSERT_TRUE(RunUntil([this] { return ui() && ui()->skinScript && ui()->skinScript->initialised(); }, 60));
    auto* device = dynamic_cast<engine::SilentAudioSystem*>(&world().audio());
    ASSERT_NE(device, nullptr);
    device->ClearRecord();
    platform::RecordingVibration vibration;
    platform::SetVibration(&vibration);
    ASSERT_TRUE(RunUntil([this] { return ui()->bootDone; }, 60));
    platform::SetVibration(nullptr);
    ASSERT_EQ(State(), "REWARDPOPUP");
    EXPECT_EQ(popup()->currentTab, static_cast<int>(lt::RewardsPopupUI::RewardsMenuTab::DAILY_LOGIN));
    const auto played = device->played();
    EXPECT_EQ(
        std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "03_positive"; }),
        1);
    EXPECT_EQ(vibration.requests, std::vector<int64_t>{50});
}

// A new day after hours away: the login popup, "Welcome back" over it and a toast. The back key
// closes from the front: the bonus (collecting it, as its one button does), then the popup; only
// then does the main screen's back key ask to leave.
TEST_F(RewardsPopup, TheBackKeyClosesStackedPanelsFromTheFront) {
    lt::UserData p = LoggedIn("2026-12-21");
    p.throwCount = 3;
    Seed(p);
    const int64_t now = engine::DateTime::Parse("2026-12-22T10:00:00")->ticks;
    SeedPref(lt::OfflineReward::SAVED_OFFLINE_TIME,
             std::to_string(now - 3 * 3600 * engine::DateTime::TicksPerSecond));
    Boot("2026-12-22T10:00:00");
    engine::GameObject* bonus = ui()->bonusReward.get();
    ASSERT_EQ(State(), "REWARDPOPUP");
    ASSERT_TRUE(bonus->activeSelf());
    ASSERT_TRUE(popup()->gameObject().activeSelf());
    ASSERT_GT(bonus->transform().GetSiblingIndex(), popup()->gameObject().transform().GetSiblingIndex());
    auto back = [&](double seconds) {
        world().input().QueueKey(engine::Key::Back);
        Run(seconds);
    };
    const int coins = gm()->Money();
    back(0.7);
    EXPECT_FALSE(bonus->activeSelf());
    EXPECT_EQ(gm()->Money(), coins + 1500) << "the bonus's back collects";
    EXPECT_EQ(State(), "REWARDPOPUP");
    EXPECT_TRUE(popup()->gameObject().activeSelf()) << "the popup under it stays";
    back(0.4);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(popup()->gameObject().activeSelf());
    back(0.1);
    EXPECT_EQ(State(), "LEAVE");
    back(0.1);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_EQ(gm()->Money(), coins + 1500);
}

// A click on the dimmer outside a modal with a close control closes it as the back key does; a
// click on its card does not, and the bonus (no close control) only goes by its button.
TEST_F(RewardsPopup, AClickOutsideTheCardClosesIt) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    auto click = [&](engine::Vector2 at) {
        world().input().QueuePointer({engine::PointerEvent::Type::Down, at, 0});
        Run(0.04);
        world().input().QueuePointer({engine::PointerEvent::Type::Up, at, 0});
        Run(0.04);
    };
    const auto& screen = world().screen();
    const engine::Vector2 card(screen.width * 0.5f, screen.height * 0.5f);
    const engine::Vector2 dimmer(screen.width * 0.5f, screen.height * 0.985f);
    ui()->StateUpdate(lt::UIManager::STATES::REWARDPOPUP);
    Run(0.3);
    ASSERT_EQ(world().eventSystem().Raycast(dimmer), &popup()->gameObject());
    click(card);
    Run(0.4);
    EXPECT_EQ(State(), "REWARDPOPUP");
    click(dimmer);
    Run(0.4);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(popup()->gameObject().activeSelf());

    ui()->SetBonusReward(true, 1000);
    Run(0.4);
    const int coins = gm()->Money();
    click(dimmer);
    Run(0.7);
    EXPECT_TRUE(ui()->bonusReward->activeSelf());
    EXPECT_EQ(gm()->Money(), coins);
}

// A login reward is granted by the start itself and leaves nothing to claim, so it must not light
// the badge. A reached quest waits for the player and does.
TEST_F(RewardsPopup, OnlyALoginRewardLeavesTheHudBadgeOff) {
    Boot("2026-12-22T10:00:00");  // the first start: the login reward of day 1 is granted
    Settle();
    EXPECT_EQ(gm()->LoginCount(), 1);
    EXPECT_FALSE(popup()->ActiveGONotif());
    EXPECT_FALSE(ui()->igui->rewardNotif->activeSelf());
    gm()->SetDailyHitCount(20);  // today's smashing quest is reached
    Settle();
    EXPECT_TRUE(popup()->notifDailyQuestButtonSelected->activeSelf());
    EXPECT_TRUE(popup()->ActiveGONotif());
    EXPECT_TRUE(ui()->igui->rewardNotif->activeSelf());
}

TEST_F(RewardsPopup, AClaimBurstsTheConfetti) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    gm()->SetThrowCount(10);
    Settle();
    OpenTab(lt::RewardsPopupUI::RewardsMenuTab::ACHIEVEMENT);
    // Checked before the click so that the burst can only come from the claim.
    ASSERT_FALSE(popup()->confetti.front()->isPlaying());
    AchievementRow("ach_throw_10")->button->Click();
    EXPECT_TRUE(popup()->confetti.front()->isPlaying());
    Run(2);
    EXPECT_FALSE(popup()->confetti.front()->isPlaying());
}

TEST_F(Toasts, ThreeRewardsAtOnceToastInOrderEachForThreeSecondsNeverTogether) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    // Longer than the three seconds a toast stays up, so one raised by start-up is gone before the
    // measuring begins.
    Run(4);
    // All three goals are reached with no frame in between, so the toasts have to queue up, in the
    // order of these calls.
    gm()->SetThrowCount(10);
    gm()->SetHitCount(25);
    gm()->SetBestDistance(500);
    lt::InGameNotification* toast = ui()->inGameNotificationUI.get();
    // Each title in the order it showed, and for how long.
    std::vector<std::pair<std::string, double>> shown;
    std::string last;
    double since = 0;
    // Watches the visible title as time runs. Each change closes the previous entry with the time
    // it was up, and an empty title is a gap that is not recorded. It ends once three have shown,
    // the queue is empty and nothing is visible, or after 30 seconds.
    RunUntil(
        [&] {
            const std::string now = toast->showing();
            const double t = world().time.unscaledTime;
            if (now != last) {
                if (!last.empty()) shown.emplace_back(last, t - since);
                last = now;
                since = t;
            }
            return shown.size() >= 3 && toast->ids.empty() && now.empty();
        },
        30);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "Warm-Up Arm");
    EXPECT_EQ(shown[1].first, "Crash Course");
    EXPECT_EQ(shown[2].first, "Half a Kilometre");
    for (const auto& [title, seconds] : shown) {
        // The title is only sampled as the game runs, so a measured time can be off by a few
        // frames.
        EXPECT_NEAR(seconds, 3.0, 0.07) << title;
    }
    EXPECT_EQ(toast->lastId->text, "ach_distance_500");
}

TEST_F(Toasts, ARewardToastsOncePerDeviceAcrossRestartsAndNotOnItsClaim) {
    lt::UserData p = LoggedIn("2026-12-22");
    // The goal is already reached in the saved profile, so the toast comes from the check at
    // start-up and not from a counter change.
    p.throwCount = 10;
    Seed(p);
    Boot("2026-12-22T10:00:00");
    RunUntil([&] { return ui()->inGameNotificationUI->visible(); }, 5);
    EXPECT_EQ(ui()->inGameNotificationUI->showing(), "Warm-Up Arm");
    // The mark is stored under the achievement's id as soon as the toast is raised. It is what
    // keeps the restart below from announcing it again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ach_throw_10", 0), 1);
    Run(4);
    Restart();
    Refresh();
    // Leaves time for a wrongly repeated toast to appear; the queue and the visible state are both
    // checked, since a toast could be in either.
    Run(1);
    EXPECT_TRUE(ui()->inGameNotificationUI->ids.empty());
    EXPECT_FALSE(ui()->inGameNotificationUI->visible());
    OpenTab(lt::RewardsPopupUI::RewardsMenuTab::ACHIEVEMENT);
    // The reward is still unclaimed after the restart: having been announced does not use it up.
    AchievementRow("ach_throw_10")->button->Click();
    Run(0.5);
    EXPECT_TRUE(ui()->inGameNotificationUI->ids.empty());
    EXPECT_FALSE(ui()->inGameNotificationUI->visible());
}

}  // namespace
