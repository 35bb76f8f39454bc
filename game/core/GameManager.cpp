#include "game/core/GameManager.h"
#include "game/services/SocialManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/content/ResourceManager.h"
#include "game/core/DayNight.h"
#include "game/core/Player.h"
#include "game/core/Vessa.h"
#include "game/core/VibrateController.h"
#include "game/hud/InGameUI.h"
#include "game/hud/SetBestSprite.h"
#include "game/hud/Upgraders.h"
#include "game/services/AdsManager.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"

namespace lt {

using engine::Routine;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

void GameManager::Awake() {
    // The reward database's asynchronous start joins here when it exists.
    userData = UserData::Load();
    isPerfect_ = false;
    isBouncing_ = true;
    moneyHit = 0;
    if (!vibHandler) vibHandler = gameObject().AddComponent<VibrateController>();
    ComputeDerivedValues();
    LoadDayNightSettings(*this, gameObject().world().resources());
    ResetBounce();
}

void GameManager::Saved() {
    userData.Save();
}

void GameManager::SavedAndRefresh() {
    userData.Save();
    if (UIManager* ui = UIManager::Instance()) ui->RefreshRewarded(false);
}

// ---- profile properties ----

void GameManager::SetMoney(int v) {
    userData.money = v;
    Saved();
}
void GameManager::AddMoney(int64_t delta) {
    SetMoney(engine::math::SaturatingAdd(userData.money, delta));
}
int GameManager::Gem() {
    RefreshGemLabels();
    return userData.gem;
}
void GameManager::SetGem(int v) {
    userData.gem = v;
    RefreshGemLabels();
    Saved();
}
void GameManager::RefreshGemLabels() {
    // The skin shop's coin holder joins here when the shop exists; the HUD label is written now.
    if (UIManager* ui = UIManager::Instance())
        if (InGameUI* hud = ui->igui.get()) hud->GemText(userData.gem);
}
void GameManager::AddGem(int64_t delta) {
    SetGem(engine::math::SaturatingAdd(userData.gem, delta));
}
void GameManager::SetBestDistance(int v) {
    userData.bestDistance = v;
    SavedAndRefresh();
}
void GameManager::SetHighScore(int v) {
    userData.highScore = v;
    Saved();
}
void GameManager::SetLevelPlayer(int v) {
    userData.levelPlayer = v;
    SavedAndRefresh();
}
void GameManager::SetPowerLevel(int v) {
    userData.powerLevel = v;
    SavedAndRefresh();
}
void GameManager::SetBounceLevel(int v) {
    userData.bounceLevel = v;
    SavedAndRefresh();
}
void GameManager::SetMoneyLevel(int v) {
    userData.moneyLevel = v;
    SavedAndRefresh();
}
void GameManager::SetUnlockedAchievements(std::vector<std::string> v) {
    userData.unlockedAchievements = std::move(v);
    Saved();
}
void GameManager::SetUnlockedDailyQuests(std::vector<std::string> v) {
    userData.unlockedDailyQuests = std::move(v);
    Saved();
}
void GameManager::SetUnlockedDailyLogins(std::vector<std::string> v) {
    userData.unlockedDailyLogins = std::move(v);
    Saved();
}
void GameManager::SetLoginCount(int v) {
    userData.loginCount = v;
    SavedAndRefresh();
}
void GameManager::SetLastLogin(int v) {
    userData.lastLogin = v;
    Saved();
}
void GameManager::SetSkinUnlocked(int v) {
    userData.skinUnlocked = v;
    SavedAndRefresh();
}
void GameManager::SetHitCount(int v) {
    userData.hitCount = v;
    SavedAndRefresh();
}
void GameManager::SetEagleRideCount(int v) {
    userData.eagleRideCount = v;
    SavedAndRefresh();
}
void GameManager::SetThrowCount(int v) {
    userData.throwCount = v;
    SavedAndRefresh();
}
void GameManager::SetLastDayLogin(int v) {
    userData.lastDayLogin = v;
    Saved();
}
void GameManager::SetLastDateLogin(int64_t v) {
    userData.lastDateLogin = v;
    Saved();
}
void GameManager::SetDailyHitCount(int v) {
    userData.dailyHitCount = v;
    SavedAndRefresh();
}
void GameManager::SetDailyEagleRideCount(int v) {
    userData.dailyEagleRideCount = v;
    SavedAndRefresh();
}
void GameManager::SetDailyThrowCount(int v) {
    userData.dailyThrowCount = v;
    SavedAndRefresh();
}
void GameManager::SetDailyPowerLevel(int v) {
    userData.dailyPowerLevel = v;
    SavedAndRefresh();
}
void GameManager::SetDailyBounceLevel(int v) {
    userData.dailyBounceLevel = v;
    SavedAndRefresh();
}
void GameManager::SetDailyMoneyLevel(int v) {
    userData.dailyMoneyLevel = v;
    SavedAndRefresh();
}
void GameManager::SetIsFinishTutorial(bool v) {
    userData.isFinishTutorial = v;
    Saved();
}
void GameManager::SetSupriseBoostingBird(int v) {
    userData.suprisedBird = v;
    Saved();
}
void GameManager::SetIsAlreadyShowRateUs(bool v) {
    userData.IsAlreadyShowRateUs = v;
    Saved();
}

// ---- economy ----

int GameManager::SetPrice(int level) {
    if (level > 190) return 32 * level;
    if (level > 175) return 16 * level;
    if (level > 150) return 8 * level;
    if (level > 100) return 2 * level;
    return level;
}

namespace {
// Prices are shown and paid as 32-bit coins: a huge level must not wrap.
int PriceOf(int level, int64_t unit) {
    const int64_t p = static_cast<int64_t>(GameManager::SetPrice(level)) * unit;
    return static_cast<int>(
        std::clamp<int64_t>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameManager::ComputeDerivedValues() {
    powerprice = PriceOf(userData.powerLevel, 250);
    moneyprice = PriceOf(userData.moneyLevel, 750);
    bounceprice = PriceOf(userData.bounceLevel, 300);
    maxdistance = static_cast<int>(
        std::min<int64_t>(int64_t{userData.levelPlayer} * 200, std::numeric_limits<int>::max()));
    power = static_cast<int>(
        std::min<int64_t>(int64_t{userData.powerLevel} + BASEPOWER, std::numeric_limits<int>::max()));
    multMoney = static_cast<float>(userData.moneyLevel) * 0.1f + 1.0f;
    bounce = static_cast<float>(userData.bounceLevel) * 0.1f;
}

void GameManager::ResetBounce() {
    physicBall->dynamicFriction = physicBall->staticFriction = 0.4f;
    physicGround->dynamicFriction = physicGround->staticFriction = 0.8f;
    physicBall->bounciness = 1;
    physicGround->bounciness = 1;
    Bounce();
}

void GameManager::Bounce() {
    const float b = static_cast<float>(userData.bounceLevel);
    physicBall->bounciness = 0.1f;
    physicGround->bounciness = std::min(b / 100.0f * 0.75f + 0.1f, 1.0f);
    if (physicGround->bounciness >= 0.85f) {
        physicGround->bounciness = 0.85f;
        physicBall->bounciness = b / 300.0f * 0.75f + 0.1f;
    }
    if (physicBall->bounciness >= 0.85f) physicBall->bounciness = 0.85f;
    if (physicGround->bounciness >= 0.85f) physicGround->bounciness = 0.85f;
}

// ---- throw cycle ----

void GameManager::SetDistance(float travelledMetres) {
    distance = engine::math::RoundToInt(travelledMetres);
}

void GameManager::SetDistance() {
    if (Ball* b = ball.get()) SetDistance(b->distanceTravelled);
}

void GameManager::UpdateBestPosition() {
    UIManager* ui = UIManager::Instance();
    InGameUI* hud = ui ? ui->igui.get() : nullptr;
    if (IsNewBest()) {
        // The HUD stores the best it shows; without a HUD the distance is stored as it is.
        if (hud)
            hud->BestPosition();
        else
            SetBestDistance(distance);
        if (SocialManager* social = SocialManager::Instance()) social->SetLeaderboard(distance);
    }
    if (hud) hud->BestUpdate();
}

void GameManager::MoneyGain() {
    const int64_t gain =
        2 * static_cast<int64_t>(engine::math::RoundToInt(multMoney * static_cast<float>(distance)));
    // Never below 0: a ball that comes to rest behind the line (a negative distance) must not
    // take coins away.
    moneyGain = static_cast<int>(std::clamp<int64_t>(gain, 0, std::numeric_limits<int>::max()));
    lastMoney = Money();
}

void GameManager::LevelupPlayer() {
    if (userData.levelPlayer == 1) isSkinTutorial = true;
    SetLevelPlayer(userData.levelPlayer + 1);
    if (UIManager* ui = UIManager::Instance())
        if (InGameUI* hud = ui->igui.get()) hud->LevelText(userData.levelPlayer);
}

void GameManager::EndGame() {
    if (ResourceManager* rm = ResourceManager::Instance)
        if (SetBestSprite* best = rm->bestSpriteScript.get())
            if (auto* c = best->confetti.get()) c->SetActive(false);
    StartCoroutine(WaitFade());
}

void GameManager::HomeButton() {
    StartCoroutine(WaitFadeHome());
}

void GameManager::Vibrator(int64_t ms) {
    if (auto* v = vibHandler.get()) v->Vib(ms);
}

void GameManager::Retry() {
    EndGame();
    isGameStarted_ = true;
}

void GameManager::ResetGame() {
    StartCoroutine(ResetGameRoutine());
}

Routine GameManager::ResetGameRoutine() {
    EndGame();
    co_await WaitForFixedUpdate();
}

void GameManager::FinishGame(bool) {
    isGameStarted_ = false;
    StartCoroutine(FinishGameRoutine());
    const int level = LevelPlayer();
    SDKController::ProgressionComplete(level);
    if (SDKController* sdk = SDKController::Instance())
        sdk->SendSocialAnalytic("Complete Game", "Level Player", std::to_string(level));
}

Routine GameManager::FinishGameRoutine() {
    co_await WaitForSecondsRealtime(1.0f);
    CheckHighScore();
}

int GameManager::AddScore() {
    score += 10;
    return score;
}

void GameManager::CheckHighScore() {
    if (score >= userData.highScore) SetHighScore(score);
}

Routine GameManager::WaitFade() {
    return ResetSequence(false);
}
Routine GameManager::WaitFadeHome() {
    return ResetSequence(true);
}

Routine GameManager::ResetSequence(bool home) {
    ++resetsRunning_;
    UIManager* ui = UIManager::Instance();
    ResourceManager* rm = ResourceManager::Instance;
    // 1. The fade panel comes to the front.
    if (ui) ui->FadeIn();
    co_await WaitForSeconds(0.2f);
    // 2. Throw flags back to the ready state.
    isPerfect_ = false;
    isGameStarted_ = false;
    isBouncing_ = true;
    moneyHit = 0;
    co_await WaitForFixedUpdate();
    // 3. Best distance (not on the home path), the ball back to its start pose.
    if (!home) UpdateBestPosition();
    if (Ball* b = ball.get()) {
        b->ReturnPos();
        b->distanceTravelled = 0;
        b->SetActive(false);
        b->IsCall = true;
    }
    co_await WaitForSeconds(0.1f);
    // 4. Camera, materials, thrower, best post, tiles.
    if (CameraBullet* c = cam.get()) {
        c->ResetPos();
        if (!home) c->ChangeNormal();
    }
    ResetBounce();
    if (rm) {
        if (Player* p = rm->ply.get()) p->IdleAnimation();
        if (!home)
            if (SetBestSprite* best = rm->bestSpriteScript.get()) best->SetPos();
        rm->ResetEnvi();
    }
    co_await WaitForSeconds(0.5f);
    // 5. The HUD back to the main screen.
    ui = UIManager::Instance();
    if (InGameUI* hud = ui ? ui->igui.get() : nullptr) {
        hud->CoinText(Money());
        if (!home)
            if (auto* a = hud->anim.get()) a->Play("Empty");
        if (auto* bar = hud->parentPowerBar.get()) bar->transform().SetPosition(hud->powerBarPosition);
        if (Upgraders* up = Upgraders::Find()) up->SetAll();
        hud->isClicked = false;
        if (auto* marker = hud->distance.get()) marker->SetActive(false);
        if (auto* bar = hud->powerBar.get()) bar->gameObject().SetActive(true);
        if (auto* alt = hud->altitudeBar.get()) {
            alt->SetValue(0);
            alt->gameObject().SetActive(false);
        }
    }
    WeatherCounter();
    if (CameraBullet* c = cam.get()) c->RestartParticles();
    if (ui) {
        ui->StateUpdate(UIManager::STATES::MAIN);
        // One upgrade for an ad (after a throw only outside the upgrade tutorial).
        AdsManager* ads = adsManager.get();
        if (ads && ads->IsRewardedVideoReady() && (home || !isUpgradeTutorial))
            if (Upgraders* up = Upgraders::Find()) up->AdCheck();
        ui->FadeOut();
    }
    --resetsRunning_;
    ++resetsCompleted_;
}

}  // namespace lt
