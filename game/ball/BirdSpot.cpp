#include "game/ball/BirdSpot.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"

namespace lt {

void BirdSpot::OnEnable() {
    if (randomise) {
        auto& rng = engine::World::Current().random();
        present = rng.Range(0.0f, 1.0f) < chance;
        transform().SetLocalPosition({rng.Range(areaMin.x, areaMax.x), rng.Range(areaMin.y, areaMax.y),
                                      rng.Range(areaMin.z, areaMax.z)});
        if (transform().position().z < minWorldZ) present = false;
    } else {
        present = true;
    }
    if (auto* m = model.get()) m->SetActive(present);
}

void BirdSpot::OnTriggerEnter(engine::Collider& other) {
    if (!present || !other.gameObject().CompareTag("Ball")) return;
    Ball* ball = other.gameObject().GetComponent<Ball>();
    auto* gm = GameManager::Instance();
    // Only a ball in flight, and one bird at a time.
    if (!ball || ball->isBoosting || !gm || !gm->isGameStarted()) return;
    if (!ball->StartCarry()) return;
    present = false;
    ++pickUps;
    if (auto* m = model.get()) m->SetActive(false);
}

}  // namespace lt
