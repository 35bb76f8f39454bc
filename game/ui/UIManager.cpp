#include "game/ui/UIManager.h"

// Index: [names] of the screen states; [boot] the panels made in order behind the loading bar;
// [states] the state machine that shows and hides the panels; [tutorials] the hints and the
// celebration; [keys] the back and mute keys, panel by panel; [pause] the pause and the sound;
// [rewards] the reward tabs' refresh, the rate-us prompt, reminders, the day's counters and the
// bonus; [device] the quality a device starts with; [fade] the curtain and the loading panel.

#include "game/services/SocialManager.h"

#include "game/ball/CameraBullet.h"
#include "game/hud/Upgraders.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/PhotoMode.h"
#include "game/ui/ScreenOptimizer.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Tutorials.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISkin.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Guard.h"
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
#include "game/core/SceneLinks.h"
#include "game/core/TimeManager.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/LocalNotificationManager.h"
#include "game/rewards/OfflineReward.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/services/AdsManager.h"
#include "game/services/SDKController.h"
#include "game/ui/ResultUI.h"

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

void HideBanner() {
    if (auto* ads = links::Ads()) ads->HideBanner();
}
void ShowBanner() {
    if (auto* ads = links::Ads()) ads->ShowBanner();
}

// Hosted by the game-state singleton so it outlives a hidden screen.
Routine RequestNotificationRoutine(Ref<UIManager> manager) {
    co_await WaitForSeconds(1.0f);
    GameManager* gm = GameManager::Instance();
    UIManager* ui = manager.get();
    if (!gm || !ui) co_return;
    if (gm->ThrowCount() > 1) {
        ++ui->notificationRequests;
        if (LocalNotificationManager* n = LocalNotificationManager::Instance()) n->RequestAuthorization();
    }
}

}  // namespace

// ---- [names] ----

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

// ---- [boot] ----

namespace {

// The manager takes the panel's component into a field of its own.
template <typename T, Ref<T> UIManager::*script, Ref<GameObject> UIManager::*panel>
void Take(UIManager& ui) {
    ui.*script = PreLoader::Get<T>((ui.*panel).get());
}

// The panels the boot creates, in its order: the field each goes to, whether it starts shown,
// what the manager takes from it, and whether a physics step passes after it.
struct BootPanel {
    const char* name;
    Ref<GameObject> UIManager::*field;
    bool shown;
    void (*take)(UIManager&);
    bool physicsStepAfter;
};

using M = UIManager;
const BootPanel kBootPanels[] = {
    {"Ingame", &M::ingameUI, false, Take<InGameUI, &M::igui, &M::ingameUI>, false},
    {"Upgrade", &M::upgradeUI, true, nullptr, false},
    {"Result", &M::resultUI, false, Take<ResultUI, &M::resultScript, &M::resultUI>, false},
    {"Settings", &M::settingsUI, false, Take<SettingsUI, &M::settingsScript, &M::settingsUI>, false},
    {"Pause", &M::pauseUI, false, Take<PauseUI, &M::pauseScript, &M::pauseUI>, false},
    {"LevelUp", &M::levelUI, false, Take<LevelUpUI, &M::levelScript, &M::levelUI>, false},
    {"LeaveConfirm", &M::leaveUI, false, nullptr, false},
    // After the fade the manager takes the upgrade panel's component too.
    {"Fade", &M::fadeUI, false,
     [](M& ui) {
         Take<FadeUI, &M::fadeScript, &M::fadeUI>(ui);
         Take<Upgraders, &M::upgradeScript, &M::upgradeUI>(ui);
     },
     false},
    {"SkinMenu", &M::UISkinGO, false, Take<UISkin, &M::skinScript, &M::UISkinGO>, true},
    {"RewardsPopupUI", &M::rewardPopupGO, false, Take<RewardsPopupUI, &M::rewardPopupUI, &M::rewardPopupGO>,
     false},
    {"TutorialBoosting", &M::tutorialBoosting, false,
     Take<TutorialBoosting, &M::boostingUIscript, &M::tutorialBoosting>, false},
    {"TutorialControl", &M::tutorialControl, false,
     Take<TutorialControl, &M::controlUIscript, &M::tutorialControl>, true},
    {"TutorialPopUp", &M::tutorialPopUp, false,
     Take<UITutorialPopUp, &M::tutorialPopUpScript, &M::tutorialPopUp>, false},
    {"InGameNotification", &M::inGameNotificationGO, false,
     Take<InGameNotification, &M::inGameNotificationUI, &M::inGameNotificationGO>, false},
    {"BonusReward", &M::bonusReward, false, Take<BonusReward, &M::bonusRewardScript, &M::bonusReward>, false},
    {"RateUs", &M::rateUsPopup, false, Take<UIRateUs, &M::rateUs, &M::rateUsPopup>, false},
    {"PhotoMode", &M::photoModeUI, false, Take<PhotoMode, &M::photoMode, &M::photoModeUI>, false},
    // The input blocker, shown from the start.
    {"RaycastUI", &M::raycastUI, true, nullptr, true},
};

}  // namespace

std::vector<std::string> UIManager::BootPanelNames() {
    std::vector<std::string> names;
    for (const BootPanel& p : kBootPanels)
        names.emplace_back(p.name);
    return names;
}

void UIManager::Init() {
    booting_ = true;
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

    // 1 to 18: the panels, one by one in the boot's order, a physics step after some of them.
    int step = 0;
    for (const BootPanel& p : kBootPanels) {
        co_await PreLoader::Load(
            PATH, p.name, [this, &p](GameObject* go) { this->*p.field = go; }, parent(), p.shown);
        if (p.take) p.take(*this);
        SetBootStep(++step);
        if (p.physicsStepAfter) co_await WaitForFixedUpdate();
    }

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

    // 22. The skin shop (the thrower and the ball exist now), the supporters.
    if (UISkin* shop = skinScript.get()) {
        shop->Init();
        shop->RefreshCanBuy();
    }
    if (GameManager* gm = GameManager::Instance()) gm->SetTuyulBeginning();
    if (InGameUI* hud = igui.get()) hud->BeginUpdating();
    Show(loadingUI, false);
    SetBootStep(22);
    co_await WaitForFixedUpdate();

    // 23.
    StartCoroutine(_RefreshRewarded(true));
    HideBanner();
    if (const std::optional<int> stored = StoredQuality()) {
        if (CameraBullet* cam = links::FollowCamera()) cam->ChangeQuality(*stored);
    } else {
        CheckDevice();
    }
    if (GameObject* bonus = bonusReward.get()) bonus->transform().SetAsLastSibling();
    if (!so) so = gameObject().GetComponent<ScreenOptimizer>();
    if (ScreenOptimizer* optimizer = so.get()) optimizer->checkFPS = true;
    Show(raycastUI, true);
    SetBootStep(23);
    co_await WaitForSeconds(2.0f);

    // 24.
    if (OfflineReward* offline = OfflineReward::Instance()) offline->CheckReward();
    Show(raycastUI, false);
    SetBootStep(24);
    co_await WaitForSeconds(1.0f);

    SetBootStep(25);
    if (SocialManager* social = SocialManager::Instance()) social->Auth();
    bootDone = true;
}

// ---- [states] ----

void UIManager::ResumeThrowScreen() {
    MarkMainScreen();
    if (GameObject* g = ingameUI.get()) g->SetActive(true);
    if (GameObject* g = upgradeUI.get()) g->SetActive(true);
}

void UIManager::StateUpdate(STATES state) {
    curState = state;
    if (InGameUI* hud = igui.get()) hud->ResumeBarSweep();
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
            if (UISkin* shop = skinScript.get(); shop && shop->initialised()) shop->RefreshCanBuy();
            Show(ingameUI, true);
            StartCoroutine(_RefreshRewarded(false));
            if (Upgraders* up = upgradeScript.get()) {
                up->SetAll();
                up->SetActive(true);
            }
            Show(settingsUI, false);
            if (RewardsPopupUI* popup = rewardPopupUI.get()) popup->Hide();
            HideBanner();
            if (sdk) sdk->ShowCPVideo();
            ShowRateUs();
            // After the first level-up, the first skin for sale is given (unless rate-us is up).
            if (curState == STATES::MAIN)
                if (UITutorialPopUp* gift = tutorialPopUpScript.get()) gift->ShowIfDue();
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
            // One pair of events for each level the throw gained.
            const int level = gm ? gm->LevelPlayer() : 0;
            InGameUI* hud = igui.get();
            const int from =
                hud && hud->levelAtThrowStart > 0 ? std::min(hud->levelAtThrowStart + 1, level) : level;
            for (int l = from; l <= level; ++l) {
                SDKController::DesignEvent("Level Up", static_cast<float>(l));
                if (sdk && sdk->IsAnalyticsReady)
                    sdk->SendAppEventAnalytics("Level Up", "Player Level", int64_t{l});
            }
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
            if (RewardsPopupUI* popup = rewardPopupUI.get()) {
                popup->Show();
                popup->ChangeTabDailyQuest();
            } else {
                Show(rewardPopupGO, true);
            }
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

// ---- [tutorials] ----

void UIManager::CallBoostingTutorial() {
    // The slow time is there to read the hint: without one the game runs on.
    if (!tutorialBoosting) return;
    Show(tutorialBoosting, true);
    if (TutorialBoosting* hint = boostingUIscript.get())
        hint->StartInit();
    else
        engine::Time::SetTimeScale(TutorialHint::SLOW_TIME_SCALE);
}

void UIManager::CheckTutorial() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->IsFinishTutorial() || !tutorialControl) return;
    Show(tutorialBoosting, false);
    Show(tutorialControl, true);
    if (TutorialControl* control = controlUIscript.get()) control->StartInit();
    HideBanner();
}

void UIManager::HideTutorial() {
    Show(tutorialBoosting, false);
}

void UIManager::HideControlTutorial() {
    Show(tutorialControl, false);
}

void UIManager::EndCelebration() {
    Show(tuyulCeleb, false);
}

void UIManager::DropClickBlocker() {
    Show(raycastUI, false);
}

void UIManager::BackToMenu() {
    links::Negative();
    StateUpdate(STATES::MAIN);
}

// ---- [keys] ----

void UIManager::Update() {
    engine::World* world = engine::World::CurrentOrNull();
    if (world && world->input().GetKeyDown(engine::Key::Back)) OnBackKey();
    if (world && world->input().GetKeyDown(engine::Key::Mute)) ToggleSound();
}

void UIManager::ToggleSound() {
    engine::Toggle* sound = nullptr;
    if (PauseUI* pause = pauseScript.get(); pause && Visible(pauseUI))
        sound = pause->toggleData[1].toggle.get();
    if (SettingsUI* settings = settingsScript.get(); settings && !sound)
        sound = settings->toggleData[1].toggle.get();
    GameManager* gm = GameManager::Instance();
    // Both panels are built at boot with their switches: without one the scene is wired wrong.
    LT_FAIL_NULL_MSG(sound, "no sound switch for the mute key");
    LT_FAIL_NULL_MSG(gm, "no game manager for the mute key");
    sound->SetIsOn(!gm->SoundOn());
}

// A panel whose only way out is a button of its own (the skin gift's claim, the level-up's and
// the result's continue) takes the key and does nothing.
struct UIManager::PanelBack {
    Ref<GameObject> UIManager::*panel;
    void (*back)(UIManager&);
};

namespace {

const UIManager::PanelBack kPanelBacks[] = {
    // Its one button collects: the key does what that button does.
    {&M::bonusReward,
     [](M& ui) {
         if (BonusReward* bonus = ui.bonusRewardScript.get()) bonus->Claim();
     }},
    {&M::rewardPopupGO,
     [](M& ui) {
         if (RewardsPopupUI* popup = ui.rewardPopupUI.get())
             popup->BackToMenu();
         else
             ui.BackToMenu();
     }},
    {&M::rateUsPopup,
     [](M& ui) {
         if (UIRateUs* prompt = ui.rateUs.get()) prompt->Hide();
     }},
    {&M::leaveUI,
     [](M& ui) {
         ui.StateUpdate(M::STATES::MAIN);
         links::Negative();
     }},
    {&M::settingsUI,
     [](M& ui) {
         if (SettingsUI* settings = ui.settingsScript.get()) settings->Confirm();
     }},
    {&M::UISkinGO,
     [](M& ui) {
         if (UISkin* shop = ui.skinScript.get()) shop->Back();
     }},
    {&M::photoModeUI,
     [](M& ui) {
         if (PhotoMode* mode = ui.photoMode.get()) mode->Hide();
     }},
    {&M::pauseUI, [](M& ui) { ui.PauseGame(false); }},
    {&M::tutorialPopUp, nullptr},
    {&M::levelUI, nullptr},
    {&M::resultUI, nullptr},
};

}  // namespace

const UIManager::PanelBack* UIManager::FrontPanel() const {
    GameObject* root = canvas.get();
    if (!root) return nullptr;
    // The canvas draws its children in order: the last one open is the one in front.
    for (int i = root->transform().childCount() - 1; i >= 0; --i) {
        GameObject& child = root->transform().GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        for (const PanelBack& entry : kPanelBacks)
            if ((this->*entry.panel).get() == &child) return &entry;
    }
    return nullptr;
}

void UIManager::BackOn(const GameObject& panel) {
    for (const PanelBack& entry : kPanelBacks)
        if ((this->*entry.panel).get() == &panel && entry.back) entry.back(*this);
}

void UIManager::OnBackKey() {
    // Stacked panels (a bonus over the login popup at start-up) close from the front.
    if (const PanelBack* front = FrontPanel()) {
        if (front->back) front->back(*this);
        return;
    }
    switch (curState) {
        case STATES::MAIN: {
            // The skin gift's claim is its way out.
            if (Visible(tutorialPopUp)) break;
            InGameUI* hud = igui.get();
            engine::Slider* bar = hud ? hud->powerBar.get() : nullptr;
            if (Visible(ingameUI) && bar && bar->gameObject().activeInHierarchy() && !hud->isClicked) {
                StateUpdate(STATES::LEAVE);
                links::Positive();
            } else if (isGameplay()) {
                PauseGame(!Visible(pauseUI));
            }
            break;
        }
        case STATES::LEAVE:
            StateUpdate(STATES::MAIN);
            links::Negative();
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
            if (RewardsPopupUI* popup = rewardPopupUI.get())
                popup->BackToMenu();
            else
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

// ---- [pause] ----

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
        links::Positive();
    else
        links::Negative();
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
    if (gm && audio) audio->SetAudio(gm->SoundOn() ? 1 : 0);
}

// ---- [rewards] ----

void UIManager::RefreshRewarded(bool isNewLogin) {
    StartCoroutine(_RefreshRewarded(isNewLogin));
}

Routine UIManager::_RefreshRewarded(bool isNewLogin) {
    co_await WaitForSeconds(1.2f);
    // The reward database is read off the main thread: on a slow device it may still be on its
    // way, and the day's login must not be looked at without it.
    co_await engine::WaitUntil([] {
        DatabaseManager* db = DatabaseManager::Instance();
        return !db || db->loaded;
    });
    // The day's login is first looked at by the start-up refresh, so a reward due at start-up
    // opens the popup even when a refresh begun earlier in the boot gets here first. That one
    // waits for it: the login also resets yesterday's quest counters, and no quest is judged
    // before that.
    if (booting_ && !isNewLogin) co_await engine::WaitUntil([this] { return loginChecked_; });
    co_await WaitForFixedUpdate();
    DatabaseManager* db = DatabaseManager::Instance();
    if (RewardsPopupUI* popup = rewardPopupUI.get(); popup && db)
        if (DailyLoginUI* login = popup->dailyLoginUI.get())
            login->RefreshDailyLogin(db->dailyLogins.c, isNewLogin);
    if (isNewLogin) loginChecked_ = true;
    co_await WaitForFixedUpdate();
    db = DatabaseManager::Instance();
    if (RewardsPopupUI* popup = rewardPopupUI.get(); popup && db)
        if (AchievementUI* tab = popup->achievementUI.get()) tab->RefreshAchievement(db->achievements.c);
    co_await WaitForFixedUpdate();
    db = DatabaseManager::Instance();
    if (RewardsPopupUI* popup = rewardPopupUI.get(); popup && db) {
        if (DailyQuestUI* tab = popup->dailyQuestUI.get()) tab->RefreshDailyQuest(db->dailyQuests.c);
        if (InGameUI* hud = igui.get())
            if (GameObject* dot = hud->rewardNotif.get()) dot->SetActive(popup->ActiveGONotif());
    }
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
    engine::PlayerPrefs::Batch batch;  // the day change is one commit
    gm->SetUnlockedDailyQuests({});
    gm->SetDailyHitCount(0);
    gm->SetDailyEagleRideCount(0);
    gm->SetDailyThrowCount(0);
    gm->SetDailyPowerLevel(1);
    gm->SetDailyBounceLevel(1);
    gm->SetDailyMoneyLevel(1);
}

void UIManager::SetBonusReward(bool check, int value) {
    if (GameManager* gm = GameManager::Instance()) gm->SetBonusRewardPending(check);
    valueMoney = value;
    BonusRewardExecute();
}

void UIManager::BonusRewardExecute() {
    GameObject* panel = bonusReward.get();
    if (!panel) return;
    if (BonusReward* bonus = bonusRewardScript.get()) bonus->SetText(valueMoney);
    // In front of a popup that opened since the boot ordered the panels.
    panel->transform().SetAsLastSibling();
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<engine::Animator>())
        if (anim->controller() && anim->controller()->FindState("Enter") >= 0) anim->Play("Enter");
}

// ---- [device] ----

void UIManager::CheckDevice() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    const QualityRow& row =
        QualityForDevice(world->screen().graphicsMemorySize, world->screen().systemMemorySize);
    // The camera's quality switch applies it and stores the choice.
    if (CameraBullet* cam = links::FollowCamera()) cam->ChangeQuality(QualityNumber(row));
}

// ---- [fade] ----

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
