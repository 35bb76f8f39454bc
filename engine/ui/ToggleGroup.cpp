/*
 * Tracks the toggles that joined and switches the others off when one goes on. Toggle::Set marks
 * itself on before it calls NotifyToggleOn, which calls back into Set on the others; that order
 * lets the last-one-on check there pass.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    LT_FAIL_NULL_MSG(t, "a toggle group was handed no toggle");
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // References whose toggle is gone are swept out along with the one leaving.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && !t->IsPendingDestroy()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // toggles() returns a copy, so listeners that make toggles join or leave do not disturb this
    // loop.
    for (Toggle* t : toggles()) {
        if (t == on || !t->isOn()) continue;
        // "on" is already on, so switching the others off never leaves the group empty.
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    const auto all = toggles();
    return std::any_of(all.begin(), all.end(), [except](Toggle* t) { return t != except && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last one on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

}  // namespace engine
