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
    pressed_ = IsActive() && IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

}  // namespace engine
