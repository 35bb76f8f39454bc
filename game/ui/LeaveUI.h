#pragma once
// The leave-the-game confirmation opened by the back key on the main screen.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace lt {

class LeaveUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> cancel, confirm;

    void OnEnable() override;  // binds the two buttons once
    void Cancel();             // back to MAIN
    void Confirm();            // asks the world to end the run after this frame

  private:
    bool bound_ = false;
};

}  // namespace lt
