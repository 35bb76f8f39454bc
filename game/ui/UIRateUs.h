#pragma once
// The one-time "do you like it?" prompt: rate opens the store page, close just hides it. Either
// way the prompt leaves the main screen usable behind it.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace lt {

class UIRateUs : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> closeButton, rateButton;
    engine::Ref<engine::Animator> animator;  // "RateUsOpen", "RateUsClose"
    // The game's store page; "storeUrl" under "services" in the settings overrides it.
    std::string url = "https://play.google.com/store/apps/details?id=com.longtoss.game";

    static constexpr float HIDE_DELAY = 0.5f;

    void Awake() override;
    void Show();
    void Hide();
    void ClickClose();
    void Rate();

  private:
    void BindOnce();
    bool bound_ = false;
    bool closing_ = false;
};

}  // namespace lt
