#include <gtest/gtest.h>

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
    ps->emissionRateOverTime = 40;
    Seconds(0.5);
    EXPECT_NEAR(static_cast<double>(ps->emittedTotal()), 20.0, 2.0);
}

TEST_F(RenderDataTest, BurstAtEveryPlayAndPlayOnAwakeFollowsTheActiveFlag) {
    ParticleSystem* ps = Emitter(0, 25, true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->emittedTotal(), 25);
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
    engine::Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_EQ(ps->emittedTotal(), 0);
    engine::Time::SetTimeScale(1);
}

TEST_F(RenderDataTest, RenderSettingsBelongToTheirWorld) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1});
    engine::RenderSettings::SetPostProcess(engine::PostProcessProfile::Preset(2));
    {
        engine::World other;  // current while it lives
        EXPECT_FALSE(engine::RenderSettings::fog());
        EXPECT_EQ(engine::RenderSettings::postProcess().level, engine::PostProcessProfile::Level::LOW);
        engine::RenderSettings::SetFog(false);
    }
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
    EXPECT_LT(low.antiAliasing, mid.antiAliasing);
    EXPECT_LT(mid.antiAliasing, high.antiAliasing);
    EXPECT_TRUE(high.bloom);
    EXPECT_FALSE(mid.bloom);
    EXPECT_EQ(engine::PostProcessProfile::Preset(7), low);
    EXPECT_EQ(engine::PostProcessProfile::Preset(-1), low);
}

TEST_F(RenderDataTest, LightShinesAlongItsOwnersForward) {
    auto* light = Object("sun")->AddComponent<engine::Light>();
    const Vector3 cases[] = {{0, -1, 0}, {0.3f, -0.8f, 0.5f}, {0, 0, -1}, {1, 0, 0}};
    for (const auto& d : cases) {
        light->SetDirection(d);
        EXPECT_LT(glm::length(light->direction() - glm::normalize(d)), 1e-4f);
    }
    const Vector3 kept = light->direction();
    light->SetDirection({0, 0, 0});
    EXPECT_LT(glm::length(light->direction() - kept), 1e-6f);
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
    EXPECT_LE(cam->fieldOfView, 179.0f);
    cam->SetClipPlanes(5, 1);
    EXPECT_GT(cam->farClipPlane, cam->nearClipPlane);
    cam->SetClipPlanes(-1, 100);
    EXPECT_GT(cam->nearClipPlane, 0);
}

}  // namespace
