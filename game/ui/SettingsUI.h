#pragma once
// The settings panel: the sound and vibration switches (stored in the profile), the graphics
// quality by plus and minus or by the slider (applied by the camera rig), and OK.
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ball/GraphicsQuality.h"
#include "game/ui/PauseUI.h"

namespace lt {

class SettingsUI : public engine::Behaviour {
  public:
    using ToggleData = PauseUI::ToggleData;

    engine::Ref<engine::Button> confirm, plusQuality, minusQuality;
    std::array<ToggleData, 2> toggleData;  // [0] vibration, [1] sound
    engine::Ref<engine::Text> qualityText;
    engine::Ref<engine::Slider> graphicSlider;

    // Binds the controls and shows the stored switches when the panel is made, so the pause
    // panel's copies can hand their changes to it even before it was first opened.
    void Awake() override;
    void OnEnable() override;
    void Music(bool active);
    void Vibrate(bool active);
    void PlusQuality();
    void MinusQuality();
    // Closes the panel and gives the main screen back without running its entry again.
    void Confirm();
    // The quality in effect, as the follow camera applies it: the slider glides to its place
    // and the label names it. The buttons' own step stays where it was.
    void ShowQuality(int level);

    // The buttons' step as a slider position (0, 0.5 or 1).
    [[nodiscard]] float quality() const {
        return QualityRowFor(static_cast<int>(tempQuality)).sliderPosition;
    }

  private:
    void Bind();
    void ShowStoredSwitches();
    void MoveKnob(size_t entry, bool on, bool animate);
    static void ApplyQuality(int profile);
    // The level the buttons step from: their own, not the quality in effect (the camera holds
    // that). Every launch starts at the lowest, so the first plus gives the next one up whatever
    // is in effect.
    size_t tempQuality = 0;
    bool bound_ = false;
    bool announced_ = false;
};

// The quality slider: its release picks the profile nearest the value.
class GraphicSettings : public engine::Behaviour, public engine::PointerHandler {
  public:
    engine::Ref<engine::Slider> graphicSettings;

    // The level nearest the value on the slider; halfway points give the middle level.
    [[nodiscard]] static int ProfileFor(float value);
    void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace lt
