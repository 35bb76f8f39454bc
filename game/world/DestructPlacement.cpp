#include "game/world/DestructPlacement.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace lt {

void DestructPlacement::OnEnable() {
    auto& rng = engine::World::Current().random();
    const bool draw = rng.Range(0.0f, 1.0f) < chance;
    transform().SetLocalPosition(
        {rng.Range(areaMin.x, areaMax.x), rng.Range(areaMin.y, areaMax.y), rng.Range(areaMin.z, areaMax.z)});
    present = draw && transform().position().z >= minWorldZ;
    // Hidden children leave the volume's collider working only when present: the children
    // carry the model and the trigger.
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(present);
}

}  // namespace lt
