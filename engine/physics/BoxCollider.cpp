/*
 * Turns a local box size and the object's world scale into a Bullet shape and a volume. A size
 * change is only stored and flagged through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float kMinHalfExtent = 1e-4f;
}

void BoxCollider::SetSize(const Vector3& s) {
    if (!bullet::Finite(s)) {
        Log::Warning("physics: box size must be finite; kept the old value");
        return;
    }
    size_ = glm::abs(s);
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& lossyScale) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box from having
    // zero thickness.
    const Vector3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, Vector3(kMinHalfExtent));
    auto* box = new btBoxShape(bullet::ToBt(half));
    // The margin sits inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

// No floor here, so a box with a zero side has volume 0.
float BoxCollider::Volume(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(size_ * lossyScale);
    return s.x * s.y * s.z;
}

}  // namespace engine
