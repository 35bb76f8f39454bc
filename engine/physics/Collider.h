#pragma once
// Base of the collider components. A collider joins the nearest Rigidbody on its
// object or a parent (as one part of that body's compound shape); without one it
// is static and follows its Transform whenever that moves. World scale applies.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct PhysicsWorldImpl;

class Collider : public Component {
  public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);

    // A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes back.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);

    // Null means the default surface: friction 0.6, bounciness 0.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> m) { material_ = std::move(m); }

    // Centre of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    // The body this collider is part of, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    // Friction and bounciness this collider brings to a contact.
    float Friction() const { return material_ ? material_->dynamicFriction : 0.6f; }
    float Bounciness() const { return material_ ? material_->bounciness : 0.0f; }
    float RollingFriction() const { return material_ ? material_->rollingFriction : 0.0f; }

    // The physics world drives registration from the object's activity; the
    // component's own flag is enabled()/SetEnabled.
    bool IsEnabledSelf() const final { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider();  // out of line: the Bullet members are incomplete here
    // The shape in world units for the object's world scale; owned by the caller.
    virtual btCollisionShape* CreateShape(const Vector3& lossyScale) const = 0;
    // Volume at that scale, to weigh the parts of a body for its centre of mass.
    virtual float Volume(const Vector3& lossyScale) const = 0;
    // Shape values changed: rebuild before the next step.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void RefreshRegistration();

    bool enabled_ = true;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;
    Vector3 center_{0};

    // Physics-side state, managed by PhysicsWorldImpl.
    bool live_ = false;  // between OnEnable and OnDisable
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
    bool inWorld_ = false;
    bool queued_ = false;
    uint64_t stamp_ = 0;
    Vector3 scale_{1};
    Vector3 relPosition_{0};  // pose relative to the body's centre of mass
    Quaternion relRotation_{1, 0, 0, 0};
    GameObject* parentAtSync_ = nullptr;
};

}  // namespace engine
