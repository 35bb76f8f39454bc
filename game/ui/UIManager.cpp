#include "game/ui/UIManager.h"

// Index: [screens] the screen table (game/ui/Screens.h): each panel, and each state's name,
// entry and leave; [boot] the panels made in the table's order behind the loading bar; [states]
// the state machine that walks the table; [tutorials] the hints and the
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
#include "game/ui/Screens.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Tutorials.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISkin.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Guard.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/content/PreLoader.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/LocalNotificationManager.h"
#include "game/rewards/OfflineReward.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/services/AdsManager.h"
#include "game/services/SDKController.h"
#include "game/ui/ResultUI.h"
#include "game/world/TimeManager.h"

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

// A reference with no object is ignored, so callers may name panels that have not been created.
void Show(const Ref<GameObject>& go, bool visible) {
    if (GameObject* g = go.get()) g->SetActive(visible);
}

// Looks at the whole parent chain: a panel that is active under a hidden parent does not count as
// visible.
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
    // A second passes before anything is checked, so the game manager and the UI are looked up
    // again afterwards and the routine ends if either has gone.
    co_await WaitForSeconds(1.0f);
    GameManager* gm = GameManager::Instance();
    UIManager* ui = manager.get();
    if (!gm || !ui) co_return;
    // The first throw isn't enough: permission is asked for from a count of 2 on.
    if (gm->ThrowCount() > 1) {
        ++ui->notificationRequests;
        if (LocalNotificationManager* n = LocalNotificationManager::Instance()) n->RequestAuthorization();
    }
}

}  // namespace

// ---- [screens] ----

namespace {

using M = UIManager;
using STATES = UIManager::STATES;

// The manager takes the panel's component into a field of its own.
template <typename T, Ref<T> UIManager::*script>
void Take(UIManager& ui, GameObject* panel) {
    ui.*script = PreLoader::Get<T>(panel);
}

// A state change closes the screen.
template <Ref<GameObject> UIManager::*panel>
void Close(UIManager& ui) {
    Show(ui.*panel, false);
}

void EnterMain(UIManager& ui) {
    if (UISkin* shop = ui.skinScript.get(); shop && shop->initialised()) shop->RefreshCanBuy();
    Show(ui.ingameUI, true);
    ui.RefreshRewarded(false);
    if (Upgraders* up = ui.upgradeScript.get()) {
        up->SetAll();
        up->SetActive(true);
    }
    Show(ui.settingsUI, false);
    if (RewardsPopupUI* popup = ui.rewardPopupUI.get()) popup->Hide();
    HideBanner();
    if (SDKController* sdk = SDKController::Instance()) sdk->ShowCPVideo();
    ui.ShowRateUs();
    // After the first level-up, the first skin for sale is given (unless rate-us is up).
    if (ui.curState == STATES::MAIN)
        if (UITutorialPopUp* gift = ui.tutorialPopUpScript.get()) gift->ShowIfDue();
    ui.RequestNotification();
}

void EnterResult(UIManager& ui) {
    GameManager* gm = GameManager::Instance();
    if (InGameUI* hud = ui.igui.get()) hud->HideFlightCaptions();
    if (gm) gm->SetIsFinishTutorial(true);
    ui.tutorial = 1;
    engine::PlayerPrefs::SetInt("tutorial", 1);
    Show(ui.resultUI, true);
    if (ResultUI* result = ui.resultScript.get()) result->SetResult();
    ShowBanner();
    if (gm) SDKController::ProgressionComplete(gm->LevelPlayer(), gm->distance());
}

void EnterLevelUp(UIManager& ui) {
    InGameUI* hud = ui.igui.get();
    if (hud) hud->HideFlightCaptions();
    Show(ui.levelUI, true);
    // One pair of events for each level the throw gained.
    GameManager* gm = GameManager::Instance();
    SDKController* sdk = SDKController::Instance();
    const int level = gm ? gm->LevelPlayer() : 0;
    const int from = hud && hud->levelAtThrowStart > 0 ? std::min(hud->levelAtThrowStart + 1, level) : level;
    for (int l = from; l <= level; ++l) {
        SDKController::DesignEvent("Level Up", static_cast<float>(l));
        if (sdk && sdk->IsAnalyticsReady) sdk->SendAppEventAnalytics("Level Up", "Player Level", int64_t{l});
    }
}

void EnterLeave(UIManager& ui) {
    Show(ui.ingameUI, true);
    Show(ui.leaveUI, true);
}

void EnterShop(UIManager& ui) {
    Show(ui.ingameUI, false);
    Show(ui.upgradeUI, false);
    Show(ui.UISkinGO, true);
}

void EnterRewardPopup(UIManager& ui) {
    if (RewardsPopupUI* popup = ui.rewardPopupUI.get()) {
        popup->Show();
        popup->ChangeTabDailyQuest();
    } else {
        Show(ui.rewardPopupGO, true);
    }
    Show(ui.ingameUI, true);
    Show(ui.upgradeUI, true);
    ShowBanner();
}

void EnterSettings(UIManager& ui) {
    Show(ui.settingsUI, true);
}

// The bonus panel itself comes up through SetBonusReward, in front of whatever is open.
void EnterBonusReward(UIManager& ui) {
    Show(ui.ingameUI, false);
}

void EnterRateUs(UIManager& ui) {
    if (UIRateUs* prompt = ui.rateUs.get())
        prompt->Show();
    else
        Show(ui.rateUsPopup, true);
}

void EnterPhotoMode(UIManager& ui) {
    Show(ui.ingameUI, false);
    if (PhotoMode* mode = ui.photoMode.get())
        mode->Show();
    else
        Show(ui.photoModeUI, true);
    if (GameManager* gm = GameManager::Instance()) Show(gm->photoModeCameraParent, true);
}

void LeavePhotoMode(UIManager& ui) {
    Show(ui.photoModeUI, false);
    if (GameManager* gm = GameManager::Instance()) Show(gm->photoModeCameraParent, false);
}

// The fade's row takes the upgrade panel's component too (made earlier, taken after the fade).
void TakeFadeAndUpgrade(UIManager& ui, GameObject* fade) {
    Take<FadeUI, &M::fadeScript>(ui, fade);
    Take<Upgraders, &M::upgradeScript>(ui, ui.upgradeUI.get());
}

// The back key on the front-most open panel (and a click on the dimmer of a modal that closes).
// Its one button collects: the key does what that button does.
void BackBonus(UIManager& ui) {
    if (BonusReward* bonus = ui.bonusRewardScript.get()) bonus->Claim();
}

void BackRewards(UIManager& ui) {
    if (RewardsPopupUI* popup = ui.rewardPopupUI.get())
        popup->BackToMenu();
    else
        ui.BackToMenu();
}

void BackRateUs(UIManager& ui) {
    if (UIRateUs* prompt = ui.rateUs.get()) prompt->Hide();
}

void BackLeave(UIManager& ui) {
    ui.StateUpdate(STATES::MAIN);
    links::Negative();
}

void BackSettings(UIManager& ui) {
    if (SettingsUI* settings = ui.settingsScript.get()) settings->Confirm();
}

void BackShop(UIManager& ui) {
    if (UISkin* shop = ui.skinScript.get()) shop->Back();
}

void BackPhotoMode(UIManager& ui) {
    if (PhotoMode* mode = ui.photoMode.get()) mode->Hide();
}

void BackPause(UIManager& ui) {
    ui.PauseGame(false);
}

// A panel whose only way out is a button of its own (the skin gift's claim, the level-up's and
// the result's continue) takes the key and does nothing.
void KeepOpen(UIManager&) {}

using H = PanelHits;
constexpr bool kDim = true;
constexpr bool kClear = false;

// The rows, in the boot's order. Columns: panel, field, take, shown at boot, a physics step
// after it, {backdrop, presses, builder}, the back key on it, and the state it stands for with
// its entry and leave.
// clang-format off
constexpr ScreenRow kScreens[] = {
    {"Ingame", &M::ingameUI, Take<InGameUI, &M::igui>, false, false,
     {kClear, H::PassThrough, nullptr}, nullptr,
     ScreenState{STATES::MAIN, "MAIN", EnterMain, nullptr}},
    // The upgrade row lies over the main screen: only its buttons (and the tutorial's dimmer)
    // catch presses, the rest throws.
    {"Upgrade", &M::upgradeUI, nullptr, true, false,
     {kClear, H::PassThrough, panels::Upgrade}, nullptr, {}},
    {"Result", &M::resultUI, Take<ResultUI, &M::resultScript>, false, false,
     {kDim, H::Block, panels::Result}, KeepOpen,
     ScreenState{STATES::RESULT, "RESULT", EnterResult, Close<&M::resultUI>}},
    {"Settings", &M::settingsUI, Take<SettingsUI, &M::settingsScript>, false, false,
     {kDim, H::BlockAndClose, panels::Settings}, BackSettings,
     ScreenState{STATES::SETTINGS, "SETTINGS", EnterSettings, nullptr}},
    {"Pause", &M::pauseUI, Take<PauseUI, &M::pauseScript>, false, false,
     {kDim, H::Block, panels::Pause}, BackPause, {}},
    {"LevelUp", &M::levelUI, Take<LevelUpUI, &M::levelScript>, false, false,
     {kDim, H::Block, panels::LevelUp}, KeepOpen,
     ScreenState{STATES::LEVELUP, "LEVELUP", EnterLevelUp, Close<&M::levelUI>}},
    {"LeaveConfirm", &M::leaveUI, nullptr, false, false,
     {kDim, H::BlockAndClose, panels::LeaveConfirm}, BackLeave,
     ScreenState{STATES::LEAVE, "LEAVE", EnterLeave, Close<&M::leaveUI>}},
    // The reset's curtain: no throw until the world is back.
    {"Fade", &M::fadeUI, TakeFadeAndUpgrade, false, false,
     {kClear, H::Block, panels::Fade}, nullptr, {}},
    // The thrower wearing the previewed skin stays in view above the list.
    {"SkinMenu", &M::UISkinGO, Take<UISkin, &M::skinScript>, false, true,
     {kClear, H::Block, panels::SkinMenu}, BackShop,
     ScreenState{STATES::SHOP, "SHOP", EnterShop, Close<&M::UISkinGO>}},
    {"RewardsPopupUI", &M::rewardPopupGO, Take<RewardsPopupUI, &M::rewardPopupUI>, false, false,
     {kDim, H::BlockAndClose, panels::RewardsPopup}, BackRewards,
     ScreenState{STATES::REWARDPOPUP, "REWARDPOPUP", EnterRewardPopup, Close<&M::rewardPopupGO>}},
    // The hints end at any press, which the game behind must see as well.
    {"TutorialBoosting", &M::tutorialBoosting, Take<TutorialBoosting, &M::boostingUIscript>, false, false,
     {kClear, H::PassThrough, panels::BoostingHint}, nullptr, {}},
    {"TutorialControl", &M::tutorialControl, Take<TutorialControl, &M::controlUIscript>, false, true,
     {kClear, H::PassThrough, panels::ControlHint}, nullptr, {}},
    {"TutorialPopUp", &M::tutorialPopUp, Take<UITutorialPopUp, &M::tutorialPopUpScript>, false, false,
     {kDim, H::Block, panels::SkinGift}, KeepOpen, {}},
    {"InGameNotification", &M::inGameNotificationGO, Take<InGameNotification, &M::inGameNotificationUI>,
     false, false, {kClear, H::PassThrough, panels::Notification}, nullptr, {}},
    {"BonusReward", &M::bonusReward, Take<BonusReward, &M::bonusRewardScript>, false, false,
     {kDim, H::Block, panels::Bonus}, BackBonus,
     ScreenState{STATES::BONUSREWARD, "BONUSREWARD", EnterBonusReward, nullptr}},
    {"RateUs", &M::rateUsPopup, Take<UIRateUs, &M::rateUs>, false, false,
     {kDim, H::BlockAndClose, panels::RateUs}, BackRateUs,
     ScreenState{STATES::RATEUS, "RATEUS", EnterRateUs, nullptr}},
    // The world stays in view; only the sliders and the close control are pressed.
    {"PhotoMode", &M::photoModeUI, Take<PhotoMode, &M::photoMode>, false, false,
     {kClear, H::PassThrough, panels::Photo}, BackPhotoMode,
     ScreenState{STATES::PHOTOMODE, "PHOTOMODE", EnterPhotoMode, LeavePhotoMode}},
    // The boot's input blocker, shown from the start.
    {"RaycastUI", &M::raycastUI, nullptr, true, true,
     {kClear, H::Block, panels::ClickBlocker}, nullptr, {}},
};
// clang-format on

// Every state has exactly one row, with a name no other state has and an entry.
constexpr bool EveryStateHasOneRow() {
    for (int s = 0; s < static_cast<int>(STATES::COUNT); ++s) {
        int rows = 0;
        for (const ScreenRow& row : kScreens) {
            if (!row.state || static_cast<int>(row.state->key) != s) continue;
            if (!row.state->name || !row.state->enter) return false;
            for (const ScreenRow& other : kScreens)
                if (&other != &row && other.state &&
                    std::string_view(other.state->name) == std::string_view(row.state->name))
                    return false;
            ++rows;
        }
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EveryStateHasOneRow(),
              "every screen state needs exactly one row, with its own name and an entry");

}  // namespace

std::span<const ScreenRow> ScreenRows() {
    return kScreens;
}

const ScreenRow& ScreenRowOf(UIManager::STATES state) {
    const ScreenRow* found = nullptr;
    for (const ScreenRow& row : kScreens)
        if (row.state && row.state->key == state) found = &row;
    // Every state has its row (checked above): only a number cast out of range has none.
    LT_CRASH_COND_MSG(!found, "no screen state has this key");
    return *found;
}

const char* UIManager::StateName(STATES s) {
    if (s < STATES::MAIN || s >= STATES::COUNT) return "?";
    return ScreenRowOf(s).state->name;
}

std::optional<UIManager::STATES> UIManager::StateNamed(std::string_view name) {
    for (const ScreenRow& row : kScreens)
        if (row.state && name == row.state->name) return row.state->key;
    return std::nullopt;
}

// ---- [boot] ----

void UIManager::Init() {
    booting_ = true;
    StartCoroutine(Loading());
}

// Turns a step into a fraction of 25: step 18, the last panel, gives 0.72. The fraction is stored
// even when there is no loading panel to show it.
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
    for (const ScreenRow& row : ScreenRows()) {
        co_await PreLoader::Load(
            PATH, row.panel, [this, &row](GameObject* go) { this->*row.field = go; }, parent(),
            row.shownAtBoot);
        if (row.take) row.take(*this, (this->*row.field).get());
        SetBootStep(++step);
        if (row.physicsStepAfter) co_await WaitForFixedUpdate();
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
    // Every state opens over the main screen's HUD and upgrade row, the other screens closed.
    Show(ingameUI, true);
    Show(upgradeUI, true);
    for (const ScreenRow& row : ScreenRows())
        if (row.state && row.state->leave) row.state->leave(*this);
    if (SDKController* sdk = SDKController::Instance()) sdk->HideCPVideo();
    ScreenRowOf(state).state->enter(*this);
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

// Replaces the boost hint with the control hint. StartInit marks the tutorial finished, so later
// calls stop at the first test.
void UIManager::CheckTutorial() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->IsFinishTutorial() || !tutorialControl) return;
    Show(tutorialBoosting, false);
    Show(tutorialControl, true);
    if (TutorialControl* control = controlUIscript.get()) control->StartInit();
    HideBanner();
}

// Hides the panel only; the time scale is left as it is.
void UIManager::HideTutorial() {
    Show(tutorialBoosting, false);
}

void UIManager::HideControlTutorial() {
    Show(tutorialControl, false);
}

void UIManager::EndCelebration() {
    Show(tuyulCeleb, false);
}

// Can be called during the boot, but step 23 raises the blocker again.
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

const ScreenRow* UIManager::FrontPanel() const {
    GameObject* root = canvas.get();
    if (!root) return nullptr;
    // The canvas draws its children in order: the last one open is the one in front.
    for (int i = root->transform().childCount() - 1; i >= 0; --i) {
        GameObject& child = root->transform().GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        for (const ScreenRow& row : ScreenRows())
            if (row.back && (this->*row.field).get() == &child) return &row;
    }
    return nullptr;
}

void UIManager::BackOn(const GameObject& panel) {
    for (const ScreenRow& row : ScreenRows())
        if (row.back && (this->*row.field).get() == &panel) row.back(*this);
}

void UIManager::OnBackKey() {
    // Stacked panels (a bonus over the login popup at start-up) close from the front.
    if (const ScreenRow* front = FrontPanel()) {
        front->back(*this);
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
        // A screen whose panel is not open (closing, say) still goes back as the panel would.
        case STATES::LEAVE:
            BackLeave(*this);
            break;
        case STATES::RATEUS:
            BackRateUs(*this);
            break;
        case STATES::PHOTOMODE:
            BackPhotoMode(*this);
            break;
        case STATES::SHOP:
            BackShop(*this);
            break;
        case STATES::REWARDPOPUP:
            BackRewards(*this);
            break;
        case STATES::SETTINGS:
            BackSettings(*this);
            break;
        case STATES::RESULT:
        case STATES::LEVELUP:
        case STATES::BONUSREWARD:
        case STATES::COUNT:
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

// Result, pause, shop and photo mode are not counted, nor are the two flight hints. A new popup
// that should count has to be added to this list.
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
    // The time manager is switched off first, or it could ease the frozen scale back up. Resuming
    // sets exactly 1, whatever the scale was before the pause.
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    Show(pauseUI, isPause);
}

void UIManager::OnApplicationPause(bool pause) {
    // Only going to the background pauses. Coming back does nothing, so the game waits on the
    // pause panel until the player resumes.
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
    // Shown once, from the fifth throw on: a count of 4 returns here, 5 goes through.
    if (!gm || gm->IsAlreadyShowRateUs() || gm->ThrowCount() < 5) return;
    if (SDKController* sdk = SDKController::Instance()) sdk->HideCPVideo();
    // Set before the state change, so the next return to the main screen does not prompt again.
    gm->SetIsAlreadyShowRateUs(true);
    StateUpdate(STATES::RATEUS);
}

void UIManager::RequestNotification() {
    // The routine gets a reference, not a bare pointer, because it outlives this call and must
    // notice if the manager is gone.
    if (GameManager* gm = GameManager::Instance())
        gm->StartCoroutine(RequestNotificationRoutine(Ref<UIManager>(this)));
}

void UIManager::ResetQuestCount() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The batch lasts until the end of the function, so every setter that belongs to the day
    // change has to stay below it. Counts restart at 0, but the three upgrade levels restart at 1.
    engine::PlayerPrefs::Batch batch;  // the day change is one commit
    gm->SetUnlockedDailyQuests({});
    gm->SetDailyHitCount(0);
    gm->SetDailyEagleRideCount(0);
    gm->SetDailyThrowCount(0);
    gm->SetDailyPowerLevel(1);
    gm->SetDailyBounceLevel(1);
    gm->SetDailyMoneyLevel(1);
}

// The flag records only whether the reward is still pending; the panel is opened with the new
// value in either case.
void UIManager::SetBonusReward(bool check, int value) {
    if (GameManager* gm = GameManager::Instance()) gm->SetBonusRewardPending(check);
    valueMoney = value;
    BonusRewardExecute();
}

// Shows the last stored valueMoney and leaves curState untouched. The text is set before the panel
// appears, so an old amount never flashes up.
void UIManager::BonusRewardExecute() {
    GameObject* panel = bonusReward.get();
    if (!panel) return;
    if (BonusReward* bonus = bonusRewardScript.get()) bonus->SetText(valueMoney);
    // In front of a popup that opened since the boot ordered the panels.
    panel->transform().SetAsLastSibling();
    panel->SetActive(true);
    // Plays the entrance only if the controller has that state; FindState gives a negative index
    // when it does not. The panel is already active by then.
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
    // The panel must be active before the fade is asked for, since FadeUI::FadeIn returns at once
    // on a hidden one.
    panel->SetActive(true);
    panel->transform().SetAsLastSibling();
    if (fade) fade->FadeIn();
}

void UIManager::FadeOut() {
    if (FadeUI* fade = fadeScript.get()) fade->FadeOut();
}

void FadeUI::Awake() {
    // Lets a message hide the curtain. The name is matched as text, so whatever sends it must use
    // exactly this one.
    RegisterMessage("SetFalse", [this](const engine::MessageArg&) { SetFalse(); });
}

void FadeUI::FadeIn() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->Play("FadeIn");
}

// Starts the clip and returns; the panel stays active until SetFalse is called.
void FadeUI::FadeOut() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->Play("FadeOut");
}

void FadeUI::SetFalse() {
    gameObject().SetActive(false);
}

// Hiding the panel stops the routine, so each showing has to start a new one.
void LoadingUI::OnEnable() {
    StartCoroutine(Cycle());
}

Routine LoadingUI::Cycle() {
    // Restarts itself until the panel is hidden (hiding stops the routine).
    for (;;) {
        // One pass takes 0.6 seconds. The label is looked up on every pass, so a missing one just
        // skips the text and the loop goes on.
        co_await WaitForSeconds(0.15f);
        if (GameObject* label = loadingText.get())
            if (auto* text = label->GetComponent<engine::Text>()) text->text = "Loading";
        co_await WaitForSeconds(0.45f);
    }
}

}  // namespace lt
