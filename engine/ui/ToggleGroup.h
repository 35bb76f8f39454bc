#pragma once
// Keeps at most one of its toggles on (and, unless allowSwitchOff, exactly one once any is on).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff = false;

    // Toggles join through Toggle::SetGroup.
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off, notifying them when notify is set.
    void NotifyToggleOn(Toggle* on, bool notify = true);
    bool AnyTogglesOn() const { return AnyTogglesOnExcept(nullptr); }
    bool AnyTogglesOnExcept(const Toggle* except) const;
    // The toggles that are on (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
