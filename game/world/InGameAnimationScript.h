#pragma once
// Animation-event targets on the HUD's hit-coin pop-up.
#include "engine/core/Component.h"

namespace lt {

class InGameAnimationScript : public engine::Behaviour {
  public:
    void Awake() override;
    // The label shows round(multMoney × 750), halves to even.
    void CoinSet();
    void End();
};

}  // namespace lt
