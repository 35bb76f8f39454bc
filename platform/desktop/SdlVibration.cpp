/*
 * Opens the first haptic device on construction and rumbles it at a fixed strength; if that fails,
 * Vibrate does nothing.
 */
#include "platform/desktop/SdlVibration.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

SdlVibration::SdlVibration() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    if (SDL_NumHaptics() < 1) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

SdlVibration::~SdlVibration() {
    if (&CurrentVibration() == this) SetVibration(nullptr);
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibration::Vibrate(int64_t milliseconds) {
    if (!haptic_ || milliseconds <= 0) return;
    // Capped at five seconds: a request for 60000 ms plays 5000, and the narrowing to Uint32
    // cannot overflow.
    const auto ms = static_cast<Uint32>(std::min<int64_t>(milliseconds, 5000));
    SDL_HapticRumblePlay(haptic_, 0.6f, ms);
}

}  // namespace platform
