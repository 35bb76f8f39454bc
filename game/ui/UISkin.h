#pragma once
// The skin shop's way out. The rows, preview and purchases are not built yet; the shop opens on
// its empty card and leaves the way it came.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace lt {

class UISkin : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> back;

    void OnEnable() override;  // binds the back button once
    // Leaves the shop: the camera returns to its main-menu pose, then the main screen.
    void Back();
    // Leaves the shop without moving the camera.
    void Quit();

  private:
    bool bound_ = false;
};

}  // namespace lt
