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

// The skin-tutorial pop-up: after the first level-up, on the next return to the main screen, it
// gives the first skin for sale. Its claim is the way out.
class UITutorialPopUp : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> claim;

    // The shop row it gives.
    static constexpr int GIFT_ROW = 1;

    void OnEnable() override;  // binds the claim once
    // Shown when the skin tutorial is on and the gift row is not owned yet; false otherwise.
    bool ShowIfDue();
    void Claim();

  private:
    bool bound_ = false;
};

}  // namespace lt
