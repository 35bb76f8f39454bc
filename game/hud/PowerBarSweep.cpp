/*
 * Drives the power bar by animation instead of per-frame code. The shared controller plays one
 * looping clip, the clip keys named properties, and the setters registered here turn those keys
 * into slider values and widget positions. The last keyed value kept on the bar decides whether a
 * key reaches the slider.
 */
#include "game/hud/PowerBarSweep.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace lt {

std::shared_ptr<const engine::AnimatorController> PowerBarSweep::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> ctl = [] {
        RegisterProperties();
        auto c = std::make_shared<engine::AnimatorController>();
        engine::AnimationClip clip(STATE, 2 * RISE_SECONDS, true);
        // Rises from 0 to 1 at 1.2 s and is back at 0 at 2.4 s, so the loop restarts without a
        // jump.
        clip.Float("", "slider.value", {{0, 0.0f}, {RISE_SECONDS, 1.0f}, {2 * RISE_SECONDS, 0.0f}});
        c->AddState(STATE, std::move(clip)).SetDefault(STATE);
        return c;
    }();
    return ctl;
}

void PowerBarSweep::RegisterProperties() {
    engine::AnimationProperty::Register("slider.value", [](engine::GameObject& go, float v) {
        auto* s = go.GetComponent<engine::Slider>();
        if (!s) return false;
        // lastKeyed starts as NaN, which equals nothing, so the first key is written even when it
        // is 0. Objects without the marker take each key.
        if (auto* mark = go.GetComponent<PowerBarSweep>()) {
            // Same key as last time: the animator is frozen, leave the bar to the code.
            if (mark->lastKeyed == v) return true;
            mark->lastKeyed = v;
        }
        s->SetValue(v);
        return true;
    });
    for (int axis = 0; axis < 2; ++axis) {
        engine::AnimationProperty::Register(axis == 0 ? "anchoredPosition.x" : "anchoredPosition.y",
                                            [axis](engine::GameObject& go, float v) {
                                                auto* rt = go.GetComponent<engine::RectTransform>();
                                                if (!rt) return false;
                                                rt->anchoredPosition[axis] = v;
                                                return true;
                                            });
    }
}

}  // namespace lt
