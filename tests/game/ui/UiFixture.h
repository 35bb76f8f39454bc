#pragma once
// A screen manager whose panel fields are wired to panels instantiated from the catalogue, a
// HUD object with its power and altitude bars, the game state and the time manager.
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/services/AdsManager.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/Panels.h"
#include "game/world/TimeManager.h"
#include "tests/support/TestWorld.h"

namespace uitest {

// The singleton accessors remember their world by address; a test world built where the last
// one stood would inherit its "quitting" mark. Touching them under another world first resets them.
inline void ForgetSingletonsOfEarlierWorlds() {
    auto scratch = std::make_unique<engine::World>();
    (void)lt::GameManager::applicationIsQuitting();
    (void)lt::UIManager::applicationIsQuitting();
    (void)lt::AudioManager::applicationIsQuitting();
}

class UiTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        ForgetSingletonsOfEarlierWorlds();
        lt::RegisterPanels(world.resources());
        canvas = lt::BuildCanvas(world);
        world.CreateGameObject("TimeManager")->AddComponent<lt::TimeManager>();
        world.CreateGameObject("AdsManager")->AddComponent<lt::AdsManager>();
        gm = lt::GameManager::Instance();
        ui = world.CreateGameObject("UIManager")->AddComponent<lt::UIManager>();
        ui->canvas = canvas;

        // The HUD: the real component, its bars built here.
        hud = engine::UI::CreateObject(canvas, "Ingame");
        ui->ingameUI = hud;
        ui->igui = hud->AddComponent<lt::InGameUI>();
        ui->igui->powerBar =
            engine::UI::CreateSlider(hud, "powerBar", engine::UI::Centered({0, 0}, {100, 600}))
                ->GetComponent<engine::Slider>();
        altitude = engine::UI::CreateSlider(hud, "altitudeBar", engine::UI::Centered({300, 0}, {60, 600}));
        altitude->SetActive(false);
        ui->igui->altitudeBar = altitude->GetComponent<engine::Slider>();

        ui->upgradeUI = Panel("Upgrade", true);
        ui->resultUI = Panel("Result", false);
        ui->resultScript = ui->resultUI->GetComponent<lt::ResultUI>();
        ui->settingsUI = Panel("Settings", false);
        ui->pauseUI = Panel("Pause", false);
        ui->levelUI = Panel("LevelUp", false);
        ui->leaveUI = Panel("LeaveConfirm", false);
        ui->fadeUI = Panel("Fade", false);
        ui->fadeScript = ui->fadeUI->GetComponent<lt::FadeUI>();
        ui->UISkinGO = Panel("SkinMenu", false);
        ui->rewardPopupGO = Panel("RewardsPopupUI", false);
        ui->bonusReward = Panel("BonusReward", false);
        ui->rateUsPopup = Panel("RateUs", false);
        ui->photoModeUI = Panel("PhotoMode", false);
        ui->raycastUI = Panel("RaycastUI", false);
        Frames(1);
    }

    engine::GameObject* Panel(const std::string& name, bool active) {
        engine::GameObject* go =
            world.resources().Instantiate(world.resources().Load("Prefabs/UI/" + name), &canvas->transform());
        if (go) go->SetActive(active);
        return go;
    }

    static bool Visible(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    void PressBack() {
        world.input().QueueKey(engine::Key::Back);
        Frames(1);
    }
    // The ball in the air: tapped, altitude bar up.
    void InFlight() {
        ui->igui->isClicked = true;
        altitude->SetActive(true);
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* altitude = nullptr;
    lt::GameManager* gm = nullptr;
    lt::UIManager* ui = nullptr;
};

// The result screen of that game.
class ResultScreenTest : public UiTest {
  protected:
    lt::ResultUI& Result() { return *ui->resultScript; }
    // The result of a throw of `metres` with M coins before it, shown as the game does: the
    // throw's distance is fixed, then the screen opens and pays for it.
    void ShowThrowResult(int m, float metres) {
        gm->SetMoney(m);
        gm->SetDistance(metres);
        ui->StateUpdate(lt::UIManager::STATES::RESULT);
        Frames(1);
    }
    // The result of the shortest throw that earns G coins at the profile's multiplier (a gain
    // is even: twice the multiplied metres).
    void ShowResult(int m, int g) {
        int metres = 0;
        while (metres < g && lt::economy::DistanceCoins(gm->multMoney(), metres) < g)
            ++metres;
        ShowThrowResult(m, static_cast<float>(metres));
        ASSERT_EQ(gm->moneyGain(), g) << "no throw earns exactly " << g;
    }
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject().activeInHierarchy();
    }
};

}  // namespace uitest
