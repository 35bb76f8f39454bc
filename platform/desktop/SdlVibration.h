#pragma once
// Vibration on the desktop: a rumble through SDL's haptic devices (a game pad), nothing when
// the machine has none.
#include <cstdint>
#include <memory>

#include "platform/Vibration.h"

struct _SDL_Haptic;

namespace platform {

class SdlVibration : public Vibration {
  public:
    SdlVibration();
    ~SdlVibration() override;
    void Vibrate(int64_t milliseconds) override;
    bool available() const { return haptic_ != nullptr; }

  private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace platform
