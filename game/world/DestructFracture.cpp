/*
 * Swaps an intact model for loose pieces and back again. Start records where the pieces sit, and
 * Restore relies on those records to undo Explode.
 */
#include "game/world/DestructFracture.h"

#include "engine/core/Transform.h"

namespace lt {

void DestructFracture::Start() {
    piecePos_.clear();
    for (auto& p : pieces) {
        auto* b = p.get();
        // An empty reference still gets an entry, so both lists keep the same indexes.
        piecePos_.push_back(b ? b->transform().localPosition() : engine::Vector3{0, 0, 0});
    }
    recorded_ = true;
}

void DestructFracture::OnEnable() {
    if (recorded_) Restore();
}

void DestructFracture::Explode(float force, const engine::Vector3& origin) {
    exploded = true;
    if (auto* w = whole.get()) w->SetActive(false);
    // The holder is activated before the push so that the bodies are active when the force
    // arrives.
    if (auto* holder = piecesParent.get()) holder->SetActive(true);
    for (auto& p : pieces)
        if (auto* b = p.get()) {
            b->WakeUp();
            b->AddExplosionForce(force, origin, 0.0f, 0.0f, engine::ForceMode::Force);
        }
}

void DestructFracture::Restore() {
    exploded = false;
    const engine::Quaternion identity{1, 0, 0, 0};
    for (size_t i = 0; i < pieces.size() && i < piecePos_.size(); ++i) {
        auto* b = pieces[i].get();
        if (!b) continue;
        b->transform().SetLocalPosition(piecePos_[i]);
        // Rotations are not recorded, so pieces must be authored unrotated under their parent.
        b->transform().SetLocalRotation(identity);
        b->SetVelocity({0, 0, 0});
        b->SetAngularVelocity({0, 0, 0});
    }
    if (auto* holder = piecesParent.get()) holder->SetActive(false);
    if (auto* w = whole.get()) w->SetActive(true);
}

}  // namespace lt
