/*
 * Passes a vibration on to the platform only while a game manager exists and its setting is on;
 * DoVibrate checks again for direct callers.
 */
#include "game/core/VibrateController.h"

#include "game/core/GameManager.h"
#include "platform/Vibration.h"

namespace lt {

bool VibrateController::VibrationOn() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->VibrateOn();
}

void VibrateController::Vib(int64_t ms) {
    if (VibrationOn()) DoVibrate(ms);
}

void VibrateController::DoVibrate(int64_t ms) {
    if (!VibrationOn()) return;
    platform::CurrentVibration().Vibrate(ms);
}

}  // namespace lt
