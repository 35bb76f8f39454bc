/*
 * Runs an Animator in a headless world, one frame at a time, and checks which clip events arrive,
 * at which frame time, and what the curves write. The fixture builds a Rig/Arm/Hand chain with an
 * event recorder and an Animator on the root. A test gives the animator a controller, steps the
 * world, then compares the recorder's log, the normalized time and the transforms. The log keeps
 * growing through a test, so multi-phase tests clear it before counting again. Frame lengths such
 * as 0.125 s are exact in binary, so sums of frames land exactly on clip times like 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTest.h"

using namespace engine;
using animtest::AnimTest;

namespace {

// The time is read inside the message handler, so a test can compare it with the world clock and
// tell which frame delivered the event.
struct Fired {
    std::string name;
    double at;  // frame time
    MessageArg arg;
};

// Records the animation events it receives.
class Receiver : public Behaviour {
  public:
    std::vector<Fired> log;
    // Optional hook that runs after the event has been logged, so a test can switch states or hide
    // the object from inside an event and still find that event in the log.
    std::function<void(const std::string&)> react;
    void Listen(const std::string& name) {
        // The handler keeps its own copy of name. SetUp passes string literals, so the parameter
        // refers to a temporary string that is gone by the time an event arrives.
        RegisterMessage(name, [this, name](const MessageArg& a) {
            log.push_back({name, Time::time(), a});
            if (react) react(name);
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& f : log)
            out.push_back(f.name);
        return out;
    }
};

using Names = std::vector<std::string>;

class AnimatorTest : public AnimTest {
  protected:
    void SetUp() override {
        world.time.maximumDeltaTime = 10.0f;  // let single frames take large steps
        rig = Object("Rig");
        arm = Object("Arm", rig);
        hand = Object("Hand", arm);
        receiver = rig->AddComponent<Receiver>();
        // An event reaches the log only if its name has been passed to Listen. A test that uses
        // another event name must add it here or call Listen itself, or a check for an empty log
        // would pass for the wrong reason.
        for (auto* n : {"A", "B", "End", "Start", "Mid", "Idle0", "Pass0", "Release"})
            receiver->Listen(n);
        animator = rig->AddComponent<Animator>();
    }
    // Plays a controller whose only (default) state is the clip.
    void PlayClip(AnimationClip clip, float stateSpeed = 1.0f) {
        // Each call builds a new controller, so the clip starts again from time zero. The speed
        // test below depends on this when it plays one case after another.
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddState("S", std::move(clip), stateSpeed);
        animator->SetController(ctl);
    }

    GameObject* rig = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

// ---- events ----

TEST_F(AnimatorTest, EventsFireOnceInOrderInTheFirstFrameAtOrPastTheirTime) {
    // The events are added out of time order, so the expected A, B, End shows that delivery
    // follows clip time and not the order of the Event calls.
    PlayClip(
        AnimationClip("clip", 1.0f).Event(0.5f, "B").Event(0.25f, "A").Event(1.0f, "End", {"bye", 2.5f, 3}));
    // Taken before the first step, so that log time minus t0 equals clip time at speed 1.
    const double t0 = Now();
    Frames(90);  // three seconds
    // An assertion rather than an expectation, because the loop below indexes three log entries.
    ASSERT_EQ(receiver->Names(), (Names{"A", "B", "End"}));
    const double when[] = {0.25, 0.5, 1.0};
    for (size_t i = 0; i < 3; ++i) {
        // With 1/30 s frames the event at 0.25 arrives in frame 8, at about 0.267 s. One frame
        // earlier is 0.233 s, which is still short of it, so both bounds hold for that frame
        // alone.
        const double elapsed = receiver->log[i].at - t0;
        EXPECT_GE(elapsed, when[i]) << i;
        EXPECT_LT(elapsed - animtest::kFrame, when[i]) << i;  // and not a frame later
    }
    EXPECT_EQ(receiver->log[2].arg.s, "bye");
    EXPECT_EQ(receiver->log[2].arg.f, 2.5f);
    EXPECT_EQ(receiver->log[2].arg.i, 3);
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_TRUE(animator->IsPlaying("S"));  // resting on its last frame
}

// The first step stops at 0.05, before any event. The second crosses 0.1, 0.5 and 0.9 together, so
// the three entries carry the same frame time and their order comes from clip time alone.
TEST_F(AnimatorTest, OneLargeStepFiresEveryPassedEventInOrderIncludingTheEnd) {
    PlayClip(AnimationClip("clip", 1.0f).Event(0.9f, "End").Event(0.1f, "A").Event(0.5f, "B"));
    world.Step(0.05f);
    EXPECT_TRUE(receiver->log.empty());
    world.Step(5.0f);  // far past the end of a non-looping clip
    EXPECT_EQ(receiver->Names(), (Names{"A", "B", "End"}));
    for (auto& f : receiver->log)
        EXPECT_EQ(f.at, Now());
    // The clip now rests at its end, and resting there must not deliver anything again.
    Frames(10);
    EXPECT_EQ(receiver->log.size(), 3u);
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerLoopWithTheEndBeforeTheNextStart) {
    PlayClip(AnimationClip("loop", 0.5f, true).Event(0.0f, "Start").Event(0.25f, "Mid").Event(0.5f, "End"));
    // A 0.5 s clip has run 3.25 loops after 1.625 s, which gives four starts but only three
    // middles and ends, since the fourth Mid is due at 1.75 s. End at 0.5 and the next Start at 0
    // fall on the same instant, and the end has to come first.
    Frames(13, 0.125f);  // 1.625 s: three loops and a bit
    EXPECT_EQ(receiver->Names(),
              (Names{"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid", "End", "Start"}));
    // For a looping clip the normalized time keeps counting whole loops instead of wrapping: 1.625
    // / 0.5 = 3.25.
    EXPECT_NEAR(animator->normalizedTime(), 3.25f, 1e-5f);
    // A step spanning two loops at once.
    receiver->log.clear();
    // Goes from 3.25 to 5.25 loops, passing Mid at 3.5, the seam at 4, Mid at 4.5 and the seam at
    // 5.
    world.Step(1.0f);
    EXPECT_EQ(receiver->Names(), (Names{"Mid", "End", "Start", "Mid", "End", "Start"}));
}

TEST_F(AnimatorTest, SpeedScalesClipTimeAndZeroHoldsIt) {
    struct Case {
        float animatorSpeed, stateSpeed;
        double expectedAt;  // seconds after play for the event at clip time 0.5
    };
    // The two speeds multiply. 0.5 x 2 runs at normal pace and reaches clip time 0.5 after 0.5 s,
    // while 0.5 x 1 needs a full second.
    for (Case c :
         {Case{2.0f, 1.0f, 0.25}, Case{1.0f, 2.0f, 0.25}, Case{0.5f, 2.0f, 0.5}, Case{0.5f, 1.0f, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << c.animatorSpeed << " x " << c.stateSpeed);
        receiver->log.clear();
        animator->speed = c.animatorSpeed;
        PlayClip(AnimationClip("clip", 1.0f).Event(0.5f, "B"), c.stateSpeed);
        const double t0 = Now();
        Frames(4, 0.125f);
        // Four frames cover 0.5 s, which is enough for every case but the last. That one must
        // still be silent here and gets another 0.5 s.
        if (c.expectedAt > 0.5) {
            EXPECT_TRUE(receiver->log.empty());
            Frames(4, 0.125f);
        }
        ASSERT_EQ(receiver->log.size(), 1u);
        EXPECT_DOUBLE_EQ(receiver->log[0].at - t0, c.expectedAt);
    }
    receiver->log.clear();
    animator->speed = 0.0f;
    // The empty path addresses the animator's own object. At speed zero it stays on the first key
    // however many frames run.
    PlayClip(AnimationClip("clip", 1.0f).Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}).Event(0.5f, "B"));
    Frames(60);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(rig->transform().localPosition(), Vector3(0, 0, 0));
}

// ---- states ----

TEST_F(AnimatorTest, PlaySwitchesMidClipAndTheOldStatesEventsNoLongerFire) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Idle", AnimationClip("idle", 1.0f, true).Event(0.0f, "Idle0").Event(0.5f, "A"))
        .AddState("Pass", AnimationClip("pass", 1.0f).Event(0.0f, "Pass0").Event(0.42f, "Release"));
    animator->SetController(ctl);
    // No default was set, so the state added first is the one that plays.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // Stops at 0.375 s, before A at 0.5, so a later A could only come from Idle running on after
    // the switch.
    Frames(3, 0.125f);
    EXPECT_EQ(receiver->Names(), (Names{"Idle0"}));
    animator->Play("Pass");
    const double t0 = Now();
    // Play changes the state and resets the time at once, without waiting for a step. The events
    // of the new state are delivered by the next step, not by this call.
    EXPECT_TRUE(animator->IsPlaying("Pass"));
    EXPECT_FALSE(animator->IsPlaying("Idle"));
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    Frames(8, 0.125f);
    EXPECT_EQ(receiver->Names(), (Names{"Idle0", "Pass0", "Release"}));
    // Frames fall at 0.375 and 0.5, so an event at 0.42 is delivered at 0.5.
    EXPECT_DOUBLE_EQ(receiver->log[2].at - t0, 0.5);  // first frame at or past 0.42 s
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-6f);

    // From the middle: events before the start do not fire, one at it does.
    receiver->log.clear();
    // Pass is already the current state and rests at its end, so this also shows that playing the
    // current state restarts it. Pass0 at 0 lies behind the starting point and stays silent.
    animator->Play("Pass", 0.42f);
    Frames(1);
    EXPECT_EQ(receiver->Names(), (Names{"Release"}));
}

// Calls Play from its Update, in the middle of a frame.
class PlaysInUpdate : public Behaviour {
  public:
    Animator* animator = nullptr;
    std::string state;
    double playedAt = -1;
    void Update() override {
        if (state.empty()) return;
        // Empties state while handing it on, so later Updates return at the check above and do not
        // restart the clip every frame.
        animator->Play(std::exchange(state, ""));
        playedAt = Time::time();
    }
};

TEST_F(AnimatorTest, StatePlayedMidFrameCountsFromThatFramesTime) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Idle", AnimationClip("idle", 1.0f, true))
        .AddState("Pass", AnimationClip("pass", 1.0f).Event(0.0f, "Pass0").Event(0.5f, "Release"));
    animator->SetController(ctl);
    Frames(2);
    auto* player = rig->AddComponent<PlaysInUpdate>();
    player->animator = animator;
    player->state = "Pass";
    world.Step(0.1f);
    EXPECT_EQ(receiver->Names(), (Names{"Pass0"}));  // the start shows in the frame it was played
    EXPECT_EQ(receiver->log[0].at, player->playedAt);
    ASSERT_TRUE(StepUntil([&] { return receiver->log.size() == 2; }, 0.1f, 20));
    // Release is due on the fifth 0.1 s step after the play. A sixth would give 0.6 - 0.1 = 0.5
    // and fail the upper bound. The 1e-6 margin covers steps of 0.1f that do not add up to exactly
    // 0.5.
    const double after = receiver->log[1].at - player->playedAt;
    EXPECT_GE(after, 0.5 - 1e-6);
    EXPECT_LT(after - 0.1, 0.5 - 1e-6);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsPlaying) {
    PlayClip(AnimationClip("clip", 1.0f).Event(0.5f, "B"));
    // Stops at 0.375, short of B. Had the unknown name restarted the clip, the two frames at the
    // end of this test would only reach 0.125 and B would not fire.
    Frames(6, 0.0625f);
    Log::ClearRecent();
    animator->Play("Nope");
    const auto recent = Log::Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_NE(recent.back().find("Nope"), std::string::npos);
    EXPECT_EQ(animator->GetCurrentStateName(), "S");
    EXPECT_NEAR(animator->normalizedTime(), 0.375f, 1e-6f);
    Frames(2, 0.0625f);
    EXPECT_EQ(receiver->Names(), (Names{"B"}));
}

TEST_F(AnimatorTest, AutomaticTransitionAtTheClipEndCarriesTheLeftoverTime) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Idle", AnimationClip("idle", 1.0f, true).Event(0.0f, "Idle0"))
        .AddState("Upgrade", AnimationClip("up", 0.25f).Event(0.25f, "End"))
        .SetDefault("Idle")
        .AutoTransition("Upgrade", "Idle");
    animator->SetController(ctl);
    Frames(1);
    // The first frame has already delivered Idle0, so it is dropped here to let the next one prove
    // that Idle was entered again.
    receiver->log.clear();
    animator->Play("Upgrade");
    // The second step goes 0.125 s beyond the end of the 0.25 s clip. That remainder is spent in
    // Idle, whose clip lasts 1 s, hence a normalized time of 0.125, and Idle0 at time 0 counts as
    // passed on entry.
    Frames(2, 0.1875f);  // 0.375 s: past the 0.25 s clip
    EXPECT_EQ(receiver->Names(), (Names{"End", "Idle0"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_NEAR(animator->normalizedTime(), 0.125f, 1e-6f);
    Frames(1, 0.1875f);
    EXPECT_EQ(receiver->log.size(), 2u);  // not entered twice

    // An exit time of half the clip.
    ctl->AutoTransition("Upgrade", "Idle", 0.5f);
    receiver->log.clear();
    animator->Play("Upgrade");
    // Half of the 0.25 s clip is 0.125 s, so this single step lands exactly on the exit. The
    // controller was changed while the animator was using it, and the new exit time already
    // applies to this play.
    Frames(1, 0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(receiver->Names(), (Names{"Idle0"}));  // "End" lies after the exit
}

TEST_F(AnimatorTest, TriggersAndBoolsTakeTheirTransitions) {
    auto ctl = std::make_shared<AnimatorController>();
    // Happy works in both directions: true leads from any state to Cheer, and false leads from
    // Cheer back to Idle.
    ctl->AddState("Idle", AnimationClip("idle", 1.0f, true))
        .AddState("Pass", AnimationClip("pass", 1.0f))
        .AddState("Cheer", AnimationClip("cheer", 1.0f, true))
        .TriggerTransition("Idle", "Throw", "Pass")
        .BoolTransition(AnimatorController::ANY_STATE, "Happy", true, "Cheer")
        .BoolTransition("Cheer", "Happy", false, "Idle");
    animator->SetController(ctl);
    Frames(2);
    animator->SetTrigger("Throw");
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");  // taken at the frame's animator step
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pass");
    animator->Play("Idle");
    // The Idle to Pass transition still exists, so a trigger left set would take the animator away
    // again during these frames.
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");  // the trigger was used up
    animator->SetBool("Happy", true);
    // The any-state transition also matches while Cheer itself is playing and Happy stays true.
    // Several frames are needed to notice a restart, which would put the time back to zero each
    // time.
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Cheer");
    EXPECT_GT(animator->normalizedTime(), 0.0f);  // not re-entered every frame
    animator->SetBool("Happy", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// ---- curves ----

TEST_F(AnimatorTest, CurvesKeyTheObjectAndDescendantsByPath) {
    GameObject* flag = Object("Flag", hand);
    struct Gauge : Component {
        // Starts outside the curve's range of 10 to 20, so a value that was never written cannot
        // pass for a keyed one.
        float value = -1;
    };
    auto* gauge = hand->AddComponent<Gauge>();
    // The setter reports whether it could apply the value. It returns false for an object without
    // a Gauge.
    AnimationProperty::Register("test.gauge", [](GameObject& go, float v) {
        auto* g = go.GetComponent<Gauge>();
        if (!g) return false;
        g->value = v;
        return true;
    });
    // Paths are relative to the animator's object, so an empty path is Rig itself and each further
    // name goes down one child.
    PlayClip(AnimationClip("clip", 1.0f)
                 .Position("Arm/Hand", {{0, {0, 0, 0}}, {0.5f, {2, 4, 0}}, {1, {2, 4, 8}}})
                 .Rotation("Arm", {{0, {0, 0, 0}}, {1, {0, 90, 0}}})
                 .Scale("", {{0.25f, {1, 1, 1}}, {0.75f, {3, 3, 3}}})
                 .Active("Arm/Hand/Flag", {{0, true}, {0.5f, false}, {0.75f, true}})
                 .Float("Arm/Hand", "test.gauge", {{0, 10.0f}, {1, 20.0f}})
                 .Float("Arm", "localPosition.y", {{0, 0.0f}, {1, -1.0f}}));

    struct Probe {
        double t;
        Vector3 hand;
        float armYaw, scale;
        bool flagActive;
        float gauge, armY;
    };
    // In the first row the hand is a quarter of the way to its key at 0.5, giving (0.5, 1, 0), and
    // the yaw is 90 x 0.125 = 11.25. The scale is still 1 because its first key is at 0.25. At
    // 0.625 the scale is three quarters of the way from 1 to 3, so 2.5.
    const Probe probes[] = {
        {0.125, {0.5f, 1, 0}, 11.25f, 1.0f, true, 11.25f, -0.125f},
        {0.5, {2, 4, 0}, 45.0f, 2.0f, false, 15.0f, -0.5f},  // the flag steps off exactly at 0.5
        {0.625, {2, 4, 2}, 56.25f, 2.5f, false, 16.25f, -0.625f},
        {1.0, {2, 4, 8}, 90.0f, 3.0f, true, 20.0f, -1.0f},
        {1.5, {2, 4, 8}, 90.0f, 3.0f, true, 20.0f, -1.0f},  // holds at the end
    };
    double t = 0;
    for (const auto& p : probes) {
        SCOPED_TRACE(p.t);
        // The world only steps forward, so the probes must be in ascending order and their times
        // multiples of 0.125.
        while (t < p.t) {
            world.Step(0.125f);
            t += 0.125;
        }
        const Vector3 h = hand->transform().localPosition();
        EXPECT_NEAR(glm::length(h - p.hand), 0.0f, 1e-5f);
        EXPECT_NEAR(arm->transform().localEulerAngles().y, p.armYaw, 1e-3f);
        EXPECT_NEAR(rig->transform().localScale().x, p.scale, 1e-5f);
        EXPECT_EQ(flag->activeSelf(), p.flagActive);
        EXPECT_NEAR(gauge->value, p.gauge, 1e-4f);
        EXPECT_NEAR(arm->transform().localPosition().y, p.armY, 1e-5f);
    }
    // Registration is a static call and not part of the world that each test gets anew, so the
    // entry is replaced with null here rather than left to later tests.
    AnimationProperty::Register("test.gauge", nullptr);
}

TEST_F(AnimatorTest, MissingPathsAndPropertiesWarnOnceAndTheRestStillPlays) {
    Log::ClearRecent();
    PlayClip(AnimationClip("clip", 1.0f)
                 .Position("Arm/Nowhere", {{0, {0, 0, 0}}, {1, {1, 1, 1}}})
                 .Float("Arm", "no.such.property", {{0, 0.0f}, {1, 1.0f}})
                 .Position("Arm", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    // Fifteen frames at 1/30 s reach the middle of the clip, so Arm should be at 0.5. They also
    // give a warning repeated per frame the chance to show up in the counts below.
    Frames(15);
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-5f);
    const auto recent = Log::Recent();
    auto mentions = [&](const std::string& s) {
        return std::count_if(recent.begin(), recent.end(),
                             [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_EQ(mentions("Arm/Nowhere"), 1);
    EXPECT_EQ(mentions("no.such.property"), 1);
}

// ---- enabling and update modes ----

TEST_F(AnimatorTest, InactiveOrDisabledAnimatorIsFrozenAndResumes) {
    PlayClip(AnimationClip("clip", 1.0f).Position("Arm", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}).Event(0.5f, "B"));
    Frames(3, 0.125f);
    EXPECT_EQ(world.animators().count(), 1u);
    rig->SetActive(false);
    // Deactivating the object takes its animator out of the system's count, and reactivating it
    // resumes from the kept time.
    EXPECT_EQ(world.animators().count(), 0u);
    // 2.5 s would carry a running clip past B and its end, so the unchanged 0.375 shows that no
    // time was collected while inactive.
    Frames(20, 0.125f);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_NEAR(animator->normalizedTime(), 0.375f, 1e-6f);
    EXPECT_NEAR(arm->transform().localPosition().x, 0.375f, 1e-6f);
    rig->SetActive(true);
    Frames(1, 0.125f);
    EXPECT_EQ(receiver->Names(), (Names{"B"}));
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-6f);

    animator->SetEnabled(false);
    Frames(10, 0.125f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
    animator->SetEnabled(true);
    Frames(2, 0.125f);
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-6f);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheTimeScaleIsZero) {
    PlayClip(AnimationClip("clip", 1.0f).Event(0.5f, "B"));
    world.time.timeScale = 0.0f;
    Frames(8, 0.125f);
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    // Switched while the clip is playing. The second spent at time scale zero is not made up for:
    // only the next four frames count, which gives 0.5.
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Frames(4, 0.125f);
    EXPECT_EQ(receiver->Names(), (Names{"B"}));
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
}

// ---- events that change the animator ----

TEST_F(AnimatorTest, EventThatPlaysAnotherStateStopsTheRestOfTheOldClip) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Wind", AnimationClip("wind", 1.0f).Event(0.3f, "A").Event(0.6f, "B"))
        .AddState("Pass", AnimationClip("pass", 1.0f).Event(0.0f, "Pass0").Event(0.5f, "Release"));
    animator->SetController(ctl);
    receiver->react = [&](const std::string& n) {
        if (n == "A") animator->Play("Pass");
    };
    world.Step(0.125f);
    world.Step(0.75f);  // passes A and B of the wind-up at once
    // The step ends 0.575 s after A. Release at 0.5 is absent, so that remainder was not carried
    // into Pass. Only the start event of the new state belongs to this step.
    EXPECT_EQ(receiver->Names(), (Names{"A", "Pass0"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Pass");
    Frames(4, 0.125f);
    EXPECT_EQ(receiver->Names(), (Names{"A", "Pass0", "Release"}));
}

TEST_F(AnimatorTest, EventThatHidesOrDestroysTheObjectEndsTheStepSafely) {
    PlayClip(AnimationClip("clip", 1.0f).Event(0.25f, "A").Event(0.5f, "B"));
    receiver->react = [&](const std::string& n) {
        if (n == "A") rig->SetActive(false);
    };
    // One step crosses both events. A hides the rig, so B must not follow although its time has
    // passed too.
    world.Step(1.0f);
    EXPECT_EQ(receiver->Names(), (Names{"A"}));
    EXPECT_EQ(world.animators().count(), 0u);

    // A separate object with its own receiver and animator, because the rig is inactive by now.
    GameObject* other = Object("Other");
    auto* r = other->AddComponent<Receiver>();
    r->Listen("A");
    r->Listen("B");
    r->react = [&](const std::string&) { world.DestroyImmediate(other); };
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("S", AnimationClip("clip", 1.0f).Event(0.25f, "A").Event(0.5f, "B"));
    other->AddComponent<Animator>()->SetController(ctl);
    world.Step(1.0f);
    // The object and its receiver are destroyed during the step, so other and r must not be used
    // from here on. The check goes through the world instead.
    EXPECT_EQ(world.animators().count(), 0u);
    Frames(3);
}

}  // namespace
