/*
 * Lets animation clips drive a CanvasGroup's alpha, by registering a setter for that channel
 * unless one is already there.
 */
#include "game/content/UiAnimationProperties.h"

#include "engine/anim/AnimationProperty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace lt {

void RegisterUiAnimationProperties() {
    if (engine::AnimationProperty::IsRegistered(kCanvasGroupAlpha)) return;
    engine::AnimationProperty::Register(kCanvasGroupAlpha, [](engine::GameObject& go, float v) {
        auto* group = go.GetComponent<engine::CanvasGroup>();
        // False tells the caller that nothing was written.
        if (!group) return false;
        group->alpha = v;
        return true;
    });
}

}  // namespace lt
