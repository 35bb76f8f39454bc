/*
 * Drives the in-game HUD headless: the panel is built from its registered resource, taps or direct
 * calls go in, and frames are stepped so the animator and updates can act. Results are read from
 * the widgets and from the shared GameManager, which holds the throw counters, level, best
 * distance and impulse. The fixture builds a HUD with no thrower or ball; tests that need them
 * call AddWorld, and those that measure along the progress bar call Calibrate first. Flight tests
 * then set doUpdate and call GameStarted before moving the ball by hand. The singletons outlive a
 * test, so set-up and tear-down both clear them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/hud/InGameUI.h"
#include "game/hud/IngamePanel.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"
#include "game/world/TimeManager.h"
#include "tests/support/TestWorld.h"

using namespace lt;
using testsupport::WorldTest;

namespace {

// Maps the widget's own local origin through its frame into canvas units, so widgets under
// different parents can be compared directly. The object must carry a RectTransform, because the
// component is dereferenced unchecked.
engine::Vector2 CanvasPos(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->frame().ToCanvas({0, 0});
}

// The HUD as the boot builds it, from the registered "Ingame" resource.
class HudTest : public WorldTest {
  protected:
    // Order matters: stale singleton state goes before Instance() is asked for a GameManager, and
    // the "Ingame" resource is registered before Load looks it up. The closing frame has to run
    // before a test reads texts or counts listeners.
    void SetUp() override {
        ForgetSingletons();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        RegisterIngamePanel(world.resources());
        panel = world.resources().Instantiate(world.resources().Load("Prefabs/UI/Ingame"));
        ASSERT_NE(panel, nullptr);
        hud = panel->GetComponent<InGameUI>();
        ASSERT_NE(hud, nullptr);
        Frames(1);  // Start
    }
    // These two statics would otherwise still point at components of this test's world when the
    // next test begins. TapBeforeTheThrowerIsLoadedDoesNothing relies on starting with no resource
    // manager.
    void TearDown() override {
        ResourceManager::Instance = nullptr;
        TimeManager::Instance = nullptr;
    }

    // The singletons key their state by the world's address; a world built where the last
    // test's stood must not inherit its teardown. Looking at them from another world resets them.
    static void ForgetSingletons() {
        // A second world at a different address is enough for the singletons to notice the change;
        // the return values of the calls below don't matter, only that they are made while this
        // world exists.
        engine::World other;
        (void)GameManager::applicationIsQuitting();
        (void)UIManager::applicationIsQuitting();
        (void)AudioManager::applicationIsQuitting();
    }

    // The world objects a throw needs: the resource manager with a thrower and a ball. Their
    // own behaviours stay switched off: these tests drive the HUD alone.
    void AddWorld(bool withThrower = true) {
        world.BeginBuild();
        rm = Object("ResourceManager")->AddComponent<ResourceManager>();
        rm->SetEnabled(false);
        ball = Object("Ball")->AddComponent<Ball>();
        ball->SetEnabled(false);
        if (withThrower) {
            ply = Object("Player")->AddComponent<Player>();
            ply->SetEnabled(false);
        }
        world.EndBuild();
        // The links are set by hand because the components are switched off. Without a thrower,
        // rm->ply is left alone, which gives the half-loaded state that a tap must survive.
        ResourceManager::Instance = rm;
        rm->_ball = ball;
        if (withThrower) rm->ply = ply;
    }

    // The boot's calibration and first drawing.
    void Calibrate() {
        // Both ends of the bar are measured before their difference is taken, and SetupStart comes
        // last because it draws with the result: a stored best of 150 lands at minPosition.x +
        // posDiff.x * 0.75 without any further call.
        hud->GetMaxValue();
        hud->GetMinValue();
        hud->GetDifference();
        hud->SetupStart();
    }

    // Back to the ready state between throws of one test.
    void Ready() {
        // isClicked and the game-started flag each refuse a throw on their own, so both must be
        // cleared. The perfect flag is cleared so that a later case can't pass on an earlier one's
        // result.
        hud->isClicked = false;
        gm->SetIsPerfect(false);
        gm->SetIsGameStarted(false);
    }

    // Plain pointers to objects that live in the test's world. The last three stay null until
    // AddWorld runs, and ply stays null after AddWorld(false).
    GameManager* gm = nullptr;
    engine::GameObject* panel = nullptr;
    InGameUI* hud = nullptr;
    ResourceManager* rm = nullptr;
    Player* ply = nullptr;
    Ball* ball = nullptr;
};

// A second HUD (a rebuilt panel) that goes takes only its own listeners: each listener id is its
// event's own, so the first HUD and anyone else listening keep hearing.
TEST_F(HudTest, AHudThatGoesTakesOnlyItsOwnListeners) {
    // Counts calls to a listener that belongs to neither HUD. With two HUDs up, onGemChanged has
    // three listeners; after the second goes, the two left are the first HUD's and this one.
    int heard = 0;
    gm->onGemChanged.AddListener([&heard](int) { ++heard; });
    engine::GameObject* second = world.resources().Instantiate(world.resources().Load("Prefabs/UI/Ingame"));
    ASSERT_NE(second, nullptr);
    Frames(1);
    EXPECT_EQ(gm->onMoneyChanged.listenerCount(), 2);
    world.Destroy(second);
    // The counts are read a frame after Destroy, so a removal that waits for the end of the frame
    // is included.
    Frames(1);
    EXPECT_EQ(gm->onMoneyChanged.listenerCount(), 1);
    EXPECT_EQ(gm->onGemChanged.listenerCount(), 2);
    gm->SetGem(12);
    gm->SetMoney(34);
    gm->SetLevelPlayer(6);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(hud->gemText->text, "12");
    EXPECT_EQ(hud->coinText->text, "34");
    EXPECT_EQ(hud->levelText->text, "Level 6");
}

// Find takes a path from the panel's root, so the slashes check nesting as well as names: powerBar
// must sit under parentPowerBar, and perfectZone under powerBar.
TEST_F(HudTest, PanelCarriesEveryWidgetUnderItsFieldName) {
    EXPECT_EQ(panel->name(), "Ingame");
    for (const char* path : {"throw",
                             "coinText",
                             "gemText",
                             "levelText",
                             "curDist",
                             "heightDist",
                             "bestText",
                             "bestText2",
                             "motivationalText",
                             "parentPowerBar/powerBar",
                             "parentPowerBar/powerBar/perfectZone",
                             "altitudeBar",
                             "progressBar/distanceBox",
                             "progressBar/bestBox",
                             "progressBar/bestBox/bestDist",
                             "progressBar/maxDist",
                             "levelUpAnim",
                             "hitCoin",
                             "shop/shopNotif",
                             "reward/rewardNotif",
                             "settings",
                             "reward",
                             "shop",
                             "achievementButton",
                             "leaderboardButton",
                             "photoButton",
                             "coinObj",
                             "header",
                             "dimmerTutorial",
                             "text_Clickbutton"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(panel->Find(path), nullptr);
    }
    // The throw area is drawn first, so every other widget sits in front of it.
    EXPECT_EQ(panel->transform().GetChild(0)->gameObject().name(), "throw");
    // Both are hidden until a release: GameStarted brings them up, and the "Empty" state hides
    // them again.
    EXPECT_FALSE(hud->motivationalText->gameObject().activeSelf());
    EXPECT_FALSE(hud->altitudeBar->gameObject().activeSelf());
    EXPECT_EQ(hud->anim.get(), panel->GetComponent<engine::Animator>());
    EXPECT_EQ(hud->coinText->text, std::to_string(gm->Money()));
    EXPECT_EQ(hud->bestText->text, "Best: 0m");
}

TEST_F(HudTest, TapsAnywhereButOnAButtonThrow) {
    AddWorld();
    auto* canvas = panel->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Goes through the real pointer path instead of calling Throw. The canvas position is
    // converted because the input queue takes screen coordinates, and press and release use the
    // same point in separate frames so that they form one tap.
    auto tapAt = [&](engine::GameObject* on) {
        const engine::Vector2 p = canvas->CanvasToScreen(CanvasPos(on));
        world.input().QueuePointer({engine::PointerEvent::Type::Down, p, 0});
        Frames(1);
        world.input().QueuePointer({engine::PointerEvent::Type::Up, p, 0});
        Frames(1);
    };
    Frames(10);  // buttons slid in
    tapAt(&hud->settings->gameObject());
    EXPECT_FALSE(hud->isClicked);
    tapAt(hud->header.get());
    EXPECT_TRUE(hud->isClicked);
    // Without this, isClicked would still be true from the header tap, and the next check would
    // pass even if the bar swallowed the tap.
    Ready();
    tapAt(hud->parentPowerBar.get());  // the bar itself is no obstacle
    EXPECT_TRUE(hud->isClicked);
}

TEST_F(HudTest, TheBarSweepsUntilFrozenAndStaysWhereItWasSet) {
    // The bounds start inverted, so the first value read replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 90; ++i) {  // 3 s: more than a full sweep
        Frames(1);
        lo = std::min(lo, hud->powerBar->value());
        hi = std::max(hi, hud->powerBar->value());
    }
    EXPECT_LT(lo, 0.05f);
    EXPECT_GT(hi, 0.95f);
    hud->FreezeBarAt(0.42f);
    Frames(10);
    EXPECT_FLOAT_EQ(hud->powerBar->value(), 0.42f);
    // Restoring the animator's speed is enough to set a frozen bar moving again, so the freeze
    // doesn't have to be undone in any other way.
    hud->sliderAnim->speed = 1;
    Frames(5);
    EXPECT_NE(hud->powerBar->value(), 0.42f);
}

// The impulse is bar * power plus a bonus: 10 for a perfect tap, 5 otherwise. At power 28, a bar
// of 0.5 gives 14 + 5 = 19 and a full bar gives 28 + 10 = 38. Even an empty bar throws with 5.
TEST_F(HudTest, TapTurnsTheBarValueIntoTheImpulse) {
    AddWorld();
    struct Case {
        float bar;
        bool perfect;
        float total;  // at power level 1 (power 28)
    };
    // The first two cases straddle the perfect limit: 0.895 is already perfect (25.06 + 10 =
    // 35.06), while 0.8949 is not (25.0572 + 5 = 30.0572), so crossing it is a jump of about 5.
    for (Case c : {Case{0.895f, true, 0.895f * 28 + 10}, Case{0.8949f, false, 0.8949f * 28 + 5},
                   Case{1.0f, true, 38}, Case{0.5f, false, 19}, Case{0.0f, false, 5}}) {
        SCOPED_TRACE(c.bar);
        Ready();
        // Read again for each case, because the counters keep growing through the loop; Ready
        // doesn't reset them.
        const int throws = gm->ThrowCount(), daily = gm->DailyThrowCount();
        hud->FreezeBarAt(c.bar);
        Frames(1);
        hud->Throw();
        EXPECT_TRUE(hud->isClicked);
        EXPECT_EQ(hud->power, 28);
        EXPECT_FLOAT_EQ(hud->powerValue, c.bar);
        EXPECT_FLOAT_EQ(gm->totalPower(), c.total);
        EXPECT_EQ(gm->isPerfect(), c.perfect);
        EXPECT_EQ(gm->ThrowCount(), throws + 1);
        EXPECT_EQ(gm->DailyThrowCount(), daily + 1);
        EXPECT_EQ(hud->sliderAnim->speed, 0);
        Frames(3);
        EXPECT_FLOAT_EQ(hud->powerBar->value(), c.bar);  // the bar stays frozen
    }
}

TEST_F(HudTest, PerfectTapSlowsTimeAfterTwoPointThreeSeconds) {
    // The TimeManager stays enabled, unlike the components AddWorld makes, because here the
    // slowdown itself is under test.
    world.BeginBuild();
    Object("TimeManager")->AddComponent<TimeManager>();
    world.EndBuild();
    AddWorld();
    hud->FreezeBarAt(0.95f);
    hud->Throw();
    Seconds(2.2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Brings the total to 2.4 s, so the two checks bracket the 2.3 s mark from 0.1 s on either
    // side.
    Seconds(0.2);
    EXPECT_LT(engine::Time::timeScale(), 0.5f);
}

TEST_F(HudTest, OnlyOneThrowPerCycle) {
    AddWorld();
    const int throws = gm->ThrowCount();
    hud->FreezeBarAt(0.6f);
    hud->Throw();
    // 0.99 would count as perfect, so a second throw that slipped through would show in the
    // counter, in powerValue and in the perfect flag.
    hud->FreezeBarAt(0.99f);
    hud->Throw();  // before the release: refused by the tapped flag
    EXPECT_EQ(gm->ThrowCount(), throws + 1);
    EXPECT_FLOAT_EQ(hud->powerValue, 0.6f);
    EXPECT_FALSE(gm->isPerfect());
    hud->GameStarted();
    // Clears the tapped flag so that only the game-started flag is left to refuse the throw.
    // isClicked staying false afterwards shows that the refusal comes before the flag is set.
    hud->isClicked = false;
    hud->Throw();  // ball in play
    EXPECT_EQ(gm->ThrowCount(), throws + 1);
    EXPECT_FALSE(hud->isClicked);
}

// A refused tap must leave no trace: counters, impulse, tapped flag and animator state stay as
// they were, and the bar keeps sweeping at speed 1 so the player can tap again.
TEST_F(HudTest, TapBeforeTheThrowerIsLoadedDoesNothing) {
    const int throws = gm->ThrowCount(), daily = gm->DailyThrowCount();
    const float total = gm->totalPower();
    hud->Throw();  // no resource manager at all
    AddWorld(false);
    hud->throwButton->Click();  // a resource manager, but no thrower yet
    EXPECT_FALSE(hud->isClicked);
    EXPECT_EQ(gm->ThrowCount(), throws);
    EXPECT_EQ(gm->DailyThrowCount(), daily);
    EXPECT_EQ(gm->totalPower(), total);
    EXPECT_EQ(hud->sliderAnim->speed, 1);
    EXPECT_EQ(hud->anim->GetCurrentStateName(), "Empty");
}

TEST_F(HudTest, ThrowAndReleaseSwitchTheHud) {
    AddWorld();
    Frames(10);
    auto* settings = &hud->settings->gameObject();
    // Taken only after the slide-in has finished, since it is the reference for both the slide-out
    // and the return at the end.
    const engine::Vector2 shown = CanvasPos(settings);
    hud->throwButton->Click();
    EXPECT_EQ(hud->anim->GetCurrentStateName(), "HideButtons");
    Frames(15);
    EXPECT_GT(CanvasPos(settings).x, shown.x + 100);  // slid off the right edge
    EXPECT_TRUE(hud->parentPowerBar->activeSelf());
    hud->GameStarted();
    EXPECT_TRUE(gm->isGameStarted());
    EXPECT_EQ(hud->anim->GetCurrentStateName(), "BarSwitch");
    // The line is already visible when GameStarted returns, while the exchange of the two bars is
    // checked two frames later, after the "BarSwitch" state has had time to act.
    EXPECT_TRUE(hud->motivationalText->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(hud->parentPowerBar->activeSelf());
    EXPECT_TRUE(hud->altitudeBar->gameObject().activeSelf());
    EXPECT_TRUE(hud->motivationalText->gameObject().activeSelf());
    // Playing "Empty" undoes both earlier states: the bars swap back, the line hides and the
    // buttons return to where they were recorded.
    hud->anim->Play("Empty");
    Frames(15);
    EXPECT_TRUE(hud->parentPowerBar->activeSelf());
    EXPECT_FALSE(hud->altitudeBar->gameObject().activeSelf());
    EXPECT_FALSE(hud->motivationalText->gameObject().activeSelf());
    EXPECT_NEAR(CanvasPos(settings).x, shown.x, 0.01f);
}

// An animator state may switch objects when it is entered but must not keep writing them. Ten more
// frames in "BarSwitch" would otherwise bring the altitude bar back over what was set by hand.
TEST_F(HudTest, WhatTheResetSetsAfterAStateStays) {
    hud->GameStarted();
    Frames(2);
    ASSERT_TRUE(hud->altitudeBar->gameObject().activeSelf());
    // The home reset hides the altitude bar and shows the power bar without playing "Empty".
    hud->altitudeBar->gameObject().SetActive(false);
    hud->parentPowerBar->SetActive(true);
    Frames(10);
    EXPECT_FALSE(hud->altitudeBar->gameObject().activeSelf());
    EXPECT_TRUE(hud->parentPowerBar->activeSelf());
    EXPECT_EQ(hud->anim->GetCurrentStateName(), "BarSwitch");
}

TEST_F(HudTest, MotivationalLineFollowsTheTap) {
    const std::set<std::string> low = {"Is that all you can do?", "You should try again!"};
    const std::set<std::string> others = {"Keep it up!", "You can do better!", "Not Bad!"};
    struct Case {
        float bar;
        bool perfect;
        std::set<std::string> lines;
    };
    engine::Text* label = hud->motivationalText.get();
    // The label gets a tilt of its own so the test can tell that choosing a line leaves the
    // rotation untouched.
    label->transform().SetLocalEulerAngles({0, 0, 8});
    const engine::Quaternion tilt = label->transform().localRotation();
    // A bar of exactly 0.3 still belongs to the low lines and 0.3001 no longer does. The perfect
    // case has a single line and is the one that gets a gradient.
    for (const Case& c : {Case{0.3f, false, low}, Case{0.0f, false, low}, Case{0.3001f, false, others},
                          Case{0.89f, false, others}, Case{0.9f, true, {"Go Tiger!"}}}) {
        SCOPED_TRACE(c.bar);
        gm->SetIsPerfect(c.perfect);
        hud->powerValue = c.bar;
        std::set<std::string> seen;
        // The line is drawn at random, so one call proves little. If three lines are equally
        // likely, the chance that 40 draws miss one of them is about 3 * (2/3)^40, under one in a
        // million. Hiding the label each time shows that each call switches it on.
        for (int i = 0; i < 40; ++i) {
            label->gameObject().SetActive(false);
            hud->SetMotivaltionalText();
            EXPECT_TRUE(label->gameObject().activeSelf());
            EXPECT_EQ(label->gradient.has_value(), c.perfect);
            seen.insert(label->text);
        }
        EXPECT_EQ(seen, c.lines);  // only these lines, and each of them drawn
        EXPECT_EQ(label->transform().localRotation(), tilt);
    }
}

TEST_F(HudTest, AltitudeShowsTheBallHeight) {
    AddWorld();
    hud->doUpdate = true;
    hud->GameStarted();  // the release shows the altitude bar
    Frames(1);
    struct Case {
        float height;
        float bar;
        const char* text;
    };
    // The bar is height / 1000 held within 0 to 1, while the text is not capped: 1500 fills the
    // bar but still reads "1500m". 12.5 gives 0.0125 and "12m", and -0.4 must read "0m" with no
    // minus sign.
    for (Case c : {Case{500, 0.5f, "500m"}, Case{-0.4f, 0, "0m"}, Case{12.5f, 0.0125f, "12m"},
                   Case{0, 0, "0m"}, Case{1500, 1, "1500m"}}) {
        SCOPED_TRACE(c.height);
        ball->ballHeight = c.height;
        Frames(1);
        EXPECT_FLOAT_EQ(hud->altitudeBar->value(), c.bar);
        EXPECT_EQ(hud->heightDist->text, c.text);
    }
}

TEST_F(HudTest, LongFlightRaisesTheLevelAtEachGoal) {
    AddWorld();
    Calibrate();
    hud->doUpdate = true;
    hud->GameStarted();
    ball->distanceTravelled = 150;
    // The first goal is 200, so 150 fills 150 / 200 = 0.75 of the bar.
    Frames(2);
    EXPECT_EQ(gm->LevelPlayer(), 1);
    EXPECT_FALSE(hud->levelUpInGame);
    EXPECT_EQ(hud->curDist->text, "150m");
    EXPECT_FLOAT_EQ(hud->progressBar->value(), 0.75f);
    // Two goals fall in one jump, so the level goes from 1 to 3 and the goal to 600. The bar is
    // rescaled to the new goal, which makes it 450 / 600 = 0.75 again.
    ball->distanceTravelled = 450;  // past 200 and 400
    Frames(3);
    EXPECT_EQ(gm->LevelPlayer(), 3);
    EXPECT_EQ(gm->maxdistance(), 600);
    EXPECT_EQ(hud->maxDistance, 600);
    EXPECT_EQ(hud->maxDist->text, "600m");
    EXPECT_EQ(hud->levelText->text, "Level 3");
    EXPECT_TRUE(hud->levelUpInGame);
    EXPECT_TRUE(hud->levelUpAnim->activeSelf());
    EXPECT_FLOAT_EQ(hud->progressBar->value(), 0.75f);
    EXPECT_EQ(hud->curDist->text, "450m");
}

// The goals a flight passes are one change with the throw: shown at once, saved once when the
// throw ends, whichever way it ends.
TEST_F(HudTest, TheLevelsOfAFlightAreSavedOnceWhenTheThrowEnds) {
    const struct {
        const char* end;
        std::function<void(GameManager&, engine::World&)> act;
    } ends[] = {
        {"result", [](GameManager& gm, engine::World&) { gm.SetIsBouncing(false); }},
        {"home button", [](GameManager& gm, engine::World&) { gm.HomeButton(); }},
        {"to the background", [](GameManager&, engine::World& w) { w.SetApplicationPause(true); }},
        {"quit", [](GameManager&, engine::World& w) { w.SendApplicationQuit(); }},
    };
    AddWorld();
    Calibrate();
    hud->doUpdate = true;
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        // Undoes the pause left by the "to the background" round; on the other rounds it changes
        // nothing.
        world.SetApplicationPause(false);
        // The "result" ending works by turning this flag off, so it must be on beforehand.
        gm->SetIsBouncing(true);
        hud->GameStarted();
        const int start = gm->LevelPlayer();
        // From level 1 this is 600 m, which covers the goals at 200, 400 and 600. The level
        // carries over between rounds, so the distance is worked out from the current one.
        ball->distanceTravelled = static_cast<float>(economy::LevelGoal(start)) * 3;  // three goals at least
        Frames(3);
        EXPECT_GE(gm->LevelPlayer(), start + 2);
        EXPECT_EQ(hud->levelText->text, "Level " + std::to_string(gm->LevelPlayer()));
        // Load reads the stored profile, not the session, so it must still hold the level from
        // before the flight even though the HUD already shows the new one.
        EXPECT_EQ(UserData::Load().levelPlayer, start) << "nothing saved in flight";
        e.act(*gm, world);
        Frames(1);
        EXPECT_EQ(UserData::Load().levelPlayer, gm->LevelPlayer());
        Seconds(2);  // a reset started by the home button runs out
        gm->SetIsGameStarted(false);
        ball->distanceTravelled = 0;
    }
}

// The comparison has to use the unrounded distance: 199.5 and 399.5 would round to 200 and 400 and
// raise the level half a metre early.
TEST_F(HudTest, TheGoalCountsAsReachedAtExactlyItsDistance) {
    AddWorld();
    Calibrate();
    hud->doUpdate = true;
    hud->GameStarted();
    struct Step {
        float distance;
        int level;
    };
    // Goals 200, then 400: just short of each, then exactly on it.
    for (Step s : {Step{199.5f, 1}, Step{200.0f, 2}, Step{399.5f, 2}, Step{400.0f, 3}}) {
        SCOPED_TRACE(s.distance);
        ball->distanceTravelled = s.distance;
        Frames(2);
        EXPECT_EQ(gm->LevelPlayer(), s.level);
        // The goal follows the level at 200 m apiece: reaching 200 gives level 2 and a goal of
        // 400.
        EXPECT_EQ(gm->maxdistance(), s.level * 200);
        EXPECT_EQ(hud->levelUpInGame, s.level > 1);
    }
}

// Neither doUpdate nor GameStarted is touched here, so a ball at 450 m, which would pass two goals
// in flight, changes neither the level nor the distance text.
TEST_F(HudTest, NothingMovesWhileUpdatesAreOff) {
    AddWorld();
    Calibrate();
    ball->distanceTravelled = 450;
    Frames(3);
    EXPECT_EQ(gm->LevelPlayer(), 1);
    EXPECT_EQ(hud->curDist->text, "0m");
}

TEST_F(HudTest, BestBoxSitsAlongTheBar) {
    Calibrate();
    EXPECT_FALSE(hud->bestBox->activeSelf());  // no best yet
    EXPECT_GT(hud->posDiff.x, 100);            // the calibration measured a real bar
    auto* box = hud->bestBox.get();
    struct Case {
        int best;
        float t;  // fraction of the bar
        const char* text;
    };
    // The fraction is best / 200, capped at 1: 100 sits halfway, while 201 and 900 both stop at
    // the end. Only the position is capped; the text keeps the real distance.
    for (Case c : {Case{900, 1, "900m"}, Case{201, 1, "201m"}, Case{100, 0.5f, "100m"}, Case{0, 0, "0m"}}) {
        SCOPED_TRACE(c.best);
        hud->bestDistance = c.best;
        hud->BestPosSet();
        const engine::Vector2 want = hud->minPosition + hud->posDiff * c.t;
        EXPECT_NEAR(CanvasPos(box).x, want.x, 0.01f);
        EXPECT_NEAR(CanvasPos(box).y, want.y, 0.01f);
        EXPECT_EQ(hud->bestDist->text, c.text);
    }
}

TEST_F(HudTest, StoredBestIsDrawnAtBoot) {
    // Must come before Calibrate, which copies the stored best into the HUD and draws it: 150 of
    // 200 is 0.75 of the bar.
    gm->SetBestDistance(150);
    Calibrate();
    EXPECT_TRUE(hud->bestBox->activeSelf());
    EXPECT_EQ(hud->bestDistance, 150);
    EXPECT_NEAR(CanvasPos(hud->bestBox.get()).x, hud->minPosition.x + hud->posDiff.x * 0.75f, 0.01f);
    EXPECT_EQ(hud->levelText->text, "Level 1");
    EXPECT_EQ(hud->maxDist->text, "200m");
}

TEST_F(HudTest, CallDistanceFixesTheDistanceAndDropsTheMarker) {
    AddWorld();
    auto* marker = Object("Distance");
    // Starts hidden, so finding it active at the end proves that CallDistance showed it.
    marker->SetActive(false);
    hud->distance = marker;
    struct Case {
        float travelled;
        int metres;
    };
    // Halves round to the even neighbour: 12.5 becomes 12 but 13.5 becomes 14. Truncation would
    // fail on 13.5 and 99.7, and rounding halves up would fail on 12.5.
    for (Case c : {Case{12.5f, 12}, Case{13.5f, 14}, Case{99.7f, 100}}) {
        SCOPED_TRACE(c.travelled);
        ball->distanceTravelled = c.travelled;
        hud->CallDistance();
        EXPECT_EQ(gm->distance(), c.metres);
    }
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(HudTest, NewBestIsStoredAndShown) {
    Calibrate();
    // No update runs here, so the bar is set by hand to match curDistance; BestPosition is
    // expected to place the best box where the distance box stands.
    hud->progressBar->SetValue(150.5f / 200);
    hud->curDistance = 150.5f;
    hud->BestPosition();
    EXPECT_TRUE(hud->bestBox->activeSelf());
    EXPECT_EQ(hud->bestDistance, 150);  // halves to even
    EXPECT_EQ(gm->BestDistance(), 150);
    EXPECT_EQ(hud->bestDist->text, "150m");
    // The box follows the unrounded distance, 150.5 / 200 = 0.7525, not the stored 150. On a bar
    // more than 100 units long, the 0.0025 between them is over 0.25 units, well outside the
    // tolerance.
    EXPECT_NEAR(CanvasPos(hud->bestBox.get()).x, CanvasPos(hud->distanceBox.get()).x, 0.01f);
    // The two "Best" labels are written by this separate call; they are checked only after it.
    hud->BestUpdate();
    EXPECT_EQ(hud->bestText->text, "Best: 150m");
    EXPECT_EQ(hud->bestText2->text, "Best: 150m");

    hud->curDistance = 310;  // beyond the goal: the box stops at the bar's end
    hud->BestPosition();
    EXPECT_EQ(gm->BestDistance(), 310);
    EXPECT_NEAR(CanvasPos(hud->bestBox.get()).x, hud->maxPosition.x, 0.01f);
}

TEST_F(HudTest, RewardDotRisesOncePerRewardId) {
    hud->RewardNotif("ACH_1", true, 0, "", "First");
    EXPECT_TRUE(hud->rewardNotif->activeSelf());
    // Hides the dot by hand, so that a repeated notice for the same id would be seen if it raised
    // it again.
    hud->rewardNotif->SetActive(false);
    hud->RewardNotif("ACH_1", true, 0, "", "First");  // already marked
    EXPECT_FALSE(hud->rewardNotif->activeSelf());
    // An empty id raises nothing, even when flagged claimable.
    hud->RewardNotif("", true, 0, "", "");
    EXPECT_FALSE(hud->rewardNotif->activeSelf());
    hud->rewardNotif->SetActive(true);
    hud->RewardNotif("DQ_2", false, 1, "", "Quest");  // not claimable: the dot goes
    EXPECT_FALSE(hud->rewardNotif->activeSelf());
    hud->ShopNotif(true);
    EXPECT_TRUE(hud->shopNotif->activeSelf());
}

TEST_F(HudTest, PhotoModeButtonTogglesTheFlag) {
    hud->photoButton->Click();
    EXPECT_TRUE(gm->isPhotoMode());
    hud->ShowPhotoMode();
    EXPECT_FALSE(gm->isPhotoMode());
}

// A refused Play must change neither side: the menu stays up and the HUD stays hidden. The panel
// is switched off first so that the accepted Play can be seen to show it.
TEST_F(HudTest, PlayIsRefusedWhileTheLeaveOrLevelUpPanelIsUp) {
    UIManager* ui = UIManager::Instance();
    auto* leave = Object("Leave");
    ui->leaveUI = leave;
    ui->ingameUI = panel;
    panel->SetActive(false);
    auto* playObject = Object("MainUI");
    auto* mainUI = playObject->AddComponent<MainUI>();
    mainUI->Play();
    EXPECT_TRUE(playObject->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // Hiding the leave panel is the only change between the two calls, so it alone decides whether
    // Play goes through.
    leave->SetActive(false);
    mainUI->Play();
    EXPECT_FALSE(playObject->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HudTest, ButtonTutorialLocksAndReleasesTheButtons) {
    hud->ShowTutorial();
    EXPECT_TRUE(hud->dimmerTutorial->gameObject().activeSelf());
    // The shop is the one button the tutorial leaves usable, so it can't be a member of allButton,
    // whose entries are all locked below.
    EXPECT_TRUE(hud->shop->interactable);
    for (auto& b : hud->allButton)
        EXPECT_FALSE(b->interactable);
    hud->HideTutorial();
    EXPECT_FALSE(hud->dimmerTutorial->gameObject().activeSelf());
    for (auto& b : hud->allButton)
        EXPECT_TRUE(b->interactable);
    EXPECT_FALSE(hud->shop->interactable);  // still level 1
    // HideTutorial decides the shop's state from the player's level: locked at 1, open at 2. The
    // level change alone isn't relied on, so the method is called again.
    gm->SetLevelPlayer(2);
    hud->HideTutorial();
    EXPECT_TRUE(hud->shop->interactable);
}

}  // namespace
