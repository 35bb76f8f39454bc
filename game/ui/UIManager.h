#pragma once
// Owns every panel: builds them at boot, switches the ten screen states, back key, pause.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "game/core/SingletonComponent.h"

namespace lt {

class InGameUI;
class ResultUI;
class FadeUI;
class Upgraders;
class CameraBullet;
class LevelUpUI;
class PauseUI;
class PhotoMode;
class SettingsUI;
class UIRateUs;
class UISkin;
class ScreenOptimizer;
class TutorialBoosting;
class TutorialControl;
class UITutorialPopUp;
class RewardsPopupUI;
class InGameNotification;
class BonusReward;
struct ScreenRow;

class UIManager : public SingletonComponent<UIManager> {
  public:
    // The key of a screen state's row in the screen table (game/ui/Screens.h), which gives
    // its name, its panel and what entering and leaving it does.
    enum class STATES : int32_t {
        MAIN = 0,
        RESULT,
        LEVELUP,
        LEAVE,
        SHOP,
        REWARDPOPUP,
        SETTINGS,
        BONUSREWARD,
        RATEUS,
        PHOTOMODE,
        COUNT  // not a state: how many there are
    };
    // The state's name, as the script driver, the dump and the play scripts spell it.
    [[nodiscard]] static const char* StateName(STATES s);
    // The state of that name; none for a name no state has.
    [[nodiscard]] static std::optional<STATES> StateNamed(std::string_view name);

    std::string PATH = "Prefabs/UI/";
    // An event season loads its own panels (set before the boot loads them).
    void UsePanelPath(std::string path) { PATH = std::move(path); }
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> offlineReward;
    engine::Ref<engine::GameObject> loadingUI;
    // The panels and their components, where the screen table's rows (Screens.h) put them.
    engine::Ref<engine::GameObject> ingameUI, upgradeUI, pauseUI, levelUI, leaveUI, resultUI, fadeUI,
        settingsUI;
    engine::Ref<engine::GameObject> bestDistance;
    engine::Ref<engine::GameObject> UISkinGO, rewardPopupGO, inGameNotificationGO, tutorialBoosting,
        tutorialControl, tutorialPopUp, bonusReward, rateUsPopup, raycastUI, photoModeUI;
    engine::Ref<InGameUI> igui;
    engine::Ref<FadeUI> fadeScript;
    engine::Ref<ResultUI> resultScript;
    engine::Ref<Upgraders> upgradeScript;
    engine::Ref<LevelUpUI> levelScript;
    engine::Ref<PauseUI> pauseScript;
    engine::Ref<SettingsUI> settingsScript;
    engine::Ref<UISkin> skinScript;
    engine::Ref<UIRateUs> rateUs;
    engine::Ref<PhotoMode> photoMode;
    engine::Ref<TutorialBoosting> boostingUIscript;
    engine::Ref<TutorialControl> controlUIscript;
    engine::Ref<UITutorialPopUp> tutorialPopUpScript;
    // The resolution optimizer; taken from this object at boot when the scene left it empty.
    engine::Ref<ScreenOptimizer> so;
    engine::Ref<RewardsPopupUI> rewardPopupUI;
    engine::Ref<InGameNotification> inGameNotificationUI;
    engine::Ref<BonusReward> bonusRewardScript;
    engine::Ref<engine::GameObject> confetti, tuyulCeleb;
    int tutorial = 0;
    STATES curState = STATES::MAIN;
    bool bootDone = false;   // the boot routine has finished
    float bootProgress = 0;  // 0..1 through the boot steps; the loading bar follows it
    // Notification permission requests the MAIN entry has made (each also goes to the
    // local-notification manager).
    int notificationRequests = 0;
    int pendingBonusMoney() const { return valueMoney; }

    void Update() override;
    void OnApplicationPause(bool pause) override;

    void Init();
    // Every screen's leave, then the state's enter (the screen table's).
    void StateUpdate(STATES state);
    // The screen state is the main screen again and the panels stay as they are (a panel that
    // closed itself, or photo mode left while the ball flies).
    void MarkMainScreen() { curState = STATES::MAIN; }
    // Photo mode left during a throw: the main state with the HUD and the upgrade row back,
    // without the full state change that would restart the power bar.
    void ResumeThrowScreen();
    // The rewards popup's close: back to the main screen.
    void BackToMenu();
    void PauseGame(bool isPause);
    bool isGameplay();
    // A prompt or reward panel stands over the screen (rate-us, level-up, leave, settings, the
    // rewards popup, the bonus reward, the skin tutorial): a full-screen ad must not open over it.
    bool IsModalOpen() const;
    void SetAudio();
    // The desktop's mute key: flips the sound switch the player can see (the pause panel's while
    // it is up, else the settings'), whose handler stores, applies and reports the choice.
    void ToggleSound();
    void RefreshRewarded(bool isNewLogin);
    void ShowRateUs();
    void RequestNotification();
    void ResetQuestCount();
    // The first flight's hints (the ball calls them): the bird-boost hint a second into the
    // first ride, the control hint when the bird lets go, the bird hint gone at rest.
    void CheckTutorial();
    void CallBoostingTutorial();
    void HideTutorial();
    // The ball touched the ground: the control tutorial's hint goes.
    void HideControlTutorial();
    // The best post moved: the supporters' celebration of the last best is over.
    void EndCelebration();
    // A click on a modal's backdrop: what the back key does to that panel (nothing for a panel
    // whose only way out is a button of its own).
    void BackOn(const engine::GameObject& panel);
    // The click blocker in front of every panel comes down (a popup's exit is over).
    void DropClickBlocker();
    void SetBonusReward(bool check, int value);
    void BonusRewardExecute();
    void CheckDevice();
    // The reset after a throw: the fade panel shown at the front, then faded out.
    void FadeIn();
    void FadeOut();

  private:
    engine::Routine Loading();
    void SetBootStep(int step);
    void OnBackKey();
    // The front-most open panel the back key acts on, or null: the key then acts on the state.
    const ScreenRow* FrontPanel() const;
    engine::Routine _RefreshRewarded(bool isNewLogin);
    int valueMoney = 0;
    bool booting_ = false;       // the boot routine runs (or ran): its refresh looks at the login
    bool loginChecked_ = false;  // the start-up refresh has looked at the day's login
};

// The full-screen fade of the reset after a throw.
class FadeUI : public engine::Behaviour {
  public:
    // The reset waits this long after FadeIn before it moves the world.
    static constexpr float FADE_IN_TIME = 0.2f;
    void Awake() override;  // the clip's "SetFalse" event
    void FadeIn();          // plays "FadeIn" from clear to black
    void FadeOut();         // plays "FadeOut"; the clip's end calls SetFalse
    void SetFalse();        // hides the panel
};

// The loading panel's label cycle.
class LoadingUI : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> loadingText;
    engine::Ref<engine::Slider> progressBar;  // the boot progress
    void OnEnable() override;

  private:
    engine::Routine Cycle();
};

}  // namespace lt
