#pragma once
// An on/off switch, optionally one of a ToggleGroup where at most one is on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    UnityEvent<bool> onValueChanged;
    // The checkmark: enabled exactly while the toggle is on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes (and the group turns the others off).
    void SetIsOn(bool on) { Set(on, true); }
    // Same without any notification, for showing a stored setting.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);

    // Flips the toggle as a tap would; false when inactive or not interactable.
    bool Click();

    void Awake() override;
    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnDestroy() override;

  private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
