#pragma once
// Draws a primitive shape in a flat colour, lit by the scene's light. The shape fills `size`
// (local units, before the transform's scale) around `center`: a box, an ellipsoid, a cylinder
// or cone standing on y, a capsule along y (radius from the smaller of x and z), or a plane
// in x-z. An object with a MeshRenderer is not drawn by the collider view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    enum class Primitive { Box, Sphere, Cylinder, Cone, Capsule, Plane };

    Primitive primitive = Primitive::Box;
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};
    Color color = Color::White();
    // Light of its own, 0..1: 0 is lit only by the scene, 1 shows the full colour whatever the
    // light (clouds, glows).
    float emission = 0.0f;
    bool visible = true;
    // Scenery that seldom if ever moves: a renderer may keep what it built for it between frames.
    bool isStatic = false;

    // The local-to-world map of the unit primitive (centred, size 1) for this renderer.
    Matrix4 PrimitiveMatrix() const;
};

}  // namespace engine
