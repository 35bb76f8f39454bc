#include "game/ui/UIManager.h"
#include "game/services/SocialManager.h"

#include "game/ball/CameraBullet.h"
#include "game/hud/Upgraders.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/PhotoMode.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISkin.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/content/AudioManager.h"
#include "game/content/PreLoader.h"
#include "game/content/ResourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/hud/InGameUI.h"
#include "game/services/SDKController.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UiServices.h"

namespace lt {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;
using OurUtil::PreLoader;

namespace {

// Boot steps 0..25; the loading bar shows how far the boot got.
constexpr int kBootSteps = 25;

void Show(const Ref<GameObject>& go, bool visible) {
    if (GameObject* g = go.get()) g->SetActive(visible);
}

bool Visible(const Ref<GameObject>& go) {
    GameObject* g = go.get();
    return g && g->activeInHierarchy();
}

void PositiveSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayPositiveSound();
}
void NegativeSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayNegativeSound();
}
void Vibrate() {
    if (auto* gm = GameManager::Instance()) gm->Vibrator(50);
}

void HideBanner() {
    if (auto* ads = FindAdsManager()) ads->HideBanner();
}
void ShowBanner() {
    if (auto* ads = FindAdsManager()) ads->ShowBanner();
}

// Hosted by the game-state singleton so it outlives a hidden screen.
Routine RequestNotificationRoutine(Ref<UIManager> manager) {
    co_await WaitForSeconds(1.0f);
    GameManager* gm = GameManager::Instance();
    UIManager* ui = manager.get();
    if (!gm || !ui) co_return;
    // The local-notification manager asks the platform here once it exists.
    if (gm->ThrowCount() > 1) ++ui->notificationRequests;
}

}  // namespace

const char* UIManager::StateName(STATES s) {
    switch (s) {
        case STATES::MAIN:
            return "MAIN";
        case STATES::RESULT:
            return "RESULT";
        case STATES::LEVELUP:
            return "LEVELUP";
        case STATES::LEAVE:
            return "LEAVE";
        case STATES::SHOP:
            return "SHOP";
        case STATES::REWARDPOPUP:
            return "REWARDPOPUP";
        case STATES::SETTINGS:
            return "SETTINGS";
        case STATES::BONUSREWARD:
            return "BONUSREWARD";
        case STATES::RATEUS:
            return "RATEUS";
        case STATES::PHOTOMODE:
            return "PHOTOMODE";
    }
    return "?";
}

void UIManager::Init() {
    StartCoroutine(Loading());
}

void UIManager::SetBootStep(int step) {
    bootProgress = static_cast<float>(step) / static_cast<float>(kBootSteps);
    if (GameObject* panel = loadingUI.get()) {
        // Panels created while it is up go behind it: nothing of the main screen shows early.
        if (panel->activeSelf()) panel->transform().SetAsLastSibling();
        if (auto* loading = panel->GetComponent<LoadingUI>())
            if (auto* bar = loading->progressBar.get()) bar->SetValue(bootProgress);
    }
}

Routine UIManager::Loading() {
    // PATH is read at every load: the seasonal event may switch it before the first one.
    auto parent = [this]() -> engine::Transform* {
        GameObject* c = canvas.get();
        return c ? &c->transform() : nullptr;
    };
    SetBootStep(0);
    co_await WaitForFixedUpdate();

    co_await PreLoader::Load(
        PATH, "Ingame", [this](GameObject* go) { ingameUI = go; }, parent(), false);
    igui = PreLoader::Get<InGameUI>(ingameUI.get());
    SetBootStep(1);
    co_await PreLoader::Load(
        PATH, "Upgrade", [this](GameObject* go) { upgradeUI = go; }, parent(), true);
    SetBootStep(2);
    co_await PreLoader::Load(
        PATH, "Result", [this](GameObject* go) { resultUI = go; }, parent(), false);
    resultScript = PreLoader::Get<ResultUI>(resultUI.get());
    SetBootStep(3);
    co_await PreLoader::Load(
        PATH, "Settings", [this](GameObject* go) { settingsUI = go; }, parent(), false);
    settingsScript = PreLoader::Get<SettingsUI>(settingsUI.get());
    SetBootStep(4);
    co_await PreLoader::Load(
        PATH, "Pause", [this](GameObject* go) { pauseUI = go; }, parent(), false);
    pauseScript = PreLoader::Get<PauseUI>(pauseUI.get());
    SetBootStep(5);
    co_await PreLoader::Load(
        PATH, "LevelUp", [this](GameObject* go) { levelUI = go; }, parent(), false);
    levelScript = PreLoader::Get<LevelUpUI>(levelUI.get());
    SetBootStep(6);
    co_await PreLoader::Load(
        PATH, "LeaveConfirm", [this](GameObject* go) { leaveUI = go; }, parent(), false);
    SetBootStep(7);
    co_await PreLoader::Load(
        PATH, "Fade", [this](GameObject* go) { fadeUI = go; }, parent(), false);
    fadeScript = PreLoader::Get<FadeUI>(fadeUI.get());
    upgradeScript = PreLoader::Get<Upgraders>(upgradeUI.get());
    SetBootStep(8);
    co_await PreLoader::Load(
        PATH, "SkinMenu", [this](GameObject* go) { UISkinGO = go; }, parent(), false);
    skinScript = PreLoader::Get<UISkin>(UISkinGO.get());
    SetBootStep(9);
    co_await WaitForFixedUpdate();
    co_await PreLoader::Load(
        PATH, "RewardsPopupUI", [this](GameObject* go) { rewardPopupGO = go; }, parent(), false);
    SetBootStep(10);
    co_await PreLoader::Load(
        PATH, "TutorialBoosting", [this](GameObject* go) { tutorialBoosting = go; }, parent(), false);
    SetBootStep(11);
    co_await PreLoader::Load(
        PATH, "TutorialControl", [this](GameObject* go) { tutorialControl = go; }, parent(), false);
    SetBootStep(12);
    co_await WaitForFixedUpdate();
    co_await PreLoader::Load(
        PATH, "TutorialPopUp", [this](GameObject* go) { tutorialPopUp = go; }, parent(), false);
    SetBootStep(13);
    co_await PreLoader::Load(
        PATH, "InGameNotification", [this](GameObject* go) { inGameNotificationGO = go; }, parent(), false);
    SetBootStep(14);
    co_await PreLoader::Load(
        PATH, "BonusReward", [this](GameObject* go) { bonusReward = go; }, parent(), false);
    SetBootStep(15);
    co_await PreLoader::Load(
        PATH, "RateUs", [this](GameObject* go) { rateUsPopup = go; }, parent(), false);
    rateUs = PreLoader::Get<UIRateUs>(rateUsPopup.get());
    SetBootStep(16);
    co_await PreLoader::Load(
        PATH, "PhotoMode", [this](GameObject* go) { photoModeUI = go; }, parent(), false);
    photoMode = PreLoader::Get<PhotoMode>(photoModeUI.get());
    SetBootStep(17);
    co_await PreLoader::Load(
        PATH, "RaycastUI", [this](GameObject* go) { raycastUI = go; }, parent(), true);
    SetBootStep(18);
    co_await WaitForFixedUpdate();

    // 19. The HUD comes up and calibrates its progress bar.
    Show(ingameUI, true);
    if (Upgraders* up = upgradeScript.get()) up->SetAll();
    if (InGameUI* hud = igui.get()) {
        hud->GetMaxValue();
        hud->GetMinValue();
        hud->GetDifference();
        hud->SetupStart();
    }
    SetBootStep(19);
    co_await WaitForFixedUpdate();

    // 20.
    SetAudio();
    StateUpdate(STATES::MAIN);
    SetBootStep(20);
    co_await WaitForFixedUpdate();

    // 21. The world: thrower, ball, tiles, best marker.
    if (ResourceManager* rm = ResourceManager::Instance) co_await rm->PreLoad();
    SetBootStep(21);

    // 22. The supporters (the skin shop joins here once it exists).
    if (GameManager* gm = GameManager::Instance()) gm->SetTuyulBeginning();
    if (InGameUI* hud = igui.get()) hud->doUpdate = true;
    Show(loadingUI, false);
    SetBootStep(22);
    co_await WaitForFixedUpdate();

    // 23.
    StartCoroutine(_RefreshRewarded(true));
    HideBanner();
    const int graphics = engine::PlayerPrefs::GetInt("SetGraphics", 4);
    if (graphics == 4) {
        CheckDevice();
    } else {
        qualityProfile = graphics;
        if (CameraBullet* cam = FollowCamera()) cam->ChangeQuality(qualityProfile);
    }
    if (GameObject* bonus = bonusReward.get()) bonus->transform().SetAsLastSibling();
    Show(raycastUI, true);
    SetBootStep(23);
    co_await WaitForSeconds(2.0f);

    // 24. The offline reward check runs here once it exists.
    Show(raycastUI, false);
    SetBootStep(24);
    co_await WaitForSeconds(1.0f);

    SetBootStep(25);
    if (SocialManager* social = SocialManager::Instance()) social->Auth();
    bootDone = true;
}

void UIManager::StateUpdate(STATES state) {
    curState = state;
    if (InGameUI* hud = igui.get())
        if (engine::Animator* bar = hud->sliderAnim.get()) bar->speed = 1;
    Show(ingameUI, true);
    Show(upgradeUI, true);
    Show(levelUI, false);
    Show(leaveUI, false);
    Show(resultUI, false);
    Show(UISkinGO, false);
    Show(rewardPopupGO, false);
    Show(photoModeUI, false);
    GameManager* gm = GameManager::Instance();
    if (gm) Show(gm->photoModeCameraParent, false);
    SDKController* sdk = SDKController::Instance();
    if (sdk) sdk->HideCPVideo();

    switch (state) {
        case STATES::MAIN:
            Show(ingameUI, true);
            StartCoroutine(_RefreshRewarded(false));
            if (Upgraders* up = upgradeScript.get()) {
                up->SetAll();
                up->SetActive(true);
            }
            Show(settingsUI, false);
            HideBanner();
            if (sdk) sdk->ShowCPVideo();
            ShowRateUs();
            RequestNotification();
            break;
        case STATES::RESULT:
            if (InGameUI* hud = igui.get()) hud->HideFlightCaptions();
            if (gm) gm->SetIsFinishTutorial(true);
            tutorial = 1;
            engine::PlayerPrefs::SetInt("tutorial", 1);
            Show(resultUI, true);
            if (ResultUI* result = resultScript.get()) result->SetResult();
            ShowBanner();
            if (gm) SDKController::ProgressionComplete(gm->LevelPlayer(), gm->distance);
            break;
        case STATES::LEVELUP: {
            if (InGameUI* hud = igui.get()) hud->HideFlightCaptions();
            Show(levelUI, true);
            const int level = gm ? gm->LevelPlayer() : 0;
            SDKController::DesignEvent("Level Up", static_cast<float>(level));
            if (sdk && sdk->IsAnalyticsReady)
                sdk->SendAppEventAnalytics("Level Up", "Player Level", int64_t{level});
            break;
        }
        case STATES::LEAVE:
            Show(ingameUI, true);
            Show(leaveUI, true);
            break;
        case STATES::SHOP:
            Show(ingameUI, false);
            Show(upgradeUI, false);
            Show(UISkinGO, true);
            break;
        case STATES::REWARDPOPUP:
            // The popup's own Show (and its tab switch) takes over once it exists.
            Show(rewardPopupGO, true);
            Show(ingameUI, true);
            Show(upgradeUI, true);
            ShowBanner();
            break;
        case STATES::SETTINGS:
            Show(settingsUI, true);
            break;
        case STATES::BONUSREWARD:
            Show(ingameUI, false);
            break;
        case STATES::RATEUS:
            if (UIRateUs* prompt = rateUs.get())
                prompt->Show();
            else
                Show(rateUsPopup, true);
            break;
        case STATES::PHOTOMODE:
            Show(ingameUI, false);
            if (PhotoMode* mode = photoMode.get())
                mode->Show();
            else
                Show(photoModeUI, true);
            if (gm) Show(gm->photoModeCameraParent, true);
            break;
    }
}

void UIManager::BackToMenu() {
    NegativeSound();
    Vibrate();
    StateUpdate(STATES::MAIN);
}

void UIManager::Update() {
    engine::World* world = engine::World::CurrentOrNull();
    if (world && world->input().GetKeyDown(engine::Key::Back)) OnBackKey();
}

void UIManager::OnBackKey() {
    switch (curState) {
        case STATES::MAIN: {
            InGameUI* hud = igui.get();
            engine::Slider* bar = hud ? hud->powerBar.get() : nullptr;
            if (Visible(ingameUI) && bar && bar->gameObject().activeInHierarchy() && !hud->isClicked) {
                StateUpdate(STATES::LEAVE);
                PositiveSound();
                Vibrate();
            } else if (isGameplay()) {
                PauseGame(!Visible(pauseUI));
            }
            break;
        }
        case STATES::LEAVE:
            StateUpdate(STATES::MAIN);
            NegativeSound();
            Vibrate();
            break;
        case STATES::RATEUS:
            if (UIRateUs* prompt = rateUs.get()) prompt->Hide();
            break;
        case STATES::PHOTOMODE:
            if (PhotoMode* mode = photoMode.get()) mode->Hide();
            break;
        case STATES::SHOP:
            if (UISkin* shop = skinScript.get()) shop->Back();
            break;
        case STATES::REWARDPOPUP:
            BackToMenu();
            break;
        case STATES::SETTINGS:
            if (SettingsUI* settings = settingsScript.get()) settings->Confirm();
            break;
        case STATES::RESULT:
        case STATES::LEVELUP:
        case STATES::BONUSREWARD:
            break;
    }
}

bool UIManager::isGameplay() {
    InGameUI* hud = igui.get();
    if (!ingameUI || !hud || !levelUI || !resultUI) return false;
    engine::Slider* altitude = hud->altitudeBar.get();
    return Visible(ingameUI) && altitude && altitude->gameObject().activeInHierarchy() && !Visible(levelUI) &&
           !Visible(resultUI);
}

bool UIManager::IsModalOpen() const {
    for (const auto* panel :
         {&rateUsPopup, &levelUI, &leaveUI, &settingsUI, &rewardPopupGO, &bonusReward, &tutorialPopUp})
        if (Visible(*panel)) return true;
    return false;
}

void UIManager::PauseGame(bool isPause) {
    if (isPause)
        PositiveSound();
    else
        NegativeSound();
    Vibrate();
    // While the time manager is off nothing eases the time scale back to 1.
    if (TimeManager* tm = TimeManager::Instance) tm->gameObject().SetActive(!isPause);
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    Show(pauseUI, isPause);
}

void UIManager::OnApplicationPause(bool pause) {
    if (pause && isGameplay()) PauseGame(true);
}

void UIManager::SetAudio() {
    GameManager* gm = GameManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (gm && audio) audio->SetAudio(gm->userData.sound ? 1 : 0);
}

void UIManager::RefreshRewarded(bool isNewLogin) {
    StartCoroutine(_RefreshRewarded(isNewLogin));
}

Routine UIManager::_RefreshRewarded(bool) {
    co_await WaitForSeconds(1.2f);
    co_await WaitForFixedUpdate();
    // The daily-login tab refreshes here once it exists.
    co_await WaitForFixedUpdate();
    // The achievement tab refreshes here once it exists.
    co_await WaitForFixedUpdate();
    // The daily-quest tab refreshes here, and the HUD's reward badge follows the popup.
}

void UIManager::ShowRateUs() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->IsAlreadyShowRateUs() || gm->ThrowCount() < 5) return;
    if (SDKController* sdk = SDKController::Instance()) sdk->HideCPVideo();
    gm->SetIsAlreadyShowRateUs(true);
    StateUpdate(STATES::RATEUS);
}

void UIManager::RequestNotification() {
    if (GameManager* gm = GameManager::Instance())
        gm->StartCoroutine(RequestNotificationRoutine(Ref<UIManager>(this)));
}

void UIManager::ResetQuestCount() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetUnlockedDailyQuests({});
    gm->SetDailyHitCount(0);
    gm->SetDailyEagleRideCount(0);
    gm->SetDailyThrowCount(0);
    gm->SetDailyPowerLevel(1);
    gm->SetDailyBounceLevel(1);
    gm->SetDailyMoneyLevel(1);
}

void UIManager::SetBonusReward(bool check, int value) {
    if (GameManager* gm = GameManager::Instance()) gm->isBonusReward = check;
    valueMoney = value;
    BonusRewardExecute();
}

void UIManager::BonusRewardExecute() {
    GameObject* panel = bonusReward.get();
    if (!panel) return;
    // The panel's own component writes valueMoney into its label once it exists.
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<engine::Animator>())
        if (anim->controller() && anim->controller()->FindState("Enter") >= 0) anim->Play("Enter");
}

CameraBullet* UIManager::FollowCamera() {
    if (GameManager* gm = GameManager::Instance())
        if (CameraBullet* cam = gm->cam.get()) return cam;
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<CameraBullet>(true) : nullptr;
}

void UIManager::CheckDevice() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    const int gpu = world->screen().graphicsMemorySize;
    const int ram = world->screen().systemMemorySize;
    if (gpu >= highGPU && ram >= highRAM)
        qualityProfile = 2;
    else if (gpu >= midGPU && ram >= midRAM)
        qualityProfile = 1;
    else
        qualityProfile = 0;
    // The camera's quality switch applies it and stores "SetGraphics".
    if (CameraBullet* cam = FollowCamera()) cam->ChangeQuality(qualityProfile);
}

void UIManager::FadeIn() {
    GameObject* panel = fadeUI.get();
    if (!panel) return;
    FadeUI* fade = fadeScript.get();
    // Without its clip the curtain simply drops.
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->alpha = fade ? 0 : 1;
    panel->SetActive(true);
    panel->transform().SetAsLastSibling();
    if (fade) fade->FadeIn();
}

void UIManager::FadeOut() {
    if (FadeUI* fade = fadeScript.get()) fade->FadeOut();
}

// ---- fade and loading panels ----

void FadeUI::Awake() {
    RegisterMessage("SetFalse", [this](const engine::MessageArg&) { SetFalse(); });
}

void FadeUI::FadeIn() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->Play("FadeIn");
}

void FadeUI::FadeOut() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->Play("FadeOut");
}

void FadeUI::SetFalse() {
    gameObject().SetActive(false);
}

void LoadingUI::OnEnable() {
    StartCoroutine(Cycle());
}

Routine LoadingUI::Cycle() {
    // Restarts itself until the panel is hidden (hiding stops the routine).
    for (;;) {
        co_await WaitForSeconds(0.15f);
        if (GameObject* label = loadingText.get())
            if (auto* text = label->GetComponent<engine::Text>()) text->text = "Loading";
        co_await WaitForSeconds(0.45f);
    }
}

}  // namespace lt
