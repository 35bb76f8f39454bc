#pragma once
// Frame time of the current world: scaled and unscaled, fixed step, target rate.
#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0;          // the frame, clamped to maximumDeltaTime, times timeScale
    float unscaledDeltaTime = 0;  // the frame, clamped to maximumDeltaTime
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    int targetFrameRate = -1;
    bool inFixedTimeStep = false;
};

// Static front over the current world's time, as the game code reads it.
class Time {
  public:
    static float timeScale();
    static void SetTimeScale(float s);
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static TimeState& State();
};

}  // namespace engine
