/*
 * Shows its child on the CallEnable message and hides it again when the ball enters, which also
 * sets off the explosion, the coins and the feedback.
 */
#include "game/world/InteractionObject.h"

#include "engine/core/Transform.h"
#include "game/core/Vessa.h"
#include "game/world/DestructReward.h"

namespace lt {

void InteractionObject::Awake() {
    RegisterMessage("CallEnable", [this](const engine::MessageArg&) { CallEnable(); });
}

void InteractionObject::OnEnable() {
    if (auto* a = appear.get()) a->Play(APPEAR_STATE);
}

void InteractionObject::CallEnable() {
    if (auto* c = child.get()) c->SetActive(true);
    Vessa::Log("Muncul");
}

void InteractionObject::Break() {
    if (auto* c = child.get()) c->SetActive(false);
}

void InteractionObject::OnTriggerEnter(engine::Collider& other) {
    // Past this test each entry pays, whether or not the child is still shown.
    if (!other.gameObject().CompareTag("Ball")) return;
    ++contacts;
    Break();
    SpawnExplodeEffect(other.transform().position());
    PayHitReward();
    PlaySmashFeedback();
}

}  // namespace lt
