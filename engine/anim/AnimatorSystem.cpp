/*
 * Keeps a list of raw animator pointers and advances them in the order they registered.
 * Unregistering first nulls the slot, and the list is compacted only when no pass is running, so
 * the index loop in Advance neither skips nor repeats an animator.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

namespace engine {

void AnimatorSystem::Register(Animator* animator) {
    LT_FAIL_NULL_MSG(animator, "the animator system was handed no animator");
    // A second registration is ignored, otherwise the animator would advance twice per frame.
    if (std::find(animators_.begin(), animators_.end(), animator) != animators_.end()) return;
    animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    for (auto& a : animators_)
        if (a == animator) a = nullptr;
    if (!advancing_) Compact();
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    // The size is taken once, so animators appended during the pass wait for the next one.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        // An event may destroy the object outright: keep both alive until the call returns.
        std::shared_ptr<Object> keepAnimator = a->shared_from_this();
        std::shared_ptr<Object> keepObject = a->gameObject().shared_from_this();
        a->Advance(deltaTime, unscaledDeltaTime);
    }
    advancing_ = false;
    Compact();
}

void AnimatorSystem::Compact() {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace engine
