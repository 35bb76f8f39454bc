#pragma once
// Advances every enabled Animator of the world once a frame, at frame phase 5.
// Animators register themselves in OnEnable and leave in OnDisable.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimatorSystem {
  public:
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    size_t count() const;

    // Animators enabled while this runs start with the next frame.
    void Advance(float deltaTime, float unscaledDeltaTime);

  private:
    void Compact();

    std::vector<Animator*> animators_;
    bool advancing_ = false;
};

}  // namespace engine
