#pragma once
// Rigid-body world on Bullet, owned by the World. Each fixed step it pushes
// moved Transforms into Bullet, steps once, writes dynamic bodies back, works out
// which collider pairs began or stopped touching and delivers the callbacks.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class Transform;
struct PhysicsWorldImpl;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of dt seconds, then trigger and collision callbacks.
    void Step(float dt);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    // Whether queries see triggers when asked with UseGlobal.
    bool queriesHitTriggers = true;

    // Colliders whose shapes touch or overlap the sphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = -1,
                                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Nearest hit along the ray within maxDistance.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = -1,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Registration, driven by the components' OnEnable/OnDisable.
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);
    // A collider's shape or trigger flag changed; a body's kind or mass changed.
    void Invalidate(Collider* c);
    void Invalidate(Rigidbody* rb);
    // Brings Bullet up to date with pending registrations and shape changes.
    void ApplyChanges();

    int bodyCount() const;
    int colliderCount() const;

  private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
