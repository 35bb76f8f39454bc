/*
 * Holds the player's profile and the state of the current throw. Awake loads the profile, then
 * works out prices, power and bounciness from its levels. The setters store a field and name what
 * follows: a save, or a save with a refresh of the rewards. During a flight a level-up changes
 * only memory and is marked unsaved; it is written when bouncing ends, a reset begins, or the
 * application pauses or quits. The reset itself is built by links::ResetSequence, while
 * BeginReset, ReadyForThrow and EndReset keep its bookkeeping here.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Analytics.h"
#include "game/core/DayNight.h"
#include "game/core/Economy.h"
#include "game/core/SceneLinks.h"
#include "game/core/Vessa.h"
#include "game/core/VibrateController.h"

namespace lt {

using engine::Routine;
using engine::WaitForFixedUpdate;
using engine::WaitForSecondsRealtime;

void GameManager::Awake() {
    links::OpenRewardRecords();
    LoadProfile();
    isPerfect_ = false;
    isBouncing_ = true;
    moneyHit_ = 0;
    if (!vibHandler) vibHandler = gameObject().AddComponent<VibrateController>();
    ComputeDerivedValues();
    LoadDayNightSettings(*this, gameObject().world().resources());
    ResetBounce();
}

void GameManager::LoadProfile() {
    // Replaces the whole profile in memory, so nothing from a flight is pending any more and the
    // flag is cleared to match. The events then carry the loaded values to their listeners.
    userData = UserData::Load();
    flightLevelsUnsaved_ = false;
    onMoneyChanged.Invoke(userData.money);
    onGemChanged.Invoke(userData.gem);
    onLevelChanged.Invoke(userData.levelPlayer);
    onBestChanged.Invoke(userData.bestDistance);
    onSkinChanged.Invoke(userData.savedSkinUsed);
}

void GameManager::Saved() {
    userData.Save();
    flightLevelsUnsaved_ = false;  // the whole profile went out, levels and all
}

void GameManager::SavedAndRefresh() {
    Saved();
    ++rewardRefreshRequests_;
    links::RefreshRewardScreens();
}

void GameManager::SaveFlightLevels() {
    if (flightLevelsUnsaved_) Saved();
}

// Passing false ends the deferral of level-ups, so a level gained in the air is written at that
// moment. Passing true writes nothing.
void GameManager::SetIsBouncing(bool v) {
    isBouncing_ = v;
    if (!v) SaveFlightLevels();
}

void GameManager::OnApplicationPause(bool pause) {
    if (pause) SaveFlightLevels();  // a phone may end a game in the background without a word
}

void GameManager::OnApplicationQuit() {
    SaveFlightLevels();
}

// ---- profile properties ----

void GameManager::SetMoney(int v) {
    Store(&UserData::money, std::move(v), Then::Save);
    onMoneyChanged.Invoke(userData.money);
}
// The 64-bit delta lets a large amount, such as the extra ad coins, arrive without narrowing; the
// sum saturates instead of wrapping.
void GameManager::AddMoney(int64_t delta) {
    SetMoney(engine::math::SaturatingAdd(userData.money, delta));
}
void GameManager::SetGem(int v) {
    Store(&UserData::gem, std::move(v), Then::Save);
    onGemChanged.Invoke(userData.gem);
}
void GameManager::AddGem(int64_t delta) {
    SetGem(engine::math::SaturatingAdd(userData.gem, delta));
}
void GameManager::SetBestDistance(int v) {
    Store(&UserData::bestDistance, std::move(v), Then::SaveAndRefreshRewards);
    onBestChanged.Invoke(userData.bestDistance);
}
void GameManager::SetHighScore(int v) {
    Store(&UserData::highScore, std::move(v), Then::Save);
}
void GameManager::SetLevelPlayer(int v) {
    Store(&UserData::levelPlayer, std::move(v), Then::SaveAndRefreshRewards);
    onLevelChanged.Invoke(userData.levelPlayer);
}
void GameManager::SetPowerLevel(int v) {
    Store(&UserData::powerLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetBounceLevel(int v) {
    Store(&UserData::bounceLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetMoneyLevel(int v) {
    Store(&UserData::moneyLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetUnlockedAchievements(std::vector<std::string> v) {
    Store(&UserData::unlockedAchievements, std::move(v), Then::Save);
}
void GameManager::SetUnlockedDailyQuests(std::vector<std::string> v) {
    Store(&UserData::unlockedDailyQuests, std::move(v), Then::Save);
}
void GameManager::SetUnlockedDailyLogins(std::vector<std::string> v) {
    Store(&UserData::unlockedDailyLogins, std::move(v), Then::Save);
}
void GameManager::SetLoginCount(int v) {
    Store(&UserData::loginCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetLastLogin(int v) {
    Store(&UserData::lastLogin, std::move(v), Then::Save);
}
void GameManager::SetSkinUnlocked(int v) {
    Store(&UserData::skinUnlocked, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetHitCount(int v) {
    Store(&UserData::hitCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetEagleRideCount(int v) {
    Store(&UserData::eagleRideCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetThrowCount(int v) {
    Store(&UserData::throwCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetLastDayLogin(int v) {
    Store(&UserData::lastDayLogin, std::move(v), Then::Save);
}
void GameManager::SetLastDateLogin(int64_t v) {
    Store(&UserData::lastDateLogin, std::move(v), Then::Save);
}
void GameManager::SetDailyHitCount(int v) {
    Store(&UserData::dailyHitCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetDailyEagleRideCount(int v) {
    Store(&UserData::dailyEagleRideCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetDailyThrowCount(int v) {
    Store(&UserData::dailyThrowCount, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetDailyPowerLevel(int v) {
    Store(&UserData::dailyPowerLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetDailyBounceLevel(int v) {
    Store(&UserData::dailyBounceLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetDailyMoneyLevel(int v) {
    Store(&UserData::dailyMoneyLevel, std::move(v), Then::SaveAndRefreshRewards);
}
void GameManager::SetIsFinishTutorial(bool v) {
    Store(&UserData::isFinishTutorial, std::move(v), Then::Save);
}
void GameManager::SetSupriseBoostingBird(int v) {
    Store(&UserData::suprisedBird, std::move(v), Then::Save);
}
void GameManager::SetIsAlreadyShowRateUs(bool v) {
    Store(&UserData::IsAlreadyShowRateUs, std::move(v), Then::Save);
}
void GameManager::SetSound(bool on) {
    Store(&UserData::sound, std::move(on), Then::Save);
}
void GameManager::SetVibrate(bool on) {
    Store(&UserData::vibrate, std::move(on), Then::Save);
}
void GameManager::KnowSkins(size_t count) {
    // Grows the list and never shrinks it; new entries are 0 and existing ones keep their place.
    // Nothing is saved here, so the longer list goes out with the next save.
    if (userData.savedSkin.size() < count) userData.savedSkin.resize(count, 0);
}
void GameManager::SetSavedSkins(std::vector<int> owned) {
    Store(&UserData::savedSkin, std::move(owned), Then::Save);
}
void GameManager::SetSavedSkinUsed(int skin) {
    Store(&UserData::savedSkinUsed, std::move(skin), Then::Save);
    onSkinChanged.Invoke(userData.savedSkinUsed);
}

// ---- economy ----

int GameManager::SetPrice(int level) {
    return economy::PriceTier(level);
}

// These are copies taken at the time of the call: they do not follow a level that changes later
// until they are worked out again.
void GameManager::ComputeDerivedValues() {
    powerprice_ = economy::PowerPrice(userData.powerLevel);
    moneyprice_ = economy::MoneyPrice(userData.moneyLevel);
    // False picks the 300-coin step of start-up: at bounce level 5 the price is 5 * 300 = 1500.
    bounceprice_ = economy::BouncePrice(userData.bounceLevel, false);
    maxdistance_ = economy::LevelGoal(userData.levelPlayer);
    power_ = economy::Power(userData.powerLevel);
    multMoney_ = economy::MoneyMultiplier(userData.moneyLevel);
    bounce_ = economy::BounceImpulse(userData.bounceLevel);
}

void GameManager::ResetBounce() {
    physicBall->dynamicFriction = physicBall->staticFriction = 0.4f;
    physicGround->dynamicFriction = physicGround->staticFriction = 0.8f;
    physicBall->bounciness = 1;
    physicGround->bounciness = 1;
    // Overwrites the two 1s above with the values for the bounce level; the friction stays.
    Bounce();
}

void GameManager::Bounce() {
    const economy::BouncinessValues b = economy::Bounciness(userData.bounceLevel);
    physicBall->bounciness = b.ball;
    physicGround->bounciness = b.ground;
}

// ---- throw cycle ----

void GameManager::SetDistance(float travelledMetres) {
    distance_ = engine::math::RoundToInt(travelledMetres);
}

void GameManager::SetDistance() {
    // Without a travelled distance the last one is kept rather than set to 0.
    if (const std::optional<float> metres = links::BallTravelled(*this)) SetDistance(*metres);
}

void GameManager::UpdateBestPosition() {
    if (IsNewBest()) {
        // The HUD stores the best it shows; without a HUD the distance is stored as it is.
        if (!links::PlaceBestOnHud()) SetBestDistance(distance_);
        links::PostBestToLeaderboard(distance_);
    }
}

void GameManager::MoneyGain() {
    // Needs the distance and the multiplier beforehand: at 1.2 and 100 m the gain is 2 * 120 =
    // 240. The coins are not added to the balance here; lastMoney_ records the balance as it
    // stands.
    moneyGain_ = economy::DistanceCoins(multMoney_, distance_);
    lastMoney_ = Money();
}

void GameManager::LevelupPlayer() {
    // The minimum comes before the + 1 so the level cannot pass the top; there it asks for the
    // level already held and LevelupPlayerTo returns.
    LevelupPlayerTo(std::min(userData.levelPlayer, UserData::MAX_PLAYER_LEVEL - 1) + 1);
}

void GameManager::LevelupPlayerTo(int level) {
    // Repeating a level or asking for a lower one does nothing, so a caller may pass the level
    // reached again and again.
    if (level <= userData.levelPlayer) return;
    // Tested before the level changes, so a jump from 1 straight to 4 counts as well as a step to
    // 2.
    if (userData.levelPlayer == 1) skinTutorial_ = true;
    const int to = std::min(level, UserData::MAX_PLAYER_LEVEL);
    if (isGameStarted_ && isBouncing_) {
        // A strong throw passes a goal nearly every frame: a commit each would be thousands.
        userData.levelPlayer = to;
        // SaveFlightLevels looks at this flag; without it the new level would stay in memory until
        // some other save.
        flightLevelsUnsaved_ = true;
        ++rewardRefreshRequests_;
        links::RefreshRewardScreens();
        onLevelChanged.Invoke(userData.levelPlayer);
    } else {
        SetLevelPlayer(to);
    }
}

void GameManager::EndGame() {
    links::EndBestConfetti();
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
    // EndGame starts the sequence as a coroutine of its own, so this routine ends a fixed step
    // later, whether or not the reset is over.
    EndGame();
    co_await WaitForFixedUpdate();
}

void GameManager::FinishGame(bool) {
    isGameStarted_ = false;
    StartCoroutine(FinishGameRoutine());
    const int level = LevelPlayer();
    analytics::ProgressionComplete(level);
    analytics::SocialEvent("Complete Game", "Level Player", std::to_string(level));
}

Routine GameManager::FinishGameRoutine() {
    // Real seconds, so a slowed or stopped game clock does not hold up the score check.
    co_await WaitForSecondsRealtime(1.0f);
    CheckHighScore();
}

int GameManager::AddScore() {
    score_ += 10;
    return score_;
}

void GameManager::CheckHighScore() {
    // Equal counts too, so matching the record stores and saves it again.
    if (score_ >= userData.highScore) SetHighScore(score_);
}

Routine GameManager::WaitFade() {
    return ResetSequence(false);
}
Routine GameManager::WaitFadeHome() {
    return ResetSequence(true);
}

Routine GameManager::ResetSequence(bool home) {
    // The steps move every piece of the scene, so the sequence is the scene's.
    return links::ResetSequence(*this, home);
}

void GameManager::BeginReset() {
    // A count, not a flag, so resets that overlap are tracked until the last one ends; EndReset
    // must run once for each call here.
    ++resetsRunning_;
    SaveFlightLevels();  // the home button leaves a flight before its result
}

// Puts the per-throw state back to its start. With isGameStarted_ false, a level-up takes the
// saving path of LevelupPlayerTo until a game starts again. The score is not cleared here.
void GameManager::ReadyForThrow() {
    isPerfect_ = false;
    isGameStarted_ = false;
    isBouncing_ = true;
    moneyHit_ = 0;
}

void GameManager::EndReset() {
    --resetsRunning_;
    ++resetsCompleted_;
}

}  // namespace lt
