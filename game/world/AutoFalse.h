#pragma once
// Animation-event targets on the carrying bird: end the carry, hide the bird.
#include "engine/core/Component.h"

namespace lt {

class AutoFalse : public engine::Behaviour {
  public:
    void Awake() override;
    void StopBoosting();
    void SetFalse();
};

}  // namespace lt
