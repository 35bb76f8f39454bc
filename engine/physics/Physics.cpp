/*
 * Forwards each static call to the physics of the current world, looked up anew every time. With
 * no current world, getters return defaults, setters do nothing and queries find nothing, so
 * callers need no check of their own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

namespace {
PhysicsWorld* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->physics() : nullptr;
}
}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* p = Current();
    return p ? p->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    // Gravity is set on the current world alone; without one the value is dropped, not kept for a
    // later world.
    if (PhysicsWorld* p = Current()) p->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* p = Current();
    return p ? p->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* p = Current()) p->queriesHitTriggers = hit;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(center, radius, layerMask, q) : std::vector<Collider*>{};
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* p = Current();
    // With no world the right side is skipped and hit stays untouched, so read it only after true.
    return p && p->Raycast(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The null hit pointer asks only whether something was struck.
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, nullptr, maxDistance, layerMask, q);
}

}  // namespace engine
