#include "engine/render/RenderSettings.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

PostProcessProfile PostProcessProfile::Preset(int level) {
    PostProcessProfile p;
    switch (level) {
        case 2:
            // No MSAA: multisampling costs a software rasteriser (and bandwidth-poor phones)
            // several times the pixels; HIGH buys the glow, the grade and the vignette instead.
            p = {Level::HIGH, "HIGH", true, true, true, 0, 1.0f};
            break;
        case 1:
            p = {Level::MID, "MID", false, true, false, 0, 1.0f};
            break;
        default:
            p = {Level::LOW, "LOW", false, false, false, 0, 0.75f};
            break;
    }
    return p;
}

namespace {
struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    PostProcessProfile post = PostProcessProfile::Preset(0);
};

// Keyed by the world's id, which is never reused (addresses may be).
std::unordered_map<uint64_t, State>& States() {
    static std::unordered_map<uint64_t, State> states;
    return states;
}

State& Current() {
    static State fallback;
    World* w = World::CurrentOrNull();
    return w ? States()[w->id()] : fallback;
}
}  // namespace

bool RenderSettings::fog() {
    return Current().fog;
}
void RenderSettings::SetFog(bool on) {
    Current().fog = on;
}
Color RenderSettings::fogColor() {
    return Current().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    Current().fogColor = c;
}
float RenderSettings::fogDensity() {
    return Current().fogDensity;
}
void RenderSettings::SetFogDensity(float d) {
    if (std::isfinite(d) && d >= 0) Current().fogDensity = d;
}
const PostProcessProfile& RenderSettings::postProcess() {
    return Current().post;
}
void RenderSettings::SetPostProcess(const PostProcessProfile& p) {
    Current().post = p;
}
void RenderSettings::Reset() {
    Current() = State{};
}
void RenderSettings::Forget(const World& w) {
    States().erase(w.id());
}

}  // namespace engine
