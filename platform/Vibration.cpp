/*
 * Holds the current vibration service as a borrowed pointer, where null brings back the recording
 * default.
 */
#include "platform/Vibration.h"

namespace platform {

namespace {
RecordingVibration gDefault;
Vibration* gCurrent = &gDefault;
}  // namespace

Vibration& CurrentVibration() {
    return *gCurrent;
}
void SetVibration(Vibration* v) {
    gCurrent = v ? v : &gDefault;
}

}  // namespace platform
