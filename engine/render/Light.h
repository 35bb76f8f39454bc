#pragma once
// A directional light as data: colour and intensity here; it shines along its owner's
// forward axis, so animating the transform turns the light.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
  public:
    Color color = Color::White();
    float intensity = 1.0f;

    // World direction the light shines along (the owner's forward).
    Vector3 direction() const;
    // Turns the owner to shine along d; a zero or non-finite vector changes nothing.
    void SetDirection(const Vector3& d);
};

}  // namespace engine
