#pragma once
// The follow camera: a rig that tracks the ball during play and moves between the
// menu and shop poses, with a child that holds the camera and changes its local pose
// at the release and the landing. It also owns the graphics quality switch, the
// confetti and the speed-effect emitters the ball drives.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/ball/GraphicsQuality.h"

namespace lt {

class CameraBullet : public engine::Behaviour {
  public:
    static constexpr float FOLLOW_BACK = -5.0f;             // the rig trails the ball by this along z
    static constexpr engine::Vector3 FLIGHT_TURN{0, 5, 0};  // the child camera's turn at the release

    // One per quality level, in the table's order (the scene may give its own).
    std::array<engine::PostProcessProfile, kQualityLevels.size()> qualityProfile = QualityProfiles();
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> target;  // the ball's first child, set by the preload
    engine::Vector3 offsetPos{0, 3, -2};
    engine::Vector3 resetRot{10, 0, 0};
    engine::Ref<engine::GameObject> childCamera;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 normalPos{0, 0, 0};
    engine::Quaternion normalRot{1, 0, 0, 0};
    engine::Vector3 childNormalPos{0, 0, 0};
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystem;  // speed effect
    engine::Vector3 landingPosCam{0.97f, 2.16f, 1.6f};

    void Start() override;
    void LateUpdate() override;

    void ThrowBallv2();
    void LandingBall();
    void ChangeNormal();
    void ResetPos();
    void BackToMainMenu();
    void ShopCamera();
    void ConfettiShowUp();
    void ChangeQuality(int qProfile);
    void PerfectCameraAnim() {}
    void NormalCameraAnim() {}
    void ThrowBall();
    void LetsFly();
    // Every emitter under the rig off and on again (reset sequence, step 5).
    void RestartParticles();
    // Sets the emission rate of every speed-effect emitter (the ball: 40 on, 0 off).
    void SetSpeedEffect(float rate);

    // The quality in effect (the game holds it only here), -1 before any was applied.
    [[nodiscard]] int quality() const { return quality_; }
    // The return routine in progress (tests).
    bool isReturning() const { return returning_ > 0; }

  private:
    engine::Routine ResetPosRoutine();
    engine::Routine ConfettiRoutine();
    void StopRigTweens();
    int quality_ = -1;
    int returning_ = 0;
};

}  // namespace lt
