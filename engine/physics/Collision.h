#pragma once
// What a contact callback hears about the other side of a touch.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    // Points from the other collider towards this one.
    Vector3 normal{0};
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter/Exit. The pointers stay valid for the callback
// only; keep a Ref<> to hold on to anything past it.
struct Collision {
    // The other collider.
    Collider* collider = nullptr;
    // The other rigidbody's object when it has one, else the other collider's object.
    GameObject* gameObject = nullptr;
    // The other collider's rigidbody, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other side minus this side's, taken before the impact was resolved.
    Vector3 relativeVelocity{0};
    // Empty on exit.
    std::vector<ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
