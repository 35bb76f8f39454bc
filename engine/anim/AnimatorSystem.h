#pragma once
// Advances every Animator once a frame. (Stub: filled in by the animator work.)
namespace engine {
class AnimatorSystem {
public:
    void Advance(float deltaTime, float unscaledDeltaTime);
};
}  // namespace engine
