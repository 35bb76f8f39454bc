/*
 * Keeps a collider's registration with the physics world in step with its state. Lifecycle
 * callbacks and SetEnabled change a flag, then RefreshRegistration acts only if the wanted state
 * differs from the present one. Shape edits reach the physics world only while registered.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Without this the physics world could keep a pointer to a freed collider.
    if (world_) world_->Unregister(this);
}

void Collider::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    RefreshRegistration();
}

void Collider::SetIsTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    if (!bullet::Finite(c)) {
        Log::Warning("physics: collider centre must be finite; kept the old value");
        return;
    }
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) {
        // Queued changes are applied first so that body_ is current when read.
        world_->ApplyChanges();
        return body_;
    }
    // Not simulated now: the body it would join.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    live_ = true;
    RefreshRegistration();
}

void Collider::OnDisable() {
    live_ = false;
    RefreshRegistration();
}

void Collider::OnDestroy() {
    live_ = false;
    RefreshRegistration();
}

void Collider::RefreshRegistration() {
    // A collider switched off by SetEnabled stays out even when its object becomes active. world_
    // serves as the registered mark.
    const bool want = live_ && enabled_ && !IsDestroyed();
    if (want && !world_)
        gameObject().world().physics().Register(this);
    else if (!want && world_)
        world_->Unregister(this);
}

void Collider::ShapeChanged() {
    if (world_) world_->Invalidate(this);
}

}  // namespace engine
