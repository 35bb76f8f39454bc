#pragma once
// A camera as data: the renderer reads its pose from the owner's transform and the
// projection and clear colour from here.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Clamped so a bad setting never yields a degenerate projection.
    void SetFieldOfView(float degrees);
    void SetClipPlanes(float nearPlane, float farPlane);
};

}  // namespace engine
