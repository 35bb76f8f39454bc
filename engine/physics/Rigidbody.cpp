/*
 * Drives one simulated body through two routes: with a world set, calls read or change its Bullet
 * body, and without one they fall back on stored velocities or the Transform. Setters that change
 * how the body is built store the value and call Invalidate; Ready applies such pending changes
 * before handing the body out, so forces meet current mass and centre of mass. Non-finite input is
 * rejected or replaced before it reaches Bullet. Kinematic bodies ignore forces, and velocities
 * set on them are only stored.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::Finite;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Zeroes the frozen components of v; position chooses which set of flags counts. With
// FreezePositionY, (3, 4, 5) becomes (3, 0, 5) as a velocity but is untouched as a spin.
Vector3 Mask(RigidbodyConstraints c, const Vector3& v, bool position) {
    using RC = RigidbodyConstraints;
    const RC x = position ? RC::FreezePositionX : RC::FreezeRotationX;
    const RC y = position ? RC::FreezePositionY : RC::FreezeRotationY;
    const RC z = position ? RC::FreezePositionZ : RC::FreezeRotationZ;
    return Vector3(HasAny(c, x) ? 0.f : v.x, HasAny(c, y) ? 0.f : v.y, HasAny(c, z) ? 0.f : v.z);
}

// Returns true when the caller must drop the value. A single NaN would otherwise spread through
// the solver to bodies in contact.
bool Reject(const Vector3& v, const char* what) {
    if (Finite(v)) return false;
    Log::Warning(std::string("physics: ") + what + " must be finite; ignored");
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
    gameObject().world().physics().Register(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(this);
}

// Applies pending changes before reading body_, so callers should fetch the body here just before
// using it. Null means there is nothing to act on.
btRigidBody* Rigidbody::Ready() const {
    if (!world_) return nullptr;
    world_->ApplyChanges();
    return body_.get();
}

void Rigidbody::SetMass(float m) {
    if (!std::isfinite(m) || m <= 0) {
        Log::Warning("physics: mass must be positive and finite; using the smallest mass instead");
        // Bullet treats zero mass as a static body, so the floor keeps the body dynamic.
        m = 1e-7f;
    }
    mass_ = std::max(m, 1e-7f);
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
    // Goes back to the initial 0 instead of calling Invalidate, so a drag change asks for no body
    // update.
    dampingDt_ = 0;
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
    dampingDt_ = 0;
}

void Rigidbody::SetUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (isKinematic_ == k) return;
    isKinematic_ = k;
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    if (constraints_ == c) return;
    constraints_ = c;
    // Stored speed on a newly frozen axis is dropped, not saved for when the constraint is lifted.
    velocity_ = Mask(c, velocity_, true);
    angularVelocity_ = Mask(c, angularVelocity_, false);
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    if (detection_ == m) return;
    detection_ = m;
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetCcdMotionThreshold(float units) {
    // Negative or non-finite input becomes 0, which selects the size derived from the colliders
    // rather than turning the sweep off.
    ccdMotionThreshold_ = std::isfinite(units) ? std::max(units, 0.0f) : 0.0f;
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetCcdSweptSphereRadius(float units) {
    ccdSweptSphereRadius_ = std::isfinite(units) ? std::max(units, 0.0f) : 0.0f;
    if (world_) world_->Invalidate(this);
}

void Rigidbody::SetMaxAngularVelocity(float w) {
    maxAngularVelocity_ = std::isfinite(w) ? std::max(w, 0.0f) : 7.0f;
}

Vector3 Rigidbody::velocity() const {
    // The solver changes velocity during a step, so a registered body is asked directly; velocity_
    // may lag behind it.
    return world_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Reject(v, "velocity")) return;
    velocity_ = Mask(constraints_, v, true);
    if (!world_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(velocity_));
    // Bullet does not integrate a sleeping body, so without this the new velocity would have no
    // effect.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Reject(w, "angular velocity")) return;
    // Masking comes before the clamp so frozen axes don't use up the limit: (6, 8, 0) with Y
    // frozen has length 6 and passes a limit of 7, while clamping first would cut X to 4.2.
    Vector3 v = Mask(constraints_, w, false);
    const float len = glm::length(v);
    if (len > maxAngularVelocity_) v *= maxAngularVelocity_ / len;
    angularVelocity_ = v;
    if (!world_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(v));
    body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!world_) return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
    // Despite its name, the Bullet call takes an offset from the centre of mass along world axes,
    // hence the subtraction without a rotation.
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (!world_) return transform().position();
    const btTransform& t = body_->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
    // object's position. Origin (0, 5, 0) with offset (0, 1, 0) gives (0, 4, 0) unrotated, and (0,
    // 6, 0) after a half turn about Z.
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * comLocal_;
}

Quaternion Rigidbody::rotation() const {
    if (!world_) return transform().rotation();
    return ToGlm(body_->getWorldTransform().getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = Ready()) return ToGlm(b->getCenterOfMassPosition());
    return transform().position();
}

void Rigidbody::ApplyForceInternal(const Vector3& force, const Vector3* at, ForceMode mode) {
    if (Reject(force, "force") || (at && Reject(*at, "force position"))) return;
    btRigidBody* b = Ready();
    if (!b || isKinematic_) return;
    btVector3 f = ToBt(force);
    const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Bullet divides by mass, so multiplying first cancels it: a VelocityChange of 3 on mass 2 is
    // an impulse of 6, which adds 3.
    if (scaleByMass) f *= mass_;
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (at) {
        // Bullet wants the lever arm from the centre of mass; an off-centre push also turns the
        // body.
        const btVector3 rel = ToBt(*at) - b->getCenterOfMassPosition();
        impulse ? b->applyImpulse(f, rel) : b->applyForce(f, rel);
    } else {
        impulse ? b->applyCentralImpulse(f) : b->applyCentralForce(f);
    }
    b->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ApplyForceInternal(force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    ApplyForceInternal(rotation() * force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    ApplyForceInternal(force, &position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Reject(torque, "torque")) return;
    btRigidBody* b = Ready();
    if (!b || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia times it.
            const btMatrix3x3& r = b->getWorldTransform().getBasis();
            // Right to left: turn t into body axes, where the inertia is diagonal, scale it, and
            // turn it back. Unrotated with inertia (2, 4, 8), an acceleration of 3 about Y needs a
            // torque of 12.
            b->applyTorque(r.scaled(b->getLocalInertia()) * r.transpose() * t);
            break;
        }
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the per-axis angular factor that Bullet's
            // torque calls apply, so it is multiplied in here.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier) || Reject(explosionPosition, "explosion position"))
        return;
    if (!Ready() || isKinematic_) return;
    const Vector3 com = worldCenterOfMass();
    const float distance = glm::length(com - explosionPosition);
    float falloff = 1.0f;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        // Strength uses the distance to the real centre: force 100, radius 10 and distance 4 leave
        // 60.
        falloff = 1.0f - distance / explosionRadius;
    }
    Vector3 origin = explosionPosition;
    // Lowering the origin tilts the push without changing its strength. A body 3 units away along
    // X with a modifier of 4 is pushed along (0.6, 0.8, 0).
    origin.y -= upwardsModifier;
    Vector3 dir = com - origin;
    const float len = glm::length(dir);
    // A centre of mass on the origin has no direction, so push straight up instead of dividing by
    // zero.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Ready();
    if (!b || isKinematic_) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Ready(); b && !isKinematic_) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Ready();
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (Reject(p, "position")) return;
    if (!world_) {
        transform().SetPosition(p);
        return;
    }
    // Only records the target, so position() keeps its old value for now and a later call replaces
    // this one.
    movePending_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        glm::length(q) < 1e-6f) {
        Log::Warning("physics: rotation must be a finite, non-zero quaternion; ignored");
        return;
    }
    if (!world_) {
        transform().SetRotation(q);
        return;
    }
    rotatePending_ = true;
    // Scaled quaternions stand for the same rotation, so (2, 0, 0, 0) is stored as (1, 0, 0, 0);
    // the length check above keeps this division sound.
    moveRotation_ = glm::normalize(q);
}

}  // namespace engine
