#include "game/ball/CameraRig.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/ball/CameraBullet.h"
#include "game/world/FarGround.h"
#include "game/world/ParticleManager.h"

namespace lt {

using engine::GameObject;
using engine::Vector3;

namespace {
// How far the landing camera stands from the stopped ball: far enough that ball and flag are
// small in the frame, near enough that the flag's digits read.
constexpr float LANDING_BACK = 14.0f;

// The sun sweeps across the sky; "Nothing" leaves it where it is.
std::shared_ptr<const engine::AnimatorController> LightRigController() {
    using K = engine::Keyframe<Vector3>;
    engine::AnimationClip morning("Night_to_Morning", 3.0f);
    morning.Rotation("", {K{0, {-10, -30, 0}}, K{3, {50, -30, 0}}});
    engine::AnimationClip evening("Morning_to_Evening", 3.0f);
    evening.Rotation("", {K{0, {50, -30, 0}}, K{3, {160, -30, 0}}});
    engine::AnimationClip night("Evening_to_Night", 3.0f);
    night.Rotation("", {K{0, {160, -30, 0}}, K{3, {190, -30, 0}}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Nothing", nullptr)
        .AddState("Night_to_Morning", std::move(morning))
        .AddState("Morning_to_Evening", std::move(evening))
        .AddState("Evening_to_Night", std::move(night))
        .SetDefault("Nothing");
    return ctl;
}

// The landing shot: the child camera, turned as in flight (the rig's pitch, the child's turn at
// the release), backs off along its own view line from `aim` (relative to the ball), so the
// stopped ball and the distance flag on it sit small in the middle of any screen shape.
Vector3 LandingPose(const Vector3& rigEuler, const Vector3& flightEuler, float back, const Vector3& aim) {
    const engine::Quaternion rig = engine::math::Euler(rigEuler);
    const Vector3 view = engine::math::Forward(rig * engine::math::Euler(flightEuler));
    const Vector3 fromRig = Vector3(0, 0, -CameraBullet::FOLLOW_BACK) + aim - back * view;
    return glm::inverse(rig) * fromRig;
}

engine::ParticleSystem* Emitter(engine::World& w, const char* name, GameObject* parent, const Vector3& at) {
    GameObject* go = w.CreateGameObject(name, &parent->transform());
    go->transform().SetLocalPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = true;
    ps->lifetime = 0.4f;
    return ps;
}
}  // namespace

GameObject* BuildCameraRig(engine::World& w) {
    w.BeginBuild();
    // The menu pose: behind and above the thrower, looking down the throw axis.
    GameObject* rig = w.CreateGameObject("CameraRig");
    rig->transform().SetEulerAngles({12, 0, 0});
    GameObject* child = w.CreateGameObject("childCamera", &rig->transform());
    child->transform().SetLocalPosition({0, 4, -8});
    auto* cam = child->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    // Out to the edge of the land beyond the tiles: from high up the ground reaches the horizon.
    cam->farClipPlane = FarGround::HALF_SIZE;

    auto* cb = rig->AddComponent<CameraBullet>();
    cb->childCamera = child;
    cb->cam = cam;
    cb->offsetPos = {0, 4, -8};
    cb->resetRot = {12, 0, 0};
    // Between the ball and the flag on its top (the pole rises from the ball, the flag to its right).
    cb->landingPosCam =
        LandingPose(cb->resetRot, CameraBullet::FLIGHT_TURN, LANDING_BACK, {0.35f, 0.7f, 0.2f});

    // Speed lines at the screen edges: silent until the ball drives their rate. They ride with
    // the camera and rush back past it as thin white streaks.
    for (const auto& [name, x] : {std::pair{"speedEffectLeft", -1.2f}, std::pair{"speedEffectRight", 1.2f}}) {
        auto* ps = Emitter(w, name, child, {x, 0, 6});
        ps->transform().SetLocalEulerAngles({0, 180, 0});  // emits along its +z: towards the camera
        ps->emissionRateOverTime = 0;
        ps->shape = engine::ParticleSystem::Shape::Box;
        ps->shapeSize = {0.35f, 1.8f, 1.0f};
        ps->simulationSpace = engine::ParticleSystem::Space::Local;
        ps->startSpeed = 24;
        ps->speedJitter = 0.3f;
        ps->startSize = 0.035f;
        ps->endSize = 0.02f;
        ps->startColor = {1, 1, 1, 0.75f};
        ps->endColor = {1, 1, 1, 0};
        ps->stretchWithVelocity = true;
        ps->maxParticles = 120;
        cb->particleSystem.emplace_back(ps);
    }
    GameObject* confetti = w.CreateGameObject("confetti", &child->transform());
    confetti->transform().SetLocalPosition({0, 1.5f, 4});
    auto* burst = confetti->AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = true;
    burst->burst = 150;
    burst->emissionRateOverTime = 30;
    burst->lifetime = 2.0f;
    // Bright flecks thrown out every way, then drifting down slowly as paper does.
    burst->randomHue = true;
    burst->shape = engine::ParticleSystem::Shape::Sphere;
    burst->shapeSize = {0.3f, 0.3f, 0.3f};
    burst->startSpeed = 3.5f;
    burst->speedJitter = 0.5f;
    burst->gravity = 0.25f;
    burst->drag = 0.7f;
    burst->startSize = 0.12f;
    burst->endSize = 0.09f;
    burst->startColor = engine::Color::White();
    burst->endColor = {1, 1, 1, 0.2f};
    burst->simulationSpace = engine::ParticleSystem::Space::Local;
    confetti->SetActive(false);
    cb->confetti = confetti;

    // The light rig: the sun turns through its animator; the moods colour the light.
    GameObject* rigLight = w.CreateGameObject("animatorLight");
    rigLight->AddComponent<engine::Animator>()->SetController(LightRigController());
    GameObject* sun = w.CreateGameObject("Directional Light", &rigLight->transform());
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.1f;
    light->SetDirection({0.3f, -0.8f, 0.5f});
    GameObject* fill = w.CreateGameObject("animatorDLight");
    fill->AddComponent<engine::Animator>()->SetController(LightRigController());
    w.EndBuild();
    return rig;
}

GameObject* BuildParticleManager(engine::World& w) {
    w.BeginBuild();
    GameObject* go = w.CreateGameObject("ParticleManager");
    auto* pm = go->AddComponent<ParticleManager>();
    pm->particleTemp = w.CreateGameObject("particleTemp", &go->transform());
    w.EndBuild();
    return go;
}

}  // namespace lt
