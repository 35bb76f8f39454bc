/*
 * Exercises the engine's particle emitters, render settings, post-process presets, light and
 * camera through their public members, with no drawing. Most tests follow one path: build an
 * emitter in a small world, adjust its fields, start it, step simulated time, then compare counts,
 * ages, velocities or colours with values worked out by hand. Fields that shape a burst must be
 * set before Play, because the burst is emitted during that call. Tolerances allow for time moving
 * in whole frames. Time scale and render settings are reached through static calls, so the tests
 * that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

using engine::ParticleSystem;
using engine::Vector3;

namespace {

class RenderDataTest : public testsupport::WorldTest {
  protected:
    // The fields are set between BeginBuild and EndBuild, so an emitter that plays on awake starts
    // with its rate and burst already in place. Set after EndBuild, they would come too late for
    // that first burst.
    ParticleSystem* Emitter(float rate, int burst = 0, bool playOnAwake = false) {
        world.BeginBuild();
        auto* ps = Object("fx")->AddComponent<ParticleSystem>();
        ps->emissionRateOverTime = rate;
        ps->burst = burst;
        ps->playOnAwake = playOnAwake;
        world.EndBuild();
        return ps;
    }
};

// Forty a second for one second gives 40, with 2 either way for frame rounding. The same second
// before Play gives 0, so a nonzero rate alone starts nothing.
TEST_F(RenderDataTest, EmitsAtItsRateOnlyWhilePlaying) {
    ParticleSystem* ps = Emitter(40);
    Seconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->emittedTotal(), 0);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Seconds(1.0);
    EXPECT_NEAR(static_cast<double>(ps->emittedTotal()), 40.0, 2.0);
    EXPECT_GT(ps->particleCount(), 0);

    ps->Stop();
    // Stop ends emission but leaves the living particles to age, so the total must stay fixed
    // while the count falls.
    const long long stopped = ps->emittedTotal();
    Seconds(2.0);
    EXPECT_EQ(ps->emittedTotal(), stopped);
    EXPECT_LT(ps->particleCount(), 5) << "particles out die away after a stop";
}

TEST_F(RenderDataTest, RateChangesTakeEffectWhilePlayingAndZeroSilences) {
    ParticleSystem* ps = Emitter(0);
    ps->Play();
    Seconds(1.0);
    EXPECT_EQ(ps->emittedTotal(), 0);
    // The rate is changed without a second Play, so the emitter has to read the field as it runs:
    // 40 a second for half a second is 20.
    ps->emissionRateOverTime = 40;
    Seconds(0.5);
    EXPECT_NEAR(static_cast<double>(ps->emittedTotal()), 20.0, 2.0);
}

TEST_F(RenderDataTest, BurstAtEveryPlayAndPlayOnAwakeFollowsTheActiveFlag) {
    ParticleSystem* ps = Emitter(0, 25, true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->emittedTotal(), 25);
    // Deactivating removes the living particles but keeps the running total. Activating again
    // plays on awake once more, so the total goes from 25 to 50 rather than back to 25.
    ps->gameObject().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->emittedTotal(), 50);
}

TEST_F(RenderDataTest, FrozenTimeEmitsNothing) {
    ParticleSystem* ps = Emitter(100);
    ps->Play();
    // The time scale is set through a static call and outlives this emitter, so it is put back at
    // the end. The check between is an EXPECT, which lets the restoring line run even when it
    // fails.
    engine::Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_EQ(ps->emittedTotal(), 0);
    engine::Time::SetTimeScale(1);
}

TEST_F(RenderDataTest, ParticlesLiveTheirLifetimeThenLeave) {
    ParticleSystem* ps = Emitter(0, 30);
    ps->lifetime = 0.5f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 30);
    // At 0.4 s the whole burst is still younger than its 0.5 s life, and at 0.6 s all of it is
    // older. The total stays at 30 because it counts births, not living particles.
    Seconds(0.4);
    EXPECT_EQ(ps->particleCount(), 30);
    for (const auto& p : ps->particles())
        EXPECT_NEAR(p.age, 0.4f, 0.05f);
    Seconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->emittedTotal(), 30);
}

TEST_F(RenderDataTest, SteadyStreamHoldsRateTimesLifetimeUnderItsCap) {
    struct Case {
        float rate, lifetime;
        int cap, expected;
    };
    // The steady count is rate times lifetime, held at the cap: 100 x 0.5 = 50 fits under 400,
    // while 100 x 5 would be 500 and stops at 40. A million a second fills the cap of 400, and a
    // cap of 0 lets nothing out.
    const Case cases[] = {{100, 0.5f, 400, 50}, {100, 5, 40, 40}, {1e6f, 1, 400, 400}, {30, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleSystem* ps = Emitter(c.rate);
        ps->lifetime = c.lifetime;
        ps->maxParticles = c.cap;
        ps->Play();
        Seconds(2.0);
        // The slack is 2 plus a twentieth in whole numbers, so 4 for 50 and 22 for 400. The cap
        // itself gets no slack, which the next check sees to.
        EXPECT_NEAR(ps->particleCount(), c.expected, 2 + c.expected / 20);
        EXPECT_LE(ps->particleCount(), c.cap);
    }
}

TEST_F(RenderDataTest, WorldParticlesStayBehindAndLocalOnesFollowTheEmitter) {
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        ParticleSystem* ps = Emitter(0, 10);
        ps->simulationSpace = space;
        // A point shape with no start speed puts each particle exactly on the emitter, so where it
        // is later depends only on the simulation space.
        ps->shape = ParticleSystem::Shape::Point;
        ps->startSpeed = 0;
        ps->lifetime = 5;
        // Placed before Play, since the burst is born at the emitter's position of that moment.
        ps->transform().SetPosition({3, 0, 0});
        ps->Play();
        Frames(1);
        ps->transform().SetPosition({3, 0, 20});
        // The turn must not move local particles: they sit at the emitter's own origin, which a
        // rotation leaves in place.
        ps->transform().SetEulerAngles({0, 90, 0});
        Frames(1);
        const Vector3 expected = space == ParticleSystem::Space::World ? Vector3(3, 0, 0) : Vector3(3, 0, 20);
        for (const auto& p : ps->particles())
            EXPECT_LT(glm::length(ps->WorldPosition(p) - expected), 1e-3f) << int(space);
    }
}

TEST_F(RenderDataTest, GravityPullsDownAndDragSlows) {
    struct Case {
        float gravity, drag;
        // Only y and z are compared. Drag 0.5 has to leave half the speed after a second, 4 x 0.5
        // = 2 within 0.25. A decay of e^-0.5 would leave about 2.43 and fail.
        Vector3 speedAfterOneSecond;
    };
    // Launched along +z at 4 units a second (a turned emitter's forward stays world +z here).
    const Case cases[] = {{0, 0, {0, 0, 4}}, {1, 0, {0, -9.81f, 4}}, {0, 0.5f, {0, 0, 4 * 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        ParticleSystem* ps = Emitter(0, 5);
        ps->shape = ParticleSystem::Shape::Box;
        // A box of no size and no speed jitter make the five particles start alike, so one
        // expected velocity serves for all.
        ps->shapeSize = Vector3(0);
        ps->startSpeed = 4;
        ps->speedJitter = 0;
        // Longer than the second simulated, so none of the five has died when they are counted.
        ps->lifetime = 3;
        ps->gravity = c.gravity;
        ps->drag = c.drag;
        ps->Play();
        Seconds(1.0);
        ASSERT_EQ(ps->particleCount(), 5);
        for (const auto& p : ps->particles()) {
            const Vector3 v = ps->WorldVelocity(p);
            EXPECT_NEAR(v.y, c.speedAfterOneSecond.y, 0.3f);
            EXPECT_NEAR(v.z, c.speedAfterOneSecond.z, 0.25f);
            if (c.gravity > 0) {
                // Half of 9.81 is about 4.9 units after one second; the bound of 4 leaves room for
                // stepping by frames.
                EXPECT_LT(ps->WorldPosition(p).y, -4.0f) << "fallen about half g t²";
            }
        }
    }
}

TEST_F(RenderDataTest, ConeEmitsWithinItsAngleAroundTheEmittersForward) {
    ParticleSystem* ps = Emitter(0, 200);
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 20;
    ps->transform().SetEulerAngles({0, 90, 0});  // forward is now +x
    ps->Play();
    float widest = 0;
    // Velocities are read straight after Play, before any frame can bend them. With +x as the
    // axis, d.x is the cosine of the angle to it; the clamp keeps a rounded 1.0000001 from turning
    // acos into NaN.
    for (const auto& p : ps->particles()) {
        const Vector3 d = glm::normalize(ps->WorldVelocity(p));
        widest = std::max(widest, std::acos(std::clamp(d.x, -1.0f, 1.0f)) * 180 / engine::math::PI);
    }
    EXPECT_LE(widest, 20.5f);
    // Also settles that coneAngle is measured from the axis: as a full opening, 20 degrees would
    // put the widest particle at 10.
    EXPECT_GT(widest, 12.0f) << "the cone is filled, not a single line";
}

TEST_F(RenderDataTest, ColourAndSizeFollowTheLifeAndHuesDiffer) {
    ParticleSystem* ps = Emitter(0, 40);
    ps->startColor = engine::Color(1, 0, 0, 1);
    ps->endColor = engine::Color(0, 0, 1, 0);
    ps->startSize = 1;
    ps->endSize = 0;
    ps->lifetime = 1;
    ps->Play();
    // Half of a one-second life, so each value should be midway between its start and its end.
    Seconds(0.5);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.color.r, 0.5f, 0.05f);
        EXPECT_NEAR(p.color.b, 0.5f, 0.05f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
        EXPECT_NEAR(p.size, 0.5f, 0.05f);
    }
    ParticleSystem* confetti = Emitter(0, 40);
    confetti->randomHue = true;
    confetti->Play();
    float minR = 1, maxR = 0, minG = 1, maxG = 0;
    // Hues are given at birth, so no time needs to pass. Forty particles must spread over more
    // than half of both the red and the green range.
    for (const auto& p : confetti->particles()) {
        minR = std::min(minR, p.color.r), maxR = std::max(maxR, p.color.r);
        minG = std::min(minG, p.color.g), maxG = std::max(maxG, p.color.g);
    }
    EXPECT_GT(maxR - minR, 0.5f);
    EXPECT_GT(maxG - minG, 0.5f);
}

TEST_F(RenderDataTest, EffectsLeaveTheGamesChanceAlone) {
    engine::Random& chance = engine::Random::Current();
    chance.Seed(42);
    // Seeding again rewinds the shared generator, so its next value must be this one. Had the
    // emitter drawn even once from it, the value at the end would differ.
    const float first = chance.value();
    chance.Seed(42);
    ParticleSystem* ps = Emitter(500, 100);
    ps->Play();
    Seconds(0.5);
    // More than the burst of 100, which proves the steady emission ran too and the comparison
    // below tests both.
    EXPECT_GT(ps->emittedTotal(), 100);
    EXPECT_EQ(chance.value(), first);
}

TEST_F(RenderDataTest, SameSeedSameParticles) {
    ParticleSystem* a = Emitter(0, 20);
    ParticleSystem* b = Emitter(0, 20);
    // Seeds go in before Play because the burst draws its random values there. The velocities are
    // compared exactly, not within a tolerance.
    a->SetRandomSeed(7);
    b->SetRandomSeed(7);
    a->Play();
    b->Play();
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[size_t(i)].velocity, b->particles()[size_t(i)].velocity);
}

TEST_F(RenderDataTest, NonsenseSettingsGiveSafeParticles) {
    struct Case {
        const char* what;
        float rate, lifetime, speed;
        int cap;
        // Whether particles are expected at all.
        bool some;
    };
    // A NaN or infinite rate emits nothing, but a huge finite one still fills up to the cap. A NaN
    // speed does not stop emission; the particles must then have finite values all the same.
    const Case cases[] = {
        {"nan rate", std::nanf(""), 1, 1, 100, false}, {"infinite rate", INFINITY, 1, 1, 100, false},
        {"huge rate", 3e38f, 1, 1, 100, true},         {"nan lifetime", 50, std::nanf(""), 1, 100, false},
        {"negative lifetime", 50, -1, 1, 100, false},  {"negative cap", 50, 1, 1, -5, false},
        {"nan speed", 50, 1, std::nanf(""), 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Emitter(c.rate, 0);
        ps->lifetime = c.lifetime;
        ps->maxParticles = c.cap;
        ps->startSpeed = c.speed;
        ps->Play();
        Seconds(0.5);
        EXPECT_EQ(ps->particleCount() > 0, c.some);
        // A negative cap counts as zero: max(-5, 0) = 0.
        EXPECT_LE(ps->particleCount(), std::max(c.cap, 0));
        for (const auto& p : ps->particles())
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.velocity.z));
    }
}

TEST_F(RenderDataTest, RenderSettingsBelongToTheirWorld) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1});
    engine::RenderSettings::SetPostProcess(engine::PostProcessProfile::Preset(2));
    {
        // Constructing a world makes it the current one, so the static settings now read and write
        // its values. Switching fog off in here must not reach the first world.
        engine::World other;  // current while it lives
        EXPECT_FALSE(engine::RenderSettings::fog());
        EXPECT_EQ(engine::RenderSettings::postProcess().level, engine::PostProcessProfile::Level::LOW);
        engine::RenderSettings::SetFog(false);
    }
    // The first world is made current explicitly before its settings are read again.
    world.MakeCurrent();
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(engine::RenderSettings::postProcess().name, "HIGH");
    engine::RenderSettings::Reset();
    EXPECT_FALSE(engine::RenderSettings::fog());
}

TEST(PostProcessPresets, ThreeLevelsGrowInCostAndUnknownIsLow) {
    const auto low = engine::PostProcessProfile::Preset(0);
    const auto mid = engine::PostProcessProfile::Preset(1);
    const auto high = engine::PostProcessProfile::Preset(2);
    EXPECT_EQ(low.name, "LOW");
    EXPECT_EQ(mid.name, "MID");
    EXPECT_EQ(high.name, "HIGH");
    // LOW saves pixels, MID adds the grade at full resolution, HIGH the glow and vignette too;
    // none multisamples (a software rasteriser pays several times the pixels for it).
    EXPECT_LT(low.renderScale, 1.0f);
    EXPECT_FALSE(low.colorGrading || low.vignette || low.bloom || low.antiAliasing > 0);
    EXPECT_EQ(mid.renderScale, 1.0f);
    EXPECT_TRUE(mid.colorGrading);
    EXPECT_FALSE(mid.bloom || mid.antiAliasing > 0);
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_TRUE(high.colorGrading && high.vignette && high.bloom);
    EXPECT_FALSE(mid.vignette);
    EXPECT_EQ(high.antiAliasing, 0);
    // Levels above and below the known range both fall back to the low preset, compared as a
    // whole.
    EXPECT_EQ(engine::PostProcessProfile::Preset(7), low);
    EXPECT_EQ(engine::PostProcessProfile::Preset(-1), low);
}

TEST_F(RenderDataTest, LightShinesAlongItsOwnersForward) {
    auto* light = Object("sun")->AddComponent<engine::Light>();
    // Straight down is parallel to the up axis, the awkward case when a rotation is built from a
    // forward and an up vector. The second direction is not of unit length, hence the normalising
    // in the check.
    const Vector3 cases[] = {{0, -1, 0}, {0.3f, -0.8f, 0.5f}, {0, 0, -1}, {1, 0, 0}};
    for (const auto& d : cases) {
        light->SetDirection(d);
        EXPECT_LT(glm::length(light->direction() - glm::normalize(d)), 1e-4f);
    }
    const Vector3 kept = light->direction();
    // A zero vector points nowhere, so the light keeps the direction it had.
    light->SetDirection({0, 0, 0});
    EXPECT_LT(glm::length(light->direction() - kept), 1e-6f);
    // The light's direction comes from the object's transform: a pitch of +90 degrees takes
    // forward from +z to straight down.
    light->gameObject().transform().SetEulerAngles({90, 0, 0});
    EXPECT_LT(glm::length(light->direction() - Vector3(0, -1, 0)), 1e-4f)
        << "turning the object turns the light";
}

TEST_F(RenderDataTest, CameraRefusesDegenerateProjections) {
    auto* cam = Object("cam")->AddComponent<engine::Camera>();
    cam->SetFieldOfView(0);
    EXPECT_GE(cam->fieldOfView, 1.0f);
    cam->SetFieldOfView(500);
    EXPECT_LE(cam->fieldOfView, 179.0f);
    cam->SetFieldOfView(std::nanf(""));
    // Comparisons with NaN are false, so this also fails if the NaN itself was stored.
    EXPECT_LE(cam->fieldOfView, 179.0f);
    // Near beyond far is the wrong way round; afterwards far must still lie beyond near, whichever
    // of the two was moved.
    cam->SetClipPlanes(5, 1);
    EXPECT_GT(cam->farClipPlane, cam->nearClipPlane);
    cam->SetClipPlanes(-1, 100);
    EXPECT_GT(cam->nearClipPlane, 0);
}

}  // namespace
