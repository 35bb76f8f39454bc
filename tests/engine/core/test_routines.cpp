/*
 * Checks when routines resume and what ends them. Each test starts a routine on a host behaviour,
 * advances the world's clock and reads what the routine wrote into a Probe. Time is measured on
 * the unscaled clock, so the effect of the time scale on a wait shows up as real seconds. The
 * routines hold the Probe by reference, so it must outlive them or they must be stopped first.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testsupport::WorldTest;

namespace {

// Has no hooks of its own and serves to own the routines.
class Host : public Behaviour {};

struct Probe {
    // Negative until the routine gets past its waits, as the clock itself does not go below zero.
    double resumedAtUnscaled = -1;
    int steps = 0;
};

Routine WaitScaled(Probe& p, float s) {
    co_await WaitForSeconds(s);
    p.resumedAtUnscaled = Time::unscaledTime();
}
Routine WaitReal(Probe& p, float s) {
    co_await WaitForSecondsRealtime(s);
    p.resumedAtUnscaled = Time::unscaledTime();
}
Routine Forever(Probe& p) {
    for (;;) {
        ++p.steps;
        co_await NextFrame();
    }
}
// Counts once before the wait and once after it, so an odd total means that a call is halfway
// through.
Routine Inner(Probe& p) {
    ++p.steps;
    co_await WaitForSeconds(0.5f);
    ++p.steps;
}
Routine Outer(Probe& p) {
    co_await Inner(p);
    co_await Inner(p);
    p.resumedAtUnscaled = Time::unscaledTime();
}

class RoutineTest : public WorldTest {
  protected:
    Host* host = Object("host")->AddComponent<Host>();
};

struct ScaleCase {
    float timeScale;
    double expectedRealSeconds;  // -1: never
};

TEST_F(RoutineTest, ScaledWaitsStretchWithTheTimeScale) {
    // One scaled second at 0.05 takes 1 / 0.05 = 20 real seconds, which fits in the 25 s run
    // below.
    for (ScaleCase c : {ScaleCase{1.0f, 1.0}, ScaleCase{0.05f, 20.0}, ScaleCase{0.0f, -1}}) {
        SCOPED_TRACE(c.timeScale);
        world.time.timeScale = c.timeScale;
        Probe p;
        // The clock runs on from case to case, so each wait is measured from its own start.
        const double start = world.time.unscaledTime;
        host->StartCoroutine(WaitScaled(p, 1.0f));
        Seconds(25);
        if (c.expectedRealSeconds < 0) {
            EXPECT_LT(p.resumedAtUnscaled, 0);
        } else {
            ASSERT_GE(p.resumedAtUnscaled, 0);
            // Resuming happens on a frame, so the wait may overshoot a little; 0.05 s is allowed.
            EXPECT_NEAR(p.resumedAtUnscaled - start, c.expectedRealSeconds, 1.5 / 30.0);
        }
        // At scale 0 the routine is still waiting and refers to p, which goes out of scope here.
        host->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTheTimeScale) {
    world.time.timeScale = 0;
    Probe p;
    host->StartCoroutine(WaitReal(p, 1.9f));
    Seconds(3);
    ASSERT_GE(p.resumedAtUnscaled, 0);
    EXPECT_NEAR(p.resumedAtUnscaled, 1.9, 1.5 / 30.0);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
    Probe p;
    host->StartCoroutine(Outer(p));
    EXPECT_EQ(p.steps, 1);  // runs synchronously up to the first wait
    Seconds(0.6);
    // The first Inner ends and the second starts without a pause between them, adding two steps.
    EXPECT_EQ(p.steps, 3);
    Seconds(0.6);
    EXPECT_EQ(p.steps, 4);
    EXPECT_NEAR(p.resumedAtUnscaled, 1.0, 1.5 / 30.0);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    Probe a, b;
    host->StartCoroutine(Forever(a));
    Frames(3);
    // One step inside StartCoroutine, then one in each of three frames.
    EXPECT_EQ(a.steps, 4);
    host->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(a.steps, 4);
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(a.steps, 4);  // deactivation ends a routine for good

    auto h = host->StartCoroutine(Forever(b));
    EXPECT_TRUE(world.routines().IsRunning(h));
    world.Destroy(&host->gameObject());
    Frames(3);
    EXPECT_FALSE(world.routines().IsRunning(h));
    // One step at the start and one in the next frame, at whose end the host is destroyed.
    EXPECT_EQ(b.steps, 2);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveHostAndStopsByHandle) {
    Probe p;
    host->gameObject().SetActive(false);
    // The returned handle is empty, and the body does not run even up to its first wait.
    EXPECT_FALSE(host->StartCoroutine(Forever(p)));
    EXPECT_EQ(p.steps, 0);
    host->gameObject().SetActive(true);
    auto h = host->StartCoroutine(Forever(p));
    Frames(2);
    host->StopCoroutine(h);
    Frames(2);
    EXPECT_EQ(p.steps, 3);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckEveryFrame) {
    for (bool until : {true, false}) {
        SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
        bool flag = false;
        int after = 0;
        // The captures live in the closure and not in the routine, so r must exist until the
        // routine has finished.
        auto r = [&]() -> Routine {
            if (until)
                co_await WaitUntil([&] { return flag; });
            else
                co_await WaitWhile([&] { return !flag; });
            ++after;
        };
        host->StartCoroutine(r());
        Frames(5);
        EXPECT_EQ(after, 0);
        flag = true;
        Frames(1);
        EXPECT_EQ(after, 1);
    }
}

}  // namespace
