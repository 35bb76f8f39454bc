#include "app/SceneView.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace app {

engine::ViewParams SceneView(engine::World& world) {
    // The default view looks the player up by name through the whole scene: only without a camera.
    engine::ViewParams v;
    // The game's follow camera first (photo mode's camera waits inactive elsewhere in the scene).
    engine::Camera* cam = nullptr;
    if (lt::GameManager* gm = lt::GameManager::Instance()) {
        cam = gm->isPhotoMode() && gm->photoModeCamera ? gm->photoModeCamera.get() : gm->camC.get();
        if (cam && !cam->gameObject().activeInHierarchy()) cam = nullptr;
    }
    if (!cam) cam = world.FindObjectOfType<engine::Camera>();
    if (cam) {
        v.background = cam->backgroundColor;
        v.fieldOfView = cam->fieldOfView;
        v.nearClip = cam->nearClipPlane;
        v.farClip = cam->farClipPlane;
        v.cameraPosition = cam->transform().position();
        v.cameraRotation = cam->transform().rotation();
    } else {
        v = engine::ViewParams::Default(world);
    }
    engine::Light* light = nullptr;
    if (lt::GameManager* gm = lt::GameManager::Instance()) light = gm->lg.get();
    if (!light) light = world.FindObjectOfType<engine::Light>();
    if (light) {
        v.lightColor = light->color;
        v.lightIntensity = light->intensity;
        v.lightDirection = light->direction();
    }
    v.fog = engine::RenderSettings::fog();
    if (v.fog) {
        v.fogColor = engine::RenderSettings::fogColor();
        // The fog thickens over the five tiles ahead and hides the land beyond them; seen from
        // high up it reaches farther, so the ground below stays in view.
        v.fogStart = 40;
        const float reach = 480.0f + 1.5f * std::max(0.0f, v.cameraPosition.y);
        v.fogEnd = std::max(v.fogStart + 1, std::min(v.farClip * 0.8f, reach));
    }
    return v;
}

}  // namespace app
