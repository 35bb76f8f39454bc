// The bodies of the links, in the order of their declarations.
#include "game/core/SceneLinks.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/hud/Upgraders.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/services/AdsManager.h"
#include "game/services/SDKController.h"
#include "game/services/SocialManager.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"
#include "game/world/Player.h"
#include "game/world/SetBestSprite.h"

namespace lt::links {

namespace {

// Once per piece and world: a scene that still lacks it when its boot is over says so, and then
// quietly goes on without it. Before that, pieces are still being loaded.
template <typename T>
T* Found(T* piece, const char* what) {
    // A piece that is there comes straight back, before any world search, so a warning can only
    // concern a missing one.
    if (piece) return piece;
    engine::World* world = engine::World::CurrentOrNull();
    // Looked up, not made: asking must not add a screen manager to a scene without one.
    const UIManager* ui = world ? world->FindObjectOfType<UIManager>(true) : nullptr;
    // A scene without a screen manager counts as still booting, so it gets null without a warning.
    if (!ui || !ui->bootDone) return nullptr;
    // Keyed by world id and piece name, because links may ask again and again. If world 7 lacks
    // its thrower, the first request after boot inserts the pair and logs; later ones find the
    // pair and stay quiet. World 8 has its own key and logs once more.
    static std::set<std::pair<uint64_t, std::string>> told;
    if (world && told.insert({world->id(), what}).second)
        engine::Log::Warning(std::string("scene link: no ") + what +
                             " in this scene (yet); its steps are skipped");
    return nullptr;
}

// Hidden objects count by default, so a piece on a closed panel is still found. Each call searches
// anew and keeps no pointer.
template <typename T>
T* InScene(bool includeInactive = true) {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<T>(includeInactive) : nullptr;
}

// Runs `op` on `piece` when there is one, and says whether there was: the links whose caller
// does its own part without the piece.
template <typename T, typename Op>
bool Ran(T* piece, Op op) {
    // The result tells whether the piece existed, not whether `op` achieved anything; whatever
    // `op` returns is discarded.
    if (!piece) return false;
    op(*piece);
    return true;
}

// Does not go through Found, so a scene without supporters gives null with no warning.
Supporter* Crowd() {
    ResourceManager* rm = ResourceManager::Instance;
    return rm ? rm->supporter.get() : nullptr;
}

}  // namespace

// ---- the scene's pieces ----

InGameUI* Hud() {
    // The screen manager's own reference comes first; the scene search serves only when that is
    // unset. The result can still be null, so callers must test it.
    if (UIManager* ui = UIManager::Instance())
        if (InGameUI* hud = ui->igui.get()) return hud;
    return Found(InScene<InGameUI>(), "heads-up display");
}

// Two holders may know the ball: the game state is asked first, then the resource manager. There
// is no scene search behind them.
Ball* TheBall() {
    if (GameManager* gm = GameManager::Instance())
        if (Ball* b = gm->ball.get()) return b;
    ResourceManager* rm = ResourceManager::Instance;
    return Found(rm ? rm->_ball.get() : nullptr, "ball");
}

Player* Thrower() {
    ResourceManager* rm = ResourceManager::Instance;
    return Found(rm ? rm->ply.get() : nullptr, "thrower");
}

// Unlike the other searches here that go through Found, this one passes false and so skips
// inactive objects.
AdsManager* Ads() {
    if (GameManager* gm = GameManager::Instance())
        if (AdsManager* ads = gm->adsManager.get()) return ads;
    return Found(InScene<AdsManager>(false), "ad manager");
}

// Takes the component from the screen manager's upgrade panel, and searches the scene if the
// manager, the panel or the component is missing.
Upgraders* UpgradePanel() {
    if (UIManager* ui = UIManager::Instance())
        if (engine::GameObject* panel = ui->upgradeUI.get())
            if (auto* up = panel->GetComponent<Upgraders>()) return up;
    return Found(InScene<Upgraders>(), "upgrade panel");
}

CameraBullet* FollowCamera() {
    if (GameManager* gm = GameManager::Instance())
        if (CameraBullet* cam = gm->cam.get()) return cam;
    return Found(InScene<CameraBullet>(), "follow camera");
}

engine::Camera* SceneCamera() {
    // The scene wires the game state's camera; a search is the fallback for bare test scenes.
    if (GameManager* gm = GameManager::Instance())
        if (engine::Camera* c = gm->camC.get()) return c;
    // The follow camera's rig is tried before a search by type alone, since a scene can hold
    // several cameras, such as the photo mode one, and the type does not tell them apart. A miss
    // returns null without a warning.
    auto* w = engine::World::CurrentOrNull();
    if (!w) return nullptr;
    if (auto* rig = w->FindObjectOfType<CameraBullet>(true))
        if (auto* c = rig->cam.get()) return c;
    return w->FindObjectOfType<engine::Camera>();
}

// ---- button feedback ----

void PositiveSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveSound();
}

void NegativeSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
}

// Sound and vibration are independent: with no audio manager the device is still asked to vibrate.
void Positive() {
    PositiveSound();
    Vibrate();
}

void Negative() {
    NegativeSound();
    Vibrate();
}

// Both kinds of feedback use the same value, so they differ by sound alone.
void Vibrate() {
    if (GameManager* gm = GameManager::Instance()) gm->Vibrator(50);
}

// ---- from the resource and event managers, the best post and the HUD's throw ----

void BootScreens() {
    if (auto* ui = UIManager::Instance()) ui->Init();
}

void UsePanelPath(std::string path) {
    if (auto* ui = UIManager::Instance()) ui->UsePanelPath(std::move(path));
}

void EndCelebration() {
    if (auto* ui = UIManager::Instance()) ui->EndCelebration();
}

void HideCrossPromotion() {
    if (SDKController* sdk = SDKController::Instance()) sdk->HideCPVideo();
}

// ---- from the game state ----

void OpenRewardRecords() {
    if (DatabaseManager* db = DatabaseManager::Instance()) db->Init();
}

void RefreshRewardScreens() {
    if (UIManager* ui = UIManager::Instance()) ui->RefreshRewarded(false);
}

// An empty result means there is no ball, which the caller can tell apart from a ball that has
// travelled 0. The game state's own reference is read directly, without TheBall's fallback.
std::optional<float> BallTravelled(const GameManager& gm) {
    if (const Ball* b = gm.ball.get()) return b->distanceTravelled;
    return std::nullopt;
}

void SwapBallLightPhases(GameManager& gm) {
    if (Ball* b = gm.ball.get()) b->SwapLightPhases();
}

// Here a missing ball reads as phase 0 and cannot be told apart from a ball in that phase.
int BallLightPhase(const GameManager& gm) {
    const Ball* b = gm.ball.get();
    return b ? b->cW : 0;
}

// True means a heads-up display was there to be asked; on false the caller has to manage without
// it.
bool PlaceBestOnHud() {
    return Ran(Hud(), [](InGameUI& hud) { hud.BestPosition(); });
}

void PostBestToLeaderboard(int metres) {
    if (SocialManager* social = SocialManager::Instance()) social->SetLeaderboard(metres);
}

void EndBestConfetti() {
    if (ResourceManager* rm = ResourceManager::Instance)
        if (SetBestSprite* best = rm->bestSpriteScript.get())
            if (auto* c = best->confetti.get()) c->SetActive(false);
}

// Each upgrade has its own animation on the thrower. There is no default case, so a value outside
// these three plays nothing.
void ThrowerCheers(economy::Upgrade upgrade) {
    Player* p = Thrower();
    if (!p) return;
    switch (upgrade) {
        case economy::Upgrade::Power:
            p->PlayStrong();
            return;
        case economy::Upgrade::Bounce:
            p->PlayBounce();
            return;
        case economy::Upgrade::Money:
            p->PlayMoney();
            return;
    }
}

bool EndUpgradeTutorial() {
    return Ran(Upgraders::Find(), [](Upgraders& panel) { panel.SetFalseTutorialUpgrade(); });
}

// The panel receives the upgrade as its enum number, so the order of the enum and the panel's
// indices must stay in step.
bool ShowUpgradeBought(economy::Upgrade upgrade) {
    return Ran(Upgraders::Find(),
               [upgrade](Upgraders& panel) { panel.SetUpgrades(static_cast<int>(upgrade)); });
}

// False has two causes: there is no supporter object, or GrowIn turned the index down.
bool GrowSupporter(size_t index) {
    Supporter* crowd = Crowd();
    return crowd && crowd->GrowIn(index);
}

void ShowSupporters(size_t count) {
    if (Supporter* crowd = Crowd()) crowd->ShowFirst(count);
}

// ---- from the ball and the follow camera ----

bool BeginFlight() {
    // As with the two links below, the result says whether a display took the call, not how the
    // call went.
    return Ran(Hud(), [](InGameUI& hud) { hud.GameStarted(); });
}

bool DropDistanceMarker() {
    return Ran(Hud(), [](InGameUI& hud) { hud.CallDistance(); });
}

bool ShowResultNow() {
    return Ran(Hud(), [](InGameUI& hud) { hud.CallResultNow(); });
}

void HideBoostingTutorial() {
    if (auto* ui = UIManager::Instance()) ui->HideTutorial();
}

void HideControlTutorial() {
    if (auto* ui = UIManager::Instance()) ui->HideControlTutorial();
}

void ShowBoostingTutorial() {
    if (auto* ui = UIManager::Instance()) ui->CallBoostingTutorial();
}

void ShowControlTutorial() {
    if (auto* ui = UIManager::Instance()) ui->CheckTutorial();
}

// Needs a current world, since it uses Current and not CurrentOrNull. The screen manager is
// searched for, hidden ones included, and a missing manager, panel or settings component ends the
// call quietly.
void ShowQuality(int level) {
    auto* ui = engine::World::Current().FindObjectOfType<UIManager>(true);
    engine::GameObject* panel = ui ? ui->settingsUI.get() : nullptr;
    if (SettingsUI* settings = panel ? panel->GetComponent<SettingsUI>() : nullptr)
        settings->ShowQuality(level);
}

// ---- from the HUD ----

namespace {
// The shared way into a screen for the Open links below; without a screen manager the request is
// dropped.
void EnterState(UIManager::STATES s) {
    if (auto* ui = UIManager::Instance()) ui->StateUpdate(s);
}
}  // namespace

void ShowResultScreen(bool levelUp) {
    if (auto* ui = UIManager::Instance()) {
        // The level is set before the state changes, so it is in place when the level-up screen
        // opens. Without that script the state still changes.
        if (levelUp)
            if (LevelUpUI* level = ui->levelScript.get()) level->SetLevel();
        ui->StateUpdate(levelUp ? UIManager::STATES::LEVELUP : UIManager::STATES::RESULT);
    }
}

void OpenSettings() {
    EnterState(UIManager::STATES::SETTINGS);
}

void OpenRewards() {
    EnterState(UIManager::STATES::REWARDPOPUP);
}

// The shop state is entered first, then the skin in use is shown, so the shop opens on the
// player's current choice.
void OpenShop() {
    EnterState(UIManager::STATES::SHOP);
    if (UIManager* ui = UIManager::Instance())
        if (UISkin* skins = ui->skinScript.get()) skins->ShowSkin(skins->skinUsed);
}

void OpenPhotoMode() {
    EnterState(UIManager::STATES::PHOTOMODE);
}

bool OnMainScreen() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->curState == UIManager::STATES::MAIN;
}

// Visibility is judged through the whole hierarchy: a prompt that is switched on under a hidden
// parent does not count.
bool PromptShown() {
    UIManager* ui = UIManager::Instance();
    auto visible = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); };
    return ui && (visible(ui->leaveUI) || visible(ui->levelUI));
}

// Switches the panel object on without touching the screen manager's current state.
void ShowHudPanel() {
    if (UIManager* ui = UIManager::Instance())
        if (engine::GameObject* panel = ui->ingameUI.get()) panel->SetActive(true);
}

engine::GameObject* DistanceMarker() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->bestDistance.get() : nullptr;
}

// Drives the toast queue that QueueNotification fills, so queued toasts wait until this is called.
void ShowNextNotification() {
    if (auto* ui = UIManager::Instance())
        if (auto* toast = ui->inGameNotificationUI.get()) toast->Dequeue();
}

// `state` must be a valid STATE number, as the cast does not check it: 0 is a daily quest, 1 an
// achievement. Without a toast object the message is lost, not kept.
void QueueNotification(const std::string& id, int state, const std::string& icon, const std::string& title) {
    if (auto* ui = UIManager::Instance())
        if (auto* toast = ui->inGameNotificationUI.get())
            toast->ShowNotification(id, static_cast<InGameNotification::STATE>(state), icon, title);
}

void ShowAchievements() {
    if (auto* social = SocialManager::Instance()) social->ShowAchievement();
}

void ShowLeaderboard() {
    if (auto* social = SocialManager::Instance()) social->ShowLeaderboard(social->LEADERBOARD_ID);
}

void ShowBanner() {
    if (AdsManager* ads = Ads()) ads->ShowBanner();
}

void HideBanner() {
    if (AdsManager* ads = Ads()) ads->HideBanner();
}

// With no ad manager this returns false and neither callback runs, so the caller must handle false
// itself.
bool ShowRewardedOffer(const RewardedOffer& offer, int value, std::function<void()> earned,
                       std::function<void()> cancelled) {
    AdsManager* ads = Ads();
    return ads && ads->ShowRewardedOffer(offer, value, std::move(earned), std::move(cancelled));
}

// ---- panel wiring ----

void OnClick(engine::Button* button, std::function<void()> handler, const std::string& what) {
    // Said every time (each panel wires once): a guard's once-per-call-site would name only the
    // first panel that lacks a control.
    if (!button) {
        // A missing button is logged and skipped, so the panel can go on wiring its other
        // controls. `what` serves only this message.
        engine::Log::Error("panel set-up: there is no " + what + "; it stays unbound");
        return;
    }
    button->onClick.AddListener(std::move(handler));
}

}  // namespace lt::links
