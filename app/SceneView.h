#pragma once
// The frame's view for the renderer, taken from the scene's camera, light and fog.
#include "engine/render/ViewParams.h"

namespace app {

// The active engine::Camera (the follow camera's child) and its pose, the scene's light and
// the world's fog; ViewParams::Default where the scene has none of them.
engine::ViewParams SceneView(engine::World& world);

}  // namespace app
