/*
 * Folds the groups on an object into the state inherited from above: alphas multiply, flags are
 * ANDed. StateAt recurses to the root first and applies objects on the way back down, while Apply
 * alone serves walks that already carry the parent's state.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentKind.h"

namespace engine {

namespace {
float SafeAlpha(float a) {
    return std::isfinite(a) ? math::Clamp01(a) : 0.0f;
}
}  // namespace

CanvasGroup::State CanvasGroup::Apply(const GameObject& go, State inherited) {
    // Walked for every widget on every hit-test, so no allocation here.
    auto enabledGroup = [](const std::shared_ptr<Component>& c) -> const CanvasGroup* {
        if (!(UI::detail::KindOf(*c) & UI::detail::kCanvasGroup)) return nullptr;
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        return g->enabled() && !g->IsPendingDestroy() ? g : nullptr;
    };
    // The reset needs its own pass before any folding; otherwise a group listed earlier on the
    // same object would lose its effect. With 0.5 inherited and alpha 0.5, the result is 0.25, or
    // 0.5 when parents are ignored.
    for (auto& c : go.components())
        if (const CanvasGroup* g = enabledGroup(c); g && g->ignoreParentGroups) inherited = State{};
    for (auto& c : go.components()) {
        const CanvasGroup* g = enabledGroup(c);
        if (!g) continue;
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
