#pragma once
// Vibration that honours the player's setting.
#include <cstdint>

#include "engine/core/Component.h"

namespace lt {

class VibrateController : public engine::Behaviour {
  public:
    void Vib(int64_t ms);
    void DoVibrate(int64_t ms);

  private:
    static bool VibrationOn();
};

}  // namespace lt
