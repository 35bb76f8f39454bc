#pragma once
// Lowers the rendering resolution once per launch on a slow device: it measures the frame rate
// for 3 s of game time once the boot switches it on, then scales the resolution by that rate
// against 30 frames per second, never below 40 % of the size it started with.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace lt {

class ScreenOptimizer : public engine::Behaviour {
  public:
    bool checkFPS = false;  // measuring is on (set by the boot)
    // Smoothed frame time. It starts slow (10 fps) so the smoothing meets a steady rate from
    // above: a device at exactly 30 (or 20) frames a second is measured at 30 (or 20), not one more.
    float deltaTime = 0.1f;
    // Diagnostic labels, each optional.
    engine::Ref<engine::Text> fpsText, avgFpsText, reso, resoAfter;

    static constexpr float MEASURE_TIME = 3.0f;
    static constexpr float TARGET_FPS = 30.0f;
    static constexpr float MIN_SCALE = 0.4f;

    // The scale for a measured rate (32-bit arithmetic, as the resolution is computed).
    [[nodiscard]] static float ScaleFor(float fps);

    void Start() override;
    void Update() override;
    void ChangeScreenResolution(float _fps);
    void ChangeResolutionTo75();
    void ChangeResolution50();
    void ChangeResolutionNormal();
    void CheckFPS() { checkFPS = true; }
    bool decided() const { return scrn; }

  private:
    void ApplyScale(float s);
    void WriteResoAfter(const std::string& suffix);
    int scrWidth = 0, scrHeight = 0;
    float t = 0;
    float fps = 0;
    bool scrn = false;
    float aFps = 0;
    int fCount = 0;
};

}  // namespace lt
