#pragma once
// What the flight meets on the tiles, and the ball's carrying bird: built in code like the
// rest of the world.
//
// Per moving tile (tiles 2..5):
// - three birds waiting in the flight corridor (BirdSpot, a 16 x 24 x 6 reach, 60 % there on a
//   pass, centre 44..220 m up, redrawn at each leap, none before 150 m from the start);
// - two floating smashables, tag "DestroyObject" with a fractured model (DestructFracture),
//   50 % there on a pass, 12..180 m up (DestructPlacement);
// - a crate stack on the throw line (DestructableItem + DestructPool) and a signboard
//   (InteractionObject, listed in the tile's ClearZone::interact), both on the ground;
// - trigger volumes tagged "Cloud" on the cloud layer.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt {

class Ball;
class ClearZone;

// The colours of the flight things over one kind of tile.
struct FlightLook {
    engine::Color bird, board, wood;
};
const FlightLook& FlightLookFor(bool snowy);

// Registers the carrying bird under "Prefabs/Environment/BoostingBirdParents" and its
// "Snow/" twin.
void RegisterFlightPrefabs(engine::ResourceCatalogue& catalogue);

// The bird holder and the cloud puff of the ball (children of the ball's object).
void AddBallFlightParts(engine::World& w, engine::GameObject* ballObject, Ball& ball);

// The birds, smashables and items of one moving tile.
void AddTileFlightContent(engine::World& w, engine::GameObject* tile, ClearZone* zone, int index,
                          const FlightLook& look);

// The cloud volume (trigger, tag) and its middle puff on one cloud of the layer.
void AddCloudVolume(engine::GameObject* cloud);

}  // namespace lt
