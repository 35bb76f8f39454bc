#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (auto* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // Joining a group that already has one on: the newcomer gives way.
        if (isOn_ && g->AnyTogglesOnExcept(this)) Set(false, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The last one on in a group that must keep one stays on.
    if (!on && g && !g->allowSwitchOff && !g->AnyTogglesOnExcept(this)) return;
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

bool Toggle::Click() {
    if (!IsActive() || !IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();  // a checkmark assigned before the toggle woke up
}

void Toggle::OnDestroy() {
    if (auto* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine
