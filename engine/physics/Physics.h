/*
 * Declares stateless calls whose settings and results come from whichever world is current. The
 * queries share layer masks, one bit per layer, and differ in their defaults.
 */
#pragma once
// Static front over the current world's physics, as game code calls it.
#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
  public:
    static constexpr int AllLayers = -1;
    // Layer 2 as a mask, value 4.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every bit except layer 2, so raycasts skip that layer unless a mask is passed, while
    // OverlapSphere starts from all layers.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Chosen when the third argument is a distance or absent, for callers that need no hit
    // details.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
