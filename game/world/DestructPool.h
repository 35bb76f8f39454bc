#pragma once
// Puts a destructible item's pieces back, and the whole piece on show, each time the item
// is shown again after its start-up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace lt {

class DestructPool : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<engine::Vector3> piecesPosOri;
    engine::Ref<engine::GameObject> wholePiece;
    engine::Vector3 wholePiecePosOri{0, 0, 0};
    engine::Ref<engine::GameObject> piecesParent;
    bool FirstStart = true;

    void Start() override;
    void OnEnable() override;
    void ResetPiece();
};

}  // namespace lt
