/*
 * Checks the order in which one frame runs its hooks, and how clocks, destruction, activation and
 * building affect that order. Behaviours, routines, tweens and animation events append to one
 * shared log, so a single comparison shows how they interleave. A test usually builds its objects,
 * runs a frame to get the one-time hooks out of the way, clears the log and then compares what the
 * next frames add. The last tests cover path lookup, reparenting and math helpers, and do not use
 * the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/core/Routine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testsupport::TestWorld;
using testsupport::WorldTest;

namespace {

// Shared by every recorder, routine and callback here. Being global, it outlives a test, so the
// fixture empties it before each one.
std::vector<std::string> gLog;

// Logs each hook as id and hook name. The id is read when the hook runs, so renaming a recorder
// before Awake changes even its first entry.
class Recorder : public Behaviour {
  public:
    std::string id = "r";
    void Awake() override { gLog.push_back(id + ".Awake"); }
    void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
    void Start() override { gLog.push_back(id + ".Start"); }
    void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
    void Update() override { gLog.push_back(id + ".Update"); }
    void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

// Alternates the two kinds of wait, so the log shows where in a frame each one resumes.
Routine FrameAndFixed() {
    for (int i = 0; i < 2; ++i) {
        co_await NextFrame();
        gLog.push_back("routine.frame");
        co_await WaitForFixedUpdate();
        gLog.push_back("routine.fixed");
    }
}

class FrameOrderTest : public WorldTest {
  protected:
    void SetUp() override { gLog.clear(); }
};

Routine LogAfterAFrame() {
    co_await NextFrame();
    gLog.push_back("routine");
}

TEST_F(FrameOrderTest, HooksRunInTheFrameOrder) {
    auto* go = Object("a");
    auto* r = go->AddComponent<Recorder>();
    // On an active object both hooks run inside AddComponent, while Start waits for the first
    // frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // An animation whose event falls in the first frame.
    auto controller = std::make_shared<AnimatorController>();
    // The event at 0.01 s lies inside the first 0.02 s frame. The second frame covers 0.02 to 0.04
    // s and must not fire it again.
    controller->AddState("S", AnimationClip("beat", 1.0f).Event(0.01f, "Beat"));
    go->AddComponent<Animator>()->SetController(controller);
    // The handler sits on the recorder, so the event has to travel from the Animator to another
    // component of the same object.
    r->RegisterMessage("Beat", [](const MessageArg&) { gLog.push_back("animation event"); });
    gLog.clear();
    // A routine waiting for the next frame, a running tween and the animation: they come
    // between Update and LateUpdate in that order.
    r->StartCoroutine(LogAfterAFrame());
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [](float) { gLog.push_back("tween"); });
    // 0.02 s frames hold exactly one physics step each.
    Frames(1, 0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "routine", "tween",
                                              "animation event", "r.LateUpdate"}));
    gLog.clear();
    Frames(1, 0.02f);
    // Start, the routine and the event are spent after one frame, while the tween is still
    // running.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "tween", "r.LateUpdate"}));
}

// A stall longer than the maximum frame counts as one maximum frame, on both clocks.
TEST_F(FrameOrderTest, ALongFrameAdvancesBothClocksByTheMaximumFrame) {
    struct Case {
        float real, timeScale;
        double scaled, unscaled;
        int fixedSteps;
    };
    // The step counts below depend on this value: 16 steps of 0.02 s need a maximum of at least
    // 0.32 s and less than 0.34 s.
    const float max = world.time.maximumDeltaTime;
    // The cap comes before the scale: 2 s at half speed gives max / 2, where scaling first would
    // give 1 s and then the full max. At scale 0 only the unscaled clock moves, and a negative
    // frame counts as zero on both.
    for (Case c :
         {Case{2.0f, 1.0f, max, max, 16}, Case{2.0f, 0.5f, max / 2.0, max, 8}, Case{2.0f, 0.0f, 0.0, max, 0},
          Case{0.1f, 1.0f, 0.1f, 0.1f, 5}, Case{-1.0f, 1.0f, 0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.real << " s at scale " << c.timeScale);
        // A new world for each case starts its clocks at zero, so after one frame the totals equal
        // the deltas.
        TestWorld fresh;
        fresh.world.time.timeScale = c.timeScale;
        fresh.Frames(1, c.real);
        const TimeState& t = fresh.world.time;
        EXPECT_NEAR(t.time, c.scaled, 1e-6);
        EXPECT_NEAR(t.unscaledTime, c.unscaled, 1e-6);
        EXPECT_NEAR(t.deltaTime, c.scaled, 1e-6);
        EXPECT_NEAR(t.unscaledDeltaTime, c.unscaled, 1e-6);
        EXPECT_EQ(t.fixedStepCount, c.fixedSteps);
    }
}

TEST_F(FrameOrderTest, RoutinesResumeAfterUpdateAndAfterThePhysicsStep) {
    auto* r = Object("a")->AddComponent<Recorder>();
    Frames(1, 0.02f);
    gLog.clear();
    // Runs at once up to the first NextFrame and logs nothing yet. In the second frame the routine
    // resumes in the physics step, before Update, yet its next frame wait still holds until the
    // third frame.
    r->StartCoroutine(FrameAndFixed());
    Frames(3, 0.02f);
    // A frame wait always ends in a later frame than the one it began in.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "routine.frame", "r.LateUpdate",
                                              "r.FixedUpdate", "routine.fixed", "r.Update", "r.LateUpdate",
                                              "r.FixedUpdate", "r.Update", "routine.frame", "r.LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    auto* r = Object("a")->AddComponent<Recorder>();
    (void)r;
    Frames(1, 0.1f);  // 0.1 s holds five 0.02 s steps
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "r.FixedUpdate"), 5);
    gLog.clear();
    world.time.timeScale = 0;
    Frames(10, 0.1f);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "r.FixedUpdate"), 0);
    // A time scale of 0 stops the physics steps but not Update, which still runs once a frame.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "r.Update"), 10);
}

TEST_F(FrameOrderTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* go = Object("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Frames(1, 0.02f);
    gLog.clear();
    // Called between frames, so the object still gets one whole frame of hooks before OnDisable
    // and OnDestroy.
    world.Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1, 0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                              "r.OnDestroy"}));
}

TEST_F(FrameOrderTest, DeactivationSilencesAndReactivationResumes) {
    auto* parent = Object("p");
    auto* child = Object("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Frames(1);
    gLog.clear();
    parent->SetActive(false);
    // OnDisable reaches the child inside the parent's SetActive call, without waiting for a frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(gLog.size(), 1u);
    parent->SetActive(true);
    Frames(1, 0.02f);
    // Neither Awake nor Start comes back, as both run once in a component's life.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update",
                                              "r.LateUpdate"}));
    r->SetEnabled(false);
    // Cleared after disabling, because SetEnabled logs an OnDisable of its own.
    gLog.clear();
    Frames(1);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(FrameOrderTest, BuildScopeDelaysAwakeUntilTheBuilderHasWiredFields) {
    world.BeginBuild();
    auto* go = Object("built");
    auto* r = go->AddComponent<Recorder>();
    // Set after AddComponent but before Awake, which is what the build scope allows. Outside one,
    // Awake would have logged the default id "r".
    r->id = "wired";
    EXPECT_TRUE(gLog.empty());
    world.EndBuild();
    EXPECT_EQ(gLog, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(FrameOrderTest, ObjectsBuiltInactiveWakeWhenFirstActivated) {
    auto* go = Object("later");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(gLog.empty());
    go->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(FrameOrderTest, FindWalksPathsFromRootsAndFromAnyDepth) {
    auto* canvas = Object("Canvas");
    auto* result = Object("Result", &canvas->transform());
    auto* retry = Object("retry", &result->transform());
    EXPECT_EQ(world.Find("Canvas/Result/retry"), retry);
    // Result is not a root, so the search must also try paths that begin lower in the tree.
    EXPECT_EQ(world.Find("Result/retry"), retry);
    EXPECT_EQ(world.Find("Result/missing"), nullptr);
    EXPECT_EQ(retry->Path(), "Canvas/Result/retry");
}

TEST_F(FrameOrderTest, ReparentingKeepsTheWorldPose) {
    auto* a = Object("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    auto* b = Object("b");
    b->transform().SetPosition({10, 0, 5});
    // With true the world position stays and the local one is worked out anew, here to (-5, 0, 0).
    // Keeping (10, 0, 5) as the local position would put b at (15, 0, -10) in the world.
    b->transform().SetParent(&a->transform(), true);
    const Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Under a 90° yaw, local +z of the parent is world +x.
    EXPECT_NEAR(a->transform().forward().x, 1, 1e-5);
}

TEST(MathTest, EulerRoundTripsAndRoundsHalfToEven) {
    const Vector3 e(30, 45, 60);
    const Vector3 back = math::EulerAngles(math::Euler(e));
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
    EXPECT_NEAR(back.z, 60, 1e-3);
    // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-2.5f), -2);
    // The true sum, 2147484000, is 353 above the largest int, so the result stays at the limit
    // instead of wrapping.
    EXPECT_EQ(math::SaturatingAdd(2147483000, 1000), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    EXPECT_EQ(math::SaturatingAdd(-2147483000, -1000), -2147483647 - 1);
}

}  // namespace
