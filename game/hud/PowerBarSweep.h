#pragma once
// The power bar's sweep: a looping clip on the bar's own Animator (the HUD's sliderAnim)
// keys the "slider.value" property. The marker remembers the last keyed value so a frozen
// animator (speed 0) stops rewriting the bar: whatever code sets on a frozen bar stays.
#include <limits>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace lt {

class PowerBarSweep : public engine::Component {
  public:
    // Bottom to top in 1.2 s and back: quick enough to be a test of timing, slow enough
    // that the perfect zone can be hit on purpose.
    static constexpr float RISE_SECONDS = 1.2f;
    static constexpr const char* STATE = "Sweep";

    float lastKeyed = std::numeric_limits<float>::quiet_NaN();

    // The shared controller of the sweep (one looping state).
    static std::shared_ptr<const engine::AnimatorController> Controller();
    // Registers "slider.value" (and the anchored-position channels the HUD keys).
    static void RegisterProperties();
};

}  // namespace lt
