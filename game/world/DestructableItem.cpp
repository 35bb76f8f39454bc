#include "game/world/DestructableItem.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/world/DestructReward.h"

namespace lt {

void DestructableItem::OnEnable() {
    isHit = true;
    transform().SetLocalPosition({0, 0, 0});
}

void DestructableItem::Break() {
    auto* whole = wholePiece.get();
    if (whole) {
        whole->SetActive(false);
        pos = whole->transform().localPosition();
        rot = whole->transform().localRotation();
    }
    if (auto* pieces = pieceParent.get()) {
        pieces->transform().SetLocalPosition(pos);
        pieces->transform().SetLocalRotation(rot);
        pieces->SetActive(true);
    }
}

void DestructableItem::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    ++contacts;
    const engine::Vector3 at = other.transform().position();
    SpawnDestructionEffect(at);
    Break();
    // The search is centred on the whole piece's local position taken as a world point, as
    // the item was authored; a missing body is skipped.
    const float r = radius > 0 ? radius : 1.0f;
    const auto found = engine::Physics::OverlapSphere(pos, r);
    SpawnExplodeEffect(at);
    for (engine::Collider* c : found) {
        if (!c) continue;
        if (auto* body = c->attachedRigidbody()) body->AddExplosionForce(power * 10.0f, pos, r / r, upward);
    }
    // The coins and both hit counters of one hit: one commit.
    engine::PlayerPrefs::Batch batch;
    PayHitReward();
    PlaySmashFeedback();
    CountHit();
}

}  // namespace lt
