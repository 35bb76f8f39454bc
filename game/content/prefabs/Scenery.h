#pragma once
// The dressing of a tile, purely visual: ground markings, trees, bushes, rocks, flowers, the
// side fences, cloud puffs and the look of a supporter. None of it has a collider.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace lt::scenery {

struct Look {
    engine::Color ground, groundStripe, lane, line;
    engine::Color leaves, leavesDark, trunk, bush, rock, wood, cloud;
    bool snowy;
};
const Look& GreenLook();
const Look& SnowLook();

// Mown stripes across the tile, the lighter throw lane along z and distance lines every
// 10 m (5 units), wider every 50 m with a sign beside the lane telling the distance.
// `length` and `width` are the tile's; distances count from world z `startZ`, and the signs
// read the tile's place each frame, so they stay true when the tile leaps ahead.
void GroundMarkings(engine::World& w, engine::Transform* ground, float width, float length, float startZ,
                    const Look& look);

// The metres a point at world z is from the start at `startZ`, as a sign shows them ("150m");
// "START" on the start line, empty behind it.
[[nodiscard]] std::string DistanceLabel(float worldZ, float startZ);

void Tree(engine::World& w, engine::Transform* parent, engine::Vector3 at, float height, const Look& look);
void Bush(engine::World& w, engine::Transform* parent, engine::Vector3 at, float size, const Look& look,
          const engine::Color& berries);
void Rock(engine::World& w, engine::Transform* parent, engine::Vector3 at, float size, const Look& look);
void Flowers(engine::World& w, engine::Transform* parent, engine::Vector3 at, int seed);
// A rail fence along z at x, from z0 to z1, posts every `step`.
void Fence(engine::World& w, engine::Transform* parent, float x, float z0, float z1, float step,
           const Look& look);

// Puffs around a cloud whose own renderer is the middle puff of `size`.
void CloudPuffs(engine::World& w, engine::GameObject* cloud, engine::Vector3 size,
                const engine::Color& colour, int seed);

// A cheering supporter under `root`. The root is authored at `rootScale` and the pop-in grows
// each child to `partScale`: parts are sized for that, in world units before both scales.
void SupporterParts(engine::World& w, engine::GameObject* root, int index, float rootScale, float partScale);

// A stable pseudo-random value in [0, 1) for a tile, a slot and a channel: the dressing
// varies from tile to tile but is the same at every boot.
float Hash01(int a, int b, int c);

}  // namespace lt::scenery
