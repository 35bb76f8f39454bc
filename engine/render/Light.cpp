/*
 * Aims a light by setting its owner's rotation, built as the shortest turn from +z to the wanted
 * direction.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::SetDirection(const Vector3& d) {
    const float len = glm::length(d);
    if (!std::isfinite(len) || len < 1e-6f) return;
    const Vector3 to = d / len;
    const Vector3 from(0, 0, 1);
    const float c = glm::dot(from, to);
    Quaternion q;
    // Near -z both 1 + c and the cross product approach zero, leaving nothing to normalise.
    if (c < -0.9999f)
        q = Quaternion(0, 0, 1, 0);  // half a turn about y
    else
        q = glm::normalize(Quaternion(1.0f + c, glm::cross(from, to)));
    transform().SetRotation(q);
}

}  // namespace engine
