/*
 * Shrinks a widget while it is held and puts its scale back on release; a press is taken only
 * while the widget is active and interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::StateAt(gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    SetPressed(IsActive() && IsInteractable());
}

void Selectable::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
    // A repeated press must end here: saving the scale again while already shrunk would make the
    // release restore the small size.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (pressedScale == 1.0f || gameObject().IsPendingDestroy()) return;
    Transform& t = gameObject().transform();
    if (pressed) {
        releasedScale_ = t.localScale();
        t.SetLocalScale(releasedScale_ * pressedScale);
    } else {
        t.SetLocalScale(releasedScale_);
    }
}

}  // namespace engine
