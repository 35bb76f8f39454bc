/*
 * Forwards reads and writes to the current world's TimeState, looked up on every call, so a world
 * must be current.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TimeState& Time::State() {
    return World::Current().time;
}
float Time::timeScale() {
    return State().timeScale;
}
// Negative scales become 0, so scaled time cannot run backwards.
void Time::SetTimeScale(float s) {
    State().timeScale = std::max(0.0f, s);
}
// Inside a fixed step this is the step length, so code shared by Update and FixedUpdate integrates
// correctly in both.
float Time::deltaTime() {
    return State().inFixedTimeStep ? State().fixedDeltaTime : State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
int64_t Time::frameCount() {
    return State().frameCount;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

}  // namespace engine
