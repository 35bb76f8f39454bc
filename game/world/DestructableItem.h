#pragma once
// An item on a tile that the ball blows apart: the whole piece is swapped for loose pieces,
// nearby bodies are pushed, and the smash pays the hit reward and counts a hit. It has no
// used-up state: every entry of the ball pays again until the tile brings it back whole.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace lt {

class DestructableItem : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> wholePiece;
    engine::Ref<engine::GameObject> pieceParent;
    engine::Vector3 pos{0, 0, 0};
    engine::Quaternion rot{1, 0, 0, 0};
    bool isHit = false;
    float radius = 4.0f;  // must stay above 0: the explosion radius is radius / radius
    float power = 30.0f;  // the force applied is power * 10
    float upward = 0.5f;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Break();
    void Explode() {}

    int contacts = 0;  // ball entries handled, for tests
};

}  // namespace lt
