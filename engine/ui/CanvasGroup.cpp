#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
float SafeAlpha(float a) {
    return std::isfinite(a) ? math::Clamp01(a) : 0.0f;
}
}  // namespace

CanvasGroup::State CanvasGroup::Apply(const GameObject& go, State inherited) {
    const auto groups = go.GetComponents<CanvasGroup>();
    for (const CanvasGroup* g : groups)
        if (g->enabled() && g->ignoreParentGroups) inherited = State{};
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        inherited.alpha *= SafeAlpha(g->alpha);
        inherited.interactable = inherited.interactable && g->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& go) {
    const GameObject* p = go.parent();
    return Apply(go, p ? StateAt(*p) : State{});
}

}  // namespace engine
