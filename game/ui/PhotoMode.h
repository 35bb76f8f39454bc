#pragma once
// Photo mode: the game stands still while the player turns a separate camera around the scene.
// Closing it (its control or the back key) ends the freeze and gives the main screen back.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace lt {

class PhotoMode : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;  // "PhotoModeShow", "PhotoModeHide"
    engine::Ref<engine::Slider> distanceSlider;
    engine::Ref<engine::Slider> rotationSlider;  // 0 to 1 is one full turn
    engine::Ref<engine::Button> close;

    static constexpr float FIELD_OF_VIEW = 55.0f;
    static constexpr float HIDE_DELAY = 0.5f;

    void Show();
    void SetData();
    void OnRotateCamera(float value);
    void Hide();
    void ClickClose();
    bool isClosing() const { return closing_; }

  private:
    void BindOnce();
    float previousRotation = 0;
    bool bound_ = false;
    bool closing_ = false;
};

}  // namespace lt
