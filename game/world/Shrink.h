#pragma once
// Animation-event target of anything that pops in.
#include "engine/core/Component.h"

namespace lt {

class Shrink : public engine::Behaviour {
  public:
    void Awake() override;
    // Growth(own transform, (1, 1, 1), 0.5 s).
    void Growth();
};

}  // namespace lt
