/*
 * Measures a smoothed frame rate in Update while checkFPS is on and, after MEASURE_TIME, turns it
 * into one resolution change. Start must run first: each scale is applied to the size it stored,
 * not to the current one, so repeated changes do not add up. scrn latches the automatic decision,
 * while the fixed 75, 50 and 100 % methods ignore it and replace whatever scale is in force.
 */
#include "game/ui/ScreenOptimizer.h"

#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace lt {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& s) {
    if (engine::Text* t = label.get()) t->text = s;
}

std::string Size(const engine::Screen& s) {
    return std::to_string(s.renderWidth) + "x" + std::to_string(s.renderHeight);
}

}  // namespace

float ScreenOptimizer::ScaleFor(float rate) {
    // A rate of 29.2 rounds up to 30 and keeps the full size; 20 gives 0.667, and 10 gives 0.333,
    // raised to 0.4.
    float s = std::ceil(rate) / TARGET_FPS;
    if (!(s <= 1.0f)) s = 1.0f;  // a NaN rate keeps the full size too
    if (s < MIN_SCALE) s = MIN_SCALE;
    return s;
}

void ScreenOptimizer::Start() {
    const engine::Screen& screen = gameObject().world().screen();
    scrWidth = screen.width;
    scrHeight = screen.height;
    SetText(reso, "Resolution\n" + std::to_string(scrWidth) + "x" + std::to_string(scrHeight));
}

void ScreenOptimizer::Update() {
    if (!checkFPS) return;
    const float frame = engine::Time::deltaTime();
    t += frame;
    deltaTime += (frame - deltaTime) * 0.1f;
    fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    SetText(fpsText, "FPS: " + std::to_string(static_cast<int>(std::ceil(fps))));
    if (!scrn) {
        aFps += fps;
        ++fCount;
    }
    if (t >= MEASURE_TIME && !scrn) {
        // With the latch set, a later CheckFPS() refreshes the FPS label but does not rescale
        // again.
        scrn = true;
        checkFPS = false;
        ChangeScreenResolution(fps);
    }
}

void ScreenOptimizer::ApplyScale(float s) {
    const int w = static_cast<int>(std::ceil(s * static_cast<float>(scrWidth)));
    const int h = static_cast<int>(std::ceil(s * static_cast<float>(scrHeight)));
    gameObject().world().screen().SetResolution(w, h, true);
}

void ScreenOptimizer::WriteResoAfter(const std::string& suffix) {
    SetText(resoAfter, "ResoAfter\n" + Size(gameObject().world().screen()) + suffix);
}

void ScreenOptimizer::ChangeScreenResolution(float _fps) {
    // The plain average feeds the label; the scale follows the smoothed rate passed in.
    const float avg = fCount > 0 ? aFps / static_cast<float>(fCount) : 0.0f;
    ApplyScale(ScaleFor(_fps));
    SetText(avgFpsText, "AVGFPS:\n" + std::to_string(avg));
    WriteResoAfter("");
}

void ScreenOptimizer::ChangeResolutionTo75() {
    ApplyScale(0.75f);
    WriteResoAfter("\n75%");
}
void ScreenOptimizer::ChangeResolution50() {
    ApplyScale(0.5f);
    WriteResoAfter("\n50%");
}
void ScreenOptimizer::ChangeResolutionNormal() {
    ApplyScale(1.0f);
    WriteResoAfter("\n100%");
}

}  // namespace lt
