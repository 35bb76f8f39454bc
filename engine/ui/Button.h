#pragma once
// A pressable widget that fires onClick.
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    UnityEvent<> onClick;

    // Fires onClick as a tap would (for code and the script driver); does nothing and returns
    // false while the button is inactive, disabled or not interactable.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine
