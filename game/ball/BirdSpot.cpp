/*
 * Decides at each enable whether a bird waits at this spot and where, then lets a ball in flight
 * take it. OnEnable sets present and shows the model to match; a pick-up clears both until the
 * next enable.
 */
#include "game/ball/BirdSpot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"

namespace lt {

namespace {
// The tile (the spot's parent) stands where it was authored.
bool AtHome(const engine::Transform& spot, float homeTileZ) {
    const engine::Transform* tile = spot.parent();
    return tile && std::abs(tile->position().z - homeTileZ) < 0.5f;
}
}  // namespace

void BirdSpot::OnEnable() {
    if (placedAtHome && AtHome(transform(), homeTileZ)) {
        transform().SetLocalPosition(homeLocal);
        present = transform().position().z >= minWorldZ;
    } else if (randomise) {
        auto& rng = engine::World::Current().random();
        // Uses the ball's scale of two metres per unit: a tile at z = 1500 gives km = 3, so the
        // odds are chance + 3 * chancePerKm, capped at maxChance.
        const float km =
            std::max(0.0f, transform().parent() ? transform().parent()->position().z : 0.0f) * 2.0f / 1000.0f;
        present = rng.Range(0.0f, 1.0f) < std::min(maxChance, chance + chancePerKm * km);
        transform().SetLocalPosition({rng.Range(areaMin.x, areaMax.x), rng.Range(areaMin.y, areaMax.y),
                                      rng.Range(areaMin.z, areaMax.z)});
        // Tested after the move, since the world z depends on the spot just drawn.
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
    if (ball->carries >= MAX_RIDES_PER_THROW) return;
    // Must precede the lines below, so that a refused carry leaves the bird in place.
    if (!ball->StartCarry()) return;
    present = false;
    ++pickUps;
    if (auto* m = model.get()) m->SetActive(false);
}

}  // namespace lt
