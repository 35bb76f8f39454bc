#pragma once
// Puts a smashable object at a fresh spot of its tile each time the tile is shown (after a
// leap forward), drawn from the world's seeded random numbers, and decides whether it is
// there at all on this pass: a long throw meets a different sky on every tile.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace lt {

class DestructPlacement : public engine::Behaviour {
  public:
    float chance = 0.5f;  // probability of being there on a pass of the tile
    engine::Vector3 areaMin{-2, 6, -45};
    engine::Vector3 areaMax{2, 90, 45};
    float minWorldZ = 75.0f;  // nothing this close to the start (world z)

    void OnEnable() override;
    bool present = true;
};

}  // namespace lt
