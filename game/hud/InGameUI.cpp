/*
 * Runs the heads-up display from the main screen through a flight and back. A press on the throw
 * control reaches Throw, which shuts out repeats with isClicked and calls Tap to turn the power
 * bar's reading into throw power; during the flight Update follows the ball's distance, moves the
 * progress bar and raises the level. Money, gem, level and best labels follow GameManager's events
 * once ListenTo has subscribed. The best-distance box is placed from maxPosition, minPosition and
 * posDiff, so GetMaxValue and GetMinValue must run before GetDifference, and all three before
 * BestPosSet.
 */
#include "game/hud/InGameUI.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/core/Analytics.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/DistanceCall.h"
#include "game/hud/Upgraders.h"
#include "game/world/Player.h"
#include "game/world/TimeManager.h"

namespace lt {

using engine::math::RoundToInt;

namespace {

std::string Metres(int m) {
    return std::to_string(m) + "m";
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& s) {
    if (auto* t = label.get()) t->text = s;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}

// A shown, full-screen graphic that takes presses.
bool BlocksOpenScreen(engine::GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    auto* img = go.GetComponent<engine::Image>();
    auto* rt = go.GetComponent<engine::RectTransform>();
    if (!img || !rt || !img->isActiveAndEnabled() || !img->raycastTarget) return false;
    // Anchors at opposite corners mark a graphic stretched over its parent; the offsets are not
    // looked at, so one with a margin counts as well.
    return rt->anchorMin == engine::Vector2(0, 0) && rt->anchorMax == engine::Vector2(1, 1);
}

}  // namespace

// ---- start-up and the frame ----

void InGameUI::Awake() {
    KeepClearOfTheNotch();
    // The message's text names the child and its number is the switch, with 0 for hide; a name
    // that finds no child is ignored.
    RegisterMessage(SET_CHILD_ACTIVE, [this](const engine::MessageArg& arg) {
        if (auto* child = gameObject().Find(arg.s)) child->SetActive(arg.i != 0);
    });
}

void InGameUI::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    if (auto* b = achievementButton.get())
        b->onClick.AddListener([] {
            links::PositiveSound();
            links::ShowAchievements();
        });
    if (auto* b = leaderboardButton.get())
        b->onClick.AddListener([] {
            links::PositiveSound();
            links::ShowLeaderboard();
        });
    if (auto* b = photoButton.get()) b->onClick.AddListener([this] { ShowPhotoMode(); });
    if (auto* b = throwButton.get()) b->onClick.AddListener([this] { Throw(); });
    isClicked = false;
    levelUpInGame = false;
    if (GameManager* gm = GameManager::Instance()) ListenTo(*gm);
    // Remembers where the bar starts, the place ResetForMainScreen puts it back to.
    if (auto* p = parentPowerBar.get()) powerBarPosition = p->transform().position();
    distance = links::DistanceMarker();
    if (auto* b = settings.get()) b->onClick.AddListener([this] { Settings(); });
    if (auto* b = reward.get()) b->onClick.AddListener([this] { Reward(); });
    if (auto* b = shop.get()) b->onClick.AddListener([this] { Shop(); });
    BestUpdate();
}

void InGameUI::OnDestroy() {
    // Each id is removed from the very event that issued it. If listenedTo_ no longer yields a
    // manager, there is nothing to unsubscribe from and only the list is emptied.
    if (GameManager* gm = listenedTo_.get())
        for (const auto& [event, id] : listeners_)
            (gm->*event).RemoveListener(id);
    listeners_.clear();
}

Ball* InGameUI::CurrentBall() const {
    return links::TheBall();
}

// Tells whether a press on the throw control would reach it: the button is usable, the main screen
// is up, no tutorial dimmer is shown and no layer above the HUD covers it. The keyboard and the
// throw hint both ask here, so the key cannot throw through a screen that would stop a finger.
bool InGameUI::ThrowControlLive() const {
    engine::Button* control = throwButton.get();
    const bool mainScreen = links::OnMainScreen();
    if (!control || !control->IsActive() || !control->IsInteractable()) return false;
    if (!mainScreen) return false;
    if (auto* dimmer = dimmerTutorial.get(); dimmer && dimmer->gameObject().activeInHierarchy()) return false;
    // Layers drawn after the HUD that swallow presses on open screen.
    const engine::Transform* hud = &gameObject().transform();
    const engine::Transform* canvas = hud->parent();
    // Without a parent there are no sibling layers that could cover the HUD.
    if (!canvas) return true;
    // Starts one past the HUD's own place: with the HUD at index 2 of 5 children, layers 3 and 4
    // are checked.
    for (int i = hud->GetSiblingIndex() + 1; i < canvas->childCount(); ++i) {
        engine::GameObject& layer = canvas->GetChild(i)->gameObject();
        if (!layer.activeInHierarchy()) continue;
        if (BlocksOpenScreen(layer)) return false;
        // A dimmer inside a layer that itself lets presses through (the upgrade tutorial's).
        for (int c = 0; c < layer.transform().childCount(); ++c)
            if (BlocksOpenScreen(layer.transform().GetChild(c)->gameObject())) return false;
    }
    return true;
}

// Pulls the HUD's top edge down by the canvas's top inset, but only while it is stretched over its
// whole parent. The shift is measured from the present offset, so calling this every frame moves
// nothing until the inset changes. With an inset of 80 and an offset of 0, top and shift are both
// -80; if the inset later goes to 0, the shift is +80 and everything returns.
void InGameUI::KeepClearOfTheNotch() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || rt->anchorMin != engine::Vector2(0, 0) || rt->anchorMax != engine::Vector2(1, 1)) return;
    const float top = -canvas->TopInset();
    const float shift = top - rt->offsetMax().y;
    if (shift == 0) return;
    rt->SetOffsetMax({rt->offsetMax().x, top});
    // The progress bar hangs from the top edge: its calibrated ends move with it.
    maxPosition.y += shift;
    // Both ends move by the same amount, so posDiff stays right without another GetDifference.
    minPosition.y += shift;
}

void InGameUI::Update() {
    KeepClearOfTheNotch();
    // The key goes through the button's own Click, so it runs the same listeners as a press on the
    // screen.
    if (gameObject().world().input().GetKeyDown(engine::Key::Throw) && ThrowControlLive())
        if (auto* control = throwButton.get()) control->Click();
    UpdateThrowHint();
    // The key and the hint work without doUpdate; everything below waits for it.
    if (!doUpdate) return;
    links::ShowNextNotification();
    GameManager* gm = GameManager::Instance();
    Ball* ball = CurrentBall();
    // With no ball, curDistance keeps its last value, which CallDistance falls back on.
    if (ball) curDistance = ball->distanceTravelled;
    SetText(curDist, Metres(RoundToInt(curDistance)));
    // Without a goal (before the boot's calibration) there is nothing to measure against.
    if (maxDistance > 0) {
        const float progress = curDistance / static_cast<float>(maxDistance);
        if (auto* bar = progressBar.get()) bar->SetValue(progress);
        if (progress >= 1 && gm) {
            // However many goals the ball passed since the last frame: one change, one commit.
            engine::PlayerPrefs::Batch batch;
            // The order matters: the goal is worked out from the level just raised, SetMaxDist
            // then reads the manager's goal into maxDistance, and BestPosSet places the box
            // against that new length.
            gm->LevelupPlayerTo(economy::LevelReached(gm->LevelPlayer(), curDistance));
            gm->SetLevelGoal(economy::LevelGoal(gm->LevelPlayer()));
            LevelText(gm->LevelPlayer());
            SetMaxDist();
            BestPosSet();
            // The bar is set again because the goal has changed: at 250 m with a new goal of 400 m
            // it falls back to 0.625.
            if (auto* bar = progressBar.get(); bar && maxDistance > 0)
                bar->SetValue(curDistance / static_cast<float>(maxDistance));
            // DistanceCall reads this when the throw ends and hands it to the result screen.
            levelUpInGame = true;
            if (auto* audio = AudioManager::Instance()) audio->PlayDingSound();
            SetActive(levelUpAnim, true);
        }
    }
    auto* alt = altitudeBar.get();
    if (ball && alt && alt->gameObject().activeInHierarchy()) {
        const float height = ball->ballHeight;
        // The bar is full at a height of 1000 and stays full above it; a height of 250 gives 0.25.
        alt->SetValue(std::min(height / 1000.0f, 1.0f));
        SetText(heightDist, height <= 0 ? std::string("0m") : Metres(RoundToInt(height)));
    }
}

// ---- the throw ----

void InGameUI::UpdateThrowHint() {
    engine::GameObject* hint = throwHint.get();
    if (!hint) return;
    const GameManager* gm = GameManager::Instance();
    // Meant for a player who has never thrown: the stored count must still be 0, and the hint goes
    // as soon as the control is pressed or covered.
    const bool shown = gm && gm->ThrowCount() == 0 && !isClicked && ThrowControlLive();
    if (hint->activeSelf() != shown) hint->SetActive(shown);
    SetActive(throwHintKey, gameObject().world().input().hasKeyboard);
}

void InGameUI::Throw() {
    GameManager* gm = GameManager::Instance();
    // isClicked covers the time between the press and the start of the game, when isGameStarted is
    // still false and a second press would count another throw.
    if (!gm || gm->isGameStarted() || isClicked) return;
    Player* thrower = links::Thrower();
    // Checked before isClicked is set, so a press without a thrower leaves the control usable.
    if (!thrower) return;
    isClicked = true;
    SetActive(throwHint, false);
    thrower->TransitionAnimation();
    Tap();
    {
        engine::PlayerPrefs::Batch batch;  // both throw counters: one commit
        // Saturating addition holds a counter at the largest int instead of overflowing.
        gm->SetThrowCount(engine::math::SaturatingAdd(gm->ThrowCount(), 1));
        gm->SetDailyThrowCount(engine::math::SaturatingAdd(gm->DailyThrowCount(), 1));
    }
    if (auto* a = anim.get()) a->Play("HideButtons");
    links::HideCrossPromotion();
    const int level = gm->LevelPlayer();
    analytics::ProgressionStart(level);
    analytics::SocialEvent("Start Game", "Level Player", std::to_string(level));
}

// Stops the power bar and sets the throw power from its reading times the player's power. A
// reading of 0.5 with power 30 gives a base of 15 and a throw power of 20; a reading that reaches
// PERFECT_THRESHOLD gets base + 10 in place of base + 5, and also starts the slow motion and marks
// the throw as perfect.
void InGameUI::Tap() {
    GameManager* gm = GameManager::Instance();
    if (auto* audio = AudioManager::Instance()) audio->PlayNotificationSound();
    if (gm) gm->ResetBounce();
    Ball* ball = CurrentBall();
    if (ball)
        for (int i = 0; i < static_cast<int>(ball->particle.size()); ++i)
            ball->StopParticle(i);
    if (auto* a = sliderAnim.get()) a->speed = 0;
    if (gm) power = gm->power();
    // The reading is kept in a member because SetMotivaltionalText picks its line from it later.
    if (auto* bar = powerBar.get()) powerValue = bar->value();
    const float base = powerValue * static_cast<float>(power);
    if (gm) gm->SetThrowPower(base + 5);
    if (ball) ball->CallParticle(1);
    if (powerValue >= PERFECT_THRESHOLD) {
        if (gm) gm->SetThrowPower(base + 10);
        StartCoroutine(WaitSlow());
        if (ball) {
            ball->CallParticle(0);
            ball->CallParticle(1);
        }
        if (gm) gm->SetIsPerfect(true);
    }
    if (Upgraders* up = Upgraders::Find()) up->SetActive(false);
    links::ShowBanner();
}

void InGameUI::GameStarted() {
    SetMotivaltionalText();
    if (auto* a = anim.get()) a->Play("BarSwitch");
    if (auto* gm = GameManager::Instance()) {
        // Taken before the flight can raise the level.
        levelAtThrowStart = gm->LevelPlayer();
        gm->StartGame();
    }
}

void InGameUI::ResetForMainScreen(int coins, bool playEmpty) {
    CoinText(coins);
    if (playEmpty)
        if (auto* a = anim.get()) a->Play("Empty");
    if (auto* bar = parentPowerBar.get()) bar->transform().SetPosition(powerBarPosition);
    if (Upgraders* up = Upgraders::Find()) up->SetAll();
    // Opens Throw again; while this stays set, every press returns early.
    isClicked = false;
    SetActive(distance, false);
    if (auto* bar = powerBar.get()) bar->gameObject().SetActive(true);
    if (auto* alt = altitudeBar.get()) {
        alt->SetValue(0);
        alt->gameObject().SetActive(false);
    }
}

void InGameUI::HideFlightCaptions() {
    if (auto* t = motivationalText.get()) t->gameObject().SetActive(false);
    if (auto* t = heightDist.get()) t->gameObject().SetActive(false);
    SetActive(levelUpAnim, false);
    SetActive(hitCoin, false);
}

void InGameUI::SetMotivaltionalText() {
    engine::Text* label = motivationalText.get();
    if (!label) return;
    engine::Transform& t = label->gameObject().transform();
    const engine::Quaternion rotation = t.localRotation();
    // Clears the colours a perfect throw left behind, so the ordinary lines do not inherit them.
    label->gradient.reset();
    GameManager* gm = GameManager::Instance();
    // The perfect flag is asked first and wins over the power reading; after it, a reading exactly
    // at LOW_POWER_THRESHOLD still counts as low.
    if (gm && gm->isPerfect()) {
        label->gradient =
            engine::Text::Gradient{engine::Color(1, 0.92f, 0.3f), engine::Color(1, 0.45f, 0.05f)};
        label->text = PERFECT_LINE;
    } else if (powerValue <= LOW_POWER_THRESHOLD) {
        static const char* const low[] = {"Is that all you can do?", "You should try again!"};
        // The bounds follow the number of lines in the array, so adding a line means raising the
        // upper one; the same holds for the other list below.
        label->text = low[engine::Random::Current().Range(0, 2)];
    } else {
        static const char* const others[] = {"Keep it up!", "You can do better!", "Not Bad!"};
        label->text = others[engine::Random::Current().Range(0, 3)];
    }
    t.SetLocalRotation(rotation);
    label->gameObject().SetActive(true);
}

engine::Routine InGameUI::WaitSlow() {
    co_await engine::WaitForSeconds(SLOW_MOTION_DELAY);
    // Looked up after the wait, since the time manager clears Instance when it is destroyed.
    if (TimeManager::Instance) TimeManager::Instance->DoSlowMotion();
    if (CameraBullet* cam = links::FollowCamera()) cam->PerfectCameraAnim();
}

void InGameUI::FreezeBarAt(float v) {
    if (auto* bar = powerBar.get()) bar->SetValue(v);
    if (auto* a = sliderAnim.get()) a->speed = 0;
}

// Counterpart to the speed of 0 that Tap and FreezeBarAt leave on the slider.
void InGameUI::ResumeBarSweep() {
    if (auto* a = sliderAnim.get()) a->speed = 1;
}

void InGameUI::PopHitCoin() {
    auto* pop = hitCoin.get();
    if (!pop) return;
    pop->SetActive(true);
    // The state is looked up before it is played, so a controller without it simply leaves the
    // widget shown.
    if (auto* a = pop->GetComponent<engine::Animator>())
        if (a->controller() && a->controller()->FindState(HIT_COIN_STATE) >= 0) a->Play(HIT_COIN_STATE, 0);
}

// ---- labels and buttons ----

void InGameUI::CoinText(int coins) {
    SetText(coinText, std::to_string(coins));
}
void InGameUI::GemText(int gems) {
    SetText(gemText, std::to_string(gems));
}
void InGameUI::LevelText(int lvl) {
    SetText(levelText, "Level " + std::to_string(lvl));
}
void InGameUI::BestText(int metres) {
    const std::string s = "Best: " + Metres(metres);
    SetText(bestText, s);
    SetText(bestText2, s);
}

void InGameUI::ListenTo(GameManager& gm) {
    // A second subscription would run each listener twice per event, so only the first manager is
    // taken.
    if (listenedTo_) return;
    listenedTo_ = &gm;
    // The listeners hold a Ref and look the HUD up on each event, so one that fires after the HUD
    // is gone does nothing.
    engine::Ref<InGameUI> self(this);
    // Turns a label method into a listener: follow(&InGameUI::CoinText) gives a function that
    // passes the event's new value to CoinText.
    auto follow = [self](void (InGameUI::*label)(int)) {
        return [self, label](int value) {
            if (InGameUI* hud = self.get()) (hud->*label)(value);
        };
    };
    // An id is one event's own: each is kept with its event.
    auto listen = [this, &gm](engine::UnityEvent<int> GameManager::*event, std::function<void(int)> fn) {
        listeners_.emplace_back(event, (gm.*event).AddListener(std::move(fn)));
    };
    listen(&GameManager::onMoneyChanged, follow(&InGameUI::CoinText));
    listen(&GameManager::onGemChanged, follow(&InGameUI::GemText));
    listen(&GameManager::onLevelChanged, follow(&InGameUI::LevelText));
    listen(&GameManager::onBestChanged, follow(&InGameUI::BestText));
    listen(&GameManager::onHitPaid, [self](int) {
        if (InGameUI* hud = self.get()) hud->PopHitCoin();
    });
    // The events report later changes, so the present values are written once by hand.
    CoinText(gm.Money());
    GemText(gm.Gem());
    LevelText(gm.LevelPlayer());
    BestText(gm.BestDistance());
}

// Counts the coin label up in eight steps of a tenth of a second, then shows the exact target. The
// last jump makes up for a rounded step: from 100 to 200 with step 12 the label reaches 196 and
// then 200. The HUD is looked up for each value, so heard is still called for the whole count if
// the HUD goes away.
engine::Routine InGameUI::CountCoinsUp(engine::Ref<InGameUI> hud, int from, int step, int to,
                                       std::function<void(int, bool)> heard) {
    // Capturing by reference holds across the waits because both parameters live in the
    // coroutine's own frame.
    auto show = [&hud, &heard](int value, bool counted) {
        if (InGameUI* h = hud.get()) h->CoinText(value);
        if (heard) heard(value, counted);
    };
    int shown = from;
    show(shown, false);
    for (int i = 0; i < 8; ++i) {
        shown += step;
        show(shown, true);
        co_await engine::WaitForSeconds(0.1f);
    }
    show(to, true);
    co_await engine::WaitForSeconds(0.1f);
    // Ends on the real balance, which may have changed during the count; heard gets false here, as
    // for the starting value, since this is no counted step.
    if (GameManager* gm = GameManager::Instance()) show(gm->Money(), false);
}

void InGameUI::Settings() {
    links::Positive();
    links::OpenSettings();
}

void InGameUI::Reward() {
    links::Positive();
    links::OpenRewards();
}

void InGameUI::Shop() {
    links::Positive();
    if (CameraBullet* cam = links::FollowCamera()) cam->ShopCamera();
    links::OpenShop();
}

void InGameUI::ShowPhotoMode() {
    links::PositiveSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetPhotoMode(!gm->isPhotoMode());
    // Only switching the mode on opens its screen; switching it off just changes the flag here.
    if (gm->isPhotoMode()) links::OpenPhotoMode();
}

void InGameUI::ShopNotif(bool isNotif) {
    SetActive(shopNotif, isNotif);
}

void InGameUI::RewardNotif(const std::string& id, bool isNotif, int state, const std::string& icon,
                           const std::string& title) {
    // Each reward id raises its notification once per installation.
    if (id.empty() || engine::PlayerPrefs::GetInt(id, 0) != 0) return;
    SetActive(rewardNotif, false);
    // Returns before the id is marked, so the same reward can still raise its notification later.
    if (!isNotif) return;
    SetActive(rewardNotif, true);
    links::QueueNotification(id, state, icon, title);
    engine::PlayerPrefs::SetInt(id, 1);
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

void InGameUI::ShowTutorial() {
    if (auto* d = dimmerTutorial.get()) d->gameObject().SetActive(true);
    if (auto* t = text_Clickbutton.get()) t->gameObject().SetActive(true);
    if (auto* b = shop.get()) b->interactable = true;
    // As the last child the HUD has no layers above it, so ThrowControlLive relies on its separate
    // test of the dimmer to keep the throw blocked.
    gameObject().transform().SetAsLastSibling();
    for (auto& r : allButton)
        if (auto* b = r.get()) b->interactable = false;
}

void InGameUI::HideTutorial() {
    if (auto* d = dimmerTutorial.get()) d->gameObject().SetActive(false);
    if (auto* t = text_Clickbutton.get()) t->gameObject().SetActive(false);
    for (auto& r : allButton)
        if (auto* b = r.get()) b->interactable = true;
    GameManager* gm = GameManager::Instance();
    // Comes after the loop so that it has the last word: at level 1, or without a manager, the
    // shop stays locked even if the loop has just enabled it.
    if (auto* b = shop.get()) b->interactable = gm && gm->LevelPlayer() != 1;
}

// ---- landing, goal and best ----

void InGameUI::CallDistance() {
    if (GameManager* gm = GameManager::Instance()) {
        Ball* ball = CurrentBall();
        gm->SetDistance(ball ? ball->distanceTravelled : curDistance);
    }
    // Shown only after the distance is stored, because enabling the marker runs
    // DistanceCall::OnEnable, which reads that distance for its label.
    SetActive(distance, true);
}

void InGameUI::CallResultNow() {
    DistanceCall* marker = distance ? distance->GetComponent<DistanceCall>() : nullptr;
    if (marker) {
        marker->CallResultNow();
        return;
    }
    engine::Log::Warning("heads-up display: no distance marker; the throw ends without its screen");
    // The marker normally clears this flag; without it the throw would stay marked as bouncing.
    if (GameManager* gm = GameManager::Instance()) gm->SetIsBouncing(false);
}

engine::Vector2 InGameUI::CanvasPositionOf(engine::GameObject* widget) {
    auto* rt = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->frame().ToCanvas({0, 0}) : engine::Vector2(0, 0);
}

// Moves the widget by the difference between where it is and where it should be, so its anchors
// need no thought. Under a parent scaled by 2, a canvas move of 100 becomes 50 in
// anchoredPosition.
void InGameUI::PlaceAt(engine::GameObject* widget, engine::Vector2 canvasPoint) {
    auto* rt = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Vector2 now = rt->frame().ToCanvas({0, 0});
    // The offset is measured in the parent's space, so a scaled or turned bar still lines up.
    if (auto* parent = rt->parentRect()) {
        const engine::RectFrame pf = parent->frame();
        const auto a = pf.ToLocal(canvasPoint), b = pf.ToLocal(now);
        if (a && b) {
            rt->anchoredPosition += *a - *b;
            return;
        }
    }
    // Reached when there is no parent rectangle or a point has no local form; the canvas
    // difference is then used as it is.
    rt->anchoredPosition += canvasPoint - now;
}

// Measures by doing: fills the bar and records where the distance box then stands. GetMinValue
// does the same at the empty end, and each leaves the bar where it put it.
void InGameUI::GetMaxValue() {
    if (auto* bar = progressBar.get()) bar->SetValue(bar->maxValue());
    maxPosition = CanvasPositionOf(distanceBox.get());
}

void InGameUI::GetMinValue() {
    if (auto* bar = progressBar.get()) bar->SetValue(bar->minValue());
    minPosition = CanvasPositionOf(distanceBox.get());
}

void InGameUI::GetDifference() {
    posDiff = maxPosition - minPosition;
}

void InGameUI::SetupStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    LevelText(gm->LevelPlayer());
    SetMaxDist();
    // A best of 0 means there is no record to mark, so the box stays hidden.
    if (gm->BestDistance() == 0) {
        SetActive(bestBox, false);
        return;
    }
    bestDistance = gm->BestDistance();
    SetActive(bestBox, true);
    BestPosSet();
}

void InGameUI::SetMaxDist() {
    if (GameManager* gm = GameManager::Instance()) maxDistance = gm->maxdistance();
    SetText(maxDist, Metres(maxDistance));
}

void InGameUI::BestPosSet() {
    // A best beyond the goal is held at the bar's end. Otherwise it is placed in proportion: a
    // best of 150 against a goal of 200 gives 0.75, so ends at x 100 and 500 put the box at 400.
    if (bestDistance > maxDistance) {
        PlaceAt(bestBox.get(), maxPosition);
    } else {
        const float t =
            maxDistance > 0 ? static_cast<float>(bestDistance) / static_cast<float>(maxDistance) : 0.0f;
        PlaceAt(bestBox.get(), minPosition + posDiff * t);
    }
    SetText(bestDist, Metres(bestDistance));
}

void InGameUI::BestPosition() {
    SetActive(bestBox, true);
    bestDistance = RoundToInt(curDistance);
    SetText(bestDist, Metres(bestDistance));
    // Short of the goal, the distance box already stands at the ball's progress, so the best box
    // takes its place; from the goal on, BestPosSet works out the spot.
    if (curDistance < static_cast<float>(maxDistance))
        PlaceAt(bestBox.get(), CanvasPositionOf(distanceBox.get()));
    else
        BestPosSet();
    if (GameManager* gm = GameManager::Instance()) gm->SetBestDistance(bestDistance);
}

void InGameUI::BestUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    BestText(gm->BestDistance());
}

// ---- the play button ----

void MainUI::Play() {
    // No start over the leave or the level-up prompt.
    if (links::PromptShown()) return;
    // A press refused above has changed nothing, so the panel stays up and can be pressed again
    // once the prompt is gone.
    links::Positive();
    links::ShowHudPanel();
    if (Upgraders* up = Upgraders::Find()) up->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->UpdateBestPosition();
    gameObject().SetActive(false);
}

}  // namespace lt
