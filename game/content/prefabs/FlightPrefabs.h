#pragma once
// What the flight meets on the tiles, and the ball's carrying bird: built in code like the
// rest of the world.
//
// Every tile, at its home place (where a reset puts it: the first kilometre), carries the set
// pieces of FirstKilometre(): fixed, always there, laid out for the throws of a new player.
//
// Per tile, drawn afresh at every pass once the tile has leapt on (and, where their minWorldZ
// allows, at home too), more of them per kilometre of world z, the sky ones higher on the later
// tiles (tile k reaches 90 m higher than tile k - 1), where the long throws fly:
// - three birds waiting in the flight corridor (BirdSpot, a 16 x 24 x 6 reach, 60 % there on a
//   pass plus 5 % per km up to 70 %, centre 32..220 m up on tile 1, none before 180 m);
// - three floating smashables, tag "DestroyObject" with a fractured model (DestructFracture),
//   60 % plus 10 % per km up to 90 %, 12..180 m up on tile 1 (DestructPlacement), from 150 m;
// - a crate stack on the throw line (DestructableItem + DestructPool) and a signboard
//   (InteractionObject, listed in the tile's ClearZone::interact), both on the ground, 50 % plus
//   10 % per km up to 80 %, from 300 m;
// - trigger volumes tagged "Cloud" on the cloud layer.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt {

class Ball;
class ClearZone;

// One set piece of the first kilometre: what, on which tile (1..5), and where while the tile is
// at home, in world units (z along the throw line from the thrower, y above the ground).
// Placement rules, to tune against the scripted new player (bench/new_player):
// - the landing stretch of each kind of throw holds a smashable: a balloon low over the line
//   (its 12 x 12 x 4 volume is met by a ball coming down or rolling in) or a crate stack on it,
//   the first within 100 m, so most fresh throws smash something;
// - the first bird waits on the line of a fresh perfect throw on its way down from the top;
//   each later bird stands about one ride (58) and a short fall past the one before, lower as
//   the chain goes on, so a ball released from a ride reaches it once the throws are fast enough
//   to fall little on the way;
// - balloons higher up on the way of the longer throws keep something in view every few
//   seconds of flight.
struct FlightSetPiece {
    enum Kind { BIRD, BALLOON, CRATES, BOARD };
    int tile;
    Kind kind;
    float z, y;
};
const std::vector<FlightSetPiece>& FirstKilometre();

// The colours of the flight things over one kind of tile.
struct FlightLook {
    engine::Color bird, board, wood;
    bool winter = false;  // the birds wrapped up for the snow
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
