#pragma once
// The check zone under the ball, the leapfrogging tiles, the cloud layer, ground puffs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace lt {

class InteractionObject;

class FollowZone : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    void LateUpdate() override;  // (0, 5, target z)
    void ReturnPos(float x, float y, float z);
};

class ClearZone : public engine::Behaviour {
  public:
    std::vector<engine::Ref<InteractionObject>> interact;         // smashable objects of the tile
    std::vector<engine::Ref<engine::Collider>> colliderChecking;  // obstacles the perfect throw passes
    void Start() override;
    void Update() override;
    void OnTriggerExit(engine::Collider& other) override;
    void SetupCrash(bool isActive);
    int moves = 0;

  private:
    engine::Routine SetupCrashRoutine(bool isActive);
    void Leap(int times);
    engine::Ref<FollowZone> zone_;
};

class ClearCloud : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> cloudParent;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class ParticleCloud : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Puff(engine::Vector3 at);
};

class DeleteZone : public engine::Behaviour {
  public:
    void Start() override;
};

// Removes its object 1.5 s of game time after each time it is shown (effects).
class AutoDestroy : public engine::Behaviour {
  public:
    static constexpr float DELAY = 1.5f;
    void OnEnable() override;

  private:
    engine::Routine DestroyLater();
};

}  // namespace lt
