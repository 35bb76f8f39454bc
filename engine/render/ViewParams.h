#pragma once
// What the renderer needs of the camera and the scene's lighting for one frame.
#include "engine/core/Math.h"

namespace engine {

class World;

struct ViewParams {
    Color background{0.53f, 0.78f, 0.95f, 1};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    // The camera looks along its rotated +z, y up (the world's left-handed convention).
    Vector3 cameraPosition{0, 5, -9};
    Quaternion cameraRotation = math::Euler(18, 0, 0);
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 30;  // linear fog, world units from the camera
    float fogEnd = 300;
    Color lightColor{1, 0.96f, 0.9f, 1};
    // The direction the light travels (from the sun towards the ground).
    Vector3 lightDirection{-0.3f, -1, 0.45f};
    float lightIntensity = 0.8f;
    Color ambient{0.36f, 0.38f, 0.44f, 1};
    // Draws solid colliders of objects that carry no MeshRenderer, so bare prefabs show.
    bool drawColliders = true;

    // Sky-blue view from behind and above the thrower ("Player"), or the origin without one.
    static ViewParams Default(World& world);
};

}  // namespace engine
