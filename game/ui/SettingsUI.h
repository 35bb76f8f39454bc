#pragma once
// The settings panel. For now it only closes: its switches and the graphics quality controls
// are drawn but not wired yet.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace lt {

class SettingsUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> confirm;

    void OnEnable() override;  // binds the OK button once
    // Closes the panel and gives the main screen back without running its entry again.
    void Confirm();

  private:
    bool bound_ = false;
};

}  // namespace lt
