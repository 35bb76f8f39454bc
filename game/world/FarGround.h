#pragma once
// The land beyond the tiles: a wide flat ground (drawn only, nothing collides with it) a little
// below the tiles' turf that stays centred under the game's camera, so the world seen from high
// up reaches the horizon, under the fog, instead of ending at the last tile.
#include "engine/core/Component.h"

namespace lt {

class FarGround : public engine::Behaviour {
  public:
    static constexpr float HALF_SIZE = 3000.0f;  // as far as the camera draws
    static constexpr float TOP = -0.6f;          // below the tiles' turf (at 0), so they draw over it
    void LateUpdate() override;
};

}  // namespace lt
