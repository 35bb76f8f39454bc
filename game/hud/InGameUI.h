#pragma once
// The heads-up display: power bar and throw input, coins, gems, level, distance,
// altitude, level goal and best box, menu buttons, notification dots.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace lt {

class Ball;
class GameManager;

class InGameUI : public engine::Behaviour {
  public:
    // Power bar and throw.
    engine::Ref<engine::Animator> anim;  // "HideButtons", "BarSwitch", "Empty"
    engine::Vector3 powerBarPosition{0, 0, 0};
    engine::Ref<engine::Animator> sliderAnim;  // speed 1 sweeps the bar, 0 freezes it
    bool isClicked = false;
    int power = 0;
    float powerValue = 0;
    engine::Ref<engine::Text> motivationalText;
    engine::Ref<engine::Slider> powerBar;
    engine::Ref<engine::GameObject> parentPowerBar;
    engine::Ref<engine::Button> throwButton;  // the tap area

    // Display.
    engine::Ref<engine::Slider> altitudeBar;
    engine::Ref<engine::Slider> progressBar;
    float curDistance = 0;
    int maxDistance = 0;
    bool levelUpInGame = false;
    int levelAtThrowStart = 0;  // the player level when the ball was released
    engine::Ref<engine::Text> coinText, gemText, levelText, curDist, heightDist;
    engine::Ref<engine::GameObject> levelUpAnim, hitCoin, shopNotif, rewardNotif;
    engine::Ref<engine::Button> settings, reward, shop, achievementButton, leaderboardButton, photoButton;
    engine::Ref<engine::GameObject> coinObj;
    engine::Ref<engine::GameObject> header;
    bool doUpdate = false;
    engine::Ref<engine::Image> dimmerTutorial;
    std::vector<engine::Ref<engine::Button>> allButton;
    engine::Ref<engine::Text> text_Clickbutton;
    // Until a profile's first throw: "TAP TO THROW" over the ground, and the throw key's line
    // under it where there is a keyboard.
    engine::Ref<engine::GameObject> throwHint, throwHintKey;

    // Landing and best.
    int bestDistance = 0;
    engine::Vector2 maxPosition{0, 0}, minPosition{0, 0}, posDiff{0, 0};
    engine::Ref<engine::GameObject> distanceBox;
    engine::Ref<engine::GameObject> bestBox;
    engine::Ref<engine::Text> bestDist, maxDist;
    engine::Ref<engine::GameObject> distance;  // the world distance marker
    engine::Ref<engine::Text> bestText, bestText2;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Throw();
    // The first-throw caption: shown while the profile has never thrown and a press on open
    // ground would throw now.
    void UpdateThrowHint();
    // The throw control can take a press now: shown, interactable, on the main screen, and no
    // modal layer (a dimmer, the fade, the boot's blocker) stands in front of it. The throw key
    // asks this, so it throws exactly when a press on open ground would.
    bool ThrowControlLive() const;
    void Tap();
    void GameStarted();
    // Step 5 of the reset after a throw, in its order: the coins, the HUD's main-screen look
    // ("Empty", not on the way home from the pause panel), the power bar back in place, the
    // upgrade row refreshed, the throw re-armed, the distance marker down, the power bar up and
    // the altitude bar zeroed and hidden.
    void ResetForMainScreen(int coins, bool playEmpty);
    // The throw is over: its captions (the release line, the in-flight level-up) make way for
    // the level-up and result screens.
    void HideFlightCaptions();
    void SetMotivaltionalText();
    engine::Routine WaitSlow();

    // The labels of the profile's figures. The HUD writes them itself, from what the game state
    // announces (ListenTo), and from its own transitions (the result's count-up).
    void CoinText(int coins);
    void GemText(int gems);
    void LevelText(int lvl);
    void BestText(int metres);
    // Connects the labels (and the hit-coin pop) to the game state's announcements and shows the
    // current figures; once per HUD (a second call changes nothing), undone when the HUD goes.
    void ListenTo(GameManager& gm);
    // The throw's gain counted into the coin counter, one value each 0.1 s: `from`, eight steps
    // of `step`, `to`, then the balance again (its payment follows, and the counter with it).
    // `shown` hears each value; `counted` is false for the first and the balance.
    // Without a HUD (a bare scene) the values are counted and heard all the same.
    static engine::Routine CountCoinsUp(engine::Ref<InGameUI> hud, int from, int step, int to,
                                        std::function<void(int shown, bool counted)> heard);
    void Settings();
    void Reward();
    void Shop();
    void ShowPhotoMode();
    void ShopNotif(bool isNotif);
    void RewardNotif(const std::string& id, bool isNotif, int state, const std::string& icon,
                     const std::string& title);
    void ShowTutorial();
    void HideTutorial();

    void CallDistance();
    // The throw's result at once, without the marker's drop: the way out of a throw whose
    // marker never got there.
    void CallResultNow();
    void GetMaxValue();
    void GetMinValue();
    void GetDifference();
    void SetupStart();
    void SetMaxDist();
    void BestPosSet();
    void BestPosition();
    void BestUpdate();

    // The script driver's "bar V": the bar shows v and stops sweeping until the next state change.
    void FreezeBarAt(float v);
    // Every state change sets the power bar sweeping again.
    void ResumeBarSweep();
    // The boot is done: the HUD starts following the throw.
    void BeginUpdating() { doUpdate = true; }
    // The level-up screen has shown the in-flight level-up.
    void LevelUpSeen() { levelUpInGame = false; }
    // A hit paid coins: the pop shows them from its start and then hides itself.
    void PopHitCoin();

    // Texts of the motivational line, low-power picks first.
    static constexpr const char* PERFECT_LINE = "Go Tiger!";
    static constexpr float PERFECT_THRESHOLD = 0.895f;
    static constexpr float LOW_POWER_THRESHOLD = 0.3f;
    static constexpr float SLOW_MOTION_DELAY = 2.3f;
    // Animation event of the HUD clips: shows (i = 1) or hides (i = 0) the child named s.
    static constexpr const char* SET_CHILD_ACTIVE = "SetChildActive";
    // The hit-coin pop's one state: grows, rises, fades, then hides itself.
    static constexpr const char* HIT_COIN_STATE = "HitCoin";

  private:
    // On tall phones the HUD's top edge moves down by the canvas's top inset.
    void KeepClearOfTheNotch();
    // Moves a widget so its pivot sits on a canvas point (the bar's calibrated positions).
    static void PlaceAt(engine::GameObject* widget, engine::Vector2 canvasPoint);
    static engine::Vector2 CanvasPositionOf(engine::GameObject* widget);
    Ball* CurrentBall() const;

    // The game state's listeners this HUD added (ListenTo), removed when it goes.
    engine::Ref<GameManager> listenedTo_;
    std::vector<std::pair<engine::UnityEvent<int> GameManager::*, uint64_t>> listeners_;
};

// A play button on the main screen.
class MainUI : public engine::Behaviour {
  public:
    void Play();
};

}  // namespace lt
