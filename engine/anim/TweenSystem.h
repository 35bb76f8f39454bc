#pragma once
// Value tweens. (Stub: filled in by the tween work.)
namespace engine {
class TweenSystem {
public:
    void Advance(float deltaTime, float unscaledDeltaTime);
    void CancelAll();
};
}  // namespace engine
