#pragma once
// The first flight's hints: the bird-boost hint while a bird carries the ball, then the control
// hint. Each slows the game to 0.6 and ends at the next press of the primary pointer. And
// EdgeBar, a marker that rides on the filled edge of a bar image.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lt {

// What both hints share: the slow time and the press that ends them.
class TutorialHint : public engine::Behaviour {
  public:
    static constexpr float SLOW_TIME_SCALE = 0.6f;
    void Update() override;
};

class TutorialBoosting : public TutorialHint {
  public:
    void StartInit();
};

class TutorialControl : public TutorialHint {
  public:
    // Marks the tutorial finished (saved) and slows the game.
    void StartInit();
};

class EdgeBar : public engine::Behaviour {
  public:
    float EdgeMargin = 20;
    bool HideWhenNotFilled = true;

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _edgeRect, _imgRect;
};

}  // namespace lt

namespace lt {

// The skin-tutorial pop-up: the first time a player of level 2 or more is on the main screen
// with the gems for the first skin for sale, it offers that skin; its claim buys it and is the
// way out.
class UITutorialPopUp : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> claim;

    // The shop row it gives.
    static constexpr int GIFT_ROW = 1;

    void OnEnable() override;  // binds the claim once
    // Shown at level 2 or more when the gems pay for the gift row and it is not owned yet.
    bool ShowIfDue();
    void Claim();

  private:
    bool bound_ = false;
};

}  // namespace lt
