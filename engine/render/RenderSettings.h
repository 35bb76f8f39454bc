#pragma once
// Scene-wide rendering state the renderer applies each frame: fog and the
// post-processing profile. One set per World (the current one); with no current
// world the calls use a process-wide fallback so they never fail.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class World;

// The post-processing a quality level buys. The GL renderer reads these; the null
// renderer ignores them.
struct PostProcessProfile {
    enum class Level { LOW = 0, MID = 1, HIGH = 2 };
    Level level = Level::LOW;
    std::string name = "LOW";
    bool bloom = false;
    bool colorGrading = false;
    bool vignette = false;
    int antiAliasing = 0;      // MSAA samples; 0 is off
    float renderScale = 1.0f;  // of the screen resolution

    // The three stock profiles; anything outside 0..2 gives LOW.
    static PostProcessProfile Preset(int level);
    bool operator==(const PostProcessProfile&) const = default;
};

class RenderSettings {
  public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    static void SetFogDensity(float d);  // negative or non-finite: ignored
    static const PostProcessProfile& postProcess();
    static void SetPostProcess(const PostProcessProfile& p);
    // Back to the defaults (fog off, grey, LOW), for the current world.
    static void Reset();
    // Drops the state of a world that is gone.
    static void Forget(const World& w);
};

}  // namespace engine
