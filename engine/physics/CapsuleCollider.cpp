/*
 * Builds a Bullet capsule along one local axis and computes its volume. Both go through Scaled, so
 * shape and volume agree on the same world-size dimensions. Setters reject bad input, keep the old
 * value and otherwise flag the shape as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kMinRadius = 1e-4f;

struct Dims {
    float radius;
    float cylinder;  // between the cap centres
};

// A capsule can't be stretched unevenly across its axis, so the larger of the two cross scales
// sets the radius.
Dims Scaled(float radius, float height, int axis, const Vector3& scale) {
    const Vector3 a = glm::abs(scale);
    const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    const float along = a[axis];
    const float r = std::max(radius * across, kMinRadius);
    // Height includes the caps, so they are subtracted: radius 0.5 and height 2 leave a cylinder
    // of 1. A height below the diameter gives 0, a sphere.
    return {r, std::max(height * along - 2.0f * r, 0.0f)};
}
}  // namespace

void CapsuleCollider::SetRadius(float r) {
    if (!std::isfinite(r)) {
        Log::Warning("physics: capsule radius must be finite; kept the old value");
        return;
    }
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!std::isfinite(h)) {
        Log::Warning("physics: capsule height must be finite; kept the old value");
        return;
    }
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis indexes the scale vector in Scaled, so it must stay in range.
    if (axis < 0 || axis > 2) {
        Log::Warning("physics: capsule direction must be 0, 1 or 2; kept the old value");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
    const Dims d = Scaled(radius_, height_, direction_, lossyScale);
    switch (direction_) {
        case 0:
            return new btCapsuleShapeX(d.radius, d.cylinder);
        case 2:
            return new btCapsuleShapeZ(d.radius, d.cylinder);
        default:
            return new btCapsuleShape(d.radius, d.cylinder);
    }
}

float CapsuleCollider::Volume(const Vector3& lossyScale) const {
    const Dims d = Scaled(radius_, height_, direction_, lossyScale);
    // Cylinder plus two half-sphere caps, with pi r squared factored out.
    return math::PI * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

}  // namespace engine
