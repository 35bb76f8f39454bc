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
    // A set piece of the tile's home pass: while the tile stands at homeTileZ (its place after
    // a reset) the object is there at homeLocal, always; once the tile has leapt on it is drawn.
    bool placedAtHome = false;
    engine::Vector3 homeLocal{0, 0, 0};
    float homeTileZ = 0;
    // Farther on, more of them: the chance of a draw grows by this much per kilometre (world z).
    float chancePerKm = 0;
    float maxChance = 1;

    void OnEnable() override;
    bool present = true;
};

}  // namespace lt
