#pragma once
// A headless world with the game state, the camera rig and the light of the scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/CameraRig.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"
#include "platform/Analytics.h"
#include "tests/support/TestWorld.h"

namespace cameratest {

inline float Dist(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(a - b);
}

// Angle between two rotations, degrees.
inline float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * engine::math::Rad2Deg;
}

class CameraFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        platform::ResetAnalyticsServices();
        ForgetSingletonsOfEarlierWorlds();
        gm = lt::GameManager::Instance();
        rigObject = lt::BuildCameraRig(world);
        rig = rigObject->GetComponent<lt::CameraBullet>();
        child = rig->childCamera.get();
        Frames(1);  // Start records the menu pose
    }
    void TearDown() override {
        if (auto* c = world.FindObjectOfType<lt::SDKController>(true)) c->WaitForAnalyticsCheck();
        platform::ResetAnalyticsServices();
    }

  public:
    // The singleton accessor keys its state on the world's address, which a new test's world
    // may share with the last one: asking while another world is current starts afresh.
    static void ForgetSingletonsOfEarlierWorlds() {
        engine::World other;
        (void)lt::GameManager::applicationIsQuitting();
        (void)lt::UIManager::applicationIsQuitting();
        (void)lt::AudioManager::applicationIsQuitting();
    }

  protected:
    lt::GameManager* gm = nullptr;
    engine::GameObject* rigObject = nullptr;
    lt::CameraBullet* rig = nullptr;
    engine::GameObject* child = nullptr;
};

}  // namespace cameratest
