#pragma once
// How any part of the game reaches the scene's main pieces: one accessor each, built on the
// managers' own accessors, with one documented fallback, and a warning logged once (per piece
// and run) when a piece is missing where the scene should have it. And the feedback every
// button gives: a sound and a 50 ms vibration.
//
//   Hud()            UIManager's igui          else the InGameUI in the scene
//   TheBall()        GameManager's ball        else ResourceManager's _ball
//   Thrower()        ResourceManager's ply     (no fallback: the thrower is loaded there)
//   Ads()            GameManager's adsManager  else the AdsManager in the scene
//   UpgradePanel()   the Upgraders on UIManager's upgradeUI  else the one in the scene
//   FollowCamera()   GameManager's cam         else the CameraBullet in the scene
//   SceneCamera()    GameManager's camC        else the follow camera rig's camera, else the
//                    first active camera (the day-night moods colour it; no warning, since
//                    bare test scenes have only a camera)
//
// A missing piece is normal while the scene is still loading and in tests that build only part
// of it: callers skip their step, as the game always does.
//
// Below them, the calls a lower layer makes into a higher one (the only way the layer order of
// game/ lets a call go up), grouped by caller: the resource and event managers, the game state,
// the ball and the follow camera, the HUD. Each is named for what it starts and does exactly
// what the direct call did, through the same accessor; plain values cross, never a type of the
// layer above.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/Economy.h"

namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine

namespace lt {

class InGameUI;
class Ball;
class Player;
class AdsManager;
class Upgraders;
class CameraBullet;
class GameManager;
struct RewardedOffer;

namespace links {

InGameUI* Hud();
Ball* TheBall();
Player* Thrower();
AdsManager* Ads();
Upgraders* UpgradePanel();
CameraBullet* FollowCamera();
engine::Camera* SceneCamera();

// A button that acts: the positive sound, then the vibration.
void Positive();
// A refusal or a way back: the negative sound, then the vibration.
void Negative();
// The 50 ms vibration alone (it honours the player's setting).
void Vibrate();
// The positive sound alone (the controls that only sound: photo mode's, the online buttons).
void PositiveSound();
// The negative sound alone.
void NegativeSound();

// The screen manager's operations that lower layers start, each through UIManager's accessor
// (which makes the manager on first use, as a direct call did):
//   BootScreens()      the interface boot, from the resource manager's start-up
//   UsePanelPath(p)    the seasonal panel folder, from the event manager
//   EndCelebration()   the best post is placed, so the new-best celebration ends
void BootScreens();
void UsePanelPath(std::string path);
void EndCelebration();
// The cross-promotion panel stops, when a throw starts: through SDKController's accessor (which
// makes the controller on first use, as a direct call did). The analytics events have their own
// front, game/core/Analytics.h.
void HideCrossPromotion();

// The game state's steps in the pieces above it, each as the direct call did it:
//   OpenRewardRecords()       the reward database loads its records (made on first use)
//   RefreshRewardScreens()    the reward screens count again what may be claimed (through
//                             UIManager's accessor, which makes the manager on first use)
//   BallTravelled(gm)         the metres the game state's ball has flown; none without a ball
//   SwapBallLightPhases(gm)   the ball's day-night phase flips (no ball: nothing)
//   BallLightPhase(gm)        the ball's day-night phase, 0 without a ball
//   PlaceBestOnHud()          the HUD places its best box and stores the best it shows; false
//                             without a HUD, when the caller stores the distance itself
//   PostBestToLeaderboard(m)  the online games service's leaderboard gets the new best
//   EndBestConfetti()         the best post's confetti stops
//   ResetSequence(gm, home)   the way back to the main screen after a throw (home: the home
//                             button's, which keeps the best and the camera's look): every piece
//                             of the scene to its start, run as the game state's routine
//   ThrowerCheers(u)          the thrower's animation and sound of a bought upgrade
//   EndUpgradeTutorial()      the upgrade panel leaves its tutorial; false without a panel
//   ShowUpgradeBought(u)      the upgrade panel shows the purchase; false without a panel
//   GrowSupporter(i)          the crowd's supporter i pops in; false when there is none
//   ShowSupporters(n)         the crowd's first n supporters stand, at once
void OpenRewardRecords();
void RefreshRewardScreens();
[[nodiscard]] std::optional<float> BallTravelled(const GameManager& gm);
void SwapBallLightPhases(GameManager& gm);
[[nodiscard]] int BallLightPhase(const GameManager& gm);
bool PlaceBestOnHud();
void PostBestToLeaderboard(int metres);
void EndBestConfetti();
engine::Routine ResetSequence(GameManager& gm, bool home);
void ThrowerCheers(economy::Upgrade upgrade);
bool EndUpgradeTutorial();
bool ShowUpgradeBought(economy::Upgrade upgrade);
bool GrowSupporter(size_t index);
void ShowSupporters(size_t count);

// Called from the ball, as a throw goes. The HUD's three go through Hud() and return false when
// there is none, and the ball then does its own part; the tutorial hints go through UIManager's
// accessor (which makes the manager on first use, as a direct call did):
//   BeginFlight()            the launch: the HUD's flight look, and the game state's start
//   DropDistanceMarker()     the ball has stopped: the throw's distance, then the marker drops
//   ShowResultNow()          a ball at rest whose marker never called the result ends the throw
//   HideBoostingTutorial()   the ball has stopped: the carry's hint goes
//   HideControlTutorial()    a ground contact: the control hint goes
//   ShowBoostingTutorial()   a carry of an unfinished tutorial explains itself
//   ShowControlTutorial()    the carry's end: the control hint, while the tutorial is unfinished
//   ShowQuality(level)       the settings panel shows the quality the follow camera applied:
//                            looked up, never made (the rig may exist before the screen
//                            manager); nothing without one
bool BeginFlight();
bool DropDistanceMarker();
bool ShowResultNow();
void HideBoostingTutorial();
void HideControlTutorial();
void ShowBoostingTutorial();
void ShowControlTutorial();
void ShowQuality(int level);

// Called from the HUD: the screens it opens, what it asks of them, the services its buttons
// reach. Each goes through the accessor the direct call used (UIManager's and SocialManager's
// make the manager on first use; Ads() may find none, and then the step is skipped):
//   ShowResultScreen(l)     the throw is over: the level-up screen (its level set first) when
//                           the flight passed a goal, else the result
//   OpenSettings()          the settings screen
//   OpenRewards()           the rewards popup
//   OpenShop()              the skin shop, showing the worn skin
//   OpenPhotoMode()         the photo mode screen
//   OnMainScreen()          whether the screen state is the main screen (false with no manager)
//   PromptShown()           whether the leave or the level-up prompt is up
//   ShowHudPanel()          the "Ingame" panel shown, from the main screen's play button
//   DistanceMarker()        the distance marker the screens built, or null
//   ShowNextNotification()  the in-game toast starts the oldest queued one when none is up
//   QueueNotification(...)  a toast queued (state: InGameNotification::STATE's value)
//   ShowAchievements()      the platform's achievements
//   ShowLeaderboard()       the platform's leaderboard of the build's id
//   ShowBanner()            the banner ad, when the ball is thrown
//   HideBanner()            the banner ad gone, back on the main screen
//   ShowRewardedOffer(...)  a rewarded video for `offer`: false, with nothing reported or
//                           shown, when there is no ad manager or no video is ready; else the
//                           click is reported with `value` and later `earned` or `cancelled` runs
void ShowResultScreen(bool levelUp);
void OpenSettings();
void OpenRewards();
void OpenShop();
void OpenPhotoMode();
[[nodiscard]] bool OnMainScreen();
[[nodiscard]] bool PromptShown();
void ShowHudPanel();
[[nodiscard]] engine::GameObject* DistanceMarker();
void ShowNextNotification();
void QueueNotification(const std::string& id, int state, const std::string& icon, const std::string& title);
void ShowAchievements();
void ShowLeaderboard();
void ShowBanner();
void HideBanner();
bool ShowRewardedOffer(const RewardedOffer& offer, int value, std::function<void()> earned,
                       std::function<void()> cancelled);

// Wires a panel's control to its handler. A control the panel builder left out is a fault of
// the panel's set-up: it is logged once (where, and `what`) and the handler stays unbound.
void OnClick(engine::Button* button, std::function<void()> handler, const std::string& what);

}  // namespace links
}  // namespace lt
