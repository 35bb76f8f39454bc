#pragma once
// Base of the drawable widgets: a colour and whether pointer hits stop here.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    // A graphic that is not a raycast target lets taps through to whatever is behind it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour's alpha times every CanvasGroup above.
    float effectiveAlpha() const;

    void Awake() override;
};

}  // namespace engine
