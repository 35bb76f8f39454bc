#pragma once
// The sky zone: sticks to the ball while the ball is high (the ball sets and clears
// isSkyObject by its height).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lt {

class FollowBall : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    bool isSkyObject = true;
    void Update() override;
};

}  // namespace lt
