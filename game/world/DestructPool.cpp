/*
 * Records the local positions of an item's pieces and whole piece in Start, then puts everything
 * back there, unrotated, on each later OnEnable. piecesPosOri runs parallel to pieces by index, so
 * ResetPiece depends on Start having filled it.
 */
#include "game/world/DestructPool.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace lt {

void DestructPool::Start() {
    piecesPosOri.clear();
    for (auto& p : pieces) {
        auto* g = p.get();
        // An empty reference still takes a slot, so position i keeps belonging to pieces[i].
        piecesPosOri.push_back(g ? g->transform().localPosition() : engine::Vector3{0, 0, 0});
    }
    if (auto* w = wholePiece.get()) wholePiecePosOri = w->transform().localPosition();
    FirstStart = false;
}

void DestructPool::OnEnable() {
    // The first activation comes before start-up has recorded anything.
    if (!FirstStart) ResetPiece();
}

void DestructPool::ResetPiece() {
    const engine::Quaternion identity{1, 0, 0, 0};
    for (size_t i = 0; i < pieces.size() && i < piecesPosOri.size(); ++i) {
        auto* g = pieces[i].get();
        if (!g) continue;
        g->transform().SetLocalPosition(piecesPosOri[i]);
        g->transform().SetLocalRotation(identity);
        // A piece keeps its speed across a hide; still it starts its next break at rest.
        if (auto* body = g->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
    }
    if (auto* w = wholePiece.get()) {
        w->transform().SetLocalPosition(wholePiecePosOri);
        w->transform().SetLocalRotation(identity);
    }
    if (auto* holder = piecesParent.get()) {
        // The holder goes to the whole piece's recorded place, because no position of its own is
        // recorded.
        holder->transform().SetLocalPosition(wholePiecePosOri);
        holder->transform().SetLocalRotation(identity);
        holder->SetActive(false);
    }
    if (auto* w = wholePiece.get()) w->SetActive(true);
}

}  // namespace lt
