#pragma once
// A simulated body. It gathers the colliders on its object and its children into
// one shape; its centre of mass is the volume-weighted centre of those colliders.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsWorldImpl;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about, in world space.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & 0x7Eu);
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// Discrete can let a fast small body pass through thin geometry in one step;
// the continuous modes sweep it.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    // Moved only by its Transform or MovePosition; pushes dynamic bodies, never pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);
    // The continuous modes: a step longer than the threshold is swept with a sphere of the
    // radius from the centre of mass, and stops at the first surface met. 0 (the default)
    // takes them from the colliders: half and nine tenths of the thinnest half-extent.
    float ccdMotionThreshold() const { return ccdMotionThreshold_; }
    void SetCcdMotionThreshold(float units);
    float ccdSweptSphereRadius() const { return ccdSweptSphereRadius_; }
    void SetCcdSweptSphereRadius(float units);
    // Spin is clamped to this many radians per second, as in Unity (default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Pose of the body as the physics sees it.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from the centre of a sphere of the given radius, falling off
    // linearly to nothing at its edge (radius 0: full force anywhere). The
    // direction runs from the centre, lowered by upwardsModifier, to the centre of mass.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Kinematic: moves there over the next step, pushing what is in the way.
    // Dynamic: teleports there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    // The Bullet body when registered and built, else null.
    btRigidBody* Ready() const;
    void ApplyForceInternal(const Vector3& force, const Vector3* at, ForceMode mode);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float ccdMotionThreshold_ = 0;
    float ccdSweptSphereRadius_ = 0;
    float maxAngularVelocity_ = 7.0f;
    Vector3 velocity_{0};  // kept while unregistered
    Vector3 angularVelocity_{0};

    // Physics-side state, managed by PhysicsWorldImpl.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> solids_;    // compound children, in child order
    std::vector<Collider*> triggers_;  // trigger colliders riding on this body
    bool inWorld_ = false;
    bool dirty_ = false;
    Vector3 comLocal_{0};  // centre of mass in the body's rotated frame, world units
    uint64_t stamp_ = 0;
    Vector3 scale_{1};
    float dampingDt_ = 0;
    int depth_ = 0;
    bool movePending_ = false;
    bool rotatePending_ = false;
    Vector3 movePosition_{0};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 stepStartVelocity_{0};
};

}  // namespace engine
