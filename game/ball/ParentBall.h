#pragma once
// The root of the ball object. It carries the photo-mode camera rig's references and
// hands them to the game state at start-up. A root built without them takes the scene's rig
// by its name, "photoModeCameraParent".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace lt {

class ParentBall : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> photoModeCameraParent;
    engine::Ref<engine::Camera> photoModeCamera;
    void Start() override;
    // Hands the rig to the game state; the ball's builder calls it too, since the ball waits
    // hidden (and unstarted) until its first throw.
    void Register();

    // The last ones registered in the running world (photo mode reads them until the
    // game state has its own fields for them).
    static engine::GameObject* RegisteredParent();
    static engine::Camera* RegisteredCamera();
};

}  // namespace lt
