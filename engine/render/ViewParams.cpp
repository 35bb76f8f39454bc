/*
 * Offsets the default camera from an active Player's position along world axes, ignoring its
 * rotation; an inactive one counts as missing.
 */
#include "engine/render/ViewParams.h"

#include "engine/core/World.h"

namespace engine {

ViewParams ViewParams::Default(World& world) {
    ViewParams v;
    Vector3 target{0, 0, 0};
    if (GameObject* player = world.Find("Player"); player && player->activeInHierarchy())
        target = player->transform().position();
    v.cameraPosition = target + Vector3(0, 5, -9);
    return v;
}

}  // namespace engine
