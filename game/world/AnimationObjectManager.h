#pragma once
// Pop-in and pop-out of an object's direct children: each child overshoots by 0.15 and
// settles, with its physics frozen and its colliders off until it has settled.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace lt {

class AnimationObjectManager {
  public:
    AnimationObjectManager() = delete;
    static constexpr float OVERSHOOT = 0.15f;

    // Takes 2 × duration; onComplete runs once, when the first child has settled.
    static void Growth(engine::Transform& transform, const engine::Vector3& targetSize, float duration,
                       std::function<void()> onComplete = {});
    // Takes 1.5 × duration; hides the object once the first child has shrunk.
    static void Shrinked(engine::Transform& transform, float duration, std::function<void()> onComplete = {});
};

}  // namespace lt
