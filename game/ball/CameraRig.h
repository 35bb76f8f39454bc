#pragma once
// Scene builders of the camera rig and the effects manager.
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace lt {

// "CameraRig" (CameraBullet) with the child "childCamera" (engine::Camera), two speed-effect
// emitters and the confetti under it, plus the "Directional Light" root (engine::Light) and
// its light-rig animators "animatorLight" and "animatorDLight". Returns the rig.
engine::GameObject* BuildCameraRig(engine::World& world);
// "ParticleManager" with its instance parent "particleTemp". Returns the manager's object.
engine::GameObject* BuildParticleManager(engine::World& world);

}  // namespace lt
