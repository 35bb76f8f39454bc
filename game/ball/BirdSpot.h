#pragma once
// A bird waiting in the flight corridor of a tile: when the ball flies into its volume, the
// ball's own bird takes it up (Ball::WaitBoost) and this one leaves. Each time its tile is
// shown again (after a leap forward) it may come back at a fresh spot, drawn from the
// world's seeded random numbers, so a long throw meets several birds and no two passes of a
// tile look the same.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace lt {

class BirdSpot : public engine::Behaviour {
  public:
    // Probability that the bird is there on a pass of its tile.
    float chance = 0.6f;
    // Local box of the tile the spot is drawn in (x, y of the bird; z along the tile).
    engine::Vector3 areaMin{-3, 16, -45};
    engine::Vector3 areaMax{3, 110, 45};
    // No bird waits this close to the start (world z): the first throws of a fresh player
    // stay the player's own.
    float minWorldZ = 90.0f;
    // Rides a throw may have: past it the birds let the ball go by, so a strong throw that meets
    // bird after bird up high still comes down within a minute.
    static constexpr int MAX_RIDES_PER_THROW = 4;
    // Drawn again at every activation; false keeps the authored place (tests, set pieces).
    bool randomise = true;
    // A set piece of the tile's home pass: while the tile stands at homeTileZ (its place after
    // a reset) the bird waits at homeLocal, always; once the tile has leapt on it is drawn.
    bool placedAtHome = false;
    engine::Vector3 homeLocal{0, 0, 0};
    float homeTileZ = 0;
    // Farther on, more birds: the chance of a draw grows by this much per kilometre (world z).
    float chancePerKm = 0;
    float maxChance = 1;
    engine::Ref<engine::GameObject> model;  // the waiting bird, hidden once it took the ball

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool present = true;  // waiting on this pass
    int pickUps = 0;
};

}  // namespace lt
