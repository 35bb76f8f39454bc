/*
 * On each activation, places the object within its tile and decides whether its children show. A
 * tile still at its home position gets the fixed placement, any other a random one.
 */
#include "game/world/DestructPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace lt {

void DestructPlacement::OnEnable() {
    const engine::Transform* tile = transform().parent();
    if (placedAtHome && tile && std::abs(tile->position().z - homeTileZ) < 0.5f) {
        transform().SetLocalPosition(homeLocal);
        present = transform().position().z >= minWorldZ;
    } else {
        auto& rng = engine::World::Current().random();
        // A missing tile or a negative z counts as 0. At z = 5000 this gives 10, so the odds are
        // chance + 10 * chancePerKm, capped at maxChance.
        const float km = std::max(0.0f, tile ? tile->position().z : 0.0f) * 2.0f / 1000.0f;
        const bool draw = rng.Range(0.0f, 1.0f) < std::min(maxChance, chance + chancePerKm * km);
        transform().SetLocalPosition({rng.Range(areaMin.x, areaMax.x), rng.Range(areaMin.y, areaMax.y),
                                      rng.Range(areaMin.z, areaMax.z)});
        present = draw && transform().position().z >= minWorldZ;
    }
    // Hidden children leave the volume's collider working only when present: the children
    // carry the model and the trigger.
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(present);
}

}  // namespace lt
