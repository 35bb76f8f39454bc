#pragma once
// The distance marker: a flag on a pole that drops onto the stopped ball (DistanceCall), built
// in code for the scene; UIManager keeps it as bestDistance.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace lt {

// The flag's width; tests check the lettering fits it.
constexpr float kMarkerFlagWidth = 1.2f;

// The marker with DistanceCall, created hidden; the distance on its flag in block digits that
// follow the marker's label.
engine::GameObject* BuildDistanceMarker(engine::World& world);

}  // namespace lt
