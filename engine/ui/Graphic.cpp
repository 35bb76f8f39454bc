/*
 * Looks up a drawable's rect, canvas and final alpha through its object on each call, so
 * reparenting leaves nothing stale. Awake ensures the RectTransform, without which canvas() is
 * null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::StateAt(gameObject()).alpha;
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

}  // namespace engine
