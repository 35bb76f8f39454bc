/*
 * Drives the screen manager through state changes, the back key and the boot, then reads back
 * visible panels, current state, time scale, stored preferences and analytics events. Entering a
 * state has side effects, such as the result's money, the delayed notification request and the
 * turn from main to rate-us, so profile values are set before the entry that reads them. Simulated
 * time is then run forward for whatever takes longer than a call. The boot tests create managers
 * of their own on the fixture's canvas. The closing tests tie the state names to the scripts on
 * disk and walk through the pairs of states.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/CameraRig.h"
#include "game/core/UserData.h"
#include "game/ui/Screens.h"
#include "platform/AnalyticsLog.h"
#include "tests/game/ui/UiFixture.h"

using lt::UIManager;
using STATES = lt::UIManager::STATES;
using uitest::UiTest;

namespace {

using ScreenStateTest = UiTest;

TEST_F(ScreenStateTest, EachStateShowsItsPanels) {
    // Each enumerator is the index of its panel in the vector below, so both lists must keep the
    // same order; COUNT closes the enum and gives the expected length.
    enum P { HUD, UPGRADE, LEVEL, LEAVE, RESULT, SKIN, REWARD, PHOTO, SETTINGS, PAUSE, RATE, BONUS, COUNT };
    const std::vector<engine::Ref<engine::GameObject>*> panels = {
        &ui->ingameUI,   &ui->upgradeUI, &ui->levelUI,       &ui->leaveUI,
        &ui->resultUI,   &ui->UISkinGO,  &ui->rewardPopupGO, &ui->photoModeUI,
        &ui->settingsUI, &ui->pauseUI,   &ui->rateUsPopup,   &ui->bonusReward};
    ASSERT_EQ(panels.size(), static_cast<size_t>(COUNT));
    struct Case {
        STATES state;
        std::vector<P> shown;  // everything else hidden
    };
    // Every panel starts visible, so the table also shows what each entry leaves untouched.
    const std::vector<Case> cases = {
        {STATES::MAIN, {HUD, UPGRADE, PAUSE, RATE, BONUS}},
        {STATES::RESULT, {HUD, UPGRADE, RESULT, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::LEVELUP, {HUD, UPGRADE, LEVEL, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::LEAVE, {HUD, UPGRADE, LEAVE, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::SHOP, {SKIN, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::REWARDPOPUP, {HUD, UPGRADE, REWARD, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::SETTINGS, {HUD, UPGRADE, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::BONUSREWARD, {UPGRADE, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::RATEUS, {HUD, UPGRADE, SETTINGS, PAUSE, RATE, BONUS}},
        {STATES::PHOTOMODE, {UPGRADE, PHOTO, SETTINGS, PAUSE, RATE, BONUS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UIManager::StateName(c.state));
        // Done before each row, or a panel hidden by the row before would look hidden by this one.
        // Pause, rate-us and bonus stay up in all ten rows, so these entries do not hide them,
        // while the upgrade panel goes down just for the shop.
        for (auto* p : panels)
            (*p)->SetActive(true);
        ui->StateUpdate(c.state);
        EXPECT_EQ(ui->curState, c.state);
        for (int i = 0; i < COUNT; ++i) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(Visible(*panels[i]), expected) << (*panels[i])->name();
        }
    }
}

TEST_F(ScreenStateTest, ResultEntryFinishesTheTutorialAndFillsThePanel) {
    gm->SetDistance(100.0f);
    // Entering the result works out the gain, 220 in this set-up, and keeps the 500 as the last
    // money, so distance and money must both be set before StateUpdate().
    gm->SetMoney(500);
    ui->StateUpdate(STATES::RESULT);
    EXPECT_TRUE(gm->IsFinishTutorial());
    EXPECT_EQ(ui->tutorial, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial", 0), 1);
    auto* result = ui->resultScript.get();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(gm->moneyGain(), 220);
    EXPECT_EQ(gm->lastMoney(), 500);
    EXPECT_EQ(result->money->text, "220");
    EXPECT_EQ(result->distance->text, "100m");
    EXPECT_FALSE(result->comment->text.empty());
}

TEST_F(ScreenStateTest, MainEntryRequestsNotificationsAfterASecondWithMoreThanOneThrow) {
    for (int throws : {1, 2}) {
        SCOPED_TRACE(throws);
        gm->SetThrowCount(throws);
        ui->notificationRequests = 0;
        ui->StateUpdate(STATES::MAIN);
        // The checks at 0.8 s and 1.2 s enclose the delay of one second. The second round enters
        // MAIN from MAIN, so a repeated entry must start the wait again.
        Seconds(0.8);
        EXPECT_EQ(ui->notificationRequests, 0);
        Seconds(0.4);
        EXPECT_EQ(ui->notificationRequests, throws > 1 ? 1 : 0);
    }
}

TEST_F(ScreenStateTest, RateUsOnceFromTheFifthThrow) {
    gm->SetThrowCount(4);
    ui->StateUpdate(STATES::MAIN);
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->rateUsPopup));

    gm->SetThrowCount(5);
    // MAIN is asked for, but at the fifth throw its entry goes on to RATEUS, so curState is not
    // the requested state.
    ui->StateUpdate(STATES::MAIN);
    EXPECT_EQ(ui->curState, STATES::RATEUS);
    EXPECT_TRUE(Visible(ui->rateUsPopup));
    EXPECT_TRUE(gm->IsAlreadyShowRateUs());
    // Saved with the profile, so a restart does not ask again.
    EXPECT_TRUE(lt::UserData::Load().IsAlreadyShowRateUs);

    // Closed by hand, so that a popup shown again would be noticed. Nine throws would be enough
    // for it; the flag set above is what stops it.
    ui->rateUsPopup->SetActive(false);
    gm->SetThrowCount(9);
    ui->StateUpdate(STATES::MAIN);
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->rateUsPopup));
}

TEST_F(ScreenStateTest, ResetQuestCountClearsTheDailyCounters) {
    gm->SetUnlockedDailyQuests({"q1", "q2"});
    gm->SetDailyHitCount(4);
    gm->SetDailyEagleRideCount(2);
    gm->SetDailyThrowCount(7);
    gm->SetDailyPowerLevel(5);
    gm->SetDailyBounceLevel(6);
    gm->SetDailyMoneyLevel(3);
    gm->SetThrowCount(11);
    ui->ResetQuestCount();
    EXPECT_TRUE(gm->UnlockedDailyQuests().empty());
    EXPECT_EQ(gm->DailyHitCount(), 0);
    EXPECT_EQ(gm->DailyEagleRideCount(), 0);
    EXPECT_EQ(gm->DailyThrowCount(), 0);
    EXPECT_EQ(gm->DailyPowerLevel(), 1);
    EXPECT_EQ(gm->DailyBounceLevel(), 1);
    EXPECT_EQ(gm->DailyMoneyLevel(), 1);
    EXPECT_EQ(gm->ThrowCount(), 11);  // lifetime counters stay
}

TEST_F(ScreenStateTest, BonusRewardShowsThePanelWithoutChangingState) {
    ui->StateUpdate(STATES::MAIN);
    // Opens the panel directly and not through STATES::BONUSREWARD; the 350 is held as pending.
    ui->SetBonusReward(true, 350);
    EXPECT_TRUE(gm->isBonusReward());
    EXPECT_EQ(ui->pendingBonusMoney(), 350);
    EXPECT_TRUE(Visible(ui->bonusReward));
    EXPECT_EQ(ui->curState, STATES::MAIN);
}

// ---- back key and pause ----

using BackKeyTest = UiTest;

TEST_F(BackKeyTest, MainBeforeTheTapOpensLeaveAndBackReturns) {
    ui->StateUpdate(STATES::MAIN);
    PressBack();
    EXPECT_EQ(ui->curState, STATES::LEAVE);
    EXPECT_TRUE(Visible(ui->leaveUI));
    PressBack();
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->leaveUI));
}

TEST_F(BackKeyTest, DuringFlightTogglesThePause) {
    ui->StateUpdate(STATES::MAIN);
    InFlight();
    // Confirms the premise: before the tap the same key would open the leave panel instead.
    ASSERT_TRUE(ui->isGameplay());
    PressBack();
    // Pause is a panel over MAIN and not a state of its own. It sets the time scale to 0 and
    // switches the TimeManager object off, and the second press undoes both.
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_TRUE(Visible(ui->pauseUI));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(lt::TimeManager::Instance->gameObject().activeSelf());
    PressBack();
    EXPECT_FALSE(Visible(ui->pauseUI));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(lt::TimeManager::Instance->gameObject().activeSelf());
}

TEST_F(BackKeyTest, NothingAfterTheTapBeforeTheFlightNorOnResultOrLevelUp) {
    ui->StateUpdate(STATES::MAIN);
    ui->igui->isClicked = true;  // tapped, ball not yet up: no altitude bar
    PressBack();
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->pauseUI));

    for (STATES s : {STATES::RESULT, STATES::LEVELUP}) {
        SCOPED_TRACE(UIManager::StateName(s));
        ui->StateUpdate(s);
        // The altitude bar is up, so its absence cannot be what makes the key do nothing; the
        // state or its panel has to.
        altitude->SetActive(true);
        PressBack();
        EXPECT_EQ(ui->curState, s);
        EXPECT_FALSE(Visible(ui->pauseUI));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(BackKeyTest, GameplayNeedsTheHudAndTheLevelAndResultPanels) {
    InFlight();
    EXPECT_TRUE(ui->isGameplay());
    // Each panel is shown alone and hidden again before the next check, which proves that either
    // one by itself ends gameplay.
    ui->resultUI->SetActive(true);
    EXPECT_FALSE(ui->isGameplay());
    ui->resultUI->SetActive(false);
    ui->levelUI->SetActive(true);
    EXPECT_FALSE(ui->isGameplay());
    ui->levelUI->SetActive(false);
    // A null panel counts as not playing, so isGameplay() has to test the pointer before it asks
    // for visibility.
    ui->levelUI = nullptr;  // before the boot created it
    EXPECT_FALSE(ui->isGameplay());
}

TEST_F(BackKeyTest, ApplicationPauseDuringFlightPausesOnTheMainScreenDoesNot) {
    ui->StateUpdate(STATES::MAIN);
    world.SetApplicationPause(true);
    EXPECT_FALSE(Visible(ui->pauseUI));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    InFlight();
    // The same call that did nothing before the tap now pauses, although no resume came in
    // between.
    world.SetApplicationPause(true);
    EXPECT_TRUE(Visible(ui->pauseUI));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Coming back changes nothing: the player resumes from the pause panel.
    world.SetApplicationPause(false);
    EXPECT_TRUE(Visible(ui->pauseUI));
}

// ---- device quality, fade, loading ----

class DeviceTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // CheckDevice() and the boot apply the profile to gm->cam, so the rig has to exist before
        // them.
        gm->cam = lt::BuildCameraRig(world)->GetComponent<lt::CameraBullet>();
    }
};

TEST_F(DeviceTest, QualityProfileFromMemorySizes) {
    struct Case {
        int gpu, ram, profile;
    };
    // The rows fit a rule on the smaller of the two sizes: below 1024 gives 0, from 1024 gives 1,
    // from 2048 gives 2. For 4096 and 1023 the smaller is 1023, hence 0, and a size of -1 ends at
    // 0 in the same way.
    for (Case c : {Case{2048, 1024, 1}, Case{1023, 4096, 0}, Case{2048, 2048, 2}, Case{4096, 1023, 0},
                   Case{1024, 2048, 1}, Case{0, 0, 0}, Case{-1, 8192, 0}}) {
        SCOPED_TRACE(std::to_string(c.gpu) + "/" + std::to_string(c.ram));
        world.screen().graphicsMemorySize = c.gpu;
        world.screen().systemMemorySize = c.ram;
        ui->CheckDevice();
        EXPECT_EQ(gm->cam->quality(), c.profile);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", -1), c.profile) << "stored as the choice";
    }
}

// Yesterday's profile, then today's boot: a stored level is applied as it is (the nearest level
// when out of range); no preference, the old "never chosen" mark 4, or a value of another type
// leave the pick to the device.
TEST_F(DeviceTest, TheBootAppliesTheStoredChoiceOrPicksFromTheDevice) {
    struct Case {
        const char* stored;
        int expected;
    };
    world.screen().graphicsMemorySize = 2048;
    world.screen().systemMemorySize = 1024;  // the device's pick is MID
    // Values out of range go to the nearest level, 7 to 2 and -1 to 0, but 4 has to be recognised
    // as not chosen before that, or it would end at 2 instead of the device's 1.
    for (Case c : {Case{"", 1}, Case{"4", 1}, Case{"0", 0}, Case{"2", 2}, Case{"7", 2}, Case{"-1", 0},
                   Case{"float", 1}}) {
        SCOPED_TRACE(c.stored);
        // Deleted first, since the previous boot stored its result under the same key. The empty
        // case then stays without a preference, and "float" stores a number of the wrong type.
        engine::PlayerPrefs::DeleteKey("SetGraphics");
        const std::string stored = c.stored;
        if (stored == "float")
            engine::PlayerPrefs::SetFloat("SetGraphics", 2.0f);
        else if (!stored.empty())
            engine::PlayerPrefs::SetInt("SetGraphics", std::stoi(stored));
        // A new manager for each case boots from the start; Destroy() and one frame at the end
        // remove it before the next.
        auto* manager = world.CreateGameObject("Boot")->AddComponent<UIManager>();
        manager->canvas = canvas;
        manager->loadingUI = lt::BuildLoadingPanel(canvas);
        manager->Init();
        Seconds(4.5);
        ASSERT_TRUE(manager->bootDone);
        EXPECT_EQ(gm->cam->quality(), c.expected);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", -1), c.expected);
        world.Destroy(&manager->gameObject());
        Frames(1);
    }
}

using FadeTest = UiTest;

TEST_F(FadeTest, FadeInComesToTheFrontAndFadeOutHidesAtTheEnd) {
    ui->FadeIn();
    ASSERT_TRUE(Visible(ui->fadeUI));
    const auto& siblings = canvas->children();
    // The last child is drawn on top of its siblings, so the fade covers the other panels.
    EXPECT_EQ(siblings.back().get(), ui->fadeUI.get());
    auto* group = ui->fadeUI->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The screen darkens, it does not cut to black, and is black when the reset moves the world.
    EXPECT_LT(group->alpha, 0.1f);
    Seconds(lt::FadeUI::FADE_IN_TIME / 2);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    // Runs 0.05 s beyond the end, so that rounding in the summed frame times cannot leave the
    // alpha just short of 1.
    Seconds(lt::FadeUI::FADE_IN_TIME / 2 + 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    ui->FadeOut();
    // The fade-out is checked on the way at 0.2 s and as finished at 0.5 s; the panel hides itself
    // by then, with no further call.
    Seconds(0.2);
    EXPECT_TRUE(Visible(ui->fadeUI));
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    Seconds(0.3);
    EXPECT_FALSE(Visible(ui->fadeUI));

    // The next reset darkens it again.
    ui->FadeIn();
    EXPECT_TRUE(Visible(ui->fadeUI));
    Seconds(lt::FadeUI::FADE_IN_TIME + 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

using LoadingTest = UiTest;

TEST_F(LoadingTest, LabelCycleWritesLoadingEveryCycleWhileVisible) {
    engine::GameObject* panel = lt::BuildLoadingPanel(canvas);
    ASSERT_NE(panel, nullptr);
    auto* loading = panel->GetComponent<lt::LoadingUI>();
    ASSERT_NE(loading, nullptr);
    auto* label = loading->loadingText->GetComponent<engine::Text>();
    // The dash is a marker: it stays for as long as the cycle has not written the label. The first
    // write falls between 0.1 and 0.2 s, the next between 0.7 and 0.8 s.
    label->text = "-";
    Seconds(0.1);
    EXPECT_EQ(label->text, "-");
    Seconds(0.1);
    EXPECT_EQ(label->text, "Loading");
    label->text = "-";
    Seconds(0.5);  // 0.7 s: the second cycle's write at 0.75 s is still ahead
    EXPECT_EQ(label->text, "-");
    Seconds(0.1);
    EXPECT_EQ(label->text, "Loading");

    panel->SetActive(false);
    label->text = "-";
    // Longer than a cycle, so a hidden panel that still wrote its label would be caught.
    Seconds(1.0);
    EXPECT_EQ(label->text, "-");
}

TEST_F(LoadingTest, BootRunsToTheEndAndTheBarFollowsIt) {
    // The fixture's manager already has panels; a fresh one boots on the bare canvas.
    auto* manager = world.CreateGameObject("Boot")->AddComponent<UIManager>();
    manager->canvas = canvas;
    engine::GameObject* panel = lt::BuildLoadingPanel(canvas);
    manager->loadingUI = panel;
    auto* bar = panel->GetComponent<lt::LoadingUI>()->progressBar.get();
    ASSERT_NE(bar, nullptr);
    manager->Init();
    Seconds(0.5);
    // Half a second in, the bar has moved but the boot is not over, which shows that progress is
    // reported along the way and not just at the end.
    EXPECT_FALSE(manager->bootDone);
    EXPECT_GT(bar->value(), 0.0f);
    Seconds(4.0);
    EXPECT_TRUE(manager->bootDone);
    EXPECT_FLOAT_EQ(manager->bootProgress, 1.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(manager->curState, STATES::MAIN);
}

}  // namespace

namespace {

// The names are what the script driver's wait-state, the dump and the play scripts read: a
// state renamed in the table would leave every script waiting for a state that never comes.
TEST(ScreenTable, StatesKeepTheNamesTheScriptsWaitFor) {
    const std::vector<std::pair<STATES, std::string>> names = {
        {STATES::MAIN, "MAIN"},         {STATES::RESULT, "RESULT"},
        {STATES::LEVELUP, "LEVELUP"},   {STATES::LEAVE, "LEAVE"},
        {STATES::SHOP, "SHOP"},         {STATES::REWARDPOPUP, "REWARDPOPUP"},
        {STATES::SETTINGS, "SETTINGS"}, {STATES::BONUSREWARD, "BONUSREWARD"},
        {STATES::RATEUS, "RATEUS"},     {STATES::PHOTOMODE, "PHOTOMODE"}};
    // A state added to the enum without a name in this table fails here.
    ASSERT_EQ(names.size(), static_cast<size_t>(STATES::COUNT));
    for (const auto& [state, name] : names) {
        EXPECT_EQ(UIManager::StateName(state), name);
        EXPECT_EQ(UIManager::StateNamed(name), state) << name;
    }
    // The lookup is exact: case and a trailing space matter. "?" is what StateName() gives for
    // COUNT, and it does not lead back to a state.
    for (const char* none : {"", "main", "MAIN ", "COUNT", "?", "SkinMenu"})
        EXPECT_FALSE(UIManager::StateNamed(none)) << none;
    EXPECT_STREQ(UIManager::StateName(STATES::COUNT), "?");

    // Every state a play script, a shipped driver script or a screenshot script waits for is one.
    const std::filesystem::path root = LT_SOURCE_DIR;
    // The group takes letters and bars, so "wait-state MAIN|RESULT" is one match, which the loop
    // below splits into two names.
    const std::regex waitState(R"(wait-state ([A-Za-z|]+))");
    int waits = 0;
    for (const char* folder : {"tests/play", "assets/scripts", "scripts"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            // directory_iterator does not go down into subfolders, and entries that are not
            // regular files are passed over. A folder that does not exist makes it throw, which
            // fails the test.
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), waitState), end; m != end; ++m) {
                std::stringstream alternatives((*m)[1].str());
                for (std::string name; std::getline(alternatives, name, '|');) {
                    ++waits;
                    EXPECT_TRUE(UIManager::StateNamed(name))
                        << entry.path().filename() << ": wait-state " << name;
                }
            }
        }
    EXPECT_GT(waits, 20);  // the scripts were found and read
}

// Whatever state the screens were in, a change closes every screen and enters the new state
// once: the result's entry reports the throw once, the level-up's each level gained once.
TEST_F(ScreenStateTest, FromEveryStateAChangeClosesTheScreensAndEntersTheNewOneOnce) {
    gm->SetDistance(120.0f);
    gm->SetLevelPlayer(3);
    ui->igui->levelAtThrowStart = 2;  // one level gained: one "Level Up" a level-up entry
    auto events = [](const std::string& kind, const std::string& name) {
        int n = 0;
        for (const auto& e : platform::AnalyticsLog::Recent())
            n += e.kind == kind && e.name == name;
        return n;
    };
    // Goes through all 100 pairs, also those with the same state twice: RESULT to RESULT must
    // report once more, so StateUpdate() may not return early when the state stays the same.
    for (int from = 0; from < static_cast<int>(STATES::COUNT); ++from)
        for (int to = 0; to < static_cast<int>(STATES::COUNT); ++to) {
            const auto s = static_cast<STATES>(to);
            SCOPED_TRACE(std::string(UIManager::StateName(static_cast<STATES>(from))) + " -> " +
                         UIManager::StateName(s));
            ui->StateUpdate(static_cast<STATES>(from));
            // A screen left open by hand (a panel that closed itself late, say) closes too.
            for (const lt::ScreenRow& row : lt::ScreenRows())
                if (row.state && row.state->leave) (ui->*row.field)->SetActive(true);
            // Entering the first state may have reported events of its own; they are cleared here
            // so that the counts below belong to the one change.
            platform::AnalyticsLog::ClearRecent();
            ui->StateUpdate(s);
            // For MAIN this needs the rate-us panel not to be due: once the fifth throw is
            // reached, its entry would go on to RATEUS.
            EXPECT_EQ(ui->curState, s);
            for (const lt::ScreenRow& row : lt::ScreenRows()) {
                if (!row.state || !row.state->leave) continue;
                EXPECT_EQ(Visible(ui->*row.field), row.state->key == s) << row.panel;
            }
            EXPECT_EQ(events("progression", "3"), s == STATES::RESULT ? 1 : 0);
            EXPECT_EQ(events("design", "Level Up"), s == STATES::LEVELUP ? 1 : 0);
        }
}

}  // namespace
