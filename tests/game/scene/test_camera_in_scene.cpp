/*
 * Runs the camera rig inside the fully built game scene instead of a small world of its own.
 * Set-up builds the scene on a temporary data directory, adds the rig and the particle manager,
 * and runs frames until the preload is done, because the ball comes from the resource manager. The
 * tests then drive the rig directly and read the result from the ball, the fog, the light and the
 * settings panel.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/core/DayNight.h"
#include "game/scene/GameScene.h"
#include "game/world/ParticleManager.h"
#include "platform/DataDir.h"
#include "tests/game/ball/CameraFixture.h"

namespace {

namespace fs = std::filesystem;

// The whole scene with the rig added the way the scene description will add it.
class CameraInSceneTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Singletons left by worlds of earlier tests are dropped before the scene is built, since
        // Instance would otherwise still point into a world that is gone.
        cameratest::CameraFixture::ForgetSingletonsOfEarlierWorlds();
        // The process id in the name keeps test processes running side by side out of each other's
        // data.
        dir = fs::temp_directory_path() / ("lt-camscene-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        lt::GameScene::Build(world, LT_BINARY_DIR "/assets", dir.string());
        rig = lt::BuildCameraRig(world)->GetComponent<lt::CameraBullet>();
        lt::BuildParticleManager(world);
        gm = lt::GameManager::Instance();
        ASSERT_TRUE(lt::LoadDayNightSettings(*gm, world.resources()));
        rm = lt::ResourceManager::Instance;
        // The instance is read again after each frame because it may not exist yet. After 600
        // frames the loop gives up and the assertion below reports it.
        for (int i = 0; i < 600 && !(rm && rm->preloadDone); ++i) {
            Frames(1);
            rm = lt::ResourceManager::Instance;
        }
        ASSERT_TRUE(rm && rm->preloadDone);
        Seconds(3);  // the boot routine's last waits
    }
    void TearDown() override {
        // The analytics check is waited for before the data directory is reset and deleted, so it
        // cannot still be using it.
        if (auto* c = world.FindObjectOfType<lt::SDKController>(true)) c->WaitForAnalyticsCheck();
        platform::SetDataDir({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    lt::GameManager* gm = nullptr;
    lt::ResourceManager* rm = nullptr;
    lt::CameraBullet* rig = nullptr;
};

TEST_F(CameraInSceneTest, FollowsTheThrownBallAndReturnsForTheNextThrow) {
    lt::Ball* ball = rm->_ball.get();
    ASSERT_NE(ball, nullptr);
    rig->target = &ball->gameObject();  // the preload's hand-over
    gm->SetThrowPower(20);
    ball->SetActive(true);
    ball->BallThrow();
    rig->ThrowBallv2();
    ASSERT_TRUE(gm->isGameStarted());
    Seconds(1.0);
    const engine::Vector3 b = ball->transform().position();
    // The camera trails the ball by exactly 5 units along z. The check on b.z that follows proves
    // the ball has really flown, as the offset alone would also hold for a ball that stayed at the
    // start.
    EXPECT_LT(cameratest::Dist(rig->transform().position(), b + engine::Vector3(0, 0, -5)), 1e-3f);
    EXPECT_GT(b.z, 5.0f);

    rig->ResetPos();
    rig->ChangeNormal();
    gm->WeatherCounter();
    Seconds(1.2);
    EXPECT_LT(cameratest::Dist(rig->transform().position(), {0, 0, 0}), 1e-5f);
    // Colours are compared as 8-bit channels, so small float differences left by blending do not
    // matter.
    EXPECT_EQ(lt::ToColor32(engine::RenderSettings::fogColor()), lt::ToColor32(gm->fogColor[0]));
    auto* light = world.FindObjectOfType<engine::Light>(true);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(lt::ToColor32(light->color), lt::ToColor32(gm->lightColor[0]));
}

TEST_F(CameraInSceneTest, QualitySwitchWritesTheSettingsPanelOfTheScene) {
    rig->ChangeQuality(1);
    Seconds(0.4);
    auto* ui = lt::UIManager::Instance();
    ASSERT_TRUE(ui->settingsUI);
    auto* label = ui->settingsUI->FindDeep("qualityText")->GetComponent<engine::Text>();
    auto* slider = ui->settingsUI->FindDeep("graphicSlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(label->text, "MID");
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The default of 4 differs from the expected 1, so a setting that was not stored fails here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", 4), 1);
}

}  // namespace
