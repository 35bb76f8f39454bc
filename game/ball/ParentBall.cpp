/*
 * Resolves the photo camera rig and publishes it twice: to the game state, if there is one, and to
 * a static record that the static getters read. Register may run repeatedly, as references already
 * found are kept.
 */
#include "game/ball/ParentBall.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"

namespace lt {

namespace {
struct Registered {
    // Ties the record to the world that wrote it, so a later world gets null instead of the
    // earlier one's rig.
    uint64_t world = 0;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::Camera> camera;
};
Registered& Reg() {
    static Registered r;
    return r;
}
bool SameWorld() {
    auto* w = engine::World::CurrentOrNull();
    return w && w->id() == Reg().world;
}
}  // namespace

void ParentBall::Start() {
    Register();
}

void ParentBall::Register() {
    if (!photoModeCameraParent) photoModeCameraParent = gameObject().world().Find("photoModeCameraParent");
    if (!photoModeCamera)
        if (engine::GameObject* rig = photoModeCameraParent.get())
            photoModeCamera = rig->GetComponentInChildren<engine::Camera>(true);
    // Without a game state this step is skipped, but the record below is still written.
    if (GameManager* gm = GameManager::Instance()) {
        gm->photoModeCameraParent = photoModeCameraParent;
        gm->photoModeCamera = photoModeCamera;
    }
    Registered& r = Reg();
    r.world = gameObject().world().id();
    r.parent = photoModeCameraParent;
    r.camera = photoModeCamera;
}

engine::GameObject* ParentBall::RegisteredParent() {
    return SameWorld() ? Reg().parent.get() : nullptr;
}
engine::Camera* ParentBall::RegisteredCamera() {
    return SameWorld() ? Reg().camera.get() : nullptr;
}

}  // namespace lt
