/*
 * Turns a radius and a world scale into a Bullet sphere shape and a volume. CreateShape and Volume
 * both use ScaledRadius, so they agree on the effective size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kMinRadius = 1e-4f;

// Scale signs are dropped: radius 0.5 with scale (1, -3, 2) gives 1.5. The floor keeps a zero
// radius or scale from producing a zero-sized shape.
float ScaledRadius(float r, const Vector3& s) {
    const Vector3 a = glm::abs(s);
    return std::max(r * std::max({a.x, a.y, a.z}), kMinRadius);
}
}  // namespace

void SphereCollider::SetRadius(float r) {
    if (!std::isfinite(r)) {
        Log::Warning("physics: sphere radius must be finite; kept the old value");
        return;
    }
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& lossyScale) const {
    return new btSphereShape(ScaledRadius(radius_, lossyScale));
}

float SphereCollider::Volume(const Vector3& lossyScale) const {
    const float r = ScaledRadius(radius_, lossyScale);
    return 4.0f / 3.0f * math::PI * r * r * r;
}

}  // namespace engine
