/*
 * Drives the level-up, leave and pause panels through their buttons and checks what follows in the
 * screen state, the clock and the profile. A test brings a panel up with StateUpdate or PauseGame,
 * lets a frame pass, then clicks a button found by its path under the panel. Where the effect
 * takes time, such as the reset after leaving a throw, the test runs some seconds before it looks.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ui/LeaveUI.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/PauseUI.h"
#include "tests/game/core/EconomyFixture.h"

namespace {

using STATES = lt::UIManager::STATES;

class ScreensTest : public economytest::EconomyTest {
  protected:
    lt::LevelUpUI* LevelUp() { return ui->levelUI->GetComponent<lt::LevelUpUI>(); }
    lt::PauseUI* Pause() { return ui->pauseUI->GetComponent<lt::PauseUI>(); }
    // Gives null both when nothing lies at the path and when the object there has no Button.
    engine::Button* PanelButton(const engine::Ref<engine::GameObject>& panel, const std::string& path) {
        engine::GameObject* go = panel->Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(ScreensTest, LevelUpShowsTheLevelAndContinuesToTheResult) {
    gm->SetLevelPlayer(12);
    ui->igui->levelUpInGame = true;
    LevelUp()->SetLevel();
    ui->StateUpdate(STATES::LEVELUP);
    Frames(1);
    EXPECT_EQ(LevelUp()->level->text, "Lvl 12");
    EXPECT_TRUE(Visible(ui->levelUI));
    // Forgets requests made while the panel opened, so the single 50 expected below belongs to the
    // click.
    vibration.requests.clear();

    engine::Button* cont = PanelButton(ui->levelUI, "Card/cont");
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->Click());
    EXPECT_EQ(ui->curState, STATES::RESULT);
    EXPECT_FALSE(ui->igui->levelUpInGame);
    EXPECT_FALSE(Visible(ui->levelUI));
    EXPECT_TRUE(Visible(ui->resultUI));
    EXPECT_EQ(vibration.requests, std::vector<int64_t>{50});
}

TEST_F(ScreensTest, LeaveCancelReturnsToMainAndConfirmQuits) {
    ui->StateUpdate(STATES::LEAVE);
    Frames(1);
    ASSERT_TRUE(PanelButton(ui->leaveUI, "Card/cancel")->Click());
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->leaveUI));
    EXPECT_FALSE(world.quitRequested());

    // The leave screen is opened a second time in the same world. The quit request was still false
    // after cancel, so it can come only from this second visit.
    ui->StateUpdate(STATES::LEAVE);
    Frames(1);
    ASSERT_TRUE(PanelButton(ui->leaveUI, "Card/confirm")->Click());
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(ScreensTest, PauseHomeAbandonsTheThrowWithoutDistanceCoinsAndTimeRuns) {
    gm->SetMoney(500);
    gm->SetIsGameStarted(true);
    // A 300 m throw would earn coins if the result screen paid for it; the balance must still be
    // 500 at the end.
    gm->SetDistance(300.0f);
    InFlight();
    ui->PauseGame(true);
    Frames(1);
    // Proves that time stood still, so the scale of 1 checked later is the button's doing.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Visible(ui->pauseUI));

    ASSERT_TRUE(PanelButton(ui->pauseUI, "Card/home")->Click());
    EXPECT_FALSE(gm->isGameStarted());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(lt::TimeManager::Instance->gameObject().activeSelf());
    EXPECT_FALSE(Visible(ui->pauseUI));
    Seconds(3.0);
    EXPECT_EQ(gm->resetCount(), 1);
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(Visible(ui->resultUI));
    EXPECT_EQ(gm->Money(), 500);
    EXPECT_EQ(ui->igui->coinText->text, "500");
}

TEST_F(ScreensTest, PauseResumeRestartsTime) {
    InFlight();
    ui->PauseGame(true);
    Frames(1);
    ASSERT_TRUE(PanelButton(ui->pauseUI, "Card/resume")->Click());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Visible(ui->pauseUI));
    // Resuming goes on with the same throw, unlike home, which counts one reset.
    EXPECT_EQ(gm->resetCount(), 0);
}

TEST_F(ScreensTest, SoundSwitchWhilePausedReachesProfileAndSettingsAndItsKnobMoves) {
    InFlight();
    ui->PauseGame(true);
    Frames(1);
    // Entry 1 is the sound switch and entry 0 the vibration switch.
    lt::PauseUI::ToggleData& sound = Pause()->toggleData[1];
    ASSERT_TRUE(sound.toggle->isOn());
    ASSERT_TRUE(sound.toggle->Click());
    EXPECT_FALSE(gm->SoundOn());
    // Loads the saved profile afresh, which shows that the click stored the choice and did not
    // just change it in memory.
    EXPECT_FALSE(lt::UserData::Load().sound);
    engine::GameObject* settings = ui->settingsUI->Find("Card/sound/toggle");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->GetComponent<engine::Toggle>()->isOn());
    // Time stands still, the knob does not.
    Seconds(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(sound.handle->anchoredPosition.x, -lt::PauseUI::KNOB_X);
    EXPECT_FLOAT_EQ(sound.handleOn->color.a, 0.0f);
    // The vibration switch is left alone.
    EXPECT_TRUE(gm->VibrateOn());
    EXPECT_FLOAT_EQ(Pause()->toggleData[0].handle->anchoredPosition.x, lt::PauseUI::KNOB_X);
}

}  // namespace

namespace {

TEST_F(ScreensTest, PauseSwitchesStartFromThePlayersSettings) {
    gm->SetVibrate(false);
    // Taken after SetVibrate, so that change is not mistaken for a write made by opening the
    // panel.
    const std::string before = Profile();
    InFlight();
    ui->PauseGame(true);
    Seconds(0.5);
    lt::PauseUI::ToggleData& vib = Pause()->toggleData[0];
    EXPECT_FALSE(vib.toggle->isOn());
    EXPECT_FLOAT_EQ(vib.handle->anchoredPosition.x, -lt::PauseUI::KNOB_X);
    EXPECT_TRUE(Pause()->toggleData[1].toggle->isOn());
    // Showing the stored choice stores nothing new.
    EXPECT_EQ(Profile(), before);
}

}  // namespace
