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
#include <functional>
#include <string>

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
bool OnMainScreen();
bool PromptShown();
void ShowHudPanel();
engine::GameObject* DistanceMarker();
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
