#pragma once
// The level-up panel shown between the end of a throw and its result.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace lt {

class LevelUpUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> cont;  // the first button under the panel, found at first showing
    engine::Ref<engine::Text> level;

    void OnEnable() override;  // binds cont -> Continue once
    // Before LEVELUP is entered: level-up sound, 50 ms vibration, "Lvl " + the player level.
    void SetLevel();
    void Continue();

  private:
    bool bound_ = false;
};

}  // namespace lt
