#pragma once
// A smashable object with one child that the ball knocks away: the contact hides the child
// and pays the hit reward without counting a hit. Its appear animation shows the child
// again (CallEnable is the animation's event), and that animation replays whenever the
// object is shown, so a tile that leaps forward brings the child back.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace lt {

class InteractionObject : public engine::Behaviour {
  public:
    static constexpr const char* APPEAR_STATE = "Appear";
    engine::Ref<engine::GameObject> child;
    engine::Ref<engine::Animator> appear;  // optional: plays APPEAR_STATE on activation

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void CallEnable();
    void Break();

    int contacts = 0;  // ball entries handled, for tests
};

}  // namespace lt
