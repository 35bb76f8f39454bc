#include "app/SceneView.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace app {

engine::ViewParams SceneView(engine::World& world) {
    engine::ViewParams v = engine::ViewParams::Default(world);
    // The game's follow camera first (photo mode's camera waits inactive elsewhere in the scene).
    engine::Camera* cam = nullptr;
    if (lt::GameManager* gm = lt::GameManager::Instance()) {
        cam = gm->isPhotoMode && gm->photoModeCamera ? gm->photoModeCamera.get() : gm->camC.get();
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
        // The scene's fog reaches most of the way out to the far plane.
        v.fogStart = 40;
        v.fogEnd = std::max(v.fogStart + 1, v.farClip * 0.8f);
    }
    return v;
}

}  // namespace app
