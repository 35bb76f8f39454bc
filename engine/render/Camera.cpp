/*
 * Sets the camera's projection values, ignoring non-finite input and clamping the rest.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
    nearClipPlane = std::max(nearPlane, 0.01f);
    // A near of 5 with a far of 2 gives a far of about 5.01.
    farClipPlane = std::max(farPlane, nearClipPlane + 0.01f);
}

}  // namespace engine
