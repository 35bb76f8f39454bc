#pragma once
// The pause panel of a flight: resume, abandon to the main screen, and copies of the sound and
// vibration switches of the settings panel kept in step with it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace lt {

class PauseUI : public engine::Behaviour {
  public:
    struct ToggleData {
        std::string name;
        engine::Ref<engine::RectTransform> handle;  // the knob
        engine::Ref<engine::Image> handleOn;        // lit while on
        engine::Ref<engine::Toggle> toggle;
    };
    static constexpr float KNOB_X = 29.0f;
    static constexpr float KNOB_TIME = 0.3f;

    engine::Ref<engine::Button> resume, home;
    std::array<ToggleData, 2> toggleData;  // [0] vibration, [1] sound

    // Binds the buttons and switches at the first showing; every showing takes the settings'
    // switch positions.
    void OnEnable() override;
    void Resume();
    void Home();
    void Music(bool active);
    void Vibrate(bool active);

  private:
    void Bind();
    void Switched(size_t entry, bool active);
    bool bound_ = false;
};

}  // namespace lt
