#pragma once
// The game-state singleton: owns the profile, the economy derived from it, the
// flags of the throw in progress and the reset sequences back to the main screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UnityEvent.h"
#include "game/core/Economy.h"
#include "game/core/SingletonComponent.h"
#include "game/core/UserData.h"

namespace lt {

class VibrateController;
class AdsManager;
class Ball;
class CameraBullet;

class GameManager : public SingletonComponent<GameManager> {
  public:
    static constexpr int BASEPOWER = economy::BASE_POWER;

    // Throw flags.
    bool isGameStarted() const { return isGameStarted_; }
    void SetIsGameStarted(bool v) { isGameStarted_ = v; }
    bool isBouncing() const { return isBouncing_; }
    // Cleared by the throw's result: the levels its flight passed are saved then.
    void SetIsBouncing(bool v);
    bool isPerfect() const { return isPerfect_; }
    void SetIsPerfect(bool v) { isPerfect_ = v; }

    // Screen flags the panels change through the calls below (none of them is saved).
    [[nodiscard]] bool isUpgradeTutorial() const { return upgradeTutorial_; }
    [[nodiscard]] bool isSkinTutorial() const { return skinTutorial_; }
    [[nodiscard]] bool isBonusReward() const { return bonusRewardPending_; }
    [[nodiscard]] bool isPhotoMode() const { return photoMode_; }
    void SetUpgradeTutorial(bool on) { upgradeTutorial_ = on; }
    void SetSkinTutorial(bool on) { skinTutorial_ = on; }
    void SetBonusRewardPending(bool on) { bonusRewardPending_ = on; }
    void EndFirstPlay() { isFirstPlay_ = false; }
    void SetPhotoMode(bool on) { photoMode_ = on; }
    // The throw's figures the HUD and the world report: the level goal after a level-up in
    // flight, the power of the release, a hit's coins (saturating), the result screen's ad
    // multiplying the gain (saturating).
    void SetLevelGoal(int metres) { maxdistance_ = metres; }
    void SetThrowPower(float p) { totalPower_ = p; }
    void AddHitMoney(int coins);
    void MultiplyGain(int factor);
    // The throw's figures and the economy derived from the profile, to read; they change only
    // through the operations of the game state (ComputeDerivedValues, the level-ups, SetDistance,
    // MoneyGain, AddScore, WeatherCounter and the calls above).
    [[nodiscard]] int score() const { return score_; }
    [[nodiscard]] int distance() const { return distance_; }
    [[nodiscard]] int maxdistance() const { return maxdistance_; }
    [[nodiscard]] int powerprice() const { return powerprice_; }
    [[nodiscard]] int moneyprice() const { return moneyprice_; }
    [[nodiscard]] int bounceprice() const { return bounceprice_; }
    [[nodiscard]] int power() const { return power_; }
    [[nodiscard]] float multMoney() const { return multMoney_; }
    [[nodiscard]] float bounce() const { return bounce_; }
    [[nodiscard]] float totalPower() const { return totalPower_; }
    [[nodiscard]] int moneyHit() const { return moneyHit_; }
    [[nodiscard]] int moneyGain() const { return moneyGain_; }
    [[nodiscard]] int lastMoney() const { return lastMoney_; }
    [[nodiscard]] int weatherCounter() const { return weatherCounter_; }
    [[nodiscard]] bool isFirstPlay() const { return isFirstPlay_; }

    // Public, set by the scene builder as the scene is built: the shared physic materials, the
    // scene's links, the scene configuration read by the ball and the colour tables.
    std::shared_ptr<engine::PhysicMaterial> physicBall = std::make_shared<engine::PhysicMaterial>();
    std::shared_ptr<engine::PhysicMaterial> physicGround = std::make_shared<engine::PhysicMaterial>();
    // The scene's links, set as the scene is built: empty before that and in worlds that build
    // only part of the game, so every caller asks before using one.
    engine::Ref<VibrateController> vibHandler;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<Ball> ball;
    engine::Ref<CameraBullet> cam;
    engine::Ref<engine::Animator> animatorLight, animatorDLight;
    engine::Ref<engine::GameObject> photoModeCameraParent;
    engine::Ref<engine::Camera> photoModeCamera;
    engine::Ref<engine::Light> lg;
    engine::Ref<engine::Camera> camC;
    // Scene configuration read by the ball; never changed by code.
    bool isBoost = true;
    bool isControl = true;
    bool isPerfectCrash = true;
    std::array<engine::Color, 4> fogColor{};
    std::array<engine::Color, 4> camColor{};
    std::array<engine::Color, 4> lightColor{};

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    // What the screens show of the profile, announced with the new value whenever it changes
    // (the levels a flight passes at once, before their save). A screen connects once when it
    // is built and shows what it hears; the game state never writes a label itself.
    engine::UnityEvent<int> onMoneyChanged, onGemChanged, onLevelChanged, onBestChanged, onSkinChanged;
    // A hit of the throw paid coins (the amount; the balance is announced by its own event).
    engine::UnityEvent<int> onHitPaid;

    // The whole profile, to read (the driver's dump, checks); it changes only through the
    // setters below.
    [[nodiscard]] const UserData& profile() const { return userData; }
    // The stored profile read again, as a launch reads it (Awake does; a restart in place), and
    // its figures announced.
    void LoadProfile();

    // Profile properties: every setter stores and saves the whole profile.
    [[nodiscard]] int Money() const { return userData.money; }
    void SetMoney(int v);
    // Adds with saturation at the 32-bit limits (never wraps).
    void AddMoney(int64_t delta);
    [[nodiscard]] int Gem() const { return userData.gem; }
    void SetGem(int v);
    void AddGem(int64_t delta);
    [[nodiscard]] int BestDistance() const { return userData.bestDistance; }
    void SetBestDistance(int v);
    [[nodiscard]] int HighScore() const { return userData.highScore; }
    void SetHighScore(int v);
    [[nodiscard]] int LevelPlayer() const { return userData.levelPlayer; }
    void SetLevelPlayer(int v);
    [[nodiscard]] int PowerLevel() const { return userData.powerLevel; }
    void SetPowerLevel(int v);
    [[nodiscard]] int BounceLevel() const { return userData.bounceLevel; }
    void SetBounceLevel(int v);
    [[nodiscard]] int MoneyLevel() const { return userData.moneyLevel; }
    void SetMoneyLevel(int v);
    [[nodiscard]] const std::vector<std::string>& UnlockedAchievements() const {
        return userData.unlockedAchievements;
    }
    void SetUnlockedAchievements(std::vector<std::string> v);
    [[nodiscard]] const std::vector<std::string>& UnlockedDailyQuests() const {
        return userData.unlockedDailyQuests;
    }
    void SetUnlockedDailyQuests(std::vector<std::string> v);
    [[nodiscard]] const std::vector<std::string>& UnlockedDailyLogins() const {
        return userData.unlockedDailyLogins;
    }
    void SetUnlockedDailyLogins(std::vector<std::string> v);
    [[nodiscard]] int LoginCount() const { return userData.loginCount; }
    void SetLoginCount(int v);
    [[nodiscard]] int LastLogin() const { return userData.lastLogin; }
    void SetLastLogin(int v);
    [[nodiscard]] int SkinUnlocked() const { return userData.skinUnlocked; }
    void SetSkinUnlocked(int v);
    [[nodiscard]] int HitCount() const { return userData.hitCount; }
    void SetHitCount(int v);
    [[nodiscard]] int EagleRideCount() const { return userData.eagleRideCount; }
    void SetEagleRideCount(int v);
    [[nodiscard]] int ThrowCount() const { return userData.throwCount; }
    void SetThrowCount(int v);
    [[nodiscard]] int LastDayLogin() const { return userData.lastDayLogin; }
    void SetLastDayLogin(int v);
    [[nodiscard]] int64_t LastDateLogin() const { return userData.lastDateLogin; }
    void SetLastDateLogin(int64_t v);
    [[nodiscard]] int DailyHitCount() const { return userData.dailyHitCount; }
    void SetDailyHitCount(int v);
    [[nodiscard]] int DailyEagleRideCount() const { return userData.dailyEagleRideCount; }
    void SetDailyEagleRideCount(int v);
    [[nodiscard]] int DailyThrowCount() const { return userData.dailyThrowCount; }
    void SetDailyThrowCount(int v);
    [[nodiscard]] int DailyPowerLevel() const { return userData.dailyPowerLevel; }
    void SetDailyPowerLevel(int v);
    [[nodiscard]] int DailyBounceLevel() const { return userData.dailyBounceLevel; }
    void SetDailyBounceLevel(int v);
    [[nodiscard]] int DailyMoneyLevel() const { return userData.dailyMoneyLevel; }
    void SetDailyMoneyLevel(int v);
    [[nodiscard]] bool IsFinishTutorial() const { return userData.isFinishTutorial; }
    void SetIsFinishTutorial(bool v);
    [[nodiscard]] int SupriseBoostingBird() const { return userData.suprisedBird; }
    void SetSupriseBoostingBird(int v);
    [[nodiscard]] bool IsAlreadyShowRateUs() const { return userData.IsAlreadyShowRateUs; }
    void SetIsAlreadyShowRateUs(bool v);
    // The player's settings.
    [[nodiscard]] bool SoundOn() const { return userData.sound; }
    void SetSound(bool on);
    [[nodiscard]] bool VibrateOn() const { return userData.vibrate; }
    void SetVibrate(bool on);
    // The skin shop's records: which skins are owned (one flag per skin) and which one is worn.
    void SetSavedSkins(std::vector<int> owned);
    void SetSavedSkinUsed(int skin);
    // An older profile knows fewer skins than the catalogue: the new ones join, not owned, in
    // their places (stored with the next save, as the profile's other defaults are).
    void KnowSkins(size_t count);

    // Economy derived from the profile.
    [[nodiscard]] static int SetPrice(int level);
    void ComputeDerivedValues();

    // Throw cycle.
    void StartGame() { isGameStarted_ = true; }
    void SetDistance(float travelledMetres);
    // The ball's travelled distance, rounded; no ball: nothing changes.
    void SetDistance();
    // The throw's distance beats the stored best (it is stored at the reset after the result).
    [[nodiscard]] bool IsNewBest() const { return BestDistance() < distance_; }
    void UpdateBestPosition();
    void MoneyGain();
    void LevelupPlayer();
    // Up to `level` at once (never down). In flight the levels are one change with the throw:
    // shown and counted at once, saved once when the throw ends (its result, the home button,
    // the game going to the background or quitting), or sooner by any other save.
    void LevelupPlayerTo(int level);
    bool flightLevelsUnsaved() const { return flightLevelsUnsaved_; }
    void EndGame();
    void HomeButton();
    void ResetBounce();
    void Bounce();
    void Vibrator(int64_t ms);

    // Further operations, available to controls.
    void Retry();
    void ResetGame();
    void FinishGame(bool win);
    void Win() { CheckHighScore(); }
    void Lose() { CheckHighScore(); }
    int AddScore();
    void CheckHighScore();

    // Reset sequences.
    engine::Routine WaitFade();
    engine::Routine WaitFadeHome();
    // The reset sequence's own steps on the game state: its start (the levels of a flight left
    // by the home button are saved), the throw's flags back to the ready state, its end.
    void BeginReset();
    void ReadyForThrow();
    void EndReset();
    bool isResetting() const { return resetsRunning_ > 0; }
    int resetCount() const { return resetsCompleted_; }
    // How many times a setter has asked for the reward refresh.
    int rewardRefreshRequests() const { return rewardRefreshRequests_; }

    // ---- Upgrades (GameManagerEconomy.cpp) ----
    void LevelupPower();
    void LevelupMoney();
    void LevelupBounce();
    void BuyPower();
    void BuyMoney();
    void BuyBounce();
    void SetTuyuls(int value);
    void SetTuyulBeginning();

    // ---- Day and night (GameManagerWeather.cpp) ----
    void WeatherCounter();
    void SetWeather(int value);
    void TweeningColor(int beforeValue, int value);
    engine::Routine _LerpColor(int beforeValue, int value);
    void PlayMorning();
    void PlayAfternoon();
    void PlayNoon();
    void PlayNothing();

  private:
    engine::Routine ResetSequence(bool home);
    engine::Routine ResetGameRoutine();
    engine::Routine FinishGameRoutine();
    void Saved();
    void SavedAndRefresh();
    void SaveFlightLevels();
    // Every profile property's setter: the field takes the value, the whole profile is saved,
    // and the properties the rewards count start the reward refresh.
    enum class Then { Save, SaveAndRefreshRewards };
    template <typename T, typename V>
    void Store(T UserData::*field, V&& value, Then then) {
        userData.*field = std::forward<V>(value);
        if (then == Then::SaveAndRefreshRewards)
            SavedAndRefresh();
        else
            Saved();
    }

    UserData userData;
    bool upgradeTutorial_ = false;
    bool skinTutorial_ = false;
    bool bonusRewardPending_ = false;
    bool photoMode_ = false;
    bool isGameStarted_ = false;
    bool isBouncing_ = true;
    bool isPerfect_ = false;
    bool flightLevelsUnsaved_ = false;
    int resetsRunning_ = 0;
    int resetsCompleted_ = 0;
    int rewardRefreshRequests_ = 0;
    int score_ = 0;
    int distance_ = 0;
    int maxdistance_ = 0;
    int powerprice_ = 0, moneyprice_ = 0, bounceprice_ = 0;
    int power_ = 0;
    float multMoney_ = 0;
    float bounce_ = 0;
    float totalPower_ = 0;
    int moneyHit_ = 0;
    int moneyGain_ = 0;
    int lastMoney_ = 0;
    int weatherCounter_ = 0;
    bool isFirstPlay_ = true;
};

}  // namespace lt
