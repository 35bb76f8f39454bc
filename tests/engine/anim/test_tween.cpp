/*
 * Starts tweens on objects in a headless world, steps frames and checks the values written, the
 * frame of completion and the number of tweens left alive. Tween calls are static, yet the tweens
 * they create show up in the fixture world's list, which advances them with each step. Completion
 * callbacks run inside that step, or inside a cancel call that asks for them, and may themselves
 * start or cancel tweens. Many callbacks capture test locals by reference, so such tweens must not
 * be stepped after those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "tests/engine/anim/AnimTest.h"

using namespace engine;
using animtest::AnimTest;

namespace {

class TweenTest : public AnimTest {
  protected:
    // Can be created in the initializer because the base class, and with it the world, is already
    // constructed at this point.
    GameObject* go = Object("cube");
};

// ---- timing ----

struct TimingCase {
    float dt, delay, duration;
};

TEST_F(TweenTest, EndValueIsExactInTheFirstFrameAtOrPastDelayPlusDuration) {
    const TimingCase cases[] = {
        {1.0f / 32, 0.5f, 1.0f},  // binary steps: the end lands exactly on a frame
        {1.0f / 30, 0.0f, 1.0f},  // steps that do not add up to the end exactly
        {1.0f / 30, 0.25f, 0.1f},
        {0.25f, 0.1f, 0.0f},  // zero duration: ends once the delay has passed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt=" << c.dt << " delay=" << c.delay << " d=" << c.duration);
        // The previous case left the object on the target. Without this reset the check in the
        // loop that the target is not reached yet would fail at once.
        go->transform().SetPosition({1, 1, 1});
        const Vector3 to{0.1f, -3.3f, 7.7f};
        int completed = 0;
        const double t0 = Now();
        Tween::Move(go, to, c.duration).SetDelay(c.delay).SetOnComplete([&] {
            ++completed;
            EXPECT_EQ(go->transform().position(), to);  // the end value is written before the callback
        });
        // Added in double, the type of the world clock, so float rounding of the sum cannot move
        // the expected frame.
        const double end = static_cast<double>(c.delay) + c.duration;
        int frames = 0;
        // As long as the elapsed time is short of the end, neither the callback nor the end value
        // may have appeared. The step that leaves the loop is therefore the one that must deliver
        // both.
        while (Now() - t0 < end) {
            EXPECT_EQ(completed, 0);
            EXPECT_NE(go->transform().position(), to);
            world.Step(c.dt);
            // Bounds the loop in case the clock does not advance.
            ASSERT_LT(++frames, 1000);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(go->transform().position(), to);
        Frames(5, c.dt);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(Tween::IsTweening(go));
        EXPECT_EQ(world.tweens().count(), 0u);
    }
}

// Starts its tween in its first Update: the frame counts from the frame time of that Update.
class StartsInUpdate : public Behaviour {
  public:
    std::function<void()> start;
    void Update() override {
        // Empties start before calling it, so the function runs in one Update only.
        if (start) std::exchange(start, nullptr)();
    }
};

TEST_F(TweenTest, TweenStartedMidFrameCountsFromThatFramesTime) {
    // Moves the clock away from zero, so a tween that counted from time zero instead of the
    // current frame would end too early.
    Frames(3);
    double t0 = -1;
    double completedAt = -1;
    auto* s = go->AddComponent<StartsInUpdate>();
    s->start = [&] {
        t0 = Time::time();
        Tween::Value(go, 0.0f, 1.0f, 0.5f, [](float) {}).SetOnComplete([&] { completedAt = Time::time(); });
    };
    ASSERT_TRUE(StepUntil([&] { return completedAt >= 0; }, 0.1f));
    // The fifth 0.1 s step after t0 is the expected end. Finishing on the sixth would give 0.6 -
    // 0.1 = 0.5 and fail the second check.
    EXPECT_GE(completedAt - t0, 0.5 - 1e-9);
    EXPECT_LT(completedAt - t0 - 0.1, 0.5 - 1e-6);  // not a frame later
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    go->transform().SetLocalScale({1, 1, 1});
    Tween::Scale(go, {3, 3, 3}, 1.0f).SetDelay(0.5f);
    Frames(4, 0.125f);  // 0.5 s: the delay has just run out and the tween has begun
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 1));
    Tween::Cancel(go);
    // Something else moves it during the delay of a second tween.
    Tween::Scale(go, {3, 3, 3}, 1.0f).SetDelay(0.5f);
    Frames(2, 0.125f);
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 1));
    // Changes the scale halfway through the delay. If the start were read when the tween is
    // created, the middle would be 2, between 1 and 3; read at the end of the delay it is 2.5,
    // between 2 and 3.
    go->transform().SetLocalScale({2, 2, 2});
    Frames(2, 0.125f);  // delay over: starts from 2
    Frames(4, 0.125f);  // half way
    EXPECT_NEAR(go->transform().localScale().x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, EasingShapesTheMiddleButNotTheEnds) {
    float value = -1;
    Tween::Value(go, 10.0f, 20.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::OutQuad);
    Frames(2, 0.25f);
    // OutQuad gives 0.75 at half time, so the value is 10 + 0.75 x 10 = 17.5.
    EXPECT_NEAR(value, 17.5f, 1e-5f);
    Frames(2, 0.25f);
    EXPECT_EQ(value, 20.0f);
    // An overshooting curve still ends on the value.
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step(0.1f);
        // Keeps the highest value seen, because the overshoot happens between the ends and is gone
        // again in the last frame.
        peak = std::max(peak, value);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(value, 1.0f);
}

// ---- loops ----

TEST_F(TweenTest, PingPongGoesThereAndBackAndEndsOnTheStart) {
    std::vector<float> seen;
    int completed = 0;
    // The count means round trips, not single legs: two trips of two 0.25 s legs take 1 s, which
    // is the eight frames below.
    Tween::Value(go, 0.0f, 8.0f, 0.25f, [&](float v) { seen.push_back(v); })
        .SetLoopPingPong(2)
        .SetOnComplete([&] { ++completed; });
    Frames(8, 0.125f);
    // Every 1/8 s: up, down, up, down.
    const std::vector<float> expected{4, 8, 4, 0, 4, 8, 4, 0};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(completed, 1);
    // No further values may be reported once the tween has completed.
    Frames(3, 0.125f);
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(TweenTest, LoopCountRestartsAndEndlessLoopsNeverComplete) {
    std::vector<float> seen;
    int completed = 0;
    Tween::Value(go, 0.0f, 4.0f, 0.5f, [&](float v) { seen.push_back(v); })
        .SetLoopCount(2)
        .SetOnComplete([&] { ++completed; });
    Frames(4, 0.25f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 2.0f, 1e-5f);
    // At 0.5 s the first pass ends and the second begins in the same frame, so the callback sees
    // the start value and not 4. The end value shows up only when the last pass is over.
    EXPECT_NEAR(seen[1], 0.0f, 1e-5f);  // restarted
    EXPECT_NEAR(seen[2], 2.0f, 1e-5f);
    EXPECT_EQ(seen[3], 4.0f);
    EXPECT_EQ(completed, 1);

    auto endless = Tween::Value(go, 0.0f, 1.0f, 0.1f, [](float) {}).SetLoopPingPong();
    // More than three seconds, so over thirty round ends go by without a completion.
    Frames(100);
    EXPECT_TRUE(endless.IsTweening());
    EXPECT_EQ(completed, 1);
}

// ---- time scale ----

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = -1, unscaled = -1;
    bool scaledDone = false, unscaledDone = false;
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetOnComplete([&] {
        scaledDone = true;
    });
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        .SetIgnoreTimeScale()
        .SetOnComplete([&] { unscaledDone = true; });
    Frames(1, 0.25f);
    EXPECT_NEAR(scaled, 0.25f, 1e-6f);
    world.time.timeScale = 0.0f;
    // These frames add 0.75 s of unscaled time, which finishes the second tween, and nothing to
    // the scaled one.
    Frames(3, 0.25f);
    EXPECT_NEAR(scaled, 0.25f, 1e-6f);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(unscaled, 1.0f);
    world.time.timeScale = 0.5f;  // half speed: 0.75 s of game time left take 1.5 s
    // Five frames at half speed add 0.625 to the 0.25 already done, leaving the tween at 0.875.
    // The sixth brings it to exactly 1.
    Frames(5, 0.25f);
    EXPECT_FALSE(scaledDone);
    Frames(1, 0.25f);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(scaled, 1.0f);
}

// ---- cancelling ----

TEST_F(TweenTest, CancelByObjectStopsOnlyThatObjectsTweensWithoutCompletion) {
    GameObject* other = Object("other");
    int completedGo = 0, completedOther = 0;
    Tween::Move(go, {10, 0, 0}, 1.0f).SetOnComplete([&] { ++completedGo; });
    // Still in its delay when the cancel comes, so it checks that waiting tweens are dropped as
    // well.
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [](float) {}).SetDelay(2.0f).SetOnComplete([&] { ++completedGo; });
    Tween::Move(other, {10, 0, 0}, 1.0f).SetOnComplete([&] { ++completedOther; });
    Frames(2, 0.25f);
    EXPECT_TRUE(Tween::IsTweening(go));  // also the one still waiting on its delay
    Tween::Cancel(go);
    EXPECT_FALSE(Tween::IsTweening(go));
    EXPECT_TRUE(Tween::IsTweening(other));
    const Vector3 stoppedAt = go->transform().position();
    EXPECT_NEAR(stoppedAt.x, 5.0f, 1e-5f);
    // Five seconds, longer than the 3 s of delay and duration of the second tween, so a surviving
    // one would have completed by now.
    Frames(20, 0.25f);
    EXPECT_EQ(go->transform().position(), stoppedAt);  // no end value written
    EXPECT_EQ(completedGo, 0);
    EXPECT_EQ(completedOther, 1);
}

TEST_F(TweenTest, CancelWithCompletionCallsEachCallbackOnceAndSeesThemCancelled) {
    GameObject* other = Object("other");
    std::vector<std::string> calls;
    Tween::Move(go, {10, 0, 0}, 1.0f).SetOnComplete([&] {
        calls.push_back("move");
        // The scale tween's callback has not run yet at this point, but its tween must already
        // count as cancelled. All tweens of the object are therefore ended before the first
        // callback is called.
        EXPECT_FALSE(Tween::IsTweening(go));
    });
    Tween::Scale(go, {2, 2, 2}, 1.0f).SetOnComplete([&] { calls.push_back("scale"); });
    Tween::Move(other, {1, 0, 0}, 1.0f).SetOnComplete([&] { calls.push_back("other"); });
    Frames(1, 0.25f);
    // With true the callbacks run inside this call, in the order the tweens were started.
    Tween::Cancel(go, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale"}));
    EXPECT_NEAR(go->transform().position().x, 2.5f, 1e-5f);  // completion, not the end value
    Frames(8, 0.25f);
    // The other object's tween was not cancelled, so it completes in the normal way during the
    // later frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale", "other"}));
}

TEST_F(TweenTest, CancelAllAndCancelOne) {
    int completed = 0;
    auto a = Tween::Value(go, 0.0f, 1.0f, 1.0f, [](float) {}).SetOnComplete([&] { ++completed; });
    // A tween without a target object is allowed here. It cannot be found by object, so it is
    // ended through its handle or by CancelAll.
    auto b = Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).SetOnComplete([&] { ++completed; });
    auto c = Tween::DelayedCall(nullptr, 0.5f, [&] { ++completed; });
    Tween::Cancel(a);
    EXPECT_FALSE(a.IsTweening());
    EXPECT_TRUE(b.IsTweening());
    EXPECT_EQ(world.tweens().count(), 2u);
    Tween::CancelAll();
    EXPECT_EQ(world.tweens().count(), 0u);
    Frames(60);
    EXPECT_EQ(completed, 0);
    // With completion.
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).SetOnComplete([&] { ++completed; });
    // Due only after 3 s, so the count of 2 right after CancelAll(true) shows that a waiting call
    // is run early. The 120 frames afterwards last 4 s and would reveal a second run.
    Tween::DelayedCall(go, 3.0f, [&] { ++completed; });
    Tween::CancelAll(true);
    EXPECT_EQ(completed, 2);
    Frames(120);
    EXPECT_EQ(completed, 2);
    // Handles of finished tweens stay harmless.
    c.SetDelay(1).SetEase(Ease::InBack).Cancel(true);
    // c was already cancelled by the first CancelAll. Setters on its handle do not revive it, and
    // cancelling with completion does not run its callback.
    EXPECT_FALSE(c.IsTweening());
    EXPECT_EQ(completed, 2);
}

// ---- destroyed targets ----

TEST_F(TweenTest, TweensOfADestroyedObjectDropSilently) {
    GameObject* child = Object("child", go);
    int updates = 0, completed = 0;
    Tween::Move(child, {5, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetOnComplete([&] { ++completed; });
    Frames(2, 0.1f);
    const int before = updates;
    world.Destroy(go);  // takes the child with it at the end of the frame
    Frames(1, 0.1f);
    Frames(20, 0.1f);
    // The destruction happens at the end of the next frame, so that frame may still deliver one
    // update. The twenty frames after it must add none.
    EXPECT_LE(updates, before + 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, MissingTargetOrWorldGivesAnEmptyHandle) {
    // Moving needs an object, so no tween is created, unlike a value tween with a null target. The
    // chained setters still accept the empty handle, and the callback fails the test if it is ever
    // called.
    auto h = Tween::Move(nullptr, {1, 1, 1}, 1.0f).SetDelay(1.0f).SetOnComplete([] { FAIL(); });
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsTweening());
    EXPECT_EQ(world.tweens().count(), 0u);
    Frames(60);
}

// ---- callbacks that start or cancel tweens ----

TEST_F(TweenTest, CompletionCanChainANewTweenOnTheSameObject) {
    std::vector<double> ends;
    Tween::MoveLocal(go, {4, 0, 0}, 0.5f).SetOnComplete([&] {
        ends.push_back(Now());
        Tween::MoveLocal(go, {0, 0, 0}, 0.5f).SetOnComplete([&] { ends.push_back(Now()); });
        // The finished tween no longer counts, so it is the one just started that makes this true.
        EXPECT_TRUE(Tween::IsTweening(go));
    });
    Frames(4, 0.125f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(go->transform().localPosition(), Vector3(4, 0, 0));  // the chained tween starts from here
    Frames(2, 0.125f);
    EXPECT_NEAR(go->transform().localPosition().x, 2.0f, 1e-5f);
    Frames(2, 0.125f);
    ASSERT_EQ(ends.size(), 2u);
    // The chained tween counts from the frame in which the first one completed, so the two
    // durations follow each other without an extra frame.
    EXPECT_DOUBLE_EQ(ends[1] - ends[0], 0.5);
    EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, CompletionThatCancelsTweensLaterInTheListStopsThemThisFrame) {
    float later = -1;
    // Tweens take their turn in the order they were started. This call comes first in the frame at
    // 0.25 s and removes the value tween before it can write 0.25.
    Tween::DelayedCall(go, 0.25f, [&] { Tween::CancelAll(); });
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { later = v; });
    Frames(1, 0.125f);
    EXPECT_NEAR(later, 0.125f, 1e-6f);
    Frames(1, 0.125f);  // the cancel runs before the value tween's turn
    EXPECT_NEAR(later, 0.125f, 1e-6f);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, EndlessChainOfInstantCallsDoesNotHangAFrame) {
    int calls = 0;
    // The function refers to itself and to the counter by reference, so no pending copy may run
    // after this test ends. That is why the last line cancels everything.
    std::function<void()> again = [&] {
        ++calls;
        Tween::DelayedCall(nullptr, 0.0f, again);
    };
    Tween::DelayedCall(nullptr, 0.0f, again);
    Frames(1);
    const int first = calls;
    // Several zero-delay calls run within one frame, but their number is limited, or the step
    // would never return.
    EXPECT_GT(first, 1);
    Frames(1);
    EXPECT_GT(calls, first);  // the chain goes on over the next frames
    Tween::CancelAll();
}

// ---- what each kind writes ----

TEST_F(TweenTest, WorldAndLocalTargetsUnderAScaledParent) {
    GameObject* parent = Object("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = Object("child", parent);
    Tween::Move(child, {0, 4, 0}, 1.0f);
    Frames(2, 0.25f);
    // The child starts at the parent's position (10, 0, 0), so halfway to (0, 4, 0) is (5, 2, 0)
    // in world space, whatever the parent's scale.
    EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-4f);
    Frames(2, 0.25f);
    EXPECT_NEAR(glm::length(child->transform().position() - Vector3(0, 4, 0)), 0.0f, 1e-4f);
    Tween::MoveLocal(child, {1, 1, 1}, 0.5f);
    Frames(2, 0.25f);
    // Can be compared exactly because a local target is written as it is. The world target above
    // is converted through the parent and needs a tolerance.
    EXPECT_EQ(child->transform().localPosition(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, RotationTakesTheShortWayAndEndsOnTheTarget) {
    go->transform().SetEulerAngles({0, 350, 0});
    Tween::Rotate(go, {0, 10, 0}, 1.0f);
    Frames(2, 0.25f);
    const float y = go->transform().eulerAngles().y;
    // The arc from 350 to 10 is 20 degrees and its middle is 0, which may also read as just under
    // 360.
    EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;  // through 0, not through 180
    Frames(2, 0.25f);
    const Quaternion want = math::Euler(Vector3(0, 10, 0));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared.
    EXPECT_NEAR(std::abs(glm::dot(go->transform().rotation(), want)), 1.0f, 1e-6f);

    GameObject* child = Object("child", go);
    Tween::RotateLocal(child, {90, 0, 0}, 1.0f);
    Frames(2, 0.25f);
    // The parent is rotated by now, yet the local angle is simply half of 90, as only the local
    // rotation is tweened.
    EXPECT_NEAR(child->transform().localEulerAngles().x, 45.0f, 1e-3f);
    Frames(2, 0.25f);
    EXPECT_EQ(child->transform().localRotation(), glm::normalize(math::Euler(Vector3(90, 0, 0))));
}

TEST_F(TweenTest, ColourAlphaAndValueTweensGoThroughTheirCallbacks) {
    Color tint{1, 0, 0, 1};
    float alpha = 1.0f;
    Vector3 v{0};
    Color c2;
    // Colour and alpha tweens read their start through a getter, while the value tweens below are
    // given both ends and need only a setter.
    Tween::Color(
        go, [&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0, 0, 1, 0}, 1.0f);
    Tween::Alpha(
        go, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
        .SetDelay(0.5f);
    Tween::Value(go, Vector3(0, 0, 0), Vector3(2, 4, 6), 1.0f, [&](const Vector3& x) { v = x; });
    Tween::Value(go, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1.0f, [&](const Color& c) { c2 = c; });
    // At 0.5 s the four tweens without a delay would be... halfway, while the alpha tween has only
    // finished waiting. It is halfway at 1 s and ends at 1.5 s.
    Frames(2, 0.25f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-6f);
    EXPECT_NEAR(tint.b, 0.5f, 1e-6f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-6f);
    EXPECT_EQ(alpha, 1.0f);  // still in its delay
    EXPECT_NEAR(v.z, 3.0f, 1e-6f);
    EXPECT_NEAR(c2.g, 0.5f, 1e-6f);
    Frames(2, 0.25f);
    EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
    EXPECT_NEAR(alpha, 0.5f, 1e-6f);
    EXPECT_EQ(v, Vector3(2, 4, 6));
    EXPECT_EQ(c2, Color::White());
    Frames(2, 0.25f);
    EXPECT_EQ(alpha, 0.0f);
}

}  // namespace
