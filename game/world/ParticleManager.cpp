#include "game/world/ParticleManager.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/world/Zones.h"

namespace lt {

using engine::GameObject;
using engine::Routine;

ParticleManager* ParticleManager::Instance = nullptr;

void ParticleManager::Awake() {
    Instance = this;
}

void ParticleManager::OnDestroy() {
    // Another manager may have woken since and taken the pointer; only the current holder clears
    // it.
    if (Instance == this) Instance = nullptr;
}

GameObject* ParticleManager::Spawn(const std::string& path) {
    auto& res = gameObject().world().resources();
    auto prefab = res.Load(path);
    if (!prefab) return nullptr;
    GameObject* parent = particleTemp.get();
    return res.Instantiate(prefab, parent ? &parent->transform() : nullptr);
}

void ParticleManager::PlayBounce(const engine::Vector3& pos) {
    // A skin may name an effect that does not exist: then there is simply no bounce effect.
    GameObject* fx = Spawn(std::string(PARTICLE) + particleBounceName);
    // Stored before the null test, so a failed spawn also drops the reference to the previous
    // bounce.
    bounce = fx;
    if (!fx) return;
    fx->transform().SetPosition(pos);
    fx->SetActive(true);
}

bool ParticleManager::PlayExplode(const engine::Vector3& pos) {
    GameObject* fx = Spawn(std::string(PARTICLE) + "Explode");
    explode = fx;
    // The explosion ships with the game: without it the content is broken.
    LT_FAIL_NULL_V_MSG(fx, false, std::string("no effect at ") + PARTICLE + "Explode");
    fx->transform().SetPosition(pos);
    fx->SetActive(true);
    return true;
}

bool ParticleManager::PlayExplodeDestruction(const engine::Vector3& pos) {
    if (!explodeDestruction) {
        explodeDestruction = Spawn(std::string(PARTICLE) + "Explode");
        LT_FAIL_NULL_V_MSG(explodeDestruction.get(), false,
                           std::string("no effect at ") + PARTICLE + "Explode");
        // Reused for the whole run: it must not time out like the one-shot explosions.
        for (auto* timer : explodeDestruction->GetComponentsInChildren<AutoDestroy>(true))
            timer->SetEnabled(false);
    }
    GameObject* fx = explodeDestruction.get();
    // Re-shown at every smash, so its effect restarts from the new place.
    fx->SetActive(false);
    fx->transform().SetPosition(pos);
    fx->SetActive(true);
    return true;
}

void ParticleManager::PlayPerfect(const engine::Vector3& pos) {
    StartCoroutine(PerfectRoutine(pos));
}

// The position is taken by value because a coroutine can outlive the caller's vector.
Routine ParticleManager::PerfectRoutine(engine::Vector3 pos) {
    if (auto* p = perfect.get()) {
        p->transform().SetPosition(pos);
        p->SetActive(true);
    }
    // Real time, so the effect goes away after one second even while game time is slowed or
    // stopped.
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (auto* p = perfect.get()) p->SetActive(false);
}

Routine ParticleManager::Load(std::string path, std::function<void(GameObject*)> act) {
    GameObject* go = Spawn(path);
    // Held as a Ref over the wait and looked up again afterwards, since the object may be gone by
    // then.
    engine::Ref<GameObject> ref(go);
    co_await engine::WaitForFixedUpdate();
    if (act) act(ref.get());
}

void ParticleManager::PreLoad() {
    // The callback runs a fixed step later, and gets null if the spawn failed.
    StartCoroutine(Load(std::string(PARTICLE) + "Perfect", [this](GameObject* go) { perfect = go; }));
}

}  // namespace lt
