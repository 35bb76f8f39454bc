#pragma once
// A pre-fractured model on a smashable volume: the intact model and a holder of loose pieces,
// each with its own body. Explode shows the pieces and throws them apart; every activation
// after start-up puts them back, so a tile that leaps forward brings the model back whole.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace lt {

class DestructFracture : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> whole;
    engine::Ref<engine::GameObject> piecesParent;
    std::vector<engine::Ref<engine::Rigidbody>> pieces;

    void Start() override;
    void OnEnable() override;
    // Shows the pieces and pushes each with an explosion of `force` from `origin`
    // (full strength at any distance).
    void Explode(float force, const engine::Vector3& origin);
    void Restore();
    bool exploded = false;

  private:
    std::vector<engine::Vector3> piecePos_;
    bool recorded_ = false;
};

}  // namespace lt
