#pragma once
// Spawns the effects of the flight from resources: the bounce of the current skin,
// explosions, the single reusable destruction effect and the perfect-throw effect.
// The bounce and explosion instances remove themselves (AutoDestroy on the prefab).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace lt {

class ParticleManager : public engine::Behaviour {
  public:
    static constexpr const char* PARTICLE = "Prefabs/VFX/";
    // The one in the scene, set when it wakes; null in a world without effects, where the
    // callers simply show none.
    static ParticleManager* Instance;

    engine::Ref<engine::GameObject> particleTemp;  // parent of every instance
    std::string particleBounceName = "bounce";
    engine::Ref<engine::GameObject> perfect;
    engine::Ref<engine::GameObject> bounce;
    engine::Ref<engine::GameObject> explode;
    engine::Ref<engine::GameObject> explodeDestruction;

    void Awake() override;
    void OnDestroy() override;

    void PlayBounce(const engine::Vector3& pos);
    // False (and logged) when the explosion resource is missing.
    bool PlayExplode(const engine::Vector3& pos);
    bool PlayExplodeDestruction(const engine::Vector3& pos);
    void PlayPerfect(const engine::Vector3& pos);
    engine::Routine Load(std::string path, std::function<void(engine::GameObject*)> act);
    void PreLoad();

  private:
    engine::GameObject* Spawn(const std::string& path);
    engine::Routine PerfectRoutine(engine::Vector3 pos);
};

}  // namespace lt
