#include "game/world/FarGround.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"

namespace lt {

void FarGround::LateUpdate() {
    auto* gm = GameManager::Instance();
    engine::Camera* cam = gm ? gm->camC.get() : nullptr;
    if (!cam) return;  // no camera yet (tests, tools): the ground stays where it is
    const engine::Vector3 at = cam->transform().position();
    transform().SetPosition({at.x, TOP, at.z});
}

}  // namespace lt
