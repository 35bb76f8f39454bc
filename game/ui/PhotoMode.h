#pragma once
// Photo mode: the game stands still while the player turns a separate camera around the scene.
// The camera's rig stands upright at what the player was looking at (the ball once thrown, the
// thrower before), the camera where the player's view was, facing it: the rotation slider turns the rig
// about its up axis, circling that subject, and the distance slider moves the camera nearer or
// farther along its line to the subject. Closing it (its control or the back key) ends the
// freeze and gives the main screen back.
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace lt {

class PhotoMode : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;      // "PhotoModeShow", "PhotoModeHide"
    engine::Ref<engine::Slider> distanceSlider;  // 0 to 1: MIN_DISTANCE to MAX_DISTANCE
    engine::Ref<engine::Slider> rotationSlider;  // 0 to 1 is one full turn
    engine::Ref<engine::Button> close;

    static constexpr float FIELD_OF_VIEW = 55.0f;
    static constexpr float HIDE_DELAY = 0.5f;
    // The camera's distance from the subject, in world units, at the distance slider's ends.
    static constexpr float MIN_DISTANCE = 2.0f;
    static constexpr float MAX_DISTANCE = 20.0f;
    // The thrower is circled about his chest, not his feet.
    static constexpr float THROWER_PIVOT_HEIGHT = 1.0f;

    void Show();
    void SetData();
    void OnRotateCamera(float value);
    void OnChangeDistance(float value);
    void Hide();
    void ClickClose();
    bool isClosing() const { return closing_; }

  private:
    void BindOnce();
    // What the player looks at: the ball in flight, else the thrower; nothing without either.
    static std::optional<engine::Vector3> Subject();
    float previousRotation = 0;
    bool bound_ = false;
    bool closing_ = false;
};

}  // namespace lt
